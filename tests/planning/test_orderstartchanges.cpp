// Moving the start of the production orders an item's allocations list, on 10/03/2026:
// the order check of one order, the range's date checks, which orders a range run takes
// (each once, judged by its start as the run reaches it), and the way back to the
// allocations, which show the new dates.
#include "StartChangeFixture.h"
#include "planning/OrderStartChanges.h"
#include "dialogs/ui/frmCalendar.h"
#include "platform/GridData.h"
#include "tests/support/ServerNeutral.h"

namespace {

const QString kLockText = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");

TEST_F(StartChanges, TheOrderCheckReadsTheOrderByNumberAndNamesTheFirstRefusal)
{
    db.exec(QStringLiteral(
        "UPDATE CPRAOPSF SET AOPSF_NRO_IMPRESSAO = '01' WHERE AOPSF_NUM_OP = '0000000061';"
        "UPDATE CPRAOPSF SET AOPSF_DATA_TER = '20260301' WHERE AOPSF_NUM_OP = '0000000074';"
        "INSERT INTO CPRAOPTR (AOPTR_EMPRESA, AOPTR_UNIDADE, AOPTR_NUM_OP) VALUES ('01', 'MATRIZ  ', '0000000075');"
        "INSERT INTO CPRAOPTR (AOPTR_EMPRESA, AOPTR_UNIDADE, AOPTR_NUM_OP) VALUES ('01', 'FILIAL  ', '0000000072')"));
    const struct {
        const char* order;
        const char* message;  // nullptr: passes
        const char* item;
    } cases[] = {
        {"0000000099", "Ordem de Produção não cadastrada. Corrija e tente novamente.", ""},
        {"0000000061", "Ordem de Produção encerrada. Corrija e tente novamente.", ""},  // closed and printed
        {"0000000074", "Ordem de Produção encerrada. Corrija e tente novamente.", ""},  // finished
        {"0000000064", "Ordem de Produção já foi impressa. Corrija e tente novamente.", ""},
        {"0000000062", "Ordem de Produção com apontamento. Corrija e tente novamente.", ""},  // booked in 02
        {"0000000063", "Ordem de Produção em processo. Corrija e tente novamente.", ""},     // cost calculation
        {"0000000075", "Ordem de Produção em processo. Corrija e tente novamente.", ""},     // transfer
        {"0000000072", nullptr, "BOMBA"},  // effective; a transfer of another unit
        {"0000000060", nullptr, "ROLAM"},  // another item than the allocated one
        {"", "Número de OP inválido. Corrija e tente novamente.", ""},
    };
    for (const auto& c : cases) {
        const OrderForStartChange found = CheckOrderForStartChange(
            SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), QString::fromLatin1(c.order));
        EXPECT_EQ(found.notice.message(), c.message ? QString::fromUtf8(c.message) : QString()) << c.order;
        EXPECT_EQ(found.item.trimmed(), QString::fromLatin1(c.item)) << c.order;
    }
    const OrderForStartChange found = CheckOrderForStartChange(
        SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), QStringLiteral("0000000072"));
    EXPECT_EQ(found.description.trimmed(), QStringLiteral("Item BOMBA"));
    EXPECT_EQ(found.needDate, QStringLiteral("20260311"));
}

TEST_F(StartChanges, TheListedOrdersComeOnceInGridOrderWithoutTheRowsADoubleClickIgnores)
{
    GridData grid;
    grid.setCols(3);
    grid.setRows(1);
    const char* rows[][2] = {{"0000000074", "1"}, {"0000000071", "1"}, {" 0000000071 ", "2"}, {"0000000075", " "},
                             {"", "1"},           {"Total Geral", "1"}, {"Sem movimento", ""}, {"0000000072", "1"}};
    for (const auto& r : rows) {
        const int row = grid.addRow();
        grid.setTextMatrix(row, 0, QString::fromLatin1(r[0]));
        grid.setTextMatrix(row, 1, QString::fromLatin1(r[1]));
    }
    EXPECT_EQ(ListedOrders(grid), QStringList({"0000000074", "0000000071", "0000000072"}));
}

