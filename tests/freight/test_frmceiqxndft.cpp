// "Despesas de Frete por Transportadora" as the clerk uses it: the carrier checked by its
// CNPJ base, the four summaries with their counts and freight per group and expense
// totals per type, a city whose name holds an apostrophe, an option click that reruns
// the query, and the report.
#include "ExpenseQueryFixture.h"
#include "tests/support/PdfText.h"

#include "freight/CarrierExpenses.h"
#include "freight/ui/frmCeiQXNdft.h"
#include "platform/DbSession.h"
#include "tests/support/ReportLayout.h"

#include <QLabel>

namespace {

// The tests act on the form through its widgets and read the grid back as text, one string per row
// with the cells joined by '|', so a single comparison covers a whole row, its empty cells
// included.
class ByCarrier : public ExpenseQueryFixture {
protected:
    void SetUp() override
    {
        // This override hides the base one from the test runner, so the base setup has to be
        // called here, and before the form opens on what it prepares.
        ExpenseQueryFixture::SetUp();
        s = open<frmCeiQXNdft>();
    }
    // Enter is what starts the carrier check. Typing alone only turns the buttons off, as the test
    // with the shortened base shows further down.
    void carrier(const QString& digits) { typeAndEnter(s->txtCodigoEmpresa, digits); }
    void query()
    {
        click(s->cmdConsultar);
        // Delivers whatever the click left in the event queue, so that grid, labels and focus have
        // settled before a test reads them.
        QCoreApplication::processEvents();
    }
    QStringList rows() const
    {
        QStringList texts;
        // Rows 0 and 1 are the titles, so the data starts at row 2. An empty result still has one
        // row there and gives a list of one empty string, not an empty list.
        for (int r = 2; r < s->grdconsulta->rows(); ++r)
            texts << rowText(*s->grdconsulta, r);
        return texts;
    }
    // The order is documents, freight, expenses. The last two are separate labels, and the
    // expected values here agree because each document's expense lines add up to its freight.
    QStringList totals() const
    {
        return {s->lblTotalCTE->text(), s->lblTotalFrete->text(), s->lblTotalDespFrete->text()};
    }
    // A group row: its first cells, then the count and the freight in columns 10 and 11.
    static QString group(QStringList first, const char* count, const char* freight)
    {
        // The summaries group by a different number of columns, but count and freight keep their
        // place. {"01", "MATRIZ", "RS"} gets seven empty cells, which puts the count in column 10.
        while (first.size() < 10)
            first << QString();
        return (first << QString::fromUtf8(count) << QString::fromUtf8(freight)).join(u'|');
    }
    static QString expense(const char* type, const char* value)
    {
        // Ten separators stand for the empty cells 0 to 9, so the type falls in column 10 and the
        // value in column 11, under the second title row.
        return QString(10, u'|') + QString::fromUtf8(type) + u'|' + QString::fromUtf8(value);
    }

