/*
 * Builds the query for a sender's earlier mail to one list and turns its rows into grid cells.
 * SentMailHistorySql normalizes the sender and the list once, then joins two SELECTs that differ
 * only in their date column and DATAEFE test; ReadSentMailHistory walks the result through
 * ReadSentMailRow. The SELECT's column order ties these together, because the row is read, and the
 * union sorted, by position.
 */
#include "mail/SentMailHistory.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "mail/MailQuery.h"
#include "mail/OutgoingMail.h"
#include "platform/RowWalk.h"

namespace {

QString sentUpperOf(const QString& dialect, const QString& column)
{
    return (dialect == u"SYBASEANY" ? QStringLiteral("UCASE(") : QStringLiteral("UPPER(")) + column +
           QStringLiteral(")");
}

// Upper-cases the columns only, so sender and list must arrive in upper case, the list with its
// wildcards already escaped.
QString historySelect(bool delivered, const QString& sender, const QString& list, const QString& dialect)
{
    const QString date = delivered ? QStringLiteral("DATAEFE") : QStringLiteral("DATAENVIO");
    QString sql = QStringLiteral(" SELECT PARA AS PARA, ASSUNTO AS ASSUNTO, ") + date +
                  QStringLiteral(" AS DATA, MENSAGEM AS MENSAGEM, COPIA AS COPIA, COPIAESC AS COPIAESC, "
                                 "ANEXO1 AS ANEXO1, ANEXO2 AS ANEXO2 FROM GRLAEVML ");
    sql += QStringLiteral(" WHERE ") + sentUpperOf(dialect, QStringLiteral("DE")) + QStringLiteral(" = ") + SqlQuoted(sender) +
           QStringLiteral(" AND (");
    bool first = true;
    // Three columns times three patterns give nine LIKE terms; for the list AB the patterns are
    // AB%, %AB% and %AB.
    for (const char* column : {"PARA", "COPIA", "COPIAESC"}) {
        const QString upper = sentUpperOf(dialect, QLatin1String(column));
        for (const QString& pattern : {list + u'%', u'%' + list + u'%', u'%' + list}) {
            if (!first)
                sql += QStringLiteral(" OR ");
            first = false;
            sql += upper + QStringLiteral(" LIKE ") + SqlQuoted(pattern) + LikeEscapeClause(dialect);
        }
    }
    // The bracket closed here holds the OR terms together; without it the sender test would bind
    // to the first term alone.
    sql += delivered ? QStringLiteral(") AND DATAEFE IS NOT NULL ") : QStringLiteral(") AND DATAEFE IS NULL ");
    return sql;
}

}  // namespace

// Apostrophes are blanked before the trim, so one at either end of the list goes away too.
QString HistoryListText(const QString& toList) { return QuotesToSpaces(toList).trimmed().toUpper().trimmed(); }

QString SentMailHistorySql(const QString& senderAddress, const QString& toList, const QString& dialect)
{
    // The address comes from the user's row, the list from the supplier's stored
    // addresses: the first enters with its apostrophes doubled, the second, as the send
    // stored it, with apostrophes as blanks.
    const QString sender = PadRight(senderAddress.toUpper(), MailWidth::From);
    // The list matches itself only: an address's own "_" or "%" is no wildcard.
    const QString list = LikeEscaped(HistoryListText(toList), dialect);
    return historySelect(true, sender, list, dialect) + QStringLiteral(" UNION ALL ") + historySelect(false, sender, list, dialect) +
           QStringLiteral(" ORDER BY 3 DESC ");
}

void ReadSentMailRow(const DbReader& record, SentMailCells& cells)
{
    const auto shown = [&record](int col) { return WithoutTrailingBlanks(record.text(col)); };
    cells[SentCol::To] = shown(0);
    cells[SentCol::Subject] = shown(1);
    const QString when = MailDateTimeText(record, 2);  // YYYY-MM-DD HH:MM:SS
    // Offsets count from 0: the day stands at 8, the month at 5, and five characters from 11 turn
    // 14:07:09 into 14:07.
    cells[SentCol::Date] = when.mid(8, 2) + u'/' + when.mid(5, 2) + u'/' + when.left(4) + u' ' + when.mid(11, 5);
    cells[SentCol::Body] = shown(3);
    cells[SentCol::Cc] = shown(4);
    cells[SentCol::Bcc] = shown(5);
    cells[SentCol::Attachment1] = WithoutTrailingBlanks(UndoubleBackslashes(record.text(6)));
    cells[SentCol::Attachment2] = WithoutTrailingBlanks(UndoubleBackslashes(record.text(7)));
    // Largest unit first, so text order is time order; the shown DD/MM form would sort by day of
    // the month.
    cells[SentCol::SortKey] = when.left(4) + when.mid(5, 2) + when.mid(8, 2) + when.mid(11, 2) + when.mid(14, 2);
}

bool ReadSentMailHistory(DbConnection& db, const QString& senderAddress, const QString& toList,
                         const QString& dialect, const std::function<void(const SentMailCells&)>& row)
{
    return WalkRows<SentMailCells>(db, SentMailHistorySql(senderAddress, toList, dialect), ReadSentMailRow, row);
}