TEST_F(StartChanges, TheRangeReadingGivesEachTakenOrderItsOwnStartAndItem)
{
    // 75 starts with 71, so two rows in a row share a start; the items run BOMBA, ROLAM,
    // BOMBA down the rows; 73, printed, is not taken.
    db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260302' WHERE AOPSF_NUM_OP = '0000000075'"));
    const QHash<QString, TakenOrder> taken =
        TakenRangeOrders(SessionDatabase(),
                         {QStringLiteral("0000000071"), QStringLiteral("0000000072"), QStringLiteral("0000000073"),
                          QStringLiteral("0000000074"), QStringLiteral("0000000075"), QStringLiteral("0000000081")},
                         CompanyCode, QStringLiteral("MATRIZ  "), QStringLiteral("20260201"), QStringLiteral("20260331"));
    QStringList got;
    for (auto it = taken.cbegin(); it != taken.cend(); ++it)
        got << it.key() + u' ' + it->order + u' ' + it->start + u' ' + it->item.trimmed();
    got.sort();
    EXPECT_EQ(got, QStringList({"0000000071 0000000071 20260302 BOMBA", "0000000072 0000000072 20260309 BOMBA",
                                "0000000074 0000000074 20260226 BOMBA", "0000000075 0000000075 20260302 BOMBA",
                                "0000000081 0000000081 20260305 ROLAM"}));
}

TEST_F(StartChanges, AnOrderMovedAlongEarlierInTheRunIsJudgedByItsNewStart)
{
    // 71 moves by 8 days and takes its dependant 81 along; 81 is listed after it.
    const struct {
        const char* start81;
        const char* after;
    } cases[] = {
        {"20260305", "20260313 20260313"},  // pushed out of the range: left there
        {"20260225", "20260310 20260310"},  // pushed into it (to 05/03): taken in its turn
    };
    for (const auto& c : cases) {
        db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260302', AOPSF_DATA_NEC = '20260304' WHERE "
                               "AOPSF_NUM_OP = '0000000071';"
                               "UPDATE CPRAOPSF SET AOPSF_DATA_INI = '%1', AOPSF_DATA_NEC = '%1' WHERE AOPSF_NUM_OP = "
                               "'0000000081'")
                    .arg(QString::fromLatin1(c.start81)));
        QList<Notice> told;
        const RangeChangeResult result =
            ChangeStartDatesInRange(SessionDatabase(), {QStringLiteral("0000000071"), QStringLiteral("0000000081")},
                                    QStringLiteral("20260301"), QStringLiteral("20260309"), QStringLiteral("20260310"),
                                    CompanyCode, QStringLiteral("MATRIZ  "), [&](const Notice& n) { told << n; });
        EXPECT_TRUE(told.isEmpty()) << c.start81;
        EXPECT_TRUE(result.fatal.isEmpty()) << c.start81;
        EXPECT_EQ(dates("0000000071"), QStringLiteral("20260310 20260312")) << c.start81;
        EXPECT_EQ(dates("0000000081"), QString::fromLatin1(c.after)) << c.start81;
        EXPECT_EQ(result.moved, std::string(c.start81) == "20260225" ? 2 : 1) << c.start81;
    }
}

