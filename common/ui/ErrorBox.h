#pragma once
#include "common/ErrorText.h"
#include "platform/AppError.h"
#include "platform/Notice.h"

#include <QString>
#include <optional>
#include <type_traits>

class QWidget;

// The standard error box: number, description, source, the active screen and an
// optional context, each line ended by CR; OK only, no icon. Returns the text shown.
QString ShowError(const AppError& error, const QString& context = QString());

// The lock message every write shows when another user holds the record.
void ShowLockMessage();
// A save the database refused: shows the lock message, the message of a key another
// user stored meanwhile, or that of a record another user changed or removed since the
// save's check (WriteRefusalMessage), and gives true; the screen then goes on with what
// was typed. False, with nothing shown, for any other refusal: the caller takes its
// error path.
bool ShowWriteRefusal(const AppError& error, const QString& includedMeanwhile = kIncludedMeanwhileMessage,
                      const QString& changedMeanwhile = kChangedMeanwhileMessage);

// Shows the boxes an engine routine asked for, in order, then closes the main window
// when it asked to. The focus is left alone.
void ShowNotice(const Notice& notice);

// A screen's side of the field a notice names (platform/Notice.h): each `boxFor` maps
// the fields of one engine's enum to the screen's boxes, and is written as a switch
// over that enum with no default, so that a field the screen leaves without its box is
// a compiler warning. A screen whose checks name the fields of several enums gives a
// map for each. The box of the field the notice names; null when it names none, or
// none of these enums' (a map may also give null for a field that moves no focus).
template <class... BoxFor>
QWidget* NoticeBox(const Notice& notice, const BoxFor&... boxFor);
// Shows the notice as ShowNotice above does, then gives the focus to its field's box
// (NoticeBox). True when the notice was empty (a check passed).
template <class... BoxFor>
    requires(sizeof...(BoxFor) > 0)
bool ShowNotice(const Notice& notice, const BoxFor&... boxFor);
// Gives `box` the focus; null: the focus stays where it is.
void FocusBox(QWidget* box);
// Shows the routine's notice and gives its value.
template <class T>
T Shown(const Outcome<T>& outcome)
{
    ShowNotice(outcome.notice);
    return outcome.value;
}

namespace NoticeBoxes {
// The enum a map takes: the parameter of a lambda, a function or a function pointer.
template <class BoxFor>
struct FieldOf : FieldOf<decltype(&BoxFor::operator())> {};
template <class Lambda, class Box, class Field>
struct FieldOf<Box (Lambda::*)(Field) const> {
    using type = std::decay_t<Field>;
};
template <class Box, class Field>
struct FieldOf<Box(Field)> {
    using type = std::decay_t<Field>;
};
template <class Box, class Field>
struct FieldOf<Box (*)(Field)> {
    using type = std::decay_t<Field>;
};

template <class BoxFor>
QWidget* BoxOf(const NoticeField& field, const BoxFor& boxFor)
{
    using Field = typename FieldOf<BoxFor>::type;
    static_assert(std::is_enum_v<Field>, "a notice's field is mapped from an engine's enum");
    const std::optional<Field> f = field.as<Field>();
    return f ? boxFor(*f) : nullptr;
}
}  // namespace NoticeBoxes

template <class... BoxFor>
QWidget* NoticeBox(const Notice& notice, const BoxFor&... boxFor)
{
    QWidget* box = nullptr;
    ((box = box ? box : NoticeBoxes::BoxOf(notice.field, boxFor)), ...);
    return box;
}

template <class... BoxFor>
    requires(sizeof...(BoxFor) > 0)
bool ShowNotice(const Notice& notice, const BoxFor&... boxFor)
{
    if (notice.isEmpty())
        return true;
    ShowNotice(notice);
    FocusBox(NoticeBox(notice, boxFor...));
    return false;
}
