#pragma once
// The purchasing statistics as the buyer ANA of company 01 meets them: the default unit
// "MATRIZ", message boxes scripted, the printer answered with a landscape printer whose
// pages are kept as text, and small helpers to drive the screens and read their grids
// and pages.
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

class PurchaseStatsFixture : public SignedInFixture {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmTabExpGrid*>(w))
                delete w;
        PrintSeam::install({});
        PrintSeam::clearPages();
        Clock::fix(QDateTime());
        SignedInFixture::TearDown();
    }

    void answerPrinter()
    {
        Clock::fix(QDateTime(QDate(2005, 3, 31), QTime(10, 45)));
        PrintSeam::clearPages();
        PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    }
    // A page's lines from the first after the header's closing rule.
    static QString at(const QString& line, int column, int width) { return line.mid(column - 1, width); }

    static QStringList row(const FlexGrid& grid, int r, int columns)
    {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << grid.textMatrix(r, c).trimmed();
        return cells;
    }
    static QStringList column(const FlexGrid& grid, int c)
    {
        QStringList cells;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.textMatrix(r, c).trimmed();
        return cells;
    }
};
