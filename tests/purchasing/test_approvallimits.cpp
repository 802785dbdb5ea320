// "Aprovação da RC/OC" as the buyer ANA of company 01 uses it: approver 000123 of
// department ORG1 with limits RC 200 and OC 100, who approved RC 100 and OC 50 in
// January 2024 and RC 300 in February; approver 000456 of ORG1 with one month; an
// approver of ORG2 without a limit row, who is never listed.
#include "purchasing/ApprovalLimits.h"
#include "purchasing/ui/frmCeiQXApd.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/SignedInFixture.h"

#include "dialogs/ui/frmGridAll.h"
#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/PdfText.h"
#include "tests/support/UserInput.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>

namespace {

// Each test here starts from the same seeded tables and a freshly opened screen, drives it through
// its own widgets, and reads results back as grid text, message boxes or printed lines. rows() and
// enterPeriod() carry most of that work. Expected totals are worked out from the rows SetUp
// inserts, so changing a seeded amount changes the figures in several tests.
class ApprovalLimits : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Some rows are there to be left out. The March 2024 row of 000123 belongs to company 02,
        // so it would appear as a third month if the query ignored the company. SEMLIM has
        // approvals of 70 but no row in GRLAMADT. APR's only month lies in the year before the
        // others, which makes the order of years matter, and 5.5 brings in a decimal amount.
        db.exec(QStringLiteral(
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA');"
            "INSERT INTO GRLAORGS (AORGS_EMPRESA, AORGS_CODIGO, AORGS_DESCRICAO) VALUES ('01', 'ORG1', 'Compras'),"
            " ('01', 'ORG2', 'Qualidade');"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ORGAO) VALUES"
            " ('000123', 'Aprovador Um  ', 'ORG1'), ('000456', 'Aprovador Dois', 'ORG1'),"
            " ('APR', 'Aprovador Três', 'ORG2'), ('SEMLIM', 'Sem Limite', 'ORG2');"
            "INSERT INTO GRLAMADT (AMADT_EMPRESA, AMADT_UNIDADE, AMADT_MATRICULA, AMADT_LIMITE_RC, AMADT_LIMITE_OC) VALUES"
            " ('01', 'MATRIZ  ', '000123', 200, 100), ('01', 'MATRIZ  ', '000456', 10, 20),"
            " ('01', 'MATRIZ  ', 'APR', 1000, 1000);"
            "INSERT INTO SUPALIAP (ALIAP_EMPRESA, ALIAP_UNIDADE, ALIAP_MATRICULA, ALIAP_ANO, ALIAP_MES,"
            " ALIAP_APROV_RC_01, ALIAP_APROV_OC_01) VALUES"
            " ('01', 'MATRIZ  ', '000123', '2024', '01', 100, 50),"
            " ('01', 'MATRIZ  ', '000123', '2024', '02', 300, 0),"
            " ('01', 'MATRIZ  ', '000456', '2024', '01', 5, 5.5),"
            " ('01', 'MATRIZ  ', 'APR', '2023', '12', 10, 10),"
            " ('01', 'MATRIZ  ', 'SEMLIM', '2024', '01', 70, 70),"
            " ('02', 'MATRIZ  ', '000123', '2024', '03', 1, 1)"));
        s = open<frmCeiQXApd>();
    }
    void TearDown() override
    {
        // PrintSeam and Clock are reached through static calls, not through the fixture, so a
        // print answer, captured pages or a fixed time would otherwise carry over into the next
        // test.
        PrintSeam::install({});
        PrintSeam::clearPages();
        Clock::fix(QDateTime());
        SignedInFixture::TearDown();
    }
    void setFilters(const QString& u1, const QString& u2, const QString& o1, const QString& o2, const QString& p1,
                    const QString& p2)
    {
        // The texts are set directly and no Enter is pressed in the boxes. Tests of what Enter
        // does to a period use enterPeriod() instead. The arguments run in pairs: registrations,
        // departments, periods.
        s->txtMatriculaInicial->setText(u1);
        s->txtMatriculaFinal->setText(u2);
        s->txtOrgaoInicial->setText(o1);
        s->txtOrgaoFinal->setText(o2);
        s->txtInicial->setText(p1);
        s->txtFinal->setText(p2);
    }
    // The grid's rows below the titles, their cells joined by "|" without trailing
    // empty cells.
    QStringList rows() const
    {
        QStringList out;
        const FlexGrid& g = *s->grdconsulta;
        // Rows 0 and 1 are the two title rows, so index 0 of the result is grid row 2.
        for (int r = 2; r < g.rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g.cols(); ++c)
                cells << g.textMatrix(r, c);
            // Only trailing blanks go. Those in the middle stay, so a value's place still tells
            // its column: in "ORG1|000123||||||||Aprovador Um" the name is in column 9. The
            // isEmpty() test keeps last() from being called on an empty list when a whole row is
            // blank.
            while (!cells.isEmpty() && cells.last().isEmpty())
                cells.removeLast();
            out << cells.join(u'|');
        }
        return out;
    }
    // Typing into an emptied period box, then Enter.
    void enterPeriod(MaskEdBox* box, const QString& digits)
    {
        box->setFocus();
        // Without this, the digits would be typed into whatever the box already held. With empty
        // digits nothing is typed afterwards, so Enter is tried on an empty box.
        box->clear();
        QTest::keyClicks(box, digits);
        QTest::keyClick(box, Qt::Key_Return);
        // Lets events still queued by the key press run, so that messages, box text and focus have
        // settled before the caller checks them.
        QCoreApplication::processEvents();
    }
    // Null until SetUp() opens the screen, which it does anew for each test.
    frmCeiQXApd* s = nullptr;
};

