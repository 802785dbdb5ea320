// The calendar, opened with F2 from a masked date field; the server's date is fixed
// apart from the workstation's so that the two cannot be confused.
#include "dialogs/ui/frmCalendar.h"
#include "platform/Clock.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QLabel>

namespace {

// Runs the calendar dialog from a masked field and checks what it draws, how keys and mouse move
// its selection, and what the field holds afterwards. A test that expects the dialog hands its
// script to WhenShown before calling pressF2, because the field and the recorded checks are
// examined as soon as pressF2 returns. The script must therefore also close the dialog, by
// choosing a day or by leaving it. The server's date comes from the database and the workstation's
// from Clock, and both are set up before each test.
class Calendar : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A calendar that took today from the workstation would open in February 2001 instead of
        // March 2024, so the first test would fail at once.
        Clock::fix(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
        // The view is rebuilt over the same table with a constant SYSDATE column. It yields that
        // date once per row of GRLATABS_DADOS, so the inserted row makes sure there is a row to
        // read it from.
        db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) "
                               "VALUES ('PDRA', 'PARAM-SIS');"
                               "DROP VIEW GRLATABS;"
                               "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, "
                               "TO_DATE('15032024 101500', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS"));
        caller.field->setMask(QStringLiteral("##/##/####"));
    }
    // The clock is set through a static call and is no member of the fixture, so it is set again
    // here rather than left at the 2001 value for the next test.
    void TearDown() override { Clock::fix(QDateTime()); }

    // The day numbers drawn bold.
    static QList<int> boldDays(const frmCalendar& c)
    {
        QList<int> days;
        // Every cell is looked at, so a test that expects one bold day also fails when a second
        // day is bold.
        for (const frmCalendar::DayCell& cell : c.dayCells())
            if (cell.bold)
                days << cell.day;
        return days;
    }
    // Day 1 is at index 0, so the day must exist in the month shown. The rectangle is in
    // picMonth's coordinates and holds for the current month only; ask again after a month step.
    static QRect cellOf(const frmCalendar& c, int day) { return c.dayCells().at(day - 1).rect; }

    TestDb db;
    ScriptedBoxes boxes;
    // Declared last, so the window is destroyed before the boxes and the database it may use.
    CallerWindow<MaskEdBox> caller{[](MaskEdBox* f) { OpenCalendar(f); }};
};

TEST_F(Calendar, ABlankFieldStartsFromTheServersDateWithTodayBold)
{
    WhenShown<frmCalendar>([](frmCalendar& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("Calendário"));
        EXPECT_EQ(c.currentDate(), QDate(2024, 3, 15));
        EXPECT_EQ(c.lblMonth->text(), QStringLiteral("março 2024"));
        EXPECT_EQ(boldDays(c), QList<int>{15});
        // Return takes the selected day, here the one the calendar opened on, without any move
        // first.
        QTest::keyClick(c.picMonth, Qt::Key_Return);
    });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("15/03/2024"));
    // Comparing the whole list proves that the field's check ran once, and on the new text.
    EXPECT_EQ(caller.checks, Texts({"15/03/2024"}));
}

TEST_F(Calendar, KeysMoveTheSelectionAcrossMonthsAndYears)
{
    // A month step keeps the day number where it can and otherwise stops at the month's end: 31
    // January 2024 goes to 29 February. Up and Down move seven days: 5 March less seven is 27
    // February, as 2024 is a leap year, and 28 December plus seven and one is 5 January.
    const struct {
        const char* start;
        std::vector<Qt::Key> keys;
        const char* chosen;
    } cases[] = {
        {"31/03/2024", {Qt::Key_PageDown}, "30/04/2024"},
        {"31/01/2024", {Qt::Key_PageDown}, "29/02/2024"},
        {"15/01/2024", {Qt::Key_PageUp}, "15/12/2023"},
        {"31/12/2024", {Qt::Key_Right}, "01/01/2025"},
        {"01/01/2025", {Qt::Key_Left}, "31/12/2024"},
        {"05/03/2024", {Qt::Key_Up}, "27/02/2024"},
        {"28/12/2023", {Qt::Key_Down, Qt::Key_Right}, "05/01/2024"},
        {"120324", {Qt::Key_Right}, "13/03/2024"},  // a two-digit year takes its century first
    };
    for (const auto& c : cases) {
        caller.field->setText(QString::fromLatin1(c.start));
        // One caller window serves all the cases, so the checks of the case before must go or the
        // list would hold more than one text.
        caller.checks.clear();
        WhenShown<frmCalendar>([&c](frmCalendar& d) {
            for (Qt::Key key : c.keys)
                QTest::keyClick(d.picMonth, key);
            // Key_Enter is the keypad's key, distinct from the Key_Return used in the test above;
            // both choose.
            QTest::keyClick(d.picMonth, Qt::Key_Enter);
        });
        caller.pressF2();
        EXPECT_EQ(caller.field->text(), QString::fromLatin1(c.chosen)) << c.start;
        EXPECT_EQ(caller.checks, Texts({c.chosen})) << c.start;
    }
}

