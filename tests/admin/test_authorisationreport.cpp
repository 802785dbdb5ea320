// "Consulta Autorizações a Funções": the authorisations of ranges of company, user and
// function, by user and company, counted, and printed from the grid.
#include "admin/ui/frmTabQXConPer.h"

#include "AuthorisationsReportFixture.h"
#include "admin/AuthorisationReport.h"
#include "platform/Clock.h"
#include "platform/ui/PrintPage.h"
#include "common/ui/ReportFrame.h"
#include "tests/support/ReportLayout.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Adds to the catalogue fixture the helpers that fill the six filters and turn the grid into
// comparable text, and a temporary folder that is removed with each test.
class AuthorisationReport : public AuthorisationsReportFixture {
protected:
    // The print handler and the fixed clock are set through static calls and would outlast a test,
    // so both are reset here, before the base fixture is torn down.
    void TearDown() override
    {
        PrintSeam::install({});
        Clock::fix(QDateTime());
        AuthorisationsReportFixture::TearDown();
    }
    // Takes exactly six values in the order of the list below: company, user and function, each as
    // initial then final. A shorter list would be indexed past its end.
    static void setFilters(frmTabQXConPer* s, const QStringList& values)
    {
        const QList<QLineEdit*> fields = {s->txtEmpresaInicial, s->txtEmpresaFinal,  s->txtMatriculaInicial,
                                          s->txtMatriculaFinal, s->txtFuncaoInicial, s->txtFuncaoFinal};
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(values[i]);
    }
    // Each grid row as its non-blank cells joined by "|", a heading's description
    // marked with "_".
    static QStringList gridRows(const FlexGrid& g)
    {
        QStringList rows;
        // Row 0 holds the column titles, so the rows start at 1.
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.cols(); ++c) {
                QString cell = g.textMatrix(r, c);
                // The underline is how the grid shows a heading, and it is not part of the cell's
                // text. The added "_" makes it visible to the comparison.
                if (g.cellFontUnderlineAt(r, c))
                    cell = u'_' + cell;
                cells << cell;
            }
            // Only trailing blanks go; an empty cell between filled ones keeps its "|". A company
            // row thus reads "01||HORIZONTE", and a row of blanks becomes an empty string.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            rows << cells.join(u'|');
        }
        return rows;
    }
    QTemporaryDir folder;
};

