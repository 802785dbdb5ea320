#include "common/ui/ProgramEnd.h"

#include <QApplication>
#include <QWidget>

namespace {
bool ended = false;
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
    QCoreApplication::exit(0);
}

bool ProgramEnded() { return ended; }

// A seam starts a fresh run: an end an earlier test asked for does not swallow the next.
void ProgramEndSeam::install(std::function<void()> h)
{
    handler() = std::move(h);
    ended = false;
}
void ProgramEndSeam::reset() { ended = false; }
