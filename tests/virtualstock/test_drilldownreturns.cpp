// Every child of the analyses' drill-down menu, opened inside the main window from each
// analysis that opens it and closed each way it can be closed (its own button, and Esc
// where it takes Esc): the analysis and its menu item are given back enabled, with every
// button as it was, the focus on "&Consultar", and no other window is left disabled.
// And every screen that opens children for its rows (the analyses, the stock queries,
// the open requisitions), asked to close every way while a child or its drill-down menu
// is open: it stays until what it waits for has closed.
#include "app/ActiveConnections.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/ui/frmGemQXAnP.h"
#include "stockparams/ui/frmGemQXCob.h"
#include "tests/purchasing/RequisitionRows.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"
#include "tests/support/ScreenRoom.h"
#include "tests/virtualstock/ProjectedStockFixture.h"
#include "virtualstock/ui/frmGemQXAvv.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <string_view>

namespace {

struct Child {
    const char* button;  // on the drill-down menu; nullptr: the double-click opens the screen
    const char* screen;
    bool takesEsc;
};
const Child kChildren[] = {
    {"cmdAlteraRC", "frmGemQXRC", false},      {"cmdAlteraOP", "frmGemQXOpsf", false},
    {"cmdConsultaAlo", "frmGemQXAlo", false},  {"cmdConsultaOC", "frmGemQXOC", true},
    {"cmdConsultaPV", "frmGemQXPV", true},     {"cmdParamEstq", "frmTabConPi", false},
    {"cmdEstqLoc", "frmGemQXEst", true},
};

struct ReturnCase {
    const char* caller;  // the analysis's menu item
    Child child;
    bool byEsc;
    bool maximised = false;  // the analysis maximised by its user before the double click
};

void PrintTo(const ReturnCase& c, std::ostream* os)
{
    *os << c.caller << ' ' << c.child.screen << (c.byEsc ? " Esc" : " button") << (c.maximised ? " maximised" : "");
}

// The planner signed in at the main window, with the analyses' rows.
class AnalysesAtMainWindow : public ProjectedStockFixture {
protected:
    void SetUp() override
    {
        ProjectedStockFixture::SetUp();
        // PAR-001 also has an open sales-order instalment, for the analysis by sales family.
        db.exec(QStringLiteral(
            "INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES "
            " ('LINHA-A', 'Linha automotiva A', 'AUTOMOTIVA A');"
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
            " ('01', 'MATRIZ', 'PED', 'SPEDV', 'L'), ('01', 'MATRIZ', 'PED', 'ESTQV', 'L');"
            "INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES ('PAR-001         ', 'LINHA-A');"
            "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, "
            " APEIT_APLICACAO) VALUES ('01', 'MATRIZ', '0000000123', '001', 'PAR-001         ', 'PROD-SERIE');"
            "INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "
            " APEPC_STATUS, APEPC_DATA_PREV, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE) VALUES "
            " ('01', 'MATRIZ', '0000000123', '001', '001', 'L', '20240420', 100, 40);"
            // The signed-in planner, who sees every menu item.
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) VALUES ('01', 'Metalúrgica Horizonte', "
            " 'HORIZONTE', 'R$');"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA) VALUES "
            " ('ANA            ', 'Ana', 'x', '20240301');"
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA');"
            "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'N')"));
        ASSERT_TRUE(startMainWindow());
        main = MainWindow();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override
    {
        delete main;
        ProjectedStockFixture::TearDown();
    }

