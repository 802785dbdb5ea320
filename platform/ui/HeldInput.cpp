#include "platform/ui/HeldInput.h"

#include "platform/ui/BlockedInput.h"
#include "platform/ui/InputEvents.h"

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
        // A popup shown later (a box's completion list, say) is the window of what
        // opened it: held with a held window, free with a box shown later.
        const QWidget* window = InputWindow(widget);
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
        default:
            if (!IsUserInputEvent(e->type()) || !holds(static_cast<QWidget*>(watched)))
                return false;
            e->ignore();
            return true;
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
