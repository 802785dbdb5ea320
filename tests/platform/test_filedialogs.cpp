// The program's file dialogs list a folder without opening a file in it: the folder of
// the embedded database holds files whose record locks the session loses when any
// descriptor of them is closed. The operating system's file notifications tell every
// open of a file in the folder.
#include "platform/ui/FileDialogs.h"
#include "tests/support/QtPrint.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The names of the folder's files opened since the watch began.
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder)
    {
        fd_ = inotify_init1(IN_NONBLOCK);
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenWatch() { ::close(fd_); }
    QStringList opened()
    {
        QStringList names;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // The folder itself is opened to list it: only its files count.
                if (e->len > 0 && !(e->mask & IN_ISDIR))
                    names << QString::fromUtf8(e->name);
                p += sizeof(inotify_event) + e->len;
            }
        }
        return names;
    }

private:
    int fd_ = -1;
};

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The names a type guess cannot tell by themselves, with a database's first bytes.
        for (const char* name : {"qx.db", "qx.db-wal", "qx.db-shm", "LEIAME"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
        }
    }

    // Every entry of the folder as a view shows it: its icon and its type.
    static int showEveryEntry(QFileSystemModel& model, const QString& folder)
    {
        QEventLoop loaded;
        QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loaded, &QEventLoop::quit);
        QTimer::singleShot(20000, &loaded, &QEventLoop::quit);
        const QModelIndex listing = model.index(folder);
        if (model.rowCount(listing) == 0)
            loaded.exec();
        QTest::qWait(200);
        const int rows = model.rowCount(listing);
        for (int row = 0; row < rows; ++row) {
            model.data(model.index(row, 0, listing), Qt::DecorationRole);
            model.data(model.index(row, 2, listing), Qt::DisplayRole);
        }
        return rows;
    }

    QTemporaryDir dir;
};

TEST_F(FileDialogsTest, IconsAndTypesComeFromTheKindOfEntryAndTheNameAlone)
{
    QAbstractFileIconProvider* icons = FileDialogs::iconProvider();
    OpenWatch watch(dir.path());
    for (const char* name : {"qx.db", "qx.db-wal", "qx.db-shm", "LEIAME"}) {
        const QFileInfo info(dir.filePath(QLatin1String(name)));
        EXPECT_FALSE(icons->icon(info).isNull()) << name;
        EXPECT_FALSE(icons->type(info).isEmpty()) << name;
    }
    EXPECT_FALSE(icons->type(QFileInfo(dir.path())).isEmpty());
    EXPECT_EQ(watch.opened(), QStringList());
}

TEST_F(FileDialogsTest, ADialogListingTheFolderOpensNoFileInIt)
{
    QFileDialog* files = FileDialogs::create(nullptr, QString(), dir.path());
    EXPECT_TRUE(files->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(files->iconProvider(), FileDialogs::iconProvider());
    files->setViewMode(QFileDialog::Detail);
    OpenWatch watch(dir.path());
    files->show();
    auto* model = files->findChild<QFileSystemModel*>();
    ASSERT_TRUE(model);
    EXPECT_EQ(showEveryEntry(*model, dir.path()), 4);
    files->grab();
    files->reject();
    delete files;
    EXPECT_EQ(watch.opened(), QStringList());
}

TEST_F(FileDialogsTest, ThePrintDialogsFileNameBoxAndItsBrowseButtonListTheSameWay)
{
    // The database in the user's home folder, where the box's completions start.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    OpenWatch watch(dir.path());
    QPrinter printer;
    QPrintDialog print(&printer);
    FileDialogs::guard(print);
    qputenv("HOME", home);
    auto* name = print.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* browse = print.findChild<QToolButton*>(QStringLiteral("fileBrowser"));
    auto* printers = print.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_TRUE(name && browse && printers);
    ASSERT_TRUE(name->completer());
    auto* completions = qobject_cast<QFileSystemModel*>(name->completer()->model());
    ASSERT_TRUE(completions);
    EXPECT_EQ(completions->iconProvider(), FileDialogs::iconProvider());

    EXPECT_EQ(completions->rootPath(), dir.path());
    EXPECT_EQ(showEveryEntry(*completions, dir.path()), 4);

    // "..." opens one of the program's dialogs, on the box's file; a file chosen goes
    // into the box and printing to a file is selected.
    const QString chosen = dir.filePath(QStringLiteral("relatorio.pdf"));
    name->setText(dir.filePath(QStringLiteral("qx.db")));
    bool ours = false;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(files);
        ours = files->iconProvider() == FileDialogs::iconProvider() &&
               files->testOption(QFileDialog::DontUseNativeDialog);
        auto* model = files->findChild<QFileSystemModel*>();
        ASSERT_TRUE(model);
        showEveryEntry(*model, dir.path());
        // The user types the name into the dialog's name box and presses Enter.
        auto* typed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(typed);
        typed->setText(QFileInfo(chosen).fileName());
        QMetaObject::invokeMethod(files, "accept");
    });
    browse->click();
    EXPECT_TRUE(ours);
    EXPECT_EQ(name->text(), chosen);
    EXPECT_EQ(printers->currentIndex(), printers->count() - 1);
    EXPECT_EQ(watch.opened(), QStringList());
}

}  // namespace
