// The screen parts on real widgets, offscreen: the hint of a button lands in the hint
// line of its own screen when several screens share the main window. And the screens use
// them: no source makes a named caption of its own beside NamedLabel.
#include "common/ui/ScreenParts.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/SourceCode.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct HintedScreen {
    QWidget* screen = new QWidget;
    QLabel* line = HintLine(screen);
    QPushButton* end = CommandButton(screen, u"cmdFim", QStringLiteral("&Fim"), kEndHint);
    QPushButton* plain = CommandButton(screen, u"cmdLog", QStringLiteral("Log de &Operações"));

    HintedScreen()
    {
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(end);
        layout->addWidget(plain);
        layout->addWidget(line);
    }
};

TEST(ScreenParts, AButtonsHintShowsInItsOwnScreenAmongOthers)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    HintedScreen first, second;
    area->addSubWindow(first.screen)->show();
    area->addSubWindow(second.screen)->show();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    second.end->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(second.line->text(), kEndHint);
    EXPECT_EQ(first.line->text(), QString());

    // A button without a hint leaves the line as its neighbour's focus-out left it.
    second.plain->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(second.line->text(), QString());
    first.end->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(first.line->text(), kEndHint);
    EXPECT_EQ(second.line->text(), QString());
}


// The chooser keys of a screen: each key in each control runs the choice made for that
// key and box, or copies the grid it was pressed in, or runs the screen's own chooser
// for the control, or nothing; F1 is always taken, F2 unless the screen leaves it to a
// control nothing answered it in, F3 only by a screen with a choice for it, any other
// key never.
TEST(ScreenParts, ChooserKeysRunTheChoiceOfTheirKeyAndBox)
{
    QWidget screen;
    auto* code = new QLineEdit(&screen);
    auto* range = new QLineEdit(&screen);
    auto* own = new QLineEdit(&screen);
    auto* plain = new QLineEdit(&screen);
    const auto gridWith = [&screen](const QString& text) {
        auto* grid = new FlexGrid(&screen);
        grid->setRows(2);
        grid->setCols(1);
        grid->setColWidth(0, 1000);
        grid->setTextMatrix(1, 0, text);
        grid->setRow(1);
        grid->setCol(0);
        return grid;
    };
    FlexGrid* grid = gridWith(QStringLiteral("linha"));
    FlexGrid* totals = gridWith(QStringLiteral("total"));
    QStringList ran;
    const auto choice = [&ran](const char* name) {
        return [&ran, name](QWidget* box) { ran << QString::fromLatin1(name) + u'@' + box->objectName(); };
    };
    code->setObjectName(QStringLiteral("code"));
    range->setObjectName(QStringLiteral("range"));
    own->setObjectName(QStringLiteral("own"));
    const QList<ChooserKey> withF3 = {{Qt::Key_F2, {code, range}, choice("F2")}, {Qt::Key_F3, {code}, choice("F3")}};
    const QList<ChooserKey> f2Only = {{Qt::Key_F2, {code}, choice("F2")}};
    const auto ownChooser = [&](QWidget* control) {
        if (control != own)
            return false;
        choice("own")(control);
        return true;
    };

    // The screens: with F3 choices; with F2 choices only; with two grids and choosers of
    // its own; leaving an unanswered F2 to the control; with no F1 key.
    enum Keys { WithF3, F2Only, OwnChoosers, F2LeftToControl, NoF1 };
    const ChooserKeys screens[] = {
        {.grids = {grid}, .choices = withF3},
        {.grids = {grid}, .choices = f2Only},
        {.grids = {grid, totals}, .choices = f2Only, .chooseOther = ownChooser},
        {.grids = {grid}, .choices = f2Only, .takeUnansweredF2 = false},
        {.grids = {grid}, .choices = f2Only, .takeF1 = false},
    };

    struct Case {
        const char* what;
        QWidget* control;
        int key;
        Keys keys;
        bool taken;
        QString ran;
        QString copied;
    };
    const Case cases[] = {
        {"F2 in a box of a choice", code, Qt::Key_F2, WithF3, true, QStringLiteral("F2@code"), {}},
        {"F2 in the choice's other box", range, Qt::Key_F2, WithF3, true, QStringLiteral("F2@range"), {}},
        {"F3 in its box", code, Qt::Key_F3, WithF3, true, QStringLiteral("F3@code"), {}},
        {"F3 in a box with no F3 choice", range, Qt::Key_F3, WithF3, true, {}, {}},
        {"F2 in no box", plain, Qt::Key_F2, WithF3, true, {}, {}},
        {"F2 in the grid", grid, Qt::Key_F2, WithF3, true, {}, QStringLiteral("linha\t\r")},
        {"F3 on a screen without F3 choices", code, Qt::Key_F3, F2Only, false, {}, {}},
        {"another key", code, Qt::Key_F4, WithF3, false, {}, {}},
        {"F1 on a screen with no help document", code, Qt::Key_F1, WithF3, true, {}, {}},
        {"F2 in the second grid", totals, Qt::Key_F2, OwnChoosers, true, {}, QStringLiteral("total\t\r")},
        {"F2 in a box the screen chooses for itself", own, Qt::Key_F2, OwnChoosers, true, QStringLiteral("own@own"),
         {}},
        {"F2 in a box of a choice beside the own choosers", code, Qt::Key_F2, OwnChoosers, true,
         QStringLiteral("F2@code"), {}},
        {"F2 in a box neither chooses for", plain, Qt::Key_F2, OwnChoosers, true, {}, {}},
        {"F2 in no box, left to the control", plain, Qt::Key_F2, F2LeftToControl, false, {}, {}},
        {"F2 in a box of a choice, where unanswered F2 is left", code, Qt::Key_F2, F2LeftToControl, true,
         QStringLiteral("F2@code"), {}},
        {"F2 in the grid, where unanswered F2 is left", grid, Qt::Key_F2, F2LeftToControl, true, {},
         QStringLiteral("linha\t\r")},
        {"F1 on a screen with no F1 key", code, Qt::Key_F1, NoF1, false, {}, {}},
        {"F2 in a box of a choice, on a screen with no F1 key", code, Qt::Key_F2, NoF1, true, QStringLiteral("F2@code"),
         {}},
        {"F2 in no box, on a screen with no F1 key", plain, Qt::Key_F2, NoF1, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ran.clear();
        Clipboard::clear();
        const QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        EXPECT_EQ(HandleChooserKeys(c.control, &key, screens[c.keys]), c.taken);
        EXPECT_EQ(ran.join(u' '), c.ran);
        EXPECT_EQ(Clipboard::text(), c.copied);
    }
}

// A routine whose whole body makes a label, names it and returns it: NamedLabel written
// again under another name, one line per finding.
QStringList NamedLabelCopies(const QString& path, const QString& text)
{
    static const QRegularExpression copy(QStringLiteral(
        R"(\{\s*(?:auto|QLabel)\s*\*\s*(\w+)\s*=\s*new\s+QLabel\s*\([^;]*\)\s*;\s*\1\s*->\s*setObjectName\s*\([^;]*\)\s*;)"
        R"(\s*return\s+\1\s*;\s*\})"));
    const QString code = CodeOnly(text);
    QStringList found;
    auto it = copy.globalMatch(code);
    while (it.hasNext())
        found << path + u':' + QString::number(LineAt(code, it.next().capturedStart()));
    return found;
}

TEST(ScreenParts, NoSourceMakesANamedCaptionOfItsOwn)
{
    QStringList findings;
    const int files = ScanProgramSources(
        [](const QString& path) { return path != u"common/ui/ScreenParts.cpp"; },
        [&](const QString& path, const QString& text) { findings << NamedLabelCopies(path, text); });
    EXPECT_GT(files, 100);  // the tree was found
    EXPECT_TRUE(findings.isEmpty()) << "NamedLabel written again:\n" << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(ScreenParts, ScanTellsANamedCaptionCopyFromALabelThatAddsToIt)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {"QLabel* FreightCaptionLabel(QWidget* parent, const QString& name, const QString& text)\n"
         "{\n    auto* label = new QLabel(text, parent);\n    label->setObjectName(name);\n    return label;\n}",
         true},
        {"QLabel* label(QWidget* s, const char* name, const QString& c)\n"
         "{\n    QLabel *l = new QLabel(c, s);\n    l->setObjectName(QLatin1String(name));\n    return l;\n}",
         true},
        {"auto caption = [this](QStringView name) {\n    auto* l = new QLabel(this);\n"
         "    l->setObjectName(name.toString());\n    return l;\n};",
         true},
        {"QLabel* TotalLabel(QWidget* screen, const QString& name)\n{\n    QLabel* label = NamedLabel(screen, name);\n"
         "    label->setFrameShape(QFrame::StyledPanel);\n    return label;\n}",
         false},
        {"QLabel* heading(const QString& name, QWidget* parent)\n{\n    auto* l = new QLabel(parent);\n"
         "    l->setObjectName(name);\n    l->setFont(QFont(QStringLiteral(\"Arial\"), 12));\n    return l;\n}",
         false},
        {"lblAviso = new QLabel(kRedNote, this);\nlblAviso->setObjectName(QStringLiteral(\"lblAviso\"));", false},
        {"// { auto* l = new QLabel(t, p); l->setObjectName(n); return l; } was the old way", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!NamedLabelCopies(QStringLiteral("case.cpp"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}

}  // namespace