    Screen* activeScreen() const
    {
        QMdiSubWindow* sub = main->area()->activeSubWindow();
        return sub ? qobject_cast<Screen*>(sub->widget()) : nullptr;
    }
    static QWidget* shownMenu()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmGridSel3" && w->isVisible())
                return w;
        return nullptr;
    }
    // The analysis, opened from its menu item and queried.
    Screen* openAnalysis(const QString& item)
    {
        main->menuItem(item)->trigger();
        QTest::qWait(50);
        Screen* analysis = activeScreen();
        if (auto* materials = qobject_cast<frmGemQXAnv*>(analysis)) {
            materials->txtEntregaFinal->setFocus();
            QTest::keyClicks(materials->txtEntregaFinal, QStringLiteral("30042024"));
            QTest::keyClick(materials->txtEntregaFinal, Qt::Key_Return);
            click(materials->cmdConsultar);
        } else if (auto* sales = qobject_cast<frmGemQXAvv*>(analysis)) {
            click(sales->cmdConsultar);
        } else if (auto* parameters = qobject_cast<frmGemQXAnP*>(analysis)) {
            parameters->txtEntregaFinal->setFocus();
            QTest::keyClicks(parameters->txtEntregaFinal, QStringLiteral("31032024"));
            QTest::keyClick(parameters->txtEntregaFinal, Qt::Key_Return);
            click(parameters->cmdConsultar);
        } else if (auto* coverage = qobject_cast<frmGemQXCob*>(analysis)) {
            click(coverage->cmdConsultar);
        }
        QTest::qWait(50);
        return analysis;
    }
    // The first row of an item's date, double-clicked.
    static void drillDown(Screen* analysis)
    {
        FlexGrid* grid = analysis->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
        // The stock queries open an item's stock parameters (or their editor) straight away.
        const auto doubleClickItem = [grid](int itemCol, const char* item, int col) {
            for (int r = 1; r < grid->rows(); ++r) {
                if (grid->textMatrix(r, itemCol).trimmed() == QLatin1String(item)) {
                    DoubleClickCell(*grid, r, col);
                    QTest::qWait(50);
                    return;
                }
            }
            ADD_FAILURE() << "no row of " << item;
        };
        if (qobject_cast<frmGemQXAnP*>(analysis))
            return doubleClickItem(AnalysisCol::Item, "PAR-002", 2);
        if (qobject_cast<frmGemQXCob*>(analysis))
            return doubleClickItem(CoverageCol::Item, "ROL-001", 4);
        for (int r = 1; r < grid->rows(); ++r) {
            if (grid->textMatrix(r, ProjectedCol::Code).trimmed() == u"PAR-001" &&
                !grid->textMatrix(r, ProjectedCol::Date).trimmed().isEmpty() &&
                grid->textMatrix(r, ProjectedCol::Date).trimmed() != u"TOTAL") {
                DoubleClickCell(*grid, r, 0);
                QTest::qWait(50);
                return;
            }
        }
        ADD_FAILURE() << "no date row of PAR-001 on " << analysis->objectName().toStdString();
    }
    // The buttons of the screen that are enabled.
    static QStringList enabledButtons(QWidget* screen)
    {
        QStringList names;
        for (QPushButton* b : screen->findChildren<QPushButton*>())
            if (b->isEnabled())
                names << b->objectName();
        names.sort();
        return names;
    }

    mdiMain* main = nullptr;
};

class DrillDownReturns : public AnalysesAtMainWindow, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(DrillDownReturns, TheChildGivesItsCallerBackWhicheverWayItCloses)
{
    const ReturnCase& c = GetParam();
    const QString item = QString::fromLatin1(c.caller);
    Screen* analysis = openAnalysis(item);
    ASSERT_TRUE(analysis);
    const QStringList buttonsBefore = enabledButtons(analysis);
    ASSERT_TRUE(buttonsBefore.contains(QStringLiteral("cmdConsultar")));
    if (c.maximised) {
        ScreenFrame(analysis)->showMaximized();
        QTest::qWait(50);
    }
    // The analysis keeps the room it took while its menu and child stand over it, and
    // after: the frame, the grids' widths and the columns they show.
    const ScreenRoom room = ScreenRoomOf(analysis);

    drillDown(analysis);
    QWidget* menu = shownMenu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(analysis->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isEnabled());
    // As under a window manager: the menu is a window of its own, activated by the click
    // that reaches it, and the main window is activated again once it has closed.
    menu->activateWindow();
    (void)QTest::qWaitForWindowActive(menu);
    click(menu->findChild<QPushButton*>(QString::fromLatin1(c.child.button)));
    QTest::qWait(50);
    main->activateWindow();
    (void)QTest::qWaitForWindowActive(main);
    QTest::qWait(100);
    QPointer<Screen> child = activeScreen();
    ASSERT_TRUE(child);
    ASSERT_EQ(child->objectName(), QString::fromLatin1(c.child.screen));
    // The main window's activation shows the permitted items again, but not this one.
    EXPECT_FALSE(analysis->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isEnabled());
    EXPECT_EQ(ScreenRoomOf(analysis), room) << "with the child open";

