#pragma once
// The ranges the purchase-order queries share (order type, supplier type and code,
// application, buyer), checked in one place so that every screen refuses the same
// pairs with the same words and hands the focus to the same box.
#include "platform/Notice.h"

#include <QString>

// The pairs as their boxes hold them once settled (apostrophes cleared, padded).
struct OrderQueryRanges {
    QString orderTypeFrom, orderTypeTo;
    QString supplierTypeFrom, supplierTypeTo;
    QString supplierCodeFrom, supplierCodeTo;  // the code by itself, apart from its type
    QString applicationFrom, applicationTo;
    QString buyerFrom, buyerTo;
};
// The ends of the ranges, as a refusal names them.
enum class OrderRangeField {
    OrderTypeFrom,
    OrderTypeTo,
    SupplierTypeFrom,
    SupplierTypeTo,
    SupplierCodeFrom,
    SupplierCodeTo,
    ApplicationFrom,
    ApplicationTo,
    BuyerFrom,
    BuyerTo,
};

// The first pair whose initial value lies above its final one, in the order above: its
// message with the exclamation icon, about the end whose box then takes the focus (the
// order-type and buyer pairs name their initial end, the others their final one). An
// empty notice when every pair holds.
Notice CheckOrderQueryRanges(const OrderQueryRanges& ranges);

// The messages, for screens that check one more pair of their own after these.
extern const QString kOrderTypeRangeRefused;
extern const QString kSupplierTypeRangeRefused;
extern const QString kSupplierCodeRangeRefused;
extern const QString kOrderApplicationRangeRefused;
extern const QString kBuyerRangeRefused;
