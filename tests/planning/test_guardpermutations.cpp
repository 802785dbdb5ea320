// Every write that relies on a check, met by another writer in each order that matters
// (tests/support/GuardPermutations.h): the other commits between the check and the
// write, the other holds the record and changes what the check reads while the write
// waits for it, or the write goes first; and, where a row says so, the other holds it
// longer than the write waits. One row per guarded write: what its user is told, what
// the other writer came to, and what is stored, counters and logs included, for each
// meeting, the same on the embedded file and on the server save where the file's one
// lock for all of it makes the row say otherwise.
//
// A row: its name, the rows it starts from, the guarded write as the screen makes it
// (its checks included) on the connection given, the other writer (the statement that
// takes the record, then its writes, and for a copy of the program its write as the
// program makes it), the queries that show the outcome, and the three outcomes in the
// order InTheGap, WhileTheWriteWaits, WriteFirst; then, where they are given, the step
// the other comes before, the outcome past the write's wait, and the file's outcomes
// where they differ.
#include "tests/app/RecordScreensFixture.h"
#include "tests/planning/GenerationFixture.h"
#include "tests/planning/PlanningFixture.h"
#include "tests/planning/RequisitionFixture.h"
#include "tests/support/GuardPermutations.h"
#include "tests/support/SecondCopy.h"

#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "common/Decimal.h"
#include "common/ErrorText.h"
#include "common/SessionRegistry.h"
#include "common/SqlLiterals.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightDocuments.h"
#include "purchasing/SupplierContactNotes.h"
#include "stockparams/PlanningPermissions.h"
#include "planning/GenerationRunMark.h"
#include "planning/OrderDeletion.h"
#include "planning/OrderGeneration.h"
#include "planning/OrderStartChanges.h"
#include "planning/ProductionOrders.h"
#include "planning/PurchaseRequisitions.h"
#include "planning/SalesOrderDates.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

const QString kGuardUnit = QStringLiteral("MATRIZ  ");
const QString kGuardPump = QStringLiteral("BOMBA           ");

// Order 51 of the pump, changeable, with an allocation, and order 52 of its bearing made
// by the same run (a dependant of 51's start); the 2026 calendar.
void ArrangeOrders(TestDb& db)
{
    FillCalendar2026(db);
    FixServerToday(db, QDate(2026, 3, 10));
    db.exec(QStringLiteral(
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) VALUES "
        " ('BOMBA           ', 'Bomba', 'PC ', 'AT'), ('ROLAM           ', 'Rolamento', 'PC ', 'AT');"
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, AITDT_RV_LIB) VALUES "
        " ('01', 'MATRIZ  ', 'BOMBA           ', 'F', '01'), ('01', 'MATRIZ  ', 'ROLAM           ', 'F', '01');"
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, "
        " APEST_PED_MULTIPLO, APEST_CICLO_FAB) VALUES ('01', 'MATRIZ  ', 'BOMBA           ', 10, 100, 5, 3), "
        " ('01', 'MATRIZ  ', 'ROLAM           ', 10, 100, 5, 1);"
        "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_DATA_INI, "
        " AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, AOPSF_HORA_INI, AOPSF_REVISAO, AOPSF_APLICACAO, AOPSF_TIPO_OP) VALUES "
        " ('01', 'MATRIZ  ', '0000000051', 'BOMBA           ', '20260323', '20260326', 10, '0800000000', '01', "
        "  'PROD-SERIE     ', 'P'),"
        " ('01', 'MATRIZ  ', '0000000052', 'ROLAM           ', '20260317', '20260318', 10, '0800000000', '01', "
        "  'PROD-SERIE     ', 'P');"
        "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, STATUS, "
        " DATAATUAL, CODIGOMATRICULA) VALUES "
        " ('01', 'MATRIZ  ', 'BOMBA           ', 'BOMBA           ', '01', '0000000051', '0000000051', '1', "
        "  '20260220', 'ANA            '),"
        " ('01', 'MATRIZ  ', 'BOMBA           ', 'ROLAM           ', '01', '0000000051', '0000000052', '2', "
        "  '20260220', 'ANA            ');"
        "INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA, AALOC_COMPL, "
        " AALOC_COD_ITEM, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA) VALUES ('01', 'MATRIZ  ', '0000000051', '1', '001', "
        " '00', 'ROLAM           ', 8, 0)"));
}

// The ERP books labour on order 51, holding the order's row as it does.
const OtherWriter kBooksLabourOn51{
    QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NUM_OP = AOPSF_NUM_OP WHERE AOPSF_EMPRESA = '01' AND "
                   "AOPSF_UNIDADE = 'MATRIZ  ' AND AOPSF_NUM_OP = '0000000051'"),
    {QStringLiteral("INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP) VALUES ('01', 'MATRIZ  ', "
                    "'0000000051')")}};

