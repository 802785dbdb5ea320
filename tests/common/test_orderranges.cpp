// The range check the purchase-order queries share: the first reversed pair in the
// order the screens check them gives its message with the exclamation icon and names
// the box that takes the focus; and the screen side, which shows the refusal and puts
// the focus on that box.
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
        const char* focus;
    };
    const Case cases[] = {
        {"all hold", [](OrderQueryRanges&) {}, QString(), ""},
        {"equal bounds hold",
         [](OrderQueryRanges& r) {
             r.orderTypeTo = r.orderTypeFrom;
             r.supplierTypeTo = r.supplierTypeFrom;
             r.supplierCodeTo = r.supplierCodeFrom;
             r.applicationTo = r.applicationFrom;
             r.buyerTo = r.buyerFrom;
         },
         QString(), ""},
        {"order type", [](OrderQueryRanges& r) { r.orderTypeFrom = QStringLiteral("N"), r.orderTypeTo = QStringLiteral("A"); },
         kOrderTypeRangeRefused, "txtTipoOCInicial"},
        {"supplier type", [](OrderQueryRanges& r) { r.supplierTypeFrom = QStringLiteral("T"), r.supplierTypeTo = QStringLiteral("F"); },
         kSupplierTypeRangeRefused, "txtTipoEmpresaFinal"},
        // The code is compared by itself: F/00020 to T/00010 is refused.
        {"supplier code", [](OrderQueryRanges& r) { r.supplierCodeFrom = QStringLiteral("00020"), r.supplierCodeTo = QStringLiteral("00010"); },
         kSupplierCodeRangeRefused, "txtCódigoEmpresaFinal"},
        {"application", [](OrderQueryRanges& r) { r.applicationFrom = QStringLiteral("PROD"), r.applicationTo = QStringLiteral("MANUT"); },
         kOrderApplicationRangeRefused, "txtAplicaçãoFinal"},
        {"buyer", [](OrderQueryRanges& r) { r.buyerFrom = QStringLiteral("02"), r.buyerTo = QStringLiteral("01"); },
         kBuyerRangeRefused, "txtCompradorInicial"},
        {"order type before buyer",
         [](OrderQueryRanges& r) {
             r.buyerFrom = QStringLiteral("02"), r.buyerTo = QStringLiteral("01");
             r.orderTypeFrom = QStringLiteral("N"), r.orderTypeTo = QStringLiteral("A");
         },
         kOrderTypeRangeRefused, "txtTipoOCInicial"},
        {"application before buyer",
         [](OrderQueryRanges& r) {
             r.buyerFrom = QStringLiteral("02"), r.buyerTo = QStringLiteral("01");
             r.applicationFrom = QStringLiteral("B"), r.applicationTo = QStringLiteral("A");
         },
         kOrderApplicationRangeRefused, "txtAplicaçãoFinal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderQueryRanges r = Holding();
        c.change(r);
        const Notice n = CheckOrderQueryRanges(r);
        EXPECT_EQ(n.message(), c.message);
        EXPECT_EQ(n.focus, QString::fromUtf8(c.focus));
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

TEST(OrderQueryRangeCheck, TheScreenShowsTheRefusalAndFocusesTheNamedBox)
{
    ScriptedBoxes boxes;
    QWidget screen;
    auto* first = new QLineEdit(&screen);
    auto* named = new QLineEdit(&screen);
    named->setObjectName(QStringLiteral("txtCódigoEmpresaFinal"));
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    first->setFocus();

    EXPECT_TRUE(ShowNotice(Notice(), &screen));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(first->hasFocus());

    EXPECT_FALSE(ShowNotice(RefusalAt(kSupplierCodeRangeRefused, QStringLiteral("txtCódigoEmpresaFinal")), &screen));
    EXPECT_EQ(boxes.texts(), QStringList({kSupplierCodeRangeRefused}));
    EXPECT_TRUE(named->hasFocus());

    // A box the screen does not have leaves the focus where it is.
    first->setFocus();
    EXPECT_FALSE(ShowNotice(RefusalAt(kBuyerRangeRefused, QStringLiteral("txtNenhum")), &screen));
    EXPECT_TRUE(first->hasFocus());
}

}  // namespace
