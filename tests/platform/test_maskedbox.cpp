#include "platform/ui/MaskEdBox.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TypingCase {
    const char* mask;
    const char* typed;
    const char* text;
    const char* clip;
};

class MaskEdBoxTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(MaskEdBoxTyping, ShowsLiteralsAndPromptsAndClipsToWhatWasTyped)
{
    const TypingCase& tc = GetParam();
    MaskEdBox box(QString::fromUtf8(tc.mask));
    box.show();
    box.setFocus();
    box.setCursorPosition(0);
    QTest::keyClicks(&box, QString::fromUtf8(tc.typed));

    EXPECT_EQ(box.maskedText(), QString::fromUtf8(tc.text));
    EXPECT_EQ(box.clipText(), QString::fromUtf8(tc.clip));
}

INSTANTIATE_TEST_SUITE_P(
    Dates, MaskEdBoxTyping,
    ::testing::Values(TypingCase{"##/##/####", "12032024", "12/03/2024", "12032024"},
                      TypingCase{"##/##/####", "120324", "12/03/24__", "120324"},
                      TypingCase{"##/##/####", "", "__/__/____", ""},
                      TypingCase{"##/##/####", "12a03", "12/03/____", "1203"},
                      TypingCase{"##/####", "052024", "05/2024", "052024"},
                      TypingCase{"99/9999", "0520249", "05/2024", "052024"}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return "Case" + std::to_string(info.index); });

TEST(MaskEdBox, MaxLengthIsTheMaskLength)
{
    EXPECT_EQ(MaskEdBox(QStringLiteral("##/##/####")).maxLength(), 10);
    EXPECT_EQ(MaskEdBox(QStringLiteral("##/####")).maxLength(), 7);
}

