// A path typed key by key into every file chooser of the program, as the administrator
// meets them on the demo: the chooser of "&Gera Arq." of a query screen, the file box of
// the print dialog, a mail's attachment, a freight document's attachment and the folder
// of the CT-e files. The keys go where the window system delivers them: while the
// completion list of the name box is open (it opens at the first "/" and at every letter
// that matches a folder or file), to the list. The whole path arrives; a completion is
// chosen by keys and by a click; Escape closes the list and leaves the chooser open, and
// a second Escape, or "Cancelar", closes the chooser with nothing chosen. Typed in again
// and confirmed with Enter, the path is what the screen then uses: the export writes its
// file there, the report prints into it, the attachment and the folder are that path.
#include "common/ui/Screen.h"
#include "mail/MailAttachments.h"
#include "platform/QtTranslations.h"
#include "platform/ui/BlockedInput.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/DemoMainWindow.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/WindowSystemInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QListView>
#include <QAction>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPushButton>

#include <functional>

namespace {

// The column a list shows of its model.
int columnOf(const QAbstractItemView* view)
{
    const auto* list = qobject_cast<const QListView*>(view);
    return list ? list->modelColumn() : 0;
}

// The chooser's name box: the file dialog's, or the print dialog's output file.
QLineEdit* NameBoxOf(QWidget* chooser)
{
    if (qobject_cast<QFileDialog*>(chooser))
        return chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (qobject_cast<QPrintDialog*>(chooser))
        return chooser->findChild<QLineEdit*>(QStringLiteral("filename"));
    return nullptr;
}

QWidget* OpenList() { return QApplication::activePopupWidget(); }

bool ListOpens() { return QTest::qWaitFor([] { return OpenList() && OpenList()->isVisible(); }, 5000); }

// The open list's entries.
QStringList ListedNames()
{
    QStringList names;
    auto* view = qobject_cast<QAbstractItemView*>(OpenList());
    for (int r = 0; view && r < view->model()->rowCount(); ++r)
        names << view->model()->index(r, columnOf(view)).data().toString();
    return names;
}

// A click on the open list's entry of that name.
void ClickListed(const QString& name)
{
    auto* view = qobject_cast<QAbstractItemView*>(OpenList());
    ASSERT_TRUE(view);
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QModelIndex entry = view->model()->index(r, columnOf(view));
        if (entry.data().toString() == name) {
            ClickOver(view->viewport(), Qt::LeftButton, view->visualRect(entry).center());
            return;
        }
    }
    FAIL() << name.toStdString() << " is not listed";
}

// The box emptied as the keys empty it: all selected, then deleted.
void EmptyByKeys()
{
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Backspace);
}

// Escape, while a list is still open after a choice.
void CloseListIfOpen()
{
    if (OpenList())
        PressKey(Qt::Key_Escape);
}

enum class CloseBy { SecondEscape, Cancelar };

struct Chooser {
    const char* name;
    const char* menuItem;
    // What the user does on the screen to open the chooser (and what comes before).
    std::function<void(QWidget* screen)> open;
    // The path typed, under the test's folder.
    const char* typed;
    CloseBy closeBy;
    // The answers of the boxes the screen asks once the path is chosen.
    QList<int> answers;
    // What the screen holds, or did, with the path chosen.
    std::function<void(QWidget* screen, const QString& path)> check;
};

template <typename T>
T* Find(QWidget* screen, const char* name)
{
    return screen->findChild<T*>(QLatin1String(name));
}

// The export dialog the query screen's "&Gera Arq." opened.
QWidget* ExportDialogOf(QWidget* screen)
{
    for (QMdiSubWindow* sub : screen->window()->findChildren<QMdiSubWindow*>())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("frmTabExpGrid"))
            return sub->widget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTabExpGrid") && w->isVisible())
            return w;
    return nullptr;
}

void QueryStockTransactions(QWidget* screen)
{
    WidenRanges(screen);
    ClickOver(Find<QPushButton>(screen, "cmdConsultar"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Find<QPushButton>(screen, "cmdGeraArq")->isEnabled(); }, 20000))
        << "the query found nothing";
}

