// The access keys of every screen, as the user presses them in it: every screen of the
// menu and every child screen, each letter its shown controls carry that the main
// window's menu bar carries too (T, M, W, C, A, E, J, ?, V, S), pressed once and twice
// as the window system brings it (Alt down, the letter, Alt up). Each press acts on the
// control the letter belongs to (the first of the screen's tab order that carries it): a
// button is pressed, a label's box takes the focus; a disabled button stays unpressed.
// Each letter is pressed once more with its control the other way round (a disabled one
// enabled, an enabled one disabled), and a letter two controls of one screen show is
// walked too, whether the menu bar has it or not.
// No press opens a menu of the menu bar, and "&Volta", "&Sair" and "C&alculadora" never
// run; no key is left to Qt's turns. The same in the dialogs that stand in windows of their
// own in front of the main window. The letters are read from each screen as it opens,
// so a caption added later is walked too. What the pressed buttons then do is each
// screen's own (their tests); here they only count the presses, and the screen stays as
// it opened. The menu bar's letters a screen does not carry still open its menus, and
// F10 and Alt alone reach it; a window of its own in front of the main window keeps
// every letter from the menu bar. (The presses with the buttons doing what they do are
// in the address book's and the change-request closing's own tests.)
#include "MainWindowFixture.h"
#include "tests/support/BuyerUser.h"
#include "app/ui/ScreenCatalog.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmBuscaCFT.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "dialogs/ui/frmGEMQXGraf.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "admin/ui/frmTabQXPerCop.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXFrDd.h"
#include "mail/ui/AddressBook.h"
#include "mail/ui/frmMovEMLEn.h"
#include "mail/ui/frmMovQxEn.h"
#include "planning/ui/frmGemQXOpExp.h"
#include "planning/ui/frmGemQXOpFx.h"
#include "planning/ui/frmGemQXOpsA.h"
#include "planning/ui/frmGemQXOpsf.h"
#include "planning/ui/frmGemQXPvFx.h"
#include "planning/ui/frmGemQXPva.h"
#include "planning/ui/frmGemQXRC.h"
#include "platform/Shell.h"
#include "platform/ui/AccessKeys.h"
#include "purchasing/ui/frmCeiQXCCt.h"
#include "purchasing/ui/frmCeiQXCRc.h"
#include "purchasing/ui/frmCeiQXOcaAco.h"
#include "purchasing/ui/frmCeiQXOcaDet.h"
#include "purchasing/ui/frmCeiQxBxsAtu.h"
#include "stockparams/ui/frmGemQXItemCop.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "stockparams/ui/frmTabConPi.h"
#include "tests/support/QtPrint.h"
#include "virtualstock/ui/frmGemQXAlo.h"
#include "virtualstock/ui/frmGemQXEst.h"
#include "virtualstock/ui/frmGemQXOC.h"
#include "virtualstock/ui/frmGemQXPV.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace ScreenAccessKeysTests {

// Counts the keys Qt hands out by turns: a shortcut event marked as one of two owners'.
class TurnWatch : public QObject {
public:
    TurnWatch() { qApp->installEventFilter(this); }
    ~TurnWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->isAmbiguous())
            ++turns;
        return false;
    }
    int turns = 0;
};

// What the main window's menu bar did: the menus it opened and its own items that ran.
struct MenuBarWatch {
    QStringList opened;
    QStringList ran;

    void watch(QMenuBar* bar)
    {
        for (QAction* a : bar->actions()) {
            if (auto* menu = a->menu<QMenu*>())
                QObject::connect(menu, &QMenu::aboutToShow, menu, [this, a] { opened << a->text(); });
            else
                QObject::connect(a, &QAction::triggered, a, [this, a] { ran << a->text(); });
        }
    }
};

// The letters of the main window's menu bar.
QList<Qt::Key> MenuBarLetters()
{
    QList<Qt::Key> letters;
    for (QAction* a : MainWindow()->menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        if (!mnemonic.isEmpty())
            letters << mnemonic[0].key();
    }
    return letters;
}

QString LetterName(Qt::Key key) { return QKeySequence(key | Qt::AltModifier).toString(); }

QString ControlName(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    if (w->objectName().isEmpty())
        return QString::fromLatin1(w->metaObject()->className());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return w->objectName() + QStringLiteral(" \"") + b->text() + u'"';
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return w->objectName() + QStringLiteral(" \"") + l->text() + u'"';
    return w->objectName();
}

