/*
 * Builds, reads and lays out two statistics over six past months and the current one: receipts per
 * item, and transactions per location or document. Each goes from a query to its SQL, then through
 * a reader that hands rows to a sink, and on to grid cells. Everything is matched by position, so
 * the select list, the amounts array, the titles and the cells must change together.
 * SixMonthTitles gives the month list that the title functions index, 0 to 5 for the past months
 * and 6 for the current one.
 */
#include "materialstats/StockStatistics.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "materialstats/StatsCommon.h"
#include "platform/DbSession.h"

namespace {
const QString kStatisticsQuantity = QStringLiteral("##,###,##0.000");
const QString kMoney = QStringLiteral("##,###,##0.00");
// The key formats have the same decimals as the display formats but no group separators; they fill
// the second set of amount cells in a grid row.
const QString kQuantityKey = QStringLiteral("#######0.000");
const QString kMoneyKey = QStringLiteral("#######0.00");
const QString kWhole = QStringLiteral("##,###,##0");
const QString kWholeKey = QStringLiteral("#######0");

// Amounts keep their places as the server gives them; the formats round them.
constexpr int kReadDecimals = 6;

// The pieces of one twin's statement: its view and table, the key column, the
// columns of the conditions as each screen lines them up, and the options' conditions.
struct TwinSource {
    // The view is also the prefix of the summed columns, so it must be the same one that the
    // condition texts below name.
    QString view, table;
    QString select;       // the code and description of the select list
    // Apart from the joins, each text ends at its comparison operator, ready for a quoted value to
    // be appended.
    QString company, unit, codeFrom, codeTo, joins;  // condition starts and the joins
    QString groupBy;
    // Indexed by the query's option; the first entry also serves an option outside the list.
    QStringList conditions;
};

// The members are filled by position and nearly all are strings, so two swapped entries would
// still compile and only show up as wrong SQL. Keep the order of the struct in both branches.
TwinSource TwinSourceOf(TransactionsBy by)
{
    if (by == TransactionsBy::Location)
        return {QStringLiteral("VIEWQXESTLOC"),
                QStringLiteral("GRLALOCA"),
                QStringLiteral(" SELECT VIEWQXESTLOC.LOCALIZACAO   AS LOCALIZACAO, "
                               "        GRLALOCA.ALOCA_DESCRICAO   AS DESCRICAO ,"),
                QStringLiteral(" WHERE VIEWQXESTLOC.EMPRESA      = "),
                QStringLiteral("  AND  VIEWQXESTLOC.UNIDADE      = "),
                QStringLiteral("  AND  VIEWQXESTLOC.LOCALIZACAO >= "),
                QStringLiteral("  AND  VIEWQXESTLOC.LOCALIZACAO <= "),
                QStringLiteral("  AND  VIEWQXESTLOC.EMPRESA      = GRLALOCA.ALOCA_EMPRESA "
                               "  AND  VIEWQXESTLOC.UNIDADE      = GRLALOCA.ALOCA_UNIDADE "
                               "  AND  VIEWQXESTLOC.LOCALIZACAO  = GRLALOCA.ALOCA_LOCALIZACAO "),
                QStringLiteral(" GROUP BY VIEWQXESTLOC.LOCALIZACAO, "
                               "          GRLALOCA.ALOCA_DESCRICAO "),
                {QStringLiteral("  AND  GRLALOCA.ALOCA_GENERICO ='S' "),
                 QStringLiteral("  AND  GRLALOCA.ALOCA_GENERICO ='P' "),
                 QStringLiteral("  AND  GRLALOCA.ALOCA_GENERICO ='E' ")}};
    return {QStringLiteral("VIEWQXESTDOC"),
            QStringLiteral("GRLADOCU"),
            QStringLiteral(" SELECT VIEWQXESTDOC.DOCUMENTO     AS DOCUMENTO, "
                           "        GRLADOCU.ADOCU_DESCRICAO   AS DESCRICAO ,"),
            QStringLiteral(" WHERE VIEWQXESTDOC.EMPRESA    = "),
            QStringLiteral("  AND  VIEWQXESTDOC.UNIDADE    = "),
            QStringLiteral("  AND  VIEWQXESTDOC.DOCUMENTO >= "),
            QStringLiteral("  AND  VIEWQXESTDOC.DOCUMENTO <= "),
            QStringLiteral("  AND  VIEWQXESTDOC.EMPRESA    = GRLADOCU.ADOCU_EMPRESA "
                           "  AND  VIEWQXESTDOC.UNIDADE    = GRLADOCU.ADOCU_UNIDADE "
                           "  AND  VIEWQXESTDOC.DOCUMENTO  = GRLADOCU.ADOCU_CODIGO "),
            QStringLiteral(" GROUP BY VIEWQXESTDOC.DOCUMENTO, "
                           "          GRLADOCU.ADOCU_DESCRICAO "),
            {QStringLiteral("  AND  GRLADOCU.ADOCU_ESTATISTICA='C' "),
             QStringLiteral("  AND  GRLADOCU.ADOCU_ESTATISTICA='E' "),
             QStringLiteral("  AND  GRLADOCU.ADOCU_ESTATISTICA='D' ")}};
}

}  // namespace

