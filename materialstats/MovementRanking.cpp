/*
 * Builds the SQL for a ranking of stock movements, reads its rows and lays them out as grid cells
 * and a grand-total table. RankingPeriodFor gives the months and their count, RankingTotalsSql and
 * RankingGroupedSql put the same RankingFilterSql behind different select lists, and the two
 * readers turn the rows into totals and groups. RankingCells divides each group by the totals, so
 * the totals must be read before a group can be laid out. Groups come in code order, not by share.
 * Nothing is kept between calls: query, totals and month count are passed in each time.
 */
#include "materialstats/MovementRanking.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "materialstats/StatsCommon.h"

namespace {

// The masks come in pairs: those with "##,###" group the thousands for the cells people read, the
// "#######" ones leave the separators out for the raw cells that RankingCells adds behind them.
// Both masks of a pair keep the same number of decimals, so a shown value and its raw twin agree.
const QString kQuantity = QStringLiteral("##,###,##0");
const QString kShare = QStringLiteral("##,###,##0.00");
const QString kRawQuantity = QStringLiteral("#######0");
const QString kRawShare = QStringLiteral("#######0.00");
const QString kPercent = QStringLiteral(" %");

QString Quantity(const Decimal& v) { return FormatNumber(v, kQuantity); }
QString Raw(const Decimal& v) { return FormatNumber(v, kRawQuantity); }
// The mean is rounded to a whole number, so 100 over 3 months gives 33. The divisor must not be 0;
// InclusiveMonthCount never gives less than 1.
QString MonthlyMean(const Decimal& v, int months) { return Quantity(DivideRounded(v, Decimal(months), 0)); }
QString RawMean(const Decimal& v, int months) { return Raw(DivideRounded(v, Decimal(months), 0)); }
// Percentage with two decimals: 1 of 3 is 100 / 3 = 33.33. Each share is rounded on its own, so
// three equal groups add up to 99.99 and not 100.
Decimal ShareOf(const Decimal& part, const Decimal& whole) { return DivideRounded(part * Decimal(100), whole, 2); }

// The three sums of a measure: outputs, inputs, balance.
struct MeasureColumns {
    const char* outputs;
    const char* inputs;
    const char* balance;
};
// These are the columns MeasureBlock sums for the same measure. The two must change together, or
// the shares would divide a group by a total of another quantity. Weight leaves the switch and
// takes the return at the end.
MeasureColumns ColumnsOf(RankingMeasure measure)
{
    switch (measure) {
    case RankingMeasure::Volume: return {"QTDM3S", "QTDM3E", "QTDM3"};
    case RankingMeasure::Area: return {"QTDM2S", "QTDM2E", "QTDM2"};
    case RankingMeasure::UnitOfMeasure: return {"QTDUMS", "QTDUME", "QTDUM"};
    case RankingMeasure::Weight: break;
    }
    return {"QTDKGS", "QTDKGE", "QTDKG"};
}

// Every measure uses the same four aliases, which lets ReadRankingGroups find its columns without
// knowing the measure. The unit is a fixed text for volume, area and weight, but a column of the
// view for the unit of measure, so there it takes part in the grouping of items. The last column
// has no comma because the FROM text follows directly.
QString MeasureBlock(RankingMeasure measure)
{
    switch (measure) {
    case RankingMeasure::Volume:
        return QStringLiteral(" 'M3  '    as  xParam1, ") + QStringLiteral(" SUM(VIEWQXESTMOVI.QTDM3S) as  QUANTIDADES, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDM3E) as  QUANTIDADEE, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDM3)  as  QUANTIDADE ");
    case RankingMeasure::Area:
        return QStringLiteral(" 'M2  '    as  xParam1, ") + QStringLiteral(" SUM(VIEWQXESTMOVI.QTDM2S) as  QUANTIDADES, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDM2E) as  QUANTIDADEE, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDM2)  as  QUANTIDADE ");
    case RankingMeasure::UnitOfMeasure:
        return QStringLiteral(" VIEWQXESTMOVI.UNIDMED     as  xParam1, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDUMS) as  QUANTIDADES, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDUME) as  QUANTIDADEE, ") +
               QStringLiteral(" SUM(VIEWQXESTMOVI.QTDUM)  as  QUANTIDADE ");
    case RankingMeasure::Weight: break;
    }
    return QStringLiteral(" 'KG  '    as  xParam1, ") + QStringLiteral(" SUM(VIEWQXESTMOVI.QTDKGS) as  QUANTIDADES, ") +
           QStringLiteral(" SUM(VIEWQXESTMOVI.QTDKGE) as  QUANTIDADEE, ") +
           QStringLiteral(" SUM(VIEWQXESTMOVI.QTDKG)  as  QUANTIDADE ");
}

}  // namespace

