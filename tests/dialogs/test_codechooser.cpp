// The code chooser, opened with F2 from a field of a calling window.
#include "common/SessionValues.h"
#include "common/ui/ProgramEnd.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/Clipboard.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Opens the chooser over a small table of material families and checks the grid's contents, its
// sorting and copying, and which code reaches the calling field. As in the calendar tests,
// WhenShown receives the script first and pressF2 then runs the dialog to its end. A double click
// on a filled row makes a choice; the other ways out leave the field and its check alone. The
// statement is a fixture member that a test may replace before it presses F2.
class CodeChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows go in unsorted, so the order seen in the grid comes from the statement. Codes
        // are padded to ten characters, which lets the tests tell the stored code from the trimmed
        // one the field receives.
        db.exec(QStringLiteral("INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES "
                               "('ROLAMENTO ', 'Rolamentos, mancais e retentores'), "
                               "('ACO       ', 'Aços, chapas, barras e tubos'), "
                               "('PINTURA   ', 'Tintas, primers e solventes'), "
                               "('SEMNOME   ', '')"));
        // A value that is no code in the table, so that any write to the field shows.
        caller.field->setText(QStringLiteral("XYZ"));
    }

    TestDb db;
    ScriptedBoxes boxes;
    // What the calling screen hands the chooser.
    QString title = QStringLiteral("Selecione uma Família de Materiais");
    // NULLIF turns SEMNOME's empty name into a null, to exercise the chooser's handling of nulls.
    QString sql = QStringLiteral("SELECT FAMILIA AS Codigo, NULLIF(DESCFAMILIA, '') AS Nome FROM VIEWDETALHEFMAT "
                                 "ORDER BY 1 ");
    // The lambda reads title and sql through this when F2 is pressed, not when the window is
    // built, so assigning sql inside a test still takes effect.
    CallerWindow<> caller{[this](QLineEdit*) { OpenCodeChooser(title, sql); }};
};

