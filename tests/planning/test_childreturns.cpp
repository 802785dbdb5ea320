// The planning screens that read their rows again as they come back from a child, in the
// main window: the production orders of an item back from the generation, and the
// allocations of an item back from the start-date change of one order or of a range.
// Whatever was stored meanwhile and however the child was left ("&Voltar", or its frame
// closed), the screen comes back active, "&Limpar" has the focus and its rows are read
// again.
#include "StartChangeFixture.h"
#include "app/ui/mdiMain.h"
#include "common/ui/ActiveWindow.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"

#include <QMdiArea>

namespace {

enum class PlanningChild { Generation, OneOrder, Range };

struct PlanningReturnCase {
    PlanningChild child;
    CloseWay way;  // ScreenClose: its "&Voltar"
    // Another window is the active one as the child closes: the main window's activation
    // comes after the return.
    bool elsewhere = false;
};

const char* ChildName(PlanningChild child)
{
    switch (child) {
    case PlanningChild::Generation: return "Generation";
    case PlanningChild::OneOrder: return "OneOrder";
    case PlanningChild::Range: return "Range";
    }
    return "?";
}

void PrintTo(const PlanningReturnCase& c, std::ostream* os)
{
    *os << ChildName(c.child) << ' ' << CloseWayName(c.way) << (c.elsewhere ? " from elsewhere" : "");
}

class PlanningReturns : public StartChanges, public ::testing::WithParamInterface<PlanningReturnCase> {
protected:
    void SetUp() override
    {
        StartChanges::SetUp();
        registerCompanyAccess();
        ASSERT_TRUE(startMainWindow());
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    }
    // The screen under test, with its rows read, and the child it opened, active.
    void open(PlanningChild child)
    {
        if (child == PlanningChild::Generation) {
            auto* analysis = new CallerScreen(QStringLiteral("frmGemQXAnv"));
            ShowChildWindow(analysis);
            QWidget* menu =
                OpenGridSel3(analysis, {QStringLiteral("BOMBA           "), QStringLiteral("Bomba centrífuga"), {}});
            menu->findChild<QPushButton*>(QStringLiteral("cmdAlteraOP"))->click();
            // The main window active again once the menu has gone, as under a window manager.
            MainWindow()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
            settle();
            caller = qobject_cast<Screen*>(ActiveChildWindow());
            ASSERT_TRUE(qobject_cast<frmGemQXOpsf*>(caller));
            before = enabledButtons(caller);
            click(static_cast<frmGemQXOpsf*>(caller.data())->cmdGeraOP);
        } else {
            alo = MakeItemDetail<frmGemQXAlo>(QStringLiteral("PECA            "), QStringLiteral("Peça de reposição"),
                                              QStringLiteral("frmGemQXAnv"));
            ShowChildWindow(alo);
            settle();
            caller = alo;
            before = enabledButtons(caller);
            if (child == PlanningChild::OneOrder) {
                QTest::mouseDClick(alo->grdconsulta->viewport(), Qt::LeftButton, {},
                                   CellCentre(*alo->grdconsulta, rowOf(QStringLiteral("0000000071")), 0));
            } else {
                click(alo->cmdAntecipa);
            }
        }
        settle();
        opened = qobject_cast<Screen*>(ActiveChildWindow());
        ASSERT_TRUE(opened && opened != caller);
        EXPECT_FALSE(caller->isEnabled());
    }
    // The orders of the screen's grid, column 0.
    QStringList listed() const
    {
        const FlexGrid* grid = caller->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, 0);
        return out;
    }

    QPointer<Screen> caller;
    QPointer<Screen> opened;
    QStringList before;
};

TEST_P(PlanningReturns, BackFromItsChildTheScreenHasLimparFocusedAndItsRowsReadAgain)
{
    const PlanningReturnCase& c = GetParam();
    open(c.child);
    ASSERT_TRUE(opened);
    // Stored meanwhile: a new order of BOMBA, which allocates PECA.
    order("0000000076", "BOMBA", "20260304", "20260306", "10");
    allocation("0000000076", "1", "001");
    ASSERT_FALSE(listed().contains(QStringLiteral("0000000076")));

    QWidget other;
    if (c.elsewhere) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    if (c.way == CloseWay::ScreenClose)
        click(opened->findChild<QPushButton*>(QStringLiteral("cmdFim")));
    else
        AskToClose(opened, c.way);
    settle();
    if (c.elsewhere) {
        other.hide();
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        settle();
    }
    QTest::qWait(50);
    EXPECT_FALSE(opened);
    ASSERT_TRUE(caller);

    // The orders stay on "&Limpar"; the allocations' query, run as it got the focus, ends on
    // its grid as every query of theirs does.
    const ReturnedScreen back =
        c.child == PlanningChild::Generation
            ? ReturnedScreen{true, QStringLiteral("cmdLimpar"), kClearHint, before}
            : ReturnedScreen{true, QStringLiteral("grdconsulta"),
                             QStringLiteral("Selecione o registro para alteração da data de início da OP, selecione a "
                                            "coluna para ordenação. F2-Copia seleção"),
                             before};
    EXPECT_EQ(ReturnedScreenOf(caller), back);
    EXPECT_TRUE(listed().contains(QStringLiteral("0000000076"))) << listed().join(u' ').toStdString();
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Returns, PlanningReturns,
                         ::testing::Values(PlanningReturnCase{PlanningChild::Generation, CloseWay::ScreenClose},
                                           PlanningReturnCase{PlanningChild::Generation, CloseWay::FrameClose},
                                           PlanningReturnCase{PlanningChild::OneOrder, CloseWay::ScreenClose},
                                           PlanningReturnCase{PlanningChild::OneOrder, CloseWay::FrameClose},
                                           PlanningReturnCase{PlanningChild::Range, CloseWay::ScreenClose},
                                           PlanningReturnCase{PlanningChild::Range, CloseWay::FrameClose},
                                           PlanningReturnCase{PlanningChild::Generation, CloseWay::FrameClose, true},
                                           PlanningReturnCase{PlanningChild::OneOrder, CloseWay::FrameClose, true}),
                         [](const ::testing::TestParamInfo<PlanningReturnCase>& info) {
                             return std::string(ChildName(info.param.child)) + "_" +
                                    (info.param.way == CloseWay::ScreenClose ? "Voltar" : CloseWayName(info.param.way)) +
                                    (info.param.elsewhere ? "_FromElsewhere" : "");
                         });

}  // namespace