    frmCeiQXNdft* s = nullptr;
};

TEST_F(ByCarrier, TheCarrierIsCheckedByItsCnpjBase)
{
    // The good base goes first: it fills the name and enables the button, so the refused entries
    // below have something to take away.
    carrier(QStringLiteral("11222333"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->lblNomeEmpresa->text(), QStringLiteral("Transportes Onze Ltda"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtInicial);
    EXPECT_TRUE(s->cmdConsultar->isEnabled());

    struct Case {
        const char* typed;
        const char* message;
    };
    // Letters and an empty box share one message. 99999999 consists of digits and gets past that
    // step, but no document carries it, hence the other text.
    const Case cases[] = {
        {"ABC", "Favor informar o CNPJ Base, não pode estar em branco."},
        {"", "Favor informar o CNPJ Base, não pode estar em branco."},
        {"99999999", "Transportadora não possui registros de CT-e. Verifique e corrija"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The comparison expects exactly one message, so those of the case before must go first.
        boxes.clear();
        carrier(QString::fromUtf8(c.typed));
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(s->lblNomeEmpresa->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), s->txtCodigoEmpresa);
        EXPECT_FALSE(s->cmdConsultar->isEnabled());
    }
}

TEST_F(ByCarrier, ADocumentOfACompanyTheUserMayNotEnterIsNoDocumentOfTheCarrier)
{
    // The documents move to company 03; the query reads no expense line, so their lines,
    // which would keep them where they are, go.
    db.exec(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE; UPDATE InfoDadosNRMCTE SET EMPRESA = '03'"));
    carrier(QStringLiteral("11222333"));
    // The refusal reads the same as for a base that has no documents at all.
    EXPECT_EQ(boxes.texts(),
              QStringList({QStringLiteral("Transportadora não possui registros de CT-e. Verifique e corrija")}));
}

TEST_F(ByCarrier, ByNoteEachNoteCountsItsDocumentWithItsFreightAndItsExpenseTypes)
{
    carrier(QStringLiteral("11222333"));
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowText(*s->grdconsulta, 0),
              QStringLiteral("Emp|Unidade|Nº NRM|||Fornecedor|UF|Municipio|Bairro|Cond. Transporte|N° de CT-e|Total Frete"));
    // The second title row names only the two columns that the expense lines use.
    EXPECT_EQ(rowText(*s->grdconsulta, 1), QString(10, u'|') + QStringLiteral("Despesa|Valor Despesa"));
    // The expense lines of each group add up to its freight: 60,00 + 15,00 = 75,00 and 20,00 +
    // 5,00 = 25,00. An empty row closes every group, the last one too, and rows() returns it.
    EXPECT_EQ(rows(), QStringList({
                          group({"01", "MATRIZ", "0000000101", "F", "00001", "USINAGEM STA BARBARA", "SP",
                                 "SANTA BARBARA D'OESTE", "JARDIM PEROLA", "RODOVIARIO PARCIAL"},
                                "1", "75,00"),
                          expense("FRETE PESO", "60,00"),
                          expense("PEDAGIO", "15,00"),
                          QString(),
                          group({"01", "MATRIZ", "0000000102", "F", "00002", "FUNDICAO PORTO", "RS", "PORTO ALEGRE",
                                 "CENTRO", "AEREO EXPRESSO"},
                                "1", "25,00"),
                          expense("FRETE PESO", "20,00"),
                          expense("PEDAGIO", "5,00"),
                          QString(),
                      }));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("2"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(s->grdconsulta->fixedRows(), 2);
    EXPECT_EQ(s->grdconsulta->cols(), 19);
    // Columns 12 to 18 exist in the grid but have no width, so the user sees only the twelve
    // columns that carry titles.
    for (int c = 12; c < 19; ++c)
        EXPECT_EQ(s->grdconsulta->colWidth(c), 0) << c;
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
}

// An apostrophe ends a string literal in SQL, so a city name read from one query and pasted into
// the next would break the statement that fetches its expense totals.
TEST_F(ByCarrier, ACityWhoseNameHoldsAnApostropheGetsItsOwnTotals)
{
    carrier(QStringLiteral("11222333"));
    // The options stand in the order note, state, city, transport condition. Clicked before any
    // query, this one only chooses the summary that query() then runs.
    click(s->optResumo[2]);
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    const QStringList shown = rows();
    EXPECT_TRUE(shown.contains(group({"01", "MATRIZ", "RS", "PORTO ALEGRE"}, "1", "25,00")));
    EXPECT_TRUE(shown.contains(group({"01", "MATRIZ", "SP", "SANTA BARBARA D'OESTE"}, "1", "75,00")));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("2"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
}

TEST_F(ByCarrier, ACityWithAnApostropheIsSelectedByItsOwnRange)
{
    carrier(QStringLiteral("11222333"));
    click(s->optResumo[2]);
    const QString city = QStringLiteral("SANTA BARBARA D'OESTE");
    // The same name at both ends narrows the range to one city. PORTO ALEGRE drops out, and the
    // total falls from 100,00 to 75,00.
    type(s->txtMunicipioInicial, city);
    type(s->txtMunicipioFinal, city);
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // The boxes keep the name as typed, its apostrophe too: the query takes it padded to
    // the column.
    EXPECT_EQ(s->txtMunicipioInicial->text(), city);
    EXPECT_EQ(s->txtMunicipioFinal->text(), city);
    EXPECT_EQ(rows(), QStringList({group({"01", "MATRIZ", "SP", "SANTA BARBARA D'OESTE"}, "1", "75,00"),
                                   expense("FRETE PESO", "60,00"), expense("PEDAGIO", "15,00"),
                                   QString()}));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("1"), QStringLiteral("75,00"), QStringLiteral("75,00")}));

    // An apostrophe typed into a range is only a character of the name: the range runs
    // as typed, and the statement stays whole.
    type(s->txtMunicipioInicial, QStringLiteral("A' OR '1'='1"));
    type(s->txtMunicipioFinal, QStringLiteral("B"));
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // Both cities, with P and S, sort after B, so nothing belongs in this range. Had the typed OR
    // been read as a condition, rows would have come back and the totals would not be zero.
    EXPECT_EQ(totals(), QStringList({QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(ends, 0);
}

TEST_F(ByCarrier, AnOptionClickRerunsAShownQueryInItsSummary)
{
    carrier(QStringLiteral("11222333"));
    query();
    // No query() follows on purpose: the new rows have to come from the option click itself.
    click(s->optResumo[1]);
    EXPECT_EQ(s->summary(), CarrierSummary::State);
    EXPECT_EQ(s->grdconsulta->textMatrix(0, 2), QStringLiteral("UF"));
    // Groups follow their own key, so RS now stands before SP, while by note the SP supplier of
    // note 101 came first.
    EXPECT_EQ(rows(), QStringList({group({"01", "MATRIZ", "RS"}, "1", "25,00"), expense("FRETE PESO", "20,00"),
                                   expense("PEDAGIO", "5,00"), QString(),
                                   group({"01", "MATRIZ", "SP"}, "1", "75,00"), expense("FRETE PESO", "60,00"),
                                   expense("PEDAGIO", "15,00"), QString()}));
    click(s->optResumo[3]);
    EXPECT_EQ(s->grdconsulta->textMatrix(0, 2), QStringLiteral("Cond. Transporte"));
    // AEREO EXPRESSO sorts before RODOVIARIO PARCIAL, so the first row is the group of 25,00.
    EXPECT_EQ(rows().first(), group({"01", "MATRIZ", "AEREO EXPRESSO"}, "1", "25,00"));
}

TEST_F(ByCarrier, AGroupCountsEachDocumentOnceWhateverItsExpenseLines)
{
    // A second CT-e on note 101 of a branch of the same carrier, and a document of
    // another carrier that the base does not select.
    document("01", "101", "N", "C5", "1500", "011222333000262", "Transportes Onze Filial", 30, "20012024",
             {{"FRETE PESO", "10"}, {"GRIS", "10"}, {"PEDAGIO", "10"}});
    document("01", "101", "N", "C6", "1600", "099888777000100", "Outra Transportadora", 999, "20012024",
             {{"FRETE PESO", "999"}});
    // The branch's number holds 11222333 after its leading zero, so C5 is selected.
    // 099888777000100 has another base, and its 999 would show at once in count, freight and
    // expenses.
    carrier(QStringLiteral("11222333"));
    query();
    const QStringList shown = rows();
    ASSERT_FALSE(shown.isEmpty());
    // Note 101 now has two documents with two and three expense lines. Counting joined rows would
    // give 5 and repeat the freight; the right answer is 2 documents and 75,00 + 30,00 = 105,00.
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("|2|105,00"))) << shown[0].toStdString();
    // Expenses are summed per type over both documents: 60 + 10, 15 + 10 and 10. GRIS comes last
    // although it precedes PEDAGIO by name and in the document's lines; here the values fall from
    // 70,00 to 10,00.
    EXPECT_EQ(shown.mid(1, 3), QStringList({expense("FRETE PESO", "70,00"), expense("PEDAGIO", "25,00"),
                                            expense("GRIS", "10,00")}));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("3"), QStringLiteral("130,00"), QStringLiteral("130,00")}));
}