TEST_F(StartChanges, TheRangeDatesAreCheckedInTurnWithTheirMessages)
{
    openAllocations();
    frmGemQXOpFx* fx = openRange();
    ASSERT_TRUE(fx);
    EXPECT_FALSE(alo->isEnabled());
    EXPECT_TRUE(fx->windowTitle().startsWith(QStringLiteral("Alteração de Datas de início da OP por Faixa - ANA")));
    EXPECT_FALSE(fx->cmdCalcular->isEnabled());

    struct Case {
        const char* initial;
        const char* final;  // nullptr: Enter in the initial date only
        const char* message;
        const char* focus;
    };
    const Case cases[] = {
        {"", nullptr, "A data de início das OPs inicial deverá ser informada. Verifique e corrija.", "txtInicial"},
        {"31022026", nullptr, "Data Inválida. Verifique e corrija.", "txtInicial"},
        {"01032026", "", "A data de início das OPs final deverá ser informada. Verifique e corrija.", "txtFinal"},
        {"01032026", "32032026", "Data final inválida. Verifique e corrija.", "txtFinal"},
        {"01032026", "10032026", "Data deverá ser menor a hoje. Verifique e corrija.", "txtFinal"},
        {"05032026", "04032026", "Data final deverá ser maior ou igual a inicial. Verifique e corrija.", "txtFinal"},
        // A valid final date under a blank initial one: the initial date's message alone.
        {"", "09032026", "A data de início das OPs inicial deverá ser informada. Verifique e corrija.", "txtInicial"},
    };
    for (const Case& c : cases) {
        fx->txtInicial->clear();
        fx->txtFinal->clear();
        boxes.clear();
        if (c.final) {
            fx->txtInicial->setText(QString::fromLatin1(c.initial));
            typeAndEnter(fx->txtFinal, QString::fromLatin1(c.final));
        } else {
            typeAndEnter(fx->txtInicial, QString::fromLatin1(c.initial));
        }
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)}) << c.initial << "-" << c.final;
        EXPECT_EQ(fx->focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.initial << "-" << c.final;
    }

    boxes.clear();
    typeAndEnter(fx->txtInicial, QStringLiteral("010326"));
    EXPECT_EQ(fx->txtInicial->text(), QStringLiteral("01/03/2026"));
    EXPECT_EQ(fx->focusWidget(), fx->txtFinal);
    typeAndEnter(fx->txtFinal, QStringLiteral("09032026"));
    EXPECT_EQ(fx->focusWidget(), fx->txtNovaData);
    EXPECT_EQ(boxes.count(), 0);

    const std::pair<const char*, const char*> newDates[] = {
        {"", "A nova data de previsão deverá ser informada. Corrija e tente novamente."},
        {"30022026", "Data inválida. Corrija e tente novamente."},
        {"09032026", "Data deverá ser maior ou igual a hoje. Corrija e tente novamente."},
        {"14032026", "Data improdutiva. Corrija e tente novamente."},  // a Saturday
        {"20032026", "Data improdutiva. Corrija e tente novamente."},  // the plant's holiday
        {"01012200", "Data inválida. Corrija e tente novamente."},     // too far to count in 16 bits
    };
    for (const auto& [typed, message] : newDates) {
        boxes.clear();
        typeAndEnter(fx->txtNovaData, QString::fromLatin1(typed));
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << typed;
        EXPECT_EQ(fx->focusWidget(), fx->txtNovaData) << typed;
        EXPECT_FALSE(fx->cmdCalcular->isEnabled()) << typed;
    }
    // Today is a new date the range accepts.
    boxes.clear();
    typeAndEnter(fx->txtNovaData, QStringLiteral("10032026"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(fx->cmdCalcular->isEnabled());
    EXPECT_EQ(fx->focusWidget(), fx->cmdCalcular);
}

TEST_F(StartChanges, ARangeRunMovesEachListedOrderOnceByItsStartAsTheRunReachesIt)
{
    openAllocations();
    frmGemQXOpFx* fx = openRange();
    ASSERT_TRUE(fx);
    typeAndEnter(fx->txtInicial, QStringLiteral("01032026"));
    typeAndEnter(fx->txtFinal, QStringLiteral("09032026"));
    typeAndEnter(fx->txtNovaData, QStringLiteral("10032026"));
    db.exec(QStringLiteral("CREATE TABLE moves (op VARCHAR(10))"));
    const QString moveOrder = ServerNeutral::InsertionOrder(db, QStringLiteral("moves"));
    db.afterEachRow(QStringLiteral("counted"), QStringLiteral("UPDATE OF AOPSF_DATA_INI"), QStringLiteral("CPRAOPSF"),
                    QStringLiteral("INSERT INTO moves (op) VALUES (NEW.AOPSF_NUM_OP)"));
    click(fx->cmdCalcular);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT op FROM moves ORDER BY ") + moveOrder).join(u' '),
              QStringLiteral("0000000071 0000000081 0000000072"));

    // 71 (on three rows) moves once by 8 days, its need date three production days on;
    // its dependant 81 follows it by 8 days to 13/03, out of the range, and is not taken
    // again further down the grid. 72 (effective, unprinted) moves by one day.
    EXPECT_EQ(dates("0000000071"), QStringLiteral("20260310 20260312"));
    EXPECT_EQ(dates("0000000081"), QStringLiteral("20260313 20260313"));
    EXPECT_EQ(dates("0000000072"), QStringLiteral("20260310 20260312"));
    // Printed, before the range, and listed only on a row without an allocation list.
    EXPECT_EQ(dates("0000000073"), QStringLiteral("20260305 20260309"));
    EXPECT_EQ(dates("0000000074"), QStringLiteral("20260226 20260302"));
    EXPECT_EQ(dates("0000000075"), QStringLiteral("20260303 20260305"));
    EXPECT_FALSE(fx->cmdCalcular->isEnabled());
    EXPECT_EQ(fx->lblComentario->text(), QString());

    // Back in the allocations, queried again in the query's order.
    click(fx->cmdFim);
    settle();
    EXPECT_TRUE(alo->isEnabled());
    EXPECT_EQ(alo->grdconsulta->textMatrix(rowOf(QStringLiteral("0000000071")), 4), QStringLiteral("10/03/2026"));
    EXPECT_EQ(alo->grdconsulta->textMatrix(1, 0), QStringLiteral("0000000074"));
}

