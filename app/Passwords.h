#pragma once
// Password rules of the user table the ERP shares: the alphabet, the running-key
// substitution the stored column holds, and the check of a typed password.
#include "platform/Notice.h"

#include <QString>

// The alphabet in the order the password-change hint lists it: A to Z, 1 to 9, 0.
QString PasswordAlphabet();
// Mode "1" scrambles; any other mode unscrambles. Always 8 characters.
QString ScramblePassword(const QString& text, const QString& mode);
// True with the box of the first failed rule; false for a valid one. Screens call
// IsPasswordInvalid (app/ui/Passwords.h), which shows the box.
Outcome<bool> PasswordRuleBroken(const QString& text);
