#include "materialstats/MaterialHistory.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "materialstats/OrderedMerge.h"
#include "materialstats/StatsCommon.h"
#include "platform/DbSession.h"

const QString kHistoryPeriodInvalid = QStringLiteral("Período inválido, informe mês e ano");
const QString kHistoryMonthInvalid = QStringLiteral("Mês inválido, formato incorreto.");

namespace {

const QString kNumber = QStringLiteral("##,###,##0");

struct ViewOf {
    const char* view;
    const char* amount;    // the dated amount column
    const char* expected;  // the expected-amount column (consumption: the expected receipts)
    const char* amountAlias;
    const char* expectedAlias;
};

ViewOf Source(HistoryKind kind)
{
    switch (kind) {
    case HistoryKind::Consumption:
        return {"VIEWQXCONS", "CONSUMO", "RECEBIMENTOPREV", "TOTCONSUMO", "TOTRECEBER"};
    case HistoryKind::Return:
        return {"VIEWQXDEVL", "DEVOLUCAO", "DEVOLUCAOPREV", "TOTDEVOLUCAO", "TOTDEVOLUCAOPREV"};
    case HistoryKind::Entry:
        return {"VIEWQXENTR", "ENTRADAS", "ENTRADASPREV", "TOTENTRADAS", "TOTENTRADASPREV"};
    }
    return {"", "", "", "", ""};
}

// The month of the view's DATA as the dialect writes it in a select list or condition,
// and as it groups by it.
QString MonthOfData(const QString& view, const QString& dialect)
{
    return SubstringFunction(dialect) + QStringLiteral("( ") + view + QStringLiteral(".DATA, 1 ,6)");
}

QString MonthGrouping(const QString& view, const QString& dialect)
{
    if (dialect == u"SQLBASE" || dialect == u"SYBASEANY" || dialect == u"ACCESS")
        return QStringLiteral("ANOMES");
    return MonthOfData(view, dialect);
}

int YearOf(const QString& yyyymm) { return yyyymm.left(4).toInt(); }
int MonthNumberOf(const QString& yyyymm) { return yyyymm.mid(4, 2).toInt(); }

// The year-month `back` months before `yyyymm`.
QString MonthsBefore(const QString& yyyymm, int back)
{
    const int index = YearOf(yyyymm) * 12 + MonthNumberOf(yyyymm) - 1 - back;
    return QStringLiteral("%1%2").arg(index / 12, 4, 10, QLatin1Char('0')).arg(index % 12 + 1, 2, 10, QLatin1Char('0'));
}

QString Whole(const Decimal& value) { return FormatNumber(value, kNumber); }
QString Mean(const Decimal& sum, const Decimal& count) { return Whole(DivideRounded(sum, count, 0)); }

}  // namespace

const HistoryTexts& TextsOf(HistoryKind kind)
{
    static const HistoryTexts consumption{
        "Histórico de consumo", "mnuGemQXPrc", "Consumo", "HISTÓRICO DE CONSUMO ATÉ ",
        "CÓDIGO DE ITEM   PROC. U/M           DISPONÍVEL    ENTRADAS PREV. CONSUMO RESERVADO   TOTAL HISTÓRICO   "
        "MÉDIA HISTÓRICA        MÉDIA "};
    static const HistoryTexts returns{
        "Histórico de devolução", "mnuGemQXPrd", "Devolução", "HISTÓRICO DE DEVOLUÇÃO ATÉ ",
        "CÓDIGO DE ITEM   PROC. U/M                             DISPONÍVEL   DEVOLUÇÃO PREV.   TOTAL HISTÓRICO   "
        "MÉDIA HISTÓRICA        MÉDIA "};
    static const HistoryTexts entries{
        "Histórico de entradas", "mnuGemQXPre", "Entrada", "HISTÓRICO DE ENTRADAS ATÉ ",
        "CÓDIGO DE ITEM   PROC. U/M                             DISPONÍVEL   ENTRADAS  PREV.   TOTAL HISTÓRICO   "
        "MÉDIA HISTÓRICA        MÉDIA "};
    switch (kind) {
    case HistoryKind::Consumption: return consumption;
    case HistoryKind::Return: return returns;
    case HistoryKind::Entry: return entries;
    }
    return consumption;
}

int HistoryColumnCount(HistoryKind kind) { return kind == HistoryKind::Consumption ? 23 : 22; }