TEST_F(StartChanges, ARangeRunTellsALockedOrRefusedOrderAndGoesOn)
{
    openAllocations();
    frmGemQXOpFx* fx = openRange();
    ASSERT_TRUE(fx);
    typeAndEnter(fx->txtInicial, QStringLiteral("01032026"));
    typeAndEnter(fx->txtFinal, QStringLiteral("09032026"));
    typeAndEnter(fx->txtNovaData, QStringLiteral("11032026"));
    // Another user's write: each order the run takes shows the lock message and keeps
    // its dates, 81 among them since 71 did not take it along.
    boxes.clear();
    {
        OtherUser other(db);
        click(fx->cmdCalcular);
    }
    EXPECT_EQ(boxes.texts(), QStringList({kLockText, kLockText, kLockText}));
    EXPECT_EQ(dates("0000000071"), QStringLiteral("20260302 20260304"));
    EXPECT_EQ(dates("0000000081"), QStringLiteral("20260305 20260305"));
    EXPECT_EQ(dates("0000000072"), QStringLiteral("20260309 20260311"));
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fx->cmdFim->isEnabled());

    // The database refuses 71's update: a warning naming the order, and the run goes on
    // with 81, which 71 did not move, and 72.
    db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("CPRAOPSF"), QStringLiteral("refused"),
                    QStringLiteral("OLD.AOPSF_NUM_OP = '0000000071'"));
    typeAndEnter(fx->txtNovaData, QStringLiteral("11032026"));
    boxes.clear();
    click(fx->cmdCalcular);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Ordem de Produção 0000000071 não pôde ser alterada")))
        << boxes.texts()[0].toStdString();
    EXPECT_EQ(dates("0000000071"), QStringLiteral("20260302 20260304"));
    EXPECT_EQ(dates("0000000081"), QStringLiteral("20260311 20260311"));
    EXPECT_EQ(dates("0000000072"), QStringLiteral("20260311 20260313"));
    EXPECT_EQ(ends, 0);
}

