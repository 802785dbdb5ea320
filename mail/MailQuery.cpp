/*
 * Builds the statement that lists a user's sent and received mail from GRLAEVML and turns its rows
 * into grid cells. MailQuerySql joins the SELECTs that selectOf builds, one per requested part;
 * they all return the same sixteen columns in the same order, and ReadMailRow reads them by
 * position. ReadMailQuery runs the statement and passes each row's cells to the callback. The own
 * address has to be read beforehand, because sent rows are found by it in DE and received rows by
 * it in the three recipient lists.
 */
#include "mail/MailQuery.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

const QString kMailQueryNoAddress = QStringLiteral("Não existe e-mail cadastrado para o usuário");
const QString kMailQueryDateNotSupported =
    QStringLiteral("Consulta por data não disponível para este banco de dados. Contacte o Suporte do Aplicativo");

namespace {

// SYBASEANY calls the upper-casing function UCASE.
QString upperOf(const QString& dialect, const QString& column)
{
    return (dialect == u"SYBASEANY" ? QStringLiteral("UCASE(") : QStringLiteral("UPPER(")) + column +
           QStringLiteral(")");
}

QString concatOperator(const QString& dialect)
{
    return dialect == u"SQLSERVER" || dialect == u"SYBASESRV" ? QStringLiteral(" + ") : QStringLiteral(" || ");
}

// The list column with a ";" before and after and every blank removed, so that each
// entry stands between two ";".
QString delimitedList(const QString& dialect, const QString& column)
{
    // The added ";" let the first and last entries match like the middle ones. "ana@x; joana@x"
    // becomes ";ANA@X;JOANA@X;", where "%;ANA@X;%" finds the first entry and cannot match inside
    // the second. Removing blanks also drops the padding that would otherwise stand before the
    // closing ";".
    const QString op = concatOperator(dialect);
    return QStringLiteral("';'") + op + QStringLiteral("REPLACE(") + upperOf(dialect, column) + QStringLiteral(", ' ', '')") +
           op + QStringLiteral("';'");
}

enum class Part { SentDelivered, SentPending, ReceivedDelivered, ReceivedPending };

QString selectOf(Part part, const MailQueryFilters& f, const QString& ownAddress, const QString& dialect)
{
    const bool sent = part == Part::SentDelivered || part == Part::SentPending;
    const bool delivered = part == Part::SentDelivered || part == Part::ReceivedDelivered;
    // The first SELECT of the statement (A or C) names every result column.
    const bool names = delivered;
    // A UNION takes its column names from its first SELECT. MailQuerySql puts a delivered part
    // first whichever filters are set, so the pending parts can leave out most aliases.
    const auto item = [names](const QString& expr, const char* alias, bool alwaysNamed = false) {
        return names || alwaysNamed ? expr + QStringLiteral(" AS ") + QLatin1String(alias) : expr;
    };
    // A delivered row is dated by DATAEFE and a pending one by DATAENVIO. The chosen column is
    // shown, bounded by the filters and sorted on; the other one travels along as chave5.
    const QString date = delivered ? QStringLiteral("DATAEFE") : QStringLiteral("DATAENVIO");
    const QString otherDate = delivered ? QStringLiteral("DATAENVIO") : QStringLiteral("DATAEFE");
    // The order is a contract: ReadMailRow uses these positions from 0 to 15, and ORDER BY 4 means
    // DATA. PARAM1, PARAM2 and chave1 hold different columns for sent and received rows, so a
    // change here needs the matching change there.
    const QStringList items = {
        item(sent ? QStringLiteral("'EN'") : QStringLiteral("'RE'"), "PARAM"),
        item(sent ? QStringLiteral("PARA") : QStringLiteral("DE"), "PARAM1"),
        item(QStringLiteral("ASSUNTO"), "ASSUNTO"),
        item(date, "DATA"),
        item(QStringLiteral("DOCUMENTO"), "DOCUMENTO", true),
        item(QStringLiteral("NUMERO"), "NUMERO", true),
        item(sent ? QStringLiteral("COPIAESC") : QStringLiteral("PARA"), "PARAM2"),
        item(QStringLiteral("COPIA"), "COPIA"),
        item(QStringLiteral("ANEXO1"), "ANEXO1"),
        item(QStringLiteral("ANEXO2"), "ANEXO2"),
        item(sent ? QStringLiteral("DE") : QStringLiteral("COPIAESC"), "chave1", true),
        item(QStringLiteral("DENOME"), "chave2", true),
        item(QStringLiteral("PARANOME"), "chave3", true),
        item(delivered ? QStringLiteral("'EFE'") : QStringLiteral("'ENV'"), "chave4", true),
        item(otherDate, "chave5", true),
        item(QStringLiteral("MENSAGEM"), "MENSAGEM"),
    };
    QString sql = QStringLiteral(" SELECT ") + items.join(u',') + QStringLiteral(" FROM GRLAEVML ");

    if (sent) {
        // Both sides are upper-cased, and the address is padded or cut to exactly 50 characters to
        // compare with the blank-padded column; a 20-character address gets 30 blanks.
        sql += QStringLiteral(" WHERE  ") + upperOf(dialect, QStringLiteral("DE")) + QStringLiteral("  = ") +
               SqlQuoted(ownAddress.toUpper().leftJustified(50, u' ', true)) + QStringLiteral(" ");
    } else {
        const QString entry =
            QStringLiteral(" LIKE ") + SqlQuoted(OwnAddressEntryPattern(ownAddress, dialect)) +
            LikeEscapeClause(dialect);
        // The parentheses keep the three ORs together; without them the AND conditions appended
        // below would bind to the last list alone.
        sql += QStringLiteral(" WHERE (") + delimitedList(dialect, QStringLiteral("PARA")) + entry + QStringLiteral("  OR ") +
               delimitedList(dialect, QStringLiteral("COPIA")) + entry + QStringLiteral("  OR ") +
               delimitedList(dialect, QStringLiteral("COPIAESC")) + entry + QStringLiteral(") ");
    }
    // Testing DATAEFE for null splits the rows in two, so no message appears in both the delivered
    // and the pending part of the same direction.
    sql += delivered ? QStringLiteral("  AND   DATAEFE IS NOT NULL ") : QStringLiteral("  AND   DATAEFE IS NULL ");
    // The literal takes DDMMYYYYHHMMSS: 05032024 without an hour gives 05032024000000. An hour
    // without a date adds no condition.
    if (!f.startDate.isEmpty())
        sql += QStringLiteral("  AND  ") + date + QStringLiteral(" >= ") +
               SqlDateTimeLiteral(f.startDate + (f.startHour.isEmpty() ? QStringLiteral("0000") : f.startHour) +
                                  QStringLiteral("00"),
                                  dialect) +
               u' ';
    // Seconds are closed with 59 so that the last minute counts in full: hour 1430 gives 143059,
    // and no hour gives 235959.
    if (!f.endDate.isEmpty())
        sql += QStringLiteral("  AND  ") + date + QStringLiteral(" <= ") +
               SqlDateTimeLiteral(f.endDate + (f.endHour.isEmpty() ? QStringLiteral("2359") : f.endHour) +
                                  QStringLiteral("59"),
                                  dialect) +
               u' ';
    // Typed patterns are not escaped, so % and _ work as wildcards, and text without them is no
    // substring search.
    const auto pattern = [](const QString& typed) { return typed.toUpper(); };
    // A pending row is matched on all three recipient lists, a delivered one on PARA alone. The
    // parentheses again hold the OR group inside the AND chain.
    if (sent && !f.to.trimmed().isEmpty()) {
        const QString p = pattern(f.to);
        if (delivered)
            sql += QStringLiteral(" AND  ") + upperOf(dialect, QStringLiteral("PARA")) + QStringLiteral("  LIKE ") +
                   SqlQuoted(p) + QStringLiteral(" ");
        else
            sql += QStringLiteral(" AND ( ") + upperOf(dialect, QStringLiteral("PARA")) + QStringLiteral("     LIKE ") +
                   SqlQuoted(p) + QStringLiteral(" ") + QStringLiteral("  OR   ") + upperOf(dialect, QStringLiteral("COPIA")) +
                   QStringLiteral("    LIKE ") + SqlQuoted(p) + QStringLiteral(" ") + QStringLiteral("  OR   ") +
                   upperOf(dialect, QStringLiteral("COPIAESC")) + QStringLiteral(" LIKE ") + SqlQuoted(p) + QStringLiteral(") ");
    }
    // The sender pattern concerns received rows alone, since DE of a sent row is already fixed to
    // the own address.
    if (!sent && !f.from.trimmed().isEmpty())
        sql += QStringLiteral(" AND  ") + upperOf(dialect, QStringLiteral("DE")) + QStringLiteral("  LIKE ") +
               SqlQuoted(pattern(f.from)) + QStringLiteral(" ");
    if (!f.subject.trimmed().isEmpty())
        sql += QStringLiteral(" AND  ") + upperOf(dialect, QStringLiteral("ASSUNTO")) + QStringLiteral("  LIKE ") +
               SqlQuoted(pattern(f.subject)) + QStringLiteral(" ");
    if (!f.body.trimmed().isEmpty())
        sql += QStringLiteral(" AND  ") + upperOf(dialect, QStringLiteral("MENSAGEM")) + QStringLiteral("  LIKE ") +
               SqlQuoted(pattern(f.body)) + QStringLiteral(" ");
    return sql;
}

}  // namespace

