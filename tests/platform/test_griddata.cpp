// The grid's data on its own: filled, formatted, merged and sorted without a window,
// and a view that takes a fill made apart from it.
#include "platform/AppError.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList columnOf(const GridData& d, int col)
{
    QStringList out;
    for (int r = d.fixedRows(); r < d.rows(); ++r)
        out << d.textMatrix(r, col);
    return out;
}

TEST(GridData, FillsFromViewsAndSortsWithoutAWindow)
{
    GridData d;
    d.setCols(3);
    d.setRows(1);
    d.reserve(4, 64);
    const QString source = QStringLiteral("B-2|10,5|Chapa|A-1|2,25|Tubo|C-3|100|Barra");
    const QList<QStringView> parts = QStringView(source).split(u'|');
    for (int i = 0; i < parts.size(); i += 3) {
        const int row = d.addRow({parts[i], parts[i + 1], parts[i + 2]});
        EXPECT_EQ(row, d.rows() - 1);
    }
    d.setCellFontBoldAt(1, 2, true);
    d.setCellForeColorAt(1, 2, GridData::rgbFromBgr(0x0000C0));  // red as an &HBBGGRR number
    d.setCellAlignmentAt(3, 1, GridData::AlignRightCenter);
    d.setCellFontUnderlineAt(2, 2, true);

    d.sort(1, GridData::SortNumericDescending);
    EXPECT_EQ(columnOf(d, 1), (QStringList{"100", "10,5", "2,25"}));
    EXPECT_EQ(columnOf(d, 2), (QStringList{"Barra", "Chapa", "Tubo"}));
    // Formats travel with their rows.
    EXPECT_TRUE(d.cellFontBoldAt(2, 2));
    EXPECT_EQ(d.cellForeColorAt(2, 2), 0xC00000u);
    EXPECT_EQ(d.cellAlignmentAt(1, 1), GridData::AlignRightCenter);
    EXPECT_EQ(d.cellForeColorAt(1, 2), GridData::kForeColor);
    EXPECT_TRUE(d.cellFontUnderlineAt(3, 2));
    EXPECT_FALSE(d.cellFontUnderlineAt(2, 2));
    EXPECT_FALSE(d.cellFontUnderlineAt(1, 2));
    d.setCellFontUnderlineAt(3, 2, false);
    EXPECT_FALSE(d.cellFontUnderlineAt(3, 2));
    EXPECT_EQ(d.cellBackColorAt(0, 2), GridData::kBackColorFixed);
    EXPECT_EQ(d.cellBackColorAt(1, 2), GridData::kBackColor);

    // Extra texts are dropped, out-of-range cells raise 381.
    d.addRow({u"X", u"1", u"Y", u"dropped"});
    EXPECT_EQ(d.textMatrix(4, 2), QStringLiteral("Y"));
    try {
        d.text(5, 0);
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), GridData::kSubscriptOutOfRange);
    }
}

// A query run again empties its grid to the title row and fills it anew: the texts of
// the rows that went are the pool's garbage, compacted away while the new rows come,
// and never show again in a row the grid grows into.
TEST(GridData, AGridEmptiedAndFilledAgainHoldsOnlyItsNewTexts)
{
    GridData d;
    d.setCols(2);
    d.setRows(1);
    d.setTextMatrix(0, 0, u"Título");
    const QString wide(100, u'x');
    for (int r = 0; r < 2000; ++r)
        d.addRow({wide, QString::number(r)});
    for (int round = 0; round < 2; ++round) {
        d.setRows(1);
        for (int r = 0; r < 2000; ++r)
            d.addRow({QString::number(r + round), u"y"});
        EXPECT_EQ(d.textMatrix(0, 0), QStringLiteral("Título"));
        EXPECT_EQ(d.textMatrix(1, 0), QString::number(round));
        EXPECT_EQ(d.textMatrix(2000, 0), QString::number(1999 + round));
        EXPECT_EQ(d.textMatrix(2000, 1), QStringLiteral("y"));
    }
    d.setRows(3);
    d.setRows(5);
    const QStringList rows = {d.textMatrix(1, 0), d.textMatrix(2, 0), d.textMatrix(3, 0), d.textMatrix(4, 0),
                              d.textMatrix(3, 1), d.textMatrix(4, 1)};
    EXPECT_EQ(rows, (QStringList{"1", "2", "", "", "", ""}));
}

