#include "common/ui/GridRoutines.h"

#include "common/ui/ActiveWindow.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"

#include <QPointer>
#include <QScopeGuard>
#include <limits>
#include <optional>

const QString kGridFullNarrowSearch = QStringLiteral(
    "Informação selecionada excede a capacidade da consulta, delimite a seleção através dos parâmetros");
const QString kGridFullPartial =
    QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a informação");

namespace {

FlexGrid* windowGrid(int gridNumber, QWidget* window)
{
    return RequireChild<FlexGrid>(window, gridNumber == 1 ? QStringLiteral("grdconsulta") : QStringLiteral("grdconsultaT"));
}

void clearWidths(FlexGrid* grid, int count)
{
    for (int c = 0; c < count; ++c)
        grid->setColWidth(c, 0);
}

// A fill fits every title and cell it shows, so the grid and a meter of the window's
// font are found once per window and grid, not per cell.
struct FitTarget {
    QPointer<QWidget> window;
    int gridNumber = 0;
    QPointer<FlexGrid> grid;
    std::optional<TextWidthMeter> meter;
};

FitTarget& fitTarget(int gridNumber, QWidget* window)
{
    // Kept to the end of the run: Qt font objects must not outlive the application
    // object, which a static would.
    static FitTarget& t = *new FitTarget;
    if (!window)
        windowGrid(gridNumber, window);  // raises the missing-control error
    const QString name = gridNumber == 1 ? QStringLiteral("grdconsulta") : QStringLiteral("grdconsultaT");
    if (t.window != window || t.gridNumber != gridNumber || !t.grid || t.grid->objectName() != name ||
        !window->isAncestorOf(t.grid)) {
        t.window = window;
        t.gridNumber = gridNumber;
        t.grid = windowGrid(gridNumber, window);
    }
    if (!t.meter || t.meter->font() != window->font())
        t.meter.emplace(window->font());
    return t;
}

void fitCell(FitTarget& t, int row, int col, int alignment, const QString& text)
{
    FlexGrid* grid = t.grid;
    const int needed = t.meter->paddedTwips(text);
    if (grid->colWidth(col) < needed)
        grid->setColWidth(col, needed);
    grid->setCol(col);
    grid->setRow(row);
    grid->setCellAlignment(alignment);
}

}  // namespace

void ClearGridColWidths(int count) { clearWidths(windowGrid(1, ActiveWindow()), count); }

void ClearGridTColWidths(int count) { clearWidths(windowGrid(2, ActiveWindow()), count); }

void ClearFormGridColWidths(int gridNumber, QWidget* window, int count)
{
    clearWidths(windowGrid(gridNumber, window), count);
}

void FitGridCell(int row, int col, int alignment, const QString& text)
{
    fitCell(fitTarget(1, ActiveWindow()), row, col, alignment, text);
}

void FitActiveFormGridCell(int gridNumber, int row, int col, int alignment, const QString& text)
{
    fitCell(fitTarget(gridNumber, ActiveWindow()), row, col, alignment, text);
}

void FitFormGridCell(int gridNumber, QWidget* window, int row, int col, int alignment, const QString& text)
{
    fitCell(fitTarget(gridNumber, window), row, col, alignment, text);
}

GridFitter::GridFitter(int gridNumber, QWidget* window)
    : grid_(windowGrid(gridNumber, window)),
      data_(grid_->editData()),
      meter_(window->font()),
      showAtRow_(gridNumber == 1 ? kFirstRowsShown : std::numeric_limits<int>::max())
{
}

GridFitter::~GridFitter()
{
    // Also while an error (a full grid) unwinds the fill: the rows read so far stay
    // and are fitted. Nothing here may raise a second error then.
    try {
        finish();
    } catch (...) {
    }
}

void GridFitter::fit(int row, int col, int alignment, QStringView text)
{
    fitWidth(row, col, alignment, meter_.paddedTwips(text));
}

void GridFitter::fitWidth(int row, int col, int alignment, int twips)
{
    // Straight into the grid's data: the grid is hidden while it fills, and finish()
    // has it lay out and paint again.
    data_.setCellAlignmentAt(row, col, alignment);
    if (size_t(col) >= widths_.size())
        widths_.resize(size_t(col) + 1, -1);
    if (twips > widths_[size_t(col)])
        widths_[size_t(col)] = twips;
    lastRow_ = row;
    lastCol_ = col;
    if (row >= showAtRow_)
        showFirstRows();
}

void GridFitter::showFirstRows()
{
    showAtRow_ = std::numeric_limits<int>::max();
    QWidget* window = grid_->window();
    if (!window->isVisible())
        return;
    // The columns as wide as the rows so far ask; their widest stay noted, so that
    // finish() widens them as it would have.
    for (size_t c = 0; c < widths_.size(); ++c) {
        if (widths_[c] >= 0 && grid_->colWidth(int(c)) < widths_[c])
            grid_->setColWidth(int(c), widths_[c]);
    }
    grid_->editData();  // the view takes the rows and alignments written into the data
    grid_->setVisible(true);
    // Painted now, without handing the event loop any input while the fill runs.
    grid_->viewport()->repaint();
}

void LineUpTotalsGrid(FlexGrid* result, FlexGrid* totals, const QList<QList<int>>& under)
{
    for (int k = 0; k < totals->cols(); ++k) {
        const QList<int> above = under.isEmpty() ? QList<int>{k} : under.value(k);
        int width = 0;
        int last = -1;
        for (const int c : above) {
            if (c < 0 || c >= result->cols() || result->colWidth(c) <= 0)
                continue;
            width += result->colWidth(c);
            last = c;
        }
        if (last < 0)
            continue;
        if (totals->colWidth(k) > width)
            result->setColWidth(last, result->colWidth(last) + totals->colWidth(k) - width);
        else
            totals->setColWidth(k, width);
    }
}

void GridFitter::finish()
{
    for (size_t c = 0; c < widths_.size(); ++c) {
        if (widths_[c] >= 0 && grid_->colWidth(int(c)) < widths_[c])
            grid_->setColWidth(int(c), widths_[c]);
    }
    widths_.clear();
    if (lastRow_ >= 0) {
        grid_->editData();  // the view takes the alignments written into the data
        grid_->setCol(lastCol_);
        grid_->setRow(lastRow_);
    }
    lastRow_ = lastCol_ = -1;
}

bool FillGridRows(QWidget* window, std::unique_ptr<GridFitter>& fitter, const GridRowWalk& walk)
{
    FlexGrid* grid = windowGrid(1, window);
    // Widened also when a full grid ends the rows.
    const auto fitted = qScopeGuard([&fitter] { fitter.reset(); });
    int n = 0;
    const bool any = walk([&] {
        if (n == 0)
            fitter = std::make_unique<GridFitter>(1, window);
        grid->addRow();
        return ++n;
    });
    if (!any)
        grid->addRow();
    return any;
}

void CopyGridToClipboard(FlexGrid* grid)
{
    Clipboard::clear();
    const int firstRow = std::min(grid->row(), grid->rowSel());
    const int lastRow = std::max(grid->row(), grid->rowSel());
    const int firstCol = grid->fixedCols() > 0 ? 0 : std::min(grid->col(), grid->colSel());
    const int lastCol = std::max(grid->col(), grid->colSel());
    QString text;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            if (grid->colWidth(c) > 0) {
                text += grid->textMatrix(r, c);
                text += QLatin1Char('\t');
            }
        }
        text += QLatin1Char('\r');
    }
    Clipboard::setText(text);
}
