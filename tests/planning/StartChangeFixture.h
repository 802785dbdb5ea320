#pragma once
// The allocations of the bought part PECA to orders of the pump BOMBA (cycle 3), as the
// planner ANA sees them on Tuesday 10/03/2026 (OrderScreens' calendar and orders):
//   71 starts Monday 02/03 and allocates PECA on three lines; the run it started made
//      order 81 of ROLAM (cycle 0), which starts Thursday 05/03 and allocates PECA too;
//   72 starts Monday 09/03, effective but never printed;
//   73 starts 05/03, printed;
//   74 starts 26/02, before the range of the stories;
//   75 starts 03/03, its one allocation line without a list.
// The grid lists them by start date: 74, 71 (three rows), 75, 73, 81, 72.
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
        order("0000000071", "BOMBA", "20260302", "20260304", "10");
        order("0000000072", "BOMBA", "20260309", "20260311", "10", "AOPSF_DATA_EFET", "'20260306'");
        order("0000000073", "BOMBA", "20260305", "20260309", "10", "AOPSF_NRO_IMPRESSAO", "'01'");
        order("0000000074", "BOMBA", "20260226", "20260302", "10");
        order("0000000075", "BOMBA", "20260303", "20260305", "10");
        order("0000000081", "ROLAM", "20260305", "20260305", "4");
        db.exec(QStringLiteral(
            "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, STATUS, "
            " DATAATUAL, CODIGOMATRICULA) VALUES "
            " ('01', 'MATRIZ  ', 'BOMBA           ', 'BOMBA           ', '01', '0000000071', '0000000071', '1', "
            "  '20260220', 'ANA            '),"
            " ('01', 'MATRIZ  ', 'BOMBA           ', 'ROLAM           ', '01', '0000000071', '0000000081', '2', "
            "  '20260220', 'ANA            ')"));
        allocation("0000000071", "1", "001");
        allocation("0000000071", "1", "002");
        allocation("0000000071", "1", "003");
        allocation("0000000072", "1", "001");
        allocation("0000000073", "1", "001");
        allocation("0000000074", "1", "001");
        allocation("0000000075", " ", "001");
        allocation("0000000081", "1", "001");
    }

    void allocation(const char* order, const char* list, const char* line)
    {
        db.exec(QStringLiteral("INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, "
                               "AALOC_LINHA, AALOC_COMPL, AALOC_COD_ITEM, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA) VALUES "
                               "('01', 'MATRIZ  ', '%1', '%2', '%3', '00', 'PECA            ', 8, 2)")
                    .arg(QString::fromLatin1(order), QString::fromLatin1(list), QString::fromLatin1(line)));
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
