// Precompiled for the test programs: Screens.h, GoogleTest and Qt Test.
#include "Screens.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