TEST_F(ApprovalLimits, EachMonthShowsItsLimitsApprovedAndAvailableWithTotalsPerApproverAndDepartment)
{
    // The title bar carries only the first 15 characters of the company's name; the printed
    // heading checked further down shows more of it.
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Aprovação da RC/OC - ANA (Metalúrgica Hor) - ")));
    // Printing and the file export stay disabled until a query has filled the grid; the same two
    // buttons are checked as enabled after it.
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    setFilters(QStringLiteral("000123"), QStringLiteral("000123"), QString(), QStringLiteral("ZZZZZZZZ"), QString(),
               QString());
    click(s->cmdConsultar);
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Orgão"));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Mátricula"));
    EXPECT_EQ(g.textMatrix(0, 9), QStringLiteral("Nome"));
    EXPECT_EQ(g.textMatrix(1, 7), QStringLiteral("Disponível RC"));
    EXPECT_EQ(g.cellAlignmentAt(1, 3), FlexGrid::AlignRightTop);
    // Available is limit less approved, and may go below zero: February has 200 - 300 = -100 for
    // RC. The limit counts once for each month listed, so two months give 200 + 200 = 400, and 400
    // - 400 leaves 0,00. Columns 3 to 8 hold limit, approved and available, each as RC then OC.
    // The department's total has its label in the name column.
    EXPECT_EQ(rows(), QStringList({QStringLiteral("ORG1|000123||||||||Aprovador Um"),
                                   QStringLiteral("||01/2024|200,00|100,00|100,00|50,00|100,00|50,00"),
                                   QStringLiteral("||02/2024|200,00|100,00|300,00|0,00|-100,00|100,00"),
                                   QStringLiteral("||TOTAL|400,00|200,00|400,00|50,00|0,00|150,00"),
                                   QStringLiteral("|||400,00|200,00|400,00|50,00|0,00|150,00|TOTAL ORG1")}));
    // Grid row 3 is January: two title rows, then the approver's line, then the first month.
    EXPECT_EQ(g.cellAlignmentAt(3, 8), FlexGrid::AlignRightCenter);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());

    // A second approver of ORG1 adds to the department's total only; ORG2's approver
    // without a limit row is left out.
    setFilters(QString(), QStringLiteral("ZZZZZZZZZZZZZZZ"), QString(), QStringLiteral("ZZZZZZZZ"), QString(),
               QString());
    click(s->cmdConsultar);
    const QStringList all = rows();
    // Four rows for 000123 (name, two months, total), three for 000456, one department total, then
    // three for APR and one total for ORG2. The five rows of the first query are replaced, not
    // added to.
    ASSERT_EQ(all.size(), 12);
    EXPECT_EQ(all[3], QStringLiteral("||TOTAL|400,00|200,00|400,00|50,00|0,00|150,00"));
    EXPECT_EQ(all[4], QStringLiteral("ORG1|000456||||||||Aprovador Dois"));
    EXPECT_EQ(all[6], QStringLiteral("||TOTAL|10,00|20,00|5,00|5,50|5,00|14,50"));
    // The two approvers' totals added up: 400 + 10 = 410 for the RC limit, 400 + 5 = 405 approved,
    // and 150 + 14,50 = 164,50 available for OC.
    EXPECT_EQ(all[7], QStringLiteral("|||410,00|220,00|405,00|55,50|5,00|164,50|TOTAL ORG1"));
    EXPECT_EQ(all[8], QStringLiteral("ORG2|APR||||||||Aprovador Três"));
    // Approved stays at 10,00 here; had SEMLIM's 70 been counted, it would read 80,00.
    EXPECT_EQ(all[11], QStringLiteral("|||1.000,00|1.000,00|10,00|10,00|990,00|990,00|TOTAL ORG2"));
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(ApprovalLimits, PeriodBoxesCheckMonthAndYearAndTheirOrderOnEnter)
{
    // firstAfter and lastAfter are the digits left in the boxes after Enter. A four-digit entry
    // has its year completed ("0224" becomes "022024"), an empty one becomes "000000", and a
    // rejected one stays as typed. "000000" means an open end, so "022024" followed by an empty
    // last period is not taken as reversed. focusOnLast is read only in cases that have a message.
    const struct {
        const char* first;
        const char* last;  // nullptr: only the first box is entered
        const char* message;
        const char* firstAfter;
        const char* lastAfter;
        bool focusOnLast;
    } cases[] = {
        {"132024", nullptr, "Mês inválido, formato incorreto.", "132024", "", false},
        {"002024", nullptr, "Mês inválido, formato incorreto.", "002024", "", false},
        {"0224", nullptr, nullptr, "022024", "", true},
        {"", nullptr, nullptr, "000000", "", true},
        {"01", nullptr, "Mês/Ano inválido, formato incorreto.", "01", "", false},
        {"022024", "01", "Mês/ano inválido, formato incorreto.", "022024", "01", true},
        {"022024", "012024", "Mês/ano final deve ser maior ou igual ao inicial", "022024", "012024", true},
        {"022024", "022024", nullptr, "022024", "022024", false},
        {"", "012024", nullptr, "000000", "012024", false},
        {"022024", "", nullptr, "022024", "000000", false},
    };
    for (const auto& c : cases) {
        // Messages and the last box would otherwise carry over from the case before; enterPeriod()
        // empties the first box itself.
        boxes.clear();
        s->txtFinal->clear();
        enterPeriod(s->txtInicial, QString::fromUtf8(c.first));
        if (c.last)
            enterPeriod(s->txtFinal, QString::fromUtf8(c.last));
        const QString context = QString::fromUtf8(c.first) + u'/' + QString::fromUtf8(c.last ? c.last : "-");
        EXPECT_EQ(boxes.texts(), c.message ? Texts({c.message}) : QStringList()) << context.toStdString();
        if (c.message) {
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        }
        EXPECT_EQ(s->txtInicial->clipText(), QString::fromUtf8(c.firstAfter)) << context.toStdString();
        EXPECT_EQ(s->txtFinal->clipText(), QString::fromUtf8(c.lastAfter)) << context.toStdString();
        // A rejected entry keeps the focus in the box at fault. An accepted first period moves on
        // to the last one, and an accepted last period to the query button. The casts give the
        // branches of the conditional a common pointer type.
        QWidget* focus = c.message ? (c.focusOnLast ? static_cast<QWidget*>(s->txtFinal) : s->txtInicial)
                         : c.last  ? static_cast<QWidget*>(s->cmdConsultar)
                                   : s->txtFinal;
        EXPECT_TRUE(focus->hasFocus()) << context.toStdString();
    }

    // The ranges of codes, registrations first; the query is not made.
    const struct {
        const char *u1, *u2, *o1, *o2, *message;
        QLineEdit* focus;
    } ranges[] = {
        {"B", "A", "Z", "A", "Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.",
         s->txtMatriculaFinal},
        {"A", "B", "Z", "A", "Orgão inicial deverá ser menor ou igual a o final. Verifique e corrija.",
         s->txtOrgaoFinal},
    };
    for (const auto& r : ranges) {
        boxes.clear();
        setFilters(QString::fromUtf8(r.u1), QString::fromUtf8(r.u2), QString::fromUtf8(r.o1), QString::fromUtf8(r.o2),
                   QString(), QString());
        click(s->cmdConsultar);
        EXPECT_EQ(boxes.texts(), Texts({r.message}));
        EXPECT_TRUE(r.focus->hasFocus()) << r.message;
        // No query has succeeded earlier in this test, so a grid still hidden shows that the click
        // stopped at the message.
        EXPECT_FALSE(s->grdconsulta->isVisible());
    }
    // Compared padded; the boxes keep what was typed.
    EXPECT_EQ(s->txtMatriculaInicial->text(), QStringLiteral("A"));
    EXPECT_EQ(s->txtOrgaoInicial->text(), QStringLiteral("Z"));
    EXPECT_EQ(ends, 0);
}

