#pragma once
// A small plant for generation runs: items with their procedências, structure lines,
// the 2026 calendar and the server's day 10/03/2026, an order 0000000050 already there
// and the "OPS" sequence at 41; and readers of what a run wrote.
#include "planning/OrderGeneration.h"

#include "PlanningFixture.h"
#include "tests/support/ServerNeutral.h"

#include <memory>

class NoWait : public LockWait {
public:
    bool waitAgain(const QString&, const QString&, const LockHolder&) override { return false; }
};

class Generation : public PlanningFixture {
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        calendar2026();
        serverToday(QDate(2026, 3, 10));
        db.exec(QStringLiteral(
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) VALUES "
            " ('F', 'Fabricado', 'S', 'F'), ('C', 'Comprado', 'S', 'C'), ('X', 'Fantasma', 'S', 'X'),"
            " ('N', 'Sem alocação', 'N', 'F');"
            "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N'), ('IN', 'S');"
            "INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ', 'OPS', 41);"
            "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM) VALUES "
            " ('01', 'MATRIZ', '0000000050', 'Z')"));
    }

    // An item of the unit: its procedência, released revision "01", status and cycle.
    void item(const QString& code, const QString& procedence, int cycle = 1, const QString& status = "AT")
    {
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM) VALUES ('%1', '%4');"
                               "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, "
                               "AITDT_PROCEDENCIA, AITDT_RV_LIB) VALUES ('01', 'MATRIZ', '%1', '%2', '01');"
                               "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB) "
                               "VALUES ('01', 'MATRIZ', '%1', %3)")
                    .arg(code, procedence)
                    .arg(cycle)
                    .arg(status));
    }
    void line(const QString& product, const QString& component, const QString& usage, const QString& sequence)
    {
        db.exec(QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                               "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO, AESTE_NRO_PECAS) "
                               "VALUES ('%1', '01', '%2', '01', '%4', %3, '010', 2)")
                    .arg(product, component, usage, sequence));
    }

    // A→B 2,5, A→P (pass-through) 1, A→E 4 (bought), B→C 2, P→D 3; C and D are made
    // of E.
    void plant()
    {
        item("A", "F", 3);
        item("B", "F", 2);
        item("C", "F", 1);
        item("D", "F", 1);
        item("E", "C");
        item("P", "X");
        line("A", "B", "2.5", "010");
        line("A", "P", "1", "020");
        line("A", "E", "4", "030");
        line("B", "C", "2", "010");
        line("P", "D", "3", "010");
        line("C", "E", "1", "010");
        line("D", "E", "1", "010");
    }

    GenerationRequest request(bool explode, const QString& quantity = QStringLiteral("10"),
                              const QString& item = QStringLiteral("A"))
    {
        GenerationRequest r;
        r.company = CompanyCode;
        r.user = UserId;
        r.dialect = DbDialect;
        r.decimalSeparator = DbDecimalSeparator;
        r.unit = QStringLiteral("MATRIZ  ");
        r.product = item.leftJustified(16, u' ');
        r.releasedRevision = QStringLiteral("01");
        r.application = QStringLiteral("PROD-SERIE");
        r.quantity = quantity;
        r.needDate = QStringLiteral("20260330");
        r.explode = explode;
        return r;
    }

    // Runs the generation and gives the run for its orders, grid and boxes.
    std::unique_ptr<GenerationRun> generate(const GenerationRequest& r)
    {
        auto run = std::make_unique<GenerationRun>(SessionDatabase(), r, wait);
        GenerateProductionOrders(*run);
        return run;
    }

    // "order item start need quantity" per order, by number.
    QString orders()
    {
        return listed(QStringLiteral("SELECT AOPSF_NUM_OP, TRIM(AOPSF_COD_ITEM), AOPSF_DATA_INI, AOPSF_DATA_NEC, "
                                     "AOPSF_QTD_FABRICAR FROM CPRAOPSF WHERE AOPSF_NUM_OP > '0000000050' ORDER BY "
                                     "AOPSF_NUM_OP"),
                      {{4, 3}});
    }
    // "item level order origin date" per work row.
    QString workRows()
    {
        return listed(QStringLiteral("SELECT TRIM(CODIGOITEM), TRIM(STATUS), OP, OPORIGEM, DATAATUAL FROM GERAOPMPS "
                                     "ORDER BY CAST(STATUS AS INTEGER), CODIGOITEM"));
    }
    QString allocations(const QString& order)
    {
        return listed(QStringLiteral("SELECT AALOC_LINHA, TRIM(AALOC_COD_ITEM), AALOC_LISTA, AALOC_QTD_REQ, "
                                     "AALOC_QTD_UTL_PRO FROM ADMAALOC WHERE AALOC_NUM_OP = '%1' ORDER BY AALOC_LINHA")
                          .arg(order),
                      {{3, 3}, {4, 10}});
    }
    // The rows of `sql` as "cell cell ...", joined by "; ", the cells of `decimals`
    // (column, decimals) with that many decimals whatever scale the database keeps.
    QString listed(const QString& sql, std::initializer_list<std::pair<int, int>> decimals = {})
    {
        QStringList out;
        for (const QString& row : ServerNeutral::Rows(sql, QStringLiteral("\x1f"))) {
            QStringList cells = row.split(u'\x1f');
            for (const auto& [column, places] : decimals)
                cells[column] = QString::number(cells[column].toDouble(), 'f', places);
            out << cells.join(u' ');
        }
        return out.join(QStringLiteral("; "));
    }
    QString count(const QString& table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table); }

    NoWait wait;
};