TEST(MaskEdBox, TextIsTakenWithOrWithoutLiterals)
{
    MaskEdBox box(QStringLiteral("##/##/####"));
    box.setText(QStringLiteral("12032024"));
    EXPECT_EQ(box.maskedText(), QStringLiteral("12/03/2024"));
    box.setText(QStringLiteral("01/02/2025"));
    EXPECT_EQ(box.maskedText(), QStringLiteral("01/02/2025"));
    EXPECT_EQ(box.clipText(), QStringLiteral("01022025"));
    box.clear();
    EXPECT_EQ(box.maskedText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(box.clipText(), QString());

    // A chooser writing "YYYY/MM" into a period box leaves the digits as YYYYMM.
    MaskEdBox period(QStringLiteral("99/9999"));
    period.setText(QStringLiteral("2024/01"));
    EXPECT_EQ(period.maskedText(), QStringLiteral("20/2401"));
    EXPECT_EQ(period.clipText(), QStringLiteral("202401"));
}

TEST(MaskEdBox, BackspaceEmptiesThePositionBeforeTheCursor)
{
    MaskEdBox box(QStringLiteral("##/##/####"));
    box.show();
    box.setFocus();
    box.setCursorPosition(0);
    QTest::keyClicks(&box, QStringLiteral("1203"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.maskedText(), QStringLiteral("12/0_/____"));
    EXPECT_EQ(box.clipText(), QStringLiteral("120"));
}

TEST(MaskEdBox, SelectWholeCoversTheMaximumLength)
{
    MaskEdBox box(QStringLiteral("##/##/####"));
    box.setText(QStringLiteral("12/03/2024"));
    box.selectWhole();
    EXPECT_EQ(box.selectionStart(), 0);
    EXPECT_EQ(box.selectedText(), QStringLiteral("12/03/2024"));
}

TEST(MaskEdBox, LiteralsThatAreMaskCharactersElsewhereStayLiterals)
{
    MaskEdBox box(QStringLiteral("##h\\#"));
    box.setText(QStringLiteral("12"));
    EXPECT_EQ(box.maskedText(), QStringLiteral("12h#"));
    EXPECT_EQ(box.clipText(), QStringLiteral("12"));

    box.setMask(QString());
    box.setText(QStringLiteral("livre 12/"));
    EXPECT_EQ(box.maskedText(), QStringLiteral("livre 12/"));
    EXPECT_EQ(box.clipText(), QStringLiteral("livre 12/"));
}

// A click in the blank part of a box, wherever it lands, puts the caret on the box's
// first free position, and every digit typed then stands in the box: in the middle of
// an empty 14-digit box the caret used to stay where the mouse put it, and of
// "87654321" only "876543" found room behind it.
struct ClickCase {
    const char* mask;
    const char* before;  // what the box holds when it is clicked
    int at;              // the position clicked (its character's left half), -1: past the text
    const char* typed;
    const char* text;
};

TEST(MaskEdBox, AClickInTheBlankPartTypesFromTheFirstFreePosition)
{
    const ClickCase cases[] = {
        {"##############", "", 7, "87654321", "87654321______"},
        {"##############", "", -1, "12345678000190", "12345678000190"},
        {"##/##/####", "", 6, "01022025", "01/02/2025"},
        {"##/##/####", "1203", 8, "2024", "12/03/2024"},
        {"##/##/####", "1203", -1, "2024", "12/03/2024"},
        {"##/####", "", 4, "022025", "02/2025"},
        {"##:##:##", "", 4, "083000", "08:30:00"},
        {"##:##", "", 3, "0745", "07:45"},
        // A click among what was typed keeps its place: the digits there are typed over.
        {"##/##/####", "12032024", 3, "04", "12/04/2024"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " holding '" + c.before + "' typed " + c.typed);
        MaskEdBox box(QString::fromUtf8(c.mask));
        box.resize(200, 24);
        box.setText(QString::fromUtf8(c.before));
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        clickOnCharacter(&box, c.at);
        ASSERT_TRUE(box.hasFocus());
        const int caret = box.cursorPosition();
        QTest::keyClicks(&box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.maskedText(), QString::fromUtf8(c.text)) << box.maskedText().toStdString() << " caret " << caret;
        EXPECT_EQ(box.lastRefusal(), QString());
    }
}

// The caret a program left at the end of an emptied box (setText puts it there) is no
// place to type from either: the focus, however it comes, and the first key take it to
// the first free position.
TEST(MaskEdBox, TheFocusAndTheFirstKeyFindTheFirstFreePosition)
{
    MaskEdBox box(QStringLiteral("##############"));
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.clearFocus();
    box.setText(QStringLiteral("1122"));
    box.setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box.cursorPosition(), 4);
    QTest::keyClicks(&box, QStringLiteral("3334"));
    EXPECT_EQ(box.clipText(), QStringLiteral("11223334"));

    // The End key past the blanks, then typing.
    box.clear();
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, QStringLiteral("9876"));
    EXPECT_EQ(box.clipText(), QStringLiteral("9876"));
}

// What the box cannot take is refused aloud: a tip at the caret says why, the box keeps
// what it held.
TEST(MaskEdBox, ACharacterTheBoxCannotTakeIsRefusedWithItsReason)
{
    struct Case {
        const char* mask;
        const char* before;
        const char* typed;
        const char* text;
        const char* refusal;
    };
    const Case cases[] = {
        {"##############", "12345678000190", "7", "12345678000190",
         "Campo completo (14 dígitos): \"7\" não foi aceito."},
        {"##/##/####", "12032024", "5", "12/03/2024", "Campo completo (8 dígitos): \"5\" não foi aceito."},
        {"##/##/####", "", "a", "__/__/____", "\"a\" não é aceito nesta posição: informe um dígito."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " typed " + c.typed);
        MaskEdBox box(QString::fromUtf8(c.mask));
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.setText(QString::fromUtf8(c.before));
        box.setFocus();
        box.end(false);
        QTest::keyClicks(&box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box.maskedText(), QString::fromUtf8(c.text));
        EXPECT_EQ(box.lastRefusal(), QString::fromUtf8(c.refusal));
    }
}

