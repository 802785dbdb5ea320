/*
 * Builds the receipts statement for one of two models and turns its ordered rows into grid rows
 * with a figure per level. The statement puts the two model-dependent columns under the same
 * names, VAR1 and VAR2, so one reading loop serves both models. The loop passes over the records
 * once: a change of supplier or item code closes the running level, hands its result to the sink
 * and opens the next one. This relies on the statement's order by supplier and item. The line
 * figures and the level figures come from the same rating functions.
 */
#include "purchasestats/SupplierPerformance.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"

namespace {
const QString kPercentPattern = QStringLiteral("##,###,##0.00");
const QString kQuantityPattern = QStringLiteral("##,###,##0.000");
const QString kDaysPattern = QStringLiteral("##,###,##0");

// The sums of one level (a supplier or an item) and the row its result goes to.
struct Level {
    // −1 stands for a level without a grid row, as before the first record or when item rows are
    // off; its result is then not handed over.
    int row = -1;
    Decimal received;
    Decimal accepted;
    long long delay = 0;
    long long lines = 0;

    // Takes the figures of both models; those the running model doesn't use arrive as 0 and leave
    // their sums at 0.
    void add(const Decimal& r, const Decimal& a, long long d)
    {
        received += r;
        accepted += a;
        delay += d;
        ++lines;
    }
    QString result(PerformanceModel model) const
    {
        return model == PerformanceModel::Quality ? QualityPercent(received, accepted) : DelayMean(delay, lines);
    }
};

// Surrounding blanks are dropped first; a text that isn't a whole number counts as 0.
long long DateNumber(QStringView text)
{
    bool ok = false;
    const long long n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}
}  // namespace

QString SupplierPerformanceSql(const QString& company, const QString& unit, const PerformanceFilters& f,
                               PerformanceModel model)
{
    const bool delay = model == PerformanceModel::Delay;
    QString sql = QStringLiteral(" SELECT ADMANRMC.ANRMC_FORNECEDOR   AS FORNECEDOR,"
                                 "        SUPAEMPR.AEMPR_NOME_ABREV   AS NOME_ABREV,"
                                 "        ADMANRMI.ANRMI_COD_ITEM     AS COD_ITEM,"
                                 "        ENGAITCD.AITCD_DESCRICAO    AS DESCITEM, "
                                 "        ADMANRMC.ANRMC_NUM_NRM      AS NUM_NRM, "
                                 "        ADMANRMI.ANRMI_LINHA_NRM    AS LINHA_NRM, ");
    // The instalment table joins in for the delay model alone, so the quality model also keeps
    // lines that have no instalment.
    if (delay)
        sql += QStringLiteral("        SUPAOCPC.AOCPC_DATA_CONT    AS VAR1, "
                              "        SUPAOCPC.AOCPC_DATA_PREV    AS VAR2 "
                              " FROM ADMANRMC, SUPAEMPR, ADMANRMI, SUPAOCPC, ENGAITCD ");
    else
        sql += QStringLiteral("        ADMANRMI.ANRMI_QTD_RECEBIDA AS VAR1, "
                              "        ADMANRMI.ANRMI_QTD_ACEITA   AS VAR2 "
                              " FROM ADMANRMC, SUPAEMPR, ADMANRMI, ENGAITCD ");
    sql += QStringLiteral(" WHERE ADMANRMC.ANRMC_EMPRESA     = ") + SqlQuoted(company) + QStringLiteral(" ") +
           QStringLiteral("  AND  ADMANRMC.ANRMC_UNIDADE     = ") + SqlQuoted(unit) + QStringLiteral(" ");
    // A blank bound adds no condition. The bounds compare as texts, which works because "YYYYMMDD"
    // sorts in date order.
    if (!f.arrivalFrom.trimmed().isEmpty())
        sql += QStringLiteral("  AND  ADMANRMC.ANRMC_DATA_CHE >= ") + SqlQuoted(QuotesToSpaces(f.arrivalFrom)) +
               QStringLiteral(" ");
    if (!f.arrivalTo.trimmed().isEmpty())
        sql += QStringLiteral("  AND  ADMANRMC.ANRMC_DATA_CHE <= ") + SqlQuoted(QuotesToSpaces(f.arrivalTo)) +
               QStringLiteral(" ");
    sql += QStringLiteral("  AND  ADMANRMC.ANRMC_TIPO        = 'F' ") +
           QStringLiteral("  AND  ADMANRMC.ANRMC_FORNECEDOR >= ") + SqlQuoted(QuotesToSpaces(f.supplierFrom)) +
           QStringLiteral(" ") + QStringLiteral("  AND  ADMANRMC.ANRMC_FORNECEDOR <= ") +
           SqlQuoted(QuotesToSpaces(f.supplierTo)) + QStringLiteral(" ") +
           QStringLiteral(
               "  AND  SUPAEMPR.AEMPR_TIPO     = ADMANRMC.ANRMC_TIPO "
               "  AND  SUPAEMPR.AEMPR_CODIGO   = ADMANRMC.ANRMC_FORNECEDOR"
               "  AND  ADMANRMI.ANRMI_EMPRESA  = ADMANRMC.ANRMC_EMPRESA "
               "  AND  ADMANRMI.ANRMI_UNIDADE  = ADMANRMC.ANRMC_UNIDADE"
               "  AND  ADMANRMI.ANRMI_NUM_NRM  = ADMANRMC.ANRMC_NUM_NRM "
               "  AND  ADMANRMI.ANRMI_TIPO     = 'C'");
    // All six key parts must match, so that a line meets its own instalment and not another one of
    // the same order.
    if (delay)
        sql += QStringLiteral("  AND  SUPAOCPC.AOCPC_EMPRESA  = ADMANRMI.ANRMI_EMPRESA "
                              "  AND  SUPAOCPC.AOCPC_UNIDADE  = ADMANRMI.ANRMI_UNIDADE "
                              "  AND  SUPAOCPC.AOCPC_TIPO_OC  = ADMANRMI.ANRMI_TIPO_OC "
                              "  AND  SUPAOCPC.AOCPC_OC       = ADMANRMI.ANRMI_OC "
                              "  AND  SUPAOCPC.AOCPC_LINHA_OC = ADMANRMI.ANRMI_LINHA_OC "
                              "  AND  SUPAOCPC.AOCPC_PARCELA  = ADMANRMI.ANRMI_PARCELA ");
    // The numbers are positions in the select list: supplier, item, note, line. A column inserted
    // among the first six would change the order the reading loop depends on.
    sql += QStringLiteral("  AND  ENGAITCD.AITCD_COD_ITEM = ADMANRMI.ANRMI_COD_ITEM "
                          " ORDER BY 1,3,5,6 ");
    return sql;
}

