#include "common/ui/RangeBoxes.h"

#include "common/CodeRanges.h"
#include "common/ui/ErrorBox.h"

#include <QWidget>

bool RangeBoxesInOrder(QWidget* screen, std::initializer_list<RangeBoxes> ranges, RangeFocus how)
{
    for (const RangeBoxes& r : ranges) {
        const Notice refused = CheckCodeRanges({{r.first, r.last, r.message, {}}});
        if (refused.isEmpty())
            continue;
        ShowNotice(refused);
        if (r.focus) {
            if (how == RangeFocus::ScreenThenBox)
                screen->setFocus();
            r.focus->setFocus();
        }
        return false;
    }
    return true;
}
