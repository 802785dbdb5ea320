#pragma once
// The screen side of the code-range check (common/CodeRanges.h): the pairs as their
// boxes hold them, the refusal shown, the focus put where the screen has always put it.
#include <QString>
#include <initializer_list>

class QWidget;

// One pair of range boxes: the codes they hold once settled, the words refusing the
// pair and the box that then takes the focus (null: the focus stays where it is).
struct RangeBoxes {
    QString first, last;
    QString message;
    QWidget* focus;
};

// After the box: the screen and then the pair's box take the focus (as RefuseField
// does), or the pair's box alone.
enum class RangeFocus { ScreenThenBox, BoxOnly };

// Checks the pairs in order; the first refused shows its message with the exclamation
// icon and moves the focus as `how` says. True when every pair holds.
bool RangeBoxesInOrder(QWidget* screen, std::initializer_list<RangeBoxes> ranges,
                       RangeFocus how = RangeFocus::ScreenThenBox);
