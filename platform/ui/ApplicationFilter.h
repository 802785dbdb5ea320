#pragma once
// The program's filters over every event of the application (Enter on buttons, access
// keys, whole input, the guard behind a box, the focus coming back) are each installed
// once for each application object, by this one helper. The order they are installed in
// is stated in one place, InstallApplicationFilters (common/ui/ApplicationFilters.h):
// the filter installed last sees an event first.
#include <QApplication>
#include <QPointer>

// Makes the filter `installed` holds and installs it, unless it is there already or no
// application object with widgets exists yet; owned by the application, so a test
// program that makes a new application object gets a new filter. Gives back the filter,
// or nullptr.
template <class Filter>
Filter* InstallApplicationFilter(QPointer<Filter>& installed)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || installed)
        return installed;
    installed = new Filter(app);
    app->installEventFilter(installed);
    return installed;
}
