/*
 * Carries a change-request list from query to print. RunRequestQuery switches the buttons around a
 * fill; FillRequestGrid lays out the grid from a RequestGridShape and has the caller's reader
 * write the rows, for which AddRequestDetailLines and RequestNames are there; FinishRequestGrid
 * then freezes the titles and shows the grid. Shown columns come first and hidden sort keys behind
 * them, an order that the fill, the sort and the finish rely on. The fill and PrintRequestReport
 * must be given the same `detailed`, as both count the title rows from it.
 */
#include "purchasing/ui/ChangeRequestParts.h"

#include "common/Format.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/AppError.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/ui/QueryScreenParts.h"

#include <QPushButton>

const std::vector<RequestTitle>& SharedRequestColumns()
{
    static const std::vector<RequestTitle> columns{
        {"Solicitação", FlexGrid::AlignLeftCenter, true},
        {"", FlexGrid::AlignLeftCenter},
        {"Tipo", FlexGrid::AlignCenterCenter},
        {"Ordem de Compra", FlexGrid::AlignLeftCenter},
        {"Linha", FlexGrid::AlignCenterCenter},
        {"Parc.", FlexGrid::AlignCenterCenter},
        {"Contratual (Orig)", FlexGrid::AlignCenterCenter, true},
        {"Contratual (Nova)", FlexGrid::AlignCenterCenter, true},
        {"", FlexGrid::AlignLeftCenter},
        {"Planejador", FlexGrid::AlignLeftCenter},
        {"Registro", FlexGrid::AlignCenterCenter, true},
        {"", FlexGrid::AlignLeftCenter},
    };
    return columns;
}

// With SharedRequestColumns as the only part, columns 0 to 11 are shown and 0, 6, 7 and 10 are
// dated, so lastShown is 11 and columns is 16.
RequestGridShape::RequestGridShape(std::initializer_list<std::vector<RequestTitle>> parts, DetailColumns detail)
    : detail(detail)
{
    for (const std::vector<RequestTitle>& part : parts)
        titles.insert(titles.end(), part.begin(), part.end());
    lastShown = int(titles.size()) - 1;
    columns = int(titles.size());
    for (const RequestTitle& t : titles)
        columns += t.dated ? 1 : 0;
}

int RequestGridShape::keyOf(int col) const
{
    if (col < 0 || col > lastShown || !titles[size_t(col)].dated)
        return -1;
    // Each dated column to the left moves the key one further: with the twelve shared columns
    // alone, column 7 gets 12 + 2 = 14, as 0 and 6 come before it.
    int key = lastShown + 1;
    for (int c = 0; c < col; ++c)
        key += titles[size_t(c)].dated ? 1 : 0;
    return key;
}

void RunRequestQuery(QWidget* window, QPushButton* query, const std::function<bool()>& validate,
                     const std::function<void()>& fill)
{
    DisableNavButtons(window, QStringLiteral("N"));
    // A failed check leaves the query buttons as they were.
    if (validate()) {
        BusyPointer busy;
        DisableQueryButtons(window, QStringLiteral("N"));
        fill();
        query->setEnabled(true);
    }
    EnableNavButtons(window, QStringLiteral("N"));
}

void FillRequestGrid(QWidget* window, FlexGrid* grid, QPushButton* print, QPushButton* exportFile,
                     const RequestGridShape& shape, bool detailed, const std::function<bool(GridFitter&)>& readRows)
{
    grid->setEnabled(false);
    grid->setVisible(false);
    // Releases what FinishRequestGrid froze at the end of the previous fill, before the grid
    // shrinks to one row.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(shape.columns);
    ClearFormGridColWidths(1, window, shape.columns);
    // Held by pointer because its end is what widens the columns, and that has to come at a chosen
    // moment: before FinishRequestGrid or in the callback given to RunGridFill.
    auto fitter = std::make_unique<GridFitter>(1, window);
    for (int c = 0; c <= shape.lastShown; ++c) {
        const QString title = QString::fromUtf8(shape.titles[c].text);
        grid->setTextMatrix(0, c, title);
        fitter->fit(0, c, shape.titles[c].align, title);
    }
    if (detailed) {
        grid->addRow();
        const DetailColumns& d = shape.detail;
        const std::pair<int, const char*> titles[] = {
            {d.code, "Forn./Item"}, {d.quantity, "Quantidade"}, {d.description, "Descrição"}};
        for (const auto& [c, t] : titles) {
            grid->setTextMatrix(1, c, QString::fromUtf8(t));
            fitter->fit(1, c, c == d.quantity ? FlexGrid::AlignRightCenter : FlexGrid::AlignLeftCenter,
                        QString::fromUtf8(t));
        }
    }
    const auto fill = [&] {
        if (readRows(*fitter)) {
            print->setEnabled(true);
            exportFile->setEnabled(true);
        } else {
            // Keeps one row under the titles, without which FinishRequestGrid would not freeze
            // them.
            grid->addRow();
        }
    };
    // The columns read so far are widened before the program ends.
    if (!RunGridFill(fill, print, exportFile, [&fitter] { fitter.reset(); }))
        return;
    // The widths must be set by now, as FinishRequestGrid adds them up to find the room left.
    fitter.reset();
    FinishRequestGrid(grid, detailed, shape.lastShown);
}

