#pragma once
// A result grid's contents without the window that shows them: a text matrix with
// fixed title rows and fixed columns, column widths in twips (0 hides a column) and
// column alignments, per-cell alignment codes, colours, bold and underline, the rows and columns
// whose equal neighbours merge, and the sorts by column. The grid view (FlexGrid) paints
// and edits one of these; the export, the printed reports and the ranking graph read
// one, so they run and are tested without a window.
//
// A result may hold 100,000 rows by 20 columns, so the storage is compact: cell texts
// live in one UTF-16 pool with an offset and a length per cell; alignment, colours and
// bold share a small table of distinct formats, each cell holding a 16-bit index into
// it. Writing a cell copies its characters into the pool and nothing else is
// allocated. The arrays of a large grid live in blocks of their own (LargeBlocks.h). Colours are 0xRRGGBB values (GridData::rgbFromBgr turns the
// &H00BBGGRR numbers the screens hold into them).
#include "platform/AppError.h"
#include "platform/LargeBlocks.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QHash>
#include <array>
#include <functional>
#include <vector>

class GridData {
public:
    // The Sort codes.
    enum SortMode {
        SortNone = 0,
        SortGenericAscending = 1,   // numbers before texts, numbers by value, texts ignoring case
        SortGenericDescending = 2,
        SortNumericAscending = 3,   // "," decimals, "." thousands; blank or non-numbers are 0
        SortNumericDescending = 4,
        SortStringNoCaseAscending = 5,
        SortStringNoCaseDescending = 6,
        SortStringAscending = 7,    // case-sensitive, character by character
        SortStringDescending = 8,
    };
    // The MergeCells codes.
    enum MergeMode {
        MergeNever = 0,
        MergeFree = 1,
        MergeRestrictRows = 2,     // a row's cells merge only under cells that merged too
        MergeRestrictColumns = 3,  // a column's cells merge only beside cells that merged too
        MergeRestrictAll = 4,
    };
    // Cell alignment codes: 0-2 left, 3-5 centre, 6-8 right (top, centre, bottom in
    // each group), 9 general (text left, numbers right).
    enum Alignment {
        AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
        AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
        AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
        AlignGeneral = 9,
    };
    // The error a row, column or value out of range raises; screens branch on it.
    static constexpr int kSubscriptOutOfRange = ErrNo::SubscriptOutOfRange;
    static constexpr int kInvalidPropertyValue = ErrNo::InvalidPropertyValue;
    static constexpr int kDefaultColWidth = 960;  // twips

    // Colours as 0xRRGGBB.
    static constexpr quint32 kForeColor = 0x000000;
    static constexpr quint32 kBackColor = 0xFFFFFF;
    static constexpr quint32 kBackColorFixed = 0xC0C0C0;
    // An &HBBGGRR number (blue in the high byte, red in the low) as 0xRRGGBB.
    static constexpr quint32 rgbFromBgr(quint32 bgr)
    {
        return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }

    // A new grid has two rows and two columns, the first row fixed.
    GridData();