Outcome<QString> CheckHistoryMonth(const QString& digits)
{
    const QString typed = digits.trimmed();
    if (typed.isEmpty())
        return {QString(), RefusalAt(kHistoryPeriodInvalid, QString())};
    const QString month = typed.left(2);
    if (month < u"01" || month > u"12")
        return {QString(), RefusalAt(kHistoryMonthInvalid, QString())};
    // "01" before the month and year makes a day that the date mask "00/00/0000" lays
    // out with zeros on the left of fewer digits.
    const QString day = ExpandYearDdmmyy(QStringLiteral("01") + ExpandYearMmyy(typed));
    const QDate date = ParseDate(PadLeftZeros(day, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return {QString(), RefusalAt(kHistoryPeriodInvalid, QString())};
    return MonthKey(date);
}

QStringList HistoryStatements(const HistoryQuery& q, const QString& dialect)
{
    const ViewOf v = Source(q.kind);
    const QString view = QString::fromLatin1(v.view);
    const QString dated = MonthOfData(view, dialect);
    const bool consumption = q.kind == HistoryKind::Consumption;

    // The family range is written as "not below and not above": the same rows, but not a
    // range a planner reads from the item table's family index, which would start the
    // join from every item of the family range (most with no history in the unit)
    // instead of from the history, and sort what it finds.
    const QString itemFilters = QStringLiteral(" AND NOT (ENGAITCD.AITCD_COMMC_CODE < ") + SqlQuoted(q.familyFrom) +
                                QStringLiteral(" OR ENGAITCD.AITCD_COMMC_CODE > ") + SqlQuoted(q.familyTo) +
                                QStringLiteral(") AND ENGAITDT.AITDT_PROCEDENCIA >= ") + SqlQuoted(q.originFrom) +
                                QStringLiteral(" AND ENGAITDT.AITDT_PROCEDENCIA <= ") + SqlQuoted(q.originTo);
    // Each statement reads the rows of the company and unit in the order of the source's
    // index led by the company, unit and item (and, for the history, the month of the
    // date), meets each row's item and the item's unit details through their keys, one
    // row each, and sums per item (and month) as the rows come: its order is its
    // grouping, so it needs no sort and hands out its first item at once. The item's
    // texts are one value per group, taken with MIN so that the grouping stays the
    // source's own key.
    const auto fromOf = [&](const QString& source, const QString& grouping) {
        return QStringLiteral(" FROM ") + source + QStringLiteral(", ENGAITCD, ENGAITDT WHERE ") + source +
               QStringLiteral(".COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ENGAITDT.AITDT_EMPRESA = ") + source +
               QStringLiteral(".EMPRESA AND ENGAITDT.AITDT_UNIDADE = ") + source +
               QStringLiteral(".UNIDADE AND ENGAITDT.AITDT_COD_ITEM = ") + source + QStringLiteral(".COD_ITEM AND ") +
               source + QStringLiteral(".EMPRESA = ") + SqlQuoted(q.company) + QStringLiteral(" AND ") + source +
               QStringLiteral(".UNIDADE = ") + SqlQuoted(q.unit) + itemFilters + QStringLiteral(" GROUP BY ") +
               grouping + QStringLiteral(" ORDER BY ") + grouping;
    };
    const QString item = QStringLiteral(
        "SELECT MIN(ENGAITCD.AITCD_COD_ITEM) AS COD_ITEM, MIN(ENGAITCD.AITCD_DESCRICAO) AS DESCRICAO, "
        "MIN(ENGAITDT.AITDT_PROCEDENCIA) AS PROCEDENCIA, MIN(ENGAITCD.AITCD_UNID_MEDIDA) AS UNID_MEDIDA, ");

    // The reserved consumption of the documents asked, in months up to the chosen one
    // and after it.
    QString reservedUpTo = QStringLiteral("0"), reservedAfter = QStringLiteral("0");
    if (q.firm && q.planned) {
        reservedUpTo = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP)");
        reservedAfter = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP + VIEWQXCONS.CONSUMOFUTF)");
    } else if (q.firm) {
        reservedAfter = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTF)");
    } else if (q.planned) {
        reservedUpTo = reservedAfter = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP)");
    }
    const QString amount = view + u'.' + QString::fromLatin1(v.amount);
    // Per item and month: the amount, its largest and smallest row (a month whose rows
    // are all 0 has no amount to count), the expected amount and the reserved
    // consumption; the reader takes the month's side of the chosen month.
    QString history = item + dated + QStringLiteral(" AS ANOMES, SUM(") + amount + QStringLiteral(") AS ") +
                      QString::fromLatin1(v.amountAlias) + QStringLiteral(", MAX(") + amount +
                      QStringLiteral(") AS MAIOR, MIN(") + amount + QStringLiteral(") AS MENOR, SUM(") + view + u'.' +
                      QString::fromLatin1(v.expected) + QStringLiteral(") AS ") + QString::fromLatin1(v.expectedAlias);
    if (consumption)
        history += QStringLiteral(", ") + reservedUpTo + QStringLiteral(" AS RESERVADOATE, ") + reservedAfter +
                   QStringLiteral(" AS RESERVADOAPOS");
    history += fromOf(view, view + QStringLiteral(".COD_ITEM, ") + MonthGrouping(view, dialect));

    return {history, item + QStringLiteral("'999999' AS ANOMES, SUM(VIEWQXESTQ.DISPONIVEL) AS DISPONIVEL") +
                         fromOf(QStringLiteral("VIEWQXESTQ"), QStringLiteral("VIEWQXESTQ.COD_ITEM"))};
}

