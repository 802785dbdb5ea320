#pragma once
// The frame of the item detail screens: one list for one item of the signed-in company
// and its default unit, reached from a row of another screen through a drill-down menu
// (the allocations, the purchase-order and sales-order deliveries, the stock by
// location). The caller hands over the item, its description and its own name; the
// screen is shown and then queries. It has no filters: its query runs again whenever
// "&Limpar" takes the focus from the user (Tab, Backtab, a click) or a child screen
// calls requery(). The grid keeps hidden sort keys after the shown columns, a click on
// a title sorts by the screen's sort table with one flag for the whole screen, F2
// copies the grid's selection, the totals show under the grid, and "&Imprimir" prints
// the grid as a landscape report whose header names the item. The window has no close
// box: "&Voltar" (and Esc where the screen allows it) close it, and the drill-down
// registry gives control back to the caller.
#include "common/Decimal.h"
#include "common/ui/Screen.h"
#include "virtualstock/ItemDetails.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class FlexGrid;
class GridData;
class GridFitter;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportPage;
struct DrillDownHandOff;

// What sets one detail screen apart from the others.
struct ItemDetailDesign {
    QString name;         // "frmGemQXOC"
    QString title;        // caption
    QString reportTitle;  // second line of the report header
    QString gridHint;
    // Column titles of the grid with their alignment codes; an empty title leaves its
    // column hidden (a key or a value only the report prints).
    struct Column {
        QString title;
        int alignment;
    };
    QList<Column> columns;
    // The column a title click sorts on: itself (a text, sorted as case-sensitive text)
    // or a hidden key (sorted as a number). Columns not listed do not sort.
    struct Sort {
        int column;
        int key;
    };
    QList<Sort> sortTable;
    bool refusesBlankItem = false;
    bool escapeCloses = true;
    QString reportColumnTitles;  // the 155-column title line of the report
    int recordLines = 1;         // report lines of one record
    // After the last record: the lines that must still fit on the page (0: none).
    int closingLinesNeeded = 0;
    // The date-change screens of the screens that change what they list: the one a
    // double click on a row opens, and the one "&Alterar Datas por Faixa" opens, with
    // that button's hint. The row's sales-order line and instalment go along when
    // handsLineKeys is set.
    QString rowChild;
    QString rangeChild;
    QString rangeHint;
    bool handsLineKeys = false;
};

class ItemDetailScreen : public Screen {
    Q_OBJECT
public:
    QLabel* lblRecurso;
    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    FlexGrid* grdconsulta;
    QLabel* lblComentario;        // lblComentário
    QPushButton* cmdImprimir;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLineEdit* ChaveTela;  // hidden: the caller's name
    // On the screens with date-change screens only (else null): "&Alterar Datas por
    // Faixa" and the hidden boxes the date-change screens read: the item, its
    // description, the row's first column, and the sales order's line and instalment.
    QPushButton* cmdAntecipa = nullptr;
    QLineEdit* PChaveRel = nullptr;
    QLineEdit* SChaveRel = nullptr;
    QLineEdit* TChaveRel = nullptr;
    QLineEdit* xLinha = nullptr;
    QLineEdit* xParcela = nullptr;

    // The three members the caller writes before the screen is shown.
    void setHandOff(const QString& item, const QString& description, const QString& callerName);

    // The query run: the grid rebuilt for the item in txtProduto, in the query's order.
    void requery();
    void imprimir();
    void sortByTitle(int col);
    // A double click on grid row `row`: a row that passes the guard (DetailRowSelectable)
    // is handed to the row's date-change screen, when there is one.
    void rowDoubleClicked(int row);
    // "&Alterar Datas por Faixa".
    void antecipa();
    bool sortFlag() const { return sortFlag_; }

    // The menu item whose caption heads the report, by the caller's name.
    QString reportMenuItem() const;

protected:
    explicit ItemDetailScreen(const ItemDetailDesign& design);

    // Once the screen's own controls exist: its total labels with their captions
    // (`totals`) and buttons beside "&Imprimir" (`extraButtons`), in tab order after
    // "&Voltar".
    void finishSetUp(QHBoxLayout* totals, const QList<QWidget*>& extraButtons = {});

    // The screen's own part of a query run.
    virtual void clearTotals() = 0;  // every total label "0", sums zero
    // The engine's rows for the item as they come (its row rule applied there): each
    // written into the grid row `nextRow()` adds (fitting the shown columns) and added
    // to the sums. Returns whether any row came.
    virtual bool readRows(const QString& item, GridData& data, GridFitter& fitter,
                          const std::function<int()>& nextRow) = 0;
    virtual void showTotals() = 0;  // the sums into the total labels
    // Buttons that follow "&Imprimir": on when the query brought rows.
    void enableRowButtons(bool on);

    // The report lines of grid row `row`; returns the lines used.
    virtual int printRecord(ReportPage& page, const GridData& data, int row) = 0;
    // The closing lines after the last record; returns the lines used.
    virtual int printClosing(ReportPage& page) { Q_UNUSED(page); return 0; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    const QString& unit() const { return unit_; }
    const ItemDetailDesign& design() const { return design_; }

    // A quantity of the rows as its column shows it, and as its hidden sort key.
    static inline const QString kQuantityPattern = QStringLiteral("###,##0.000");
    static inline const QString kQuantityKeyPattern = QStringLiteral("#####0.000");

private:
    bool previewKey(QWidget* control, QKeyEvent* key);
    void fixFrame();
    bool navigationOn() const;
    void setNavigation(bool on);
    void prepareGrid();
    void settleGrid();
    void openChild(const QString& name);

    ItemDetailDesign design_;
    QString unit_;
    bool sortFlag_ = false;
    bool shown_ = false;
};

// A detail screen whose one total, "Saldo", sums the open balances of its rows (the
// engine shows only rows with an open balance). The screen's readRows adds each row's
// balance to `total_`.
class OpenBalanceDetailScreen : public ItemDetailScreen {
    Q_OBJECT
public:
    QLabel* lblTotalSaldo;

protected:
    explicit OpenBalanceDetailScreen(const ItemDetailDesign& design);

    void clearTotals() override;
    void showTotals() override;

    OpenBalanceTotal total_;
};

// The date-change screens register here as their subsystem is built: each opening
// makes one for the detail screen, which is disabled while it is open and queries again
// when it closes. A detail screen's double click and range button do nothing while
// their screen is not registered.
using ItemDetailChildFactory = std::function<Screen*(ItemDetailScreen* caller)>;
void RegisterItemDetailChild(const QString& name, ItemDetailChildFactory make);
bool IsItemDetailChildRegistered(const QString& name);

// A total label: right-aligned in a sunken border, "0" to begin with.
QLabel* TotalLabel(QWidget* screen, const char16_t* name);

// The detail screen for a drill-down hand-off: the three members written, the screen
// deleted when it closes. The registry shows it and gives its caller back at its close.
template <typename DetailScreen>
DetailScreen* MakeItemDetail(const QString& item, const QString& description, const QString& callerName)
{
    auto* screen = new DetailScreen;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setHandOff(item, description, callerName);
    return screen;
}
