#pragma once
// The boxes of the start and sign-in rules whose checks live in the engine: the
// connection-file reader's refusal and the password check.
#include <QString>

// Reads a connection file into the session values; an empty file shows "Arquivo
// inválido" (OK button, no icon). False when nothing was read.
bool ReadConnectionFile(const QString& path);
// Shows the exclamation box of the first rule a typed password fails and returns
// true; false, without a box, for a valid password.
bool IsPasswordInvalid(const QString& text);
