#pragma once
// Chores every screen shares: focus colours and the hint line, button groups,
// rescaling to the workstation's screen, help documents, the synthetic Enter a
// chooser hands back. Backslash doubling of stored paths is in common/Format.h.
#include "common/ServerClock.h"
#include "platform/ui/FlexGrid.h"

#include <QColor>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;

extern float ScreenScaleX;
extern float ScreenScaleY;

// Colour numbers are &H00BBGGRR: blue, green, red (ColorFromBgr, FlexGrid.h).
constexpr quint32 kFocusColor = 0xC00000;

// The hint line `lblComentário` of the screen that holds the control: the nearest one
// up its parents, so that screens side by side in the main window keep their own.
QLabel* ScreenHintLine(QWidget* control);

// The focus colour and the hint; a box entered anew has its text selected whole (a text
// box past tab index 0 loses its trailing blanks first). A box the focus only came back
// to (FocusCameBack, common/ui/FocusReturn.h) keeps its text, caret and selection.
void FieldGotFocus(QWidget* control, const QString& hint);
void FieldLostFocus(QWidget* control);

// A check that refuses a field: the exclamation box with `message`, then the focus
// back on `screen` and into `field`. Gives false, for the check to return.
bool RefuseField(QWidget* screen, QWidget* field, const QString& message);

void EnableNavButtons(QWidget* window, const QString& mode);
void DisableNavButtons(QWidget* window, const QString& mode);
void EnableQueryButtons(QWidget* window, const QString& mode = QString());
void DisableQueryButtons(QWidget* window, const QString& mode = QString());
void DisableEditButtons(QWidget* window);
// The edit buttons once a key has been looked up: "&Incluir" for a key not stored,
// "&Alterar" and "&Excluir" for one that is.
void EnableEditButtonsFor(QWidget* window, bool stored);

// The workstation's screen in pixels: the primary screen, or the size a test gave.
QSize ScreenSize();
// Tests give the screen size the scale and the placing of windows are computed from;
// an invalid size goes back to the primary screen.
void OverrideScreenSize(const QSize& size);

bool ComputeScreenScale();
void SaveControlGeometry(QWidget* window);
// Scales the window and its controls from the design screen to the workstation's.
// Fonts grow by the mean of the two factors while heights grow by the vertical one
// only, so a window that would then cut its own texts takes the room its layout needs,
// as far as the screen (or the main window's area) allows.
bool RescaleForm(QWidget* window);

void OpenHelpFile(const QString& name);

// Delivers one Enter (virtual key 13) to the target field through the event queue,
// so it arrives after a modal dialog that asked for it has closed. Only key-down
// events are delivered; a key-up has no effect on the fields.
void SendKeyEvent(int virtualKey, bool keyDown, QWidget* target);

// The tab index a field has on its screen: the "tabIndex" property when a screen set
// one, else the number of Tab stops from the start of the screen's tab order to it.
int TabIndexOf(QWidget* control);
// The screen a control lies on: the nearest screen among its ancestors, else its window.
QWidget* ScreenOfControl(QWidget* control);
// Where the screen's tab order starts: the control its tab chain names first (noted by
// NoteTabOrderStart), else the first of its controls in Qt's chain. Qt's chain of a screen
// starts with the control made first (often the result grid, hidden until a query),
// whatever order the screen gives Tab, and inside the main window's area it runs on
// through the other windows: the start is kept apart.
QWidget* TabOrderStart(QWidget* screen);
// The control starts the tab order of its screen, unless the screen has named a start.
void NoteTabOrderStart(QWidget* control);

// The server's date and time for a screen: through the session's connection and dialect.
QDateTime GetServerNow();
