#pragma once
// The cell alignments the administration screens' grids name column by column.
#include "platform/ui/FlexGrid.h"

constexpr int kLeft = FlexGrid::AlignLeftCenter;
constexpr int kCentre = FlexGrid::AlignCenterCenter;
