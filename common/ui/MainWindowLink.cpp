/*
 * Passes what screens ask of the main window to one registered link and gives a local answer while
 * none is set. Enabled and ticked states then live in two hashes kept here; they are not handed
 * over when a link is registered later. Captions and help numbers come from the menu table either
 * way. The link is borrowed and never deleted here, so it has to be cleared with null before it
 * dies.
 */
#include "common/ui/MainWindowLink.h"

#include "common/MenuTree.h"
#include "common/ui/ProgramEnd.h"

#include <QHash>

namespace {
MainWindowLink* mainLink = nullptr;

// Menu states of a run without a main window.
struct LooseStates {
    QHash<QString, bool> enabled, checked;
};
// Built on first use, so a call made during static initialisation also finds it ready.
LooseStates& loose()
{
    static LooseStates s;
    return s;
}
}  // namespace

void SetMainWindowLink(MainWindowLink* l) { mainLink = l; }

QString MenuCaption(const QString& item)
{
    const MenuEntry* e = FindMenuEntry(item);
    return e ? QString::fromUtf16(e->caption) : QString();
}

int MenuHelpContext(const QString& item)
{
    const MenuEntry* e = FindMenuEntry(item);
    return e ? e->code : 0;
}

void SetMenuItemEnabled(const QString& item, bool enabled)
{
    if (mainLink)
        mainLink->setMenuItemEnabled(item, enabled);
    else
        loose().enabled.insert(item, enabled);
}

void SetMenuItemChecked(const QString& item, bool checked)
{
    if (mainLink)
        mainLink->setMenuItemChecked(item, checked);
    else
        loose().checked.insert(item, checked);
}

bool IsMenuItemChecked(const QString& item) { return mainLink ? mainLink->isMenuItemChecked(item) : loose().checked.value(item, false); }

// An item never set counts as enabled, whereas IsMenuItemChecked takes it as unticked.
bool IsMenuItemEnabled(const QString& item) { return mainLink ? mainLink->isMenuItemEnabled(item) : loose().enabled.value(item, true); }

void ShowChildWindow(QWidget* screen)
{
    if (mainLink) {
        mainLink->showChildWindow(screen);
        return;
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
}

void CascadeChildWindows()
{
    if (mainLink)
        mainLink->cascadeChildWindows();
}

QAction* FindMainWindowMenuItem(const QString& name) { return mainLink ? mainLink->findMenuItem(name) : nullptr; }

void CloseMainWindow()
{
    if (mainLink)
        mainLink->closeMainWindow();
    else
        EndProgramAfterFailure();
}

// ProgramEnded is tested first, so the link is not touched once the program has ended.
bool MainWindowClosing() { return ProgramEnded() || (mainLink && mainLink->isClosing()); }

bool MainWindowEnding() { return ProgramEnded() || (mainLink && mainLink->isEnding()); }
