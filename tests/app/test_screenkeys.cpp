// The keys every screen answers as the user presses them in it, and the boxes of its
// window: F1 opens the help document of the screen's function only on the screens
// that offer help, Esc closes only the child screens and dialogs that close on it (on
// every other screen the two keys leave the screen open as it was), and a window made
// without a control box shows no close, minimise or maximise box and no window menu.
// Every screen of the menu, through the screen catalogue (a screen added later must be
// placed in the table), and the child screens and dialogs opened from a caller screen.
#include "MainWindowFixture.h"
#include "tests/support/BuyerUser.h"
#include "tests/support/KeyProbe.h"
#include "tests/support/CallerReturns.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/purchasing/RequisitionRows.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "dialogs/ui/frmGEMQXGraf.h"
#include "admin/ui/frmTabQXPerCop.h"
#include "freight/ui/frmCeiQXFrDd.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "planning/ui/frmGemQXOpFx.h"
#include "purchasing/ui/frmCeiQXOcaDet.h"
#include "app/ui/ScreenCatalog.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "mail/ui/AddressBook.h"
#include "mail/ui/frmMovEMLEn.h"
#include "mail/ui/frmMovQxEn.h"
#include "planning/ui/frmGemQXOpExp.h"
#include "planning/ui/frmGemQXOpsA.h"
#include "planning/ui/frmGemQXOpsf.h"
#include "planning/ui/frmGemQXPvFx.h"
#include "planning/ui/frmGemQXPva.h"
#include "planning/ui/frmGemQXRC.h"
#include "platform/Shell.h"
#include "purchasing/ui/frmCeiQXCCt.h"
#include "purchasing/ui/frmCeiQXCRc.h"
#include "purchasing/ui/frmCeiQXOcaAco.h"
#include "purchasing/ui/frmCeiQxBxsAtu.h"
#include "stockparams/ui/frmGemQXItemCop.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "stockparams/ui/frmTabConPi.h"
#include "virtualstock/ui/frmGemQXAlo.h"
#include "virtualstock/ui/frmGemQXEst.h"
#include "virtualstock/ui/frmGemQXOC.h"
#include "virtualstock/ui/frmGemQXPV.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QWindow>

namespace {

// A screen as the keys leave it: whether it unloaded, and which help documents opened.
class ScreenKeys : public MainWindowFixture {
protected:
    void SetUp() override
    {
        Shell::install([this](const QString&, const QStringList& arguments) {
            opened << arguments.value(0);
            return true;
        });
    }
    void TearDown() override
    {
        Shell::install({});
        MainWindowFixture::TearDown();
    }

    // The main window, and a help document for every function of the menu. The user is
    // a buyer with a change request, so that the buyer's screen stays open.
    void start()
    {
        startMainWindow(QSize(1280, 1024));
        MakeAnaABuyerWithAChangeRequest(db);
        QDir(folder.path()).mkdir(QStringLiteral("HELP"));
        for (const QString& item : ScreenCatalogItems()) {
            QFile doc(folder.filePath(QStringLiteral("HELP/%1.TXT").arg(MenuHelpContext(item))));
            ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
        }
    }

    // The key on the control that has the screen's focus, as the user presses it.
    static void press(QWidget* screen, Qt::Key key)
    {
        QWidget* target = screen->focusWidget();
        if (!target) {
            for (QWidget* w : screen->findChildren<QWidget*>())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                    target = w;
                    break;
                }
        }
        if (!target)
            target = screen;
        target->setFocus();
        QTest::keyClick(target, key);
        QCoreApplication::processEvents();
    }

    // F1, then Esc, on the screen; the help documents opened by F1 and whether Esc
    // unloaded the screen.
    struct Answer {
        QStringList help;
        bool closed = false;
    };
    Answer answer(QWidget* screen)
    {
        Answer a;
        QPointer<QWidget> alive = screen;
        bool unloaded = false;
        if (auto* s = qobject_cast<Screen*>(screen))
            QObject::connect(s, &Screen::unloaded, s, [&unloaded] { unloaded = true; });
        opened.clear();
        press(screen, Qt::Key_F1);
        a.help = opened;
        if (alive && alive->isVisible())
            press(screen, Qt::Key_Escape);
        a.closed = unloaded || !alive || !alive->isVisible();
        return a;
    }

    QStringList opened;
};

