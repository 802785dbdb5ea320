/*
 * Builds a small requisition register in the database and drives the register screen over it. The
 * rows come from a free function that needs just a TestDb, so they can be had without the window
 * fixture; the class calls it after signing in. A test opens the register with openFor, types
 * through enter, and then compares what the readers at the end fetch straight from the tables, not
 * from the screen. The data and the fixed day belong together: need dates, counters and approval
 * totals are all set around March 2026.
 */
#pragma once
// The purchase-requisition register as ANA of company 01 meets it on Tuesday
// 10/03/2026: the pump BOMBA-01 (economic lot 50, multiple 25, lead time 3 days) with
// everything a new requisition needs, its open requisitions 5 (unapproved, instalment
// 01 open and 02 fully attended) and 6 (approved by GERENTE), requisitions 7 (ordered)
// and 8 (quoted) that are no longer open, the requisition sequence at 9 while the
// highest number is 12, the monthly counters of March and the manager's March totals.
#include "dialogs/ui/DrillDown.h"
#include "planning/ui/frmGemQXRC.h"
#include "tests/planning/PlanningFixture.h"
#include "tests/support/CallerScreen.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/UserInput.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QPushButton>

// The register's rows as above, on a fresh database: the fixture's, and those the
// guarded writes of a requisition start from (test_guardpermutations.cpp).
inline void InsertRequisitionRegisterRows(TestDb& db)
{
    // The plain year is used here, not FillCalendar2026, so Friday 20/03, the need date of
    // requisition 5's first instalment, stays a working day in both calendars. The fill must come
    // first, because the update below changes a row that has to exist. With the office holiday the
    // two calendars part: three working days after Tuesday 10/03 is Friday 13/03 for the plant,
    // but Monday 16/03 for the offices.
    FillCalendarYear(db, 2026);
    // Friday 13/03 is a holiday of the offices only.
    db.exec(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_ADM = '000' WHERE ACALE_DATA = '20260313'"));
    // Fixes the database's clock and the program's together. The counters and the manager's totals
    // below are keyed 2026 and 03, so moving this day to another month means moving those rows
    // too.
    FixServerToday(db, QDate(2026, 3, 10));
    // Codes are stored padded with blanks: 16 characters for an item, 8 for a unit, 15 for a user.
    // An unapproved requisition has a blank approver and the date 00000000. Requisition 7 is
    // ordered through its SUPAOCIT row and 8 quoted through its SUPACOLE row, not by a mark of
    // their own. After sequence 9 the numbers 10 and 11 are free, but 12 is taken, by the other
    // item. The unit costs rest on the 40 pieces in the active location: (1500 + 500) / 40 = 50,
    // (1000 + 200) / 40 = 30 and 400 / 40 = 10; the inactive location's 100 stay out.
    db.exec(QStringLiteral(
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE,"
        " AITCD_STS_DOCUM) VALUES ('BOMBA-01        ', 'BOMBA CENTRIFUGA', 'PC ', 'BOMBAS    ', 'AT'),"
        " ('OUTRO-01        ', 'VALVULA', 'PC ', 'VALVULAS  ', 'AT');"
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, AITDT_REV_DESC,"
        " AITDT_COMPRADOR) VALUES ('01', 'MATRIZ  ', 'BOMBA-01        ', 'C', '03', '01'),"
        " ('01', 'MATRIZ  ', 'OUTRO-01        ', 'C', '01', '01');"
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_LT_ECONOMICO,"
        " APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA) VALUES"
        " ('01', 'MATRIZ  ', 'BOMBA-01        ', 50, 500, 25, '0003'),"
        " ('01', 'MATRIZ  ', 'OUTRO-01        ', 0, 0, 0, '0003');"
        "INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_DESTINO, ADCIT_CONTA_REC,"
        " ADCIT_CLASS_FISCAL) VALUES ('01', 'MATRIZ  ', 'BOMBA-01        ', 'ES', '1.1.3.01            ',"
        " '84137080  '), ('01', 'MATRIZ  ', 'OUTRO-01        ', 'ES', '1.1.3.01            ', '84137080  ');"
        "INSERT INTO GRLAPPLN (EMPRESA, UNIDADE, APLICACAO_ESTQ, REQUISITANTE) VALUES"
        " ('01', 'MATRIZ  ', 'ESTOQUE        ', 'SUPRIM  ');"
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ORGAO) VALUES ('ANA            ', 'Ana',"
        " 'COMPRAS ');"
        "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N'), ('IN', 'S');"
        "INSERT INTO GRLADEST (ADEST_CODIGO) VALUES ('ES  ');"
        "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) VALUES ('CMPR', '01', 'CARLA');"
        "INSERT INTO GRLAPLCO (APLCO_EMPRESA, APLCO_CODIGO) VALUES ('01', '1.1.3.01            ');"
        "INSERT INTO GRLACLFI (ACLFI_EMPRESA, ACLFI_UNIDADE, ACLFI_CLASS_FISCAL) VALUES"
        " ('01', 'MATRIZ  ', '84137080  ');"
        "INSERT INTO GRLAORGS (AORGS_EMPRESA, AORGS_CODIGO) VALUES ('01', 'COMPRAS '), ('01', 'SUPRIM  ');"
        "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_ENCERRADA, AAPLC_DATA_ENC) VALUES"
        " ('ESTOQUE        ', 'N', '');"
        "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_RC) VALUES"
        " ('01', 'MATRIZ  ', 'ESTOQUE        ', 'S');"
        "INSERT INTO GRLASEQS (ASEQS_EMPRESA, ASEQS_UNIDADE, ASEQS_CODIGO, ASEQS_SEQUENCIAL) VALUES"
        " ('01', 'MATRIZ  ', 'RCS', 9);"
        "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO,"
        " ARCCD_NRO_PARCELAS, ARCCD_COMPRADOR, ARCCD_REQUISITANTE, ARCCD_UM, ARCCD_MATR_EFET, ARCCD_DATA_EFET)"
        " VALUES ('01', 'MATRIZ  ', '0000000005', 'BOMBA-01        ', 'ESTOQUE        ', '02', '01',"
        "  'COMPRAS ', 'PC ', '               ', '00000000'),"
        " ('01', 'MATRIZ  ', '0000000006', 'BOMBA-01        ', 'ESTOQUE        ', '01', '01', 'COMPRAS ',"
        "  'PC ', 'GERENTE        ', '20260302'),"
        " ('01', 'MATRIZ  ', '0000000007', 'BOMBA-01        ', 'ESTOQUE        ', '01', '01', 'COMPRAS ',"
        "  'PC ', '               ', '00000000'),"
        " ('01', 'MATRIZ  ', '0000000008', 'BOMBA-01        ', 'ESTOQUE        ', '01', '01', 'COMPRAS ',"
        "  'PC ', '               ', '00000000'),"
        " ('01', 'MATRIZ  ', '0000000012', 'OUTRO-01        ', 'ESTOQUE        ', '01', '01', 'COMPRAS ',"
        "  'PC ', '               ', '00000000');"
        "INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, ARCPC_DATA_NEC,"
        " ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA) VALUES"
        " ('01', 'MATRIZ  ', '0000000005', '01', '20260320', 100, 0),"
        " ('01', 'MATRIZ  ', '0000000005', '02', '20260325', 40, 40),"
        " ('01', 'MATRIZ  ', '0000000006', '01', '20260318', 20, 5),"
        " ('01', 'MATRIZ  ', '0000000007', '01', '20260319', 10, 0),"
        " ('01', 'MATRIZ  ', '0000000008', '01', '20260319', 10, 0),"
        " ('01', 'MATRIZ  ', '0000000012', '01', '20260319', 10, 0);"
        "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC,"
        " AOCIT_ITEM, AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', 'BOMBA-01        ',"
        " '0000000007');"
        "INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC) VALUES ('01', 'MATRIZ  ', '0000000008');"
        "INSERT INTO SUPARCEC (ARCEC_EMPRESA, ARCEC_UNIDADE, ARCEC_ANO, ARCEC_MES, ARCEC_COMPRADOR,"
        " ARCEC_REQUISITANTE, ARCEC_COMMC_CODE, ARCEC_APLICACAO, ARCEC_EMITIDO, ARCEC_ATENDIDO,"
        " ARCEC_EFET_CANC, ARCEC_N_EFET_CANC, ARCEC_TMP_ABERTO, ARCEC_TMP_ATENDIDO) VALUES"
        " ('01', 'MATRIZ  ', '2026', '03', '01', 'COMPRAS ', 'BOMBAS    ', 'ESTOQUE        ', 4, 0, 0, 0, 2, 0);"
        // Stock in an active and an inactive location, and the stock values of the
        // three value sets: unit costs 50, 30 and 10.
        "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_STATUS) VALUES"
        " ('01', 'MATRIZ  ', 'A1        ', 'A'), ('01', 'MATRIZ  ', 'B1        ', 'I');"
        "INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO,"
        " AESTQ_QTD_ESTOQUE) VALUES ('01', 'MATRIZ  ', 'BOMBA-01        ', 'A1        ', 40),"
        " ('01', 'MATRIZ  ', 'BOMBA-01        ', 'B1        ', 100);"
        "INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, ACITM_VALOR_MAP_01,"
        " ACITM_VALOR_DBD_01, ACITM_VALOR_MAP_02, ACITM_VALOR_MOD_02, ACITM_VALOR_CEI_03) VALUES"
        " ('01', 'MATRIZ  ', 'BOMBA-01        ', 1500, 500, 1000, 200, 400);"
        "INSERT INTO SUPALIAP (ALIAP_EMPRESA, ALIAP_UNIDADE, ALIAP_MATRICULA, ALIAP_ANO, ALIAP_MES,"
        " ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03) VALUES"
        " ('01', 'MATRIZ  ', 'GERENTE        ', '2026', '03', 5000, 300, 200)"));
}

// Each test starts from the full set of rows, so the readers below can select by requisition
// number alone, or with no condition, as long as a test adds no rows of another company or unit.
class RequisitionFixture : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        InsertRequisitionRegisterRows(db);
    }
    // The base class finishes while the day is still fixed; then the empty date-time releases the
    // clock, which is static and would otherwise carry 10/03/2026 into the next test.
    void TearDown() override
    {
        SignedInFixture::TearDown();
        Clock::fix(QDateTime());
    }

    // The register opened through the drill-down menu of the material-family analysis
    // for the item.
    frmGemQXRC* openFor(const QString& item = QStringLiteral("BOMBA-01"))
    {
        // Registered here and not in SetUp, so it is done by the tests that open the screen,
        // before the menu is used.
        RegisterRequisitionRegister();
        analysis = showOwned(new CallerScreen(QStringLiteral("frmGemQXAnv")));
        // The code is padded to the 16 characters the tables hold. The description is the pump's
        // whichever item is passed.
        QWidget* menu = OpenGridSel3(analysis, {item.leftJustified(16, u' '), QStringLiteral("BOMBA CENTRIFUGA"), {}});
        auto* button = menu->findChild<QPushButton*>(QStringLiteral("cmdAlteraRC"));
        EXPECT_TRUE(button && button->isEnabled());
        button->click();
        // Runs the events the click left queued, so that the register is up when it is looked for.
        QCoreApplication::processEvents();
        frmGemQXRC* screen = shownWindow<frmGemQXRC>();
        EXPECT_TRUE(screen);
        return activeOwned(screen);
    }

    // Confirms a field as a user does, with Return. The value must already be in the field, since
    // nothing is typed here.
    static void enter(QWidget* field)
    {
        // Focus comes first and its events are run, so that the field's focus handling is over
        // before the key arrives; the second round of events finishes what the key set off.
        field->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // A requisition's header as "revision|instalments|approver|approved on|item".
    QString header(const QString& number)
    {
        // The number must be given as stored, with its zeros: 0000000006, not 6. For that one the
        // text after the revision is 01|GERENTE|20260302|BOMBA-01; for 0000000005 the blank
        // approver trims to nothing, giving 02||00000000|BOMBA-01.
        return db.scalar(QStringLiteral("SELECT ARCCD_REVISAO || '|' || ARCCD_NRO_PARCELAS || '|' ||"
                                        " TRIM(ARCCD_MATR_EFET) || '|' || ARCCD_DATA_EFET || '|' ||"
                                        " TRIM(ARCCD_COD_ITEM) FROM SUPARCCD WHERE ARCCD_RC = '%1'")
                             .arg(number));
    }
    // An instalment as "need date|requested|attended".
    QString instalment(const QString& number, const QString& parcela)
    {
        // The quantities are selected as columns of their own, not joined in SQL as the header is,
        // which keeps their conversion to text out of the query. Instalment 01 of requisition 5
        // starts with 100 requested and 0 attended.
        return ServerNeutral::Joined(QStringLiteral("SELECT ARCPC_DATA_NEC, ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA FROM "
                                                    "SUPARCPC WHERE ARCPC_RC = '%1' AND ARCPC_PARCELA = '%2'")
                                         .arg(number, parcela));
    }
    // The counters as "year-month buyer/requester/commodity/application: issued, open" rows.
    QString counters()
    {
        QStringList out;
        // The cells are parted by the control character 1F because the key itself holds blanks,
        // hyphens and slashes. Ordering by the composed key keeps the result the same from run to
        // run when a test adds counters.
        for (const QString& row : ServerNeutral::Rows(
                 QStringLiteral("SELECT ARCEC_ANO || '-' || ARCEC_MES || ' ' || TRIM(ARCEC_COMPRADOR) || '/' || "
                                "TRIM(ARCEC_REQUISITANTE) || '/' || TRIM(ARCEC_COMMC_CODE) || '/' || "
                                "TRIM(ARCEC_APLICACAO), ARCEC_EMITIDO, ARCEC_TMP_ABERTO FROM SUPARCEC ORDER BY 1"),
                 QStringLiteral("\x1f"))) {
            const QStringList cells = row.split(u'\x1f');
            // The row inserted at the start reads "2026-03 01/COMPRAS/BOMBAS/ESTOQUE: 4, 2".
            out << cells[0] + QStringLiteral(": ") + cells[1] + QStringLiteral(", ") + cells[2];
        }
        return out.join(QStringLiteral("; "));
    }
    // The manager's approved totals in the three value sets, 5000, 300 and 200 at the start. There
    // is no condition, so it counts on SUPALIAP holding the one row.
    QString totals()
    {
        return ServerNeutral::Joined(
            QStringLiteral("SELECT ALIAP_APROV_RC_01, ALIAP_APROV_RC_02, ALIAP_APROV_RC_03 FROM SUPALIAP"));
    }
    // The count comes as text, so compare it with "0" to see that no lock row is left; the rows
    // inserted above include none.
    QString lockRows() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")); }

    // The analysis the register returns to.
    CallerScreen* analysis = nullptr;
};
