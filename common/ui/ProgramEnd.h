#pragma once
// Ending the program from anywhere (a failed sign-in, a missing access row, an
// unexpected error). Tests install a handler that records the end instead.
#include <functional>

// The exit status of a run that ended because something failed: a start refused (the
// database, the access, a second copy), or an error whose box ends the program. A
// normal end is 0.
inline constexpr int kFailedRunStatus = 1;

// A normal end: the user closed the program.
void EndProgram();
// The end after a failure (its box already shown): as EndProgram, and the program's
// exit status becomes kFailedRunStatus.
void EndProgramAfterFailure();
// True once EndProgram ran in this run (start-up checks it before the event loop).
bool ProgramEnded();
// True once the program ended after a failure.
bool ProgramFailed();

namespace ProgramEndSeam {
void install(std::function<void()> handler);  // empty restores the real end
void reset();                                  // forget an earlier end (tests)
}  // namespace ProgramEndSeam
