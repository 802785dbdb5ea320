// Every child of the analyses' drill-down menu, opened inside the main window from each
// analysis that opens it and closed each way it can be closed (its own button, and Esc
// where it takes Esc): the analysis and its menu item are given back enabled, with every
// button as it was, and no other window is left disabled. The analysis closed before its
// child gives its menu item back, as do the stock queries whose double-click opens their
// child without a menu. And every screen with a drill-down menu closed while its menu is
// up.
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
#include "tests/virtualstock/ProjectedStockFixture.h"
#include "virtualstock/ui/frmGemQXAvv.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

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
};

void PrintTo(const ReturnCase& c, std::ostream* os)
{
    *os << c.caller << ' ' << c.child.screen << (c.byEsc ? " Esc" : " button");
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
    EXPECT_EQ(enabledButtons(analysis), buttonsBefore);
    EXPECT_EQ(analysis->findChild<QLineEdit*>(QStringLiteral("QChaveRel"))->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(activeScreen(), analysis);
    for (QMdiSubWindow* sub : main->area()->subWindowList())
        EXPECT_TRUE(sub->widget() && sub->widget()->isEnabled()) << sub->widget()->objectName().toStdString();
    EXPECT_EQ(shownMenu(), nullptr);
}

// The analysis closed first, by its window's close box, while its child is open: its
// menu item comes back at once (a new analysis may be opened from it), and the child,
// closed afterwards by its own button, returns to no one and leaves the item enabled.
class AnalysisClosedFirst : public DrillDownReturns {
protected:
    void SetUp() override
    {
        DrillDownReturns::SetUp();
        // The stock queries' own stock and consumption.
        const QString caller = QString::fromLatin1(GetParam().caller);
        if (caller == u"mnuGemQXAnP")
            analysisRows();
        else if (caller == u"mnuGemQXCob")
            coverageRows();
    }
};

TEST_P(AnalysisClosedFirst, TheAnalysisClosedBeforeItsChildGivesItsMenuItemBack)
{
    const ReturnCase& c = GetParam();
    const QString item = QString::fromLatin1(c.caller);
    QPointer<Screen> analysis = openAnalysis(item);
    ASSERT_TRUE(analysis);
    drillDown(analysis);
    if (c.child.button) {
        QWidget* menu = shownMenu();
        ASSERT_TRUE(menu);
        click(menu->findChild<QPushButton*>(QString::fromLatin1(c.child.button)));
        QTest::qWait(50);
    }
    QPointer<Screen> child = activeScreen();
    ASSERT_TRUE(child);
    ASSERT_EQ(child->objectName(), QString::fromLatin1(c.child.screen));
    EXPECT_FALSE(main->menuItem(item)->isEnabled());

    QMdiSubWindow* frame = qobject_cast<QMdiSubWindow*>(analysis->parentWidget());
    ASSERT_TRUE(frame);
    frame->close();
    QTest::qWait(100);
    EXPECT_FALSE(analysis);
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isChecked());
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->isVisible());

    click(child->findChild<QPushButton*>(QStringLiteral("cmdFim")));
    QTest::qWait(100);
    EXPECT_FALSE(child);
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    // The main window's next activation keeps it so, and the item opens the analysis.
    main->Activate();
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    QPointer<Screen> again = openAnalysis(item);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->objectName(), item.mid(3).prepend(QStringLiteral("frm")));
    EXPECT_TRUE(again->isEnabled());
    EXPECT_EQ(ends, 0);
}

std::vector<ReturnCase> returnCases()
{
    std::vector<ReturnCase> cases;
    for (const char* caller : {"mnuGemQXAnv", "mnuGemQXAvv"})
        for (const Child& child : kChildren)
            for (bool byEsc : {false, true})
                cases.push_back({caller, child, byEsc});
    return cases;
}

// The analysis closed while its drill-down menu is up: the menu goes with it and the
// menu item comes back at once. And while the analysis waits for its menu or child it is
// disabled but keeps its look, and activating it brings what it waits for forward again.
class DrillDownWaits : public AnalysesAtMainWindow {};

TEST_F(DrillDownWaits, TheAnalysisClosedUnderItsMenuTakesTheMenuAndGivesItsItemBack)
{
    for (const char* caller : {"mnuGemQXAnv", "mnuGemQXAvv"}) {
        SCOPED_TRACE(caller);
        const QString item = QString::fromLatin1(caller);
        QPointer<Screen> analysis = openAnalysis(item);
        ASSERT_TRUE(analysis);
        drillDown(analysis);
        QPointer<QWidget> menu = shownMenu();
        ASSERT_TRUE(menu);
        EXPECT_FALSE(main->menuItem(item)->isEnabled());
        qobject_cast<QMdiSubWindow*>(analysis->parentWidget())->close();
        QTest::qWait(100);
        EXPECT_FALSE(analysis);
        EXPECT_FALSE(menu && menu->isVisible());
        EXPECT_TRUE(main->menuItem(item)->isEnabled());
        main->Activate();
        EXPECT_TRUE(main->menuItem(item)->isEnabled());
    }
}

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

