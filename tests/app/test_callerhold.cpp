// A screen waiting for a window it opened (HoldCallerFor), in the main window as the
// program runs it, with a screen in miniature whose first box reopens its key when the
// focus enters it (as a maintenance screen's key does) and whose "&Alterar" reads its
// lines again when it gets the focus with the marker set (as the freight document's
// does).
//
// The return: whatever the child did and however it went (its own button, its frame's
// close box, a close of its frame, its deletion; while another window was the active
// one, so that the main window's activation comes after; with the waiting screen
// minimised meanwhile), the screen comes back active with the focus where it says (and
// that control's "gets the focus" run once), or, when it names none, where the focus
// was when it began to wait, as a window's focus comes back; the key box never sees a
// focus it was not meant to get.
//
// The wait: while a screen waits for a child that waits in its turn, asking it to close
// brings the last of them forward.
#include "SignInFixture.h"

#include "common/ui/CallerHold.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"
#include "tests/support/UserInput.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The waiting screen in miniature.
class KeyedScreen : public Screen {
public:
    KeyedScreen() : Screen(QStringLiteral("frmChaveado"))
    {
        setWindowTitle(QStringLiteral("Chaveado"));
        auto* layout = new QVBoxLayout(this);
        txtChave = new QLineEdit(this);
        txtChave->setObjectName(QStringLiteral("txtChave"));
        txtPChave = new QLineEdit(this);
        txtPChave->setObjectName(QStringLiteral("txtPChave"));
        txtPChave->hide();
        cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"));
        cmdAbrir = CommandButton(this, u"cmdAbrir", QStringLiteral("&Abrir"));
        cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"));
        for (QWidget* w : std::initializer_list<QWidget*>{txtChave, txtPChave, cmdAlterar, cmdAbrir, cmdFim})
            layout->addWidget(w);
        SetTabChain({txtChave, cmdAlterar, cmdAbrir, cmdFim});
        // Entering the key reopens it: the edit button goes off.
        OnGotFocus(txtChave, [this] {
            ++keyEntries;
            cmdAlterar->setEnabled(false);
        });
        cmdAlterar->installEventFilter(this);
        connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
        resize(300, 200);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == cmdAlterar && e->type() == QEvent::FocusIn && txtPChave->text() == u"S") {
            txtPChave->setText(QStringLiteral("N"));
            ++reloads;
        }
        return Screen::eventFilter(watched, e);
    }

    QLineEdit* txtChave;
    QLineEdit* txtPChave;
    QPushButton* cmdAlterar;
    QPushButton* cmdAbrir;
    QPushButton* cmdFim;
    int keyEntries = 0;
    int reloads = 0;
};

// A child: a box and its "&Voltar".
class ChildScreen : public Screen {
public:
    ChildScreen() : Screen(QStringLiteral("frmFilho"))
    {
        setWindowTitle(QStringLiteral("Filho"));
        setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(this);
        txtValor = new QLineEdit(this);
        txtValor->setObjectName(QStringLiteral("txtValor"));
        cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"));
        layout->addWidget(txtValor);
        layout->addWidget(cmdFim);
        connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
        resize(240, 120);
    }
    QLineEdit* txtValor;
    QPushButton* cmdFim;
};

enum class Back { Button, CloseBox, FrameClose, Deleted };
enum class Focus { Alterar, None, Disabled };

struct ReturnCase {
    Focus focus;
    Back back;
    bool elsewhere = false;  // another window active as the child goes
    bool minimised = false;  // the waiting screen minimised meanwhile
};

const char* BackName(Back b)
{
    switch (b) {
    case Back::Button: return "Button";
    case Back::CloseBox: return "CloseBox";
    case Back::FrameClose: return "FrameClose";
    case Back::Deleted: return "Deleted";
    }
    return "?";
}
const char* FocusName(Focus f)
{
    switch (f) {
    case Focus::Alterar: return "Alterar";
    case Focus::None: return "WhereItWas";
    case Focus::Disabled: return "DisabledControl";
    }
    return "?";
}

