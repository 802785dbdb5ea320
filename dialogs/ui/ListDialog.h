#pragma once
// The frame of the modal lists that show what a calling screen's SQL returns (the
// code chooser, the item operation log, the lot movements): a result grid
// `grdconsulta` filled once per showing with the rows the engine reads through a
// connection of the dialog's own, right after the dialog is shown; a click on a column title sorts with one toggle
// shared by all columns; F2 in the grid copies its selection; the button `cmdFim`
// closes the dialog.
#include "platform/ui/FlexGrid.h"

#include <QDialog>
#include <functional>
#include <memory>

class DbConnection;

class QPushButton;

class ListDialog : public QDialog {
    Q_OBJECT
public:
    FlexGrid* grdconsulta;
    QPushButton* cmdFim;

    // True from loading until the first fill has ended.
    bool fillPending() const { return fillPending_; }

protected:
    ListDialog(const QString& name, const QString& buttonCaption);
    ~ListDialog() override;

    // Columns and titles, before the first row.
    virtual void prepareGrid() = 0;
    // The rows, read through `source` by the engine: for each, `nextRow()` adds a row to
    // the grid and gives its number (from 1), and the dialog writes its cells there.
    // True when any row came.
    virtual bool readRows(DbConnection& source, const std::function<int()>& nextRow) = 0;
    // Fits a cell of a row being written (FitFormGridCell on this dialog's grid, with
    // the columns widened once the rows are in).
    void fitCell(int row, int col, int alignment, QStringView text);
    // Widening after the rows, once the titles stay fixed.
    virtual void widenColumns() {}
    // The column a click on title `col` sorts on and how; SortNone for a title
    // that does not sort. `toggle` is the shared direction toggle.
    struct SortChoice {
        int column;
        FlexGrid::SortMode mode;
    };
    virtual SortChoice sortFor(int col, bool toggle) const = 0;
    // The chooser shows a full grid as any other error; the lists tell the user
    // that not every row is shown.
    void setCapacityMessage(bool on) { capacityMessage_ = on; }

    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void finishGrid();
    void titleClicked(int row, int col);

    std::unique_ptr<class GridFitter> fitter_;
    bool fillPending_ = true;
    bool shown_ = false;
    bool sortToggle_ = false;
    bool capacityMessage_ = true;
};
