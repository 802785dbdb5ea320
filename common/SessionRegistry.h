#pragma once
// The program's running copies as the other copies see them. Each signed-in copy has a
// row of SESSAOQX that it writes again at least every kSessionRefreshSeconds while it
// runs (a timer of the main window, and the long runs themselves as they go) and
// deletes at its end. A copy that was killed, or lost its workstation or its network,
// stops writing its row; once the row is older than kSessionLifetimeSeconds by the
// server's clock, the other copies take what that copy held as given up: its lock rows
// (planning/AppLocks.h) and its generation run in progress (planning/OrderGeneration.h)
// no longer keep anyone waiting. A copy's start deletes the rows that have not been
// written for kSessionForgottenSeconds, so those of copies that ended without deleting
// theirs do not stay for good.
//
// Every write here is bookkeeping: a failure is ignored, never shown, and the copy goes
// on (a row that could not be written is written at the next refresh).
#include "platform/DbSession.h"

#include <QString>

// This copy's session; empty while it has none (before the sign-in, in tools).
extern QString SessionToken;

constexpr int kSessionRefreshSeconds = 30;
constexpr int kSessionLifetimeSeconds = 120;
constexpr int kSessionForgottenSeconds = 24 * 3600;

// A new session for the signed-in user, its row inserted (and the long-ended sessions'
// rows deleted); ends the copy's previous one.
// The session keeps the user for the writes that follow.
void StartSession(DbConnection& db, const QString& user, const QString& dialect);
// Writes the session's time again when the last write is kSessionRefreshSeconds old
// (at once when `now` is set). Nothing without a session.
void RefreshSession(DbConnection& db, const QString& dialect, bool now = false);
// Deletes the session's row and forgets it.
void EndSession(DbConnection& db);

// The server time, as SESSAOQX holds it, from which a session's last write shows it
// alive, read in the connection's dialect.
QString SessionAliveSince(DbConnection& db);
// The SQL condition "the session in `sessionColumn` is alive" for that time.
QString LiveSessionCondition(const QString& sessionColumn, const QString& aliveSince);
// " AND <column> <> <this copy's session>", or nothing when this copy has no session
// row: an empty literal is no value on every server (ORACLE reads it as NULL).
QString OtherSessionThanThis(const QString& sessionColumn);
