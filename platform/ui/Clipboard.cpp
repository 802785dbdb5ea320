/*
 * Each write goes to a copy held in the process as well as to the system clipboard, and text()
 * reads the system's first.
 */
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Kept as well so the text survives platforms without a system clipboard (offscreen).
QString& lastText()
{
    static QString t;
    return t;
}

Clipboard::SelectionAnswer& selectionSeam()
{
    static Clipboard::SelectionAnswer answer;
    return answer;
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
        // An empty text from the system gives way to the copy, even when the clipboard holds
        // something that is no text.
        if (!t.isEmpty())
            return t;
    }
    return lastText();
}

std::optional<QString> Clipboard::selectionText()
{
    if (selectionSeam())
        return selectionSeam()();
    QClipboard* cb = QGuiApplication::clipboard();
    if (!cb || !cb->supportsSelection())
        return std::nullopt;
    const QMimeData* selection = cb->mimeData(QClipboard::Selection);
    // An empty text means a selection is supported but holds none now; nullopt means there is no
    // such thing.
    return selection ? selection->text() : QString();
}

void Clipboard::installSelection(SelectionAnswer answer) { selectionSeam() = std::move(answer); }
