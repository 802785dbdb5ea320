/*
 * Lists stocked items whose code appears in ENGAESTE neither as product nor as component, and
 * turns them into text for display. One query built from the filters feeds a forward read; each
 * row gets its destination's name from a cache and goes straight to the caller's sink. Rows hold
 * views and a pointer rather than copies, so UnappliedCells is the step that makes texts a caller
 * can keep.
 */
#include "inventory/MaterialWithoutApplication.h"

#include "common/Format.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockParameters.h"

namespace {
const QString kStockKey = QStringLiteral("#######0.000");
}

// The joins are inner ones: a stocked item with no matching ENGAITDT or CSTADCIT row for the same
// company and unit is left out. Both NOT EXISTS tests compare the item code alone. ORDER BY 1,2
// means family, then item, so moving the first two columns changes the order; the aliases are what
// ReadUnappliedMaterial looks up.
QString UnappliedMaterialSql(const QString& company, const QString& unit, const UnappliedFilters& f)
{
    return QStringLiteral(
               " SELECT ENGAITCD.AITCD_COMMC_CODE    AS FAMILIA,"
               "        ENGAITCD.AITCD_COD_ITEM      AS COD_ITEM,"
               "        ENGAITCD.AITCD_DESCRICAO     AS DESCRICAO, "
               "        ENGAITCD.AITCD_UNID_MEDIDA   AS UNID_MEDIDA, "
               "        ENGAITDT.AITDT_PROCEDENCIA   AS PROCEDENCIA, "
               "        ADMVESIT.QTD_ESTOQUE_ITEM    AS QTD_ESTOQUE,"
               "        CSTADCIT.ADCIT_DESTINO       AS DESTINO "
               " FROM ADMVESIT, CSTADCIT, ENGAITDT, ENGAITCD "
               " WHERE ADMVESIT.EMPRESA     = ") +
           ReadLiteral(company) + QStringLiteral("   AND  ADMVESIT.UNIDADE     = ") + ReadLiteral(unit) +
           QStringLiteral("   AND  ADMVESIT.CODIGO_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COMMC_CODE"), f.family) +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COD_ITEM"), f.item) +
           QStringLiteral("   AND  ENGAITDT.AITDT_EMPRESA  = ADMVESIT.EMPRESA "
                          "   AND  ENGAITDT.AITDT_UNIDADE  = ADMVESIT.UNIDADE "
                          "   AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           RangeCondition(QStringLiteral("ENGAITDT.AITDT_PROCEDENCIA"), f.origin) +
           QStringLiteral("   AND  CSTADCIT.ADCIT_EMPRESA  = ADMVESIT.EMPRESA "
                          "   AND  CSTADCIT.ADCIT_UNIDADE  = ADMVESIT.UNIDADE "
                          "   AND  CSTADCIT.ADCIT_COD_ITEM = ADMVESIT.CODIGO_ITEM ") +
           RangeCondition(QStringLiteral("CSTADCIT.ADCIT_DESTINO"), f.destination) +
           QStringLiteral("   AND NOT EXISTS ( SELECT 1 FROM ENGAESTE "
                          "   WHERE AESTE_COD_PRODUTO = ENGAITCD.AITCD_COD_ITEM )"
                          "   AND NOT EXISTS ( SELECT * FROM ENGAESTE "
                          "   WHERE AESTE_COD_COMP = ENGAITCD.AITCD_COD_ITEM )"
                          " ORDER BY 1,2 ");
}

// Calls the lookup once per distinct code and answers repeats from the cache, including codes
// whose name came back blank.
const QString& DestinationNames::name(QStringView code)
{
    auto it = names_.constFind(code.toString());
    if (it == names_.constEnd()) {
        // An owned copy, so the key does not depend on the view's text while the lookup runs.
        const QString key = code.toString();
        it = names_.insert(key, lookup_(key));
    }
    return *it;
}

bool ReadUnappliedMaterial(DbConnection& db, const QString& company, const QString& unit, const UnappliedFilters& filters,
                           DestinationNames& names, const std::function<void(const UnappliedRow&)>& sink)
{
    DbReader r = db.read(UnappliedMaterialSql(company, unit, filters));
    // With no rows the sink is not called and false tells the caller there is nothing to show.
    if (r.eof())
        return false;
    const int family = r.col(u"FAMILIA"), item = r.col(u"COD_ITEM"), description = r.col(u"DESCRICAO"),
              unitOfMeasure = r.col(u"UNID_MEDIDA"), origin = r.col(u"PROCEDENCIA"), stock = r.col(u"QTD_ESTOQUE"),
              destination = r.col(u"DESTINO");
    for (; !r.eof(); r.moveNext()) {
        UnappliedRow row;
        row.destination = r.textView(destination);
        // The lookup may read the database: the other texts are taken after it.
        row.destinationName = &names.name(row.destination);
        // Taken again because the view used for the lookup may not outlast a database read.
        row.destination = r.textView(destination);
        row.family = r.textView(family);
        row.item = r.textView(item);
        row.description = r.textView(description);
        row.origin = r.textView(origin);
        row.unitOfMeasure = r.textView(unitOfMeasure);
        row.stock = QuantityAt(r, stock);
        // The views follow the reader's current row, so a sink must copy what it keeps before
        // returning.
        sink(row);
    }
    return true;
}

QString UnappliedStockText(const Decimal& stock) { return FormatNumber(stock, kQuantityPattern); }
QString UnappliedStockKey(const Decimal& stock) { return FormatNumber(stock, kStockKey); }

QStringList UnappliedCells(const UnappliedRow& row)
{
    // Sized up front so that each cell can be set by its column index.
    QStringList cells(UnappliedCol::Count);
    cells[UnappliedCol::Family] = row.family.toString();
    cells[UnappliedCol::Item] = row.item.toString();
    cells[UnappliedCol::Description] = row.description.toString();
    cells[UnappliedCol::Origin] = row.origin.toString();
    cells[UnappliedCol::UnitOfMeasure] = row.unitOfMeasure.toString();
    cells[UnappliedCol::Stock] = UnappliedStockText(row.stock);
    cells[UnappliedCol::Destination] = row.destination.toString();
    // A row without a name pointer gives an empty cell.
    cells[UnappliedCol::DestinationName] = row.destinationName ? *row.destinationName : QString();
    cells[UnappliedCol::StockKey] = UnappliedStockKey(row.stock);
    return cells;
}

QString DestinationChooserSql()
{
    return QStringLiteral("SELECT ADEST_CODIGO AS CODIGO, ADEST_DESCRICAO AS NOME FROM GRLADEST ORDER BY 1 ");
}
