#pragma once
// The allocations of the bought part PECA to orders of the pump BOMBA, as the planner
// ANA sees them on Tuesday 10/03/2026: tests/support/ProductionOrders.h (StartChangeRows).
#include "OrderScreensFixture.h"
#include "planning/ui/frmGemQXOpFx.h"
#include "planning/ui/frmGemQXOpsA.h"
#include "virtualstock/ui/frmGemQXAlo.h"

class StartChanges : public OrderScreens {
protected:
    void SetUp() override
    {
        OrderScreens::SetUp();
        RegisterOrderStartChangeScreens();
        db.exec(StartChangeRows());
    }

    void allocation(const char* order, const char* list, const char* line)
    {
        db.exec(PecaAllocationRow(order, list, line));
    }

    // PECA's allocations as the drill-down menu opens them, queried.
    frmGemQXAlo* openAllocations()
    {
        alo = showOwned(
            MakeItemDetail<frmGemQXAlo>(QStringLiteral("PECA            "), QStringLiteral("Peça de reposição"),
                                        QStringLiteral("frmGemQXAnv")));
        settle();
        return alo;
    }
    // The row of the allocations grid for the order (its first).
    int rowOf(const QString& order) const
    {
        for (int r = 1; r < alo->grdconsulta->rows(); ++r)
            if (alo->grdconsulta->textMatrix(r, 0) == order)
                return r;
        return -1;
    }
    // A double click on the order's row; the single-order screen it opened, active.
    frmGemQXOpsA* openSingle(const QString& order)
    {
        const int row = rowOf(order);
        EXPECT_GT(row, 0) << order.toStdString();
        QTest::mouseDClick(alo->grdconsulta->viewport(), Qt::LeftButton, {}, CellCentre(*alo->grdconsulta, row, 0));
        settle();
        auto* screen = shownWindow<frmGemQXOpsA>();
        if (screen)
            activeOwned(screen);
        settle();
        return screen;
    }
    frmGemQXOpFx* openRange()
    {
        click(alo->cmdAntecipa);
        auto* screen = shownWindow<frmGemQXOpFx>();
        if (screen)
            activeOwned(screen);
        return screen;
    }
    // Start and need date of an order, "YYYYMMDD YYYYMMDD".
    QString dates(const char* order)
    {
        return db.scalar(QStringLiteral("SELECT AOPSF_DATA_INI || ' ' || AOPSF_DATA_NEC FROM CPRAOPSF WHERE "
                                        "AOPSF_NUM_OP = '%1'")
                             .arg(QString::fromLatin1(order)));
    }
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    frmGemQXAlo* alo = nullptr;
};
