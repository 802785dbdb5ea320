// The purchase-requisition register as the planner uses it from an analysis by
// family: a new requisition, a new instalment, changes with their counters and
// approval totals, the field checks, and what a failed save leaves behind.
#include "tests/planning/RequisitionFixture.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/ui/ProgramEnd.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SecondCopy.h"

#include <QLabel>

namespace {

// Adds nothing to the fixture and gives these tests a suite name of their own.
class Register : public RequisitionFixture {};

// Opens the screen and touches nothing, so the values here are the starting point of the other
// tests: requisitions 6 and 5 open in that order, a lot of 50, a multiple of 25 and a delivery
// term of 3.
TEST_F(Register, OpensOnTheItemWithItsLotsAndOpenInstalments)
{
    frmGemQXRC* s = openFor();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Cadastro de Requisição de Compras - ANA (")));
    EXPECT_EQ(s->ChaveTela->text(), QStringLiteral("frmGemQXAnv"));
    EXPECT_EQ(s->lblDescricaoProduto->text(), QStringLiteral("BOMBA CENTRIFUGA"));
    EXPECT_EQ(s->focusWidget(), s->txtRC);
    EXPECT_EQ((QStringList{s->lblLoteEconomico->text(), s->lblLoteMaximo->text(), s->lblPedidoMultiplo->text(),
                           s->lblPrazoEntrega->text(), s->lblUMItem->text()}),
              Texts({"50,000", "500,000", "25,000", "3", "PC "}));
    // The quantity starts out as the economic lot, so a user who accepts it is already at the lot.
    EXPECT_EQ(s->txtQuantidade->text(), QStringLiteral("50,000"));
    // Fully attended, ordered, quoted and other items' instalments are left out.
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"0000000006", "0000000005"}));
    EXPECT_EQ(Column(*s->grdconsulta, 1), Texts({"01", "01"}));
    // Rows come by need date, the nearest first, which is why requisition 6 stands above 5. Tests
    // that address a row by its index rely on this.
    EXPECT_EQ(Column(*s->grdconsulta, 2), Texts({"18/03/2026", "20/03/2026"}));
    EXPECT_EQ(Column(*s->grdconsulta, 3), Texts({"20,000", "100,000"}));
    EXPECT_EQ(Column(*s->grdconsulta, 4), Texts({"5,000", "0,000"}));
    // A stored date of zeros is shown as ten blanks. Its raw form stays in column 11, checked on
    // the next line.
    EXPECT_EQ(Column(*s->grdconsulta, 6), Texts({"02/03/2026", "          "}));
    EXPECT_EQ(Column(*s->grdconsulta, 11), Texts({"20260302", "00000000"}));
    EXPECT_EQ(s->grdconsulta->textMatrix(0, 3), QStringLiteral("Qtd. Requerida"));
    EXPECT_EQ(s->grdconsulta->fixedCols(), 2);
    // Columns 8 to 11 have no width but carry data, such as the need date as yyyymmdd in column 8,
    // a form that sorts correctly as text.
    for (int c = 8; c < 12; ++c)
        EXPECT_EQ(s->grdconsulta->colWidth(c), 0) << c;
    // Neither save is on offer until a number and an instalment have been accepted.
    EXPECT_FALSE(s->cmdIncluir->isEnabled());
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(boxes.count(), 0);
}

