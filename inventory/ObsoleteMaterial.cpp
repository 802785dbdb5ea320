/*
 * Finds items with stock whose last movement is older than a cut-off, with their consumption,
 * value and product uses, and turns them into grid cells. ObsoleteQueryDates comes first, since
 * the consumption and where-used statements and the row test take their dates from it.
 * ReadObsoleteMaterial then loads the consumption sums and, on request, the uses into hashes keyed
 * by trimmed item code, and only afterwards streams the main statement, joining each row to the
 * hashes in memory. The SQL candidate conditions are wider than the row test in
 * LastMovementBefore, so the hashes may hold items that are never shown.
 */
#include "inventory/ObsoleteMaterial.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockParameters.h"

#include <QHash>

namespace {
// The Shown patterns group thousands and the Key ones do not. ObsoleteItemCells formats the same
// value with both, so the decimals of a pair must stay equal or the sort would part from what is
// displayed.
const QString kDaysShown = QStringLiteral("###,###");
const QString kDaysKey = QStringLiteral("######");
const QString kQuantityKey = QStringLiteral("#######0.000");
const QString kValueShown = QStringLiteral("##,###,##0.00");
const QString kValueKey = QStringLiteral("#######0.00");

// The items that may pass the test of the stock and the last movement, as a FROM list
// and its conditions: stock above zero and a stored date below the cut-off's text
// (a blank or "00000000" text also compares below it; the rows read are tested again).
QString CandidateTables() { return QStringLiteral(" ADMVESTR, ENGAITCD"); }
// The text opens without an AND, so it must come straight after WHERE, in a statement whose FROM
// has CandidateTables. The family and item ranges must be those of the main statement, or listed
// items would find no consumption in the hashes.
QString CandidateConditions(const QString& company, const QString& unit, const ObsoleteFilters& f,
                            const ObsoleteDates& dates)
{
    return QStringLiteral(" ADMVESTR.EMPRESA = ") + ReadLiteral(company) +
           QStringLiteral(" AND ADMVESTR.UNIDADE = ") + ReadLiteral(unit) +
           QStringLiteral(" AND ADMVESTR.QTD_ESTOQUE_ITEM > 0 AND ADMVESTR.DATA_ULT_MOV_ITEM < ") +
           DateKeyLiteral(dates.cutOff) + QStringLiteral(" AND ADMVESTR.CODIGO_ITEM = ENGAITCD.AITCD_COD_ITEM") +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COMMC_CODE"), f.family) +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COD_ITEM"), f.item);
}
// Joins on company and unit as well as item; with the item alone, the sums would take in the
// consumption of other units. The statement must also name VIEWQXCONS in its FROM.
QString ConsumptionJoin()
{
    return QStringLiteral(" AND VIEWQXCONS.EMPRESA = ADMVESTR.EMPRESA AND VIEWQXCONS.UNIDADE = ADMVESTR.UNIDADE"
                          " AND VIEWQXCONS.COD_ITEM = ADMVESTR.CODIGO_ITEM");
}

// Items are matched by their codes without trailing blanks, as the server compares them.
QString Key(QStringView code)
{
    // Only blanks at the end go: "AB  " gives "AB", while a leading blank stays and an all-blank
    // code gives an empty key. Both the filling of the hashes and the look-up must pass through
    // here, or padded and unpadded codes would miss each other.
    qsizetype end = code.size();
    while (end > 0 && code[end - 1] == u' ')
        --end;
    return code.first(end).toString();
}

// Keeps four decimals in the item; the grid's patterns cut the display to two.
Decimal ValueAt(const DbReader& r, int column) { return DecimalAt(r, column).rounded(4); }

// Per item, the sum of the statement's second column.
QHash<QString, Decimal> ReadSums(DbConnection& db, const QString& sql)
{
    QHash<QString, Decimal> sums;
    DbReader r = db.read(sql);
    for (; !r.eof(); r.moveNext()) {
        // A null sum is left out rather than stored, and the reader of the hash then falls back to
        // 0.
        if (!r.isNull(1))
            sums.insert(Key(r.textView(0)), QuantityAt(r, 1));
    }
    return sums;
}
}  // namespace

