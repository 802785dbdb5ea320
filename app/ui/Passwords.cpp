/*
 * Runs a typed password through the engine's rules and shows any refusal.
 */
#include "app/ui/Passwords.h"

#include "common/ui/ErrorBox.h"

bool IsPasswordInvalid(const QString& text) { return Shown(PasswordRuleBroken(text)); }