// Enter on an empty number means a new requisition. The save draws the number, stores header and
// first instalment, advances the sequence, raises the month's counter and releases the lock.
TEST_F(Register, ANewRequisitionTakesTheNextNumberWithItsFirstInstalmentAndCounter)
{
    frmGemQXRC* s = openFor();
    enter(s->txtRC);
    EXPECT_EQ(s->txtParcela->text(), QStringLiteral("01"));
    // The requisition is issued on 10/03 with a delivery term of 3. The date offered is 12/03, the
    // third day when the day of issue counts as the first.
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("12/03/2026"));
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);
    EXPECT_TRUE(s->cmdIncluir->isEnabled());
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(s->txtRC->text(), QString());  // drawn only when saved

    enter(s->txtDataInicio);
    EXPECT_EQ(s->focusWidget(), s->txtQuantidade);
    // 75 is above the lot of 50 and three times the multiple of 25, so no warning interrupts the
    // way to the button.
    typeAndEnter(s->txtQuantidade, QStringLiteral("75"));
    EXPECT_EQ(s->focusWidget(), s->cmdIncluir);
    click(s->cmdIncluir);

    EXPECT_EQ(boxes.texts(), QStringList());
    // The sequence stood at 9, yet the number drawn is 13: the numbers in between are passed over,
    // and 12 for one already has an instalment of another item.
    EXPECT_EQ(s->txtRC->text(), QStringLiteral("0000000013"));
    EXPECT_EQ(header(QStringLiteral("0000000013")), QStringLiteral("00|01||00000000|BOMBA-01"));
    EXPECT_EQ(instalment(QStringLiteral("0000000013"), QStringLiteral("01")), QStringLiteral("20260312|75|0"));
    // The last value is a length, because the approver of a new requisition is written as 15
    // blanks. TRIM would hide the difference between blanks of full width and an empty text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ARCCD_REV_DESC || '|' || TRIM(ARCCD_CONT_CONTAB) || '|' ||"
                                       " TRIM(ARCCD_MATR_EMISS) || '|' || ARCCD_DATA_EMISS || '|' || ARCCD_DATA_IMP"
                                       " || '|' || TRIM(ARCCD_APLICACAO) || '|' || ARCCD_DESTINO || '|' || ARCCD_UM"
                                       " || '|' || TRIM(ARCCD_REQUISITANTE) || '|' || ARCCD_COMPRADOR || '|' ||"
                                       " LENGTH(ARCCD_MATR_EFET) FROM SUPARCCD WHERE ARCCD_RC = '0000000013'")),
              QStringLiteral("03|1.1.3.01|ANA|20260310|00000000|ESTOQUE|ES|PC |COMPRAS|01|15"));
    // The project code is likewise stored as blanks over its whole width of 50.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LENGTH(ARCPC_COD_PROJETO) FROM SUPARCPC WHERE ARCPC_RC = "
                                       "'0000000013'")),
              QStringLiteral("50"));
    // The sequence takes the number really used, 13, and not the 10 that would follow 9.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")), QStringLiteral("13"));
    // The month's row stood at 4 and 2. A new instalment raises the first figure and leaves the
    // second.
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 5, 2"));
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
    // After the save the focus is back on the number and the button is off, so a second click
    // cannot store the same instalment again.
    EXPECT_EQ(s->focusWidget(), s->txtRC);
    EXPECT_FALSE(s->cmdIncluir->isEnabled());
    // The grid is read again after the save, and the new requisition comes first because 12/03 is
    // its earliest date.
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"0000000013", "0000000006", "0000000005"}));
}

TEST_F(Register, TheFirstRequisitionOfAMonthStartsItsCounterRow)
{
    // The counter row is keyed by the user's department among other things, so changing it shows
    // which value the new row takes.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_ORGAO = 'SUPRIM'"));
    frmGemQXRC* s = openFor();
    enter(s->txtRC);
    typeAndEnter(s->txtDataInicio, QStringLiteral("06042026"));
    typeAndEnter(s->txtQuantidade, QStringLiteral("50"));
    click(s->cmdIncluir);
    // The month counted is that of the need date, April, and not that of the issue in March. The
    // March row stays at 4 and 2.
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2; "
                                         "2026-04 01/SUPRIM/BOMBAS/ESTOQUE: 1, 0"));
    // In SQL a sum with a NULL in it is NULL, so the answer 0 also shows that none of the four
    // counters was left without a value.
    EXPECT_EQ(ServerNeutral::Scalar(QStringLiteral("SELECT ARCEC_ATENDIDO + ARCEC_EFET_CANC + ARCEC_N_EFET_CANC +"
                                                   " ARCEC_TMP_ATENDIDO FROM SUPARCEC WHERE ARCEC_MES = '04'")),
              QStringLiteral("0"));
}

// The number is drawn before the fields are checked. A refusal must therefore empty the number
// field and release the lock, and the next save must arrive at 13 again.
TEST_F(Register, ARefusedDateGivesTheDrawnNumberBackAndTheMendedSaveDrawsItAgain)
{
    frmGemQXRC* s = openFor();
    enter(s->txtRC);
    // The texts are set without Enter, which bypasses the check on leaving the field and leaves
    // the refusal to the save itself. 10/03 is today and so not a date to come.
    s->txtDataInicio->setText(QStringLiteral("10032026"));
    s->txtQuantidade->setText(QStringLiteral("75"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), Texts({"Data fora do período. Corrija e tente novamente."}));
    EXPECT_EQ(s->txtRC->text(), QString());
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPARCCD WHERE ARCCD_RC = '0000000013'")),
              QStringLiteral("0"));
    // The button stays on so that the user can mend the date and save without entering the number
    // again.
    EXPECT_TRUE(s->cmdIncluir->isEnabled());

    s->txtDataInicio->setText(QStringLiteral("16032026"));
    click(s->cmdIncluir);
    // Still the one box of the first attempt: the second save showed none.
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(s->txtRC->text(), QStringLiteral("0000000013"));
    EXPECT_EQ(instalment(QStringLiteral("0000000013"), QStringLiteral("01")), QStringLiteral("20260316|75|0"));
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
}

