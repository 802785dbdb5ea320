#pragma once
// Connection files: one line per key, the key, "=" and the value scrambled by the
// program's own substitution; Windows-1252 text with CR LF line ends.
#include "platform/Notice.h"

#include <QString>
#include <QStringList>

extern const QString kKeyDialect;       // "Servidor de Dados SQL"
extern const QString kKeyConnectString; // "String de Conexão"
extern const QString kKeyDecimal;       // "Separador Decimal"
extern const QString kKeyRoutines;      // "Rotinas Específicas"

// Mode 1 scrambles; any other mode unscrambles. The result has exactly `length`
// characters.
QString ScrambleConfigValue(const QString& text, int length, int mode);

struct ConnectionValues {
    QString dialect, connectString, decimalSeparator, routines;
    bool hasDialect = false, hasConnectString = false, hasDecimal = false, hasRoutines = false;
};

// Reads the four keys of a file. False when the file is empty (the caller shows
// "Arquivo inválido") or cannot be read.
bool ReadConnectionValues(const QString& path, ConnectionValues& values);
// The file's text: the four keys in order, each value scrambled, CR LF line ends.
QByteArray ConnectionFileBytes(const QString& dialect, const QString& connectString, const QString& decimal,
                               const QString& routines);
// Reads a connection file into the session values. False when nothing was read, with
// the box "Arquivo inválido". Screens call ReadConnectionFile (app/ui/ConnectionFile.h),
// which shows the box.
Outcome<bool> LoadConnectionFile(const QString& path);