// Counts both end months: "112023" to "022024" is 12 + 2 - 11 + 1 = 4. A range whose end lies
// before its start would give 0 or less, so it is raised to 1, which keeps the monthly means from
// dividing by 0.
int InclusiveMonthCount(const QString& firstMonth, const QString& lastMonth)
{
    if (firstMonth == lastMonth)
        return 1;
    const QDate first = MonthOf(firstMonth);
    const QDate last = MonthOf(lastMonth);
    const int months = (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
    return qMax(1, months);
}

RankingPeriod RankingPeriodFor(RankingPeriodOption option, const QDate& now)
{
    const QDate month(now.year(), now.month(), 1);
    QDate first = month;
    // The period ends with the month before the current one unless a case moves it; only the
    // current-year and current-month options include the running month. In March 2024 the last
    // three months are December 2023 to February 2024, counted as 12 + 2 - 12 + 1 = 3.
    // PreviousMonth copies this end as its start.
    QDate last = month.addMonths(-1);
    switch (option) {
    case RankingPeriodOption::CurrentYear:
        first = QDate(now.year(), 1, 1);
        last = month;
        break;
    case RankingPeriodOption::CurrentMonth: last = month; break;
    case RankingPeriodOption::Last12Months: first = month.addMonths(-12); break;
    case RankingPeriodOption::Last6Months: first = month.addMonths(-6); break;
    case RankingPeriodOption::Last3Months: first = month.addMonths(-3); break;
    case RankingPeriodOption::PreviousMonth: first = last; break;
    }
    RankingPeriod p;
    p.firstMonth = MonthKey(first);
    p.lastMonth = MonthKey(last);
    p.months = InclusiveMonthCount(p.firstMonth, p.lastMonth);
    return p;
}

// Starts at FROM and stops after the conditions, with blanks at both ends, so that callers can put
// a select list before it and GROUP BY or ORDER BY after it. The document view is an inner join on
// company, unit and document: a movement without a row in the chosen view is left out of the
// totals and the groups alike.
QString RankingFilterSql(const RankingQuery& q, const QString& dialect)
{
    const QString docs = q.shipping ? QStringLiteral("VIEWQXDOCEXPD") : QStringLiteral("VIEWQXDOCPROD");
    // Months are compared as text, which works only with the year in front: "122023" is greater
    // than "012024", while "202312" is less than "202401". That is why the period's keys go
    // through YearMonth before they meet the first six characters of DATAMOV.
    const QString substring = SubstringFunction(dialect);
    const auto typed = [](const QString& text) { return QuotesToSpaces(text); };
    return QStringLiteral(" FROM VIEWQXESTMOVI, ") + docs + QStringLiteral(" ") +
           QStringLiteral(" WHERE VIEWQXESTMOVI.EMPRESA   = ") + SqlQuoted(q.company) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXESTMOVI.UNIDADE   = ") + SqlQuoted(q.unit) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXESTMOVI.EMPRESA   = ") + docs + QStringLiteral(".CODIGOEMP ") +
           QStringLiteral("  AND  VIEWQXESTMOVI.UNIDADE   = ") + docs + QStringLiteral(".CODIGOUNIDADE ") +
           QStringLiteral("  AND  VIEWQXESTMOVI.DOCUMENTO = ") + docs + QStringLiteral(".CODIGO ") +
           QStringLiteral("  AND  ") + substring + QStringLiteral("(VIEWQXESTMOVI.DATAMOV, 1, 6) >= ") +
           SqlQuoted(YearMonth(q.period.firstMonth)) + QStringLiteral(" ") + QStringLiteral("  AND  ") + substring +
           QStringLiteral("(VIEWQXESTMOVI.DATAMOV, 1, 6) <= ") + SqlQuoted(YearMonth(q.period.lastMonth)) +
           QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXESTMOVI.FAMILIAMAT  >= ") +
           SqlQuoted(typed(q.familyFrom)) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXESTMOVI.FAMILIAMAT  <= ") + SqlQuoted(typed(q.familyTo)) + QStringLiteral(" ") +
           QStringLiteral("  AND  VIEWQXESTMOVI.PROCEDENCIA >= ") + SqlQuoted(typed(q.originFrom)) +
           QStringLiteral(" ") + QStringLiteral("  AND  VIEWQXESTMOVI.PROCEDENCIA <= ") + SqlQuoted(typed(q.originTo)) +
           QStringLiteral(" ");
}

