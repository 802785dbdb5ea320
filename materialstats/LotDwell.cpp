/*
 * Builds the SQL for lot stays and turns its rows into display texts and sort keys. LotDwellSql
 * joins two runs of the same SELECT, one for emptied stays and one for stays with stock left, and
 * a Dialect supplies the server's spelling to both. ReadLotDwell runs that statement, finds the
 * columns by alias once, and hands each row to the caller's callback as views that last for that
 * call. The remaining functions write totals, date filters, the family list and one lot's
 * movements, and share no state beyond the constants.
 */
#include "materialstats/LotDwell.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "materialstats/StatsCommon.h"
#include "platform/DbSession.h"

const QString kDwellDatesReversed = QStringLiteral("Data Final deve ser maior ou igual a data inicial");
const QString kDwellDateInvalid = QStringLiteral("Data inválida, formato incorreto.");

namespace {

// The spelling of the statement on each dialect: SUBSTRING and "+" joining texts on
// SQLSERVER and SYBASESRV, whose servers have neither SUBSTR nor "||", and the schema
// prefix of the ERP's functions on SQLSERVER; the standard forms everywhere else.
struct Dialect {
    explicit Dialect(const QString& name)
        : sqlServer(name == u"SQLSERVER"), plus(sqlServer || name == u"SYBASESRV"), oracle(name == u"ORACLE")
    {
    }

    QString sub(const QString& column, int from, int length) const
    {
        return (plus ? QStringLiteral("SUBSTRING(") : QStringLiteral("SUBSTR(")) + column + u',' +
               QString::number(from) + u',' + QString::number(length) + u')';
    }
    QString join() const { return plus ? QStringLiteral(" + ") : QStringLiteral(" || "); }
    QString fn(const char* name) const
    {
        return (sqlServer ? QStringLiteral("DBO.") : QString()) + QString::fromLatin1(name);
    }
    // A moment column "YYYYMMDD hhmmss" shown as "DD/MM/YYYY hh:mm:ss".
    QString shown(const QString& column) const
    {
        // For "20240105 143000", characters 1 to 8 go to DATAED, character 9 is the blank kept
        // between the parts, and the six from 10 on go to HORAEDHMS, giving "05/01/2024 14:30:00".
        // Positions count from 1, as SQL does.
        return fn("DATAED") + u'(' + sub(column, 1, 8) + u')' + join() + sub(column, 9, 1) + join() +
               fn("HORAEDHMS") + u'(' + sub(column, 10, 6) + u')';
    }
    // The same moment as the text the server casts: "YYYYMMDD hh:mm:ss".
    QString castable(const QString& column) const
    {
        // The date stays as eight bare digits because SQL Server reads that form the same way
        // under every language and date-order setting; "05/01/2024" could be taken as 5 January or
        // 1 May.
        return sub(column, 1, 8) + join() + sub(column, 9, 1) + join() + fn("HORAEDHMS") + u'(' +
               sub(column, 10, 6) + u')';
    }

