#include "platform/ui/FileDialogs.h"

#include "platform/DbSession.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <QPrintDialog>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace {

// Icons from the style by the kind of entry, types by the name: no file is opened.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider() { setOptions(DontUseCustomDirectoryIcons); }

    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override
    {
        QStyle* style = QApplication::style();
        if (info.isRoot())
            return style->standardIcon(QStyle::SP_DriveHDIcon);
        if (info.isDir())
            return style->standardIcon(info.isSymLink() ? QStyle::SP_DirLinkIcon : QStyle::SP_DirIcon);
        return style->standardIcon(info.isSymLink() ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon);
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QApplication::translate("QAbstractFileIconProvider", "Drive");
        if (info.isDir())
            return QApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms");
        if (!info.isFile())
            return QApplication::translate("QAbstractFileIconProvider", "Unknown");
        // The name alone: the other ways of matching read the file's first bytes.
        const QMimeType mime = mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase mimes_;
};

NameOnlyIconProvider& provider()
{
    // Models hold on to it until the program ends: it is never deleted.
    static auto* instance = new NameOnlyIconProvider;
    return *instance;
}

}  // namespace

QAbstractFileIconProvider* FileDialogs::iconProvider() { return &provider(); }

QFileDialog* FileDialogs::create(QWidget* parent, const QString& caption, const QString& start)
{
    // Made without a start: given a file there, Qt's dialog would select it, and look
    // up its type, before it has this provider. The folder it starts in is only listed
    // from the event loop, once the provider is in place.
    auto* dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog->setIconProvider(&provider());
    dialog->setWindowTitle(caption);
    // Each column of the detail list as wide as its title: Qt gives them the widths of
    // its English titles and values, which cut "Data de modificação".
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = list->header();
        for (int i = 0; i < header->count(); ++i)
            header->resizeSection(i, std::max(header->sectionSize(i), header->sectionSizeHint(i)));
    }
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isDir()) {
            dialog->setDirectory(start);
        } else {
            dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.fileName());
        }
    }
    return dialog;
}

QString FileDialogs::existingFolder(QWidget* parent, const QString& start)
{
    QPointer<QFileDialog> dialog = create(parent, QString(), start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return chosen;
}

QString FileDialogs::openFileName(QWidget* parent, const QString& start, const QString& filter)
{
    QPointer<QFileDialog> dialog = create(parent, QString(), start);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(filter);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog;
    return chosen;
}

void FileDialogs::guard(QPrintDialog& dialog)
{
    // The model lists from the main thread's event loop, so the provider is in place
    // before the first entry is looked at.
    for (QFileSystemModel* model : dialog.findChildren<QFileSystemModel*>())
        model->setIconProvider(&provider());
    auto* browse = dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!browse || !name || !printers)
        return;
    // "Print" with printing to a file: Qt's own check of the name opens the file to try
    // it, and closes it again, before it asks whether to overwrite it, whatever the
    // answer. The database's own files are refused before that check runs; any other
    // name goes on to it.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)) {
        const char* check = SLOT(_q_checkFields());
        if (!QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, check)) {
            check = SLOT(accept());
            QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, check);
        }
        // The slot's name without the code SLOT() puts before it.
        const QByteArray slot = QByteArray(check + 1).chopped(2);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, name, slot] {
            if (name->isEnabled() && IsOpenDatabaseFile(name->text())) {
                for (const BoxMessage& box : DatabaseFileTargetRefusal(name->text()).boxes)
                    MsgBox(box);
                name->setFocus();
                name->selectAll();
                return;
            }
            QMetaObject::invokeMethod(&dialog, slot.constData());
        });
    }
    // As Qt's own button does: a file chosen goes into the box and printing to a file
    // (the list's last entry) is selected.
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, name, printers] {
        QPointer<QFileDialog> chooser = create(&dialog, QPrintDialog::tr("Print To File ..."), name->text());
        chooser->setAcceptMode(QFileDialog::AcceptSave);
        chooser->setOption(QFileDialog::DontConfirmOverwrite);
        const bool accepted = chooser->exec() == QDialog::Accepted;
        if (!chooser)
            return;
        const QString chosen = accepted ? chooser->selectedFiles().value(0) : QString();
        delete chooser;
        if (chosen.isEmpty())
            return;
        name->setText(chosen);
        printers->setCurrentIndex(printers->count() - 1);
    });
}
