#pragma once
// Small pieces the screens share beyond the screen routines: named buttons and labels,
// the result grid, the hint line and hints written without the focus colours, the tab
// chain and the focus a screen opens with, the key preview and F1, a field's "gets the
// focus" as the user sees it, the key label's colour, the end after an unexpected error,
// and the placing of a child window beside the screen that opened it.
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>

class AppError;
class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The hints of the buttons most screens have.
extern const QString kPreviousHint;  // "Exibir o registro anterior"
extern const QString kNextHint;      // "Exibir o próximo registro"
extern const QString kClearHint;     // "Cancelar a operação em andamento"
extern const QString kEndHint;       // "Terminar a execução do programa"

// A command button; Enter on it when it has the focus presses it, as on every button
// of the program. With a hint, the hint shows while it has the focus (see
// OnPlainHint); without one, its focus leaves the hint line alone.
QPushButton* CommandButton(QWidget* screen, QStringView name, const QString& caption);
QPushButton* CommandButton(QWidget* screen, QStringView name, const QString& caption, const QString& hint);
// A named label, empty.
QLabel* NamedLabel(QWidget* parent, QStringView name);
// A named caption; with a buddy, the caption's Alt letter takes the focus to it.
QLabel* NamedLabel(QWidget* parent, QStringView name, const QString& text, QWidget* buddy = nullptr);
// The screen's hint line `lblComentário`, empty, drawn as a sunken panel.
QLabel* HintLine(QWidget* screen);
// The hint line keeps room for the screen's longest hint whole, in whatever font it
// has (the rescaling on the first activation enlarges it), so that no hint shown
// later widens the screen.
void KeepRoomForHint(QLabel* hintLine, const QString& longest);
// The screen's result grid `grdconsulta`; hidden while it fills, it keeps its room in
// the layout, so the controls around it stay where they are.
FlexGrid* ResultGrid(QWidget* screen);

// A box that shows a value keeps room for the whole of it, in whatever font it has,
// also once RescaleForm has changed that font: at least its text, and `widest` (the
// widest value it is made to hold) when given.
void KeepRoomForValue(QLineEdit* box, const QString& widest = QString());

// The caption of a window in the main window's area: the width its title bar gives the
// text, and the width the whole caption needs there.
int TitleBarTextRoom(QWidget* frame);
int TitleBarTextWidth(QWidget* frame);

// Tab goes from each control of the list to the next. The first list a screen names
// starts its tab order: its first control is the screen's first stop (FirstTabStop).
void SetTabChain(const QList<QWidget*>& order);
// The control of the screen that takes keys when the user opens it and nothing else put
// the focus there: the first control of its tab order that can take keys now (shown,
// enabled, reached by Tab), counted from the start its tab chain names; without a named
// start, from the first of its controls in Qt's chain. Never the screen itself; nullptr
// when none can take keys.
QWidget* FirstTabStop(QWidget* screen);
// The screen is open: when no control of it holds the focus ready for keys (the focus is
// on nothing, on the screen or its frame, or on a control now hidden or disabled), its
// first stop takes it. A focus on a control that takes keys stays where the screen put it.
void GiveOpeningFocus(QWidget* screen);
// The focus goes to the first of the controls that is enabled; none enabled, it stays.
void FocusFirstEnabled(std::initializer_list<QWidget*> candidates);

// Shows the hint in the screen's `lblComentário` while the control has the focus (no
// focus colours, as for buttons and grids) and clears it when the focus leaves.
void OnPlainHint(QWidget* control, const QString& hint);

// Key preview: every key pressed in any control of the screen that takes the focus
// reaches `handler` first, with the control it was pressed in; returning true swallows
// it. Call once the screen's controls exist, after their own key handlers.
void PreviewKeys(QWidget* screen, std::function<bool(QWidget* control, QKeyEvent* key)> handler);
// F1: the help document of the screen's menu item.
void OpenMenuHelp(const QString& menuItem);

// One choice of a screen's chooser keys: `key` (F2 or F3) in one of `boxes` runs `open`
// with the box the key was pressed in.
struct ChooserKey {
    int key = 0;
    QList<QWidget*> boxes;
    std::function<void(QWidget* box)> open;
};
// What a screen's function keys do, for HandleChooserKeys.
struct ChooserKeys {
    // F1 opens the help of this menu item; a screen with no help document leaves it
    // empty, and F1 is taken and opens nothing.
    QString menuItem{};
    // F2 in one of these grids copies its selection.
    QList<FlexGrid*> grids{};
    // F2 or F3 in a box of a choice runs that choice.
    QList<ChooserKey> choices{};
    // F2 in a control no choice names: the screen's own choosers, for a screen that
    // picks them from the control; true when the control had one.
    std::function<bool(QWidget* control)> chooseOther{};
    // F2 in a control nothing answered it in is taken (and does nothing) unless this is
    // false; it then reaches the control.
    bool takeUnansweredF2 = true;
    // F1 is taken unless this is false, for a screen with no F1 key: F1 then reaches
    // the control.
    bool takeF1 = true;
};
// The function keys of a screen with choosers, for its key preview: F1, F2 and F3 as
// `keys` has them. F1 is taken as `takeF1` says, F2 as `takeUnansweredF2` says where
// nothing answers it, F3 only on a screen that has a choice for it; any other key is
// left to the control.
bool HandleChooserKeys(QWidget* control, const QKeyEvent* key, const ChooserKeys& keys);

// Runs `handler` whenever the focus enters the field from elsewhere (a click, a Tab, a
// screen's own focus move, the first activation of its window), but not when it only
// comes back to the field after its window was deactivated or a popup closed: a
// message box closing does not count as the field getting the focus again.
void OnGotFocus(QWidget* field, std::function<void()> handler);

// The control that has the focus gives it up, so that disabling it does not hand the
// focus on to the next control (and run that one's "gets the focus") before the screen
// moves the focus where it means to.
void LetGoOfFocus(QWidget* screen);

// The label of the key turns red once the key passed its check, and takes the normal
// colour again when the key is being entered.
void MarkKeyLabel(QLabel* label, bool confirmed);

// An unexpected database error: the error box, then the main window closes, which
// ends the program, once the calling handler is over (CloseMainWindow): what the
// handler does after this runs on its screen, which takes no more input. A "no current
// record" error is no error and does nothing; a
// statement the session refused to send (AppError::isTextRefused) shows its box and
// the program goes on.
void EndAfterError(const AppError& error);

// The frame a screen shows in: its window in the main window's area, or itself.
QWidget* ScreenFrame(QWidget* screen);
// Moves `child` to the caller's left edge + `leftTwips` and top edge + `topTwips`.
void PlaceBeside(QWidget* child, QWidget* caller, int leftTwips, int topTwips);
