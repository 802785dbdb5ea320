#include "platform/ui/HeldInput.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QList>
#include <QWidget>

namespace {
class InputHold : public QObject {
public:
    explicit InputHold(QObject* parent) : QObject(parent) {}

    void hold()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!holds(w))
                windows_.append(w);
    }
    bool holds(const QWidget* widget) const
    {
        if (!widget)
            return false;
        const QWidget* window = widget->window();
        for (const QPointer<QWidget>& w : windows_)
            if (w && w.data() == window)
                return true;
        return false;
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // Taken as the widget's own key, so that no shortcut of its window runs:
            // the key itself is then dropped below.
            if (!holds(static_cast<QWidget*>(watched)))
                return false;
            e->accept();
            return true;
        case QEvent::Close:
            // A close the user asked of the window system; the program's own closes
            // (the end's among them) pass.
            if (!e->spontaneous() || !holds(static_cast<QWidget*>(watched)))
                return false;
            e->ignore();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            if (!holds(static_cast<QWidget*>(watched)))
                return false;
            e->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    // Guarded: a window made later at the address of one gone meanwhile takes its input.
    QList<QPointer<QWidget>> windows_;
};

QPointer<InputHold>& theHold()
{
    static QPointer<InputHold> h;
    return h;
}
}  // namespace

void HoldInputOfStandingWindows()
{
    if (!qApp)
        return;
    if (!theHold()) {
        theHold() = new InputHold(qApp);
        qApp->installEventFilter(theHold());
    }
    theHold()->hold();
}

bool InputHeld(const QWidget* widget) { return theHold() && theHold()->holds(widget); }

void HeldInputSeam::release() { delete theHold().data(); }
