// The keys every screen answers as the user presses them in it, and the boxes of its
// window: F1 opens the help document of the screen's function only on the screens
// that offer help, Esc closes only the child screens and dialogs that close on it (on
// every other screen the two keys leave the screen open as it was), and a window made
// without a control box shows no close, minimise or maximise box and no window menu.
// Every screen of the menu, through the screen catalogue (a screen added later must be
// placed in the table), and the child screens and dialogs opened from a caller screen.
#include "MainWindowFixture.h"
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

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>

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
        db.exec(QStringLiteral(
            "UPDATE GRLAMATR SET AMATR_CMPR = 'B1' WHERE AMATR_MATRICULA = 'ANA';"
            "INSERT INTO REGALTOC (CODIGOEMP, CODIGOUNIDADE, TipoOC, OC, Linha, Parcela, DataContAnt, DataContAtu, "
            " Comprador, DataSolicita, DataRegistro) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01', "
            " '20250310', '20250320', 'B1', TO_DATE('01032025','DDMMYYYY'), TO_DATE('01032025','DDMMYYYY'))"));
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

}  // namespace
