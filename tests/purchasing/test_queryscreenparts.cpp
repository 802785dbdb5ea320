// The pieces the purchasing query screens share: the guarded fill of a result grid, the
// column-title lines of a report and a filter option's query run again.
#include "common/ui/Screen.h"
#include "platform/AppError.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "tests/support/SignedInFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Checks three helpers by table: a guarded grid fill, the building of a title line, and the choice
// between querying again and moving the focus. Each test walks its rows, calls the helper with
// small lambdas that record what ran, and compares the recorded state with the row. The fill and
// requery tests use the signed-in fixture, because they read the message boxes and program ends it
// counts and show a real screen; the title test needs no session.
class QueryParts : public SignedInFixture {};

TEST_F(QueryParts, AGridFillKeepsItsRowsOnAFullGridPassesOverNoRecordAndEndsOnAnyOtherError)
{
    struct Case {
        const char* name;
        int error;  // 0: the fill runs through
        bool carriesOn;
        bool outputOn;
        const char* message;
        int ends;
    };
    const Case cases[] = {
        {"filled", 0, true, false, nullptr, 0},
        {"full grid", ErrNo::OutOfMemory, true, true,
         "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros", 0},
        {"no current record", ErrNo::NoCurrentRecord, true, false, nullptr, 0},
        {"locked", 3158, false, false, nullptr, 1},
    };
    for (const Case& c : cases) {
        boxes.clear();
        ends = 0;
        QPushButton print, exportFile;
        print.setEnabled(false);
        exportFile.setEnabled(false);
        bool filled = false;
        // Starts at -1 so that "never ran" differs from "ran before the end", which stores 0. Had
        // the callback run after the end was counted, it would store 1.
        int endsBefore = -1;  // the program's ends counted when `beforeEnd` ran
        const bool carriesOn = RunGridFill(
            [&] {
                if (c.error)
                    throw AppError(c.error, QStringLiteral("fill"));
                filled = true;
            },
            &print, &exportFile, [&] { endsBefore = ends; });
        EXPECT_EQ(carriesOn, c.carriesOn) << c.name;
        EXPECT_EQ(filled, c.error == 0) << c.name;
        EXPECT_EQ(print.isEnabled(), c.outputOn) << c.name;
        EXPECT_EQ(exportFile.isEnabled(), c.outputOn) << c.name;
        // What runs before the end runs only when the program ends, and before it.
        EXPECT_EQ(endsBefore, c.ends ? 0 : -1) << c.name;
        EXPECT_EQ(ends, c.ends) << c.name;
        if (c.message) {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)}) << c.name;
            EXPECT_EQ(boxes.last().icon(), Mb::OkOnly) << c.name;
        } else if (!c.ends) {
            EXPECT_EQ(boxes.count(), 0) << c.name;
        }
    }
}

// Columns count from 1 and gaps are filled with blanks. "(ORIGINAL)" at 56 follows 55 blanks and
// fills columns 56 to 65, so "(NOVA)" at 69 comes after three more. No blanks follow the last
// text, and an empty list gives an empty line.
TEST(QueryReportTitles, EachTextStandsAtItsColumnAndTheLineEndsWithTheLastOne)
{
    struct Case {
        std::initializer_list<std::pair<int, const char*>> texts;
        QString line;
    };
    const Case cases[] = {
        {{}, QString()},
        {{{1, "OC"}}, QStringLiteral("OC")},
        {{{56, "(ORIGINAL)"}, {69, "(NOVA)"}}, QString(55, u' ') + QStringLiteral("(ORIGINAL)   (NOVA)")},
        // An accented letter is one column.
        {{{1, "SOLICITAÇÃO"}, {13, "T"}}, QStringLiteral("SOLICITAÇÃO T")},
        // A later text over an earlier one overwrites it and keeps what sticks out.
        {{{5, "ABCDE"}, {3, "XY"}}, QStringLiteral("  XYABCDE")},
        {{{1, "ABCDEF"}, {3, "XY"}}, QStringLiteral("ABXYEF")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleLine(c.texts), c.line) << c.line.toStdString();
}

// The order of the decision matters: while checks replay nothing happens at all, otherwise an
// enabled print button means the query runs again, and only without rows does the focus go to the
// given box. A null box is allowed and leaves the focus alone.
TEST_F(QueryParts, AChangedOptionRunsAQueryWithRowsAgainOrMovesTheFocus)
{
    struct Case {
        const char* name;
        bool validating;
        bool rowsShown;  // "&Imprimir" on
        bool withFocus;
        bool queried;
        bool focused;
    };
    const Case cases[] = {
        {"rows on the grid", false, true, true, true, false},
        {"no rows yet", false, false, true, false, true},
        {"no rows, no focus to move", false, false, false, false, false},
        {"checks replaying", true, true, true, false, false},
        {"checks replaying, no rows", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        auto* screen = showOwned(new Screen(QStringLiteral("frmTest")));
        auto* layout = new QVBoxLayout(screen);
        auto* print = new QPushButton(QStringLiteral("&Imprimir"), screen);
        auto* other = new QLineEdit(screen);
        auto* first = new QLineEdit(screen);
        layout->addWidget(print);
        layout->addWidget(other);
        layout->addWidget(first);
        print->setEnabled(c.rowsShown);
        // The focus starts on a box that is not the target, so both a move and the lack of one can
        // be seen afterwards.
        other->setFocus();
        QCoreApplication::processEvents();
        screen->setValidationMode(c.validating ? QStringLiteral("V") : QString());
        int queries = 0;
        RequeryOrFocus(screen, print, [&] { ++queries; }, c.withFocus ? first : nullptr);
        QCoreApplication::processEvents();
        EXPECT_EQ(queries, c.queried ? 1 : 0) << c.name;
        EXPECT_EQ(first->hasFocus(), c.focused) << c.name;
        EXPECT_EQ(other->hasFocus(), !c.focused) << c.name;
        deleteOwned();
    }
}

}  // namespace
