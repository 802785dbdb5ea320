#pragma once
// What the material statistics screens write alike: the text of an empty result.
#include <QString>

const QString kNoMovement = QStringLiteral("Sem movimento");
