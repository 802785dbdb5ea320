#pragma once
#include "app/ConnectionFile.h"

#include <QString>

// Reads a connection file into the session values; shows "Arquivo inválido" for an
// empty file. Returns false when nothing was read.
bool ReadConnectionFile(const QString& path);
