#pragma once
// What an engine routine wants the user told, handed back as a value: the boxes to
// show, in order (text, icon and buttons), which of the routine's inputs the refusal is
// about, and whether the main window must then close (an error the run cannot go on
// from). The routines decide the texts; the screen side shows them. A check that
// refuses a field gives its refusal in this one shape; an empty notice is a check
// passed.
//
// An engine knows nothing of the screen that asked: it names the input it refuses in
// its own terms (a value of an enum it declares beside the check, one per field of the
// record or end of the range it checks), and the screen maps that value to its box
// (common/ui/ErrorBox.h), with a switch over the enum and no default, so the compiler
// names any field a screen leaves without its box.
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>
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

// The input a notice is about: a value of one of the engine's field enums, or none.
class NoticeField {
public:
    NoticeField() = default;
    template <class Field>
        requires std::is_enum_v<Field>
    NoticeField(Field field) : kind_(&kindOf<Field>), value_(static_cast<long long>(field))
    {
    }

    bool isEmpty() const { return kind_ == nullptr; }
    // The field, when it is one of `Field`'s; nothing otherwise.
    template <class Field>
        requires std::is_enum_v<Field>
    std::optional<Field> as() const
    {
        if (kind_ != &kindOf<Field>)
            return std::nullopt;
        return static_cast<Field>(value_);
    }
    friend bool operator==(const NoticeField&, const NoticeField&) = default;

private:
    // One address per enum, which tells the enums apart without run-time type
    // information; writable, so that no linker folds two of them into one.
    template <class Field>
    static inline char kindOf = 0;
    const char* kind_ = nullptr;
    long long value_ = 0;
};

struct Notice {
    QList<BoxMessage> boxes;
    bool closeMainWindow = false;
    // The input whose box takes the focus once the boxes are shown; none when the focus
    // stays where it is.
    NoticeField field = NoticeField();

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
        if (field.isEmpty())
            field = other.field;
        closeMainWindow = closeMainWindow || other.closeMainWindow;
        return *this;
    }
};

// A check's refusal: one box with `message` (the exclamation icon unless told), about
// the input `field`, whose box then takes the focus.
inline Notice RefusalAt(const QString& message, NoticeField field, int style = Mb::Exclamation)
{
    Notice n;
    n.boxes << BoxMessage{message, style};
    n.field = field;
    return n;
}
// A refusal about no input in particular: the focus stays where it is.
inline Notice Refusal(const QString& message, int style = Mb::Exclamation)
{
    return RefusalAt(message, NoticeField(), style);
}

// A routine's value together with what the user must be told about it.
template <class T>
struct Outcome {
    T value{};
    Notice notice;

    Outcome() = default;
    Outcome(T v, Notice n = Notice()) : value(std::move(v)), notice(std::move(n)) {}
};
