#include "platform/ui/MaskEdBox.h"

namespace {
constexpr QChar kPrompt = u'_';
}

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent) {}

MaskEdBox::MaskEdBox(const QString& mask, QWidget* parent) : QLineEdit(parent) { setMask(mask); }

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
            placeholders_.push_back(true);
            continue;
        }
        const QChar literal = c == u'\\' && i + 1 < mask.size() ? mask[++i] : c;
        if (qtSpecial.contains(literal))
            input += u'\\';
        input += literal;
        placeholders_.push_back(false);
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
        if (placeholders_[size_t(i)] && shown[i] != kPrompt)
            typed += shown[i];
    return typed;
}
