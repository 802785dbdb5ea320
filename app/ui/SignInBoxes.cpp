/*
 * Turns two engine checks into a box and a bool: an empty refusal text means passed, which is true
 * for the connection file but false for the password.
 */
#include "app/ui/SignInBoxes.h"

#include "app/ConnectionFile.h"
#include "app/Passwords.h"
#include "platform/ui/MsgBox.h"

bool ReadConnectionFile(const QString& path)
{
    const QString refusal = LoadConnectionFile(path);
    if (refusal.isEmpty())
        return true;
    MsgBox(refusal, Mb::OkOnly);
    return false;
}

bool IsPasswordInvalid(const QString& text)
{
    const QString refusal = PasswordRefusal(text);
    if (refusal.isEmpty())
        return false;
    MsgBox(refusal, Mb::Exclamation);
    return true;
}
