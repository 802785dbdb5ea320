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
    virtual void closeMainWindow() = 0;
    // The main window is closing, its child windows with it: the program ends.
    virtual bool isClosing() const { return false; }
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
// The main window's menu item of that name (see MainWindowLink::findMenuItem);
// nullptr without a main window.
QAction* FindMainWindowMenuItem(const QString& name);
// After an unexpected error: closing the main window ends the program.
void CloseMainWindow();
// The main window is closing (and the program ending), or the program has ended.
bool MainWindowClosing();