bool ReadHistory(DbConnection& db, const HistoryQuery& q, const QStringList& statements,
                 const std::function<void(const HistoryItem&)>& sink)
{
    const bool consumption = q.kind == HistoryKind::Consumption;
    // The history's columns after the month (the stock's only one, 5, is the stock).
    const int amountCol = 5, largestCol = 6, smallestCol = 7, expectedCol = 8;
    const int reservedUpToCol = consumption ? 9 : -1, reservedAfterCol = consumption ? 10 : -1;
    const QString m0 = YearMonth(q.month);
    const int y0 = YearOf(m0);
    const int monthIndex0 = y0 * 12 + MonthNumberOf(m0);
    const QString previousYear = QString::number(y0 - 1);
    const QString before12 = MonthsBefore(m0, 13);
    const QString yearStart = QString::number(y0) + QStringLiteral("01");

    bool anyRow = false;
    bool open = false;
    bool counted = false;  // the item's month count is known
    HistoryItem item;
    const auto finish = [&] {
        if (open && !(item.total.isZero() && item.available.isZero() && item.expected.isZero() &&
                      item.reserved.isZero()))
            sink(item);
        open = false;
    };
    const auto addAmount = [&](const QString& anomes, const Decimal& amount) {
        item.total += amount;
        const bool lastYear = anomes.left(4) == previousYear;
        if (lastYear)
            item.lastYear += amount;
        if (before12 < anomes && anomes < m0)
            item.last12 += amount;
        const int m = MonthNumberOf(anomes);
        if (m < 1 || m > 12)
            return;
        switch (q.mode) {
        case HistoryMode::Average:
            ++item.monthCount[m - 1];
            item.monthAmount[m - 1] += amount;
            break;
        case HistoryMode::Total:
            item.monthCount[m - 1] = 1;
            item.monthAmount[m - 1] += amount;
            break;
        case HistoryMode::LastYear:
            if (lastYear) {
                item.monthCount[m - 1] = 1;
                item.monthAmount[m - 1] += amount;
            }
            break;
        case HistoryMode::ThisYear:
            if (yearStart <= anomes && anomes <= m0) {
                item.monthCount[m - 1] = 1;
                item.monthAmount[m - 1] += amount;
            }
            break;
        }
    };
    const auto take = [&](const DbReader& r, bool stock) {
        anyRow = true;
        const QString code = r.text(0);
        if (!open || code != item.code) {
            finish();
            item = HistoryItem();
            item.code = code;
            item.description = r.text(1);
            item.origin = r.text(2);
            item.unitOfMeasure = r.text(3);
            counted = false;
            open = true;
        }
        if (stock) {
            if (item.available.isZero())
                item.available = AmountAt(r, 5);
            return;
        }
        const QString anomes = r.text(4);
        const bool upTo = anomes <= m0;
        item.expected += AmountAt(r, expectedCol);
        if (consumption)
            item.reserved += AmountAt(r, upTo ? reservedUpToCol : reservedAfterCol);
        // A month up to the chosen one with a row that is not 0 counts: the first such
        // month starts the item's month count, and its amount (0 when its rows cancel
        // out) adds up.
        if (!upTo || (AmountAt(r, largestCol).isZero() && AmountAt(r, smallestCol).isZero()))
            return;
        if (!counted) {
            item.months = anomes == m0 ? 1 : monthIndex0 - (YearOf(anomes) * 12 + MonthNumberOf(anomes));
            counted = true;
        }
        const Decimal amount = AmountAt(r, amountCol);
        if (!amount.isZero())
            addAmount(anomes, amount);
    };

    // The statements at once, their rows merged in item and month order: the stock's row
    // of an item comes after its months. The long history opens first: the embedded
    // database's driver hands out the rows of the first statement open on a connection
    // as they are read, but runs a statement opened while another is being read whole
    // when it opens, which costs little for the stock's one row per item in stock.
    std::vector<DbReader> parts;
    parts.reserve(size_t(statements.size()));
    // The first, long, comes as it is read on a server too (readLong).
    for (const QString& sql : statements)
        parts.push_back(parts.empty() ? db.readLong(sql) : db.read(sql));
    OrderedMerge merge(int(parts.size()));
    const auto keyOf = [&](int p) {
        const DbReader& r = parts[size_t(p)];
        if (r.eof())
            merge.setDone(p);
        else
            merge.setKey(p, {r.text(0), r.text(4)});
    };
    for (int p = 0; p < int(parts.size()); ++p)
        keyOf(p);
    for (int p = merge.next(); p >= 0; p = merge.next()) {
        take(parts[size_t(p)], p == 1);
        parts[size_t(p)].moveNext();
        keyOf(p);
    }
    finish();
    return anyRow;
}

