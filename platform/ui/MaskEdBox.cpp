#include "platform/ui/MaskEdBox.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/WholeInput.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

namespace {
constexpr QChar kPrompt = u'_';

// A character of a paste that may be passed over where the box has no place for it:
// the punctuation of a copied CNPJ or date, blanks, a grid cell's tab and line end.
bool mayBeLeftOut(QChar c) { return c.isPunct() || c.isSpace() || c.category() == QChar::Other_Control; }
}  // namespace

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent)
{
    // The paste of the box's menu, and every paste and key of the box without a mask.
    InstallWholeInput();
    connect(this, &QLineEdit::inputRejected, this, &MaskEdBox::tellRefused);
}

MaskEdBox::MaskEdBox(const QString& mask, QWidget* parent) : MaskEdBox(parent) { setMask(mask); }

// The mask becomes the line edit's input mask with every position optional,
// so a half-typed date stays in the box for its own check to judge.
void MaskEdBox::setMask(const QString& mask)
{
    mask_ = mask;
    placeholders_.clear();
    if (mask.isEmpty()) {
        setInputMask(QString());
        return;
    }
    static const QString qtSpecial = QStringLiteral("AaNnXx90DdHhBb#><!;[]{}\\");
    QString input;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        QChar position;
        switch (c.unicode()) {
        case u'#':
        case u'9':
            position = u'0';
            break;
        case u'?':
            position = u'a';
            break;
        case u'A':
        case u'a':
            position = u'n';
            break;
        case u'&':
        case u'C':
            position = u'x';
            break;
        default:
            break;
        }
        if (!position.isNull()) {
            input += position;
            placeholders_.push_back(position);
            continue;
        }
        const QChar literal = c == u'\\' && i + 1 < mask.size() ? mask[++i] : c;
        if (qtSpecial.contains(literal))
            input += u'\\';
        input += literal;
        placeholders_.push_back(QChar());
    }
    setInputMask(input + u';' + kPrompt);
}

QString MaskEdBox::clipText() const
{
    const QString shown = displayText();
    if (placeholders_.empty())
        return shown;
    QString typed;
    for (qsizetype i = 0; i < shown.size() && i < qsizetype(placeholders_.size()); ++i)
        if (!placeholders_[size_t(i)].isNull() && shown[i] != kPrompt)
            typed += shown[i];
    return typed;
}

int MaskEdBox::firstFreePosition() const
{
    const QString shown = displayText();
    for (qsizetype i = 0; i < shown.size() && i < qsizetype(placeholders_.size()); ++i)
        if (!placeholders_[size_t(i)].isNull() && shown[i] == kPrompt)
            return int(i);
    return int(shown.size());
}

// A caret past the first free position with nothing typed in between stands in the
// blank part of the box: whatever is typed there belongs at the first free position.
void MaskEdBox::moveCaretOutOfTheBlankPart()
{
    if (placeholders_.empty() || hasSelectedText())
        return;
    const int free = firstFreePosition();
    const int caret = cursorPosition();
    if (caret <= free)
        return;
    const QString shown = displayText();
    for (int i = free; i < caret && i < int(shown.size()) && i < int(placeholders_.size()); ++i)
        if (!placeholders_[size_t(i)].isNull() && shown[i] != kPrompt)
            return;
    setCursorPosition(free);
}

void MaskEdBox::focusInEvent(QFocusEvent* e)
{
    // The focus routine has selected the whole box before this runs; the line edit's
    // own handling of a Tab would put a bare caret in place of that selection.
    const bool wholeSelected = hasSelectedText() && selectionStart() == 0;
    QLineEdit::focusInEvent(e);
    if (wholeSelected && !hasSelectedText() && !placeholders_.empty())
        selectWhole();
    moveCaretOutOfTheBlankPart();
}

void MaskEdBox::mousePressEvent(QMouseEvent* e)
{
    // The middle button pressed on the selected text keeps the selection for its paste
    // to replace, as the keys' paste does.
    if (e->button() == Qt::MiddleButton && !isReadOnly() && Clipboard::selectionText() &&
        PointerOnSelection(this, e->position())) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
    moveCaretOutOfTheBlankPart();
}