// A paste enters whole or not at all. Each mask the screens use, from an empty box, a
// half-typed one and one whose whole text is selected (as the focus leaves it), pasted
// with Ctrl+V: digits that fit, one digit too many, and the value as it is copied from
// elsewhere, with punctuation, blanks or a grid cell's tab and line end. Qt's masked
// box kept what had room and dropped the rest without a word: "1234567" typed and a
// CNPJ pasted left "12345671234567".
TEST(MaskEdBox, APasteEntersWholeOrIsRefusedLeavingTheBoxAsItWas)
{
    enum class Start { Empty, Half, Selected };
    struct Case {
        const char* mask;
        Start start;
        const char* before;  // typed before (Half) or the box's whole text (Selected)
        const char* pasted;
        const char* text;     // what the box shows afterwards
        bool refused;
    };
    const Case cases[] = {
        // The carrier's CNPJ box.
        {"##############", Start::Empty, "", "12345678000190", "12345678000190", false},
        {"##############", Start::Empty, "", "123456780001901", "______________", true},
        {"##############", Start::Empty, "", "12.345.678/0001-90", "12345678000190", false},
        {"##############", Start::Half, "1234567", "8000190", "12345678000190", false},
        {"##############", Start::Half, "1234567", "12345678000190", "1234567_______", true},
        {"##############", Start::Half, "1234567", "12.345.678/0001-90", "1234567_______", true},
        {"##############", Start::Half, "1234567", "8.000-190\t\r\n", "12345678000190", false},
        {"##############", Start::Selected, "99999999999999", "12345678000190", "12345678000190", false},
        {"##############", Start::Selected, "99999999999999", "123456780001901", "99999999999999", true},
        {"##############", Start::Selected, "99999999999999", " 12.345.678/0001-90 ", "12345678000190", false},
        // A CNPJ base, the start of one.
        {"##############", Start::Empty, "", "12.345.678", "12345678______", false},
        // Dates.
        {"##/##/####", Start::Empty, "", "01022025", "01/02/2025", false},
        {"##/##/####", Start::Empty, "", "010220251", "__/__/____", true},
        {"##/##/####", Start::Empty, "", "01/02/2025", "01/02/2025", false},
        {"##/##/####", Start::Empty, "", "01.02.2025", "01/02/2025", false},
        {"##/##/####", Start::Half, "0102", "2025", "01/02/2025", false},
        {"##/##/####", Start::Half, "0102", "20251", "01/02/____", true},
        {"##/##/####", Start::Half, "0102", "-2025\n", "01/02/2025", false},
        {"##/##/####", Start::Selected, "31122024", "01022025", "01/02/2025", false},
        {"##/##/####", Start::Selected, "31122024", "01/02/20251", "31/12/2024", true},
        {"##/##/####", Start::Selected, "31122024", "01/02/2025\t", "01/02/2025", false},
        // Periods.
        {"##/####", Start::Empty, "", "022025", "02/2025", false},
        {"##/####", Start::Empty, "", "0220251", "__/____", true},
        {"##/####", Start::Empty, "", "02/2025", "02/2025", false},
        {"##/####", Start::Half, "02", "2025", "02/2025", false},
        {"##/####", Start::Half, "02", "20251", "02/____", true},
        {"##/####", Start::Half, "02", " 2025 ", "02/2025", false},
        {"##/####", Start::Selected, "122024", "022025", "02/2025", false},
        {"##/####", Start::Selected, "122024", "02/20251", "12/2024", true},
        {"##/####", Start::Selected, "122024", "02-2025", "02/2025", false},
        // A letter where a digit goes refuses the paste, wherever it stands.
        {"##/##/####", Start::Empty, "", "01a02025", "__/__/____", true},
        {"##############", Start::Half, "1234567", "800019O", "1234567_______", true},
    };
    const char* starts[] = {"empty", "half typed", "all selected"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + ", " + starts[int(c.start)] + " '" + c.before + "', pasted '" +
                     c.pasted + "'");
        MaskEdBox box(QString::fromUtf8(c.mask));
        box.resize(200, 24);
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        box.setCursorPosition(0);
        if (c.start == Start::Half) {
            QTest::keyClicks(&box, QString::fromUtf8(c.before));
        } else if (c.start == Start::Selected) {
            box.setText(QString::fromUtf8(c.before));
            box.selectWhole();
        }
        const QString before = box.maskedText();
        int edits = 0;
        QObject::connect(&box, &QLineEdit::textEdited, &box, [&edits] { ++edits; });
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(box.displayText(), QString::fromUtf8(c.text));
        if (c.refused) {
            EXPECT_NE(box.lastRefusal(), QString());
            EXPECT_EQ(box.maskedText(), before);
            EXPECT_EQ(edits, 0);
            // A selection refused a paste stays selected, to be typed over.
            EXPECT_EQ(box.hasSelectedText(), c.start == Start::Selected);
        } else {
            EXPECT_EQ(box.lastRefusal(), QString());
            EXPECT_EQ(edits, 1);
            // Typing goes on after what was pasted.
            EXPECT_EQ(box.cursorPosition(), box.firstFreePosition());
        }
    }
}

