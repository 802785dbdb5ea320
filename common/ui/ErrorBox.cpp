#include "common/ui/ErrorBox.h"

#include "common/ui/MainWindowLink.h"
#include "platform/ui/MsgBox.h"

#include <QWidget>

QString ShowError(const AppError& error, const QString& context)
{
    const BoxMessage box = ErrorMessage(error, context);
    MsgBox(box);
    return box.text;
}

void ShowLockMessage() { MsgBox(LockMessage()); }

void ShowNotice(const Notice& notice)
{
    for (const BoxMessage& box : notice.boxes)
        MsgBox(box);
    if (notice.closeMainWindow)
        CloseMainWindow();
}

QWidget* NoticeFocus(const Notice& notice, QWidget* screen)
{
    if (notice.focus.isEmpty() || !screen)
        return nullptr;
    return screen->findChild<QWidget*>(notice.focus);
}

bool ShowNotice(const Notice& notice, QWidget* screen)
{
    if (notice.isEmpty())
        return true;
    ShowNotice(notice);
    if (QWidget* box = NoticeFocus(notice, screen))
        box->setFocus();
    return false;
}