TEST_F(ByCarrier, EveryChangeOfTheCarrierTurnsTheQueryButtonsOffUntilItPasses)
{
    carrier(QStringLiteral("11222333"));
    query();
    ASSERT_TRUE(s->cmdImprimir->isEnabled());
    // No Enter is sent here, so the buttons must go off through the change of text alone, before
    // any check has run.
    type(s->txtCodigoEmpresa, QStringLiteral("1122"));
    EXPECT_FALSE(s->cmdConsultar->isEnabled());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    QTest::keyClick(s->txtCodigoEmpresa, Qt::Key_Return);
    // Four digits are enough: 1122 begins 11222333, and the check accepts it.
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
}

TEST_F(ByCarrier, AnEmptyResultShowsOneEmptyRowAndAnOptionClickOnlyMovesTheFocus)
{
    carrier(QStringLiteral("11222333"));
    // The documents belong to SP and RS, so a range from MG to MG is in order but selects nothing.
    type(s->txtUFInicial, QStringLiteral("MG"));
    type(s->txtUFFinal, QStringLiteral("MG"));
    query();
    // Two title rows plus one empty data row. Code that walks the grid from row 2 therefore meets
    // an empty row even when nothing was found.
    EXPECT_EQ(s->grdconsulta->rows(), 3);
    EXPECT_EQ(rowText(*s->grdconsulta, 2), QString());
    EXPECT_EQ(totals(), QStringList({QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    click(s->optResumo[1]);
    // The title is still that of the note summary although the state option was clicked: without a
    // shown result nothing is rerun, and the focus moves to the query button instead.
    EXPECT_EQ(s->grdconsulta->textMatrix(0, 2), QStringLiteral("Nº NRM"));
    EXPECT_EQ(QApplication::focusWidget(), s->cmdConsultar);
}

TEST_F(ByCarrier, ARangeOutOfOrderIsRefusedWithItsMessageAndFocus)
{
    carrier(QStringLiteral("11222333"));
    struct Case {
        QLineEdit* from;
        QLineEdit* to;
        // The expected focus has its own field because it follows no single rule: state and city
        // send the user to the final box, transport condition and note to the initial one.
        QLineEdit* focus;
        const char* message;
    };
    const QList<Case> cases = {
        {s->txtUFInicial, s->txtUFFinal, s->txtUFFinal,
         "O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {s->txtMunicipioInicial, s->txtMunicipioFinal, s->txtMunicipioFinal,
         "O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {s->txtRotaInicial, s->txtRotaFinal, s->txtRotaInicial, "Cond. Transporte inicial deve ser menor ou igual a final."},
        {s->txtNFFInicial, s->txtNFFFinal, s->txtNFFInicial, "Número da NRM inicial deve ser menor ou igual a final."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        type(c.from, QStringLiteral("9"));
        type(c.to, QStringLiteral("1"));
        boxes.clear();
        query();
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        c.from->clear();
        // Puts the pair back to a range that takes in everything, so that the next case has only
        // its own pair out of order and gets its own message. A box with a maximum length cuts the
        // eighty letters to fit.
        c.to->setText(c.to == s->txtNFFFinal ? QStringLiteral("9999999999") : QString(80, u'Z'));
    }
}

TEST_F(ByCarrier, TheReportShowsTheCarrierTheGroupsAtTheirColumnsAndTheTotals)
{
    answerPrinter(dir.filePath(QStringLiteral("ndft.pdf")));
    carrier(QStringLiteral("11222333"));
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -4.9.2- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("DESPESAS DE FRETE POR TRANSPORTADORA - AGRUPADO POR NRM")));
    // The base fills only the first eight places of the CNPJ mask, so the slash is printed with no
    // branch digits after it.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("TRANSPORTADORA: 11.222.333/- Transportes Onze Ltda")));
    // Each entry gives line, column and the text expected there. Amounts are padded on the left to
    // end under their title: 14 characters from column 142 and VALOR FRETE from column 145 both
    // end at 155. The transport condition has only the columns 118 to 129, so RODOVIARIO PARCIAL
    // is cut short of the count at 130.
    ExpectLayout(lines, {{4, 99, "EMISSÃO: TODAS "},
                         {5, 1, "EMPRESA DE: "},
                         {5, 25, "UNIDADE DE: "},
                         {5, 73, "NRM       DE: "},
                         {6, 1, "UF      DE: "},
                         {6, 25, QStringLiteral("COND. TRANSPORTE DE: ") + QString(10, u' ') +
                                 QStringLiteral(" ATÉ ZZZZZZZZZZ")},
                         {6, 73, "MUNICÍPIO DE: "},
                         {8, 118, "COND.TRANSP"},
                         {8, 130, "N° DE CT-e"},
                         {8, 145, "VALOR FRETE"},
                         {9, 91, "DESPESA"},
                         {9, 151, "VALOR"},
                         // The first group and its lines.
                         {10, 1, "01"},
                         {10, 13, "0000000101"},
                         {10, 24, "F-00001"},
                         {10, 32, "USINAGEM STA BARBARA"},
                         {10, 53, "SP"},
                         {10, 56, "SANTA BARBARA D'OESTE"},
                         {10, 87, "JARDIM PEROLA"},
                         {10, 118, "RODOVIARIO "},
                         {10, 130, "          1"},
                         {10, 142, "         75,00"},
                         {11, 91, "FRETE PESO"},
                         {11, 142, "         60,00"}});
    EXPECT_TRUE(lines[13].trimmed().isEmpty());
    // indexOf matches the expression against the whole string, hence the .* on both sides.
    const int total = int(lines.indexOf(QRegularExpression(QStringLiteral(".*TOTAL GERAL:.*"))));
    ASSERT_GT(total, 14);
    ExpectLayout(lines, {{total, 130, "          2"},
                         {total, 142, "        100,00"},
                         {total + 1, 142, "        100,00"}});
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("ndft.pdf"))).size(), 0);
}

