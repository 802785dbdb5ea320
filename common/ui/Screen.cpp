#include "common/ui/Screen.h"

#include "common/ui/ActiveWindow.h"
#include "common/ui/ApplicationFilters.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/EnterOnButtons.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/WholeInput.h"
#include "platform/ui/ApplicationFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>

namespace {

// The screens being destroyed. A screen's own part is gone before Qt deletes its
// controls, and deleting the control that has the focus sends it a FocusOut (and may
// send another control a FocusIn): an event filter or handler of the screen would then
// run on what is left of it. While any screen is being destroyed an application-wide
// filter, which sees every event before the controls' own filters, drops the focus
// events of its controls.
class DyingScreens : public QObject {
public:
    static DyingScreens& instance()
    {
        static QPointer<DyingScreens> screens;
        if (!screens)
            screens = new DyingScreens(qApp);
        return *screens;
    }

    void add(const QWidget* screen)
    {
        if (screens_.isEmpty())
            qApp->installEventFilter(this);
        screens_.insert(screen);
    }
    void remove(const QWidget* screen)
    {
        screens_.remove(screen);
        if (screens_.isEmpty())
            qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::FocusAboutToChange:
            break;
        default:
            return false;
        }
        if (!watched->isWidgetType())
            return false;
        for (const QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget())
            if (screens_.contains(w))
                return true;
        return false;
    }

private:
    using QObject::QObject;
    QSet<const QWidget*> screens_;
};

// The screen's last child: deleted after every control, it ends the screen's entry.
class DyingScreenEnd : public QObject {
public:
    explicit DyingScreenEnd(QWidget* screen) : QObject(screen), screen_(screen) {}
    ~DyingScreenEnd() override { DyingScreens::instance().remove(screen_); }

private:
    const QWidget* screen_;
};

// Keeps every action away from the windows a modal box or dialog stands in front of.
// The window system's input never reaches them, but other ways do: a screen reader's
// press of a button (an animated click, ended by a timer the modal loop runs), a close
// asked by a handler or a timer running in that loop, a menu or list a screen reader
// opens (its "show menu") or a stale handler pops up, a drop. A screen closed there is
// deleted before the loop gives back to the code that opened the box, which then runs on
// what is left of it; a popup open there takes every key and click the box waits for.
class ModalGuard : public QObject {
public:
    using QObject::QObject;
    static void install()
    {
        static QPointer<ModalGuard> guard;
        InstallApplicationFilter(guard);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (passing_ || !watched->isWidgetType())
            return false;
        if (!accessibilityAhead_) {
            // The first widget's first event comes once Qt has set up its own accessible
            // interfaces, and before anything asked for one of this widget's.
            accessibilityAhead_ = true;
            InstallBlockedInputAccessibility();
        }
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::Close:
            // A popup closes whatever stands in front of it: it is how Qt closes one.
            if (w->windowType() == Qt::Popup || !BlockedByModalWindow(w) || MainWindowClosing())
                return false;
            e->ignore();
            return true;
        case QEvent::Show:
            // A popup is judged by what opened it (a completion list by its box): one
            // of a window in front shows, one of a window behind the box does not.
            if (w->windowType() == Qt::Popup && BlockedByModalWindow(w))
                refusePopup(w);
            return false;
        case QEvent::Timer: {
            // A button held down by an animated click comes up when its timer fires and
            // clicks: it comes up here with its signals held back, so the click does
            // nothing.
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (!button || !button->isDown() || !BlockedByModalWindow(button))
                return false;
            const QSignalBlocker quiet(button);
            passing_ = true;
            QCoreApplication::sendEvent(button, e);
            passing_ = false;
            return true;
        }
        default:
            // Qt keeps the window system's keys and clicks away from a blocked window, but
            // not a drag, composed text, or what is sent to the widget itself. What is
            // behind the box is judged as Qt judges it: a popup open in front (a
            // completion list, a combo box's list, a menu of the dialog) takes every key
            // and click while it is open, and belongs to the window that opened it.
            if (!IsUserInputEvent(e->type()) || !BlockedByModalWindow(w))
                return false;
            e->ignore();
            return true;
        }
    }

