#include "app/ui/frmSobre.h"

#include "app/ProgramRows.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/ui/MainWindowLink.h"
#include "common/MenuTree.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "platform/AppInfo.h"
#include "platform/ui/EnterOnButtons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>

frmSobre::frmSobre(QWidget* parent) : QDialog(parent)
{
    InstallEnterOnButtons();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName(QStringLiteral("frmSobre"));
    setModal(true);
    setUpLayout();

    connect(cmdCarga, &QPushButton::clicked, this, &frmSobre::registerFunctions);
    connect(cmdok, &QPushButton::clicked, this, &QDialog::accept);

    lblProduto->setText(AppInfo::productName());
    lblVersao->setText(QStringLiteral("Versão ") + AppInfo::versionSpaced());
    lblModulo->setText(AppInfo::title() != AppInfo::productName() ? AppInfo::title() : QString());
    // The screen active before this window; the about window never takes its place.
    if (!ActiveProgram.isEmpty()) {
        txtDescricao->setText(ActiveProgramTitle);
        txtPrograma->setText(ActiveProgram);
    }
    setWindowTitle(Screen::sessionCaption(QStringLiteral("Sobre ") + AppInfo::productName(),
                                          Screen::CaptionCompany::ShortName));
    QApplication::restoreOverrideCursor();
}

void frmSobre::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (placed_)
        return;
    placed_ = true;
    // Its caption shows whole in its title bar, also when no screen is active and the
    // boxes that name it are empty (the window is then as narrow as its buttons).
    if (const int missing = TitleBarTextWidth(this) - TitleBarTextRoom(this); missing > 0) {
        setMinimumWidth(width() + missing);
        resize(width() + missing, height());
    }
    const QSize screen = ScreenSize();
    move((screen.width() - frameGeometry().width()) / 2, (screen.height() - frameGeometry().height()) / 2);
}

bool frmSobre::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && rescalePending_ && RescaleForm(this))
        rescalePending_ = false;
    return QDialog::event(e);
}

void frmSobre::registerFunctions()
{
    QSet<QString> registered;
    try {
        registered = RegisteredFunctions(SessionDatabase());
    } catch (const AppError& e) {
        ShowError(e);
        CloseMainWindow();
        return;
    }
    for (const CatalogEntry& entry : MenuCatalogEntries(AppInfo::title())) {
        try {
            StoreCatalogEntry(SessionDatabase(), entry, registered.contains(entry.code.trimmed()));
        } catch (const AppError& e) {
            if (!e.isLock()) {
                ShowError(e);
                CloseMainWindow();
                return;
            }
            // Another connection holds a write: every further row would wait out the
            // busy time and meet the same lock, so the message shows once and the walk
            // stops; the rows not reached keep their old text until the next press.
            ShowLockMessage();
            break;
        }
    }
    cmdok->setFocus();
}
