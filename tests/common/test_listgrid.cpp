// The list grid every maintenance screen shares: the fill from a statement (titles,
// rows, fitting, the capacity message, a failed read), and the sort a title click runs.
// Each screen's own tests keep what the screen adds (its columns, what a double click
// loads).
#include "common/ui/ListGrid.h"

#include "common/SessionValues.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ProgramEnd.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// A screen with its list grid, at the size it is shown in.
struct ListScreen {
    ListScreen()
    {
        window.setObjectName(QStringLiteral("frmTeste"));
        window.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        grid = new FlexGrid(&window);
        grid->setObjectName(QStringLiteral("grdconsulta"));
        grid->resize(700, 300);
    }
    QWidget window;
    FlexGrid* grid;
};

// Code, name and the hidden key "YYYYMMDD" of the day each family came in.
QStringList FamilyRow(const DbReader& r)
{
    return {r.text(0), r.text(1), r.text(2)};
}

const QString kFamilies = QStringLiteral(
    "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES"
    " ('F01', 'Fixadores metálicos', '20240110'), ('f02', 'Aços especiais', '20231231'),"
    " ('F03', 'Rolamentos e buchas de bronze sinterizado', '20240205')");
const QString kFamilySql =
    QStringLiteral("SELECT FAMILIA, DESCFAMILIA, DESCABREVFAM FROM VIEWDETALHEFMAT ORDER BY FAMILIA");

void Fill(ListScreen& s, const QString& sql)
{
    FillListGrid(
        &s.window, [&sql](const ListRowSink& sink) { return WalkListRows(SessionDatabase(), sql, FamilyRow, sink); }, 3,
                 {{QStringLiteral("Código"), FlexGrid::AlignCenterCenter, FlexGrid::AlignLeftCenter,
                   QStringLiteral("WWWW")},
                  {QStringLiteral("Descrição"), FlexGrid::AlignLeftCenter, FlexGrid::AlignLeftCenter, QString()}},
                 1);
}

QStringList Column(const FlexGrid& g, int col)
{
    QStringList texts;
    for (int r = 1; r < g.rows(); ++r)
        texts << g.textMatrix(r, col);
    return texts;
}

// The family codes of a grid's first column, without the blanks that pad them to
// their CHAR column's width where the database keeps them padded.
QStringList Codes(const FlexGrid& g)
{
    QStringList codes;
    for (QString c : Column(g, 0)) {
        while (c.endsWith(u' '))
            c.chop(1);
        codes << c;
    }
    return codes;
}

int Fitted(const ListScreen& s, const QString& text)
{
    return FlexGrid::textWidthTwips(QLatin1Char(' ') + text + QLatin1Char(' '), s.window.font());
}

class ListGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramEndSeam::reset();
        ProgramEndSeam::install([this] { ++ends; });
        db.exec(kFamilies);
    }
    void TearDown() override
    {
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
    }
    TestDb db;
    ScriptedBoxes boxes;
    int ends = 0;
};

TEST_F(ListGrid, FillsTitlesAndRowsFitsTheShownColumnsAndWidensOneToTheGridsWidth)
{
    ListScreen s;
    s.grid->setColWidth(0, 9999);  // a fill starts from width 0
    Fill(s, kFamilySql);
    FlexGrid& g = *s.grid;
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Código"));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Descrição"));
    EXPECT_EQ(g.textMatrix(0, 2), QString());
    EXPECT_EQ(Codes(g), (QStringList{"F01", "F03", "f02"}));
    EXPECT_EQ(Column(g, 2), (QStringList{"20240110", "20240205", "20231231"}));
    // The code column fits its width sample or its title, whichever is wider; the hidden key stays 0.
    EXPECT_EQ(g.colWidth(0), std::max(Fitted(s, QStringLiteral("WWWW")), Fitted(s, QStringLiteral("Código"))));
    EXPECT_EQ(g.colWidth(2), 0);
    // The description takes the room the code leaves, but for a margin.
    EXPECT_EQ(g.colWidth(0) + g.colWidth(1), FlexGrid::pixelsToTwips(g.width()) - 400);
    EXPECT_EQ(g.cellAlignmentAt(0, 0), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(2, 0), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.cellAlignmentAt(3, 1), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 0);
    EXPECT_TRUE(g.isEnabled());
    EXPECT_FALSE(g.isHidden());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ListGrid, ALongTextWidensItsColumnPastTheGridsWidth)
{
    db.exec(QStringLiteral("INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES ('F04', '") +
            QString(55, u'M') + QStringLiteral("', '20240301')"));
    ListScreen s;
    s.grid->resize(300, 200);
    Fill(s, kFamilySql);
    EXPECT_EQ(s.grid->colWidth(1), Fitted(s, QString(55, u'M')));
    EXPECT_GT(s.grid->colWidth(0) + s.grid->colWidth(1), FlexGrid::pixelsToTwips(s.grid->width()));
}

