#pragma once
// The inventory analyses as the planner ANA of company 01 meets them on 15/03/2024 (the
// server's clock), default unit MATRIZ: a few items, their stock, costs, consumption and
// structures, rows of another unit that must never show, the printer and the export
// file dialog answered, and small helpers to drive the screens.
#include "common/ui/MainWindowLink.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UnitRows.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class InventoryFixture : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        db.exec(QStringLiteral(
            // The server's clock stands still at the planner's day.
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, TO_DATE('20240315103000', 'YYYYMMDDHH24MISS') AS SYSDATE "
            " FROM GRLATABS_DADOS;"
            "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES "
            " ('AB        ', 'Abrasivos'), ('ABC       ', 'Abrasivos finos'), ('FIX       ', 'Fixadores');"
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES ('A', 'Comprado'), ('B', 'Fabricado');"
            "INSERT INTO GRLADEST (ADEST_CODIGO, ADEST_DESCRICAO, ADEST_ABREVIADA) VALUES "
            " ('ES', 'Estoque', 'ESTOQUE'), ('MA', 'Manutenção', 'MANUTENÇÃO')"));
    }
    void TearDown() override
    {
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // An item of the group: "code|family|description|unit of measure", registered in
    // company 01's MATRIZ with "procedência|current revision".
    void item(const char* code, const char* family, const char* description, const char* origin,
              const char* revision = "01")
    {
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, "
                               "AITCD_COMMC_CODE) VALUES ('%1', '%2', 'PC ', '%3');"
                               "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, "
                               "AITDT_PROCEDENCIA, AITDT_REV_DESC) VALUES ('01', 'MATRIZ  ', '%1', '%4', '%5')")
                    .arg(QString::fromUtf8(code).leftJustified(16), QString::fromUtf8(description),
                         QString::fromUtf8(family).leftJustified(10), QString::fromUtf8(origin),
                         QString::fromUtf8(revision)));
    }
    // A structure line: the product of a revision uses the component of a revision.
    void uses(const char* product, const char* productRevision, const char* component, const char* componentRevision,
              const char* sequence = "0010", const char* quantity = "2.5", const char* unit = "KG")
    {
        db.exec(QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                               "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_UM_PROJETO) VALUES "
                               "('%1', '%2', '%3', '%4', '%5', %6, '%7')")
                    .arg(QString::fromUtf8(product), QString::fromUtf8(productRevision), QString::fromUtf8(component),
                         QString::fromUtf8(componentRevision), QString::fromUtf8(sequence),
                         QString::fromUtf8(quantity), QString::fromUtf8(unit)));
    }

    // The printer answers at 10:45 of the planner's day.
    void answerPrinter(const QString& pdf = QString())
    {
        answerPrinterAt(QDateTime(QDate(2024, 3, 15), QTime(10, 45)), pdf);
    }
};