std::vector<Chooser> choosers()
{
    return {
        {"the file chooser of Gera Arq.", "mnuGemQXEstTtp",
         [](QWidget* screen) {
             if (!ExportDialogOf(screen)) {
                 QueryStockTransactions(screen);
                 ClickOver(Find<QPushButton>(screen, "cmdGeraArq"));
             }
             QWidget* exporting = ExportDialogOf(screen);
             ASSERT_TRUE(exporting);
             DoubleClickOver(Find<QLineEdit>(exporting, "txtArqLog"));
         },
         "relatorios/consumo.txt", CloseBy::SecondEscape, {},
         [](QWidget* screen, const QString& path) {
             QWidget* exporting = ExportDialogOf(screen);
             ASSERT_TRUE(exporting);
             EXPECT_EQ(Find<QLineEdit>(exporting, "txtArqLog")->text(), path);
             auto* write = Find<QPushButton>(exporting, "cmdIncluir");
             ASSERT_TRUE(write->isEnabled());
             ClickOver(write);
             QFile written(path);
             ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "no file at the typed path";
             EXPECT_GT(written.size(), 100);
         }},
        {"the print dialog's file", "mnuGemQXEstTtp",
         [](QWidget* screen) {
             if (!Find<QPushButton>(screen, "cmdImprimir")->isEnabled())
                 QueryStockTransactions(screen);
             ClickOver(Find<QPushButton>(screen, "cmdImprimir"));
         },
         // The report is landscape and the dialog's printer portrait: "Sim", go on.
         "relatorios/transacoes.pdf", CloseBy::Cancelar, {Mb::Yes},
         [](QWidget*, const QString& path) {
             EXPECT_GT(QFileInfo(path).size(), 1000) << "nothing printed into the typed file";
         }},
        {"a mail's attachment", "mnuMovEmlEn",
         [](QWidget* screen) { ClickOver(Find<QLineEdit>(screen, "txtAnexo")); }, "relatorios/contrato.txt",
         CloseBy::SecondEscape, {},
         [](QWidget* screen, const QString& path) {
             EXPECT_EQ(Find<QLineEdit>(screen, "txtAnexo")->text(), QuotedAttachmentPath(path));
         }},
        {"a freight document's attachment", "mnuCeiQXFrD",
         [](QWidget* screen) { DoubleClickOver(Find<QLineEdit>(screen, "txtArqLog")); }, "relatorios/contrato.txt",
         CloseBy::Cancelar, {},
         [](QWidget* screen, const QString& path) {
             EXPECT_EQ(Find<QLineEdit>(screen, "txtArqLog")->text(), path);
         }},
        {"the folder of the CT-e files", "mnuCeiQXFreteXML",
         [](QWidget* screen) { ClickOver(Find<QPushButton>(screen, "cmdPasta")); }, "recebimentos",
         CloseBy::SecondEscape, {},
         [](QWidget* screen, const QString& path) {
             EXPECT_EQ(Find<QLineEdit>(screen, "Dir1")->text(), path);
         }},
    };
}

class TypedPaths : public DemoMainWindow {
protected:
    void SetUp() override
    {
        DemoMainWindow::SetUp();
        ASSERT_TRUE(LoadQtTranslations());
        ASSERT_TRUE(QDir(files.path()).mkpath(QStringLiteral("recebimentos")));
        ASSERT_TRUE(QDir(files.path()).mkpath(QStringLiteral("relatorios")));
        QFile contract(files.filePath(QStringLiteral("relatorios/contrato.txt")));
        ASSERT_TRUE(contract.open(QIODevice::WriteOnly));
        contract.write("Contrato de frete\n");
    }