TEST_F(Calendar, TodayIsBoldOnlyWhileItsMonthIsShown)
{
    caller.field->setText(QStringLiteral("20/02/2024"));
    WhenShown<frmCalendar>([](frmCalendar& c) {
        // Today is 15 March 2024 and the field opens the calendar on February, so nothing may be
        // bold yet.
        EXPECT_TRUE(boldDays(c).isEmpty());
        QTest::keyClick(c.picMonth, Qt::Key_PageDown);
        EXPECT_EQ(boldDays(c), QList<int>{15});
        QTest::keyClick(c.picMonth, Qt::Key_PageDown);
        QTest::keyClick(c.picMonth, Qt::Key_PageUp);
        EXPECT_EQ(boldDays(c), QList<int>{15});
        // Eleven steps on from 20 March 2024 end on 20 February 2025.
        for (int month = 0; month < 11; ++month)
            QTest::keyClick(c.picMonth, Qt::Key_PageDown);
        EXPECT_EQ(c.currentDate(), QDate(2025, 2, 20));
        EXPECT_TRUE(boldDays(c).isEmpty());  // the same month a year later
        QTest::keyClick(c.picMonth, Qt::Key_Escape);
    });
    caller.pressF2();
}

TEST_F(Calendar, TheDaysStandUnderTheirWeekdays)
{
    caller.field->setText(QStringLiteral("10/09/2024"));  // September 2024 begins on a Sunday
    WhenShown<frmCalendar>([](frmCalendar& c) {
        EXPECT_EQ(cellOf(c, 1).topLeft(), QPoint(0, 0));
        // Seven days after the first, the 8th starts the second row in the same column.
        EXPECT_EQ(cellOf(c, 8).left(), 0);
        // Only real days have cells; the blanks before the 1st and after the 30th are not in the
        // list.
        EXPECT_EQ(c.dayCells().size(), 30);
        for (int month = 0; month < 6; ++month)
            QTest::keyClick(c.picMonth, Qt::Key_PageDown);  // to March 2025, which begins on a Saturday
        EXPECT_EQ(c.lblMonth->text(), QStringLiteral("março 2025"));
        const QRect first = cellOf(c, 1);
        const QRect last = cellOf(c, 31);
        EXPECT_EQ(first.top(), 0);
        // Sunday is column 0, so Saturday is column 6, and cells adjoin without gaps.
        EXPECT_EQ(first.left(), 6 * first.width());
        // Six blank places plus 30 earlier days put the 31st at place 36 counted from 0: row 5,
        // column 1, a Monday.
        EXPECT_EQ(last.top(), 5 * last.height());  // the sixth row
        EXPECT_EQ(last.left(), first.width());
        QTest::keyClick(c.picMonth, Qt::Key_Escape);
    });
    caller.pressF2();
}

TEST_F(Calendar, TheMousePicksDaysAndStepsMonths)
{
    caller.field->setText(QStringLiteral("10/03/2024"));
    WhenShown<frmCalendar>([](frmCalendar& c) {
        // The press alone selects the day; no release is sent.
        QTest::mousePress(c.picMonth, Qt::LeftButton, {}, cellOf(c, 20).center());
        EXPECT_EQ(c.currentDate(), QDate(2024, 3, 20));
        // March 2024 begins on a Friday: the first cell of the grid holds no day.
        QTest::mousePress(c.picMonth, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(c.currentDate(), QDate(2024, 3, 20));
        // A month step by mouse keeps the day as the keys do: 20 March, 20 April, then two steps
        // back to 20 February.
        QTest::mousePress(c.lblNext, Qt::LeftButton);
        EXPECT_EQ(c.currentDate(), QDate(2024, 4, 20));
        QTest::mousePress(c.lblPrev, Qt::LeftButton);
        QTest::mousePress(c.lblPrev, Qt::LeftButton);
        EXPECT_EQ(c.currentDate(), QDate(2024, 2, 20));
        // A double click on an empty cell still takes the selected day.
        QTest::mouseDClick(c.picMonth, Qt::LeftButton, {}, QPoint(3, 3));
    });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("20/02/2024"));
    EXPECT_EQ(caller.checks, Texts({"20/02/2024"}));
}

