#pragma once
// The cell alignments the freight screens' grids and reports name column by column,
// short so that a table of columns reads one column to a line.
#include "platform/ui/FlexGrid.h"

constexpr int L = FlexGrid::AlignLeftCenter;
constexpr int C = FlexGrid::AlignCenterCenter;
constexpr int RT = FlexGrid::AlignRightTop;
constexpr int R = FlexGrid::AlignRightCenter;