class ScreenAccessKeys : public MainWindowFixture {
protected:
    void SetUp() override
    {
        Shell::install([this](const QString& program, const QStringList&) {
            started << program;
            return true;
        });
    }
    void TearDown() override
    {
        Shell::install({});
        MainWindowFixture::TearDown();
    }

    // The main window, with a buyer's change request so that the buyer's screen stays
    // open.
    void start()
    {
        startMainWindow(QSize(1280, 1024));
        ProgramEndSeam::install([this] { ++ends; });
        MakeAnaABuyerWithAChangeRequest(db);
        bar.watch(MainWindow()->menuBar());
    }

    // Alt and the letter, as the window system brings them to the window the screen
    // stands in.
    static void press(QWidget* screen, Qt::Key letter)
    {
        QTest::keyClick(screen->window()->windowHandle(), letter, Qt::AltModifier);
    }

    // The screen's letters that the menu bar carries too, and any letter two of its
    // controls show: each pressed twice with the screen as it opened and once more with
    // the control the other way round (enabled or disabled). A button's own handlers
    // are set aside for the walk, so that each press can be counted on the screen as it
    // opened. Gives "letter control" for each letter walked.
    QStringList walk(QWidget* screen)
    {
        QStringList walked;
        const QList<Qt::Key> barLetters = MenuBarLetters();
        const QList<AccessKey> keys = AccessKeysOf(screen);
        QList<Qt::Key> done;
        const auto owners = [&keys](Qt::Key letter) {
            return std::count_if(keys.cbegin(), keys.cend(), [letter](const AccessKey& k) { return k.key == letter; });
        };
        // A letter two controls of the screen show is walked too, menu bar's or not: the
        // first of the tab order has it.
        for (const AccessKey& owner : keys) {
            if ((!barLetters.contains(owner.key) && owners(owner.key) < 2) || done.contains(owner.key))
                continue;
            done << owner.key;
            SCOPED_TRACE((screen->objectName() + u' ' + LetterName(owner.key) + u' ' + ControlName(owner.control))
                             .toStdString());
            // Every control with the letter counts its presses; the first one's must come.
            QHash<QAbstractButton*, int> presses;
            for (const AccessKey& k : keys) {
                if (k.key != owner.key)
                    continue;
                auto* button = qobject_cast<QAbstractButton*>(k.control);
                if (auto* label = qobject_cast<QLabel*>(k.control))
                    button = qobject_cast<QAbstractButton*>(label->buddy());
                if (!button)
                    continue;
                for (const char* signal : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))})
                    QObject::disconnect(button, signal, nullptr, nullptr);
                presses.insert(button, 0);
                QObject::connect(button, &QAbstractButton::clicked, button, [&presses, button] { ++presses[button]; });
            }
            auto* label = qobject_cast<QLabel*>(owner.control);
            QWidget* box = label ? label->buddy() : nullptr;
            auto* button = qobject_cast<QAbstractButton*>(box ? box : owner.control);
            const auto enabled = [&owner, box] { return owner.control->isEnabled() && (!box || box->isEnabled()); };
            const bool enabledAtOpen = enabled();
            walked << LetterName(owner.key) + u' ' + ControlName(owner.control) +
                          (enabledAtOpen ? QString() : QStringLiteral(" disabled"));
            for (const AccessKey& k : keys) {
                if (k.key == owner.key && k.control != owner.control)
                    walked.last() += QStringLiteral(" before ") + ControlName(k.control);
            }
            // Twice as the screen opened, then once more with the control the other way
            // round: disabled, its letter stays the screen's and does nothing; enabled, it
            // acts. Then as it was.
            const bool controlWas = !owner.control->testAttribute(Qt::WA_ForceDisabled);
            const bool boxWas = box && !box->testAttribute(Qt::WA_ForceDisabled);
            int expected = 0;
            for (int round = 1; round <= 3; ++round) {
                SCOPED_TRACE(round == 1   ? "first press"
                             : round == 2 ? "second press"
                                          : (enabledAtOpen ? "control disabled" : "control enabled"));
                if (round == 3) {
                    owner.control->setEnabled(!enabledAtOpen);
                    if (box)
                        box->setEnabled(!enabledAtOpen);
                    QCoreApplication::processEvents();
                }
                const bool acts = enabled();
                if (box && box->hasFocus()) {
                    // Away from the label's box, to see the press bring the focus back.
                    for (QWidget* w = box->nextInFocusChain(); w != box; w = w->nextInFocusChain()) {
                        if (screen->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                            w->isVisible()) {
                            w->setFocus();
                            break;
                        }
                    }
                    QCoreApplication::processEvents();
                }
                press(screen, owner.key);
                for (QAbstractButton* b : presses.keys())
                    EXPECT_TRUE(QTest::qWaitFor([b] { return !b->isDown(); }, 2000));
                QCoreApplication::processEvents();
                if (acts)
                    ++expected;
                for (auto it = presses.cbegin(); it != presses.cend(); ++it)
                    EXPECT_EQ(it.value(), it.key() == button ? expected : 0) << ControlName(it.key()).toStdString();
                if (box && acts && box->focusPolicy() != Qt::NoFocus) {
                    EXPECT_TRUE(box->hasFocus()) << ControlName(QApplication::focusWidget()).toStdString();
                }
                EXPECT_EQ(bar.opened, QStringList());
                EXPECT_EQ(bar.ran, QStringList());
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_EQ(started, QStringList());
                EXPECT_EQ(ends, 0);
                EXPECT_EQ(turns.turns, 0);
                EXPECT_TRUE(screen->isVisible());
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            }
            owner.control->setEnabled(controlWas);
            if (box)
                box->setEnabled(boxWas);
        }
        othersLeftAlone(screen, keys);
        return walked;
    }

    // The menu bar's letters the screen does not carry. In the main window each letter
    // of a menu opens that menu, and F10 and Alt alone reach the first one ("&Volta",
    // "&Sair" and "C&alculadora" would run: the platform's tests press those). A window
    // of its own in front of the main window keeps them all from the menu bar.
    void othersLeftAlone(QWidget* screen, const QList<AccessKey>& keys)
    {
        const bool inMain = screen->window() == MainWindow();
        // Each key from the screen's control that has the focus.
        const QPointer<QWidget> focused = QApplication::focusWidget();
        const auto refocus = [&focused] {
            if (focused)
                focused->setFocus();
            QCoreApplication::processEvents();
        };
        for (QAction* a : MainWindow()->menuBar()->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
            if (mnemonic.isEmpty())
                continue;
            const Qt::Key letter = mnemonic[0].key();
            if (std::any_of(keys.cbegin(), keys.cend(), [letter](const AccessKey& k) { return k.key == letter; }))
                continue;
            if (inMain && !a->menu())
                continue;
            SCOPED_TRACE((screen->objectName() + QStringLiteral(" not carried: ") + LetterName(letter)).toStdString());
            refocus();
            press(screen, letter);
            QCoreApplication::processEvents();
            EXPECT_EQ(bar.opened, inMain ? QStringList{a->text()} : QStringList());
            escapeMenus();
            EXPECT_EQ(bar.ran, QStringList());
            EXPECT_EQ(started, QStringList());
            EXPECT_EQ(ends, 0);
            EXPECT_TRUE(screen->isVisible());
            bar.opened.clear();
        }
        if (!inMain)
            return;
        const QString first = MainWindow()->menuBar()->actions().value(0)->text();
        {
            SCOPED_TRACE((screen->objectName() + QStringLiteral(" F10")).toStdString());
            refocus();
            QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_F10);
            QCoreApplication::processEvents();
            EXPECT_EQ(bar.opened, QStringList{first});
            escapeMenus();
            bar.opened.clear();
        }
        {
            // Alt alone, then Enter, as the window system brings them.
            SCOPED_TRACE((screen->objectName() + QStringLiteral(" Alt alone")).toStdString());
            refocus();
            QTest::keyPress(MainWindow()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(MainWindow()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
            EXPECT_TRUE(MainWindow()->menuBar()->hasFocus());
            QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(bar.opened, QStringList{first});
            escapeMenus();
            bar.opened.clear();
        }
        if (focused) {
            EXPECT_EQ(QApplication::focusWidget(), focused.data())
                << ControlName(QApplication::focusWidget()).toStdString();
        } else {
            RecordProperty("focus after the menu bar", ControlName(QApplication::focusWidget()).toStdString());
        }
        EXPECT_EQ(bar.ran, QStringList());
        EXPECT_EQ(started, QStringList());
        EXPECT_EQ(ends, 0);
        EXPECT_EQ(turns.turns, 0);
        EXPECT_TRUE(screen->isVisible());
    }

    // Out of the menu bar as the user leaves it: Esc closes the open menu, and Esc again
    // gives the focus back to where it was.
    static void escapeMenus()
    {
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (MainWindow()->menuBar()->hasFocus())
            QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_Escape);
        QCoreApplication::processEvents();
    }

    MenuBarWatch bar;
    TurnWatch turns;
    QStringList started;
    int ends = 0;
};

