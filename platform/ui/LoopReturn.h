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

// The same wait, for work that must not run under any handler at all: one asked inside
// a modal dialog's loop (a lookup's handler, which a screen's handler opened and waits
// for in its exec()) would otherwise run while the screen's handler is still in that
// exec(), and the screens would go under it. So once the handler that asked is over, the
// windows that stood in front when it asked, each running a loop of its own (a modal
// dialog or box, a menu or a list), are answered as Esc answers them: a menu closes, a
// dialog is rejected, a box refused ("Não", "Cancelar"), the innermost first and each
// once the program is at rest in its loop. The code that opened each goes on after its
// exec() as after that answer, on windows that are still whole, and the work runs once
// the program is at rest with none of them left: back in the loop that ran the outermost
// one's opener, the main loop. A box or dialog that code shows afterwards waits for its
// user, as one the asking handler shows later does. A window that stays after its answer
// (a dialog that refuses Esc) no longer holds the work back. In the outermost loop (a
// dialog run where no message loop runs beneath it), nothing is answered: there is no
// loop further out to come back to, and the work runs once the asking handler is over.
void AfterStandingDialogsAreAnswered(QObject* context, std::function<void()> work);