// Gives seven titles, oldest first: a server date in March 2024 leads from 09/2023 to 03/2024.
QStringList SixMonthTitles(const QDate& serverDate)
{
    const QDate month(serverDate.year(), serverDate.month(), 1);
    QStringList titles;
    for (int back = 6; back >= 0; --back)
        titles << FormatDate(month.addMonths(-back), QStringLiteral("MM/YYYY"));
    return titles;
}

// ---- Receipts --------------------------------------------------------------------

QString ReceiptsSql(const ReceiptsQuery& q)
{
    // The code and description take result columns 0 and 1, which ReadReceipts relies on when it
    // reads the amounts from column 2 onwards.
    QString sql = QStringLiteral(" SELECT ENGAITCD.AITCD_COD_ITEM      AS COD_ITEM,"
                                 "        ENGAITCD.AITCD_DESCRICAO     AS DESCRICAO, ");
    // The oldest bucket comes first, so that columns 2 to 7 line up with months 0 to 5 of the
    // titles.
    for (const char* bucket : {"180D", "150D", "120D", "90D", "60D", "30D"}) {
        const QString name = QStringLiteral("ENTRADAS") + QString::fromLatin1(bucket);
        sql += QStringLiteral("        VIEWQXRECEBIMENTOSS.") + name + QStringLiteral(" AS ") + name + u',';
    }
    // The mean covers the six past buckets and leaves out the current one, ENTRADAS0D: receipts of
    // 60, 0, 30, 0, 0 and 30 give 120 / 6 = 20. The stock value, a sum of eight cost columns, must
    // stay last, because ReceiptsCells formats amount 10 as money.
    sql += QStringLiteral(
        "      ((VIEWQXRECEBIMENTOSS.ENTRADAS180D + VIEWQXRECEBIMENTOSS.ENTRADAS150D + "
        "VIEWQXRECEBIMENTOSS.ENTRADAS120D + "
        "        VIEWQXRECEBIMENTOSS.ENTRADAS90D + VIEWQXRECEBIMENTOSS.ENTRADAS60D + VIEWQXRECEBIMENTOSS.ENTRADAS30D) / "
        "6) AS X6MESES,"
        "        VIEWQXRECEBIMENTOSS.ENTRADAS0D   AS ENTRADAS0D,"
        "        VIEWQXRECEBIMENTOSS.ENTRADASPRV  AS ENTRADASPRV,"
        "        VIEWQXESTQ.DISPONIVEL        AS DISPONIVEL,"
        "       (ACITM_VALOR_MAP_01+ACITM_VALOR_MOD_01+ACITM_VALOR_CIF_01+ ACITM_VALOR_BEN_01+"
        "        ACITM_VALOR_CEI_01+ACITM_VALOR_CEP_01+ACITM_VALOR_CGQ_01+ACITM_VALOR_DBD_01) AS VALORESTOQUE "
        " FROM VIEWQXRECEBIMENTOSS, VIEWQXESTQ, CSTACITM, ENGAITDT, ENGAITCD  ");
    sql += QStringLiteral(" WHERE VIEWQXRECEBIMENTOSS.EMPRESA   = ") + SqlQuoted(q.company) + u' ';
    sql += QStringLiteral("  AND  VIEWQXRECEBIMENTOSS.UNIDADE   = ") + SqlQuoted(q.unit) + u' ';
    // These are inner joins, here and below: an item without a matching row in any one of the five
    // sources is absent from the result, not shown with zeros.
    sql += QStringLiteral("  AND  VIEWQXRECEBIMENTOSS.COD_ITEM  = ENGAITCD.AITCD_COD_ITEM "
                          "  AND  VIEWQXESTQ.EMPRESA  = VIEWQXRECEBIMENTOSS.EMPRESA "
                          "  AND  VIEWQXESTQ.UNIDADE  = VIEWQXRECEBIMENTOSS.UNIDADE "
                          "  AND  VIEWQXESTQ.COD_ITEM = VIEWQXRECEBIMENTOSS.COD_ITEM ");
    // Both ends of each range are inclusive and enter the statement unconditionally, so a caller
    // who wants no limit has to pass bounds that span all codes.
    sql += QStringLiteral("  AND  ENGAITCD.AITCD_COMMC_CODE  >= ") + SqlQuoted(q.familyFrom) + u' ';
    sql += QStringLiteral("  AND  ENGAITCD.AITCD_COMMC_CODE  <= ") + SqlQuoted(q.familyTo) + u' ';
    sql += QStringLiteral("  AND  ENGAITCD.AITCD_COD_ITEM    >= ") + SqlQuoted(q.itemFrom) + u' ';
    sql += QStringLiteral("  AND  ENGAITCD.AITCD_COD_ITEM    <= ") + SqlQuoted(q.itemTo) + u' ';
    sql += QStringLiteral("  AND  ENGAITDT.AITDT_EMPRESA  = VIEWQXRECEBIMENTOSS.EMPRESA "
                          "  AND  ENGAITDT.AITDT_UNIDADE  = VIEWQXRECEBIMENTOSS.UNIDADE "
                          "  AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ");
    sql += QStringLiteral("  AND  ENGAITDT.AITDT_PROCEDENCIA >= ") + SqlQuoted(q.originFrom) + u' ';
    sql += QStringLiteral("  AND  ENGAITDT.AITDT_PROCEDENCIA <= ") + SqlQuoted(q.originTo) + u' ';
    sql += QStringLiteral("  AND  CSTACITM.ACITM_EMPRESA  = VIEWQXRECEBIMENTOSS.EMPRESA "
                          "  AND  CSTACITM.ACITM_UNIDADE  = VIEWQXRECEBIMENTOSS.UNIDADE "
                          "  AND  CSTACITM.ACITM_COD_ITEM = VIEWQXRECEBIMENTOSS.COD_ITEM "
                          " ORDER BY 1 ");
    return sql;
}

