#pragma once
#include "platform/DbSession.h"

#include <QDateTime>
#include <QString>

// The server's date and time through the dialect's current-time expression; the
// workstation clock when the dialect has none, the row is missing or the read fails.
QDateTime GetServerNow(DbConnection& db, const QString& dialect);
