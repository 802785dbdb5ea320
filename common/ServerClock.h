#pragma once
#include "platform/DbSession.h"

#include <QDateTime>
#include <QString>

// The server's date and time through the dialect's current-time expression; the
// workstation clock when the dialect has none, the row is missing or the read fails.
// The time of this moment even while a long read is open on the connection (see
// DbConnection::readPresent).
QDateTime GetServerNow(DbConnection& db, const QString& dialect);