    QWidget* openScreen(const char* item)
    {
        QAction* action = main->menuItem(QString::fromLatin1(item));
        if (!action || !action->isEnabled())
            return nullptr;
        action->trigger();
        QTest::qWait(50);
        QMdiSubWindow* sub = main->area()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // In the chooser: the list of a folder, Escape, a choice by keys and one by a
    // click, then the chooser closed with nothing chosen.
    void tryTheList(QWidget* chooser, CloseBy closeBy)
    {
        QLineEdit* box = NameBoxOf(chooser);
        ASSERT_TRUE(box) << chooser->metaObject()->className();
        ClickOver(box);
        EmptyByKeys();
        const QString folder = files.path();
        // (A folder's list comes up once the folder is read, at the next letter typed
        // if the reading ended after the one before.)
        TypeKeys(folder + QStringLiteral("/r"));
        const bool openAtR = ListOpens();
        TypeKeys(QStringLiteral("e"));
        ASSERT_TRUE(openAtR || ListOpens()) << "no list of the folder";
        EXPECT_FALSE(BlockedByModalWindow(OpenList()));
        EXPECT_EQ(box->text(), folder + QStringLiteral("/re"));
        ASSERT_TRUE(ListOpens());
        QStringList listed = ListedNames();
        listed.sort();
        EXPECT_EQ(listed, (QStringList{QStringLiteral("recebimentos"), QStringLiteral("relatorios")}));

        // Escape closes the list; the chooser stays, the box as typed.
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_TRUE(chooser->isVisible());
        EXPECT_EQ(box->text(), folder + QStringLiteral("/re"));

        // Chosen by keys: the entry the arrow reaches shows in the box, and stays there
        // when Escape closes the list.
        TypeKeys(QStringLiteral("l"));
        ASSERT_TRUE(ListOpens());
        PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Escape);
        EXPECT_EQ(OpenList(), nullptr);
        EXPECT_EQ(box->text(), folder + QStringLiteral("/relatorios"));

        // Chosen by a click.
        EmptyByKeys();
        TypeKeys(folder + QStringLiteral("/rec"));
        ASSERT_TRUE(ListOpens());
        ClickListed(QStringLiteral("recebimentos"));
        EXPECT_EQ(box->text(), folder + QStringLiteral("/recebimentos"));
        CloseListIfOpen();
        ASSERT_TRUE(chooser->isVisible());

        switch (closeBy) {
        case CloseBy::SecondEscape:
            PressKey(Qt::Key_Escape);
            break;
        case CloseBy::Cancelar: {
            auto* buttons = chooser->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(buttons);
            QAbstractButton* cancel = buttons->button(QDialogButtonBox::Cancel);
            ASSERT_TRUE(cancel);
            EXPECT_EQ(cancel->text(), QStringLiteral("Cancelar"));
            ClickOver(cancel);
            break;
        }
        }
        EXPECT_FALSE(chooser->isVisible());
    }

    // In the chooser: the whole path typed key by key at a typist's pace, the lists it
    // opens passed by (the keys typed while one is open go to it).
    void typeThePath(QWidget* chooser, const QString& path)
    {
        QLineEdit* box = NameBoxOf(chooser);
        ASSERT_TRUE(box);
        ClickOver(box);
        EmptyByKeys();
        int keysIntoAList = 0;
        for (QChar c : path) {
            keysIntoAList += OpenList() ? 1 : 0;
            TypeKeys(QString(c));
            QTest::qWait(20);
        }
        EXPECT_EQ(box->text(), path);
        EXPECT_GT(keysIntoAList, 0) << "no key was typed into a completion list";
        // Enter with the list open takes the typed text and closes the list; the next
        // confirms the chooser.
        const bool listWasOpen = OpenList() != nullptr;
        PressKey(Qt::Key_Return);
        if (listWasOpen && chooser->isVisible())
            PressKey(Qt::Key_Return);
        EXPECT_FALSE(chooser->isVisible()) << "the chooser did not take the path";
    }

    QTemporaryDir files;
};

TEST_F(TypedPaths, EveryFileChooserTakesAWholePathTypedThroughItsCompletionList)
{
    for (const Chooser& c : choosers()) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        QPointer<QWidget> screen = openScreen(c.menuItem);
        ASSERT_TRUE(screen) << boxes.texts().join(u'|').toStdString();
        const QString path = files.filePath(QString::fromLatin1(c.typed));
        {
            bool tried = false;
            ModalWatch watch([&](QWidget* chooser) {
                if (!NameBoxOf(chooser))
                    return;
                tryTheList(chooser, c.closeBy);
                tried = true;
            });
            c.open(screen);
            ASSERT_TRUE(QTest::qWaitFor([&] { return tried; }, 20000)) << "no chooser opened";
        }
        ASSERT_TRUE(screen);
        for (int answer : c.answers)
            boxes.answer(answer);
        {
            bool typed = false;
            ModalWatch watch([&](QWidget* chooser) {
                if (!NameBoxOf(chooser))
                    return;
                typeThePath(chooser, path);
                typed = true;
            });
            c.open(screen);
            ASSERT_TRUE(QTest::qWaitFor([&] { return typed; }, 20000)) << "no chooser opened again";
        }
        ASSERT_TRUE(screen);
        c.check(screen, path);
        EXPECT_EQ(boxes.count(), c.answers.size()) << boxes.texts().join(u'|').toStdString();
        for (const ShownBox& b : boxes.shown())
            EXPECT_FALSE(b.text.startsWith(QLatin1String("Error #"))) << b.text.toStdString();
        EXPECT_EQ(ends, 0);
        for (QMdiSubWindow* sub : main->area()->subWindowList())
            delete sub;
        QCoreApplication::processEvents();
    }
}

}  // namespace
