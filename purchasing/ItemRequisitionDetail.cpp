/*
 * Builds the SQL for one item's open requisition instalments and supplier quotations, reads the
 * rows, and turns them into grid texts and prices. Rows are read by column position, so a select
 * list and the function reading it have to change together. An instalment goes from the statement
 * into a row struct, and from there into shown cells and sort keys. Quotations, their units of
 * measure and the additional-value catalogue are three separate reads: units are matched by a type
 * and code key, and PricesOf combines a quotation's values with the catalogue.
 */
#include "purchasing/ItemRequisitionDetail.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"
#include "platform/RowWalk.h"
#include "purchasing/CellTexts.h"

#include <cmath>

QString ItemOpenInstalmentsSql(const QString& company, const QString& unit, const QString& item)
{
    // NOT EXISTS compares company, unit and requisition number but no instalment, so a single
    // order line naming the requisition removes all of its instalments. A row whose quantity
    // difference is zero, negative or null fails the comparison and is left out too.
    return QStringLiteral(
               "SELECT SUPARCPC.ARCPC_RC           as RC,"
               "       SUPARCPC.ARCPC_PARCELA      as PARCELA,"
               "       SUPARCPC.ARCPC_DATA_NEC     as DATA_NEC,"
               "       SUPARCPC.ARCPC_QNT_REQ      as QNT_REQ,"
               "       SUPARCPC.ARCPC_QNT_ATENDIDA as QNT_ATENDIDA,"
               "       SUPARCCD.ARCCD_UM           as UM, "
               "       SUPARCCD.ARCCD_DATA_EFET    as DATA_EFET,"
               "       SUPARCCD.ARCCD_APLICACAO    as APLICACAO "
               " FROM  SUPARCCD, SUPARCPC "
               " WHERE SUPARCCD.ARCCD_COD_ITEM   = ") +
           SqlQuoted(item) + QStringLiteral(" ") + QStringLiteral("  AND  SUPARCCD.ARCCD_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  SUPARCCD.ARCCD_UNIDADE = ") +
           SqlQuoted(unit) +
           QStringLiteral(
               " "
               "  AND  SUPARCCD.ARCCD_EMPRESA = SUPARCPC.ARCPC_EMPRESA "
               "  AND  SUPARCCD.ARCCD_UNIDADE = SUPARCPC.ARCPC_UNIDADE "
               "  AND  SUPARCCD.ARCCD_RC      = SUPARCPC.ARCPC_RC "
               "  AND  (SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) > 0 "
               "  AND  NOT EXISTS (SELECT * FROM SUPAOCIT "
               " WHERE SUPARCCD.ARCCD_EMPRESA = SUPAOCIT.AOCIT_EMPRESA "
               "  AND  SUPARCCD.ARCCD_UNIDADE = SUPAOCIT.AOCIT_UNIDADE "
               "  AND  SUPARCCD.ARCCD_RC      = SUPAOCIT.AOCIT_RC ) ");
}

namespace {

// Empty text, blanks alone and exactly eight zeros all mean that there is no effective date.
bool NotEffective(QStringView date) { return date.trimmed().isEmpty() || date == u"00000000"; }

}  // namespace

void ReadItemOpenInstalmentRow(const DbReader& r, ItemOpenInstalmentRow& row)
{
    // Positions follow the select list of ItemOpenInstalmentsSql, from 0 for RC to 7 for
    // APLICACAO. A column inserted in the middle there shifts every later index here.
    AssignText(row.requisition, r.textView(0));
    AssignText(row.instalment, r.textView(1));
    AssignText(row.needed, r.textView(2));
    row.requested = DecimalAt(r, 3);
    row.attended = DecimalAt(r, 4);
    AssignText(row.unitOfMeasure, r.textView(5));
    AssignText(row.effective, r.textView(6));
    AssignText(row.application, r.textView(7));
}

void ItemOpenInstalmentCells(const ItemOpenInstalmentRow& row, QString (&cells)[OpenInstalmentCol::Count])
{
    using namespace OpenInstalmentCol;
    // These texts are static because the function runs once per row; they are built on the first
    // call and reused afterwards.
    static const QString qtyPattern = QStringLiteral("###,###,##0.000");
    static const QString qtyKey = QStringLiteral("########0.000");
    static const QString noDate(10, u' ');
    // As text, eight zeros sort before a real "YYYYMMDD", so rows without an effective date stay
    // together at one end of the sorted column.
    static const QString noDateKey = QStringLiteral("00000000");
    const bool none = NotEffective(row.effective);
    AssignText(cells[Requisition], row.requisition);
    AssignText(cells[Instalment], row.instalment);
    AssignStoredDate(cells[Needed], row.needed);
    AssignNumber(cells[Requested], row.requested, qtyPattern);
    AssignNumber(cells[Attended], row.attended, qtyPattern);
    AssignText(cells[UnitOfMeasure], row.unitOfMeasure);
    if (none)
        AssignText(cells[Effective], noDate);
    else
        AssignStoredDate(cells[Effective], row.effective);
    AssignText(cells[Application], row.application);
    // The keys hold the stored form because "YYYYMMDD" sorts by time as plain text. The shown form
    // does not: "02/01/2025" would come before "31/12/2024".
    AssignText(cells[NeededKey], row.needed);
    // The key pattern has no thousands grouping, so 1234.5 is keyed without the separator its
    // shown cell carries.
    AssignNumber(cells[RequestedKey], row.requested, qtyKey);
    AssignNumber(cells[AttendedKey], row.attended, qtyKey);
    AssignText(cells[EffectiveKey], none ? noDateKey : row.effective);
}

