#pragma once
// The movement ranking as the planner ANA of company 01 meets it on 15/05/2024 (the
// server's clock, pinned in the fixture database): the documents of production and
// shipping of the default unit MATRIZ, four material families with names and one
// without, and helpers to write movement rows and drive the screen.
#include "dialogs/ui/frmGEMQXGraf.h"
#include "materialstats/ui/frmGemQXEstEst.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QRadioButton>

class RankingFixture : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        pinServerClock(QDateTime(QDate(2024, 5, 15), QTime(10, 30)));
        db.exec(QStringLiteral(
            "INSERT INTO VIEWQXDOCPROD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES "
            " ('01', 'MATRIZ  ', 'RQP  ', 'Requisição para produção'), ('01', 'MATRIZ  ', 'APP  ', 'Apontamento'),"
            " ('01', 'FILIAL  ', 'RQP  ', 'Requisição da filial'), ('02', 'MATRIZ  ', 'RQP  ', 'Requisição');"
            "INSERT INTO VIEWQXDOCEXPD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES "
            " ('01', 'MATRIZ  ', 'NFV  ', 'Nota fiscal de venda');"
            "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES ('ACO       ', 'Aços e chapas'),"
            " ('FIXADORES ', 'Parafusos e porcas'), ('ROLAMENTO ', 'Rolamentos'), ('TINTAS    ', 'Tintas');"
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES ('C', 'Comprado'), ('F', 'Fabricado')"));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmGEMQXGraf*>(w))
                delete w;
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // The printer answers a quarter of an hour after the server's clock; with a file the
    // pages are also painted into it.
    void answerPrinter(const QString& pdf = QString())
    {
        answerPrinterAt(QDateTime(QDate(2024, 5, 15), QTime(10, 45)), pdf);
    }

    // The server's clock stands still at `at` (local time).
    void pinServerClock(const QDateTime& at)
    {
        db.fixServerClock(at);
    }

    // Movement rows "document|YYYYMMDD|family|item|records|outputs kg|inputs kg", in
    // company 01 and MATRIZ unless "unit:" or "company/unit:" comes first. Volume,
    // area and the unit of measure carry the kg times 2, 3 and 10; the application is
    // the family's first letter, the location the item's; the procedência "C".
    void move(std::initializer_list<const char*> rows, const char* unitOfMeasure = "PC")
    {
        for (const char* row : rows) {
            QString text = QString::fromUtf8(row);
            QString company = QStringLiteral("01"), unit = QStringLiteral("MATRIZ");
            if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
                const QStringList where = text.left(colon).split(u'/');
                if (where.size() == 2) {
                    company = where[0];
                    unit = where[1];
                } else {
                    unit = where[0];
                }
                text = text.mid(colon + 1);
            }
            const QStringList v = text.split(u'|');
            const QString out = v[5], in = v[6];
            const auto times = [](const QString& a, int k) {
                return a == u"NULL" ? a : QStringLiteral("(%1) * %2").arg(a).arg(k);
            };
            const auto sum = [](const QString& a, const QString& b) {
                return a == u"NULL" || b == u"NULL" ? QStringLiteral("NULL") : QStringLiteral("(%1 + %2)").arg(a, b);
            };
            db.exec(QStringLiteral(
                        "INSERT INTO VIEWQXESTMOVI (EMPRESA, UNIDADE, DOCUMENTO, DATAMOV, FAMILIAMAT, COD_ITEM,"
                        " APLICACAO, LOCALIZACAO, PROCEDENCIA, UNIDMED, NROREGISTROS, QTDKGS, QTDKGE, QTDKG,"
                        " QTDM3S, QTDM3E, QTDM3, QTDM2S, QTDM2E, QTDM2, QTDUMS, QTDUME, QTDUM) VALUES"
                        " ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', 'C', '%9', %10, %11, %12, %13, %14, %15,"
                        " %16, %17, %18, %19, %20, %21, %22)")
                        .arg(company, unit, v[0], v[1], v[2], v[3], v[2].left(1), QStringLiteral("L-") + v[3],
                             QString::fromUtf8(unitOfMeasure).leftJustified(3))
                        .arg(v[4], out, in, sum(out, in))
                        .arg(times(out, 2), times(in, 2), times(sum(out, in), 2), times(out, 3), times(in, 3),
                             times(sum(out, in), 3), times(out, 10), times(in, 10))
                        .arg(times(sum(out, in), 10)));
        }
    }

    // The four families of production in 2024: ACO 150 (out 100, in 50, 3 records),
    // TINTAS 90 (in only, 4), FIXADORES and ROLAMENTO 30 each (out only, 3 and 1);
    // around them rows no query of May 2024 for production in MATRIZ may count.
    void fourFamilies()
    {
        move({"RQP|20240110|ACO|AC-1|2|-100|0", "APP|20240320|ACO|AC-2|1|0|50", "RQP|20240402|FIXADORES|FX-1|3|-30|0",
              "RQP|20240505|ROLAMENTO|RO-1|1|-30|0", "APP|20240201|TINTAS|TI-1|4|0|90",
              // December, shipping, another unit, another company.
              "RQP|20231231|ACO|AC-1|9|-999|0", "NFV|20240301|ACO|AC-1|9|-500|0", "FILIAL:RQP|20240301|ACO|AC-1|9|-700|0",
              "02/MATRIZ:RQP|20240301|ACO|AC-1|9|-800|0"});
    }

    frmGemQXEstEst* openRanking()
    {
        s = open<frmGemQXEstEst>();
        return s;
    }
    void query() { click(s->cmdConsultar); }

    static QStringList column(const FlexGrid& grid, int col)
    {
        QStringList cells;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.textMatrix(r, col);
        return cells;
    }
    static QStringList row(const FlexGrid& grid, int r)
    {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        return cells;
    }

    // How many queries start from now on: each disables "&Consultar" once.
    struct QueryCounter : QObject {
        explicit QueryCounter(QWidget* consultar) : target(consultar) { consultar->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::EnabledChange && !target->isEnabled())
                ++queries;
            return false;
        }
        QWidget* target;
        int queries = 0;
    };

    frmGemQXEstEst* s = nullptr;
};