// Every screen with a drill-down menu, closed while its menu is the active window, by
// its frame's close box (a click) or by a close asked of its frame, either reaching it
// while the main window's activation runs (the click that activates the main window):
// the menu goes with it (a menu for a row of a screen that has closed has nothing left
// to open), the screen closes, its menu item comes back and opens it again, and the
// program goes on. A child screen's caller closes the same way (AnalysisClosedFirst).
struct MenuCaller {
    const char* item;
    const char* menu;
};
const MenuCaller kMenuCallers[] = {
    {"mnuGemQXAnv", "frmGridSel3"},
    {"mnuGemQXAvv", "frmGridSel3"},
    {"mnuCeiQXRCs", "frmGridSel"},
};

struct ClosedUnderMenuCase {
    MenuCaller caller;
    bool byCloseBox;  // else a close event on its frame
};

void PrintTo(const ClosedUnderMenuCase& c, std::ostream* os)
{
    *os << c.caller.item << (c.byCloseBox ? " close box" : " close event");
}

class CallerClosedUnderItsMenu : public AnalysesAtMainWindow, public ::testing::WithParamInterface<ClosedUnderMenuCase> {
protected:
    void SetUp() override
    {
        AnalysesAtMainWindow::SetUp();
        // An open requisition of PAR-001 for the open-requisitions screen.
        db.exec(QStringLiteral(
            "INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) VALUES ('01', 'CARLA MENDES');"
            "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO,"
            " ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_MATR_EMISS, ARCCD_NRO_PARCELAS, ARCCD_REQUISITANTE,"
            " ARCCD_COMPRADOR, ARCCD_UM) VALUES ('01', 'MATRIZ  ', 'RC1       ', 'PAR-001         ',"
            " 'MANUTENCAO     ', '20240320', '00000000', 'ANA            ', 1, 'PRODUCAO       ', '01', 'UN ')"));
        InsertRequisitionInstalment(db, "RC1", "01", "20240410", 10, 0);
    }
    static QWidget* shownMenu(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return w;
        return nullptr;
    }
    // The screen of the item, queried, with the drill-down menu of its first row shown.
    Screen* openWithMenu(const MenuCaller& caller)
    {
        const QString item = QString::fromLatin1(caller.item);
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
};

TEST_P(CallerClosedUnderItsMenu, TheMenuGoesWithItsCallerAndTheProgramGoesOn)
{
    const ClosedUnderMenuCase& c = GetParam();
    const QString item = QString::fromLatin1(c.caller.item);
    QPointer<Screen> screen = openWithMenu(c.caller);
    ASSERT_TRUE(screen);
    QPointer<QWidget> menu = shownMenu(c.caller.menu);
    ASSERT_TRUE(menu) << "no drill-down menu";
    EXPECT_FALSE(screen->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isEnabled());
    // As under a window manager: the menu is the active window.
    menu->activateWindow();
    (void)QTest::qWaitForWindowActive(menu);

    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget());
    ASSERT_TRUE(frame);
    // What reaches the frame is queued as the window system queues a click: the
    // main window is activated first (a window manager's click-to-focus), and it gets
    // there while the main window's activation runs.
    if (c.byCloseBox) {
        const QPoint box = closeBoxOf(frame);
        QTest::mouseMove(frame, box);
        const QPointF global = frame->mapToGlobal(QPointF(box));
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

    EXPECT_FALSE(screen);
    EXPECT_FALSE(frame);
    EXPECT_FALSE(menu);
    EXPECT_EQ(shownMenu(c.caller.menu), nullptr);
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    EXPECT_FALSE(main->menuItem(item)->isChecked());
    main->Activate();
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
    // The item opens the screen again, whole, and its menu opens again.
    QPointer<Screen> again = openWithMenu(c.caller);
    ASSERT_TRUE(again);
    EXPECT_NE(shownMenu(c.caller.menu), nullptr);
    EXPECT_FALSE(again->isEnabled());
    click(shownMenu(c.caller.menu)->findChild<QPushButton*>(QStringLiteral("cmdFim")));
    EXPECT_TRUE(again->isEnabled());
    EXPECT_TRUE(main->menuItem(item)->isEnabled());
}

std::vector<ClosedUnderMenuCase> closedUnderMenuCases()
{
    std::vector<ClosedUnderMenuCase> cases;
    for (const MenuCaller& caller : kMenuCallers)
        for (bool byCloseBox : {true, false})
            cases.push_back({caller, byCloseBox});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Callers, CallerClosedUnderItsMenu, ::testing::ValuesIn(closedUnderMenuCases()),
                         [](const ::testing::TestParamInfo<ClosedUnderMenuCase>& info) {
                             return std::string(info.param.caller.item + 3) +
                                    (info.param.byCloseBox ? "_CloseBox" : "_CloseEvent");
                         });

std::string caseName(const ::testing::TestParamInfo<ReturnCase>& info)
{
    return std::string(info.param.caller + 3) + "_" + (info.param.child.screen + 3) +
           (info.param.byEsc ? "_Esc" : "_Button");
}

INSTANTIATE_TEST_SUITE_P(Children, DrillDownReturns, ::testing::ValuesIn(returnCases()), caseName);

std::vector<ReturnCase> buttonCases()
{
    std::vector<ReturnCase> cases;
    for (const ReturnCase& c : returnCases())
        if (!c.byEsc)
            cases.push_back(c);
    // The stock queries, whose double-click opens the child without a menu.
    cases.push_back({"mnuGemQXAnP", {nullptr, "frmGemQXItemParam", false}, false});
    cases.push_back({"mnuGemQXCob", {nullptr, "frmTabConPi", false}, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Children, AnalysisClosedFirst, ::testing::ValuesIn(buttonCases()), caseName);

}  // namespace
