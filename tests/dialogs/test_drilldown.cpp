// The drill-down menus, opened from a double-clicked row of a calling screen inside
// a main window, and the child screens they open.
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/DrillDown.h"
#include "tests/dialogs/DialogDriver.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// A result screen in miniature: item, third key and description per row; a double
// click keeps the row's keys in the hidden boxes and opens a menu with them.
class FixtureCaller : public Screen {
public:
    using OpenMenu = QWidget* (*)(Screen*, const DrillDownKeys&);

    // Takes the menu to open as a function pointer, so one class can stand for callers of
    // different menus. The name becomes the screen's identity, which the children later receive as
    // ChaveTela.
    FixtureCaller(const QString& name, OpenMenu openMenu) : Screen(name)
    {
        grdconsulta = new FlexGrid(this);
        grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
        grdconsulta->setCols(3);
        // Leaves the title row alone, so the two rows added next are rows 1 and 2.
        grdconsulta->setRows(1);
        grdconsulta->addRow(Texts({"01.001.0001", "2024031", "CHAPA AÇO SAE 1020 1,50 MM"}));
        grdconsulta->addRow(Texts({"03.001.0003", "2024032", "ROLAMENTO RÍGIDO DE ESFERAS 6203-2Z"}));
        grdconsulta->setGeometry(0, 0, 400, 150);
        // Each box is hidden explicitly, otherwise it would appear together with its parent
        // screen.
        for (QLineEdit** box : {&PChaveRel, &SChaveRel, &TChaveRel, &CChaveRel, &QChaveRel}) {
            *box = new QLineEdit(this);
            (*box)->hide();
        }
        // The menu functions receive a plain Screen and cannot see these members; the object names
        // let such code find the boxes.
        PChaveRel->setObjectName(QStringLiteral("PChaveRel"));
        SChaveRel->setObjectName(QStringLiteral("SChaveRel"));
        TChaveRel->setObjectName(QStringLiteral("TChaveRel"));
        CChaveRel->setObjectName(QStringLiteral("CChaveRel"));
        QChaveRel->setObjectName(QStringLiteral("QChaveRel"));
        cmdConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
        cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
        cmdConsultar->setGeometry(0, 160, 100, 30);
        // openMenu is captured by value because the constructor's parameter is gone when a row is
        // clicked.
        connect(grdconsulta, &FlexGrid::doubleClicked, this, [this, openMenu](int row, int) {
            // Row 0 holds the titles, and a row without an item has no key to hand on.
            if (row < 1 || grdconsulta->textMatrix(row, 0).trimmed().isEmpty())
                return;
            // The item is padded with blanks to sixteen characters: the eleven of 01.001.0001 gain
            // five.
            PChaveRel->setText(grdconsulta->textMatrix(row, 0).leftJustified(16, u' '));
            // The keys are not in column order: the description, column 2, is the second key, and
            // column 1 is the third.
            SChaveRel->setText(grdconsulta->textMatrix(row, 2));
            TChaveRel->setText(grdconsulta->textMatrix(row, 1));
            CChaveRel->clear();
            // A child that closed earlier leaves "Voltar" here, so the box is emptied for each new
            // drill-down.
            QChaveRel->clear();
            menu = openMenu(this, {PChaveRel->text(), SChaveRel->text(), TChaveRel->text()});
        });
        resize(420, 220);
    }

    FlexGrid* grdconsulta;
    QLineEdit *PChaveRel, *SChaveRel, *TChaveRel, *CChaveRel, *QChaveRel;
    QPushButton* cmdConsultar;
    // A QPointer turns null when the menu is destroyed, which is how the tests see that it has
    // gone.
    QPointer<QWidget> menu;
};

