#pragma once
// The stock-parameter screens as the planner of company 01 meets them: two planners, a
// handful of items with and without a record, and records of another unit and another
// company that must never change.
#include "tests/support/CallerScreen.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

class StockParametersFixture : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES "
            " ('PLNJ', '01', 'PAULO', 'paulo@x.com'), ('PLNJ', '02', 'MARIANA', 'mariana@x.com'),"
            " ('CMPR', '09', 'CARLA', 'carla@x.com');"
            "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES "
            " ('FIXADORES ', 'Parafusos e porcas'), ('ROLAMENTO ', 'Rolamentos');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE) VALUES "
            " ('PAR-001         ', 'PARAFUSO SEXTAVADO M8 X 20     ', 'PC ', 'FIXADORES '),"
            " ('PAR-002         ', 'PARAFUSO SEXTAVADO M8 X 30', 'PC ', 'FIXADORES '),"
            " ('PAR-003         ', 'PORCA SEXTAVADA M8', 'PC ', 'FIXADORES '),"
            " ('ROL-001         ', 'ROLAMENTO 6204-2Z                                      ', 'PC ', 'ROLAMENTO '),"
            " ('SEM-001         ', 'ARRUELA LISA M8', 'PC ', 'FIXADORES ');"
            "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES "
            " ('01', 'MATRIZ  ', 'PAR-001         ', 'C'), ('01', 'MATRIZ  ', 'PAR-002         ', 'C'),"
            " ('01', 'MATRIZ  ', 'PAR-003         ', 'F'), ('01', 'MATRIZ  ', 'ROL-001         ', 'C'),"
            " ('01', 'MATRIZ  ', 'SEM-001         ', 'C'), ('01', 'FILIAL  ', 'PAR-002         ', 'C'),"
            " ('02', 'MATRIZ  ', 'PAR-002         ', 'C');"
            "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO,"
            " APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO,"
            " APEST_PRZ_ENTREGA, APEST_CICLO_FAB, APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR,"
            " APEST_TEMPO_LT_ECO, APEST_TIPO_APLC) VALUES "
            " ('01', 'MATRIZ  ', 'PAR-001         ', 10, 5000, 1234.5, 5, 12, 24, 12, '0015', '0000', '0003', '6',"
            "  '01', 'S', 'E'),"
            " ('01', 'MATRIZ  ', 'PAR-002         ', 20, 200, 50, 0, 100, 300, 0, '0030', '0002', '0001', '8',"
            "  '02', 'N', 'S'),"
            // A record the ERP left without a planner or a periodicity.
            " ('01', 'MATRIZ  ', 'PAR-003         ', 1, 2, 1, 0, 0, 0, 0, '0000', '0010', '0000', ' ', '  ', 'N', ' '),"
            " ('01', 'MATRIZ  ', 'ROL-001         ', 4, 40, 8, 2.5, 5, 10, 5, '0045', '0000', '0007', '4', '02', 'N',"
            "  'S'),"
            // Another unit and another company are never shown nor changed.
            " ('01', 'FILIAL  ', 'PAR-002         ', 7, 7, 7, 7, 7, 7, 7, '0007', '0007', '0007', '7', '01', 'S', 'E'),"
            " ('02', 'MATRIZ  ', 'PAR-002         ', 7, 7, 7, 7, 7, 7, 7, '0007', '0007', '0007', '7', '01', 'S', 'E')"));
    }

    // An item's stored record of company 01 and MATRIZ as "minimum|maximum|reorder|
    // residual|economic lot|maximum lot|multiple|delivery|cycle|anticipation|
    // periodicity|planner|lead time|order kind", or "" when it has none.
    QString record(const QString& item, const QString& company = QStringLiteral("01"),
                   const QString& unit = QStringLiteral("MATRIZ"))
    {
        // Numbers in their plain text ("20", "1234.5"), as either database keeps them.
        return db.scalar(QStringLiteral(
                             "SELECT TO_CHAR(APEST_ESTQ_MINIMO) || '|' || TO_CHAR(APEST_ESTQ_MAXIMO) || '|' ||"
                             " TO_CHAR(APEST_PONTO_RESSUP) || '|' || TO_CHAR(APEST_IND_RES_ESTQ) || '|' ||"
                             " TO_CHAR(APEST_LT_ECONOMICO) || '|' || TO_CHAR(APEST_LOTE_MAXIMO) || '|' ||"
                             " TO_CHAR(APEST_PED_MULTIPLO) || '|' || TO_CHAR(APEST_PRZ_ENTREGA) || '|' ||"
                             " TO_CHAR(APEST_CICLO_FAB) || '|' || TO_CHAR(APEST_ANTECIPACAO) || '|' || APEST_PER_PEDIDOS"
                             " || '|' || APEST_PLANEJADOR || '|' || APEST_TEMPO_LT_ECO || '|' || APEST_TIPO_APLC"
                             " FROM ADMAPEST WHERE APEST_EMPRESA = '%1'"
                             " AND APEST_UNIDADE = '%2' AND APEST_COD_ITEM = '%3'")
                             .arg(company, unit, item));
    }
    // The log rows as "company|unit|user|operation|item", in item order.
    QString logRows()
    {
        return db.rows(QStringLiteral("SELECT ALOGI_EMPRESA, TRIM(ALOGI_UNIDADE), TRIM(ALOGI_MATRICULA), ALOGI_OPERACAO,"
                                      " TRIM(ALOGI_COD_ITEM) FROM LOGALOGI ORDER BY ALOGI_COD_ITEM, ALOGI_HORA"))
            .join(u',');
    }
    // Makes every log row fail, as a full or broken log table would.
    void breakTheLog()
    {
        db.refuseWrites(QStringLiteral("INSERT"), QStringLiteral("LOGALOGI"), QStringLiteral("log table full"));
    }
};
