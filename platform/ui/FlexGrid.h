#pragma once
// The result grid every screen fills: the view that paints and edits a GridData (the
// text matrix with fixed title rows and fixed columns, widths in twips, alignment
// codes, colours and bold, merged cells and the sorts by column), with a current cell
// and a selection end. Its members (Rows, FixedRows, TextMatrix, Row, RowSel, ColWidth,
// CellAlignment, MergeCells, Sort ...) are the terms the screens fill and read a result
// in; the export, the reports and the graph take data().
//
// It is painted by hand rather than through an item view: fixed rows and columns must
// stay in view on both axes, adjacent equal cells merge, and a result of 100,000 rows
// by 20 columns must fill and scroll without one object, model call or layout pass
// per cell. Assistive technology reads it as a table (FlexGridAccessible.h).
#include "platform/GridData.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QKeyEvent;
class QPainter;

// A colour given as an &HBBGGRR number: blue in the high byte, red in the low.
QColor ColorFromBgr(quint32 bgr);

// Text widths in twips of the screen, measured the way column widths are laid out: the
// sum of each character's advance, without kerning or ligatures. A meter keeps the
// advances it has looked up, so measuring every cell of a large fill stays cheap.
class TextWidthMeter {
public:
    explicit TextWidthMeter(const QFont& font);
    const QFont& font() const { return font_; }
    int twips(QStringView text) { return measure(text, false); }
    // The width of a blank, the text and a blank, as twips() measures that text: what a
    // column needs to show the text with a blank's margin on each side.
    int paddedTwips(QStringView text) { return measure(text, true); }

private:
    int measure(QStringView text, bool padded);
    int measureInSteps(QStringView text, bool padded);
    qreal latinAdvance(char16_t ch);
    qint32 latinUnits(char16_t ch);

