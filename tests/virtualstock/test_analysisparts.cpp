// What the sales and group analyses share about their balance sign boxes: the report's
// balance filter for each way the boxes stand, and "&Limpar" ticking both without a
// rule running. Each screen's tests keep the report and the rule as the user meets them.
#include "common/ui/Screen.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

TEST(AnalysisParts, TheBalanceFilterNamesTheSignsTicked)
{
    const struct {
        bool negative, positive;
        const char* filter;
    } cases[] = {
        {true, true, "SELEÇÃO DE SALDO: TODOS"},
        {true, false, "SELEÇÃO DE SALDO:  NEGATIVO"},
        {false, true, "SELEÇÃO DE SALDO:  POSITIVO"},
        {false, false, "SELEÇÃO DE SALDO: "},
    };
    QCheckBox negative;
    QCheckBox positive;
    QCheckBox* boxes[2] = {&negative, &positive};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        negative.setChecked(c.negative);
        positive.setChecked(c.positive);
        EXPECT_EQ(BalanceSelectionFilter(boxes), QString::fromUtf8(c.filter));
    }
}

TEST(AnalysisParts, TickingBothBoxesRunsNoRuleAndLeavesTheModeAsItWas)
{
    Screen screen(QStringLiteral("frmTeste"));
    QCheckBox negative(&screen);
    QCheckBox positive(&screen);
    QCheckBox* boxes[2] = {&negative, &positive};
    int rules = 0;
    QString modeSeen;
    WireBalanceSignBoxes(&screen, boxes, [&] { ++rules; });
    QObject::connect(&negative, &QCheckBox::toggled, [&] { modeSeen = screen.validationMode(); });
    screen.setValidationMode(QStringLiteral("X"));
    TickBalanceSignBoxes(&screen, boxes);
    EXPECT_TRUE(negative.isChecked());
    EXPECT_TRUE(positive.isChecked());
    EXPECT_EQ(rules, 0);
    EXPECT_EQ(modeSeen, QStringLiteral("V"));
    EXPECT_EQ(screen.validationMode(), QStringLiteral("X"));
}

}  // namespace
