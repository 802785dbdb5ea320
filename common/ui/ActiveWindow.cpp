/*
 * Picks the window to work on in a fixed order: the modal dialog, the provider's child window,
 * then Qt's active window, which may be null.
 */
#include "common/ui/ActiveWindow.h"

#include "platform/AppError.h"

#include <QApplication>

namespace {
std::function<QWidget*()>& provider()
{
    // Built on first use, so it exists whenever a provider is set.
    static std::function<QWidget*()> p;
    return p;
}
}  // namespace

void SetActiveChildProvider(std::function<QWidget*()> p) { provider() = std::move(p); }

QWidget* ActiveChildWindow() { return provider() ? provider()() : nullptr; }

QWidget* ActiveWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (provider()) {
        if (QWidget* w = provider()())
            return w;
    }
    return QApplication::activeWindow();
}

QWidget* RequireWidget(QWidget* window, const QString& name)
{
    // The window itself may match, not just its descendants. A null window ends in the throw,
    // which RequireChild uses to report a control of the wrong type.
    QWidget* w = window ? (window->objectName() == name ? window : window->findChild<QWidget*>(name)) : nullptr;
    if (!w)
        throw AppError(ErrNo::ItemNotFound, QStringLiteral("Controle não encontrado: ") + name, QStringLiteral(QX_TITLE));
    return w;
}