    // Members are initialised in the order declared here, and the constructor works out `plus`
    // from `sqlServer`, so `sqlServer` must stay ahead of it.
    bool sqlServer;
    bool plus;
    bool oracle;
};

// The apostrophes are part of the text, so it goes into TO_DATE as a finished literal. It has to
// match the form that Dialect::shown writes.
const QString kOracleMask = QStringLiteral("'DD/MM/YYYY HH24:MI:SS'");

// Oracle parses the shown texts and subtracts them, which gives days: 36 hours is 1.5, times 1440
// is 2160 minutes. The other branch uses the castable texts. On SQL Server DATEDIFF counts minute
// boundaries crossed, so 10:00:59 to 10:01:01 gives 1 there, while Oracle gives 0.03.
QString Minutes(const Dialect& d, const QString& entryShown, const QString& entryCast, const QString& exitShown,
                const QString& exitCast)
{
    if (d.oracle)
        return QStringLiteral("ROUND((TO_DATE(") + exitShown + QStringLiteral(", ") + kOracleMask +
               QStringLiteral(") - TO_DATE(") + entryShown + QStringLiteral(", ") + kOracleMask +
               QStringLiteral(")) * 1440, 2)");
    return QStringLiteral("DATEDIFF(MINUTE, CAST(") + entryCast + QStringLiteral(" AS DATETIME), CAST(") + exitCast +
           QStringLiteral(" AS DATETIME))");
}

// One half of the union: `open` picks the stays with stock left and ends them at q.now, otherwise
// the exit comes from SAIDA. Both halves must list the same columns in the same order, since UNION
// ALL pairs them by position and LotDwellSql sorts by column number.
QString Select(const LotDwellQuery& q, const Dialect& d, bool open)
{
    const QString entryShown = d.shown(QStringLiteral("ENTRADA"));
    const QString entryCast = d.castable(QStringLiteral("ENTRADA"));
    QString exitShown, exitCast, exitColumn;
    if (open) {
        // The moment goes in as a literal in the same form as a stored exit after formatting, so
        // DATASAIDA reads alike in both halves and Minutes can treat the two cases the same.
        const QString moment = FormatDate(q.now, QStringLiteral("DD/MM/YYYY HH:MM:SS"));
        exitColumn = SqlQuoted(moment);
        exitShown = exitColumn;
        exitCast = SqlQuoted(FormatDate(q.now, QStringLiteral("YYYYMMDD HH:MM:SS")));
    } else {
        exitShown = d.shown(QStringLiteral("SAIDA"));
        exitCast = d.castable(QStringLiteral("SAIDA"));
        exitColumn = exitShown;
    }
    QString sql = QStringLiteral(" SELECT LOCALIZACAO, GRLALOCA.ALOCA_DESCRICAO AS DESCLOCAL, COD_ITEM, ");
    // Either source is aliased FAMILIA, so DwellRecordColumns finds the family without knowing
    // which kind was asked for.
    sql += q.salesFamily ? QStringLiteral("VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, ")
                         : QStringLiteral("ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, ");
    sql += QStringLiteral("ENGAITCD.AITCD_DESCRICAO AS DESCITEM, ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, LOTE,"
                          " ENTRADA, QTDERESTANTE, ");
    sql += entryShown + QStringLiteral(" AS DATAENTRADA, ") + exitColumn + QStringLiteral(" AS DATASAIDA, ") +
           Minutes(d, entryShown, entryCast, exitShown, exitCast) + QStringLiteral(" AS TEMPO ");
    sql += q.salesFamily ? QStringLiteral(" FROM VIEWQXRESLOCS, ENGAITDT, ENGAITCD, VNDADFIT, GRLALOCA ")
                         : QStringLiteral(" FROM VIEWQXRESLOCS, ENGAITDT, ENGAITCD, GRLALOCA ");
    sql += QStringLiteral(" WHERE EMPRESA = ") + SqlQuoted(q.company);
    sql += QStringLiteral(" AND UNIDADE = ") + SqlQuoted(q.unit);
    sql += QStringLiteral(" AND LOCALIZACAO >= ") + SqlQuoted(q.locationFrom) + QStringLiteral(" AND LOCALIZACAO <= ") +
           SqlQuoted(q.locationTo);
    sql += QStringLiteral(" AND EMPRESA = GRLALOCA.ALOCA_EMPRESA AND UNIDADE = GRLALOCA.ALOCA_UNIDADE"
                          " AND LOCALIZACAO = GRLALOCA.ALOCA_LOCALIZACAO");
    sql += QStringLiteral(" AND COD_ITEM = ENGAITCD.AITCD_COD_ITEM");
    sql += QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM >= ") + SqlQuoted(q.itemFrom) +
           QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM <= ") + SqlQuoted(q.itemTo);
    // The two conditions exclude each other, so UNION ALL cannot bring the same row in through
    // both halves. A NULL quantity meets neither and drops out.
    sql += open ? QStringLiteral(" AND QTDERESTANTE <> 0") : QStringLiteral(" AND QTDERESTANTE = 0");
    // The boxes hold "DDMMYYYY"; the moments start with "YYYYMMDD".
    const auto yyyymmdd = [](const QString& ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); };
    // "05012024" becomes "20240105", and eight-digit texts in year, month, day order compare as
    // dates do. Both bounds are inclusive and limit the entry only, never the exit.
    if (!q.dateFrom.isEmpty())
        sql += QStringLiteral(" AND ") + d.sub(QStringLiteral("ENTRADA"), 1, 8) + QStringLiteral(" >= ") +
               SqlQuoted(yyyymmdd(q.dateFrom));
    if (!q.dateTo.isEmpty())
        sql += QStringLiteral(" AND ") + d.sub(QStringLiteral("ENTRADA"), 1, 8) + QStringLiteral(" <= ") +
               SqlQuoted(yyyymmdd(q.dateTo));
    // The sales family sits in its own table, so an item without a row there disappears from the
    // result, and one with several families in the range appears once for each. The materials
    // family is a column of ENGAITCD and needs no further join.
    if (q.salesFamily)
        sql += QStringLiteral(" AND VNDADFIT.ADFIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND VNDADFIT.ADFIT_FAM_VENDA >= ") +
               SqlQuoted(q.familyFrom) + QStringLiteral(" AND VNDADFIT.ADFIT_FAM_VENDA <= ") + SqlQuoted(q.familyTo);
    else
        sql += QStringLiteral(" AND ENGAITCD.AITCD_COMMC_CODE >= ") + SqlQuoted(q.familyFrom) +
               QStringLiteral(" AND ENGAITCD.AITCD_COMMC_CODE <= ") + SqlQuoted(q.familyTo);
    // The origin is kept per company and unit, so both are matched as well as the item; by item
    // alone, a stay would also pair with the rows of other companies and units.
    sql += QStringLiteral(" AND ENGAITDT.AITDT_EMPRESA = VIEWQXRESLOCS.EMPRESA AND ENGAITDT.AITDT_UNIDADE ="
                          " VIEWQXRESLOCS.UNIDADE AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM");
    sql += QStringLiteral(" AND ENGAITDT.AITDT_PROCEDENCIA >= ") + SqlQuoted(q.originFrom) +
           QStringLiteral(" AND ENGAITDT.AITDT_PROCEDENCIA <= ") + SqlQuoted(q.originTo);
    return sql;
}

}  // namespace

