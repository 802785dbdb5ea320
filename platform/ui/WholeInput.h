#pragma once
// What the user types or pastes into a text box enters whole, or is refused aloud.
//
// Qt's line edit keeps as much of a paste as its maximum length leaves room for and
// drops the rest without a word, and a key typed into a full box goes nowhere, without
// a beep or a hint: part of what the user pasted or typed is lost and nothing says so.
// Here a paste that would not fit whole (the box's text, less the selected text it
// replaces, plus the paste, longer than the box takes) is refused whole: the box stays
// as it was, a beep, and a tip at the caret says that the field is full and what was not
// pasted ("Campo completo (30 caracteres): "Avenida Brigadeiro Fa…" não foi colado."); a
// key typed into a full box the same ("Campo completo (30 caracteres): "x" não foi
// aceito."). A password box's tip never quotes what was typed or pasted, a secret: it
// says only that the field is full. A paste that fits enters as it always did; a
// read-only box takes nothing.
//
// A paste comes by five ways and each gives the same: Ctrl+V and Shift+Insert, the box's
// menu ("Colar"), the middle button (the text selected elsewhere, where the system keeps
// one, Clipboard::selectionText) and a drop. A paste by the pointer lands where the
// pointer is, and in place of the box's selection when the pointer is on the selected
// text, as the keys and the menu put it in place of that selection: Qt's line edit drops
// the selection first and puts the text beside it, so the same paste into a box the focus
// routine had selected whole gave one text by the keys and another by the mouse.
//
// A one-line box holds one line: no tab or line break enters it by any of those ways, nor
// by a key whose text carries one, an input method's commit or a screen reader's write
// (OneLineText). The line breaks and tabs at the two ends of what comes in are passed
// over (a cell or a line copied brings its line end); each run of them between words
// becomes one blank, so that the words stay apart ("SAO PAULO\tSP" enters as "SAO PAULO
// SP"); the other control characters, which show as nothing, are passed over. The box's
// limit is judged on what enters. A text the program writes into a box (a stored value
// shown) is shown as it is stored: changing it there would write a value the user never
// changed back at the next save.
//
// The masked box (MaskEdBox) checks its pastes and keys by its own rules and says its
// refusals with the texts and the tip given here; without a mask it is a plain box. A
// multi-line box with a limit is a LimitedTextBox. One filter on the application does it
// for every other one-line box: the start installs it, every screen asks for it again (a
// no-op after the first time), and it installs itself when the application object is
// made in a program that links it.
#include <QPointF>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The texts of a refusal, one place for every kind of box.
// "Campo completo (14 dígitos)", "Campo completo (30 caracteres)", "(1 caractere)".
QString FieldFullText(int places, bool digitsOnly);
// "\"7\" não foi aceito."
QString NotAcceptedText(const QString& typed);
// "\"12.345.678/0001-90\" não foi colado.": the paste on one line, its first 20
// characters and "…" when it is longer.
QString NotPastedText(const QString& pasted);
// What a box that takes `places` characters says of a key (`pasted` false) or a paste it
// has no room for: the field full and what was not taken; a secret box (a password's)
// quotes nothing: "Campo completo (8 caracteres)." for a key, "Campo completo (8
// caracteres): nada foi colado." for a paste. A key without a character to show (a
// line break) is not quoted either.
QString FullFieldRefusal(int places, const QString& input, bool pasted, bool secret);

// What a text typed, pasted or written into a one-line box enters as (see above): a CR
// LF pair is one line break, and so are CR, LF, VT, FF, NEL and the Unicode line and
// paragraph separators.
QString OneLineText(const QString& text);

// Beeps, and a tip at the box's caret says `why`.
void SayRefused(QWidget* box, const QString& why);
// What the box's last tip said ("" before any).
QString LastRefusal(const QWidget* box);
// What the tip of a refusal shows now; "" while none shows. The tip stays its time
// (about four seconds) unless the user clicks or turns the wheel, or the focus goes from
// its box to another control, or the box is hidden or goes, or its window closes: whatever way the refusal came, a
// menu's closing after its paste entry included.
QString ShownRefusal();
// Tests are told of every refusal said; an empty function stops it.
using RefusalWatcher = std::function<void(QWidget* box, const QString& why)>;
void WatchRefusals(RefusalWatcher watcher);

// The most characters the user may leave in a one-line box by typing and pasting: its
// maximum length, or the lower limit given to a box the program writes longer texts into
// (QLineEdit::setText cuts to the maximum length; an address list the mail's book writes
// back must arrive whole, for the send to refuse it with its message instead of losing
// its end).
int UserTextLimit(const QLineEdit* box);
void SetUserTextLimit(QLineEdit* box, int limit);

// Whether `inserted` characters put in place of `selected` ones fit a text of `length`
// under `limit`: the text may grow up to the limit, and a text the program wrote longer
// than the limit may not grow at all.
bool RoomFor(qsizetype length, qsizetype selected, qsizetype inserted, int limit);

// A key a text box types: its text begins with a character to show, and neither Ctrl nor
// Alt (alone or with Shift) is held: Alt and a letter is an access key, which the screen's
// control takes, never a character refused by a full box. AltGr, which some systems give
// as Ctrl+Alt, types.
bool TypesText(const QKeyEvent* key);

// Pastes `text` into the box as every way of pasting does: in place of the selection, or
// at the caret, whole; or refuses it aloud (false). A masked box pastes by its own rules
// (MaskEdBox::pasteText); a read-only or disabled box takes nothing (false, silently).
bool PasteWhole(QLineEdit* box, const QString& text);

// Whether the pointer at `pos` (in the box's coordinates) is on the box's selected text
// (or past the end of a text selected to its end).
bool PointerOnSelection(QLineEdit* box, const QPointF& pos);

// Installs the filter on the application once; later calls do nothing.
void InstallWholeInput();