// ---------------------------------------------------------------------------------
// The screens of the menu.

class MenuScreenAccessKeys : public ScreenAccessKeys, public ::testing::WithParamInterface<QString> {};

TEST_P(MenuScreenAccessKeys, EachLetterTheMenuBarSharesActsOnTheScreensControlOnEveryPress)
{
    start();
    QAction* action = MainWindow()->menuItem(GetParam());
    ASSERT_NE(action, nullptr);
    action->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    ASSERT_NE(sub, nullptr) << "boxes: " << boxes.texts().join(u'|').toStdString();
    QWidget* screen = sub->widget();
    ASSERT_TRUE(screen->isVisible());
    RecordProperty("letters", walk(screen).join(u',').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuScreenAccessKeys, ::testing::ValuesIn(ScreenCatalogItems()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// ---------------------------------------------------------------------------------
// Child screens, each opened for a caller screen of the main window as its caller opens
// it; the drill-down menus stand in windows of their own.

const QString kItem = QStringLiteral("03.101.0457").leftJustified(16, u' ');

struct Child {
    const char* name;
    std::function<QWidget*(CallerScreen*)> open;
};

void PrintTo(const Child& c, std::ostream* os) { *os << c.name; }

template <typename T>
QWidget* ItemDetail(CallerScreen* caller)
{
    auto* screen = MakeItemDetail<T>(kItem, kLongItemDescription, QStringLiteral("frmGemQXAnv"));
    ShowChildForCaller(caller, screen);
    QCoreApplication::processEvents();
    return screen;
}

QWidget* Shown(QWidget* screen)
{
    ShowChildWindow(screen);
    QCoreApplication::processEvents();
    return screen;
}

// A screen of the menu, opened as the user opens it.
QWidget* MenuScreen(const QString& item)
{
    MainWindow()->menuItem(item)->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

const Child kChildren[] = {
    {"frmTabConPi", [](CallerScreen* c) -> QWidget* { return OpenStockParameterView(c, kItem, kLongItemDescription); }},
    {"frmGemQXItemParam", [](CallerScreen* c) -> QWidget* { return OpenStockParameterEditor(c, kItem); }},
    {"frmGemQXItemCop",
     [](CallerScreen* c) -> QWidget* {
         return OpenStockParameterCopy(c, QStringLiteral("CadItens"), kItem, kLongItemDescription, QStringLiteral("N"),
                                       QStringLiteral("PC"));
     }},
    {"frmGemQXAlo", [](CallerScreen* c) { return ItemDetail<frmGemQXAlo>(c); }},
    {"frmGemQXOC", [](CallerScreen* c) { return ItemDetail<frmGemQXOC>(c); }},
    {"frmGemQXPV", [](CallerScreen* c) { return ItemDetail<frmGemQXPV>(c); }},
    {"frmGemQXEst", [](CallerScreen* c) { return ItemDetail<frmGemQXEst>(c); }},
    {"frmGemQXRC", [](CallerScreen* c) -> QWidget* { return OpenRequisitionRegister(c, kItem, kLongItemDescription); }},
    {"frmGemQXOpsf", [](CallerScreen* c) -> QWidget* { return OpenProductionOrders(c, kItem, kLongItemDescription); }},
    {"frmGemQXOpExp",
     [](CallerScreen* c) -> QWidget* {
         frmGemQXOpsf* orders = OpenProductionOrders(c, kItem, kLongItemDescription);
         QCoreApplication::processEvents();
         orders->openGeneration();
         QCoreApplication::processEvents();
         return orders->generationScreen();
     }},
    {"frmGemQXOpsA",
     [](CallerScreen* c) -> QWidget* {
         return Shown(new frmGemQXOpsA(static_cast<ItemDetailScreen*>(ItemDetail<frmGemQXAlo>(c))));
     }},
    {"frmGemQXOpFx",
     [](CallerScreen* c) -> QWidget* {
         return Shown(new frmGemQXOpFx(static_cast<ItemDetailScreen*>(ItemDetail<frmGemQXAlo>(c))));
     }},
    {"frmGemQXPva",
     [](CallerScreen* c) -> QWidget* {
         return Shown(MakeDeliveryDateChange(static_cast<frmGemQXPV*>(ItemDetail<frmGemQXPV>(c))));
     }},
    {"frmGemQXPvFx",
     [](CallerScreen* c) -> QWidget* {
         return Shown(MakeDeliveryRangeChange(static_cast<frmGemQXPV*>(ItemDetail<frmGemQXPV>(c))));
     }},
    {"frmCeiQXCRc",
     [](CallerScreen* c) -> QWidget* {
         auto* child = new frmCeiQXCRc({c, QStringLiteral("frmCeiQXRCs"), kItem, kLongItemDescription, QString()});
         ShowChildForCaller(c, child);
         QCoreApplication::processEvents();
         return child;
     }},
    {"frmCeiQXCCt",
     [](CallerScreen* c) -> QWidget* {
         auto* child =
             new frmCeiQXCCt({c, QStringLiteral("frmCeiQXRCs"), kItem, kLongItemDescription, QStringLiteral("PC ")});
         ShowChildForCaller(c, child);
         QCoreApplication::processEvents();
         return child;
     }},
    {"frmCeiQXOcaDet",
     [](CallerScreen* c) -> QWidget* {
         LateInstalmentHandOff h;
         h.caller = c;
         h.MChaveRel = QStringLiteral("F");
         h.NChaveRel = QStringLiteral("00015");
         h.OChaveRel = QStringLiteral("N");
         h.PChaveRel = QStringLiteral("0000000100");
         h.QChaveRel = QStringLiteral("01");
         h.SChaveRel = kItem;
         h.TChaveRel = QStringLiteral("01");
         return Shown(new frmCeiQXOcaDet(h));
     }},
    {"frmCeiQXOcaAco",
     [](CallerScreen*) -> QWidget* {
         ContactNoteHandOff h;
         h.responsible = UserId;
         h.responsibleName = QStringLiteral("Ana");
         h.ddmmyyyy = QStringLiteral("10052024");
         h.hhmmss = QStringLiteral("093000");
         h.subject = QStringLiteral("OC: 0000000100/01/01");
         h.supplierType = QStringLiteral("F");
         h.supplierCode = QStringLiteral("00015");
         return Shown(new frmCeiQXOcaAco(h));
     }},
    {"frmCeiQxBxsAtu",
     [](CallerScreen* c) -> QWidget* {
         ChangeRequestHandOff h;
         h.caller = c;
         h.PChaveRel = QStringLiteral("N");
         h.SChaveRel = QStringLiteral("0000000100");
         h.TChaveRel = QStringLiteral("01");
         h.QChaveRel = QStringLiteral("01");
         h.RChaveRel = QStringLiteral("20250310");
         h.VChaveRel = QStringLiteral("01");
         h.UChaveRel = QStringLiteral("B1");
         c->setEnabled(false);
         return Shown(new frmCeiQxBxsAtu(h));
     }},
    {"frmCeiQXFrDd",
     [](CallerScreen*) -> QWidget* {
         auto* document = qobject_cast<frmCeiQXFrD*>(MenuScreen(QStringLiteral("mnuCeiQXFrD")));
         return document ? OpenExpenseLines(document) : nullptr;
     }},
    {"frmTabQXPerCop",
     [](CallerScreen* c) -> QWidget* { return OpenAuthorisationCopy(c, QStringLiteral("ANA"), QStringLiteral("Ana")); }},
    {"frmGEMQXGraf",
     [](CallerScreen* c) -> QWidget* {
         // A ranking's grid: the share in its tenth column.
         c->grid->setCols(10);
         for (int r = 1; r < c->grid->rows(); ++r)
             c->grid->setTextMatrix(r, 9, QStringLiteral("50,00"));
         return OpenRankingGraph(c, QStringLiteral("Ranking"));
     }},
    {"frmMovQxEn",
     [](CallerScreen* c) -> QWidget* {
         auto* compose = new frmMovQxEn(c);
         compose->txtPara->setText(QStringLiteral("ana@horizonte.com.br"));
         return Shown(compose);
     }},
    {"frmMovEMLCx",
     [](CallerScreen*) -> QWidget* {
         auto* compose = static_cast<frmMovEMLEn*>(Shown(new frmMovEMLEn));
         return Shown(new frmMovEMLCx(compose));
     }},
    {"frmMovQxCx",
     [](CallerScreen*) -> QWidget* {
         auto* compose = static_cast<frmMovEMLEn*>(Shown(new frmMovEMLEn));
         return Shown(new frmMovQxCx(compose));
     }},
    {"frmTabExpGrid",
     [](CallerScreen* c) -> QWidget* {
         QWidget* dialog = OpenGridExport(c);
         QCoreApplication::processEvents();
         return dialog;
     }},
    {"frmGridSel3",
     [](CallerScreen* c) -> QWidget* { return OpenGridSel3(c, {kItem, kLongItemDescription, QStringLiteral("01")}); }},
    {"frmGridSel",
     [](CallerScreen* c) -> QWidget* { return OpenGridSel(c, {kItem, kLongItemDescription, QStringLiteral("01")}); }},
};

class ChildScreenAccessKeys : public ScreenAccessKeys, public ::testing::WithParamInterface<Child> {};

TEST_P(ChildScreenAccessKeys, EachLetterTheMenuBarSharesActsOnTheScreensControlOnEveryPress)
{
    const Child& c = GetParam();
    start();
    auto* caller = new CallerScreen;
    ShowChildWindow(caller);
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    QWidget* child = c.open(caller);
    ASSERT_NE(child, nullptr) << c.name << " did not open; boxes " << boxes.texts().join(u'|').toStdString();
    QCoreApplication::processEvents();
    ASSERT_TRUE(child->isVisible());
    ASSERT_EQ(child->objectName(), QString::fromLatin1(c.name));
    if (child->isWindow()) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(child));
    }
    RecordProperty("letters", walk(child).join(u',').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Children, ChildScreenAccessKeys, ::testing::ValuesIn(kChildren),
                         [](const ::testing::TestParamInfo<Child>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------
// The dialogs a screen or the menu opens in front of the main window, which wait for
// their answer: walked while they wait.

struct Dialog {
    const char* name;
    std::function<void()> open;
    const char* objectName = nullptr;  // where it differs from the name (an accented letter)
};

void PrintTo(const Dialog& d, std::ostream* os) { *os << d.name; }

const QString kCompanies = QStringLiteral("SELECT EMPRESA AS Codigo, NOME AS Nome FROM VIEWEMPUNIDS");

const Dialog kDialogs[] = {
    {"frmConsTextoVar",
     [] { OpenTextViewer(QStringLiteral("Texto"), QStringLiteral("SELECT NOME FROM VIEWEMPUNIDS")); }},
    {"frmConsMovLocal",
     [] {
         OpenLotMovements(QStringLiteral("Lote"),
                          QStringLiteral("SELECT '01/03/2025 10:00' AS DATAMOV, '20250301100000' AS DATAMOVO,"
                                         " 'NF' AS Documento, '1' AS NUMERO, 1 AS QTDE FROM VIEWEMPUNIDS"),
                          QStringLiteral("1,000"));
     }},
    {"frmGridAll", [] { OpenCodeChooser(QStringLiteral("Empresas"), kCompanies); }},
    {"frmGridLogItem",
     [] {
         OpenItemLog(QStringLiteral("Log"),
                     QStringLiteral("SELECT ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao, ALOGI_Matricula FROM LOGALOGI"));
     }},
    {"frmBuscaItem", [] { OpenItemLookup(); }},
    {"frmBuscaCFT", [] { OpenPartnerLookup(); }},
    {"frmGridAplicacao", [] { OpenApplicationLookup(1); }, "frmGridAplicação"},
    {"frmSobre", [] { MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"))->trigger(); }},
};

class DialogAccessKeys : public ScreenAccessKeys, public ::testing::WithParamInterface<Dialog> {};

TEST_P(DialogAccessKeys, EachLetterTheMenuBarSharesActsOnTheDialogsControlOnEveryPress)
{
    const Dialog& d = GetParam();
    start();
    auto* caller = new CallerScreen;
    ShowChildWindow(caller);
    caller->txtData->setFocus();
    QCoreApplication::processEvents();
    QString shown;
    bool active = false;
    QStringList walked;
    QTimer::singleShot(0, caller, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        shown = dialog->objectName();
        active = QTest::qWaitForWindowActive(dialog);
        if (active)
            walked = walk(dialog);
        dialog->close();
    });
    d.open();
    EXPECT_EQ(shown, QString::fromUtf8(d.objectName ? d.objectName : d.name))
        << "boxes: " << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(active);
    RecordProperty("letters", walked.join(u',').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogAccessKeys, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<Dialog>& info) { return std::string(info.param.name); });

}  // namespace ScreenAccessKeysTests
