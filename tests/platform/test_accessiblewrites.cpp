// A text a screen reader writes into a box enters as a paste would: whole, by the box's
// own rules, or refused aloud with the box as it was. Qt's own interfaces set the box's
// text, which the box cuts to its length without a word.
#include "platform/ui/BlockedInput.h"
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/WholeInput.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

enum class Write { Insert, Replace, WholeValue };

struct Case {
    const char* name;
    Write write;
    int start;  // where the text goes in (Insert), or the characters it replaces
    int end;
    const char* text;
    const char* expected;  // the box afterwards
    bool refused;
};

class AccessibleWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallWholeInput();
        InstallBlockedInputAccessibility();
        WatchRefusals([this](QWidget*, const QString& why) { refusals << why; });
        auto* layout = new QVBoxLayout(&window);
        plain = new QLineEdit(&window);
        plain->setMaxLength(6);
        masked = new MaskEdBox(QStringLiteral("##/##/####"), &window);
        limited = new LimitedTextBox(6, &window);
        layout->addWidget(plain);
        layout->addWidget(masked);
        layout->addWidget(limited);
        window.show();
    }
    void TearDown() override { WatchRefusals({}); }

    static QString textOf(QWidget* box)
    {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        return static_cast<LimitedTextBox*>(box)->toPlainText();
    }

    void write(QWidget* box, const Case& c)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(face, nullptr);
        const QString text = QString::fromUtf8(c.text);
        switch (c.write) {
        case Write::Insert:
            ASSERT_NE(face->editableTextInterface(), nullptr);
            face->editableTextInterface()->insertText(c.start, text);
            break;
        case Write::Replace:
            ASSERT_NE(face->editableTextInterface(), nullptr);
            face->editableTextInterface()->replaceText(c.start, c.end, text);
            break;
        case Write::WholeValue:
            face->setText(QAccessible::Value, text);
            break;
        }
    }

    QWidget window;
    QLineEdit* plain = nullptr;
    MaskEdBox* masked = nullptr;
    LimitedTextBox* limited = nullptr;
    QStringList refusals;
};

TEST_F(AccessibleWrites, ATextTheBoxHasNoRoomForIsRefusedWholeAloudAndOneThatFitsEnters)
{
    const Case plainCases[] = {
        {"fits at the end", Write::Insert, 3, 3, "de", "abcde", false},
        {"fits in the middle", Write::Insert, 1, 1, "XY", "aXYbc", false},
        {"one too many", Write::Insert, 3, 3, "defg", "abc", true},
        {"replaces two and fits", Write::Replace, 1, 3, "1234", "a1234", false},
        {"replaces two, one too many", Write::Replace, 1, 3, "123456", "abc", true},
        {"the whole value, fits", Write::WholeValue, 0, 0, "123456", "123456", false},
        {"the whole value, too long", Write::WholeValue, 0, 0, "1234567", "abc", true},
    };
    for (const Case& c : plainCases) {
        SCOPED_TRACE(c.name);
        for (QWidget* box : {static_cast<QWidget*>(plain), static_cast<QWidget*>(limited)}) {
            SCOPED_TRACE(box->metaObject()->className());
            if (box == plain)
                plain->setText(QStringLiteral("abc"));
            else
                limited->setPlainText(QStringLiteral("abc"));
            refusals.clear();
            write(box, c);
            EXPECT_EQ(textOf(box), QString::fromUtf8(c.expected));
            EXPECT_EQ(refusals.size(), c.refused ? 1 : 0);
            // Refused in a paste's words in either box, as every other paste is.
            if (c.refused && !refusals.isEmpty()) {
                EXPECT_TRUE(refusals.first().startsWith(QStringLiteral("Campo completo (6 caracteres): ")))
                    << refusals.first().toStdString();
                EXPECT_TRUE(refusals.first().endsWith(QStringLiteral("\" não foi colado.")))
                    << refusals.first().toStdString();
            }
        }
    }
}

// A one-line box takes a written text on one line, as a paste: no tab or line break
// enters it, and its limit is judged on what enters. The multi-line box keeps its lines,
// a CR LF pair counting one.
TEST_F(AccessibleWrites, AOneLineBoxTakesAWrittenTextOnOneLine)
{
    const struct {
        const char* name;
        const char* text;
        const char* plainHolds;
        const char* limitedHolds;
    } cases[] = {
        {"a tab and a line break between words", "A\tB\nC", "A B C", "A\tB\nC"},
        {"a line end copied with a word", "SP\r\n", "SP", "SP\n"},
        {"two tabs in a row", "SP\t\tRJ", "SP RJ", "SP\t\tRJ"},
        // Judged on what enters: eight characters, too many for either box.
        {"too long on one line too", "SP\tRJ\tMG", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plain->setText(QStringLiteral("abc"));
        limited->setPlainText(QStringLiteral("abc"));
        refusals.clear();
        write(plain, {c.name, Write::WholeValue, 0, 0, c.text, c.plainHolds, false});
        write(limited, {c.name, Write::WholeValue, 0, 0, c.text, c.limitedHolds, false});
        EXPECT_EQ(plain->text(), QString::fromUtf8(c.plainHolds));
        EXPECT_EQ(limited->toPlainText(), QString::fromUtf8(c.limitedHolds));
    }
}

TEST_F(AccessibleWrites, AMaskedBoxTakesAWrittenTextByItsPositionsOrRefusesItWhole)
{
    const Case maskedCases[] = {
        {"a whole date", Write::WholeValue, 0, 0, "17122026", "17/12/2026", false},
        {"a letter where a digit goes", Write::WholeValue, 0, 0, "1712x026", "01/01/2026", true},
        {"one digit too many", Write::WholeValue, 0, 0, "171220261", "01/01/2026", true},
    };
    for (const Case& c : maskedCases) {
        SCOPED_TRACE(c.name);
        masked->setText(QStringLiteral("01012026"));
        refusals.clear();
        write(masked, c);
        EXPECT_EQ(masked->maskedText(), QString::fromUtf8(c.expected));
        EXPECT_EQ(refusals.size(), c.refused ? 1 : 0);
    }
}

}  // namespace
