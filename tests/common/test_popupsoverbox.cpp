// The toolkit's own popups over a modal dialog, used as a user uses them: the keys and
// clicks go where the window system delivers them, to the open popup while one is open.
// Each kind (a box's completion list, an editable combo box's completion, a combo box's
// list, a date box's calendar, a text box's own menu, a tooltip) opens in the dialog in
// front, takes the keys typed and the clicks on it, chooses by keys and by a click, and
// Escape closes it and leaves the dialog open; a second Escape closes the dialog. The
// same kinds asked for by the window behind the dialog (a handler left over, a key or a
// menu sent to its controls) never show, and the dialog in front still takes the keys.
#include "common/ui/Screen.h"
#include "platform/ui/BlockedInput.h"
#include "tests/support/QtPrint.h"
#include "tests/support/WindowSystemInput.h"

#include <QAbstractItemView>
#include <QListView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStringListModel>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The column a list shows of its model.
int columnOf(const QAbstractItemView* view)
{
    const auto* list = qobject_cast<const QListView*>(view);
    return list ? list->modelColumn() : 0;
}

// The controls of each kind, in the dialog and in the window behind it alike.
struct Controls {
    explicit Controls(QWidget* host)
    {
        auto* layout = new QVBoxLayout(host);
        completed = new QLineEdit(host);
        completed->setObjectName(QStringLiteral("txtPasta"));
        auto* completer =
            new QCompleter(QStringList{QStringLiteral("recebimentos"), QStringLiteral("relatorios"),
                                       QStringLiteral("remessas")},
                           completed);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completed->setCompleter(completer);
        city = new QComboBox(host);
        city->setEditable(true);
        city->addItems({QStringLiteral("Recife"), QStringLiteral("Rio Branco"), QStringLiteral("Rio de Janeiro")});
        city->setCurrentIndex(-1);
        city->completer()->setCompletionMode(QCompleter::PopupCompletion);
        month = new QComboBox(host);
        month->addItems({QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco")});
        date = new QDateEdit(QDate(2025, 3, 31), host);
        date->setCalendarPopup(true);
        text = new QLineEdit(QStringLiteral("consumo"), host);
        text->setObjectName(QStringLiteral("txtTexto"));
        text->setToolTip(QStringLiteral("Informe o texto"));
        for (QWidget* w : {static_cast<QWidget*>(completed), static_cast<QWidget*>(city),
                           static_cast<QWidget*>(month), static_cast<QWidget*>(date), static_cast<QWidget*>(text)})
            layout->addWidget(w);
    }
    QLineEdit* completed;
    QComboBox* city;
    QComboBox* month;
    QDateEdit* date;
    QLineEdit* text;
};

// The window behind: a screen of the program, which puts the program's guards in place.
class BehindScreen : public Screen {
public:
    BehindScreen() : Screen(QStringLiteral("frmAtras")), controls(this) { resize(400, 300); }
    Controls controls;
};

class PopupsOverABox : public ::testing::Test {
protected:
    void SetUp() override
    {
        behind.show();
        behind.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&behind));
        dialog = new QDialog(&behind);
        front = new Controls(dialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->resize(360, 260);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        ASSERT_EQ(QApplication::activeModalWidget(), dialog.data());
    }
    void TearDown() override
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        delete dialog;
        delete front;
    }

    // The box gets the focus as a click in it gives it.
    static void clickInto(QWidget* box)
    {
        ClickOver(box);
        ASSERT_TRUE(box->hasFocus());
    }
    static QWidget* popup() { return QApplication::activePopupWidget(); }

    BehindScreen behind;
    QPointer<QDialog> dialog;
    Controls* front = nullptr;
};

// One kind of popup as the user meets it in the dialog: how it opens, what it then lists,
// what a choice by keys and one by a click give.
struct PopupKind {
    const char* name;
    // Opens it as the user does, through the window system.
    std::function<void(Controls&)> open;
    // Chooses an entry with the keys, and what the control then shows.
    std::function<void()> chooseByKeys;
    std::function<QString(Controls&)> shown;
    QString chosenByKeys;
    // Chooses an entry with a click on it (the popup open again first).
    std::function<void()> chooseByClick;
    QString chosenByClick;
};