// The header holds how many instalments there are and not the highest number. Requisition 5 goes
// from 02 to 03 though the new instalment is number 05.
TEST_F(Register, ANewInstalmentRaisesTheRequisitionsInstalmentCount)
{
    frmGemQXRC* s = openFor();
    typeAndEnter(s->txtRC, QStringLiteral("5"));
    EXPECT_EQ(s->txtRC->text(), QStringLiteral("0000000005"));
    EXPECT_EQ(s->focusWidget(), s->txtParcela);
    typeAndEnter(s->txtParcela, QStringLiteral("5"));
    EXPECT_EQ(s->txtParcela->text(), QStringLiteral("05"));
    // Instalment 05 does not exist yet, so the screen offers to include it. An open instalment
    // leads to the change button instead.
    EXPECT_TRUE(s->cmdIncluir->isEnabled());
    typeAndEnter(s->txtDataInicio, QStringLiteral("170326"));
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("17/03/2026"));
    typeAndEnter(s->txtQuantidade, QStringLiteral("50"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(header(QStringLiteral("0000000005")), QStringLiteral("00|03||00000000|BOMBA-01"));
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("05")), QStringLiteral("20260317|50|0"));
    // The number already exists, so the sequence stays at 9.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")), QStringLiteral("9"));
    // The counter goes from 4 to 5 without a new requisition, so it counts instalments.
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 5, 2"));
}

// Double click on an instalment's row, a new date and quantity, "&Alterar".
class Changes : public RequisitionFixture {
protected:
    // Takes one change through the screen from the grid to the save and leaves the results to the
    // test. The checks after the click also hold when the save is refused, as the test with the
    // refused counter shows. A failed ASSERT here returns from this helper alone, and the test
    // goes on with its own checks.
    void change(const QString& number, const QString& date, const QString& quantity)
    {
        frmGemQXRC* s = openFor();
        FlexGrid* g = s->grdconsulta;
        // Column() leaves out the title row, so its first entry is grid row 1. A number that is
        // missing gives -1 + 1 = 0, the title row, which the next line catches. With several
        // instalments of one requisition the first is taken.
        const int row = int(Column(*g, 0).indexOf(number)) + 1;
        ASSERT_GT(row, 0);
        g->setRow(row);
        emit g->doubleClicked(row, 0);
        // Lets work queued by the double click finish before the fields are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(s->txtRC->text(), number);
        EXPECT_TRUE(s->cmdAlterar->isEnabled());
        EXPECT_FALSE(s->cmdIncluir->isEnabled());
        EXPECT_EQ(s->focusWidget(), s->txtDataInicio);
        typeAndEnter(s->txtDataInicio, date);
        typeAndEnter(s->txtQuantidade, quantity);
        EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
        click(s->cmdAlterar);
        EXPECT_EQ(s->focusWidget(), s->txtRC);
        EXPECT_FALSE(s->cmdAlterar->isEnabled());
    }
};

// 19/03 is in the same month as 20/03, and nothing was approved. There is thus no counter to move
// and no amount to take from the totals, which stay at 5000, 300 and 200.
TEST_F(Changes, AnUnapprovedInstalmentWithinItsMonthWritesOnlyTheInstalment)
{
    change(QStringLiteral("0000000005"), QStringLiteral("19032026"), QStringLiteral("125"));
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("01")), QStringLiteral("20260319|125|0"));
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2"));
    EXPECT_EQ(totals(), QStringLiteral("5000|300|200"));
    EXPECT_EQ(boxes.count(), 0);
}

// Only the second figure moves with the instalment: March goes from 2 to 1 and April starts at 1.
// The first stays at 4 in March and is 0 in April, so the change is not counted as a new
// instalment.
TEST_F(Changes, AnUnapprovedInstalmentMovedToAprilMovesOneOpenCounter)
{
    change(QStringLiteral("0000000005"), QStringLiteral("06042026"), QStringLiteral("100"));
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("01")), QStringLiteral("20260406|100|0"));
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 1; "
                                         "2026-04 01/COMPRAS/BOMBAS/ESTOQUE: 0, 1"));
    EXPECT_EQ(header(QStringLiteral("0000000005")), QStringLiteral("00|02||00000000|BOMBA-01"));
}