QString ItemOpenInstalmentsTotalText(const ItemOpenInstalmentsTotal& total)
{
    return FormatNumber(total.balance, QStringLiteral("###,##0.000"));
}

QString ItemQuotationsSql(const QString& company, const QString& unit, const QString& item)
{
    QString sql = QStringLiteral(" SELECT SUPAITFR.AITFR_TIPO_EMPR    AS TFORNECEDOR,"
                                 "        SUPAITFR.AITFR_FORN         AS FORNECEDOR,"
                                 "        SUPAEMPR.AEMPR_NOME_ABREV   AS NOMEFORN,"
                                 "        SUPAITFR.AITFR_DT_ULT_COTA  AS DT_ULT_COTA,"
                                 "        SUPAITFR.AITFR_PZ_ULT_ENTR  AS PZ_ULT_ENTR,"
                                 "        SUPAITFR.AITFR_QUANTIDADE   AS QUANTIDADE, "
                                 "        SUPAITFR.AITFR_MOED_ULT_COT AS MOED_ULT_COT, "
                                 "        SUPAITFR.AITFR_VLR_ULT_COTA AS VLR_ULT_COTA, "
                                 "        SUPAITFR.AITFR_COND_PAG     AS COND_PAG, "
                                 "        SUPAITFR.AITFR_ITEM_FORN    AS ITEM_FORN,");
    // Both %1 marks take the number padded to two digits, so n = 3 adds AITFR_VALOR_03 AS VALOR_03
    // and a comma. The tenth column is written by hand below because it ends the list and must
    // have no comma.
    for (int n = 1; n <= 9; ++n)
        sql += QStringLiteral("        SUPAITFR.AITFR_VALOR_%1     AS VALOR_%1, ").arg(n, 2, 10, QLatin1Char('0'));
    // The join drops a record whose supplier has no row in SUPAEMPR. ORDER BY 4 means the fourth
    // selected column, DT_ULT_COTA, so moving columns in the list would change the sort.
    sql += QStringLiteral(
               "        SUPAITFR.AITFR_VALOR_10     AS VALOR_10 "
               " FROM SUPAITFR, SUPAEMPR "
               " WHERE SUPAITFR.AITFR_EMPRESA  = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  SUPAITFR.AITFR_UNIDADE  = ") +
           SqlQuoted(unit) + QStringLiteral(" ") + QStringLiteral("  AND  SUPAITFR.AITFR_ITEM     = ") +
           SqlQuoted(item) +
           QStringLiteral(
               " "
               "  AND  SUPAITFR.AITFR_TIPO_EMPR = SUPAEMPR.AEMPR_TIPO "
               "  AND  SUPAITFR.AITFR_FORN      = SUPAEMPR.AEMPR_CODIGO "
               " ORDER BY 4 DESC ");
    return sql;
}

QString QuotationUnitsSql(const QString& company, const QString& unit, const QString& item)
{
    // A supplier can come back several times, once for each matching pair of requisition line and
    // quotation. The row order alone decides which unit ReadQuotationUnits keeps.
    return QStringLiteral(
               "SELECT SUPACOLE.ACOLE_TIPO_EMPR AS TFORNECEDOR, SUPACOLE.ACOLE_COD_EMPR AS FORNECEDOR,"
               " ARCCD_UM AS UNIDMEDIDA FROM SUPARCCD, SUPACOLE "
               " WHERE SUPARCCD.ARCCD_EMPRESA  = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  SUPARCCD.ARCCD_UNIDADE  = ") +
           SqlQuoted(unit) + QStringLiteral(" ") + QStringLiteral("  AND  SUPARCCD.ARCCD_COD_ITEM = ") +
           SqlQuoted(item) +
           QStringLiteral(
               " "
               "  AND  SUPARCCD.ARCCD_EMPRESA = SUPACOLE.ACOLE_EMPRESA "
               "  AND  SUPARCCD.ARCCD_UNIDADE = SUPACOLE.ACOLE_UNIDADE "
               "  AND  SUPARCCD.ARCCD_RC      = SUPACOLE.ACOLE_RC "
               // The first of a supplier gives its unit: of two requests back the same
               // day, that of the later requisition, on every database.
               " ORDER BY ACOLE_DATA_RET DESC, SUPACOLE.ACOLE_RC DESC ");
}