// The carrier box clicked in its middle while empty, as a user clicks it: the whole
// CNPJ base typed then is what the check, the query and the report get.
TEST_F(ByCarrier, TheCnpjBaseTypedAfterAClickInTheMiddleOfTheBoxIsTakenWhole)
{
    answerPrinter(dir.filePath(QStringLiteral("ndft.pdf")));
    MaskEdBox* box = s->txtCodigoEmpresa;
    // The click leaves the cursor inside the mask. If the digits went in from there, the base
    // would start with blanks and its last digits might find no place.
    clickOnCharacter(box, 7);
    QTest::keyClicks(box, QStringLiteral("11222333"));
    QTest::keyClick(box, Qt::Key_Return);
    QCoreApplication::processEvents();
    // clipText leaves out the mask's dots and slash, so the digits can be compared as they were
    // typed.
    EXPECT_EQ(box->clipText(), QStringLiteral("11222333"));
    EXPECT_EQ(s->lblNomeEmpresa->text(), QStringLiteral("Transportes Onze Ltda"));
    query();
    EXPECT_EQ(s->lblTotalCTE->text(), QStringLiteral("2"));
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_TRUE(PrintSeam::pages()[0].lines[4].startsWith(
        QStringLiteral("TRANSPORTADORA: 11.222.333/- Transportes Onze Ltda")))
        << PrintSeam::pages()[0].lines[4].toStdString();
}

