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

// The reader's refusal of an empty file (or one that cannot be read): "Arquivo inválido".
extern const QString kInvalidConnectionFile;

// Reads the four keys of a file. A file that is empty or cannot be read gives no value
// and the OK-only box kInvalidConnectionFile.
Outcome<ConnectionValues> ReadConnectionValues(const QString& path);
// Reads a connection file into the session values. False when nothing was read, with
// the box "Arquivo inválido". Screens call ReadConnectionFile (app/ui/ConnectionFile.h),
// which shows the box.
Outcome<bool> LoadConnectionFile(const QString& path);

// The file's text: the four keys in order, each value scrambled, CR LF line ends.
QByteArray ConnectionFileBytes(const QString& dialect, const QString& connectString, const QString& decimal,
                               const QString& routines);
// Why a value cannot be stored under its key: the file is Windows-1252 text, and a
// character the code page lacks would be written as "?". The refusal is a plain box
// naming no field; empty when the value can be stored.
Notice ConnectionValueRefusal(const QString& key, const QString& value);
// Writes (or rewrites) a connection file readable and writable by its owner alone:
// the connect string may hold a database password, and the scrambling hides it from
// nobody who can read the file. The file is written whole beside the old one and
// renamed over it, so a failed write leaves the old file as it was. Empty when
// written; otherwise the reason, a plain box naming no field: the value's
// refusal (ConnectionValueRefusal) or why the file cannot be written.
Notice WriteConnectionFile(const QString& path, const QString& dialect, const QString& connectString,
                           const QString& decimal, const QString& routines);
