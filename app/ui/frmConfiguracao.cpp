/*
 * Lets the user browse to a folder, pick one of its .ini files, edit its connection values and
 * write them back. A chosen volume or folder goes through setFolder, which refills both lists; a
 * double-clicked file goes to chooseFile, which loads the boxes and enables cmdAltera, whose click
 * runs save. currentFile_ links the last two: it is set after a successful read, and save does
 * nothing while it is empty. Moving to another folder does not touch it, so the target of a save
 * stays the file last read.
 */
#include "app/ui/frmConfiguracao.h"

#include "app/ConnectionFile.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/Screen.h"
#include "platform/ui/MsgBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/EnterOnButtons.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

namespace {
const QString kNotReady = QStringLiteral("Dispositivo não esta pronto: ");

// The root of the file system and every mounted volume stand in for the drives.
QStringList volumes()
{
    QStringList roots;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady())
            roots << s.rootPath();
    // Several mounts can share one root path, which the combo should offer once.
    roots.removeDuplicates();
    roots.sort();
    return roots;
}
}  // namespace

// setUpLayout comes before the hints and connections because the widget pointers have no value
// until it runs. The closing setFolder call gives the lists their first content.
frmConfiguracao::frmConfiguracao(QWidget* parent) : QDialog(parent)
{
    InstallEnterOnButtons();
    setObjectName(QStringLiteral("frmConfiguração"));
    setWindowTitle(QStringLiteral("Configurações"));
    setUpLayout();
    cmdAltera->setEnabled(false);

    OnFocusHint(DriveLocal, QStringLiteral("Selecione o volume onde se encontra o arq. de configurações."));
    OnFocusHint(DirLocal, QStringLiteral("Selecione o caminho onde se encontra o arq. de configurações."));
    OnFocusHint(FileLocal, QStringLiteral("Clique dua vezes para selecionar o arq. de configurações."));
    OnFocusHint(txtServidor, QStringLiteral("Informe o Nome Comercial do Banco de Dados."));
    OnFocusHint(txtConexao, QStringLiteral("Informe o string de conexão para o Banco de Dados."));
    OnFocusHint(txtIndicativo, QStringLiteral("Informe o símbolo de separação decimal do Banco de Dados."));
    OnFocusHint(txtRotesp, QStringLiteral("Informe o nome da Rotina Especifica, se usada."));

    // Enter walks down the boxes: i = 0 leads from txtServidor to txtConexao, and i = 2 leaves the
    // array for txtRotesp. A blank box keeps the focus, since save would refuse it.
    QLineEdit* order[] = {txtServidor, txtConexao, txtIndicativo};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* next = i < 2 ? order[i + 1] : txtRotesp;
        QLineEdit* self = order[i];
        OnEnter(self, [self, next] {
            if (!self->text().trimmed().isEmpty())
                next->setFocus();
        });
    }
    // This box may stay empty, so Enter moves on without a check.
    OnEnter(txtRotesp, [this] { cmdAltera->setFocus(); });

    DriveLocal->addItems(volumes());
    // The activated signal follows a user's choice, even of the entry already showing, so picking
    // the same volume again returns to its root.
    connect(DriveLocal, &QComboBox::activated, this, [this](int) {
        const QString drive = DriveLocal->currentText();
        if (!setFolder(drive)) {
            ShowError(RuntimeError(ErrNo::PathNotFound),
                      kNotReady + drive);
            DriveLocal->setFocus();
        }
    });
    connect(DirLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // The row's text is an indented name, so the full path comes from its data. It is copied
        // out because a successful setFolder clears the list and deletes the item.
        const QString target = item->data(Qt::UserRole).toString();
        if (!setFolder(target)) {
            ShowError(RuntimeError(ErrNo::PathNotFound),
                      kNotReady + target);
            DirLocal->setFocus();
        }
    });
    connect(FileLocal, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { chooseFile(item->text()); });
    connect(cmdAltera, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { accept(); });

    setFolder(ProgramFolder::path());
}

// Tests the folder before changing anything: on false, folder_ and both lists still show the
// previous folder.
bool frmConfiguracao::setFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return false;
    // fillFolders splits this path from the root down, so it must be absolute.
    folder_ = dir.absolutePath();
    fillFolders();
    fillFiles();
    return true;
}