    if (c.byEsc) {
        QWidget* focused = child->focusWidget() ? child->focusWidget() : child.data();
        QTest::keyClick(focused, Qt::Key_Escape);
        QTest::qWait(100);
        EXPECT_EQ(bool(child), !c.child.takesEsc) << "Esc";
    }
    if (child) {
        EXPECT_FALSE(analysis->isEnabled());
        auto* fim = child->findChild<QPushButton*>(QStringLiteral("cmdFim"));
        ASSERT_TRUE(fim);
        click(fim);
        QTest::qWait(100);
    }
    ASSERT_FALSE(child);

    EXPECT_TRUE(analysis->isEnabled());
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    EXPECT_EQ(ScreenRoomOf(analysis), room);
    EXPECT_EQ(enabledButtons(analysis), buttonsBefore);
    EXPECT_EQ(analysis->findChild<QLineEdit*>(QStringLiteral("QChaveRel"))->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(activeScreen(), analysis);
    EXPECT_EQ(QApplication::focusWidget(), analysis->findChild<QWidget*>(QStringLiteral("cmdConsultar")));
    EXPECT_EQ(analysis->findChild<QLabel*>(QStringLiteral("lblComentário"))->text(),
              QStringLiteral("Iniciar a consulta conforme parâmetros informados"));
    for (QMdiSubWindow* sub : main->area()->subWindowList())
        EXPECT_TRUE(sub->widget() && sub->widget()->isEnabled()) << sub->widget()->objectName().toStdString();
    EXPECT_EQ(shownMenu(), nullptr);
}

std::vector<ReturnCase> returnCases()
{
    std::vector<ReturnCase> cases;
    for (const char* caller : {"mnuGemQXAnv", "mnuGemQXAvv"})
        for (const Child& child : kChildren)
            for (bool byEsc : {false, true})
                cases.push_back({caller, child, byEsc});
    for (const Child& child : kChildren)
        cases.push_back({"mnuGemQXAnv", child, false, true});
    return cases;
}

// While the analysis waits for its menu or child it is disabled but keeps its look, and
// activating it brings what it waits for forward again.
class DrillDownWaits : public AnalysesAtMainWindow {};

TEST_F(DrillDownWaits, TheWaitingAnalysisLooksAliveAndCannotBeBroughtOverItsChild)
{
    const QString item = QStringLiteral("mnuGemQXAvv");
    Screen* analysis = openAnalysis(item);
    ASSERT_TRUE(analysis);
    auto* consultar = analysis->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
    auto* limpar = analysis->findChild<QPushButton*>(QStringLiteral("cmdLimpar"));
    ASSERT_TRUE(consultar && limpar);
    // A control disabled before the wait keeps its grey.
    limpar->setEnabled(false);
    const QColor text = consultar->palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor grey = limpar->palette().color(QPalette::Disabled, QPalette::ButtonText);
    ASSERT_NE(text, grey);
    drillDown(analysis);
    QWidget* menu = shownMenu();
    ASSERT_TRUE(menu);
    click(menu->findChild<QPushButton*>(QStringLiteral("cmdParamEstq")));
    QTest::qWait(50);
    QPointer<Screen> child = activeScreen();
    ASSERT_TRUE(child && child != analysis);

    EXPECT_FALSE(analysis->isEnabled());
    EXPECT_EQ(consultar->palette().color(QPalette::Disabled, QPalette::ButtonText), text);
    EXPECT_EQ(limpar->palette().color(QPalette::Disabled, QPalette::ButtonText), grey);

    // A click on its frame, or "Janela" choosing it: the child comes forward again.
    auto* frame = qobject_cast<QMdiSubWindow*>(analysis->parentWidget());
    main->area()->setActiveSubWindow(frame);
    QTest::qWait(100);
    EXPECT_EQ(activeScreen(), child.data());
    const QList<QMdiSubWindow*> stack = main->area()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.last()->widget(), child.data());