// Whether the frame the window shows in has a close, minimise or maximise box or a
// window menu.
bool ShowsControlBox(QWidget* window)
{
    const Qt::WindowFlags flags = ScreenFrame(window)->windowFlags();
    if (!(flags & Qt::CustomizeWindowHint))
        return true;
    return flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                    Qt::WindowSystemMenuHint);
}

// ---------------------------------------------------------------------------------
// The screens of the menu: which offer help on F1, which have a control box. None
// closes on Esc.

struct MenuKeys {
    const char* item;
    bool help;
    bool controlBox = true;
};

const MenuKeys kMenuScreens[] = {
    {"mnuTabAmb", false},        {"mnuGemQXItem", true},     {"mnuGemQXPSt", true},      {"mnuGemQXPro", true, false},
    {"mnuGemQXAnP", true},       {"mnuGemQXCob", true, false},      {"mnuGemQXAnv", true},      {"mnuGemQXAvv", true},
    {"mnuGemQXEeg", true},       {"mnuMovEmlEn", false},     {"mnuConEMLGer", false},    {"mnuCeiQXOca", false},
    {"mnuCeiQXLoc", true},       {"mnuCeiQXBxs", true},      {"mnuCeiQXApd", true},      {"mnuCeiQXRCs", true},
    {"mnuCeiQXFreteXML", true},  {"mnuCeiQXFrD", true},      {"mnuCeiQXTDesp", true},    {"mnuCeiQXNdf", true},
    {"mnuCeiQXNdfC", true},      {"mnuCeiQXNdft", true},     {"mnuGemQXEstRec", true},   {"mnuGemQXEstTtp", true},
    {"mnuGemQXEstTtl", true},    {"mnuGemQXEstEst", true},   {"mnuGemQXPrc", true},      {"mnuGemQXResLlc", true},
    {"mnuGemQXPrd", true},       {"mnuGemQXPre", true},      {"mnuGemQXMep", true},      {"mnuGemQXDRc", true},
    {"mnuGemQXDOc", true},       {"mnuGemQXMsa", true},      {"mnuGemQXObs", true},      {"mnuWmsQXLcp", true},
    {"mnuCeiQXEst", true},       {"mnuCeiQXEtt", true},      {"mnuCeiQXEfp", true},      {"mnuCeiQXPFr", true},
    {"mnuTabQXFun", true},       {"mnuTabQXPer", true},      {"mnuTabQXPerEmp", true},   {"mnuTabQXImp", true},
    {"mnuTabQXImpEmail", true},  {"mnuConTabCon", true},     {"mnuGridCNoti", false},    {"mnuTabQXConPer", true},
    {"mnuGridConFun", false},
};

void PrintTo(const MenuKeys& k, std::ostream* os) { *os << k.item; }

TEST(ScreenKeysTable, EveryScreenOfTheMenuIsInTheTable)
{
    QStringList table;
    for (const MenuKeys& k : kMenuScreens)
        table << QString::fromLatin1(k.item);
    table.sort();
    EXPECT_EQ(table, ScreenCatalogItems());
}

class MenuScreenKeys : public ScreenKeys, public ::testing::WithParamInterface<MenuKeys> {};

TEST_P(MenuScreenKeys, F1AndEscAsTheScreenHasThem)
{
    const MenuKeys& k = GetParam();
    const QString item = QString::fromLatin1(k.item);
    start();
    QAction* action = MainWindow()->menuItem(item);
    ASSERT_NE(action, nullptr);
    action->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(MainWindow()->area()->activeSubWindow(), nullptr);
    QWidget* screen = MainWindow()->area()->activeSubWindow()->widget();
    ASSERT_TRUE(screen->isVisible()) << "boxes: " << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(ShowsControlBox(screen), k.controlBox);
    const Answer a = answer(screen);
    const QStringList help = k.help ? QStringList{folder.filePath(QStringLiteral("HELP/%1.TXT").arg(MenuHelpContext(item)))}
                                    : QStringList();
    EXPECT_EQ(a.help, help);
    EXPECT_FALSE(a.closed) << "Esc closed the screen";
    EXPECT_TRUE(MainWindow()->isMenuItemChecked(item) || a.closed);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuScreenKeys, ::testing::ValuesIn(kMenuScreens),
                         [](const ::testing::TestParamInfo<MenuKeys>& info) { return std::string(info.param.item); });

