#pragma once
// The projected stock as the planner of company 01 meets it on 31/03/2024 (the server's
// clock): the stock-parameter fixture's two families with their projected rows from
// 01/04/2024, their procedências' kinds and family descriptions, an item without stock
// parameters, another unit and a date after the limit that must never show.
//
// Projected balances at 30/04/2024 (VIEWQXESTQVIRT): PAR-001 −20, PAR-002 5, PAR-003 3,
// ROL-001 1 (a movement of 30/03 before the first date of VIEWQXESTQVITS).
#include "platform/ui/MaskEdBox.h"
#include "tests/stockparams/test_stockanalysis_fixture.h"
#include "virtualstock/ui/frmGemQXAnv.h"

#include <QCheckBox>
#include <QRadioButton>

class ProjectedStockFixture : public StockQueryFixture {
protected:
    void SetUp() override
    {
        StockQueryFixture::SetUp();
        db.exec(QStringLiteral(
            "UPDATE GRLAPROC SET APROC_TIPO = APROC_CODIGO;"
            "INSERT INTO GRLACOMC (ACOMC_COD_COMC, ACOMC_DESCR_COMC) VALUES "
            " ('FIXADORES ', 'Parafusos e porcas'), ('ROLAMENTO ', 'Rolamentos')"));
        // item|date|previous (N for NULL)|available|receipts|purchases|production|reserved|sales
        projected({"PAR-001|20240401|N|100|0|0|0|-30|0", "PAR-001|20240405|70|0|0|0|0|0|-90",
                   "PAR-001|20240501|-20|0|0|0|0|0|-123456789", "PAR-002|20240401|N|-5|0|0|0|0|0",
                   "PAR-002|20240402|-5|0|0|10|0|0|0", "PAR-003|20240403|0|0|0|0|3|0|0",
                   "ROL-001|20240401|-2|2|1|0|0|0|0", "SEM-001|20240401|0|7|0|0|0|0|0",
                   "FILIAL:PAR-002|20240401|0|999|0|0|0|0|0"});
        db.exec(QStringLiteral("INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL) "
                               "VALUES ('01', 'MATRIZ  ', 'ROL-001', '20240330', -2)"));
    }

    // Rows of both views: VITS as given, VIRT with the same movements; item codes stored
    // blank-padded, as the ERP holds them.
    void projected(std::initializer_list<const char*> rows)
    {
        for (const char* r : rows) {
            const auto [unit, v] = SplitUnitRow(r);
            const QString previous = v[2] == u"N" ? QStringLiteral("NULL") : v[2];
            const QString movements = QStringList(v.mid(3)).join(QStringLiteral(", "));
            db.exec(QStringLiteral("INSERT INTO VIEWQXESTQVITS (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, "
                                   "SALDO_ANTERIOR, DISPONIVEL, RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS) "
                                   "VALUES ('01', '%1', '%2', '%3', %4, %5);"
                                   "INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, "
                                   "RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS) "
                                   "VALUES ('01', '%1', '%2', '%3', %5)")
                        .arg(unit, v[0].leftJustified(16, u' '), v[1], previous, movements));
        }
    }

    frmGemQXAnv* openAnalysis() { return s = open<frmGemQXAnv>(); }

    void typeLimit(const QString& digits)
    {
        s->txtEntregaFinal->setFocus();
        s->txtEntregaFinal->clear();
        QTest::keyClicks(s->txtEntregaFinal, digits);
        QTest::keyClick(s->txtEntregaFinal, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void query(const QString& limit = QStringLiteral("30042024"))
    {
        typeLimit(limit);
        click(s->cmdConsultar);
    }
    // The items the grid lists, in order.
    QStringList items() const
    {
        QStringList codes;
        const FlexGrid& g = *s->grdconsulta;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 1).trimmed() == u"TOTAL" && g.textMatrix(r, 2).isEmpty())
                codes << g.textMatrix(r, 0).trimmed();
        return codes;
    }

    frmGemQXAnv* s = nullptr;
};
