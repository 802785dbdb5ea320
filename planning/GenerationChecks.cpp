/*
 * Answers the questions that decide whether a production order may be generated: whether the item
 * qualifies, whether the application accepts orders, whether the need date can be met, whether the
 * quantity suits the item's lots, and whether another run holds the product. The item record found
 * by the first check supplies the lot limits for the quantity check. Refusals come back as notices
 * or empty results, and the SQL issued directly here only reads, so taking hold of a product is
 * left to the caller.
 */
#include "planning/GenerationChecks.h"

#include "common/SessionRegistry.h"
#include "common/DbNumbers.h"
#include "common/SqlLiterals.h"
#include "planning/OrderGeneration.h"
#include "planning/ProductionOrders.h"
#include "planning/PurchaseRequisitions.h"
#include "planning/WorkingDays.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

// CheckItemForGeneration gives an empty result without telling which condition failed, which is
// why one text has to list the possible causes together.
const QString kItemNotGeneratableMessage =
    QStringLiteral("Item não permite cadastramento de Ordem de Produção. \rVerifique: \r"
                   "   Informações de Custo do Item.\r   Status do Item.\r   Permissão da Procedência do Item.\r"
                   "   Estrutura do Item para a ultima revisão efetivada.\rCorrija e tente novamente.");
const QString kProductInUseMessage = QStringLiteral("Produto em uso na geração de OP por outro usuário");
// The 2 minutes are fixed wording, while the real limit comes from SessionAliveSince; if that
// limit changes, this text must follow.
const QString kProductInOwnRunMessage =
    QStringLiteral("Produto em uso na geração de OP por outra execução sua, interrompida há pouco ou ainda em "
                   "andamento em outra estação. Uma execução interrompida libera o produto em 2 minutos.");

