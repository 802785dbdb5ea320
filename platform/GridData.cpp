/*
 * Holds a grid's cells in one row-major array of offsets and lengths into a shared character pool,
 * with a parallel array of 16-bit ids into a table of distinct formats. Writes of text go through
 * storeText, which reuses a cell's old place or appends to the pool; garbage_ counts the pool's
 * dead characters and decides when compactPool rewrites it. Adding, removing and sorting rows
 * moves cell records, not characters. A view handed out points straight into the pool, so use it
 * before the next store or clear.
 */
#include "platform/GridData.h"

#include "platform/AppError.h"
#include "platform/Workstation.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

// A cell's format packed in 64 bits, so equal formats share one table entry:
// bits 0-7 the alignment code (kUnset until one is given), bit 8 bold, bit 9 a fore
// colour of its own, bit 10 a back colour of its own, bit 11 underlined, bits 16-39
// and 40-63 the two colours as 0xRRGGBB.
constexpr quint64 kUnset = 0xFF;
constexpr quint64 kDefaultFormat = kUnset;
constexpr quint64 kBold = 1u << 8;
// The two colour flags tell a cell given black (0x000000) from one given no colour, whose colour
// bits are zero as well.
constexpr quint64 kHasFore = 1u << 9;
constexpr quint64 kHasBack = 1u << 10;
constexpr quint64 kUnderline = 1u << 11;
constexpr int kForeShift = 16;
constexpr int kBackShift = 40;
constexpr quint64 kRgbMask = 0xFFFFFF;

quint32 keyColor(quint64 key, int shift) { return quint32((key >> shift) & kRgbMask); }

// Clears the old colour before setting the new one, as OR alone would mix the two. Key 0xFF given
// fore colour 0x0000FF becomes 0xFF02FF: the colour from bit 16, flag 0x200, and the alignment
// byte as it was. Bits of rgb above the low 24 are cut off so that they can't spill into the
// neighbouring field.
quint64 withColor(quint64 key, quint64 flag, int shift, quint32 rgb)
{
    key &= ~((kRgbMask << shift) | flag);
    return key | flag | (quint64(rgb & kRgbMask) << shift);
}

// This function and the two after it only build the error; the caller has to throw it.
AppError outOfRange()
{
    return RuntimeError(GridData::kSubscriptOutOfRange);
}
AppError invalidValue()
{
    return RuntimeError(GridData::kInvalidPropertyValue);
}
AppError outOfMemory() { return RuntimeError(ErrNo::OutOfMemory); }

}  // namespace

GridData::GridData()
{
    // The default format must be entry 0: the arrays start new cells with format id 0, and clear()
    // sets them back to it.
    formatTable_.push_back(kDefaultFormat);
    formatIds_.insert(kDefaultFormat, 0);
    setCols(2);
    setRows(2);
    fixedRows_ = 1;
}

// Tries the workstation's locale first, then the C locale, so a text both can read takes the
// locale's value. With a decimal comma in the locale, "1,5" reads as 1.5 at the first try. Blank
// text is not a number. Go by the result, not by value, which a failed try may have overwritten.
bool GridData::readNumber(QStringView text, double& value)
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

// ---- size -------------------------------------------------------------------------

void GridData::throwOutOfMemory() { throw outOfMemory(); }

void GridData::setRows(int rows)
{
    if (rows < 0)
        throw invalidValue();
    checkCapacity(qint64(rows) * cols_);
    // The texts of the rows that go are left to the pool as garbage, the whole grid's
    // at once when a query empties it to fill it again; the array starts any cell it
    // grows into again empty.
    for (qint64 i = index(rows, 0); i < qint64(cells_.size()); ++i)
        garbage_ += cells_[size_t(i)].length;
    // Must follow the count above, which still needs the lengths of the cells cut off here. When
    // the grid grows, that loop has nothing to visit.
    cells_.resize(size_t(index(rows, 0)));
    formats_.resize(cells_.size(), 0);
    mergeRows_.resize(size_t(rows));
    rows_ = rows;
    // Shrinking lowers the fixed rows for good: with 3 of them, setRows(0) and then setRows(100)
    // leaves none, so a caller that empties the grid this way has to set them again.
    fixedRows_ = std::min(fixedRows_, rows_);
}

