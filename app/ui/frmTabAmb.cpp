/*
 * Lets a user choose whether opened screens are arranged automatically. The constructor ticks the
 * box from the choice stored for UserId; alterar puts the box's state into the session, then
 * stores it and closes the screen. A failed read, or a failed write other than a lock, shows the
 * error and asks for the main window to close.
 */
#include "app/ui/frmTabAmb.h"

#include "app/ProgramRows.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/SessionValues.h"
#include "common/ui/ScreenRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

frmTabAmb::frmTabAmb() : Screen(QStringLiteral("frmTabAmb"))
{
    setUpLayout();
    setRescaleOnActivation(false);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabAmb::alterar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    setWindowTitle(QStringLiteral("Parâmetros para Telas - ") + UserId.trimmed() + QStringLiteral(" (") +
                   CompanyName.left(15).trimmed() + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // Stays off until the stored choice is read, so a failed read cannot lead to saving a box that
    // never showed it.
    cmdAlterar->setEnabled(false);
    try {
        chkAmbTelas->setChecked(ReadWindowArrangement(SessionDatabase(), UserId));
    } catch (const AppError& e) {
        ShowError(e);
        CloseMainWindow();
        return;
    }
    cmdAlterar->setEnabled(true);
}

void frmTabAmb::alterar()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool cascade = chkAmbTelas->isChecked();
    // The session follows the box at once, whatever happens to the stored row.
    AutoArrangeWindows = cascade ? QStringLiteral("S") : QStringLiteral("N");
    try {
        StoreWindowArrangement(SessionDatabase(), UserId, cascade);
    } catch (const AppError& e) {
        // Restored before the message, which would otherwise stand under a wait cursor.
        QApplication::restoreOverrideCursor();
        if (e.isLock()) {
            ShowLockMessage();
            close();
        } else {
            ShowError(e);
            CloseMainWindow();
        }
        return;
    }
    close();
    QApplication::restoreOverrideCursor();
}