// A total is reduced only if it holds the whole amount: 5000 less 1000 leaves 4000, 300 is below
// 600 and stays as it is, and 200 less 200 leaves 0. The amounts come from the 20 pieces approved
// before and not from the 50 now asked for.
TEST_F(Changes, AnApprovedInstalmentLosesItsApprovalAndItsAmountsFromTheTotalsThatHoldThem)
{
    change(QStringLiteral("0000000006"), QStringLiteral("19032026"), QStringLiteral("50"));
    // The 5 pieces already attended survive the change. Date and required quantity are what the
    // save writes.
    EXPECT_EQ(instalment(QStringLiteral("0000000006"), QStringLiteral("01")), QStringLiteral("20260319|50|5"));
    // Losing the approval moves one instalment from the first figure to the second within March: 4
    // and 2 become 3 and 3.
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 3, 3"));
    // Unit costs 50, 30 and 10 times the 20 pieces approved before: 1.000, 600 and 200.
    EXPECT_EQ(totals(), QStringLiteral("4000|300|0"));
    EXPECT_EQ(header(QStringLiteral("0000000006")), QStringLiteral("00|01||00000000|BOMBA-01"));
    // The approver is blanked over the full width of 15, the same form a new requisition gets.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LENGTH(ARCCD_MATR_EFET) FROM SUPARCCD WHERE ARCCD_RC = '0000000006'")),
              QStringLiteral("15"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Changes, TheWidestQuantityIsStoredAndTheAmountsWithdrawnAreWorkedOutToTheCent)
{
    // The approved 45.902.013,979 is half the stock in active locations, so each set's
    // amount is half its stock value: 7.095.591,965 of 14.191.183,93 (half a cent, which
    // a double's quotient put below and wrote as no number at all) and 0,005 of 0,01.
    db.exec(QStringLiteral(
        "UPDATE SUPARCPC SET ARCPC_QNT_REQ = 45902013.979 WHERE ARCPC_RC = '0000000006';"
        "UPDATE ADMAESTQ SET AESTQ_QTD_ESTOQUE = 91804027.958 WHERE AESTQ_LOCALIZACAO = 'A1';"
        "UPDATE CSTACITM SET ACITM_VALOR_MAP_01 = 14191183.93, ACITM_VALOR_DBD_01 = 0, ACITM_VALOR_MAP_02 = 0.01,"
        " ACITM_VALOR_MOD_02 = 0;"
        "UPDATE ADMAPEST SET APEST_PED_MULTIPLO = 0, APEST_LT_ECONOMICO = 0;"
        "UPDATE SUPALIAP SET ALIAP_APROV_RC_01 = 9999999999.99, ALIAP_APROV_RC_02 = 0.01, ALIAP_APROV_RC_03 = 0"));
    // Changed to the widest quantity its literal takes.
    change(QStringLiteral("0000000006"), QStringLiteral("19032026"), QStringLiteral("99999999,999"));
    // Lot and multiple were set to 0 above. With the multiple of 25 the quantity 99.999.999,999
    // would have brought up a warning.
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
    QStringList stored;
    {
        // The two tables are joined without a condition, which serves here because just the first
        // row is read. The block around the reader ends it before the next query.
        DbReader r = SessionDatabase().read(QStringLiteral(
            "SELECT ARCPC_QNT_REQ, ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03 FROM SUPARCPC, SUPALIAP"
            " WHERE ARCPC_RC = '0000000006' AND ARCPC_PARCELA = '01'"));
        ASSERT_FALSE(r.eof());
        // The values are read as decimals and rounded to the places of their column, 3 for a
        // quantity and 2 for money. The half cent goes up: 9999999999.99 less 7095591.97 is
        // 9992904408.02, and 0.01 less 0.01 is 0.00.
        stored << DecimalAt(r, 0).rounded(3).toText();
        for (int k = 1; k <= 3; ++k)
            stored << DecimalAt(r, k).rounded(2).toText();
    }
    // The third total, below its amount of 200, stays.
    EXPECT_EQ(stored, QStringList({QStringLiteral("99999999.999"), QStringLiteral("9992904408.02"),
                                   QStringLiteral("0.00"), QStringLiteral("0.00")}));
    EXPECT_EQ(header(QStringLiteral("0000000006")), QStringLiteral("00|01||00000000|BOMBA-01"));
}

TEST_F(Changes, AnInstalmentAttendedMeanwhileIsNotChanged)
{
    frmGemQXRC* s = openFor();
    // Row 2 is requisition 5, since the grid is sorted by need date and requisition 6 comes first.
    emit s->grdconsulta->doubleClicked(2, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(s->txtRC->text(), QStringLiteral("0000000005"));
    // The instalment is attended in full behind the open screen, which still shows it as open. The
    // save has to find this out by reading it again.
    db.exec(QStringLiteral("UPDATE SUPARCPC SET ARCPC_QNT_ATENDIDA = 100 WHERE ARCPC_RC = '0000000005'"
                           " AND ARCPC_PARCELA = '01'"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Parcela inválida. Corrija e tente novamente."}));
    // Required and attended quantity are both 100 and the date is the old one, so the refused save
    // wrote nothing.
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("01")), QStringLiteral("20260320|100|100"));
}

// The refusal hits the instalment, so a header or a sequence number written in the same save has
// to be undone with it.
TEST_F(Register, AnInstalmentInsertRefusedByTheDatabaseLeavesNoHeaderNorSequenceAdvance)
{
    db.refuseWrites(QStringLiteral("INSERT"), QStringLiteral("SUPARCPC"), QStringLiteral("instalments refused"));
    frmGemQXRC* s = openFor();
    enter(s->txtRC);
    enter(s->txtDataInicio);
    typeAndEnter(s->txtQuantidade, QStringLiteral("75"));
    click(s->cmdIncluir);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("instalments refused")));
    // A refused instalment asks for the end of the program, unlike a refused counter, where the
    // count of ends stays at 0.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPARCCD WHERE ARCCD_RC = '0000000013'")),
              QStringLiteral("0"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")), QStringLiteral("9"));
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2"));
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
    // The drawn number is taken off the screen again, as it was never stored.
    EXPECT_EQ(s->txtRC->text(), QString());
}

// The monthly counters are bookkeeping: a database that refuses them rolls the save
// back whole, shows the error box and leaves the program running, for a new
// requisition as for a change.
TEST_F(Register, ACounterTheDatabaseRefusesShowsTheErrorBoxAndTheProgramGoesOn)
{
    // The refusal covers updates alone. It is met because March already has its row; a month
    // without one would be started by an insert.
    db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("SUPARCEC"), QStringLiteral("counters refused"));
    frmGemQXRC* s = openFor();
    enter(s->txtRC);
    enter(s->txtDataInicio);
    typeAndEnter(s->txtQuantidade, QStringLiteral("75"));
    click(s->cmdIncluir);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #"))) << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("counters refused")));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPARCCD WHERE ARCCD_RC = '0000000013'")),
              QStringLiteral("0"));
    // The number drawn for this save is given back together with the header and the instalment.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")), QStringLiteral("9"));
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2"));
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
    EXPECT_TRUE(s->cmdFim->isEnabled());
}