QString LotDwellSql(const LotDwellQuery& q, const QString& dialect)
{
    const Dialect d(dialect);
    // The ORDER BY covers the whole union. Column 8 is the raw ENTRADA, whose "YYYYMMDD hhmmss"
    // text sorts by time, which the shown DATAENTRADA would not.
    return Select(q, d, false) + QStringLiteral(" UNION ALL ") + Select(q, d, true) + QStringLiteral(" ORDER BY 1, 3, 8 ");
}

QStringList DwellTitles()
{
    return {QStringLiteral("Localização"), QStringLiteral("Código de Item"), QStringLiteral("Familia"),
            QStringLiteral("Proc."),       QStringLiteral("Lote"),           QStringLiteral("Entrada"),
            QStringLiteral("Saída"),       QStringLiteral("Tempo (dias)"),   QStringLiteral("Descrição")};
}

QStringList DwellTotalsTitles()
{
    // The list starts as nine empty titles. Positions 5 to 7 must agree with the cells that
    // DwellTotalsCells fills.
    QStringList titles(kDwellTotalsColumns);
    titles[0] = QStringLiteral("Total");
    titles[5] = QStringLiteral("Nº lotes");
    titles[6] = QStringLiteral("Tempo (dias)");
    titles[7] = QStringLiteral("Média (dias)");
    return titles;
}

// The names are the aliases given in Select, so a rename there must be repeated here. `entry` and
// `exit` take the formatted DATAENTRADA and DATASAIDA, not the raw ENTRADA.
DwellRecordColumns::DwellRecordColumns(const DbReader& r)
    : location(r.col(u"LOCALIZACAO")),
      item(r.col(u"COD_ITEM")),
      family(r.col(u"FAMILIA")),
      description(r.col(u"DESCITEM")),
      origin(r.col(u"PROCEDENCIA")),
      lot(r.col(u"LOTE")),
      remaining(r.col(u"QTDERESTANTE")),
      entry(r.col(u"DATAENTRADA")),
      exit(r.col(u"DATASAIDA")),
      minutes(r.col(u"TEMPO"))
{
}

// 2160 minutes give 1.5 days and 100 minutes give 0.06944444. Eight places are kept so that totals
// add up the finer values instead of the two-place texts of the cells.
Decimal StayDays(const DbReader& record, int minutesColumn)
{
    static const Decimal kMinutesPerDay(1440);
    return DivideRounded(AmountAt(record, minutesColumn, 2), kMinutesPerDay, 8);
}

