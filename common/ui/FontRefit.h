#pragma once
// A size measured in text stays right when the font changes: `fit` runs now, and again
// whenever the control's font or style changes (RescaleForm changes a screen's fonts on
// its first activation). The watch belongs to the control and ends with it.
#include <functional>

class QWidget;

void RefitOnFontChange(QWidget* control, std::function<void()> fit);
