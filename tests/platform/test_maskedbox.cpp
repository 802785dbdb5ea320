#include "platform/ui/MaskEdBox.h"
#include "tests/support/UserInput.h"

#include <QApplication>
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

}  // namespace
