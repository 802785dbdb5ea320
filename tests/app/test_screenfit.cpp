// Every screen reads whole at the size it opens in: each caption, value and button of
// every screen the main window's menu opens (through the screen catalogue, so screens
// added later are covered) and of the dialogs and child screens those reach, at a
// 1280 x 1024 screen and at the scaling RescaleForm applies on a 1920 x 1080 one.
#include "app/ActiveConnections.h"
#include "app/ConnectionFile.h"
#include "app/Passwords.h"
#include "app/ui/MDIMainLog.h"
#include "app/ui/ScreenCatalog.h"
#include "mail/ui/AddressBook.h"
#include "mail/ui/frmMovEMLEn.h"
#include "app/ui/Startup.h"
#include "app/ui/frmAltSen.h"
#include "app/ui/frmConfiguracao.h"
#include "app/ui/frmSobre.h"
#include "app/ui/mdiMain.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DrillDown.h"
#include "virtualstock/ui/frmGemQXAlo.h"
#include "virtualstock/ui/frmGemQXEst.h"
#include "virtualstock/ui/frmGemQXPV.h"
#include "virtualstock/ui/frmGemQXOC.h"
#include "dialogs/ui/frmBuscaCFT.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "planning/ui/frmGemQXRC.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasing/ui/frmCeiQXCCt.h"
#include "purchasing/ui/frmCeiQXCRc.h"
#include "stockparams/ui/frmGemQXItemCop.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "planning/ui/frmGemQXOpExp.h"
#include "planning/ui/frmGemQXOpsf.h"
#include "planning/ui/frmGemQXPvFx.h"
#include "planning/ui/frmGemQXPva.h"
#include "stockparams/ui/frmTabConPi.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"
#include "tests/support/TextFit.h"
#include "MainWindowFixture.h"
#include "tests/support/BuyerUser.h"

#include <QAccessible>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// The name is appended to the test names, so it may hold only letters, digits and underscores,
// which is all googletest takes there. The size goes to startMainWindow before a screen opens.
struct ScreenSizeCase {
    const char* name;
    QSize size;
};
// Both parameterized suites below run over this table, so one more row adds a run of each
// catalogue item and of each dialog.
const ScreenSizeCase kScreenSizes[] = {{"At1280x1024", {1280, 1024}}, {"At1920x1080", {1920, 1080}}};

// The three checks take a window that is already open and measure it as it stands. They only
// gather findings and report them together, so one failure names each control at fault. The last
// one moves the focus, so it is called after the other two.
class ScreenFitTest : public MainWindowFixture {
protected:
    // The frame a window shows in: its window in the main window's area, or itself.
    static QWidget* frameOf(QWidget* w) { return ScreenFrame(w); }

    // Checks a window as it stands and reports every cut control under its name.
    void expectReadable(const QString& name, QWidget* window)
    {
        // A fatal assertion leaves only this helper, not the test that called it. A caller that
        // goes on to use the window has to test the pointer itself, as the dialog test does.
        ASSERT_NE(window, nullptr) << name.toStdString() << " did not open";
        // Events still queued from the opening are run first, so that a pending layout or text
        // change is in place when the texts are measured.
        QCoreApplication::processEvents();
        // The search starts at the frame and not at the screen's own widget, so that what the sub
        // window shows around the screen is measured with it.
        const QList<CutText> cut = FindCutTexts(frameOf(window), screen_);
        const QString report = DescribeCutTexts(name, cut);
        EXPECT_TRUE(cut.isEmpty()) << report.toStdString();
    }

