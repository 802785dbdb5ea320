/*
 * Shows the notifications of the signed-in user in a one-column grid and prints them. There is
 * nothing to fill in: the query button reads the rows for UserId, and the grid then serves as the
 * source of the report. Printing is enabled only when real notifications were loaded, not for the
 * message that stands in for an empty list. Clearing hides the grid and disables printing until
 * the next query.
 */
#include "admin/ui/frmGridCNoti.h"

#include "admin/Notifications.h"
#include "common/SessionValues.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmGridCNoti::frmGridCNoti() : Screen(QStringLiteral("frmGridCNoti"))
{
    setUpLayout();
    setEscapeCloses(false);

    grdconsulta->setVisible(false);
    grdconsulta->setEnabled(false);
    cmdImprimir->setEnabled(false);
    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridCNoti::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmGridCNoti::imprimir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGridCNoti::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });
    setSessionCaption(QStringLiteral("Consulta Notificações"), CaptionCompany::First15OfName);
    cmdConsultar->setFocus();
}

// The screen has no field to choose a code for, so only the grid is passed, and takeF1 is turned
// off.
bool frmGridCNoti::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.grids = {grdconsulta}, .takeF1 = false});
}

// Rebuilds the grid from scratch while it is hidden and disabled, then shows it. The buttons stay
// disabled during the read and come back after the busy pointer's block has ended.
void frmGridCNoti::consultar()
{
    DisableNavButtons(this, QString());
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    bool found = false;
    {
        BusyPointer busy;
        FlexGrid* grid = grdconsulta;
        grid->setEnabled(false);
        grid->setVisible(false);
        grid->setRows(1);
        grid->setCols(1);
        ClearFormGridColWidths(1, this, 1);
        FitFormGridCell(1, this, 0, 0, GridData::AlignLeftCenter, QStringLiteral("Descrição"));
        grid->setTextMatrix(0, 0, QStringLiteral("Descrição"));
        try {
            std::unique_ptr<GridFitter> fitter;
            // If the read throws, this assignment does not happen and found stays false, so
            // printing stays disabled.
            found = FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
                return ReadUserNotifications(SessionDatabase(), UserId, [&](const QString& text) {
                    const int n = nextRow();
                    fitter->fit(n, 0, GridData::AlignLeftCenter, text);
                    fitter->grid()->editData().setTextMatrix(n, 0, text);
                });
            });
            if (!found) {
                FitFormGridCell(1, this, 1, 0, GridData::AlignLeftCenter, kNoNotifications);
                grid->setTextMatrix(1, 0, kNoNotifications);
            }
        } catch (const AppError& e) {
            // "No current record" is tolerated and the screen goes on with what the grid holds.
            // Any other error leaves at once, without enabling the buttons again.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
        // After a tolerated error the grid may hold only its title row, and then there is no row 1
        // to select.
        if (grid->rows() > 1) {
            grid->setFixedRows(1);
            grid->setRow(1);
        }
        grid->setCol(0);
        grid->setEnabled(true);
        grid->setVisible(true);
        grid->setFocus();
    }
    cmdImprimir->setEnabled(found);
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QString());
}

// Prints from the grid's data without reading the database again, so the paper shows the rows last
// loaded. Each notification takes one line, as recordLines states.
void frmGridCNoti::imprimir()
{
    ReportLayout layout;
    layout.menuItem = QStringLiteral("mnuGridCNoti");
    layout.title = QStringLiteral("NOTIFICAÇÕES PARA ") + UserId;
    // Padded with blanks to 155 characters, the full width of the title line.
    layout.columnTitles = {QStringLiteral("NOTIFICAÇÃO").leftJustified(155)};
    layout.headerLines = 7;
    layout.recordLines = 1;
    PrintReport(this, layout, grdconsulta->data(), [](ReportPage& page, const GridData& data, int row) {
        page.printAt(1, data.textMatrix(row, 0));
        page.endLine();
        return 1;
    });
}

// Only hides the rows; they stay in the grid until the next query cuts it back to its title row.
void frmGridCNoti::limpar()
{
    cmdImprimir->setEnabled(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    cmdConsultar->setFocus();
}