QString RankingTotalsSql(const RankingQuery& q, const QString& dialect)
{
    const MeasureColumns c = ColumnsOf(q.measure);
    // arg() fills in the column names before the filter is appended, so a "%1" inside a filter
    // value stays as it is.
    return QStringLiteral(" SELECT SUM(VIEWQXESTMOVI.%1) as TOTALSAIDA, SUM(VIEWQXESTMOVI.%2) as TOTALENTRADA, "
                          "SUM(VIEWQXESTMOVI.%3) as TOTALSALDO ")
               .arg(QLatin1String(c.outputs), QLatin1String(c.inputs), QLatin1String(c.balance)) +
           RankingFilterSql(q, dialect) + QStringLiteral(" ORDER BY 1 ");
}

QString RankingGroupedSql(const RankingQuery& q, const QString& dialect)
{
    QString select;
    QString group;
    switch (q.grouping) {
    case RankingGrouping::Family:
        select = QStringLiteral(" SELECT VIEWQXESTMOVI.FAMILIAMAT  as xParam, ");
        group = QStringLiteral(" GROUP BY VIEWQXESTMOVI.FAMILIAMAT ");
        break;
    case RankingGrouping::Item:
        select = QStringLiteral(" SELECT VIEWQXESTMOVI.COD_ITEM    as xParam, ");
        // Grouping by the unit as well gives an item one row per unit, so quantities in different
        // units are not added together.
        group = q.measure == RankingMeasure::UnitOfMeasure
                    ? QStringLiteral(" GROUP BY VIEWQXESTMOVI.COD_ITEM, ") +
                          QStringLiteral("          VIEWQXESTMOVI.UNIDMED  ")
                    : QStringLiteral(" GROUP BY VIEWQXESTMOVI.COD_ITEM ");
        break;
    case RankingGrouping::Application:
        select = QStringLiteral(" SELECT VIEWQXESTMOVI.APLICACAO   as xParam, ");
        group = QStringLiteral(" GROUP BY VIEWQXESTMOVI.APLICACAO ");
        break;
    case RankingGrouping::Document:
        select = QStringLiteral(" SELECT VIEWQXESTMOVI.DOCUMENTO   as xParam, ");
        group = QStringLiteral(" GROUP BY VIEWQXESTMOVI.DOCUMENTO ");
        break;
    case RankingGrouping::Location:
        select = QStringLiteral(" SELECT VIEWQXESTMOVI.LOCALIZACAO as xParam, ");
        group = QStringLiteral(" GROUP BY VIEWQXESTMOVI.LOCALIZACAO ");
        break;
    }
    // The ranking keeps this order among equal shares (and a grid that fills up keeps its
    // first rows): an item counted in its units of measure is one group per unit, which
    // the unit orders too, or two units of an item would come in either order.
    const bool perUnit = q.grouping == RankingGrouping::Item && q.measure == RankingMeasure::UnitOfMeasure;
    // The ORDER BY numbers are positions in this select list: 1 is xParam, 2 NROREGISTROS and 3
    // xParam1, the unit. A column put in before the unit would change what the 3 sorts by.
    return select + QStringLiteral("    SUM(VIEWQXESTMOVI.NROREGISTROS) as  NROREGISTROS, ") + MeasureBlock(q.measure) +
           RankingFilterSql(q, dialect) + group + (perUnit ? QStringLiteral(" ORDER BY 1, 3 ") : QStringLiteral(" ORDER BY 1 "));
}