    // Every control of the window that takes the focus and shows no text to be read
    // has a name a screen reader reads out: a picture button (the graph's), a painted
    // picture (the calendar's days), a grid, a list, a screen that takes the focus
    // itself. Without one it is read as "button" or "table" and nothing more. Boxes that
    // take text or a choice are not judged here: their captions are labels beside them.
    void expectNamed(const QString& name, QWidget* window)
    {
        // Names are gathered as "object name (class)", so a control without an object name can
        // still be told by its class.
        QStringList unnamed;
        QList<QWidget*> controls = frameOf(window)->findChildren<QWidget*>();
        // findChildren returns only what lies below the frame. For a window that is its own frame
        // this puts the window in the list too, so a screen that takes the focus itself is judged
        // as well.
        controls.prepend(window);
        for (QWidget* w : controls) {
            // The policy is tested as a bit: StrongFocus (11) holds the TabFocus bit (1) and
            // passes, while ClickFocus (2) does not. A control with a focus proxy hands the focus
            // on, so the proxy is judged in its place. Another top-level window owned by this one
            // is left out, but the window under test may be top-level itself.
            if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || w->focusProxy() ||
                (w->isWindow() && w != window))
                continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            // A name made of blanks counts as no name, and so does a control for which no
            // accessible interface is found.
            if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
        }
        EXPECT_TRUE(unnamed.isEmpty()) << name.toStdString() << ": " << unnamed.join(QStringLiteral(", ")).toStdString();
    }

    // The hint of each control that takes the focus, in the window's hint line.
    void expectHintsReadable(const QString& name, QWidget* window)
    {
        // Giving a control the focus runs the screen's handlers, and one of those may close the
        // window. The guarded pointer turns null then, which the loop below relies on.
        QPointer<QWidget> frame = frameOf(window);
        // A window without this label has no hint line to judge, and the check passes without
        // moving the focus.
        QLabel* hintLine = frame->findChild<QLabel*>(QStringLiteral("lblComentário"));
        if (!hintLine)
            return;
        // The controls are listed before the focus first moves, and through guarded pointers,
        // because a handler run by an earlier control's focus may delete a later one.
        QList<QPointer<QWidget>> controls;
        for (QWidget* w : frame->findChildren<QWidget*>())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy())
                controls << w;
        QList<CutText> cut;
        for (const QPointer<QWidget>& w : controls) {
            // Visibility and enabling are tested again here: the first test was made before the
            // focus moved, and a handler may have hidden or disabled the control since.
            if (!w || !frame || !w->isVisible() || !w->isEnabled())
                continue;
            // The focus comes with the reason the Tab key gives, and the events are run after it,
            // so the hint line holds this control's text when it is measured.
            w->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            // The hint line is a descendant of the frame and is gone with it, so the loop has to
            // stop before the label is read again.
            if (!frame)
                break;
            // Only the hint label is measured. Its own name would be the same for each finding, so
            // the finding is filed under the control whose hint was cut.
            for (CutText c : FindCutTexts(hintLine))
                cut << CutText{QStringLiteral("hint of ") + w->objectName(), c.text, c.why};
        }
        EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(name, cut).toStdString();
    }

};

// ---------------------------------------------------------------------------------
// Every screen of the catalogue, opened from its menu item as the user opens it.

struct CatalogCase {
    // The object name of the menu item. It serves to find the action in the main window and is the
    // first half of the test's name.
    QString item;
    ScreenSizeCase screen;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const CatalogCase& c, std::ostream* os) { *os << c.item.toStdString() << ' ' << c.screen.name; }

class CatalogScreenFit : public ScreenFitTest, public ::testing::WithParamInterface<CatalogCase> {};

