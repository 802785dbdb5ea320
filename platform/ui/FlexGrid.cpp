#include "platform/ui/FlexGrid.h"

#include "platform/AppError.h"
#include "platform/Workstation.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

// A cell's format packed in 64 bits, so equal formats share one table entry:
// bits 0-7 the alignment code (kUnset until one is given), bit 8 bold, bit 9 a fore
// colour of its own, bit 10 a back colour of its own, bits 16-39 and 40-63 the two
// colours as 0xRRGGBB.
constexpr quint64 kUnset = 0xFF;
constexpr quint64 kDefaultFormat = kUnset;
constexpr quint64 kBold = 1u << 8;
constexpr quint64 kHasFore = 1u << 9;
constexpr quint64 kHasBack = 1u << 10;
constexpr int kForeShift = 16;
constexpr int kBackShift = 40;
constexpr quint64 kRgbMask = 0xFFFFFF;

constexpr int kTextMargin = 3;  // pixels between a cell's edge and its text

QColor keyColor(quint64 key, int shift) { return QColor(QRgb(0xFF000000u | ((key >> shift) & kRgbMask))); }

quint64 withColor(quint64 key, quint64 flag, int shift, const QColor& color)
{
    key &= ~((kRgbMask << shift) | flag);
    return key | flag | (quint64(color.rgb() & kRgbMask) << shift);
}

// A cell text read as a number: the workstation's form first ("1.234,5"), then the
// plain form a database hands back ("1234.5").
bool readNumber(QStringView text, double& value)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    value = Workstation::locale().toDouble(t, &ok);
    if (!ok)
        value = QLocale::c().toDouble(t, &ok);
    return ok;
}

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

AppError outOfRange() { return AppError(FlexGrid::kSubscriptOutOfRange, QStringLiteral("Subscript out of range"), QStringLiteral(QX_TITLE)); }
AppError invalidValue() { return AppError(FlexGrid::kInvalidPropertyValue, QStringLiteral("Invalid property value"), QStringLiteral(QX_TITLE)); }

}  // namespace

QColor ColorFromBgr(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent)
{
    formatTable_.push_back(kDefaultFormat);
    formatIds_.insert(kDefaultFormat, 0);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(1);
    // A new grid has two rows and two columns, the first row fixed.
    setCols(2);
    setRows(2);
    fixedRows_ = 1;
}

FlexGrid::~FlexGrid() = default;

// ---- size -------------------------------------------------------------------------

void FlexGrid::checkCapacity(qint64 cells) const
{
    if (maxCells_ > 0 && cells > maxCells_)
        throw AppError(ErrNo::OutOfMemory, QStringLiteral("Out of memory"), QStringLiteral(QX_TITLE));
}

void FlexGrid::setRows(int rows)
{
    if (rows < 0)
        throw invalidValue();
    checkCapacity(qint64(rows) * cols_);
    for (qint64 i = index(rows, 0); i < qint64(cells_.size()); ++i)
        dropText(i);
    cells_.resize(size_t(index(rows, 0)));
    formats_.resize(cells_.size(), 0);
    mergeRows_.resize(size_t(rows));
    rows_ = rows;
    fixedRows_ = std::min(fixedRows_, rows_);
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
    invalidateLayout();
}

void FlexGrid::setCols(int cols)
{
    if (cols < 0)
        throw invalidValue();
    checkCapacity(qint64(rows_) * cols);
    if (cols != cols_) {
        std::vector<Cell> cells(size_t(qint64(rows_) * cols));
        std::vector<quint16> formats(cells.size(), 0);
        const int kept = std::min(cols, cols_);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                if (c < kept) {
                    cells[size_t(qint64(r) * cols + c)] = cells_[size_t(index(r, c))];
                    formats[size_t(qint64(r) * cols + c)] = formats_[size_t(index(r, c))];
                } else {
                    dropText(index(r, c));
                }
            }
        }
        cells_ = std::move(cells);
        formats_ = std::move(formats);
    }
    colWidths_.resize(size_t(cols), kDefaultColWidth);
    colAlignments_.resize(size_t(cols), AlignGeneral);
    mergeCols_.resize(size_t(cols));
    cols_ = cols;
    fixedCols_ = std::min(fixedCols_, cols_);
    col_ = std::clamp(col_, 0, std::max(0, cols_ - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, cols_ - 1));
    invalidateLayout();
}