TEST_F(CodeChooser, ADoubleClickedCodeReplacesTheFieldAndItsCheckRunsOnceOnIt)
{
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Família de Materiais"));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblMensagem"))->text(),
                  QStringLiteral("Para escolher clique duas vezes, para ordenar selecione a coluna desejada."));
        FlexGrid& g = *d.grdconsulta;
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.fixedRows(), 1);
        // The headings are the chooser's own: the statement calls its columns Codigo and Nome.
        EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Código"));
        EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Descricão"));
        // Row 0 holds the titles and data begins at row 1, so PINTURA, second in order, is row 2
        // below.
        EXPECT_EQ(Column(g, 0), Texts({"ACO       ", "PINTURA   ", "ROLAMENTO ", "SEMNOME   "}));
        EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("Tintas, primers e solventes"));
        // The names fill the list's width but for a margin.
        EXPECT_EQ(g.colWidth(0) + g.colWidth(1), FlexGrid::pixelsToTwips(g.width()) - 400);
        // The click falls on the name, yet the code in column 0 of that row is what the field
        // gets.
        DoubleClickCell(g, 2, 1);
    });
    caller.pressF2();
    // The code as if typed, without the blanks its column pads it with.
    EXPECT_EQ(caller.field->text(), QStringLiteral("PINTURA"));
    EXPECT_EQ(caller.checks, Texts({"PINTURA"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(CodeChooser, EnterAndEscCloseWithoutAChoice)
{
    // Enter does not take the current row here, unlike in the calendar, and Esc does not run the
    // field's check.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        WhenShown<frmGridAll>([key](frmGridAll& d) {
            EXPECT_TRUE(d.grdconsulta->hasFocus());
            QTest::keyClick(d.grdconsulta, key);
        });
        caller.pressF2();
        EXPECT_EQ(caller.field->text(), QStringLiteral("XYZ")) << key;
        EXPECT_TRUE(caller.checks.isEmpty()) << key;
    }
    // The button leaves in the same way as the two keys.
    WhenShown<frmGridAll>([](frmGridAll& d) { d.cmdFim->click(); });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(CodeChooser, AnEmptyResultShowsOneBlankRowThatCannotBeChosen)
{
    sql = QStringLiteral("SELECT FAMILIA AS Codigo, DESCFAMILIA AS Nome FROM VIEWDETALHEFMAT "
                         "WHERE FAMILIA = 'NENHUMA' ORDER BY 1 ");
    WhenShown<frmGridAll>([](frmGridAll& d) {
        FlexGrid& g = *d.grdconsulta;
        // The title row and one empty row. Later lines read row 1, so the test stops here if it is
        // absent.
        ASSERT_EQ(g.rows(), 2);
        EXPECT_EQ(g.textMatrix(1, 0), QString());
        EXPECT_EQ(g.textMatrix(1, 1), QString());
        // The double click must leave the dialog open, which is why the script still has to send
        // Esc to let pressF2 return.
        DoubleClickCell(g, 1, 0);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(CodeChooser, ANullNameShowsAsOneBlankAndTheCodeCanBeChosen)
{
    sql = QStringLiteral("SELECT FAMILIA AS Codigo, NULLIF(DESCFAMILIA, '') AS Nome FROM VIEWDETALHEFMAT "
                         "WHERE FAMILIA = 'SEMNOME' ORDER BY 1 ");
    WhenShown<frmGridAll>([](frmGridAll& d) {
        FlexGrid& g = *d.grdconsulta;
        // A null becomes a single blank, whereas the filler row of an empty result holds empty
        // strings. The row can be chosen because it has a code.
        EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral(" "));
        DoubleClickCell(g, 1, 1);
    });
    caller.pressF2();
    EXPECT_EQ(caller.checks, Texts({"SEMNOME"}));
}

TEST_F(CodeChooser, TitleClicksShareOneDirectionToggle)
{
    WhenShown<frmGridAll>([](frmGridAll& d) {
        FlexGrid& g = *d.grdconsulta;
        // The first click sorts ascending and each later one reverses, whichever title is clicked.
        ClickCell(g, 0, 1);
        EXPECT_EQ(Column(g, 1).first(), QStringLiteral(" "));  // the blank name first
        EXPECT_EQ(Column(g, 0), Texts({"SEMNOME   ", "ACO       ", "ROLAMENTO ", "PINTURA   "}));
        ClickCell(g, 0, 1);
        EXPECT_EQ(Column(g, 0), Texts({"PINTURA   ", "ROLAMENTO ", "ACO       ", "SEMNOME   "}));
        ClickCell(g, 0, 0);  // the other title, still the next direction: ascending
        EXPECT_EQ(Column(g, 0), Texts({"ACO       ", "PINTURA   ", "ROLAMENTO ", "SEMNOME   "}));
        ClickCell(g, 0, 0);
        EXPECT_EQ(Column(g, 0), Texts({"SEMNOME   ", "ROLAMENTO ", "PINTURA   ", "ACO       "}));
        EXPECT_TRUE(d.isVisible());  // a title click chooses nothing
        // After the last descending sort row 2 is ROLAMENTO, so the choice follows the order on
        // screen and not the order read.
        DoubleClickCell(g, 2, 0);
    });
    caller.pressF2();
    EXPECT_EQ(caller.checks, Texts({"ROLAMENTO"}));
}

TEST_F(CodeChooser, F2CopiesTheSelectionAndChoosesNothing)
{
    WhenShown<frmGridAll>([](frmGridAll& d) {
        FlexGrid& g = *d.grdconsulta;
        ClickCell(g, 1, 0);
        // The shift click stretches the selection from row 1, column 0 to row 2, column 1.
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(g, 2, 1));
        QTest::keyClick(&g, Qt::Key_F2);
        // Every cell ends with a tab and every row with a carriage return, the last ones included.
        // The codes keep their padding here, unlike a chosen code.
        EXPECT_EQ(Clipboard::text(), QStringLiteral("ACO       \tAços, chapas, barras e tubos\t\r"
                                                    "PINTURA   \tTintas, primers e solventes\t\r"));
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    caller.pressF2();
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(CodeChooser, AStatementThatFailsShowsTheErrorBoxAndTheChooserStaysOpen)
{
    sql = QStringLiteral("SELECT Codigo, Nome FROM TABELA_QUE_NAO_EXISTE ORDER BY 1 ");
    WhenShown<frmGridAll>([this](frmGridAll& d) {
        // The statement has run and the error box has been answered by the time the script starts.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  "))) << boxes.last().text.toStdString();
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.cmdFim, Qt::Key_Escape);
    });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(CodeChooser, AFullGridIsAnErrorBoxLikeAnyOtherAndTheRowsReadStay)
{
    // Built directly instead of through F2, because the limit has to be set between construction
    // and exec. It takes effect since the rows are read only after construction.
    frmGridAll chooser(title, sql);
    // Two columns by three rows. The third family, ROLAMENTO, no longer fits, so ACO and PINTURA
    // are the rows that stay.
    chooser.grdconsulta->setMaxCells(2 * 3);  // the title row and two rows
    WhenShown<frmGridAll>([this](frmGridAll& d) {
        // No capacity message here: the error box, and the chooser stays open.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  "))) << boxes.last().text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(ProgramEnded());
        EXPECT_TRUE(d.grdconsulta->isVisible());
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"ACO       ", "PINTURA   "}));
        QTest::keyClick(d.cmdFim, Qt::Key_Escape);
    });
    chooser.exec();
    EXPECT_EQ(caller.field->text(), QStringLiteral("XYZ"));
}

}  // namespace