// Instalment 001 of line 01 of sales order 700 for the pump, expected for 05/03/2026,
// in status A, which the planners may move.
void ArrangeDeliveries(TestDb& db)
{
    db.exec(QStringLiteral(
        "INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO) VALUES ('01', 'MATRIZ', '0000000700');"
        "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM) VALUES "
        " ('01', 'MATRIZ', '0000000700', '01', 'BOMBA');"
        "INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "
        " APEPC_DATA_PREV, APEPC_DATA_CONTR, APEPC_QTD_PEDIDA, APEPC_QTD_PAGA, APEPC_STATUS) VALUES "
        " ('01', 'MATRIZ', '0000000700', '01', '001', '20260305', '20260305', 10, 0, 'A');"
        "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
        " ('01', 'MATRIZ', 'PED', 'ESTQV', 'A');"
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM) VALUES ('BOMBA', 'AT')"));
}

const QStringList kRequisitionSix{
    QStringLiteral("SELECT TRIM(ARCCD_MATR_EFET), ARCCD_DATA_EFET FROM SUPARCCD WHERE ARCCD_RC = '0000000006'"),
    QStringLiteral("SELECT ARCPC_DATA_NEC, ARCPC_QNT_REQ FROM SUPARCPC WHERE ARCPC_RC = '0000000006'"),
    QStringLiteral("SELECT ARCEC_MES, ARCEC_EMITIDO, ARCEC_TMP_ABERTO FROM SUPARCEC ORDER BY ARCEC_MES"),
    QStringLiteral("SELECT ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03 FROM SUPALIAP"),
    QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")};

// A supplier's contact note of 10/05/2024 09:30 with one line of text.
void ArrangeContactNote(TestDb& db)
{
    db.exec(QStringLiteral(
        "INSERT INTO SUPAEMHC VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000', 'MARCOS', "
        " 'OC: 0000000100/01/01', 'ANA');"
        "INSERT INTO SUPAEMHO VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000', '01', "
        " 'Entrega confirmada')"));
}

// What a note's write came to, as its screen tells it.
QStringList NoteWriteTexts(NoteWrite w)
{
    switch (w) {
    case NoteWrite::Written:
        return {};
    case NoteWrite::StateChanged:
        return {QStringLiteral("(changed meanwhile)")};
    case NoteWrite::Locked:
        return {kLockMessage};
    case NoteWrite::Included:
        return {kIncludedMeanwhileMessage};
    case NoteWrite::Refused:
        return {QStringLiteral("(refused: lines left)")};
    }
    return {};
}

// Another user changes the note's text: its header, then its lines made again.
const OtherWriter kChangesTheNotesText{
    QStringLiteral("UPDATE SUPAEMHC SET AEMHC_NOME_CONT = 'JOANA' WHERE AEMHC_EMPRESA = '01' AND "
                   "AEMHC_CODIGO = '00015' AND AEMHC_DATA = '20240510' AND AEMHC_HORA = '0930000000'"),
    {QStringLiteral("DELETE FROM SUPAEMHO WHERE AEMHO_EMPRESA = '01' AND AEMHO_CODIGO = '00015' AND "
                    "AEMHO_DATA = '20240510' AND AEMHO_HORA = '0930000000'"),
     QStringLiteral("INSERT INTO SUPAEMHO VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000', '01', "
                    "'Texto do outro')")}};

// ANA's two authorisations in company 01, and two more active users.
void ArrangeAuthorisationCopy(TestDb& db)
{
    db.exec(QStringLiteral(
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
        " ('BRUNO', 'Bruno Costa', 'S'), ('DIEGO', 'Diego Reis', 'S');"
        "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
        " ('01', 'ANA', '311', 'PAULO'), ('01', 'ANA', '312', 'PAULO')"));
}

// ANA's authorisations copied to BRUNO and DIEGO: what the screen tells, then how far
// the copy went.
QStringList CopyAnasAuthorisations(DbConnection& c, bool replace)
{
    const AuthorisationCopy copy{QStringLiteral("ANA"),       RangeBoundText(QStringLiteral("BRUNO")),
                                 RangeBoundText(QStringLiteral("DIEGO")), replace,
                                 SaveDateLiteral(c, DbDialect), CompanyCode,
                                 UserId};
    const Outcome<AuthorisationCopyDone> done = CopyAuthorisations(c, copy);
    QStringList told = TextsOf(done.notice);
    told << QStringLiteral("%1 copied").arg(done.value.targets) +
                (done.value.stoppedTarget.isEmpty() ? QString()
                                                    : QStringLiteral(", stopped at ") + done.value.stoppedTarget.trimmed());
    return told;
}

// The ERP gives BRUNO function 312, holding his user row as it writes.
const OtherWriter kGivesBruno312{
    QStringLiteral("UPDATE GRLAMATR SET AMATR_NOME = AMATR_NOME WHERE AMATR_MATRICULA = 'BRUNO'"),
    {QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) "
                    "VALUES ('01', 'BRUNO', '312', 'do outro', 'PAULO')")}};