std::optional<Decimal> WholeDayCount(const QString& text)
{
    const std::optional<Decimal> number = Decimal::fromWorkstationText(text);
    if (!number)
        return std::nullopt;
    // The integer part drops the fraction towards zero, so a negative number with a fraction needs
    // one step further down: −45,7 gives −45, then −46, and 46 once the sign is dropped. A plain
    // −45 equals its integer part and gives 45. No upper limit is applied here.
    Decimal whole = number->integerPart();
    if (number->isNegative() && whole != *number)
        whole -= Decimal(1);
    return whole.abs().rounded(0);
}

// `direction` is a factor, −1 for back and 1 for ahead. From 15 June, 60 days back is two months
// and gives 15 April, while 45 days back is counted in days and gives 1 May. Zero is a multiple of
// 30 too and leaves the date as it is.
QDate MoveBy(const QDate& from, int days, int direction)
{
    if (days % 30 == 0)
        return from.addMonths(direction * (days / 30));
    // The cast comes before the product, so that it is worked out in 64 bits.
    return from.addDays(qint64(direction) * days);
}

// All the dates start from the one `today` passed in, so a run that crosses midnight keeps a
// consistent set. With 30 in both fields, 15 June gives a span from 15 May to 15 July and a
// cut-off of 15 May.
ObsoleteDates ObsoleteQueryDates(const QDate& today, const ObsoleteFilters& filters)
{
    ObsoleteDates d;
    d.today = today;
    d.spanStart = MoveBy(today, filters.consumptionDays, -1);
    d.spanEnd = MoveBy(today, filters.consumptionDays, 1);
    d.cutOff = MoveBy(today, filters.minimumDays, -1);
    return d;
}

// No condition on stock or date appears here; ReadObsoleteMaterial applies both to each row. The
// joins are inner ones, so an item without a row in ENGAITDT or CSTACITM for the company and unit
// does not come back. ORDER BY goes by position, so family and item code must stay the first two
// columns, and the reader finds the columns by their aliases.
QString ObsoleteMaterialSql(const QString& company, const QString& unit, const ObsoleteFilters& f)
{
    return QStringLiteral(
               " SELECT ENGAITCD.AITCD_COMMC_CODE    AS FAMILIA,"
               "        ENGAITCD.AITCD_COD_ITEM      AS COD_ITEM,"
               "        ENGAITCD.AITCD_DESCRICAO     AS DESCRICAO, "
               "        ENGAITCD.AITCD_UNID_MEDIDA   AS UNID_MEDIDA, "
               "        ENGAITDT.AITDT_PROCEDENCIA   AS PROCEDENCIA, "
               "        ENGAITDT.AITDT_REV_DESC      AS REV_DESC,"
               "        ADMVESTR.DATA_ULT_MOV_ITEM   AS DATA_ULT_MOV_ITEM,"
               "        ADMVESTR.QTD_ESTOQUE_ITEM    AS QTD_ESTOQUE,"
               "        CSTACITM.ACITM_VALOR_TOT_01  AS VALOR_ESTQ_01 "
               " FROM ADMVESTR, CSTACITM, ENGAITDT, ENGAITCD "
               " WHERE ADMVESTR.EMPRESA     = ") +
           ReadLiteral(company) + QStringLiteral("   AND  ADMVESTR.UNIDADE     = ") + ReadLiteral(unit) +
           QStringLiteral("   AND  ADMVESTR.CODIGO_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COMMC_CODE"), f.family) +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COD_ITEM"), f.item) +
           QStringLiteral("   AND  ENGAITDT.AITDT_EMPRESA  = ADMVESTR.EMPRESA "
                          "   AND  ENGAITDT.AITDT_UNIDADE  = ADMVESTR.UNIDADE "
                          "   AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                          "   AND  CSTACITM.ACITM_EMPRESA  = ADMVESTR.EMPRESA "
                          "   AND  CSTACITM.ACITM_UNIDADE  = ADMVESTR.UNIDADE "
                          "   AND  CSTACITM.ACITM_COD_ITEM = ADMVESTR.CODIGO_ITEM "
                          " ORDER BY 1,2 ");
}