// "05/01/2024 14:30:00" appends "20240105143000", a fixed width whose text order is time order.
// Only the length and the four separators are checked, not the digits. A rejected text leaves
// `out` as it was, which ReadLotDwell sees as an empty key.
void AppendMomentKey(QString& out, QStringView s)
{
    // "DD/MM/YYYY hh:mm:ss"
    if (s.size() != 19 || s[2] != u'/' || s[5] != u'/' || s[13] != u':' || s[16] != u':')
        return;
    out += s.mid(6, 4);
    out += s.mid(3, 2);
    out += s.mid(0, 2);
    out += s.mid(11, 2);
    out += s.mid(14, 2);
    out += s.mid(17, 2);
}

QStringList DwellTotalsCells(const DwellTotals& t)
{
    QStringList cells(kDwellTotalsColumns);
    cells[5] = FormatNumber(Decimal(t.stays), QStringLiteral("##,###,##0"));
    cells[6] = FormatNumber(t.days, QStringLiteral("##,###,##0.00"));
    cells[7] = FormatNumber(DivideRounded(t.days, Decimal(t.stays), 8), QStringLiteral("##,###,##0.00"));
    return cells;
}

QDate ReadEntryDate(const QString& digits)
{
    // The year is expanded before the zeros are added: padding "050124" first would make it
    // "00050124", and its two-digit year could no longer be told apart.
    return ParseDate(PadLeftZeros(ExpandYearDdmmyy(digits.trimmed()), 8), QStringLiteral("DDMMYYYY"));
}

QString DateMaskText(const QString& ddmmyyyy)
{
    // Going through a number drops leading zeros, so the length tested below depends on the day
    // and month: "15122024" keeps 8 digits, "05012024" only 7.
    const QString digits = QString::number(ddmmyyyy.toLongLong());
    // The mask takes the digits from the right: four for the year, two for the month,
    // the rest the day.
    if (digits.size() <= 4)
        return QStringLiteral("//") + digits;
    // Five or six digits mean the day was zero: "00012024" becomes 12024 and prints as "/1/2024",
    // with nothing before the first slash.
    if (digits.size() <= 6)
        return u'/' + digits.left(digits.size() - 4) + u'/' + digits.right(4);
    return digits.left(digits.size() - 6) + u'/' + digits.mid(digits.size() - 6, 2) + u'/' + digits.right(4);
}

QString EntryDateFilterText(const QString& from, const QString& to)
{
    // A box holding only blanks counts as no bound.
    const bool hasFrom = !from.trimmed().isEmpty(), hasTo = !to.trimmed().isEmpty();
    if (hasFrom && hasTo)
        return QStringLiteral("DATA DE ENTRADA DE: ") + DateMaskText(from) + QStringLiteral(" ATÉ ") + DateMaskText(to);
    if (hasFrom)
        return QStringLiteral("DATA DE ENTRADA DE: ") + DateMaskText(from);
    if (hasTo)
        return QStringLiteral("DATA DE ENTRADA ATÉ: ") + DateMaskText(to);
    return QStringLiteral("DATA DE ENTRADA : TODAS");
}

QString DwellFamilyChooserSql(bool salesFamily)
{
    return QStringLiteral(" SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME ") +
           (salesFamily ? QStringLiteral(" FROM VIEWDETALHEFVENDAS ") : QStringLiteral(" FROM VIEWDETALHEFMAT ")) +
           QStringLiteral(" ORDER BY 1 ");
}

