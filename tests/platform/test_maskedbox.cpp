#include "platform/ui/MaskEdBox.h"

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

}  // namespace
