#pragma once
// What the material statistics screens write alike: the text of an empty result, the
// alignment codes of their grid cells and a short way to a UTF-8 text.
#include <QString>

const QString kNoMovement = QStringLiteral("Sem movimento");

// Alignment codes of the grid cells.
constexpr int kLeft = 1;
constexpr int kCentre = 4;
constexpr int kRightTop = 6;
constexpr int kRight = 7;

inline QString U(const char* utf8) { return QString::fromUtf8(utf8); }
