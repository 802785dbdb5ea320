/*
 * Turns the data rows of a ranking grid into graph points in one pass, folding what lies beyond
 * the tenth row into a single last point.
 */
#include "dialogs/RankingPoints.h"

#include "common/Format.h"
#include "platform/GridData.h"

namespace {

constexpr int kRankedPoints = 10;  // the rest goes into "OUTRAS"
constexpr int kKeyColumn = 0;
constexpr int kShareTextColumn = 5;
constexpr int kShareColumn = 9;

Decimal shareOf(const QString& text) { return Decimal::fromWorkstationText(text).value_or(Decimal()); }

}  // namespace

QList<RankingPoint> TakeRankingPoints(const GridData& grid)
{
    QList<RankingPoint> points;
    for (int r = 1; r < grid.rows(); ++r) {
        const Decimal share = shareOf(grid.textMatrix(r, kShareColumn));
        if (r <= kRankedPoints) {
            points.append({grid.textMatrix(r, kKeyColumn), grid.textMatrix(r, kShareTextColumn), share});
            continue;
        }
        // Row 11 is the first to get here and finds 10 points, so it adds the collecting point;
        // from row 12 on there are 11 and the shares only add to it.
        if (points.size() == kRankedPoints)
            points.append({QStringLiteral("OUTRAS"), QString(), Decimal()});
        points.last().value += share;
    }
    if (points.size() > kRankedPoints)
        points.last().label = FormatNumber(points.last().value, QStringLiteral("##0.0")) + QStringLiteral(" %");
    return points;
}
