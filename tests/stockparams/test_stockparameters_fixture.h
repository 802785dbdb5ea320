#pragma once
// The stock-parameter screens as the planner of company 01 meets them: two planners, a
// handful of items with and without a record, and records of another unit and another
// company that must never change.
#include "tests/stockparams/StockParameterRows.h"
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
        db.exec(QString::fromUtf8(kStockParameterRows));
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