TEST_F(Calendar, TheSelectedDayLooksPressedIn)
{
    caller.field->setText(QStringLiteral("10/03/2024"));
    WhenShown<frmCalendar>([](frmCalendar& c) {
        const QPalette& p = c.picMonth->palette();
        // The first pass looks at day 10, the day in the field. The key at the end of each pass
        // moves on, so the second sees 11 and the loop leaves 12 selected.
        for (int day : {10, 11}) {
            // Grabbed anew in each pass, since an image does not follow later repaints. Its pixels
            // match the cell's coordinates only at a device pixel ratio of 1.
            const QImage image = c.picMonth->grab().toImage();
            const QRect cell = cellOf(c, day);
            const int midY = cell.top() + cell.height() / 2;
            const int midX = cell.left() + cell.width() / 2;
            // Dark on the left and top with light on the right and bottom gives the sunken look.
            // The samples lie halfway along each side, away from the corners where the two colours
            // meet.
            EXPECT_EQ(image.pixel(cell.left(), midY), p.color(QPalette::Dark).rgb()) << day;
            EXPECT_EQ(image.pixel(midX, cell.top()), p.color(QPalette::Dark).rgb()) << day;
            // The right edge is drawn at left + width, one pixel past QRect::right().
            EXPECT_EQ(image.pixel(cell.left() + cell.width(), midY), p.color(QPalette::Light).rgb()) << day;
            EXPECT_EQ(image.pixel(midX, cell.top() + cell.height()), p.color(QPalette::Light).rgb()) << day;
            QTest::keyClick(c.picMonth, Qt::Key_Right);
        }
        // The day left behind has no frame any more.
        const QImage image = c.picMonth->grab().toImage();
        const QRect left = cellOf(c, 10);
        EXPECT_EQ(image.pixel(left.left(), left.top() + left.height() / 2), p.color(QPalette::Button).rgb());
        QTest::keyClick(c.picMonth, Qt::Key_Escape);
    });
    caller.pressF2();
}

TEST_F(Calendar, EscKeepsTheDateButTheFieldIsStillChecked)
{
    caller.field->setText(QStringLiteral("10/03/2024"));
    WhenShown<frmCalendar>([](frmCalendar& c) {
        // The selection is moved to the 11th first, so a date written back by mistake would show
        // in the field.
        QTest::keyClick(c.picMonth, Qt::Key_Right);
        QTest::keyClick(c.picMonth, Qt::Key_Escape);
    });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("10/03/2024"));
    // Unlike the close box in the next test, Esc lets the field's check run, on the text it
    // already had.
    EXPECT_EQ(caller.checks, Texts({"10/03/2024"}));
}

TEST_F(Calendar, TheCloseBoxNeitherChoosesNorChecks)
{
    caller.field->setText(QStringLiteral("10/03/2024"));
    WhenShown<frmCalendar>([](frmCalendar& c) {
        QTest::keyClick(c.picMonth, Qt::Key_Right);
        c.close();
    });
    caller.pressF2();
    EXPECT_EQ(caller.field->text(), QStringLiteral("10/03/2024"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(Calendar, AFieldWithoutAValidDateOpensNothing)
{
    // The text fills the mask but names no real day. No script is handed to WhenShown, because no
    // dialog is expected.
    caller.field->setText(QStringLiteral("31/02/2024"));
    caller.pressF2();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(caller.field->text(), QStringLiteral("31/02/2024"));
    EXPECT_TRUE(caller.checks.isEmpty());
    EXPECT_TRUE(caller.field->hasFocus());
}

TEST_F(Calendar, ItOpensUnderTheField)
{
    caller.field->setText(QStringLiteral("10/03/2024"));
    WhenShown<frmCalendar>([this](frmCalendar& c) {
        EXPECT_EQ(c.x(), caller.field->x());
        // The gap below the field is given in twips and converted, so the expected position
        // follows the same scale as the rest of the screen.
        EXPECT_EQ(c.y(), caller.field->y() + caller.field->height() + FlexGrid::twipsToPixels(1000));
        QTest::keyClick(c.picMonth, Qt::Key_Escape);
    });
    caller.pressF2();
}

}  // namespace
