#include "common/ui/CallerHold.h"

#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <utility>

namespace {

const QString kName = QStringLiteral("qxCallerHold");

// The hold of one caller, a child object of it: gone with the caller.
class CallerHold : public QObject {
public:
    static CallerHold* of(const Screen* caller)
    {
        // Found by name: a class without its own meta-object is not told apart by a cast.
        return dynamic_cast<CallerHold*>(caller->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly));
    }

    explicit CallerHold(Screen* caller) : QObject(caller), caller_(caller)
    {
        setObjectName(kName);
        // Closed (by the end of the program) while it waits, the caller gives its menu
        // items back at once.
        connect(caller, &Screen::unloaded, this, [this] { callerGone(); });
        // A close asked of it while it waits is refused here, before the screen's own
        // close handling (which may already release what it holds) sees it; a screen
        // shown as a window of its own is watched for its activation here too.
        caller->installEventFilter(this);
        frame_ = ScreenFrame(caller);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame_.data()))
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { keepAwaitedInFront(); });
    }
    ~CallerHold() override
    {
        // The caller deleted without its close: its items come back all the same.
        for (const QString& item : std::as_const(items_))
            SetMenuItemEnabled(item, true);
    }

    void add(QWidget* awaited, const QString& item, CallerReturn back)
    {
        if (!disabled_)
            take();
        if (!item.isEmpty()) {
            items_.insert(item);
            SetMenuItemEnabled(item, false);
        }
        auto wait = std::make_shared<Wait>(Wait{awaited, std::move(back)});
        waits_.append(wait);
        // Whichever comes first: its close, the end of a dialog, its deletion.
        const auto closed = [this, wait] { release(wait); };
        if (auto* screen = qobject_cast<Screen*>(awaited))
            connect(screen, &Screen::unloaded, this, closed);
        if (auto* dialog = qobject_cast<QDialog*>(awaited))
            connect(dialog, &QDialog::finished, this, closed);
        connect(awaited, &QObject::destroyed, this, closed);
    }

    bool holding() const { return !waits_.isEmpty(); }

    // The window in front of everything the caller waits for: what it waits for, or,
    // when that is a screen waiting in its turn, what that one waits for.
    QWidget* frontmost() const
    {
        QWidget* awaited = nullptr;
        for (const auto& w : std::as_const(waits_))
            if (w->awaited && w->awaited->isVisible())
                awaited = w->awaited;
        if (auto* screen = qobject_cast<Screen*>(awaited)) {
            const CallerHold* next = of(screen);
            if (QWidget* further = next && next->holding() ? next->frontmost() : nullptr)
                return further;
        }
        return awaited;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == caller_ && e->type() == QEvent::Close) {
            // The end of the program closes it with the rest; nothing else does while
            // it waits.
            if (!holding() || MainWindowClosing())
                return false;
            e->ignore();
            keepAwaitedInFront();
            return true;
        }
        if (watched == frame_ && e->type() == QEvent::WindowActivate)
            keepAwaitedInFront();
        return false;
    }

