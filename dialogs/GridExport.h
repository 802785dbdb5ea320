#pragma once
// The layout of the grid export file: one line per grid row, the titles first, each
// shown column either in a fixed-width field that follows its width on screen or
// followed by a one-character delimiter; the totals grid of the screens that have one
// below a line of two blanks. Windows-1252 text, every line ended by CR LF.
//
// A cell's justification and its leading blank come from its alignment code:
//   right  - code 6 or more (9, general, included), or a body cell with code 0 whose
//            column has code 6 or more in row 1;
//   spaced - code 1 to 5 outside column 0, or a body cell with code 0 whose column has
//            a code below 6 in row 1;
//   plain  - code 1 to 5 in column 0, or code 0 in the title row or column 0; and the
//            first title of the result grid whatever its code.
// Right and spaced texts lose their accents when asked; plain texts are written as
// they stand. In a field of w = twips / 100 + 4 characters a right text keeps its last
// w characters after blanks, a spaced one is a blank and its first w characters
// followed by blanks, a plain one its first w characters followed by blanks.
#include <QByteArray>
#include <QString>

class GridData;
class QIODevice;

struct GridExportOptions {
    bool withoutAccents = false;  // "Texto sem acentos"
    bool delimited = false;       // "Campos delimitados"
    QString delimiter;            // written after every cell of the delimited form
    // The whole path of the file: a delimited file whose path holds ".CSV" in any case
    // starts with "sep=" and the delimiter, so that spreadsheets split the fields.
    QString fileName;
};

// Writes the file's lines to `out` row by row; `totals` may be null. False when a write
// failed.
bool WriteGridExport(QIODevice& out, const GridData& grid, const GridData* totals, const GridExportOptions& options);
// The same bytes in memory.
QByteArray GridExportBytes(const GridData& grid, const GridData* totals, const GridExportOptions& options);
