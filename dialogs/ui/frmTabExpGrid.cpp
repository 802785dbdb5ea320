#include "dialogs/ui/frmTabExpGrid.h"

#include "common/ui/ActiveWindow.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/GridExport.h"
#include "platform/DbSession.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScopeGuard>
#include <QShortcut>

const QString kExportTooFewRows = QStringLiteral("Dados insuficientes para gerar arquivo");

namespace {

const QString kDelimiterMissing = QStringLiteral("Simbolo delimitador deverá ser informado");
const QString kCallerClosed =
    QStringLiteral("A tela que originou a consulta foi fechada. O arquivo não foi gerado.");

QString writeFailed(const QString& fileName)
{
    return QStringLiteral("Não foi possível gravar o arquivo ") + fileName +
           QStringLiteral(". Verifique o nome e o local informados.");
}

// The screens whose totals grid goes below their result grid.
bool hasTotalsGrid(const QString& screenName)
{
    return screenName == u"frmGemQXEstTtp" || screenName == u"frmGemQXEstTtl" || screenName == u"frmWmsQXLcp";
}

// One screen names its totals grid with another case.
FlexGrid* totalsGridOf(QWidget* screen)
{
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        if (g->objectName().compare(u"grdconsultaT", Qt::CaseInsensitive) == 0)
            return g;
    return nullptr;
}

ExportFileSeam::Answer& fileSeam()
{
    static ExportFileSeam::Answer answer;
    return answer;
}

std::optional<QString> askFileName(QWidget* parent)
{
    // The descriptions have no blank before the parenthesis but the first.
    const ExportFileSeam::Request request{{QStringLiteral("Todos os Arquivos (*.*)"), QStringLiteral("Arquivos Texto(*.txt)"),
                                           QStringLiteral("Arquivos de Troca de Dados(*.csv)")},
                                          2};
    if (fileSeam())
        return fileSeam()(request);
    // Save mode, because the file to write is usually a new one; no question about an
    // existing file, which is overwritten as the user asked.
    QPointer<QFileDialog> dialog = FileDialogs::create(parent, QStringLiteral("Gera Arquivo da Consulta"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilters(request.filters);
    dialog->selectNameFilter(request.filters.at(request.filterIndex - 1));
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return std::nullopt;
    const QString chosen = dialog->selectedFiles().value(0);
    delete dialog;
    if (!accepted)
        return std::nullopt;
    return chosen;
}

class OnDoubleClick : public QObject {
public:
    OnDoubleClick(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonDblClick)
            return false;
        handler_();
        return true;
    }

private:
    std::function<void()> handler_;
};

// The one export dialog of the program while it is open.
QPointer<frmTabExpGrid>& openDialog()
{
    static QPointer<frmTabExpGrid> dialog;
    return dialog;
}

}  // namespace

frmTabExpGrid::frmTabExpGrid(Screen* caller) : Screen(QStringLiteral("frmTabExpGrid")), CallerForm(caller)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setEscapeCloses(false);
    setUpLayout();

    new OnDoubleClick(txtArqLog, [this] { chooseFile(false); });
    OnEnter(txtArqLog, [this] { chooseFile(true); });
    OnEnter(txtDelimitador, [this] { checkDelimiter(); });
    // After the double click and Enter filters: the last filter installed sees the
    // events first, and the name box's have always come before its hint.
    OnPlainHint(txtArqLog, kFileHint);
    OnFocusHint(txtDelimitador, QStringLiteral("Informe o simbolo delimitador ser usado."));
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabExpGrid::exportGrid);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabExpGrid::clearDialog);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // No lookup here: F2 goes nowhere.
    new QShortcut(QKeySequence(Qt::Key_F2), this, [] {}, Qt::WidgetWithChildrenShortcut);
    // A closed screen has nothing left to export, even when its window still exists.
    connect(caller, &Screen::unloaded, this, [this] { CallerForm = nullptr; });

    setWindowTitle(QStringLiteral("Gera Arquivo da Consulta - ") + UserId.trimmed() + QStringLiteral(" (") +
                   CompanyName.trimmed().left(15) + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    cmdIncluir->setEnabled(false);
}

void frmTabExpGrid::chooseFile(bool byEnter)
{
    if (const std::optional<QString> name = askFileName(this)) {
        if (IsOpenDatabaseFile(*name)) {
            // Refused as it is chosen: the box never holds the database's own name.
            ShowNotice(DatabaseFileTargetRefusal(*name));
        } else if (!name->isEmpty()) {
            txtArqLog->setText(*name);
            cmdIncluir->setEnabled(true);
            cmdIncluir->setFocus();
        } else {
            cmdIncluir->setEnabled(false);
            txtArqLog->setFocus();
        }
    }
    if (byEnter) {
        if (cmdIncluir->isEnabled())
            cmdIncluir->setFocus();
        else
            txtArqLog->setFocus();
    }
}