void FlexGrid::setFixedRows(int n)
{
    if (n < 0 || n > rows_)
        throw invalidValue();
    fixedRows_ = n;
    invalidateLayout();
}

void FlexGrid::setFixedCols(int n)
{
    if (n < 0 || n > cols_)
        throw invalidValue();
    fixedCols_ = n;
    invalidateLayout();
}

void FlexGrid::addRow(const QStringList& texts)
{
    checkCapacity(qint64(rows_ + 1) * cols_);
    cells_.resize(cells_.size() + size_t(cols_));
    formats_.resize(cells_.size(), 0);
    mergeRows_.push_back(false);
    ++rows_;
    const int n = std::min(int(texts.size()), cols_);
    for (int c = 0; c < n; ++c)
        storeText(index(rows_ - 1, c), texts[c]);
    invalidateLayout();
}

void FlexGrid::removeRow(int row)
{
    checkRow(row);
    for (int c = 0; c < cols_; ++c)
        dropText(index(row, c));
    cells_.erase(cells_.begin() + index(row, 0), cells_.begin() + index(row + 1, 0));
    formats_.erase(formats_.begin() + index(row, 0), formats_.begin() + index(row + 1, 0));
    mergeRows_.erase(mergeRows_.begin() + row);
    --rows_;
    fixedRows_ = std::min(fixedRows_, rows_);
    row_ = std::clamp(row_, 0, std::max(0, rows_ - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, rows_ - 1));
    invalidateLayout();
}

void FlexGrid::clear()
{
    std::fill(cells_.begin(), cells_.end(), Cell());
    std::fill(formats_.begin(), formats_.end(), quint16(0));
    pool_.clear();
    garbage_ = 0;
    repaintCells();
}

// ---- texts ------------------------------------------------------------------------

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= rows_)
        throw outOfRange();
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= cols_)
        throw outOfRange();
}

void FlexGrid::checkCell(int row, int col) const
{
    checkRow(row);
    checkCol(col);
}

QStringView FlexGrid::view(int row, int col) const
{
    const Cell& c = cells_[size_t(index(row, col))];
    return QStringView(pool_).mid(c.offset, c.length);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    return view(row, col).toString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    storeText(index(row, col), text);
    repaintCells();
}

// A text no longer than the one it replaces is written over it; a longer one goes to
// the end of the pool. The pool is rewritten without the dead texts once they make up
// half of it, so refilling a grid does not grow it without end.
void FlexGrid::storeText(qint64 cell, QStringView text)
{
    Cell& c = cells_[size_t(cell)];
    const quint32 length = quint32(text.size());
    if (length <= c.length) {
        if (length > 0)
            std::memcpy(pool_.data() + c.offset, text.data(), length * sizeof(QChar));
        garbage_ += c.length - length;
        c.length = length;
        return;
    }
    garbage_ += c.length;
    c.length = 0;
    if (qint64(pool_.size()) + length > std::numeric_limits<quint32>::max()) {
        compactPool();
        if (qint64(pool_.size()) + length > std::numeric_limits<quint32>::max())
            throw AppError(ErrNo::OutOfMemory, QStringLiteral("Out of memory"), QStringLiteral(QX_TITLE));
    }
    c.offset = quint32(pool_.size());
    c.length = length;
    pool_.append(text);
    if (garbage_ > 65536 && garbage_ > pool_.size() / 2)
        compactPool();
}

