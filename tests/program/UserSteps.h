#pragma once
// The user's steps of the tests' build of the program (ProgramBoxes.h, --user-step).
#include <QStringList>

namespace UserSteps {
// Does the steps once the main window has shown and its activation has run, each as an
// event of its own once the program is at rest after the one before.
void doOnceStarted(const QStringList& steps);
}  // namespace UserSteps
