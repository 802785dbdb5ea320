#pragma once
// What the two sources of a generation run share of its mark: GenerationRunMark.cpp
// claims the item for a run and gives up the runs whose copy of the program has ended,
// OrderGeneration.cpp makes the run's writes, each with a write of its mark. What the
// screens and the other engines call of either is declared in planning/OrderGeneration.h.
#include "planning/OrderGeneration.h"
#include "platform/DbSession.h"

#include <QString>

namespace GenerationRunMark {

// The order of a work row or a mark that has none yet.
extern const QString kBlankOrder;

// Thrown by a write of a run whose mark another copy gave up: the run writes nothing more.
struct RunTakenOver {};

// The run's own mark, as this copy wrote it.
QString MarkOfRun(const GenerationRun& run);

// Taken first in every write of a run, in its transaction: the run's mark written again
// (with the run's origin once there is one). No row changed: the mark was given up and
// the write must not go in. The condition is the mark's own row, which a server checks
// again once a wait for it ends; the row then stays locked until the write commits, so a
// copy giving the run up meanwhile waits for it and then sees what it wrote.
void HoldRun(DbTransaction& t, const GenerationRun& run);

// Whether the run still holds its mark, read where the run writes nothing (a component
// that finds no allocation above, as when the run's orders were deleted once it was given
// up): a run given up must say so rather than what it failed to find.
void ReadRunStillHeld(GenerationRun& run);

// One statement of the run in a transaction of its own, with the run's mark.
void RunWrite(GenerationRun& run, const QString& sql);

// The user's pending work rows in the company and unit, of every item.
QString UserRows(const GenerationRun& run);

// The server's day, "YYYYMMDD", read in the connection's dialect.
QString ServerDay(DbConnection& db);

}  // namespace GenerationRunMark
