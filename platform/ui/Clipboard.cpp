#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Kept as well so the text survives platforms without a system clipboard (offscreen).
QString& lastText()
{
    static QString t;
    return t;
}
}  // namespace

void Clipboard::clear()
{
    lastText().clear();
    if (auto* cb = QGuiApplication::clipboard())
        cb->clear();
}

void Clipboard::setText(const QString& text)
{
    lastText() = text;
    if (auto* cb = QGuiApplication::clipboard())
        cb->setText(text);
}

QString Clipboard::text()
{
    if (auto* cb = QGuiApplication::clipboard()) {
        const QString t = cb->text();
        if (!t.isEmpty())
            return t;
    }
    return lastText();
}
