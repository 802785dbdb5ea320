#pragma once
// Work that must not run under the handler that asks for it (the end of the program,
// which destroys the screens): it waits until control is back in the message loop that
// runs now, or one further out, with nothing of that loop's handlers left on the stack.
// Never inside the handler itself, nor in a processEvents it calls, nor in a loop it
// opens later (a modal box it shows after asking): those run while it is still on the
// stack. Before the message loop runs (the start), there is no handler to wait for and
// the work runs at once. Nothing runs when `context` is gone by then.
#include <functional>

class QObject;

void WhenLoopIsBack(QObject* context, std::function<void()> work);
