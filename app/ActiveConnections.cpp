#include "app/ActiveConnections.h"

#include "app/ProgramRows.h"
#include "common/ErrorText.h"
#include "common/RecordGuards.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SqlLiterals.h"
#include "platform/AppInfo.h"
#include "platform/DbSession.h"

#include <QNetworkInterface>
#include <algorithm>

namespace {
std::function<QList<QHostAddress>()>& addressSource()
{
    static std::function<QList<QHostAddress>()> f;
    return f;
}

QString applicationCode() { return PadRight(kProgramCode, 15); }

QString rowFilter(const QString& user)
{
    return QStringLiteral(" WHERE CodigoMatricula = ") + SqlQuoted(user) + QStringLiteral(" AND Aplicacao = ") +
           SqlQuoted(applicationCode()) + QStringLiteral(" ");
}

// A connection row that cannot be written ends the run: the error box, then the main
// window closes. A row another connection holds is only bookkeeping: the write is
// skipped without a word and made at the next activation, so a lock met by a screen's
// save (or any other user's write) never ends the session here.
Notice failConnectionWrite(const AppError& e)
{
    if (e.isLock())
        return {};
    return Notice{{ErrorMessage(e)}, true};
}

void writeAlone(DbConnection& db, const QString& statement)
{
    DbTransaction t(db);
    t.execute(statement);
    t.commit();
}
}  // namespace

void StationAddressSeam::install(std::function<QList<QHostAddress>()> addresses)
{
    addressSource() = std::move(addresses);
}

QString IpToText(const std::array<quint8, 4>& bytes)
{
    return QStringLiteral("%1.%2.%3.%4").arg(bytes[0]).arg(bytes[1]).arg(bytes[2]).arg(bytes[3]);
}

QString GetStationIp()
{
    const QList<QHostAddress> all = addressSource() ? addressSource()() : QNetworkInterface::allAddresses();
    std::vector<quint32> ipv4;
    for (const QHostAddress& a : all)
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            ipv4.push_back(a.toIPv4Address());
    std::sort(ipv4.begin(), ipv4.end());
    for (quint32 v : ipv4) {
        const QString text = IpToText({quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)});
        if (text != u"127.0.0.1")
            return text;
    }
    return QString();
}

Notice WriteConnectionRow(DbConnection& db, const QString& dialect, const QString& user, const QString& ip)
{
    try {
        const QDateTime now = GetServerNow(db, dialect);
        bool exists;
        {
            DbReader r = db.read(QStringLiteral("SELECT * FROM InfoConex") + rowFilter(user));
            exists = !r.eof();
        }
        // SQLBASE and ACCESS have no date-time literal here: the row still names the
        // workstation, with its time left unknown rather than a literal the server refuses.
        QString when =
            SqlDateTimeLiteral(FormatDate(now, QStringLiteral("DDMMYYYYHHMM")) + QStringLiteral("00"), dialect);
        if (when.isEmpty())
            when = QStringLiteral("NULL");
        const QString address = PadRight(ip, 15);
        // A row another session of the user inserted since the read is updated as a found
        // one, and one it deleted since is inserted.
        StoreRow(db, exists,
                 QStringLiteral("UPDATE InfoConex SET Conexao  = ") + SqlQuoted(address) + QStringLiteral(", ") +
                     QStringLiteral("        DataAtual =  ") + when + QStringLiteral(" ") + rowFilter(user),
                 QStringLiteral("INSERT INTO InfoConex (") + QStringLiteral(" CodigoMatricula, ") +
                     QStringLiteral(" Aplicacao, ") + QStringLiteral(" Conexao, ") + QStringLiteral(" DataAtual) ") +
                     QStringLiteral("VALUES ( ") + QStringLiteral(" ") + SqlQuoted(user) + QStringLiteral(",") +
                     QStringLiteral(" ") + SqlQuoted(applicationCode()) + QStringLiteral(", ") + QStringLiteral(" ") +
                     SqlQuoted(address) + QStringLiteral(", ") + QStringLiteral("  ") + when + QStringLiteral(")"));
    } catch (const AppError& e) {
        return failConnectionWrite(e);
    }
    return {};
}

Notice DeleteConnectionRow(DbConnection& db, const QString& user)
{
    try {
        writeAlone(db, QStringLiteral("DELETE FROM InfoConex") + rowFilter(user));
    } catch (const AppError& e) {
        return failConnectionWrite(e);
    }
    return {};
}

Notice ReadUserNotifications(DbConnection& db, const QString& user)
{
    QString text;
    try {
        DbReader r = db.read(QStringLiteral("SELECT NOTIFICACAO FROM NOTIFICACOES WHERE Matricula = ") +
                             SqlQuoted(PadRight(user, 15)) + QStringLiteral(" "));
        const int column = r.col(u"NOTIFICACAO");
        for (; !r.eof(); r.moveNext()) {
            QString n = r.text(column);
            qsizetype end = n.size();
            while (end > 0 && n.at(end - 1) == u' ')
                --end;
            text += n.left(end) + QStringLiteral("\n\r");
            // The row that passes the limit is kept whole; the box takes no more.
            if (text.size() > 1010)
                break;
        }
    } catch (const AppError& e) {
        return Notice{{ErrorMessage(e, QStringLiteral("Erro na obtenção de Notificações do usuario"))}};
    }
    if (text.isEmpty())
        return {};
    return Notice{{BoxMessage{text, Mb::Exclamation | Mb::OkOnly, AppInfo::title()}}};
}
