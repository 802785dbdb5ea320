#pragma once
// The purchasing statistics as the buyer ANA of company 01 meets them: the default unit
// "MATRIZ", message boxes scripted, the printer answered with a landscape printer whose
// pages are kept as text, and small helpers to drive the screens and read their grids
// and pages.
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

class PurchaseStatsFixture : public SignedInFixture, public ScreenOutput {
protected:
    void TearDown() override
    {
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // The printer answers at 10:45 of 31/03/2005.
    void answerPrinter() { answerPrinterAt(QDateTime(QDate(2005, 3, 31), QTime(10, 45))); }
    static QStringList column(const FlexGrid& grid, int c) { return trimmedColumn(grid, c); }
};
