/*
 * Positions a dialog by dividing the screen space it leaves free, and freezes its size after
 * rescaling.
 */
#include "dialogs/ui/DialogFrame.h"

#include "common/ui/ScreenRoutines.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void PlaceOnScreen(QWidget* window, int topDivisor, int leftDivisor)
{
    const QSize s = ScreenSize();
    // Divisors of 2 centre the window: 1000 wide on a 1920 screen, its left is 460.
    window->move((s.width() - window->width()) / leftDivisor, (s.height() - window->height()) / topDivisor);
}

void RescaleAndFix(QWidget* window)
{
    RescaleForm(window);
    window->setFixedSize(window->size());
}
