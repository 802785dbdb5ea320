#pragma once
// The drill-down menus and the hand-off between a screen and the child screens it
// opens for a selected row.
//
// A screen double-clicks a row, gathers the row's keys and opens a menu:
//
//     OpenGridSel3(this, {PChaveRel->text(), SChaveRel->text(), TChaveRel->text()});
//
// The menu (frmGridSel3 for the two virtual-stock analyses by family, frmGridSel for
// the open requisitions) is a small modeless window of buttons with a plain border and
// no title bar, kept above the main window. The caller and its menu item are held
// (common/ui/CallerHold.h) while the menu is open; a button opens its child screen for
// the row and closes the menu, and the caller stays held until that child closes;
// "&Voltar" and Esc close the menu and give the caller back at once. Each opening is a
// menu of its own that returns to its caller. Nothing closes the caller while its menu
// or the child is open: the one it waits for comes forward instead. Only the end of
// the program closes it first, and its menu goes with it.
//
// The child screens are registered by name as their subsystems are built, by the
// program at start-up, which knows every screen (as the main window's screen catalogue
// does); a button whose child is not registered stays disabled.
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;
class Screen;

// The keys of the selected row, as the caller keeps them in its hidden boxes.
struct DrillDownKeys {
    QString PChaveRel;  // the item code, blank-padded to 16
    QString SChaveRel;  // the item's description
    QString TChaveRel;  // a third key of the row
};

// What a child screen receives, under the names of its own members.
struct DrillDownHandOff {
    QPointer<Screen> caller;      // the screen the child returns to
    QString ChaveTela;            // the caller's name
    QString txtProduto;           // the item code, as padded by the caller
    QString lblDescricaoProduto;  // the caption of the child's lblDescriçãoProduto
    QString TChaveRel;            // handed to the quotations only; empty otherwise
};

// Makes the child screen for a hand-off; the menu then shows it.
using DrillDownChildFactory = std::function<Screen*(const DrillDownHandOff&)>;
void RegisterDrillDownChild(const QString& screenName, DrillDownChildFactory make);
bool IsDrillDownChildRegistered(const QString& screenName);

// The menus; each returns the window it opened.
QWidget* OpenGridSel3(Screen* caller, const DrillDownKeys& keys);
QWidget* OpenGridSel(Screen* caller, const DrillDownKeys& keys);

// Shows a child screen for a caller that stays disabled, with its menu item, while the
// child is open, and is not to be closed meanwhile. When the child closes the caller and
// its menu item are enabled again, "Voltar" is written into the caller's QChaveRel and
// its "&Consultar" gets the focus.
void ShowChildForCaller(Screen* caller, Screen* child);

// The menu item of a screen: "mnu" and the screen's name after "frm".
QString MenuItemOfScreen(const QString& screenName);
