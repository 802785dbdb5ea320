#pragma once
// Ending the program from anywhere (a failed sign-in, a missing access row, an
// unexpected error). Tests install a handler that records the end instead.
#include <functional>

void EndProgram();
// True once EndProgram ran in this run (start-up checks it before the event loop).
bool ProgramEnded();

namespace ProgramEndSeam {
void install(std::function<void()> handler);  // empty restores the real end
void reset();                                  // forget an earlier end (tests)
}  // namespace ProgramEndSeam