// Printed on portrait paper after the orientation warning: the whole report stands on
// the sheet, each value still under its title.
TEST_F(ByCarrier, OnPortraitPaperTheWholeReportStandsOnTheSheet)
{
    const QString pdf = dir.filePath(QStringLiteral("ndft-retrato.pdf"));
    answerPrinter(pdf, PrintOrientation::Portrait);
    // The warning comes up during the click on cmdImprimir, so its answer has to be ready
    // beforehand. Yes lets the printing go on.
    boxes.answer(Mb::Yes);
    carrier(QStringLiteral("11222333"));
    query();
    click(s->cmdImprimir);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("A impressora esta configurada para imprimir no modo retrato.")));
    // The positions on paper are read from the written PDF, since the captured lines hold text
    // only and cannot show whether a letter falls off the sheet.
    const QList<PdfPage> pages = ReadPdfText(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(LettersOffPaper(pages), QStringList());
    const PdfPage& page = pages[0];
    EXPECT_TRUE(page.lineWith(QStringLiteral("PÁGINA")).text.startsWith(QStringLiteral("QX -4.9.2- Metalúrgica Horizonte")));
    const PdfLine titles = page.lineWith(QStringLiteral("VALOR FRETE"));
    const PdfLine group = page.lineWith(QStringLiteral("USINAGEM STA BARBARA"));
    // The first glyph is used below as the unit of width, so a line that was not found must stop
    // the test here.
    ASSERT_FALSE(group.glyphs.isEmpty());
    EXPECT_NEAR(group.left, titles.left, 0.01);
    EXPECT_NEAR(group.right, titles.right, 0.01);  // "75,00" ends under "VALOR FRETE"
    // The city starts in column 56, which is 55 character widths to the right of column 1. The
    // half unit of tolerance takes up the rounding of the scaled font.
    EXPECT_NEAR(group.leftOf(QStringLiteral("SANTA BARBARA D'OESTE")) - group.left, 55 * (group.glyphs[0].right - group.glyphs[0].left), 0.5);
}

