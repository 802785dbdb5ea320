// The stored password form the ERP shares and the check of typed passwords.
#include "app/ui/Passwords.h"
#include "tests/support/Boxes.h"

#include <gtest/gtest.h>

namespace {

TEST(ScramblePassword, StoredFormsAndRoundTrips)
{
    struct Case {
        const char* plain;
        // The shift depends on the position as well as the character: A is stored as K in first
        // place (ABC123) but as O in fifth (SENHA), while S and N both become 3 there.
        const char* stored;
    } cases[] = {
        {"SENHA", "3S3RO   "},
        {"ABC123", "KPRAFH  "},
        {"", "        "},
    };
    for (const Case& c : cases) {
        // Blanks stay blanks in both directions, so the way back returns all eight places and only
        // a padded plain text can equal it.
        const QString plain = QString::fromLatin1(c.plain).leftJustified(8, u' ');
        EXPECT_EQ(ScramblePassword(plain, QStringLiteral("1")), QString::fromLatin1(c.stored)) << c.plain;
        EXPECT_EQ(ScramblePassword(QString::fromLatin1(c.stored), QStringLiteral("2")), plain) << c.plain;
    }
    // Eight characters use the whole key; the 36th letter wraps to the first.
    for (const QString& p : {QStringLiteral("ZZZZ0000"), QStringLiteral("A1B2C3D4"), QStringLiteral("0")}) {
        const QString padded = p.leftJustified(8, u' ');
        EXPECT_EQ(ScramblePassword(ScramblePassword(padded, QStringLiteral("1")), QStringLiteral("2")), padded);
    }
    // A character that cannot be scrambled comes out blank and is lost for the way back.
    EXPECT_EQ(ScramblePassword(QStringLiteral("A#"), QStringLiteral("1")).at(1), QChar(u' '));
}

TEST(IsPasswordInvalid, RefusesBlankInnerBlanksAndForeignCharacters)
{
    struct Case {
        // Blanks at the end are only padding, so one letter passes; a blank between letters does
        // not.
        const char16_t* text;
        const char16_t* message;  // nullptr: valid
    } cases[] = {
        {u"        ", u"Senha não cadastrada. Favor cadastrar a sua senha."},
        {u"AB CD   ", u"Verifique a senha digitada."},
        {u"AÇO     ", u"Verifique a senha digitada."},
        {u"AB#     ", u"Verifique a senha digitada."},
        {u"SENHA123", nullptr},
        {u"X       ", nullptr},
    };
    for (const Case& c : cases) {
        // New for each case, so the count covers this call alone.
        ScriptedBoxes boxes;
        const bool invalid = IsPasswordInvalid(QString::fromUtf16(c.text));
        EXPECT_EQ(invalid, c.message != nullptr) << QString::fromUtf16(c.text).toStdString();
        if (c.message) {
            // Stops the test here, as last() below needs a box.
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().text, QString::fromUtf16(c.message));
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }
}

}  // namespace