bool frmTabExpGrid::checkDelimiter()
{
    if (!chkDelimitar->isChecked()) {
        txtDelimitador->clear();
        return true;
    }
    // A blank cannot be a delimiter.
    if (txtDelimitador->text().trimmed().isEmpty()) {
        MsgBox(kDelimiterMissing);
        txtDelimitador->setFocus();
        return false;
    }
    if (!validating()) {
        if (cmdIncluir->isEnabled())
            cmdIncluir->setFocus();
        else
            txtArqLog->setFocus();
    }
    return true;
}

bool frmTabExpGrid::validateInput()
{
    return replay([this] { return checkDelimiter(); });
}

void frmTabExpGrid::exportGrid()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (validateInput()) {
        QString message;
        {
            BusyPointer busy;
            QCoreApplication::processEvents();
            if (IsOpenDatabaseFile(txtArqLog->text())) {
                message = DatabaseFileTargetRefusal(txtArqLog->text()).message();
            } else if (gridCopy_) {
                if (writeFile(txtArqLog->text(), *gridCopy_, nullptr))
                    cmdIncluir->setEnabled(false);
                else
                    message = writeFailed(txtArqLog->text());
            } else if (!CallerForm) {
                message = kCallerClosed;
            } else {
                try {
                    const FlexGrid* grid = RequireChild<FlexGrid>(CallerForm, QStringLiteral("grdconsulta"));
                    const FlexGrid* totals = hasTotalsGrid(CallerForm->objectName()) ? totalsGridOf(CallerForm) : nullptr;
                    // A new file must be chosen before the next export; when nothing
                    // was written the same name can be tried again.
                    if (writeFile(txtArqLog->text(), grid->data(), totals ? &totals->data() : nullptr))
                        cmdIncluir->setEnabled(false);
                    else
                        message = writeFailed(txtArqLog->text());
                } catch (const AppError& e) {
                    // A screen without the grid the export reads; the program goes on.
                    ShowError(e);
                }
            }
            QCoreApplication::processEvents();
        }
        if (!message.isEmpty())
            MsgBox(message, Mb::OkOnly | Mb::Exclamation);
    }
    EnableNavButtons(this, QStringLiteral("N"));
    cmdFim->setFocus();
}

bool frmTabExpGrid::writeFile(const QString& fileName, const GridData& grid, const GridData* totals)
{
    GridExportOptions options;
    options.withoutAccents = chkSemAcento->isChecked();
    options.delimited = chkDelimitar->isChecked();
    options.delimiter = txtDelimitador->text();
    options.fileName = fileName;
    // The database's own files are never written over: the save would replace the
    // database under every session.
    if (IsOpenDatabaseFile(fileName))
        return false;
    QSaveFile file(fileName);
    // Without commit the temporary file is removed and the old file, if any, stays.
    // The last buffered block is flushed first: a failure there (a full disk) would
    // not stop the commit.
    return file.open(QIODevice::WriteOnly) && WriteGridExport(file, grid, totals, options) && file.flush() &&
           file.commit();
}

void frmTabExpGrid::clearDialog()
{
    cmdIncluir->setEnabled(false);
    txtArqLog->clear();
    chkSemAcento->setChecked(false);
    chkDelimitar->setChecked(false);
    txtDelimitador->clear();
    txtArqLog->setFocus();
}

void frmTabExpGrid::keepCopyOfGrid()
{
    if (CallerForm)
        gridCopy_ = RequireChild<FlexGrid>(CallerForm, QStringLiteral("grdconsulta"))->data();
}

frmTabExpGrid* OpenGridExport(Screen* caller, int minimumRows, const QString& menuItem, bool copyGrid)
{
    if (RequireChild<FlexGrid>(caller, QStringLiteral("grdconsulta"))->rows() < minimumRows) {
        MsgBox(kExportTooFewRows);
        return nullptr;
    }
    caller->setEnabled(false);
    if (!menuItem.isEmpty())
        SetMenuItemEnabled(menuItem, false);
    const auto giveBack = qScopeGuard([&] {
        caller->setEnabled(true);
        if (!menuItem.isEmpty())
            SetMenuItemEnabled(menuItem, true);
    });
    // An open dialog is found loaded, whichever screen asks: it stays as it is, with
    // the screen it was opened for.
    QPointer<frmTabExpGrid>& open = openDialog();
    if (open && open->isVisible()) {
        ShowChildWindow(open);
        return open;
    }
    auto* dialog = new frmTabExpGrid(caller);
    open = dialog;
    if (copyGrid)
        dialog->keepCopyOfGrid();
    ShowChildWindow(dialog);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(dialog->parentWidget())) {
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        // Where the dialog places itself: a sixth of the room the screen leaves, from
        // the top and from the left, in the main window's area.
        PlaceOnScreen(frame, 6, 6);
        frame->show();
    }
    return dialog;
}

void ExportFileSeam::install(Answer answer) { fileSeam() = std::move(answer); }
