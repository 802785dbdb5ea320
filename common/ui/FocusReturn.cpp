/*
 * Tells a focus that merely follows a popup or the window from one the user moves. A filter on the
 * application writes each widget's last focus change into a property of that widget, and the query
 * functions read it back. They can only know changes that came after the filter was installed.
 */
#include "common/ui/FocusReturn.h"

#include "platform/ui/ApplicationFilter.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {
// How a widget's focus last changed, kept on the widget so that it goes with it.
constexpr char kFocusChange[] = "qxFocusChange";
// Starts at 1, so a widget without the property, which reads as 0, matches no state.
enum FocusChange { LeftByUser = 1, LeftWithWindow, EnteredAnew, CameBack };

class FocusReturns : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !watched->isWidgetType())
            return false;
        const bool withWindow = FocusFollowsWindow(e);
        FocusChange change;
        // A return counts only after a matching departure: a window activation on a box never left
        // that way is EnteredAnew.
        if (e->type() == QEvent::FocusOut)
            change = withWindow ? LeftWithWindow : LeftByUser;
        else
            change = withWindow && watched->property(kFocusChange).toInt() == LeftWithWindow ? CameBack : EnteredAnew;
        watched->setProperty(kFocusChange, int(change));
        return false;
    }
};

QPointer<FocusReturns>& installedWatcher()
{
    static QPointer<FocusReturns> watcher;
    return watcher;
}
}  // namespace

bool FocusFollowsWindow(const QEvent* e)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

bool FocusCameBack(const QWidget* box)
{
    WatchFocusReturns();
    return box->hasFocus() && box->property(kFocusChange).toInt() == CameBack;
}

bool FocusAwayWithWindow(const QWidget* box)
{
    WatchFocusReturns();
    return box->property(kFocusChange).toInt() == LeftWithWindow;
}

void WatchFocusReturns()
{
    InstallApplicationFilter(installedWatcher());
}
