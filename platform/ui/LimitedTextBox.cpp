#include "platform/ui/LimitedTextBox.h"

#include "platform/ui/WholeInput.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace {
// The characters a pasted text becomes in the box: a CR LF pair is one line break.
qsizetype pastedLength(const QString& text) { return QTextDocumentFragment::fromPlainText(text).toPlainText().size(); }
}  // namespace

LimitedTextBox::LimitedTextBox(int limit, QWidget* parent) : QPlainTextEdit(parent), limit_(limit) {}

qsizetype LimitedTextBox::length() const { return document()->characterCount() - 1; }

bool LimitedTextBox::roomFor(qsizetype inserted) const
{
    const QTextCursor c = textCursor();
    return RoomFor(length(), c.selectionEnd() - c.selectionStart(), inserted, limit_);
}

void LimitedTextBox::refuseTyped(const QString& typed)
{
    SayRefused(this, FullFieldRefusal(limit_, typed, false, false));
}

void LimitedTextBox::keyPressEvent(QKeyEvent* e)
{
    // A line break typed counts one character, as any other key the box types.
    const bool lineBreak = !isReadOnly() && (e->matches(QKeySequence::InsertParagraphSeparator) ||
                                             e->matches(QKeySequence::InsertLineSeparator));
    if (!isReadOnly() && (lineBreak || TypesText(e)) && !roomFor(lineBreak ? 1 : e->text().size())) {
        refuseTyped(lineBreak ? QStringLiteral("\n") : e->text());
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

// What an input method commits is typed text too, in place of the selection and of what
// the method says it replaces.
void LimitedTextBox::inputMethodEvent(QInputMethodEvent* e)
{
    const QString commit = e->commitString();
    const QTextCursor c = textCursor();
    if (!isReadOnly() && !commit.isEmpty() &&
        !RoomFor(length(), c.selectionEnd() - c.selectionStart() + e->replacementLength(), commit.size(), limit_)) {
        refuseTyped(commit);
        e->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

bool LimitedTextBox::pasteWhole(const QString& text)
{
    if (isReadOnly())
        return false;
    if (!roomFor(pastedLength(text))) {
        SayRefused(this, FullFieldRefusal(limit_, text, true, false));
        return false;
    }
    QMimeData pasted;
    pasted.setText(text);
    QPlainTextEdit::insertFromMimeData(&pasted);
    return true;
}

// Every paste comes here: the keys', the menu's, the middle button's and a drop's.
void LimitedTextBox::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !roomFor(pastedLength(source->text()))) {
        SayRefused(this, FullFieldRefusal(limit_, source->text(), true, false));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// A drop refused is not taken: the box it was dragged from keeps its text. A drop lands
// where it is dropped, beside the selection.
void LimitedTextBox::dropEvent(QDropEvent* e)
{
    if (!isReadOnly() && e->source() != this && e->mimeData()->hasText() &&
        !RoomFor(length(), 0, pastedLength(e->mimeData()->text()), limit_)) {
        SayRefused(this, FullFieldRefusal(limit_, e->mimeData()->text(), true, false));
        e->ignore();
        // The caret shown under the pointer during the drag goes, as after a drop.
        QDragLeaveEvent leave;
        dragLeaveEvent(&leave);
        return;
    }
    QPlainTextEdit::dropEvent(e);
}
