// Enter on a focused command button presses it in any window, once; Enter elsewhere
// keeps its own meaning.
#include "platform/ui/EnterOnButtons.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Counted {
    QPushButton* button;
    int clicks = 0;
};

// A window with a text field and buttons, each counting its clicks.
template <typename Window>
struct Form {
    Window window;
    QLineEdit* field = new QLineEdit(&window);
    int returnsInField = 0;
    std::vector<std::unique_ptr<Counted>> buttons;

    Form()
    {
        InstallEnterOnButtons();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        QObject::connect(field, &QLineEdit::returnPressed, [this] { ++returnsInField; });
    }
    Counted& add(const QString& caption)
    {
        auto c = std::make_unique<Counted>();
        c->button = new QPushButton(caption, &window);
        window.layout()->addWidget(c->button);
        Counted* raw = c.get();
        QObject::connect(c->button, &QPushButton::clicked, [raw] { ++raw->clicks; });
        buttons.push_back(std::move(c));
        return *raw;
    }
    void show()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
};

TEST(EnterOnButtons, AButtonOfAPlainWindowIsPressedOncePerEnter)
{
    Form<QWidget> form;
    Counted& ok = form.add(QStringLiteral("&Confirma"));
    Counted& off = form.add(QStringLiteral("&Fim"));
    off.button->setEnabled(false);
    form.show();

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;  // of "&Confirma" after the key
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 2},  // the keypad's Enter
        {Qt::Key_Return, Qt::ShiftModifier, 2},  // another stroke
        {Qt::Key_Return, Qt::ControlModifier, 2},
        {Qt::Key_Space, Qt::NoModifier, 3},      // as before
    };
    for (const Case& c : cases) {
        ok.button->setFocus();
        QTest::keyClick(ok.button, c.key, c.modifiers);
        EXPECT_EQ(ok.clicks, c.clicks) << c.key << " " << int(c.modifiers);
    }
    QTest::keyClick(off.button, Qt::Key_Return);
    EXPECT_EQ(off.clicks, 0);  // a disabled button stays unpressed
    // Enter in the text field is the field's: no button is pressed.
    QTest::keyClick(form.field, Qt::Key_Return);
    EXPECT_EQ(form.returnsInField, 1);
    EXPECT_EQ(ok.clicks, 3);
}

TEST(EnterOnButtons, DialogButtonsThatAlreadyReactArePressedOnlyOnce)
{
    Form<QDialog> form;
    Counted& def = form.add(QStringLiteral("&Cancelar"));
    def.button->setDefault(true);
    Counted& autoDefault = form.add(QStringLiteral("&Consultar"));  // auto-default in a dialog
    Counted& plain = form.add(QStringLiteral("&Altera"));
    plain.button->setAutoDefault(false);
    form.show();

    def.button->setFocus();
    QTest::keyClick(def.button, Qt::Key_Return);
    EXPECT_EQ(def.clicks, 1);

    autoDefault.button->setFocus();
    QTest::keyClick(autoDefault.button, Qt::Key_Return);
    EXPECT_EQ(autoDefault.clicks, 1);
    EXPECT_EQ(def.clicks, 1);

    // A button the dialog would pass over for its default: the focused one is pressed.
    plain.button->setFocus();
    QTest::keyClick(plain.button, Qt::Key_Return);
    EXPECT_EQ(plain.clicks, 1);
    EXPECT_EQ(def.clicks, 1);

    // Enter in the dialog's text field keeps Qt's meaning: the default button, once.
    form.field->setFocus();
    QTest::keyClick(form.field, Qt::Key_Return);
    EXPECT_EQ(def.clicks, 2);
    EXPECT_EQ(autoDefault.clicks, 1);
    EXPECT_EQ(plain.clicks, 1);
}

TEST(EnterOnButtons, InstalledOnceHoweverOftenAsked)
{
    Form<QWidget> form;
    Counted& ok = form.add(QStringLiteral("&Confirma"));
    form.show();
    for (int i = 0; i < 3; ++i)
        InstallEnterOnButtons();
    QTest::keyClick(ok.button, Qt::Key_Return);
    EXPECT_EQ(ok.clicks, 1);
}

}  // namespace
