/*
 * Turns what a screen prints, exports or shows in a grid into strings a test can compare. Printing
 * and exporting go through installed answers and a fixed clock, which stay in force until
 * releaseOutputs() resets them. An export runs in order: the file answer is installed, the button
 * clicked, the visible dialog found, its file written and read back.
 */
#include "tests/support/ScreenOutput.h"

#include "tests/support/UserInput.h"

#include <QApplication>
#include <QFile>
#include <QTest>

void ScreenOutput::answerPrinterAt(const QDateTime& printedAt, const QString& pdf, int orientation)
{
    Clock::fix(printedAt);
    PrintSeam::clearPages();
    // Both values are captured by copy, so the answer still holds when the screen prints after
    // this call has returned.
    PrintSeam::install([pdf, orientation](const PrintDialog&) {
        PrintSeam::Answer answer;
        answer.pdfFile = pdf;
        answer.orientation = orientation;
        return answer;
    });
}

int ScreenOutput::lineStarting(const QStringList& lines, const QString& text)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(text))
            return i;
    return -1;
}

frmTabExpGrid* ScreenOutput::openExport(QPushButton* geraArq, const QString& path)
{
    ExportFileSeam::install([path](const ExportFileSeam::Request&) { return std::optional<QString>(path); });
    click(geraArq);
    frmTabExpGrid* dialog = nullptr;
    // Hidden dialogs are passed over; with several visible, the last one found wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<frmTabExpGrid*>(w); found && found->isVisible())
            dialog = found;
    if (dialog)
        QTest::mouseDClick(dialog->txtArqLog, Qt::LeftButton);
    return dialog;
}

std::optional<QString> ScreenOutput::writtenText(frmTabExpGrid* dialog, const QString& path)
{
    QTest::mouseClick(dialog->cmdIncluir, Qt::LeftButton);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(file.readAll());
}

QStringList ScreenOutput::written(frmTabExpGrid* dialog, const QString& path)
{
    // An unreadable file and an empty one both give no lines. Blank lines drop out, so
    // "a\r\n\r\nb\r\n" gives "a" at 0 and "b" at 1.
    return writtenText(dialog, path).value_or(QString()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList ScreenOutput::exportFrom(QPushButton* geraArq)
{
    const QString path = dir.filePath(QStringLiteral("consulta.txt"));
    // A file left by an earlier export would otherwise pass for this one's result.
    QFile::remove(path);
    frmTabExpGrid* dialog = openExport(geraArq, path);
    return dialog ? written(dialog, path) : QStringList();
}

QStringList ScreenOutput::row(const FlexGrid& grid, int r, int columns)
{
    QStringList cells;
    for (int c = 0; c < columns; ++c)
        cells << grid.textMatrix(r, c).trimmed();
    return cells;
}

QStringList ScreenOutput::trimmedColumn(const FlexGrid& grid, int col, int fromRow)
{
    QStringList cells;
    for (int r = fromRow; r < grid.rows(); ++r)
        cells << grid.textMatrix(r, col).trimmed();
    return cells;
}

void ScreenOutput::releaseOutputs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmTabExpGrid*>(w))
            delete w;
    PrintSeam::install({});
    PrintSeam::clearPages();
    ExportFileSeam::install({});
    Clock::fix(QDateTime());
}
