/*
 * Turns sorted work rows into display lines in one forward pass, handing each to a callback as
 * soon as it is complete. Nested loops over a shared index take a family, its items and their
 * company rows; item sums feed the family sums. Rows must arrive grouped by family and item, or a
 * group would be split and totalled twice.
 */
#include "virtualstock/GroupStockLines.h"

#include "common/Format.h"

namespace {

const QString kTotal = QStringLiteral("TOTAL");

// Fills columns 4 to 10, the last seven of the eleven. Only the text is rounded; the sums keep
// four decimals.
void SetValues(GroupStockLine& line, const Decimal (&values)[7])
{
    static const QString pattern = QStringLiteral("##,###,##0.000");
    for (int c = 0; c < 7; ++c)
        line.cells[kGroupFirstValueColumn + c] = FormatNumber(values[c], pattern);
}

}  // namespace

void WalkGroupStockLines(const std::vector<GroupStockRow>& work, const std::function<void(const GroupStockLine&)>& line)
{
    if (work.empty())
        return;
    const auto spacer = [&line] { line(GroupStockLine()); };
    spacer();
    size_t i = 0;
    while (i < work.size()) {
        // The reference stays in use until the family total, so the callback must not change
        // `work`.
        const GroupStockRow& first = work[i];
        Decimal familySums[7];
        {
            GroupStockLine heading;
            heading.kind = GroupLineKind::FamilyHeading;
            heading.cells[0] = WithoutTrailingBlanks(first.family);
            heading.cells[2] = WithoutTrailingBlanks(first.familyName);
            line(heading);
        }
        while (i < work.size() && work[i].family == first.family) {
            const QString& item = work[i].item;
            Decimal itemSums[7];
            int companies = 0;
            // The family is tested again because the next family may begin with the same item
            // code.
            for (; i < work.size() && work[i].family == first.family && work[i].item == item; ++i, ++companies) {
                const GroupStockRow& r = work[i];
                GroupStockLine company;
                company.kind = GroupLineKind::Company;
                company.cells[0] = WithoutTrailingBlanksView(r.item).toString();
                company.cells[1] = r.company;
                company.cells[2] = r.description;
                company.cells[3] = r.origin;
                SetValues(company, r.values);
                company.negativeBalance = r.values[6].isNegative();
                for (int c = 0; c < 7; ++c)
                    itemSums[c] += r.values[c];
                line(company);
            }
            if (companies > 1) {
                GroupStockLine total;
                total.kind = GroupLineKind::ItemTotal;
                total.cells[0] = item;
                total.cells[1] = kTotal;
                SetValues(total, itemSums);
                line(total);
            }
            for (int c = 0; c < 7; ++c)
                familySums[c] += itemSums[c];
            // The last item gets no spacer, so the family total follows it directly.
            if (i < work.size() && work[i].family == first.family)
                spacer();  // before the next item
        }
        GroupStockLine total;
        total.kind = GroupLineKind::FamilyTotal;
        total.cells[0] = first.family;
        total.cells[1] = kTotal;
        total.cells[2] = first.familyName;
        SetValues(total, familySums);
        line(total);
        spacer();  // after each family
    }
}