TEST_F(Changes, ACounterTheDatabaseRefusesShowsTheErrorBoxAndTheProgramGoesOn)
{
    db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("SUPARCEC"), QStringLiteral("counters refused"));
    // Moving to April lowers the March row, and that update is what the refusal stops, although
    // April itself would need a new row.
    change(QStringLiteral("0000000005"), QStringLiteral("06042026"), QStringLiteral("100"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #"))) << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 0);
    // Rolled back whole: the instalment and its counters as they were.
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("01")), QStringLiteral("20260320|100|0"));
    EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2"));
}

// Of the save under another user's write, the fields are what matters: they must hold all that was
// typed, so that the user can simply click again.
TEST_F(Register, ASaveMeetingAnotherUsersWriteShowsTheLockMessageAndKeepsTheFields)
{
    frmGemQXRC* s = openFor();
    typeAndEnter(s->txtRC, QStringLiteral("5"));
    typeAndEnter(s->txtParcela, QStringLiteral("3"));
    typeAndEnter(s->txtDataInicio, QStringLiteral("17032026"));
    typeAndEnter(s->txtQuantidade, QStringLiteral("50"));
    {
        // The other write is open just around the click. It has to be over before the checks
        // below.
        OtherUser other(db);
        click(s->cmdIncluir);
    }
    // The embedded database locks as a whole: the release of the user's lock rows that
    // ends the save meets the other write too.
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário",
                                    "Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ((QStringList{s->txtRC->text(), s->txtParcela->text(), s->txtDataInicio->text(), s->txtQuantidade->text()}),
              Texts({"0000000005", "03", "17/03/2026", "50,000"}));
    // An instalment that does not exist reads as an empty text.
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("03")), QString());
    EXPECT_EQ(header(QStringLiteral("0000000005")), QStringLiteral("00|02||00000000|BOMBA-01"));
}

