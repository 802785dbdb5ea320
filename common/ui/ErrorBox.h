#pragma once
#include "platform/AppError.h"

#include <QString>

// The standard error box: number, description, source, the active screen and an
// optional context, each line ended by CR; OK only, no icon. Returns the text shown.
QString ShowError(const AppError& error, const QString& context = QString());

// The text of the box, without showing it.
QString ErrorText(const AppError& error, const QString& context = QString());

// The lock message every write shows when another user holds the record.
void ShowLockMessage();
extern const QString kLockMessage;
