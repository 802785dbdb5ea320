/*
 * Builds the item lookup's SELECT and decides which box of the calling screen takes the chosen
 * code. The statement starts from the items of one company and unit; each check-box pair and typed
 * filter then adds one AND condition or nothing. The target is decided from names alone, by
 * testing words from the most specific to the least.
 */
#include "dialogs/ItemSearch.h"

#include "common/SqlLiterals.h"

namespace {

// The condition of a check-box pair: its EXISTS or NOT EXISTS over the related
// table, whose inner conditions close the parenthesis.
QString RecordsCondition(const RecordsChoice& choice, const char* table, const char* inner)
{
    // Equal boxes ask for nothing: both ticked would cover items with and without records, which
    // is every item.
    if (choice.with == choice.without)
        return {};
    const QString opening =
        choice.with ? QStringLiteral(" AND EXISTS (SELECT 1 FROM ") : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ");
    return opening + QLatin1String(table) + u' ' + QLatin1String(inner);
}

// Chooses the comparison by what was typed. With width 2, a status of "A" compares equal to "A"
// and one blank, while "A%" goes to LIKE unpadded. The wildcard characters cannot be searched for
// literally, since either one switches to LIKE.
QString FilterCondition(const QString& typed, qsizetype minimumLength, const char* column, int width)
{
    if (typed.size() < minimumLength)
        return {};
    // Apostrophes turn to blanks after the length test, so a lone apostrophe in a one-character
    // filter still filters, by blanks.
    const QString text = QuotesToSpaces(typed);
    if (text.contains(u'%') || text.contains(u'_'))
        return QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" LIKE ") + SqlQuoted(text) +
               QStringLiteral(" ");
    // The last argument, true, also cuts: a text longer than the column is compared by its first
    // width characters.
    return QStringLiteral(" AND ") + QLatin1String(column) + QStringLiteral(" = ") +
           SqlQuoted(text.leftJustified(width, u' ', true)) + QStringLiteral(" ");
}

}  // namespace