// ---------------------------------------------------------------------------------
// Child screens and dialogs, opened from a caller screen in the main window: none
// offers help; those marked close on Esc (a drill-down menu then gives its caller
// back); those marked have no control box.

const QString kKeysItem = QStringLiteral("03.101.0457").leftJustified(16, u' ');

using ChildOpener = std::function<QWidget*(ScreenKeys&, CallerScreen*)>;

struct ChildKeys {
    const char* name;
    bool escCloses;
    bool controlBox;
    ChildOpener open;
};

void PrintTo(const ChildKeys& k, std::ostream* os) { *os << k.name; }

template <typename T>
QWidget* ItemDetail(CallerScreen* caller)
{
    auto* screen = MakeItemDetail<T>(kKeysItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
    ShowChildForCaller(caller, screen);
    QCoreApplication::processEvents();
    return screen;
}

const ChildKeys kChildren[] = {
    {"frmTabConPi", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         return OpenStockParameterView(caller, kKeysItem, kLongItemDescription);
     }},
    {"frmGemQXItemParam", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* { return OpenStockParameterEditor(caller, kKeysItem); }},
    {"frmGemQXItemCop", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         return OpenStockParameterCopy(caller, QStringLiteral("CadItens"), kKeysItem, kLongItemDescription,
                                       QStringLiteral("N"), QStringLiteral("PC"));
     }},
    {"frmGemQXAlo", false, false, [](ScreenKeys&, CallerScreen* caller) { return ItemDetail<frmGemQXAlo>(caller); }},
    {"frmGemQXOC", true, false, [](ScreenKeys&, CallerScreen* caller) { return ItemDetail<frmGemQXOC>(caller); }},
    {"frmGemQXPV", true, false, [](ScreenKeys&, CallerScreen* caller) { return ItemDetail<frmGemQXPV>(caller); }},
    {"frmGemQXEst", true, false, [](ScreenKeys&, CallerScreen* caller) { return ItemDetail<frmGemQXEst>(caller); }},
    {"frmGemQXRC", false, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         return OpenRequisitionRegister(caller, kKeysItem, kLongItemDescription);
     }},
    {"frmGemQXOpsf", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         return OpenProductionOrders(caller, kKeysItem, kLongItemDescription);
     }},
    {"frmGemQXOpExp", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         frmGemQXOpsf* orders = OpenProductionOrders(caller, kKeysItem, kLongItemDescription);
         QCoreApplication::processEvents();
         orders->openGeneration();
         QCoreApplication::processEvents();
         return orders->generationScreen();
     }},
    {"frmGemQXOpsA", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* allocations = static_cast<ItemDetailScreen*>(ItemDetail<frmGemQXAlo>(caller));
         auto* screen = new frmGemQXOpsA(allocations);
         ShowChildWindow(screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXPva", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* deliveries = static_cast<frmGemQXPV*>(ItemDetail<frmGemQXPV>(caller));
         auto* screen = MakeDeliveryDateChange(deliveries);
         ShowChildWindow(screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmGemQXPvFx", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* deliveries = static_cast<frmGemQXPV*>(ItemDetail<frmGemQXPV>(caller));
         auto* screen = MakeDeliveryRangeChange(deliveries);
         ShowChildWindow(screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmCeiQXCRc", true, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* child = new frmCeiQXCRc({caller, QStringLiteral("frmCeiQXRCs"), kKeysItem, kLongItemDescription, QString()});
         ShowChildForCaller(caller, child);
         QCoreApplication::processEvents();
         return child;
     }},
    {"frmCeiQXCCt", true, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* child = new frmCeiQXCCt(
             {caller, QStringLiteral("frmCeiQXRCs"), kKeysItem, kLongItemDescription, QStringLiteral("PC ")});
         ShowChildForCaller(caller, child);
         QCoreApplication::processEvents();
         return child;
     }},
    {"frmCeiQXOcaAco", false, true,
     [](ScreenKeys&, CallerScreen*) -> QWidget* {
         ContactNoteHandOff h;
         h.responsible = UserId;
         h.responsibleName = QStringLiteral("Ana");
         h.ddmmyyyy = QStringLiteral("10052024");
         h.hhmmss = QStringLiteral("093000");
         h.subject = QStringLiteral("OC: 0000000100/01/01");
         h.supplierType = QStringLiteral("F");
         h.supplierCode = QStringLiteral("00015");
         auto* notes = new frmCeiQXOcaAco(h);
         ShowChildWindow(notes);
         QCoreApplication::processEvents();
         return notes;
     }},
    {"frmCeiQxBxsAtu", false, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         ChangeRequestHandOff h;
         h.caller = caller;
         h.PChaveRel = QStringLiteral("N");
         h.SChaveRel = QStringLiteral("0000000100");
         h.TChaveRel = QStringLiteral("01");
         h.QChaveRel = QStringLiteral("01");
         h.RChaveRel = QStringLiteral("20250310");
         h.VChaveRel = QStringLiteral("01");
         h.UChaveRel = QStringLiteral("B1");
         caller->setEnabled(false);
         auto* dialog = new frmCeiQxBxsAtu(h);
         ShowChildWindow(dialog);
         QCoreApplication::processEvents();
         return dialog;
     }},
    {"frmMovQxEn", false, true,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* compose = new frmMovQxEn(caller);
         compose->txtPara->setText(QStringLiteral("ana@horizonte.com.br"));
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         return compose;
     }},
    {"frmMovEMLCx", false, true,
     [](ScreenKeys&, CallerScreen*) -> QWidget* {
         auto* compose = new frmMovEMLEn;
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         auto* book = new frmMovEMLCx(compose);
         ShowChildWindow(book);
         QCoreApplication::processEvents();
         return book;
     }},
    {"frmMovQxCx", false, true,
     [](ScreenKeys&, CallerScreen*) -> QWidget* {
         auto* compose = new frmMovEMLEn;
         ShowChildWindow(compose);
         QCoreApplication::processEvents();
         auto* book = new frmMovQxCx(compose);
         ShowChildWindow(book);
         QCoreApplication::processEvents();
         return book;
     }},
    {"frmTabExpGrid", false, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         QWidget* dialog = OpenGridExport(caller);
         QCoreApplication::processEvents();
         return dialog;
     }},
    {"frmGridSel3", true, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         return OpenGridSel3(caller, {kKeysItem, kLongItemDescription, QStringLiteral("01")});
     }},
    {"frmGridSel", true, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         return OpenGridSel(caller, {kKeysItem, kLongItemDescription, QStringLiteral("01")});
     }},
};

