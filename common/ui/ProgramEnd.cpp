#include "common/ui/ProgramEnd.h"

#include <QApplication>
#include <QWidget>

namespace {
bool ended = false;
bool failed = false;
std::function<void()>& handler()
{
    static std::function<void()> h;
    return h;
}
}  // namespace

void EndProgram()
{
    if (ended)
        return;
    ended = true;
    if (handler()) {
        handler()();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(failed ? kFailedRunStatus : 0);
}

void EndProgramAfterFailure()
{
    // A failure met while the program already ends (a close that fails) still marks it.
    failed = true;
    EndProgram();
}

bool ProgramEnded() { return ended; }

bool ProgramFailed() { return failed; }

// A seam starts a fresh run: an end an earlier test asked for does not swallow the next.
void ProgramEndSeam::install(std::function<void()> h)
{
    handler() = std::move(h);
    ended = false;
    failed = false;
}
void ProgramEndSeam::reset()
{
    ended = false;
    failed = false;
}
