/*
 * Runs a list dialog that loads itself once. The first show event queues fill(), which resets the
 * grid, has the derived class write its titles and rows, and then fixes the title row and shows
 * the result. The derived class steers this through the virtual calls, which is why the
 * constructor fills nothing. Title clicks are dropped until the fill has ended.
 */
#include "dialogs/ui/ListDialog.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/EnterOnButtons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

ListDialog::ListDialog(const QString& name, const QString& buttonCaption)
{
    InstallEnterOnButtons();
    setObjectName(name);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta->setAccessibleName(QStringLiteral("Lista"));
    cmdFim = new QPushButton(buttonCaption, this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    connect(cmdFim, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdconsulta, &FlexGrid::clicked, this, &ListDialog::titleClicked);
    connect(grdconsulta, &FlexGrid::keyPressed, this, [this](QKeyEvent* k) {
        if (k->key() == Qt::Key_F2) {
            CopyGridToClipboard(grdconsulta);
            k->accept();
        }
    });
}

ListDialog::~ListDialog() = default;

void ListDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    RescaleAndFix(this);
    cmdFim->setFocus();
    // The list fills once the dialog stands on the screen, so the user sees it open
    // with the hourglass rather than wait for a window.
    QMetaObject::invokeMethod(this, &ListDialog::fill, Qt::QueuedConnection);
}

void ListDialog::fill()
{
    BusyPointer busy;
    QCoreApplication::processEvents();
    FlexGrid* grid = grdconsulta;
    grid->setVisible(false);
    // One row is left for the titles, so the rows read are numbered from 1.
    grid->setRows(1);
    grid->setRow(0);
    prepareGrid();
    // Whatever was read stays in the list, and the list goes on after any error; without
    // its capacity message a full grid shows as any other error.
    FillQueryRows(
        [&] {
            // The connection belongs to this lambda and is released when the read ends, also when
            // an error leaves it early.
            std::unique_ptr<DbConnection> source = OpenOwnConnection();
            FillGridRows(this, fitter_,
                         [&](const std::function<int()>& nextRow) { return readRows(*source, nextRow); });
        },
        {.fullMessage = kGridFullPartial,
         .otherErrors = QueryFillError::Show,
         .fullIsError = !capacityMessage_,
         .noCurrentRecordIsError = true});
    finishGrid();
    QCoreApplication::processEvents();
    // Cleared only after the pending events have run, so a title click made during the fill
    // arrives while the flag is still set and is ignored.
    fillPending_ = false;
}

void ListDialog::fitCell(int row, int col, int alignment, QStringView text)
{
    if (fitter_)
        fitter_->fit(row, col, alignment, text);
    else
        FitFormGridCell(1, this, row, col, alignment, text.toString());
}

void ListDialog::finishGrid()
{
    FlexGrid* grid = grdconsulta;
    // With the title row alone the grid stays hidden, as fill() left it, and does not take the
    // focus.
    if (grid->rows() < 2)
        return;
    grid->setFixedRows(1);
    grid->setRow(1);
    grid->setCol(0);
    widenColumns();
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

void ListDialog::titleClicked(int row, int col)
{
    if (row != 0 || fillPending_ || grdconsulta->fixedRows() != 1)
        return;
    const SortChoice choice = sortFor(col, sortToggle_);
    if (choice.mode == FlexGrid::SortNone)
        return;
    grdconsulta->setCol(col);
    grdconsulta->sort(choice.column, choice.mode);
    // Flipped only after a real sort; a click on a title that does not sort leaves the direction
    // for the next one.
    sortToggle_ = !sortToggle_;
}