class ChildScreenKeys : public ScreenKeys, public ::testing::WithParamInterface<ChildKeys> {};

TEST_P(ChildScreenKeys, F1AndEscAsTheScreenHasThem)
{
    const ChildKeys& k = GetParam();
    start();
    auto* caller = new CallerScreen;
    QPointer<CallerScreen> callerAlive = caller;
    ShowChildWindow(caller);
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    QWidget* child = k.open(*this, caller);
    ASSERT_NE(child, nullptr) << k.name << " did not open; boxes " << boxes.texts().join(u'|').toStdString();
    ASSERT_TRUE(child->isVisible());
    EXPECT_EQ(ShowsControlBox(child), k.controlBox);
    const Answer a = answer(child);
    EXPECT_EQ(a.help, QStringList());
    EXPECT_EQ(a.closed, k.escCloses);
    // A drill-down menu closed without a choice gives its caller back.
    if (a.closed && callerAlive && QByteArray(k.name).startsWith("frmGridSel")) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(callerAlive->isEnabled()) << k.name << " left its caller disabled";
    }
}

INSTANTIATE_TEST_SUITE_P(Children, ChildScreenKeys, ::testing::ValuesIn(kChildren),
                         [](const ::testing::TestParamInfo<ChildKeys>& info) { return std::string(info.param.name); });


// ---------------------------------------------------------------------------------
// The focus each screen opens with, once its opening steps (and a load they start)
// have run: where the screen puts it, else on the first stop of its tab order. A key
// typed at once, given to the active window as the keyboard gives it, reaches that
// control: a text box shows it.

// What a typed key did to the control it reached: a text box holds the character.
void ExpectTypedKeyLandsIn(QWidget* screen, const QString& focused)
{
    QWidget* control = QApplication::focusWidget();
    const bool text = qobject_cast<QLineEdit*>(control) ||
                      (qobject_cast<QComboBox*>(control) && static_cast<QComboBox*>(control)->isEditable());
    QWidget* reached = TypedKeyReaches(text ? Qt::Key_7 : Qt::Key_X);
    ASSERT_NE(reached, nullptr) << "the key reached no control";
    EXPECT_EQ(screen->isAncestorOf(reached) ? ControlName(reached) : QStringLiteral("-"), focused);
    if (auto* box = qobject_cast<QLineEdit*>(reached)) {
        EXPECT_TRUE(box->text().contains(u'7')) << box->text().toStdString();
    } else if (auto* combo = qobject_cast<QComboBox*>(reached); combo && combo->isEditable()) {
        EXPECT_TRUE(combo->currentText().contains(u'7')) << combo->currentText().toStdString();
    }
}

