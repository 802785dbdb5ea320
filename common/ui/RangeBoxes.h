#pragma once
// The screen side of the code-range check (common/CodeRanges.h): the pairs as their
// boxes hold them, the refusal shown, the focus put where the screen has always put it.
#include "common/OrderRanges.h"

#include <QString>
#include <initializer_list>

class QLineEdit;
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

// The boxes of the purchase-order ranges the order queries share, so that a screen
// names each box once for both the texts it checks and the box a refusal points to.
struct OrderRangeBoxes {
    QLineEdit* orderTypeFrom;
    QLineEdit* orderTypeTo;
    QLineEdit* supplierTypeFrom;
    QLineEdit* supplierTypeTo;
    QLineEdit* supplierCodeFrom;
    QLineEdit* supplierCodeTo;
    QLineEdit* applicationFrom;
    QLineEdit* applicationTo;
    QLineEdit* buyerFrom;
    QLineEdit* buyerTo;

    // The boxes' texts as the query takes them: apostrophes as blanks, each padded to its
    // code's width (the boxes keep no padding: common/ui/SettledBoxes.h).
    OrderQueryRanges texts() const;
    // The apostrophes of every box made blanks in the box.
    void blankQuotes() const;
    // The box of the end a refusal names.
    QWidget* box(OrderRangeField field) const;
};
