// Exporting a result grid of 100,000 rows by 10 columns to a file, as "&Gera Arquivo"
// writes it (through a temporary file renamed into place): fixed width, fixed width
// without accents, and delimited.
#include "bench/Bench.h"
#include "dialogs/GridExport.h"
#include "platform/GridData.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

// Counts data rows only; the grid gets one more for the titles in row 0.
constexpr int kRows = 100000;
constexpr int kCols = 10;

void fillGrid(GridData& grid)
{
    grid.setCols(kCols);
    grid.setRows(kRows + 1);
    // Column 8 has width 0 but is filled like the others.
    const int widths[kCols] = {1215, 3000, 400, 1000, 900, 1215, 1215, 1215, 0, 1000};
    // Codes as the screens set them: titles centred, texts left, numbers right; the
    // last column left at 0, taking its class from row 1.
    const int bodyCodes[kCols] = {1, 1, 4, 1, 4, 7, 7, 7, 1, 0};
    for (int c = 0; c < kCols; ++c) {
        grid.setColWidth(c, widths[c]);
        grid.setTextMatrix(0, c, QStringLiteral("Título %1").arg(c));
        grid.setCellAlignmentAt(0, c, 4);
    }
    for (int r = 1; r <= kRows; ++r) {
        // Starting from 1000000 keeps every code at nine characters, from IT1000001 to IT1100000.
        grid.setTextMatrix(r, 0, QStringLiteral("IT%1").arg(1000000 + r));
        // The accents here and in the last column give the variant without accents something to
        // replace.
        grid.setTextMatrix(r, 1, QStringLiteral("Componente usinado em aço inox série %1").arg(r % 977));
        grid.setTextMatrix(r, 2, r % 2 ? QStringLiteral("PC") : QStringLiteral("KG"));
        grid.setTextMatrix(r, 3, QStringLiteral("FAM%1").arg(r % 300, 3, 10, QLatin1Char('0')));
        // Days stop at 28, so each date exists in any month: row 30 gives 03/07/2024.
        grid.setTextMatrix(r, 4, QStringLiteral("%1/%2/2024").arg(1 + r % 28, 2, 10, QLatin1Char('0')).arg(1 + r % 12, 2, 10, QLatin1Char('0')));
        // Decimals use a comma and no cell contains a semicolon, so the delimiter chosen in run()
        // never occurs inside a value.
        grid.setTextMatrix(r, 5, QStringLiteral("%1,250").arg(r % 50000));
        grid.setTextMatrix(r, 6, QStringLiteral("%1,50").arg(10 + r % 100));
        grid.setTextMatrix(r, 7, QStringLiteral("%1,75").arg(r * 3));
        grid.setTextMatrix(r, 8, QStringLiteral("%1").arg(r, 10, 10, QLatin1Char('0')));
        grid.setTextMatrix(r, 9, QStringLiteral("Situação %1").arg(r % 7));
        for (int c = 0; c < kCols; ++c)
            grid.setCellAlignmentAt(r, c, bodyCodes[c]);
    }
}

// Returns the size of the finished file, or 0 on failure. The steps stop at the first that fails;
// without a commit QSaveFile drops its temporary file and leaves an earlier export in place. The
// size is read after the commit, since only then does the target name hold the new content.
qint64 exportTo(const GridData& grid, const GridExportOptions& options)
{
    QSaveFile file(options.fileName);
    if (!file.open(QIODevice::WriteOnly) || !WriteGridExport(file, grid, nullptr, options) || !file.flush() ||
        !file.commit()) {
        std::printf("  the file could not be written\n");
        return 0;
    }
    return QFileInfo(options.fileName).size();
}

void run()
{
    // Filled once, outside the timing, and shared by the three variants, which only read it.
    GridData grid;
    fillGrid(grid);
    struct Variant {
        const char* name;
        bool withoutAccents, delimited;
    };
    const Variant variants[] = {
        {"fixed width", false, false},
        {"fixed width, without accents", true, false},
        {"delimited", false, true},
    };
    // Zero until the first variant has run; its time then becomes the base for the other two, so
    // fixed width must stay first in the list.
    double baseline = 0;
    for (const Variant& v : variants) {
        GridExportOptions options;
        options.withoutAccents = v.withoutAccents;
        options.delimited = v.delimited;
        options.delimiter = QStringLiteral(";");
        // Every round and variant replaces the same file, so its size is taken within the export
        // itself.
        options.fileName = Bench::scratchPath(QStringLiteral("export.txt"));
        qint64 bytes = 0;
        const double seconds = Bench::time([&] { bytes = exportTo(grid, options); });
        Bench::report(v.name, seconds, kRows, baseline);
        std::printf("    file of %.1f MB\n", double(bytes) / 1e6);
        if (baseline == 0)
            baseline = seconds;
    }
}

Bench::Registrar reg("export", run);

}  // namespace