// A purchase order made of the requisition between the number's check and the save: the
// save reads the requisition again under its header's lock, refuses the instalment with
// the check's own message, writes nothing and the screen goes on.
TEST_F(Register, AnInstalmentOfARequisitionOrderedSinceItsCheckIsRefusedAndTheScreenGoesOn)
{
    frmGemQXRC* s = openFor();
    typeAndEnter(s->txtRC, QStringLiteral("5"));
    typeAndEnter(s->txtParcela, QStringLiteral("3"));
    typeAndEnter(s->txtDataInicio, QStringLiteral("17032026"));
    typeAndEnter(s->txtQuantidade, QStringLiteral("50"));
    // Drops whatever the typing may have shown, so the list below holds the save's boxes alone.
    boxes.clear();
    SecondCopy erp(db);
    // The starting text tells three outcomes apart: it stays if the other copy never ran, turns
    // empty if its insert went through, and holds the error otherwise.
    QString erpTold = QStringLiteral("(never acted)");
    {
        // The purchase order is stored as the save reaches its BEGIN, after the field checks have
        // passed and before the save reads the requisition again.
        InTheGap gap(QStringLiteral("BEGIN"), [&] {
            erpTold = erp.run(QStringLiteral(
                "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC,"
                " AOCIT_ITEM, AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000101', '01', 'BOMBA-01        ',"
                " '0000000005')"));
        });
        click(s->cmdIncluir);
        // Without this check the test could pass for the wrong reason, with the order never stored
        // between check and save.
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(erpTold, QString());
    EXPECT_EQ(boxes.texts(), QStringList{kRequisitionNotRegistered});
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->txtRC->text(), QStringLiteral("0000000005"));
    EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("03")), QString());
    EXPECT_EQ(header(QStringLiteral("0000000005")), QStringLiteral("00|02||00000000|BOMBA-01"));
    // A refusal found inside the save must release the lock row and end the transaction just as a
    // database error does.
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// A new instalment the database refuses: one another user stored with the same number
// meanwhile gives the message that the record was included by another user, that user's
// instalment stays and the fields keep what was typed; a check, a column without NULL,
// a missing reference or a trigger of the ERP's is never taken for done: the error box
// and the program ends. (The lock has its own case above: on the file the release of
// the user's lock rows meets it too.)
TEST_F(Register, ARefusedInstalmentIsToldAndTheFieldsKeepWhatWasTyped)
{
    // The duplicate key comes first and is the one case in which a row is left in the table. The
    // end of the loop clears it for the rounds after it.
    const WriteRefusal refusals[] = {WriteRefusal::DuplicateKey, WriteRefusal::Check, WriteRefusal::NotNull,
                                     WriteRefusal::ForeignKey, WriteRefusal::Trigger};
    for (const WriteRefusal refusal : refusals) {
        SCOPED_TRACE(RefusalName(refusal));
        // Some refusals end the program, so each round installs the hook afresh and counts from 0.
        // Otherwise an end from one round would be taken for the next one's.
        ProgramEndSeam::reset();
        ProgramEndSeam::install([this] { ++ends; });
        ends = 0;
        frmGemQXRC* s = openFor();
        typeAndEnter(s->txtRC, QStringLiteral("5"));
        typeAndEnter(s->txtParcela, QStringLiteral("3"));
        typeAndEnter(s->txtDataInicio, QStringLiteral("17032026"));
        typeAndEnter(s->txtQuantidade, QStringLiteral("50"));
        boxes.clear();
        {
            // The save reads the requisition inside its transaction: the other user's
            // instalment is there before it begins.
            StagedRefusal staged(db, refusal, QStringLiteral("INSERT"), QStringLiteral("SUPARCPC"),
                                 QStringLiteral("INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, "
                                                "ARCPC_PARCELA, ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA, "
                                                "ARCPC_COD_PROJETO) VALUES ('01', 'MATRIZ  ', '0000000005', '03', "
                                                "'20260318', 10, 0, ' ')"),
                                 QStringLiteral("BEGIN"));
            click(s->cmdIncluir);
        }
        // The helper is given both messages and picks what to expect from the kind of refusal.
        ExpectRefusalTold(refusal, boxes.texts(), ends, kIncludedMeanwhileMessage, kLockMessage);
        const bool byOtherUser = refusal == WriteRefusal::DuplicateKey;
        // With a duplicate key the row found is the other user's, 10 pieces for 18/03, and not the
        // 50 for 17/03 typed here. In the other cases there is none.
        EXPECT_EQ(instalment(QStringLiteral("0000000005"), QStringLiteral("03")),
                  byOtherUser ? QStringLiteral("20260318|10|0") : QString());
        // The header's count of 02 is not raised in any of the cases, not even by the other user's
        // row, which was stored without touching the header.
        EXPECT_EQ(header(QStringLiteral("0000000005")), QStringLiteral("00|02||00000000|BOMBA-01"));
        EXPECT_EQ(counters(), QStringLiteral("2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2"));
        EXPECT_EQ(lockRows(), QStringLiteral("0"));
        EXPECT_FALSE(SessionDatabase().inTransaction());
        // The fields are looked at only where the program goes on.
        if (ends == 0) {
            EXPECT_TRUE(s->isVisible());
            EXPECT_EQ((QStringList{s->txtParcela->text(), s->txtDataInicio->text(), s->txtQuantidade->text()}),
                      Texts({"03", "17/03/2026", "50,000"}));
        }
        // The screen has to go before the next round opens another, and instalment 03 has to be
        // free again for it.
        deleteOwned();
        db.exec(QStringLiteral("DELETE FROM SUPARCPC WHERE ARCPC_RC = '0000000005' AND ARCPC_PARCELA = '03'"));
    }
}