QString MailDateTimeText(const DbReader& record, int col)
{
    const QStringView t = record.textView(col);
    // Text already in the wanted shape is cut to 19 characters, which drops fractions: "2024-03-05
    // 14:07:09.123" loses ".123". Other shapes are converted through a date-time value.
    if (t.size() >= 19 && t[4] == u'-' && t[10] == u' ')
        return t.first(19).toString();
    return FormatDate(record.dateTime(col), QStringLiteral("YYYY-MM-DD HH:MM:SS"));
}

QString ReadOwnMailAddress(DbConnection& db, const QString& registration)
{
    DbReader r =
        db.read(QStringLiteral("SELECT AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                SqlQuoted(registration.leftJustified(15, u' ')) + QStringLiteral(" ORDER BY AMATR_MATRICULA "));
    if (r.eof())
        return QString();
    const QString address = r.text(0);
    return address.trimmed().isEmpty() ? QString() : address;
}

QString OwnAddressEntryPattern(const QString& ownAddress, const QString& dialect)
{
    // The address is escaped before the outer % are added, so an underscore in it matches itself
    // and not any character. It must not be blank: the pattern would become "%;;%", which matches
    // an empty list.
    return QStringLiteral("%;") + LikeEscaped(ownAddress.trimmed().toUpper(), dialect) + QStringLiteral(";%");
}

bool MailQueryDatesSupported(const QString& dialect)
{
    return dialect == u"ORACLE" || dialect == u"SYBASEANY" || dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
}

QString MailQuerySql(const MailQueryFilters& filters, const QString& ownAddress, const QString& dialect)
{
    // At least one of sent and received must be set, or no SELECT stands before the ORDER BY.
    QStringList parts;
    if (filters.sent) {
        parts << selectOf(Part::SentDelivered, filters, ownAddress, dialect);
        parts << selectOf(Part::SentPending, filters, ownAddress, dialect);
    }
    if (filters.received) {
        parts << selectOf(Part::ReceivedDelivered, filters, ownAddress, dialect);
        parts << selectOf(Part::ReceivedPending, filters, ownAddress, dialect);
    }
    // UNION ALL keeps a message the user sent to himself twice, once as "EN" and once as "RE". The
    // sort goes by position because the date comes from different columns.
    return parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 4 DESC ");
}

void ReadMailRow(const DbReader& record, MailRowCells& cells)
{
    const auto raw = [&record](int col) { return record.text(col); };
    const auto shown = [&record](int col) { return WithoutTrailingBlanks(record.text(col)); };
    const bool sent = record.textView(0).trimmed() == u"EN";
    const bool delivered = record.textView(13) == u"EFE";

    cells[MailCol::Kind] = record.textView(0).trimmed().toString();
    cells[MailCol::Partner] = shown(1);
    cells[MailCol::Subject] = shown(2);
    const QString when = MailDateTimeText(record, 3);  // YYYY-MM-DD HH:MM:SS
    // The cuts rely on the fixed 19-character form: "2024-03-05 14:07:09" gives "05/03/2024
    // 14:07".
    cells[MailCol::Date] = when.mid(8, 2) + u'/' + when.mid(5, 2) + u'/' + when.left(4) + u' ' + when.mid(11, 5);
    cells[MailCol::Document] = shown(4);
    cells[MailCol::Number] = shown(5);
    cells[MailCol::OtherList] = shown(6);
    cells[MailCol::Cc] = shown(7);
    // The shown cells get single backslashes; Attachment1Key and Attachment2Key keep the path as
    // stored.
    cells[MailCol::Attachment1] = UndoubleBackslashes(shown(8));
    cells[MailCol::Attachment2] = UndoubleBackslashes(shown(9));
    // Year first, as in "202403051407", so that text order is date order, which the shown
    // DD/MM/YYYY form does not give.
    cells[MailCol::SortKey] = when.left(4) + when.mid(5, 2) + when.mid(8, 2) + when.mid(11, 2) + when.mid(14, 2);
    // The keys undo the swap made in selectOf: DE is column 10 of a sent row but column 1 of a
    // received one. To and Bcc below choose their columns the same way.
    cells[MailCol::From] = sent ? raw(10) : raw(1);
    cells[MailCol::FromName] = raw(11);
    cells[MailCol::SubjectKey] = raw(2);
    cells[MailCol::DocumentKey] = raw(4);
    cells[MailCol::NumberKey] = raw(5);
    cells[MailCol::To] = sent ? raw(1) : raw(6);
    cells[MailCol::ToName] = raw(12);
    cells[MailCol::CcKey] = raw(7);
    cells[MailCol::Bcc] = sent ? raw(6) : raw(10);
    cells[MailCol::Attachment1Key] = raw(8);
    cells[MailCol::Attachment2Key] = raw(9);
    // For a delivered row column 3 is DATAEFE, so the delivery stamp can be cut from the same
    // text, as in "05032024140709".
    cells[MailCol::Delivered] = delivered ? when.mid(8, 2) + when.mid(5, 2) + when.left(4) + when.mid(11, 2) +
                                                when.mid(14, 2) + when.mid(17, 2)
                                          : QStringLiteral("00000000000000");
    cells[MailCol::Body] = raw(15);
}

bool ReadMailQuery(DbConnection& db, const MailQueryFilters& filters, const QString& ownAddress,
                   const QString& dialect, const std::function<void(const MailRowCells&)>& row)
{
    return WalkRows<MailRowCells>(db, MailQuerySql(filters, ownAddress, dialect), ReadMailRow, row);
}
