// The checks of a purchase requisition's fields, as tables of cases on the fixture's
// pump and calendar (today 10/03/2026, Friday 13/03 an office holiday).
#include "tests/planning/RequisitionFixture.h"
#include "tests/planning/TwoCopiesFixture.h"

#include "common/CodeLookups.h"
#include "common/ErrorText.h"
#include "common/SqlLiterals.h"

namespace {

// The field checks (need date, instalment number, quantity) take their values as arguments, so
// their tables need no change to the data. The other tests run the code under test on
// SessionDatabase() and use the fixture's db to prepare rows, to read back the result, or to act
// as the other user. The item and unit below are shared by those tests.
class RequisitionChecks : public RequisitionFixture {
protected:
    // Static, so its name can be handed to NeedDateRefusal as a plain function without an object.
    // Of the lookup's outcome it passes on the value alone.
    static QString nextWorkingDay(const QString& day)
    {
        return LookupNextWorkingDate(SessionDatabase(), QStringLiteral("A"), day).value;
    }
    // Padded with blanks to 16 characters, and the unit to 8, the same width the unit has in the
    // SQL literals below. Results read back may carry padding too, which is why the requester is
    // trimmed before it is compared.
    const QString item = QStringLiteral("BOMBA-01        ");
    const QString unit = QStringLiteral("MATRIZ  ");
};

TEST_F(RequisitionChecks, NeedDates)
{
    // Typed dates are day, month, year with a two or four digit year; closing dates are year,
    // month, day. An empty message means the date is accepted. Today itself, 10/03, is already out
    // of the period. 13/03 falls to the holiday and 14/03 to the Saturday. A closing date of 16/03
    // refuses the 16th as well as the 17th but leaves 12/03 open. A blank closing date closes
    // nothing, while 00000000 means closed without a date and refuses 12/03 too.
    const struct {
        const char* typed;
        const char* closing;
        const char* message;
    } cases[] = {
        {"12032026", "", ""},
        {"120326", "", ""},
        {"", "", "A nova data deverá ser informada. Corrija e tente novamente."},
        {"31022026", "", "Data inválida. Corrija e tente novamente."},
        {"10032026", "", "Data fora do período. Corrija e tente novamente."},
        {"09032026", "", "Data fora do período. Corrija e tente novamente."},
        {"13032026", "", "Data improdutiva. Corrija e tente novamente."},
        {"14032026", "", "Data improdutiva. Corrija e tente novamente."},
        {"12032026", "20260316", ""},
        {"16032026", "20260316",
         "Aplicação encerrada para esta data. Data de encerramento: 16/03/2026. Corrija e tente novamente."},
        {"17032026", "20260316",
         "Aplicação encerrada para esta data. Data de encerramento: 16/03/2026. Corrija e tente novamente."},
        {"12032026", "        ", ""},
        {"12032026", "00000000", "Aplicação encerrada sem data. Corrija e tente novamente."},
    };
    for (const auto& c : cases) {
        // The calendar comes in as a function, so the check asks for working days through it. The
        // messages are read as UTF-8 because they hold accented letters; the typed text is plain
        // ASCII.
        const Notice refusal = NeedDateRefusal(QString::fromLatin1(c.typed), QStringLiteral("20260310"), nextWorkingDay,
                                               QString::fromLatin1(c.closing));
        EXPECT_EQ(refusal.message(), QString::fromUtf8(c.message)) << c.typed << " " << c.closing;
        // !*c.message is true when the expected text is empty, so the notice has to be empty
        // exactly in the accepted cases.
        EXPECT_EQ(refusal.isEmpty(), !*c.message) << c.typed << " " << c.closing;
    }
}

TEST_F(RequisitionChecks, InstalmentNumbers)
{
    // An accepted number comes back as two digits: blanks around it are dropped and a zero is put
    // in front, so " 7 " gives 07. Zero, a sign or a letter anywhere refuses it.
    const struct {
        const char* typed;
        const char* number;  // null: refused
    } cases[] = {{"3", "03"}, {" 7 ", "07"}, {"12", "12"}, {"99", "99"}, {"ab", nullptr},
                 {"0", nullptr}, {"00", nullptr}, {"1a", nullptr}, {"-1", nullptr}};
    for (const auto& c : cases) {
        const std::optional<QString> n = InstalmentNumber(QString::fromLatin1(c.typed));
        // value_or turns a wrongly refused number into a readable mismatch against "refused"
        // instead of reading an empty optional.
        if (c.number)
            EXPECT_EQ(n.value_or(QStringLiteral("refused")), QString::fromLatin1(c.number)) << c.typed;
        else
            EXPECT_FALSE(n) << c.typed;
    }
}

TEST_F(RequisitionChecks, Quantities)
{
    // The warnings are judged against an economic lot of 50 and an order multiple of 25. 75 is
    // three times 25 and above the lot, so nothing is said; 50 equals the lot and is not below it;
    // 60,5 is above the lot but off the multiple; 30 is both below and off. The quantity must also
    // exceed what was attended: with 40 attended, 40 is refused and 45 passes. 99999999,999 still
    // fits, 100000000 does not.
    const struct {
        const char* typed;
        double attended;
        bool valid, belowLot, offMultiple;
    } cases[] = {
        {"75", 0, true, false, false},       {"75,000", 0, true, false, false},
        {"30", 0, true, true, true},         {"40", 0, true, true, true},
        {"50", 0, true, false, false},       {"60,5", 0, true, false, true},
        {"0", 0, false, false, false},       {"-5", 0, false, false, false},
        {"abc", 0, false, false, false},     {"", 0, false, false, false},
        {"40", 40, false, false, false},     {"45", 40, true, true, true},
        {"99999999,999", 0, true, false, true}, {"100000000", 0, false, false, false},
    };
    for (const auto& c : cases) {
        // The two steps differ in weight: this one can refuse the text, while
        // RequestedQuantityWarnings runs on the accepted value and just reports.
        const Outcome<Decimal> q = CheckRequestedQuantity(QString::fromLatin1(c.typed), Decimal(c.attended),
                                                          DbDecimalSeparator);
        EXPECT_EQ(q.notice.isEmpty(), c.valid) << c.typed;
        if (!c.valid) {
            EXPECT_EQ(q.notice.message(), kInvalidQuantity) << c.typed;
            EXPECT_EQ(q.notice.boxes.first().style, Mb::Exclamation) << c.typed;
            // A refused text leaves no quantity to warn about.
            continue;
        }
        QStringList warnings;
        if (c.belowLot)
            warnings << kBelowEconomicLot;
        if (c.offMultiple)
            warnings << kNotMultiple;
        // Compared as a list, so the order counts too: the economic lot's warning comes before the
        // multiple's.
        QStringList shown;
        for (const BoxMessage& box : RequestedQuantityWarnings(q.value, Decimal(50), Decimal(25)).boxes) {
            shown << box.text;
            EXPECT_EQ(box.style, Mb::Exclamation) << c.typed;
        }
        EXPECT_EQ(shown, warnings) << c.typed;
    }
    // Without an order multiple nothing is off it.
    EXPECT_TRUE(RequestedQuantityWarnings(Decimal(33), Decimal(0), Decimal(0)).isEmpty());
}

TEST_F(RequisitionChecks, ATypedQuantityIsJudgedByEveryDigitTyped)
{
    // More digits than a double keeps: through one, 99.999.999,9994999999999 became
    // 99.999.999,9995 and was refused as 100.000.000, and 12.345.678,12349999999 was
    // taken as 12.345.678,124.
    const struct {
        // The value is rounded to three decimals from the typed digits, halves upwards:
        // 12345678,1235 gives 12345678.124, and 12345678,12349999999 stays at .123. The limit
        // applies after rounding, so 99999999,9995 becomes 100000000 and is refused. Dots in the
        // typed text are read as thousands separators.
        const char* typed;
        const char* quantity;  // nullptr: refused
    } cases[] = {
        {"99999999,9994999999999", "99999999.999"},
        {"99.999.999,999", "99999999.999"},
        {"12345678,12349999999", "12345678.123"},
        {"12345678,1235", "12345678.124"},
        {"99999999,9995", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const Outcome<Decimal> q = CheckRequestedQuantity(QString::fromLatin1(c.typed), Decimal(0), DbDecimalSeparator);
        EXPECT_EQ(q.notice.isEmpty(), c.quantity != nullptr);
        if (c.quantity) {
            EXPECT_EQ(q.value.toText(), QString::fromLatin1(c.quantity));
        }
    }
}

TEST_F(RequisitionChecks, NewRequisitionsOfItemsMissingWhatTheyNeed)
{
    // Each change breaks one thing that a new requisition depends on, and the message shows which
    // check caught it. The data is otherwise complete: the next test gets an empty notice for the
    // same item and unit. An item status of IN and an unknown one, ZZ, are refused alike.
    const struct {
        const char* change;
        const char* message;
    } cases[] = {
        {"DELETE FROM CSTADCIT", "Código de item sem informações fiscais/contábeis. Corrija e tente novamente."},
        {"DELETE FROM GRLAPPLN", "Código de item sem informações fiscais/contábeis. Corrija e tente novamente."},
        {"UPDATE ENGAITCD SET AITCD_STS_DOCUM = 'IN'", "Status do item inativo. Corrija e tente novamente."},
        {"UPDATE ENGAITCD SET AITCD_STS_DOCUM = 'ZZ'", "Status do item inativo. Corrija e tente novamente."},
        {"UPDATE CSTADCIT SET ADCIT_DESTINO = 'XX'", "Destino do item inválido. Corrija e tente novamente."},
        {"UPDATE ENGAITDT SET AITDT_COMPRADOR = '99'", "Código de Comprador inválido. Corrija e tente novamente."},
        {"UPDATE CSTADCIT SET ADCIT_CONTA_REC = '9.9'", "Conta Contábil do item inválida. Corrija e tente novamente."},
        {"UPDATE CSTADCIT SET ADCIT_CLASS_FISCAL = '0000'",
         "Classificação fiscal do item inválida. Corrija e tente novamente."},
        {"UPDATE GRLAMATR SET AMATR_ORGAO = 'ALMOX'", "Código de Requisitante inválido. Corrija e tente novamente."},
        {"DELETE FROM GRLAAPDT", "Aplicação não cadastrada. Corrija e tente novamente."},
        {"UPDATE GRLAAPDT SET AAPDT_PERMITE_RC = 'N'",
         "Atributo da Aplicação não permite cadastramento de RC. Corrija e tente novamente."},
    };
    for (const auto& c : cases) {
        // Each change is made and undone on the session itself.
        DbConnection& session = SessionDatabase();
        // The change stays uncommitted, so the check has to run on this same session to see it.
        session.beginTrans();
        session.execute(QString::fromLatin1(c.change));
        // EXPECT rather than ASSERT: a wrong message must not leave the test before the rollback,
        // or the transaction would stay open with the change in it.
        EXPECT_EQ(CheckNewRequisition(session, CompanyCode, unit, item, UserId).notice.message(), QString::fromUtf8(c.message))
            << c.change;
        // Brings the rows back, so that the next case again breaks a single thing.
        session.rollback();
    }
}

TEST_F(RequisitionChecks, ANewRequisitionTakesTheUsersDepartmentOrTheUnitsRequesterAndTheClosingDate)
{
    // With the user's row in GRLAMATR, the requester is the user's own department, COMPRAS. The
    // application is not closed yet, so the closing date comes back empty.
    NewRequisitionCheck c = CheckNewRequisition(SessionDatabase(), CompanyCode, unit, item, UserId);
    EXPECT_TRUE(c.notice.isEmpty());
    EXPECT_EQ(c.data.requester.trimmed(), QStringLiteral("COMPRAS"));
    EXPECT_EQ(c.data.revision, QStringLiteral("03"));
    EXPECT_EQ(c.data.closingDate, QString());

    db.exec(QStringLiteral("DELETE FROM GRLAMATR; UPDATE GRLAAPLC SET AAPLC_ENCERRADA = 'S', "
                           "AAPLC_DATA_ENC = '20260401'"));
    // With the user's row gone, the requester falls back to the unit's, SUPRIM. A closed
    // application is not refused here: its date is handed back in the year, month, day form that
    // NeedDateRefusal takes, since whether it matters depends on the need date.
    c = CheckNewRequisition(SessionDatabase(), CompanyCode, unit, item, UserId);
    EXPECT_TRUE(c.notice.isEmpty());
    EXPECT_EQ(c.data.requester.trimmed(), QStringLiteral("SUPRIM"));
    EXPECT_EQ(c.data.closingDate, QStringLiteral("20260401"));
}

TEST_F(RequisitionChecks, ApprovalAmountsAreTheUnitCostsTimesTheQuantity)
{
    // For 20 pieces the three amounts are 1000, 600 and 200, that is unit costs of 50, 30 and 10.
    ApprovalAmounts a = ApprovalAmountsOf(SessionDatabase(), DbDecimalSeparator, CompanyCode, unit, item, Decimal(20));
    EXPECT_EQ(a.set[0], Decimal(1000));
    EXPECT_EQ(a.set[1], Decimal(600));
    EXPECT_EQ(a.set[2], Decimal(200));
    // Without stock in active locations, or without stock values, nothing is withdrawn.
    db.exec(QStringLiteral("UPDATE GRLALOCA SET ALOCA_STATUS = 'I'"));
    a = ApprovalAmountsOf(SessionDatabase(), DbDecimalSeparator, CompanyCode, unit, item, Decimal(20));
    EXPECT_TRUE(a.set[0].isZero() && a.set[1].isZero() && a.set[2].isZero());
    // The locations are made active again first, so the zeros that follow can come from nothing
    // but the deleted stock values.
    db.exec(QStringLiteral("UPDATE GRLALOCA SET ALOCA_STATUS = 'A'; DELETE FROM CSTACITM"));
    a = ApprovalAmountsOf(SessionDatabase(), DbDecimalSeparator, CompanyCode, unit, item, Decimal(20));
    EXPECT_TRUE(a.set[0].isZero() && a.set[1].isZero() && a.set[2].isZero());
}

TEST_F(RequisitionChecks, AnApprovedChangeWithoutTheApproversMonthStillWithdrawsTheApproval)
{
    // Removes the rows the withdrawn amounts would be taken from. The save must neither fail for
    // lack of them nor create one, hence the count of 0 at the end.
    db.exec(QStringLiteral("DELETE FROM SUPALIAP"));
    InstalmentChange c{CompanyCode, unit, item, QStringLiteral("0000000006"), QStringLiteral("01"),
                       QStringLiteral("20260319"), Decimal(30)};
    EXPECT_TRUE(SaveInstalmentChange(SessionDatabase(), DbDecimalSeparator, c).isEmpty());
    // The approver is blank and the approval date back to zeros; an approved header reads GERENTE
    // and 20260302 in the same two places.
    EXPECT_EQ(header(QStringLiteral("0000000006")), QStringLiteral("00|01||00000000|BOMBA-01"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPALIAP")), QStringLiteral("0"));
}

// Another user's copy (or the ERP) changes open requisition 5's instalment 01 (need
// 20/03, 100 requested) once the change has read it: the change writes nothing, neither
// the instalment nor the counters its reading would have moved, and says the instalment
// is no longer one it may change.
TEST_F(RequisitionChecks, AChangeReadThenOverturnedWritesNothing)
{
    // Five ways for the instalment to stop being changeable between reading and writing. Each
    // touches a different thing: the attended quantity, an order line, a quotation, the approval,
    // or the need date that was read.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"attended in full", "UPDATE SUPARCPC SET ARCPC_QNT_ATENDIDA = 100 WHERE ARCPC_RC = '0000000005' AND "
                             "ARCPC_PARCELA = '01'"},
        {"ordered", "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, "
                    "AOCIT_ITEM, AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000101', '01', 'BOMBA-01', '0000000005')"},
        {"quoted", "INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC) VALUES ('01', 'MATRIZ  ', "
                   "'0000000005')"},
        {"approved", "UPDATE SUPARCCD SET ARCCD_MATR_EFET = 'GERENTE', ARCCD_DATA_EFET = '20260310' WHERE ARCCD_RC = "
                     "'0000000005'"},
        {"moved", "UPDATE SUPARCPC SET ARCPC_DATA_NEC = '20260327' WHERE ARCPC_RC = '0000000005' AND ARCPC_PARCELA = "
                  "'01'"},
    };
    // Taken once for all the cases, since none of them may move a counter.
    const QString counted = counters();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = instalment(QStringLiteral("0000000005"), QStringLiteral("01"));
        Notice told;
        {
            // Without StepGap::Before, the other user's statement runs just after the named
            // SELECT, so the save goes on with a reading that is already out of date.
            StepGap gap(Step(QStringLiteral("SELECT SUPARCPC.ARCPC_RC AS RC")),
                        [&] { db.exec(QString::fromLatin1(c.sql)); });
            told = SaveInstalmentChange(SessionDatabase(), DbDecimalSeparator,
                                        {CompanyCode, unit, item, QStringLiteral("0000000005"), QStringLiteral("01"),
                                         QStringLiteral("20260423"), Decimal(50)});
            // If the gap had not been reached, the other user would have changed nothing and the
            // checks below would say nothing about the overlap.
            ASSERT_TRUE(gap.fell());
        }
        // The same message answers all five cases; it does not tell which change got in between.
        EXPECT_EQ(told.message(), QStringLiteral("Parcela inválida. Corrija e tente novamente."));
        // As the other copy left it: not the change's need date and quantity.
        EXPECT_FALSE(instalment(QStringLiteral("0000000005"), QStringLiteral("01")).startsWith(u"20260423"));
        EXPECT_EQ(counters(), counted);
        // Undoes all five changes whichever one was made, so the cases do not depend on their
        // order.
        db.exec(QStringLiteral("UPDATE SUPARCPC SET ARCPC_QNT_ATENDIDA = 0, ARCPC_DATA_NEC = '20260320' WHERE "
                               "ARCPC_RC = '0000000005' AND ARCPC_PARCELA = '01';"
                               "DELETE FROM SUPAOCIT WHERE AOCIT_RC = '0000000005';"
                               "DELETE FROM SUPACOLE WHERE ACOLE_RC = '0000000005';"
                               "UPDATE SUPARCCD SET ARCCD_MATR_EFET = ' ', ARCCD_DATA_EFET = '00000000' WHERE ARCCD_RC "
                               "= '0000000005'"));
        // ASSERT, because a row that is not back as it was would make the following cases start
        // from the wrong state.
        ASSERT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("01")), before);
    }
    // Left alone, the change is written, into April's counters.
    EXPECT_TRUE(SaveInstalmentChange(SessionDatabase(), DbDecimalSeparator,
                                     {CompanyCode, unit, item, QStringLiteral("0000000005"), QStringLiteral("01"),
                                      QStringLiteral("20260423"), Decimal(50)})
                    .isEmpty());
    // Need date and quantity come first in the instalment's text, so the prefix proves that both
    // were written.
    EXPECT_TRUE(instalment(QStringLiteral("0000000005"), QStringLiteral("01")).startsWith(u"20260423|50"));
    EXPECT_NE(counters(), counted);
}