// Every screen of the menu and every child screen and dialog of the tables above, with
// the control that has the focus once it stands open.
const std::pair<const char*, const char*> kOpeningFocus[] = {
    {"mnuTabAmb", "chkAmbTelas \"Organiza telas automaticamente\""},
    {"mnuGemQXItem", "txtCódigoItem"},
    {"mnuGemQXPSt", "txtFuncao"},
    {"mnuGemQXPro", "txtCódigo"},
    {"mnuGemQXAnP", "txtFamiliaInicial"},
    {"mnuGemQXCob", "txtFamiliaInicial"},
    {"mnuGemQXAnv", "txtFamiliaInicial"},
    {"mnuGemQXAvv", "txtPedidoInicial"},
    {"mnuGemQXEeg", "OptTipoFamilia_0 \"de Vendas\""},
    {"mnuMovEmlEn", "txtPara"},
    {"mnuConEMLGer", "txtInicial"},
    {"mnuCeiQXOca", "txtTipoOCInicial"},
    {"mnuCeiQXLoc", "txtCompradorInicial"},
    {"mnuCeiQXBxs", "optData0 \"Solicitação\""},
    {"mnuCeiQXApd", "txtMatriculaInicial"},
    {"mnuCeiQXRCs", "txtInicial"},
    {"mnuCeiQXFreteXML", "Dir1"},
    {"mnuCeiQXFrD", "txtEmpresa"},
    {"mnuCeiQXTDesp", "txtCódigo"},
    {"mnuCeiQXNdf", "txtEmpresaInicial"},
    {"mnuCeiQXNdfC", "txtEmpresaInicial"},
    {"mnuCeiQXNdft", "txtCódigoEmpresa"},
    {"mnuGemQXEstRec", "txtFamiliaInicial"},
    {"mnuGemQXEstTtp", "optTipo_0 \"Consumo\""},
    {"mnuGemQXEstTtl", "optTipo_0 \"Genérico\""},
    {"mnuGemQXEstEst", "optOpçãoEmp_0 \"Ano Atual\""},
    {"mnuGemQXPrc", "optDias_0 \"Média Histórica\""},
    {"mnuGemQXResLlc", "OptTipoFamilia_0 \"de Vendas\""},
    {"mnuGemQXPrd", "optDias_0 \"Média Histórica\""},
    {"mnuGemQXPre", "optDias_0 \"Média Histórica\""},
    {"mnuGemQXMep", "txtFamiliaInicial"},
    {"mnuGemQXDRc", "txtInicial"},
    {"mnuGemQXDOc", "txtInicial"},
    {"mnuGemQXMsa", "txtFamiliaInicial"},
    {"mnuGemQXObs", "txtFamiliaInicial"},
    {"mnuWmsQXLcp", "txtLocalInicial"},
    {"mnuCeiQXEst", "txtEntregaInicial"},
    {"mnuCeiQXEtt", "OptResumo_0 \"Tipo de OC\""},
    {"mnuCeiQXEfp", "txtCódigoEmpresaInicial"},
    {"mnuCeiQXPFr", "txtCódigoEmpresaInicial"},
    {"mnuTabQXFun", "txtCódigo"},
    {"mnuTabQXPer", "txtMatricula"},
    {"mnuTabQXPerEmp", "txtMatricula"},
    {"mnuTabQXImp", "txtLocalAnexos"},
    {"mnuTabQXImpEmail", "txtLocalEmails"},
    {"mnuConTabCon", "txtMatriculaInicial"},
    {"mnuGridCNoti", "cmdConsultar \"Consultar\""},
    {"mnuTabQXConPer", "txtEmpresaInicial"},
    {"mnuGridConFun", "txtFuncaoInicial"},
    // Child screens and dialogs: a screen that loads as a control gets the focus ends its
    // load where its steps put the focus, or on that control.
    {"frmTabConPi", "cmdFim \"Fim\""},
    {"frmGemQXItemParam", "txtEstoqueMinimo"},
    {"frmGemQXItemCop", "optParam \"Códigos de Itens\""},
    {"frmGemQXAlo", "grdconsulta"},
    {"frmGemQXOC", "grdconsulta"},
    {"frmGemQXPV", "grdconsulta"},
    {"frmGemQXEst", "grdconsulta"},
    {"frmGemQXRC", "txtRC"},
    {"frmGemQXOpsf", "txtOP"},
    {"frmGemQXOpExp", "txtAplicação"},
    {"frmGemQXOpsA", "txtDataInicio"},
    {"frmGemQXPva", "cmdFim \"Voltar\""},
    {"frmGemQXPvFx", "txtInicial"},
    {"frmCeiQXCRc", "grdconsulta"},
    {"frmCeiQXCCt", "grdconsulta"},
    {"frmCeiQXOcaAco", "txtContato"},
    {"frmCeiQxBxsAtu", "cmdLimpar \"Limpar\""},
    {"frmMovQxEn", "txtAssunto"},
    {"frmMovEMLCx", "grdconsulta"},
    {"frmMovQxCx", "grdconsulta"},
    {"frmTabExpGrid", "txtArqLog"},
    {"frmGridSel3", "cmdAlteraRC \"Requisição de Compra\""},
    {"frmGridSel", "cmdConsultaRC \"Requisição de Compra\""},
    {"frmCeiQXOcaDet", "grdconsultaT"},
    {"frmGemQXOpFx", "txtInicial"},
    {"frmCeiQXFrDd", "txtCodigoDesp"},
    {"frmTabQXPerCop", "txtMatriculaInicial"},
    {"frmGEMQXGraf", "grpConsulta > QChartView"},
};