TEST(GridData, FormatStringTakesTheTitleWidthsItIsGiven)
{
    GridData d;
    d.setFormatString(QStringLiteral("<Código|^Nome|>Qtde"), [](QStringView title) { return int(title.size()) * 100; });
    EXPECT_EQ(d.cols(), 3);
    EXPECT_EQ(d.textMatrix(0, 0), QStringLiteral("Código"));
    EXPECT_EQ(d.colWidth(0), 600);
    EXPECT_EQ(d.colWidth(2), 400);
    EXPECT_EQ(d.colAlignment(1), GridData::AlignCenterCenter);
    // A column fitted once after its fill: the widest body text.
    d.addRow({u"IT-1", u"Chapa", u"1"});
    d.addRow({u"IT-22", u"", u"100"});
    const auto chars = [](QStringView t) { return int(t.size()) * 100; };
    EXPECT_EQ(d.widestText(0, chars, 1), 500);
    EXPECT_EQ(d.widestText(0, chars), 600);  // the title counts from row 0
    EXPECT_EQ(d.widestText(1, chars, 1), 500);
    // A cell without a code of its own lines up by its column.
    EXPECT_EQ(d.cellAlignmentAt(1, 2), 0);
    EXPECT_EQ(d.effectiveAlignment(1, 2), GridData::AlignRightCenter);
}

TEST(GridData, MergingDependsOnTheModeAndTheFlags)
{
    GridData d;
    d.setCols(3);
    d.setRows(3);
    for (int c = 0; c < 3; ++c) {
        d.setTextMatrix(0, c, QStringLiteral("Saldo"));
        d.setTextMatrix(1, c, c < 2 ? QStringLiteral("A") : QStringLiteral("B"));
        d.setTextMatrix(2, c, QStringLiteral("A"));
    }
    d.setMergeRow(1, true);
    d.setMergeRow(2, true);
    d.setMergeCol(0, true);
    EXPECT_FALSE(d.joinsLeft(1, 1, 0));  // MergeNever
    d.setMergeCells(GridData::MergeFree);
    EXPECT_TRUE(d.joinsLeft(1, 1, 0));
    EXPECT_FALSE(d.joinsLeft(1, 2, 1));  // "B" beside "A"
    EXPECT_TRUE(d.joinsUp(2, 1, 0));
    EXPECT_FALSE(d.joinsUp(2, 1, 1));    // column 1 does not merge
    // Restricted to rows: row 2 merges only where every row above merged too, and
    // row 0 does not merge.
    d.setMergeCells(GridData::MergeRestrictRows);
    EXPECT_FALSE(d.joinsLeft(2, 1, 0));
    d.setMergeRow(0, true);
    EXPECT_TRUE(d.joinsLeft(2, 1, 0));
    EXPECT_FALSE(d.joinsLeft(2, 2, 1));
}

TEST(GridData, AViewShowsADataFillAndKeepsItsCurrentCellInside)
{
    FlexGrid g;
    g.resize(400, 200);
    g.setCols(2);
    g.setRows(20);
    g.setRow(15);
    g.setCol(1);

    GridData fill;
    fill.setCols(4);
    fill.setRows(1);
    for (int r = 0; r < 5; ++r)
        fill.addRow({QStringLiteral("r%1").arg(r), u"x"});
    fill.setColWidth(3, 0);
    g.setData(std::move(fill));
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(g.cols(), 4);
    EXPECT_EQ(g.row(), 5);
    EXPECT_EQ(g.textMatrix(5, 0), QStringLiteral("r4"));
    EXPECT_EQ(g.colWidth(3), 0);

    // Writing the data in place: the view catches up when asked for its geometry.
    GridData& d = g.editData();
    d.setRows(3);
    d.setTextMatrix(2, 1, QStringLiteral("novo"));
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_FALSE(g.cellRect(2, 1).isEmpty());
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.text(), QStringLiteral("novo"));
}

}  // namespace