TEST_F(ApprovalLimits, AnOpenFirstPeriodSelectsEveryMonthUpToTheLastAndAThreeCharacterRegistrationIsPadded)
{
    setFilters(QStringLiteral("APR"), QStringLiteral("APR"), QString(), QStringLiteral("ZZZZZZZZ"), QString(),
               QStringLiteral("012024"));
    click(s->cmdConsultar);
    EXPECT_EQ(s->txtMatriculaInicial->text(), QStringLiteral("APR"));
    // As plain digits "122023" is greater than "012024", so this row is found only if periods are
    // compared by year before month. Taking it with mid() gives an empty list, not an index out of
    // range, when the grid has too few rows.
    EXPECT_EQ(rows().mid(1, 1), QStringList({QStringLiteral("||12/2023|1.000,00|1.000,00|10,00|10,00|990,00|990,00")}));
    // A first period after the only month leaves nothing.
    setFilters(QString(), QStringLiteral("ZZZZZZZZZZZZZZZ"), QString(), QStringLiteral("ZZZZZZZZ"),
               QStringLiteral("022024"), QString());
    click(s->cmdConsultar);
    // Only 000123 has a month from 02/2024 on. The other approvers vanish entirely, with no name
    // line or zero total. The two blanks are the approver's name line and the department's total,
    // neither of which has a period.
    EXPECT_EQ(Column(*s->grdconsulta, 2), Texts({"Período", "", "02/2024", "TOTAL", ""}));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(ApprovalLimits, ThePeriodChooserLeavesMonthAndYearAndACancelLeavesTheBoxAsItWas)
{
    s->txtInicial->setFocus();
    // The callback has to be registered before F2 is pressed, since that key brings the chooser
    // up.
    WhenShown<frmGridAll>([](frmGridAll& chooser) {
        FlexGrid& grid = *chooser.grdconsulta;
        EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Selecione um Período"));
        // Row 1 is the first below the title. Finding 2024/02 there shows that the newest month
        // comes first and that company 02's 2024/03 is not offered above it.
        EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("2024/02"));
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 0) == u"2024/01")
                DoubleClickCell(grid, r, 0);
    });
    QTest::keyClick(s->txtInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    // The chooser lists year before month, the box holds month before year: "2024/01" arrives as
    // "012024".
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("012024"));
    EXPECT_EQ(boxes.texts(), QStringList());
    // The chooser's Enter checked the box and moved on.
    EXPECT_EQ(s->focusWidget(), s->txtFinal);

    s->txtInicial->setFocus();
    // The box still holds the month chosen above. After the cancel it must keep that value, and
    // the focus must stay put, not move on to the last period.
    WhenShown<frmGridAll>([](frmGridAll& chooser) { chooser.reject(); });
    QTest::keyClick(s->txtInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("012024"));
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    EXPECT_EQ(ends, 0);
}