QString ItemSearchSql(const ItemSearch& s, const QString& company, const QString& unit)
{
    // ReadItems takes these six columns by position, so a column added, removed or moved here must
    // be matched there. The first one is also the sort key.
    QString sql = QStringLiteral(
        "SELECT AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, AITDT_PROCEDENCIA, AITCD_UNID_MEDIDA, "
        "AITCD_STS_DOCUM FROM ENGAITCD, ENGAITDT ");
    sql += QStringLiteral(" WHERE  ENGAITDT.AITDT_EMPRESA  = ") + SqlQuoted(company) + QStringLiteral(" ");
    sql += QStringLiteral(" AND ENGAITDT.AITDT_UNIDADE  = ") + SqlQuoted(unit) + QStringLiteral(" ");
    // The inner conditions below refer to both tables of this join by name, so neither can be
    // given an alias without changing them.
    sql += QStringLiteral(" AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ");

    // Each inner text must end with the parenthesis that RecordsCondition opens. EXISTS keeps an
    // item to one row however many requisitions it has, which a join would not.
    sql += RecordsCondition(s.requisitions, "SUPARCCD",
                            " WHERE SUPARCCD.ARCCD_EMPRESA = ENGAITDT.AITDT_EMPRESA "
                            "  AND  SUPARCCD.ARCCD_UNIDADE = ENGAITDT.AITDT_UNIDADE "
                            "  AND  SUPARCCD.ARCCD_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) ");
    sql += RecordsCondition(s.purchaseOrders, "SUPAOCIT",
                            " WHERE SUPAOCIT.AOCIT_EMPRESA = ENGAITDT.AITDT_EMPRESA "
                            "  AND  SUPAOCIT.AOCIT_UNIDADE = ENGAITDT.AITDT_UNIDADE "
                            "  AND  SUPAOCIT.AOCIT_ITEM    = ENGAITDT.AITDT_COD_ITEM) ");
    sql += RecordsCondition(s.productionOrders, "CPRAOPSF",
                            " WHERE CPRAOPSF.AOPSF_EMPRESA  = ENGAITDT.AITDT_EMPRESA "
                            "  AND  CPRAOPSF.AOPSF_UNIDADE  = ENGAITDT.AITDT_UNIDADE "
                            "  AND  CPRAOPSF.AOPSF_COD_ITEM = ENGAITDT.AITDT_COD_ITEM) ");
    sql += RecordsCondition(s.salesOrders, "VNDAPEIT",
                            " WHERE VNDAPEIT.APEIT_EMPRESA  = ENGAITDT.AITDT_EMPRESA "
                            "  AND  VNDAPEIT.APEIT_UNIDADE  = ENGAITDT.AITDT_UNIDADE "
                            "  AND  VNDAPEIT.APEIT_COD_ITEM = ENGAITDT.AITDT_COD_ITEM) ");
    // Structures, routings and the virtual stock count in any company: an item is in
    // a structure as its product or as a component of any row.
    sql += RecordsCondition(s.structures, "ENGAESTE",
                            " WHERE ENGAESTE.AESTE_COD_PRODUTO = ENGAITCD.AITCD_COD_ITEM "
                            "  OR   ENGAESTE.AESTE_COD_COMP = ENGAITCD.AITCD_COD_ITEM) ");
    sql += RecordsCondition(s.receivingNotes, "ADMANRMI",
                            " WHERE ADMANRMI.ANRMI_EMPRESA  = ENGAITDT.AITDT_EMPRESA "
                            "  AND  ADMANRMI.ANRMI_UNIDADE  = ENGAITDT.AITDT_UNIDADE "
                            "  AND  ADMANRMI.ANRMI_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ) ");
    // The item code alone links these rows, without company or unit.
    sql += RecordsCondition(s.routings, "ENGAFOSC", " WHERE ENGAFOSC.AFOSC_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) ");
    sql += RecordsCondition(s.virtualStock, "VIEWQXESTQVIRT",
                            " WHERE VIEWQXESTQVIRT.COD_ITEM = ENGAITCD.AITCD_COD_ITEM) ");

    // The last number must be the column's width, for the padded comparison to fit what is stored.
    sql += FilterCondition(s.commodity, 2, "AITCD_COMMC_CODE", 10);
    sql += FilterCondition(s.code, 2, "AITCD_COD_ITEM", 16);
    sql += FilterCondition(s.description, 2, "AITCD_DESCRICAO", 55);
    sql += FilterCondition(s.procedencia, 1, "AITDT_PROCEDENCIA", 1);
    sql += FilterCondition(s.status, 1, "AITCD_STS_DOCUM", 2);
    return sql + QStringLiteral(" ORDER BY 1 ");
}

// Only two families of callers have a target. "frmGemQx01" is cut to "frmGemQx" and upper-cased to
// FRMGEMQX, a stock screen; a caller with any other prefix gets None whatever has the focus.
ItemTarget ItemTargetOf(const QString& callerName, const QString& focusedName)
{
    const QString prefix = callerName.left(8).toUpper();
    const bool stockScreen = prefix == u"FRMGEMQX";
    if (!stockScreen && prefix != u"FRMCEIQX")
        return ItemTarget::None;
    const auto has = [&focusedName](const char* word) { return focusedName.contains(QLatin1String(word)); };
    // Parameter boxes exist on the stock screens only; elsewhere such a name falls
    // through to the item rows.
    if (stockScreen && has("Param")) {
        // Parameter names are settled before the product test, so "txtParamProdutoFinal" is
        // ParameterTo and not ProductTo.
        if (has("Inicial"))
            return ItemTarget::ParameterFrom;
        if (has("Final"))
            return ItemTarget::ParameterTo;
        // A parameter box that is neither end gets nothing; it must not fall through to Item.
        return ItemTarget::None;
    }
    // Tested before the bare range words, because "txtProdutoInicial" holds both and belongs to
    // the product.
    if (has("Produto")) {
        if (has("Inicial"))
            return ItemTarget::ProductFrom;
        if (has("Final"))
            return ItemTarget::ProductTo;
        return ItemTarget::Product;
    }
    if (has("Inicial"))
        return ItemTarget::ItemFrom;
    if (has("Final"))
        return ItemTarget::ItemTo;
    // The fallback for these screens: any other focused name, even an empty one, sends the code to
    // the item box.
    return ItemTarget::Item;
}