QString ForecastConsumptionSql(const QString& company, const QString& unit, const ObsoleteFilters& f,
                               const ObsoleteDates& dates)
{
    // Both kinds are added inside a single SUM, which keeps the statement at the two columns
    // ReadSums expects: the code first, the sum second.
    QString sum;
    if (f.firm && f.planned)
        sum = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP + VIEWQXCONS.CONSUMOFUTF)");
    else if (f.firm)
        sum = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTF)");
    else
        sum = QStringLiteral("SUM(VIEWQXCONS.CONSUMOFUTP)");
    return QStringLiteral("SELECT VIEWQXCONS.COD_ITEM AS COD_ITEM, ") + sum +
           QStringLiteral(" AS TOTCONSUMOPREV FROM") + CandidateTables() + QStringLiteral(", VIEWQXCONS WHERE") +
           CandidateConditions(company, unit, f, dates) + ConsumptionJoin() + QStringLiteral(" AND VIEWQXCONS.DATA <= ") +
           DateKeyLiteral(dates.spanEnd) + QStringLiteral(" GROUP BY VIEWQXCONS.COD_ITEM");
}

// The start day is excluded and today included, so a span from 15 May to 15 June counts movements
// from 16 May on. Code and sum must stay the first and second columns for ReadSums.
QString PastConsumptionSql(const QString& company, const QString& unit, const ObsoleteFilters& f,
                           const ObsoleteDates& dates)
{
    return QStringLiteral("SELECT VIEWQXCONS.COD_ITEM AS COD_ITEM, SUM(VIEWQXCONS.CONSUMO) AS TOTCONSUMO FROM") +
           CandidateTables() + QStringLiteral(", VIEWQXCONS WHERE") + CandidateConditions(company, unit, f, dates) +
           ConsumptionJoin() + QStringLiteral(" AND VIEWQXCONS.DATA > ") + DateKeyLiteral(dates.spanStart) +
           QStringLiteral(" AND VIEWQXCONS.DATA <= ") + DateKeyLiteral(dates.today) +
           QStringLiteral(" GROUP BY VIEWQXCONS.COD_ITEM");
}

// ReadObsoleteMaterial reads these columns by position, so their order is fixed; the sequence in
// column 1 only serves the ordering. ENGAITDT is joined twice, and without the test on COMP's
// revision the products that use other revisions of the item would be listed too. The rows are
// appended as they arrive, so this ORDER BY is also the order of each item's list of products.
QString WhereUsedSql(const QString& company, const QString& unit, const ObsoleteFilters& f, const ObsoleteDates& dates)
{
    // COMP is the item's own row of the company and unit, which holds its current
    // revision; PROD and PRODITEM are the product's.
    return QStringLiteral("SELECT ENGAESTE.AESTE_COD_COMP AS COD_COMP, ENGAESTE.AESTE_SEQUENCIA,"
                          " ENGAESTE.AESTE_COD_PRODUTO, ENGAESTE.AESTE_REV_PRODUTO, ENGAESTE.AESTE_QNT_UTIL,"
                          " ENGAESTE.AESTE_UM_PROJETO, PRODITEM.AITCD_DESCRICAO, PRODITEM.AITCD_UNID_MEDIDA,"
                          " PROD.AITDT_PROCEDENCIA FROM") +
           CandidateTables() +
           QStringLiteral(", ENGAITDT COMP, ENGAESTE, ENGAITDT PROD, ENGAITCD PRODITEM WHERE") +
           CandidateConditions(company, unit, f, dates) +
           QStringLiteral(" AND COMP.AITDT_EMPRESA = ADMVESTR.EMPRESA AND COMP.AITDT_UNIDADE = ADMVESTR.UNIDADE"
                          " AND COMP.AITDT_COD_ITEM = ADMVESTR.CODIGO_ITEM"
                          " AND ENGAESTE.AESTE_COD_COMP = ADMVESTR.CODIGO_ITEM"
                          " AND ENGAESTE.AESTE_REV_COMP = COMP.AITDT_REV_DESC"
                          " AND PROD.AITDT_EMPRESA = ADMVESTR.EMPRESA AND PROD.AITDT_UNIDADE = ADMVESTR.UNIDADE"
                          " AND PROD.AITDT_COD_ITEM = ENGAESTE.AESTE_COD_PRODUTO"
                          " AND PRODITEM.AITCD_COD_ITEM = PROD.AITDT_COD_ITEM"
                          " ORDER BY ENGAESTE.AESTE_COD_COMP, ENGAESTE.AESTE_SEQUENCIA,"
                          " ENGAESTE.AESTE_COD_PRODUTO, ENGAESTE.AESTE_REV_PRODUTO");
}

