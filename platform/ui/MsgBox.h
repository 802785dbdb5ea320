#pragma once
// Message boxes with the buttons, icon and default of the classic style flags. Tests
// install a handler that reads what would be shown and gives the answer.
#include <QString>
#include <functional>
#include <vector>

namespace Mb {
// Buttons
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
// Icons
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
// Default button
constexpr int DefaultButton2 = 256;
// Answers
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace Mb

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

namespace MsgBoxSeam {
using Handler = std::function<int(const ShownBox&)>;
// Replaces the real box; pass an empty function to restore it.
void install(Handler handler);
}  // namespace MsgBoxSeam

// The default answer of a box: its first button, or the second with DefaultButton2.
int DefaultAnswer(const ShownBox& box);