// A cell's place depends on the column count, so a change rebuilds both arrays: going from 2 to 3
// columns moves cell (1, 0) from place 2 to place 3. The pool is left alone, as the copied records
// still point at the same characters.
void GridData::setCols(int cols)
{
    if (cols < 0)
        throw invalidValue();
    checkCapacity(qint64(rows_) * cols);
    if (cols != cols_) {
        Array<Cell> cells(size_t(qint64(rows_) * cols));
        Array<quint16> formats(cells.size(), 0);
        const int kept = std::min(cols, cols_);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < cols_; ++c) {
                if (c < kept) {
                    cells[size_t(qint64(r) * cols + c)] = cells_[size_t(index(r, c))];
                    formats[size_t(qint64(r) * cols + c)] = formats_[size_t(index(r, c))];
                } else {
                    // The text of a column cut off becomes garbage; without this the count would
                    // fall behind the pool.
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
    // Set only now, because index() in the copy above has to find the cells by the old column
    // count.
    cols_ = cols;
    fixedCols_ = std::min(fixedCols_, cols_);
}

void GridData::setFixedRows(int n)
{
    // n may equal rows_, which leaves no row for sort() to move.
    if (n < 0 || n > rows_)
        throw invalidValue();
    fixedRows_ = n;
}

void GridData::setFixedCols(int n)
{
    if (n < 0 || n > cols_)
        throw invalidValue();
    fixedCols_ = n;
}

// Makes room only: the row count and the texts stay as they are, and a smaller request than what
// is already held is passed over.
void GridData::reserve(int rows, qint64 textChars)
{
    if (rows > rows_) {
        cells_.reserve(size_t(index(rows, 0)));
        formats_.reserve(size_t(index(rows, 0)));
        mergeRows_.reserve(size_t(rows));
    }
    // Offsets into the pool are 32 bits wide, so room beyond that could not be addressed.
    if (textChars > qint64(pool_.size()))
        pool_.reserve(size_t(std::min<qint64>(textChars, std::numeric_limits<quint32>::max())));
}

int GridData::addRow(const QStringList& texts)
{
    // Checked before any array grows, so a refused row leaves the grid unchanged. Texts beyond the
    // last column are dropped, and columns without a text stay empty.
    checkCapacity(qint64(rows_ + 1) * cols_);
    cells_.resize(cells_.size() + size_t(cols_));
    formats_.resize(cells_.size(), 0);
    mergeRows_.push_back(false);
    ++rows_;
    const int n = std::min(int(texts.size()), cols_);
    for (int c = 0; c < n; ++c)
        storeText(index(rows_ - 1, c), texts[c]);
    return rows_ - 1;
}

int GridData::addRow(std::initializer_list<QStringView> texts)
{
    checkCapacity(qint64(rows_ + 1) * cols_);
    cells_.resize(cells_.size() + size_t(cols_));
    formats_.resize(cells_.size(), 0);
    mergeRows_.push_back(false);
    // Raised before the texts are stored, since they go to row rows_ - 1.
    ++rows_;
    int c = 0;
    for (QStringView t : texts) {
        if (c == cols_)
            break;
        storeText(index(rows_ - 1, c++), t);
    }
    return rows_ - 1;
}

void GridData::removeRow(int row)
{
    // The texts are counted as garbage first, while the row's records still exist; then the later
    // rows move up by one in all three arrays.
    checkRow(row);
    for (int c = 0; c < cols_; ++c)
        dropText(index(row, c));
    cells_.erase(cells_.begin() + index(row, 0), cells_.begin() + index(row + 1, 0));
    formats_.erase(formats_.begin() + index(row, 0), formats_.begin() + index(row + 1, 0));
    mergeRows_.erase(mergeRows_.begin() + row);
    --rows_;
    fixedRows_ = std::min(fixedRows_, rows_);
}

// Empties texts and formats but keeps the rows, columns, widths and merge flags. The format table
// stays too, so the ids remembered in alignmentSteps_ still hold.
void GridData::clear()
{
    std::fill(cells_.begin(), cells_.end(), Cell());
    std::fill(formats_.begin(), formats_.end(), quint16(0));
    // Keeps its room, like the cells: a grid is cleared to be filled again.
    pool_.clear();
    garbage_ = 0;
}

// ---- texts ------------------------------------------------------------------------

void GridData::throwOutOfRange() { throw outOfRange(); }

// Does no range check of its own: text() checks first, and the loops in here pass rows and columns
// they have already bounded.
QStringView GridData::view(int row, int col) const
{
    const Cell& c = cells_[size_t(index(row, col))];
    return QStringView(pool_.data() + c.offset, qsizetype(c.length));
}

QStringView GridData::text(int row, int col) const
{
    checkCell(row, col);
    return view(row, col);
}


// A text no longer than the one it replaces is written over it; a longer one goes to
// the end of the pool. The pool is rewritten without the dead texts once they make up
// half of it, so refilling a grid does not grow it without end.
void GridData::storeText(qint64 cell, QStringView text)
{
    Cell& c = cells_[size_t(cell)];
    const quint32 length = quint32(text.size());
    if (length <= c.length) {
        if (length > 0)
            std::memcpy(pool_.data() + c.offset, text.data(), length * sizeof(QChar));
        // The tail left over is dead for good. "abcd" replaced by "xy" adds 2 to garbage_, and a
        // later "abc" no longer fits the length of 2, so it goes to the end of the pool and adds 2
        // more.
        garbage_ += c.length - length;
        c.length = length;
        return;
    }
    // The old text is given up before any compaction, so that compactPool skips it and its reserve
    // matches what is really left. If the store then fails, the cell is empty and the count still
    // right.
    garbage_ += c.length;
    c.length = 0;
    // The end of the new text must stay within 32 bits. Compaction is tried once before giving up,
    // since dead texts may be holding the space.
    if (qint64(pool_.size()) + length > std::numeric_limits<quint32>::max()) {
        compactPool();
        if (qint64(pool_.size()) + length > std::numeric_limits<quint32>::max())
            throw outOfMemory();
    }
    c.offset = quint32(pool_.size());
    c.length = length;
    pool_.append(text.utf16(), length);
    // A pool of 200,000 characters is rewritten at 100,001 dead ones, while 60,000 dead in 80,000
    // are left, being under the floor. More is dead than alive at that point, so each rewrite
    // copies less than it frees.
    if (garbage_ > 65536 && garbage_ > qint64(pool_.size()) / 2)
        compactPool();
}

void GridData::dropText(qint64 cell)
{
    Cell& c = cells_[size_t(cell)];
    garbage_ += c.length;
    c = Cell();
}

// Copies the live texts in cell order and points each cell at its new place. Any view taken
// earlier no longer shows its text afterwards. It relies on garbage_ being exactly the pool's size
// less the sum of all cell lengths.
void GridData::compactPool()
{
    Array<char16_t> pool;
    pool.reserve(size_t(qint64(pool_.size()) - garbage_));
    for (Cell& c : cells_) {
        if (c.length == 0)
            continue;
        const quint32 offset = quint32(pool.size());
        pool.append(pool_.data() + c.offset, c.length);
        c.offset = offset;
    }
    // The pool keeps its room: a grid emptied to be filled again (a query run again)
    // refills memory it already has instead of growing a new pool page by page.
    pool_.assign(pool.data(), pool.size());
    garbage_ = 0;
}

// Counts room held, not room used, so the figure does not drop after clear(). Row merge flags
// count as one bit each; the per-column arrays and the index of format ids are left out.
qint64 GridData::storageBytes() const
{
    return qint64(cells_.capacity() * sizeof(Cell) + formats_.capacity() * sizeof(quint16)) +
           qint64(pool_.capacity()) * qint64(sizeof(char16_t)) + qint64(formatTable_.capacity() * sizeof(quint64)) +
           qint64(mergeRows_.capacity() / 8);
}

// ---- columns ----------------------------------------------------------------------

int GridData::colWidth(int col) const
{
    checkCol(col);
    return colWidths_[size_t(col)];
}

void GridData::setColWidth(int col, int twips)
{
    // Any negative width does the same, while 0 is stored as given.
    checkCol(col);
    // -1 asks for the default width.
    colWidths_[size_t(col)] = twips < 0 ? kDefaultColWidth : twips;
}

int GridData::colAlignment(int col) const
{
    checkCol(col);
    return colAlignments_[size_t(col)];
}

void GridData::setColAlignment(int col, int code)
{
    checkCol(col);
    if (code < 0 || code > AlignGeneral)
        throw invalidValue();
    colAlignments_[size_t(col)] = quint8(code);
}

// Measures from fromRow down, a negative one meaning row 0. The callback is not called for empty
// cells, and a column without text gives 0.
int GridData::widestText(int col, const std::function<int(QStringView)>& width, int fromRow) const
{
    checkCol(col);
    int widest = 0;
    for (int r = std::max(0, fromRow); r < rows_; ++r) {
        const QStringView t = view(r, col);
        if (!t.isEmpty())
            widest = std::max(widest, width(t));
    }
    return widest;
}

// Titles are separated by "|" and go to row 0, which is created if the grid has no rows; columns
// are added when there are too few but not taken away. "<Name|Qty" stores "Name" with
// AlignLeftCenter in column 0 and "Qty" in column 1, whose alignment stays as it was.
void GridData::setFormatString(const QString& format, const std::function<int(QStringView)>& titleWidth)
{
    const QStringList titles = format.split(QLatin1Char('|'));
    if (titles.size() > cols_)
        setCols(int(titles.size()));
    if (rows_ == 0)
        setRows(1);
    for (int c = 0; c < titles.size(); ++c) {
        QStringView title = titles[c];
        if (!title.isEmpty()) {
            const QChar mark = title.front();
            const int code = mark == u'<' ? AlignLeftCenter : mark == u'^' ? AlignCenterCenter : mark == u'>' ? AlignRightCenter : -1;
            if (code >= 0) {
                colAlignments_[size_t(c)] = quint8(code);
                title = title.mid(1);
            }
        }
        // The mark is off by now, so it is neither stored nor measured. An empty title still
        // overwrites the cell's text and sets the width.
        storeText(index(0, c), title);
        colWidths_[size_t(c)] = titleWidth(title);
    }
    formatString_ = format;
}

// ---- cell formats -----------------------------------------------------------------

quint64 GridData::formatKey(int row, int col) const
{
    checkCell(row, col);
    return formatTable_[formats_[size_t(index(row, col))]];
}

// Callers must have checked row and col, as the formatKey() call in the setters does. Equal keys
// share an id, and a new one is appended; entries are not removed, so an id keeps its meaning.
void GridData::setFormatKey(int row, int col, quint64 key)
{
    auto found = formatIds_.constFind(key);
    quint16 id = 0;
    if (found != formatIds_.constEnd()) {
        id = found.value();
    } else {
        // Ids run from 0 to 65535, so the table is full at 65,536 distinct formats. Formats
        // already in it can still be set.
        if (formatTable_.size() > std::numeric_limits<quint16>::max())
            throw outOfMemory();
        id = quint16(formatTable_.size());
        formatTable_.push_back(key);
        formatIds_.insert(key, id);
    }
    formats_[size_t(index(row, col))] = id;
}

// Gives 0 both for a cell without an alignment and for one set to code 0; effectiveAlignment()
// tells them apart by falling back to the column's alignment for the first.
int GridData::cellAlignmentAt(int row, int col) const
{
    const quint64 align = formatKey(row, col) & 0xFF;
    return align == kUnset ? 0 : int(align);
}

void GridData::setCellAlignmentAnew(int row, int col, int code)
{
    // The range check has to come first, because code is used as an index into alignmentSteps_
    // below.
    if (code < 0 || code > AlignGeneral)
        throw invalidValue();
    checkCell(row, col);
    quint16& format = formats_[size_t(index(row, col))];
    // Remembers, for each code, the last change from one format id to another. Setting code 4 down
    // a column of default cells looks up the table for the first cell only; the rest match from =
    // 0 and take the id straight away.
    AlignmentStep& step = alignmentSteps_[size_t(code)];
    if (step.known && step.from == format) {
        format = step.to;
        return;
    }
    const quint16 from = format;
    // Only the low byte is replaced: a bold cell with key 0x1FF given code 4 becomes 0x104. The
    // call writes the new id through to the element that format refers to, which is why format can
    // be read as the result on the next line.
    setFormatKey(row, col, (formatTable_[from] & ~quint64(0xFF)) | quint64(code));
    step = {from, format, true};
}

int GridData::effectiveAlignment(int row, int col) const
{
    const quint64 own = formatKey(row, col) & 0xFF;
    return own == kUnset ? colAlignments_[size_t(col)] : int(own);
}

quint32 GridData::cellForeColorAt(int row, int col) const
{
    const quint64 key = formatKey(row, col);
    return key & kHasFore ? keyColor(key, kForeShift) : kForeColor;
}

void GridData::setCellForeColorAt(int row, int col, quint32 rgb)
{
    setFormatKey(row, col, withColor(formatKey(row, col), kHasFore, kForeShift, rgb));
}

quint32 GridData::cellBackColorAt(int row, int col) const
{
    const quint64 key = formatKey(row, col);
    if (key & kHasBack)
        return keyColor(key, kBackShift);
    // Fixed cells have a default of their own, worked out at each read, so changing the number of
    // fixed rows or columns recolours cells that have no back colour.
    return isFixed(row, col) ? kBackColorFixed : kBackColor;
}

void GridData::setCellBackColorAt(int row, int col, quint32 rgb)
{
    setFormatKey(row, col, withColor(formatKey(row, col), kHasBack, kBackShift, rgb));
}

bool GridData::cellFontBoldAt(int row, int col) const { return formatKey(row, col) & kBold; }

void GridData::setCellFontBoldAt(int row, int col, bool bold)
{
    const quint64 key = formatKey(row, col);
    setFormatKey(row, col, bold ? key | kBold : key & ~kBold);
}

bool GridData::cellFontUnderlineAt(int row, int col) const { return formatKey(row, col) & kUnderline; }

void GridData::setCellFontUnderlineAt(int row, int col, bool underline)
{
    const quint64 key = formatKey(row, col);
    setFormatKey(row, col, underline ? key | kUnderline : key & ~kUnderline);
}

// ---- merging ----------------------------------------------------------------------

void GridData::setMergeCells(MergeMode mode)
{
    if (mode < MergeNever || mode > MergeRestrictAll)
        throw invalidValue();
    mergeMode_ = mode;
}

bool GridData::mergeRow(int row) const
{
    checkRow(row);
    return mergeRows_[size_t(row)];
}

void GridData::setMergeRow(int row, bool merge)
{
    checkRow(row);
    mergeRows_[size_t(row)] = merge;
}

bool GridData::mergeCol(int col) const
{
    checkCol(col);
    return mergeCols_[size_t(col)];
}

void GridData::setMergeCol(int col, bool merge)
{
    checkCol(col);
    mergeCols_[size_t(col)] = merge;
}

// Restricted modes merge a row's cells only where every row above merged the same
// two columns.
bool GridData::joinsLeft(int row, int col, int leftCol) const
{
    // The mode and the row's own flag must both allow it. Empty cells do not join, even with each
    // other, and texts must match exactly, case included.
    if (mergeMode_ == MergeNever || !mergeRows_[size_t(row)])
        return false;
    const QStringView t = view(row, col);
    if (t.isEmpty() || t != view(row, leftCol))
        return false;
    // With these modes, row 2 joins columns 0 and 1 only if rows 1 and 0 have merging on and hold
    // equal, non-empty texts there too. The walk goes up to row 0, through the fixed rows as well.
    if (mergeMode_ == MergeRestrictRows || mergeMode_ == MergeRestrictAll) {
        for (int r = row - 1; r >= 0; --r)
            if (!mergeRows_[size_t(r)] || view(r, col).isEmpty() || view(r, col) != view(r, leftCol))
                return false;
    }
    return true;
}

// Restricted modes merge a column's cells only where every column to the left merged
// the same rows.
bool GridData::joinsUp(int row, int upRow, int col) const
{
    if (mergeMode_ == MergeNever || !mergeCols_[size_t(col)])
        return false;
    const QStringView t = view(row, col);
    if (t.isEmpty() || t != view(upRow, col))
        return false;
    // The same rule turned sideways: the columns to the left are checked back to column 0, each
    // needing its own merge flag.
    if (mergeMode_ == MergeRestrictColumns || mergeMode_ == MergeRestrictAll) {
        for (int c = col - 1; c >= 0; --c)
            if (!mergeCols_[size_t(c)] || view(row, c).isEmpty() || view(row, c) != view(upRow, c))
                return false;
    }
    return true;
}

// ---- sorting ----------------------------------------------------------------------

void GridData::sort(int col, SortMode mode)
{
    checkCol(col);
    if (mode < SortNone || mode > SortStringDescending)
        throw invalidValue();
    // Fixed rows keep their place; from here on, row numbers in the sort count from the first row
    // below them.
    const int first = fixedRows_;
    const int n = rows_ - first;
    if (mode == SortNone || n < 2)
        return;

    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Depends on the enum's values: descending modes must be even and ascending ones odd.
    const bool descending = mode % 2 == 0;
    auto sortBy = [&](auto compare) {
        // Descending flips the test instead of reversing the result, so equal rows keep their
        // earlier order both ways: keys 5, 3, 5 sorted descending give rows 0, 2, 1.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = compare(a, b);
            return descending ? c > 0 : c < 0;
        });
    };
    auto cellView = [&](int i) { return view(first + i, col); };

    if (mode == SortNumericAscending || mode == SortNumericDescending) {
        // Each cell is read once here rather than at every comparison. Text that is no number
        // counts as 0, so "-1", "abc", "2" is already in ascending order.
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
        // Descending turns the whole order round, texts before numbers included: 10, "b", 9, "A"
        // gives 9, 10, A, b ascending and b, A, 10, 9 descending. Empty cells count as texts.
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

    // The rows are copied out first, since writing them back in the new order would overwrite some
    // not yet read. order[i] is the old place of the row that goes to place i: {2, 0, 1} puts the
    // third row first. Texts stay where they are in the pool, so garbage_ does not change.
    std::vector<Cell> cells(cells_.begin() + index(first, 0), cells_.end());
    std::vector<quint16> formats(formats_.begin() + index(first, 0), formats_.end());
    for (int i = 0; i < n; ++i) {
        const qint64 from = qint64(order[size_t(i)]) * cols_;
        std::copy_n(cells.begin() + from, cols_, cells_.begin() + index(first + i, 0));
        std::copy_n(formats.begin() + from, cols_, formats_.begin() + index(first + i, 0));
    }
}
