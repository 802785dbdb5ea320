/*
 * Builds the coverage statement, turns each item's totals into whole days of stock and lays a
 * finished item out as grid texts. StockCoverageSql fills one SELECT template three times, and
 * ReadStockCoverage runs the result, merges an item's consecutive rows and hands the items that
 * pass both ranges to the caller's sink. That merge relies on the statement's order by item code:
 * rows of one item that were not adjacent would come out as separate items. CoverageCells works on
 * one item alone and needs no database.
 */
#include "stockparams/StockCoverage.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "stockparams/StockParameters.h"

namespace {
// The key patterns leave out the thousands separators of the shown texts, so a sort has plain
// digits to read.
const QString kDaysShown = QStringLiteral("##,###,##0");
const QString kQuantityKey = QStringLiteral("#######0.000");
const QString kDaysKey = QStringLiteral("#######0");

// One of the three SELECTs: the same columns, tables and grouping, its own sums and
// dates.
QString CoverageSelect(const QString& company, const QString& unit, const StockQueryFilters& filters,
                       const QString& receipts, const QString& reserved, const QString& consumption, const QString& dates)
{
    // UNION ALL matches columns by position, so the three SELECTs must keep this one order.
    // DISPONIVEL is grouped, not summed: it comes back whole on each row of an item. The joins are
    // inner, so an item with no VIEWQXCONS row inside `dates` gives no row in that SELECT.
    return QStringLiteral("SELECT ENGAITCD.AITCD_COD_ITEM AS COD_ITEM, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, "
                          "ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, ENGAITCD.AITCD_UNID_MEDIDA AS UNID_MEDIDA, "
                          "VIEWQXESTQ.DISPONIVEL AS DISPONIVEL, ") +
           receipts + QStringLiteral(" AS TOTRECEBER, ") + reserved + QStringLiteral(" AS TOTCONSUMOPREV, ") +
           consumption +
           QStringLiteral(" AS TOTCONSUMO FROM VIEWQXESTQ, VIEWQXCONS, ENGAITDT, ENGAITCD WHERE") +
           CompanyUnitScope(QStringLiteral("VIEWQXCONS"), company, unit) +
           QStringLiteral(" AND VIEWQXCONS.COD_ITEM = ENGAITCD.AITCD_COD_ITEM") + dates + FamilyRange(filters) +
           QStringLiteral(" AND ENGAITDT.AITDT_EMPRESA = VIEWQXCONS.EMPRESA AND ENGAITDT.AITDT_UNIDADE = "
                          "VIEWQXCONS.UNIDADE AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM") +
           OriginRange(filters) +
           QStringLiteral(" AND VIEWQXESTQ.EMPRESA = VIEWQXCONS.EMPRESA AND VIEWQXESTQ.UNIDADE = VIEWQXCONS.UNIDADE"
                          " AND VIEWQXESTQ.COD_ITEM = VIEWQXCONS.COD_ITEM GROUP BY ENGAITCD.AITCD_COD_ITEM, "
                          "ENGAITCD.AITCD_DESCRICAO, ENGAITDT.AITDT_PROCEDENCIA, ENGAITCD.AITCD_UNID_MEDIDA, "
                          "VIEWQXESTQ.DISPONIVEL");
}
}  // namespace

QString StockCoverageSql(const QString& company, const QString& unit, const StockQueryFilters& filters,
                         const QDate& today)
{
    // Fills the sums a SELECT does not work out, so adding up an item's rows takes each total from
    // one SELECT alone.
    const QString zero = QStringLiteral("0");
    // The forecast has an upper bound and no lower one, so receipts and reservations dated before
    // today count too. With months = 2 and today 15/05/2024, the past window runs from 16/03/2024
    // to 15/05/2024 and the forecast takes everything up to 15/07/2024.
    const QString upToEnd =
        QStringLiteral(" AND VIEWQXCONS.DATA <= ") + DateKeyLiteral(today.addMonths(filters.months));
    return CoverageSelect(company, unit, filters, zero, zero, QStringLiteral("SUM(VIEWQXCONS.CONSUMO)"),
                          QStringLiteral(" AND VIEWQXCONS.DATA > ") + DateKeyLiteral(today.addMonths(-filters.months)) +
                              QStringLiteral(" AND VIEWQXCONS.DATA <= ") + DateKeyLiteral(today)) +
           QStringLiteral(" UNION ALL ") +
           CoverageSelect(company, unit, filters, QStringLiteral("SUM(VIEWQXCONS.RECEBIMENTOPREV)"), zero, zero, upToEnd) +
           QStringLiteral(" UNION ALL ") +
           CoverageSelect(company, unit, filters, zero, ReservedConsumptionSum(filters), zero, upToEnd) +
           QStringLiteral(" ORDER BY 1 ");
}

