#include "common/ui/ErrorBox.h"

#include "common/ui/MainWindowLink.h"
#include "platform/ui/MsgBox.h"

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
