// "Despesas de Frete de CT-e por NRM" as the clerk uses it: the documents with their
// notes and lines, the totals, the ranges and date checks, a manual and an imported
// document under one key, the attachment of a note's own document, the report and the
// export of what the query showed, and a grid that fills up.
#include "ExpenseQueryFixture.h"

#include "common/ui/GridRoutines.h"
#include "freight/CteNoteExpenses.h"
#include "freight/FreightExpenseQueries.h"
#include "freight/ui/frmCeiQXNdf.h"
#include "freight/ui/frmCeiQXNdfC.h"
#include "tests/support/ReportLayout.h"

#include <QLabel>

namespace {

// The screen is opened in SetUp, so s is valid throughout a test. Rows that a test adds afterwards
// are still found, because the grid is filled only when a query is asked.
class CteByNote : public ExpenseQueryFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: it prepares what the screen is then opened on.
        ExpenseQueryFixture::SetUp();
        s = open<frmCeiQXNdfC>();
    }
    void query()
    {
        click(s->cmdConsultar);
        QCoreApplication::processEvents();
    }
    // Starts after the three title rows by default, so index 0 of the result is grid row 3. Tests
    // that go back from an index to a grid row have to add the 3 again.
    QStringList rows(int from = 3) const
    {
        QStringList texts;
        for (int r = from; r < s->grdconsulta->rows(); ++r)
            texts << rowText(*s->grdconsulta, r);
        return texts;
    }
    // In order: the number of CT-e, the sum of the freight and the sum of the expense lines, as
    // the labels show them.
    QStringList totals() const
    {
        return {s->lblTotalCTE->text(), s->lblTotalFrete->text(), s->lblTotalDespFrete->text()};
    }

    frmCeiQXNdfC* s = nullptr;
};

const QString kName = QStringLiteral("Transportes Onze Ltda");
const QString kNature = QStringLiteral("PRESTACAO DE SERVICO");