TEST_F(Register, FieldChecksRefuseWithTheirMessages)
{
    // A null instalment marks the cases refused at the number itself. Requisition 5 counts two
    // instalments, yet the opening grid lists just 01, and 02 is refused here like text and zero.
    const struct {
        const char* rc;
        const char* parcela;
        const char* message;
    } cases[] = {
        {"7", nullptr, "Requisição de Compras não cadastrada para este código de item. Corrija e tente novamente."},
        {"12", nullptr, "Requisição de Compras não cadastrada para este código de item. Corrija e tente novamente."},
        {"5", "ab", "Parcela inválida. Corrija e tente novamente."},
        {"5", "0", "Parcela inválida. Corrija e tente novamente."},
        {"5", "2", "Parcela inválida. Corrija e tente novamente."},
    };
    // One screen serves all the cases, so a refused entry must not stand in the way of the next
    // one.
    frmGemQXRC* s = openFor();
    for (const auto& c : cases) {
        boxes.clear();
        typeAndEnter(s->txtRC, QString::fromLatin1(c.rc));
        if (c.parcela)
            typeAndEnter(s->txtParcela, QString::fromLatin1(c.parcela));
        EXPECT_EQ(boxes.texts(), Texts({c.message})) << c.rc;
        // The focus stays in the field that was refused. The cast gives both branches of the
        // conditional a common pointer type.
        EXPECT_EQ(s->focusWidget(), c.parcela ? static_cast<QWidget*>(s->txtParcela) : s->txtRC) << c.rc;
        EXPECT_FALSE(s->cmdIncluir->isEnabled()) << c.rc;
    }
    // "0000000000" asks nothing of the instalment.
    boxes.clear();
    s->txtRC->setText(QStringLiteral("0000000000"));
    typeAndEnter(s->txtParcela, QString());
    EXPECT_EQ(boxes.count(), 0);
}

