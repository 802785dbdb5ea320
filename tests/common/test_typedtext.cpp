// The check of a typed text before the database gets it: a character beyond
// Windows-1252 is refused, named whole, with the box it was typed in; and the screens'
// side of it, which shows the refusal and puts the focus on the box.
#include "common/TypedText.h"
#include "common/ui/TypedTexts.h"
#include "tests/support/Boxes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Spells out the whole message, so a changed word or comma in the refusal fails the tests. The
// character is passed as a string because it may take two UTF-16 units.
QString ExpectedRefusalText(const QString& character, const QString& box)
{
    return QStringLiteral("O caractere \"") + character + QStringLiteral("\" de ") + box +
           QStringLiteral(" não pode ser gravado no banco de dados, verifique e corrija.");
}

// The search stops at the first character that cannot be held: "Ł then Ω" names Ł alone. Accents,
// typographic quotes, the euro sign and control characters such as tabs and line breaks are held.
TEST(TypedTextRefusal, EveryCharacterOfTheCodePageIsHeldAndTheFirstOtherOneIsNamedWhole)
{
    struct Case {
        QString text;
        QString refused;  // empty: held as typed
    };
    // Characters above U+FFFF take two UTF-16 units each. Naming only the first unit would show a
    // broken character in the message, so both must come back together.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString fraktur = QStringLiteral("\U0001D504");
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("Peça nº 5 – “aço” ‘inox’ € ™ … Œœ Šš Žž Ÿ ƒ ˆ ˜ ‰ ‹› • † ‡ ÿ ¤"), QString()},
        {QStringLiteral("tabs\tand\r\nbreaks, ASCII ~ { } | \\ ^ `"), QString()},
        {QStringLiteral("Oi ") + emoji + QStringLiteral(" fim"), emoji},
        {fraktur, fraktur},
        {QStringLiteral("10 kΩ"), QStringLiteral("Ω")},
        {QStringLiteral("ħ é apóstrofo?"), QStringLiteral("ħ")},
        {QStringLiteral("Ł then Ω"), QStringLiteral("Ł")},
        {QStringLiteral("中文"), QStringLiteral("中")},
        {QStringLiteral("≥ 10"), QStringLiteral("≥")},
        // The five positions the code page leaves undefined, as the C1 controls.
        {QStringLiteral("a") + QChar(0x81) + QStringLiteral("b"), QString(QChar(0x81))},
        {QString(QChar(0x9D)), QString(QChar(0x9D))},
        // A lone half of a pair is refused as itself.
        {QStringLiteral("x") + QChar(0xD83D), QString(QChar(0xD83D))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Notice refusal = TypedTextRefusal(QStringLiteral("Observação"), c.text);
        EXPECT_EQ(refusal.message(),
                  c.refused.isEmpty() ? QString() : ExpectedRefusalText(c.refused, QStringLiteral("Observação")));
        // A held text gives an empty notice, which is how a caller tells that there is nothing to
        // show. The list of boxes is read only after this is ruled out.
        EXPECT_EQ(refusal.isEmpty(), c.refused.isEmpty());
        if (!refusal.isEmpty()) {
            EXPECT_EQ(refusal.boxes.first().style, Mb::Exclamation);
        }
    }
}

// The boxes are checked in the order the caller lists them, and the check ends at the first
// refusal. That gives the user one message and one box to correct at a time.
TEST(TypedTextsFit, TheFirstBoxRefusedIsNamedAndGetsTheFocusAndEveryBoxKeepsItsText)
{
    QWidget screen;
    auto* line = new QLineEdit(QStringLiteral("Contato ok"), &screen);
    auto* plain = new QPlainTextEdit(QStringLiteral("Texto ✓ aqui"), &screen);
    auto* rich = new QTextEdit(&screen);
    rich->setPlainText(QStringLiteral("Ω"));
    auto* list = new QComboBox(&screen);
    list->setEditable(true);
    list->setEditText(QStringLiteral("Lista"));
    screen.show();
    // A widget has the focus only in the active window, so without this the hasFocus checks below
    // would fail whatever the code did.
    QApplication::setActiveWindow(&screen);
    ScriptedBoxes boxes;

    // Both the second and the third box hold a refused character. Only "Mensagem" is named, and
    // the third is not reported until the second call below.
    EXPECT_FALSE(TypedTextsFit({{line, QStringLiteral("Contato")},
                                {plain, QStringLiteral("Mensagem")},
                                {rich, QStringLiteral("Observações")},
                                {list, QStringLiteral("Lista")}}));
    EXPECT_EQ(boxes.texts(), QStringList(ExpectedRefusalText(QStringLiteral("✓"), QStringLiteral("Mensagem"))));
    EXPECT_EQ(boxes.last().style, Mb::Exclamation);
    EXPECT_TRUE(plain->hasFocus());
    // The refusal changes nothing typed: the character stays in place for the user to find and
    // correct.
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("Texto ✓ aqui"));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("Ω"));

    boxes.clear();
    plain->setPlainText(QStringLiteral("Texto aqui"));
    EXPECT_FALSE(TypedTextsFit({{line, QStringLiteral("Contato")}, {rich, QStringLiteral("Observações")}}));
    EXPECT_EQ(boxes.texts(), QStringList(ExpectedRefusalText(QStringLiteral("Ω"), QStringLiteral("Observações"))));
    EXPECT_TRUE(rich->hasFocus());

    boxes.clear();
    rich->setPlainText(QStringLiteral("Ohm"));
    list->setEditText(QStringLiteral("Ação"));
    // Accented letters such as those of "Ação" belong to the code page, so the editable list
    // passes along with the others and no message appears.
    EXPECT_TRUE(TypedTextsFit(
        {{line, QStringLiteral("Contato")}, {plain, QStringLiteral("Mensagem")}, {list, QStringLiteral("Lista")}}));
    EXPECT_EQ(boxes.count(), 0);
}

}  // namespace