TEST_F(ListGrid, AnEmptyListHasOneEmptyRowAndAFullGridKeepsTheRowsReadAfterItsMessage)
{
    const struct {
        const char* what;
        QString sql;
        qint64 maxCells;
        QStringList codes;
        const char16_t* widest;  // of the code column: its title, or the width sample of a row
        QStringList messages;
    } cases[] = {
        {"empty", kFamilySql + QStringLiteral(" LIMIT 0"), 0, {""}, u"Código", {}},
        {"full", kFamilySql, 3 * 3, {"F01", "F03"}, u"WWWW",
         {"Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        ListScreen s;
        s.grid->setMaxCells(c.maxCells);
        Fill(s, c.sql);
        EXPECT_EQ(Codes(*s.grid), c.codes);
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(s.grid->fixedRows(), 1);
        EXPECT_EQ(s.grid->row(), 1);
        EXPECT_TRUE(s.grid->isEnabled());
        EXPECT_FALSE(s.grid->isHidden());
        // The rows shown are fitted.
        EXPECT_EQ(s.grid->colWidth(0), Fitted(s, QString::fromUtf16(c.widest)));
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(ListGrid, AFailedReadShowsTheErrorAndEndsTheProgramWithTheGridHidden)
{
    ListScreen s;
    Fill(s, QStringLiteral("SELECT FAMILIA FROM TABELA_QUE_NAO_EXISTE"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  ")));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s.grid->isHidden());
    EXPECT_FALSE(s.grid->isEnabled());
}

TEST_F(ListGrid, TitlesSortAsTextOrByTheHiddenDateKeyAndEverySortFlipsTheToggle)
{
    ListScreen s;
    Fill(s, kFamilySql);
    FlexGrid& g = *s.grid;
    const struct {
        int column;
        bool byNumber;
        bool toggle;
        QStringList codes;  // after the sort
    } cases[] = {
        {0, false, false, {"F03", "f02", "F01"}},  // text, toggle off: descending, case ignored
        {0, false, true, {"F01", "f02", "F03"}},   // text, toggle on: ascending
        {2, true, false, {"f02", "F01", "F03"}},   // date key, toggle off: ascending
        {2, true, true, {"F03", "F01", "f02"}},    // date key, toggle on: descending
        {1, false, false, {"F03", "F01", "f02"}},  // names descending: Rolamentos, Fixadores, Aços
    };
    for (const auto& c : cases) {
        bool toggle = c.toggle;
        SortListGrid(&g, c.column, c.byNumber, toggle);
        EXPECT_EQ(Codes(g), c.codes) << c.column << " " << c.byNumber << " " << c.toggle;
        EXPECT_EQ(toggle, !c.toggle);
    }
}

TEST_F(ListGrid, TheToggleThatAscendsFirstReversesAtEveryClickWhateverTheColumnHolds)
{
    ListScreen s;
    Fill(s, kFamilySql);
    FlexGrid& g = *s.grid;
    TitleSortToggle toggle;
    EXPECT_TRUE(toggle.nextAscending());
    const struct {
        int column;
        TitleSort keys;
        QStringList codes;  // after the click
    } clicks[] = {
        {0, TitleSort::Text, {"F01", "F03", "f02"}},     // ascending, case counted
        {0, TitleSort::Text, {"f02", "F03", "F01"}},     // the same title again: descending
        {2, TitleSort::Number, {"f02", "F01", "F03"}},   // another column goes on the one direction: ascending
        {0, TitleSort::Generic, {"F03", "f02", "F01"}},  // descending, case ignored
        {1, TitleSort::Generic, {"f02", "F01", "F03"}},  // names ascending: Aços, Fixadores, Rolamentos
        {2, TitleSort::Number, {"F03", "F01", "f02"}},   // date key descending
    };
    bool ascending = true;
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << (ascending ? " ascending" : " descending"));
        toggle.sort(&g, c.column, c.keys);
        EXPECT_EQ(Codes(g), c.codes);
        ascending = !ascending;
        EXPECT_EQ(toggle.nextAscending(), ascending);
    }
}

}  // namespace