QStringList HistoryTitles(const HistoryQuery& q, int titleRow)
{
    const HistoryTexts& t = TextsOf(q.kind);
    const int y0 = q.month.mid(2, 4).toInt();
    const bool consumption = q.kind == HistoryKind::Consumption;
    QStringList cells;
    if (titleRow == 0) {
        QString mode;
        switch (q.mode) {
        case HistoryMode::Average: mode = QStringLiteral("Média Histórica"); break;
        case HistoryMode::Total: mode = QStringLiteral("Total Histórico"); break;
        case HistoryMode::LastYear: mode = QStringLiteral("Total em ") + QString::number(y0 - 1); break;
        case HistoryMode::ThisYear: mode = QStringLiteral("Total em ") + QString::number(y0); break;
        }
        cells << QStringLiteral("Código do Item") << QStringLiteral("Total") << QStringLiteral("Média")
              << QStringLiteral("Média") << QStringLiteral("Média");
        for (int m = 0; m < 12; ++m)
            cells << mode;
        if (consumption)
            cells << QStringLiteral("Consumo") << QStringLiteral("Estoque") << QStringLiteral("Entradas");
        else
            cells << QString::fromUtf8(t.word) << QStringLiteral("Estoque");
        cells << QStringLiteral("Descrição") << QStringLiteral("U/M") << QStringLiteral("Proc.");
        return cells;
    }
    cells << QString() << QString::fromUtf8(t.word) << QStringLiteral("Histórica") << QString::number(y0 - 1)
          << QStringLiteral("Ult. 12 meses");
    for (const char* m : {"Jan.", "Fev.", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Set.", "Out.", "Nov.",
                          "Dez."})
        cells << QString::fromUtf8(m);
    if (consumption)
        cells << QStringLiteral("Reservado") << QStringLiteral("Disponível") << QStringLiteral("Prev.");
    else
        cells << QStringLiteral("Prev.") << QStringLiteral("Disponível");
    cells << QString() << QString() << QString();
    return cells;
}

QStringList HistoryCells(const HistoryItem& item, HistoryKind kind)
{
    QStringList cells;
    cells.reserve(HistoryColumnCount(kind));
    cells << WithoutTrailingBlanks(item.code) << Whole(item.total) << Mean(item.total, Decimal(item.months))
          << Mean(item.lastYear, Decimal(12)) << Mean(item.last12, Decimal(12));
    for (int m = 0; m < 12; ++m)
        cells << Mean(item.monthAmount[m], Decimal(item.monthCount[m]));
    if (kind == HistoryKind::Consumption)
        cells << Whole(item.reserved) << Whole(item.available) << Whole(item.expected);
    else
        cells << Whole(item.expected) << Whole(item.available);
    cells << WithoutTrailingBlanks(item.description) << WithoutTrailingBlanks(item.unitOfMeasure) << item.origin;
    return cells;
}