void FlexGrid::dropText(qint64 cell)
{
    Cell& c = cells_[size_t(cell)];
    garbage_ += c.length;
    c = Cell();
}

void FlexGrid::compactPool()
{
    QString pool;
    pool.reserve(pool_.size() - garbage_);
    for (Cell& c : cells_) {
        if (c.length == 0)
            continue;
        const quint32 offset = quint32(pool.size());
        pool.append(QStringView(pool_).mid(c.offset, c.length));
        c.offset = offset;
    }
    pool_ = std::move(pool);
    garbage_ = 0;
}

qint64 FlexGrid::storageBytes() const
{
    return qint64(cells_.capacity() * sizeof(Cell) + formats_.capacity() * sizeof(quint16)) +
           qint64(pool_.capacity()) * qint64(sizeof(QChar)) + qint64(formatTable_.capacity() * sizeof(quint64)) +
           qint64(mergeRows_.capacity() / 8);
}

// ---- current cell and selection ---------------------------------------------------

void FlexGrid::setCurrent(int row, int col)
{
    const bool changed = row != row_ || col != col_;
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    repaintCells();
    if (changed)
        emit currentCellChanged(row_, col_);
}

void FlexGrid::setRow(int row)
{
    checkRow(row);
    setCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    setCurrent(row_, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    rowSel_ = row;
    repaintCells();
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    colSel_ = col;
    repaintCells();
}

bool FlexGrid::isSelected(int row, int col) const
{
    return row >= fixedRows_ && col >= fixedCols_ && row >= std::min(row_, rowSel_) &&
           row <= std::max(row_, rowSel_) && col >= std::min(col_, colSel_) && col <= std::max(col_, colSel_);
}

// ---- columns ----------------------------------------------------------------------

int FlexGrid::colWidth(int col) const
{
    checkCol(col);
    return colWidths_[size_t(col)];
}

void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    // -1 asks for the default width.
    colWidths_[size_t(col)] = twips < 0 ? kDefaultColWidth : twips;
    invalidateLayout();
}

int FlexGrid::colAlignment(int col) const
{
    checkCol(col);
    return colAlignments_[size_t(col)];
}

void FlexGrid::setColAlignment(int col, int code)
{
    checkCol(col);
    if (code < 0 || code > AlignGeneral)
        throw invalidValue();
    colAlignments_[size_t(col)] = quint8(code);
    repaintCells();
}

void FlexGrid::setFormatString(const QString& format)
{
    const QStringList titles = format.split(QLatin1Char('|'));
    if (titles.size() > cols_)
        setCols(int(titles.size()));
    if (rows_ == 0)
        setRows(1);
    for (int c = 0; c < titles.size(); ++c) {
        QString title = titles[c];
        if (!title.isEmpty()) {
            const QChar mark = title.front();
            const int code = mark == u'<' ? AlignLeftCenter : mark == u'^' ? AlignCenterCenter : mark == u'>' ? AlignRightCenter : -1;
            if (code >= 0) {
                colAlignments_[size_t(c)] = quint8(code);
                title.remove(0, 1);
            }
        }
        storeText(index(0, c), title);
        colWidths_[size_t(c)] = textWidthTwips(title, font()) + pixelsToTwips(2 * kTextMargin + 2);
    }
    formatString_ = format;
    invalidateLayout();
}

// ---- cell formats -----------------------------------------------------------------

quint64 FlexGrid::formatKey(int row, int col) const
{
    checkCell(row, col);
    return formatTable_[formats_[size_t(index(row, col))]];
}

void FlexGrid::setFormatKey(int row, int col, quint64 key)
{
    auto found = formatIds_.constFind(key);
    quint16 id = 0;
    if (found != formatIds_.constEnd()) {
        id = found.value();
    } else {
        if (formatTable_.size() > std::numeric_limits<quint16>::max())
            throw AppError(ErrNo::OutOfMemory, QStringLiteral("Out of memory"), QStringLiteral(QX_TITLE));
        id = quint16(formatTable_.size());
        formatTable_.push_back(key);
        formatIds_.insert(key, id);
    }
    formats_[size_t(index(row, col))] = id;
    repaintCells();
}

