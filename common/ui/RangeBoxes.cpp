#include "common/ui/RangeBoxes.h"

#include "common/CodeRanges.h"
#include "common/ui/ErrorBox.h"

#include <QLineEdit>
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

OrderQueryRanges OrderRangeBoxes::texts() const
{
    return {orderTypeFrom->text(),    orderTypeTo->text(),    supplierTypeFrom->text(), supplierTypeTo->text(),
            supplierCodeFrom->text(), supplierCodeTo->text(), applicationFrom->text(),  applicationTo->text(),
            buyerFrom->text(),        buyerTo->text()};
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
    return nullptr;
}
