/*
 * Lists open connections from INFOCONEX for a range of users and applications, showing a user's
 * name only on the first of that user's rows. ReadConnectionList runs the sorted query and, for
 * each record, has ConnectionRows make the cells, hands them to the sink and then counts the
 * record. Those counts are also the state that tells cells whether a new user begins, so the order
 * of the two calls matters. A ConnectionRows object should serve one list, as nothing resets it.
 */
#include "admin/ConnectionQuery.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

const QString kUserRangeRefused =
    QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kApplicationRangeRefused =
    QStringLiteral("Aplicativo inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kNoConnections = QStringLiteral("Não existe informação para os parâmetros informados.");

namespace {
// Passes each value through ConnectionFilter again, which leaves an already padded value as it is.
// The comparison in CheckConnectionRange does not do this, so the range should be filtered before
// it gets there.
QString RangeConditions(const ConnectionRange& r, const QString& table)
{
    return QStringLiteral(" WHERE ") + table + QStringLiteral("CODIGOMATRICULA >= ") +
           SqlQuoted(ConnectionFilter(r.userFrom)) + QStringLiteral("   AND  ") + table +
           QStringLiteral("CODIGOMATRICULA <= ") + SqlQuoted(ConnectionFilter(r.userTo)) + QStringLiteral("   AND  ") +
           table + QStringLiteral("APLICACAO >= ") + SqlQuoted(ConnectionFilter(r.applicationFrom)) +
           QStringLiteral("   AND  ") + table + QStringLiteral("APLICACAO <= ") +
           SqlQuoted(ConnectionFilter(r.applicationTo)) + QStringLiteral(" ");
}
}  // namespace

QString ConnectionFilter(const QString& typed) { return QuotesToSpaces(typed).leftJustified(15, u' ', true); }

Notice CheckConnectionRange(const ConnectionRange& range)
{
    // Users come first, so an inverted user range is reported even if the application range is
    // inverted too.
    return CheckCodeRanges(
        {{range.userFrom, range.userTo, kUserRangeRefused, ConnectionRangeField::UserTo},
         {range.applicationFrom, range.applicationTo, kApplicationRangeRefused, ConnectionRangeField::ApplicationTo}});
}

QString ConnectionExistsSql(const ConnectionRange& range)
{
    // The column is the user's registration despite its alias EMPRESA, and AnyConnectionInRange
    // reads it by that alias. Without the join to GRLAMATR, it can find connections the list
    // leaves out.
    return QStringLiteral("SELECT DISTINCT CODIGOMATRICULA AS EMPRESA FROM INFOCONEX") + RangeConditions(range, QString());
}

QString ConnectionListSql(const ConnectionRange& range)
{
    // ORDER BY goes by position: 1 is the registration and 5 DATAATUAL. A new column before the
    // fifth would change the sort, and users must stay together for their names to appear once.
    return QStringLiteral("SELECT INFOCONEX.CODIGOMATRICULA  AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR, "
                          "INFOCONEX.APLICACAO AS APLICATIVO, INFOCONEX.CONEXAO   AS CONEXAO, "
                          "INFOCONEX.DATAATUAL AS DATAATUAL FROM INFOCONEX, GRLAMATR ") +
           RangeConditions(range, QStringLiteral("INFOCONEX.")) +
           QStringLiteral("  AND  INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA  ORDER BY 1, 5 DESC ");
}

QString ConnectedUserChooserSql()
{
    return QStringLiteral("SELECT DISTINCT CODIGOMATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM INFOCONEX,GRLAMATR WHERE INFOCONEX.CODIGOMATRICULA = GRLAMATR.AMATR_MATRICULA "
                          "ORDER BY 1 ");
}

QString ApplicationInUseChooserSql()
{
    return QStringLiteral("SELECT DISTINCT APLICACAO AS CODIGO, ' ' AS NOME FROM INFOCONEX ORDER BY 1 ");
}

void ConnectionRows::count(const DbReader& record)
{
    const QString user = record.text(u"MATRICULA");
    // The test for zero connections makes the first record count as a new user even if its
    // registration is empty and so equals the initial lastUser_.
    if (connections_ == 0 || user != lastUser_)
        ++users_;
    lastUser_ = user;
    ++connections_;
}

QStringList ConnectionRows::cells(const DbReader& record) const
{
    const QString user = record.text(u"MATRICULA");
    // The same test as in count, made before the record is counted. For the users ANA, ANA, BIA
    // the first and third rows show registration and name, the second leaves both empty, and the
    // totals end at 3 connections and 2 users.
    const bool first = connections_ == 0 || user != lastUser_;
    return {first ? user : QString(), first ? record.text(u"NOMEMATR") : QString(), record.text(u"APLICATIVO"),
            record.text(u"CONEXAO"), FormatDate(record.dateTime(u"DATAATUAL"), QStringLiteral("DD/MM/YYYY HH:MM"))};
}

QString ConnectionCount(int count) { return FormatNumber(Decimal(count), QStringLiteral("#,###,##0")); }

bool AnyConnectionInRange(DbConnection& db, const ConnectionRange& range)
{
    bool any = false;
    ReadFirstRow(db, ConnectionExistsSql(range),
                 [](const DbReader& r, bool& found) { found = !r.isNull(u"EMPRESA"); }, any);
    return any;
}

bool ReadConnectionList(DbConnection& db, const ConnectionRange& range, ConnectionRows& rows, const ListRowSink& sink)
{
    DbReader r = db.read(ConnectionListSql(range));
    // False means no rows, with the sink never called and the counts untouched.
    if (r.eof())
        return false;
    for (; !r.eof(); r.moveNext()) {
        // cells must come before count: counted first, the record would already be lastUser_ and
        // no row would show its user.
        sink(rows.cells(r));
        rows.count(r);
    }
    return true;
}