int FlexGrid::cellAlignmentAt(int row, int col) const
{
    const quint64 align = formatKey(row, col) & 0xFF;
    return align == kUnset ? 0 : int(align);
}

void FlexGrid::setCellAlignmentAt(int row, int col, int code)
{
    if (code < 0 || code > AlignGeneral)
        throw invalidValue();
    setFormatKey(row, col, (formatKey(row, col) & ~quint64(0xFF)) | quint64(code));
}

QColor FlexGrid::cellForeColorAt(int row, int col) const
{
    const quint64 key = formatKey(row, col);
    return key & kHasFore ? keyColor(key, kForeShift) : foreColor();
}

void FlexGrid::setCellForeColorAt(int row, int col, const QColor& color)
{
    setFormatKey(row, col, withColor(formatKey(row, col), kHasFore, kForeShift, color));
}

QColor FlexGrid::cellBackColorAt(int row, int col) const
{
    const quint64 key = formatKey(row, col);
    if (key & kHasBack)
        return keyColor(key, kBackShift);
    return row < fixedRows_ || col < fixedCols_ ? backColorFixed() : backColor();
}

void FlexGrid::setCellBackColorAt(int row, int col, const QColor& color)
{
    setFormatKey(row, col, withColor(formatKey(row, col), kHasBack, kBackShift, color));
}

bool FlexGrid::cellFontBoldAt(int row, int col) const { return formatKey(row, col) & kBold; }

void FlexGrid::setCellFontBoldAt(int row, int col, bool bold)
{
    const quint64 key = formatKey(row, col);
    setFormatKey(row, col, bold ? key | kBold : key & ~kBold);
}

// ---- merging ----------------------------------------------------------------------

void FlexGrid::setMergeCells(MergeMode mode)
{
    if (mode < MergeNever || mode > MergeRestrictAll)
        throw invalidValue();
    mergeMode_ = mode;
    repaintCells();
}

bool FlexGrid::mergeRow(int row) const
{
    checkRow(row);
    return mergeRows_[size_t(row)];
}

void FlexGrid::setMergeRow(int row, bool merge)
{
    checkRow(row);
    mergeRows_[size_t(row)] = merge;
    repaintCells();
}

bool FlexGrid::mergeCol(int col) const
{
    checkCol(col);
    return mergeCols_[size_t(col)];
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    checkCol(col);
    mergeCols_[size_t(col)] = merge;
    repaintCells();
}

// Whether (row, col) is drawn as one with the shown cell to its left. Restricted
// modes merge a row's cells only where every row above merged the same two columns.
bool FlexGrid::joinsLeft(int row, int col, int leftCol) const
{
    if (mergeMode_ == MergeNever || !mergeRows_[size_t(row)])
        return false;
    const QStringView t = view(row, col);
    if (t.isEmpty() || t != view(row, leftCol))
        return false;
    if (mergeMode_ == MergeRestrictRows || mergeMode_ == MergeRestrictAll) {
        for (int r = row - 1; r >= 0; --r)
            if (!mergeRows_[size_t(r)] || view(r, col).isEmpty() || view(r, col) != view(r, leftCol))
                return false;
    }
    return true;
}

// Whether (row, col) is drawn as one with the shown cell above it. Restricted modes
// merge a column's cells only where every column to the left merged the same rows.
bool FlexGrid::joinsUp(int row, int upRow, int col) const
{
    if (mergeMode_ == MergeNever || !mergeCols_[size_t(col)])
        return false;
    const QStringView t = view(row, col);
    if (t.isEmpty() || t != view(upRow, col))
        return false;
    if (mergeMode_ == MergeRestrictColumns || mergeMode_ == MergeRestrictAll) {
        for (int c = col - 1; c >= 0; --c)
            if (!mergeCols_[size_t(c)] || view(row, c).isEmpty() || view(row, c) != view(upRow, c))
                return false;
    }
    return true;
}