void PrintTo(const ReturnCase& c, std::ostream* os)
{
    *os << FocusName(c.focus) << ' ' << BackName(c.back) << (c.elsewhere ? " from elsewhere" : "")
        << (c.minimised ? " minimised" : "");
}

class CallerHolds : public SignedInAtMainWindow {
protected:
    void SetUp() override
    {
        SignedInAtMainWindow::SetUp();
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        caller = new KeyedScreen;
        ShowChildWindow(caller);
        QCoreApplication::processEvents();
        // The key confirmed (the screen opened with the focus in it), the user on
        // "&Abrir", which opens the child.
        caller->cmdAbrir->setFocus(Qt::TabFocusReason);
        caller->cmdAlterar->setEnabled(true);
        QCoreApplication::processEvents();
        caller->keyEntries = 0;
    }
    QMdiArea* area() const { return MainWindow()->area(); }
    // A child for the caller, held as the case says, shown and active.
    ChildScreen* openChild(Focus focus)
    {
        auto* child = new ChildScreen;
        CallerReturn back;
        if (focus != Focus::None) {
            back.write = [this] { caller->txtPChave->setText(QStringLiteral("S")); };
            back.focus = FocusOn(caller->cmdAlterar);
        }
        if (focus == Focus::Disabled)
            back.write = [this] { caller->cmdAlterar->setEnabled(false); };
        HoldCallerFor(caller, child, QString(), back);
        ShowChildWindow(child);
        QCoreApplication::processEvents();
        return child;
    }

    QPointer<KeyedScreen> caller;
};

class CallerReturns : public CallerHolds, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(CallerReturns, TheFocusGoesWhereTheCallerSaysAndNoActivationChoosesAnotherControl)
{
    const ReturnCase& c = GetParam();
    QPointer<ChildScreen> child = openChild(c.focus);
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_EQ(ActiveChildWindow(), child.data());
    if (c.minimised) {
        ScreenFrame(caller)->showMinimized();
        QCoreApplication::processEvents();
    }
    child->txtValor->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(child->txtValor, QStringLiteral("12"));
    QWidget other;
    if (c.elsewhere) {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }
    switch (c.back) {
    case Back::Button:
        click(child->cmdFim);
        break;
    case Back::CloseBox:
        AskToClose(child, CloseWay::CloseBox);
        break;
    case Back::FrameClose:
        AskToClose(child, CloseWay::FrameClose);
        break;
    case Back::Deleted:
        delete ScreenFrame(child);
        break;
    }
    if (c.elsewhere) {
        other.hide();
        MainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    }
    QTest::qWait(50);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(child);
    ASSERT_TRUE(caller);
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_FALSE(ScreenFrame(caller)->isMinimized());

    const bool entry = c.focus == Focus::Alterar;
    const ReturnedScreen back = ReturnedScreenOf(caller);
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.focus, entry ? QStringLiteral("cmdAlterar") : QStringLiteral("cmdAbrir"));
    EXPECT_EQ(caller->keyEntries, 0);
    EXPECT_EQ(caller->reloads, entry ? 1 : 0);
    EXPECT_EQ(caller->txtPChave->text(), entry ? QStringLiteral("N") : QString());
    EXPECT_EQ(caller->cmdAlterar->isEnabled(), c.focus != Focus::Disabled);
    EXPECT_EQ(ends, 0);
}