private:
    struct Wait {
        QPointer<QWidget> awaited;
        CallerReturn back;
    };

    static bool canTakeFocus(const QWidget* caller, const QWidget* control)
    {
        return control && control->isEnabled() && caller->isAncestorOf(control) && control->isVisibleTo(caller) &&
               control->focusPolicy() != Qt::NoFocus;
    }

    // Disabled, but looking as it did: the disabled colours of the screen become its
    // active ones, and the controls that were disabled already keep the colours they
    // had. In the main window's area the control that had the focus leaves it for the
    // caller's frame as it does when its window is left, so that coming back to it is
    // no new entry into it.
    void take()
    {
        had_ = caller_->focusWidget();
        QWidget* frame = ScreenFrame(caller_);
        maximised_ = frame != caller_ && frame->isMaximized();
        const QWidget* focused = QApplication::focusWidget();
        if (frame != caller_ && focused && caller_->isAncestorOf(focused))
            frame->setFocus(Qt::ActiveWindowFocusReason);
        greyed_.clear();
        for (QWidget* w : caller_->findChildren<QWidget*>())
            if (w->testAttribute(Qt::WA_ForceDisabled))
                greyed_.append({w, w->palette(), w->testAttribute(Qt::WA_SetPalette)});
        ownPalette_ = caller_->testAttribute(Qt::WA_SetPalette);
        palette_ = caller_->palette();
        QPalette alive = palette_;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            alive.setBrush(QPalette::Disabled, r, palette_.brush(QPalette::Active, r));
        }
        caller_->setPalette(alive);
        for (const Greyed& g : std::as_const(greyed_)) {
            // Its disabled colours set as its own, so the screen's no longer reach it.
            QPalette grey = g.own ? g.palette : QPalette();
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto r = QPalette::ColorRole(role);
                grey.setBrush(QPalette::Disabled, r, g.palette.brush(QPalette::Disabled, r));
            }
            g.widget->setPalette(grey);
        }
        caller_->setEnabled(false);
        disabled_ = true;
    }

    void give()
    {
        if (disabled_) {
            caller_->setEnabled(true);
            caller_->setPalette(ownPalette_ ? palette_ : QPalette());
            for (const Greyed& g : std::as_const(greyed_))
                if (g.widget)
                    g.widget->setPalette(g.own ? g.palette : QPalette());
            greyed_.clear();
            disabled_ = false;
        }
        for (const QString& item : std::as_const(items_))
            SetMenuItemEnabled(item, true);
        items_.clear();
    }

    // Each window's return is the caller's, whichever closes last: its write runs as that
    // window closes, while it is there to be read; the rest waits for the last one.
    void release(const std::shared_ptr<Wait>& wait)
    {
        if (!waits_.removeOne(wait))
            return;
        if (MainWindowClosing()) {
            returns_.clear();
            if (waits_.isEmpty())
                give();
            return;
        }
        if (wait->back.write)
            wait->back.write();
        returns_.append(wait->back);
        if (!waits_.isEmpty())
            return;
        comeBack(std::exchange(returns_, {}));
    }

    // The focus goes where the return of the window that closed last says, or, when that
    // control cannot take it, where an earlier return says; the reloads run in the order
    // their windows closed.
    void comeBack(const QList<CallerReturn>& returns)
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(ScreenFrame(caller_));
        // Shown again while it is still disabled: the frame's activation chooses no
        // control. A caller that was maximised when it began to wait is maximised again,
        // whatever restored it meanwhile (the cascade a child asks for as it opens).
        if (sub && maximised_ && !sub->isMaximized())
            sub->showMaximized();
        else if (sub && sub->isMinimized())
            sub->showNormal();
        give();
        QWidget* target = nullptr;
        for (auto back = returns.crbegin(); back != returns.crend() && !canTakeFocus(caller_, target); ++back)
            target = back->focus ? back->focus() : nullptr;
        const bool entry = canTakeFocus(caller_, target);
        if (!entry)
            target = canTakeFocus(caller_, had_) ? had_.data() : caller_;
        const Qt::FocusReason reason = entry ? Qt::OtherFocusReason : Qt::ActiveWindowFocusReason;
        if (target->isActiveWindow()) {
            // The focus activates the caller's frame in the main window's area.
            target->setFocus(reason);
        } else {
            // Its window is not the active one: the control is made the one the window's
            // activation gives the focus to, and the window is asked for.
            if (sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            target->setFocus(reason);
            ScreenFrame(caller_)->activateWindow();
        }
        if (sub)
            sub->raise();
        else
            caller_->raise();
        // From the message loop: the window's close is over before anything the reload
        // shows.
        for (const CallerReturn& back : returns)
            if (back.reload)
                QTimer::singleShot(0, this, [reload = back.reload] {
                    if (!MainWindowEnding())
                        reload();
                });
    }

    void callerGone()
    {
        // A screen kept after its close (not deleted with it) is whole again when shown.
        waits_.clear();
        returns_.clear();
        give();
    }

    // The caller activated, or asked to close, while it waits: what it waits for comes
    // forward again, once the activation or the click that got here is over.
    void keepAwaitedInFront()
    {
        if (waits_.isEmpty() || pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            QWidget* awaited = frontmost();
            if (!awaited)
                return;
            QWidget* frame = ScreenFrame(awaited);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
                if (sub->isMinimized())
                    sub->showNormal();
                if (QMdiArea* area = sub->mdiArea())
                    area->setActiveSubWindow(sub);
                sub->raise();
            } else {
                frame->raise();
                frame->activateWindow();
            }
        });
    }

    struct Greyed {
        QPointer<QWidget> widget;
        QPalette palette;
        bool own;
    };

    Screen* caller_;
    QPointer<QWidget> frame_;
    QList<std::shared_ptr<Wait>> waits_;
    // The returns of the windows closed while another still held the caller.
    QList<CallerReturn> returns_;
    QSet<QString> items_;
    QList<Greyed> greyed_;
    QPalette palette_;
    QPointer<QWidget> had_;
    bool ownPalette_ = false;
    bool maximised_ = false;
    bool disabled_ = false;
    bool pending_ = false;
};

}  // namespace

std::function<QWidget*()> FocusOn(QWidget* control)
{
    return [control = QPointer<QWidget>(control)] { return control.data(); };
}

void HoldCallerFor(Screen* caller, QWidget* awaited, const QString& menuItem, CallerReturn back)
{
    if (!caller || !awaited)
        return;
    CallerHold* hold = CallerHold::of(caller);
    if (!hold)
        hold = new CallerHold(caller);
    hold->add(awaited, menuItem, std::move(back));
}

bool IsCallerHeld(const Screen* caller)
{
    const CallerHold* hold = caller ? CallerHold::of(caller) : nullptr;
    return hold && hold->holding();
}
