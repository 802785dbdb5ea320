#include "materialstats/MaterialHistory.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "materialstats/StatsCommon.h"
#include "platform/DbSession.h"

const QString kHistoryPeriodInvalid = QStringLiteral("Período inválido, informe mês e ano");
const QString kHistoryMonthInvalid = QStringLiteral("Mês inválido, formato incorreto.");

namespace {

const QString kNoMonth = QStringLiteral("999999");
const QString kNumber = QStringLiteral("##,###,##0");

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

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

MonthCheck CheckHistoryMonth(const QString& digits)
{
    const QString typed = digits.trimmed();
    if (typed.isEmpty())
        return {QString(), kHistoryPeriodInvalid};
    const QString month = typed.left(2);
    if (month < u"01" || month > u"12")
        return {QString(), kHistoryMonthInvalid};
    // "01" before the month and year makes a day that the date mask "00/00/0000" lays
    // out with zeros on the left of fewer digits.
    const QString day = ExpandYearDdmmyy(QStringLiteral("01") + ExpandYearMmyy(typed));
    const QDate date = ParseDate(PadLeftZeros(day, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return {QString(), kHistoryPeriodInvalid};
    return {MonthKey(date), QString()};
}

QString HistorySql(const HistoryQuery& q, const QString& dialect)
{
    const ViewOf v = Source(q.kind);
    const QString view = QString::fromLatin1(v.view);
    const QString dated = MonthOfData(view, dialect);
    const QString m0 = YearMonth(q.month);
    const bool consumption = q.kind == HistoryKind::Consumption;

    const QString itemFilters = QStringLiteral(" AND ENGAITCD.AITCD_COMMC_CODE >= ") + SqlQuoted(q.familyFrom) +
                                QStringLiteral(" AND ENGAITCD.AITCD_COMMC_CODE <= ") + SqlQuoted(q.familyTo) +
                                QStringLiteral(" AND ENGAITDT.AITDT_PROCEDENCIA >= ") + SqlQuoted(q.originFrom) +
                                QStringLiteral(" AND ENGAITDT.AITDT_PROCEDENCIA <= ") + SqlQuoted(q.originTo);
    const auto unitOf = [&q](const QString& view) {
        return view + QStringLiteral(".EMPRESA = ") + SqlQuoted(q.company) + QStringLiteral(" AND ") + view +
               QStringLiteral(".UNIDADE = ") + SqlQuoted(q.unit);
    };
    // `table` is the FROM item, `source` the name it goes by.
    const auto fromOf = [&](const QString& table, const QString& source) {
        return QStringLiteral(" FROM ") + table + QStringLiteral(", ENGAITCD, ENGAITDT WHERE ") + source +
               QStringLiteral(".COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND ENGAITDT.AITDT_EMPRESA = ") + source +
               QStringLiteral(".EMPRESA AND ENGAITDT.AITDT_UNIDADE = ") + source +
               QStringLiteral(".UNIDADE AND ENGAITDT.AITDT_COD_ITEM = ") + source + QStringLiteral(".COD_ITEM");
    };
    const QString stockFrom = fromOf(QStringLiteral("VIEWQXESTQ"), QStringLiteral("VIEWQXESTQ")) + QStringLiteral(" AND ") +
                              unitOf(QStringLiteral("VIEWQXESTQ")) + itemFilters;
    // The history's rows of the company and unit that meet `rows`, summed per item (and
    // month) before they meet the items: the unit's item table is far larger than its
    // history, and a join that starts from the items visits every one of them. Each sum
    // is the part's whole amount: the summed table has one row per item (and month) and
    // meets each item and its unit's details through their keys, one row each, so the
    // part shows the summed row as it is, with no second grouping and sort of its rows
    // before the parts are merged in item order.
    const QString summed = QStringLiteral("H");
    const auto historyFrom = [&](const QStringList& sums, const QString& rows, bool monthly) {
        QString s = QStringLiteral("(SELECT ") + view + QStringLiteral(".EMPRESA AS EMPRESA, ") + view +
                    QStringLiteral(".UNIDADE AS UNIDADE, ") + view + QStringLiteral(".COD_ITEM AS COD_ITEM, ");
        if (monthly)
            s += dated + QStringLiteral(" AS ANOMES, ");
        s += sums.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + view + QStringLiteral(" WHERE ") +
             unitOf(view) + rows + QStringLiteral(" GROUP BY ") + view + QStringLiteral(".EMPRESA, ") + view +
             QStringLiteral(".UNIDADE, ") + view + QStringLiteral(".COD_ITEM");
        if (monthly)
            s += QStringLiteral(", ") + MonthGrouping(view, dialect);
        return fromOf(s + QStringLiteral(") ") + summed, summed) + itemFilters;
    };
    const QString groupBy = QStringLiteral(
        " GROUP BY ENGAITCD.AITCD_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITDT.AITDT_PROCEDENCIA, "
        "ENGAITCD.AITCD_UNID_MEDIDA");
    const auto part = [&](const QString& anomes, const QString& stock, const QString& expected,
                          const QString& reserved, const QString& amount) {
        QString s = QStringLiteral("SELECT ENGAITCD.AITCD_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, "
                                   "ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, ENGAITCD.AITCD_UNID_MEDIDA AS "
                                   "UNID_MEDIDA, ") +
                    anomes + QStringLiteral(" AS ANOMES, ") + stock + QStringLiteral(" AS DISPONIVEL, ") + expected +
                    QStringLiteral(" AS ") + QString::fromLatin1(v.expectedAlias) + QStringLiteral(", ");
        if (consumption)
            s += reserved + QStringLiteral(" AS TOTCONSUMOPREV, ");
        return s + amount + QStringLiteral(" AS ") + QString::fromLatin1(v.amountAlias);
    };
    const QString sumExpected = QStringLiteral("SUM(") + view + u'.' + QString::fromLatin1(v.expected) + u')';
    QString reservedUpTo = QStringLiteral("0"), reservedAfter = QStringLiteral("0");
    if (q.firm && q.planned) {
        reservedUpTo = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP)");
        reservedAfter = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP + VIEWQXCONS.CONSUMOFUTF)");
    } else if (q.firm) {
        reservedAfter = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTF)");
    } else if (q.planned) {
        reservedUpTo = reservedAfter = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP)");
    }
    const QString zero = QStringLiteral("0");
    const QString noMonth = QStringLiteral("'999999'");
    const QString ofSummed = summed + u'.';
    // The expected amounts and the reserved consumption up to or after the month.
    const auto expectedPart = [&](const QString& reserved, const QString& rows) {
        QStringList sums{sumExpected + QStringLiteral(" AS EXPECTED")};
        QString outerReserved = zero;
        if (consumption && reserved != zero) {
            sums << reserved + QStringLiteral(" AS RESERVED");
            outerReserved = ofSummed + QStringLiteral("RESERVED");
        }
        return part(noMonth, zero, ofSummed + QStringLiteral("EXPECTED"), outerReserved, zero) +
               historyFrom(sums, rows, false);
    };

    QString sql = part(noMonth, QStringLiteral("SUM(VIEWQXESTQ.DISPONIVEL)"), zero, zero, zero) + stockFrom + groupBy;
    const QString amount = view + u'.' + QString::fromLatin1(v.amount);
    sql += QStringLiteral(" UNION ALL ") +
           part(ofSummed + QStringLiteral("ANOMES"), zero, zero, zero, ofSummed + QStringLiteral("AMOUNT")) +
           historyFrom({QStringLiteral("SUM(") + amount + QStringLiteral(") AS AMOUNT")},
                       QStringLiteral(" AND ") + dated + QStringLiteral(" <= ") + SqlQuoted(m0) + QStringLiteral(" AND ") +
                           amount + QStringLiteral(" <> 0"),
                       true);
    sql += QStringLiteral(" UNION ALL ") +
           expectedPart(reservedUpTo, QStringLiteral(" AND ") + dated + QStringLiteral(" <= ") + SqlQuoted(m0));
    sql += QStringLiteral(" UNION ALL ") +
           expectedPart(reservedAfter, QStringLiteral(" AND ") + dated + QStringLiteral(" > ") + SqlQuoted(m0));
    return sql + QStringLiteral(" ORDER BY 1,5 ");
}

