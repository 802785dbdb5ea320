#include "common/ui/ErrorBox.h"

#include "common/ui/MainWindowLink.h"
#include "platform/ui/MsgBox.h"

#include <QWidget>

namespace {
// The box of a lost connection is shown once: the program ends after it, and what runs
// while it ends (a screen's unload, a loop's next step) meets the same loss again.
bool IsTold(const BoxMessage& box) { return IsConnectionLostMessage(box) && MainWindowEnding(); }
}  // namespace

QString ShowError(const AppError& error, const QString& context)
{
    const BoxMessage box = ErrorMessage(error, context);
    if (IsTold(box))
        return box.text;
    MsgBox(box);
    // Nothing can be read or written any more: the program ends, as its box says.
    if (error.isConnectionLost())
        CloseMainWindow();
    return box.text;
}

void ShowLockMessage() { MsgBox(LockMessage()); }

bool ShowWriteRefusal(const AppError& error, const QString& includedMeanwhile, const QString& changedMeanwhile)
{
    const std::optional<BoxMessage> box = WriteRefusalMessage(error, includedMeanwhile, changedMeanwhile);
    if (box)
        MsgBox(*box);
    return box.has_value();
}

void ShowNotice(const Notice& notice)
{
    bool lost = false;
    for (const BoxMessage& box : notice.boxes) {
        if (IsTold(box))
            continue;
        MsgBox(box);
        lost = lost || IsConnectionLostMessage(box);
    }
    if (notice.closeMainWindow || lost)
        CloseMainWindow();
}

void FocusBox(QWidget* box)
{
    if (box)
        box->setFocus();
}
