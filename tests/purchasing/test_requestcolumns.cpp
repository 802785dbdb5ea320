// The column table both change-request lists build from the request's shared columns:
// their titles in order, and each dated column's hidden sort key after the shown ones.
// The lists' own tests sort and fill through it.
#include "platform/ui/FlexGrid.h"
#include "purchasing/ui/ChangeRequestParts.h"

#include <gtest/gtest.h>

namespace {

QStringList Titles(const RequestGridShape& shape)
{
    QStringList titles;
    for (const RequestTitle& t : shape.titles)
        titles << QString::fromUtf8(t.text);
    return titles;
}

TEST(RequestColumns, EachListShowsTheSharedColumnsAndKeysItsDatesAfterTheShownOnes)
{
    const RequestTitle observation{"Observação", FlexGrid::AlignLeftCenter};
    const struct {
        const char* list;
        RequestGridShape shape;
        QStringList titles;
        int columns;
        QList<std::pair<int, int>> keys;  // dated column → its key; every other column has none
    } cases[] = {
        {"requests to close",
         RequestGridShape({SharedRequestColumns(), {observation}}, {9, 10, 12}),
         {"Solicitação", "", "Tipo", "Ordem de Compra", "Linha", "Parc.", "Contratual (Orig)", "Contratual (Nova)", "",
          "Planejador", "Registro", "", "Observação"},
         17,
         {{0, 13}, {6, 14}, {7, 15}, {10, 16}}},
        {"requests of a unit",
         RequestGridShape({{{"", FlexGrid::AlignLeftCenter}, {"Comprador", FlexGrid::AlignLeftCenter}},
                           SharedRequestColumns(),
                           {{"Conclusão", FlexGrid::AlignCenterCenter, true}, {"", FlexGrid::AlignLeftCenter}, observation}},
                          {11, 12, 16}),
         {"", "Comprador", "Solicitação", "", "Tipo", "Ordem de Compra", "Linha", "Parc.", "Contratual (Orig)",
          "Contratual (Nova)", "", "Planejador", "Registro", "", "Conclusão", "", "Observação"},
         22,
         {{2, 17}, {8, 18}, {9, 19}, {12, 20}, {14, 21}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(Titles(c.shape), c.titles);
        EXPECT_EQ(c.shape.lastShown, c.titles.size() - 1);
        EXPECT_EQ(c.shape.columns, c.columns);
        for (int col = -1; col <= c.shape.lastShown + 1; ++col) {
            int key = -1;
            for (const auto& [dated, k] : c.keys)
                if (dated == col)
                    key = k;
            EXPECT_EQ(c.shape.keyOf(col), key) << "column " << col;
        }
    }
}

}  // namespace