TEST_F(CteByNote, ADocumentShowsItsNotesByFreightAndTheirLinesWithTheTotals)
{
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // Three title rows, one for each kind of row, share ten columns. A document starts in column
    // 0, a note in column 3 and an expense line in column 8; column 9 holds the amount for all
    // three. The empty leading cells are therefore what tells the kinds apart in the texts below.
    EXPECT_EQ(rowText(*s->grdconsulta, 0),
              QStringLiteral("Emp|Unidade|Chave CTE|Nº Cte|Emissão|||Transportadora|Nat. Operação|Valor Frete"));
    EXPECT_EQ(rowText(*s->grdconsulta, 1), QStringLiteral("|||Nº NRM|Emissão|||Fornecedor||Valor Frete NRM"));
    EXPECT_EQ(rowText(*s->grdconsulta, 2), QStringLiteral("||||||||Despesa|Valor Despesa"));
    // Within the document the notes run by rising freight, not by number: note 102 with 25,00
    // stands before note 101 with 75,00. The expense lines follow the note they belong to.
    EXPECT_EQ(rows(), QStringList({
                          QStringLiteral("01|MATRIZ|C1|1234|15/01/2024|T|00010|") + kName + u'|' + kNature +
                              QStringLiteral("|100,00"),
                          QStringLiteral("|||0000000102|12/01/2024|F|00002|FUNDICAO PORTO||25,00"),
                          QStringLiteral("||||||||FRETE PESO|20,00"),
                          QStringLiteral("||||||||PEDAGIO|5,00"),
                          QStringLiteral("|||0000000101|10/01/2024|F|00001|USINAGEM STA BARBARA||75,00"),
                          QStringLiteral("||||||||FRETE PESO|60,00"),
                          QStringLiteral("||||||||PEDAGIO|15,00"),
                      }));
    // One document; 25,00 + 75,00 for the freight; 20,00 + 5,00 + 60,00 + 15,00 for the expenses.
    // The document's own row is not added to its notes.
    EXPECT_EQ(totals(), QStringList({QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(s->grdconsulta->fixedRows(), 3);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    // Amounts right-aligned, the dates centred.
    EXPECT_EQ(s->grdconsulta->cellAlignmentAt(3, 9), FlexGrid::AlignRightCenter);
    EXPECT_EQ(s->grdconsulta->cellAlignmentAt(3, 4), FlexGrid::AlignCenterCenter);
}

TEST_F(CteByNote, ADocumentOverThreeNotesCountsOnceWithTheSumOfItsNotes)
{
    // Both tables are emptied so that the totals come only from the documents added here; the
    // lines are deleted before their documents.
    db.exec(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE; DELETE FROM InfoDadosNRMCTE"));
    // Only note 103 is added; 101 and 102 are already among the fixture's rows.
    note("01", "103", "00001", "001", "20240111");
    // The freights add up to 10 + 20 + 30,5 = 60,50, while the lines make 5 + 1,25 = 6,25 for a
    // note and 18,75 for three. The two sums differ on purpose, so that one total cannot pass for
    // the other.
    for (const auto& [number, freight] : {std::pair{"101", 10.0}, std::pair{"102", 20.0}, std::pair{"103", 30.5}})
        document("01", number, "N", "C3", "77", "011222333000181", "Transportes Onze Ltda", freight, "20012024",
                 {{"FRETE PESO", "5"}, {"GRIS", "1.25"}});
    query();
    const QStringList shown = rows();
    // One document row, three notes and two lines under each note. Asserted because shown[0] is
    // read next.
    ASSERT_EQ(shown.size(), 1 + 3 + 6);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("|60,50"))) << shown[0].toStdString();
    // The pattern needs three empty cells directly before a padded note number, so it finds note
    // rows only; the eight empty cells of the next check occur only in expense lines.
    EXPECT_EQ(shown.filter(QStringLiteral("|||00000001")).size(), 3);
    EXPECT_EQ(shown.filter(QStringLiteral("||||||||")).size(), 6);
    EXPECT_EQ(totals(), QStringList({QStringLiteral("1"), QStringLiteral("60,50"), QStringLiteral("18,75")}));
}

TEST_F(CteByNote, AManualAndAnImportedDocumentOfOneKeyAreTwoDocumentsWithTheirOwnFreight)
{
    // The "S" marks a manual document, where the imported ones carry "N". Company, note, key and
    // CT-e number are those of the document already there, so nothing but this mark keeps the two
    // apart.
    document("01", "101", "S", "C1", "1234", "011222333000181", "Transportes Onze Ltda", 12.5, "15012024",
             {{"TAXA DE ENTREGA", "12.5"}});
    query();
    const QStringList shown = rows();
    // Grouping by the key alone would show one document with 112,50. There must be two, with
    // 100,00 and 12,50, and only the totals bring them together.
    EXPECT_EQ(shown.filter(QStringLiteral("01|MATRIZ|C1|")).size(), 2);
    EXPECT_TRUE(shown.contains(QStringLiteral("01|MATRIZ|C1|1234|15/01/2024|T|00010|") + kName + u'|' + kNature +
                               QStringLiteral("|12,50")));
    EXPECT_TRUE(shown.contains(QStringLiteral("||||||||TAXA DE ENTREGA|12,50")));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("2"), QStringLiteral("112,50"), QStringLiteral("112,50")}));
}