// A click on the list's row of that text.
void clickRow(const QString& row)
{
    auto* view = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
    if (!view)
        view = QApplication::activePopupWidget()->findChild<QAbstractItemView*>();
    ASSERT_TRUE(view);
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, columnOf(view), view->rootIndex()), Qt::DisplayRole, row, 1,
                             Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << row.toStdString();
    ClickOver(view->viewport(), Qt::LeftButton, view->visualRect(found.first()).center());
}

// A click on the entry of the open menu.
void clickMenuEntry(QAction* entry)
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ClickOver(menu, Qt::LeftButton, menu->actionGeometry(entry).center());
}

QAction* lastEntryOf(QMenu* menu)
{
    const QList<QAction*> entries = menu->actions();
    for (auto e = entries.crbegin(); e != entries.crend(); ++e)
        if (!(*e)->isSeparator())
            return *e;
    return nullptr;
}

std::vector<PopupKind> popupKinds()
{
    return {
        {"a box's completion list",
         [](Controls& c) {
             ClickOver(c.completed);
             TypeKeys(QStringLiteral("re"));
         },
         [] {
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Return);
         },
         [](Controls& c) { return c.completed->text(); }, QStringLiteral("relatorios"),
         [] { clickRow(QStringLiteral("remessas")); }, QStringLiteral("remessas")},
        {"an editable combo box's completion",
         [](Controls& c) {
             ClickOver(c.city->lineEdit());
             TypeKeys(QStringLiteral("Ri"));
         },
         [] {
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Return);
         },
         [](Controls& c) { return c.city->currentText(); }, QStringLiteral("Rio de Janeiro"),
         [] { clickRow(QStringLiteral("Rio Branco")); }, QStringLiteral("Rio Branco")},
        {"a combo box's list",
         [](Controls& c) {
             ClickOver(c.month);  // a click opens the list
         },
         [] {
             PressKey(Qt::Key_Down);
             PressKey(Qt::Key_Return);
         },
         [](Controls& c) { return c.month->currentText(); }, QStringLiteral("Fevereiro"),
         [] { clickRow(QStringLiteral("Marco")); }, QStringLiteral("Marco")},
        {"a date box's calendar",
         [](Controls& c) {
             // A click on its arrow, as the keys do not open it.
             ClickOver(c.date, Qt::LeftButton, QPoint(c.date->width() - 6, c.date->height() / 2));
         },
         [] {
             PressKey(Qt::Key_Left);
             PressKey(Qt::Key_Return);
         },
         [](Controls& c) { return c.date->date().toString(Qt::ISODate); }, QStringLiteral("2025-03-30"),
         [] {
             auto* calendar = QApplication::activePopupWidget()->findChild<QCalendarWidget*>();
             ASSERT_TRUE(calendar);
             auto* days = calendar->findChild<QAbstractItemView*>();
             ASSERT_TRUE(days);
             // The 3rd of March is in the calendar's first week that holds a 3.
             const QAbstractItemModel* m = days->model();
             for (int r = 1; r < m->rowCount(); ++r)
                 for (int col = 0; col < m->columnCount(); ++col)
                     if (m->index(r, col).data().toInt() == 3) {
                         ClickOver(days->viewport(), Qt::LeftButton, days->visualRect(m->index(r, col)).center());
                         return;
                     }
             FAIL() << "no 3rd of the month in the calendar";
         },
         QStringLiteral("2025-03-03")},
        {"a text box's own menu",
         [](Controls& c) {
             ClickOver(c.text);
             ClickOver(c.text, Qt::RightButton);
         },
         [] {
             // Up from the top goes round to the last entry: "Select all".
             PressKey(Qt::Key_Up);
             PressKey(Qt::Key_Return);
         },
         [](Controls& c) { return c.text->selectedText(); }, QStringLiteral("consumo"),
         [] {
             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_TRUE(menu);
             clickMenuEntry(lastEntryOf(menu));
         },
         QStringLiteral("consumo")},
    };
}

