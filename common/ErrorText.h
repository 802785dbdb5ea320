#pragma once
// The texts of the standard error box and of the lock message, for routines that hand
// them back to the screen side instead of showing them.
#include "platform/AppError.h"
#include "platform/Notice.h"

#include <QString>

// The lock message every write shows when another user holds the record.
extern const QString kLockMessage;

// The error box's text: number, description, source, the active screen and an optional
// context, each line ended by CR.
QString ErrorText(const AppError& error, const QString& context = QString());

// The error box: its text, OK only, no icon.
BoxMessage ErrorMessage(const AppError& error, const QString& context = QString());
// The lock message's box: OK only with the exclamation icon.
BoxMessage LockMessage();
