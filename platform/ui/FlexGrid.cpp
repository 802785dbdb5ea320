/*
 * Shows a GridData table in a scrolling viewport and turns mouse, keys and scroll bars into a
 * current cell, a selection and signals. A change of shape, column width or font marks the layout
 * dirty; relayout() then works out the row height, the shown columns and the scroll ranges, from a
 * queued call or sooner when layout() is asked for. Painting, hit testing and cellRect() go by
 * that one layout and the scroll bar values, so they agree on where a cell lies. TextWidthMeter
 * measures texts in twips, for widths such as those of the titles in a format string.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/FlexGridAccessible.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int kTextMargin = 3;  // pixels between a cell's edge and its text

// A twip is 1/1440 of an inch, so at 96 dots per inch a pixel is 15 twips. The 96 also serves when
// there is no screen, so the conversions never divide by zero.
double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

}  // namespace

QColor ColorFromBgr(quint32 bgr) { return FlexGrid::colorFromRgb(GridData::rgbFromBgr(bgr)); }

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    InstallFlexGridAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // The bars count rows and shown columns, not pixels, so a step of 1 moves by one row or
    // column.
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    invalidateLayout();
}

FlexGrid::~FlexGrid() = default;

// ---- the data ---------------------------------------------------------------------

GridData& FlexGrid::editData()
{
    // Marked dirty before the caller has changed anything: the layout is worked out after the
    // edits, once something asks for it or the event loop runs. A caller that keeps the reference
    // and edits again after that has to call editData() again, or the layout stays as it was.
    invalidateLayout();
    return data_;
}

void FlexGrid::setData(GridData data)
{
    data_ = std::move(data);
    // Done at once rather than left to relayout(), so that the current cell is already within the
    // new data when this returns. No signal tells of a cell moved this way.
    keepCurrentInside();
    invalidateLayout();
}

// The current cell and the selection end stay inside the grid, whatever the data
// went through.
void FlexGrid::keepCurrentInside()
{
    // With no rows or columns the limit is 0, not -1, which std::clamp needs to have its bounds in
    // order. The current cell is then 0, 0 although no such cell exists, so code that reads it
    // checks the counts first.
    const int lastRow = std::max(0, data_.rows() - 1);
    const int lastCol = std::max(0, data_.cols() - 1);
    row_ = std::clamp(row_, 0, lastRow);
    rowSel_ = std::clamp(rowSel_, 0, lastRow);
    col_ = std::clamp(col_, 0, lastCol);
    colSel_ = std::clamp(colSel_, 0, lastCol);
}

// ---- size -------------------------------------------------------------------------

void FlexGrid::setRows(int rows)
{
    data_.setRows(rows);
    keepCurrentInside();
    invalidateLayout();
}

void FlexGrid::setCols(int cols)
{
    data_.setCols(cols);
    keepCurrentInside();
    invalidateLayout();
}

void FlexGrid::setFixedRows(int n)
{
    data_.setFixedRows(n);
    invalidateLayout();
}

void FlexGrid::setFixedCols(int n)
{
    data_.setFixedCols(n);
    invalidateLayout();
}

void FlexGrid::addRow(const QStringList& texts)
{
    data_.addRow(texts);
    invalidateLayout();
}

void FlexGrid::removeRow(int row)
{
    data_.removeRow(row);
    keepCurrentInside();
    invalidateLayout();
}

void FlexGrid::clear()
{
    data_.clear();
    repaintCells();
}

// ---- current cell and selection ---------------------------------------------------

void FlexGrid::setCurrent(int row, int col)
{
    // Compared before the members change, since the signal goes out only for a real move; the
    // selection shrinks to the one cell either way. The range is not checked here, so callers
    // check or clamp first. The signal comes last, when a handler that reads the grid already
    // finds the new cell.
    const bool changed = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    repaintCells();
    if (changed) {
        notifyCurrentCell();
        emit currentCellChanged(row_, col_);
    }
}

void FlexGrid::setRow(int row)
{
    data_.checkRow(row);
    setCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    data_.checkCol(col);
    setCurrent(row_, col);
}

void FlexGrid::setRowSel(int row)
{
    data_.checkRow(row);
    // Only the end of the selection moves: the current cell stays as its other corner, and
    // currentCellChanged is not sent.
    rowSel_ = row;
    repaintCells();
}

void FlexGrid::setColSel(int col)
{
    data_.checkCol(col);
    colSel_ = col;
    repaintCells();
}

bool FlexGrid::isSelected(int row, int col) const
{
    // The end may lie above or left of the current cell, hence the minimum and maximum: current
    // row 5 with end row 2 selects rows 2 to 5. Fixed cells never count as selected, while the
    // current cell itself does.
    return row >= data_.fixedRows() && col >= data_.fixedCols() && row >= std::min(row_, rowSel_) &&
           row <= std::max(row_, rowSel_) && col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
}

// ---- columns and formats ----------------------------------------------------------

void FlexGrid::setColWidth(int col, int twips)
{
    data_.setColWidth(col, twips);
    invalidateLayout();
}

void FlexGrid::setColAlignment(int col, int code)
{
    data_.setColAlignment(col, code);
    repaintCells();
}

void FlexGrid::setFormatString(const QString& format)
{
    // One meter serves all the titles, so a character's width is asked of the font once. The
    // margins are the 3 pixels drawCell() leaves on each side and 2 to spare: 8 pixels, or 120
    // twips at 96 dots per inch.
    TextWidthMeter meter(font());
    const int margins = pixelsToTwips(2 * kTextMargin + 2);
    data_.setFormatString(format, [&](QStringView title) { return meter.twips(title) + margins; });
    keepCurrentInside();
    invalidateLayout();
}

void FlexGrid::setCellAlignmentAt(int row, int col, int code)
{
    data_.setCellAlignmentAt(row, col, code);
    repaintCells();
}

QColor FlexGrid::cellForeColorAt(int row, int col) const { return colorFromRgb(data_.cellForeColorAt(row, col)); }

void FlexGrid::setCellForeColorAt(int row, int col, const QColor& color)
{
    // QColor::rgb() puts 0xFF in the top byte, which the mask takes off: red goes in as 0xFF0000,
    // not 0xFFFF0000. Transparency is not kept.
    data_.setCellForeColorAt(row, col, color.rgb() & 0xFFFFFF);
    repaintCells();
}

QColor FlexGrid::cellBackColorAt(int row, int col) const { return colorFromRgb(data_.cellBackColorAt(row, col)); }

void FlexGrid::setCellBackColorAt(int row, int col, const QColor& color)
{
    data_.setCellBackColorAt(row, col, color.rgb() & 0xFFFFFF);
    repaintCells();
}

void FlexGrid::setCellFontBoldAt(int row, int col, bool bold)
{
    data_.setCellFontBoldAt(row, col, bold);
    repaintCells();
}

void FlexGrid::setCellFontUnderlineAt(int row, int col, bool underline)
{
    data_.setCellFontUnderlineAt(row, col, underline);
    repaintCells();
}

void FlexGrid::setMergeCells(MergeMode mode)
{
    data_.setMergeCells(mode);
    repaintCells();
}

void FlexGrid::setMergeRow(int row, bool merge)
{
    data_.setMergeRow(row, merge);
    repaintCells();
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    data_.setMergeCol(col, merge);
    repaintCells();
}

void FlexGrid::sort(int col, SortMode mode)
{
    data_.sort(col, mode);
    repaintCells();
    // relayout() announces only a changed number of rows or columns, so a new order has to be told
    // here. The current cell keeps its row number, not the row's contents.
    notifyTableChanged();
}

// ---- accessibility ----------------------------------------------------------------

void FlexGrid::notifyCurrentCell()
{
    // Without the focus nothing is sent, as a focus event for a cell would say that the focus is
    // in the grid. A move made meanwhile is told by focusInEvent() when the focus arrives.
    if (!QAccessible::isActive() || !hasFocus() || data_.cols() == 0)
        return;
    const int child = FlexGridAccessible::childIndexOf(this, row_, col_);
    if (child < 0)
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The event is sent for the grid widget, and the child index is what names the cell in it.
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void FlexGrid::notifyTableChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    notifyCurrentCell();
}

// ---- geometry ---------------------------------------------------------------------

TextWidthMeter::TextWidthMeter(const QFont& font) : font_(font), metrics_(font), twipsPerPixel_(1440.0 / screenDpi())
{
    // Nothing is measured until a character turns up. Until then -1 marks a missing pixel advance,
    // kUnknown a missing count of 64ths, and kNotSummed turns the quick sum in measure() negative.
    latin_.fill(-1.0);
    latinUnits_.fill(kUnknown);
    summed_.fill(kNotSummed);
}

qreal TextWidthMeter::latinAdvance(char16_t ch)
{
    qreal& advance = latin_[ch];
    if (advance < 0)
        advance = metrics_.horizontalAdvance(QChar(ch));
    return advance;
}

// The advance in 64ths of a pixel when that is a whole number, else kInexact: 7.25 pixels are 464
// units, while 7.3 would be 467.2 and are refused. The range is tested before the conversion,
// because converting a double that does not fit an integer is undefined.
qint32 TextWidthMeter::latinUnits(char16_t ch)
{
    qint32& units = latinUnits_[ch];
    if (units == kUnknown) {
        const qreal sixtyFourths = latinAdvance(ch) * 64;
        units = sixtyFourths >= 0 && sixtyFourths < (1 << 24) && sixtyFourths == qreal(qint32(sixtyFourths))
                    ? qint32(sixtyFourths)
                    : kInexact;
        // An inexact advance stays kNotSummed, so a text with such a character keeps failing the
        // quick sum and is measured in steps.
        summed_[ch] = units >= 0 ? units : kNotSummed;
    }
    return units;
}

// The width in twips, with one blank's advance added on each side when padded. Whole 64ths add up
// without rounding, so only the end result is rounded: two characters of 464 units are 928 / 64 =
// 14.5 pixels, and 14.5 * 15 = 217.5 gives 218 twips at 96 dots per inch.
int TextWidthMeter::measure(QStringView text, bool padded)
{
    // Texts of up to 2^24 characters of up to 2^24 units each stay far inside the
    // range where a double holds every sum exactly.
    qint64 units = 0;
    if (padded) {
        const qint32 known = latinUnits_[u' '];
        const qint32 blank = known == kUnknown ? latinUnits(u' ') : known;
        // A blank whose advance is not exact spoils the whole sum, so the text goes the slow way
        // from the start.
        if (blank < 0)
            return measureInSteps(text, padded);
        units = 2 * qint64(blank);
    }
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    // The common case without a branch per character: every character in Latin-1 with
    // its advance known and exact. A character beyond it marks `high`, an advance not
    // known yet makes the sum negative (kNotSummed), and the text is then measured
    // again the careful way. Four characters a step: a fill measures every cell it
    // writes.
    if (n < kSummedChars) [[likely]] {
        qint64 fast = units;
        char16_t high = 0;
        qsizetype i = 0;
        for (; i + 4 <= n; i += 4) {
            const char16_t c0 = p[i], c1 = p[i + 1], c2 = p[i + 2], c3 = p[i + 3];
            high |= c0 | c1 | c2 | c3;
            // The mask only keeps the index inside the table. For a character beyond Latin-1 it
            // adds a wrong advance, which does no harm because `high` then throws the sum away.
            fast += (summed_[c0 & 0xFF] + summed_[c1 & 0xFF]) + (summed_[c2 & 0xFF] + summed_[c3 & 0xFF]);
        }
        for (; i < n; ++i) {
            const char16_t ch = p[i];
            high |= ch;
            fast += summed_[ch & 0xFF];
        }
        // A bit above the lower eight survives the OR, so one such character is enough to fail the
        // test: 0x61 with 0x20AC gives 0x20ED.
        if (high < summed_.size() && fast >= 0)
            return qRound(qreal(fast) / 64 * twipsPerPixel_);
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ch = p[i];
        if (ch >= latinUnits_.size())
            return measureInSteps(text, padded);
        qint32 u = latinUnits_[ch];
        // A negative entry is either unknown or inexact. latinUnits() works out the unknown one
        // and fills the quick table too, so the next text with this character can take the quick
        // way; what is still negative is inexact.
        if (u < 0 && (u = latinUnits(ch)) < 0)
            return measureInSteps(text, padded);
        units += u;
    }
    return qRound(qreal(units) / 64 * twipsPerPixel_);
}

// Advance by advance, in pixels, for characters outside Latin-1 and advances that
// are not whole 64ths.
int TextWidthMeter::measureInSteps(QStringView text, bool padded)
{
    qreal pixels = 0;
    if (padded)
        pixels += latinAdvance(u' ');
    // Characters are measured singly, so kerning between neighbours is not counted, just as in the
    // sums of 64ths.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.unicode() < latin_.size()) {
            pixels += latinAdvance(ch.unicode());
        } else if (ch.isHighSurrogate() && i + 1 < text.size()) {
            // A surrogate pair is one character and is measured whole, then its second half is
            // skipped. A high surrogate at the very end has no partner and falls to the branch
            // below.
            pixels += metrics_.horizontalAdvance(text.mid(i, 2).toString());
            ++i;
        } else {
            auto it = others_.find(ch.unicode());
            if (it == others_.end())
                it = others_.insert(ch.unicode(), metrics_.horizontalAdvance(ch));
            pixels += it.value();
        }
    }
    if (padded)
        pixels += latinAdvance(u' ');
    return qRound(pixels * twipsPerPixel_);
}

int FlexGrid::textWidthTwips(const QString& text, const QFont& font) { return TextWidthMeter(font).twips(text); }

// Rounding makes the two conversions no exact inverses: at 96 dots per inch 1000 twips are 67
// pixels, and 67 pixels are 1005 twips.
int FlexGrid::twipsToPixels(int twips) { return qRound(twips * screenDpi() / 1440.0); }

int FlexGrid::pixelsToTwips(int pixels) { return qRound(pixels * 1440.0 / screenDpi()); }

// Zero is kept for hidden columns, those with a width of 0 or less. A positive width gives at
// least one pixel, so 5 twips, a third of a pixel at 96 dots per inch, do not hide the column by
// rounding.
int FlexGrid::colPixels(int col) const
{
    const int twips = data_.colWidth(col);
    return twips <= 0 ? 0 : std::max(1, twipsToPixels(twips));
}

int FlexGrid::textRoom(int col) const
{
    const int pixels = colPixels(col);
    // A column narrower than its two margins has no room rather than a negative one: 4 pixels less
    // 6 gives 0.
    return pixels <= 0 ? 0 : std::max(0, pixels - 2 * kTextMargin);
}

void FlexGrid::invalidateLayout()
{
    layoutDirty_ = true;
    repaintCells();
    // Filling adds rows one by one; the scroll ranges are worked out once the filling
    // code returns to the event loop, or sooner when something asks for them.
    if (!relayoutQueued_) {
        relayoutQueued_ = true;
        // With the grid as its context the queued call is dropped if the grid is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared first, so that a change made during the layout can queue another call.
                // If layout() was asked for in the meantime the work is already done.
                relayoutQueued_ = false;
                if (layoutDirty_)
                    relayout();
            },
            Qt::QueuedConnection);
    }
}

void FlexGrid::repaintCells()
{
    // Many changes in a row ask for one paint: the flag holds back further requests until
    // paintEvent() clears it.
    if (!repaintQueued_) {
        repaintQueued_ = true;
        viewport()->update();
    }
}

const FlexGrid::Layout& FlexGrid::layout() const
{
    // A const reader may thus move the scroll bars and send scrolled(). The reference is to the
    // member itself, so iterators into its column lists do not survive a later relayout().
    if (layoutDirty_)
        const_cast<FlexGrid*>(this)->relayout();
    return layout_;
}

void FlexGrid::relayout()
{
    // Cleared before the work, because listeners told further down may ask for geometry; with the
    // flag still set, layout() would start all over again inside this call.
    layoutDirty_ = false;
    keepCurrentInside();
    Layout l;
    l.rowHeight = QFontMetrics(font()).height() + 4;
    l.fixedHeight = data_.fixedRows() * l.rowHeight;
    for (int c = 0; c < data_.cols(); ++c) {
        // Hidden columns enter neither list, so a place in scrollColumns is not a column number.
        // With column 0 fixed and column 2 of five hidden the list is 1, 3, 4, and a horizontal
        // scroll value of 1 stands for column 3.
        if (colPixels(c) == 0)
            continue;
        if (c < data_.fixedCols()) {
            l.fixedColumns.push_back(c);
            l.fixedWidth += colPixels(c);
        } else {
            l.scrollColumns.push_back(c);
        }
    }
    // In place before the notice goes out and the bars move, so whoever reacts to them reads the
    // new columns.
    layout_ = std::move(l);
    // Assistive technology hears of a new shape once per fill, not once per row.
    if (announcedRows_ != data_.rows() || announcedCols_ != data_.cols()) {
        // Remembered before the notice is sent, so a relayout() it sets off does not send it
        // again.
        announcedRows_ = data_.rows();
        announcedCols_ = data_.cols();
        notifyTableChanged();
    }

    // Scrolling goes by whole rows and whole shown columns.
    const int shownRows = std::max(1, (viewport()->height() - layout_.fixedHeight) / layout_.rowHeight);
    QScrollBar* v = verticalScrollBar();
    // The range ends where the last rows just fill the view. With 100 rows, 1 of them fixed, 20
    // pixels a row and 210 pixels of height, 9 whole rows fit, the largest value is 90, and rows
    // 91 to 99 show.
    v->setRange(0, std::max(0, data_.rows() - data_.fixedRows() - shownRows));
    v->setPageStep(shownRows);
    const int room = viewport()->width() - layout_.fixedWidth;
    int fitting = 0;
    // Columns differ in width, so those that fit together are counted from the last one back. For
    // widths 100, 50, 60, 80 and room for 200, the last three take 190 and the fourth would make
    // 290: three fit and the bar goes from 0 to 1.
    for (int used = 0, i = int(layout_.scrollColumns.size()) - 1; i >= 0; --i) {
        used += colPixels(layout_.scrollColumns[size_t(i)]);
        if (used > room)
            break;
        ++fitting;
    }
    QScrollBar* h = horizontalScrollBar();
    // Counting at least one column as fitting lets the bar reach the last column even when it is
    // wider than the view.
    h->setRange(0, std::max(0, int(layout_.scrollColumns.size()) - std::max(1, fitting)));
    h->setPageStep(std::max(1, fitting));
    repaintCells();
}

int FlexGrid::topRow() const
{
    layout();
    // The bar counts from the first row that scrolls. With nothing but fixed rows the result is
    // fixedRows(), which is not a row of the grid, so callers compare it with rows().
    return std::min(data_.fixedRows() + verticalScrollBar()->value(), std::max(data_.fixedRows(), data_.rows() - 1));
}

void FlexGrid::setTopRow(int row)
{
    data_.checkRow(row);
    // The range has to be up to date first: the bar cuts a value to its range, and a row just
    // added would be cut to the old one. For the same reason a fixed row goes to the start, and
    // one of the last rows may end up below the top.
    layout();
    verticalScrollBar()->setValue(row - data_.fixedRows());
}

int FlexGrid::leftCol() const
{
    const Layout& l = layout();
    const int h = horizontalScrollBar()->value();
    return h < int(l.scrollColumns.size()) ? l.scrollColumns[size_t(h)] : data_.fixedCols();
}

void FlexGrid::setLeftCol(int col)
{
    data_.checkCol(col);
    const Layout& l = layout();
    // The list is in ascending order, so a hidden column leads to the next shown one: with 1, 3, 4
    // shown, column 2 gives place 1, which is column 3.
    const auto it = std::lower_bound(l.scrollColumns.begin(), l.scrollColumns.end(), col);
    horizontalScrollBar()->setValue(int(it - l.scrollColumns.begin()));
}

// The cell's place in the viewport, without regard to merging. The result is empty for a hidden
// column, a cell scrolled off above or to the left, and one that would start beyond the right or
// bottom edge; a cell that is partly cut off gets its full rectangle.
QRect FlexGrid::cellRect(int row, int col) const
{
    data_.checkCell(row, col);
    const Layout& l = layout();
    const int w = colPixels(col);
    if (w == 0)
        return {};
    int y = 0;
    if (row < data_.fixedRows()) {
        y = row * l.rowHeight;
    } else {
        const int top = topRow();
        if (row < top)
            return {};
        y = l.fixedHeight + (row - top) * l.rowHeight;
    }
    int x = 0;
    if (col < data_.fixedCols()) {
        for (int c : l.fixedColumns) {
            if (c == col)
                break;
            x += colPixels(c);
        }
    } else {
        x = l.fixedWidth;
        const int h = horizontalScrollBar()->value();
        // Always found: the column is neither fixed nor hidden at this point.
        const auto it = std::find(l.scrollColumns.begin(), l.scrollColumns.end(), col);
        if (it - l.scrollColumns.begin() < h)
            return {};
        for (auto c = l.scrollColumns.begin() + h; c != it; ++c)
            x += colPixels(*c);
    }
    if (x >= viewport()->width() || y >= viewport()->height())
        return {};
    return QRect(x, y, w, l.rowHeight);
}

bool FlexGrid::cellAt(const QPoint& pos, int& row, int& col) const
{
    hitTest(pos, row, col);
    // hitTest() sets both numbers or leaves both at -1, so the row alone answers.
    return row >= 0;
}

void FlexGrid::hitTest(const QPoint& pos, int& row, int& col) const
{
    const Layout& l = layout();
    row = -1;
    col = -1;
    // A drag can leave the viewport, and division rounds towards zero: without this test a point 5
    // pixels above the grid would count as row 0.
    if (pos.y() < 0 || pos.x() < 0)
        return;
    if (pos.y() < l.fixedHeight) {
        row = pos.y() / l.rowHeight;
    } else {
        const int r = topRow() + (pos.y() - l.fixedHeight) / l.rowHeight;
        if (r < data_.rows() && r >= data_.fixedRows())
            row = r;
    }
    int x = 0;
    auto find = [&](auto begin, auto end) {
        for (auto c = begin; c != end; ++c) {
            // x is now the right edge of this column, so the first edge beyond the point belongs
            // to the column under it.
            x += colPixels(*c);
            if (pos.x() < x) {
                col = *c;
                return;
            }
        }
    };
    if (pos.x() < l.fixedWidth)
        find(l.fixedColumns.begin(), l.fixedColumns.end());
    else {
        x = l.fixedWidth;
        find(l.scrollColumns.begin() + std::min<qsizetype>(horizontalScrollBar()->value(), l.scrollColumns.size()),
             l.scrollColumns.end());
    }
    // A point beside the last column or below the last row hits nothing, even if its other half
    // was found.
    if (row < 0 || col < 0)
        row = col = -1;
}

void FlexGrid::ensureVisible(int row, int col)
{
    const Layout& l = layout();
    if (row >= data_.fixedRows()) {
        // Whole rows only, so a row cut off at the bottom counts as not visible. With 9 rows shown
        // from row 1, asking for row 12 makes row 4 the top one and row 12 the last.
        const int shownRows = std::max(1, (viewport()->height() - l.fixedHeight) / l.rowHeight);
        const int top = topRow();
        if (row < top)
            setTopRow(row);
        else if (row >= top + shownRows)
            setTopRow(std::max(data_.fixedRows(), row - shownRows + 1));
    }
    const auto it = std::find(l.scrollColumns.begin(), l.scrollColumns.end(), col);
    // A fixed column is in view anyway and a hidden one cannot be brought there.
    if (it == l.scrollColumns.end())
        return;
    const int k = int(it - l.scrollColumns.begin());
    QScrollBar* h = horizontalScrollBar();
    if (k < h->value()) {
        h->setValue(k);
        return;
    }
    const int room = viewport()->width() - l.fixedWidth;
    int first = h->value();
    auto spanWidth = [&](int from) {
        int w = 0;
        for (int i = from; i <= k; ++i)
            w += colPixels(l.scrollColumns[size_t(i)]);
        return w;
    };
    // Scrolls right no further than needed for the column to show whole. It stops at the column
    // itself, so one wider than the view is shown from its left edge.
    while (first < k && spanWidth(first) > room)
        ++first;
    h->setValue(first);
}

// ---- painting ---------------------------------------------------------------------

void FlexGrid::paintEvent(QPaintEvent*)
{
    const Layout& l = layout();
    // Cleared after layout(), which may set it again through repaintCells(); as long as it is set,
    // no further paint is asked for.
    repaintQueued_ = false;
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    p.fillRect(area, QColor(128, 128, 128));  // the backdrop below the last row

    struct Line {
        int index;
        int pos;
        int size;
        bool fixed;
    };
    std::vector<Line> rowsShown;
    for (int r = 0, y = 0; r < data_.fixedRows() && y < area.height(); ++r, y += l.rowHeight)
        rowsShown.push_back({r, y, l.rowHeight, true});
    for (int r = topRow(), y = l.fixedHeight; r < data_.rows() && y < area.height(); ++r, y += l.rowHeight)
        if (r >= data_.fixedRows())
            rowsShown.push_back({r, y, l.rowHeight, false});
    std::vector<Line> colsShown;
    int x = 0;
    for (int c : l.fixedColumns) {
        colsShown.push_back({c, x, colPixels(c), true});
        x += colPixels(c);
    }
    for (size_t i = size_t(horizontalScrollBar()->value()); i < l.scrollColumns.size() && x < area.width(); ++i) {
        const int c = l.scrollColumns[i];
        colsShown.push_back({c, x, colPixels(c), false});
        x += colPixels(c);
    }

    // Each shown cell starts a block unless a block above or to its left took it; a
    // block spreads right over cells that merge with it, then down over rows whose
    // cells all merge with the row above.
    const size_t nr = rowsShown.size();
    const size_t nc = colsShown.size();
    // One mark for each shown cell, row by row. Only what is in view takes part in merging, so a
    // block scrolled partly out is drawn, text included, in the part that remains.
    std::vector<char> taken(nr * nc, 0);
    for (size_t i = 0; i < nr; ++i) {
        for (size_t j = 0; j < nc; ++j) {
            if (taken[i * nc + j])
                continue;
            const int r = rowsShown[i].index;
            // Neighbours are those on the screen, so a hidden column between two cells is passed
            // over. Fixed and scrolling cells never share a block, as they move apart when the
            // grid scrolls.
            size_t j2 = j;
            while (j2 + 1 < nc && colsShown[j2 + 1].fixed == colsShown[j].fixed &&
                   data_.joinsLeft(r, colsShown[j2 + 1].index, colsShown[j2].index))
                ++j2;
            size_t i2 = i;
            // The row below joins over the block's full width or not at all, which keeps the block
            // a rectangle: if columns 1 and 2 are merged and only column 1 matches below, the
            // block ends here.
            auto rowJoins = [&](size_t below) {
                if (rowsShown[below].fixed != rowsShown[i].fixed)
                    return false;
                for (size_t jj = j; jj <= j2; ++jj)
                    if (taken[below * nc + jj] ||
                        !data_.joinsUp(rowsShown[below].index, rowsShown[below - 1].index, colsShown[jj].index))
                        return false;
                return true;
            };
            while (i2 + 1 < nr && rowJoins(i2 + 1))
                ++i2;
            bool hasCurrent = false;
            for (size_t ii = i; ii <= i2; ++ii)
                for (size_t jj = j; jj <= j2; ++jj) {
                    taken[ii * nc + jj] = 1;
                    // A block that contains the current cell is drawn as current as a whole.
                    hasCurrent = hasCurrent || (rowsShown[ii].index == row_ && colsShown[jj].index == col_);
                }
            const QRect rect(colsShown[j].pos, rowsShown[i].pos,
                             colsShown[j2].pos + colsShown[j2].size - colsShown[j].pos,
                             rowsShown[i2].pos + rowsShown[i2].size - rowsShown[i].pos);
            // The block takes its text, colours and alignment from its top left cell.
            drawCell(p, rect, r, colsShown[j].index, hasCurrent);
        }
    }
}

void FlexGrid::drawCell(QPainter& p, const QRect& rect, int row, int col, bool inCurrent) const
{
    const bool fixed = data_.isFixed(row, col);
    // The current cell keeps its own colours within a selection, which is how it stands out from
    // the rest.
    const bool highlighted = !inCurrent && isSelected(row, col);
    p.fillRect(rect, highlighted ? palette().color(QPalette::Highlight) : cellBackColorAt(row, col));

    const QStringView text = data_.text(row, col);
    if (!text.isEmpty()) {
        const int code = data_.effectiveAlignment(row, col);
        Qt::Alignment align;
        if (code == AlignGeneral) {
            double ignored = 0;
            align = (GridData::readNumber(text, ignored) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        } else {
            // Each three codes share a side, and the remainder by 3 gives top, middle or bottom: 2
            // is left and bottom, 4 is centred both ways, 6 is right and top.
            align = (code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignHCenter : Qt::AlignRight) |
                    (code % 3 == 0 ? Qt::AlignTop : code % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
        }
        QFont f = font();
        f.setBold(data_.cellFontBoldAt(row, col));
        f.setUnderline(data_.cellFontUnderlineAt(row, col));
        p.setFont(f);
        p.setPen(highlighted ? palette().color(QPalette::HighlightedText) : cellForeColorAt(row, col));
        p.drawText(rect.adjusted(kTextMargin, 1, -kTextMargin, -1), int(align) | Qt::TextSingleLine, text.toString());
    }

    // QRect's bottom right is the last pixel inside it, so the lines drawn there stay within the
    // cell: a cell 50 pixels wide from 0 has its right line at 49.
    const QPoint br = rect.bottomRight();
    if (fixed) {
        p.setPen(QColor(255, 255, 255));
        p.drawLine(rect.topLeft(), rect.topRight());
        p.drawLine(rect.topLeft(), rect.bottomLeft());
        p.setPen(QColor(128, 128, 128));
    } else {
        p.setPen(QColor(192, 192, 192));
    }
    p.drawLine(QPoint(rect.left(), br.y()), br);
    p.drawLine(QPoint(br.x(), rect.top()), br);
    if (inCurrent && hasFocus() && !fixed) {
        QPen pen(QColor(0, 0, 0));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // drawRect() reaches one pixel beyond the rectangle's size on the right and bottom. In
        // that cell 50 pixels wide the frame runs from 1 to 48, just inside the line.
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

// ---- events -----------------------------------------------------------------------

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Not queued, since the new size changes how many rows and columns fit. A scroll bar that
    // appears or goes resizes the viewport and leads here too.
    relayout();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        invalidateLayout();
}

void FlexGrid::scrollContentsBy(int, int)
{
    // The bars count rows and columns, so the offsets Qt passes are no pixels to shift the picture
    // by; everything is painted anew.
    repaintCells();
    emit scrolled();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // The cell is noted for whichever button was pressed, before the others are turned away. The
    // copies keep it for clicked(), even if a handler run by setCurrent() lets other mouse events
    // in.
    hitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    const int r = mouseRow_;
    const int c = mouseCol_;
    if (r < 0 || event->button() != Qt::LeftButton)
        return;
    if (r < data_.fixedRows() && c >= data_.fixedCols()) {
        // A title selects its whole column, a fixed cell of a row its whole row.
        if (data_.rows() > data_.fixedRows()) {
            setCurrent(data_.fixedRows(), c);
            // Has to follow setCurrent(), which shrinks the selection to one cell. With 1 fixed
            // row of 100, the title of column 3 makes row 1 current and row 99 the end.
            rowSel_ = data_.rows() - 1;
        }
    } else if (c < data_.fixedCols() && r >= data_.fixedRows()) {
        if (data_.cols() > data_.fixedCols()) {
            setCurrent(r, data_.fixedCols());
            colSel_ = data_.cols() - 1;
        }
    } else if (r >= data_.fixedRows()) {
        // Shift moves only the end of the selection, so the current cell stays and no change is
        // signalled.
        if (event->modifiers() & Qt::ShiftModifier) {
            rowSel_ = r;
            colSel_ = c;
        } else {
            setCurrent(r, c);
        }
        // Only a press on an ordinary cell starts a drag; after one on a title, moving the mouse
        // leaves the whole column selected.
        dragging_ = true;
    }
    repaintCells();
    emit clicked(r, c);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    hitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    // Off the cells both numbers are -1, so the selection stays as it last was.
    if (dragging_ && mouseRow_ >= data_.fixedRows() && mouseCol_ >= data_.fixedCols()) {
        rowSel_ = mouseRow_;
        colSel_ = mouseCol_;
        ensureVisible(rowSel_, colSel_);
        repaintCells();
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so clicked() does not go out a second
    // time.
    hitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    if (mouseRow_ < 0 || event->button() != Qt::LeftButton)
        return;
    // The row a screen acts on is the one double-clicked, whatever the press before it did.
    if (mouseRow_ >= data_.fixedRows() && mouseCol_ >= data_.fixedCols())
        setCurrent(mouseRow_, mouseCol_);
    emit doubleClicked(mouseRow_, mouseCol_);
}

void FlexGrid::moveCurrent(int row, int col, bool extend)
{
    // Besides leaving nothing to move to, a grid without ordinary cells would give std::clamp a
    // lower bound above the upper one.
    if (data_.rows() <= data_.fixedRows() || data_.cols() <= data_.fixedCols())
        return;
    row = std::clamp(row, data_.fixedRows(), data_.rows() - 1);
    col = std::clamp(col, data_.fixedCols(), data_.cols() - 1);
    if (extend) {
        rowSel_ = row;
        colSel_ = col;
        repaintCells();
    } else {
        setCurrent(row, col);
    }
    ensureVisible(row, col);
}

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // Key events arrive accepted, so this comes first: an accepted event afterwards means a
    // listener took the key, and the grid leaves it alone. Listeners have to answer during the
    // signal.
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted())
        return;
    // Read after the signal, whose listeners may have changed the grid.
    const Layout& l = layout();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    // With Shift the move starts from the end of the selection, so repeated keys go on widening or
    // narrowing it.
    const int fromRow = extend ? rowSel_ : row_;
    const int fromCol = extend ? colSel_ : col_;
    const int page = std::max(1, (viewport()->height() - l.fixedHeight) / l.rowHeight);
    // Left and right step over hidden columns.
    auto shownCol = [&](int step) {
        const auto it = std::find(l.scrollColumns.begin(), l.scrollColumns.end(), fromCol);
        if (it == l.scrollColumns.end())
            return fromCol;
        // Steps by place in the list: with 1, 3, 4 shown, right from 1 goes to 3, and right from 4
        // stays there.
        const auto k = (it - l.scrollColumns.begin()) + step;
        return k >= 0 && k < qsizetype(l.scrollColumns.size()) ? l.scrollColumns[size_t(k)] : fromCol;
    };
    switch (event->key()) {
    case Qt::Key_Up:
        moveCurrent(fromRow - 1, fromCol, extend);
        break;
    case Qt::Key_Down:
        moveCurrent(fromRow + 1, fromCol, extend);
        break;
    case Qt::Key_PageUp:
        moveCurrent(fromRow - page, fromCol, extend);
        break;
    case Qt::Key_PageDown:
        moveCurrent(fromRow + page, fromCol, extend);
        break;
    case Qt::Key_Left:
        moveCurrent(fromRow, shownCol(-1), extend);
        break;
    case Qt::Key_Right:
        moveCurrent(fromRow, shownCol(1), extend);
        break;
    case Qt::Key_Home:
        if (event->modifiers() & Qt::ControlModifier)
            moveCurrent(data_.fixedRows(), fromCol, extend);
        else if (!l.scrollColumns.empty())
            moveCurrent(fromRow, l.scrollColumns.front(), extend);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            moveCurrent(data_.rows() - 1, fromCol, extend);
        else if (!l.scrollColumns.empty())
            moveCurrent(fromRow, l.scrollColumns.back(), extend);
        break;
    default:
        return;  // left ignored: it goes on to the window
    }
    // Taken even when the cell was already at the edge, so the window never acts on a movement key
    // by surprise.
    event->accept();
}
