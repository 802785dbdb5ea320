// A multi-line box with a limit takes what is typed or pasted whole or refuses it
// aloud, the same by every way of pasting; a text the program writes arrives whole.
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/WholeInput.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

enum class Way { CtrlV, ShiftInsert, Menu, Drop };
const std::pair<Way, const char*> kWays[] = {
    {Way::CtrlV, "Ctrl+V"}, {Way::ShiftInsert, "Shift+Insert"}, {Way::Menu, "the menu's paste"}, {Way::Drop, "a drop"}};

// Pastes `text` at the end of the box by `way`. The menu opens on a real context-menu
// event and its entry is chosen with Enter, which closes the menu before the entry runs.
// A drop comes from another window, at the end of the text; `dropTaken` tells whether
// it was taken.
void pasteBy(Way way, LimitedTextBox* box, const QString& text, bool& dropTaken)
{
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::Menu: {
        const QPoint at = box->viewport()->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
        QApplication::sendEvent(box->viewport(), &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = pasteEntryOf(menu);
        ASSERT_NE(paste, nullptr);
        menu->setActiveAction(paste);
        QTest::keyClick(menu, Qt::Key_Return);
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        const QPoint end = box->cursorRect().center();
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
        dropTaken = drop.isAccepted();
        break;
    }
    }
    QCoreApplication::processEvents();
}

TEST(LimitedTextBox, APasteEntersWholeOrIsRefusedAloudByEveryWay)
{
    struct Case {
        const char* pasted;
        const char* text;  // what the box holds afterwards
        const char* tip;   // the refusal, none when it fits
    };
    const Case cases[] = {
        {"12345", "abcde12345", ""},
        // A CR LF pair is one line break: six characters make five.
        {"12\r\n45", "abcde12\n45", ""},
        {"123456", "abcde", "Campo completo (10 caracteres): \"123456\" não foi colado."},
        {"1234567890123456789012345", "abcde",
         "Campo completo (10 caracteres): \"12345678901234567890…\" não foi colado."},
    };
    LimitedTextBox box(10);
    box.resize(300, 120);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QStringList refusals;
    WatchRefusals([&refusals](QWidget*, const QString& why) { refusals << why; });
    for (const Case& c : cases) {
        for (const auto& [way, name] : kWays) {
            SCOPED_TRACE(std::string("'") + c.pasted + "' by " + name);
            box.setFocus();
            box.setPlainText(QStringLiteral("abcde"));
            box.moveCursor(QTextCursor::End);
            refusals.clear();
            bool dropTaken = false;
            pasteBy(way, &box, QString::fromUtf8(c.pasted), dropTaken);
            EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.text));
            EXPECT_EQ(refusals, *c.tip ? QStringList{QString::fromUtf8(c.tip)} : QStringList());
            // A refused drop is not taken: the box it was dragged from keeps its text.
            if (way == Way::Drop) {
                EXPECT_EQ(dropTaken, !*c.tip);
            }
        }
    }
    WatchRefusals({});
}

// A key typed into the full box, a line break too, is refused aloud; the program's own
// text arrives whole, and then takes nothing more from the keys.
TEST(LimitedTextBox, AKeyTypedIntoTheFullBoxIsRefusedAloud)
{
    LimitedTextBox box(10);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    QStringList refusals;
    WatchRefusals([&refusals](QWidget*, const QString& why) { refusals << why; });
    QTest::keyClicks(&box, QStringLiteral("abcd"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("fghijk"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcd\nfghij"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcd\nfghij"));
    EXPECT_EQ(refusals, QStringList({QStringLiteral("Campo completo (10 caracteres): \"k\" não foi aceito."),
                                     QStringLiteral("Campo completo (10 caracteres).")}));

    // What an input method commits is typed text too.
    refusals.clear();
    QInputMethodEvent accented;
    accented.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(&box, &accented);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abcd\nfghij"));
    EXPECT_EQ(refusals, QStringList({QStringLiteral("Campo completo (10 caracteres): \"é\" não foi aceito.")}));

    box.setPlainText(QStringLiteral("0123456789AB"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("0123456789AB"));
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("0123456789AB"));
    // Typed over a selection that makes it no longer, a key enters.
    box.moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    QTest::keyClick(&box, Qt::Key_X);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("0123456789Ax"));
    WatchRefusals({});
}

}  // namespace