    click(child->findChild<QPushButton*>(QStringLiteral("cmdFim")));
    QTest::qWait(100);
    EXPECT_TRUE(analysis->isEnabled());
    EXPECT_EQ(consultar->palette().color(QPalette::Disabled, QPalette::ButtonText), grey);
    EXPECT_FALSE(limpar->isEnabled());
}

// Every screen that opens child screens for its rows, asked to close every way there is
// while a child (or its drill-down menu) is open: it stays, disabled with its menu item,
// and what it waits for comes forward instead, so that no second opening of it can open
// a second copy of that child for the same row. Once the child is closed by its own
// button the screen is back, and the same way then closes it: its menu item comes back
// and opens it again.
struct CallerCase {
    const char* caller;  // its menu item
    const char* button;  // on the drill-down menu; nullptr: the double-click opens the child
    const char* screen;  // the child; nullptr: the drill-down menu itself stays open
    CloseWay way;
    // The close reaches the screen's frame queued as the window system queues a click,
    // while the menu is the active window, and gets there while the main window's
    // activation runs (a window manager's click-to-focus activates it first).
    bool duringActivation = false;
};

void PrintTo(const CallerCase& c, std::ostream* os)
{
    *os << c.caller << ' ' << (c.screen ? c.screen : "menu") << ' ' << CloseWayName(c.way)
        << (c.duringActivation ? " during activation" : "");
}

