#pragma once
// The masked field of date and period boxes ("##/##/####", "##/####"): the literals of
// the mask stand in the box, "_" marks each position nothing was typed in, typing
// fills the positions in order and steps over the literals.
//
// Two texts: maskedText() is the box's Text (literals and prompts,
// "12/03/24__"), clipText() what was typed, without literals or prompts ("120324").
// setText() takes either form: "12032024" and "12/03/2024" both show "12/03/2024";
// characters that fit no position are passed over ("2024/01" in "##/####" shows
// "20/2401").
//
// The caret never stands inside the blank part of the box: when the box gets the focus,
// is clicked or typed into with only prompts between its first free position and the
// caret, the caret goes to that first free position, so typing fills the box from there
// instead of losing what does not fit behind a caret left in the middle. A character the
// box still cannot take (the box is full, or a letter where a digit goes) is refused
// with a beep and a tip at the caret saying so, never silently.
//
// A paste (Ctrl+V, Shift+Insert, the box's menu, the middle button, a drop) enters at
// the caret or in place of the selection, the pointer's where the pointer is, or in place
// of the selection when the pointer is on it (WholeInput.h). It enters as
// its characters typed one after the other would, and only whole: punctuation, blanks
// and line ends the box has no place for are passed over (a CNPJ copied as
// "12.345.678/0001-90" gives its fourteen digits, a date "01.02.2025" its eight), but
// a digit or a letter that would not find its place (the box full before the paste
// ends, a letter where a digit goes) refuses the whole paste with the beep and the tip,
// and the box stays as it was. The tips say it in the words every box uses
// (WholeInput.h). Without a mask the box is a plain box: a paste or a key that would
// make its text longer than its maximum length is refused whole, aloud, as in any other
// box.
#include <QLineEdit>
#include <vector>

class MaskEdBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget* parent = nullptr);
    explicit MaskEdBox(const QString& mask, QWidget* parent = nullptr);

    // Mask characters: "#" and "9" a digit, "?" a letter, "A" and "a" a letter or
    // digit, "&" and "C" any character, "\" makes the next one a literal; the others
    // are literals. An empty mask makes a plain box.
    QString mask() const { return mask_; }
    void setMask(const QString& mask);

    QString maskedText() const { return displayText(); }
    QString clipText() const;
    // maxLength() is the mask's length.

    // Selects the whole box from its first position over its maximum length, as the
    // focus routine does for a masked box.
    void selectWhole() { setSelection(0, maxLength()); }

    // The first position nothing was typed in (the box's length when it is full).
    int firstFreePosition() const;

    // What the tip said about the last character or paste the box refused ("" before
    // any).
    QString lastRefusal() const;

    // Enters `pasted` at the caret, or in place of the selection, as a paste does (see
    // above); false, with the beep and the tip, when it is refused (and, silently, in a
    // read-only box).
    bool pasteText(const QString& pasted);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void moveCaretOutOfTheBlankPart();
    void tellRefused();
    // Why nothing more can enter at `position`: the box is full from there, or the
    // position wants another kind of character than `typed`.
    QString refusalAt(int position, const QString& typed) const;

    QString refusedText_;  // the text of the key being handled
    QString mask_;
    // Per shown position: what may be typed there ('0' a digit, 'a' a letter, 'n' a
    // letter or digit, 'x' anything), or a null character for a literal.
    std::vector<QChar> placeholders_;
};
