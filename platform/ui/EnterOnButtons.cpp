/*
 * Turns a plain Enter pressed on an enabled, visible push button into a click; an event that fails
 * one of the checks goes on its usual way.
 */
#include "platform/ui/EnterOnButtons.h"

#include "platform/ui/ApplicationFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {
class EnterOnButtons : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter on the keypad carries the keypad modifier; any other modifier makes it
        // a different key stroke.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || !button->isVisible())
            return false;
        if (button->autoDefault() || button->isDefault())
            return false;  // Qt presses it itself
        // The click may run code that deletes the button, so it is not touched afterwards.
        // Returning true ends the key press here.
        button->click();
        return true;
    }
};

// A QPointer turns null when the filter is deleted, so it never dangles.
QPointer<EnterOnButtons>& installed()
{
    static QPointer<EnterOnButtons> filter;
    return filter;
}
}  // namespace

void InstallEnterOnButtons()
{
    InstallApplicationFilter(installed());
}