QString PerformanceSupplierChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(
               " SELECT DISTINCT SUPAEMPR.AEMPR_CODIGO AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME FROM "
               "SUPAEMPR "
               " WHERE SUPAEMPR.AEMPR_TIPO = 'F' "
               "  AND  EXISTS (SELECT * FROM ADMANRMC "
               " WHERE ADMANRMC.ANRMC_EMPRESA    = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  ADMANRMC.ANRMC_UNIDADE    = ") +
           SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral(
               "  AND  ADMANRMC.ANRMC_TIPO       = SUPAEMPR.AEMPR_TIPO "
               "  AND  ADMANRMC.ANRMC_FORNECEDOR = SUPAEMPR.AEMPR_CODIGO) "
               " ORDER BY 1 ");
}

QString QualityPercent(const Decimal& received, const Decimal& accepted)
{
    // Tested first, so a zero quantity never becomes the divisor below, and accepting more than
    // was received stays at 100: 30 accepted of 20 received gives 100,00.
    if (received.isZero() || received <= accepted)
        return FormatNumber(Decimal(100), kPercentPattern);
    if (accepted.isZero())
        return FormatNumber(Decimal(0), kPercentPattern);
    // 5 accepted of 8 received gives 100 × 5 ÷ 8 = 62,50.
    return FormatNumber(Decimal(100.0 * accepted.toDouble() / received.toDouble()), kPercentPattern);
}

long long DateNumberDelay(QStringView contractual, QStringView expected)
{
    // Positive when the contractual date is the later one: 20240315 against 20240310 gives 5, the
    // other way round −5.
    return DateNumber(contractual) - DateNumber(expected);
}

QString DelayMean(long long sum, long long lines)
{
    // A level without lines shows 0 instead of dividing by zero.
    if (lines == 0)
        return FormatNumber(Decimal(0), kDaysPattern);
    // Divided as doubles to keep the fraction until formatting: a sum of 7 over 2 lines reaches
    // the pattern as 3.5, not 3.
    return FormatNumber(Decimal(double(sum) / double(lines)), kDaysPattern);
}

QString StoredDateShown(QStringView d)
{
    const QString t = d.toString();
    // "20240315" is cut into 15, 03 and 2024 and shown as 15/03/2024.
    return t.mid(6, 2) + u'/' + t.mid(4, 2) + u'/' + t.left(4);
}