std::optional<QDate> LastMovementBefore(QStringView stored, const QDate& cutOff)
{
    // The length test must come before the slices below, which count on eight characters.
    const QStringView text = stored.trimmed();
    if (text.size() != 8)
        return std::nullopt;
    // QChar::isDigit also accepts the decimal digits of other scripts, hence the extra limit to
    // ASCII.
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    // Eight digits need not be a date: "00000000" gets this far and is turned away as invalid.
    const QDate date(text.first(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
    // The cut-off day itself does not pass: with a cut-off of 15 May, a movement on 14 May counts
    // and one on 15 May does not.
    if (!date.isValid() || date >= cutOff)
        return std::nullopt;
    return date;
}

QStringList ObsoleteItemCells(const ObsoleteItem& item)
{
    // The list is made at full size first, so cells can be set by column number. Revision is not
    // set for an item and stays empty.
    QStringList cells(ObsoleteCol::Count);
    cells[ObsoleteCol::Family] = item.family;
    cells[ObsoleteCol::Item] = item.item;
    cells[ObsoleteCol::Description] = item.description;
    cells[ObsoleteCol::Origin] = item.origin;
    cells[ObsoleteCol::UnitOfMeasure] = item.unitOfMeasure;
    cells[ObsoleteCol::Stock] = FormatNumber(item.stock, kQuantityPattern);
    cells[ObsoleteCol::Days] = FormatNumber(Decimal(item.days), kDaysShown);
    const QString date = item.lastMovement.trimmed();
    // Turns the stored text round by position: "20230514" becomes "14/05/2023". The hidden key
    // keeps the stored form, which sorts by date even as text.
    cells[ObsoleteCol::LastMovement] = date.mid(6, 2) + u'/' + date.mid(4, 2) + u'/' + date.left(4);
    cells[ObsoleteCol::Forecast] = FormatNumber(item.forecast, kQuantityPattern);
    cells[ObsoleteCol::Past] = FormatNumber(item.past, kQuantityPattern);
    cells[ObsoleteCol::Value] = FormatNumber(item.value, kValueShown);
    cells[ObsoleteCol::StockKey] = FormatNumber(item.stock, kQuantityKey);
    cells[ObsoleteCol::DaysKey] = FormatNumber(Decimal(item.days), kDaysKey);
    cells[ObsoleteCol::LastMovementKey] = item.lastMovement;
    cells[ObsoleteCol::ForecastKey] = FormatNumber(item.forecast, kQuantityKey);
    cells[ObsoleteCol::PastKey] = FormatNumber(item.past, kQuantityKey);
    cells[ObsoleteCol::ValueKey] = FormatNumber(item.value, kValueKey);
    return cells;
}

QStringList WhereUsedCells(const WhereUsedRow& row)
{
    // A product row borrows the item's columns: Stock holds the quantity used in the structure and
    // Days the unit of that quantity. The hidden keys stay empty, so these rows carry nothing to
    // be sorted by.
    QStringList cells(ObsoleteCol::Count);
    cells[ObsoleteCol::Item] = row.product;
    cells[ObsoleteCol::Revision] = row.revision;
    cells[ObsoleteCol::Description] = row.description;
    cells[ObsoleteCol::Origin] = row.origin;
    cells[ObsoleteCol::UnitOfMeasure] = row.unitOfMeasure;
    cells[ObsoleteCol::Stock] = FormatNumber(row.quantity, kQuantityPattern);
    cells[ObsoleteCol::Days] = row.quantityUnit;
    return cells;
}

ObsoleteRead ReadObsoleteMaterial(DbConnection& db, DbConnection& mainSource, const QString& company, const QString& unit,
                                  const ObsoleteFilters& filters, const ObsoleteDates& dates,
                                  const std::function<void(const ObsoleteItem&)>& sink)
{
    ObsoleteRead result;
    QHash<QString, Decimal> forecast, past;
    // The two reads share one try: if the forecast fails, the past consumption is not read at all,
    // while a failure of the second leaves the forecast in place. Errors of the where-used and
    // main statements are not caught here and reach the caller.
    try {
        forecast = ReadSums(db, ForecastConsumptionSql(company, unit, filters, dates));
        past = ReadSums(db, PastConsumptionSql(company, unit, filters, dates));
    } catch (const AppError& e) {
        // "No current record" is taken as no consumption and is not reported.
        if (e.number() != ErrNo::NoCurrentRecord)
            result.consumptionError = e;
    }
    QHash<QString, std::vector<WhereUsedRow>> uses;
    if (filters.whereUsed) {
        DbReader w = db.read(WhereUsedSql(company, unit, filters, dates));
        for (; !w.eof(); w.moveNext()) {
            // The values follow the field order of WhereUsedRow, not that of the statement, which
            // is why column 8 comes before column 7.
            WhereUsedRow row{w.text(2), w.text(3), w.text(6), w.text(8), w.text(7), QuantityAt(w, 4), w.text(5)};
            uses[Key(w.textView(0))].push_back(std::move(row));
        }
    }

    DbReader r = mainSource.readLong(ObsoleteMaterialSql(company, unit, filters));
    if (r.eof())
        return result;
    // Set before the row tests, so it tells that the ranges hold items even when none of them
    // passes and `sink` is never called.
    result.rowsCameBack = true;
    const int family = r.col(u"FAMILIA"), item = r.col(u"COD_ITEM"), description = r.col(u"DESCRICAO"),
              unitOfMeasure = r.col(u"UNID_MEDIDA"), origin = r.col(u"PROCEDENCIA"),
              lastMovement = r.col(u"DATA_ULT_MOV_ITEM"), stock = r.col(u"QTD_ESTOQUE"),
              value = r.col(u"VALOR_ESTQ_01");
    // One item serves the whole loop and is overwritten by the next passing row, so `sink` must
    // copy whatever it wants to keep.
    ObsoleteItem current;
    for (; !r.eof(); r.moveNext()) {
        // Most rows fail these two tests: they are made on the values as read, and only
        // the rows that pass are turned into exact decimals and texts.
        if (!(ToNumberDb(r.number(stock)) > 0))
            continue;
        const std::optional<QDate> moved = LastMovementBefore(r.textView(lastMovement), dates.cutOff);
        if (!moved)
            continue;
        const Decimal quantity = QuantityAt(r, stock);
        current.family = r.text(family);
        current.item = r.text(item);
        current.description = r.text(description);
        current.origin = r.text(origin);
        current.unitOfMeasure = r.text(unitOfMeasure);
        current.stock = quantity;
        current.lastMovement = r.textView(lastMovement).trimmed().toString();
        // Counts real calendar days, even where the cut-off was reckoned in months: with today 15
        // June and a movement on 14 May it gives 32.
        current.days = int(moved->daysTo(dates.today));
        current.value = ValueAt(r, value);
        const QString key = Key(current.item);
        current.forecast = forecast.value(key, Decimal(0));
        // The sign is dropped after the summing, so opposite bookings offset each other first: −12
        // and 2 give 10. The forecast keeps its sign.
        current.past = past.value(key, Decimal(0)).abs();
        // Without this, an item with no uses would keep the products of the item before it.
        current.uses.clear();
        if (filters.whereUsed) {
            // The list is moved out of the hash, not copied, which relies on an item code coming
            // up once per run. Using find avoids adding an empty entry for items without uses.
            if (auto it = uses.find(key); it != uses.end())
                current.uses = std::move(*it);
        }
        sink(current);
    }
    return result;
}
