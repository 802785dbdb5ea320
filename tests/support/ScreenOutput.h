#pragma once
// What a screen hands on, as the tests read it: the printer answered at a fixed moment
// with the pages kept as text, a printed line read by its columns, the export dialog
// driven to a file in the test's own folder, a grid's cells. A fixture takes it beside
// its session fixture and calls releaseOutputs() when it tears down.
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"

#include <QDateTime>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

class ScreenOutput {
protected:
    // The clock stands at `printedAt` and the printer answers as a PDF printer, landscape
    // unless asked otherwise; the pages are kept as text, and also painted into `pdf`
    // when given.
    static void answerPrinterAt(const QDateTime& printedAt, const QString& pdf = QString(),
                                int orientation = PrintOrientation::Landscape);
    // The `width` characters of a printed line from `column` on, counted from 1 as the
    // report's layout counts them.
    static QString at(const QString& line, int column, int width) { return line.mid(column - 1, width); }
    // The first of a page's lines that starts with `text`, or -1.
    static int lineStarting(const QStringList& lines, const QString& text);

    // "&Gera Arq." with the export dialog answered: the file dialog names `path` and the
    // user takes the name with a double click. The dialog, or null when none showed.
    static frmTabExpGrid* openExport(QPushButton* geraArq, const QString& path);
    // "&Gera Arquivo" in that dialog; the file's text, or nothing when no file can be
    // read there.
    static std::optional<QString> writtenText(frmTabExpGrid* dialog, const QString& path);
    // The same, as the file's non-empty lines.
    static QStringList written(frmTabExpGrid* dialog, const QString& path);
    // The whole export to "consulta.txt" of the test's folder; the file's lines, none
    // when no dialog showed or nothing was written.
    QStringList exportFrom(QPushButton* geraArq);

    // A grid row's first `columns` cells, blank-trimmed.
    static QStringList row(const FlexGrid& grid, int r, int columns);
    // A grid column's cells from `fromRow` down, blank-trimmed.
    static QStringList trimmedColumn(const FlexGrid& grid, int col, int fromRow = 1);

    // The printer, the export file dialog and the clock as they were; export dialogs a
    // test left open deleted.
    static void releaseOutputs();

    QTemporaryDir dir;
};
