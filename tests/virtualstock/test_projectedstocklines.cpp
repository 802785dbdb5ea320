// The family analyses' lines without a window: a family's heading, each item's date
// lines and TOTAL line with a spacer between items, the family's TOTAL line and a spacer,
// the figures and the cells that show red.
#include "tests/virtualstock/ProjectedStockFixture.h"
#include "virtualstock/ProjectedStockLines.h"

namespace {

// A line as "kind:cell|cell|...", the empty cells kept, then " !" and the red columns.
QString LineText(const ProjectedStockLine& line)
{
    static const char* const kinds[] = {"H", "D", "I", "F", "-"};
    QStringList cells;
    QStringList red;
    for (int c = 0; c < ProjectedCol::Count; ++c) {
        cells << line.cells[size_t(c)].toString();
        if (line.negative[size_t(c)])
            red << QString::number(c);
    }
    QString text = QString::fromLatin1(kinds[int(line.kind)]) + u':' + cells.join(u'|');
    while (text.endsWith(u'|'))
        text.chop(1);
    if (!red.isEmpty())
        text += QStringLiteral(" !") + red.join(u',');
    return text;
}

using ProjectedLines = ProjectedStockFixture;

TEST_F(ProjectedLines, EachFamilyAndItemCloseWithTheirTotals)
{
    MaterialFamilyFilters f;
    f.familyFrom = QString(10, u' ');
    f.familyTo = QString(10, u'Z');
    f.itemFrom = QString(16, u' ');
    f.itemTo = QString(16, u'Z');
    f.plannerFrom = QStringLiteral("  ");
    f.plannerTo = QStringLiteral("ZZ");
    f.originFrom = QStringLiteral(" ");
    f.originTo = QStringLiteral("Z");
    f.limit = QDate(2024, 4, 30);
    const struct {
        const char* name;
        QString familyFrom, familyTo;
        QStringList lines;
    } cases[] = {
        {"rolamentos",
         QStringLiteral("ROLAMENTO "),
         QStringLiteral("ROLAMENTO "),
         {"H:ROLAMENTO||Rolamentos",
          "D:ROL-001|01/04/2024|ROLAMENTO 6204-2Z|C|-2,000|2,000|1,000|0,000|0,000|0,000|0,000|1,000 !4",
          "I:ROL-001         |TOTAL|||-2,000|2,000|1,000|0,000|0,000|0,000|0,000|1,000 !4",
          "F:ROLAMENTO |TOTAL|Rolamentos||-2,000|2,000|1,000|0,000|0,000|0,000|0,000|1,000 !4", "-:"}},
        {"nothing in the range", QStringLiteral("X"), QStringLiteral("Y"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.familyFrom = c.familyFrom;
        f.familyTo = c.familyTo;
        QStringList lines;
        const bool any = ReadMaterialFamilyProjectedStock(SessionDatabase(), QStringLiteral("01"),
                                                          QStringLiteral("MATRIZ  "), f, DbDialect,
                                                          [&](const ProjectedStockLine& l) { lines << LineText(l); });
        EXPECT_EQ(any, !c.lines.isEmpty());
        EXPECT_EQ(lines, c.lines);
    }

    // Two items of one family: a spacer between them, none before the family's total,
    // and the family's total adding its items' totals; a negative final balance red on its
    // date line only.
    f.familyFrom = QStringLiteral("FIXADORES ");
    f.familyTo = QStringLiteral("FIXADORES ");
    f.itemTo = QStringLiteral("PAR-002         ");
    QStringList lines;
    ReadMaterialFamilyProjectedStock(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, DbDialect,
                                     [&](const ProjectedStockLine& l) { lines << LineText(l); });
    EXPECT_EQ(lines,
              QStringList({"H:FIXADORES||Parafusos e porcas",
                           "D:PAR-001|01/04/2024|PARAFUSO SEXTAVADO M8 X 20|C|0,000|100,000|0,000|0,000|0,000|-30,000|"
                           "0,000|70,000",
                           "D:PAR-001|05/04/2024|PARAFUSO SEXTAVADO M8 X 20|C|70,000|0,000|0,000|0,000|0,000|0,000|"
                           "-90,000|-20,000 !11",
                           "I:PAR-001         |TOTAL|||0,000|100,000|0,000|0,000|0,000|-30,000|-90,000|-20,000",
                           "-:",
                           "D:PAR-002|01/04/2024|PARAFUSO SEXTAVADO M8 X 30|C|0,000|-5,000|0,000|0,000|0,000|0,000|"
                           "0,000|-5,000 !11",
                           "D:PAR-002|02/04/2024|PARAFUSO SEXTAVADO M8 X 30|C|-5,000|0,000|0,000|10,000|0,000|0,000|"
                           "0,000|5,000 !4",
                           "I:PAR-002         |TOTAL|||0,000|-5,000|0,000|10,000|0,000|0,000|0,000|5,000",
                           "F:FIXADORES |TOTAL|Parafusos e porcas||0,000|95,000|0,000|10,000|0,000|-30,000|-90,000|"
                           "-15,000",
                           "-:"}));
}

}  // namespace
