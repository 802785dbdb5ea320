#pragma once
// A printed page's layout read as a table: where each text stands, checked in one go.
//
//     ExpectLayout(lines, {{4, 1, "DATA BASE: 31/03/2024"},
//                          {10, 18, "PARAFUSO SEXTAVADO M8 X 20"}});
#include <QString>
#include <QStringList>

#include <initializer_list>

// A text where the report's layout puts it: the page's line (its index in the page's
// lines) and the column of its first character, counted from 1 as the layout counts.
struct Placed {
    qsizetype line;
    int column;
    QString text;
};

// Each text stands at its place: the line's characters from the column on, as many as
// the text has, are the text. A failure names the line and the column.
void ExpectLayout(const QStringList& lines, std::initializer_list<Placed> layout);