TEST_F(StartChanges, TheSingleOrderScreenChecksTheOrderWhenTheDateTakesTheFocusAndMovesIt)
{
    openAllocations();
    // Printed after the allocations were queried.
    db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NRO_IMPRESSAO = '01' WHERE AOPSF_NUM_OP = '0000000072'"));
    frmGemQXOpsA* s = openSingle(QStringLiteral("0000000072"));
    ASSERT_TRUE(s);
    EXPECT_FALSE(alo->isEnabled());
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Ordem de Produção já foi impressa. Corrija e tente novamente.")});
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(s->txtOP->text(), QStringLiteral("0000000072"));
    click(s->cmdFim);
    settle();
    EXPECT_TRUE(alo->isEnabled());

    boxes.clear();
    s = openSingle(QStringLiteral("0000000071"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Altera data de início da OP - ANA")));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->txtProduto->text(), QStringLiteral("PECA            "));
    EXPECT_EQ(s->lblDescricaoProduto->text().trimmed(), QStringLiteral("Peça de reposição"));
    EXPECT_EQ(s->lblDescOP->text(), QStringLiteral("BOMBA-Item BOMBA"));
    // The order's need date is proposed.
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("04/03/2026"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());

    const std::pair<const char*, const char*> refused[] = {
        {"10032026", "Data fora do período. Corrija e tente novamente."},
        {"14032026", "Data improdutiva. Corrija e tente novamente."},
    };
    for (const auto& [typed, message] : refused) {
        boxes.clear();
        typeAndEnter(s->txtDataInicio, QString::fromLatin1(typed));
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << typed;
        EXPECT_EQ(s->focusWidget(), s->txtDataInicio) << typed;
    }

    boxes.clear();
    typeAndEnter(s->txtDataInicio, QStringLiteral("16032026"));
    EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    // The need date by the pump's cycle; the dependant 81 follows by 14 days.
    EXPECT_EQ(dates("0000000071"), QStringLiteral("20260316 20260318"));
    EXPECT_EQ(dates("0000000081"), QStringLiteral("20260319 20260319"));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);

    click(s->cmdFim);
    settle();
    EXPECT_TRUE(alo->isEnabled());
    EXPECT_EQ(alo->grdconsulta->textMatrix(rowOf(QStringLiteral("0000000071")), 4), QStringLiteral("16/03/2026"));
}

TEST_F(StartChanges, AChangeMeetingALockKeepsTheOrderAndTheScreen)
{
    openAllocations();
    frmGemQXOpsA* s = openSingle(QStringLiteral("0000000072"));
    ASSERT_TRUE(s);
    typeAndEnter(s->txtDataInicio, QStringLiteral("17032026"));
    boxes.clear();
    {
        OtherUser other(db);
        click(s->cmdAlterar);
    }
    EXPECT_EQ(boxes.texts(), QStringList{kLockText});
    EXPECT_EQ(dates("0000000072"), QStringLiteral("20260309 20260311"));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("17/03/2026"));
    EXPECT_EQ(ends, 0);

    // "&Limpar" reads the allocations' boxes again and checks the order anew.
    click(s->cmdLimpar);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("11/03/2026"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
}

TEST_F(StartChanges, ABlankItemInTheHandOffIsRefusedAndNothingCanChange)
{
    openAllocations();
    alo->PChaveRel->setText(QStringLiteral("   "));
    alo->TChaveRel->setText(QStringLiteral("0000000072"));
    frmGemQXOpsA* s = showOwned(new frmGemQXOpsA(alo));
    settle();
    // The order number stays unread, so the order check at the focus refuses it too.
    EXPECT_EQ(boxes.texts(), QStringList({"Código de Item inválido. Não pode estar em branco",
                                          "Número de OP inválido. Corrija e tente novamente."}));
    EXPECT_EQ(s->lblDescricaoProduto->text(), QString());
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    boxes.clear();
    s->alterar();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(dates("0000000072"), QStringLiteral("20260309 20260311"));
}

TEST_F(StartChanges, F2OpensTheCalendarOnEachDateFieldAndTheChosenDayIsChecked)
{
    openAllocations();
    frmGemQXOpFx* fx = openRange();
    ASSERT_TRUE(fx);
    // A blank field starts from the server's date; a day back is taken with Enter, which
    // the field then gets for its own check.
    WhenShown<frmCalendar>([](frmCalendar& d) {
        EXPECT_EQ(d.currentDate(), QDate(2026, 3, 10));
        QTest::keyClick(&d, Qt::Key_Left);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    fx->txtInicial->setFocus();
    QTest::keyClick(fx->txtInicial, Qt::Key_F2);
    settle();
    EXPECT_EQ(fx->txtInicial->text(), QStringLiteral("09/03/2026"));
    EXPECT_EQ(fx->focusWidget(), fx->txtFinal);
    EXPECT_EQ(boxes.count(), 0);
    // Esc is no key of these screens.
    QTest::keyClick(fx->txtFinal, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(fx->isVisible());
    click(fx->cmdFim);
    settle();

    frmGemQXOpsA* s = openSingle(QStringLiteral("0000000072"));
    ASSERT_TRUE(s);
    WhenShown<frmCalendar>([](frmCalendar& d) {
        EXPECT_EQ(d.currentDate(), QDate(2026, 3, 11));
        QTest::keyClick(&d, Qt::Key_Right);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    QTest::keyClick(s->txtDataInicio, Qt::Key_F2);
    settle();
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("12/03/2026"));
    EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
    QTest::keyClick(s->cmdAlterar, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(boxes.count(), 0);
}

}  // namespace