// ---- sorting ----------------------------------------------------------------------

void FlexGrid::sort(int col, SortMode mode)
{
    checkCol(col);
    if (mode < SortNone || mode > SortStringDescending)
        throw invalidValue();
    const int first = fixedRows_;
    const int n = rows_ - first;
    if (mode == SortNone || n < 2)
        return;

    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    const bool descending = mode % 2 == 0;
    auto sortBy = [&](auto compare) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = compare(a, b);
            return descending ? c > 0 : c < 0;
        });
    };
    auto cellView = [&](int i) { return view(first + i, col); };

    if (mode == SortNumericAscending || mode == SortNumericDescending) {
        std::vector<double> keys(size_t(n), 0.0);
        for (int i = 0; i < n; ++i)
            if (!readNumber(cellView(i), keys[size_t(i)]))
                keys[size_t(i)] = 0.0;
        sortBy([&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)] ? -1 : keys[size_t(b)] < keys[size_t(a)] ? 1 : 0; });
    } else if (mode == SortGenericAscending || mode == SortGenericDescending) {
        // A cell compares with another by value when both read as numbers, else as text
        // without regard to case; numbers go before texts so that the order stays one
        // order whatever mix of cells the column holds.
        std::vector<double> keys(size_t(n), 0.0);
        std::vector<bool> numeric(static_cast<size_t>(n), false);
        for (int i = 0; i < n; ++i)
            numeric[size_t(i)] = readNumber(cellView(i), keys[size_t(i)]);
        sortBy([&](int a, int b) {
            if (numeric[size_t(a)] != numeric[size_t(b)])
                return numeric[size_t(a)] ? -1 : 1;
            if (numeric[size_t(a)])
                return keys[size_t(a)] < keys[size_t(b)] ? -1 : keys[size_t(b)] < keys[size_t(a)] ? 1 : 0;
            return cellView(a).compare(cellView(b), Qt::CaseInsensitive);
        });
    } else {
        const Qt::CaseSensitivity cs = mode >= SortStringAscending ? Qt::CaseSensitive : Qt::CaseInsensitive;
        sortBy([&](int a, int b) { return cellView(a).compare(cellView(b), cs); });
    }

    std::vector<Cell> cells(cells_.begin() + index(first, 0), cells_.end());
    std::vector<quint16> formats(formats_.begin() + index(first, 0), formats_.end());
    for (int i = 0; i < n; ++i) {
        const qint64 from = qint64(order[size_t(i)]) * cols_;
        std::copy_n(cells.begin() + from, cols_, cells_.begin() + index(first + i, 0));
        std::copy_n(formats.begin() + from, cols_, formats_.begin() + index(first + i, 0));
    }
    repaintCells();
}

// ---- geometry ---------------------------------------------------------------------

TextWidthMeter::TextWidthMeter(const QFont& font) : font_(font), metrics_(font), twipsPerPixel_(1440.0 / screenDpi())
{
    latin_.fill(-1.0);
}

int TextWidthMeter::twips(QStringView text)
{
    qreal pixels = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.unicode() < latin_.size()) {
            qreal& advance = latin_[ch.unicode()];
            if (advance < 0)
                advance = metrics_.horizontalAdvance(ch);
            pixels += advance;
        } else if (ch.isHighSurrogate() && i + 1 < text.size()) {
            pixels += metrics_.horizontalAdvance(text.mid(i, 2).toString());
            ++i;
        } else {
            auto it = others_.find(ch.unicode());
            if (it == others_.end())
                it = others_.insert(ch.unicode(), metrics_.horizontalAdvance(ch));
            pixels += it.value();
        }
    }
    return qRound(pixels * twipsPerPixel_);
}

int FlexGrid::textWidthTwips(const QString& text, const QFont& font) { return TextWidthMeter(font).twips(text); }