std::vector<ReturnCase> returnCases()
{
    std::vector<ReturnCase> cases;
    for (Focus focus : {Focus::Alterar, Focus::None, Focus::Disabled})
        for (Back back : {Back::Button, Back::CloseBox, Back::FrameClose, Back::Deleted})
            cases.push_back({focus, back});
    for (Focus focus : {Focus::Alterar, Focus::None}) {
        cases.push_back({focus, Back::Button, true});
        cases.push_back({focus, Back::FrameClose, true});
        cases.push_back({focus, Back::Button, false, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, CallerReturns, ::testing::ValuesIn(returnCases()),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) {
                             return std::string(FocusName(info.param.focus)) + "_" + BackName(info.param.back) +
                                    (info.param.elsewhere ? "_FromElsewhere" : "") +
                                    (info.param.minimised ? "_Minimised" : "");
                         });

// A screen waiting for two windows at once (a drill-down's child and the menu it came
// from, say) comes back once, when the second closes, and each window's return counts,
// whichever closes first: each write reads its own window as that window closes, both
// reloads run once, in the order the windows closed, and the focus goes where the window
// that closed last says. Only the return of the window released last used to run.
class TwoWaits : public CallerHolds, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoWaits, EveryWindowsReturnRunsWhicheverClosesLast)
{
    const bool firstClosesFirst = GetParam();
    QStringList written;
    QStringList reloaded;
    const auto returnOf = [&written, &reloaded](ChildScreen* child, QWidget* focus) {
        const QString name = child->txtValor->text();
        return CallerReturn{.write = [&written, child = QPointer<ChildScreen>(child)] {
                                written << (child ? child->txtValor->text() : QStringLiteral("(fechada)"));
                            },
                            .focus = FocusOn(focus),
                            .reload = [&reloaded, name] { reloaded << name; }};
    };
    auto* first = new ChildScreen;
    first->txtValor->setText(QStringLiteral("primeira"));
    auto* second = new ChildScreen;
    second->txtValor->setText(QStringLiteral("segunda"));
    HoldCallerFor(caller, first, QString(), returnOf(first, caller->cmdAlterar));
    HoldCallerFor(caller, second, QString(), returnOf(second, caller->cmdFim));
    ShowChildWindow(first);
    ShowChildWindow(second);
    QCoreApplication::processEvents();

    ChildScreen* closesFirst = firstClosesFirst ? first : second;
    ChildScreen* closesLast = firstClosesFirst ? second : first;
    const QString firstName = closesFirst->txtValor->text();
    const QString lastName = closesLast->txtValor->text();
    const QString lastFocus = firstClosesFirst ? QStringLiteral("cmdFim") : QStringLiteral("cmdAlterar");
    click(closesFirst->cmdFim);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_EQ(written, QStringList{firstName});
    EXPECT_EQ(reloaded, QStringList());

    closesLast->setFocus();
    click(closesLast->cmdFim);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(caller);
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(written, QStringList({firstName, lastName}));
    EXPECT_EQ(reloaded, QStringList({firstName, lastName}));
    const ReturnedScreen back = ReturnedScreenOf(caller);
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.focus, lastFocus);
    EXPECT_EQ(caller->keyEntries, 0);
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoWaits, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "OpenedFirstClosesFirst" : "OpenedLastClosesFirst");
});

// A screen waiting for a child that waits for a child of its own: asked to close every
// way, it stays, and the last of them comes forward; the end of the program closes all
// three.
class CallerChains : public CallerHolds, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(CallerChains, AskedToCloseTheFirstOfAChainBringsTheLastForward)
{
    const CloseWay way = GetParam();
    QPointer<ChildScreen> child = openChild(Focus::Alterar);
    auto* grandChild = new ChildScreen;
    HoldCallerFor(child, grandChild);
    ShowChildWindow(grandChild);
    QCoreApplication::processEvents();
    QPointer<ChildScreen> last = grandChild;

    AskToClose(caller, way, MainWindow()->menuItem(QStringLiteral("mnuJan"))->menu());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(caller);
    ASSERT_TRUE(child);
    ASSERT_TRUE(last);
    EXPECT_EQ(ActiveChildWindow(), last.data());
    EXPECT_EQ(area()->subWindowList(QMdiArea::StackingOrder).last(), ScreenFrame(last));
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_FALSE(child->isEnabled());

    MainWindow()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(caller);
    EXPECT_FALSE(child);
    EXPECT_FALSE(last);
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, CallerChains, ::testing::ValuesIn(kFrameCloseWays),
                         [](const ::testing::TestParamInfo<CloseWay>& info) { return CloseWayName(info.param); });

}  // namespace