TEST_F(AuthorisationReport, TheDefaultFiltersGroupEachUsersFunctionsByCompanyWithTheirCounts)
{
    auto* s = open<frmTabQXConPer>();
    // The title carries the first 15 characters of the company name: "Metalúrgica Hor".
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Consulta Autorizações a Funções - ANA (Metalúrgica Hor) - ")));
    EXPECT_EQ(s->txtEmpresaInicial->text(), QStringLiteral("00"));
    EXPECT_EQ(s->txtEmpresaFinal->text(), QStringLiteral("99"));
    EXPECT_EQ(s->txtFuncaoFinal->text(), QStringLiteral("ZZZZZZZZ"));
    EXPECT_EQ(s->txtMatriculaInicial->maxLength(), 15);
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("cmdGeraArq")), nullptr);
    // Enter only moves on, also past a reversed pair.
    s->txtEmpresaInicial->setText(QStringLiteral("99"));
    s->txtEmpresaInicial->setFocus();
    QTest::keyClick(s->txtEmpresaInicial, Qt::Key_Return);
    EXPECT_TRUE(s->txtEmpresaFinal->hasFocus());
    EXPECT_EQ(boxes.count(), 0);
    // Restored before the query, which would otherwise cover company 99 alone.
    s->txtEmpresaInicial->setText(QStringLiteral("00"));
    s->txtFuncaoFinal->setFocus();
    QTest::keyClick(s->txtFuncaoFinal, Qt::Key_Return);
    EXPECT_TRUE(s->cmdConsultar->hasFocus());

    click(s->cmdConsultar);
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_TRUE(g.isVisible());
    QStringList titles;
    for (int c = 0; c < 7; ++c)
        titles << g.textMatrix(0, c);
    EXPECT_EQ(titles, Texts({"Matr./Empresa", "Função", "Nome/Descrição", "Módulo", "Observação", "Data Atual.",
                             "Matr. Atual."}));
    // The fixture stores registrations padded to 15, and the grid shows them with that padding.
    const QString ana = QStringLiteral("ANA").leftJustified(15);
    const QString bruno = QStringLiteral("BRUNO").leftJustified(15);
    // Each user gives a user row, then for each company a company row, its functions and a count;
    // a blank row separates the users but not the companies. Headings count too: ANA's 1, 11, 111
    // and 114 make 4. BRUNO's 999, absent from the catalogue, has no description or module but
    // still counts, making 2. The "&" of the catalogue's descriptions is dropped, and the missing
    // date of 114 stays blank.
    EXPECT_EQ(gridRows(g),
              QStringList({ana + QStringLiteral("||Ana Lima"), QStringLiteral("01||HORIZONTE"),
                           QStringLiteral("|1|_1-. Tabelas|ERP/QX Logística||02/01/2025|ADMIN"),
                           QStringLiteral("|11|_1.1-. Permissões|ERP/QX Logística||02/01/2025|ADMIN"),
                           QStringLiteral("|111|1.1.1-. Funções|ERP/QX Logística|Só consulta|03/01/2025|ADMIN"),
                           QStringLiteral("|114|1.1.4-. Consulta Permissões a Funções|ERP/QX Logística|||ADMIN"),
                           QStringLiteral("||Nº de Funções: 4"), QStringLiteral("02||HORIZ COMPONENTES"),
                           QStringLiteral("|12|1.2-. Parâmetros para Impressão|ERP/QX Logística||04/01/2025|ADMIN"),
                           QStringLiteral("||Nº de Funções: 1"), QString(), bruno + QStringLiteral("||Bruno Teles"),
                           QStringLiteral("01||HORIZONTE"),
                           QStringLiteral("|111|1.1.1-. Funções|ERP/QX Logística||05/01/2025|ANA"),
                           QStringLiteral("|999|||Outro módulo|06/01/2025|ANA"), QStringLiteral("||Nº de Funções: 2")}));
    // Column 5 is the date, centred in the title as well as in row 3, the first function row; the
    // description beside it is left-aligned.
    EXPECT_EQ(g.cellAlignmentAt(0, 5), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(3, 5), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(3, 2), FlexGrid::AlignLeftCenter);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList());

    click(s->cmdLimpar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(s->txtMatriculaFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
    EXPECT_TRUE(s->txtEmpresaInicial->hasFocus());
    EXPECT_EQ(ends, 0);
}

TEST_F(AuthorisationReport, FiltersArePaddedAndComparedAsTextCompaniesFirst)
{
    auto* s = open<frmTabQXConPer>();
    const QList<QLineEdit*> fields = {s->txtEmpresaInicial, s->txtEmpresaFinal,  s->txtMatriculaInicial,
                                      s->txtMatriculaFinal, s->txtFuncaoInicial, s->txtFuncaoFinal};
    // Each case also leaves the later pairs reversed, so the single message proves the order of
    // the checks: company, user, function. The last number is an index into the field list and
    // points to the final box of the offending pair.
    const struct {
        QStringList filters;
        const char* message;
        int focus;
    } cases[] = {
        // A company "1" is "1 ": above "09", so the pair is reversed.
        {{"1", "09", "B", "A", "2", "1"}, "O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija.", 1},
        {{"00", "99", "B", "A", "2", "1"}, "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.", 3},
        {{"00", "99", "A", "B", "2", "1"}, "Função inicial deverá ser menor ou igual a final. Verifique e corrija.", 5},
    };
    for (const auto& c : cases) {
        boxes.clear();
        setFilters(s, c.filters);
        click(s->cmdConsultar);
        EXPECT_EQ(boxes.texts(), Texts({c.message}));
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_TRUE(fields[c.focus]->hasFocus()) << c.message;
        EXPECT_FALSE(s->grdconsulta->isVisible());
        EXPECT_FALSE(s->cmdImprimir->isEnabled());
    }
    // The loop ends with the third case still in the boxes, and these checks read its values.
    EXPECT_EQ(s->txtEmpresaInicial->text(), QStringLiteral("00"));
    // Compared padded to their widths; the boxes keep what was typed.
    EXPECT_EQ(s->txtMatriculaInicial->text(), QStringLiteral("A"));
    EXPECT_EQ(s->txtFuncaoInicial->text(), QStringLiteral("2"));

    // A typed "1" is compared as "1 ": it lies below "99" but above "01" and "02", so
    // the range holds no authorisation.
    boxes.clear();
    setFilters(s, {QStringLiteral("1"), QStringLiteral("99"), QString(), QStringLiteral("Z"), QString(),
                   QStringLiteral("Z")});
    click(s->cmdConsultar);
    EXPECT_EQ(s->txtEmpresaInicial->text(), QStringLiteral("1"));
    EXPECT_EQ(boxes.texts(), Texts({"Não existe informação para os parâmetros informados."}));

    // Typed apostrophes become blanks.
    EXPECT_EQ(AuthorisationFilterText(QStringLiteral("O'N"), 15), QStringLiteral("O N").leftJustified(15));
    // The count is printed with a dot between the thousands.
    EXPECT_EQ(FunctionCountText(1234), QStringLiteral("Nº de Funções: 1.234"));
    EXPECT_EQ(ends, 0);
}

TEST_F(AuthorisationReport, AnEmptyRangeGivesTheMessageAndUnknownUsersAHiddenNoDataRowThatPrints)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    // Pages captured by earlier tests would add to the page count checked below.
    PrintSeam::clearPages();
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) VALUES "
                           " ('01', 'FANTASMA', '111', '', 'ADMIN')"));
    auto* s = open<frmTabQXConPer>();
    // Every authorised user sorts below "X", so the range X to Y finds nothing. The empty initial
    // function pads to blanks and leaves that end open.
    setFilters(s, {QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("X"), QStringLiteral("Y"), QString(),
                   QStringLiteral("Z")});
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Não existe informação para os parâmetros informados."}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->txtEmpresaInicial->hasFocus());

    // Only the user the ERP does not know: nothing to show, but the report prints.
    boxes.clear();
    setFilters(s, {QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("FANTASMA"), QStringLiteral("FANTASMA"),
                   QString(), QStringLiteral("Z")});
    click(s->cmdConsultar);
    // The authorisation itself exists, so the query is not empty and no message appears. Its user
    // has no row in the ERP's table, which leaves only the "Sem movimento" row in a grid that
    // stays hidden, while printing is still enabled.
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"Sem movimento"}));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Eight header lines and one body line, at index 8.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[8].trimmed(), QStringLiteral("Sem movimento"));
    EXPECT_EQ(ends, 0);
}

