// The pieces the purchasing query screens share: the guarded fill of a result grid and
// the column-title lines of a report.
#include "platform/AppError.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "tests/stockparams/PlannerFixture.h"

#include <QPushButton>

namespace {

class QueryParts : public PlannerFixture {};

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

}  // namespace