TEST_F(PopupsOverABox, EachKindOpensTakesKeysAndClicksChoosesAndClosesByEscape)
{
    for (const PopupKind& kind : popupKinds()) {
        SCOPED_TRACE(kind.name);
        // Opened, chosen by keys.
        kind.open(*front);
        ASSERT_TRUE(QTest::qWaitFor([] { return popup() && popup()->isVisible(); }, 3000)) << "it did not open";
        EXPECT_FALSE(BlockedByModalWindow(popup()));
        kind.chooseByKeys();
        EXPECT_TRUE(QTest::qWaitFor([] { return !popup(); }, 3000)) << "the choice left it open";
        EXPECT_EQ(kind.shown(*front), kind.chosenByKeys);

        // Opened again, chosen by a click.
        front->text->deselect();
        front->completed->clear();
        front->city->setCurrentIndex(-1);
        kind.open(*front);
        ASSERT_TRUE(QTest::qWaitFor([] { return popup() && popup()->isVisible(); }, 3000)) << "it did not open again";
        kind.chooseByClick();
        EXPECT_TRUE(QTest::qWaitFor([] { return !popup(); }, 3000)) << "the click left it open";
        EXPECT_EQ(kind.shown(*front), kind.chosenByClick);

        // Opened again: Escape closes it and the dialog stays.
        front->text->deselect();
        front->completed->clear();
        front->city->setCurrentIndex(-1);
        kind.open(*front);
        ASSERT_TRUE(QTest::qWaitFor([] { return popup() && popup()->isVisible(); }, 3000));
        PressKey(Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([] { return !popup(); }, 3000)) << "Escape left it open";
        EXPECT_TRUE(dialog->isVisible());
        front->completed->clear();
        front->city->setCurrentIndex(-1);
    }
    // The dialog then closes by Escape, as any dialog.
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PopupsOverABox, ATooltipOverTheDialogLeavesItsKeysToIt)
{
    ClickOver(front->completed);
    QToolTip::showText(front->text->mapToGlobal(QPoint(4, 4)), front->text->toolTip(), front->text);
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_FALSE(BlockedByModalWindow(front->text));
    TypeKeys(QStringLiteral("xyz"));
    // The completion list the typing may open is closed first.
    if (popup())
        PressKey(Qt::Key_Escape);
    EXPECT_EQ(front->completed->text(), QStringLiteral("xyz"));
    QToolTip::hideText();
}

// Each kind asked for by the window behind the dialog, as a handler left over from
// before the dialog, a key sent to its control or a menu asked of it would: none
// shows, nothing of the window behind changes, and the dialog in front still takes the
// user's keys.
TEST_F(PopupsOverABox, TheSameKindsAskedForBehindTheDialogNeverShow)
{
    Controls& back = behind.controls;
    const struct {
        const char* name;
        std::function<void()> ask;
    } asked[] = {
        {"a box's completion list",
         [&] {
             back.completed->setText(QStringLiteral("re"));
             back.completed->completer()->setCompletionPrefix(QStringLiteral("re"));
             back.completed->completer()->complete();
         }},
        {"an editable combo box's completion",
         [&] {
             back.city->completer()->setCompletionPrefix(QStringLiteral("Ri"));
             back.city->completer()->complete();
         }},
        {"a combo box's list", [&] { back.month->showPopup(); }},
        {"a date box's calendar",
         [&] {
             QTest::mouseClick(back.date, Qt::LeftButton, {}, QPoint(back.date->width() - 6, back.date->height() / 2));
         }},
        {"a text box's own menu",
         [&] {
             QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(4, 4), back.text->mapToGlobal(QPoint(4, 4)));
             QCoreApplication::sendEvent(back.text, &menu);
         }},
        {"a menu of the window's own",
         [&] {
             auto* menu = new QMenu(&behind);
             menu->setAttribute(Qt::WA_DeleteOnClose);
             menu->addAction(QStringLiteral("Excluir"));
             menu->popup(behind.mapToGlobal(QPoint(20, 20)));
         }},
    };
    for (const auto& a : asked) {
        SCOPED_TRACE(a.name);
        const QDate date = back.date->date();
        const int month = back.month->currentIndex();
        a.ask();
        QTest::qWait(50);
        EXPECT_EQ(popup(), nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() == Qt::Popup)
                EXPECT_FALSE(w->isVisible() && !w->testAttribute(Qt::WA_DontShowOnScreen))
                    << w->metaObject()->className() << " is on the screen";
        EXPECT_EQ(back.date->date(), date);
        EXPECT_EQ(back.month->currentIndex(), month);
        // The dialog in front takes the user's keys.
        front->completed->clear();
        ClickOver(front->text);
        front->text->clear();
        TypeKeys(QStringLiteral("ok"));
        EXPECT_EQ(front->text->text(), QStringLiteral("ok"));
        EXPECT_EQ(QApplication::activeModalWidget(), dialog.data());
    }
}

}  // namespace
