// "Despesas de Frete de NRM por CT-e" as the controller uses it: the freight lines of
// receiving notes in detail and in the six summaries, the totals, the double click on a
// note and on a CT-e, the report and the export.
//
// The fixture: a CT-e of 100.00 of carrier 11.222.333/0001-81 (partner T 00010) over
// the notes 101 and 102 of 01 MATRIZ, 75.00 / 25.00, its components FRETE PESO 80.00
// and PEDAGIO 20.00 spread as 60.00 / 15.00 and 20.00 / 5.00, received on 15/01/2024.
#include "common/Format.h"
#include "common/SessionValues.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "freight/FreightByCte.h"
#include "freight/FreightExpenseQueries.h"
#include "freight/FreightReportFilters.h"
#include "freight/ui/frmCeiQXNdf.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/QtPrint.h"
#include "tests/support/QxDemo.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/UserInput.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// The two keys differ in the document number within them, 1234 against 1235, and in their ending.
// NUM_CTE is stored apart from the key, so a test that adds kSecondCte also has to pass the number
// 1235 to document(); the default there is 1234.
const QString kCte = QStringLiteral("43240111222333000181570010000012341000012340");
const QString kSecondCte = QStringLiteral("43240111222333000181570010000012351000012355");

// Each test opens the screen into s, drives it by clicks and typing, and compares what the grid
// and the total labels show with rows written as text. The data is inserted before the screen is
// opened; a test that needs more documents adds them with document() or its own insert.
class FreightByCte : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Codes are stored padded with blanks: the unit to 8 characters, the user to 15. A CNPJ is
        // stored with a leading zero, 15 digits for 11.222.333/0001-81. New rows have to keep
        // these widths, because the screen's statements compare and cut the stored text.
        db.exec(QStringLiteral(
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA            ');"
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, TIPOEMPRESA, CODIGOEMPRESA) VALUES "
            "('01', 'MATRIZ  ', 'Empresa Um', 'UM', 'O', '90001');"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_CGC, AEMPR_CPF) "
            "VALUES ('F', '00001', 'Fornecedor A Ltda', 'FORN A', '044555666000100', ''), "
            "('F', '00002', 'Fornecedor B Ltda', 'FORN B', '044555666000200', ''), "
            "('T', '00010', 'Transportes Rapido Ltda', 'RAPIDO', '011222333000181', '');"
            "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_DATA_EMISSAO, ANRMC_TIPO, "
            "ANRMC_FORNECEDOR) VALUES ('01', 'MATRIZ  ', '0000000101', '20240110', 'F', '00001'), "
            "('01', 'MATRIZ  ', '0000000102', '20240111', 'F', '00002')"));
        // Both rows carry the same key, so there are two document rows but one CT-e. The lines of
        // each row add up to its freight, 60 + 15 = 75 and 20 + 5 = 25, which is why the freight
        // total and the expense total both come to 100,00 when no type is left out.
        document(QStringLiteral("0000000101"), kCte, QStringLiteral("N"), 75, {{"FRETE PESO", 60}, {"PEDAGIO", 15}});
        document(QStringLiteral("0000000102"), kCte, QStringLiteral("N"), 25, {{"FRETE PESO", 20}, {"PEDAGIO", 5}});
        // Programs the screen starts are recorded as one command line each instead of being run,
        // and the start is reported as successful. The function captures the fixture, so it must
        // be removed before the fixture goes away.
        Shell::install([this](const QString& program, const QStringList& arguments) {
            started << program + u' ' + arguments.join(u' ');
            return true;
        });
    }
    void TearDown() override
    {
        Shell::install({});
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // Stores one document of a note and its expense lines. Company, unit and CNPJ are fixed, so a
    // document of another branch or carrier needs its own insert. Nothing checks that the lines
    // add up to the freight; a caller that wants equal totals has to choose the amounts so.
    void document(const QString& note, const QString& key, const QString& manual, double freight,
                  std::initializer_list<std::pair<const char*, double>> lines,
                  const QString& name = QStringLiteral("TRANSPORTES RAPIDO LTDA"), const QString& attachment = QString(),
                  const QString& number = QStringLiteral("1234"), const QString& received = QStringLiteral("15012024"))
    {
        // Each arg call fills the lowest places still open: the first takes %1 to %5, the freight
        // goes into both %6, and the last call takes %7 and %8. Changing the order of the calls
        // would put values into the wrong columns.
        db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                               "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, "
                               "OBSERVACAO, ANEXO) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4', "
                               "'011222333000181', '%5', 'PRESTACAO DE SERVICO', %6, %6, "
                               "TO_DATE('%7','DDMMYYYY'), 'OBS %1 %4', '%8')")
                    .arg(note, manual, key, number, name)
                    .arg(freight)
                    .arg(received, attachment));
        // A line repeats the note, the manual flag and the key of its document. With the flag
        // among them, a manual and an imported document under one key keep their lines apart.
        for (const auto& [type, value] : lines)
            db.exec(QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                                   "TIPO_DESPESA, VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4', %5)")
                        .arg(note, manual, key, QString::fromUtf8(type))
                        .arg(value));
    }

    static void typeAndEnter(QWidget* field, const QString& text)
    {
        field->setFocus();
        // With the whole text selected, the single Backspace below empties a line edit. An empty
        // text is then a valid argument too: no key is typed and the field stays empty, which the
        // open lower bound in the carrier group test relies on.
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Return makes the field take the entry, as in the date test where 140124 becomes
        // 14012024. Pending events are run before the caller goes on to click or read.
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The shown cells of a grid row, trailing blanks cut, joined by " | ".
    QString row(int r) const
    {
        QStringList cells;
        // Only the nine shown columns are joined. The hidden ones, such as the key and the manual
        // flag, have to be read through textMatrix. A wholly empty row therefore comes out as
        // eight separators with nothing between them.
        for (int c = 0; c < NdfCol::Shown; ++c)
            cells << WithoutTrailingBlanks(s->grdconsulta->textMatrix(r, c));
        return cells.join(QStringLiteral(" | "));
    }
    QStringList dataRows() const
    {
        QStringList rows;
        // The number of title rows depends on the query last run, 3 for the detailed list and 2
        // for a summary, so the start is asked from the screen each time.
        for (int r = s->titleRows(); r < s->grdconsulta->rows(); ++r)
            rows << row(r);
        return rows;
    }
    QStringList totals() const
    {
        // The order is the number of CT-e, the freight of the documents, and the sum of the
        // expense lines. The last two differ when a type range leaves some lines of a document
        // out.
        return {s->lblTotalCTE->text(), s->lblTotalFrete->text(), s->lblTotalDespFrete->text()};
    }
    void query(int mode)
    {
        // Choosing an option does not run the query, so the second click is needed before the grid
        // shows the new mode.
        click(s->optResumo[mode]);
        click(s->cmdConsultar);
    }
    void answerPrinter()
    {
        // The print time is fixed so that the output does not depend on the day of the run. The
        // report test calls this again before each click on the print button.
        pdf = dir.filePath(QStringLiteral("despesas.pdf"));
        answerPrinterAt(QDateTime(QDate(2024, 3, 15), QTime(10, 45)), pdf);
    }

    QString pdf;
    QStringList started;
    // Stays null until a test opens the screen. row(), dataRows(), totals() and query() use it
    // without a check, so open must come first.
    frmCeiQXNdf* s = nullptr;
};

