/*
 * Reads, checks and saves the purchase requisitions of an item, whose header row is in SUPARCCD
 * and whose instalments are in SUPARCPC. The selects behind the grid, the chooser and the
 * single-instalment read share the same conditions, so what a screen lists is what a save can find
 * again. Typed values pass through the normalising and checking functions first, and the two saves
 * take values already checked. Each save works in one transaction: it locks the header, tests
 * again under that lock what was read earlier, writes the rows, then moves the monthly counters
 * and, for an approved requisition, the approver's totals. Leaving a save before its commit, by a
 * refusal or an exception, leaves the change unfinished as a whole.
 */
#include "planning/PurchaseRequisitions.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

#include <QStringList>

// Also the answer of SaveNewInstalment when the requisition was ordered, quoted or moved to
// another item between the check and the save.
const QString kRequisitionNotRegistered =
    QStringLiteral("Requisição de Compras não cadastrada para este código de item. Corrija e tente novamente.");
// SaveInstalmentChange gives this both when the instalment cannot be read as open and when its
// guarded update changes no row.
const QString kInvalidInstalment = QStringLiteral("Parcela inválida. Corrija e tente novamente.");
const QString kInvalidQuantity = QStringLiteral("Quantidade inválida. Verifique e corrija");
const QString kBelowEconomicLot = QStringLiteral("Quantidade requisitada menor que Lote Econômico. Verifique e corrija");
const QString kNotMultiple = QStringLiteral("Quantidade requisitada não é multipla do item. Verifique e corrija");

namespace {

// The numbers the saves write have at most 8 integer digits.
const Decimal kQuantityLimit = Decimal(100000000);
// The decimals an approval amount is worked out to before the totals' cents take it.
constexpr int kAmountDecimals = 10;

// The header and its instalments of the item, open to this screen.
QString OpenInstalmentsFrom(const QString& company, const QString& unit, const QString& item)
{
    // Callers append their own conditions, so the text must end inside the WHERE clause and they
    // must start with AND. An instalment counts as open while something remains to attend: 100
    // requested and 40 attended leaves 60 and is kept, 100 and 100 is dropped. A null in either
    // quantity makes the comparison unknown and drops the row too.
    return QStringLiteral(
               " FROM SUPARCCD, SUPARCPC"
               " WHERE SUPARCCD.ARCCD_COD_ITEM = ") +
           SqlQuoted(item) + QStringLiteral("   AND SUPARCCD.ARCCD_EMPRESA = ") + SqlQuoted(company) +
           QStringLiteral("   AND SUPARCCD.ARCCD_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(
               "   AND SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
               "   AND SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
               "   AND SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC"
               "   AND (SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) > 0");
}

// No purchase-order line and no quotation of the requisition.
QString NotOrderedNorQuoted()
{
    // The subqueries refer to SUPARCCD of the surrounding statement, so this text works only where
    // that table is in the FROM clause. The match is by requisition number and not by instalment:
    // one order line or quotation closes the whole requisition to these screens.
    return QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM SUPAOCIT"
                          "                    WHERE SUPAOCIT.AOCIT_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                          "                      AND SUPAOCIT.AOCIT_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                          "                      AND SUPAOCIT.AOCIT_RC = SUPARCCD.ARCCD_RC)"
                          "   AND NOT EXISTS (SELECT 1 FROM SUPACOLE"
                          "                    WHERE SUPACOLE.ACOLE_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                          "                      AND SUPACOLE.ACOLE_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                          "                      AND SUPACOLE.ACOLE_RC = SUPARCCD.ARCCD_RC)");
}

