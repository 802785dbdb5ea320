#pragma once
// What an engine routine wants the user told, handed back as a value: the boxes to
// show, in order (text, icon and buttons), the box that then takes the focus, and
// whether the main window must then close (an error the run cannot go on from). The
// routines decide the texts; the screen side shows them. A check that refuses a field
// gives its refusal in this one shape; an empty notice is a check passed.
#include <QList>
#include <QString>
#include <utility>

// A box's style is the sum of its buttons, its icon and its default button.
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

// One box: its text, style and title (empty for the program's title).
struct BoxMessage {
    QString text;
    int style = Mb::OkOnly;
    QString title = QString();
};

struct Notice {
    QList<BoxMessage> boxes;
    bool closeMainWindow = false;
    // The object name of the screen's box that takes the focus once the boxes are
    // shown; empty when the focus stays where it is.
    QString focus = QString();

    bool isEmpty() const { return boxes.isEmpty() && !closeMainWindow; }
    // The first text, or "" (a check's refusal has one box).
    QString message() const { return boxes.isEmpty() ? QString() : boxes.first().text; }
    Notice& operator<<(const BoxMessage& box)
    {
        boxes << box;
        return *this;
    }
    Notice& operator<<(const Notice& other)
    {
        boxes << other.boxes;
        if (focus.isEmpty())
            focus = other.focus;
        closeMainWindow = closeMainWindow || other.closeMainWindow;
        return *this;
    }
};

// A check's refusal: one box with `message` (the exclamation icon unless told), then
// the focus on the box named `focus`.
inline Notice RefusalAt(const QString& message, const QString& focus, int style = Mb::Exclamation)
{
    Notice n;
    n.boxes << BoxMessage{message, style};
    n.focus = focus;
    return n;
}

// A routine's value together with what the user must be told about it.
template <class T>
struct Outcome {
    T value{};
    Notice notice;

    Outcome() = default;
    Outcome(T v, Notice n = Notice()) : value(std::move(v)), notice(std::move(n)) {}
};