// The tip of a refused paste names the character that found no place and the text that
// was not pasted.
TEST(MaskEdBox, ARefusedPasteSaysWhichCharacterFoundNoPlace)
{
    const struct {
        const char* mask;
        const char* before;
        const char* pasted;
        const char* refusal;
    } cases[] = {
        {"##############", "1234567", "12.345.678/0001-90",
         "Campo completo (14 dígitos): \"8\" não foi aceito. \"12.345.678/0001-90\" não foi colado."},
        {"##/##/####", "", "01a02025",
         "\"a\" não é aceito nesta posição: informe um dígito. \"01a02025\" não foi colado."},
        {"##############", "", "123456789012345678901234",
         "Campo completo (14 dígitos): \"5\" não foi aceito. \"12345678901234567890…\" não foi colado."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " pasted " + c.pasted);
        MaskEdBox box(QString::fromUtf8(c.mask));
        box.show();
        box.setFocus();
        QTest::keyClicks(&box, QString::fromUtf8(c.before));
        EXPECT_FALSE(box.pasteText(QString::fromUtf8(c.pasted)));
        EXPECT_EQ(box.lastRefusal(), QString::fromUtf8(c.refusal));
    }
}

// The other ways a text is pasted go the same way: the box's own menu, a drop; and a
// paste is one step that Ctrl+Z takes back.
TEST(MaskEdBox, ThePasteOfTheMenuAndADropEnterAsCtrlVDoes)
{
    MaskEdBox box(QStringLiteral("##############"));
    box.resize(200, 24);
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("1234567"));
    QGuiApplication::clipboard()->setText(QStringLiteral("12.345.678/0001-90"));

    // The menu's "Paste".
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&box, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            menu = m;
    ASSERT_NE(menu, nullptr);
    QAction* paste = pasteEntryOf(menu);
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(box.displayText(), QStringLiteral("1234567_______"));
    EXPECT_NE(box.lastRefusal(), QString());

    // A drop on the box (handed to it as the drag's target would be: without a drag
    // under way the application passes a drop to no one).
    QLineEdit& target = box;
    box.clear();
    QMimeData data;
    data.setText(QStringLiteral("12.345.678/0001-90"));
    QDropEvent drop(QPointF(4, 12), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    target.event(&drop);
    EXPECT_EQ(box.displayText(), QStringLiteral("12345678000190"));
    data.setText(QStringLiteral("1"));
    QDropEvent tooMany(QPointF(box.width() - 4, 12), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    target.event(&tooMany);
    EXPECT_FALSE(tooMany.isAccepted());
    EXPECT_EQ(box.displayText(), QStringLiteral("12345678000190"));

    // Ctrl+Z takes a paste back whole.
    box.setFocus();
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("345"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.displayText(), QStringLiteral("12345_________"));
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box.displayText(), QStringLiteral("12____________"));
}

}  // namespace
