#include "common/ui/CallerHold.h"

#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"

#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QTimer>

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
        // Closed first, the caller gives its menu items back at once.
        connect(caller, &Screen::unloaded, this, [this] { callerGone(); });
        frame_ = ScreenFrame(caller);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame_.data()))
            connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { keepAwaitedInFront(); });
        else
            frame_->installEventFilter(this);
    }
    ~CallerHold() override
    {
        // The caller deleted without its close: its items come back all the same.
        for (const QString& item : std::as_const(items_))
            SetMenuItemEnabled(item, true);
    }

    void add(QWidget* awaited, const QString& item, std::function<void()> onReturn)
    {
        if (waits_.isEmpty())
            take();
        if (!item.isEmpty()) {
            items_.insert(item);
            SetMenuItemEnabled(item, false);
        }
        auto wait = std::make_shared<Wait>(Wait{awaited, std::move(onReturn)});
        waits_.append(wait);
        // Whichever comes first: its close, the end of a dialog, its deletion.
        const auto back = [this, wait] { release(wait); };
        if (auto* screen = qobject_cast<Screen*>(awaited))
            connect(screen, &Screen::unloaded, this, back);
        if (auto* dialog = qobject_cast<QDialog*>(awaited))
            connect(dialog, &QDialog::finished, this, back);
        connect(awaited, &QObject::destroyed, this, back);
    }

    bool holding() const { return !waits_.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == frame_ && e->type() == QEvent::WindowActivate)
            keepAwaitedInFront();
        return false;
    }

private:
    struct Wait {
        QPointer<QWidget> awaited;
        std::function<void()> onReturn;
    };

    // Disabled, but looking as it did: the disabled colours of the screen become its
    // active ones, and the controls that were disabled already keep the colours they
    // had.
    void take()
    {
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
    }

    void give()
    {
        caller_->setEnabled(true);
        caller_->setPalette(ownPalette_ ? palette_ : QPalette());
        for (const Greyed& g : std::as_const(greyed_))
            if (g.widget)
                g.widget->setPalette(g.own ? g.palette : QPalette());
        greyed_.clear();
    }

    void release(const std::shared_ptr<Wait>& wait)
    {
        if (!waits_.removeOne(wait) || !waits_.isEmpty())
            return;
        give();
        for (const QString& item : std::as_const(items_))
            SetMenuItemEnabled(item, true);
        items_.clear();
        if (wait->onReturn && !MainWindowClosing())
            wait->onReturn();
    }

    void callerGone()
    {
        // A screen kept after its close (not deleted with it) is whole again when shown.
        if (!waits_.isEmpty())
            give();
        waits_.clear();
        for (const QString& item : std::as_const(items_))
            SetMenuItemEnabled(item, true);
        items_.clear();
    }

    // The caller activated while it waits: the window it waits for comes forward again,
    // once the activation that got here is over.
    void keepAwaitedInFront()
    {
        if (waits_.isEmpty() || pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            QWidget* awaited = nullptr;
            for (const auto& w : std::as_const(waits_))
                if (w->awaited && w->awaited->isVisible())
                    awaited = w->awaited;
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
    QSet<QString> items_;
    QList<Greyed> greyed_;
    QPalette palette_;
    bool ownPalette_ = false;
    bool pending_ = false;
};

}  // namespace

void HoldCallerFor(Screen* caller, QWidget* awaited, const QString& menuItem, std::function<void()> onReturn)
{
    if (!caller || !awaited)
        return;
    CallerHold* hold = CallerHold::of(caller);
    if (!hold)
        hold = new CallerHold(caller);
    hold->add(awaited, menuItem, std::move(onReturn));
}

bool IsCallerHeld(const Screen* caller)
{
    const CallerHold* hold = caller ? CallerHold::of(caller) : nullptr;
    return hold && hold->holding();
}
