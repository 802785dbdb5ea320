#include "app/ui/frmTabAmb.h"

#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

frmTabAmb::frmTabAmb() : Screen(QStringLiteral("frmTabAmb"))
{
    setRescaleOnActivation(false);
    chkAmbTelas = new QCheckBox(QStringLiteral("Organiza telas automaticamente"), this);
    chkAmbTelas->setObjectName(QStringLiteral("chkAmbTelas"));
    cmdAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    cmdAlterar->setObjectName(QStringLiteral("cmdAlterar"));
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAlterar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkAmbTelas);
    layout->addLayout(buttons);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmTabAmb::alterar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    setWindowTitle(QStringLiteral("Parâmetros para Telas - ") + UserId.trimmed() + QStringLiteral(" (") +
                   CompanyName.left(15).trimmed() + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    cmdAlterar->setEnabled(false);
    try {
        bool exists = false;
        {
            DbReader r = SessionDatabase().read(QStringLiteral("SELECT * FROM PARAMQXAMB WHERE USUARIO = ") +
                                                SqlQuoted(UserId) + QStringLiteral(" "));
            if (!r.eof()) {
                exists = true;
                chkAmbTelas->setChecked(r.text(u"AmbTelas") == u"S");
            }
        }
        if (!exists) {
            RunWrite(QStringLiteral("INSERT INTO PARAMQXAMB ( ") + QStringLiteral("Usuario, ") +
                     QStringLiteral("AmbTelas ) ") + QStringLiteral("VALUES ( ") + SqlQuoted(UserId) +
                     QStringLiteral(", ") + QStringLiteral("'S' )"));
            chkAmbTelas->setChecked(true);
        }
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
        RunWrite(QStringLiteral("UPDATE PARAMQXAMB SET ") +
                 (cascade ? QStringLiteral(" AMBTELAS  = 'S' ") : QStringLiteral(" AMBTELAS  = 'N' ")) +
                 QStringLiteral(" WHERE USUARIO = ") + SqlQuoted(UserId) + QStringLiteral(" "));
    } catch (const AppError& e) {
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
