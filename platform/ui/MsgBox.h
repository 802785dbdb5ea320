#pragma once
// Message boxes with the buttons, icon and default button a style number gives. Tests
// install a handler that reads what would be shown and gives the answer.
//
// Nothing outside the process (no environment variable, no command-line option) changes
// how the program shows or answers a box: every box waits for its user. A test that
// starts the program in a process of its own starts the tests' build of it instead
// (tests/program/main.cpp), which installs a handler answering each box as the test
// names it.
#include "platform/Notice.h"

#include <QString>
#include <functional>
#include <vector>

struct ShownBox {
    QString text;
    int style = 0;
    QString title;

    int buttons() const { return style & 7; }
    int icon() const { return style & 0x70; }
    bool defaultsToSecond() const { return (style & Mb::DefaultButton2) != 0; }
};

// Shows a modal box and returns the answer (Mb::Ok, Mb::Yes, ...). An empty title is
// the program's title. Line ends are CR, LF or both; the shown text breaks on each.
int MsgBox(const QString& text, int style = Mb::OkOnly, const QString& title = QString());
int MsgBox(const BoxMessage& box);

namespace MsgBoxSeam {
using Handler = std::function<int(const ShownBox&)>;
// Replaces the real box; pass an empty function to restore it. Only test code installs
// one.
void install(Handler handler);
}  // namespace MsgBoxSeam

// The default answer of a box: its first button, or the second with DefaultButton2.
int DefaultAnswer(const ShownBox& box);
