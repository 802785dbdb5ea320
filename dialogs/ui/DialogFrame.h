#pragma once
// What the shared dialogs have in common: where they place themselves on the screen,
// their rescaling on the first showing with the border fixed afterwards, the
// hourglass while they read (BusyPointer, which the screens share). Trailing blanks
// are cut from the values they show (WithoutTrailingBlanks).
#include "common/ui/BusyPointer.h"

#include <QString>

class QWidget;

// top = (screen height - window height) / topDivisor and left = (screen width -
// window width) / leftDivisor.
void PlaceOnScreen(QWidget* window, int topDivisor, int leftDivisor);

// RescaleForm once; the window then keeps its size and cannot be resized.
void RescaleAndFix(QWidget* window);