bool ReadHistory(DbConnection& db, const HistoryQuery& q, const QString& sql,
                 const std::function<void(const HistoryItem&)>& sink)
{
    const bool consumption = q.kind == HistoryKind::Consumption;
    const int expectedCol = 6;
    const int reservedCol = consumption ? 7 : -1;
    const int amountCol = consumption ? 8 : 7;
    const QString m0 = YearMonth(q.month);
    const int y0 = YearOf(m0);
    const int monthIndex0 = y0 * 12 + MonthNumberOf(m0);
    const QString previousYear = QString::number(y0 - 1);
    const QString before12 = MonthsBefore(m0, 13);
    const QString yearStart = QString::number(y0) + QStringLiteral("01");

    bool anyRow = false;
    bool open = false;
    HistoryItem item;
    const auto finish = [&] {
        if (open && !(item.total.isZero() && item.available.isZero() && item.expected.isZero() &&
                      item.reserved.isZero()))
            sink(item);
        open = false;
    };
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
        anyRow = true;
        const QString code = r.text(0);
        if (!open || code != item.code) {
            finish();
            item = HistoryItem();
            item.code = code;
            item.description = r.text(1);
            item.origin = r.text(2);
            item.unitOfMeasure = r.text(3);
            const QString first = r.text(4);
            if (first == kNoMonth)
                item.months = 0;
            else if (first == m0)
                item.months = 1;
            else
                item.months = monthIndex0 - (YearOf(first) * 12 + MonthNumberOf(first));
            open = true;
        }
        const QString anomes = r.text(4);
        const Decimal amount = AmountAt(r, amountCol);
        if (anomes != kNoMonth && !amount.isZero()) {
            item.total += amount;
            const bool lastYear = anomes.left(4) == previousYear;
            if (lastYear)
                item.lastYear += amount;
            if (before12 < anomes && anomes < m0)
                item.last12 += amount;
            const int m = MonthNumberOf(anomes);
            if (m < 1 || m > 12)
                continue;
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
        } else {
            if (reservedCol >= 0)
                item.reserved += AmountAt(r, reservedCol);
            item.expected += AmountAt(r, expectedCol);
            if (item.available.isZero())
                item.available = AmountAt(r, 5);
        }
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
            cells << U(t.word) << QStringLiteral("Estoque");
        cells << QStringLiteral("Descrição") << QStringLiteral("U/M") << QStringLiteral("Proc.");
        return cells;
    }
    cells << QString() << U(t.word) << QStringLiteral("Histórica") << QString::number(y0 - 1)
          << QStringLiteral("Ult. 12 meses");
    for (const char* m : {"Jan.", "Fev.", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Set.", "Out.", "Nov.",
                          "Dez."})
        cells << U(m);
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
