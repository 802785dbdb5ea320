// The range check the purchase-order queries share: the first reversed pair in the
// order the screens check them gives its message with the exclamation icon and names
// the end whose box takes the focus; and the screen side, which shows the refusal and
// puts the focus on the box the screen maps that end to.
#include "common/CodeRanges.h"
#include "common/OrderRanges.h"
#include "common/ui/ErrorBox.h"
#include "tests/support/Boxes.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every pair holding, the codes as the boxes hold them once settled.
OrderQueryRanges Holding()
{
    return {QStringLiteral(" "),      QStringLiteral("Z"),     QStringLiteral("F"),
            QStringLiteral("T"),      QStringLiteral("00000"), QStringLiteral("99999"),
            QString(15, u' '),        QString(15, u'Z'),       QStringLiteral("  "),
            QStringLiteral("ZZ")};
}

TEST(OrderQueryRangeCheck, TheFirstReversedPairGivesItsMessageAndItsBox)
{
    struct Case {
        const char* name;
        std::function<void(OrderQueryRanges&)> change;
        QString message;
        NoticeField field;
    };
    const Case cases[] = {
        {"all hold", [](OrderQueryRanges&) {}, QString(), {}},
        {"equal bounds hold",
         [](OrderQueryRanges& r) {
             r.orderTypeTo = r.orderTypeFrom;
             r.supplierTypeTo = r.supplierTypeFrom;
             r.supplierCodeTo = r.supplierCodeFrom;
             r.applicationTo = r.applicationFrom;
             r.buyerTo = r.buyerFrom;
         },
         QString(), {}},
        {"order type", [](OrderQueryRanges& r) { r.orderTypeFrom = QStringLiteral("N"), r.orderTypeTo = QStringLiteral("A"); },
         kOrderTypeRangeRefused, OrderRangeField::OrderTypeFrom},
        {"supplier type", [](OrderQueryRanges& r) { r.supplierTypeFrom = QStringLiteral("T"), r.supplierTypeTo = QStringLiteral("F"); },
         kSupplierTypeRangeRefused, OrderRangeField::SupplierTypeTo},
        // The code is compared by itself: F/00020 to T/00010 is refused.
        {"supplier code", [](OrderQueryRanges& r) { r.supplierCodeFrom = QStringLiteral("00020"), r.supplierCodeTo = QStringLiteral("00010"); },
         kSupplierCodeRangeRefused, OrderRangeField::SupplierCodeTo},
        {"application", [](OrderQueryRanges& r) { r.applicationFrom = QStringLiteral("PROD"), r.applicationTo = QStringLiteral("MANUT"); },
         kOrderApplicationRangeRefused, OrderRangeField::ApplicationTo},
        {"buyer", [](OrderQueryRanges& r) { r.buyerFrom = QStringLiteral("02"), r.buyerTo = QStringLiteral("01"); },
         kBuyerRangeRefused, OrderRangeField::BuyerFrom},
        {"order type before buyer",
         [](OrderQueryRanges& r) {
             r.buyerFrom = QStringLiteral("02"), r.buyerTo = QStringLiteral("01");
             r.orderTypeFrom = QStringLiteral("N"), r.orderTypeTo = QStringLiteral("A");
         },
         kOrderTypeRangeRefused, OrderRangeField::OrderTypeFrom},
        {"application before buyer",
         [](OrderQueryRanges& r) {
             r.buyerFrom = QStringLiteral("02"), r.buyerTo = QStringLiteral("01");
             r.applicationFrom = QStringLiteral("B"), r.applicationTo = QStringLiteral("A");
         },
         kOrderApplicationRangeRefused, OrderRangeField::ApplicationTo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderQueryRanges r = Holding();
        c.change(r);
        const Notice n = CheckOrderQueryRanges(r);
        EXPECT_EQ(n.message(), c.message);
        EXPECT_EQ(n.field, c.field);
        EXPECT_FALSE(n.closeMainWindow);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(n.boxes.size(), 1);
            EXPECT_EQ(n.boxes.first().style, Mb::Exclamation);
        }
    }
    EXPECT_EQ(kOrderTypeRangeRefused, QStringLiteral("Tipo de Ordem de Compra inicial deverá ser menor que o final"));
    EXPECT_EQ(kSupplierCodeRangeRefused,
              QStringLiteral("O Código de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija"));
}

TEST(OrderQueryRangeCheck, TheScreenShowsTheRefusalAndFocusesTheBoxItMapsTheFieldTo)
{
    ScriptedBoxes boxes;
    QWidget screen;
    auto* first = new QLineEdit(&screen);
    auto* mapped = new QLineEdit(&screen);
    auto* item = new QLineEdit(&screen);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    first->setFocus();
    // This screen has a box for the supplier code's final end only.
    const auto rangeBox = [mapped](OrderRangeField field) -> QWidget* {
        return field == OrderRangeField::SupplierCodeTo ? mapped : nullptr;
    };
    enum class ItemField { Code };
    const auto itemBox = [item](ItemField) -> QWidget* { return item; };

    EXPECT_TRUE(ShowNotice(Notice(), rangeBox));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(first->hasFocus());

    EXPECT_FALSE(ShowNotice(RefusalAt(kSupplierCodeRangeRefused, OrderRangeField::SupplierCodeTo), rangeBox));
    EXPECT_EQ(boxes.texts(), QStringList({kSupplierCodeRangeRefused}));
    EXPECT_TRUE(mapped->hasFocus());

    // A field the screen has no box for, a field of an enum it was given no map for,
    // and a refusal naming no field leave the focus where it is.
    const Notice unmoved[] = {RefusalAt(kBuyerRangeRefused, OrderRangeField::BuyerFrom),
                              RefusalAt(kBuyerRangeRefused, ItemField::Code), Refusal(kBuyerRangeRefused)};
    for (const Notice& n : unmoved) {
        SCOPED_TRACE(n.field.isEmpty() ? "no field" : "a field without its box");
        first->setFocus();
        boxes.clear();
        EXPECT_FALSE(ShowNotice(n, rangeBox));
        EXPECT_EQ(boxes.texts(), QStringList({kBuyerRangeRefused}));
        EXPECT_TRUE(first->hasFocus());
    }

    // A screen whose checks name the fields of two enums gives a map for each.
    first->setFocus();
    EXPECT_FALSE(ShowNotice(RefusalAt(kItemRangeRefused, ItemField::Code), rangeBox, itemBox));
    EXPECT_TRUE(item->hasFocus());
    EXPECT_EQ(NoticeBox(RefusalAt(kSupplierCodeRangeRefused, OrderRangeField::SupplierCodeTo), rangeBox, itemBox),
              mapped);
    EXPECT_EQ(NoticeBox(Refusal(kItemRangeRefused), rangeBox, itemBox), nullptr);
}

}  // namespace
