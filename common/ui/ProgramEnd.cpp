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

void ProgramEndSeam::install(std::function<void()> h) { handler() = std::move(h); }
void ProgramEndSeam::reset() { ended = false; }