// A SUM without GROUP BY yields one row even when no movement matches, with NULL sums, so an empty
// period normally passes the eof check and is read through AmountAt.
RankingTotals ReadRankingTotals(DbConnection& db, const QString& sql)
{
    RankingTotals t;
    DbReader r = db.read(sql);
    if (r.eof())
        return t;
    t.outputs = AmountAt(r, r.col(u"TOTALSAIDA"));
    t.inputs = AmountAt(r, r.col(u"TOTALENTRADA"));
    t.balance = AmountAt(r, r.col(u"TOTALSALDO"));
    return t;
}

// Hands over each row as it is read, without filtering or sorting. The column positions are looked
// up once, before the loop.
void ReadRankingGroups(DbConnection& db, const QString& sql, const std::function<void(const RankingGroup&)>& sink)
{
    DbReader r = db.read(sql);
    const int code = r.col(u"xParam");
    const int unit = r.col(u"xParam1");
    const int records = r.col(u"NROREGISTROS");
    const int outputs = r.col(u"QUANTIDADES");
    const int inputs = r.col(u"QUANTIDADEE");
    const int balance = r.col(u"QUANTIDADE");
    // One object serves all rows and is overwritten by the next, so a sink that keeps a group must
    // copy it, not hold the reference.
    RankingGroup g;
    for (; !r.eof(); r.moveNext()) {
        g.code = r.text(code);
        g.unit = r.text(unit);
        g.records = AmountAt(r, records, 0);
        g.outputs = AmountAt(r, outputs);
        g.inputs = AmountAt(r, inputs);
        g.balance = AmountAt(r, balance);
        sink(g);
    }
}

// Both parts lose their trailing blanks, so "AB  " and "Steel " become "AB-Steel"; a blank name
// still leaves the hyphen, as in "AB-".
QString RankingLabel(const QString& code, const QString& name)
{
    return WithoutTrailingBlanks(code) + u'-' + WithoutTrailingBlanks(name);
}

QString RankingGroupingTitle(RankingGrouping grouping)
{
    switch (grouping) {
    case RankingGrouping::Item: return QStringLiteral("Código de Item");
    case RankingGrouping::Application: return QStringLiteral("Aplicação");
    case RankingGrouping::Document: return QStringLiteral("Documento");
    case RankingGrouping::Location: return QStringLiteral("Localização");
    case RankingGrouping::Family: break;
    }
    return QStringLiteral("Família de Materiais");
}

QStringList RankingTitles(RankingGrouping grouping, bool detailed)
{
    QStringList titles{RankingGroupingTitle(grouping), QStringLiteral("U/M")};
    if (detailed)
        titles << QStringLiteral("Saídas no Período") << QStringLiteral("Média no Período")
               << QStringLiteral("Participação") << QStringLiteral("Entradas no Período")
               << QStringLiteral("Média no Período") << QStringLiteral("Participação")
               << QStringLiteral("Nº de registros") << QStringLiteral("Saldo no Período");
    else
        titles << QStringLiteral("Nº de registros") << QStringLiteral("Movimentação no Período")
               << QStringLiteral("Média no Período") << QStringLiteral("Participação");
    // The raw columns have no heading of their own; blank titles bring the list up to the grid's
    // column count.
    while (titles.size() < RankingCol::Count(detailed))
        titles << QString();
    return titles;
}

