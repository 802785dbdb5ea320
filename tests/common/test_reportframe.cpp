// The report page frame, printed from a query screen's "&Imprimir": pages read back as
// text (header, page breaks, the interrupted report), the PDF the printer produced, the
// orientation box and the cancel of the print dialog.
#include "common/SessionValues.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/Screen.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/PrintPage.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/Boxes.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A query screen's buttons, all the frame switches.
class QueryScreen : public Screen {
public:
    // Object names are set as well as captions because the lookups go by name: enabled() here, and
    // the checks that fetch a button from the screen directly.
    QueryScreen() : Screen(QStringLiteral("frmGemQXCob"))
    {
        auto* row = new QHBoxLayout(this);
        for (const char* name : {"cmdGeraArq", "cmdImprimir", "cmdConsultar", "cmdLimpar", "cmdFim"}) {
            auto* b = new QPushButton(QLatin1String(name), this);
            b->setObjectName(QLatin1String(name));
            row->addWidget(b);
        }
    }
    // The name must be one of the five the constructor gives out, since findChild returns null for
    // another name and the result is dereferenced at once.
    bool enabled(const char* button) const { return findChild<QPushButton*>(QLatin1String(button))->isEnabled(); }
};

// Fixture that prints through PrintReport with the print dialog, the message boxes, the clock and
// the program's end under the test's control. These hooks are process-wide, so TearDown takes them
// off again before the members their lambdas refer to are destroyed.
class ReportFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The company name and the fixed time both appear in the page header, which the tests
        // compare literally. The 52 seconds are there to show that the header stops at the minute:
        // 14:37.
        CompanyName = QStringLiteral("Horizonte Nordeste SA");
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        ProgramEndSeam::reset();
        // Ending the program is replaced by a counter, so a test can check that an error ended it
        // once or not at all.
        ProgramEndSeam::install([this] { ++ends; });
        PrintSeam::clearPages();
        answer.pdfFile = dir.filePath(QStringLiteral("report.pdf"));
        // The lambda reads the member when the dialog opens, not now. A test can therefore change
        // answer after SetUp, and again between two prints, and the next dialog returns the new
        // values.
        PrintSeam::install([this](const PrintDialog&) { return answer; });
        layout.menuItem = QStringLiteral("mnuGemQXCob");
        layout.title = QStringLiteral("COBERTURA DE ESTOQUE NA FAIXA DE 30 DIAS DE CONSUMO");
        // One filter line made of two pieces, each with its 1-based starting column. Both end up
        // on the same printed line, at columns 1 and 69.
        layout.filterLines = {{{1, QStringLiteral("FAMÍLIA DE MATERIAIS DE: A ATÉ Z")},
                               {69, QStringLiteral("PROCEDÊNCIA DE: 0 ATÉ 9")}}};
        layout.columnTitles = {QStringLiteral("CÓDIGO DE ITEM   PROC. U/M"), QStringLiteral("         DESCRIÇÃO")};
        screen.show();
    }
    void TearDown() override
    {
        PrintSeam::install({});
        PrintSeam::clearPages();
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
        Clock::fix(QDateTime());
    }

    // Each row prints three lines: the item, its description, an empty line.
    int printItem(ReportPage& page, int row)
    {
        page.printAt(1, QStringLiteral("ITEM%1").arg(row, 4, 10, QLatin1Char('0')));
        page.printAt(20, QStringLiteral("F"));
        page.endLine();
        page.printAt(17, QStringLiteral("DESCRIÇÃO DO ITEM %1").arg(row));
        page.endLine();
        page.endLine();
        return 3;
    }
    // gridRows counts the grid's title row, which is row 0 and is not printed. So print(5) prints
    // rows 1 to 4, and print(1) has no record to print.
    void print(int gridRows)
    {
        PrintReport(&screen, layout, gridRows, [this](ReportPage& page, int row) { return printItem(page, row); });
    }
    // The items printed on a captured page, in order.
    static QStringList items(const PrintSeam::CapturedPage& page)
    {
        // Eight characters are the word ITEM and its four digits, which cuts off the F standing
        // further right on the same line.
        QStringList found;
        for (const QString& line : page.lines)
            if (line.startsWith(QLatin1String("ITEM")))
                found << line.left(8);
        return found;
    }
    // Report columns count from 1 and QString::mid from 0, so column 139 is read from index 138.
    static QString at(const QString& line, int column, int width) { return line.mid(column - 1, width); }

    // Declared first, so it is destroyed last: the folder with the PDF is removed after the screen
    // and the boxes are gone.
    QTemporaryDir dir;
    PrintSeam::Answer answer;
    ReportLayout layout;
    QueryScreen screen;
    ScriptedBoxes boxes;
    int ends = 0;
};