TEST_P(CatalogScreenFit, OpensReadable)
{
    const CatalogCase& c = GetParam();
    startMainWindow(c.screen.size);
    // This comes before the item is chosen: a screen meant for buyers that turns the user away
    // closes as it opens, and the window count below would then fail.
    MakeAnaABuyerWithAChangeRequest(db);
    QAction* item = MainWindow()->menuItem(c.item);
    ASSERT_NE(item, nullptr) << c.item.toStdString();
    // Triggering a disabled action does nothing in Qt. Stopping here tells a disabled item apart
    // from a screen that failed to open.
    ASSERT_TRUE(item->isVisible() && item->isEnabled()) << c.item.toStdString();
    // The count is compared after the trigger and has to grow by exactly one: from 0 to 1 when
    // nothing was open. A screen that shows a box and closes itself leaves the count as it was,
    // and the box's text is then in the failure message.
    const int before = int(MainWindow()->area()->subWindowList().size());
    item->trigger();
    QCoreApplication::processEvents();
    const QList<QMdiSubWindow*> windows = MainWindow()->area()->subWindowList();
    ASSERT_EQ(int(windows.size()), before + 1) << c.item.toStdString() << " opened no window; boxes: "
                                               << boxes.texts().join(u'|').toStdString();
    // The query and the focus changes below run the screen's own code, which may close it, so the
    // pointer is guarded. The name is copied now, while the screen is surely there, and serves the
    // later reports.
    QPointer<QWidget> screen = MainWindow()->area()->activeSubWindow()->widget();
    const QString name = screen->objectName();
    expectReadable(name, screen);
    expectNamed(name, screen);
    expectHintsReadable(name, screen);

    // After a query on the fixture: the grid's titles and what it then holds.
    if (auto* consultar = screen->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
        consultar && consultar->isVisible() && consultar->isEnabled()) {
        // A real click is sent, not a direct call, so the query runs as it does for the user. The
        // screen is measured again only if it is still there after it.
        QTest::mouseClick(consultar, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (screen)
            expectReadable(name + QStringLiteral(" after a query"), screen);
    }
    // The export dialog as this screen opens it, over the screen in the main window.
    if (!screen)
        return;
    // The export part applies only to a screen with both this button, visible, and a grid of the
    // name below. The others end here and pass.
    auto* geraArq = screen->findChild<QPushButton*>(QStringLiteral("cmdGeraArq"));
    auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
    if (!geraArq || !grid || !geraArq->isVisible())
        return;
    // The query may have found nothing, so the grid is filled up to three rows: one that holds 1
    // row gets two more, one that holds 3 gets none. The loop ends only because each addRow raises
    // rows().
    while (grid->rows() < 3)
        grid->addRow({QStringLiteral("03.101.0457")});
    // The screen may have left the button disabled, and a disabled button does not act on a click.
    geraArq->setEnabled(true);
    QTest::mouseClick(geraArq, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The dialog is looked for by its type among all the sub windows, so the test does not depend
    // on which one is active after the click.
    frmTabExpGrid* exportDialog = nullptr;
    for (QMdiSubWindow* sub : MainWindow()->area()->subWindowList())
        if (auto* d = qobject_cast<frmTabExpGrid*>(sub->widget()))
            exportDialog = d;
    ASSERT_NE(exportDialog, nullptr) << name.toStdString() << ": boxes " << boxes.texts().join(u'|').toStdString();
    expectReadable(QStringLiteral("frmTabExpGrid from ") + name, exportDialog);
    expectHintsReadable(QStringLiteral("frmTabExpGrid from ") + name, exportDialog);
}

// googletest calls this while it registers the cases, before a fixture is set up, so it can use
// neither the main window nor the database. With n items it gives 2n cases, first all items at
// 1280 x 1024 and then all at 1920 x 1080.
std::vector<CatalogCase> catalogCases()
{
    std::vector<CatalogCase> cases;
    for (const ScreenSizeCase& s : kScreenSizes)
        for (const QString& item : ScreenCatalogItems())
            cases.push_back({item, s});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Catalog, CatalogScreenFit, ::testing::ValuesIn(catalogCases()),
                         [](const ::testing::TestParamInfo<CatalogCase>& info) {
                             // An item named mnuCeiQXEtt gives "mnuCeiQXEtt_At1280x1024". The size
                             // keeps the two runs of one item apart, since names within a suite
                             // have to be unique.
                             return info.param.item.toStdString() + "_" + info.param.screen.name;
                         });

// ---------------------------------------------------------------------------------
// A cross table as wide as the demo's: twelve order types and "Total Geral" show whole
// in the purchase-order summary at 1280 x 1024.

TEST_F(ScreenFitTest, ThePurchaseOrderSummaryShowsTwelveTypesAndItsTotalWhole)
{
    startMainWindow(QSize(1280, 1024));
    // The title for sequence s is at index s - 1. The accented text is held as UTF-8 bytes, hence
    // the fromUtf8 where it is used.
    const char* titles[] = {"OCS EMITIDAS", "OCS APROVADAS", "OCS COM ENTREGA PARCIAL", "OCS ATRASADAS",
                            "OCS NO PERÍODO", "OCS CANCELADAS"};
    QStringList rows;
    // Twelve types, 'A' to 'L', with six sequences each make 72 rows. The count in a row is 10 +
    // type * 3 + sequence, so it runs from 11 (type 0, sequence 1) to 49 (type 11, sequence 6),
    // and each single count has two digits.
    for (int type = 0; type < 12; ++type)
        for (int sequence = 1; sequence <= 6; ++sequence)
            rows << QStringLiteral("('01', 'MATRIZ  ', '%1', 'F', '00001', 'APL', '01', '20250105', %2, '%3', %4)")
                        .arg(QChar(u'A' + type))
                        .arg(sequence)
                        .arg(QString::fromUtf8(titles[sequence - 1]))
                        .arg(10 + type * 3 + sequence);
    // All the rows go in with one statement, and before the query button is clicked, since the
    // grid is judged by what that query finds.
    db.exec(QStringLiteral("INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa, "
                           "APLICACAO, COMPRADOR, EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES ") +
            rows.join(u','));
    QAction* item = MainWindow()->menuItem(QStringLiteral("mnuCeiQXEtt"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    QCoreApplication::processEvents();
    QWidget* screen = MainWindow()->area()->activeSubWindow()->widget();
    QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("cmdConsultar")), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
    // Fourteen columns are one for the row titles, twelve for the types and one for the total, so
    // the total is column 13. The test stops here if they are not there, because the lines below
    // read that column.
    ASSERT_EQ(grid->cols(), 14) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(grid->textMatrix(0, 13), QStringLiteral("Total Geral"));
    const QRect total = grid->cellRect(0, 13);
    EXPECT_FALSE(total.isEmpty());
    // QRect::right() is the last pixel inside the rectangle, left + width - 1, so it is compared
    // with the last pixel of the viewport: 899 for a viewport 900 wide.
    EXPECT_LE(total.right(), grid->viewport()->width() - 1) << "the total column ends past the grid's edge";
    expectReadable(QStringLiteral("frmCeiQXEtt"), screen);
}

// ---------------------------------------------------------------------------------
// The dialogs and child screens reached without the catalogue, each opened as its
// caller opens it, over a caller screen in the main window.

using DialogFactory = std::function<QWidget*(ScreenFitTest&, CallerScreen*)>;

// The factory opens the window and returns the one to be checked, which need not be the only one
// it opens. A null return is reported by expectReadable as a window that did not open.
struct DialogCase {
    const char* name;
    DialogFactory open;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
// The test parameter is a tuple, and googletest prints it element by element, so each of the two
// types needs a printer of its own.
void PrintTo(const ScreenSizeCase& s, std::ostream* os) { *os << s.name; }

// The factories in kDialogs are plain lambdas outside the class, so showOwned is made public here
// for them. They cast the fixture they receive down to this class, which holds only because the
// test below, the one place that calls them, passes a DialogScreenFit.
class DialogScreenFit : public ScreenFitTest,
                        public ::testing::WithParamInterface<std::tuple<DialogCase, ScreenSizeCase>> {
public:
    using ScreenFitTest::showOwned;
};

// The code has 11 characters and is padded with 5 blanks to 16.
const QString kItem = QStringLiteral("03.101.0457").leftJustified(16, u' ');

// Each name becomes part of a test name, so it has to be unique in the table: frmSobre stands here
// twice and its second entry carries a longer name. Some entries show their window through
// showOwned, the others open it as a child window in the main window.
const DialogCase kDialogs[] = {
    {"MDIMainLog",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         auto* signIn = new MDIMainLog(false);
         // The company row as the sign-in shows it once the user is checked.
         signIn->lblNomeEmpresa->setText(CompanyName);
         return static_cast<DialogScreenFit&>(t).showOwned(signIn);
     }},
    {"frmAltSen",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         // frmAltSen is built on a sign-in window, so that one is made and shown first. The window
         // returned, and so the one measured, is frmAltSen.
         auto* signIn = new MDIMainLog(false);
         static_cast<DialogScreenFit&>(t).showOwned(signIn);
         return static_cast<DialogScreenFit&>(t).showOwned(new frmAltSen(signIn, QStringLiteral("SENHA   ")));
     }},
    {"frmConfiguracao",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmConfiguracao(MainWindow()));
     }},
    {"frmSobre",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         // The about box shows the caption of the screen that was active.
         ActiveProgram = QStringLiteral("frmGemQXAnP");
         // Both values are set before the dialog is built, and the caption is a long one, with
         // screen title, user, company and time, to try the width of the box.
         ActiveProgramTitle = QStringLiteral("Analise de Parâmetros de Estoque - PLANEJADOR01234 (Metalúrgica Hor) - "
                                             "31/03/2025 14:37");
         return static_cast<DialogScreenFit&>(t).showOwned(new frmSobre(MainWindow()));
     }},
    {"frmSobreWithoutScreen",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         // With no screen active its boxes stay empty; its caption still shows whole.
         ActiveProgram.clear();
         // These values live outside the fixture, so they are cleared here and the case does not
         // depend on what an earlier one set.
         ActiveProgramTitle.clear();
         return static_cast<DialogScreenFit&>(t).showOwned(new frmSobre(MainWindow()));
     }},
    {"frmGridAll",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         // The query selects constants, so it needs nothing of the table's contents beyond there
         // being a row: each row of GRLATABS gives the same code and name.
         return static_cast<DialogScreenFit&>(t).showOwned(
             new frmGridAll(QStringLiteral("Consulta Famílias de Materiais"),
                            QStringLiteral("SELECT '03' AS Codigo, 'ROLAMENTOS E BUCHAS' AS Nome FROM GRLATABS")));
     }},
    {"frmBuscaItem",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmBuscaItem);
     }},
    {"frmBuscaCFT",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmBuscaCFT);
     }},
    {"frmGridAplicacao",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmGridAplicacao);
     }},
    {"frmCalendar",
     [](ScreenFitTest& t, CallerScreen* caller) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmCalendar(caller->txtData, QDate(2025, 3, 31)));
     }},
    {"frmTabExpGrid",
     [](ScreenFitTest& t, CallerScreen* caller) -> QWidget* {
         auto* dialog = new frmTabExpGrid(caller);
         // The path is put in before the dialog is shown, so the box is measured with a long file
         // name in it and not empty.
         dialog->txtArqLog->setText(QStringLiteral("/home/ana/Documentos/Consultas/cobertura-de-estoque-marco-2025.txt"));
         return static_cast<DialogScreenFit&>(t).showOwned(dialog);
     }},
    {"frmConsTextoVar",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(new frmConsTextoVar(
             QStringLiteral("Observações do Item"), QStringLiteral("SELECT 'Texto' FROM GRLATABS")));
     }},
    {"frmConsTextoVarEm",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(
             new frmConsTextoVarEm(QStringLiteral("Mensagem"), QStringLiteral("SELECT 'Texto' FROM GRLATABS")));
     }},
    {"frmGridLogItem",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         return static_cast<DialogScreenFit&>(t).showOwned(
             new frmGridLogItem(QStringLiteral("Log de Operações do Item"), QStringLiteral("SELECT * FROM LOGALOGI")));
     }},
    {"frmConsMovLocal",
     [](ScreenFitTest& t, CallerScreen*) -> QWidget* {
         auto* list = new frmConsMovLocal(QStringLiteral("Movimentos do Lote"), QStringLiteral("SELECT * FROM LOGALOGI"));
         // Eight whole digits and three decimals with their separators, set before the list is
         // shown, so the box is measured with a wide quantity in it.
         list->txtQtdeRestante->setText(QStringLiteral("99.999.999,999"));
         return static_cast<DialogScreenFit&>(t).showOwned(list);
     }},
    {"frmGridSel3",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenGridSel3(caller, {kItem, kLongItemDescription, QStringLiteral("01")});
     }},
    {"frmGridSel",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenGridSel(caller, {kItem, kLongItemDescription, QStringLiteral("01")});
     }},
    {"frmTabConPi",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenStockParameterView(caller, kItem, kLongItemDescription);
     }},
    {"frmGemQXRC",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenRequisitionRegister(caller, kItem, kLongItemDescription);
     }},
    {"frmCeiQXCRc",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* child = new frmCeiQXCRc({caller, QStringLiteral("frmCeiQXRCs"), kItem, kLongItemDescription, QString()});
         ShowChildForCaller(caller, child);
         return child;
     }},
    {"frmCeiQXCCt",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* child = new frmCeiQXCCt(
             {caller, QStringLiteral("frmCeiQXRCs"), kItem, kLongItemDescription, QStringLiteral("PC ")});
         ShowChildForCaller(caller, child);
         return child;
     }},
    {"frmGemQXOpsf",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenProductionOrders(caller, kItem, kLongItemDescription);
     }},
    {"frmGemQXOpExp",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         // The generation screen is reached through the orders screen, which has to be open first.
         // The events are run after each step, so that the work queued by one is done before the
         // next begins and before the screen is fetched.
         frmGemQXOpsf* orders = OpenProductionOrders(caller, kItem, kLongItemDescription);
         QCoreApplication::processEvents();
         orders->openGeneration();
         QCoreApplication::processEvents();
         return orders->generationScreen();
     }},
    {"frmGemQXOC",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         // MakeItemDetail hands back the screen, and ShowChildForCaller then shows it over the
         // caller. The events are run before it is returned, so what the opening queued is done
         // when the checks begin.
         auto* screen = MakeItemDetail<frmGemQXOC>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXEst",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXEst>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXAlo",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXAlo>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXPV",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* screen = MakeItemDetail<frmGemQXPV>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXPva",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* deliveries = MakeItemDetail<frmGemQXPV>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, deliveries);
         QCoreApplication::processEvents();
         // MakeDeliveryDateChange receives nothing but the deliveries screen, so the delivery it
         // is to change has to be in that screen's boxes before the call.
         deliveries->PChaveRel->setText(kItem);
         deliveries->SChaveRel->setText(kLongItemDescription);
         deliveries->TChaveRel->setText(QStringLiteral("0000950001"));
         deliveries->xLinha->setText(QStringLiteral("001"));
         deliveries->xParcela->setText(QStringLiteral("001"));
         auto* screen = MakeDeliveryDateChange(deliveries);
         ShowChildWindow(screen);
         return screen;
     }},
    {"frmGemQXPvFx",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         auto* deliveries = MakeItemDetail<frmGemQXPV>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
         ShowChildForCaller(caller, deliveries);
         QCoreApplication::processEvents();
         // This one is also made from an open deliveries screen, but with none of its key boxes
         // filled by the test.
         auto* screen = MakeDeliveryRangeChange(deliveries);
         ShowChildWindow(screen);
         return screen;
     }},
    {"frmGemQXItemParam",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* { return OpenStockParameterEditor(caller, kItem); }},
    {"frmGemQXItemCop",
     [](ScreenFitTest&, CallerScreen* caller) -> QWidget* {
         return OpenStockParameterCopy(caller, QStringLiteral("CadItens"), kItem, kLongItemDescription,
                                       QStringLiteral("N"), QStringLiteral("PC"));
     }},
    {"frmMovEMLCx",
     [](ScreenFitTest&, CallerScreen*) -> QWidget* {
         // The address book is made for a message window, so that one is opened first. The book is
         // what is returned and measured.
         auto* compose = new frmMovEMLEn;
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         auto* book = new frmMovEMLCx(compose);
         ShowChildWindow(book);
         return book;
     }},
    {"frmMovQxCx",
     [](ScreenFitTest&, CallerScreen*) -> QWidget* {
         auto* compose = new frmMovEMLEn;
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         auto* book = new frmMovQxCx(compose);
         ShowChildWindow(book);
         return book;
     }},
};

