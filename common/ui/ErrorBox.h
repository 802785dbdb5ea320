#pragma once
#include "common/ErrorText.h"
#include "platform/AppError.h"
#include "platform/Notice.h"

#include <QString>

class QWidget;

// The standard error box: number, description, source, the active screen and an
// optional context, each line ended by CR; OK only, no icon. Returns the text shown.
QString ShowError(const AppError& error, const QString& context = QString());

// The lock message every write shows when another user holds the record.
void ShowLockMessage();

// Shows the boxes an engine routine asked for, in order, then closes the main window
// when it asked to. The focus is left alone.
void ShowNotice(const Notice& notice);
// The same, then the box of `screen` the notice names takes the focus. True when the
// notice was empty (a check passed).
bool ShowNotice(const Notice& notice, QWidget* screen);
// The box of `screen` named by the notice, or null.
QWidget* NoticeFocus(const Notice& notice, QWidget* screen);
// Shows the routine's notice and gives its value.
template <class T>
T Shown(const Outcome<T>& outcome)
{
    ShowNotice(outcome.notice);
    return outcome.value;
}
