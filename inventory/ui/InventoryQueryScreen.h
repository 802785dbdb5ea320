#pragma once
// The frame of the material queries by family and item (material without application,
// obsolete material): the family and item ranges with their hints, F2 choosers and
// pair checks, the result grid, the five query buttons and the hint line; the layout
// with the screen's own filters beside the ranges; F1 and F2; the caption; the unit;
// the run of a query and its finish (the "Sem movimento" row, the title rows kept in
// view, the column stretched to the grid's width); "&Limpar" of the ranges. A screen's
// layout adds its own filters and calls placeFrame; its constructor wires them, calls
// finishSetUp and supplies the query, the print and the clearing.
#include "common/ui/RangeQueryScreen.h"
#include "inventory/InventoryRanges.h"

#include <QSize>
#include <functional>
#include <initializer_list>
#include <utility>

class FlexGrid;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class InventoryQueryScreen : public RangeQueryScreen {
    Q_OBJECT
public:
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLabel* lblProduto;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;

protected:
    // `menuItem` is the screen's menu item (F1); `gridHint` the grid's hint.
    InventoryQueryScreen(const QString& name, const QString& menuItem, const QString& gridHint);

    // A code box of `width` characters with its start value and hint.
    QLineEdit* codeBox(const char16_t* name, int width, const QString& start, const QString& hint);

    // The layout around the screen's own filters: `own` holds them from column 2 on;
    // `ownTabs` are the screen's own controls in tab order, after the item range. The
    // screen opens at `size`.
    void placeFrame(QGridLayout* own, const QList<QWidget*>& ownTabs, QSize size);

    // Once the screen's own filters are wired: Enter through the ranges, the buttons
    // and keys wired, "&Consultar" on, the caption `title` shown and the unit read.
    void finishSetUp(const QString& title);

    // F2 in the family and item ranges.
    void chooseRange(QWidget* control) override;

    // A code box's apostrophes blanked in the box; its value cleared so and padded to
    // `width`, as it enters the query and the report, is returned (the box keeps no
    // padding: common/ui/SettledBoxes.h).
    static QString settle(QLineEdit* box, int width);
    static constexpr int kFamilyWidth = 10;
    static constexpr int kItemWidth = 16;
    // The family and item ranges settled and compared, each pair with its message and
    // the focus on the final box.
    bool checkCodeRanges();
    CodeRange familyRange() const;
    CodeRange itemRange() const;

    struct QueryFinish {
        int fixedRows = 1;
        int stretchColumn = 0;
        int lastShownColumn = 0;
        // When the other columns already fill the grid's width the stretched column keeps
        // its fitted width; otherwise it fills the width, also when that narrows it.
        bool mayNarrow = false;
    };
    // "&Consultar" (RunGridQuery on the screen's grid and buttons, in mode "N"): the
    // grid gets its "Sem movimento" row when no data row came, `finish`'s title rows and
    // stretched column, and the focus, with its first data row current.
    void runQuery(const std::function<bool()>& validate, const std::function<bool()>& read,
                  const QueryFinish& finish);
    // The grid made ready for a fill of `cols` columns: disabled, hidden, cut to its
    // title row, every width zero.
    void prepareGrid(int cols);
    // "&Limpar" of the ranges: the query buttons off, the grid hidden, the start values
    // back (the screen's own by `resetOwn`), "&Consultar" on and the focus in the
    // initial family.
    void clearQuery(const std::function<void()>& resetOwn);

    // The hand-over to the export dialog when the grid has at least `minimumRows` rows.
    void exportGrid(int minimumRows);

    // "FAM. DE MATERIAIS DE: ... ATÉ ... " and "CÓDIGO DE ITEM DE: ... ATÉ ... ".
    QString familyFilterText() const;
    QString itemFilterText() const;

    // A report's column-title line: 155 columns, blank but for the titles at their
    // 1-based columns.
    static QString TitleLine(std::initializer_list<std::pair<int, QString>> titles);

    // The hint the grid shows while it has the focus.
    void setGridHint(const QString& hint) { gridHint_ = hint; }

private:
    // Creates the ranges, the grid, the buttons and the hint line
    // (InventoryQueryScreenLayout.cpp).
    void setUpFrameLayout();

    // The final ends of the ranges as the layout starts them and "&Limpar" puts them back.
    static inline const QString kFamilyLast = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kItemLast = QStringLiteral("ZZZZZZZZZZZZZZZZ");

    void stretch(const QueryFinish& finish);

    QString gridHint_;
};