// The supplier's short name comes from SUPAEMPR and the date from ADMANRMC, 20240110 shown as
// 10/01/2024. The last two cells are empty in the detailed list; the summary by note puts the
// count and the freight there.
const QString kNote101 = QStringLiteral("01 | MATRIZ | 0000000101 | 10/01/2024 | F | 00001 | FORN A |  | ");
const QString kNote102 = QStringLiteral("01 | MATRIZ | 0000000102 | 11/01/2024 | F | 00002 | FORN B |  | ");
// The document row stores the CNPJ but no partner code. T and 00010 come from the SUPAEMPR row
// with the same CNPJ, while the name shown is the one stored with the document.
const QString kCteRow101 =
    QStringLiteral(" |  | 1234 | 15/01/2024 | T | 00010 | TRANSPORTES RAPIDO LTDA | PRESTACAO DE SERVICO | 75,00");

// Builds the expected text of an expense line: seven empty cells, then the type in column 7 and
// the value in column 8. The value is passed as the screen prints it, with a decimal comma.
QString Line(const char* type, const char* value)
{
    return QStringLiteral(" |  |  |  |  |  |  | ") + QString::fromUtf8(type) + QStringLiteral(" | ") +
           QString::fromUtf8(value);
}

TEST_F(FreightByCte, TheDetailedListShowsEachNoteItsCteAndItsLinesAndTheCteCountsOnce)
{
    s = open<frmCeiQXNdf>();
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Despesas de Frete de NRM por CT-e - ANA (Metalúrgica Horizonte Indústria e Comércio Ltda) - ")));
    click(s->cmdConsultar);
    EXPECT_EQ(s->titleRows(), 3);
    EXPECT_EQ(s->grdconsulta->fixedRows(), 3);
    EXPECT_EQ(row(1), QStringLiteral(" |  | Nº Cte | Emissão |  |  | Transportadora | Nat. Operação | Valor Frete"));
    EXPECT_EQ(dataRows(), QStringList({kNote101, kCteRow101, Line("FRETE PESO", "60,00"), Line("PEDAGIO", "15,00"),
                                       kNote102,
                                       QStringLiteral(" |  | 1234 | 15/01/2024 | T | 00010 | TRANSPORTES RAPIDO LTDA | "
                                                      "PRESTACAO DE SERVICO | 25,00"),
                                       Line("FRETE PESO", "20,00"), Line("PEDAGIO", "5,00")}));
    // The CT-e has a row under each note but is counted once. The freight is 75 + 25, and the
    // lines are 60 + 15 + 20 + 5.
    EXPECT_EQ(totals(), QStringList({QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
    // The CT-e row keeps its key and kind, unseen.
    EXPECT_EQ(s->grdconsulta->textMatrix(4, NdfCol::CteKey), kCte);
    // Grid row 4 is the first CT-e: three title rows, then note 101 in row 3. The CT-e row needs
    // the flag beside the key, because a manual and an imported document can share one key.
    EXPECT_EQ(s->grdconsulta->textMatrix(4, NdfCol::Manual), QStringLiteral("N"));
    // Width zero hides the column while its text stays readable through textMatrix.
    EXPECT_EQ(s->grdconsulta->colWidth(NdfCol::CteKey), 0);
    EXPECT_EQ(s->grdconsulta->colWidth(NdfCol::Manual), 0);
    EXPECT_EQ(s->grdconsulta->cellAlignmentAt(4, 8), int(FlexGrid::AlignRightCenter));
    EXPECT_EQ(s->grdconsulta->cellAlignmentAt(1, 8), int(FlexGrid::AlignRightTop));
    EXPECT_EQ(s->grdconsulta->cellAlignmentAt(3, 3), int(FlexGrid::AlignCenterCenter));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightByCte, EachSummaryGroupsItsLinesWithItsCountAndFreight)
{
    s = open<frmCeiQXNdf>();
    // chopped(3) cuts the last separator of a note row, so that "FORN A | " goes on with "1 |
    // 75,00", the count and the freight. In the carrier group the stored 011222333000181 is cut to
    // its first eight digits, 01122233, and without the leading zero these print as 11.222.33/-.
    const struct {
        int mode;
        QStringList rows;
        QStringList totals;
    } cases[] = {
        {NdfMode::Note,
         {kNote101.chopped(3) + QStringLiteral("1 | 75,00"), Line("FRETE PESO", "60,00"), Line("PEDAGIO", "15,00"),
          QStringLiteral(" |  |  |  |  |  |  |  | "), kNote102.chopped(3) + QStringLiteral("1 | 25,00"),
          Line("FRETE PESO", "20,00"), Line("PEDAGIO", "5,00"), QStringLiteral(" |  |  |  |  |  |  |  | ")},
         // Counted once under each note.
         {QStringLiteral("2"), QStringLiteral("100,00"), QStringLiteral("100,00")}},
        {NdfMode::Carrier,
         {QStringLiteral("01 | MATRIZ | 11.222.333/0001-81 |  |  |  | TRANSPORTES RAPIDO LTDA | 1 | 100,00"),
          Line("FRETE PESO", "80,00"), Line("PEDAGIO", "20,00"), QStringLiteral(" |  |  |  |  |  |  |  | ")},
         {QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}},
        {NdfMode::Nature,
         {QStringLiteral("01 | MATRIZ |  |  |  |  | PRESTACAO DE SERVICO | 1 | 100,00"), Line("FRETE PESO", "80,00"),
          Line("PEDAGIO", "20,00"), QStringLiteral(" |  |  |  |  |  |  |  | ")},
         {QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}},
        {NdfMode::NoteMonth,
         {QStringLiteral("01 | MATRIZ | 01/2024 |  |  |  |  | 1 | 100,00"), Line("FRETE PESO", "80,00"),
          Line("PEDAGIO", "20,00"), QStringLiteral(" |  |  |  |  |  |  |  | ")},
         {QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}},
        {NdfMode::CteMonth,
         {QStringLiteral("01 | MATRIZ | 01/2024 |  |  |  |  | 1 | 100,00"), Line("FRETE PESO", "80,00"),
          Line("PEDAGIO", "20,00"), QStringLiteral(" |  |  |  |  |  |  |  | ")},
         {QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}},
        {NdfMode::CarrierGroup,
         {QStringLiteral("01 | MATRIZ | 11.222.33/- |  |  |  | TRANSPORTES RAPIDO LTDA | 1 | 100,00"),
          Line("FRETE PESO", "80,00"), Line("PEDAGIO", "20,00"), QStringLiteral(" |  |  |  |  |  |  |  | ")},
         {QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}},
    };
    // All cases run on one open screen and compare the complete list, so rows left over from the
    // previous mode would fail the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        query(c.mode);
        EXPECT_EQ(s->titleRows(), 2);
        EXPECT_EQ(dataRows(), c.rows);
        EXPECT_EQ(totals(), c.totals);
    }
    // The grid still holds the last case, the carrier groups, whose first data row is 2. Its
    // column 2 holds the cut CNPJ.
    EXPECT_EQ(s->grdconsulta->cellAlignmentAt(2, 2), int(FlexGrid::AlignLeftCenter));
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightByCte, ACteRangeStartingOnItsDayKeepsItAndOneEndingTheDayBeforeDropsIt)
{
    s = open<frmCeiQXNdf>();
    // The CT-e rows were stored with 15/01/2024 in DATA_RECEBTO and no other date, so that is the
    // date this range tests. The lower bound is inclusive.
    typeAndEnter(s->txtEmissaoInicial, QStringLiteral("15012024"));
    click(s->cmdConsultar);
    EXPECT_EQ(totals(), QStringList({QStringLiteral("1"), QStringLiteral("100,00"), QStringLiteral("100,00")}));
    // The lower bound has to go first. Left at 15/01, it would empty the result on its own and the
    // upper bound would prove nothing.
    s->txtEmissaoInicial->clear();
    // Typed with a two-digit year on purpose: on Return the field completes it to 14012024, which
    // is checked before the query uses it.
    typeAndEnter(s->txtEmissaoFinal, QStringLiteral("140124"));
    EXPECT_EQ(s->txtEmissaoFinal->clipText(), QStringLiteral("14012024"));
    click(s->cmdConsultar);
    EXPECT_EQ(totals(), QStringList({QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
}

TEST_F(FreightByCte, NoResultShowsOneEmptyRowAndAnOptionClickOnlyMovesTheFocus)
{
    s = open<frmCeiQXNdf>();
    // The stored types start with F and P, both before X, so no expense line is left in the range.
    typeAndEnter(s->txtTipoDespesaInicial, QStringLiteral("X"));
    click(s->cmdConsultar);
    // Three title rows and one blank data row. The grid keeps a row even when the query finds
    // nothing, so the row count alone does not tell that there is data; the disabled print and
    // export buttons do.
    EXPECT_EQ(s->grdconsulta->rows(), 4);
    EXPECT_EQ(dataRows(), QStringList({QStringLiteral(" |  |  |  |  |  |  |  | ")}));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    click(s->optResumo[2]);
    EXPECT_EQ(s->summaryMode(), 2);
    // A summary would have two title rows. The three of the detailed list show that the grid was
    // left alone although the chosen mode is already 2.
    EXPECT_EQ(s->titleRows(), 3);  // no query ran
    EXPECT_TRUE(s->cmdConsultar->hasFocus());
}

TEST_F(FreightByCte, OneCnpjUnderTwoNamesGivesTwoGroupsThatAddUpToTheStoredFreight)
{
    // Same CNPJ as the fixture's documents but another name, key and number. Carrier groups are
    // formed by CNPJ and name together, so this document gets a group of its own.
    document(QStringLiteral("0000000102"), kSecondCte, QStringLiteral("N"), 50, {{"FRETE PESO", 50}},
             QStringLiteral("RAPIDO TRANSPORTES"), QString(), QStringLiteral("1235"));
    s = open<frmCeiQXNdf>();
    query(NdfMode::Carrier);
    EXPECT_EQ(dataRows(),
              QStringList({QStringLiteral("01 | MATRIZ | 11.222.333/0001-81 |  |  |  | RAPIDO TRANSPORTES | 1 | 50,00"),
                           Line("FRETE PESO", "50,00"), QStringLiteral(" |  |  |  |  |  |  |  | "),
                           QStringLiteral("01 | MATRIZ | 11.222.333/0001-81 |  |  |  | TRANSPORTES RAPIDO LTDA | 1 | 100,00"),
                           Line("FRETE PESO", "80,00"), Line("PEDAGIO", "20,00"),
                           QStringLiteral(" |  |  |  |  |  |  |  | ")}));
    EXPECT_EQ(totals(), QStringList({QStringLiteral("2"), QStringLiteral("150,00"), QStringLiteral("150,00")}));
    // The stored amounts 75 + 25 + 50 give the same 150 as the screen, so splitting the CNPJ into
    // two groups neither loses nor doubles any freight.
    EXPECT_EQ(ServerNeutral::Scalar(QStringLiteral("SELECT SUM(VALOR_FRETE) FROM InfoDadosNRMCTE")),
              QStringLiteral("150"));
    // The group takes the name most documents carry.
    query(NdfMode::CarrierGroup);
    // Two document rows carry TRANSPORTES RAPIDO LTDA and one RAPIDO TRANSPORTES, so the first
    // name is shown. The count is 2 for the two different keys, although there are three document
    // rows.
    EXPECT_EQ(row(2), QStringLiteral("01 | MATRIZ | 11.222.33/- |  |  |  | TRANSPORTES RAPIDO LTDA | 2 | 150,00"));
}

TEST_F(FreightByCte, ACarrierGroupCountsEachCarriersCteOnceAndAddsItsBranchesFreight)
{
    // Beside the CT-e of branch 0001-81 over two notes: a reversal of branch 0002-62,
    // the same CT-e key entered by hand under branch 0002-62 (another carrier's CT-e,
    // counted apart), a CT-e of 0001-81
    // with only a line of a type outside the range below, and a carrier of another root
    // whose only line is outside that range too.
    const auto add = [this](const char* note, const char* key, const char* cnpj, const char* name, const char* freight,
                            const char* type, const char* manual = "N") {
        // One call stores a document and a single line of the same amount. The freight is passed
        // as text and placed in the statement as written, so values such as 0.1 are not turned
        // into a binary number on the way.
        db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                               "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO) VALUES "
                               "('01', 'MATRIZ  ', '%1', '%7', '%2', '9', '%3', '%4', 'PRESTACAO DE SERVICO', %5, %5, "
                               "TO_DATE('15012024','DDMMYYYY'));"
                               "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                               "TIPO_DESPESA, VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', '%1', '%7', '%2', '%6', %5)")
                    .arg(QString::fromUtf8(note), QString::fromUtf8(key), QString::fromUtf8(cnpj),
                         QString::fromUtf8(name), QString::fromUtf8(freight), QString::fromUtf8(type),
                         QString::fromUtf8(manual)));
    };
    add("0000000101", "43240111222333000262570010000000021000000025", "011222333000262", "RAPIDO FILIAL", "-10.5",
        "FRETE PESO");
    // The key is the fixture's own, but the CNPJ is that of the other branch. A count by key alone
    // would miss this document; counted by carrier and key it adds one.
    add("0000000102", qPrintable(kCte), "011222333000262", "RAPIDO FILIAL", "0.1", "PEDAGIO", "S");
    add("0000000101", "43240111222333000181570010000000041000000041", "011222333000181", "TRANSPORTES RAPIDO LTDA",
        "7", "TAXA AVULSA");
    add("0000000102", "43240199888777000166570010000000031000000031", "099888777000166", "OUTRA TRANSPORTADORA",
        "0.2", "TAXA DE ENTREGA");
    s = open<frmCeiQXNdf>();
    const QString blank = QStringLiteral(" |  |  |  |  |  |  |  | ");
    const struct {
        const char* typeFrom;
        const char* typeTo;
        QStringList rows;
        QStringList totals;
    } cases[] = {
        // Every type: four pairs of the first root (the CT-e over two notes once), its
        // freight 100.00 - 10.50 + 0.10 + 7.00; one pair of the other root.
        {"",
         "ZZZ",
         {QStringLiteral("01 | MATRIZ | 11.222.33/- |  |  |  | TRANSPORTES RAPIDO LTDA | 4 | 96,60"),
          Line("FRETE PESO", "69,50"), Line("PEDAGIO", "20,10"), Line("TAXA AVULSA", "7,00"), blank,
          QStringLiteral("01 | MATRIZ | 99.888.77/- |  |  |  | OUTRA TRANSPORTADORA | 1 | 0,20"),
          Line("TAXA DE ENTREGA", "0,20"), blank},
         {QStringLiteral("5"), QStringLiteral("96,80"), QStringLiteral("96,80")}},
        // F to P: the CT-e with only a TAXA line drops out of its group, and the other
        // root, with nothing left, shows no group.
        {"F",
         "PZZ",
         {QStringLiteral("01 | MATRIZ | 11.222.33/- |  |  |  | TRANSPORTES RAPIDO LTDA | 3 | 89,60"),
          Line("FRETE PESO", "69,50"), Line("PEDAGIO", "20,10"), blank},
         {QStringLiteral("3"), QStringLiteral("89,60"), QStringLiteral("89,60")}},
        // FRETE PESO alone: the CT-e over two notes and the reversal; the freight is
        // the documents', the lines' total only their FRETE PESO.
        {"FRETE PESO",
         "FRETE PESO",
         {QStringLiteral("01 | MATRIZ | 11.222.33/- |  |  |  | TRANSPORTES RAPIDO LTDA | 2 | 89,50"),
          Line("FRETE PESO", "69,50"), blank},
         {QStringLiteral("2"), QStringLiteral("89,50"), QStringLiteral("69,50")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeFrom);
        // The screen stays open between the cases, so both bounds are typed anew each time;
        // otherwise the range of the case before would still apply.
        typeAndEnter(s->txtTipoDespesaInicial, QString::fromUtf8(c.typeFrom));
        typeAndEnter(s->txtTipoDespesaFinal, QString::fromUtf8(c.typeTo));
        query(NdfMode::CarrierGroup);
        EXPECT_EQ(dataRows(), c.rows);
        EXPECT_EQ(totals(), c.totals);
    }
}

TEST_F(FreightByCte, AManualAndAnImportedDocumentWithOneKeyAreTwoCteRows)
{
    // Same note and same key as the first fixture document; only the manual flag S tells the two
    // apart.
    document(QStringLiteral("0000000101"), kCte, QStringLiteral("S"), 10, {{"TAXA AVULSA", 10}});
    s = open<frmCeiQXNdf>();
    click(s->cmdConsultar);
    const QStringList rows = dataRows();
    // Rows 4 and 5 are read by index below, so a shorter list has to end the test here. The
    // expected order is note 101, its imported CT-e with two lines, then the manual CT-e with its
    // one line.
    ASSERT_GE(rows.size(), 6);
    EXPECT_EQ(rows[1], kCteRow101);
    EXPECT_EQ(rows[4], QStringLiteral(" |  | 1234 | 15/01/2024 | T | 00010 | TRANSPORTES RAPIDO LTDA | "
                                      "PRESTACAO DE SERVICO | 10,00"));
    EXPECT_EQ(rows[5], Line("TAXA AVULSA", "10,00"));
    EXPECT_EQ(s->grdconsulta->textMatrix(s->titleRows() + 4, NdfCol::Manual), QStringLiteral("S"));
    // The 100,00 of the fixture's lines plus the 10,00 of the manual document.
    EXPECT_EQ(totals()[2], QStringLiteral("110,00"));
}

TEST_F(FreightByCte, ADoubleClickOnANotesSecondCteOpensItsOwnFile)
{
    const QString first = dir.filePath(QStringLiteral("primeiro.xml"));
    const QString second = dir.filePath(QStringLiteral("segundo.xml"));
    for (const QString& path : {first, second}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<cteProc/>");
    }
    // Runs before the second CT-e is added, so the documents stored so far all point to the first
    // file and only the new one points to the second. Opening the wrong document would then show
    // up as primeiro.xml.
    db.exec(QStringLiteral("UPDATE InfoDadosNRMCTE SET ANEXO = '%1'").arg(first));
    document(QStringLiteral("0000000101"), kSecondCte, QStringLiteral("N"), 40, {{"FRETE PESO", 40}},
             QStringLiteral("TRANSPORTES RAPIDO LTDA"), second, QStringLiteral("1235"));
    s = open<frmCeiQXNdf>();
    click(s->cmdConsultar);
    // 101, its first CT-e and two lines, then its second CT-e.
    const int secondCte = s->titleRows() + 4;
    // Makes sure the clicks below land on CT-e 1235. A change in the row order would otherwise
    // test another document without notice.
    ASSERT_EQ(row(secondCte).section(u'|', 2, 2).trimmed(), QStringLiteral("1235"));
    const QRect cell = s->grdconsulta->cellRect(secondCte, 6);
    // An empty rectangle would mean that the cell is not in view, and the clicks would miss it.
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(s->grdconsulta->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(s->grdconsulta->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    // Exactly one program may be started for the double click, and the list must not be empty
    // before its first entry is read.
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].contains(QStringLiteral("segundo.xml"))) << started[0].toStdString();
    EXPECT_EQ(boxes.texts(), QStringList());

    // A path that is no file gets the error box alone.
    db.exec(QStringLiteral("UPDATE InfoDadosNRMCTE SET ANEXO = '%1' WHERE NUM_CTE = '1235'")
                .arg(dir.filePath(QStringLiteral("sumiu.xml"))));
    // The grid has not been queried again since the path was changed, yet the new path takes
    // effect. The attachment is therefore looked up at the double click and not kept from the
    // query.
    QTest::mouseDClick(s->grdconsulta->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents();
    // Still the one start from before: the missing file led to no second program.
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("Erro na Instalação do Aplicativo")));
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightByCte, TheReportPrintsEachRowKindAtItsColumnsAndTheTotalsAfterThePageTest)
{
    // Enough documents of another carrier for a second page.
    db.exec(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_DATA_EMISSAO, "
                           "ANRMC_TIPO, ANRMC_FORNECEDOR) VALUES ('01', 'MATRIZ  ', '0000000103', '20240112', 'F', "
                           "'00001')"));
    // Each key is CTE followed by the index padded with zeros to 41 digits, 44 characters like a
    // real key and different for each document. The thirty documents of 10.00 add 300,00 to the
    // fixture's 100,00.
    for (int i = 0; i < 30; ++i)
        document(QStringLiteral("0000000103"), QStringLiteral("CTE%1").arg(i, 41, 10, QLatin1Char('0')),
                 QStringLiteral("N"), 10, {{"FRETE PESO", 10}}, QStringLiteral("TRANSPORTES RAPIDO LTDA"), QString(),
                 QString::number(2000 + i));
    s = open<frmCeiQXNdf>();
    click(s->cmdConsultar);
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_GE(PrintSeam::pages().size(), 2);
    EXPECT_TRUE(QFile::exists(pdf));
    const QStringList& first = PrintSeam::pages()[0].lines;
    ASSERT_GE(first.size(), 16);
    EXPECT_TRUE(first[1].startsWith(QStringLiteral("QX -4.9.1- Metalúrgica Horizonte"))) << first[1].toStdString();
    EXPECT_TRUE(first[2].startsWith(QStringLiteral("DESPESAS DE FRETE - DETALHADO")));
    // Each entry gives the line's index on the page, the column and the text expected there.
    // Amounts fill 14 characters from column 142, so their leading blanks belong to the check.
    ExpectLayout(first, {{4, 1, "EMPRESA DE: 00 ATÉ 99"},
                         {4, 25, "UNIDADE     DE:          ATÉ ZZZZZZZZ"},
                         {5, 25, "EMISSÃO NRM: TODAS "},
                         {5, 68, "EMISSÃO CTE: TODAS "},
                         {9, 91, "DESPESA"},
                         // The note, its CT-e with the carrier at 35, a line.
                         {10, 1, "01"},
                         {10, 13, "0000000101"},
                         {10, 35, "F-00001"},
                         {11, 35, "T-00010 TRANSPORTES RAPIDO LTDA "},
                         {11, 142, "         75,00"},
                         {12, 91, "FRETE PESO"}});
    const QStringList& last = PrintSeam::pages().last().lines;
    // The line of the totals depends on how the rows break over the pages, so it is searched for
    // by its label at column 91. The value -1 means not found and ends the test before the index
    // is used.
    qsizetype total = -1;
    for (qsizetype i = 0; i < last.size(); ++i)
        if (at(last[i], 91, 12) == QStringLiteral("TOTAL GERAL:"))
            total = i;
    ASSERT_GE(total, 0) << last.join(u'\n').toStdString();
    // The fixture's one CT-e and the thirty added ones make 31. The freight is 100 + 300, and the
    // line below repeats 400,00 for the expense lines, which add up to the same.
    ExpectLayout(last, {{total, 130, "         31"},
                        {total, 142, "        400,00"},
                        {total + 1, 142, "        400,00"}});
    EXPECT_TRUE(last[total - 1].trimmed().isEmpty());

    // The carriers' summary: the group line and its blank line.
    query(NdfMode::Carrier);
    answerPrinter();
    click(s->cmdImprimir);
    // One page now, so pages() holds the latest print alone. The references first and last belong
    // to the earlier print and must not be read from here on.
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& summary = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(summary[2].startsWith(QStringLiteral("DESPESAS DE FRETE - AGRUPADO POR TRANSPORTADORA")));
    ExpectLayout(summary, {{7, 13, "CNPJ"},
                           {9, 13, "11.222.333/0001-81"},
                           {9, 33, "TRANSPORTES RAPIDO LTDA"},
                           {9, 130, "         31"},
                           {9, 142, "        400,00"},
                           {10, 91, "FRETE PESO"},
                           {10, 142, "        380,00"}});
    EXPECT_TRUE(summary[12].trimmed().isEmpty());
    EXPECT_EQ(ends, 0);
}

TEST_F(FreightByCte, TheExportWritesTheGridAsItWasWhenTheDialogOpened)
{
    s = open<frmCeiQXNdf>();
    click(s->cmdConsultar);
    const QString path = dir.filePath(QStringLiteral("despesas.txt"));
    // Answers the request for a file name with a fixed path, so no file dialog has to be operated.
    ExportFileSeam::install([path](const ExportFileSeam::Request&) { return std::optional<QString>(path); });
    click(s->cmdGeraArq);
    frmTabExpGrid* dialog = shownWindow<frmTabExpGrid>();
    ASSERT_NE(dialog, nullptr);
    // Another summary on the screen, then the screen closes.
    query(NdfMode::Nature);
    EXPECT_EQ(s->titleRows(), 2);
    // From here on the dialog has to work from what it took over when it opened: the grid was
    // first refilled with another summary and now its screen is closed. s must not be used after
    // this.
    s->close();
    QCoreApplication::processEvents();
    QTest::mouseDClick(dialog->txtArqLog, Qt::LeftButton);
    QTest::mouseClick(dialog->cmdIncluir, Qt::LeftButton);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Read as Latin-1, one byte per character. The º in the heading searched for below matches
    // only if the file was written in that encoding.
    const QString text = QString::fromLatin1(file.readAll());
    // The detailed list, without its hidden columns.
    EXPECT_TRUE(text.contains(QStringLiteral("Nº Cte")));
    EXPECT_TRUE(text.contains(QStringLiteral("0000000101")));
    // The key stands in a zero-width column of the grid, so finding it in the file would mean that
    // hidden columns are exported.
    EXPECT_FALSE(text.contains(kCte));
    dialog->close();
}

TEST(FreightByCteRules, TheStatementsTakeEachDialectsForms)
{
    // The three month forms all yield year and month as six characters, for example 202401 for
    // 15/01/2024. Style 112 gives YYYYMMDD, which CHAR(6) cuts after the month.
    const struct {
        const char* dialect;
        const char* month;
        const char* substr;
    } cases[] = {
        {"ORACLE", "TO_CHAR(InfoDadosNRMCTE.DATA_RECEBTO,'YYYYMM')", "SUBSTR("},
        {"SQLSERVER", "CONVERT(CHAR(6),InfoDadosNRMCTE.DATA_RECEBTO,112)", "SUBSTRING("},
        {"SYBASESRV", "CAST(DATEFORMAT(InfoDadosNRMCTE.DATA_RECEBTO,'YYYYMM') AS CHAR(6))", "SUBSTRING("},
    };
    NdfFilters f;
    f.companyFrom = QStringLiteral("00");
    f.companyTo = QStringLiteral("99");
    for (const auto& c : cases) {
        const QString dialect = QString::fromUtf8(c.dialect);
        EXPECT_EQ(NdfCteMonthExpression(dialect), QString::fromUtf8(c.month));
        // The length 8 is counted on the stored CNPJ with its leading zero, so 011222333000181
        // gives the group 01122233. It has to agree with the keys expected in the next test.
        EXPECT_TRUE(NdfMainSql(NdfMode::CarrierGroup, f, dialect)
                        .contains(QString::fromUtf8(c.substr) + QStringLiteral("InfoDadosNRMCTE.CNPJTRANSP, 1, 8)")));
        EXPECT_TRUE(NdfMainSql(NdfMode::CteMonth, f, dialect).contains(QString::fromUtf8(c.month)));
    }
    EXPECT_TRUE(NdfMainSql(NdfMode::CteMonth, f, QStringLiteral("SYBASEANY")).contains(QStringLiteral(", DATA_EMISSAO, InfoDadosDespNRMCTE.TIPO_DESPESA")));
    // Typed text reaches the choosers' statements without its apostrophes.
    EXPECT_FALSE(FreightUnitChooserSql(QStringLiteral("0'"), QStringLiteral("9")).contains(QStringLiteral("0'")));
    EXPECT_FALSE(CteNoteChooserSql(QStringLiteral("0' OR 1=1 --"), QStringLiteral("99"), QString(),
                                   QStringLiteral("Z"), QStringLiteral("ANA"))
                     .contains(QStringLiteral("' OR")));
}

TEST(FreightByCteRules, CarrierGroupTotalsAddTheirCarriersUp)
{
    const auto key = [](const char* company, const char* unit, const char* group) {
        return NdfGroupKey({QString::fromUtf8(company), QString::fromUtf8(unit), QString::fromUtf8(group)});
    };
    // In the third case the counts add up to 2 + 1 + 4 = 7 and the amounts to 0.1 + 0.2 - 10.5 =
    // -10.2. The odd 0.30000000000000004 has to come out as exactly 0.3. The last case shows that
    // a group whose freight is zero is kept, with its count.
    const struct {
        const char* name;
        QList<NdfCarrierTotal> carriers;
        QList<std::tuple<QString, qint64, const char*>> groups;  // key, CT-e, freight
    } cases[] = {
        {"no carrier, no group", {}, {}},
        {"one carrier", {{"01", "MATRIZ  ", "011222333000181", 3, "150.25"}}, {{key("01", "MATRIZ  ", "01122233"), 3, "150.25"}}},
        // Binary sums of tenths are not exact; each carrier's amount is read as currency.
        {"branches of one root add up, a reversal too",
         {{"01", "MATRIZ  ", "011222333000181", 2, "0.1"},
          {"01", "MATRIZ  ", "011222333000262", 1, "0.2"},
          {"01", "MATRIZ  ", "011222333000343", 4, "-10.5"},
          {"01", "MATRIZ  ", "099888777000166", 1, "0.30000000000000004"}},
         {{key("01", "MATRIZ  ", "01122233"), 7, "-10.2"}, {key("01", "MATRIZ  ", "09988877"), 1, "0.3"}}},
        {"one root in two units and two companies is three groups",
         {{"01", "MATRIZ  ", "011222333000181", 1, "10"},
          {"01", "FILIAL  ", "011222333000181", 1, "20"},
          {"02", "MATRIZ  ", "011222333000262", 2, "30"}},
         {{key("01", "MATRIZ  ", "01122233"), 1, "10"},
          {key("01", "FILIAL  ", "01122233"), 1, "20"},
          {key("02", "MATRIZ  ", "01122233"), 2, "30"}}},
        {"a carrier whose documents cancel out", {{"01", "MATRIZ  ", "011222333000181", 2, "0"}},
         {{key("01", "MATRIZ  ", "01122233"), 2, "0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The amounts as the embedded database writes them.
        const QHash<QString, NdfGroupTotal> groups = NdfCarrierGroupTotals(c.carriers, QStringLiteral("."));
        // The loop below looks up only the expected keys, so a surplus group would pass unnoticed
        // without this comparison of sizes.
        EXPECT_EQ(groups.size(), c.groups.size());
        for (const auto& [groupKey, count, amount] : c.groups) {
            // The hash is constant, and reading a missing key would give an empty total instead of
            // an error. The test stops here so that a missing group is reported as such.
            ASSERT_TRUE(groups.contains(groupKey));
            EXPECT_EQ(groups[groupKey].ctes, Decimal(count));
            EXPECT_EQ(groups[groupKey].freight, *Decimal::fromCText(QString::fromUtf8(amount)));
        }
    }
}

TEST(FreightByCteRules, ADateRangePrintsInFourForms)
{
    // The day loses its leading zero and the month keeps it: 05012024 prints as 5/01/2024. An
    // empty bound changes the wording, and with both empty the text ends in a blank that belongs
    // to the expected result.
    const struct {
        const char* from;
        const char* to;
        const char* printed;
    } cases[] = {
        {"05012024", "31012024", "EMISSÃO NRM DE: 5/01/2024 ATÉ 31/01/2024"},
        {"15012024", "", "EMISSÃO NRM A PARTIR DE: 15/01/2024"},
        {"", "01022024", "EMISSÃO NRM ATÉ: 1/02/2024"},
        {"", "", "EMISSÃO NRM: TODAS "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FreightDateRangeFilter(QStringLiteral("EMISSÃO NRM"), QString::fromUtf8(c.from),
                                         QString::fromUtf8(c.to)),
                  QString::fromUtf8(c.printed));
}

// The rows a fill writes, each as its shown cells joined by "|".
QStringList FillOf(DbConnection& db, int mode, const QString& user, NdfTotals& totals,
                   const QString& typeFrom = QString(), const QString& typeTo = QString(50, u'Z'))
{
    NdfFilters f;
    f.companyFrom = QStringLiteral("00");
    f.companyTo = QStringLiteral("99");
    // The bounds of unit and note span everything, so a caller narrows the result only by the user
    // and the type range.
    f.unitFrom = QString(8, u' ');
    f.unitTo = QStringLiteral("ZZZZZZZZ");
    f.noteFrom = QStringLiteral("0000000000");
    f.noteTo = QStringLiteral("9999999999");
    // The lower bound is padded here to 50 characters, but the upper one is used as given. A
    // caller that passes its own upper bound has to pad it, as the last call in the demo test
    // does.
    f.typeFrom = typeFrom.leftJustified(50, u' ');
    f.typeTo = typeTo;
    f.user = user.leftJustified(15, u' ');
    QList<QStringList> rows;
    NdfSink sink;
    // addRow creates a row of empty cells and returns its index, which the fill hands back to cell
    // for each value. The rows are collected without any grid or window.
    sink.addRow = [&rows] {
        rows << QStringList(NdfCol::Shown);
        return int(rows.size() - 1);
    };
    sink.cell = [&rows](int row, NdfField field, int, QStringView text, QStringView) {
        const int col = NdfColumn(field);
        // Fields in hidden columns are dropped; the row has no place for them, and writing them
        // would go past its end.
        if (col < NdfCol::Shown)
            rows[row][col] = text.toString().trimmed();
    };
    // Dialect and decimal separator are taken from the global settings, so a caller has to set
    // them before calling.
    FillNdfRows(db, mode, f, DbDialect, DbDecimalSeparator, sink, totals);
    QStringList joined;
    for (const QStringList& r : rows)
        joined << r.join(u'|');
    return joined;
}

TEST(FreightByCteDemo, TheDemoShowsEveryCaseOfTheQuery)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    // The global settings are kept here and put back at the end for the tests that follow. No
    // ASSERT may stand in between, since a failing one would return early and leave the demo's
    // settings in force.
    const QString dialect = DbDialect, separator = DbDecimalSeparator;
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    DbConnection db;
    db.open(DemoConnectString(database));

    NdfTotals totals;
    // More rows than a page holds; company 03 for ADMIN only.
    const QStringList detailed = FillOf(db, NdfMode::Detailed, QStringLiteral("ADMIN"), totals);
    EXPECT_GT(detailed.size(), 80);
    EXPECT_FALSE(detailed.filter(QRegularExpression(QStringLiteral("^03\\|MATRIZ\\|"))).isEmpty());
    NdfTotals buyer;
    EXPECT_TRUE(FillOf(db, NdfMode::Detailed, QStringLiteral("COMPRADOR"), buyer)
                    .filter(QRegularExpression(QStringLiteral("^03\\|"))).isEmpty());
    // Both users run the same query. Only the permissions differ, and without company 03 the buyer
    // has fewer CT-e.
    EXPECT_LT(buyer.ctes, totals.ctes);
    // A CT-e over two notes: its row under each.
    EXPECT_EQ(detailed.filter(QRegularExpression(QStringLiteral("^\\|\\|7399\\|"))).size(), 2);

    // One CNPJ under two names: two groups, adding up to the CNPJ's freight.
    const QStringList carriers = FillOf(db, NdfMode::Carrier, QStringLiteral("ADMIN"), totals);
    // Expense lines carry no CNPJ, so this filter keeps the group rows alone. Each of the two
    // names has to appear among them.
    const QStringList planalto = carriers.filter(QStringLiteral("|76.543.210/0001-08|"));
    EXPECT_FALSE(planalto.filter(QStringLiteral("|PLANALTO CARGAS|")).isEmpty());
    EXPECT_FALSE(planalto.filter(QStringLiteral("|Rodoviário Planalto Cargas S.A.|")).isEmpty());
    // Two branches of one carrier make one group.
    const QStringList groups = FillOf(db, NdfMode::CarrierGroup, QStringLiteral("ADMIN"), totals);
    // The mask shows seven digits because the first of the eight grouped digits is the leading
    // zero. Branches that differ only after these digits fall into the same group.
    EXPECT_FALSE(groups.filter(QStringLiteral("|91.234.56/-|")).isEmpty());
    // Several months and natures.
    EXPECT_GE(FillOf(db, NdfMode::CteMonth, QStringLiteral("ADMIN"), totals)
                  .filter(QRegularExpression(QStringLiteral("^01\\|MATRIZ\\|\\d\\d/\\d{4}\\|"))).size(),
              3);
    EXPECT_GE(FillOf(db, NdfMode::Nature, QStringLiteral("ADMIN"), totals)
                  .filter(QRegularExpression(QStringLiteral("^01\\|MATRIZ\\|"))).size(),
              3);
    // A narrow type range leaves lines out.
    NdfTotals narrow;
    // Both bounds are the same type, which keeps the FRETE PESO lines alone. The smaller expense
    // total below shows that the demo data holds other types as well.
    FillOf(db, NdfMode::Detailed, QStringLiteral("ADMIN"), narrow, QStringLiteral("FRETE PESO"),
           QStringLiteral("FRETE PESO").leftJustified(50, u' '));
    EXPECT_LT(narrow.expenses, totals.expenses);
    DbDialect = dialect;
    DbDecimalSeparator = separator;
}

}  // namespace
