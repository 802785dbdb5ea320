#pragma once
// The main window: a maximised multiple-document window holding every screen as a
// child, with the numbered menu tree filtered by the user's authorisations. Each
// activation records the user's connection, forces the program's formats, sets the
// caption and rebuilds the visible menu; "&Volta" goes back to the sign-in window or
// hands the session over to the companion program; closing it ends the program.
#include "common/ui/MainWindowLink.h"

#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

class mdiMain : public QMainWindow, public MainWindowLink {
    Q_OBJECT
public:
    mdiMain();
    ~mdiMain() override;
    QMdiArea* area() const { return area_; }

    // Every menu item by its name (mnuGemQXCob, mnuJan, mnuVolta ...); nullptr when unknown.
    QAction* menuItem(const QString& name) const { return items_.value(name); }

    // The activation steps; the window's activate event has them run once it has been
    // delivered.
    void Activate();
    // Shows a numbered item when the user may use its function; false when the read
    // failed (the main window is closing then, or will once the handler is over).
    bool ApplyMenuPermission(const QString& code, QAction* item);
    // Ticks the item and shows its screen as a child window.
    void openScreen(const QString& item);
    // "&Cascata": the windows in steps of a title bar from the top left, the one in
    // front last, each at its own size, every one offset from the one behind it.
    void cascade();
    void volta();

    void setMenuItemEnabled(const QString& item, bool enabled) override;
    void setMenuItemChecked(const QString& item, bool checked) override;
    bool isMenuItemChecked(const QString& item) const override;
    bool isMenuItemEnabled(const QString& item) const override;
    void showChildWindow(QWidget* screen) override;
    void cascadeChildWindows() override { cascade(); }
    void closeMainWindow() override;
    bool isClosing() const override { return closing_; }
    bool isEnding() const override { return closing_ || endWaiting_; }
    QAction* findMenuItem(const QString& name) const override;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void activateAfterEvent();
    // Closes the window (ending the program) once the handler running now is over and
    // the dialogs standing in front have been refused, back in the main loop
    // (CloseMainWindow); before the message loop runs, at once.
    void closeOnceHandlerIsOver();
    void createMenus();
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    QAction* addItem(QWidget* parent, const QString& name, const QString& caption);
    QAction* addScreenItem(QMenu* parent, const QString& name, const QString& caption);
    // What the item runs when it is chosen; every item of the menu is connected here.
    void whenChosen(QAction* item, std::function<void()> run);
    void listWindows();
    QMdiSubWindow* subWindowOf(QWidget* screen);
    // Shows the frame as the active one; a screen `opening` gets the focus it opens with.
    void showActive(QMdiSubWindow* sub, bool opening);
    void startCalculator();
    void showAbout();

    QMdiArea* area_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowList_;
    QHash<QString, QAction*> items_;
    QHash<QString, QPointer<QMdiSubWindow>> openScreens_;
    // Items a screen disabled while its child screen is open: the activation that shows
    // the permitted items again leaves them disabled until the screen gives them back.
    QSet<QString> heldDisabled_;
    bool notificationsPending_ = true;
    bool activating_ = false;
    bool activationQueued_ = false;
    bool closing_ = false;
    // The close ends the program after an error box (closeMainWindow).
    bool endingAfterError_ = false;
    // That close has been asked for and waits for the handler that asked to be over.
    bool endWaiting_ = false;
    bool handingOver_ = false;
};

// The one main window of the run, created on first use.
mdiMain* MainWindow();
void ShowMainWindow();

// The hand-over line to the companion program: connect string (60), connection file
// (15), company (2), user (15), dialect (15), decimal separator as held, module call (8).
QString ParameterLine();
// Closes the database session and builds the parameter line.
QString SetParam();
