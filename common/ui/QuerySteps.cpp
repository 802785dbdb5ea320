/*
 * Runs the shared course of a query: probe, titles, fill, messages, and buttons off and on again.
 * RunGridQuery passes its grid layout as the finish step of RunQuery, which wraps the screen's
 * read in FillQueryRows. That function turns an AppError into a QueryFill result or throws it on,
 * and RunQuery decides from the result whether to finish the screen. The read reports a full grid
 * by throwing OutOfMemory, so nothing after the throw in the read runs.
 */
#include "common/ui/QuerySteps.h"

#include "common/ui/BusyPointer.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>

bool ProbeQueryRows(QWidget* screen, FlexGrid* grid, QPushButton* query, const std::function<bool()>& probe,
                    const QString& message, QWidget* focus)
{
    bool any = false;
    {
        // The inner block ends the busy pointer before the "no rows" message below opens.
        const BusyPointer busy;
        grid->setEnabled(false);
        grid->setVisible(false);
        try {
            any = probe();
        } catch (const AppError& e) {
            // "No current record" leaves `any` false and so takes the same path as a probe that
            // found nothing.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return false;
            }
        }
    }
    // The grid is still disabled and hidden on either result; after true the caller shows it once
    // it is filled.
    if (any)
        return true;
    query->setEnabled(true);
    EnableNavButtons(screen, QString());
    MsgBox(message, Mb::Exclamation);
    focus->setFocus();
    return false;
}

void WriteGridTitles(QWidget* screen, FlexGrid* grid, const QList<QStringList>& titles,
                     const std::function<int(int row, int col)>& alignment)
{
    for (int r = 0; r < titles.size(); ++r) {
        for (int c = 0; c < titles[r].size(); ++c) {
            const QString& title = titles[r][c];
            // An empty title leaves the cell's present text and the column width alone.
            if (title.isEmpty())
                continue;
            FitFormGridCell(1, screen, r, c, alignment(r, c), title);
            grid->setTextMatrix(r, c, title);
        }
    }
}

QueryFill FillQueryRows(const std::function<void()>& fill, const QueryFillSteps& steps)
{
    try {
        fill();
    } catch (const AppError& e) {
        // With fullIsError set, a full grid falls through to the otherErrors choice below.
        if (e.number() == ErrNo::OutOfMemory && !steps.fullIsError) {
            TellQueryGridFull(steps);
            return QueryFill::GridFull;
        }
        if (e.number() == ErrNo::NoCurrentRecord && !steps.noCurrentRecordIsError)
            return QueryFill::Done;
        // Comes before beforeError, so the caller's handler gets the error with the screen
        // untouched.
        if (steps.otherErrors == QueryFillError::PassOn)
            throw;
        if (steps.beforeError)
            steps.beforeError();
        if (steps.otherErrors == QueryFillError::Show) {
            ShowError(e);
            return QueryFill::Shown;
        }
        EndAfterError(e);
        return QueryFill::Ended;
    }
    return QueryFill::Done;
}

void TellQueryGridFull(const QueryFillSteps& steps)
{
    // Runs even when there is no message to show.
    if (steps.whenFull)
        steps.whenFull();
    if (steps.fullMessage.isEmpty())
        return;
    // Qt stacks override cursors, so this pop needs the push after the box. The flag suits a fill
    // with an override cursor already set; otherwise the push would leave an hourglass behind.
    if (steps.pointerOverMessage)
        QApplication::restoreOverrideCursor();
    MsgBox(steps.fullMessage, Mb::OkOnly);
    if (steps.pointerOverMessage)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool ReadUntilGridFull(const std::function<void()>& read)
{
    // The empty message suppresses the box, and with PassOn the result can be just Done or
    // GridFull.
    return FillQueryRows(read, {.fullMessage = QString(),
                                .otherErrors = QueryFillError::PassOn,
                                .noCurrentRecordIsError = true}) == QueryFill::GridFull;
}

QueryFill FillQueryRows(const std::function<void()>& fill, const std::function<void()>& whenFull,
                        const QString& fullMessage)
{
    return FillQueryRows(fill, QueryFillSteps{.whenFull = whenFull, .fullMessage = fullMessage});
}

void RunQuery(QWidget* screen, const QueryButtons& buttons, const QString& mode,
              const std::function<bool()>& validate, const std::function<bool()>& read, const QueryRunEnd& end)
{
    DisableNavButtons(screen, mode);
    if (!validate()) {
        EnableNavButtons(screen, mode);
        return;
    }
    DisableQueryButtons(screen, mode);
    {
        const BusyPointer busy;
        // Lets the disabled buttons and the pointer be drawn before the read holds up the event
        // loop. The buttons are off first, so a waiting click cannot start a second query.
        QCoreApplication::processEvents();
        const auto allowOutput = [&buttons] {
            buttons.print->setEnabled(true);
            buttons.exportFile->setEnabled(true);
        };
        const auto finish = [&end] {
            if (end.finish)
                end.finish();
        };
        // A full grid keeps the rows read so far, and they can be printed and exported.
        const QueryFill fill = FillQueryRows(
            [&] {
                if (read())
                    allowOutput();
            },
            [&] {
                // The throw skipped the allowOutput call after read, so it is made here.
                allowOutput();
                if (end.finishBeforeFullMessage)
                    finish();
            });
        // The program is ending: finish is skipped and the buttons stay off.
        if (fill == QueryFill::Ended)
            return;
        // Keeps finish to one run: a full grid with finishBeforeFullMessage has already run it in
        // the step above.
        if (fill == QueryFill::Done || !end.finishBeforeFullMessage)
            finish();
    }
    buttons.query->setEnabled(true);
    if (end.focusQuery)
        buttons.query->setFocus();
    EnableNavButtons(screen, mode);
}

void RunGridQuery(QWidget* screen, FlexGrid* grid, const QueryButtons& buttons, const QString& mode,
                  const std::function<bool()>& validate, const std::function<bool()>& read, const QueryGridEnd& end)
{
    const auto showGrid = [screen, grid, &end] {
        // With fixedRows 1 and just the title row present, the noRows text becomes row 1, so
        // setRow below has a row to land on.
        if (grid->rows() <= end.fixedRows) {
            grid->setRows(end.fixedRows);
            grid->addRow({end.noRows});
            FitFormGridCell(1, screen, end.fixedRows, 0, FlexGrid::AlignLeftCenter, end.noRows);
        }
        grid->setFixedRows(end.fixedRows);
        grid->setFixedCols(end.fixedCols);
        grid->setRow(end.fixedRows);
        grid->setCol(end.fixedCols);
        if (end.beforeShown)
            end.beforeShown();
        // A disabled Qt widget takes no focus, so enabling comes before setFocus.
        grid->setEnabled(true);
        grid->setVisible(true);
        grid->setFocus();
        if (end.afterShown)
            end.afterShown();
    };
    RunQuery(screen, buttons, mode, validate, read, {.finish = showGrid});
}