bool ReadSupplierPerformance(DbConnection& db, const QString& decimalSeparator, const QString& sql,
                             const PerformanceOptions& options, const PerformanceSink& sink)
{
    DbReader record = db.read(sql);
    // Without records the sink receives no call at all.
    if (record.eof())
        return false;
    const int cSupplier = record.col(u"FORNECEDOR"), cName = record.col(u"NOME_ABREV"),
              cItem = record.col(u"COD_ITEM"), cDescription = record.col(u"DESCITEM"),
              cNrm = record.col(u"NUM_NRM"), cLine = record.col(u"LINHA_NRM"), cVar1 = record.col(u"VAR1"),
              cVar2 = record.col(u"VAR2");
    const bool quality = options.model == PerformanceModel::Quality;
    Level supplier, item;
    QString supplierKey, itemKey;
    // The keys start out empty, so a first record with an empty supplier code would look like a
    // continuation; this flag makes it open a level all the same.
    bool first = true;
    const auto closeItem = [&] {
        if (options.itemRows && item.row >= 0)
            sink.setResult(item.row, item.result(options.model));
        // Reset even when no item row exists, or the next item would start with this one's sums.
        item = Level();
    };
    // Closes the item too, since it ends with its supplier. On the first record both row numbers
    // are still −1, so no result is written.
    const auto closeSupplier = [&] {
        closeItem();
        if (supplier.row >= 0)
            sink.setResult(supplier.row, supplier.result(options.model));
        supplier = Level();
    };
    for (; !record.eof(); record.moveNext()) {
        const QString supplierCode = record.text(cSupplier);
        const QString itemCode = record.text(cItem);
        const bool newSupplier = first || supplierCode != supplierKey;
        // A new supplier also starts a new item, so the same item code under two neighbouring
        // suppliers gets separate figures.
        const bool newItem = newSupplier || itemCode != itemKey;
        first = false;
        if (newSupplier) {
            // Must come before the new row is added: it writes to the old row number and then
            // clears the level that takes the new one.
            closeSupplier();
            PerformanceCells cells;
            cells[PerformanceCol::Supplier] = supplierCode;
            cells[PerformanceCol::Description] = record.text(cName);
            supplier.row = sink.addRow(PerformanceRowKind::Supplier, cells);
            supplierKey = supplierCode;
        }
        if (newItem) {
            // With a new supplier, closeSupplier has already closed the item.
            if (!newSupplier)
                closeItem();
            if (options.itemRows) {
                PerformanceCells cells;
                cells[PerformanceCol::Item] = itemCode;
                cells[PerformanceCol::Description] = record.text(cDescription);
                item.row = sink.addRow(PerformanceRowKind::Item, cells);
            }
            itemKey = itemCode;
        }
        const QString var1 = record.text(cVar1), var2 = record.text(cVar2);
        Decimal r, a;
        long long d = 0;
        if (quality) {
            r = Decimal(ToNumberDb(var1, decimalSeparator));
            a = Decimal(ToNumberDb(var2, decimalSeparator));
        } else {
            d = DateNumberDelay(var1, var2);
        }
        // Both levels take the line itself, so the supplier's figure doesn't depend on the item
        // figures. Differences of 2 and 4 for one item and 9 for another give the supplier 15 ÷ 3
        // = 5, not 6, the mean of the item means 3 and 9.
        supplier.add(r, a, d);
        item.add(r, a, d);
        // A line's result is known at once and goes in with its cells, so its row number isn't
        // kept.
        if (options.lineRows) {
            PerformanceCells cells;
            cells[PerformanceCol::Nrm] = record.text(cNrm);
            cells[PerformanceCol::Line] = record.text(cLine);
            if (quality) {
                cells[PerformanceCol::Value1] = FormatNumber(r, kQuantityPattern);
                cells[PerformanceCol::Value2] = FormatNumber(a, kQuantityPattern);
                cells[PerformanceCol::Result] = QualityPercent(r, a);
            } else {
                cells[PerformanceCol::Value1] = StoredDateShown(var1);
                cells[PerformanceCol::Value2] = StoredDateShown(var2);
                cells[PerformanceCol::Result] = FormatNumber(Decimal(d), kDaysPattern);
            }
            sink.addRow(PerformanceRowKind::Line, cells);
        }
    }
    // No further record follows to close the last item and supplier, so their results are written
    // here.
    closeSupplier();
    return true;
}