// The column names carry no table name and the text brings its own WHERE, so the same condition
// serves selects, updates, the row lock and the EXISTS subquery of SaveInstalmentChange. Further
// tests are added with AND.
QString RequisitionCondition(const QString& company, const QString& unit, const QString& number)
{
    return QStringLiteral(" WHERE ARCCD_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" AND ARCCD_UNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(" AND ARCCD_RC = ") + SqlQuoted(number);
}

// A value read from the database as the program reads numbers, rounded to 3 decimals.
Decimal Quantity(const DbReader& r, int column, const QString& decimalSeparator)
{
    // With three decimals a stored 12.3456 is taken as 12.346, the same precision
    // CheckRequestedQuantity gives a typed quantity, so the two can be compared.
    return DecimalOfDbText(r.textView(column), decimalSeparator).rounded(3);
}

// The reader is a temporary that ends with this statement, so nothing stays open on the connection
// when the answer is returned.
bool Exists(DbConnection& db, const QString& sql) { return !db.read(sql).eof(); }

// The monthly requisition counters of the requisition's buyer, requester, commodity code
// and application: one off the previous month's counter (when it is above zero), one
// on the new month's.
void UpdateRequisitionCounters(DbTransaction& t, const QString& decimalSeparator, const QString& company,
                               const QString& unit, const QString& number, const QString& previousNeedDate,
                               const QString& needDate, bool effective, bool inserted)
{
    // Reading through the transaction's own connection matters for a new requisition: its header
    // was inserted a moment ago and is not committed yet.
    DbConnection& db = t.connection();
    // The position of each key is fixed by the select below, and both the WHERE text and the
    // INSERT values pick the keys by index. A change of order must be made in all three places.
    QStringList keys;  // buyer, requester, commodity code, application
    {
        // The inner block ends the reader before the updates below run on the same connection.
        DbReader r = db.read(QStringLiteral("SELECT SUPARCCD.ARCCD_COMPRADOR AS COMPRADOR,"
                                            " SUPARCCD.ARCCD_REQUISITANTE AS REQUISITANTE,"
                                            " ENGAITCD.AITCD_COMMC_CODE AS COMMC_CODE,"
                                            " SUPARCCD.ARCCD_APLICACAO AS APLICACAO"
                                            " FROM SUPARCCD, ENGAITCD") +
                             RequisitionCondition(company, unit, number) +
                             QStringLiteral(" AND SUPARCCD.ARCCD_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
        // Without the header, or without the item in ENGAITCD, there are no keys to count under:
        // the counters stay as they are and the save goes on.
        if (r.eof())
            return;
        for (int k = 0; k < 4; ++k)
            keys << r.text(k);
    }
    // The four keys are the same for the previous and the new month; only the year and month
    // differ between the two conditions.
    const QString key = QStringLiteral(" AND ARCEC_COMPRADOR = ") + SqlQuoted(keys[0]) +
                        QStringLiteral(" AND ARCEC_REQUISITANTE = ") + SqlQuoted(keys[1]) +
                        QStringLiteral(" AND ARCEC_COMMC_CODE = ") + SqlQuoted(keys[2]) +
                        QStringLiteral(" AND ARCEC_APLICACAO = ") + SqlQuoted(keys[3]);
    // Takes a "YYYYMMDD" date and uses its first six digits: "20240315" gives year '2024' and
    // month '03'. The day plays no part, so all dates of a month share one counter row.
    const auto monthCondition = [&](const QString& date) {
        return QStringLiteral(" WHERE ARCEC_EMPRESA = ") + SqlQuoted(company) +
               QStringLiteral(" AND ARCEC_UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" AND ARCEC_ANO = ") +
               SqlQuoted(date.mid(0, 4)) + QStringLiteral(" AND ARCEC_MES = ") + SqlQuoted(date.mid(4, 2)) + key;
    };

    // A new instalment has no previous month: SaveNewInstalment passes an empty date, and then
    // nothing is taken off.
    if (!previousNeedDate.trimmed().isEmpty()) {
        // One off only while the counter is above zero as the row holds it when written:
        // two changes at once never take it below zero.
        const QString counter = effective ? QStringLiteral("ARCEC_EMITIDO") : QStringLiteral("ARCEC_TMP_ABERTO");
        // The counter to lower depends on whether the requisition was effective before the change.
        // A month without a row, or with a null counter, matches nothing and is left alone without
        // an error.
        t.execute(QStringLiteral("UPDATE SUPARCEC SET ") + counter + QStringLiteral(" = ") + counter +
                  QStringLiteral(" - 1") + monthCondition(previousNeedDate) + QStringLiteral(" AND ") + counter +
                  QStringLiteral(" > 0"));
    }

    // A new instalment adds to ARCEC_EMITIDO and a change adds to ARCEC_TMP_ABERTO, whichever
    // counter was lowered above. An effective instalment moved from March to May therefore takes
    // one off March's ARCEC_EMITIDO and puts one on May's ARCEC_TMP_ABERTO.
    const QString counter = inserted ? QStringLiteral("ARCEC_EMITIDO") : QStringLiteral("ARCEC_TMP_ABERTO");
    const QString where = monthCondition(needDate);
    // These eight values must stay in the order of the first eight columns of the INSERT below.
    const QString values = SqlQuoted(company) + QStringLiteral(", ") + SqlQuoted(unit) + QStringLiteral(", ") +
                           SqlQuoted(needDate.mid(0, 4)) + QStringLiteral(", ") + SqlQuoted(needDate.mid(4, 2)) +
                           QStringLiteral(", ") + SqlQuoted(keys[0]) + QStringLiteral(", ") + SqlQuoted(keys[1]) +
                           QStringLiteral(", ") + SqlQuoted(keys[2]) + QStringLiteral(", ") + SqlQuoted(keys[3]);
    // The month's row may be made by this save or by another user's at the same moment:
    // the key of the row is claimed first, so that the second save finds the first's
    // row and adds to it instead of inserting it again. A row the ERP, which claims
    // nothing, made meanwhile refuses the insert by its key, told as included meanwhile.
    ClaimKey(t, {QStringLiteral("SUPARCEC"), company + unit + needDate.left(6) + keys.join(QString())}, [&] {
        // The search for the row has to happen inside the claim; done before it, two saves could
        // both find no row and both insert one.
        bool found = false;
        {
            // Only the presence of the row matters here. The counter's value is not used, because
            // the update computes the new value from the row itself.
            DbReader r =
                db.read(QStringLiteral("SELECT ") + counter + QStringLiteral(" AS NUMRC FROM SUPARCEC") + where);
            found = !r.eof();
        }
        if (found) {
            // A row whose counter is null counts from zero: inserting beside it would
            // repeat its key.
            t.execute(QStringLiteral("UPDATE SUPARCEC SET ") + counter + QStringLiteral(" = COALESCE(") + counter +
                      QStringLiteral(", 0) + 1") + where);
            return;
        }
        // The new row starts at one in the counter that is being raised and at zero in the other
        // five: the first number is ARCEC_EMITIDO, the fifth ARCEC_TMP_ABERTO.
        t.execute(QStringLiteral("INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES,"
                                 " ARCEC_COMPRADOR, ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO,"
                                 " ARCEC_EMITIDO, ARCEC_ATENDIDO, ARCEC_EFET_CANC, ARCEC_N_EFET_CANC,"
                                 " ARCEC_TMP_ABERTO, ARCEC_TMP_ATENDIDO) VALUES (") +
                  values +
                  (inserted ? QStringLiteral(", 1, 0, 0, 0, 0, 0)") : QStringLiteral(", 0, 0, 0, 0, 1, 0)")));
    });
}

// The approver's totals of the previous need month lose the amounts of the change; a
// total below its amount is left as it is.
void ReduceApprovalTotals(DbTransaction& t, const QString& decimalSeparator, const QString& company,
                          const QString& unit, const QString& item, const QString& number,
                          const QString& previousNeedDate, const Decimal& previousQuantity)
{
    // Must run while the header still names its approver: SaveInstalmentChange blanks
    // ARCCD_MATR_EFET afterwards, and with a blank there the update below would look for the wrong
    // row.
    DbConnection& db = t.connection();
    QString approver;
    {
        DbReader r = db.read(QStringLiteral("SELECT ARCCD_MATR_EFET FROM SUPARCCD") +
                             RequisitionCondition(company, unit, number));
        if (r.eof())
            return;
        approver = r.text(0);
    }
    // The amounts are worked out from the quantity before the change, but with the stock and the
    // costs as they stand now.
    const ApprovalAmounts amounts = ApprovalAmountsOf(db, decimalSeparator, company, unit, item, previousQuantity);
    // The row is that of the approver in the month of the old need date, so "20240315" reaches
    // year '2024' and month '03' even when the instalment moves to another month.
    const QString where = QStringLiteral(" WHERE ALIAP_EMPRESA = ") + SqlQuoted(company) +
                          QStringLiteral(" AND ALIAP_UNIDADE = ") + SqlQuoted(unit) +
                          QStringLiteral(" AND ALIAP_MATRICULA = ") + SqlQuoted(approver) +
                          QStringLiteral(" AND ALIAP_ANO = ") + SqlQuoted(previousNeedDate.mid(0, 4)) +
                          QStringLiteral(" AND ALIAP_MES = ") + SqlQuoted(previousNeedDate.mid(4, 2));
    // Each total is judged against its amount by the update itself, as it stands when it
    // is written (another user's change may have lowered it meanwhile). A total holds
    // whole cents, so it holds the amount when it holds the amount rounded up to a cent.
    QStringList sets;
    // Traced with an amount of 10.004: 10.00 is withdrawn and the threshold is 10.01, so a total
    // of 10.00 stays and a total of 10.01 becomes 0.01. With 10.006, both the withdrawn amount and
    // the threshold are 10.01.
    for (int k = 0; k < 3; ++k) {
        // Set 0 of the amounts belongs to the column ending in 01, set 1 to 02 and set 2 to 03.
        const QString column = QStringLiteral("ALIAP_APROV_RC_0%1").arg(k + 1);
        const Decimal withdrawn = amounts.set[k].rounded(2);
        Decimal threshold = withdrawn;
        // True only when rounding to cents went down; one cent more then gives the amount rounded
        // up.
        if (threshold < amounts.set[k])
            threshold += Decimal::fromCText(QStringLiteral("0.01")).value_or(Decimal());
        // The literals take their values with the column's two decimals.
        sets << column + QStringLiteral(" = CASE WHEN ") + column + QStringLiteral(" >= ") +
                    DbNumber13Dec2(threshold.toText(), decimalSeparator) + QStringLiteral(" THEN ") + column +
                    QStringLiteral(" - ") + DbNumber13Dec2(withdrawn.toText(), decimalSeparator) +
                    QStringLiteral(" ELSE ") + column + QStringLiteral(" END");
    }
    // The three totals change in a single statement, each judged on its own, so one may be lowered
    // while another stays. An approver without a row for that month changes nothing.
    t.execute(QStringLiteral("UPDATE SUPALIAP SET ") + sets.join(QStringLiteral(", ")) + where);
}

}  // namespace

// Pads the code with blanks to exactly 16 characters and cuts a longer one, so that it can be
// compared with codes held at that width. Leading blanks are kept, as the text is not trimmed
// first.
QString RequisitionItemKey(const QString& typed) { return QuotesToSpaces(typed).leftJustified(16, u' ', true); }

QString RequisitionNumber(const QString& typed)
{
    // "123" becomes "0000000123", an empty text becomes ten zeros, and of a longer text the last
    // 10 characters are kept.
    return (QStringLiteral("0000000000") + QuotesToSpaces(typed.trimmed())).right(10);
}

std::optional<ItemRequisitionParameters> ReadItemRequisitionParameters(DbConnection& db, const QString& decimalSeparator,
                                                                       const QString& company, const QString& unit,
                                                                       const QString& item)
{
    // The inner join gives a row only when the item exists in ENGAITCD and also has its ADMAPEST
    // row for this company and unit.
    DbReader r = db.read(QStringLiteral("SELECT ADMAPEST.APEST_LT_ECONOMICO, ADMAPEST.APEST_LOTE_MAXIMO,"
                                        " ADMAPEST.APEST_PED_MULTIPLO, ADMAPEST.APEST_PRZ_ENTREGA,"
                                        " ENGAITCD.AITCD_UNID_MEDIDA"
                                        " FROM ADMAPEST, ENGAITCD"
                                        " WHERE ENGAITCD.AITCD_COD_ITEM = ") +
                         SqlQuoted(item) + QStringLiteral(" AND ADMAPEST.APEST_EMPRESA = ") + SqlQuoted(company) +
                         QStringLiteral(" AND ADMAPEST.APEST_UNIDADE = ") + SqlQuoted(unit) +
                         QStringLiteral(" AND ADMAPEST.APEST_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"));
    if (r.eof())
        return std::nullopt;
    ItemRequisitionParameters p;
    // The values are read by position, so the order of the select list above and these indexes
    // must change together.
    p.economicLot = Quantity(r, 0, decimalSeparator);
    p.maximumLot = Quantity(r, 1, decimalSeparator);
    p.orderMultiple = Quantity(r, 2, decimalSeparator);
    // The lead time becomes a whole number by decimal rounding first; the conversion to int alone
    // would cut the fraction off.
    p.leadTime = int(DecimalOfDbText(r.textView(3), decimalSeparator).rounded(0).toDouble());
    p.unitOfMeasure = r.text(4);
    return p;
}

QString OpenInstalmentsSelect(const QString& company, const QString& unit, const QString& item)
{
    // ReadOpenInstalments finds its columns by these aliases, so renaming one here breaks that
    // reader. The order puts the earliest need date first, with requisition and instalment number
    // settling equal dates.
    return QStringLiteral("SELECT SUPARCPC.ARCPC_RC AS RC, SUPARCPC.ARCPC_PARCELA AS PARCELA,"
                          " SUPARCPC.ARCPC_DATA_NEC AS DATA_NEC, SUPARCPC.ARCPC_QNT_REQ AS QNT_REQ,"
                          " SUPARCPC.ARCPC_QNT_ATENDIDA AS QNT_ATENDIDA, SUPARCCD.ARCCD_UM AS UM,"
                          " SUPARCCD.ARCCD_DATA_EFET AS DATA_EFET, SUPARCCD.ARCCD_APLICACAO AS APLICACAO") +
           OpenInstalmentsFrom(company, unit, item) + NotOrderedNorQuoted() +
           QStringLiteral(" ORDER BY SUPARCPC.ARCPC_DATA_NEC, SUPARCPC.ARCPC_RC, SUPARCPC.ARCPC_PARCELA");
}

QString OpenRequisitionsChooserSelect(const QString& company, const QString& unit, const QString& item)
{
    // The join yields one row per open instalment, so DISTINCT is needed for a requisition with
    // several of them to appear once.
    return QStringLiteral("SELECT DISTINCT SUPARCCD.ARCCD_RC AS CODIGO, ' ' AS NOME") +
           OpenInstalmentsFrom(company, unit, item) + NotOrderedNorQuoted() + QStringLiteral(" ORDER BY 1");
}

bool IsRequisitionOpen(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                       const QString& number)
{
    // Unlike the lists, this does not ask for a remaining quantity: a requisition whose
    // instalments are fully attended still passes, as long as it belongs to the item and is
    // neither ordered nor quoted. The join needs at least one instalment row to exist.
    return Exists(db, QStringLiteral("SELECT SUPARCCD.ARCCD_RC FROM SUPARCCD, SUPARCPC"
                                     " WHERE SUPARCCD.ARCCD_EMPRESA = SUPARCPC.ARCPC_EMPRESA"
                                     "   AND SUPARCCD.ARCCD_UNIDADE = SUPARCPC.ARCPC_UNIDADE"
                                     "   AND SUPARCCD.ARCCD_RC = SUPARCPC.ARCPC_RC"
                                     "   AND SUPARCCD.ARCCD_COD_ITEM = ") +
                          SqlQuoted(item) + QStringLiteral("   AND SUPARCCD.ARCCD_EMPRESA = ") + SqlQuoted(company) +
                          QStringLiteral("   AND SUPARCCD.ARCCD_UNIDADE = ") + SqlQuoted(unit) +
                          QStringLiteral("   AND SUPARCCD.ARCCD_RC = ") + SqlQuoted(number) + NotOrderedNorQuoted());
}

// Gathers the defaults of a new requisition from the item's records, then tests them one after
// another and stops at the first refusal. The data is filled as the checks proceed, so with a
// notice set it may be incomplete and is not to be saved.
NewRequisitionCheck CheckNewRequisition(DbConnection& db, const QString& company, const QString& unit,
                                        const QString& item, const QString& user)
{
    NewRequisitionCheck check;
    NewRequisitionData& d = check.data;
    {
        // The five tables are joined without outer joins, so a row missing from any of them for
        // this item, company and unit ends in the same refusal below.
        DbReader r =
            db.read(QStringLiteral("SELECT ENGAITDT.AITDT_REV_DESC, ENGAITCD.AITCD_STS_DOCUM, ENGAITDT.AITDT_COMPRADOR,"
                                   " CSTADCIT.ADCIT_DESTINO, CSTADCIT.ADCIT_CONTA_REC, CSTADCIT.ADCIT_CLASS_FISCAL,"
                                   " GRLAPPLN.APLICACAO_ESTQ, GRLAPPLN.REQUISITANTE"
                                   " FROM CSTADCIT, GRLAPPLN, ADMAPEST, ENGAITDT, ENGAITCD"
                                   " WHERE ENGAITCD.AITCD_COD_ITEM = ") +
                    SqlQuoted(item) + QStringLiteral("   AND CSTADCIT.ADCIT_EMPRESA = ") + SqlQuoted(company) +
                    QStringLiteral("   AND CSTADCIT.ADCIT_UNIDADE = ") + SqlQuoted(unit) +
                    QStringLiteral("   AND CSTADCIT.ADCIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                                   "   AND GRLAPPLN.EMPRESA = CSTADCIT.ADCIT_EMPRESA"
                                   "   AND GRLAPPLN.UNIDADE = CSTADCIT.ADCIT_UNIDADE"
                                   "   AND ENGAITDT.AITDT_EMPRESA = CSTADCIT.ADCIT_EMPRESA"
                                   "   AND ENGAITDT.AITDT_UNIDADE = CSTADCIT.ADCIT_UNIDADE"
                                   "   AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                                   "   AND ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA"
                                   "   AND ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"
                                   "   AND ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM"));
        if (r.eof()) {
            check.notice = Refusal(
                QStringLiteral("Código de item sem informações fiscais/contábeis. Corrija e tente novamente."));
            return check;
        }
        d.revision = r.text(0);
        d.documentStatus = r.text(1);
        d.buyer = r.text(2);
        d.destination = r.text(3);
        d.account = r.text(4);
        d.fiscalClass = r.text(5);
        d.application = r.text(6);
        d.requester = r.text(7);
    }
    {
        // The organisation of the user, when the user has a row, replaces the requester taken from
        // GRLAPPLN. This must come before the checks below, because their statements are built
        // from the requester at that point.
        DbReader r =
            db.read(QStringLiteral("SELECT AMATR_ORGAO FROM GRLAMATR WHERE AMATR_MATRICULA = ") + SqlQuoted(user));
        if (!r.eof())
            d.requester = r.text(0);
    }
    // Each entry pairs a statement that must find a row with the message for when it finds none.
    // The statements are built here in full, so a value changed later in the function would not
    // reach them. The requester is padded to 8 characters for its comparison.
    const struct {
        QString sql;
        const char16_t* message;
    } codes[] = {
        {QStringLiteral("SELECT ASTDC_CODIGO FROM GRLASTDC WHERE ASTDC_INATIVO = 'N' AND ASTDC_CODIGO = ") +
             SqlQuoted(d.documentStatus),
         u"Status do item inativo. Corrija e tente novamente."},
        {QStringLiteral("SELECT ADEST_CODIGO FROM GRLADEST WHERE ADEST_CODIGO = ") + SqlQuoted(d.destination),
         u"Destino do item inválido. Corrija e tente novamente."},
        {QStringLiteral("SELECT CODIGO FROM VIEWQXDETMATR WHERE TIPO = 'CMPR' AND CODIGO = ") + SqlQuoted(d.buyer),
         u"Código de Comprador inválido. Corrija e tente novamente."},
        {QStringLiteral("SELECT APLCO_CODIGO FROM GRLAPLCO WHERE APLCO_EMPRESA = ") + SqlQuoted(company) +
             QStringLiteral(" AND APLCO_CODIGO = ") + SqlQuoted(d.account),
         u"Conta Contábil do item inválida. Corrija e tente novamente."},
        {QStringLiteral("SELECT ACLFI_CLASS_FISCAL FROM GRLACLFI WHERE ACLFI_EMPRESA = ") + SqlQuoted(company) +
             QStringLiteral(" AND ACLFI_UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" AND ACLFI_CLASS_FISCAL = ") +
             SqlQuoted(d.fiscalClass),
         u"Classificação fiscal do item inválida. Corrija e tente novamente."},
        {QStringLiteral("SELECT AORGS_CODIGO FROM GRLAORGS WHERE AORGS_EMPRESA = ") + SqlQuoted(company) +
             QStringLiteral(" AND AORGS_CODIGO = ") + SqlQuoted(d.requester.leftJustified(8, u' ')),
         u"Código de Requisitante inválido. Corrija e tente novamente."},
    };
    // The order of the entries decides which message the user sees when several codes are wrong,
    // since the first failure returns.
    for (const auto& c : codes) {
        if (!Exists(db, c.sql)) {
            check.notice = Refusal(QString::fromUtf16(c.message));
            return check;
        }
    }
    // Needs both the application itself and its attributes for this company and unit; if either is
    // missing, the application is reported as not registered.
    DbReader r = db.read(QStringLiteral("SELECT GRLAAPDT.AAPDT_PERMITE_RC, GRLAAPLC.AAPLC_ENCERRADA,"
                                        " GRLAAPLC.AAPLC_DATA_ENC FROM GRLAAPLC, GRLAAPDT"
                                        " WHERE GRLAAPLC.AAPLC_CODIGO = ") +
                         SqlQuoted(d.application) + QStringLiteral(" AND GRLAAPDT.AAPDT_EMPRESA = ") +
                         SqlQuoted(company) + QStringLiteral(" AND GRLAAPDT.AAPDT_UNIDADE = ") + SqlQuoted(unit) +
                         QStringLiteral(" AND GRLAAPDT.AAPDT_APLICACAO = GRLAAPLC.AAPLC_CODIGO"));
    if (r.eof()) {
        check.notice = Refusal(QStringLiteral("Aplicação não cadastrada. Corrija e tente novamente."));
        return check;
    }
    // Only an exact "N" refuses; another value, a blank included, lets the check go on.
    if (r.text(0) == u"N") {
        check.notice = Refusal(
            QStringLiteral("Atributo da Aplicação não permite cadastramento de RC. Corrija e tente novamente."));
        return check;
    }
    // A closed application is not refused at this point. Its closing date is handed back, as
    // whether it matters depends on the need date, which NeedDateRefusal judges against such a
    // date.
    if (r.text(1) == u"S")
        d.closingDate = r.text(2);
    return check;
}

std::optional<QString> InstalmentNumber(const QString& typed)
{
    // "5" becomes "05", and of a longer text the last two characters count, so "123" is read as
    // "23". The result has exactly two characters, which makes the index accesses below valid.
    const QString number = (QStringLiteral("00") + QuotesToSpaces(typed.trimmed())).right(2);
    // isDigit also accepts digits of other scripts, so the comparison with '9' narrows the test to
    // 0 to 9. Instalments run from "01" to "99"; an empty field ends as "00" and gives nothing.
    if (!number[0].isDigit() || number[0].unicode() > u'9' || !number[1].isDigit() || number[1].unicode() > u'9' ||
        number == u"00")
        return std::nullopt;
    return number;
}

std::optional<OpenInstalment> ReadOpenInstalment(DbConnection& db, const QString& decimalSeparator,
                                                 const QString& company, const QString& unit, const QString& item,
                                                 const QString& number, const QString& instalment)
{
    // Uses the same conditions as the grid's select plus the requisition and instalment numbers,
    // so an instalment that was ordered, quoted or fully attended since it was listed is no longer
    // found.
    DbReader r = db.read(
        QStringLiteral("SELECT SUPARCPC.ARCPC_RC AS RC, SUPARCPC.ARCPC_PARCELA AS PARCELA,"
                       " SUPARCPC.ARCPC_DATA_NEC AS DATA_NEC, SUPARCPC.ARCPC_QNT_REQ AS QNT_REQ,"
                       " SUPARCPC.ARCPC_QNT_ATENDIDA AS QNT_ATENDIDA,"
                       " SUPARCCD.ARCCD_DATA_EFET AS DATA_EFET") +
        OpenInstalmentsFrom(company, unit, item) + QStringLiteral("   AND SUPARCCD.ARCCD_RC = ") + SqlQuoted(number) +
        QStringLiteral("   AND SUPARCPC.ARCPC_PARCELA = ") + SqlQuoted(instalment) + NotOrderedNorQuoted() +
        QStringLiteral(" ORDER BY SUPARCPC.ARCPC_DATA_NEC, SUPARCPC.ARCPC_RC, SUPARCPC.ARCPC_PARCELA"));
    if (r.eof())
        return std::nullopt;
    OpenInstalment o;
    o.needDate = r.text(2);
    o.requested = Quantity(r, 3, decimalSeparator);
    o.attended = DecimalOfDbText(r.textView(4), decimalSeparator);
    // Eight zeros are what SaveNewInstalment writes for a requisition not yet approved and what
    // SaveInstalmentChange puts back; another value means it is effective.
    o.effective = r.text(5) != u"00000000";
    return o;
}

bool InstalmentExists(DbConnection& db, const QString& company, const QString& unit, const QString& number,
                      const QString& instalment)
{
    // Looks at the instalment row alone, without asking whether it is still open or of which item
    // it is, so a number already used by an attended instalment is also found.
    return Exists(db, QStringLiteral("SELECT ARCPC_PARCELA FROM SUPARCPC WHERE ARCPC_EMPRESA = ") + SqlQuoted(company) +
                          QStringLiteral(" AND ARCPC_UNIDADE = ") + SqlQuoted(unit) +
                          QStringLiteral(" AND ARCPC_RC = ") + SqlQuoted(number) +
                          QStringLiteral(" AND ARCPC_PARCELA = ") + SqlQuoted(instalment));
}

// Tests a typed need date in a fixed order: given, a real date, after today, a working day, before
// the application's closing. An empty notice means the date passed. The caller supplies the
// calendar as a function, so nothing here reads the database.
Notice NeedDateRefusal(const QString& typed, const QString& today,
                        const std::function<QString(const QString&)>& nextWorkingDay, const QString& closingDate)
{
    // A two-digit year gets its century before parsing, as the format below expects eight digits.
    const QString digits = ExpandYearDdmmyy(typed.trimmed());
    if (digits.isEmpty())
        return Refusal(QStringLiteral("A nova data deverá ser informada. Corrija e tente novamente."));
    const QDate date = ParseDate(digits, QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return Refusal(QStringLiteral("Data inválida. Corrija e tente novamente."));
    // In "YYYYMMDD" form, comparing texts gives the same result as comparing dates, provided
    // `today` comes in that form too.
    const QString day = FormatDate(date, QStringLiteral("YYYYMMDD"));
    // Today itself is refused; the earliest date to pass is tomorrow.
    if (day <= today)
        return Refusal(QStringLiteral("Data fora do período. Corrija e tente novamente."));
    // The function is expected to give back the day itself when it is a working day; another day
    // as its answer means this one is not.
    if (nextWorkingDay(day) != day)
        return Refusal(QStringLiteral("Data improdutiva. Corrija e tente novamente."));
    // A blank closing date stands for an application without one, so the checks end here.
    if (closingDate.trimmed().isEmpty())
        return {};
    const QDate closing = ParseDate(closingDate, QStringLiteral("YYYYMMDD"));
    if (!closing.isValid())
        return Refusal(QStringLiteral("Aplicação encerrada sem data. Corrija e tente novamente."));
    // The closing day itself is already too late: with a closing date of 20240510, 09/05/2024
    // passes and 10/05/2024 is refused.
    if (date < closing)
        return {};
    return Refusal(QStringLiteral("Aplicação encerrada para esta data. Data de encerramento: ") +
                   FormatDate(closing, QStringLiteral("DD/MM/YYYY")) +
                   QStringLiteral(". Corrija e tente novamente."));
}

Outcome<Decimal> CheckRequestedQuantity(const QString& typed, const Decimal& attended,
                                        const QString& decimalSeparator)
{
    const QString text = typed.trimmed();
    // Either reading of the text as a number is enough; a text that fails both is refused with a
    // zero quantity.
    if (!IsNumericText(text) && !Decimal::fromCText(text))
        return {Decimal(), Refusal(kInvalidQuantity)};
    // Rounding comes before the limits so that they judge the value that would be saved: 0.0004
    // becomes 0.000 and is refused as not positive.
    const Decimal quantity = ToDecimalDb(text, decimalSeparator).rounded(3);
    // The quantity must exceed what was already attended, not just equal it, or the instalment
    // would have nothing left open. The upper limit applies to the rounded value: 99999999.9996
    // becomes 100000000.000 and is refused.
    if (quantity <= Decimal(0) || quantity <= attended || quantity >= kQuantityLimit)
        return {quantity, Refusal(kInvalidQuantity)};
    return quantity;
}

// Neither finding refuses the quantity; they are returned as warnings and both can come together.
// With an economic lot of 30 and a multiple of 10, a quantity of 25 gives both, 30 gives none and
// 35 gives the second alone.
Notice RequestedQuantityWarnings(const Decimal& quantity, const Decimal& economicLot, const Decimal& orderMultiple)
{
    Notice warnings;
    if (quantity < economicLot)
        warnings << BoxMessage{kBelowEconomicLot, Mb::Exclamation};
    // A multiple of zero means there is none to respect, and testing it first also keeps the
    // remainder from being taken by zero.
    if (!orderMultiple.isZero() && !DecimalRemainder(quantity, orderMultiple).isZero())
        warnings << BoxMessage{kNotMultiple, Mb::Exclamation};
    return warnings;
}

// Each amount is the sum of eight cost columns of its set, times the quantity, divided by the
// stock. With costs of 500, a quantity of 10 and a stock of 200 the amount is 25. Without stock or
// without a cost row the amounts stay at their initial values.
ApprovalAmounts ApprovalAmountsOf(DbConnection& db, const QString& decimalSeparator, const QString& company,
                                  const QString& unit, const QString& item, const Decimal& quantity)
{
    ApprovalAmounts amounts;
    Decimal stock;
    {
        // Stock is added up over the locations with status 'A' alone; what lies in others does not
        // enter the division.
        DbReader r =
            db.read(QStringLiteral("SELECT SUM(ADMAESTQ.AESTQ_QTD_ESTOQUE) AS QTDESTOQUE FROM ADMAESTQ, GRLALOCA"
                                   " WHERE ADMAESTQ.AESTQ_EMPRESA = ") +
                    SqlQuoted(company) + QStringLiteral(" AND ADMAESTQ.AESTQ_UNIDADE = ") + SqlQuoted(unit) +
                    QStringLiteral(" AND ADMAESTQ.AESTQ_COD_ITEM = ") + SqlQuoted(item) +
                    QStringLiteral(" AND GRLALOCA.ALOCA_EMPRESA = ADMAESTQ.AESTQ_EMPRESA"
                                   " AND GRLALOCA.ALOCA_UNIDADE = ADMAESTQ.AESTQ_UNIDADE"
                                   " AND GRLALOCA.ALOCA_LOCALIZACAO = ADMAESTQ.AESTQ_LOCALIZACAO"
                                   " AND GRLALOCA.ALOCA_STATUS = 'A'"));
        // A SUM over no rows still returns one row holding null, so the end-of-rows test alone
        // would not tell that there is no stock.
        if (!r.eof() && !r.isNull(0))
            stock = DecimalOfDbText(r.textView(0), decimalSeparator);
    }
    // Leaves before the division below, which would otherwise have zero as its divisor.
    if (stock.isZero())
        return amounts;
    const auto setSum = [](int k) {
        // Builds the sum for one set: for k = 1 it runs from ACITM_VALOR_MAP_01 to
        // ACITM_VALOR_DBD_01, under the alias VALOR1. In SQL a null in one of the eight columns
        // makes the whole sum null.
        QStringList parts;
        for (const char* part : {"MAP", "MOD", "CIF", "BEN", "CEP", "CEI", "CGQ", "DBD"})
            parts << QStringLiteral("ACITM_VALOR_%1_0%2").arg(QLatin1String(part)).arg(k);
        return QStringLiteral("(") + parts.join(QStringLiteral(" + ")) + QStringLiteral(") AS VALOR%1").arg(k);
    };
    DbReader r = db.read(QStringLiteral("SELECT ") + setSum(1) + QStringLiteral(", ") + setSum(2) +
                         QStringLiteral(", ") + setSum(3) + QStringLiteral(" FROM CSTACITM WHERE ACITM_EMPRESA = ") +
                         SqlQuoted(company) + QStringLiteral(" AND ACITM_UNIDADE = ") + SqlQuoted(unit) +
                         QStringLiteral(" AND ACITM_COD_ITEM = ") + SqlQuoted(item));
    // A null first sum is treated like a missing cost row and ends the calculation for all three
    // sets.
    if (r.eof() || r.isNull(0))
        return amounts;
    for (int k = 0; k < 3; ++k) {
        // Worked out in decimals: through doubles an amount that ends in half a cent
        // could come out a hair below it and lose its cent.
        const Decimal value = DecimalOfDbText(r.textView(k), decimalSeparator) * quantity;
        // The product is formed first and divided last, so there is a single rounding, to ten
        // decimals. Cutting to cents is left to ReduceApprovalTotals, which needs the finer value
        // for its threshold.
        amounts.set[k] = value.quotientRounded(stock, kAmountDecimals);
    }
    return amounts;
}

namespace {

// Runs a counter or total update; its failure (a lock aside, which the screens report as
// any other) becomes the bookkeeping error.
template <typename Update>
void UpdateBookkeeping(Update update)
{
    // Wraps the update so that the caller can tell a bookkeeping failure from one of the
    // requisition's own rows. The exception leaves the save before its commit in either case.
    try {
        update();
    } catch (const RequisitionCountersError&) {
        // This handler must stand before the one for AppError, so that an error already of this
        // kind passes on as it is and is not wrapped a second time.
        throw;
    } catch (const AppError& e) {
        // A lock, and a month's row another user made first, are told as any write's.
        if (e.isLock() || e.isDuplicateKey())
            throw;
        throw RequisitionCountersError(e);
    }
}

}  // namespace

// Adds one instalment, creating the requisition's header when there is none. The caller has
// already checked the number, date and quantity; here only what other users may have changed is
// tested again. A returned refusal means no commit took place.
Notice SaveNewInstalment(DbConnection& db, const QString& decimalSeparator, const NewInstalment& e)
{
    DbTransaction t(db);
    const QString where = RequisitionCondition(e.company, e.unit, e.number);
    // The header first: a second user adding an instalment to the same requisition
    // waits here until this save has ended, and then reads the count this one wrote.
    // No header to take is a new requisition, whose key refuses a second one.
    int instalments = 0;
    // The count of locked rows doubles as the test for the header's existence, so locking and
    // deciding are one step.
    if (LockRows(t, QStringLiteral("SUPARCCD"), QStringLiteral("ARCCD_NRO_PARCELAS"), where) == 0) {
        const NewRequisitionData& d = e.data;
        // The 18 values follow the column list of the INSERT below one for one. The blank approver
        // and the zero date mark the requisition as not approved, and the instalment count starts
        // at "00" because the update further down raises it.
        const QStringList values = {e.company,
                                    e.unit,
                                    e.number,
                                    QStringLiteral("00"),
                                    e.item,
                                    d.revision,
                                    d.account,
                                    e.user,
                                    e.today,
                                    QString(15, u' '),
                                    QStringLiteral("00000000"),
                                    QStringLiteral("00000000"),
                                    d.application,
                                    d.destination,
                                    e.unitOfMeasure,
                                    d.requester,
                                    d.buyer,
                                    QStringLiteral("00")};
        QStringList quoted;
        for (const QString& v : values)
            quoted << SqlQuoted(v);
        t.execute(QStringLiteral("INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_REVISAO,"
                                 " ARCCD_COD_ITEM, ARCCD_REV_DESC, ARCCD_CONT_CONTAB, ARCCD_MATR_EMISS,"
                                 " ARCCD_DATA_EMISS, ARCCD_MATR_EFET, ARCCD_DATA_EFET, ARCCD_DATA_IMP, ARCCD_APLICACAO,"
                                 " ARCCD_DESTINO, ARCCD_UM, ARCCD_REQUISITANTE, ARCCD_COMPRADOR, ARCCD_NRO_PARCELAS)"
                                 " VALUES (") +
                  quoted.join(QStringLiteral(", ")) + QStringLiteral(")"));
        // The sequence row takes the number without its leading zeros, so "0000000123" is stored
        // as 123, in the same transaction as the header that uses it.
        t.execute(QStringLiteral("UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = ") +
                  ToCurrencyDb(e.number, decimalSeparator).integerPart().rounded(0).toText() +
                  QStringLiteral(" WHERE ASEQS_EMPRESA = ") +
                  SqlQuoted(e.company) + QStringLiteral(" AND ASEQS_UNIDADE = ") + SqlQuoted(e.unit) +
                  QStringLiteral(" AND ASEQS_CODIGO = 'RCS'"));
    } else {
        // What the requisition's check read, read again under the header's lock: another
        // user may have ordered or quoted it, or taken it from the item, meanwhile.
        if (!IsRequisitionOpen(db, e.company, e.unit, e.item, e.number))
            return Refusal(kRequisitionNotRegistered);
        QString count;
        {
            // Read after the lock, so the count includes an instalment another user has just
            // committed.
            DbReader r = db.read(QStringLiteral("SELECT ARCCD_NRO_PARCELAS FROM SUPARCCD") + where);
            if (!r.eof())
                count = r.text(0);
        }
        bool ok = false;
        // A blank or non-numeric count is taken as zero, and this save then writes "01".
        instalments = count.trimmed().toInt(&ok);
        if (!ok)
            instalments = 0;
    }
    // The attended quantity starts at 0, so the instalment is open for its full quantity from the
    // moment it is saved.
    t.execute(QStringLiteral("INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA,"
                             " ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA, ARCPC_COD_PROJETO) VALUES (") +
              SqlQuoted(e.company) + QStringLiteral(", ") + SqlQuoted(e.unit) + QStringLiteral(", ") +
              SqlQuoted(e.number) + QStringLiteral(", ") + SqlQuoted(e.instalment) + QStringLiteral(", ") +
              SqlQuoted(e.needDate) + QStringLiteral(", ") + DbNumber12Dec3(e.quantity.toText(), decimalSeparator) +
              QStringLiteral(", 0, ") + SqlQuoted(QString(50, u' ')) + QStringLiteral(")"));
    // The count is stored as two-digit text: 4 instalments become "05". It is a count of additions
    // and is independent of the instalment number the user chose.
    t.execute(QStringLiteral("UPDATE SUPARCCD SET ARCCD_NRO_PARCELAS = ") +
              SqlQuoted((QStringLiteral("00") + QString::number(instalments + 1)).right(2)) + where);
    // Comes after the header is written, since the counters' keys are read from it. The empty
    // previous date means one is added and none taken off.
    UpdateBookkeeping([&] {
        UpdateRequisitionCounters(t, decimalSeparator, e.company, e.unit, e.number, QString(), e.needDate,
                                  false, true);
    });
    t.commit();
    return {};
}

// Changes the need date and quantity of an open instalment. If the requisition was effective, the
// change also takes its approval back, with the counters and the approver's totals adjusted to
// match. The new quantity is expected to have passed CheckRequestedQuantity, as the update's own
// test of the remainder looks at the quantity stored before it.
Notice SaveInstalmentChange(DbConnection& db, const QString& decimalSeparator, const InstalmentChange& c)
{
    // Read before the transaction and without a lock, so this may be out of date by the time of
    // the write. The update repeats the old need date and the approval state in its condition for
    // that reason.
    const std::optional<OpenInstalment> before =
        ReadOpenInstalment(db, decimalSeparator, c.company, c.unit, c.item, c.number, c.instalment);
    if (!before)
        return Refusal(kInvalidInstalment);
    DbTransaction t(db);
    // The header first, as every save of the requisition's instalments and its approval
    // take it: a second planner's change of the same requisition waits here, and its
    // conditions below then see whether this one un-approved it, so the counters and
    // totals move once for one un-approval.
    LockRows(t, QStringLiteral("SUPARCCD"), QStringLiteral("ARCCD_NRO_PARCELAS"),
             RequisitionCondition(c.company, c.unit, c.number));
    // Written only while the instalment is as it was read (another user, or the ERP,
    // may attend it, order or quote the requisition, approve it or move it meanwhile): the
    // counters and totals below go by what was read. No row changed: nothing is written.
    if (t.execute(QStringLiteral("UPDATE SUPARCPC SET ARCPC_DATA_NEC = ") + SqlQuoted(c.needDate) +
                  QStringLiteral(", ARCPC_QNT_REQ = ") + DbNumber12Dec3(c.quantity.toText(), decimalSeparator) +
                  QStringLiteral(" WHERE ARCPC_EMPRESA = ") + SqlQuoted(c.company) +
                  QStringLiteral(" AND ARCPC_UNIDADE = ") + SqlQuoted(c.unit) + QStringLiteral(" AND ARCPC_RC = ") +
                  SqlQuoted(c.number) + QStringLiteral(" AND ARCPC_PARCELA = ") + SqlQuoted(c.instalment) +
                  QStringLiteral(" AND ARCPC_DATA_NEC = ") + SqlQuoted(before->needDate) +
                  QStringLiteral(" AND (ARCPC_QNT_REQ - ARCPC_QNT_ATENDIDA) > 0 AND EXISTS (SELECT 1 FROM SUPARCCD") +
                  RequisitionCondition(c.company, c.unit, c.number) + QStringLiteral(" AND ARCCD_COD_ITEM = ") +
                  SqlQuoted(c.item) +
                  (before->effective ? QStringLiteral(" AND ARCCD_DATA_EFET <> '00000000'")
                                     : QStringLiteral(" AND ARCCD_DATA_EFET = '00000000'")) +
                  NotOrderedNorQuoted() + QStringLiteral(")")) == 0)
        return Refusal(kInvalidInstalment);
    // Quantity alone is enough to get here: an effective requisition loses its approval on any
    // saved change, even when the need date stays in the same month.
    if (before->effective) {
        UpdateBookkeeping([&] {
            // Lowers the old month as an effective requisition and raises the new month as an open
            // one, using the date read before the update, since the row now holds the new one.
            UpdateRequisitionCounters(t, decimalSeparator, c.company, c.unit, c.number, before->needDate,
                                      c.needDate, true, false);
            ReduceApprovalTotals(t, decimalSeparator, c.company, c.unit, c.item, c.number, before->needDate,
                                 before->requested);
        });
        // Must follow the totals above, which read the approver from this same header. From here
        // on the requisition reads as not effective and a later change takes the other branch.
        t.execute(QStringLiteral("UPDATE SUPARCCD SET ARCCD_MATR_EFET = ") + SqlQuoted(QString(15, u' ')) +
                  QStringLiteral(", ARCCD_DATA_EFET = '00000000'") + RequisitionCondition(c.company, c.unit, c.number));
    } else if (before->needDate.left(6) != c.needDate.left(6)) {
        // Reached only when the month changes. From 20240310 to 20240325 the same counter would
        // lose one and gain one, so that work is skipped; from 20240310 to 20240402 March loses
        // one and April gains one.
        UpdateBookkeeping([&] {
            UpdateRequisitionCounters(t, decimalSeparator, c.company, c.unit, c.number, before->needDate,
                                      c.needDate, false, false);
        });
    }
    // Instalment, counters, totals and the withdrawn approval become visible to other users
    // together.
    t.commit();
    return {};
}

bool ReadOpenInstalments(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                         const QString& decimalSeparator, const std::function<void(const OpenInstalmentRow&)>& row)
{
    // Hands the rows to the callback while reading, without collecting them first, so the reader
    // is still open on the connection during each call.
    DbReader r = db.read(OpenInstalmentsSelect(company, unit, item));
    // False tells the caller that the item has no open instalment; the callback has then not been
    // called.
    if (r.eof())
        return false;
    // Column positions are looked up once before the loop, by the aliases of
    // OpenInstalmentsSelect.
    const int rc = r.col(u"RC"), instalment = r.col(u"PARCELA"), need = r.col(u"DATA_NEC"),
              requested = r.col(u"QNT_REQ"), attended = r.col(u"QNT_ATENDIDA"), um = r.col(u"UM"),
              approved = r.col(u"DATA_EFET"), application = r.col(u"APLICACAO");
    // One object is refilled for every row, so a callback that wants to keep a row must copy it.
    // Each pass has to set every field, or a value of the previous row would show through.
    OpenInstalmentRow o;
    for (; !r.eof(); r.moveNext()) {
        o.need = r.text(need);
        o.requested = DecimalOfDbText(r.textView(requested), decimalSeparator);
        o.attended = DecimalOfDbText(r.textView(attended), decimalSeparator);
        // Handed over as stored: eight zeros stand for not approved, and the receiver has to tell
        // that from a date.
        o.approved = r.text(approved);
        o.requisition = r.text(rc);
        o.instalment = r.text(instalment);
        o.unitOfMeasure = r.text(um);
        o.application = r.text(application);
        row(o);
    }
    return true;
}