private:
    // A menu or list of a window behind the box, being shown: Qt is past the point of
    // refusing it, so it never reaches the screen and closes as soon as the message loop
    // runs, as a click outside it would close it (a menu's exec() returns no choice).
    static void refusePopup(QWidget* popup)
    {
        popup->setAttribute(Qt::WA_DontShowOnScreen);
        QMetaObject::invokeMethod(
            popup,
            [popup] {
                popup->close();
                popup->setAttribute(Qt::WA_DontShowOnScreen, false);
            },
            Qt::QueuedConnection);
    }

    bool passing_ = false;
    bool accessibilityAhead_ = false;
};

}  // namespace

namespace {
// The window `ActiveProgram` names. Only compared, never followed: a window forgets
// itself before it is gone.
const QWidget* activeProgramWindow = nullptr;
}  // namespace

void NoteActiveProgram(const QWidget* window)
{
    activeProgramWindow = window;
    ActiveProgram = window->objectName();
    ActiveProgramTitle = window->windowTitle();
}

void ForgetActiveProgram(const QWidget* window)
{
    if (window != activeProgramWindow)
        return;
    // A screen that closes is still the main window's active child: the next one the
    // main window activates names itself.
    const auto* next = qobject_cast<const Screen*>(ActiveChildWindow());
    if (next && next != window && next->isVisible()) {
        NoteActiveProgram(next);
        return;
    }
    activeProgramWindow = nullptr;
    ActiveProgram.clear();
    ActiveProgramTitle.clear();
}

void InstallModalGuard() { ModalGuard::install(); }

Screen::Screen(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    InstallApplicationFilters();
}

Screen::~Screen()
{
    ForgetActiveProgram(this);
    if (!qApp)
        return;
    DyingScreens::instance().add(this);
    new DyingScreenEnd(this);
}

QString Screen::sessionCaption(const QString& title, CaptionCompany company)
{
    const QString name = company == CaptionCompany::ShortName ? CompanyShortName : CompanyName.left(15);
    return title + QStringLiteral(" - ") + UserId.trimmed() + QStringLiteral(" (") + name + QStringLiteral(") - ") +
           GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void Screen::setSessionCaption(const QString& title, CaptionCompany company)
{
    setWindowTitle(sessionCaption(title, company));
}

void Screen::activateScreen()
{
    NoteActiveProgram(this);
    if (rescalePending_ && RescaleForm(this))
        rescalePending_ = false;
    emit activated();
}

bool Screen::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && isWindow())
        activateScreen();
    // A screen that takes the focus itself (a refused field hands it the focus first) is
    // read out by its caption, in the main window's area as on its own, unless it has a
    // name of its own.
    if (e->type() == QEvent::WindowTitleChange && (accessibleName().isEmpty() || accessibleName() == titleAsName_)) {
        titleAsName_ = windowTitle();
        setAccessibleName(titleAsName_);
    }
    return QWidget::event(e);
}

void Screen::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted()) {
        ForgetActiveProgram(this);
        emit unloaded();
    }
}

void Screen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && escapeCloses_) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

namespace {
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* parent, std::function<bool(QKeyEvent*)> handler) : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress)
            return handler_(static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    std::function<bool(QKeyEvent*)> handler_;
};

class FocusFilter : public QObject {
public:
    FocusFilter(QWidget* control, QString hint) : QObject(control), control_(control), hint_(std::move(hint)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            FieldGotFocus(control_, hint_);
        else if (e->type() == QEvent::FocusOut)
            FieldLostFocus(control_);
        return false;
    }

private:
    QWidget* control_;
    QString hint_;
};
}  // namespace

void OnKey(QWidget* field, std::function<bool(QKeyEvent*)> handler)
{
    field->installEventFilter(new KeyFilter(field, std::move(handler)));
}

void OnEnter(QWidget* field, std::function<void()> handler)
{
    OnKey(field, [h = std::move(handler)](QKeyEvent* k) {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        h();
        return true;
    });
}

void OnFocusHint(QWidget* control, const QString& hint)
{
    control->installEventFilter(new FocusFilter(control, hint));
}