QString LotMovementSql(const QString& company, const QString& unit, const QString& location, const QString& item,
                       const QString& lot, const QString& dialect)
{
    const Dialect d(dialect);
    // Holds the FROM as well as the conditions, so both halves of the union read exactly the same
    // lot and differ only in the sign of QTDE.
    const QString where = QStringLiteral(" FROM VIEWQXRESLOC WHERE EMPRESA = ") + SqlQuoted(company) +
                          QStringLiteral(" AND UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" AND LOCALIZACAO = ") +
                          SqlQuoted(location) + QStringLiteral(" AND COD_ITEM = ") + SqlQuoted(item) +
                          QStringLiteral(" AND LOTE = ") + SqlQuoted(lot);
    // This view keeps date and time in separate columns, so the blank between them is added here,
    // where Dialect::shown cuts it out of a single column.
    const auto moment = [&d](const char* date, const char* time) {
        const QString dd = QString::fromLatin1(date), tt = QString::fromLatin1(time);
        return d.fn("DATAED") + u'(' + dd + u')' + d.join() + QStringLiteral("' '") + d.join() + d.fn("HORAEDHMS") +
               u'(' + tt + u')';
    };
    // Sorting uses column 2, the raw date and time joined, because the shown text would order by
    // day first and put "05/02/2024" ahead of "10/01/2024". TIPO breaks ties, entries before
    // exits. Exits keep their negative QTDE, and a row with zero is in neither half.
    return QStringLiteral("SELECT ") + moment("DATAENT", "HORAENT") + QStringLiteral(" AS DATAMOV, DATAENT") +
           d.join() + QStringLiteral("HORAENT AS DATAMOVO, '1' AS TIPO, DOCUMENTO, NUMDOC AS NUMERO, QTDE") + where +
           QStringLiteral(" AND QTDE > 0 UNION ALL SELECT ") + moment("DATASAI", "HORASAI") +
           QStringLiteral(" AS DATAMOV, DATASAI") + d.join() +
           QStringLiteral("HORASAI AS DATAMOVO, '2' AS TIPO, DOCUMENTO, NUMDOC AS NUMERO, QTDE") + where +
           QStringLiteral(" AND QTDE < 0 ORDER BY 2, 3 ");
}

bool ReadLotDwell(DbConnection& db, const LotDwellQuery& query, const QString& dialect,
                  const std::function<void(const DwellStay&)>& stay)
{
    DbReader record = db.read(LotDwellSql(query, dialect));
    if (record.eof())
        return false;
    static const QString kDaysShown = QStringLiteral("##,###,##0.00");
    static const QString kDaysKey = QStringLiteral("#######0.00");
    static const QString kQuantity = QStringLiteral("##,###,##0.000");
    const DwellRecordColumns col(record);
    // A row's numbers and sort keys go into one buffer, kept from row to row and laid out
    // before any view into it is taken.
    QString numbers;
    DwellStay s;
    for (; !record.eof(); record.moveNext()) {
        s.days = StayDays(record, col.minutes);
        numbers.resize(0);
        AppendFormattedNumber(numbers, s.days, kDaysShown);
        // Ends are kept as offsets because a later append may move the buffer and leave earlier
        // views dangling. With texts of 4, 4 and 6 characters the ends are 4, 8 and 14; a full
        // entry key then ends at 28 and the exit key runs to 42.
        const qsizetype daysEnd = numbers.size();
        // The same days again without thousands separators, for sorting.
        AppendFormattedNumber(numbers, s.days, kDaysKey);
        const qsizetype keyEnd = numbers.size();
        AppendFormattedNumber(numbers, AmountAt(record, col.remaining, 3), kQuantity);
        const qsizetype remainingEnd = numbers.size();
        AppendMomentKey(numbers, record.textView(col.entry));
        const qsizetype entryKeyEnd = numbers.size();
        AppendMomentKey(numbers, record.textView(col.exit));
        // Nothing may be appended to `numbers` from here until the callback returns.
        const QStringView all(numbers);
        s.daysShown = all.first(daysEnd);
        s.daysKey = all.sliced(daysEnd, keyEnd - daysEnd);
        s.remaining = all.sliced(keyEnd, remainingEnd - keyEnd);
        s.entryKey = all.sliced(remainingEnd, entryKeyEnd - remainingEnd);
        s.exitKey = all.sliced(entryKeyEnd);
        s.location = record.textView(col.location);
        s.item = record.textView(col.item);
        s.family = record.textView(col.family);
        s.origin = record.textView(col.origin);
        s.lot = record.textView(col.lot);
        s.entry = record.textView(col.entry);
        s.exit = record.textView(col.exit);
        s.description = record.textView(col.description);
        // The next pass overwrites `numbers` and refills `s`, so a callback that wants to keep a
        // text must copy it.
        stay(s);
    }
    return true;
}
