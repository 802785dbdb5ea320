// Every screen of the menu with a box in front of it, as a screen's own query, check or
// error shows one: what reaches the screen behind the box (a screen reader's press of
// its "&Fim", a click of it, its frame's close, a close asked by a timer) does nothing.
// The box answered, the screen is there as it was and "&Fim" then closes it. A screen
// closed under the box would be freed while the box's loop still ran, and the code that
// opened the box would go on in what was left of it. And every item of the main
// window's menu, chosen behind a box (a screen reader reaches the menu there): nothing
// opens, closes or starts, and the user stays signed in on an open database. And with a
// box or dialog up, whatever a screen reader or a stale handler does to the main
// window's menu bar and to the screen behind (open a menu, write into a box, set a value,
// toggle an option, take the focus): no menu opens, no box behind takes text, and the
// box in front still answers a real key or click.
#include "SignInFixture.h"
#include "tests/support/BuyerUser.h"

#include "app/ActiveConnections.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/ui/Screen.h"
#include "freight/ui/frmCeiQXNdft.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/Shell.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/RealBoxes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>

namespace {

class ScreenBehindBox : public SignedInAtMainWindow, public ::testing::WithParamInterface<QString> {
protected:
    // The buyer's screen stands open to be tried like the others.
    void SetUp() override
    {
        SignedInAtMainWindow::SetUp();
        MakeAnaABuyerWithAChangeRequest(db);
    }
};

TEST_P(ScreenBehindBox, NothingThatReachesItBehindItsBoxClosesOrFreesIt)
{
    QAction* action = MainWindow()->menuItem(GetParam());
    ASSERT_TRUE(action);
    action->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    ASSERT_TRUE(sub && sub->widget());
    QPointer<QWidget> screen = sub->widget();
    QPointer<QMdiSubWindow> frame = sub;
    QTest::qWait(50);
    // 4.6 for a user who is no buyer says so and closes as it opens: nothing stays behind.
    if (!screen || !screen->isVisible())
        GTEST_SKIP() << "the screen closed itself as it opened: " << boxes.texts().join(u'|').toStdString();
    // The boxes the screen shows as it opens are answered; the one of this test comes next.
    boxes.clear();
    auto* fim = screen->findChild<QAbstractButton*>(QStringLiteral("cmdFim"));

    bool reached = false;
    RealBoxes real([&](QMessageBox*) {
        if (fim && fim->isEnabled()) {
            PressAccessibly(fim);
            QTest::qWait(300);  // the press's animation ends in the box's loop
            fim->click();
        }
        if (screen)
            screen->close();
        if (frame)
            frame->close();
        QTimer::singleShot(0, screen, &QWidget::close);
        reached = true;
    });
    // The box of the screen's own handler: opened from the screen's timer, in its loop.
    bool answered = false;
    QTimer::singleShot(0, screen, [&] {
        MsgBox(QStringLiteral("Verifique e corrija"), Mb::Exclamation);
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    EXPECT_TRUE(reached);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(screen) << "freed under its box";
    ASSERT_TRUE(frame);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(ends, 0);

    // With the box answered, the frame's close closes it.
    frame->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(action->isChecked());
}

class MainMenuBehindBox : public SignedInAtMainWindow {
protected:
    void SetUp() override
    {
        SignedInAtMainWindow::SetUp();
        Shell::install([this](const QString& program, const QStringList&) {
            started << program;
            return true;
        });
        // "Ajuda" has a help file to open.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("HELP")));
        QFile help(folder.filePath(QStringLiteral("HELP/ERPQX.TXT")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.close();
    }
    void TearDown() override
    {
        Shell::install({});
        SignedInAtMainWindow::TearDown();
    }

    // Every item of the menu that runs something, submenus walked.
    QList<QAction*> menuItems() const
    {
        QList<QAction*> items;
        QList<QAction*> pending = MainWindow()->menuBar()->actions();
        while (!pending.isEmpty()) {
            QAction* a = pending.takeFirst();
            if (a->isSeparator())
                continue;
            if (auto* menu = a->menu<QMenu*>())
                pending << menu->actions();
            else
                items << a;
        }
        return items;
    }

    // What a chosen item could change.
    struct Look {
        QList<QWidget*> windows;
        QList<QWidget*> screens;
        QList<QRect> frames;
        QWidget* active = nullptr;
        QStringList ticked;
        bool operator==(const Look&) const = default;
    };
    Look look() const
    {
        Look l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                l.windows << w;
        for (QMdiSubWindow* sub : MainWindow()->area()->subWindowList()) {
            l.screens << sub->widget();
            l.frames << sub->geometry();
        }
        QMdiSubWindow* active = MainWindow()->area()->activeSubWindow();
        l.active = active ? active->widget() : nullptr;
        for (QAction* a : menuItems())
            if (a->isChecked())
                l.ticked << a->objectName();
        return l;
    }

    QStringList started;
};

TEST_F(MainMenuBehindBox, NoItemOfTheMenuActsBehindABox)
{
    // Two screens open, one over the other, for the window list and "Cascata".
    QStringList opened;
    for (const QString& item : ScreenCatalogItems()) {
        if (opened.size() == 2)
            break;
        QAction* action = MainWindow()->menuItem(item);
        if (!action || !action->isEnabled())
            continue;
        action->trigger();
        QTest::qWait(50);
        if (MainWindow()->area()->subWindowList().size() > opened.size())
            opened << item;
    }
    ASSERT_EQ(opened.size(), 2) << boxes.texts().join(u'|').toStdString();
    boxes.clear();
    QMenu* windowMenu = MainWindow()->findChild<QMenu*>(QStringLiteral("mnuJan"));
    ASSERT_TRUE(windowMenu);
    emit windowMenu->aboutToShow();
    const QString user = UserId;

    // Every item chosen in turn with the box up. A window an item opens in a loop of
    // its own is noted and closed.
    const auto chooseEveryItem = [&](QWidget* box) {
        ASSERT_EQ(QApplication::activeModalWidget(), box);
        QStringList modal;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != box) {
                modal << w->objectName();
                w->close();
            }
        });
        closer.start();
        for (QAction* item : menuItems()) {
            SCOPED_TRACE(item->objectName().toStdString() + " " + item->text().toStdString());
            if (!item->isEnabled())
                continue;
            const Look before = look();
            item->trigger();
            QTest::qWait(20);
            EXPECT_TRUE(look() == before) << "a window opened, closed, moved or was chosen";
            EXPECT_EQ(modal, QStringList());
            EXPECT_EQ(started, QStringList());
            EXPECT_EQ(UserId, user);
            EXPECT_TRUE(MainWindow() && MainWindow()->isVisible() && !MainWindow()->isClosing());
            EXPECT_TRUE(SessionDatabase().isOpen());
            EXPECT_EQ(ends, 0);
            modal.clear();
            started.clear();
        }
    };

    {
        SCOPED_TRACE("a modal dialog");
        QDialog dialog(MainWindow());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QCoreApplication::processEvents();
        chooseEveryItem(&dialog);
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    {
        SCOPED_TRACE("a screen's message box, in its own loop");
        RealBoxes real([&](QMessageBox* box) { chooseEveryItem(box); });
        MsgBox(QStringLiteral("Solicitação concluída."), Mb::Information);
        EXPECT_EQ(real.texts(), QStringList{QStringLiteral("Solicitação concluída.")});
    }

    // With no box up the items act again: "Cascata" moves the second window.
    const QList<QMdiSubWindow*> frames = MainWindow()->area()->subWindowList();
    const QRect second = frames.value(1)->geometry();
    MainWindow()->menuItem(QStringLiteral("mnuJanCas"))->trigger();
    EXPECT_NE(frames.value(1)->geometry(), second);
}

// The freight expenses by carrier (4.9.2) open in the main window: its own date check
// puts a box in front of it, and the main window's menu and dialogs put theirs.
class BehindAModalWindow : public SignedInAtMainWindow {
protected:
    void SetUp() override
    {
        SignedInAtMainWindow::SetUp();
        MainWindow()->menuItem(QStringLiteral("mnuCeiQXNdft"))->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        screen = sub ? qobject_cast<frmCeiQXNdft*>(sub->widget()) : nullptr;
        ASSERT_TRUE(screen) << boxes.texts().join(u'|').toStdString();
        boxes.clear();
    }

    QList<QMenu*> menus() const { return MainWindow()->findChildren<QMenu*>(); }

    // A screen reader's "show menu" on a title of the main window's menu bar.
    static void showMenuAccessibly(int title)
    {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainWindow()->menuBar());
        ASSERT_TRUE(bar && bar->child(title) && bar->child(title)->actionInterface());
        bar->child(title)->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    }

    // What a screen reader could change behind the window in front: the texts, ticks
    // and current cell of the screen, where the main window's focus is, the windows and
    // menus shown.
    struct Look {
        QStringList texts;
        QList<bool> ticks;
        QList<int> cells;
        QWidget* focus = nullptr;
        QList<QWidget*> shown;
    };
    Look look() const
    {
        Look l;
        for (QLineEdit* box : screen->findChildren<QLineEdit*>())
            l.texts << box->text();
        for (QPlainTextEdit* box : screen->findChildren<QPlainTextEdit*>())
            l.texts << box->toPlainText();
        for (QTextEdit* box : screen->findChildren<QTextEdit*>())
            l.texts << box->toPlainText();
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>())
            l.ticks << b->isChecked();
        for (FlexGrid* g : screen->findChildren<FlexGrid*>())
            l.cells << g->row() << g->col() << g->rowSel() << g->colSel();
        l.focus = MainWindow()->focusWidget();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                l.shown << w;
        std::sort(l.shown.begin(), l.shown.end());
        return l;
    }

    // No menu of the main window on the screen, none open for the keys and clicks.
    void noMenuOpen(QWidget* modal) const
    {
        for (QMenu* menu : menus())
            EXPECT_TRUE(!menu->windowHandle() || !menu->windowHandle()->isVisible()) << menu->objectName().toStdString();
        QCoreApplication::processEvents();
        for (QMenu* menu : menus())
            EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), modal);
    }

    // Everything a screen reader, the keyboard, the mouse or a stale handler can do to
    // the main window's menu and to the screen behind the modal window.
    void actBehind(QWidget* modal)
    {
        ASSERT_EQ(QApplication::activeModalWidget(), modal);
        const Look before = look();

        // Every title of the menu bar, shown and pressed as a screen reader does.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(MainWindow()->menuBar());
        ASSERT_TRUE(bar);
        ASSERT_EQ(bar->childCount(), MainWindow()->menuBar()->actions().size());
        for (int i = 0; i < bar->childCount(); ++i) {
            QAccessibleInterface* title = bar->child(i);
            ASSERT_TRUE(title && title->actionInterface());
            SCOPED_TRACE(title->text(QAccessible::Name).toStdString());
            for (const QString& action :
                 {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}) {
                title->actionInterface()->doAction(action);
                noMenuOpen(modal);
            }
        }
        // Its mnemonics and a click on a title, as the window system brings them.
        QTest::keyClick(modal->windowHandle(), Qt::Key_Alt);
        for (QAction* title : MainWindow()->menuBar()->actions()) {
            const int amp = int(title->text().indexOf(u'&'));
            if (amp >= 0)
                QTest::keyClick(modal->windowHandle(), Qt::Key(title->text().at(amp + 1).toUpper().unicode()),
                                Qt::AltModifier);
        }
        noMenuOpen(modal);
        const QRect second = MainWindow()->menuBar()->actionGeometry(MainWindow()->menuBar()->actions().value(1));
        QTest::mouseClick(MainWindow()->windowHandle(), Qt::LeftButton, {},
                          MainWindow()->menuBar()->mapTo(MainWindow(), second.center()));
        noMenuOpen(modal);
        // A handler left over from before the box pops a menu up, or runs one.
        QMenu* windowMenu = MainWindow()->findChild<QMenu*>(QStringLiteral("mnuJan"));
        ASSERT_TRUE(windowMenu);
        windowMenu->popup(MainWindow()->mapToGlobal(QPoint(40, 40)));
        noMenuOpen(modal);
        // (Only a menu that stayed up would meet this net: it ends the menu's loop.)
        QTimer net;
        net.setSingleShot(true);
        QObject::connect(&net, &QTimer::timeout, windowMenu, &QMenu::hide);
        net.start(5000);
        EXPECT_EQ(windowMenu->exec(MainWindow()->mapToGlobal(QPoint(40, 40))), nullptr);
        EXPECT_TRUE(net.isActive()) << "the menu stayed up until the net closed it";
        net.stop();
        noMenuOpen(modal);

        // Every control of the main window and its screen, written into, set, chosen,
        // toggled, pressed and given the focus as a screen reader does.
        for (QWidget* control : MainWindow()->findChildren<QWidget*>()) {
            // (The menus were tried above; the window in front is a child of the main
            // window, not a part of it.)
            if (control->window() != MainWindow() || qobject_cast<QMenuBar*>(control))
                continue;
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            if (!face)
                continue;
            SCOPED_TRACE(control->objectName().toStdString());
            if (QAccessibleEditableTextInterface* edit = face->editableTextInterface()) {
                edit->insertText(0, QStringLiteral("31"));
                edit->replaceText(0, 1, QStringLiteral("9"));
                edit->deleteText(0, 1);
            }
            if (QAccessibleTextInterface* text = face->textInterface()) {
                text->setSelection(0, 0, 1);
                text->addSelection(0, 1);
                text->setCursorPosition(1);
                text->removeSelection(0);
                text->scrollToSubstring(0, 1);
            }
            face->setText(QAccessible::Value, QStringLiteral("02"));
            if (QAccessibleValueInterface* value = face->valueInterface())
                value->setCurrentValue(value->maximumValue());
            if (QAccessibleTableInterface* table = face->tableInterface()) {
                table->selectRow(table->rowCount() - 1);
                table->selectColumn(table->columnCount() - 1);
            }
            if (QAccessibleActionInterface* actions = face->actionInterface())
                for (const QString& action : actions->actionNames())
                    actions->doAction(action);
        }
        // A drop, and text an input method commits, as the window system hands them to
        // each text box; and a key sent to the box itself, which the window system's own
        // guard behind a box never sees.
        for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            QMimeData dropped;
            dropped.setText(QStringLiteral("31"));
            const QPoint at = box->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &drop);
            QInputMethodEvent committed;
            committed.setCommitString(QStringLiteral("7"));
            QCoreApplication::sendEvent(box, &committed);
            QTest::keyClick(box, Qt::Key_8);
        }
        QTest::qWait(300);  // a press's animation ends in the modal loop
        noMenuOpen(modal);
        const Look after = look();
        EXPECT_EQ(after.texts, before.texts);
        EXPECT_EQ(after.ticks, before.ticks);
        EXPECT_EQ(after.cells, before.cells);
        EXPECT_EQ(after.focus, before.focus) << (after.focus ? after.focus->metaObject()->className() : "none") << " "
                                             << (after.focus ? after.focus->objectName().toStdString() : "");
        EXPECT_EQ(after.shown, before.shown);
    }

    frmCeiQXNdft* screen = nullptr;
};

