#pragma once
// The tree's sources as the compiler reads them, for the tests that scan them for a rule
// the code keeps (statements run only by the engines, file-local names unique in a unit).
#include <QString>
#include <functional>

// The text with its comments and the insides of its string and character literals
// blanked (line breaks kept, so line numbers stay): what is left is the code.
QString CodeOnly(const QString& text);

// The line (from 1) of position `at` in `text`.
int LineAt(const QString& text, qsizetype at);

// Hands each of the program's own sources (`*.cpp` and `*.h` below the tree's top,
// neither the tests', the benchmark's nor a build folder's) that `wanted` takes by its
// path from the top to `scan`, with its text. A source that cannot be read fails the
// test. Gives how many were handed.
int ScanProgramSources(const std::function<bool(const QString& path)>& wanted,
                       const std::function<void(const QString& path, const QString& text)>& scan);