// One query both tests the item and fetches its data. The joins are inner, so an item lacking its
// CSTADCIT, ENGAITDT or ADMAPEST row for the company and unit is rejected just like one that fails
// an EXISTS test. The status test works the other way round: only a GRLASTDC row marked 'S' blocks
// the item, and a status with no row there passes.
std::optional<GenerationItem> CheckItemForGeneration(DbConnection& db, const QString& decimalSeparator,
                                                     const QString& company, const QString& unit, const QString& item)
{
    const QString i = SqlQuoted(item);
    DbReader r = db.read(
        QStringLiteral(
            "SELECT ENGAITCD.AITCD_UNID_MEDIDA, ENGAITDT.AITDT_PROCEDENCIA, ADMAPEST.APEST_LT_ECONOMICO, "
            "ADMAPEST.APEST_LOTE_MAXIMO, ADMAPEST.APEST_PED_MULTIPLO, ADMAPEST.APEST_CICLO_FAB, "
            "ENGAITCD.AITCD_COMMC_CODE, ENGAITDT.AITDT_RV_LIB, ENGAITDT.AITDT_COMPRADOR, CSTADCIT.ADCIT_DESTINO "
            "FROM CSTADCIT, ADMAPEST, ENGAITDT, ENGAITCD WHERE ENGAITCD.AITCD_COD_ITEM = ") +
        i + QStringLiteral(" AND CSTADCIT.ADCIT_EMPRESA = ") + SqlQuoted(company) +
        QStringLiteral(" AND CSTADCIT.ADCIT_UNIDADE = ") + SqlQuoted(unit) +
        QStringLiteral(" AND CSTADCIT.ADCIT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                       " AND NOT EXISTS (SELECT ASTDC_CODIGO FROM GRLASTDC WHERE ASTDC_CODIGO = "
                       "ENGAITCD.AITCD_STS_DOCUM AND ASTDC_INATIVO = 'S')"
                       " AND ENGAITDT.AITDT_EMPRESA = CSTADCIT.ADCIT_EMPRESA AND ENGAITDT.AITDT_UNIDADE = "
                       "CSTADCIT.ADCIT_UNIDADE AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                       " AND EXISTS (SELECT AESTE_COD_PRODUTO FROM ENGAESTE WHERE AESTE_COD_PRODUTO = ") +
        i +
        QStringLiteral(" AND AESTE_REV_PRODUTO = ENGAITDT.AITDT_RV_LIB)"
                       " AND EXISTS (SELECT AIREV_COD_ITEM FROM ENGAIREV WHERE AIREV_COD_ITEM = ") +
        i +
        QStringLiteral(" AND AIREV_REV_ITEM = ENGAITDT.AITDT_RV_LIB AND AIREV_DATA_EFE <> '00000000')"
                       " AND EXISTS (SELECT PROCEDENCIA FROM PROCGERAOP WHERE CODIGOEMP = CSTADCIT.ADCIT_EMPRESA AND "
                       "CODIGOUNIDADE = CSTADCIT.ADCIT_UNIDADE AND PROCEDENCIA = ENGAITDT.AITDT_PROCEDENCIA)"
                       " AND ADMAPEST.APEST_EMPRESA = CSTADCIT.ADCIT_EMPRESA AND ADMAPEST.APEST_UNIDADE = "
                       "CSTADCIT.ADCIT_UNIDADE AND ADMAPEST.APEST_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ORDER BY 1"));
    if (r.eof())
        return std::nullopt;
    GenerationItem g;
    // Fields are read by position in the SELECT list, counted from 0, so AITDT_RV_LIB is 7. A
    // column inserted in the middle of the list shifts every later index.
    g.unitOfMeasure = r.text(0);
    g.procedence = r.text(1);
    g.economicLot = DecimalOfDbText(r.textView(2), decimalSeparator);
    g.maximumLot = DecimalOfDbText(r.textView(3), decimalSeparator);
    g.orderMultiple = DecimalOfDbText(r.textView(4), decimalSeparator);
    // The cycle shows as a whole number of days, halves to the even number.
    g.cycle = int(std::nearbyint(ToCurrencyDb(r.text(5), decimalSeparator).toDouble()));
    g.releasedRevision = r.text(7);
    return g;
}

// Needs both an application that is not closed and a GRLAAPDT row permitting orders for this
// company and unit. Callers should test the optional and not the text, since a permitted
// application may have a blank description.
std::optional<QString> ApplicationForOrders(DbConnection& db, const QString& company, const QString& unit,
                                            const QString& code)
{
    DbReader r = db.read(QStringLiteral("SELECT AAPLC_DESCRICAO FROM GRLAAPLC, GRLAAPDT WHERE AAPLC_CODIGO = ") +
                         SqlQuoted(code) + QStringLiteral(" AND AAPLC_ENCERRADA = 'N' AND AAPDT_EMPRESA = ") +
                         SqlQuoted(company) + QStringLiteral(" AND AAPDT_UNIDADE = ") + SqlQuoted(unit) +
                         QStringLiteral(" AND AAPDT_APLICACAO = AAPLC_CODIGO AND AAPDT_PERMITE_OP = 'S'"));
    if (r.eof())
        return std::nullopt;
    return r.text(0);
}

// The tests run from cheap to costly and stop at the first refusal. Both date forms are filled as
// soon as the date proves valid, so they are also set when the period or the calendar then refuses
// it.
NeedDateCheck CheckNeedDate(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                            const QString& typedDigits, const QString& today)
{
    NeedDateCheck c;
    const QString digits = typedDigits.trimmed();
    if (digits.isEmpty()) {
        c.notice = Refusal(QStringLiteral("A data deverá ser informada. Corrija e tente novamente."));
        return c;
    }
    const QString full = ExpandYearDdmmyy(digits);
    // Anything that does not expand to 8 digits becomes a null date and is refused below, as is an
    // impossible day: 31022024 has the right length but February has no 31st.
    const QDate date = full.size() == 8 ? QDate::fromString(full, QStringLiteral("ddMMyyyy")) : QDate();
    if (!date.isValid()) {
        c.notice = Refusal(kInvalidDateMessage);
        return c;
    }
    c.yyyymmdd = date.toString(QStringLiteral("yyyyMMdd"));
    c.ddmmyyyy = date.toString(QStringLiteral("ddMMyyyy"));
    const QString start = BackScheduleByCycle(db, company, unit, item, c.yyyymmdd);
    // This compares text, which follows the calendar only while both sides are yyyyMMdd. A start
    // equal to today is already too late: with today 20240315, a start of 20240315 is refused and
    // 20240316 passes.
    if (start <= today) {
        c.notice = Refusal(kDateOutOfPeriodMessage);
        return c;
    }
    // A date with no calendar row at all is refused in the same way as one whose sequence is
    // '000'.
    DbReader r = db.read(QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = ") +
                         SqlQuoted(c.yyyymmdd) + QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"));
    if (r.eof())
        c.notice = Refusal(kUnproductiveDateMessage);
    return c;
}

// Rounds to 3 decimals, then strips trailing zeros and a comma left bare: 12,500 becomes 12,5 and
// 12,000 becomes 12. This relies on toText writing the decimals, because a plain 100 would lose
// its own zeros.
QString PlainQuantityText(const Decimal& value)
{
    QString text = value.rounded(3).toText(u',');
    text.remove(QRegularExpression(QStringLiteral("0+$")));
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

// Uses the same conversion as CheckGenerationQuantity, so the box shows the number that check will
// judge. Text that cannot be read comes back as typed, leaving the user something to correct.
QString QuantityFieldText(const QString& typed, const QString& decimalSeparator)
{
    try {
        return PlainQuantityText(DecimalOfDbText(DbNumber12Dec3(typed, decimalSeparator), decimalSeparator));
    } catch (const AppError&) {
        return typed;
    }
}

Outcome<Decimal> CheckGenerationQuantity(const QString& typed, const GenerationItem& item,
                                         const QString& decimalSeparator)
{
    const GenerationField box = GenerationField::Quantity;
    Decimal q;
    try {
        // Read to the literal's 3 decimals; a number with more integer digits than the
        // literal holds is no quantity at all rather than its last 8 digits.
        q = DecimalOfDbText(DbNumber12Dec3(typed, decimalSeparator), decimalSeparator).rounded(3);
    } catch (const AppError&) {
        return {Decimal(), RefusalAt(kInvalidQuantity, box)};
    }
    // The upper bound is the first number with nine integer digits, so 99999999,999 still passes.
    if (q <= Decimal(0) || q >= Decimal(100000000))
        return {q, RefusalAt(kInvalidQuantity, box)};
    // Both lot limits are inclusive: with an economic lot of 10 and a maximum of 50, the
    // quantities 10 and 50 pass and 9,999 is refused.
    if (q < item.economicLot)
        return {q, Refusal(QStringLiteral("Quantidade informada menor que Lote Econômico. Verifique e corrija"))};
    if (q > item.maximumLot)
        return {q, Refusal(QStringLiteral("Quantidade informada maior que Lote Máximo. Verifique e corrija"))};
    // A zero multiple means no restriction, and testing it first keeps zero from being used as a
    // divisor. With a multiple of 2,5, the quantity 7,5 passes, while 8 leaves 0,5 and is refused.
    if (!item.orderMultiple.isZero() && !DecimalRemainder(q, item.orderMultiple).isZero())
        return {q, Refusal(QStringLiteral("Quantidade requisitada não é multipla do item. Verifique e corrija"))};
    return q;
}

ProductHold ProductHeldBy(DbConnection& db, const QString& company, const QString& unit, const QString& product,
                          const QString& user)
{
    // Read once so that both halves of the query judge sessions by the same moment.
    const QString since = SessionAliveSince(db);
    const QString runOfRow = GenerationRunOf(QStringLiteral("GERAOPMPS"));
    const QString live = LiveSessionCondition(QStringLiteral("GERAOPSESSAO.SESSAO"), since);
    // Another user's pending rows count unless their run's copy of the program has
    // ended (a run marked by no copy counts, as the ERP's rule has it); the user's own
    // count only while another live copy runs them.
    DbReader r = db.read(QStringLiteral(" SELECT * FROM GERAOPMPS  WHERE CODIGOEMP = ") + SqlQuoted(company) +
                         QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" AND PRODUTO = ") +
                         SqlQuoted(product) + QStringLiteral(" AND DATAATUAL = '00000000' AND ((CODIGOMATRICULA <> ") +
                         SqlQuoted(user) + QStringLiteral(" AND NOT EXISTS (SELECT * FROM GERAOPSESSAO WHERE ") +
                         runOfRow + QStringLiteral(" AND NOT ") + live + QStringLiteral(")) OR (CODIGOMATRICULA = ") +
                         SqlQuoted(user) + QStringLiteral(" AND EXISTS (SELECT * FROM GERAOPSESSAO WHERE ") + runOfRow +
                         OtherSessionThanThis(QStringLiteral("GERAOPSESSAO.SESSAO")) + QStringLiteral(" AND ") + live +
                         QStringLiteral(")))"));
    // The rows come in no set order, so an own row is only noted and the loop goes on: a later row
    // of another user outranks it and ends the search at once.
    ProductHold hold = ProductHold::Free;
    for (; !r.eof(); r.moveNext()) {
        if (r.text(u"CODIGOMATRICULA").trimmed() != user.trimmed())
            return ProductHold::OtherUser;
        hold = ProductHold::OwnOtherRun;
    }
    return hold;
}

// Also true when the hold is the user's own other run, despite the name; call ProductHeldBy where
// that difference matters.
bool IsProductInUseByOtherUser(DbConnection& db, const QString& company, const QString& unit, const QString& product,
                               const QString& user)
{
    return ProductHeldBy(db, company, unit, product, user) != ProductHold::Free;
}

// Free gives an empty notice. The switch has no default, so a new ProductHold value without its
// own case would also come out empty, as if the product were free.
Notice ProductInUseNotice(ProductHold hold)
{
    Notice notice;
    switch (hold) {
    case ProductHold::Free: break;
    case ProductHold::OtherUser: notice << BoxMessage{kProductInUseMessage, Mb::OkOnly}; break;
    case ProductHold::OwnOtherRun: notice << BoxMessage{kProductInOwnRunMessage, Mb::OkOnly}; break;
    }
    return notice;
}
