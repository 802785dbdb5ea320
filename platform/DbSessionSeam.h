#pragma once
// The test seam of the database session (platform/DbSession.h).
#include <QString>
#include <functional>

namespace DbSessionSeam {
// Called on every connection before each read, each statement, each transaction's
// start ("BEGIN") and each commit ("COMMIT"), with the text; an empty function removes
// it. A test stops the program between two steps of a write through it, as a kill or a
// power cut would (an exception thrown here leaves the step undone).
void beforeStep(std::function<void(const QString& step)> hook);
}  // namespace DbSessionSeam