// Covers a whole print in one go: where the page breaks, what the header holds at which column,
// the PDF itself, and the state the screen and the printer are left in.
TEST_F(ReportFrameTest, TwoPagesBreakBeforeTheRecordThatWouldReachThePageEnd)
{
    answer.copies = 2;
    // The lines of a page as the chosen printer gives them; a header count that leaves a
    // whole number of records puts the break exactly on the boundary: after the n-th
    // record the count is L - 3, and the next record would make it L.
    TelaOptImp().showPrinter();
    // Read after showPrinter(), so that the count belongs to the printer the dialog's answer
    // chose. The minimum checked next keeps the arithmetic below meaningful: there must be room
    // for the header and several records.
    const int linesPerPage = ReportPage().linesPerPage();
    ASSERT_GT(linesPerPage, 40);
    // With 66 lines to a page, for example, (66 - 11) % 3 is 1, so the header counts 12 lines and
    // leaves 54. Then perPage is 54 / 3 - 1 = 17: after 17 records the count is 12 + 51 = 63, and
    // an 18th would bring it to 66, so it goes to the next page.
    layout.headerLines = 11 + (linesPerPage - 11) % 3;
    const int perPage = (linesPerPage - layout.headerLines) / 3 - 1;
    int copiesWhilePrinting = 0;
    // perPage + 3 grid rows are the title row and perPage + 2 records, so two records are left for
    // the second page. The copies are sampled inside the callback because they are back at one
    // when PrintReport returns.
    PrintReport(&screen, layout, perPage + 3, [&](ReportPage& page, int row) {
        copiesWhilePrinting = Printer().copies();
        return printItem(page, row);
    });

    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_EQ(pages.size(), 2);
    QStringList first, second;
    for (int i = 1; i <= perPage; ++i)
        first << QStringLiteral("ITEM%1").arg(i, 4, 10, QLatin1Char('0'));
    second << QStringLiteral("ITEM%1").arg(perPage + 1, 4, 10, QLatin1Char('0'))
           << QStringLiteral("ITEM%1").arg(perPage + 2, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(items(pages[0]), first);
    EXPECT_EQ(items(pages[1]), second);

    for (int p = 0; p < 2; ++p) {
        const QStringList& lines = pages[p].lines;
        ASSERT_GT(lines.size(), 9);
        EXPECT_EQ(pages[p].rules, 2);
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.3- Horizonte Nordeste SA "))) << lines[1].toStdString();
        EXPECT_EQ(at(lines[1], 139, 8), QStringLiteral("PÁGINA :"));
        // The number fills columns 151 to 155, right-aligned, which makes 155 the last column of
        // the header block.
        EXPECT_EQ(at(lines[1], 151, 5), QStringLiteral("    %1").arg(p + 1));
        EXPECT_TRUE(lines[2].startsWith(layout.title));
        ExpectLayout(lines, {{2, 133, "DATA :"},
                             {2, 140, "31/03/2025 14:37"}});
        EXPECT_TRUE(lines[3].trimmed().isEmpty());
        ExpectLayout(lines, {{4, 1, "FAMÍLIA DE MATERIAIS DE: A ATÉ Z"},
                             {4, 69, "PROCEDÊNCIA DE: 0 ATÉ 9"}});
        EXPECT_TRUE(lines[5].trimmed().isEmpty());
        EXPECT_EQ(lines[6], layout.columnTitles[0]);
        EXPECT_EQ(lines[7], layout.columnTitles[1]);
        ExpectLayout(lines, {{8, 20, "F"},
                             {9, 17, "DESCRIÇÃO DO ITEM "}});
        EXPECT_LE(lines.size(), linesPerPage + 1);
    }

    QFile pdf(answer.pdfFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot upset the
    // search. The [^s] in the pattern leaves out the /Pages node, which would otherwise be counted
    // as a page.
    const QString body = QString::fromLatin1(pdf.readAll());
    EXPECT_EQ(body.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2);

    EXPECT_EQ(copiesWhilePrinting, 2);
    // The two copies applied to this job alone; the next print starts from one again.
    EXPECT_EQ(TelaOptImp().copies, 1);
    EXPECT_EQ(Printer().foreColor(), QColor(Qt::black));
    for (const char* b : {"cmdGeraArq", "cmdImprimir", "cmdConsultar", "cmdLimpar", "cmdFim"})
        EXPECT_TRUE(screen.enabled(b)) << b;
    // focusWidget() gives the child that last received setFocus(), even when the window is not the
    // active one, so the check does not depend on the desktop.
    EXPECT_EQ(screen.focusWidget(), screen.findChild<QWidget*>(QStringLiteral("cmdFim")));
    EXPECT_EQ(boxes.count(), 0);
}

// A grid without records does not start a print job, so neither a captured page nor a PDF file
// appears. The buttons must still come back enabled.
TEST_F(ReportFrameTest, AGridWithOnlyItsTitleRowPrintsNoPageAndGivesTheButtonsBack)
{
    print(1);
    EXPECT_TRUE(PrintSeam::pages().isEmpty());
    EXPECT_FALSE(QFile::exists(answer.pdfFile));
    for (const char* b : {"cmdGeraArq", "cmdImprimir", "cmdConsultar", "cmdLimpar", "cmdFim"})
        EXPECT_TRUE(screen.enabled(b)) << b;
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReportFrameTest, CancellingThePrintDialogStopsQuietly)
{
    answer.accept = false;
    // Disabled beforehand to tell a button left alone from one switched back on: after the cancel
    // it must still be disabled, while cmdLimpar and cmdFim are enabled.
    screen.findChild<QPushButton*>(QStringLiteral("cmdGeraArq"))->setEnabled(false);
    print(5);
    EXPECT_TRUE(PrintSeam::pages().isEmpty());
    EXPECT_TRUE(screen.enabled("cmdLimpar"));
    EXPECT_TRUE(screen.enabled("cmdFim"));
    EXPECT_FALSE(screen.enabled("cmdGeraArq"));  // the query buttons are not the frame's to change here
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

// A workstation without a printer: the dialog offers a PDF file even though the main
// window hides printing to a file, and the report goes into the file chosen.
TEST_F(ReportFrameTest, WithoutAPrinterTheDialogOffersAPdfFile)
{
    // HidePrintToFile is set on purpose: the offer of a file has to win over it when there is no
    // printer.
    TelaOptImp().flags = PrintDialog::NoSelection | PrintDialog::ReturnIc | PrintDialog::UseDevModeCopies |
                         PrintDialog::HidePrintToFile;
    // The two values are copied out while the dialog is at hand, so that both runs can be compared
    // after printing.
    struct Seen {
        bool offersFile;
        QString proposedFile;
    };
    QList<Seen> seen;
    PrintSeam::install([&](const PrintDialog& dialog) {
        seen.append({dialog.offersFile, dialog.proposedFile});
        return answer;
    });
    // The same report is printed twice, first with one printer in the list and then with an empty
    // list. An empty list means no printer at all, which is different from the std::nullopt passed
    // at the end.
    PrintSeam::setPrinters(QStringList{QStringLiteral("HP-Expedicao")});
    print(3);
    PrintSeam::setPrinters(QStringList());
    print(3);
    PrintSeam::setPrinters(std::nullopt);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_FALSE(seen[0].offersFile);
    EXPECT_TRUE(seen[0].proposedFile.isEmpty());
    EXPECT_TRUE(seen[1].offersFile);
    EXPECT_TRUE(seen[1].proposedFile.endsWith(QLatin1String(".pdf"))) << seen[1].proposedFile.toStdString();
    // Both runs print, one page each. They go to answer.pdfFile whatever the dialog proposed,
    // because the installed answer does not take up the proposal.
    EXPECT_EQ(PrintSeam::pages().size(), 2);
    EXPECT_TRUE(QFile::exists(answer.pdfFile));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

// The PDF file a workstation without a printer is offered lies in a folder that exists
// and takes files: the documents folder the desktop names, or the home folder where that
// one is missing. "Imprimir" refused the file proposed in a missing
// "~/Documents" as not writable.
TEST_F(ReportFrameTest, WithoutAPrinterTheFileOfferedLiesInAFolderThatExists)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Kept so that the environment can be put back at the end, since it is shared by the whole
    // process and later tests would otherwise look for their folders in a deleted directory.
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The desktop's folder names are read from user-dirs.dirs in the configuration folder, so this
    // variable is redirected too. Otherwise the machine's own settings would decide the result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QDir(home.path()).mkpath(QStringLiteral(".config"));
    // Rewrites the file for each case. Truncate drops the name given by the case before, and an
    // empty argument leaves an empty file, so that the default folder applies. The file is closed,
    // and so written out, when the lambda returns.
    const auto namesDocuments = [&home](const QString& folder) {
        QFile dirs(home.filePath(QStringLiteral(".config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!folder.isEmpty())
            dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/" + folder.toUtf8() + "\"\n");
    };
    // The last case names Documentos while just Documents exists: the offer goes to the home
    // folder, not to the default documents folder that happens to be there.
    const struct {
        const char* name;
        QString named;    // the documents folder the desktop names ("" for its default)
        QString made;     // the folder made under the home ("" for none)
        QString offered;  // where the file is offered, under the home ("" for the home)
    } cases[] = {
        {"the default documents folder missing", QString(), QString(), QString()},
        {"the default documents folder there", QString(), QStringLiteral("Documents"), QStringLiteral("Documents")},
        {"a documents folder in Portuguese", QStringLiteral("Documentos"), QStringLiteral("Documentos"),
         QStringLiteral("Documentos")},
        {"a named documents folder missing", QStringLiteral("Documentos"), QStringLiteral("Documents"), QString()},
    };
    PrintSeam::setPrinters(QStringList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        namesDocuments(c.named);
        // The cases share one home, so folders made by an earlier case are removed first. A
        // leftover would make a missing folder look present, and mkdir would fail on one that
        // already exists.
        for (const char* folder : {"Documents", "Documentos"})
            QDir(home.filePath(QLatin1String(folder))).removeRecursively();
        if (!c.made.isEmpty()) {
            ASSERT_TRUE(QDir(home.path()).mkdir(c.made));
        }
        QString proposed;
        PrintSeam::install([&](const PrintDialog& dialog) {
            proposed = dialog.proposedFile;
            return answer;
        });
        print(3);
        const QFileInfo file(proposed);
        // The folder is compared exactly, and its existence checked separately, because a
        // correctly named path to a missing folder would still be refused when the file is
        // written.
        EXPECT_EQ(file.absolutePath(), c.offered.isEmpty() ? home.path() : home.filePath(c.offered));
        EXPECT_TRUE(QFileInfo(file.absolutePath()).isDir());
        EXPECT_TRUE(file.fileName().endsWith(QLatin1String(".pdf"))) << proposed.toStdString();
    }
    PrintSeam::setPrinters(std::nullopt);
    qputenv("HOME", homeBefore);
    // qgetenv returns a null array for a variable that was not set and an empty one for a variable
    // set to nothing. An unset variable must be unset again, since setting it to an empty value is
    // not the same state.
    if (configBefore.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configBefore);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

// The printer refuses the job as it starts: one box says so, nothing ends, and the
// screen keeps its rows and buttons for another try, which prints.
TEST_F(ReportFrameTest, AJobThePrinterRefusesSaysSoAndTheScreenStays)
{
    answer.refuse = true;
    print(5);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  482\r    Erro de impressora\r")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(screen.isVisible());
    for (const char* b : {"cmdGeraArq", "cmdImprimir", "cmdConsultar", "cmdLimpar", "cmdFim"})
        EXPECT_TRUE(screen.enabled(b)) << b;
    EXPECT_TRUE(PrintSeam::pages().isEmpty());
    // The page counter is back at its start, so the refused job has left nothing open that the
    // second try would continue.
    EXPECT_EQ(Printer().page(), 1);

    answer.refuse = false;
    print(5);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    // Five grid rows give four records. The box count after this is still one, the box of the
    // first try, so the second print added none.
    EXPECT_EQ(items(PrintSeam::pages()[0]).size(), 4);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(ends, 0);
}

// Printing to a file named over the database's own file or one of its companions would
// write over the database under every session, and closing that file would drop the
// session's locks on it: the job is refused saying why, the files untouched, nothing
// ends. (The print dialog itself refuses such a name before it tries the file.)
TEST_F(ReportFrameTest, PrintingToTheDatabasesOwnFilesIsAPrinterErrorAndTouchesNothing)
{
    const QString db = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(db);
    // This session stays open through the attempts, which is what makes the file a database in
    // use. Its read at the end shows that it still works.
    DbConnection session;
    session.open(Schema::connectString(db, TestPaths::extPath()));
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes(db);
    // The companions are tried as well as the database itself. Each name must appear in its own
    // message, and the boxes are cleared per target so that one box is expected each time.
    for (const QString& target : {db, db + QStringLiteral("-wal"), db + QStringLiteral("-journal")}) {
        SCOPED_TRACE(target.toStdString());
        boxes.clear();
        answer.pdfFile = target;
        print(5);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  482\r    O arquivo ") + target +
                                                 QStringLiteral(" é o banco de dados em uso e não pode ser gravado. "
                                                                "Informe outro nome de arquivo.\r")))
            << boxes.last().text.toStdString();
        EXPECT_TRUE(PrintSeam::pages().isEmpty());
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(screen.enabled("cmdImprimir"));
    }
    EXPECT_EQ(bytes(db), before);
    // The refusal comes before the target is opened for writing: a job that had tried would have
    // left this file behind.
    EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
    EXPECT_EQ(session.read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP")).text(0), QStringLiteral("0"));

    // Another name in the same folder prints.
    boxes.clear();
    // A neighbouring name is accepted, so the refusal goes by the file and not by its folder.
    answer.pdfFile = dir.filePath(QStringLiteral("qx.pdf"));
    print(5);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_TRUE(QFile::exists(answer.pdfFile));
}

// The two texts differ in more than the swapped orientations: landscape is called necessary for a
// landscape report, while portrait is merely called possible for a portrait one. In both, the
// default answer is No and prints nothing.
TEST_F(ReportFrameTest, APrinterInTheOtherOrientationAsksFirstAndNoStops)
{
    struct Case {
        int printer;
        int report;
        QString text;
    } cases[] = {
        {PrintOrientation::Portrait, PrintOrientation::Landscape,
         QStringLiteral("A impressora esta configurada para imprimir no modo retrato.\n\r"
                        "No entanto é necessário imprimir este relatorio no modo paisagem.\n\rDeseja prosseguir?")},
        {PrintOrientation::Landscape, PrintOrientation::Portrait,
         QStringLiteral("A impressora esta configurada para imprimir no modo paisagem.\n\r"
                        "No entanto é possível imprimir este relatorio no modo retrato.\n\rDeseja prosseguir?")},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The case before ended with a printed page, which would spoil the check that answering No
        // prints none.
        PrintSeam::clearPages();
        answer.orientation = c.printer;
        layout.orientation = c.report;
        print(3);  // Enter on the box: its default, No
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.text);
        EXPECT_EQ(boxes.last().title, QStringLiteral("ATENÇÃO!"));
        EXPECT_EQ(boxes.last().buttons(), Mb::YesNo);
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_TRUE(boxes.last().defaultsToSecond());
        EXPECT_TRUE(PrintSeam::pages().isEmpty());
        EXPECT_TRUE(screen.enabled("cmdLimpar"));
        EXPECT_TRUE(screen.enabled("cmdFim"));

        // Prepared before printing, so that the next box is answered Yes. The same report, printer
        // and rows then give one page with rows 1 and 2.
        boxes.answer(Mb::Yes);
        print(3);
        EXPECT_EQ(PrintSeam::pages().size(), 1);
        EXPECT_EQ(items(PrintSeam::pages()[0]), (QStringList{QStringLiteral("ITEM0001"), QStringLiteral("ITEM0002")}));
    }
}

// A landscape report the user goes on printing on portrait paper: the page shrinks to
// the paper's width, so every letter stands on the paper and the columns keep their
// places; in landscape the block stands centred at full size.
TEST_F(ReportFrameTest, OnPortraitPaperThePageShrinksToThePapersWidth)
{
    // The landscape run comes first in the loop because its column width is the measure the
    // portrait run is compared with.
    double landscapePitch = 0;
    for (const int orientation : {PrintOrientation::Landscape, PrintOrientation::Portrait}) {
        SCOPED_TRACE(orientation == PrintOrientation::Portrait ? "portrait" : "landscape");
        // Removed before each run, so that the text read back cannot come from the run before.
        QFile::remove(answer.pdfFile);
        PrintSeam::clearPages();
        answer.orientation = orientation;
        if (orientation == PrintOrientation::Portrait)
            boxes.answer(Mb::Yes);
        // 39 records of three lines, 117 lines in all, so the checks on the letters cover a
        // well-filled report.
        print(40);
        const QList<PdfPage> pages = ReadPdfText(answer.pdfFile);
        ASSERT_GE(pages.size(), 1);
        for (const PdfPage& page : pages) {
            ASSERT_FALSE(page.glyphs.isEmpty());
            EXPECT_EQ(page.paper.width() < page.paper.height(), orientation == PrintOrientation::Portrait);
            // At full size the 155 columns of 4.8 points would take 744 points, while portrait A4,
            // for example, is 595 wide. Without shrinking, the letters on the right would fall off
            // the paper.
            for (const PdfGlyph& g : page.glyphs)
                ASSERT_TRUE(g.left >= 0 && g.right <= page.paper.width())
                    << QString(g.letter).toStdString() << " from " << g.left << " to " << g.right << " on paper "
                    << page.paper.width() << " wide";
        }
        const PdfPage& first = pages[0];
        const PdfLine header = first.lineWith(QStringLiteral("PÁGINA :"));
        ASSERT_TRUE(header.text.startsWith(QStringLiteral("QX -2.3- Horizonte Nordeste SA")))
            << header.text.toStdString();
        EXPECT_TRUE(header.text.endsWith(QStringLiteral("PÁGINA :        1"))) << header.text.toStdString();
        // Columns at their places: "PÁGINA :" starts 138 widths of "W" after column 1,
        // and the item's "F" at column 20.
        const double pitch = header.glyphs[0].right - header.glyphs[0].left;
        // Column 139 starts 138 column widths after column 1. Positions are measured in the pitch
        // found on the page itself, so the same check holds at full size and shrunk. A quarter of
        // a column is allowed for rounding and for the space inside a letter's cell.
        EXPECT_NEAR(header.leftOf(QStringLiteral("PÁGINA")), header.left + 138 * pitch, pitch / 4);
        const PdfLine item = first.lineWith(QStringLiteral("ITEM0001"));
        EXPECT_NEAR(item.left, header.left, 0.01);
        EXPECT_NEAR(item.leftOf(QStringLiteral("F")), header.left + 19 * pitch, pitch / 4);
        // The block of 155 columns stands in the middle of the paper.
        const double block = 155 * pitch;
        EXPECT_LE(block, first.paper.width());
        // The left margin is compared with what remains to the right of the block, so the two may
        // differ by at most 2.
        EXPECT_NEAR(header.left, first.paper.width() - (header.left + block), 2.0);
        if (orientation == PrintOrientation::Landscape)
            landscapePitch = pitch;
        else
            EXPECT_LT(pitch, landscapePitch);
    }
    EXPECT_EQ(ends, 0);
}

// The screen is closed from inside a record's callback, as if the user had closed it during the
// print. The report must finish its job with the notice instead of going on or losing what was
// printed.
TEST_F(ReportFrameTest, ClosingTheScreenWhileItPrintsEndsTheReportWithItsNotice)
{
    layout.yieldBetweenRecords = true;
    layout.markInterruption = true;
    PrintReport(&screen, layout, 10, [this](ReportPage& page, int row) {
        const int used = printItem(page, row);
        // Closed after the row's lines are out, so record 2 stands complete on the page and rows 3
        // to 9 are not printed.
        if (row == 2)
            screen.close();
        return used;
    });
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const PrintSeam::CapturedPage& page = PrintSeam::pages()[0];
    EXPECT_EQ(items(page), (QStringList{QStringLiteral("ITEM0001"), QStringLiteral("ITEM0002")}));
    EXPECT_TRUE(page.lines.contains(kReportInterrupted));
    // The notice has to be the last line: nothing more may be printed once the report is
    // interrupted.
    EXPECT_EQ(page.lines.indexOf(kReportInterrupted), page.lines.size() - 1);
    EXPECT_EQ(Printer().page(), 1);  // the job was ended
    EXPECT_TRUE(QFile::exists(answer.pdfFile));
}

// Row 1 fails with no current record and is passed over without a box, row 2 prints, and row 3
// fails with another number. That one shows its box and ends the program, so row 4 is not reached,
// but the page with row 2 is kept and the job closed.
TEST_F(ReportFrameTest, ARowWithoutCurrentRecordIsSkippedAndAnyOtherErrorEndsTheProgram)
{
    PrintReport(&screen, layout, 5, [this](ReportPage& page, int row) -> int {
        if (row == 1)
            throw AppError(ErrNo::NoCurrentRecord, QStringLiteral("No current record."));
        if (row == 3)
            throw AppError(5, QStringLiteral("Invalid procedure call or argument"));
        return printItem(page, row);
    });
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_EQ(items(PrintSeam::pages()[0]), QStringList{QStringLiteral("ITEM0002")});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QLatin1String("Error #  5\r")));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Printer().page(), 1);
}

// The pages alone, from grid data and with no window: the records read the data's
// cells, the header repeats on each page, and a stop leaves the interruption mark.
class ReportPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyName = QStringLiteral("Horizonte Nordeste SA");
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        PrintSeam::clearPages();
        answer.pdfFile = dir.filePath(QStringLiteral("pages.pdf"));
        PrintSeam::install([this](const PrintDialog&) { return answer; });
        // PrintReportPages is handed no screen and asks for no printer, so the dialog is answered
        // here, after the seam that answers it is installed. The tests close the job themselves
        // with EndPrintJob().
        TelaOptImp().showPrinter();
        layout.title = QStringLiteral("RELAÇÃO DE ITENS");
        layout.columnTitles = {QStringLiteral("CÓDIGO DE ITEM   DESCRIÇÃO")};
        layout.headerLines = 8;
        // Must agree with what printItem returns, one line per record.
        layout.recordLines = 1;
        data.setCols(2);
        // Leaves row 0 as the title row. The 70 rows added after it become rows 1 to 70, and those
        // are the ones printed.
        data.setRows(1);
        for (int i = 1; i <= 70; ++i)
            data.addRow({QStringLiteral("IT%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Peça nº %1").arg(i)});
    }
    void TearDown() override
    {
        PrintSeam::install({});
        PrintSeam::clearPages();
        Clock::fix(QDateTime());
    }
    // Static and fed from the data it is given, so it can be passed as a plain function. The code
    // takes columns 1 to 5, and the description at column 18 leaves 12 blanks between them.
    static int printItem(ReportPage& page, const GridData& d, int row)
    {
        page.printAt(1, d.textMatrix(row, 0));
        page.printAt(18, d.textMatrix(row, 1));
        page.endLine();
        return 1;
    }
    static QStringList records(const PrintSeam::CapturedPage& page)
    {
        QStringList found;
        // Neither the title nor the column titles begin with IT, so this picks out the records
        // alone.
        for (const QString& line : page.lines)
            if (line.startsWith(QLatin1String("IT")))
                found << line.trimmed();
        return found;
    }

    QTemporaryDir dir;
    PrintSeam::Answer answer;
    ReportLayout layout;
    GridData data;
};

