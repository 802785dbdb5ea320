#pragma once
// A multi-line box that takes at most `limit` characters from the user, a line break
// counting one. What is typed or pasted (Ctrl+V, Shift+Insert, the box's menu, the middle
// button, a drop) enters whole or is refused aloud, as in a one-line box (WholeInput.h):
// the box stays as it was, a beep, and a tip at the caret says that the field is full
// and what was not taken. A text the program writes into it arrives whole.
#include <QPlainTextEdit>

class LimitedTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedTextBox(int limit, QWidget* parent = nullptr);
    int limit() const { return limit_; }

    // Whether `inserted` characters put in place of the selection fit.
    bool roomFor(qsizetype inserted) const;
    // Says, with the beep and the tip, that the box is full and `typed` was not taken.
    void refuseTyped(const QString& typed);
    // Enters `text` in place of the selection as every paste does: whole, or refused aloud
    // in a paste's words (false; and, silently, in a read-only box). A screen reader's
    // write comes here.
    bool pasteWhole(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* e) override;

private:
    qsizetype length() const;
    int limit_;
};
