/*
 * Checks pairs of range boxes and maps the purchase-order ranges between their boxes, their texts
 * and the field a refusal names. RangeBoxesInOrder stops at the first refused pair, so the user
 * sees one message at a time. OrderRangeBoxes holds plain pointers to boxes the screen owns, which
 * must outlive it.
 */
#include "common/ui/RangeBoxes.h"

#include "common/CodeRanges.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/SettledBoxes.h"

#include <QLineEdit>
#include <QWidget>

bool RangeBoxesInOrder(QWidget* screen, std::initializer_list<RangeBoxes> ranges, RangeFocus how)
{
    for (const RangeBoxes& r : ranges) {
        // Each pair is checked alone, so a refusal is known to belong to this pair and its focus
        // box.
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

OrderQueryRanges OrderRangeBoxes::texts() const
{
    // The widths of the order type, the supplier's type and code, the application and the buyer.
    constexpr int type = 1, code = 5, application = 15, buyer = 2;
    // The list is positional and every entry is a text, so a swapped pair would still compile. A
    // two-character supplier code is padded to five characters here, while its box keeps the two.
    return {SettledText(orderTypeFrom, type),       SettledText(orderTypeTo, type),
            SettledText(supplierTypeFrom, type),    SettledText(supplierTypeTo, type),
            SettledText(supplierCodeFrom, code),    SettledText(supplierCodeTo, code),
            SettledText(applicationFrom, application), SettledText(applicationTo, application),
            SettledText(buyerFrom, buyer),          SettledText(buyerTo, buyer)};
}

void OrderRangeBoxes::blankQuotes() const
{
    for (QLineEdit* box : {orderTypeFrom, orderTypeTo, supplierTypeFrom, supplierTypeTo, supplierCodeFrom,
                           supplierCodeTo, applicationFrom, applicationTo, buyerFrom, buyerTo})
        BlankQuotesIn(box);
}

QWidget* OrderRangeBoxes::box(OrderRangeField field) const
{
    switch (field) {
    case OrderRangeField::OrderTypeFrom: return orderTypeFrom;
    case OrderRangeField::OrderTypeTo: return orderTypeTo;
    case OrderRangeField::SupplierTypeFrom: return supplierTypeFrom;
    case OrderRangeField::SupplierTypeTo: return supplierTypeTo;
    case OrderRangeField::SupplierCodeFrom: return supplierCodeFrom;
    case OrderRangeField::SupplierCodeTo: return supplierCodeTo;
    case OrderRangeField::ApplicationFrom: return applicationFrom;
    case OrderRangeField::ApplicationTo: return applicationTo;
    case OrderRangeField::BuyerFrom: return buyerFrom;
    case OrderRangeField::BuyerTo: return buyerTo;
    }
    // Reached by a value that is none of the fields above; callers then get null.
    return nullptr;
}
