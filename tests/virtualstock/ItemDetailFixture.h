#pragma once
// The item detail screens as the planner of company 01 reaches them on 31/03/2024: the
// projected-stock fixture's items, PAR-001 also with an open sales-order instalment (so
// that both analyses by family list it), purchase orders and stock locations for it, and
// rows of another unit that must never show.
//
// Purchase orders of PAR-001 (open unless said):
//   I 0000000099 of F 00456 BETA LTDA, line 01 factor 1, MANUT-MAQ: instalment 001 20
//     ordered, 7,5 received, expected 02/04/2024, needed 01/04/2024 → 12,500;
//   N 0000000101 of F 00123 ACME, line 01 factor 12, PROD-SERIE: instalment 001 10
//     ordered, 4 received, expected 10/04/2024, needed 05/04/2024 → 72,000; 002 received
//     in full; 003 closed; line 02 factor 0 with 9 open;
//   N 0000000102 closed, 50 open; FILIAL's N 0000000103, 40 open.
// ROL-001 has N 0000000200 with 3 open; "D'AGUA-01" (an apostrophe in its code) N
// 0000000300 with 2 open.
//
// Stock of PAR-001 by location: A-01 (general) 30 + 20, EXP-01 (shipping) 20, PROD-01
// (production) 0, ZZZ (use "X") −5, INAT (inactive and blocked) 100; FILIAL's A-01 999.
#include "app/ui/ScreenCatalog.h"
#include "platform/ui/MaskEdBox.h"
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/DrillDown.h"
#include "tests/virtualstock/ProjectedStockFixture.h"
#include "virtualstock/ui/VirtualStockScreens.h"
#include "virtualstock/ui/frmGemQXAvv.h"
#include "virtualstock/ui/frmGemQXEst.h"
#include "virtualstock/ui/frmGemQXOC.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class ItemDetailFixture : public ProjectedStockFixture {
protected:
    void SetUp() override
    {
        ProjectedStockFixture::SetUp();
        RegisterItemDetailScreens();
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES "
            " ('F', '00123', 'ACME'), ('F', '00456', 'BETA LTDA');"
            "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, "
            " AOCCD_FORN, AOCCD_DATA_FECHA) VALUES "
            " ('01', 'MATRIZ  ', 'I', '0000000099', 'F', '00456', '00000000'),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', 'F', '00123', '00000000'),"
            " ('01', 'MATRIZ  ', 'N', '0000000102', 'F', '00123', '20240320'),"
            " ('01', 'FILIAL  ', 'N', '0000000103', 'F', '00123', '00000000'),"
            " ('01', 'MATRIZ  ', 'N', '0000000200', 'F', '00123', '00000000'),"
            " ('01', 'MATRIZ  ', 'N', '0000000300', 'F', '00456', '00000000');"
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,"
            " AOCIT_APLICACAO, AOCIT_FCNV_CMP_EST) VALUES "
            " ('01', 'MATRIZ  ', 'I', '0000000099', '01', 'PAR-001         ', 'MANUT-MAQ      ', 1),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', '01', 'PAR-001         ', 'PROD-SERIE     ', 12),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', '02', 'PAR-001         ', 'PROD-SERIE     ', 0),"
            " ('01', 'MATRIZ  ', 'N', '0000000102', '01', 'PAR-001         ', 'PROD-SERIE     ', 1),"
            " ('01', 'FILIAL  ', 'N', '0000000103', '01', 'PAR-001         ', 'PROD-SERIE     ', 1),"
            " ('01', 'MATRIZ  ', 'N', '0000000200', '01', 'ROL-001         ', 'PROD-SERIE     ', 1),"
            " ('01', 'MATRIZ  ', 'N', '0000000300', '01', 'D''AGUA-01       ', 'PROD-SERIE     ', 1);"
            "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC,"
            " AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_DATA_NEC, AOCPC_DATA_FECH, AOCPC_QNT_ENC, AOCPC_QNT_REC) VALUES "
            " ('01', 'MATRIZ  ', 'I', '0000000099', '01', '01', '20240402', '20240401', '00000000', 20, 7.5),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', '01', '01', '20240410', '20240405', '00000000', 10, 4),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', '01', '02', '20240415', '20240412', '00000000', 5, 5),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', '01', '03', '20240420', '20240418', '20240301', 3, 0),"
            " ('01', 'MATRIZ  ', 'N', '0000000101', '02', '01', '20240401', '20240401', '00000000', 9, 0),"
            " ('01', 'MATRIZ  ', 'N', '0000000102', '01', '01', '20240401', '20240401', '00000000', 50, 0),"
            " ('01', 'FILIAL  ', 'N', '0000000103', '01', '01', '20240401', '20240401', '00000000', 40, 0),"
            " ('01', 'MATRIZ  ', 'N', '0000000200', '01', '01', '20240405', '20240404', '00000000', 3, 0),"
            " ('01', 'MATRIZ  ', 'N', '0000000300', '01', '01', '20240406', '20240405', '00000000', 2, 0);"
            "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO, ALOCA_GENERICO,"
            " ALOCA_BLOQUEADO, ALOCA_STATUS) VALUES "
            " ('01', 'MATRIZ  ', 'A-01      ', 'Rua A, coluna 1', 'S', 'N', 'A'),"
            " ('01', 'MATRIZ  ', 'EXP-01    ', 'Expedição', 'E', 'N', 'A'),"
            " ('01', 'MATRIZ  ', 'PROD-01   ', 'Linha de produção', 'P', 'N', 'A'),"
            " ('01', 'MATRIZ  ', 'ZZZ       ', 'Área sem uso definido', 'X', 'N', 'A'),"
            " ('01', 'MATRIZ  ', 'INAT      ', 'Quarentena desativada', 'S', 'S', 'I'),"
            " ('01', 'FILIAL  ', 'A-01      ', 'Outra unidade', 'S', 'N', 'A');"
            "INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, "
            " AESTQ_QTD_ESTOQUE) VALUES "
            " ('01', 'MATRIZ  ', 'PAR-001         ', 'A-01      ', 30), ('01', 'MATRIZ  ', 'PAR-001         ', 'A-01      ', 20),"
            " ('01', 'MATRIZ  ', 'PAR-001         ', 'EXP-01    ', 20), ('01', 'MATRIZ  ', 'PAR-001         ', 'PROD-01   ', 0),"
            " ('01', 'MATRIZ  ', 'PAR-001         ', 'ZZZ       ', -5), ('01', 'MATRIZ  ', 'PAR-001         ', 'INAT      ', 100),"
            " ('01', 'FILIAL  ', 'PAR-001         ', 'A-01      ', 999);"
            // PAR-001 under a sales family, with an open instalment: the analysis by sales
            // family lists it too.
            "INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES "
            " ('LINHA-A', 'Linha automotiva A', 'AUTOMOTIVA A');"
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
            " ('01', 'MATRIZ', 'PED', 'SPEDV', 'L'), ('01', 'MATRIZ', 'PED', 'ESTQV', 'L');"
            "INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES ('PAR-001         ', 'LINHA-A');"
            "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, "
            " APEIT_APLICACAO) VALUES ('01', 'MATRIZ', '0000000123', '001', 'PAR-001         ', 'PROD-SERIE');"
            "INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "
            " APEPC_STATUS, APEPC_DATA_PREV, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE) VALUES "
            " ('01', 'MATRIZ', '0000000123', '001', '001', 'L', '20240420', 100, 40)"));
    }
    void TearDown() override
    {
        SetMenuItemEnabled(QStringLiteral("mnuGemQXAnv"), true);
        SetMenuItemEnabled(QStringLiteral("mnuGemQXAvv"), true);
        SetMenuItemEnabled(QStringLiteral("mnuCeiQXRCs"), true);
        ProjectedStockFixture::TearDown();
    }

    // The analysis by material family, queried, with PAR-001's drill-down menu open.
    QWidget* materialMenu()
    {
        if (!s) {
            openAnalysis();
            query();
        }
        s->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(s));
        DoubleClickCell(*s->grdconsulta, 3, 2);
        EXPECT_EQ(s->chaves.PChaveRel->text(), QStringLiteral("PAR-001         "));
        return shownMenu(QStringLiteral("frmGridSel3"));
    }
    // The analysis by sales family, queried, with PAR-001's drill-down menu open.
    QWidget* salesMenu()
    {
        if (!v) {
            v = open<frmGemQXAvv>();
            click(v->cmdConsultar);
        }
        v->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(v));
        DoubleClickCell(*v->grdconsulta, 2, 2);
        EXPECT_EQ(v->chaves.PChaveRel->text(), QStringLiteral("PAR-001         "));
        return shownMenu(QStringLiteral("frmGridSel3"));
    }
    // The open requisitions as a stand-in: its hand-off boxes, "&Consultar" and the menu
    // item; it opens its own drill-down menu for an item.
    CallerScreen* requisitions()
    {
        if (!rcs) {
            rcs = showOwned(new CallerScreen(QStringLiteral("frmCeiQXRCs")));
            SetMenuItemChecked(QStringLiteral("mnuCeiQXRCs"), true);
        }
        return rcs;
    }
    QWidget* requisitionMenu(const QString& item, const QString& description)
    {
        requisitions()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(rcs));
        return OpenGridSel(rcs, {item.leftJustified(16, u' '), description, QString()});
    }

    static QWidget* shownMenu(const QString& name)
    {
        QWidget* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                menu = w;
        return menu;
    }
    // A button of the menu clicked; the detail screen it opened, active, its first query
    // run.
    template <typename Detail>
    Detail* openDetail(QWidget* menu, const char* button)
    {
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        auto* b = menu->findChild<QPushButton*>(QString::fromLatin1(button));
        EXPECT_TRUE(b && b->isEnabled());
        if (!b)
            return nullptr;
        const QList<Detail*> before = detailsShown<Detail>();
        click(b);
        Detail* opened = nullptr;
        for (Detail* d : detailsShown<Detail>())
            if (!before.contains(d))
                opened = d;
        EXPECT_TRUE(opened);
        if (!opened)
            return nullptr;
        activeOwned(opened);
        settle();
        return opened;
    }
    template <typename Detail>
    static QList<Detail*> detailsShown()
    {
        QList<Detail*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Detail*>(w); d && d->isVisible())
                shown << d;
        return shown;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The shown columns of every grid row below the titles, trimmed and joined by "|".
    static QStringList rowsOf(const FlexGrid& g, int shownColumns)
    {
        QStringList rows;
        for (int r = 1; r < g.rows(); ++r)
            rows << row(g, r, shownColumns).join(u'|');
        return rows;
    }

    frmGemQXAvv* v = nullptr;
    CallerScreen* rcs = nullptr;
};
