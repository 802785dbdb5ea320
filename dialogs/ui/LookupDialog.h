#pragma once
// What the item, partner and application lookups share. Each opening is a modal
// dialog of its own over the screen that opened it: it notes that screen (the main
// window's active child window) and its focused control when it is made, queries
// only when the user asks, reads through a connection of its own, and on a choice
// writes into the caller's boxes by name and hands the focused control exactly one
// Enter, which arrives after the dialog has closed so that the control's own Enter
// check validates the choice. It sees the keys before its controls: Esc closes it
// without a choice and F2 in the grid copies the selection. A click on a column
// title sorts, one direction toggle for all columns, ascending first.
#include "common/ui/ListGrid.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class DbConnection;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// An indexed set of check boxes: member i, named "name(i)", from the first index
// given on.
class CheckBoxArray {
public:
    CheckBoxArray(QWidget* parent, const QString& name, int firstIndex, std::initializer_list<QString> captions);
    QCheckBox* operator()(int member) const { return boxes_.at(size_t(member - first_)); }
    int first() const { return first_; }
    int last() const { return first_ + int(boxes_.size()) - 1; }

private:
    int first_;
    std::vector<QCheckBox*> boxes_;
};

class LookupDialog : public QDialog {
    Q_OBJECT
public:
    FlexGrid* grdconsulta;
    QPushButton* cmdConsultar;  // "&Processar"
    QPushButton* cmdFim;        // "&Cancelar"
    QLabel* lblComentario;

    // The screen the choice goes to, and its control that had the focus.
    QWidget* caller() const { return caller_; }
    QWidget* callerField() const { return callerField_; }

protected:
    // `tracksActiveProgram`: activations store the dialog's name and caption as the
    // active program.
    LookupDialog(const QString& name, const QString& caption, bool tracksActiveProgram);
    ~LookupDialog() override;

    // The last step of a dialog's construction: the grid's titles, the tab order and
    // the key preview over every control.
    void completeSetup(std::initializer_list<QWidget*> tabOrder);

    // One query: the hourglass, takeSearch(), and the rows the engine reads through a
    // connection of the dialog's own (readRows): once its statement has run the grid is
    // hidden and cut to its titles (prepareGrid), then each row is written as it comes;
    // finishGrid once the grid holds more than its title row. A full grid shows
    // `capacityMessage` and keeps the rows loaded; any other failure shows the error
    // box, a statement that fails leaving the grid as it was. A query asked for while
    // one runs is ignored.
    void runQuery(const QString& capacityMessage);
    // The search as the boxes hold it, taken before the connection opens.
    virtual void takeSearch() = 0;
    // The rows of the search taken, read by the engine through `source`: `opened()` once
    // its statement has run, then for each row `nextRow()` adds a row to the grid and
    // gives its number (from 1), and the dialog writes its cells there. True when any
    // row came.
    virtual bool readRows(DbConnection& source, const std::function<void()>& opened,
                          const std::function<int()>& nextRow) = 0;
    // Fits a cell of a row being written (FitFormGridCell on this dialog's grid, with
    // the columns widened once the rows are in).
    void fitCell(int row, int col, int alignment, QStringView text);
    virtual void prepareGrid() = 0;
    virtual void finishGrid() = 0;
    // The last record was read after at least one.
    virtual void allRowsRead() {}

    // The column a click on title `col` sorts by, and whether by number.
    struct SortChoice {
        int column;
        bool numeric;
    };
    virtual SortChoice sortFor(int col) const = 0;

    // A double click on a row below the titles.
    virtual void choose() = 0;
    // The texts into the caller's boxes of those names, in order (a missing box is
    // left alone), the Enter to the caller's focused control, and the dialog closes.
    void handBack(const std::vector<std::pair<QString, QString>>& boxes);
    // The text into the caller's focused control, the Enter to it, and the dialog closes.
    void handBackToField(const QString& text);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void titleClicked(int row, int col);

    std::unique_ptr<class GridFitter> fitter_;
    QPointer<QWidget> caller_;
    QPointer<QWidget> callerField_;
    bool tracksActiveProgram_;
    bool rescaled_ = false;
    TitleSortToggle sort_;
    bool querying_ = false;
    // The connection the list is read through, kept between searches.
    std::unique_ptr<DbConnection> source_;
};

// Enter in `from` is swallowed and moves the focus to `to`.
void EnterMovesTo(QWidget* from, QWidget* to);
// A filter box of the lookups: its name, maximum length and focus hint.
QLineEdit* LookupBox(QWidget* parent, const QString& name, int maxLength, const QString& hint);