QString OpeningFocusOf(const char* screen)
{
    for (const auto& [name, focus] : kOpeningFocus)
        if (qstrcmp(name, screen) == 0)
            return QString::fromUtf8(focus);
    return QStringLiteral("(not in the table)");
}

TEST_P(MenuScreenKeys, OpensWithTheFocusWhereATypedKeyLands)
{
    const MenuKeys& k = GetParam();
    start();
    MainWindow()->menuItem(QString::fromLatin1(k.item))->trigger();
    ProcessEventsAndWhatTheyPost();
    ASSERT_NE(MainWindow()->area()->activeSubWindow(), nullptr);
    QWidget* screen = MainWindow()->area()->activeSubWindow()->widget();
    EXPECT_EQ(FocusedControl(screen), OpeningFocusOf(k.item));
    ExpectTypedKeyLandsIn(screen, OpeningFocusOf(k.item));
}

// Tab from the opening focus, as the keyboard sends it: every stop is a control of the
// screen that takes keys (never the screen itself, its frame or another window), and
// the round comes back to where it began.
void ExpectTabGoesRoundTheControls(QWidget* screen)
{
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first && screen->isAncestorOf(first));
    QStringList stops;
    for (int i = 0; i < 80; ++i) {
        TypedKeyReaches(Qt::Key_Tab);
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at && at != screen && screen->isAncestorOf(at) && at->isVisible() && at->isEnabled())
            << "Tab after " << stops.join(u' ').toStdString() << " reached "
            << (at ? (screen->isAncestorOf(at) || at == screen ? at->objectName() : QStringLiteral("another window"))
                   : QStringLiteral("nothing"))
                   .toStdString();
        if (at == first)
            return;
        stops << ControlName(at);
    }
    ADD_FAILURE() << "Tab never came back: " << stops.join(u' ').toStdString();
}

TEST_P(MenuScreenKeys, TabGoesRoundTheControlsThatTakeKeys)
{
    const MenuKeys& k = GetParam();
    start();
    // Another screen stands open behind: Tab stays in the active one.
    MainWindow()->menuItem(QStringLiteral("mnuGemQXAnv"))->trigger();
    ProcessEventsAndWhatTheyPost();
    MainWindow()->menuItem(QString::fromLatin1(k.item))->trigger();
    ProcessEventsAndWhatTheyPost();
    ASSERT_NE(MainWindow()->area()->activeSubWindow(), nullptr);
    ExpectTabGoesRoundTheControls(MainWindow()->area()->activeSubWindow()->widget());
}

