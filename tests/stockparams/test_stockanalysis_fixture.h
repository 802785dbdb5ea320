#pragma once
// The two stock queries as the planner of company 01 meets them on 31/03/2024 (the
// server's clock): the stock-parameter fixture's items with their stock, consumption and
// last orders, rows of another unit that must never show, the printer and the export
// file dialog answered, and small helpers to drive the screens.
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"
#include "test_stockparameters_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

class StockQueryFixture : public StockParametersFixture {
protected:
    void SetUp() override
    {
        StockParametersFixture::SetUp();
        db.exec(QStringLiteral(
            // The server's clock stands still at the planner's day.
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, julianday('2024-03-31 10:30:00') AS SYSDATE "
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
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmTabExpGrid*>(w))
                delete w;
        PrintSeam::install({});
        PrintSeam::clearPages();
        ExportFileSeam::install({});
        Clock::fix(QDateTime());
        StockParametersFixture::TearDown();
    }

    // Rows of VIEWQXESTQ: "item|stock|kind", and of VIEWQXCONS: "item|date|consumption|
    // firm|planned|receipts", in company 01 and MATRIZ unless a unit is given first
    // ("FILIAL:item|...").
    void stock(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows) {
            const auto [unit, v] = split(row);
            db.exec(QStringLiteral("INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL, TIPOPROC) "
                                   "VALUES ('01', '%1', '%2', %3, '%4')")
                        .arg(unit, v[0], v[1], v[2]));
        }
    }
    void consumption(std::initializer_list<const char*> rows)
    {
        for (const char* row : rows) {
            const auto [unit, v] = split(row);
            db.exec(QStringLiteral("INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, "
                                   "CONSUMOFUTP, RECEBIMENTOPREV) VALUES ('01', '%1', '%2', '%3', %4, %5, %6, %7)")
                        .arg(unit, v[0], v[1], v[2], v[3], v[4], v[5]));
        }
    }

    // The printer answers with a landscape printer; the pages are kept as text.
    void answerPrinter()
    {
        Clock::fix(QDateTime(QDate(2024, 3, 31), QTime(10, 45)));
        PrintSeam::clearPages();
        PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    }
    static QString at(const QString& line, int column, int width) { return line.mid(column - 1, width); }

    // "&Gera Arq." as the user goes on in the export dialog: a file named in the
    // folder, then "&Gera Arquivo"; the file's lines.
    QStringList exportFrom(QPushButton* geraArq)
    {
        const QString path = dir.filePath(QStringLiteral("consulta.txt"));
        ExportFileSeam::install([path](const ExportFileSeam::Request&) { return std::optional<QString>(path); });
        click(geraArq);
        frmTabExpGrid* dialog = shownWindow<frmTabExpGrid>();
        if (!dialog)
            return {};
        QTest::mouseDClick(dialog->txtArqLog, Qt::LeftButton);
        QTest::mouseClick(dialog->cmdIncluir, Qt::LeftButton);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static QStringList trimmedColumn(const FlexGrid& grid, int col)
    {
        QStringList cells;
        for (int r = 1; r < grid.rows(); ++r)
            cells << grid.textMatrix(r, col).trimmed();
        return cells;
    }
    static QStringList row(const FlexGrid& grid, int r, int columns)
    {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << grid.textMatrix(r, c).trimmed();
        return cells;
    }

    QTemporaryDir dir;

private:
    static std::pair<QString, QStringList> split(const char* row)
    {
        QString text = QString::fromUtf8(row);
        QString unit = QStringLiteral("MATRIZ");
        if (const qsizetype colon = text.indexOf(u':'); colon > 0) {
            unit = text.left(colon);
            text = text.mid(colon + 1);
        }
        return {unit, text.split(u'|')};
    }
};