const QStringList kCopiedRows{QStringLiteral("SELECT RTRIM(MATRICULA), RTRIM(FUNCAO), COALESCE(RTRIM(DESCRICAO), '') "
                                             "FROM AUTORIZAMATQX WHERE MATRICULA <> 'ANA' ORDER BY 1, 2")};

// What a write through the program told its user, box by box ("" when it went through).
QStringList Said(const QString& told)
{
    return told.isEmpty() ? QStringList() : QStringList{told};
}

// The stored contact note, as its screens name it.
ContactNoteKey StoredNote()
{
    return NoteKey(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("F"), QStringLiteral("00015"),
                   QStringLiteral("10052024"), QStringLiteral("093000"));
}

// Another copy of the program changes the note's text: its header, then its lines made
// again.
const OtherWriter kAnotherCopyChangesTheNotesText{
    kChangesTheNotesText.takes, kChangesTheNotesText.writes, [](DbConnection& c) {
        return NoteWriteTexts(ChangeContactNote(c, StoredNote(), QStringLiteral("JOANA"),
                                                QStringLiteral("Texto do outro")))
            .join(QStringLiteral(" / "));
    }};

// The maintenance screens' records, and BRUNO and DIEGO, active users, as the targets
// of a copy of ANA's authorisations.
void ArrangeRecordsAndTargets(TestDb& db)
{
    InsertRecordScreensRows(db);
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
                           " ('BRUNO', 'Bruno Costa', 'S'), ('DIEGO', 'Diego Reis', 'S')"));
}

// Another copy of the program gives BRUNO function 312, writing only its row.
const OtherWriter kAnotherCopyGivesBruno312{
    QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) "
                   "VALUES ('01', 'BRUNO', '312', 'do outro', 'PAULO')"),
    {},
    [](DbConnection& c) {
        return Told([&] {
            WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("BRUNO"), QStringLiteral("312"),
                               QStringLiteral("do outro"), QStringLiteral("PAULO"), DbDialect);
        });
    }};

// The records' manual freight document (one line, PEDAGIO), to which another copy of the
// program adds a line of the type FRETE PESO, its document's and type's rows taken first.
const FreightDocumentKey kManualDocument{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                         QStringLiteral("MANUAL-0001")};
const OtherWriter kAnotherCopyAddsAFretePesoLine{
    QStringLiteral("UPDATE InfoDadosNRMCTE SET NUM_CTE = NUM_CTE WHERE EMPRESA = '01' AND NUM_NRM = '0000001001' "
                   "AND MANUAL = 'S'"),
    {QStringLiteral("UPDATE DespesasQX SET Nome = Nome WHERE Nome = 'FRETE PESO'"),
     QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
                    "VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', '0000001001', 'S', 'MANUAL-0001', 'FRETE PESO', 10)")},
    [](DbConnection& c) {
        return Told([&] {
            InsertDocumentLine(c, kManualDocument, QStringLiteral("FRETE PESO"), QStringLiteral("10,00"),
                               DbDecimalSeparator);
        });
    }};

const QString kNoLockRows = QStringLiteral("SELECT COUNT(*) FROM GRLALOCK");

// BRUNO's copy of the program, generating run 51 of the pump (orders 51 and 52 made, the
// pump's shaft still without one), has been silent for ten minutes by the server's clock:
// its session's last write at 09:20, the clock at 09:30. Others take its run for ended.
const QString kBrunosCopy = QStringLiteral("COPIA-DO-BRUNO");
const QString kBruno = QStringLiteral("BRUNO          ");

void ArrangeSilentCopysRun(TestDb& db)
{
    ArrangeOrders(db);
    db.exec(QStringLiteral(
        "UPDATE GERAOPMPS SET CODIGOMATRICULA = 'BRUNO          ', DATAATUAL = '20260310';"
        "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, STATUS, "
        " DATAATUAL, CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'BOMBA           ', 'EIXO            ', '01', "
        " '          ', '          ', 'P', '00000000', 'BRUNO          ');"
        "INSERT INTO GERAOPSESSAO (CODIGOEMP, CODIGOUNIDADE, CODIGOMATRICULA, PRODUTO, SESSAO, OPORIGEM) VALUES "
        " ('01', 'MATRIZ  ', 'BRUNO          ', 'BOMBA           ', 'COPIA-DO-BRUNO', '0000000051');"
        "INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ATUALIZADO) VALUES "
        " ('COPIA-DO-BRUNO', 'BRUNO          ', '20260310092000')"));
}