// The child opened from a caller screen, once its opening steps have run: the focus as
// the table has it, a typed key landing there and, where Esc closes the child, Esc typed
// at once closing it.
void ExpectChildOpensReadyForKeys(ScreenKeys& test, const ChildKeys& k)
{
    auto* caller = new CallerScreen;
    ShowChildWindow(caller);
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    QPointer<QWidget> child = k.open(test, caller);
    ASSERT_NE(child, nullptr);
    ProcessEventsAndWhatTheyPost();
    EXPECT_EQ(FocusedControl(child), OpeningFocusOf(k.name));
    ExpectTypedKeyLandsIn(child, OpeningFocusOf(k.name));
    if (k.escCloses) {
        TypedKeyReaches(Qt::Key_Escape);
        EXPECT_TRUE(!child || !child->isVisible()) << "Esc typed at once left it open";
    }
}

// The child opened from a caller screen and Tab gone round it.
void ExpectTabGoesRoundTheChild(ScreenKeys& test, const ChildKeys& k)
{
    auto* caller = new CallerScreen;
    ShowChildWindow(caller);
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    QWidget* child = k.open(test, caller);
    ASSERT_NE(child, nullptr);
    ProcessEventsAndWhatTheyPost();
    ExpectTabGoesRoundTheControls(child);
}

TEST_P(ChildScreenKeys, TabGoesRoundTheControlsThatTakeKeys)
{
    start();
    ExpectTabGoesRoundTheChild(*this, GetParam());
}

TEST_P(ChildScreenKeys, OpensWithTheFocusWhereATypedKeyLands)
{
    start();
    ExpectChildOpensReadyForKeys(*this, GetParam());
}

// Child screens the tables above leave out, opened as their callers open them.
const ChildKeys kMoreChildren[] = {
    {"frmCeiQXOcaDet", false, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         LateInstalmentHandOff h;
         h.caller = caller;
         h.MChaveRel = QStringLiteral("F");
         h.NChaveRel = QStringLiteral("00015");
         h.OChaveRel = QStringLiteral("N");
         h.PChaveRel = QStringLiteral("0000000100");
         h.QChaveRel = QStringLiteral("01");
         h.SChaveRel = kKeysItem;
         h.TChaveRel = QStringLiteral("01");
         auto* detail = new frmCeiQXOcaDet(h);
         ShowChildForCaller(caller, detail);
         QCoreApplication::processEvents();
         return detail;
     }},
    {"frmGemQXOpFx", false, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         auto* allocations = static_cast<ItemDetailScreen*>(ItemDetail<frmGemQXAlo>(caller));
         auto* screen = new frmGemQXOpFx(allocations);
         ShowChildWindow(screen);
         QCoreApplication::processEvents();
         return screen;
     }},
    {"frmCeiQXFrDd", false, false,
     [](ScreenKeys&, CallerScreen*) -> QWidget* {
         auto* document = new frmCeiQXFrD;
         ShowChildWindow(document);
         QCoreApplication::processEvents();
         QWidget* lines = OpenExpenseLines(document);
         QCoreApplication::processEvents();
         return lines;
     }},
    {"frmTabQXPerCop", false, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         QWidget* copy = OpenAuthorisationCopy(caller, QStringLiteral("ANA"), QStringLiteral("Ana"));
         QCoreApplication::processEvents();
         return copy;
     }},
    {"frmGEMQXGraf", true, false,
     [](ScreenKeys&, CallerScreen* caller) -> QWidget* {
         // A ranking of three families, their shares in columns 5 and 9.
         caller->grid->setCols(10);
         for (int r = 1; r < 3; ++r) {
             caller->grid->setTextMatrix(r, 0, QStringLiteral("FAM%1").arg(r));
             caller->grid->setTextMatrix(r, 5, QStringLiteral("%1,00 %").arg(60 - 20 * r));
             caller->grid->setTextMatrix(r, 9, QStringLiteral("%1").arg(60 - 20 * r));
         }
         QWidget* graph = OpenRankingGraph(caller, QStringLiteral("ABC Movimentação por Família de Materiais"));
         QCoreApplication::processEvents();
         return graph;
     }},
};

class MoreChildScreenKeys : public ChildScreenKeys {};

TEST_P(MoreChildScreenKeys, OpensWithTheFocusWhereATypedKeyLands)
{
    start();
    ExpectChildOpensReadyForKeys(*this, GetParam());
}

TEST_P(MoreChildScreenKeys, TabGoesRoundTheControlsThatTakeKeys)
{
    start();
    ExpectTabGoesRoundTheChild(*this, GetParam());
}