    // Size. Growing adds empty rows or columns; shrinking drops them. The fixed counts
    // are kept inside the new size.
    int rows() const { return rows_; }
    void setRows(int rows);
    int cols() const { return cols_; }
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);
    // Room for this many rows and this many text characters in all, so that a fill of
    // known size grows its arrays once.
    void reserve(int rows, qint64 textChars = 0);

    // Appends one row; its cells take the texts in order (fewer texts leave the rest
    // empty, extra texts are dropped). Raises the capacity error (7) past the limit.
    // Returns the new row's number.
    int addRow(const QStringList& texts);
    int addRow()
    {
        checkCapacity(qint64(rows_ + 1) * cols_);
        const size_t cells = cells_.size() + size_t(cols_);
        cells_.resize(cells);
        formats_.resize(cells, 0);
        mergeRows_.push_back(false);
        return rows_++;
    }
    int addRow(std::initializer_list<QStringView> texts);
    void removeRow(int row);
    // Empties every cell's text and format; rows and columns stay.
    void clear();

    QString textMatrix(int row, int col) const { return text(row, col).toString(); }
    // The text in place, valid until the next change of the grid.
    QStringView text(int row, int col) const;
    void setTextMatrix(int row, int col, QStringView text)
    {
        checkCell(row, col);
        storeText(index(row, col), text);
    }
    void setTextMatrix(int row, int col, const QString& text) { setTextMatrix(row, col, QStringView(text)); }
    bool isFixed(int row, int col) const { return row < fixedRows_ || col < fixedCols_; }

    // Column widths in twips; 0 hides the column, a negative width asks for the default.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    // The widest text of a column from fromRow down, as `width` measures a text (the
    // view measures in its font), so that a fill can fit a column once at its end.
    int widestText(int col, const std::function<int(QStringView text)>& width, int fromRow = 0) const;

    // "<Código|^Nome|>Qtde": titles into row 0 and column alignments (< left, ^ centre,
    // > right), each titled column as wide as titleWidth gives for its title; fewer
    // titles than columns leave the others as they are, more add columns.
    void setFormatString(const QString& format, const std::function<int(QStringView title)>& titleWidth);
    QString formatString() const { return formatString_; }

    // A cell's alignment code reads 0 until one is set; it then lines up by its
    // column's alignment (effectiveAlignment says how it lines up).
    int cellAlignmentAt(int row, int col) const;
    void setCellAlignmentAt(int row, int col, int code)
    {
        // A fill gives every cell of a column the same code: most cells find the format
        // the code made of theirs last time (see alignmentSteps_).
        if (unsigned(code) <= unsigned(AlignGeneral) && unsigned(row) < unsigned(rows_) &&
            unsigned(col) < unsigned(cols_)) [[likely]] {
            quint16& format = formats_[size_t(index(row, col))];
            const AlignmentStep& step = alignmentSteps_[size_t(code)];
            if (step.known && step.from == format) {
                format = step.to;
                return;
            }
        }
        setCellAlignmentAnew(row, col, code);
    }
    int effectiveAlignment(int row, int col) const;
    quint32 cellForeColorAt(int row, int col) const;
    void setCellForeColorAt(int row, int col, quint32 rgb);
    // A cell without a colour of its own reads the grid's colour: grey in fixed cells.
    quint32 cellBackColorAt(int row, int col) const;
    void setCellBackColorAt(int row, int col, quint32 rgb);
    bool cellFontBoldAt(int row, int col) const;
    void setCellFontBoldAt(int row, int col, bool bold);
    // A mark a screen gives some cells (a menu heading among functions): drawn
    // underlined, and read by the reports that print the grid.
    bool cellFontUnderlineAt(int row, int col) const;
    void setCellFontUnderlineAt(int row, int col, bool underline);

    // Merging of adjacent cells with equal, non-empty text: across a row when the row
    // merges, down a column when the column merges.
    MergeMode mergeCells() const { return mergeMode_; }
    void setMergeCells(MergeMode mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // Whether (row, col) shows as one with (row, leftCol), the shown cell to its left;
    // and whether (row, col) shows as one with (upRow, col), the shown cell above.
    bool joinsLeft(int row, int col, int leftCol) const;
    bool joinsUp(int row, int upRow, int col) const;

    // Sorts the rows below the fixed rows by one column; rows with equal keys keep
    // their order. Texts, formats and nothing else move with their rows.
    void sort(int col, SortMode mode);

    // A cell text read as a number: the workstation's form first ("1.234,5"), then the
    // plain form a database hands back ("1234.5").
    static bool readNumber(QStringView text, double& value);

    // The most cells the grid takes before raising the capacity error (7); no limit
    // unless set (tests use it to reach the capacity path).
    void setMaxCells(qint64 cells) { maxCells_ = cells; }
    // Bytes the cell storage holds, texts included.
    qint64 storageBytes() const;

    // Checks that raise "Subscript out of range" (381). A fill passes them on every
    // cell it writes: the test is inline, the error out of line.
    void checkCell(int row, int col) const
    {
        checkRow(row);
        checkCol(col);
    }
    void checkRow(int row) const
    {
        if (unsigned(row) >= unsigned(rows_)) [[unlikely]]
            throwOutOfRange();
    }
    void checkCol(int col) const
    {
        if (unsigned(col) >= unsigned(cols_)) [[unlikely]]
            throwOutOfRange();
    }

private:
    struct Cell {
        quint32 offset = 0;
        quint32 length = 0;
    };
    template <typename T>
    using Array = BlockArray<T>;

    [[noreturn, gnu::cold]] static void throwOutOfRange();
    void setCellAlignmentAnew(int row, int col, int code);
    qint64 index(int row, int col) const { return qint64(row) * cols_ + col; }
    void checkCapacity(qint64 cells) const
    {
        if (maxCells_ > 0 && cells > maxCells_) [[unlikely]]
            throwOutOfMemory();
    }
    [[noreturn, gnu::cold]] static void throwOutOfMemory();
    QStringView view(int row, int col) const;
    void storeText(qint64 cell, QStringView text);
    void dropText(qint64 cell);
    void compactPool();
    quint64 formatKey(int row, int col) const;
    void setFormatKey(int row, int col, quint64 key);

    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    Array<Cell> cells_;
    Array<quint16> formats_;
    Array<char16_t> pool_;
    qint64 garbage_ = 0;
    std::vector<quint64> formatTable_;
    QHash<quint64, quint16> formatIds_;
    // A fill gives every cell of a column the same alignment: the format each code
    // last made of a format, so that most cells find theirs without the table's hash.
    // The table only grows, so an entry never goes stale.
    struct AlignmentStep {
        quint16 from = 0;
        quint16 to = 0;
        bool known = false;
    };
    std::array<AlignmentStep, AlignGeneral + 1> alignmentSteps_{};
    std::vector<int> colWidths_;
    std::vector<quint8> colAlignments_;
    std::vector<bool> mergeRows_;
    std::vector<bool> mergeCols_;
    MergeMode mergeMode_ = MergeNever;
    QString formatString_;
    qint64 maxCells_ = 0;
};