// A child screen: it shows what it was handed and closes with "&Voltar".
class FixtureChild : public Screen {
public:
    FixtureChild(const QString& name, const DrillDownHandOff& handOff) : Screen(name)
    {
        // Closing destroys the child, so the fixture's pointer to it becomes null and must not be
        // used after that.
        setAttribute(Qt::WA_DeleteOnClose);
        txtProduto = new QLineEdit(handOff.txtProduto, this);
        lblDescricaoProduto = new QLabel(handOff.lblDescricaoProduto, this);
        lblDescricaoProduto->setObjectName(QStringLiteral("lblDescriçãoProduto"));
        ChaveTela = new QLineEdit(handOff.ChaveTela, this);
        TChaveRel = new QLineEdit(handOff.TChaveRel, this);
        cmdFim = new QPushButton(QStringLiteral("&Voltar"), this);
        // The child does nothing for its caller when it closes; giving the caller back is left to
        // the drill-down code, which is what the tests observe.
        connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    }

    QLineEdit *txtProduto, *ChaveTela, *TChaveRel;
    QLabel* lblDescricaoProduto;
    QPushButton* cmdFim;
};

class DrillDownMenus : public ::testing::Test {
protected:
    DrillDownMenus()
    {
        // The main window takes ownership of the area and so destroys it along with the screens
        // inside.
        mainWindow.setCentralWidget(area);
        mainWindow.resize(900, 700);
        mainWindow.show();
        QApplication::processEvents();
        // The factories hold this fixture's address and are valid only as long as it lives, so
        // every test registers its own. The tests below expect buttons whose child has no factory
        // to be disabled.
        for (const char* name : {"frmTabConPi", "frmCeiQXCRc", "frmCeiQXCCt"})
            RegisterDrillDownChild(QString::fromLatin1(name), [this](const DrillDownHandOff& h) {
                // Entries stay in the list after their child has closed. Its size therefore counts
                // the children opened so far, and indexes follow the order of opening.
                children << new FixtureChild(QStringLiteral("child"), h);
                return children.back().data();
            });
    }

    FixtureCaller* addCaller(const QString& name, FixtureCaller::OpenMenu openMenu)
    {
        auto* caller = new FixtureCaller(name, openMenu);
        // The area wraps the caller in a subwindow, and it is that subwindow which is shown.
        area->addSubWindow(caller)->show();
        QApplication::processEvents();
        return caller;
    }

    static void drillInto(FixtureCaller* caller, int row)
    {
        DoubleClickCell(*caller->grdconsulta, row, 0);
        QApplication::processEvents();
        // A failed ASSERT returns only from this helper, not from the test that called it.
        ASSERT_TRUE(caller->menu);
    }

    static QPushButton* button(QWidget* menu, const char* name)
    {
        // Gives null for a name the menu does not have, so callers must name a button that exists.
        return menu->findChild<QPushButton*>(QString::fromLatin1(name));
    }

    static void click(QWidget* menu, const char* name)
    {
        QTest::mouseClick(button(menu, name), Qt::LeftButton);
        // Lets the closing and opening that follow the click finish before the test looks at the
        // result.
        QApplication::processEvents();
    }

    static bool isGivenBack(FixtureCaller* caller)
    {
        // Both halves count: the screen itself accepts input again, and its entry in the main menu
        // can be used again.
        return caller->isEnabled() && IsMenuItemEnabled(MenuItemOfScreen(caller->objectName()));
    }

    QMainWindow mainWindow;
    QMdiArea* area = new QMdiArea;
    QList<QPointer<FixtureChild>> children;
};