TEST_F(ReportPages, EveryRowOfTheDataOnPagesWithTheirHeaders)
{
    // The result is true when the data was printed to its end; a stop gives false, as the next
    // test shows.
    ASSERT_TRUE(PrintReportPages(layout, data, &printItem));
    EndPrintJob();
    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_GE(pages.size(), 2);
    QStringList all;
    for (const PrintSeam::CapturedPage& page : pages) {
        // value() gives an empty string for a page with too few lines, so a short page fails the
        // check and does not crash the run.
        EXPECT_TRUE(page.lines.value(2).startsWith(layout.title));
        EXPECT_TRUE(page.lines.contains(layout.columnTitles[0]));
        all << records(page);
    }
    ASSERT_EQ(all.size(), 70);
    EXPECT_EQ(all.first(), QStringLiteral("IT001            Peça nº 1"));
    EXPECT_EQ(all.last(), QStringLiteral("IT070            Peça nº 70"));
}

TEST_F(ReportPages, AStopEndsThePagesWithTheMarkWhenAsked)
{
    for (bool mark : {true, false}) {
        SCOPED_TRACE(mark);
        PrintSeam::clearPages();
        // The round before closed its job, so the printer is chosen anew for each round.
        TelaOptImp().showPrinter();
        layout.markInterruption = mark;
        int asked = 0;
        // The question comes after each record: the first two answers are 1 < 3 and 2 < 3, the
        // third is 3 < 3 and stops. Three records are therefore on the page, with or without the
        // mark.
        EXPECT_FALSE(PrintReportPages(layout, data, &printItem, [&] { return ++asked < 3; }));
        EndPrintJob();
        ASSERT_EQ(PrintSeam::pages().size(), 1);
        const PrintSeam::CapturedPage& page = PrintSeam::pages()[0];
        EXPECT_EQ(records(page).size(), 3);
        EXPECT_EQ(page.lines.contains(kReportInterrupted), mark);
    }
}