int FlexGrid::twipsToPixels(int twips) { return qRound(twips * screenDpi() / 1440.0); }

int FlexGrid::pixelsToTwips(int pixels) { return qRound(pixels * 1440.0 / screenDpi()); }

int FlexGrid::colPixels(int col) const
{
    const int twips = colWidths_[size_t(col)];
    return twips <= 0 ? 0 : std::max(1, twipsToPixels(twips));
}

void FlexGrid::invalidateLayout()
{
    layoutDirty_ = true;
    repaintCells();
    // Filling adds rows one by one; the scroll ranges are worked out once the filling
    // code returns to the event loop, or sooner when something asks for them.
    if (!relayoutQueued_) {
        relayoutQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                relayoutQueued_ = false;
                if (layoutDirty_)
                    relayout();
            },
            Qt::QueuedConnection);
    }
}

void FlexGrid::repaintCells()
{
    if (!repaintQueued_) {
        repaintQueued_ = true;
        viewport()->update();
    }
}

const FlexGrid::Layout& FlexGrid::layout() const
{
    if (layoutDirty_)
        const_cast<FlexGrid*>(this)->relayout();
    return layout_;
}

void FlexGrid::relayout()
{
    layoutDirty_ = false;
    Layout l;
    l.rowHeight = QFontMetrics(font()).height() + 4;
    l.fixedHeight = fixedRows_ * l.rowHeight;
    for (int c = 0; c < cols_; ++c) {
        if (colPixels(c) == 0)
            continue;
        if (c < fixedCols_) {
            l.fixedColumns.push_back(c);
            l.fixedWidth += colPixels(c);
        } else {
            l.scrollColumns.push_back(c);
        }
    }
    layout_ = std::move(l);

    // Scrolling goes by whole rows and whole shown columns.
    const int shownRows = std::max(1, (viewport()->height() - layout_.fixedHeight) / layout_.rowHeight);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, rows_ - fixedRows_ - shownRows));
    v->setPageStep(shownRows);
    const int room = viewport()->width() - layout_.fixedWidth;
    int fitting = 0;
    for (int used = 0, i = int(layout_.scrollColumns.size()) - 1; i >= 0; --i) {
        used += colPixels(layout_.scrollColumns[size_t(i)]);
        if (used > room)
            break;
        ++fitting;
    }
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, int(layout_.scrollColumns.size()) - std::max(1, fitting)));
    h->setPageStep(std::max(1, fitting));
    repaintCells();
}

int FlexGrid::topRow() const
{
    layout();
    return std::min(fixedRows_ + verticalScrollBar()->value(), std::max(fixedRows_, rows_ - 1));
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    layout();
    verticalScrollBar()->setValue(row - fixedRows_);
}

int FlexGrid::leftCol() const
{
    const Layout& l = layout();
    const int h = horizontalScrollBar()->value();
    return h < int(l.scrollColumns.size()) ? l.scrollColumns[size_t(h)] : fixedCols_;
}

