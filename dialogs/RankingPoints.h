#pragma once
// The points of the ranking graph, taken from a ranking's grid data: the first ten
// rows as they stand, each with its share of the period total, and one point "OUTRAS"
// adding up the shares of all further rows.
#include "common/Decimal.h"

#include <QList>
#include <QString>

class GridData;

// One point of the graph.
struct RankingPoint {
    QString name;   // the ranked key (column 0), the legend text
    QString label;  // the share as shown (column 5), or "OUTRAS"'s own
    Decimal value;  // the share (column 9)
};

// At most 11 points from a ranking grid (titles in row 0): rows 1 to 10 as they stand
// and "OUTRAS" for the rest, its label the sum as "##0.0" and " %". A share that does
// not read as a number counts 0, as the grid's numeric sort takes it.
QList<RankingPoint> TakeRankingPoints(const GridData& grid);