    QFont font_;
    QFontMetricsF metrics_;
    qreal twipsPerPixel_;
    std::array<qreal, 256> latin_;  // negative until looked up
    // The same advances in 64ths of a pixel, the unit font files give them in, where
    // an advance is a whole number of them (kInexact where it is not). Sums of such
    // advances are exact in either form, so adding them as integers gives the very
    // width adding them one by one as pixels does, in a fraction of the time.
    static constexpr qint32 kUnknown = -1;
    static constexpr qint32 kInexact = -2;
    std::array<qint32, 256> latinUnits_;
    // The same again for the sum without a check per character: an advance not known
    // yet or not exact is kNotSummed, so far below any sum of known advances of a text
    // of under kSummedChars characters that a single one makes the sum negative.
    static constexpr qint64 kNotSummed = -(qint64(1) << 40);
    static constexpr qsizetype kSummedChars = qsizetype(1) << 16;
    std::array<qint64, 256> summed_;
    QHash<char16_t, qreal> others_;
};

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    // The grid's enumerations and limits are its data's (see GridData.h).
    using SortMode = GridData::SortMode;
    using MergeMode = GridData::MergeMode;
    using Alignment = GridData::Alignment;
    using enum GridData::SortMode;
    using enum GridData::MergeMode;
    using enum GridData::Alignment;
    static constexpr int kSubscriptOutOfRange = GridData::kSubscriptOutOfRange;
    static constexpr int kInvalidPropertyValue = GridData::kInvalidPropertyValue;
    static constexpr int kDefaultColWidth = GridData::kDefaultColWidth;

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // The grid's contents. editData() is for fills that write the data directly; the
    // view catches up (sizes, scroll ranges, current cell) when it next paints, or
    // sooner when asked for its geometry. setData() replaces the whole contents.
    const GridData& data() const { return data_; }
    GridData& editData();
    void setData(GridData data);

    // Size. Growing adds empty rows or columns; shrinking drops them. The current cell,
    // the selection and the fixed counts are kept inside the new size.
    int rows() const { return data_.rows(); }
    void setRows(int rows);
    int cols() const { return data_.cols(); }
    void setCols(int cols);
    int fixedRows() const { return data_.fixedRows(); }
    void setFixedRows(int n);
    int fixedCols() const { return data_.fixedCols(); }
    void setFixedCols(int n);

    // Appends one row; its cells take the texts in order (fewer texts leave the rest
    // empty, extra texts are dropped). Raises the capacity error (7) past the limit.
    void addRow(const QStringList& texts);
    // An empty row, inline: a fill adds every row through it.
    void addRow()
    {
        data_.addRow();
        if (!layoutDirty_ || !repaintQueued_ || !relayoutQueued_) [[unlikely]]
            invalidateLayout();
    }
    void removeRow(int row);
    // Empties every cell's text and format; rows and columns stay.
    void clear();

    QString textMatrix(int row, int col) const { return data_.textMatrix(row, col); }
    void setTextMatrix(int row, int col, const QString& text) { setTextMatrix(row, col, QStringView(text)); }
    // Inline, as a fill writes every cell through it.
    void setTextMatrix(int row, int col, QStringView text)
    {
        data_.setTextMatrix(row, col, text);
        if (!repaintQueued_) [[unlikely]]
            repaintCells();
    }

    // Current cell and selection end. Setting the row or column collapses the
    // selection to the current cell.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    int rowSel() const { return rowSel_; }
    void setRowSel(int row);
    int colSel() const { return colSel_; }
    void setColSel(int col);
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }
    // Whether a cell lies in the selection (fixed cells never do).
    bool isSelected(int row, int col) const;

    // Column widths in twips; 0 hides the column.
    int colWidth(int col) const { return data_.colWidth(col); }
    void setColWidth(int col, int twips);
    int colAlignment(int col) const { return data_.colAlignment(col); }
    void setColAlignment(int col, int code);

    // "<Código|^Nome|>Qtde": titles into row 0 and column alignments (< left, ^ centre,
    // > right), each titled column sized to its title in the grid's font; fewer titles
    // than columns leave the others as they are, more add columns.
    QString formatString() const { return data_.formatString(); }
    void setFormatString(const QString& format);

    // Per-cell formats of the current cell, and of any cell. A cell's alignment code
    // reads 0 until one is set; it then draws by its column's alignment.
    int cellAlignment() const { return cellAlignmentAt(row_, col_); }
    void setCellAlignment(int code) { setCellAlignmentAt(row_, col_, code); }
    int cellAlignmentAt(int row, int col) const { return data_.cellAlignmentAt(row, col); }
    void setCellAlignmentAt(int row, int col, int code);
    QColor cellForeColor() const { return cellForeColorAt(row_, col_); }
    void setCellForeColor(const QColor& color) { setCellForeColorAt(row_, col_, color); }
    QColor cellForeColorAt(int row, int col) const;
    void setCellForeColorAt(int row, int col, const QColor& color);
    // A cell without a colour of its own reads the grid's colour: grey in fixed cells.
    QColor cellBackColor() const { return cellBackColorAt(row_, col_); }
    void setCellBackColor(const QColor& color) { setCellBackColorAt(row_, col_, color); }
    QColor cellBackColorAt(int row, int col) const;
    void setCellBackColorAt(int row, int col, const QColor& color);
    bool cellFontBold() const { return cellFontBoldAt(row_, col_); }
    void setCellFontBold(bool bold) { setCellFontBoldAt(row_, col_, bold); }
    bool cellFontBoldAt(int row, int col) const { return data_.cellFontBoldAt(row, col); }
    void setCellFontBoldAt(int row, int col, bool bold);
    bool cellFontUnderline() const { return cellFontUnderlineAt(row_, col_); }
    void setCellFontUnderline(bool underline) { setCellFontUnderlineAt(row_, col_, underline); }
    bool cellFontUnderlineAt(int row, int col) const { return data_.cellFontUnderlineAt(row, col); }
    void setCellFontUnderlineAt(int row, int col, bool underline);

    static QColor foreColor() { return colorFromRgb(GridData::kForeColor); }
    static QColor backColor() { return colorFromRgb(GridData::kBackColor); }
    static QColor backColorFixed() { return colorFromRgb(GridData::kBackColorFixed); }
    static QColor colorFromRgb(quint32 rgb) { return QColor(QRgb(0xFF000000u | rgb)); }

    // Merging of adjacent cells with equal, non-empty text: across a row when the row
    // merges, down a column when the column merges.
    MergeMode mergeCells() const { return data_.mergeCells(); }
    void setMergeCells(MergeMode mode);
    bool mergeRow(int row) const { return data_.mergeRow(row); }
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const { return data_.mergeCol(col); }
    void setMergeCol(int col, bool merge);

    // Sorts the rows below the fixed rows by one column; rows with equal keys keep
    // their order. Texts, formats and nothing else move with their rows.
    void sort(int col, SortMode mode);

    // The cell under the mouse at the last press, move or double click (row 0 is the
    // title row); -1 outside the cells.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    // The first scrollable row and column in view.
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);

    // Where a cell shows in the viewport; empty when it is hidden or out of view.
    QRect cellRect(int row, int col) const;
    // The pixels a cell's text has across its column (the column less the margins
    // kept each side of the text); 0 for a hidden column.
    int textRoom(int col) const;
    // The cell at a point of the viewport; false outside the cells.
    bool cellAt(const QPoint& pos, int& row, int& col) const;

    // The most cells the grid takes before raising the capacity error (7); no limit
    // unless set (tests use it to reach the capacity path).
    void setMaxCells(qint64 cells) { data_.setMaxCells(cells); }
    // Bytes the cell storage holds, texts included.
    qint64 storageBytes() const { return data_.storageBytes(); }

    // Width of a text in a font, in twips of the screen (see TextWidthMeter).
    static int textWidthTwips(const QString& text, const QFont& font);
    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels);

signals:
    void clicked(int row, int col);
    void doubleClicked(int row, int col);
    // Emitted before the grid acts on a key; a receiver that handles the key accepts
    // the event, and the grid then leaves it alone. Keys nobody handles and the grid
    // does not use go on to the window (Enter to its default button).
    void keyPressed(QKeyEvent* event);
    void currentCellChanged(int row, int col);
    void scrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // What painting and hit testing need, worked out again only after a change of
    // size, widths, fixed counts or font, not per added row.
    struct Layout {
        int rowHeight = 0;
        int fixedHeight = 0;
        int fixedWidth = 0;
        std::vector<int> fixedColumns;   // shown fixed columns, left to right
        std::vector<int> scrollColumns;  // shown scrollable columns, left to right
    };

    void keepCurrentInside();
    void relayout();
    void invalidateLayout();
    void repaintCells();
    const Layout& layout() const;
    int colPixels(int col) const;
    void hitTest(const QPoint& pos, int& row, int& col) const;
    void setCurrent(int row, int col);
    void moveCurrent(int row, int col, bool extend);
    void ensureVisible(int row, int col);
    void drawCell(QPainter& p, const QRect& rect, int row, int col, bool inCurrent) const;
    void notifyCurrentCell();
    void notifyTableChanged();

    GridData data_;
    int row_ = 0;
    int col_ = 0;
    int rowSel_ = 0;
    int colSel_ = 0;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    Layout layout_;
    bool layoutDirty_ = true;
    bool relayoutQueued_ = false;
    bool repaintQueued_ = false;
    bool dragging_ = false;
    int announcedRows_ = -1;
    int announcedCols_ = -1;
};