TEST(ReportHeader, PrefixOfTheMenuCaption)
{
    // The number is what stands before the first hyphen. The second caption has another hyphen in
    // CT-e, which must not be taken for the end of the number. A caption without a number, or an
    // empty one, leaves the bare prefix.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("2.3-. Cobertura de Estoque"), QStringLiteral("QX -2.3- ")},
        {QStringLiteral("4.9.1-. Despesas de Frete de NRM por CT-e"), QStringLiteral("QX -4.9.1- ")},
        {QStringLiteral("Consulta"), QStringLiteral("QX - ")},
        {QString(), QStringLiteral("QX - ")},
    };
    for (const auto& [caption, prefix] : cases)
        EXPECT_EQ(ReportHeaderPrefix(caption), prefix) << caption.toStdString();
}

TEST(ReportHeader, PageNumberRightAlignedInFive)
{
    // The number carries a point for the thousands and is cut to its last five characters: 12345
    // becomes 12.345, six characters, and loses its first digit. The field keeps its width, so the
    // header keeps its columns.
    const std::pair<int, QString> cases[] = {
        {1, QStringLiteral("    1")}, {999, QStringLiteral("  999")}, {1000, QStringLiteral("1.000")}, {12345, QStringLiteral("2.345")},
    };
    for (const auto& [page, text] : cases)
        EXPECT_EQ(ReportPageNumber(page), text) << page;
}

TEST(ReportHeader, TheReportFontIsFixedPitchAndTheBlockFitsALandscapePage)
{
    PrintSeam::install([](const PrintDialog&) { return PrintSeam::Answer(); });
    TelaOptImp().showPrinter();
    // Built before the measuring, so that the widths and the scale read from Printer() below are
    // those a report page works with.
    ReportPage page;
    PrintPage& p = Printer();
    // A wide and a narrow letter must be equally wide, or text placed by column would drift out of
    // line.
    EXPECT_DOUBLE_EQ(p.textWidth(QStringLiteral("W")), p.textWidth(QStringLiteral("i")));
    // Courier New 8: six tenths of the size, 4.8 points or 96 twips to the column.
    EXPECT_NEAR(p.textWidth(QStringLiteral("W")), 96.0, 1.0);
    // 155 columns of 96 twips are 14880 twips, which must fit the width of the page.
    EXPECT_LT(155 * p.textWidth(QStringLiteral("W")), p.scaleWidth());
    // The left edge has a negative coordinate, so position 0, where the block begins, lies inside
    // the page with a margin before it.
    EXPECT_LT(p.scaleLeft(), 0);
    PrintSeam::install({});
}

}  // namespace
