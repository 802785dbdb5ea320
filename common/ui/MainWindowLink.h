#pragma once
// What screens may use of the main window without depending on it: their menu
// item's caption, help number, ticked and enabled states, showing a child screen,
// and closing the main window after an unexpected error. Without a main window (a
// screen tested on its own) the menu data still answers and a child is shown as a
// window of its own.
#include <QString>
#include <QWidget>

class QAction;

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;
    virtual void setMenuItemEnabled(const QString& item, bool enabled) = 0;
    virtual void setMenuItemChecked(const QString& item, bool checked) = 0;
    virtual bool isMenuItemChecked(const QString& item) const = 0;
    virtual bool isMenuItemEnabled(const QString& item) const = 0;
    virtual void showChildWindow(QWidget* screen) = 0;
    // The child windows cascaded, each keeping its size (the "&Cascata" of the menu).
    virtual void cascadeChildWindows() {}
    virtual void closeMainWindow() = 0;
    // The main window is closing, its child windows with it: the program ends.
    virtual bool isClosing() const { return false; }
    // The program ends: its main window is closing, or will close once the handler that
    // asked for it (closeMainWindow) is over.
    virtual bool isEnding() const { return isClosing(); }
    // The menu item or submenu whose name, without trailing blanks, is `name` without
    // trailing blanks, in any case; nullptr when the main window has none.
    virtual QAction* findMenuItem(const QString& name) const
    {
        Q_UNUSED(name);
        return nullptr;
    }
};

void SetMainWindowLink(MainWindowLink* link);

QString MenuCaption(const QString& item);
int MenuHelpContext(const QString& item);
void SetMenuItemEnabled(const QString& item, bool enabled);
void SetMenuItemChecked(const QString& item, bool checked);
bool IsMenuItemChecked(const QString& item);
bool IsMenuItemEnabled(const QString& item);
// Shows a screen as a child window of the main window.
void ShowChildWindow(QWidget* screen);
// Cascades the main window's child windows as its "&Cascata" does: every window keeps
// its size, the caller a child opens over included. Without a main window, nothing.
void CascadeChildWindows();
// The main window's menu item of that name (see MainWindowLink::findMenuItem);
// nullptr without a main window.
QAction* FindMainWindowMenuItem(const QString& name);
// After an unexpected error: closing the main window ends the program. The close comes
// once the handler that calls this is over (never under it, nor in a box it shows
// later), and from here to there the windows take no input from the user
// (platform/ui/HeldInput.h): what the handler still does after this runs on its
// screens, which stay until then, and nothing the user does starts new work. A handler
// of a dialog's or a box's loop (a lookup meeting a lost connection, which a screen's
// handler opened and waits for in its exec()) is not the last on the stack: once it is
// over, the dialogs and boxes that stood in front are refused as Esc refuses them, the
// innermost first, so that the handlers that opened them go on after their exec() on
// whole screens too; the close comes once the program is back in the main loop. Before
// the message loop runs (the start) the window closes at once.
void CloseMainWindow();
// The main window is closing (and the program ending), or the program has ended: its
// windows are going, and the guards that keep a window open let them go.
bool MainWindowClosing();
// ... or the close has been asked for and comes once the handler that asked is over:
// nothing new should start (a read, a box that would only repeat a lost connection).
bool MainWindowEnding();