// 30 is below the lot of 50 and no multiple of 25. Both boxes are warnings, and the focus still
// goes on to the button. A quantity out of range is an error and holds the focus.
TEST_F(Register, AQuantityBelowTheLotAndOffTheMultipleWarnsTwiceAndPasses)
{
    frmGemQXRC* s = openFor();
    enter(s->txtRC);
    enter(s->txtDataInicio);
    typeAndEnter(s->txtQuantidade, QStringLiteral("30"));
    EXPECT_EQ(boxes.texts(), Texts({"Quantidade requisitada menor que Lote Econômico. Verifique e corrija",
                                    "Quantidade requisitada não é multipla do item. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->cmdIncluir);
    boxes.clear();
    // One step past the widest quantity, 99.999.999,999. The range is checked first, so neither
    // the lot nor the multiple is mentioned.
    typeAndEnter(s->txtQuantidade, QStringLiteral("100000000"));
    EXPECT_EQ(boxes.texts(), Texts({"Quantidade inválida. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->txtQuantidade);
}

TEST_F(Register, TitleClicksSortWithOneFlagForTheWholeGrid)
{
    // The third row makes the orders differ: by date it comes first with 16/03, by quantity it is
    // the smallest with 7, and by number it ties with another instalment of requisition 5.
    db.exec(QStringLiteral("INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA,"
                           " ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA) VALUES"
                           " ('01', 'MATRIZ  ', '0000000005', '03', '20260316', 7, 0)"));
    frmGemQXRC* s = openFor();
    FlexGrid* g = s->grdconsulta;
    EXPECT_EQ(Column(*g, 8), Texts({"20260316", "20260318", "20260320"}));
    // Row 0 is the title row. The first click sorts upwards, which is the order the grid opens in,
    // so nothing seems to change.
    emit g->clicked(0, frmGemQXRC::Necessidade);
    EXPECT_EQ(Column(*g, 8), Texts({"20260316", "20260318", "20260320"}));
    emit g->clicked(0, frmGemQXRC::Necessidade);
    EXPECT_EQ(Column(*g, 8), Texts({"20260320", "20260318", "20260316"}));
    // The direction belongs to the grid and not to the column: after the second click on the date
    // turned it downwards, the number and the quantity come out downwards as well.
    emit g->clicked(0, frmGemQXRC::RC);
    EXPECT_EQ(Column(*g, 0), Texts({"0000000006", "0000000005", "0000000005"}));
    emit g->clicked(0, frmGemQXRC::QtdRequerida);
    // Quantities are shown with decimal commas, and 100,000 is expected above 20,000 and 7,000,
    // the order of their values from the highest down.
    EXPECT_EQ(Column(*g, 3), Texts({"100,000", "20,000", "7,000"}));
}

TEST_F(Register, VoltarReleasesTheUsersRequisitionLocksAndGivesTheAnalysisBack)
{
    frmGemQXRC* s = openFor();
    EXPECT_FALSE(analysis->isEnabled());
    // Both locks are the same user's on the same file and differ in key and program. Only the one
    // of the requisition program may go; the other belongs to work that is still open.
    db.exec(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA)"
                           " VALUES ('GRLASEQS', 'RCS', 'ANA            ', 'ERPQXGMRC'),"
                           " ('GRLASEQS', 'OPS', 'ANA            ', 'ERPQXGMOP')"));
    click(s->cmdFim);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(ALOCK_PROGRAMA) FROM GRLALOCK")),
              QStringList{QStringLiteral("ERPQXGMOP")});
    // The analysis was disabled while the register was open and has to be usable again. The text
    // in its hidden-key field tells it how the register was left.
    EXPECT_TRUE(analysis->isEnabled());
    EXPECT_EQ(analysis->QChaveRel->text(), QStringLiteral("Voltar"));
}

TEST_F(Register, AnItemWithoutStockParametersShowsNoLotsAndCannotGetARequisition)
{
    // The instalment of requisition 12 is removed too, so that the grid has nothing to list for
    // this item.
    db.exec(QStringLiteral("DELETE FROM ADMAPEST WHERE APEST_COD_ITEM = 'OUTRO-01';"
                           "DELETE FROM SUPARCPC WHERE ARCPC_RC = '0000000012'"));
    frmGemQXRC* s = openFor(QStringLiteral("OUTRO-01"));
    EXPECT_EQ(s->lblLoteEconomico->text(), QString());
    EXPECT_EQ(s->lblUMItem->text(), QString());
    // Without an economic lot the quantity starts at 0.
    EXPECT_EQ(s->txtQuantidade->text(), QStringLiteral("0"));
    // The title row and one blank row.
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QString());
    // The refusal comes as soon as a new number is asked for, before an instalment or a date can
    // be entered.
    enter(s->txtRC);
    EXPECT_EQ(boxes.texts(),
              Texts({"Código de item sem informações fiscais/contábeis. Corrija e tente novamente."}));
}

}  // namespace

namespace {

// "&Incluir" and "&Alterar" in the program itself, started as the ERP's launcher starts
// it and driven by keys and clicks, while a trigger of the ERP's refuses the write: the
// error box shows once, the screen goes on after it (a number drawn goes back, its grid
// is read again, the focus returns to the number) while the end that box asked for
// waits for it, and the program ends with the failed run's status, nothing written.
TEST_F(Register, ARefusedSaveInTheProgramEndsItAfterTheBoxWithTheFailedStatus)
{
    // The program is started for real here and not built by the fixture, so the access to the
    // company has to be in the database first.
    registerCompanyAccess();
    // The stored query returns the same value before and after the run: 0 headers for the new
    // requisition, and 1 instalment that still has its 100 pieces and 20/03.
    const struct {
        const char* save;
        const char* event;
        const char* stored;
        const char* storedBefore;
        // A step is an action, a control and a text, parted by bars. An empty text after txtRC
        // asks for a new requisition, while a number and instalment 01 lead to the change.
        QStringList steps;
    } cases[] = {
        {"\"&Incluir\"", "INSERT", "SELECT COUNT(*) FROM SUPARCCD WHERE ARCCD_RC = '0000000013'", "0",
         {"drilldown|cmdAlteraRC|BOMBA-01|BOMBA CENTRIFUGA", "enter|txtRC|", "enter|txtDataInicio|12032026",
          "enter|txtQuantidade|75", "click|cmdIncluir"}},
        {"\"&Alterar\"", "UPDATE",
         "SELECT COUNT(*) FROM SUPARCPC WHERE ARCPC_RC = '0000000005' AND ARCPC_PARCELA = '01' AND "
         "ARCPC_QNT_REQ = 100 AND ARCPC_DATA_NEC = '20260320'",
         "1",
         {"drilldown|cmdAlteraRC|BOMBA-01|BOMBA CENTRIFUGA", "enter|txtRC|0000000005", "enter|txtParcela|01",
          "enter|txtDataInicio|23032026", "enter|txtQuantidade|125", "click|cmdAlterar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        // Both cases refuse writes to the instalments and differ in the event, an insert or an
        // update. The check after it looks at the box, the end and the status of the finished run.
        const ProgramRun run = RefusedSaveRun(db, QString::fromLatin1(c.event), QStringLiteral("SUPARCPC"), c.steps);
        ExpectEndedAfterTheErrorBox(db, run);
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.stored)), QString::fromLatin1(c.storedBefore));
        // The locks must be gone although the program ended on an error, or the user's next start
        // would find them.
        EXPECT_EQ(lockRows(), QStringLiteral("0"));
    }
}

}  // namespace