TEST_F(DrillDownMenus, TheAnalysisMenuOffersItsChildrenAboveTheMainWindow)
{
    FixtureCaller* caller = addCaller(QStringLiteral("frmGemQXAnv"), OpenGridSel3);
    // Given a caption of its own, so that the menu's title can be seen to come from the caller.
    caller->setWindowTitle(QStringLiteral("Analise de Estoque Virtual - ANA (Metalúrgica Hor) - 31/03/2025 14:37"));
    drillInto(caller, 1);
    QWidget* menu = caller->menu;
    EXPECT_EQ(menu->objectName(), QStringLiteral("frmGridSel3"));
    EXPECT_TRUE(menu->isWindow());
    // The menu belongs to the main window and not to the caller, which is disabled while the menu
    // is up.
    EXPECT_EQ(menu->parentWidget(), &mainWindow);
    // Not being modal leaves other callers usable, which the test with two callers at the end
    // relies on.
    EXPECT_FALSE(menu->isModal());
    EXPECT_TRUE(menu->isVisible());
    // No control box: no title bar at all, so the window manager puts no close, minimise
    // or maximise box on it; a screen reader still reads the caller's caption for it.
    EXPECT_TRUE(menu->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(menu->windowFlags() & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(menu->windowTitle(), caller->windowTitle());
    const struct {
        const char* name;
        const char* caption;
        bool enabled;
    } buttons[] = {
        {"cmdAlteraRC", "&Requisição de Compra", false},
        {"cmdAlteraOP", "&Ordem de Produção", false},
        {"cmdConsultaAlo", "&Alocações do Item", false},
        {"cmdConsultaOC", "Entregas em Ordens de &Compra", false},
        {"cmdConsultaPV", "Entregas em &Pedidos de Venda", false},
        {"cmdParamEstq", "Parâmetros de &Estoque", true},
        {"cmdEstqLoc", "Estoque por &Localização", false},
        {"cmdFim", "&Voltar", true},
    };
    const QList<QPushButton*> shown = menu->findChildren<QPushButton*>();
    // Stops the test before the loop would index past the end of a shorter list.
    ASSERT_EQ(shown.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shown[i]->objectName(), QString::fromLatin1(buttons[i].name));
        EXPECT_EQ(shown[i]->text(), QString::fromUtf8(buttons[i].caption));
        EXPECT_EQ(shown[i]->isEnabled(), buttons[i].enabled) << buttons[i].name;
    }
    EXPECT_FALSE(isGivenBack(caller));
    QTest::keyClick(menu, Qt::Key_Escape);
}

TEST_F(DrillDownMenus, AChildGetsTheRowsKeysAndGivesTheCallerBackWhenItCloses)
{
    FixtureCaller* caller = addCaller(QStringLiteral("frmGemQXAvv"), OpenGridSel3);
    drillInto(caller, 2);
    // A copy of the guarded pointer, so it too turns null when the menu goes.
    QPointer<QWidget> menu = caller->menu;
    click(menu, "cmdParamEstq");
    EXPECT_FALSE(menu);  // the menu closes as soon as the child opens
    ASSERT_EQ(children.size(), 1);
    FixtureChild* child = children[0];
    EXPECT_TRUE(child->isVisible());
    // The item arrives with its padding, exactly as the caller put it in the hidden box.
    EXPECT_EQ(child->txtProduto->text(), QStringLiteral("03.001.0003     "));
    EXPECT_EQ(child->lblDescricaoProduto->text(), QStringLiteral("ROLAMENTO RÍGIDO DE ESFERAS 6203-2Z"));
    EXPECT_EQ(child->ChaveTela->text(), QStringLiteral("frmGemQXAvv"));
    // The row's third key, 2024032, was given to the menu, but this child does not receive it.
    EXPECT_EQ(child->TChaveRel->text(), QString());
    EXPECT_FALSE(isGivenBack(caller));  // the caller waits for the child

    QTest::mouseClick(child->cmdFim, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(isGivenBack(caller));
    // This text tells the caller that a child has been open and closed; leaving the menu itself
    // does not write it.
    EXPECT_EQ(caller->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(caller->focusWidget(), caller->cmdConsultar);
}

TEST_F(DrillDownMenus, VoltarEscAndEnterOnVoltarGiveTheCallerBackUntouched)
{
    FixtureCaller* caller = addCaller(QStringLiteral("frmGemQXAnv"), OpenGridSel3);
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* menu) { click(menu, "cmdFim"); },
        [](QWidget* menu) { QTest::keyClick(menu, Qt::Key_Escape); },
        [](QWidget* menu) {
            button(menu, "cmdFim")->setFocus();
            // With the focus on this button Return presses it; without that, the menu's default
            // button would act, as the next test shows.
            QTest::keyClick(button(menu, "cmdFim"), Qt::Key_Return);
        },
    };
    for (const auto& close : ways) {
        drillInto(caller, 2);
        QPointer<QWidget> menu = caller->menu;
        close(menu);
        QApplication::processEvents();
        EXPECT_FALSE(menu);
        EXPECT_TRUE(isGivenBack(caller));
        // No child was opened, so the box keeps the empty text set at the double click.
        EXPECT_EQ(caller->QChaveRel->text(), QString());
        EXPECT_EQ(caller->grdconsulta->rows(), 3);
        // The grid still stands on the row that was drilled into, with its title and two data rows
        // intact.
        EXPECT_EQ(caller->grdconsulta->row(), 2);
    }
    EXPECT_TRUE(children.isEmpty());
}

TEST_F(DrillDownMenus, TheRequisitionsMenuHandsTheThirdKeyToTheQuotationsOnly)
{
    FixtureCaller* caller = addCaller(QStringLiteral("frmCeiQXRCs"), OpenGridSel);
    drillInto(caller, 1);
    QWidget* menu = caller->menu;
    EXPECT_EQ(menu->objectName(), QStringLiteral("frmGridSel"));
    QStringList captions;
    for (QPushButton* b : menu->findChildren<QPushButton*>())
        captions << b->text();
    // The whole list is compared, so an added, missing or moved button fails here.
    EXPECT_EQ(captions, Texts({"&Requisição de Compra", "&Cotações", "&Entregas em Ordens de Compra",
                               "&Parâmetros de Estoque", "&Voltar"}));
    EXPECT_FALSE(button(menu, "cmdConsultaOC")->isEnabled());
    click(menu, "cmdCotacao");
    ASSERT_EQ(children.size(), 1);
    // The quotations child receives the row's third key, while the one opened by the default
    // button further down gets an empty one.
    EXPECT_EQ(children[0]->TChaveRel->text(), QStringLiteral("2024031"));
    EXPECT_EQ(children[0]->ChaveTela->text(), QStringLiteral("frmCeiQXRCs"));
    QTest::mouseClick(children[0]->cmdFim, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(isGivenBack(caller));

    // The same row can be drilled into again because closing the first child gave the caller back.
    drillInto(caller, 1);
    // Enter takes the default button, the first.
    QTest::keyClick(caller->menu, Qt::Key_Return);
    QApplication::processEvents();
    // The first child has closed but its entry remains, so the new one is at index 1.
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[1]->TChaveRel->text(), QString());
    EXPECT_EQ(children[1]->txtProduto->text(), QStringLiteral("01.001.0001     "));
}

TEST_F(DrillDownMenus, EachCallerHasItsOwnMenuAndChildAndIsGivenBackAlone)
{
    FixtureCaller* materials = addCaller(QStringLiteral("frmGemQXAnv"), OpenGridSel3);
    FixtureCaller* sales = addCaller(QStringLiteral("frmGemQXAvv"), OpenGridSel3);
    drillInto(materials, 1);
    drillInto(sales, 2);
    // Two menus are open at once, one for each caller, and neither replaces the other.
    EXPECT_NE(materials->menu, sales->menu);
    click(materials->menu, "cmdParamEstq");
    click(sales->menu, "cmdParamEstq");
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0]->ChaveTela->text(), QStringLiteral("frmGemQXAnv"));
    EXPECT_EQ(children[1]->ChaveTela->text(), QStringLiteral("frmGemQXAvv"));

    // The child opened last is closed first. Only its own caller may come back, so the link
    // between them cannot depend on the order of opening.
    QTest::mouseClick(children[1]->cmdFim, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(isGivenBack(sales));
    EXPECT_FALSE(isGivenBack(materials));
    QTest::mouseClick(children[0]->cmdFim, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(isGivenBack(materials));
    // The mark lands in the box of the caller whose own child closed.
    EXPECT_EQ(materials->QChaveRel->text(), QStringLiteral("Voltar"));
}

}  // namespace
