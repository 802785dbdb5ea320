#include "common/SessionRegistry.h"

#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSysInfo>
#include <QUuid>

QString SessionToken;

namespace {

QString ServerTimeText(const QDateTime& at) { return at.toString(QStringLiteral("yyyyMMddHHmmss")); }

// The user the session was started for; its row names them.
QString& sessionUser()
{
    static QString user;
    return user;
}

QElapsedTimer& lastWrite()
{
    static QElapsedTimer timer;
    return timer;
}

// The workstation and the process, for whoever looks at the table.
QString Station()
{
    return (QSysInfo::machineHostName() + QStringLiteral(" ") +
            QString::number(QCoreApplication::applicationPid()))
        .left(60);
}

// Writes the session's row; at a start also deletes the rows of the copies that ended
// without deleting theirs (killed, cut off) and have written nothing for
// kSessionForgottenSeconds. A running copy writes its row every kSessionRefreshSeconds,
// and one whose row went all the same (a workstation asleep overnight) writes it anew at
// its next refresh; what a copy holds is given up after kSessionLifetimeSeconds with its
// row or without it, so the deletion changes no one's locks or runs.
void WriteRow(DbConnection& db, const QString& dialect, bool forgetEnded)
{
    const QDateTime server = GetServerNow(db, dialect);
    const QString now = SqlQuoted(ServerTimeText(server));
    DbTransaction t(db);
    if (t.execute(QStringLiteral("UPDATE SESSAOQX SET ATUALIZADO = ") + now + QStringLiteral(" WHERE SESSAO = ") +
                  SqlQuoted(SessionToken)) == 0)
        t.execute(QStringLiteral("INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ESTACAO, ATUALIZADO) VALUES (") +
                  SqlQuoted(SessionToken) + QStringLiteral(", ") + SqlQuoted(sessionUser()) + QStringLiteral(", ") +
                  SqlQuoted(Station()) + QStringLiteral(", ") + now + QStringLiteral(")"));
    if (forgetEnded)
        t.execute(QStringLiteral("DELETE FROM SESSAOQX WHERE ATUALIZADO < ") +
                  SqlQuoted(ServerTimeText(server.addSecs(-kSessionForgottenSeconds))));
    t.commit();
    lastWrite().start();
}

}  // namespace

void StartSession(DbConnection& db, const QString& user, const QString& dialect)
{
    EndSession(db);
    sessionUser() = user;
    SessionToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (db.inTransaction())
        return;
    try {
        WriteRow(db, dialect, true);
    } catch (const AppError&) {
    }
}

void RefreshSession(DbConnection& db, const QString& dialect, bool now)
{
    if (SessionToken.isEmpty() || db.inTransaction())
        return;
    if (!now && lastWrite().isValid() && lastWrite().elapsed() < kSessionRefreshSeconds * 1000)
        return;
    try {
        WriteRow(db, dialect, false);
    } catch (const AppError&) {
    }
}

void EndSession(DbConnection& db)
{
    if (SessionToken.isEmpty())
        return;
    const QString token = SessionToken;
    SessionToken.clear();
    lastWrite().invalidate();
    if (!db.isOpen())
        return;
    try {
        DbTransaction t(db);
        t.execute(QStringLiteral("DELETE FROM SESSAOQX WHERE SESSAO = ") + SqlQuoted(token));
        t.commit();
    } catch (const AppError&) {
    }
}

QString SessionAliveSince(DbConnection& db)
{
    return ServerTimeText(GetServerNow(db, db.dialect()).addSecs(-kSessionLifetimeSeconds));
}

QString OtherSessionThanThis(const QString& sessionColumn)
{
    if (SessionToken.isEmpty())
        return QString();
    return QStringLiteral(" AND ") + sessionColumn + QStringLiteral(" <> ") + SqlQuoted(SessionToken);
}

QString LiveSessionCondition(const QString& sessionColumn, const QString& aliveSince)
{
    return QStringLiteral("EXISTS (SELECT * FROM SESSAOQX WHERE SESSAOQX.SESSAO = ") + sessionColumn +
           QStringLiteral(" AND SESSAOQX.ATUALIZADO >= ") + SqlQuoted(aliveSince) + QStringLiteral(")");
}