std::optional<Decimal> WholeNumber(const QString& text)
{
    const std::optional<Decimal> number = Decimal::fromWorkstationText(text);
    if (!number)
        return std::nullopt;
    return number->rounded(0);
}

Decimal CoverageDays(const Decimal& stock, const Decimal& consumption, int days)
{
    if (consumption.isZero())
        return Decimal(0);
    // Twice the quotient, truncated, settles the rounding: |q| = 2k or 2k + 1 rounds to
    // k or k + 1 away from zero, an exact half included.
    const Decimal twice = (stock * Decimal(2 * days)).quotientTruncated(consumption);
    // Stock 5, consumption 12, 30 days: 300 / 12 = 25, then 26 / 2 = 13, the exact 12.5 rounded
    // up. Stock -5 gives -25, and the sign put back after the rounding makes it -13.
    const Decimal whole = (twice.abs() + Decimal(1)).quotientTruncated(Decimal(2));
    return twice.isNegative() ? -whole : whole;
}

QStringList CoverageCells(const CoverageItem& item)
{
    QStringList cells(CoverageCol::Count);
    cells[CoverageCol::Item] = item.item;
    // Must follow the column order from Consumption to Receipts, since the loop places the values
    // by index. Consumption, column 1, has its key in column 10.
    const Decimal* quantities[] = {&item.consumption, &item.reserved, &item.available, &item.receipts};
    for (int i = 0; i < 4; ++i) {
        cells[CoverageCol::Consumption + i] = FormatNumber(*quantities[i], kQuantityPattern);
        cells[CoverageCol::Consumption + i + CoverageCol::KeyOffset] = FormatNumber(*quantities[i], kQuantityKey);
    }
    cells[CoverageCol::PastCoverage] = FormatNumber(item.pastCoverage, kDaysShown);
    cells[CoverageCol::ForecastCoverage] = FormatNumber(item.forecastCoverage, kDaysShown);
    cells[CoverageCol::PastCoverage + CoverageCol::KeyOffset] = FormatNumber(item.pastCoverage, kDaysKey);
    cells[CoverageCol::ForecastCoverage + CoverageCol::KeyOffset] = FormatNumber(item.forecastCoverage, kDaysKey);
    cells[CoverageCol::Description] = item.description;
    cells[CoverageCol::UnitOfMeasure] = WithoutTrailingBlanks(item.unitOfMeasure);
    cells[CoverageCol::Origin] = item.origin;
    return cells;
}

bool ReadStockCoverage(DbConnection& db, const QString& company, const QString& unit, const StockQueryFilters& filters,
                       const QDate& today, const CoverageRange& past, const CoverageRange& forecast,
                       const std::function<void(const CoverageItem&)>& sink)
{
    DbReader r = db.read(StockCoverageSql(company, unit, filters, today));
    if (r.eof())
        return false;
    const int item = r.col(u"COD_ITEM"), description = r.col(u"DESCRICAO"), origin = r.col(u"PROCEDENCIA"),
              unitOfMeasure = r.col(u"UNID_MEDIDA"), available = r.col(u"DISPONIVEL"),
              receipts = r.col(u"TOTRECEBER"), reserved = r.col(u"TOTCONSUMOPREV"),
              consumption = r.col(u"TOTCONSUMO");
    const int days = 30 * filters.months;
    CoverageItem current;
    const auto finish = [&] {
        if (current.consumption.isZero() && current.reserved.isZero())
            return;
        // With available -10, no receipts, 20 reserved and 20 consumed in 30 days, the forecast is
        // -15 and the past coverage 15. An item without past consumption has past coverage 0, so
        // it is kept only if that range includes 0.
        current.forecastCoverage = CoverageDays(current.available + current.receipts, current.reserved, days);
        current.pastCoverage = CoverageDays(current.available, current.consumption, days).abs();
        if (past.contains(current.pastCoverage) && forecast.contains(current.forecastCoverage))
            sink(current);
    };
    for (bool first = true; !r.eof(); r.moveNext(), first = false) {
        const QString code = r.text(item);
        // `first` makes the first row open an item even if its code is empty and so equal to the
        // blank `current`.
        if (first || code != current.item) {
            if (!first)
                finish();
            current = CoverageItem{};
            current.item = code;
            current.description = r.text(description);
            current.origin = r.text(origin);
            current.unitOfMeasure = r.text(unitOfMeasure);
        }
        current.consumption += QuantityAt(r, consumption);
        current.reserved += QuantityAt(r, reserved);
        current.receipts += QuantityAt(r, receipts);
        // The stock repeats on an item's rows, so the first nonzero value is kept; adding it like
        // the sums could count it three times.
        if (current.available.isZero())
            current.available = QuantityAt(r, available);
    }
    // No change of code follows the last item, so it is finished here.
    finish();
    return true;
}