// Inside the change's own transaction, which on the server does not hold the month's
// counters until it writes them (on the embedded file the other user's write waits for
// the whole transaction): another user's save moves March's issued counter to 0 just
// before this change takes one off it, or makes April's row just before this change
// makes it.
TEST_F(RequisitionChecks, CountersMovedMeanwhileNeitherGoBelowZeroNorRepeatARow)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file's one write lock keeps the other user out of the transaction";
    // Requisition 6's instalment goes from March to 23/04, so the save has to take it out of one
    // month's counters and put it into another's. Both halves of the test use this same change.
    const InstalmentChange toApril{CompanyCode, unit, item, QStringLiteral("0000000006"), QStringLiteral("01"),
                                   QStringLiteral("20260423"), Decimal(30)};
    {
        // Step finds the statement by its opening text. Before puts the other user's write between
        // the save's reading of the counter and its own subtraction.
        StepGap gap(Step(QStringLiteral("UPDATE SUPARCEC SET ARCEC_EMITIDO = ARCEC_EMITIDO - 1")),
                    [&] { db.exec(QStringLiteral("UPDATE SUPARCEC SET ARCEC_EMITIDO = 0")); }, StepGap::Before);
        EXPECT_TRUE(SaveInstalmentChange(SessionDatabase(), DbDecimalSeparator, toApril).isEmpty());
        ASSERT_TRUE(gap.fell());
    }
    // The first number is the issued counter. March's was already 0 when the save came to take one
    // off, and it stays at 0 instead of going to -1.
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 0, 2; "
                                         "2026-04 01/COMPRAS/BOMBAS/ESTOQUE: 0, 1"));

    // April's row made by another user first: the key refuses this change's, told as a
    // record included meanwhile, and nothing of the change is written.
    db.exec(QStringLiteral("DELETE FROM SUPARCEC WHERE ARCEC_MES = '04'; UPDATE SUPARCPC SET ARCPC_DATA_NEC = "
                           "'20260318' WHERE ARCPC_RC = '0000000006'; UPDATE SUPARCCD SET ARCCD_MATR_EFET = 'GERENTE', "
                           "ARCCD_DATA_EFET = '20260302' WHERE ARCCD_RC = '0000000006'"));
    // Read after the reset above, which also returns the need date to 18/03. Without that the
    // instalment would already be in April, and the save would not cross months again.
    const QString before = instalment(QStringLiteral("0000000006"), QStringLiteral("01"));
    // The other user's row has the same company, unit, year, month, buyer, requester, commodity
    // and application as the one the save is about to insert, so the two collide on the key.
    StepGap gap(Step(QStringLiteral("INSERT INTO SUPARCEC")), [&] {
        db.exec(QStringLiteral(
            "INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR,"
            " ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO, ARCEC_EMITIDO, ARCEC_ATENDIDO,"
            " ARCEC_EFET_CANC, ARCEC_N_EFET_CANC, ARCEC_TMP_ABERTO, ARCEC_TMP_ATENDIDO) VALUES"
            " ('01', 'MATRIZ  ', '2026', '04', '01', 'COMPRAS ', 'BOMBAS    ', 'ESTOQUE        ', 0, 0, 0, 0, 1, 0)"));
    }, StepGap::Before);
    try {
        SaveInstalmentChange(SessionDatabase(), DbDecimalSeparator, toApril);
        // Reached when no error was thrown, which would mean the second insert was accepted.
        ADD_FAILURE() << "the month's row was made twice";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isDuplicateKey()) << e.description().toStdString();
        EXPECT_EQ(WriteRefusalMessage(e).value_or(BoxMessage{}).text,
                  QStringLiteral("Impossível gravar dados, Registro já foi incluído por outro usuário"));
    }
    ASSERT_TRUE(gap.fell());
    // The refusal undoes the whole save: the instalment is still in March, and the approval that
    // the change would have withdrawn still stands.
    EXPECT_EQ(instalment(QStringLiteral("0000000006"), QStringLiteral("01")), before);
    EXPECT_EQ(header(QStringLiteral("0000000006")), QStringLiteral("00|01|GERENTE|20260302|BOMBA-01"));
}

TEST_F(RequisitionChecks, ANullCounterCountsFromZero)
{
    // In SQL, NULL plus 1 is NULL, so a plain increment would leave the counter empty for good.
    db.exec(QStringLiteral("UPDATE SUPARCEC SET ARCEC_EMITIDO = NULL"));
    NewInstalment e;
    e.company = CompanyCode;
    e.unit = unit;
    e.user = UserId;
    e.item = item;
    e.number = QStringLiteral("0000000005");
    e.instalment = QStringLiteral("04");
    // 23/03 falls in March, the month whose counter has just been emptied.
    e.needDate = QStringLiteral("20260323");
    e.quantity = Decimal(25);
    e.today = QStringLiteral("20260310");
    SaveNewInstalment(SessionDatabase(), DbDecimalSeparator, e);
    // The issued counter reads 1: the empty value was taken as 0 and the new instalment added one.
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 1, 2"));
}

}  // namespace
