/*
 * Adds purchasing data to the inventory fixture by writing rows straight into the tables. SetUp
 * lays down suppliers, payment conditions, currencies and one quotation, and the helpers then add
 * orders, requisitions and receipts that refer to them by code. Everything goes to company 01,
 * unit MATRIZ, and the rows of one document are tied together by repeating its number. A test
 * calls the helpers before it runs the forecast it wants to check.
 */
#pragma once
// The cash-out forecasts' rows as the planner ANA of company 01 meets them on
// 15/03/2024: two suppliers, payment conditions of three and eight payments and one
// whose count is no number, the dollar quoted at 5,0000 and the real, the company's
// currency, unquoted; open orders of one line and instalment, requisitions and
// receipts written in one call each.
#include "InventoryFixture.h"

class DisbursementFixture : public InventoryFixture {
protected:
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // Condition 080 announces eight payments while this row gives only six intervals, and 0XX
        // has a letter for its count, so both edges of reading a condition can be tested. The
        // dollar's quotation is dated before the planner's day, and R$ has a currency row but no
        // quotation.
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV) VALUES "
            " ('F', '00010', 'Aços Paulista Ltda', 'ACOS'), ('F', '00020', 'Borrachas Sul S.A.', 'BORSUL');"
            "INSERT INTO VIEWCONDICAOPAG (CODIGOEMP, CODUNIDADE, CONDICAO, ORIGEM, Parcelas, Parcela1, Parcela2, "
            " Parcela3, Parcela4, Parcela5, Parcela6) VALUES "
            " ('01', 'MATRIZ', '030', 'C', '3', 30, 60, 90, 0, 0, 0),"
            " ('01', 'MATRIZ', '080', 'C', '8', 10, 20, 30, 40, 50, 60),"
            " ('01', 'MATRIZ', '0XX', 'C', 'X', 10, 0, 0, 0, 0, 0);"
            "INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES "
            " ('USD', '20240101', 5.0);"
            "INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('R$', 'Real'), ('USD', 'Dólar')"));
        // Set after the base setup, so nothing there can replace it. The value is padded with
        // blanks to five characters, while the currency rows hold a plain 'R$'.
        CompanyCurrency = QStringLiteral("R$   ");
    }

    // An open order of one line and one instalment.
    void order(const char* oc, const char* supplier, const char* condition, const char* expected, double ordered,
               double price, double ipi = 0, const char* currency = "R$", const char* emitted = "20240301")
    {
        // Header, line and instalment share the number in %1. All nine values go in by a single
        // arg call, so a percent sign inside one is not taken for a placeholder. QString::number
        // keeps six significant digits: a price of 12345.67 would be stored as 12345.7.
        db.exec(QStringLiteral(
                    "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, "
                    " AOCCD_FORN, AOCCD_PRAZO_PAG, AOCCD_DATA_EMISSAO) VALUES ('01', 'MATRIZ', 'N', '%1', 'F', '%2', "
                    " '%3', '%9');"
                    "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, "
                    " AOCIT_ITEM, AOCIT_APLICACAO, AOCIT_FCNV_EST_CMP, AOCIT_FCNV_CMP_EST, AOCIT_VALOR_UNI, AOCIT_IPI, "
                    " AOCIT_MOEDA) VALUES ('01', 'MATRIZ', 'N', '%1', '1', 'MAT-001', 'MANUT', 1, 1, %5, %6, '%7');"
                    "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, "
                    " AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_QNT_ENC) VALUES ('01', 'MATRIZ', 'N', '%1', '1', '01', "
                    " '%4', %8)")
                    .arg(QString::fromUtf8(oc), QString::fromUtf8(supplier), QString::fromUtf8(condition),
                         QString::fromUtf8(expected), QString::number(price), QString::number(ipi),
                         QString::fromUtf8(currency), QString::number(ordered), QString::fromUtf8(emitted)));
    }

    void requisition(const char* rc, const char* code, const char* emitted, double requested, double attended,
                     const char* need = "20240401")
    {
        // The requested and the attended quantity are stored separately, so a test can leave a
        // requisition open, partly met or fully met. The default need date, 01/04/2024, lies after
        // the planner's day.
        db.exec(QStringLiteral(
                    "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO, "
                    " ARCCD_DATA_EMISS, ARCCD_UM) VALUES ('01', 'MATRIZ', '%1', '%2', 'MANUT', '%3', 'PC');"
                    "INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, ARCPC_DATA_NEC, "
                    " ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA) VALUES ('01', 'MATRIZ', '%1', '01', '%6', %4, %5)")
                    .arg(QString::fromUtf8(rc), QString::fromUtf8(code), QString::fromUtf8(emitted),
                         QString::number(requested), QString::number(attended), QString::fromUtf8(need)));
    }
    // A receipt line of the item on the arrival day, linked to an order line or not.
    void receipt(const char* nrm, const char* line, const char* code, const char* arrival, double value,
                 double quantity, bool linked = true)
    {
        // A note or order line that already exists is left as it was, so several calls can add
        // lines to one note, which keeps the arrival day of the first. Order 9000 likewise keeps
        // its first item. An unlinked receipt points to order NONE, for which no line is written
        // here. Quantity is %6 and value %5, in the reverse of the parameter order.
        db.exec(QStringLiteral(
                    "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_DATA_CHE) "
                    " VALUES ('01', 'MATRIZ', '%1', '%4') ON CONFLICT DO NOTHING;"
                    "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, "
                    " AOCIT_LINHA_OC, AOCIT_ITEM) VALUES ('01', 'MATRIZ', 'N', '9000', '1', '%3') ON CONFLICT DO NOTHING;"
                    "INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, "
                    " ANRMI_COD_ITEM, ANRMI_QTD_RECEBIDA, ANRMI_VLR_MATERIAL, ANRMI_TIPO_OC, ANRMI_OC, ANRMI_LINHA_OC) "
                    " VALUES ('01', 'MATRIZ', '%1', '%2', '%3', %6, %5, 'N', '%7', '1')")
                    .arg(QString::fromUtf8(nrm), QString::fromUtf8(line), QString::fromUtf8(code),
                         QString::fromUtf8(arrival), QString::number(value), QString::number(quantity),
                         linked ? QStringLiteral("9000") : QStringLiteral("NONE")));
    }
};