class CallerWithItsChildOpen : public AnalysesAtMainWindow, public ::testing::WithParamInterface<CallerCase> {
protected:
    void SetUp() override
    {
        AnalysesAtMainWindow::SetUp();
        // The stock queries' own stock and consumption.
        const QString caller = QString::fromLatin1(GetParam().caller);
        if (caller == u"mnuGemQXAnP")
            analysisRows();
        else if (caller == u"mnuGemQXCob")
            coverageRows();
        // An open requisition of PAR-001 for the open-requisitions screen.
        db.exec(QStringLiteral(
            "INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) VALUES ('01', 'CARLA MENDES');"
            "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO,"
            " ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_MATR_EMISS, ARCCD_NRO_PARCELAS, ARCCD_REQUISITANTE,"
            " ARCCD_COMPRADOR, ARCCD_UM) VALUES ('01', 'MATRIZ  ', 'RC1       ', 'PAR-001         ',"
            " 'MANUTENCAO     ', '20240320', '00000000', 'ANA            ', 1, 'PRODUCAO       ', '01', 'UN ')"));
        InsertRequisitionInstalment(db, "RC1", "01", "20240410", 10, 0);
    }
    static QWidget* shownMenu()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((w->objectName() == u"frmGridSel3" || w->objectName() == u"frmGridSel") && w->isVisible())
                return w;
        return nullptr;
    }
    static int shownMenus()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((w->objectName() == u"frmGridSel3" || w->objectName() == u"frmGridSel") && w->isVisible())
                ++n;
        return n;
    }
    // How many screens of that name stand in the main window's area.
    int screensNamed(const char* name) const
    {
        int n = 0;
        for (QMdiSubWindow* sub : main->area()->subWindowList())
            if (sub->widget() && sub->widget()->objectName() == QLatin1String(name))
                ++n;
        return n;
    }
    // The screen of the item, queried, with the drill-down of a row: its menu shown, or
    // the child a stock query opens straight away.
    Screen* openWithDrillDown(const QString& item)
    {
        Screen* screen = openAnalysis(item);
        if (auto* requisitions = qobject_cast<frmCeiQXRCs*>(screen)) {
            click(requisitions->cmdConsultar);
            DoubleClickCell(*requisitions->grdconsulta, 1, 0);
            QTest::qWait(50);
        } else if (screen) {
            drillDown(screen);
        }
        return screen;
    }
    // The drill-down of the screen again: what it opens, counted.
    void drillDownAgain(Screen* screen)
    {
        if (auto* requisitions = qobject_cast<frmCeiQXRCs*>(screen))
            DoubleClickCell(*requisitions->grdconsulta, 1, 0);
        else
            drillDown(screen);
        QTest::qWait(50);
    }
    // Asks the screen to close the case's way.
    void askToClose(Screen* screen, const CallerCase& c)
    {
        auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
        if (!c.duringActivation) {
            AskToClose(screen, c.way, main->menuItem(QStringLiteral("mnuJan"))->menu());
            QTest::qWait(100);
            return;
        }
        if (c.way == CloseWay::CloseBox) {
            const QPoint box = closeBoxOf(frame);
            const QPointF global = frame->mapToGlobal(QPointF(box));
            QCoreApplication::postEvent(frame, new QMouseEvent(QEvent::MouseMove, QPointF(box), global, Qt::NoButton,
                                                                Qt::NoButton, Qt::NoModifier));
            QCoreApplication::postEvent(frame, new QMouseEvent(QEvent::MouseButtonPress, QPointF(box), global,
                                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::postEvent(frame, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(box), global,
                                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        } else {
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        }
        main->activateWindow();
        (void)QTest::qWaitForWindowActive(main);
        QTest::qWait(100);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

TEST_P(CallerWithItsChildOpen, StaysWhileItWaitsAndClosesOnceItsChildHasGone)
{
    const CallerCase& c = GetParam();
    const QString item = QString::fromLatin1(c.caller);
    QPointer<Screen> screen = openWithDrillDown(item);
    ASSERT_TRUE(screen);
    QPointer<QWidget> menu = shownMenu();
    QPointer<QWidget> awaited;
    if (c.button) {
        ASSERT_TRUE(menu) << "no drill-down menu";
        click(menu->findChild<QPushButton*>(QString::fromLatin1(c.button)));
        QTest::qWait(50);
    }
    if (c.screen) {
        awaited = activeScreen();
        ASSERT_TRUE(awaited);
        ASSERT_EQ(awaited->objectName(), QString::fromLatin1(c.screen));
    } else {
        ASSERT_TRUE(menu) << "no drill-down menu";
        awaited = menu;
        // As under a window manager: the menu is the active window.
        menu->activateWindow();
        (void)QTest::qWaitForWindowActive(menu);
    }
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_FALSE(main->menuItem(item)->isEnabled());

    askToClose(screen, c);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(frame && frame->isVisible());
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isEnabled());
    EXPECT_TRUE(main->menuItem(item)->isChecked());
    // What it waits for stays, in front.
    ASSERT_TRUE(awaited);
    EXPECT_TRUE(awaited->isVisible());
    if (c.screen) {
        EXPECT_EQ(activeScreen(), awaited.data());
        EXPECT_EQ(main->area()->subWindowList(QMdiArea::StackingOrder).last()->widget(), awaited.data());
    } else {
        (void)QTest::qWaitForWindowActive(awaited);
        EXPECT_EQ(QApplication::activeWindow(), awaited.data());
    }
    // Its rows open nothing more meanwhile: one child, one menu.
    drillDownAgain(screen);
    EXPECT_EQ(shownMenus(), c.screen ? 0 : 1);
    if (c.screen) {
        EXPECT_EQ(screensNamed(c.screen), 1);
    }

    // Closed by its own button, what it waited for gives the screen back: the focus on
    // "&Consultar" from a child that writes the return marker, else back on the grid
    // whose row was double-clicked.
    click(awaited->findChild<QPushButton*>(QStringLiteral("cmdFim")));
    QTest::qWait(100);
    EXPECT_FALSE(awaited && awaited->isVisible());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    const bool marked = c.screen && std::string_view(c.screen) != "frmGemQXItemParam";
    ASSERT_TRUE(screen->focusWidget());
    EXPECT_EQ(screen->focusWidget()->objectName(), marked ? u"cmdConsultar" : u"grdconsulta");
    if (const auto* back = screen->findChild<QLineEdit*>(QStringLiteral("QChaveRel"))) {
        EXPECT_EQ(back->text(), marked ? QStringLiteral("Voltar") : QString());
    }

    // Asked again the same way, the screen closes (or, chosen in "Janela", comes forward).
    if (c.way == CloseWay::Janela) {
        AskToClose(screen, c.way, main->menuItem(QStringLiteral("mnuJan"))->menu());
        EXPECT_EQ(activeScreen(), screen.data());
        EXPECT_EQ(ends, 0);
        return;
    }
    if (c.duringActivation) {
        menu = shownMenu();
        EXPECT_EQ(menu, nullptr);
    }
    askToClose(screen, c);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(screen);
    EXPECT_FALSE(frame);
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isChecked());
    // The main window's next activation keeps the item so, and it opens the screen again,
    // whole, with its drill-down.
    main->Activate();
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    QPointer<Screen> again = openWithDrillDown(item);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->objectName(), item.mid(3).prepend(QStringLiteral("frm")));
    EXPECT_FALSE(again->isEnabled());
    EXPECT_EQ(ends, 0);
}

// The main window closed (the end of the program) while a screen waits for its child
// or its menu: every window goes.
class ProgramEndsWithAChildOpen : public CallerWithItsChildOpen {};

TEST_P(ProgramEndsWithAChildOpen, TheMainWindowClosesTheScreenWithWhatItWaitsFor)
{
    const CallerCase& c = GetParam();
    const QString item = QString::fromLatin1(c.caller);
    QPointer<Screen> screen = openWithDrillDown(item);
    ASSERT_TRUE(screen);
    QPointer<QWidget> menu = shownMenu();
    if (c.button) {
        ASSERT_TRUE(menu);
        click(menu->findChild<QPushButton*>(QString::fromLatin1(c.button)));
        QTest::qWait(50);
    }
    QPointer<Screen> child = c.screen ? activeScreen() : nullptr;
    ASSERT_TRUE(!c.screen || child);
    main->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen);
    EXPECT_FALSE(child);
    EXPECT_FALSE(menu && menu->isVisible());
    EXPECT_EQ(main->area()->subWindowList().size(), 0);
    EXPECT_EQ(ends, 1);
}