TEST_P(DialogScreenFit, OpensReadable)
{
    const auto& [dialog, size] = GetParam();
    startMainWindow(size.size);
    auto* caller = new CallerScreen;
    ShowChildWindow(caller);
    // The focus is put in the caller's date box before the dialog opens, as it stands when a user
    // opens the calendar from that box.
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    // Guarded because the checks run events and move the focus, and either may close the window.
    QPointer<QWidget> opened = dialog.open(*this, caller);
    expectReadable(QString::fromLatin1(dialog.name), opened);
    // Covers both a factory that returned nothing and a window that closed while expectReadable
    // ran the events. The cast below needs no test of its own: qobject_cast of a null pointer
    // gives null.
    if (opened) {
        expectNamed(QString::fromLatin1(dialog.name), opened);
        expectHintsReadable(QString::fromLatin1(dialog.name), opened);
    }
    if (auto* calendar = qobject_cast<frmCalendar*>(opened.data())) {
        // The days are painted, not labels: each must fit its cell.
        const QFontMetrics fm(calendar->picMonth->font());
        // The width of the number in the picture's font may equal the cell's width but not pass
        // it. Heights are not compared.
        for (const frmCalendar::DayCell& cell : calendar->dayCells())
            EXPECT_LE(fm.horizontalAdvance(QString::number(cell.day)), cell.rect.width()) << cell.day;
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogScreenFit,
                         ::testing::Combine(::testing::ValuesIn(kDialogs), ::testing::ValuesIn(kScreenSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<DialogCase, ScreenSizeCase>>& info) {
                             // Combine pairs each dialog with each size, which gives names such as
                             // "frmSobre_At1920x1080".
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