void MaskEdBox::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the text selected elsewhere, where the system keeps one.
    if (e->button() == Qt::MiddleButton && !isReadOnly()) {
        if (const std::optional<QString> selection = Clipboard::selectionText()) {
            if (!PointerOnSelection(this, e->position()))
                deselect();
            pasteText(*selection);
            e->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(e);
}

void MaskEdBox::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste) && !placeholders_.empty()) {
        if (!isReadOnly())
            pasteText(QGuiApplication::clipboard()->text());
        e->accept();
        return;
    }
    const bool typing = !e->text().isEmpty() && e->text()[0].isPrint() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing)
        moveCaretOutOfTheBlankPart();
    refusedText_ = typing ? e->text() : QString();
    QLineEdit::keyPressEvent(e);
    refusedText_.clear();
}

// A text dropped on the box is a paste at the spot it was dropped on, or in place of the
// selection when dropped on the selected text.
void MaskEdBox::dropEvent(QDropEvent* e)
{
    if (isReadOnly() || !e->mimeData()->hasText() || e->source() == this) {
        QLineEdit::dropEvent(e);
        return;
    }
    if (!PointerOnSelection(this, e->position())) {
        deselect();
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
    }
    if (pasteText(e->mimeData()->text()))
        e->acceptProposedAction();
    else
        e->ignore();
    setFocus(Qt::MouseFocusReason);
}

// The paste is tried first on a copy of the box, a character at a time as keys would
// bring them: the line edit itself would fit as much of it as there is room for and drop
// the rest without a word, and would pass over a digit where a letter goes.
bool MaskEdBox::pasteText(const QString& pasted)
{
    if (isReadOnly())
        return false;
    if (placeholders_.empty())
        return PasteWhole(this, pasted);
    moveCaretOutOfTheBlankPart();
    QLineEdit trial;
    trial.setInputMask(inputMask());
    trial.setText(displayText());
    if (hasSelectedText())
        trial.setSelection(selectionStart(), selectionLength());
    else
        trial.setCursorPosition(cursorPosition());
    bool rejected = false;
    connect(&trial, &QLineEdit::inputRejected, &trial, [&rejected] { rejected = true; });
    for (qsizetype i = 0; i < pasted.size(); ++i) {
        rejected = false;
        trial.insert(QString(pasted[i]));
        if (!rejected || mayBeLeftOut(pasted[i]))
            continue;
        SayRefused(this, refusalAt(trial.cursorPosition(), QString(pasted[i])) + u' ' + NotPastedText(pasted));
        return false;
    }
    if (trial.displayText() == displayText() && !hasSelectedText())
        return true;
    // Whole, as one step the user can undo: every position of the box written as the
    // copy holds it.
    const int caret = trial.cursorPosition();
    selectWhole();
    insert(trial.displayText());
    setCursorPosition(caret);
    return true;
}

QString MaskEdBox::refusalAt(int position, const QString& typed) const
{
    int next = position;
    while (next < int(placeholders_.size()) && placeholders_[size_t(next)].isNull())
        ++next;
    if (next >= int(placeholders_.size())) {
        int places = 0;
        bool digitsOnly = true;
        for (QChar p : placeholders_) {
            if (p.isNull())
                continue;
            ++places;
            digitsOnly = digitsOnly && p == u'0';
        }
        return FieldFullText(places, digitsOnly) + QStringLiteral(": ") + NotAcceptedText(typed);
    }
    const QChar kind = placeholders_[size_t(next)];
    const QString wanted = kind == u'0'   ? QStringLiteral("um dígito")
                           : kind == u'a' ? QStringLiteral("uma letra")
                                          : QStringLiteral("uma letra ou um dígito");
    return QStringLiteral("\"%1\" não é aceito nesta posição: informe %2.").arg(typed, wanted);
}

// Beeps and says at the caret why the character typed did not enter the box.
void MaskEdBox::tellRefused()
{
    if (placeholders_.empty())
        return;
    SayRefused(this, refusalAt(cursorPosition(), refusedText_.isEmpty() ? QStringLiteral("?") : refusedText_));
}

QString MaskEdBox::lastRefusal() const { return LastRefusal(this); }