void ReadReceipts(DbConnection& db, const QString& sql, const std::function<void(const ReceiptsRow&)>& sink)
{
    // One row object is reused for the whole result and overwritten at each step, so a sink that
    // keeps a row must copy it.
    ReceiptsRow row;
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
        row.code = r.text(0);
        row.description = r.text(1);
        // Amounts 0 to 5 are the past months, 6 the mean, 7 the current month, 8 the expected
        // receipts, 9 the available stock and 10 the stock value.
        for (int k = 0; k < 11; ++k)
            row.amounts[k] = AmountAt(r, 2 + k, kReadDecimals);
        sink(row);
    }
}

QStringList ReceiptsTitles(const QStringList& months, const QString& currency)
{
    QStringList titles;
    titles.reserve(kReceiptsColumns);
    titles << QStringLiteral("Código do Item");
    // value() gives an empty title when the month list is too short, where plain indexing would be
    // out of range.
    for (int k = 0; k < 6; ++k)
        titles << months.value(k);
    titles << QStringLiteral("Média Ult. 6 meses") << months.value(6) << QStringLiteral("Recebtos. Prev.")
           << QStringLiteral("Disponível") << QStringLiteral("Vlr. Estoque (") + currency.trimmed() + u')'
           << QStringLiteral("Descrição");
    // The thirteen titles so far cover the code, the eleven amounts and the description; the
    // remaining columns, which carry the unseparated amounts, get empty ones.
    while (titles.size() < kReceiptsColumns)
        titles << QString();
    return titles;
}

// The row is laid out as code, eleven display amounts, description and the same eleven amounts in
// key format, so the key of display column c is in column c + 12: column 1 has its key in 13,
// column 11 in 23.
QStringList ReceiptsCells(const ReceiptsRow& row)
{
    QStringList cells;
    cells.reserve(kReceiptsColumns);
    cells << WithoutTrailingBlanks(row.code);
    // Only the last amount is money, with two decimals; the others are quantities with three.
    for (int k = 0; k < 11; ++k)
        cells << FormatNumber(row.amounts[k], k == 10 ? kMoney : kStatisticsQuantity);
    cells << WithoutTrailingBlanks(row.description);
    for (int k = 0; k < 11; ++k)
        cells << FormatNumber(row.amounts[k], k == 10 ? kMoneyKey : kQuantityKey);
    return cells;
}

// ---- Transactions ----------------------------------------------------------------

int TransactionsCodeWidth(TransactionsBy by) { return by == TransactionsBy::Location ? 10 : 5; }

