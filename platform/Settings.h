#pragma once
// Workstation settings of the program (outside programs it starts, the built-in codes
// that must be changeable without a new build). Read from the user's settings file;
// tests set values in memory.
#include <QString>

namespace Settings {
QString value(const QString& key, const QString& defaultValue);
// Sets a value for this run only; only tests do (nothing on the command line or in the
// environment reaches it).
void override(const QString& key, const QString& value);
void clearOverrides();
}  // namespace Settings