void frmConfiguracao::fillFolders()
{
    // The path from the root down to the folder, then its sub-folders, so the list
    // shows where the folder sits as well as what it holds.
    DirLocal->clear();
    // For "/srv/dados" the rows are "/", "srv" indented by 2 and "dados" by 4, with sub-folders at
    // 6. For "/" there are no parts, and sub-folders stand at 2.
    QStringList parts = folder_.split(u'/', Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto add = [this](const QString& text, const QString& target, int depth) {
        // Passing DirLocal appends the item to the list, which then owns it.
        auto* item = new QListWidgetItem(QString(depth * 2, u' ') + text, DirLocal);
        item->setData(Qt::UserRole, target);
        return item;
    };
    add(QStringLiteral("/"), path, 0);
    int depth = 1;
    for (const QString& p : parts) {
        // The root already ends in a slash: "/" and "srv" give "/srv", and the next part gives
        // "/srv/dados".
        path = path == u"/" ? path + p : path + u'/' + p;
        add(p, path, depth++);
    }
    // Done before the sub-folders are added, while the last row is still the folder itself.
    DirLocal->setCurrentRow(DirLocal->count() - 1);
    for (const QString& sub : QDir(folder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(sub, QDir(folder_).filePath(sub), depth);
}

void frmConfiguracao::fillFiles()
{
    FileLocal->clear();
    // The name filter ignores case by default, so "A.INI" is listed too.
    FileLocal->addItems(QDir(folder_).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmConfiguracao::chooseFile(const QString& name)
{
    const QString path = folder_.endsWith(u'/') ? folder_ + name : folder_ + u'/' + name;
    const Outcome<ConnectionValues> read = ReadConnectionValues(path);
    if (!read.notice.isEmpty()) {
        // Nothing was read: no file is being edited until a readable one is chosen.
        ShowNotice(read.notice);
        currentFile_.clear();
        cmdAltera->setEnabled(false);
        FileLocal->setFocus();
        return;
    }
    currentFile_ = path;
    const ConnectionValues& v = read.value;
    // A key missing from the file leaves its box with the text it had.
    if (v.hasDialect)
        txtServidor->setText(v.dialect);
    if (v.hasConnectString)
        txtConexao->setText(v.connectString);
    if (v.hasDecimal)
        txtIndicativo->setText(v.decimalSeparator);
    if (v.hasRoutines)
        txtRotesp->setText(v.routines);
    cmdAltera->setEnabled(true);
    cmdAltera->setFocus();
}

// Checks everything before writing: the three required boxes first, then whether each of the four
// texts can be stored. The first refusal shows its message, puts the focus on its box and leaves
// the file untouched.
void frmConfiguracao::save()
{
    if (currentFile_.isEmpty())
        return;
    if (txtServidor->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Informe o Nome Comercial do Banco de Dados."), Mb::OkOnly);
        txtServidor->setFocus();
        return;
    }
    if (txtConexao->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Informe o string de conexão para o Banco de Dados"), Mb::OkOnly);
        txtConexao->setFocus();
        return;
    }
    if (txtIndicativo->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Informe o símbolo de separação decimal do Banco de Dados."), Mb::OkOnly);
        txtIndicativo->setFocus();
        return;
    }
    const std::pair<const QString*, QLineEdit*> boxes[] = {
        {&kKeyDialect, txtServidor}, {&kKeyConnectString, txtConexao}, {&kKeyDecimal, txtIndicativo}, {&kKeyRoutines, txtRotesp}};
    for (const auto& [key, box] : boxes) {
        if (const Notice refusal = ConnectionValueRefusal(*key, box->text()); !refusal.isEmpty()) {
            ShowNotice(refusal);
            box->setFocus();
            return;
        }
    }
    // An empty result means the file was written. After a failure cmdAltera stays enabled, so the
    // user can try again.
    if (!WriteConnectionFile(currentFile_, txtServidor->text(), txtConexao->text(), txtIndicativo->text(),
                             txtRotesp->text())
             .isEmpty()) {
        ShowError(RuntimeError(ErrNo::PathFileAccess),
                  kNotReady + currentFile_);
        return;
    }
    // After a write, a file must be chosen again before the button can be used.
    cmdAltera->setEnabled(false);
    cmdFim->setFocus();
}