// The order of the cells must match RankingTitles. Without detail there are 6 shown cells and 4
// raw ones, with detail 10 and 8; the raw ones repeat the shown figures in the same order, without
// label and unit and without the percent sign.
QStringList RankingCells(const RankingGroup& g, const QString& label, const RankingTotals& totals, int months,
                         bool detailed)
{
    if (!detailed) {
        const Decimal movement = g.movement();
        const Decimal share = ShareOf(movement, totals.movement());
        return {label,
                g.unit,
                Quantity(g.records),
                Quantity(movement),
                MonthlyMean(movement, months),
                FormatNumber(share, kShare) + kPercent,
                Raw(g.records),
                Raw(movement),
                RawMean(movement, months),
                FormatNumber(share, kRawShare)};
    }
    // Outputs and inputs are each measured against their own total, so the two shares of a row are
    // independent of each other.
    const Decimal outShare = ShareOf(g.outputs, totals.outputs);
    const Decimal inShare = ShareOf(g.inputs, totals.inputs);
    return {label,
            g.unit,
            Quantity(g.outputs),
            MonthlyMean(g.outputs, months),
            FormatNumber(outShare, kShare) + kPercent,
            Quantity(g.inputs),
            MonthlyMean(g.inputs, months),
            FormatNumber(inShare, kShare) + kPercent,
            Quantity(g.records),
            Quantity(g.balance),
            Raw(g.outputs),
            RawMean(g.outputs, months),
            FormatNumber(outShare, kRawShare),
            Raw(g.inputs),
            RawMean(g.inputs, months),
            FormatNumber(inShare, kRawShare),
            Raw(g.records),
            Raw(g.balance)};
}

// With detail, the two untitled columns stand where the result grid has its shares;
// RankingTotalsCells puts a blank there, which keeps the later totals under the matching result
// columns.
QStringList RankingTotalsTitles(RankingGrouping grouping, bool detailed)
{
    const QString first = RankingGroupingTitle(grouping);
    if (!detailed)
        return {first, QStringLiteral("Nº de registros"), QStringLiteral("Total no Período"),
                QStringLiteral("Média no Período")};
    return {first,
            QStringLiteral("Saídas no Período"),
            QStringLiteral("Média no Período"),
            QString(),
            QStringLiteral("Entradas no Período"),
            QStringLiteral("Média no Período"),
            QString(),
            QStringLiteral("Nº de registros"),
            QStringLiteral("Saldo no Período")};
}

// The record count is passed in because RankingTotalsSql does not sum it; RankingRecordsShown can
// supply it from the groups.
QStringList RankingTotalsCells(const RankingTotals& t, const Decimal& records, int months, bool detailed)
{
    const QString total = QStringLiteral("Total Geral");
    if (!detailed)
        return {total, Quantity(records), Quantity(t.movement()), MonthlyMean(t.movement(), months)};
    return {total,
            Quantity(t.outputs),
            MonthlyMean(t.outputs, months),
            QStringLiteral(" "),
            Quantity(t.inputs),
            MonthlyMean(t.inputs, months),
            QStringLiteral(" "),
            Quantity(records),
            Quantity(t.balance)};
}

// One entry per column of RankingTotalsTitles, 4 or 9. After the first, totals column n takes its
// width from result column n + 1, since label and unit share one column here. Without detail the
// share, result column 5, has no counterpart.
QList<int> RankingTotalsWidthColumns(bool detailed)
{
    // -1: result columns 0 and 1 together.
    if (!detailed)
        return {-1, 2, 3, 4};
    return {-1, 2, 3, 4, 5, 6, 7, 8, 9};
}

// Adds up the first groups in the order of the vector, so it must be in the order of the grid.
// With record counts 5, 3 and 2, a `shown` of 2 gives 8, and one of 9 stops at the end of the
// vector and gives 10.
Decimal RankingRecordsShown(const std::vector<RankingGroup>& groups, size_t shown)
{
    Decimal records;
    for (size_t i = 0; i < shown && i < groups.size(); ++i)
        records += groups[i].records;
    return records;
}