TEST_F(CteByNote, TheRangesSelectDocumentsNotesAndLines)
{
    struct Case {
        const char* what;
        QLineEdit* from;
        QLineEdit* to;
        const char* fromText;
        const char* toText;
        QStringList totals;
    };
    // The cases hold pointers to the screen's boxes, so they can be built only once the screen is
    // open. For PEDAGIO the freight stays at 100,00, because both notes have such a line, while
    // the expenses shrink to 5,00 + 15,00 = 20,00.
    const QList<Case> cases = {
        {"one note", s->txtNFFInicial, s->txtNFFFinal, "101", "101", {"1", "75,00", "75,00"}},
        // A note whose lines all lie outside the expense range is neither shown nor counted.
        {"one expense type", s->txtTipoDespesaInicial, s->txtTipoDespesaFinal, "PEDAGIO", "PEDAGIO",
         {"1", "100,00", "20,00"}},
        {"no expense type", s->txtTipoDespesaInicial, s->txtTipoDespesaFinal, "TAXA", "TAXA", {"0", "0,00", "0,00"}},
        {"another company", s->txtEmpresaInicial, s->txtEmpresaFinal, "02", "02", {"0", "0,00", "0,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the range of the case before, which would otherwise narrow this one as well.
        click(s->cmdLimpar);
        type(c.from, QString::fromUtf8(c.fromText));
        type(c.to, QString::fromUtf8(c.toText));
        query();
        EXPECT_EQ(totals(), c.totals);
    }
    // The notes are compared in their stored form.
    click(s->cmdLimpar);
    type(s->txtNFFInicial, QStringLiteral("123"));
    query();
    // The query writes the padded ten-digit form back into the box, so the clerk sees the value
    // that was compared.
    EXPECT_EQ(s->txtNFFInicial->text(), QStringLiteral("0000000123"));
}

TEST_F(CteByNote, AnEmptyResultShowsOneEmptyRowAndKeepsPrintAndExportOff)
{
    type(s->txtChaveCTEInicial, QStringLiteral("X"));
    query();
    // Three title rows and one blank row: the grid keeps a row under its titles even when nothing
    // was found.
    EXPECT_EQ(s->grdconsulta->rows(), 4);
    EXPECT_EQ(rowText(*s->grdconsulta, 3), QString());
    EXPECT_EQ(totals(), QStringList({QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    // There is nothing to print or export. "&Consultar" alone has to come back, so that another
    // range can be tried.
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
}

TEST_F(CteByNote, AFullGridShowsTheRowsReadWithTheirTotalsUnderTheCapacityMessage)
{
    // Five rows in all, two of them for data, while the fixture's document needs seven; the third
    // data row no longer fits.
    s->grdconsulta->setMaxCells(5 * CteNoteCol::Count);  // the titles and two rows
    QStringList shown;
    // Records the state of the screen at the moment the box appears, which cannot be seen once the
    // query has returned. The grid must already be visible and the totals already filled in behind
    // the message.
    MsgBoxSeam::install([&](const ShownBox& box) {
        shown << box.text + QStringLiteral(" over ") + (s->grdconsulta->isVisible() ? QStringLiteral("the grid")
                                                                                     : QStringLiteral("no grid")) +
                     QStringLiteral(" and the totals ") + totals().join(u' ');
        // Answers the box as it would be answered without this callback, so the query runs on to
        // its end.
        return DefaultAnswer(box);
    });
    query();
    // Removed before the checks, since the callback refers to local variables of this test.
    MsgBoxSeam::install({});
    // Exactly one box, and the totals seen behind it are the final ones.
    EXPECT_EQ(shown, QStringList{kGridFullNarrowSearch + QStringLiteral(" over the grid and the totals ") +
                                 totals().join(u' ')});
    EXPECT_EQ(rows().size(), 2);
    // The comparison above would also hold if the totals were blank both times, hence this
    // separate check.
    EXPECT_FALSE(totals().first().isEmpty());
    EXPECT_EQ(s->grdconsulta->fixedRows(), 3);
    // The rows that did fit can still be printed and exported; the program does not end because of
    // a full grid.
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), s->cmdConsultar);
    EXPECT_EQ(ends, 0);
}

TEST_F(CteByNote, TheDateBoxesCheckTheirDatesAndTheirOrder)
{
    // Six digits are completed to a date with a four-digit year when the box is left, and the
    // focus moves on only because the date is valid.
    typeAndEnter(s->txtInicial, QStringLiteral("150124"));
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("15012024"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFinal);
    // 10 January lies before the 15 January typed as the start. The date itself is valid, so it is
    // the order that is refused, and the focus stays where the correction is needed.
    typeAndEnter(s->txtFinal, QStringLiteral("10012024"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Data Final deve ser maior ou igual a data inicial")}));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFinal);
    boxes.clear();
    // There is no day 32. This wrong value and the one in txtFinal both stay in their boxes for
    // the query below.
    typeAndEnter(s->txtEmissaoInicial, QStringLiteral("32012024"));
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Data inválida, formato incorreto")}));
    EXPECT_EQ(QApplication::focusWidget(), s->txtEmissaoInicial);
    // A query replays the checks and stops at the first that fails.
    boxes.clear();
    query();
    EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("Data Final deve ser maior ou igual a data inicial")}));
    // The refusal comes before anything is read, so the grid is not shown.
    EXPECT_FALSE(s->grdconsulta->isVisible());
}

// With the same day at both ends the range must still cover that whole day. Starting on the 16th
// instead leaves the document of the 15th out.
TEST_F(CteByNote, ADocumentReceivedOnTheFirstDayOfTheRangeIsKept)
{
    type(s->txtEmissaoInicial, QStringLiteral("15012024"));
    type(s->txtEmissaoFinal, QStringLiteral("15012024"));
    query();
    EXPECT_EQ(totals(), QStringList({QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
    // Without this the end of the range would still be the 15th, before the new start.
    click(s->cmdLimpar);
    type(s->txtEmissaoInicial, QStringLiteral("16012024"));
    query();
    EXPECT_EQ(s->lblTotalCTE->text(), QStringLiteral("0"));
}

TEST_F(CteByNote, ARangeOutOfOrderIsRefusedWithItsMessage)
{
    struct Case {
        QLineEdit* from;
        QLineEdit* to;
        const char* message;
    };
    const QList<Case> cases = {
        {s->txtEmpresaInicial, s->txtEmpresaFinal, "Empresa inicial deve ser menor ou igual a final."},
        {s->txtUnidadeInicial, s->txtUnidadeFinal, "Unidade inicial deve ser menor ou igual a final."},
        {s->txtNFFInicial, s->txtNFFFinal, "Número da NRM inicial deve ser menor ou igual a final."},
        {s->txtChaveCTEInicial, s->txtChaveCTEFinal, "Chave de CTE inicial deve ser menor ou igual a final."},
        {s->txtTipoDespesaInicial, s->txtTipoDespesaFinal, "Tipo de Despesa inicial deve ser menor ou igual a final."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        click(s->cmdLimpar);
        boxes.clear();
        // 9 to 1 is out of order both as text and as a number, so one pair serves the boxes that
        // are padded and those that are not.
        type(c.from, QStringLiteral("9"));
        type(c.to, QStringLiteral("1"));
        query();
        // A single message: the query stops at the range that is wrong. The focus goes to its
        // first box, not to the second.
        EXPECT_EQ(boxes.texts(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(QApplication::focusWidget(), c.from);
    }
}

// The query by receiving note shares the code boxes' hints and their stepping aside.
TEST_F(CteByNote, ACodeBoxGivesItsHintOnlyWhileAQueryMayBeAsked)
{
    // The note box serves as the place the focus returns to between two cases. Its hint is not
    // among the cases, so seeing it again proves that the previous hint has been replaced.
    const QString noteHint =
        QStringLiteral("Informe o Nº da NRM Inicial. F2 - Consulta NRM com informação de frete");
    using Cases = QList<std::pair<QLineEdit*, const char*>>;
    // Takes the widgets as parameters because the two screens are different classes. It leaves the
    // query button disabled when it ends, so it can be used once per screen.
    const auto walk = [&noteHint](QLabel* hintLine, QPushButton* query, QLineEdit* note, const Cases& cases) {
        for (const auto& [box, hint] : cases) {
            SCOPED_TRACE(hint);
            box->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(hintLine->text(), QString::fromUtf8(hint));
            note->setFocus();
            QCoreApplication::processEvents();
            EXPECT_EQ(hintLine->text(), noteHint);
        }
        // While a query or a report runs "&Consultar" is off: the box hands the focus to
        // the screen and gives no hint.
        query->setEnabled(false);
        // The same boxes again, now with the query button off. The hint line was last seen with
        // the note box's text, so a hint that still came through would show as a change to the
        // box's own text.
        for (const auto& [box, hint] : cases) {
            SCOPED_TRACE(hint);
            box->setFocus();
            QCoreApplication::processEvents();
            EXPECT_FALSE(box->hasFocus());
            EXPECT_NE(hintLine->text(), QString::fromUtf8(hint));
        }
    };
    {
        SCOPED_TRACE("by CT-e");
        walk(s->lblComentario, s->cmdConsultar, s->txtNFFInicial,
             {
                 {s->txtEmpresaInicial, "Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas."},
                 {s->txtUnidadeFinal, "Informe o código da Unidade Final. F2 - Consulta códigos de Unidades."},
                 {s->txtChaveCTEFinal, "Informe a chave do CTE final. F2 - Consulta Chave do CTE."},
                 {s->txtTipoDespesaInicial, "Informe o Tipo de Despesa inicial. F2 - Consulta Tipos de Despesas."},
             });
    }
    {
        SCOPED_TRACE("by receiving note");
        // A second screen beside the fixture's own, with its own button and its own hint line. The
        // wording of its hints differs in places, so they are written out here and not taken from
        // the first list.
        auto* byNote = open<frmCeiQXNdf>();
        walk(byNote->lblComentario, byNote->cmdConsultar, byNote->txtNFFInicial,
             {
                 {byNote->txtEmpresaFinal, "Informe o código da empresa Final. F2 - Consulta códigos de Empresas."},
                 {byNote->txtUnidadeInicial, "Informe o código da Unidade Inicial. F2 - Consulta códigos de Unidades."},
                 {byNote->txtTipoDespesaFinal, "Informe o Tipo de Despesa final. F2 - Consulta Tipos de Despesas."},
             });
    }
}

TEST_F(CteByNote, ADoubleClickOnANoteOpensTheAttachmentOfTheDocumentAboveIt)
{
    const QString first = dir.filePath(QStringLiteral("c1.txt"));
    const QString second = dir.filePath(QStringLiteral("c2.txt"));
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("comprovante");
    }
    // There is no WHERE, so all documents stored so far get the first file. It has to run before
    // the second CT-e is added, or that one would lose its own attachment.
    db.exec(QStringLiteral("UPDATE InfoDadosNRMCTE SET ANEXO = '%1'").arg(first));
    // Note 102 has a second CT-e, of another key, with its own file.
    document("01", "102", "N", "C2", "1300", "011222333000181", "Transportes Onze Ltda", 40, "16012024",
             {{"FRETE PESO", "40"}}, second);
    query();
    const QStringList shown = rows();
    // rows() begins at grid row 3, hence the 3 added to the index. A text that is not found gives
    // -1 and so row 2, which the assertion below catches. Row 3 itself is a document row, never a
    // note.
    const int c1Note = 3 + int(shown.indexOf(QStringLiteral("|||0000000102|12/01/2024|F|00002|FUNDICAO PORTO||25,00")));
    // Both CT-e list note 102 with the same supplier and date; only the freight, 25,00 or 40,00,
    // tells the two rows apart.
    const int c2Note = 3 + int(shown.lastIndexOf(QStringLiteral("|||0000000102|12/01/2024|F|00002|FUNDICAO PORTO||40,00")));
    ASSERT_GT(c1Note, 3);
    ASSERT_GT(c2Note, c1Note);
    // The lower row goes first. Looking the file up by the note number alone could open the other
    // CT-e's file; it must come from the document under which the note stands.
    DoubleClickCell(*s->grdconsulta, c2Note, 3);
    EXPECT_EQ(started, QStringList({QStringLiteral("xdg-open file://") + second}));
    started.clear();
    DoubleClickCell(*s->grdconsulta, c1Note, 3);
    EXPECT_EQ(started, QStringList({QStringLiteral("xdg-open file://") + first}));
    // An expense line opens nothing.
    started.clear();
    // The row right below a note is its first expense line, clicked in the column that holds the
    // expense.
    DoubleClickCell(*s->grdconsulta, c1Note + 1, 8);
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CteByNote, TheReportPrintsEachRowKindAtItsColumnsWithTheTotals)
{
    // The printer's answer has to be in place before the button is clicked, because printing asks
    // for it.
    answerPrinter(dir.filePath(QStringLiteral("ndfc.pdf")));
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // Asserted, since the first page is read right after. The lines variable is a reference into
    // the captured pages and must not be used after another print.
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -4.9.3- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("DESPESAS DE FRETE DETALHADO ")));
    // An entry gives the line, the column counted from 1, and the text expected there. The line
    // number is the index into the list, as in lines[13] below. The blanks before an amount are
    // part of the expected text and fix its right alignment.
    ExpectLayout(lines, {{4, 1, "EMPRESA DE: 00 ATÉ 99 "},
                         {4, 27, "UNIDADE DE: "},
                         {4, 65, "NRM DE: "},
                         {4, 111, "EMISSÃO NRM: TODAS "},
                         {5, 1, "EMISSÃO CTE: TODAS "},
                         {5, 45, "CHAVE CTE DE: "},
                         {6, 1, "DESPESA DE: "},
                         {8, 80, "TRANSPORTADORA"},
                         {8, 145, "VALOR FRETE"},
                         {9, 80, "NAT. OPERAÇÃO"},
                         {10, 141, "VALOR FRETE NRM"},
                         {11, 91, "DESPESA"},
                         // The document: two lines.
                         {12, 1, "01"},
                         {12, 4, "MATRIZ"},
                         {12, 13, "C1"},
                         {12, 58, "1234"},
                         {12, 69, "15/01/2024"},
                         {12, 80, "T-00010 Transportes Onze Ltda "},
                         {12, 142, "        100,00"}});
    // The 20 is the length of kNature, read from column 80 on the document's second line, under
    // the carrier.
    EXPECT_EQ(at(lines[13], 80, 20), kNature);
    // The note and its lines.
    ExpectLayout(lines, {{14, 58, "0000000102"},
                         {14, 80, "F-00002 FUNDICAO PORTO"},
                         {14, 142, "         25,00"},
                         {15, 91, "FRETE PESO"},
                         {15, 142, "         20,00"}});
    // The totals after an empty line.
    const int total = int(lines.indexOf(QRegularExpression(QStringLiteral(".*TOTAL GERAL:.*"))));
    // The total's place depends on the number of rows, so it is searched for. indexOf needs the
    // expression to match the whole line, hence the ".*" at both ends. A result of -1 fails here,
    // before lines[total - 1] is read.
    ASSERT_GT(total, 15);
    EXPECT_TRUE(lines[total - 1].trimmed().isEmpty());
    // The number of documents and the freight stand on the total's own line; the sum of the
    // expenses stands alone on the line below, in the same column.
    ExpectLayout(lines, {{total, 91, "TOTAL GERAL:"},
                         {total, 130, "          1"},
                         {total, 142, "        100,00"},
                         {total + 1, 142, "        100,00"}});
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("ndfc.pdf"))).size(), 0);
}

TEST_F(CteByNote, ALongReportBreaksItsPagesWithAHeaderOnEach)
{
    // Forty documents with keys K000 to K039. A document prints four lines here, two for itself,
    // one for its note and one for its expense, so 160 lines are added to the fixture's own: too
    // many for one page.
    for (int n = 0; n < 40; ++n) {
        const QByteArray key = QStringLiteral("K%1").arg(n, 3, 10, QLatin1Char('0')).toLatin1();
        document("01", "101", "N", key.constData(), "55", "011222333000181", "Transportes Onze Ltda", 1, "15012024",
                 {{"FRETE PESO", "1"}});
    }
    answerPrinter();
    query();
    click(s->cmdImprimir);
    ASSERT_GE(PrintSeam::pages().size(), 2);
    // The title is expected at the same index on all pages, which holds only if the header is
    // printed again after a break.
    for (const PrintSeam::CapturedPage& page : PrintSeam::pages())
        EXPECT_TRUE(page.lines[2].startsWith(QStringLiteral("DESPESAS DE FRETE DETALHADO ")));
    EXPECT_TRUE(PrintSeam::pages().back().lines.join(u'\n').contains(QStringLiteral("TOTAL GERAL:")));
    EXPECT_TRUE(PrintSeam::pages()[1].lines[1].contains(QStringLiteral("PÁGINA :")));
}

TEST_F(CteByNote, TheExportWritesTheRowsTheQueryShowedWhenItWasAsked)
{
    query();
    const QString path = dir.filePath(QStringLiteral("ndfc.txt"));
    // The dialog is opened while the grid still shows the full query, and the rows to be written
    // are those of this moment.
    frmTabExpGrid* dialog = openExport(s->cmdGeraArq, path);
    ASSERT_NE(dialog, nullptr);
    // A new query narrows the grid under the open dialog, then the screen closes.
    type(s->txtNFFInicial, QStringLiteral("101"));
    type(s->txtNFFFinal, QStringLiteral("101"));
    query();
    // Makes sure the grid really has changed under the dialog; otherwise the file could be right
    // by accident.
    EXPECT_EQ(s->lblTotalFrete->text(), QStringLiteral("75,00"));
    s->close();
    QCoreApplication::processEvents();
    // The file is written only now, after the screen was closed, so the dialog cannot depend on
    // the screen's grid any more.
    const QStringList file = written(dialog, path);
    // Three title lines and the seven rows of the first query. The narrowed grid would have given
    // only four rows: the document, note 101 and its two lines.
    ASSERT_EQ(file.size(), 3 + 7);
    // The document's row. Written from the narrowed grid it would show 75,00, and the next line
    // would be note 101 instead of note 102 with its 25,00.
    EXPECT_TRUE(file[3].contains(QStringLiteral("100,00")));
    EXPECT_TRUE(file[4].contains(QStringLiteral("25,00")));
    dialog->close();
}

// ---- The engine ------------------------------------------------------------------------

TEST(FreightExpenseQueries, TheBoxesTakeTheirStoredForms)
{
    // Ten digits, filled with zeros on the left. An empty box becomes ten zeros, and a longer
    // entry loses its leading digits: of 123456789012 the last ten remain, 3456789012.
    EXPECT_EQ(RangeNoteText(QStringLiteral("123")), QStringLiteral("0000000123"));
    EXPECT_EQ(RangeNoteText(QString()), QStringLiteral("0000000000"));
    EXPECT_EQ(RangeNoteText(QStringLiteral("123456789012")), QStringLiteral("3456789012"));
    // The apostrophe turns into a blank and the text is filled with blanks to the given width: D
    // OESTE has seven characters and gets one more.
    EXPECT_EQ(RangeBoxText(QStringLiteral("D'OESTE"), 8), QStringLiteral("D OESTE "));
    EXPECT_EQ(RangeBoxText(QStringLiteral("1"), 2), QStringLiteral("1 "));
}

TEST(FreightExpenseQueries, ADateBoxHoldsADateOrIsBlank)
{
    struct Case {
        const char* typed;
        bool valid;
        const char* stored;
    };
    // Six digits carry a two-digit year, so 010224 falls in 2024 and 010295 in 1995. Seven digits
    // lack the leading zero of the day: 1022024 is 01022024. 31 February, day 32 and nine digits
    // are refused. An empty box is valid and stays empty, which a query reads as no limit.
    const Case cases[] = {
        {"", true, ""},         {"010224", true, "01022024"}, {"010295", true, "01021995"},
        {"1022024", true, "01022024"}, {"31022024", false, ""}, {"320124", false, ""}, {"123456789", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Outcome<QString> check = CheckQueryDate(QString::fromUtf8(c.typed));
        EXPECT_EQ(check.notice.isEmpty(), c.valid);
        EXPECT_EQ(check.notice.message(), c.valid ? QString() : kQueryDateInvalid);
        // A refused entry gives an empty value along with its message, so callers must look at the
        // notice to tell it from a blank box.
        EXPECT_EQ(check.value, QString::fromUtf8(c.stored));
    }
}

TEST(FreightExpenseQueries, AReportShowsADateRangeInItsFourForms)
{
    const QString label = QStringLiteral("EMISSÃO CTE");
    // The stored 01022024 is printed as 1/02/2024: the day loses its leading zero, the month keeps
    // it. Which of the four wordings appears depends only on which ends are filled; with both
    // empty, the text ends in a blank.
    EXPECT_EQ(ReportDateFilter(label, QStringLiteral("01022024"), QStringLiteral("15022024")),
              QStringLiteral("EMISSÃO CTE DE: 1/02/2024 ATÉ 15/02/2024"));
    EXPECT_EQ(ReportDateFilter(label, QStringLiteral("01022024"), QString()),
              QStringLiteral("EMISSÃO CTE A PARTIR DE: 1/02/2024"));
    EXPECT_EQ(ReportDateFilter(label, QString(), QStringLiteral("15022024")),
              QStringLiteral("EMISSÃO CTE ATÉ: 15/02/2024"));
    EXPECT_EQ(ReportDateFilter(label, QString(), QString()), QStringLiteral("EMISSÃO CTE: TODAS "));
}

TEST(FreightExpenseQueries, TheDocumentDateRunsFromTheStartOfTheFirstDayToTheEndOfTheLast)
{
    const QString oracle = QStringLiteral("ORACLE");
    // Both ends carry a time on Oracle: from 00:00:00 of the first day to 23:59:59 of the last,
    // both included. A document dated 14:00 on the last day is therefore still found.
    EXPECT_EQ(DocumentDateBound(QStringLiteral("D"), QStringLiteral("15012024"), false, oracle),
              QStringLiteral(" AND D >= TO_DATE('15012024 000000','DDMMYYYY HH24MISS') "));
    EXPECT_EQ(DocumentDateBound(QStringLiteral("D"), QStringLiteral("15012024"), true, oracle),
              QStringLiteral(" AND D <= TO_DATE('15012024 235959','DDMMYYYY HH24MISS')  "));
    // Access gets no time but an open end at the start of the following day, with the month
    // written first: 31 January becomes "less than #02/01/2024#", that is 1 February. The example
    // crosses the end of a month, so merely raising the day number would fail.
    EXPECT_EQ(DocumentDateBound(QStringLiteral("D"), QStringLiteral("31012024"), true, QStringLiteral("ACCESS")),
              QStringLiteral(" AND D < #02/01/2024#  "));
}

TEST(FreightExpenseQueries, TheChoosersTakeTheTypedBoxesWithoutTheirApostrophes)
{
    // An apostrophe inside a box would close the SQL text it is placed in. With blanks in its
    // place the whole entry stays one quoted value, 'X  OR  1 = 1', which is compared and not run
    // as a condition.
    const QString sql = CteNoteChooserSql(QStringLiteral("0'"), QStringLiteral("99"), QStringLiteral("X' OR '1'='1"),
                                          QStringLiteral("Z"), QStringLiteral("ANA"));
    EXPECT_FALSE(sql.contains(QStringLiteral("X'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("'X  OR  1 = 1'")));
    // Here the blank left by the apostrophe also fills the two characters of the company code.
    EXPECT_TRUE(FreightUnitChooserSql(QStringLiteral("0'"), QStringLiteral("9")).contains(QStringLiteral("'0 '")));
}

}  // namespace
