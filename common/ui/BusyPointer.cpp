/*
 * Pushes and pops Qt's stack of override cursors, so guards can nest.
 */
#include "common/ui/BusyPointer.h"

#include <QApplication>

BusyPointer::BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyPointer::~BusyPointer() { QApplication::restoreOverrideCursor(); }