// Both variants share this assembly; what differs between locations and documents comes from
// TwinSourceOf.
QString TransactionsSql(const TransactionsQuery& q)
{
    const TwinSource s = TwinSourceOf(q.by);
    const QString v = s.view + u'.';
    QString sql = s.select;
    // The second text is only spacing before AS and has no effect on the result. The order of the
    // buckets does matter: it has to match the month titles.
    const QList<std::pair<const char*, const char*>> buckets = {
        {"180D", ""}, {"150D", ""}, {"120D", ""}, {"90D", " "}, {"60D", " "}, {"30D", " "}};
    for (const auto& [bucket, pad] : buckets) {
        const QString name = QStringLiteral("MOVIMENTO") + QString::fromLatin1(bucket);
        sql += QStringLiteral("        SUM(") + v + name + u')' + QString::fromLatin1(pad) + QStringLiteral(" AS ") +
               name + u',';
    }
    // The mean adds the six past buckets within each view row, sums over the group and divides by
    // 6. The current month stays out of it and follows as the last column.
    sql += QStringLiteral("       (SUM(") + v + QStringLiteral("MOVIMENTO180D + ") + v + QStringLiteral("MOVIMENTO150D + ") +
           v + QStringLiteral("MOVIMENTO120D + ") + QStringLiteral("        ") + v + QStringLiteral("MOVIMENTO90D + ") +
           v + QStringLiteral("MOVIMENTO60D + ") + v + QStringLiteral("MOVIMENTO30D) / 6) AS X6MESES,");
    sql += QStringLiteral("        SUM(") + v + QStringLiteral("MOVIMENTO0D)   AS MOVIMENTO0D ");
    sql += QStringLiteral(" FROM ") + s.view + QStringLiteral(", ") + s.table + u' ';
    // The company text carries the WHERE and the later conditions begin with AND, so it has to be
    // appended first.
    sql += s.company + SqlQuoted(q.company) + u' ';
    sql += s.unit + SqlQuoted(q.unit) + u' ';
    sql += s.codeFrom + SqlQuoted(q.from) + u' ';
    sql += s.codeTo + SqlQuoted(q.to) + u' ';
    sql += s.joins;
    // An option that is negative or past the end falls back to the first condition, so the
    // statement is always limited to one class of locations or documents.
    sql += s.conditions.value(q.option, s.conditions[0]);
    // The description is selected without an aggregate and therefore has to be grouped along with
    // the code.
    sql += s.groupBy + QStringLiteral(" ORDER BY 1");
    return sql;
}

void ReadTransactions(DbConnection& db, const QString& sql, const std::function<void(const TransactionsRow&)>& sink)
{
    // As with receipts, the row is reused, so the sink must copy whatever it needs after it
    // returns.
    TransactionsRow row;
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
        row.code = r.text(0);
        row.description = r.text(1);
        // Result columns 2 to 9 become amounts 0 to 7: six past months, their mean, then the
        // current month.
        for (int k = 0; k < 8; ++k)
            row.amounts[k] = AmountAt(r, 2 + k, kReadDecimals);
        sink(row);
    }
}

QStringList TransactionsTitles(TransactionsBy by, const QStringList& months)
{
    QStringList titles;
    titles.reserve(kTransactionsColumns);
    titles << (by == TransactionsBy::Location ? QStringLiteral("Localização") : QStringLiteral("Documento"));
    for (int k = 0; k < 6; ++k)
        titles << months.value(k);
    titles << QStringLiteral("Média Ult. 6 meses") << months.value(6) << QStringLiteral("Descrição");
    // Ten titles are set by now; the columns with the key amounts stay untitled.
    while (titles.size() < kTransactionsColumns)
        titles << QString();
    return titles;
}

// The layout is code, eight display amounts, description and eight key amounts, so the key of
// display column c is in column c + 9. Both sets are formatted without decimals, the mean
// included.
QStringList TransactionsCells(const TransactionsRow& row)
{
    QStringList cells;
    cells.reserve(kTransactionsColumns);
    cells << WithoutTrailingBlanks(row.code);
    for (const Decimal& a : row.amounts)
        cells << FormatNumber(a, kWhole);
    cells << WithoutTrailingBlanks(row.description);
    for (const Decimal& a : row.amounts)
        cells << FormatNumber(a, kWholeKey);
    return cells;
}

// These ten columns match the first ten of the transactions grid one for one, so the totals can
// stand under their own columns.
QStringList TransactionsTotalsTitles(const QStringList& months)
{
    QStringList titles;
    titles << QStringLiteral("Total");
    for (int k = 0; k < 6; ++k)
        titles << months.value(k);
    titles << QStringLiteral("Média Ult. 6 meses") << months.value(6) << QStringLiteral(" ");
    return titles;
}

// Expects the totals in the order of a row's amounts, already added up by the caller. The first
// cell stays empty and the caption goes where the rows have their description.
QStringList TransactionsTotalsCells(const std::array<Decimal, 8>& totals)
{
    QStringList cells;
    cells << QString();
    for (const Decimal& a : totals)
        cells << FormatNumber(a, kWhole);
    cells << QStringLiteral("TOTAL EM TRANSAÇÕES");
    return cells;
}
