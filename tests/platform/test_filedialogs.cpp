// The program's file dialogs list a folder without opening a file in it: the folder of
// the embedded database holds files whose record locks the session loses when any
// descriptor of them is closed. The operating system's file notifications tell every
// open of a file in the folder.
#include "platform/ui/FileDialogs.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/QtTranslations.h"
#include "platform/ui/PrintPage.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/Boxes.h"
#include "tests/support/FileLocks.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestPaths.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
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

// In Portuguese, as the program shows Qt's texts: the dialog carries the caption it is
// given, and each column of its detail list is as wide as its title needs.
TEST_F(FileDialogsTest, TheDialogIsTitledAndItsColumnTitlesShowWhole)
{
    ASSERT_TRUE(LoadQtTranslations());
    QFileDialog* files = FileDialogs::create(nullptr, QStringLiteral("Gera Arquivo da Consulta"), dir.path());
    files->setViewMode(QFileDialog::Detail);
    files->show();
    EXPECT_EQ(files->windowTitle(), QStringLiteral("Gera Arquivo da Consulta"));
    auto* list = files->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_TRUE(list);
    QHeaderView* header = list->header();
    QStringList titles;
    for (int i = 0; i < header->count(); ++i) {
        const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
        titles << title;
        if (header->isSectionHidden(i))
            continue;
        EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(title)) << title.toStdString();
        EXPECT_GE(header->sectionSize(i), header->sectionSizeHint(i)) << title.toStdString();
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Data de modificação"))) << titles.join(u'|').toStdString();
    files->reject();
    delete files;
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

// A file's size and times of change, read without opening it: reading it would drop
// the locks this test watches.
QString stamp(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("(none)");
    return QStringLiteral("%1 %2.%3 %4.%5")
        .arg(st.st_size)
        .arg(st.st_mtim.tv_sec)
        .arg(st.st_mtim.tv_nsec)
        .arg(st.st_ctim.tv_sec)
        .arg(st.st_ctim.tv_nsec);
}

// Printing a report into a file (no printer on the workstation) with the database's own
// file, its companions or another name of it typed as the output file: "Print" says the
// file is the database in use and leaves the dialog open, before Qt's own check of the
// name, which opens the file to try it, could run; whatever the answer to an overwrite
// question, the session keeps every lock it holds on the database and its -shm, and no
// byte of them changes.
TEST(PrintDialogFileName, TheDatabasesOwnFilesAreRefusedBeforeTheDialogTriesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(db);
    DbConnection session;
    session.open(Schema::connectString(db, TestPaths::extPath()));
    ASSERT_EQ(session.read(QStringLiteral("SELECT COUNT(*) FROM PARAMQXIMP")).text(0), QStringLiteral("0"));
    const QString shm = db + QStringLiteral("-shm");
    const QString wal = db + QStringLiteral("-wal");
    const QString link = dir.filePath(QStringLiteral("relatorio.pdf"));
    ASSERT_EQ(::link(QFile::encodeName(db).constData(), QFile::encodeName(link).constData()), 0);
    const QStringList dbLocks = ProcessLocksOf(db);
    const QStringList shmLocks = ProcessLocksOf(shm);
    ASSERT_FALSE(dbLocks.isEmpty());
    ASSERT_FALSE(shmLocks.isEmpty());
    const QString dbBytes = stamp(db);
    const QString walBytes = stamp(wal);
    const QString shmBytes = stamp(shm);

    ScriptedBoxes boxes;
    PrintSeam::install({});
    PrintSeam::setPrinters(QStringList());
    struct Answer {
        const char* name;
        QMessageBox::StandardButton button;
    };
    for (const QString& target : {db, wal, shm, db + QStringLiteral("-journal"), link}) {
        for (const Answer answer : {Answer{"Sim", QMessageBox::Yes}, Answer{"Não", QMessageBox::No}}) {
            SCOPED_TRACE(target.toStdString() + " " + answer.name);
            boxes.clear();
            bool shown = false;
            bool stayedOpen = false;
            QTimer::singleShot(0, [&] {
                auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(print);
                shown = true;
                auto* name = print->findChild<QLineEdit*>(QStringLiteral("filename"));
                auto* buttons = print->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
                ASSERT_TRUE(name && buttons);
                ASSERT_TRUE(name->isEnabled());  // printing to a file
                name->setText(target);
                // Qt's own question, if it comes, gets the answer of this case.
                QTimer::singleShot(0, [&] {
                    if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        question->button(answer.button)->click();
                });
                buttons->button(QDialogButtonBox::Ok)->click();
                stayedOpen = print->isVisible();
                if (print->isVisible())
                    print->reject();
            });
            try {
                TelaOptImp().showPrinter();
            } catch (const AppError& e) {
                EXPECT_EQ(e.number(), ErrNo::PrintCancelled);
            }
            EXPECT_TRUE(shown);
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("O arquivo ") + target +
                                                 QStringLiteral(" é o banco de dados em uso e não pode ser gravado. "
                                                                "Informe outro nome de arquivo.")});
            EXPECT_EQ(ProcessLocksOf(db).join(u'|'), dbLocks.join(u'|'));
            EXPECT_EQ(ProcessLocksOf(shm).join(u'|'), shmLocks.join(u'|'));
            EXPECT_EQ(stamp(db), dbBytes);
            EXPECT_EQ(stamp(wal), walBytes);
            EXPECT_EQ(stamp(shm), shmBytes);
            EXPECT_FALSE(QFile::exists(db + QStringLiteral("-journal")));
        }
    }

    // Another name in the same folder goes through to Qt's check and prints there.
    const QString other = dir.filePath(QStringLiteral("consulta.pdf"));
    boxes.clear();
    QTimer::singleShot(0, [&] {
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(print);
        print->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(other);
        print->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)
            ->button(QDialogButtonBox::Ok)
            ->click();
        if (print->isVisible())
            print->reject();
    });
    EXPECT_NO_THROW(TelaOptImp().showPrinter());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(Printer().device().outputFileName(), other);
    PrintSeam::setPrinters(std::nullopt);
}

}  // namespace
