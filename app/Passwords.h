#pragma once
// Password rules of the user table the ERP shares: the alphabet, the running-key
// substitution the stored column holds, and the check of a typed password.
#include <QString>

// The alphabet in the order the password-change hint lists it: A to Z, 1 to 9, 0.
QString PasswordAlphabet();
// Mode "1" scrambles; any other mode unscrambles. Always 8 characters.
QString ScramblePassword(const QString& text, const QString& mode);
// Why a typed password (upper-cased, blank-padded) is not a valid one: the message of
// the first failed rule, or an empty text for a valid password.
QString PasswordRefusal(const QString& text);