TEST_F(BehindAModalWindow, NothingBehindItOpensAMenuOrTakesTextAndItStillAnswers)
{
    const QString invalidDate = QStringLiteral("Data inválida, formato incorreto");
    // The screen's own box, answered by Return, Esc or a click on its button.
    enum class Answer { Return, Escape, Click };
    const std::pair<Answer, const char*> answers[] = {
        {Answer::Return, "Return"}, {Answer::Escape, "Esc"}, {Answer::Click, "a click on its button"}};
    for (const auto& [answer, name] : answers) {
        SCOPED_TRACE(name);
        bool reached = false;
        RealBoxes real([&](QMessageBox* box) {
            actBehind(box);
            // What the run found: a screen reader shows the menu of "2-. Gestão de
            // Materiais", and the box is answered after that, the message loop having
            // run on meanwhile.
            showMenuAccessibly(1);
            QCoreApplication::processEvents();
            QAbstractButton* ok = box->buttons().value(0);
            ASSERT_TRUE(ok);
            switch (answer) {
            case Answer::Return:
                QTest::keyClick(box->windowHandle(), Qt::Key_Return);
                break;
            case Answer::Escape:
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
                break;
            case Answer::Click:
                QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, ok->mapTo(box, ok->rect().center()));
                break;
            }
            EXPECT_FALSE(box->isVisible()) << "the box did not take its answer";
            reached = true;
        });
        screen->txtInicial->setFocus();
        QTest::keyClicks(screen->txtInicial, QStringLiteral("31022025"));
        QTest::keyClick(screen->txtInicial, Qt::Key_Return);
        EXPECT_TRUE(reached);
        EXPECT_EQ(real.texts(), QStringList{invalidDate});
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // A dialog of the program ("Sobre") and one of Qt's own, closed by Esc.
    const auto dialogInFront = [&](const std::function<void()>& open) {
        bool reached = false;
        ModalWatch watch([&](QWidget* dialog) {
            actBehind(dialog);
            showMenuAccessibly(1);
            QCoreApplication::processEvents();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible()) << "the dialog did not take its answer";
            reached = true;
        });
        open();
        EXPECT_TRUE(reached);
    };
    {
        SCOPED_TRACE("about");
        dialogInFront([] { MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"))->trigger(); });
    }
    {
        SCOPED_TRACE("file dialog");
        dialogInFront([] {
            QFileDialog dialog(MainWindow());
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.exec();
        });
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);

    // With nothing in front, a screen reader opens the menus and writes into the boxes.
    showMenuAccessibly(1);
    QCoreApplication::processEvents();
    QMenu* materials = MainWindow()->findChild<QMenu*>(QStringLiteral("mnuGemQX"));
    ASSERT_TRUE(materials);
    EXPECT_TRUE(materials->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), materials);
    materials->hide();
    // (The box is full: the written text takes the place of what it holds, as a paste
    // over the selected text would.)
    QAccessible::queryAccessibleInterface(screen->txtEmpresaFinal)
        ->editableTextInterface()
        ->replaceText(0, 2, QStringLiteral("02"));
    EXPECT_EQ(screen->txtEmpresaFinal->text(), QStringLiteral("02"));
}

std::vector<QString> menuScreens()
{
    const QStringList items = ScreenCatalogItems();
    return {items.begin(), items.end()};
}

INSTANTIATE_TEST_SUITE_P(Catalog, ScreenBehindBox, ::testing::ValuesIn(menuScreens()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

}  // namespace
