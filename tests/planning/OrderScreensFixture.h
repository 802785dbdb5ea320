#pragma once
// The production orders of item BOMBA (cycle 3, lots 10 to 100 by 5) and of a bought
// item, as the planner ANA reaches them from the material-family analysis on
// 10/03/2026: changeable orders 51 (1.250), 64 (printed, 300) and 65 (effective, 25,5),
// and orders the screen refuses: 60 of another item, 61 closed, 62 booked in company
// 02, 63 in cost calculation.
#include "planning/ui/frmGemQXOpExp.h"
#include "planning/ui/frmGemQXOpsf.h"

#include "PlanningFixture.h"
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/DrillDown.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/CallerScreen.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

inline const QString kFiveLines = QStringLiteral(
    "Ordem de Produção não se encontra disponível para alteração/exclusão.\rVerifique: \r   O código do item. \r"
    "   Ordem de Produção encerrada ou em processo.\r   Ordem de Produção com apontamento de mão de obra "
    "cadastrado.");

class OrderScreens : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        FillCalendar2026(db);
        FixServerToday(db, QDate(2026, 3, 10));
        RegisterProductionOrderScreens();
        db.exec(QStringLiteral(
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) VALUES "
            " ('F', 'Fabricado', 'S', 'F'), ('C', 'Comprado', 'S', 'C');"
            "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N');"
            "INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA) VALUES ('01', 'MATRIZ  ', 'F');"
            "INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ  ', 'OPS', 70);"
            "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ENCERRADA) VALUES "
            " ('PROD-SERIE     ', 'Produção seriada', 'N');"
            "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_SAI, AAPDT_PERMITE_OP) "
            " VALUES ('01', 'MATRIZ  ', 'PROD-SERIE     ', 'S', 'S')"));
        item("BOMBA", "F", 3);
        item("ROLAM", "C", 0);
        item("PECA", "C", 0);
        db.exec(QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                               "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL) VALUES ('BOMBA           ', '01', "
                               "'PECA            ', '01', '0010', 2), ('ROLAM           ', '01', 'PECA            ', "
                               "'01', '0010', 1)"));
        order("0000000051", "BOMBA", "20260320", "20260325", "1250");
        order("0000000060", "ROLAM", "20260320", "20260325", "1");
        order("0000000061", "BOMBA", "20260320", "20260325", "1", "AOPSF_DATA_ENC", "'20260301'");
        order("0000000062", "BOMBA", "20260320", "20260325", "1");
        order("0000000063", "BOMBA", "20260320", "20260325", "1");
        order("0000000064", "BOMBA", "20260318", "20260323", "300", "AOPSF_NRO_IMPRESSAO", "'01'");
        order("0000000065", "BOMBA", "20260319", "20260324", "25.5", "AOPSF_DATA_EFET", "'20260305'");
        db.exec(QStringLiteral(
            "INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP) VALUES ('02', 'MATRIZ  ', '0000000062');"
            "INSERT INTO CSTACALO (ACALO_EMPRESA, ACALO_UNIDADE, ACALO_NUM_OP) VALUES ('01', 'MATRIZ  ', "
            "'0000000063')"));
    }

    void item(const QString& code, const QString& procedence, int cycle)
    {
        db.exec(QStringLiteral(
                    "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) VALUES "
                    " ('%1', 'Item %1', 'PC ', 'AT');"
                    "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, "
                    " AITDT_RV_LIB) VALUES ('01', 'MATRIZ  ', '%1', '%2', '01');"
                    "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_LT_ECONOMICO, "
                    " APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_CICLO_FAB) VALUES ('01', 'MATRIZ  ', '%1', 10, "
                    " 100, 5, %3);"
                    "INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM) VALUES ('01', 'MATRIZ  ', "
                    " '%1');"
                    "INSERT INTO ENGAIREV (AIREV_COD_ITEM, AIREV_REV_ITEM, AIREV_DATA_EFE) VALUES ('%1', '01', "
                    " '20250101')")
                    .arg(code.leftJustified(16, u' '), procedence)
                    .arg(cycle));
    }
    void order(const QString& number, const QString& code, const QString& start, const QString& need,
               const QString& quantity, const QString& column = QStringLiteral("AOPSF_TIPO_OP"),
               const QString& value = QStringLiteral("'P'"))
    {
        db.exec(QStringLiteral("INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                               "AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, AOPSF_HORA_INI, AOPSF_REVISAO, "
                               "AOPSF_APLICACAO, %6) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4', %5, "
                               "'0800000000', '01', 'PROD-SERIE     ', %7)")
                    .arg(number, code.leftJustified(16, u' '), start, need, quantity, column, value));
    }

    // The orders screen of an item, opened through the analysis's drill-down menu.
    frmGemQXOpsf* openOrders(const QString& code = QStringLiteral("BOMBA"))
    {
        analysis = showOwned(new CallerScreen(QStringLiteral("frmGemQXAnv")));
        QWidget* menu = OpenGridSel3(analysis, {code.leftJustified(16, u' '), QStringLiteral("Bomba centrífuga"), {}});
        auto* button = menu->findChild<QPushButton*>(QStringLiteral("cmdAlteraOP"));
        EXPECT_TRUE(button && button->isEnabled());
        button->click();
        QCoreApplication::processEvents();
        auto* screen = shownWindow<frmGemQXOpsf>();
        return screen ? activeOwned(screen) : nullptr;
    }
    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.textMatrix(r, col);
        return out;
    }

    // The analysis that opens the drill-down menu for a row.
    CallerScreen* analysis = nullptr;
};

