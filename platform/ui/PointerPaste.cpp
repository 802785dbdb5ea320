#include "platform/ui/PointerPaste.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/MaskEdBox.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {
class PointerPaste : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::DragEnter &&
            type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box || box->isReadOnly() || !box->isEnabled())
            return false;
        // A drag over the selected text keeps the selection for the drop to replace; the
        // line edit would move its caret under the pointer and drop the selection.
        if (type == QEvent::DragEnter || type == QEvent::DragMove)
            return draggedOverSelection(box, static_cast<QDropEvent*>(e));
        // A masked box pastes by its own rules.
        if (qobject_cast<MaskEdBox*>(box))
            return false;
        if (type == QEvent::Drop)
            return dropped(box, static_cast<QDropEvent*>(e));
        auto* mouse = static_cast<QMouseEvent*>(e);
        if (mouse->button() != Qt::MiddleButton)
            return false;
        const std::optional<QString> selection = Clipboard::selectionText();
        if (!selection)
            return false;
        // Pressed on the selected text, the selection stays for the paste to replace;
        // elsewhere the press puts the caret under the pointer, as the line edit does.
        if (type == QEvent::MouseButtonPress)
            return box->hasSelectedText() && PointerOnSelection(box, mouse->position());
        box->insert(*selection);
        mouse->accept();
        return true;
    }

private:
    static bool onSelection(QLineEdit* box, const QDropEvent* drop)
    {
        return drop->mimeData()->hasText() && drop->source() != box && PointerOnSelection(box, drop->position());
    }
    static bool draggedOverSelection(QLineEdit* box, QDropEvent* drag)
    {
        if (!onSelection(box, drag))
            return false;
        drag->acceptProposedAction();
        return true;
    }
    static bool dropped(QLineEdit* box, QDropEvent* drop)
    {
        if (!onSelection(box, drop))
            return false;
        box->insert(drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
};

QPointer<PointerPaste>& installedPointerPaste()
{
    static QPointer<PointerPaste> filter;
    return filter;
}
}  // namespace

bool PointerOnSelection(QLineEdit* box, const QPointF& pos)
{
    if (!box->hasSelectedText())
        return false;
    // The caret position nearest the pointer: the selection's ends count, so that a
    // pointer on the half of a character beside the selection, or past the end of a
    // text selected to its end, lands on it.
    const int at = box->cursorPositionAt(pos.toPoint());
    return at >= box->selectionStart() && at <= box->selectionEnd();
}

void InstallPointerPaste()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || installedPointerPaste())
        return;
    // Owned by the application, so a test program that makes a new application object
    // gets a new filter.
    installedPointerPaste() = new PointerPaste(app);
    app->installEventFilter(installedPointerPaste());
}

// Programs and tests that link the widget layer get the filter as soon as their
// application object exists, whatever window they open first.
Q_COREAPP_STARTUP_FUNCTION(InstallPointerPaste)
