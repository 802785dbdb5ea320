#pragma once
// The tree's sources as the compiler reads them, for the tests that scan them for a rule
// the code keeps (statements run only by the engines, file-local names unique in a unit).
#include <QString>

// The text with its comments and the insides of its string and character literals
// blanked (line breaks kept, so line numbers stay): what is left is the code.
QString CodeOnly(const QString& text);

// The line (from 1) of position `at` in `text`.
int LineAt(const QString& text, qsizetype at);
