/*
 * Turns a sorted row set into the grid's lines in a single forward pass, handing each to the
 * caller's sink as soon as it is built. WalkProjectedStockLines runs the statement and, when rows
 * came, lets LineWalk group them by family and then by item, with nothing stored but the running
 * totals. The grouping only compares neighbouring rows, so the statement must return them in
 * family, item and date order. The cells are views into the current row, locals or reused buffers,
 * so a sink must copy the text it wants to keep.
 */
#include "virtualstock/ProjectedStockLines.h"

#include "common/Format.h"
#include "platform/DbSession.h"

namespace {
const QString kQuantity = QStringLiteral("##,###,##0.000");
const QString kTotalCell = QStringLiteral("TOTAL");

// "DD/MM/YYYY" of a "YYYYMMDD" text, by its characters.
void AssignShownDate(QString& to, QStringView yyyymmdd)
{
    // The characters are regrouped without checking them as a date: "20240315" becomes "15", "03"
    // and "2024", joined as "15/03/2024".
    to.resize(0);
    to.append(yyyymmdd.mid(6, 2)).append(u'/').append(yyyymmdd.mid(4, 2)).append(u'/').append(yyyymmdd.left(4));
}

// Each method leaves the row set on the first row it has not used, and the next one goes on from
// there.
class LineWalk {
public:
    LineWalk(DbReader& rows, QStringView familyDescription, const ProjectedLineSink& sink)
        : r_(rows), c_(rows, familyDescription), sink_(sink)
    {
    }

    void run()
    {
        while (!r_.eof()) {
            // The codes as read: the loops compare them with the padded columns.
            const QString family = r_.text(c_.family);
            const QString familyCode = WithoutTrailingBlanks(family);
            const QString familyName = WithoutTrailingBlanks(r_.text(c_.familyDescription));
            ProjectedTotals familyTotals;
            ProjectedStockLine heading;
            heading.kind = ProjectedLineKind::FamilyHeading;
            heading.cells[ProjectedCol::Code] = familyCode;
            heading.cells[ProjectedCol::Description] = familyName;
            sink_(heading);
            // Each call to itemLines() uses at least one row, because it takes its item code from
            // the current row, so this loop moves on.
            while (!r_.eof() && r_.textView(c_.family) == family) {
                familyTotals.addItem(itemLines());
                // The columns can't be read past the last row, so the end is tested before the
                // family is compared.
                if (r_.eof())
                    break;
                // After a family's last item no spacer goes out, and its TOTAL line follows
                // directly.
                if (r_.textView(c_.family) == family)
                    spacer();  // before the next item
            }
            ProjectedStockLine total;
            total.kind = ProjectedLineKind::FamilyTotal;
            total.cells[ProjectedCol::Code] = family;
            total.cells[ProjectedCol::Date] = kTotalCell;
            total.cells[ProjectedCol::Description] = familyName;
            sendTotals(total, familyTotals);
            spacer();  // after each family
        }
    }

private:
    // An item's date lines and its TOTAL line; the row set is then on the next item.
    ProjectedTotals itemLines()
    {
        const QString item = r_.text(c_.item);
        ProjectedTotals totals;
        bool first = true;
        Decimal v[8];
        while (!r_.eof() && r_.textView(c_.item) == item) {
            // The eight slots follow the grid's columns: slot 0 is Previous (4), slots 1 to 6 the
            // movements (5 to 10), slot 7 Final (11).
            v[0] = ProjectedQuantity(r_, c_.previous);
            for (int i = 0; i < 6; ++i)
                v[i + 1] = ProjectedQuantity(r_, c_.movements[i]);
            v[7] = ProjectedQuantity(r_, c_.final_);
            ProjectedStockLine line;
            line.kind = ProjectedLineKind::Date;
            line.cells[ProjectedCol::Code] = WithoutTrailingBlanksView(r_.textView(c_.item));
            AssignShownDate(date_, r_.textView(c_.date));
            line.cells[ProjectedCol::Date] = date_;
            line.cells[ProjectedCol::Description] = WithoutTrailingBlanksView(r_.textView(c_.description));
            line.cells[ProjectedCol::Origin] = r_.textView(c_.origin);
            for (int i = 0; i < 8; ++i) {
                quantities_[size_t(i)] = FormatNumber(v[i], kQuantity);
                line.cells[size_t(ProjectedCol::Previous + i)] = quantities_[size_t(i)];
                line.negative[size_t(ProjectedCol::Previous + i)] = (i == 0 || i == 7) && v[i].isNegative();
            }
            // The sink must run before moveNext(), since the item, description and origin cells
            // still view the current row.
            sink_(line);
            totals.addDate(v, first);
            first = false;
            r_.moveNext();
        }
        ProjectedStockLine total;
        total.kind = ProjectedLineKind::ItemTotal;
        total.cells[ProjectedCol::Code] = item;
        total.cells[ProjectedCol::Date] = kTotalCell;
        sendTotals(total, totals);
        return totals;
    }

    // Only the opening balance of a total turns red when negative.
    void sendTotals(ProjectedStockLine& line, const ProjectedTotals& t)
    {
        for (int i = 0; i < 8; ++i) {
            quantities_[size_t(i)] = FormatNumber(t.values[i], kQuantity);
            line.cells[size_t(ProjectedCol::Previous + i)] = quantities_[size_t(i)];
        }
        line.negative[ProjectedCol::Previous] = t.values[0].isNegative();
        sink_(line);
    }

    void spacer() { sink_(ProjectedStockLine()); }

    DbReader& r_;
    ProjectedStockColumns c_;
    // Held by reference: the walk is a temporary that ends inside WalkProjectedStockLines, before
    // the caller's sink does.
    const ProjectedLineSink& sink_;
    QString date_;
    // The texts behind the quantity cells, overwritten by the next date or TOTAL line.
    std::array<QString, 8> quantities_;
};
}  // namespace

bool WalkProjectedStockLines(DbConnection& db, const QString& sql, QStringView familyDescription,
                             const ProjectedLineSink& line)
{
    DbReader rows = db.read(sql);
    // An empty row set ends here with the sink never called.
    if (rows.eof())
        return false;
    LineWalk(rows, familyDescription, line).run();
    return true;
}

bool ReadMaterialFamilyProjectedStock(DbConnection& db, const QString& company, const QString& unit,
                                      const MaterialFamilyFilters& filters, const QString& dialect,
                                      const ProjectedLineSink& line)
{
    return WalkProjectedStockLines(db, MaterialFamilyProjectedStockSql(company, unit, filters, dialect),
                                   u"DESCRICAOCOMC", line);
}