TEST_F(ApprovalLimits, NoRowsShowSemMovimentoThatPrintsAsItsOneLine)
{
    // A default answer stands in for the print dialog, so no one has to respond to it; the printed
    // lines are then read from PrintSeam::pages().
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    setFilters(QStringLiteral("X"), QStringLiteral("X"), QString(), QStringLiteral("ZZZZZZZZ"), QString(), QString());
    click(s->cmdConsultar);
    EXPECT_EQ(rows(), Texts({"Sem movimento"}));
    EXPECT_TRUE(s->grdconsulta->isVisible());
    // The single message line counts as a result, so it can be printed and exported like any
    // other.
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Eight heading lines, 0 to 7, then the message at index 8, where a report with data has its
    // first approver. No total lines follow.
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[8].trimmed(), QStringLiteral("Sem movimento"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(ApprovalLimits, TheReportPrintsPeriodsWithoutALeadingZeroAndEachAmountUnderItsTitle)
{
    // Pins the time the program reads through Clock, so the run does not depend on the day it is
    // made.
    Clock::fix(QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    // The folder and the PDF in it are deleted when this object goes out of scope at the end of
    // the test.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("aprovacao.pdf"));
    // The path is captured by value because the installed function stays in place until
    // TearDown(), after this test's local variables are gone.
    PrintSeam::install([pdf](const PrintDialog&) {
        PrintSeam::Answer a;
        a.pdfFile = pdf;
        return a;
    });
    setFilters(QStringLiteral("000123"), QStringLiteral("000123"), QString(), QStringLiteral("ZZZZZZZZ"),
               QStringLiteral("012024"), QString());
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_TRUE(QFile::exists(pdf));
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Columns are counted from 1, as on paper, while mid() counts from 0. Line indexes stay
    // 0-based.
    const auto at = [](const QString& line, int column, int width) { return line.mid(column - 1, width); };
    ASSERT_GE(lines.size(), 14);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -4.8- Metalúrgica Horizonte"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("APROVAÇÃO DA RC/OC")));
    const QString user = QStringLiteral("000123").leftJustified(15);
    // Registrations are printed padded to 15 characters, which gives 14 + 15 + 5 + 15 = 49
    // columns.
    EXPECT_EQ(at(lines[4], 1, 49), QStringLiteral("MATRÍCULA DE: ") + user + QStringLiteral(" ATÉ ") + user);
    // Each entry is line, column and the text expected there. An empty first department prints as
    // eight blanks, keeping what follows in place, and the open last period prints as a bare "/".
    ExpectLayout(lines, {{4, 53, QStringLiteral("ORGÃO DE: ") + QString(8, u' ') + QStringLiteral(" ATÉ ZZZZZZZZ")},
                         {4, 87, "PERÍODO DE: 1/2024 ATÉ /"},
                         {6, 10, "MÁTRICULA"},
                         {7, 143, "DISPONÍVEL OC"},
                         {8, 1, "ORG1"},
                         {8, 10, "000123"},
                         {8, 26, "Aprovador Um"},
                         {9, 26, "01/2024"}});
    // Each amount ends under the last letter of its title.
    const int titleColumns[] = {45, 65, 86, 106, 123, 143};
    const QStringList titles = {QStringLiteral("LIMITE RC"),  QStringLiteral("LIMITE OC"),
                                QStringLiteral("APROV. RC"),  QStringLiteral("APROV. OC"),
                                QStringLiteral("DISPONÍVEL RC"), QStringLiteral("DISPONÍVEL OC")};
    const QStringList february = {QStringLiteral("200,00"), QStringLiteral("100,00"), QStringLiteral("300,00"),
                                  QStringLiteral("0,00"),   QStringLiteral("-100,00"), QStringLiteral("100,00")};
    for (int i = 0; i < 6; ++i) {
        // The column of the title's last letter. "LIMITE RC" starts at 45 and has 9 letters, so it
        // ends at 53, and "200,00" with its 6 characters must start at 48.
        const int end = titleColumns[i] + int(titles[i].size()) - 1;
        EXPECT_EQ(at(lines[7], titleColumns[i], int(titles[i].size())), titles[i]);
        EXPECT_EQ(at(lines[10], end - int(february[i].size()) + 1, int(february[i].size())), february[i]) << i;
        // Index end is the column just after the title's last letter. It must be blank, or the
        // amount would run on past its title.
        EXPECT_EQ(lines[10].mid(end, 1).trimmed(), QString()) << i;
    }
    EXPECT_EQ(at(lines[11], 26, 5), QStringLiteral("TOTAL"));
    EXPECT_EQ(lines[12].trimmed(), QString());
    // The department's amount is 17 characters wide from column 37, so it too ends at 53, under
    // "LIMITE RC".
    ExpectLayout(lines, {{13, 10, "TOTAL ORG1"},
                         {13, 37, "           400,00"}});
    EXPECT_TRUE(s->cmdFim->hasFocus());
    EXPECT_EQ(ends, 0);
}

// On portrait paper after the warning: the whole report on the sheet, each amount still
// ending under its title.
TEST_F(ApprovalLimits, OnPortraitPaperTheReportStandsWholeOnTheSheet)
{
    Clock::fix(QDateTime(QDate(2024, 3, 5), QTime(8, 30)));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("aprovacao-retrato.pdf"));
    PrintSeam::install([pdf](const PrintDialog&) {
        PrintSeam::Answer a;
        a.pdfFile = pdf;
        a.orientation = PrintOrientation::Portrait;
        return a;
    });
    // The reply to the warning about the paper has to be ready before the print button is clicked
    // below.
    boxes.answer(Mb::Yes);
    setFilters(QStringLiteral("000123"), QStringLiteral("000123"), QString(), QStringLiteral("ZZZZZZZZ"),
               QStringLiteral("012024"), QString());
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    // The finished PDF is read here, not the captured lines, because positions on the sheet can be
    // seen only in the file.
    const QList<PdfPage> pages = ReadPdfText(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(LettersOffPaper(pages), QStringList());
    const PdfPage& page = pages[0];
    // The program's heading and the page number must share one line, so the wide heading has not
    // been broken in two.
    EXPECT_TRUE(page.lineWith(QStringLiteral("PÁGINA")).text.startsWith(QStringLiteral("QX -4.8- Metalúrgica Horizonte")));
    const PdfLine titles = page.lineWith(QStringLiteral("DISPONÍVEL OC"));
    // "-100,00" occurs only in February's row, which makes it a sure way to find that line.
    const PdfLine february = page.lineWith(QStringLiteral("-100,00"));
    ASSERT_FALSE(february.glyphs.isEmpty());
    // Both lines end with the available OC column, so equal right edges mean the last amount still
    // ends under its title. The left edges are compared next, so the two ends of the layout agree.
    EXPECT_NEAR(february.right, titles.right, 0.01);
    EXPECT_NEAR(page.lineWith(QStringLiteral("ORG1")).left, titles.left, 0.01);
}

// A plain TEST: these rules are free functions and need neither the database nor the screen.
TEST(ApprovalLimitRules, PeriodsAreCheckedChosenAndPrintedAsTheScreenUsesThem)
{
    // Two-digit years are completed into either century: 99 gives 1999, 89 gives 2089. A rejected
    // period comes back unchanged along with its message. The flag says which box is checked, and
    // the wording for an incomplete entry differs between them: "Mês/Ano" for the first, "Mês/ano"
    // for the last.
    const struct {
        const char* typed;
        bool last;
        const char* value;
        const char* message;
    } checks[] = {
        {"", false, "000000", ""},
        {"000000", true, "000000", ""},
        {"012024", false, "012024", ""},
        {"1299", false, "121999", ""},
        {"0289", false, "022089", ""},
        {"132024", false, "132024", "Mês inválido, formato incorreto."},
        {"12", false, "12", "Mês/Ano inválido, formato incorreto."},
        {"12", true, "12", "Mês/ano inválido, formato incorreto."},
    };
    for (const auto& c : checks) {
        const Outcome<QString> r = CheckApprovalPeriod(QString::fromUtf8(c.typed), c.last);
        EXPECT_EQ(r.value, QString::fromUtf8(c.value)) << c.typed;
        EXPECT_EQ(r.notice.message(), QString::fromUtf8(c.message)) << c.typed;
        if (!r.notice.isEmpty()) {
            EXPECT_EQ(r.notice.field, c.last ? ApprovalField::PeriodTo : ApprovalField::PeriodFrom) << c.typed;
        }
    }
    // The year decides before the month: 02/2024 to 12/2023 is reversed although 02 is less than
    // 12. An open first period of zeros never counts as reversed against the last one.
    EXPECT_TRUE(ApprovalPeriodsReversed(QStringLiteral("022024"), QStringLiteral("122023")));
    EXPECT_FALSE(ApprovalPeriodsReversed(QStringLiteral("122023"), QStringLiteral("012024")));
    EXPECT_FALSE(ApprovalPeriodsReversed(QStringLiteral("000000"), QStringLiteral("012024")));
    EXPECT_EQ(ChosenApprovalPeriod(QStringLiteral("202401")), QStringLiteral("012024"));
    EXPECT_EQ(PrintedApprovalPeriod(QStringLiteral("012024")), QStringLiteral("1/2024"));
    EXPECT_EQ(PrintedApprovalPeriod(QStringLiteral("122024")), QStringLiteral("12/2024"));
    // An open period has neither month nor year to print, so only the separator remains.
    EXPECT_EQ(PrintedApprovalPeriod(QStringLiteral("000000")), QStringLiteral("/"));
    // The apostrophe becomes a space and the text is filled with blanks to the given width: four
    // characters plus four blanks make 8.
    EXPECT_EQ(ApprovalFilterText(QStringLiteral("O'RG"), 8), QStringLiteral("O RG    "));
}

}  // namespace