void FlexGrid::setLeftCol(int col)
{
    checkCol(col);
    const Layout& l = layout();
    const auto it = std::lower_bound(l.scrollColumns.begin(), l.scrollColumns.end(), col);
    horizontalScrollBar()->setValue(int(it - l.scrollColumns.begin()));
}

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    const Layout& l = layout();
    const int w = colPixels(col);
    if (w == 0)
        return {};
    int y = 0;
    if (row < fixedRows_) {
        y = row * l.rowHeight;
    } else {
        const int top = topRow();
        if (row < top)
            return {};
        y = l.fixedHeight + (row - top) * l.rowHeight;
    }
    int x = 0;
    if (col < fixedCols_) {
        for (int c : l.fixedColumns) {
            if (c == col)
                break;
            x += colPixels(c);
        }
    } else {
        x = l.fixedWidth;
        const int h = horizontalScrollBar()->value();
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

void FlexGrid::hitTest(const QPoint& pos, int& row, int& col) const
{
    const Layout& l = layout();
    row = -1;
    col = -1;
    if (pos.y() < 0 || pos.x() < 0)
        return;
    if (pos.y() < l.fixedHeight) {
        row = pos.y() / l.rowHeight;
    } else {
        const int r = topRow() + (pos.y() - l.fixedHeight) / l.rowHeight;
        if (r < rows_ && r >= fixedRows_)
            row = r;
    }
    int x = 0;
    auto find = [&](auto begin, auto end) {
        for (auto c = begin; c != end; ++c) {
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
    if (row < 0 || col < 0)
        row = col = -1;
}

void FlexGrid::ensureVisible(int row, int col)
{
    const Layout& l = layout();
    if (row >= fixedRows_) {
        const int shownRows = std::max(1, (viewport()->height() - l.fixedHeight) / l.rowHeight);
        const int top = topRow();
        if (row < top)
            setTopRow(row);
        else if (row >= top + shownRows)
            setTopRow(std::max(fixedRows_, row - shownRows + 1));
    }
    const auto it = std::find(l.scrollColumns.begin(), l.scrollColumns.end(), col);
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
    while (first < k && spanWidth(first) > room)
        ++first;
    h->setValue(first);
}

// ---- painting ---------------------------------------------------------------------

void FlexGrid::paintEvent(QPaintEvent*)
{
    const Layout& l = layout();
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
    for (int r = 0, y = 0; r < fixedRows_ && y < area.height(); ++r, y += l.rowHeight)
        rowsShown.push_back({r, y, l.rowHeight, true});
    for (int r = topRow(), y = l.fixedHeight; r < rows_ && y < area.height(); ++r, y += l.rowHeight)
        if (r >= fixedRows_)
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
    std::vector<char> taken(nr * nc, 0);
    for (size_t i = 0; i < nr; ++i) {
        for (size_t j = 0; j < nc; ++j) {
            if (taken[i * nc + j])
                continue;
            const int r = rowsShown[i].index;
            size_t j2 = j;
            while (j2 + 1 < nc && colsShown[j2 + 1].fixed == colsShown[j].fixed &&
                   joinsLeft(r, colsShown[j2 + 1].index, colsShown[j2].index))
                ++j2;
            size_t i2 = i;
            auto rowJoins = [&](size_t below) {
                if (rowsShown[below].fixed != rowsShown[i].fixed)
                    return false;
                for (size_t jj = j; jj <= j2; ++jj)
                    if (taken[below * nc + jj] ||
                        !joinsUp(rowsShown[below].index, rowsShown[below - 1].index, colsShown[jj].index))
                        return false;
                return true;
            };
            while (i2 + 1 < nr && rowJoins(i2 + 1))
                ++i2;
            bool hasCurrent = false;
            for (size_t ii = i; ii <= i2; ++ii)
                for (size_t jj = j; jj <= j2; ++jj) {
                    taken[ii * nc + jj] = 1;
                    hasCurrent = hasCurrent || (rowsShown[ii].index == row_ && colsShown[jj].index == col_);
                }
            const QRect rect(colsShown[j].pos, rowsShown[i].pos,
                             colsShown[j2].pos + colsShown[j2].size - colsShown[j].pos,
                             rowsShown[i2].pos + rowsShown[i2].size - rowsShown[i].pos);
            drawCell(p, rect, r, colsShown[j].index, hasCurrent);
        }
    }
}

void FlexGrid::drawCell(QPainter& p, const QRect& rect, int row, int col, bool inCurrent) const
{
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    const bool highlighted = !inCurrent && isSelected(row, col);
    const quint64 key = formatTable_[formats_[size_t(index(row, col))]];
    p.fillRect(rect, highlighted ? palette().color(QPalette::Highlight) : cellBackColorAt(row, col));

    // Alignment: the cell's own code, or its column's until it has one.
    const quint64 own = key & 0xFF;
    const int code = own == kUnset ? colAlignments_[size_t(col)] : int(own);
    const QStringView text = view(row, col);
    if (!text.isEmpty()) {
        Qt::Alignment align;
        if (code == AlignGeneral) {
            double ignored = 0;
            align = (readNumber(text, ignored) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        } else {
            align = (code < 3 ? Qt::AlignLeft : code < 6 ? Qt::AlignHCenter : Qt::AlignRight) |
                    (code % 3 == 0 ? Qt::AlignTop : code % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
        }
        QFont f = font();
        f.setBold(key & kBold);
        p.setFont(f);
        p.setPen(highlighted ? palette().color(QPalette::HighlightedText) : cellForeColorAt(row, col));
        p.drawText(rect.adjusted(kTextMargin, 1, -kTextMargin, -1), int(align) | Qt::TextSingleLine, text.toString());
    }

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
        p.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

// ---- events -----------------------------------------------------------------------

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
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
    repaintCells();
    emit scrolled();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    hitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    const int r = mouseRow_;
    const int c = mouseCol_;
    if (r < 0 || event->button() != Qt::LeftButton)
        return;
    if (r < fixedRows_ && c >= fixedCols_) {
        // A title selects its whole column, a fixed cell of a row its whole row.
        if (rows_ > fixedRows_) {
            setCurrent(fixedRows_, c);
            rowSel_ = rows_ - 1;
        }
    } else if (c < fixedCols_ && r >= fixedRows_) {
        if (cols_ > fixedCols_) {
            setCurrent(r, fixedCols_);
            colSel_ = cols_ - 1;
        }
    } else if (r >= fixedRows_) {
        if (event->modifiers() & Qt::ShiftModifier) {
            rowSel_ = r;
            colSel_ = c;
        } else {
            setCurrent(r, c);
        }
        dragging_ = true;
    }
    repaintCells();
    emit clicked(r, c);
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    hitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    if (dragging_ && mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_) {
        rowSel_ = mouseRow_;
        colSel_ = mouseCol_;
        ensureVisible(rowSel_, colSel_);
        repaintCells();
    }
}

void FlexGrid::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    hitTest(event->position().toPoint(), mouseRow_, mouseCol_);
    if (mouseRow_ < 0 || event->button() != Qt::LeftButton)
        return;
    // The row a screen acts on is the one double-clicked, whatever the press before it did.
    if (mouseRow_ >= fixedRows_ && mouseCol_ >= fixedCols_)
        setCurrent(mouseRow_, mouseCol_);
    emit doubleClicked(mouseRow_, mouseCol_);
}

void FlexGrid::moveCurrent(int row, int col, bool extend)
{
    if (rows_ <= fixedRows_ || cols_ <= fixedCols_)
        return;
    row = std::clamp(row, fixedRows_, rows_ - 1);
    col = std::clamp(col, fixedCols_, cols_ - 1);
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
    event->ignore();
    emit keyPressed(event);
    if (event->isAccepted())
        return;
    const Layout& l = layout();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const int fromRow = extend ? rowSel_ : row_;
    const int fromCol = extend ? colSel_ : col_;
    const int page = std::max(1, (viewport()->height() - l.fixedHeight) / l.rowHeight);
    // Left and right step over hidden columns.
    auto shownCol = [&](int step) {
        const auto it = std::find(l.scrollColumns.begin(), l.scrollColumns.end(), fromCol);
        if (it == l.scrollColumns.end())
            return fromCol;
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
            moveCurrent(fixedRows_, fromCol, extend);
        else if (!l.scrollColumns.empty())
            moveCurrent(fromRow, l.scrollColumns.front(), extend);
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            moveCurrent(rows_ - 1, fromCol, extend);
        else if (!l.scrollColumns.empty())
            moveCurrent(fromRow, l.scrollColumns.back(), extend);
        break;
    default:
        return;  // left ignored: it goes on to the window
    }
    event->accept();
}
