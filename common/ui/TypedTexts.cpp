/*
 * Takes the text out of whichever kind of box a screen passes and asks TypedTextRefusal about each
 * in list order, stopping at the first refusal.
 */
#include "common/ui/TypedTexts.h"

#include "common/TypedText.h"
#include "common/ui/ScreenRoutines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString TypedTextOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->toPlainText();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    // A null pointer or another kind of widget ends here with an empty text.
    return QString();
}

bool TypedTextsFit(const QList<TypedBox>& boxes)
{
    for (const TypedBox& b : boxes) {
        const Notice refusal = TypedTextRefusal(b.name, TypedTextOf(b.box));
        if (refusal.isEmpty())
            continue;
        // The list holds const pointers, while refusing needs a box it can change.
        auto* box = const_cast<QWidget*>(b.box);
        return RefuseField(box->window(), box, refusal.message());
    }
    return true;
}