namespace {
// A partner key compared as the database compares it: without trailing blanks.
QString SupplierKey(QStringView type, QStringView code)
{
    // The bar keeps the two parts apart: type "1" with code "23" and type "12" with code "3" would
    // otherwise both give "123". A lookup in the map of ReadQuotationUnits has to build its key in
    // this same form.
    QString key = WithoutTrailingBlanks(type.toString());
    key += u'|';
    key += WithoutTrailingBlanks(code.toString());
    return key;
}
}  // namespace

QHash<QString, QString> ReadQuotationUnits(DbConnection& db, const QString& company, const QString& unit,
                                           const QString& item)
{
    QHash<QString, QString> units;
    for (DbReader r = db.read(QuotationUnitsSql(company, unit, item)); !r.eof(); r.moveNext()) {
        // The latest quotation came first.
        const QString key = SupplierKey(r.textView(0), r.textView(1));
        // QHash::insert replaces an existing value, so without this test the oldest quotation
        // would win. With "KG" returned on 20240310 and "UN" on 20240105 for one supplier, "KG" is
        // kept.
        if (!units.contains(key))
            units.insert(key, r.text(2));
    }
    return units;
}

QString AdditionalValueCatalogueSql()
{
    return QStringLiteral("SELECT ADVAL_LINHA,ADVAL_DESCRICAO,ADVAL_INCR_UNI,ADVAL_INCR_PRZ FROM GRLADVAL ORDER BY 1 ");
}

AdditionalValueCatalogue ReadAdditionalValueCatalogue(DbConnection& db)
{
    // All ten entries start untitled with both flags off, and a line skipped below leaves its
    // entry that way. If two rows give the same line number, the one read later overwrites the
    // earlier.
    AdditionalValueCatalogue catalogue;
    for (DbReader r = db.read(AdditionalValueCatalogueSql()); !r.eof(); r.moveNext()) {
        const QString title = WithoutTrailingBlanks(r.text(1));
        if (title.trimmed().isEmpty())
            continue;
        const double line = std::floor(ToNumberDb(r.number(0)));
        if (line < 1 || line > 10)
            continue;
        AdditionalValueLine& l = catalogue[size_t(line) - 1];
        l.title = title;
        // Only an exact "S" turns a flag on.
        l.cash = r.text(2) == u"S";
        l.term = r.text(3) == u"S";
    }
    return catalogue;
}

QuotationPrices PricesOf(const Decimal& value, const std::array<Decimal, 10>& additional,
                         const AdditionalValueCatalogue& catalogue)
{
    // Both prices start from the quoted value and grow separately. With a value of 100, a first
    // additional of 5 flagged for cash only and a second of 2 flagged for both, cash is 107 and
    // term is 102.
    QuotationPrices p{value, value};
    for (size_t n = 0; n < catalogue.size(); ++n) {
        // An untitled entry adds to neither price, even if a caller hands in a catalogue with its
        // flags set.
        if (catalogue[n].title.isEmpty())
            continue;
        if (catalogue[n].cash)
            p.cash += additional[n];
        if (catalogue[n].term)
            p.term += additional[n];
    }
    return p;
}

bool ReadItemOpenInstalments(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                             const std::function<void(const ItemOpenInstalmentRow&)>& row)
{
    // The callback receives a row that the next record overwrites, so it has to copy whatever it
    // wants to keep.
    return WalkRows<ItemOpenInstalmentRow>(db, ItemOpenInstalmentsSql(company, unit, item), ReadItemOpenInstalmentRow,
                                           row);
}

bool ReadItemQuotations(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                        const std::function<void(const ItemQuotationRow&)>& row)
{
    // The select list's positions (ItemQuotationsSql).
    return WalkRows<ItemQuotationRow>(
        db, ItemQuotationsSql(company, unit, item),
        [](const DbReader& r, ItemQuotationRow& q) {
            q.supplierType = r.text(0);
            q.supplier = r.text(1);
            q.supplierName = r.text(2);
            q.quoted = r.text(3);
            q.lead = DecimalAt(r, 4);
            q.quantity = DecimalAt(r, 5);
            q.currency = r.text(6);
            q.value = DecimalAt(r, 7);
            q.paymentTerm = r.text(8);
            q.supplierItem = r.text(9);
            // VALOR_01 is column 10 and VALOR_10 is column 19. Index n here therefore belongs to
            // catalogue entry n, which is the pairing PricesOf relies on.
            for (int n = 0; n < 10; ++n)
                q.additional[size_t(n)] = DecimalAt(r, 10 + n);
        },
        row);
}