TEST_F(AuthorisationReport, TheReportMarksHeadingsPrintsObservationsUnderTheDescriptionAndCountsAtColumn28)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    PrintSeam::clearPages();
    const QString pdf = folder.filePath(QStringLiteral("autorizacoes.pdf"));
    PrintSeam::install([pdf](const PrintDialog&) {
        PrintSeam::Answer a;
        a.pdfFile = pdf;
        return a;
    });
    auto* s = open<frmTabQXConPer>();
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Report columns count from 1 and mid() from 0, hence the minus one.
    const auto at = [](const QString& line, int column, int width) { return line.mid(column - 1, width); };
    // Eight header lines and 18 of body: the 16 grid rows of the default query plus a line for
    // each of the two observations, under ANA's 111 and BRUNO's 999.
    ASSERT_EQ(lines.size(), 26);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -1.1.4- Metalúrgica Horizonte"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA")));
    EXPECT_EQ(at(lines[2], 140, 16), QStringLiteral("31/03/2025 10:45"));
    EXPECT_EQ(lines[4].left(24), QStringLiteral("EMPRESA DE: 00 ATÉ 99   "));
    // Each entry is a line index, a column counted from 1 and the text expected there. Empty lower
    // limits print as blanks at full width, 15 for the user and 8 for the function, so what
    // follows keeps its column.
    ExpectLayout(lines, {{4, 25, QStringLiteral("MATRÍCULA DE: ") + QString(15, u' ') +
                                 QStringLiteral(" ATÉ ZZZZZZZZZZZZZZZ")},
                         {4, 77, QStringLiteral("FUNÇÃO DE: ") + QString(8, u' ') + QStringLiteral(" ATÉ ZZZZZZZZ")},
                         {6, 1, "MATR./EMPRESA"},
                         {6, 92, "MÓDULO"},
                         {6, 129, "DATA ATUAL."},
                         {6, 141, "MATR. ATUAL."},
                         {7, 26, "OBSERVAÇÃO"}});
    // The body: user and company rows, then the functions.
    EXPECT_EQ(lines[8].left(3), QStringLiteral("ANA"));
    ExpectLayout(lines, {{8, 17, "Ana Lima"},
                         {9, 1, "01"},
                         {10, 17, "1"},
                         {10, 26, "* 1-. Tabelas "},
                         {10, 92, "ERP/QX Logística"},
                         {10, 130, "02/01/2025"},
                         {10, 141, "ADMIN"},
                         {12, 26, "  1.1.1-. Funções "}});
    // The observation on a line of its own, at the description's column.
    EXPECT_EQ(lines[13], QString(25, u' ') + QStringLiteral("Só consulta"));
    // The two leading blanks fill columns 26 and 27, so the count starts at column 28.
    EXPECT_EQ(at(lines[15], 26, 18), QStringLiteral("  Nº de Funções: 4"));
    EXPECT_EQ(lines[15].left(27).trimmed(), QString());
    // BRUNO after an empty separator line.
    EXPECT_EQ(lines[19].trimmed(), QString());
    EXPECT_EQ(lines[20].left(5), QStringLiteral("BRUNO"));
    // Function 999 has no catalogue entry, so its description column is blank; the observation
    // still follows on the next line.
    EXPECT_EQ(at(lines[23], 26, 4), QStringLiteral("    "));
    EXPECT_EQ(lines[24], QString(25, u' ') + QStringLiteral("Outro módulo"));
    EXPECT_EQ(at(lines[25], 28, 16), QStringLiteral("Nº de Funções: 2"));
    EXPECT_TRUE(s->cmdFim->hasFocus());
    EXPECT_EQ(ends, 0);
}

