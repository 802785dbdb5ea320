/*
 * Puts up the production-order screens for tests: the set-up fills the calendar, fixes the day,
 * registers the screens and inserts the shared order rows, in that sequence. Tests may add rows
 * with item and order, then openOrders walks the user's path from the analysis through the
 * drill-down menu, and column reads back what the grid shows.
 */
#pragma once
// The production orders of tests/support/ProductionOrders.h (ProductionOrderRows), as the
// planner ANA reaches them from the material-family analysis on 10/03/2026.
#include "planning/ui/frmGemQXOpExp.h"
#include "planning/ui/frmGemQXOpsf.h"

#include "PlanningFixture.h"
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/DrillDown.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/CallerScreen.h"
#include "tests/support/ProductionOrders.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Four carriage returns make the five lines. The blanks before two of them and the indents are
// part of the text, so a comparison for equality needs them kept.
inline const QString kFiveLines = QStringLiteral(
    "Ordem de Produção não se encontra disponível para alteração/exclusão.\rVerifique: \r   O código do item. \r"
    "   Ordem de Produção encerrada ou em processo.\r   Ordem de Produção com apontamento de mão de obra "
    "cadastrado.");

class OrderScreens : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        FillCalendar2026(db);
        FixServerToday(db, QDate(2026, 3, 10));
        RegisterProductionOrderScreens();
        db.exec(ProductionOrderRows());
    }

    void item(const QString& code, const QString& procedence, int cycle)
    {
        db.exec(ProductionItemRows(code, procedence, cycle));
    }
    // The last two parameters set one extra column of the row; value is SQL text, so a string
    // brings its own quotes, as the default 'P' does.
    void order(const QString& number, const QString& code, const QString& start, const QString& need,
               const QString& quantity, const QString& column = QStringLiteral("AOPSF_TIPO_OP"),
               const QString& value = QStringLiteral("'P'"))
    {
        db.exec(ProductionOrderRow(number, code, start, need, quantity, column, value));
    }

    // The orders screen of an item, opened through the analysis's drill-down menu.
    frmGemQXOpsf* openOrders(const QString& code = QStringLiteral("BOMBA"))
    {
        analysis = showOwned(new CallerScreen(QStringLiteral("frmGemQXAnv")));
        // The item goes in padded to 16 characters: BOMBA gets 11 blanks.
        QWidget* menu = OpenGridSel3(analysis, {code.leftJustified(16, u' '), QStringLiteral("Bomba centrífuga"), {}});
        auto* button = menu->findChild<QPushButton*>(QStringLiteral("cmdAlteraOP"));
        EXPECT_TRUE(button && button->isEnabled());
        button->click();
        // Lets events queued by the click run before the new window is looked for.
        QCoreApplication::processEvents();
        auto* screen = shownWindow<frmGemQXOpsf>();
        // Null when no orders screen came up, so the caller can test for it.
        return screen ? activeOwned(screen) : nullptr;
    }
    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList out;
        // Row 0 holds the headings, so a grid without data rows gives an empty list.
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.textMatrix(r, col);
        return out;
    }

    // The analysis that opens the drill-down menu for a row.
    CallerScreen* analysis = nullptr;
};

