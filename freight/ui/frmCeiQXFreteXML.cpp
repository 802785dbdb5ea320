/*
 * Lists the XML files of a folder and imports them in one run, reporting into an occurrence list.
 * A folder typed, picked or remembered goes through setFolder, which fills File1 and listedFolder_
 * together; the run relies on the two matching, since it joins that folder with the names in the
 * list. processar lists a changed folder again, has CheckImportFolder accept it, then hands the
 * paths to ImportCteFiles with callbacks for log lines, notices and the time.
 */
#include "freight/ui/frmCeiQXFreteXML.h"

#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/UserFolders.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/TypedTexts.h"
#include "common/ui/UserFolders.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/DbSession.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MsgBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
const QString kNoFiles =
    QStringLiteral("Não existem arquivos para processar no local selecionado, verifique e corrija");
const QString kBadFolder = QStringLiteral("Diretório inválido. Verifique e corrija");
// Without a full stop, because AddLogLine adds one to the text it gets.
const QString kRunEnd = QStringLiteral("Fim de processamento");
// The list is painted at most this often while a run writes into it.
constexpr int kPaintIntervalMs = 50;

// A function-local static returned by reference: the setter replaces it and chooseFolder reads it,
// so one value serves all instances of the screen. While it is empty the real dialog is used, and
// setting an empty function brings the dialog back.
std::function<QString(const QString&)>& FolderDialogSeam()
{
    static std::function<QString(const QString&)> seam;
    return seam;
}
}  // namespace

void frmCeiQXFreteXML::setFolderDialogSeam(std::function<QString(const QString&)> seam)
{
    FolderDialogSeam() = std::move(seam);
}

frmCeiQXFreteXML::frmCeiQXFreteXML() : Screen(QStringLiteral("frmCeiQXFreteXML"))
{
    BusyPointer busy;
    setUpLayout();
    setEscapeCloses(false);

    OnEnter(Dir1, [this] { setFolder(Dir1->text().trimmed()); });
    connect(cmdPasta, &QPushButton::clicked, this, &frmCeiQXFreteXML::chooseFolder);
    // A double click only turns the button on; it does not start a run.
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { cmdProcessar->setEnabled(true); });
    connect(cmdProcessar, &QPushButton::clicked, this, &frmCeiQXFreteXML::processar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmCeiQXFreteXML::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [](QWidget* control, QKeyEvent* k) {
        return HandleChooserKeys(control, k, {.menuItem = kMenuItem});
    });

    setSessionCaption(QStringLiteral("Importação de Despesas de Frete da NRM - Arquivos XML"),
                      CaptionCompany::ShortName);
    // The remembered folder, when it still names a folder here.
    const QString remembered = UsableUserDefaultFolder(UserId, kFolderCteImport);
    if (!remembered.isEmpty())
        setFolder(remembered);
    // Enabled even when no folder was listed: CheckImportFolder refuses a run with an empty list.
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim})
        b->setEnabled(true);
}

void frmCeiQXFreteXML::setFolder(const QString& folder)
{
    Dir1->setText(folder);
    // Kept apart from Dir1, whose text may be edited afterwards without the list changing.
    listedFolder_ = folder;
    File1->clear();
    if (!folder.isEmpty())
        File1->addItems(CteFilesOfFolder(folder));
    File1->setEnabled(true);
    // During the constructor the list is not visible yet, so a remembered folder does not move the
    // focus.
    if (File1->isVisible())
        File1->setFocus();
}

void frmCeiQXFreteXML::chooseFolder()
{
    const QString start = Dir1->text().trimmed();
    const QString chosen = FolderDialogSeam()
                               ? FolderDialogSeam()(start)
                               : FileDialogs::existingFolder(this, start);
    // An empty answer leaves the current folder and list alone. cleanPath normalises the rest, so
    // "C:/xml/../cte/" is listed as "C:/cte".
    if (!chosen.isEmpty())
        setFolder(QDir::cleanPath(chosen));
}

bool frmCeiQXFreteXML::CheckImportFolder()
{
    if (File1->count() == 0) {
        MsgBox(kNoFiles);
        return false;
    }
    // The names were read when the folder was listed; the folder may have gone since then.
    if (IsPathMissing(listedFolder_)) {
        MsgBox(kBadFolder, Mb::Exclamation);
        return false;
    }
    // The folder is remembered for the user's next import.
    if (!TypedTextsFit({{Dir1, QStringLiteral("Pasta")}}))
        return false;
    // Saved after the checks and before the import, so a refused folder does not replace the
    // remembered one, while a file that fails later does not undo the saving.
    SaveUserDefaultFolder(UserId, kFolderCteImport, listedFolder_);
    return true;
}

void frmCeiQXFreteXML::AddLogLine(const QString& text)
{
    lstOcorrencias->addItem(text + u'.');
    lstOcorrencias->scrollToBottom();
    // Painted at once, without letting other events in, but not for every line of a
    // long run.
    if (!lastPaint_.isValid() || lastPaint_.elapsed() >= kPaintIntervalMs) {
        // Shows the lines held back as well: after a paint at 0 ms, a line at 20 ms waits and one
        // at 60 ms brings both onto the screen.
        lstOcorrencias->repaint();
        lastPaint_.restart();
    }
}

void frmCeiQXFreteXML::processar()
{
    // A folder typed but not confirmed is the folder the user means.
    if (Dir1->text().trimmed() != listedFolder_)
        setFolder(Dir1->text().trimmed());
    DisableNavButtons(this, QStringLiteral("N"));
    if (!CheckImportFolder()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    // Turned off after the check, so a refusal has just the navigation buttons to restore.
    cmdProcessar->setEnabled(false);
    lstOcorrencias->setEnabled(false);
    {
        BusyPointer busy;
        CteImportSinks sinks;
        sinks.addLogLine = [this](const QString& text) { AddLogLine(text); };
        sinks.showNotice = [](const Notice& notice) { ShowNotice(notice); };
        // The server's clock is asked once; each file's import time follows it by the
        // time the run has taken, without a statement per file.
        const QDateTime serverStart = GetServerNow();
        QElapsedTimer sinceStart;
        sinceStart.start();
        // With a server time of 10:00:00, a call 2500 ms into the run gives 10:00:02.500. It
        // refers to locals of this block, so the sinks must not be used after it.
        sinks.now = [&] { return serverStart.addMSecs(sinceStart.elapsed()); };
        QList<CteFileToImport> files;
        // Takes the names as listed, without reading the folder again; a file added since then is
        // not part of the run.
        for (int i = 0; i < File1->count(); ++i) {
            const QString name = File1->item(i)->text();
            files.push_back({QDir(listedFolder_).filePath(name), name.toUpper()});
        }
        ImportCteFiles(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, files, sinks);
        // A run stopped by a lost connection has ended the program.
        if (MainWindowEnding())
            return;
        AddLogLine(kRunEnd);
        // The last lines may have fallen within the paint interval, so the list is painted once
        // more.
        lstOcorrencias->repaint();
        cmdProcessar->setEnabled(true);
        lstOcorrencias->setEnabled(true);
    }
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmCeiQXFreteXML::limpar()
{
    BusyPointer busy;
    // Clears the log alone; folder and file list stay, ready for another run.
    lstOcorrencias->clear();
    for (QPushButton* b : {cmdProcessar, cmdLimpar, cmdFim})
        b->setEnabled(true);
    Dir1->setFocus();
}
