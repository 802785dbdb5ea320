#include "platform/ui/MaskEdBox.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace {
constexpr QChar kPrompt = u'_';
}

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent)
{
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
    QLineEdit::mousePressEvent(e);
    moveCaretOutOfTheBlankPart();
}

void MaskEdBox::keyPressEvent(QKeyEvent* e)
{
    const bool typing = !e->text().isEmpty() && e->text()[0].isPrint() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing || e->matches(QKeySequence::Paste))
        moveCaretOutOfTheBlankPart();
    refusedText_ = typing ? e->text()
                   : e->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text().left(20)
                                                     : QString();
    QLineEdit::keyPressEvent(e);
    refusedText_.clear();
}

// Beeps and says at the caret why the character typed did not enter the box.
void MaskEdBox::tellRefused()
{
    if (placeholders_.empty())
        return;
    const QString typed = refusedText_.isEmpty() ? QStringLiteral("?") : refusedText_;
    int next = cursorPosition();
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
        lastRefusal_ = QStringLiteral("Campo completo (%1 %2): \"%3\" não foi aceito.")
                           .arg(places)
                           .arg(digitsOnly ? QStringLiteral("dígitos") : QStringLiteral("caracteres"), typed);
    } else {
        const QChar kind = placeholders_[size_t(next)];
        const QString wanted = kind == u'0'   ? QStringLiteral("um dígito")
                               : kind == u'a' ? QStringLiteral("uma letra")
                                              : QStringLiteral("uma letra ou um dígito");
        lastRefusal_ = QStringLiteral("\"%1\" não é aceito nesta posição: informe %2.").arg(typed, wanted);
    }
    QApplication::beep();
    QToolTip::showText(mapToGlobal(cursorRect().bottomLeft()), lastRefusal_, this, QRect(), 4000);
}