// BRUNO's copy comes back: its session written again (alive), then the next write of its
// run, which holds the run's mark first (the explosion's move of the pending rows to
// level 3). As the program makes it, each in its transaction; held open, in one.
const OtherWriter kBrunosCopyComesBack{
    QStringLiteral("UPDATE GERAOPSESSAO SET OPORIGEM = '0000000051' WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = "
                   "'MATRIZ  ' AND PRODUTO = 'BOMBA           ' AND CODIGOMATRICULA = 'BRUNO          ' AND "
                   "SESSAO = 'COPIA-DO-BRUNO'"),
    {QStringLiteral("UPDATE SESSAOQX SET ATUALIZADO = '20260310093000' WHERE SESSAO = 'COPIA-DO-BRUNO'"),
     QStringLiteral("UPDATE GERAOPMPS SET STATUS = '3' WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  ' AND "
                    "DATAATUAL = '00000000' AND CODIGOMATRICULA = 'BRUNO          ' AND PRODUTO = "
                    "'BOMBA           ' AND STATUS = 'P'")},
    [](DbConnection& c) -> QString {
        const QString own = SessionToken;
        SessionToken = kBrunosCopy;
        RefreshSession(c, DbDialect, true);
        SessionToken = own;
        GenerationRequest request;
        request.company = QStringLiteral("01");
        request.user = kBruno;
        request.dialect = DbDialect;
        request.decimalSeparator = DbDecimalSeparator;
        request.unit = kGuardUnit;
        request.product = kGuardPump;
        NoWait wait;
        GenerationRun run(c, request, wait);
        run.session = kBrunosCopy;
        run.runOrigin = QStringLiteral("0000000051");
        try {
            GenerationRunMark::RunWrite(run, QStringLiteral("UPDATE GERAOPMPS SET STATUS = '3' WHERE") +
                                                 GenerationRunMark::UserRows(run) + QStringLiteral(" AND PRODUTO = ") +
                                                 SqlQuoted(kGuardPump) + QStringLiteral(" AND STATUS = 'P'"));
        } catch (const GenerationRunMark::RunTakenOver&) {
            return kRunTakenOverMessage;
        }
        return QString();
    }};

const QStringList kSilentCopysRun{
    QStringLiteral("SELECT RTRIM(CODIGOMATRICULA), RTRIM(SESSAO) FROM GERAOPSESSAO"),
    QStringLiteral("SELECT RTRIM(CODIGOITEM), RTRIM(OP), RTRIM(STATUS), DATAATUAL FROM GERAOPMPS ORDER BY 1"),
    QStringLiteral("SELECT AOPSF_NUM_OP FROM CPRAOPSF ORDER BY 1"), QStringLiteral("SELECT COUNT(*) FROM LOGEXCOPMPS"),
    kNoLockRows};