TEST_F(AuthorisationReport, APageTakesARowOnlyWhileTwoLinesRemain)
{
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 45)));
    PrintSeam::clearPages();
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    TelaOptImp().showPrinter();
    const int linesPerPage = ReportPage().linesPerPage();
    // The body has 2 × linesPerPage functions plus the user, company and count rows, and a page
    // takes linesPerPage - 12 of them. Three pages are enough from 39 lines a page on: 3 × 27 = 81
    // rows of room for 78 + 3 = 81. A shorter page would need a fourth.
    ASSERT_GT(linesPerPage, 40);
    // BRUNO's uncatalogued functions, one line each, for more than two pages.
    for (int i = 0; i < 2 * linesPerPage; ++i)
        db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) "
                               "VALUES ('01', 'BRUNO', '%1', '', 'ANA')")
                    .arg(5000 + i));
    auto* s = open<frmTabQXConPer>();
    // The range is compared as text: it takes the codes from 5000 on but leaves out BRUNO's 111,
    // below "5", and 999, which sorts above "9" followed by blanks.
    setFilters(s, {QStringLiteral("00"), QStringLiteral("99"), QStringLiteral("BRUNO"), QStringLiteral("BRUNO"),
                   QStringLiteral("5"), QStringLiteral("9")});
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_EQ(pages.size(), 3);
    // A header counts 10 lines; a row starts only while its count plus 2 stays below
    // the page's lines.
    const int perPage = linesPerPage - 12;
    // With 60 lines a page, rows start at counts 10 to 57, which makes 48. The 8 subtracted here
    // is the number of header lines captured, not the 10 that the header counts.
    EXPECT_EQ(int(pages[0].lines.size()) - 8, perPage);
    EXPECT_EQ(int(pages[1].lines.size()) - 8, perPage);
    // The page number is right-aligned in five places from column 151. The user and company rows
    // are not repeated on this page: with 48 rows a page, the first one holds those two and
    // functions 5000 to 5045, and this one opens with 5046.
    EXPECT_EQ(pages[1].lines[1].mid(150, 5), QStringLiteral("    2"));
    // The user and company rows, then the functions from 5000 on.
    EXPECT_EQ(pages[1].lines[8].mid(16, 4), QString::number(5000 + perPage - 2));
    // Only the start of the text is compared, because the number after it depends on the page
    // length.
    EXPECT_TRUE(pages[2].lines.last().mid(27).startsWith(QStringLiteral("Nº de Funções: ")));
    EXPECT_EQ(ends, 0);
}

}  // namespace