INSTANTIATE_TEST_SUITE_P(MoreChildren, MoreChildScreenKeys, ::testing::ValuesIn(kMoreChildren),
                         [](const ::testing::TestParamInfo<ChildKeys>& info) { return std::string(info.param.name); });


// The requisitions and quotations of an item, opened from the open-requisitions screen
// through its drill-down menu as the user does: each loads as its "&Limpar" gets the
// focus and ends the load with the focus on its list, also when the main window comes
// back only after the load; Esc typed at once closes it and gives the open requisitions
// back with the focus on their "&Consultar".
TEST_F(ScreenKeys, TheRequisitionScreensOfAnItemEndTheirLoadReadyForEsc)
{
    start();
    db.exec(QStringLiteral(
        "INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) VALUES ('01', 'CARLA MENDES');"
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE) VALUES"
        " ('01.001.0001     ', 'PARAFUSO SEXTAVADO', 'UN ', 'FIX       ');"
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES"
        " ('01', 'MATRIZ  ', '01.001.0001     ', 'C');"
        "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO,"
        " ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_MATR_EMISS, ARCCD_NRO_PARCELAS, ARCCD_REQUISITANTE,"
        " ARCCD_COMPRADOR, ARCCD_UM) VALUES ('01', 'MATRIZ  ', 'RC1       ', '01.001.0001     ',"
        " 'MANUTENCAO     ', '20250310', '00000000', 'ANA            ', 1, 'PRODUCAO       ', '01', 'UN ')"));
    InsertRequisitionInstalment(db, "RC1", "01", "20250401", 10, 4);
    MainWindow()->menuItem(QStringLiteral("mnuCeiQXRCs"))->trigger();
    ProcessEventsAndWhatTheyPost();
    auto* requisitions = qobject_cast<frmCeiQXRCs*>(MainWindow()->area()->activeSubWindow()->widget());
    ASSERT_NE(requisitions, nullptr);
    click(requisitions->cmdConsultar);
    ASSERT_EQ(requisitions->grdconsulta->textMatrix(1, 0).trimmed(), QStringLiteral("RC1"));

    int written = 0;
    for (const auto& [button, screen] : {std::pair{"cmdConsultaRC", "frmCeiQXCRc"}, {"cmdCotacao", "frmCeiQXCCt"}}) {
        SCOPED_TRACE(screen);
        DoubleClickCell(*requisitions->grdconsulta, 1, 0);
        ProcessEventsAndWhatTheyPost();
        auto* menu = qobject_cast<QWidget*>(QApplication::activeWindow());
        ASSERT_TRUE(menu && menu->objectName() == u"frmGridSel");
        click(menu->findChild<QPushButton*>(QString::fromLatin1(button)));
        ProcessEventsAndWhatTheyPost();
        // The menu's window has gone; a window manager activates the main window again,
        // which reads nothing again: a requisition written meanwhile stays out of the list.
        db.exec(QStringLiteral("INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM,"
                               " ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_NRO_PARCELAS, ARCCD_COMPRADOR, ARCCD_UM)"
                               " VALUES ('01', 'MATRIZ  ', 'RN%1       ', '01.001.0001     ', '20250311', '00000000',"
                               " 1, '01', 'UN ')")
                    .arg(++written));
        InsertRequisitionInstalment(db, QByteArray("RN" + QByteArray::number(written)).constData(), "01", "20250402",
                                    3, 0);
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        ProcessEventsAndWhatTheyPost();
        QPointer<QWidget> child = ActiveChildWindow();
        ASSERT_TRUE(child && child->objectName() == QLatin1String(screen));
        EXPECT_EQ(FocusedControl(child), QStringLiteral("grdconsulta"));
        const auto* grid = child->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
        if (child->objectName() == u"frmCeiQXCRc") {
            EXPECT_EQ(Column(*grid, 0), QStringList{QStringLiteral("RC1       ")}) << "read again on the activation";
        }
        EXPECT_FALSE(requisitions->isEnabled());

        TypedKeyReaches(Qt::Key_Escape);
        ProcessEventsAndWhatTheyPost();
        EXPECT_TRUE(!child || !child->isVisible()) << "Esc typed at once left it open";
        EXPECT_EQ(ReturnedScreenOf(requisitions).active, true);
        EXPECT_EQ(FocusedControl(requisitions), QStringLiteral("cmdConsultar \"Consultar\""));
    }
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

}  // namespace
