#pragma once
#include "app/Passwords.h"

#include <QString>

// Shows the box of the first failed rule and returns true; false for a valid one.
bool IsPasswordInvalid(const QString& text);