// Codes are numbered as they first appear: A, A, B, A gives codes_ {A, B} and the indexes 0, 0, 1,
// 0. A repeat of the last code skips the hash.
void RequestNames::note(int row, QStringView code)
{
    if (last_ < 0 || code != codes_[last_]) {
        // Borrows the view's characters for this look-up alone; the key inserted below is the copy
        // that codes_ holds, as the view may not outlive its row.
        const auto it = byCode_.constFind(QString::fromRawData(code.data(), code.size()));
        if (it != byCode_.cend()) {
            last_ = *it;
        } else {
            last_ = int(codes_.size());
            codes_ << code.toString();
            byCode_.insert(codes_.back(), last_);
        }
    }
    rows_.emplace_back(row, last_);
}

void RequestNames::put(GridData& data, GridFitter& fit, int col, int align)
{
    if (rows_.empty())
        return;
    // read_ must answer with one name per code in the order of codes_, since the noted indexes
    // pick the names by position.
    const QStringList read = read_(codes_);
    std::vector<std::pair<QString, int>> shown;
    shown.reserve(size_t(read.size()));
    for (const QString& name : read) {
        QString trimmed = WithoutTrailingBlanks(name);
        const int width = fit.widthOf(trimmed);
        shown.emplace_back(std::move(trimmed), width);
    }
    for (const auto& [row, code] : rows_) {
        data.setTextMatrix(row, col, shown[size_t(code)].first);
        fit.fitWidth(row, col, align, shown[size_t(code)].second);
    }
    // Codes and their indexes stay, so last_ remains valid for rows noted later.
    rows_.clear();
}

bool ReadThenPutNames(const std::function<bool()>& read, const std::function<void()>& putNames)
{
    bool any = false;
    try {
        any = read();
    } catch (const AppError& e) {
        // Only the names: the error itself is the query's fill's to tell.
        if (e.number() == ErrNo::OutOfMemory)
            putNames();
        throw;
    }
    putNames();
    return any;
}

int AddRequestDetailLines(FlexGrid* grid, GridFitter& fit, int row, const RequestOrderDetail& d,
                          const DetailColumns& c, bool withQuantity, DetailLineBuffers& buffers)
{
    GridData& data = grid->editData();
    row = data.addRow();
    // A detail as the statement read it has its supplier line laid out once per supplier.
    const bool laidOut = !d.supplierLine.isEmpty();
    QString& supplier = buffers.supplier;
    if (!laidOut) {
        // Unlike clear(), resize(0) lets the buffer keep its storage for the next request.
        supplier.resize(0);
        supplier.append(d.supplierType).append(u'-').append(d.supplierCode);
    }
    const QString& code = laidOut ? d.supplierLine : supplier;
    const QString name = laidOut ? d.supplierText : DetailSupplierText(d);
    data.setTextMatrix(row, c.code, code);
    fit.fit(row, c.code, FlexGrid::AlignLeftCenter, code);
    data.setTextMatrix(row, c.description, name);
    fit.fit(row, c.description, FlexGrid::AlignLeftCenter, name);

    row = data.addRow();
    data.setTextMatrix(row, c.code, d.item);
    // The cell takes the code as read, but the fit ignores trailing blanks, so that padding does
    // not widen the column.
    fit.fit(row, c.code, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(d.item));
    if (withQuantity) {
        static const QString pattern = QStringLiteral("#,###,##0.000");
        QString& quantity = buffers.quantity;
        quantity.resize(0);
        AppendFormattedNumber(quantity, d.open, pattern);
        data.setTextMatrix(row, c.quantity, quantity);
        fit.fit(row, c.quantity, FlexGrid::AlignRightCenter, quantity);
    }
    data.setTextMatrix(row, c.description, d.description);
    fit.fit(row, c.description, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(d.description));
    return row;
}

void SortRequestGrid(FlexGrid* grid, int col, const RequestGridShape& shape, bool& flag)
{
    if (col < 0 || col > shape.lastShown)
        return;
    const int key = shape.keyOf(col);
    // A dated column is ordered by its hidden key; -1 from keyOf means that the shown text itself
    // gives the order.
    if (key >= 0)
        SortListGrid(grid, key, TitleSort::Number, flag);
    else
        SortListGrid(grid, col, TitleSort::Text, flag);
}

void FinishRequestGrid(FlexGrid* grid, bool detailed, int lastShown)
{
    const int titles = detailed ? 2 : 1;
    if (grid->rows() > titles) {
        grid->setFixedRows(titles);
        grid->setRow(titles);
    }
    grid->setFixedCols(2);
    grid->setCol(0);
    int shown = 0;
    for (int c = 0; c <= lastShown; ++c)
        shown += grid->colWidth(c);
    // In twips, with 400 kept free: a grid 9000 wide has room for 8600, so if the shown columns
    // take 8000 the last one grows by 600. Columns that already exceed the room are not narrowed.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    if (shown < room)
        grid->setColWidth(lastShown, grid->colWidth(lastShown) + room - shown);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

void PrintRequestReport(QWidget* screen, ReportLayout& layout, const GridData& data, bool detailed,
                        const std::function<int(int row)>& linesOf,
                        const std::function<int(ReportPage& page, int row)>& printRow)
{
    // PrintReport is given rows as if there were one title row: with the detail, 12 grid rows are
    // passed as 11 and its row 1 becomes grid row 2; without it the numbers do not change.
    const int first = detailed ? 2 : 1;
    layout.headerLines = detailed ? 10 : 11;
    layout.recordLines = 2;
    // linesOf is captured by value because the caller's layout still holds this lambda after the
    // function returns.
    layout.recordLinesOf = [linesOf, first](int row) { return linesOf(row + first - 1); };
    PrintReport(screen, layout, data.rows() - first + 1,
                [printRow, first](ReportPage& page, int row) { return printRow(page, row + first - 1); });
}