const std::vector<GuardedWrite>& GuardedWriteCases()
{
    static const std::vector<GuardedWrite> cases = {
        // An order with labour booked meanwhile is not deleted, nor its allocations; its
        // user gets the order's five lines.
        {"OrderDeletionMeetsALabourBooking",
         ArrangeOrders,
         [](DbConnection& c) {
             QStringList told;
             DeleteProductionOrder(c, DbDialect, QStringLiteral("0000000051"), kGuardPump, CompanyCode, kGuardUnit,
                                   UserId, [&](const BoxMessage& box) { told << box.text; });
             return told;
         },
         kBooksLabourOn51,
         {QStringLiteral("SELECT AOPSF_NUM_OP FROM CPRAOPSF ORDER BY 1"),
          QStringLiteral("SELECT COUNT(*) FROM ADMAALOC"), QStringLiteral("SELECT COUNT(*) FROM CPRAAPON"),
          QStringLiteral("SELECT COUNT(*) FROM LOGEXCOPMPS"), QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")},
         {{{{kOrderNotChangeableMessage}, kOtherWrote, {"0000000051", "0000000052", "1", "1", "0", "0"}},
           {{kOrderNotChangeableMessage}, kOtherWrote, {"0000000051", "0000000052", "1", "1", "0", "0"}},
           {{}, kOtherFoundNothing, {"0000000052", "0", "0", "1", "0"}}}}},
        // An order with labour booked meanwhile keeps its start, and so does its
        // dependant; its user gets the order's five lines.
        {"OrderStartChangeMeetsALabourBooking",
         ArrangeOrders,
         [](DbConnection& c) -> QStringList {
             if (!FindChangeableOrder(c, CompanyCode, kGuardUnit, kGuardPump, QStringLiteral("0000000051")))
                 return {kOrderNotChangeableMessage};
             return TextsOf(ChangeOrderStartDate(c, QStringLiteral("0000000051"), kGuardPump,
                                                 QStringLiteral("20260325"), CompanyCode, kGuardUnit,
                                                 ItemOrderGuard(CompanyCode, kGuardUnit, kGuardPump)));
         },
         kBooksLabourOn51,
         {QStringLiteral("SELECT AOPSF_NUM_OP, AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF ORDER BY 1"),
          QStringLiteral("SELECT COUNT(*) FROM CPRAAPON")},
         {{{{kOrderNotChangeableMessage},
            kOtherWrote,
            {"0000000051|20260323|20260326", "0000000052|20260317|20260318", "1"}},
           {{kOrderNotChangeableMessage},
            kOtherWrote,
            {"0000000051|20260323|20260326", "0000000052|20260317|20260318", "1"}},
           {{}, kOtherWrote, {"0000000051|20260325|20260327", "0000000052|20260319|20260319", "1"}}}}},
        // The planners' permission of the instalment's status withdrawn meanwhile: the
        // date stays; its user gets the instalment's refusal.
        {"DeliveryDateMeetsAWithdrawnStatusPermission",
         ArrangeDeliveries,
         [](DbConnection& c) -> QStringList {
             if (!FindChangeableInstalment(c, CompanyCode, kGuardUnit, QStringLiteral("0000000700"),
                                           QStringLiteral("BOMBA"), QStringLiteral("01"), QStringLiteral("001")))
                 return {kInstalmentNotChangeableMessage};
             return TextsOf(WriteExpectedDate(c, CompanyCode, kGuardUnit, QStringLiteral("0000000700"),
                                              QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("BOMBA"),
                                              QStringLiteral("20260320"))
                                .notice);
         },
         {QStringLiteral("UPDATE VNDAPEPC SET APEPC_PARCELA = APEPC_PARCELA WHERE APEPC_PEDIDO = '0000000700' AND "
                         "APEPC_LINHA = '01' AND APEPC_PARCELA = '001'"),
          {QStringLiteral("DELETE FROM PermStatusQX WHERE DOCUMENTO = 'PED' AND FUNCAO = 'ESTQV'")}},
         {QStringLiteral("SELECT APEPC_DATA_PREV FROM VNDAPEPC"), QStringLiteral("SELECT COUNT(*) FROM PermStatusQX")},
         {{{{kInstalmentNotChangeableMessage}, kOtherWrote, {"20260305", "0"}},
           {{kInstalmentNotChangeableMessage}, kOtherWrote, {"20260305", "0"}},
           {{}, kOtherWrote, {"20260320", "0"}}}}},
        // Another planner un-approves requisition 6 of the register (its header, March's
        // counters) while this one changes its instalment: the change, read as of an approved
        // requisition, is refused, and the counters move once.
        {"RequisitionInstalmentChangeMeetsAnotherUnapproval",
         InsertRequisitionRegisterRows,
         [](DbConnection& c) {
             return TextsOf(SaveInstalmentChange(c, DbDecimalSeparator,
                                                 {CompanyCode, kGuardUnit, QStringLiteral("BOMBA-01        "),
                                                  QStringLiteral("0000000006"), QStringLiteral("01"),
                                                  QStringLiteral("20260324"), Decimal(30)}));
         },
         {QStringLiteral("UPDATE SUPARCCD SET ARCCD_RC = ARCCD_RC WHERE ARCCD_RC = '0000000006' AND "
                         "ARCCD_DATA_EFET <> '00000000'"),
          {QStringLiteral("UPDATE SUPARCCD SET ARCCD_MATR_EFET = '               ', ARCCD_DATA_EFET = '00000000' "
                          "WHERE ARCCD_RC = '0000000006'"),
           QStringLiteral("UPDATE SUPARCEC SET ARCEC_EMITIDO = ARCEC_EMITIDO - 1, ARCEC_TMP_ABERTO = "
                          "ARCEC_TMP_ABERTO + 1 WHERE ARCEC_ANO = '2026' AND ARCEC_MES = '03'")}},
         kRequisitionSix,
         {{{{kInvalidInstalment}, kOtherWrote, {"|00000000", "20260318|20", "03|3|3", "5000|300|200", "0"}},
           {{kInvalidInstalment}, kOtherWrote, {"|00000000", "20260318|20", "03|3|3", "5000|300|200", "0"}},
           {{}, kOtherFoundNothing, {"|00000000", "20260324|30", "03|3|3", "4000|300|0", "0"}}}}},
        // A note's deletion takes its header first, as its change does: the lines the
        // change wrote while the deletion waited go with it, none is left behind.
        {"ContactNoteDeletionMeetsAChangeOfItsText",
         ArrangeContactNote,
         [](DbConnection& c) {
             return NoteWriteTexts(DeleteContactNote(
                 c, NoteKey(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("F"),
                            QStringLiteral("00015"), QStringLiteral("10052024"), QStringLiteral("093000"))));
         },
         kChangesTheNotesText,
         {QStringLiteral("SELECT COUNT(*) FROM SUPAEMHC"), QStringLiteral("SELECT COUNT(*) FROM SUPAEMHO")},
         {{{{}, kOtherWrote, {"0", "0"}}, {{}, kOtherWrote, {"0", "0"}}, {{}, kOtherFoundNothing, {"0", "0"}}}}},
        // A replacing copy takes each target's user row first: a function the ERP gave
        // the target before is replaced with the origin's; given after, it meets the
        // copied row's key.
        {"ReplacingAuthorisationCopyMeetsAFunctionGivenToItsTarget",
         ArrangeAuthorisationCopy,
         [](DbConnection& c) { return CopyAnasAuthorisations(c, true); },
         kGivesBruno312,
         kCopiedRows,
         {{{{QStringLiteral("2 copied")}, kOtherWrote, {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|"}},
           {{QStringLiteral("2 copied")}, kOtherWrote, {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|"}},
           {{QStringLiteral("2 copied")},
            kIncludedMeanwhileMessage,
            {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|"}}}}},
        // An adding copy keeps a function the target was given before it read the
        // target's rows.
        {"AddingAuthorisationCopyMeetsAFunctionGivenToItsTarget",
         ArrangeAuthorisationCopy,
         [](DbConnection& c) { return CopyAnasAuthorisations(c, false); },
         kGivesBruno312,
         kCopiedRows,
         {{{{QStringLiteral("2 copied")},
            kOtherWrote,
            {"BRUNO|311|", "BRUNO|312|do outro", "DIEGO|311|", "DIEGO|312|"}},
           {{QStringLiteral("2 copied")},
            kOtherWrote,
            {"BRUNO|311|", "BRUNO|312|do outro", "DIEGO|311|", "DIEGO|312|"}},
           {{QStringLiteral("2 copied")},
            kIncludedMeanwhileMessage,
            {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|"}}}}},
        // A target made inactive since the copy read its targets is no longer one.
        {"AuthorisationCopyMeetsItsTargetMadeInactive",
         ArrangeAuthorisationCopy,
         [](DbConnection& c) { return CopyAnasAuthorisations(c, true); },
         {QStringLiteral("UPDATE GRLAMATR SET AMATR_STS_ATIVA = 'N' WHERE AMATR_MATRICULA = 'BRUNO'"), {}},
         kCopiedRows,
         {{{{QStringLiteral("1 copied")}, kOtherWrote, {"DIEGO|311|", "DIEGO|312|"}},
           {{QStringLiteral("1 copied")}, kOtherWrote, {"DIEGO|311|", "DIEGO|312|"}},
           {{QStringLiteral("2 copied")}, kOtherWrote, {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|"}}}}},
        // Another copy of the program changes a note's text while this one deletes the
        // note: lines that change wrote while the deletion waited are deleted too; the
        // deletion goes first, the change finds the note changed; past the deletion's
        // wait, the deletion is refused and the change stands.
        {"ContactNoteDeletionMeetsAnotherCopysChangeOfItsText",
         InsertRecordScreensRows,
         [](DbConnection& c) { return NoteWriteTexts(DeleteContactNote(c, StoredNote())); },
         kAnotherCopyChangesTheNotesText,
         {QStringLiteral("SELECT RTRIM(AEMHC_NOME_CONT) FROM SUPAEMHC UNION ALL "
                         "SELECT RTRIM(AEMHO_DESCRICAO) FROM SUPAEMHO ORDER BY 1"),
          kNoLockRows},
         {{{{}, kOtherWrote, {"0"}},
           {{}, kOtherWrote, {"0"}},
           {{}, QStringLiteral("(changed meanwhile)"), {"0"}}}},
         QStringLiteral("BEGIN"),
         Met{{kLockMessage}, kOtherWrote, {"JOANA", "Texto do outro", "0"}}},
        // A replacing copy meets a function another copy of the program gives its first
        // target while the copy writes it: on the server the copy stops there and leaves
        // the later targets. The file lets one writer in at a time: the other, in the
        // copy's gap, is kept out until the copy ends; holding the file, it keeps the copy
        // waiting, which then replaces the function given.
        {"ReplacingAuthorisationCopyMeetsAnotherCopyGivingItsFirstTargetAFunction",
         ArrangeRecordsAndTargets,
         [](DbConnection& c) { return CopyAnasAuthorisations(c, true); },
         kAnotherCopyGivesBruno312,
         {kCopiedRows.first(), kNoLockRows},
         {{{{kIncludedMeanwhileMessage, QStringLiteral("0 copied, stopped at BRUNO")},
            kOtherWrote,
            {"BRUNO|312|do outro", "0"}},
           {{kIncludedMeanwhileMessage, QStringLiteral("0 copied, stopped at BRUNO")},
            kOtherWrote,
            {"BRUNO|312|do outro", "0"}},
           {{QStringLiteral("2 copied")},
            kIncludedMeanwhileMessage,
            {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|", "0"}}}},
         QStringLiteral("INSERT INTO AUTORIZAMATQX"),
         Met{{kLockMessage, QStringLiteral("0 copied, stopped at BRUNO")}, kOtherWrote, {"BRUNO|312|do outro", "0"}},
         {Met{{QStringLiteral("2 copied")},
              kLockMessage,
              {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|", "0"}},
          Met{{QStringLiteral("2 copied")},
              kOtherWrote,
              {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|", "0"}},
          std::nullopt}},
        // An adding copy keeps as it is a function its target holds before the copy's
        // insert reads it; one given while the insert waits for it stops the copy. On the
        // file the other is kept out of the copy's gap; holding the file, it keeps the
        // copy waiting, which then keeps the function given.
        {"AddingAuthorisationCopyMeetsAnotherCopyGivingItsFirstTargetAFunction",
         ArrangeRecordsAndTargets,
         [](DbConnection& c) { return CopyAnasAuthorisations(c, false); },
         kAnotherCopyGivesBruno312,
         {kCopiedRows.first(), kNoLockRows},
         {{{{QStringLiteral("2 copied")},
            kOtherWrote,
            {"BRUNO|311|", "BRUNO|312|do outro", "DIEGO|311|", "DIEGO|312|", "0"}},
           {{kIncludedMeanwhileMessage, QStringLiteral("0 copied, stopped at BRUNO")},
            kOtherWrote,
            {"BRUNO|312|do outro", "0"}},
           {{QStringLiteral("2 copied")},
            kIncludedMeanwhileMessage,
            {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|", "0"}}}},
         QStringLiteral("INSERT INTO AUTORIZAMATQX"),
         Met{{kLockMessage, QStringLiteral("0 copied, stopped at BRUNO")}, kOtherWrote, {"BRUNO|312|do outro", "0"}},
         {Met{{QStringLiteral("2 copied")},
              kLockMessage,
              {"BRUNO|311|", "BRUNO|312|", "DIEGO|311|", "DIEGO|312|", "0"}},
          Met{{QStringLiteral("2 copied")},
              kOtherWrote,
              {"BRUNO|311|", "BRUNO|312|do outro", "DIEGO|311|", "DIEGO|312|", "0"}},
          std::nullopt}},
        // A function's deletion counts its authorisations under its catalogue row, which
        // every write of an authorisation takes first. A code the catalogue lacks may be
        // authorised, as the screen allows.
        {"FunctionDeletionMeetsAnotherCopyGivingItToAUser",
         InsertRecordScreensRows,
         [](DbConnection& c) { return Said(Told([&] { return DeleteFunction(c, QStringLiteral("212")); })); },
         {QStringLiteral("UPDATE ERPQXMENUSEL SET MODULO = MODULO WHERE FUNCAO = '212'"),
          {QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) "
                          "VALUES ('01', 'ANA', '212', 'do outro', 'PAULO')")},
          [](DbConnection& c) {
              return Told([&] {
                  WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("ANA"), QStringLiteral("212"),
                                     QStringLiteral("do outro"), QStringLiteral("PAULO"), DbDialect);
              });
          }},
         {QStringLiteral("SELECT RTRIM(FUNCAO) FROM ERPQXMENUSEL WHERE FUNCAO = '212' UNION ALL "
                         "SELECT RTRIM(MATRICULA) FROM AUTORIZAMATQX WHERE FUNCAO = '212' ORDER BY 1"),
          kNoLockRows},
         {{{{kFunctionInUse}, kOtherWrote, {"212", "ANA", "0"}},
           {{kFunctionInUse}, kOtherWrote, {"212", "ANA", "0"}},
           {{}, kOtherWrote, {"ANA", "0"}}}},
         QStringLiteral("BEGIN"),
         Met{{kLockMessage}, kOtherWrote, {"212", "ANA", "0"}}},
        // An expense type's deletion counts the lines of its name under its row, which
        // every write of a line takes first.
        {"ExpenseTypeDeletionMeetsAnotherCopyAddingALineOfIt",
         InsertRecordScreensRows,
         [](DbConnection& c) { return Said(Told([&] { return DeleteExpenseType(c, QStringLiteral("01")); })); },
         kAnotherCopyAddsAFretePesoLine,
         {QStringLiteral("SELECT RTRIM(Nome) FROM DespesasQX UNION ALL "
                         "SELECT RTRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE ORDER BY 1"),
          kNoLockRows},
         {{{{kTypeInUse}, kOtherWrote, {"FRETE PESO", "FRETE PESO", "PEDAGIO", "0"}},
           {{kTypeInUse}, kOtherWrote, {"FRETE PESO", "FRETE PESO", "PEDAGIO", "0"}},
           {{}, kChangedMeanwhileMessage, {"PEDAGIO", "0"}}}},
         QStringLiteral("BEGIN"),
         Met{{kLockMessage}, kOtherWrote, {"FRETE PESO", "FRETE PESO", "PEDAGIO", "0"}}},
        // A document's deletion deletes its lines under its row, which every write of a
        // line takes first: no line is left behind it.
        {"FreightDocumentDeletionMeetsAnotherCopyAddingALineToIt",
         InsertRecordScreensRows,
         [](DbConnection& c) {
             return Said(Told([&] { return DeleteFreightDocument(c, kManualDocument, false); }));
         },
         kAnotherCopyAddsAFretePesoLine,
         {QStringLiteral("SELECT RTRIM(NUM_NRM) FROM InfoDadosNRMCTE UNION ALL "
                         "SELECT RTRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE ORDER BY 1"),
          kNoLockRows},
         {{{{}, kOtherWrote, {"0"}}, {{}, kOtherWrote, {"0"}}, {{}, kChangedMeanwhileMessage, {"0"}}}},
         QStringLiteral("BEGIN"),
         Met{{kLockMessage + u'.'}, kOtherWrote, {"0000001001", "FRETE PESO", "PEDAGIO", "0"}}},
        // ANA deletes run 51, whose copy fell silent: the deletion first gives the run up,
        // its mark taken before it reads again whether the copy ended. The copy coming
        // back while the give-up waits for the mark is seen alive, and the run stays
        // whole; the give-up first, the copy finds its mark gone and writes nothing more.
        {"RunGiveUpMeetsItsCopyComingBack",
         ArrangeSilentCopysRun,
         [](DbConnection& c) {
             QStringList told;
             DeleteProductionOrderRun(c, DbDialect, QStringLiteral("0000000051"), CompanyCode, kGuardUnit, UserId,
                                      [&](const BoxMessage& box) { told << box.text; });
             return told;
         },
         kBrunosCopyComesBack,
         kSilentCopysRun,
         {{{{kRunInGenerationMessage},
            kOtherWrote,
            {"BRUNO|COPIA-DO-BRUNO", "BOMBA|0000000051|1|20260310", "EIXO||3|00000000", "ROLAM|0000000052|2|20260310",
             "0000000051", "0000000052", "0", "0"}},
           {{kRunInGenerationMessage},
            kOtherWrote,
            {"BRUNO|COPIA-DO-BRUNO", "BOMBA|0000000051|1|20260310", "EIXO||3|00000000", "ROLAM|0000000052|2|20260310",
             "0000000051", "0000000052", "0", "0"}},
           {{}, kRunTakenOverMessage, {"2", "0"}}}},
         QStringLiteral("BEGIN"),
         Met{{kLockMessage},
             kOtherWrote,
             {"BRUNO|COPIA-DO-BRUNO", "BOMBA|0000000051|1|20260310", "EIXO||3|00000000", "ROLAM|0000000052|2|20260310",
              "0000000051", "0000000052", "0", "0"}}},
    };
    return cases;
}

// Every case in kMeetings, and PastTheWait where the case gives its outcome.
std::vector<std::tuple<size_t, Meeting>> GuardedWriteMeetings()
{
    std::vector<std::tuple<size_t, Meeting>> out;
    for (size_t i = 0; i < GuardedWriteCases().size(); ++i) {
        for (const Meeting m : kMeetings)
            out.emplace_back(i, m);
        if (GuardedWriteCases()[i].pastTheWait)
            out.emplace_back(i, Meeting::PastTheWait);
    }
    return out;
}

class GuardedWrites : public PlanningFixture,
                      public ::testing::WithParamInterface<std::tuple<size_t, Meeting>> {};

TEST_P(GuardedWrites, EndAsTheirRulesSayWhicheverWriterComesFirst)
{
    const auto [index, meeting] = GetParam();
    const GuardedWrite& w = GuardedWriteCases()[index];
    SCOPED_TRACE(w.name + " " + MeetingName(meeting));
    w.arrange(db);
    EXPECT_EQ(Meet(db, w, meeting), Expected(w, meeting, db.onServer()).value());
}

std::string GuardedWriteName(const ::testing::TestParamInfo<std::tuple<size_t, Meeting>>& info)
{
    return GuardedWriteCases()[std::get<0>(info.param)].name + "_" + MeetingName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Guards, GuardedWrites, ::testing::ValuesIn(GuardedWriteMeetings()), GuardedWriteName);

}  // namespace
