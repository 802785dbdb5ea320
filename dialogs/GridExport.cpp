/*
 * Turns a grid into encoded lines, and the optional totals grid after it. For each grid the shown
 * columns are measured once, then each cell is classed by its alignment and appended to the line,
 * which is encoded and written as a whole. The first failed write stops the export, leaving the
 * earlier lines in the device.
 */
#include "dialogs/GridExport.h"

#include "common/Cp1252.h"
#include "common/SqlLiterals.h"
#include "platform/GridData.h"

#include <QBuffer>
#include <vector>

namespace {

enum class CellClass { Right, Spaced, Plain };

constexpr int kFirstRightCode = 6;

// Code 0 leaves the choice to the column: a body cell outside column 0 takes the side of
// rowOneCode, so 0 under a row-one code of 7 is right and under 1 is spaced.
CellClass classOf(int code, int row, int col, int rowOneCode, bool totalsGrid)
{
    if (code == 0) {
        if (row > 0 && col > 0)
            return rowOneCode >= kFirstRightCode ? CellClass::Right : CellClass::Spaced;
        return CellClass::Plain;
    }
    if (code >= kFirstRightCode)
        // The result grid's first title stays as it stands; the totals grid has no
        // such exception.
        return row == 0 && col == 0 && !totalsGrid ? CellClass::Plain : CellClass::Right;
    return col == 0 ? CellClass::Plain : CellClass::Spaced;
}

void appendField(QString& line, CellClass cls, QStringView text, int width, const GridExportOptions& options)
{
    // The stripped copy must outlive the view t taken from it below. Stripping comes before
    // measuring, so widths count the characters really written.
    const QString stripped = cls != CellClass::Plain && options.withoutAccents ? StripAccents(text.toString()) : QString();
    const QStringView t = cls != CellClass::Plain && options.withoutAccents ? QStringView(stripped) : text;
    if (options.delimited) {
        if (cls == CellClass::Spaced)
            line += u' ';
        line += t;
        line += options.delimiter;
        return;
    }
    // Never more than width, so the padding below cannot be negative.
    const qsizetype shown = qMin<qsizetype>(t.size(), width);
    if (cls == CellClass::Right) {
        // In a field of 6, "12" becomes four blanks and "12", and "12345678" becomes "345678".
        line.resize(line.size() + width - shown, u' ');
        line += t.right(shown);
        return;
    }
    // The blank comes on top of the width: a spaced field of 6 takes 7 characters in the line.
    if (cls == CellClass::Spaced)
        line += u' ';
    line += t.left(shown);
    line.resize(line.size() + width - shown, u' ');
}

// Empties the line for the next row even when the write fails. A partial write counts as a
// failure.
bool writeLine(QIODevice& out, QString& line)
{
    line += QStringLiteral("\r\n");
    const QByteArray bytes = Cp1252::encode(line);
    line.clear();
    return out.write(bytes) == bytes.size();
}

bool writeGrid(QIODevice& out, const GridData& grid, bool totalsGrid, const GridExportOptions& options)
{
    struct Column {
        int col;
        int width;       // characters of a fixed-width field
        int rowOneCode;  // decides the class of the body cells with code 0
    };
    std::vector<Column> columns;
    for (int c = 0; c < grid.cols(); ++c) {
        const int twips = grid.colWidth(c);
        // Hidden columns leave no field and no delimiter.
        if (twips <= 0)
            continue;
        // A column of 1500 twips gets 15 + 4 = 19 characters. A grid with only its title row has
        // no row 1 to ask, so 0 stands in.
        columns.push_back({c, twips / 100 + 4, grid.rows() > 1 ? grid.cellAlignmentAt(1, c) : 0});
    }
    QString line;
    for (int r = 0; r < grid.rows(); ++r) {
        for (const Column& column : columns) {
            const CellClass cls =
                classOf(grid.cellAlignmentAt(r, column.col), r, column.col, column.rowOneCode, totalsGrid);
            appendField(line, cls, grid.text(r, column.col), column.width, options);
        }
        if (!writeLine(out, line))
            return false;
    }
    return true;
}

}  // namespace

bool WriteGridExport(QIODevice& out, const GridData& grid, const GridData* totals, const GridExportOptions& options)
{
    QString line;
    if (options.delimited && options.fileName.toUpper().contains(QStringLiteral(".CSV"))) {
        line = QStringLiteral("sep=") + options.delimiter;
        if (!writeLine(out, line))
            return false;
    }
    if (!writeGrid(out, grid, false, options))
        return false;
    if (!totals)
        return true;
    line = QStringLiteral("  ");
    // The totals grid measures its own columns, so its fields need not line up with those above.
    return writeLine(out, line) && writeGrid(out, *totals, true, options);
}

QByteArray GridExportBytes(const GridData& grid, const GridData* totals, const GridExportOptions& options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes, which is complete when the export returns.
    buffer.open(QIODevice::WriteOnly);
    WriteGridExport(buffer, grid, totals, options);
    return bytes;
}