TEST_F(ByCarrier, ALongReportBreaksItsPagesWithAHeaderOnEach)
{
    // Each note adds a group row, two expense rows and an empty row, so forty notes add 160 lines,
    // more than one page holds.
    for (int n = 0; n < 40; ++n) {
        // The bytes are kept in a variable because note() and document() take bare pointers, which
        // must stay valid during the calls.
        const QByteArray number = QByteArray::number(500 + n);
        note("01", number.constData(), "00002", "002", "20240112");
        document("01", number.constData(), "N", ("L" + number).constData(), number.constData(), "011222333000181",
                 "Transportes Onze Ltda", 2, "15012024", {{"FRETE PESO", "1"}, {"PEDAGIO", "1"}});
    }
    answerPrinter();
    carrier(QStringLiteral("11222333"));
    query();
    click(s->cmdImprimir);
    ASSERT_GE(PrintSeam::pages().size(), 2);
    for (const PrintSeam::CapturedPage& page : PrintSeam::pages())
        EXPECT_TRUE(page.lines[4].startsWith(QStringLiteral("TRANSPORTADORA: 11.222.333/- ")));
    // The grand total belongs to the end of the report, so it is looked for on the last page.
    EXPECT_TRUE(PrintSeam::pages().back().lines.join(u'\n').contains(QStringLiteral("TOTAL GERAL:")));
}

TEST_F(ByCarrier, TheExportWritesTheTitlesAndTheRowsShown)
{
    carrier(QStringLiteral("11222333"));
    query();
    const QString path = dir.filePath(QStringLiteral("ndft.txt"));
    frmTabExpGrid* dialog = openExport(s->cmdGeraArq, path);
    ASSERT_NE(dialog, nullptr);
    const QStringList file = written(dialog, path);
    // Two title rows, then each group, its two expense rows and its empty row.
    ASSERT_EQ(file.size(), 2 + 8);
    EXPECT_TRUE(file[2].contains(QStringLiteral("SANTA BARBARA D'OESTE")));
    EXPECT_TRUE(file[3].contains(QStringLiteral("FRETE PESO")));
    EXPECT_TRUE(file[5].trimmed().isEmpty());
    dialog->close();
}

TEST_F(ByCarrier, LimparResetsTheFiltersAndTheSummary)
{
    carrier(QStringLiteral("11222333"));
    click(s->optResumo[3]);
    type(s->txtUFInicial, QStringLiteral("SP"));
    click(s->cmdLimpar);
    EXPECT_EQ(s->summary(), CarrierSummary::Note);
    EXPECT_TRUE(s->optResumo[0]->isChecked());
    EXPECT_EQ(s->txtCodigoEmpresa->clipText(), QString());
    EXPECT_EQ(s->lblNomeEmpresa->text(), QString());
    EXPECT_EQ(s->txtUFInicial->text(), QString());
    // An empty initial box and a final one full of Z make the widest range. The two boxes differ
    // in length, 80 and 30 letters.
    EXPECT_EQ(s->txtRotaFinal->text(), QString(80, u'Z'));
    EXPECT_EQ(s->txtMunicipioFinal->text(), QString(30, u'Z'));
    // Unlike after a refused carrier, the query button is on here while the carrier box is empty.
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->txtCodigoEmpresa);
    // Emptying the carrier box by cmdLimpar must not bring up the message about a blank CNPJ.
    EXPECT_EQ(boxes.count(), 0);
}

// ---- The engine ------------------------------------------------------------------------

TEST(CarrierExpenses, TheCarrierBoxTakesDigitsOnly)
{
    EXPECT_TRUE(IsCarrierDigits(QStringLiteral("11222333")));
    // Blanks around the digits are accepted, and so is a full CNPJ of fourteen digits: the length
    // is not limited to the eight of the base.
    EXPECT_TRUE(IsCarrierDigits(QStringLiteral(" 11222333000181 ")));
    EXPECT_FALSE(IsCarrierDigits(QString()));
    // Dots are refused, so the text has to be passed without the mask's punctuation.
    EXPECT_FALSE(IsCarrierDigits(QStringLiteral("11.222")));
    EXPECT_FALSE(IsCarrierDigits(QStringLiteral("ABC")));
}

}  // namespace
