#pragma once
// The two stock queries as the planner of company 01 meets them on 31/03/2024 (the
// server's clock): the stock-parameter fixture's items with their stock, consumption and
// last orders, rows of another unit that must never show, the printer and the export
// file dialog answered, and small helpers to drive the screens.
#include "common/ui/MainWindowLink.h"
#include "test_stockparameters_fixture.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/UnitRows.h"

#include <QApplication>
#include <QFile>

class StockQueryFixture : public StockParametersFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        StockParametersFixture::SetUp();
        db.exec(QStringLiteral(
            // The server's clock stands still at the planner's day.
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, TO_DATE('20240331103000', 'YYYYMMDDHH24MISS') AS SYSDATE "
            " FROM GRLATABS_DADOS;"
            // A bearing whose only consumption lies on the day the 30-day window leaves out.
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE) VALUES "
            " ('ROL-002         ', 'ROLAMENTO 6205-2Z', 'PC ', 'ROLAMENTO ');"
            "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES "
            " ('01', 'MATRIZ  ', 'ROL-002         ', 'C');"
            "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO,"
            " APEST_PONTO_RESSUP, APEST_PRZ_ENTREGA) VALUES ('01', 'MATRIZ  ', 'ROL-002         ', 1, 10, 2, 20);"
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES ('C', 'Comprado'), ('F', 'Fabricado')"));
    }
    void TearDown() override
    {
        releaseOutputs();
        StockParametersFixture::TearDown();
    }

    // Rows of VIEWQXESTQ: "item|stock|kind", and of VIEWQXCONS: "item|date|consumption|
    // firm|planned|receipts", in company 01 and MATRIZ unless a unit is given first
    // ("FILIAL:item|...").
    void stock(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows) {
            const auto [unit, v] = SplitUnitRow(row);
            db.exec(QStringLiteral("INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL, TIPOPROC) "
                                   "VALUES ('01', '%1', '%2', %3, '%4')")
                        .arg(unit, v[0], v[1], v[2]));
        }
    }
    void consumption(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows) {
            const auto [unit, v] = SplitUnitRow(row);
            db.exec(QStringLiteral("INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, "
                                   "CONSUMOFUTP, RECEBIMENTOPREV) VALUES ('01', '%1', '%2', '%3', %4, %5, %6, %7)")
                        .arg(unit, v[0], v[1], v[2], v[3], v[4], v[5]));
        }
    }

    // The analysis's rows: stock, consumption and last orders around 31/03/2024.
    void analysisRows()
    {
        stock({"PAR-001|100|COM", "PAR-002|25|COM", "PAR-003|5|FAB", "ROL-001|20|COM", "ROL-002|0|COM",
               "SEM-001|50|COM", "FILIAL:PAR-002|999|COM"});
        consumption({
            "PAR-001|20240301|30|0|0|10", "PAR-001|20240331|12.5|0|0|0", "PAR-001|20240401|1000|0|0|0",
            "PAR-002|20240315|5|6|4|0",
            "PAR-003|20240310|1|0|0|0",
            "ROL-001|20240320|3|0|0|0", "ROL-001|20240229|100|0|0|0",
            "ROL-002|20240229|7|0|0|0",
            // An item without stock parameters, and another unit: never listed.
            "SEM-001|20240320|2|0|0|0", "FILIAL:PAR-002|20240315|99|0|0|0",
        });
        db.exec(QStringLiteral(
            "INSERT INTO VIEWQXULTOCOP (EMPRESA, UNIDADE, COD_ITEM, ORIGEM, ULTOCOP) VALUES "
            " ('01', 'MATRIZ  ', 'PAR-001', 'OC', '20240315'), ('01', 'MATRIZ  ', 'PAR-001', 'OP', '20240320'),"
            " ('01', 'MATRIZ  ', 'PAR-001', 'OC', '20240401'),"
            // Two kinds of order on the same day.
            " ('01', 'MATRIZ  ', 'PAR-003', 'OP', '20240310'), ('01', 'MATRIZ  ', 'PAR-003', 'OC', '20240310'),"
            " ('01', 'MATRIZ  ', 'ROL-001', 'OC', '20240102'), ('01', 'MATRIZ  ', 'ROL-002', 'OC', '20240405'),"
            " ('01', 'FILIAL  ', 'PAR-002', 'OC', '20240301')"));
    }

    // The coverage's rows: negative stock, no consumption, coverages of hundreds of
    // trillions of days.
    void coverageRows()
    {
        stock({"PAR-001|-100|COM", "PAR-002|-100|COM", "PAR-003|50|FAB", "ROL-001|73|COM", "ROL-002|10000000000|COM",
               "SEM-001|10|COM", "FILIAL:PAR-002|999|COM"});
        consumption({
            // Past consumption only, against a negative stock.
            "PAR-001|20240310|300|0|0|0",
            // Receipts and reserved consumption only.
            "PAR-002|20240410|0|35|25|0", "PAR-002|20240415|0|0|0|40",
            // Receipts only: never shown.
            "PAR-003|20240401|0|0|0|100",
            // 29/02 lies outside the 30-day window; 20/04 inside the forward one.
            "ROL-001|20240320|150|0|0|0", "ROL-001|20240229|1000|0|0|0", "ROL-001|20240420|0|10|0|0",
            // A stock of ten billion against a thousandth: past the end of the forward
            // window, a reserved consumption the 60-day window takes.
            "ROL-002|20240315|0.001|0|0|0", "ROL-002|20240501|0|5|0|0",
            "SEM-001|20240405|0|0|30|0",
            "FILIAL:PAR-002|20240315|99|0|0|0",
        });
    }

    // The printer answers at 10:45 of the planner's day: a landscape PDF printer unless
    // asked otherwise; with a file the pages are also painted into it.
    void answerPrinter(const QString& pdf = QString(), int orientation = PrintOrientation::Landscape)
    {
        answerPrinterAt(QDateTime(QDate(2024, 3, 31), QTime(10, 45)), pdf, orientation);
    }
};