std::vector<CallerCase> callerCases()
{
    std::vector<CallerCase> cases;
    // Each child of the analyses' menu and of the stock queries, its screen's frame closed.
    for (const char* caller : {"mnuGemQXAnv", "mnuGemQXAvv"})
        for (const Child& child : kChildren)
            cases.push_back({caller, child.button, child.screen, CloseWay::FrameClose});
    cases.push_back({"mnuGemQXAnP", nullptr, "frmGemQXItemParam", CloseWay::FrameClose});
    cases.push_back({"mnuGemQXCob", nullptr, "frmTabConPi", CloseWay::FrameClose});
    cases.push_back({"mnuCeiQXRCs", "cmdConsultaRC", "frmCeiQXCRc", CloseWay::FrameClose});
    // Every other way, with one child each. The coverage's frame has no close box and no
    // menu of its own.
    const CallerCase oneChild[] = {{"mnuGemQXAnv", "cmdParamEstq", "frmTabConPi", {}},
                                   {"mnuGemQXAvv", "cmdParamEstq", "frmTabConPi", {}},
                                   {"mnuGemQXAnP", nullptr, "frmGemQXItemParam", {}},
                                   {"mnuGemQXCob", nullptr, "frmTabConPi", {}},
                                   {"mnuCeiQXRCs", "cmdConsultaRC", "frmCeiQXCRc", {}}};
    for (CallerCase c : oneChild)
        for (CloseWay way : kFrameCloseWays) {
            const bool controlBox = c.caller != std::string_view("mnuGemQXCob");
            const bool onTheBox = way == CloseWay::CloseBox || way == CloseWay::CtrlF4 || way == CloseWay::FrameMenu;
            if (way != CloseWay::FrameClose && (controlBox || !onTheBox)) {
                c.way = way;
                cases.push_back(c);
            }
        }
    // The screens with a drill-down menu, the menu up: every way, and the close box and a
    // queued close reaching the frame while the main window's activation runs.
    for (const char* caller : {"mnuGemQXAnv", "mnuGemQXAvv", "mnuCeiQXRCs"}) {
        for (CloseWay way : kFrameCloseWays)
            cases.push_back({caller, nullptr, nullptr, way});
        for (CloseWay way : {CloseWay::CloseBox, CloseWay::QueuedClose})
            cases.push_back({caller, nullptr, nullptr, way, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Callers, CallerWithItsChildOpen, ::testing::ValuesIn(callerCases()),
                         [](const ::testing::TestParamInfo<CallerCase>& info) {
                             const CallerCase& c = info.param;
                             return std::string(c.caller + 3) + "_" + (c.screen ? c.screen + 3 : "Menu") + "_" +
                                    CloseWayName(c.way) + (c.duringActivation ? "_DuringActivation" : "");
                         });

// A screen's drill-down menu left by "&Voltar" or Esc, in the main window (active again
// once the menu has gone, as under a window manager): the screen comes back as it was
// left, the focus on its grid as its window's focus comes back, its buttons as they were
// and nothing written into its QChaveRel.
class MenuReturns : public CallerWithItsChildOpen {};

TEST_P(MenuReturns, TheScreenComesBackAsItWasLeft)
{
    const CallerCase& c = GetParam();
    const bool byEsc = c.way == CloseWay::WindowSystem;
    QPointer<Screen> screen = openAnalysis(QString::fromLatin1(c.caller));
    ASSERT_TRUE(screen);
    if (auto* requisitions = qobject_cast<frmCeiQXRCs*>(screen.data()))
        click(requisitions->cmdConsultar);
    FlexGrid* grid = screen->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const ReturnedScreen left = ReturnedScreenOf(screen);
    ASSERT_EQ(left.focus, QStringLiteral("grdconsulta"));
    drillDownAgain(screen);
    QPointer<QWidget> menu = shownMenu();
    ASSERT_TRUE(menu);
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    if (byEsc)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        click(menu->findChild<QPushButton*>(QStringLiteral("cmdFim")));
    main->activateWindow();
    (void)QTest::qWaitForWindowActive(main);
    QTest::qWait(50);
    EXPECT_FALSE(menu && menu->isVisible());
    EXPECT_EQ(ReturnedScreenOf(screen), left);
    EXPECT_EQ(screen->findChild<QLineEdit*>(QStringLiteral("QChaveRel"))->text(), QString());
    EXPECT_EQ(ends, 0);
}

// The menu's own ways out: its "&Voltar" (a close asked of it by its button) and Esc (a
// close asked by the window system's key, as its frame's would be).
INSTANTIATE_TEST_SUITE_P(Callers, MenuReturns,
                         ::testing::Values(CallerCase{"mnuGemQXAnv", nullptr, nullptr, CloseWay::ScreenClose},
                                           CallerCase{"mnuGemQXAnv", nullptr, nullptr, CloseWay::WindowSystem},
                                           CallerCase{"mnuGemQXAvv", nullptr, nullptr, CloseWay::ScreenClose},
                                           CallerCase{"mnuCeiQXRCs", nullptr, nullptr, CloseWay::ScreenClose},
                                           CallerCase{"mnuCeiQXRCs", nullptr, nullptr, CloseWay::WindowSystem}),
                         [](const ::testing::TestParamInfo<CallerCase>& info) {
                             return std::string(info.param.caller + 3) +
                                    (info.param.way == CloseWay::WindowSystem ? "_Esc" : "_Voltar");
                         });

std::vector<CallerCase> endCases()
{
    std::vector<CallerCase> cases;
    for (const CallerCase& c : callerCases())
        if (c.way == CloseWay::CloseBox && !c.duringActivation)
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Callers, ProgramEndsWithAChildOpen, ::testing::ValuesIn(endCases()),
                         [](const ::testing::TestParamInfo<CallerCase>& info) {
                             const CallerCase& c = info.param;
                             return std::string(c.caller + 3) + "_" + (c.screen ? c.screen + 3 : "Menu");
                         });

std::string caseName(const ::testing::TestParamInfo<ReturnCase>& info)
{
    return std::string(info.param.caller + 3) + "_" + (info.param.child.screen + 3) +
           (info.param.byEsc ? "_Esc" : "_Button") + (info.param.maximised ? "_Maximised" : "");
}

INSTANTIATE_TEST_SUITE_P(Children, DrillDownReturns, ::testing::ValuesIn(returnCases()), caseName);

}  // namespace
