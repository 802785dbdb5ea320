// Focus, button, rescaling, help and key routines on real widgets, offscreen.
#include "common/Format.h"
#include "common/ui/FilterFocus.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/AppError.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "tests/support/Boxes.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

struct RoutinesScreen {
    QWidget window;
    QLabel* hint;
    QLineEdit* first;
    QLineEdit* third;
    RoutinesScreen()
    {
        hint = new QLabel(&window);
        hint->setObjectName(QStringLiteral("lblComentário"));
        first = new QLineEdit(&window);
        first->setObjectName(QStringLiteral("txtPrimeiro"));
        new QLineEdit(&window);
        third = new QLineEdit(&window);
        third->setObjectName(QStringLiteral("txtTerceiro"));
        third->setProperty("tabIndex", 3);
        for (const char16_t* n : {u"cmdLimpar", u"cmdFim", u"cmdAnterior", u"cmdPróximo", u"cmdConsultar",
                                  u"cmdImprimir", u"cmdGeraArq", u"cmdIncluir", u"cmdAlterar", u"cmdExcluir"})
            (new QPushButton(&window))->setObjectName(QString::fromUtf16(n));
    }
    QPushButton* button(const char16_t* n) { return window.findChild<QPushButton*>(QString::fromUtf16(n)); }
};

TEST(FieldFocus, TrailingBlanksGoOnlyAboveTabIndexZeroAndTheTextIsSelectedWhole)
{
    RoutinesScreen s;
    s.first->setText(QStringLiteral("ABC   "));
    s.third->setText(QStringLiteral("XYZ   "));
    FieldGotFocus(s.first, QStringLiteral("Informe o código"));
    EXPECT_EQ(s.first->text(), QStringLiteral("ABC   "));
    EXPECT_EQ(s.first->selectedText(), QStringLiteral("ABC   "));
    EXPECT_EQ(s.hint->text(), QStringLiteral("Informe o código"));
    EXPECT_EQ(s.first->palette().color(QPalette::Text), QColor(0, 0, 192));

    FieldGotFocus(s.third, QString());
    EXPECT_EQ(s.third->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(s.third->selectedText(), QStringLiteral("XYZ"));
    EXPECT_TRUE(s.hint->text().isEmpty());

    FieldLostFocus(s.third);
    EXPECT_EQ(s.third->palette().color(QPalette::Text), QColor(Qt::black));
}

// A box's focus goes away and comes back without the user entering the box anew: to its
// own menu, to a box in front, to another window. What was typed stays with its caret and
// selection (no blanks trimmed, nothing selected), its apostrophes are not tidied away
// and its "gets the focus" does not run again; its colour and hint come back. Entering it
// by Tab, a click or the screen's own move selects it whole, trimmed, as ever.
TEST(FieldFocus, AFocusComingBackIsNoNewEntryAndKeepsWhatWasTyped)
{
    Screen screen(QStringLiteral("frmTeste"));
    auto* hint = new QLabel(&screen);
    hint->setObjectName(QStringLiteral("lblComentário"));
    auto* other = new QLineEdit(&screen);
    auto* box = new QLineEdit(&screen);
    box->setProperty("tabIndex", 1);
    auto* query = new QPushButton(QStringLiteral("&Consultar"), &screen);
    auto* layout = new QVBoxLayout(&screen);
    for (QWidget* w : std::initializer_list<QWidget*>{hint, other, box, query})
        layout->addWidget(w);
    new FilterFocus(box, query, &screen, QStringLiteral("Informe o nome"));
    int entries = 0;
    OnGotFocus(box, [&entries] { ++entries; });
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    const auto activate = [](QWidget* w) {
        w->activateWindow();
        QCoreApplication::processEvents();
        if (!w->isActiveWindow()) {
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        }
    };

    const QString typed = QStringLiteral("O'BRIEN  ");
    const struct {
        const char* way;
        std::function<void()> awayAndBack;
    } returns[] = {
        {"its menu",
         [&] {
             QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(box, &click);
             QWidget* menu = QApplication::activePopupWidget();
             ASSERT_NE(menu, nullptr);
             menu->close();
             // The offscreen platform may leave no window active once the menu goes.
             activate(&screen);
         }},
        {"a box in front",
         [&] {
             QDialog dialog(&screen);
             dialog.setModal(true);
             dialog.show();
             activate(&dialog);
             EXPECT_FALSE(screen.isActiveWindow());
             dialog.close();
             activate(&screen);
         }},
        {"another window",
         [&] {
             QWidget elsewhere;
             elsewhere.show();
             activate(&elsewhere);
             EXPECT_FALSE(screen.isActiveWindow());
             activate(&screen);
         }},
    };
    for (const auto& r : returns) {
        SCOPED_TRACE(r.way);
        box->setFocus(Qt::TabFocusReason);
        box->setText(typed);
        box->setCursorPosition(2);
        const int before = entries;
        hint->clear();
        r.awayAndBack();
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(box->cursorPosition(), 2);
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(entries, before);
        EXPECT_EQ(hint->text(), QStringLiteral("Informe o nome"));
        EXPECT_EQ(box->palette().color(QPalette::Text), QColor(0, 0, 192));
    }

    const struct {
        const char* way;
        std::function<void()> enter;
    } entriesAnew[] = {
        {"Tab", [&] { QTest::keyClick(other, Qt::Key_Tab); }},
        {"the screen's own move", [&] { box->setFocus(); }},
        {"a box in front, then the screen's own move", [&] {
             QDialog dialog(&screen);
             dialog.setModal(true);
             dialog.show();
             activate(&dialog);
             dialog.close();
             activate(&screen);
             box->setFocus();
         }},
    };
    for (const auto& e : entriesAnew) {
        SCOPED_TRACE(e.way);
        other->setFocus();
        QCoreApplication::processEvents();
        box->setText(typed);
        const int before = entries;
        e.enter();
        QCoreApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->text(), QStringLiteral("O'BRIEN"));
        EXPECT_EQ(box->selectedText(), QStringLiteral("O'BRIEN"));
        EXPECT_EQ(entries, before + 1);
    }
    // Leaving it for another box tidies its apostrophes away.
    other->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("O BRIEN"));
}

// A query screen in miniature inside the main window's area, as the screens are built:
// its result grid (here a box) made first and hidden until a query, then its range
// boxes, the tab chain naming them first; another screen stands open beside it.
struct AreaScreens {
    QMdiArea area;
    QWidget* other = new QWidget;
    Screen* screen = new Screen(QStringLiteral("frmTeste"));
    QLineEdit* grid = new QLineEdit(screen);
    QLineEdit* initial = new QLineEdit(screen);
    QLineEdit* final = new QLineEdit(screen);
    QPushButton* query = new QPushButton(QStringLiteral("&Consultar"), screen);
    QLabel* hint = new QLabel(screen);
    QMdiSubWindow* frame = nullptr;

    AreaScreens()
    {
        new QLineEdit(other);
        grid->setObjectName(QStringLiteral("grdconsulta"));
        initial->setObjectName(QStringLiteral("txtInicial"));
        final->setObjectName(QStringLiteral("txtFinal"));
        hint->setObjectName(QStringLiteral("lblComentário"));
        auto* layout = new QVBoxLayout(screen);
        for (QWidget* w : std::initializer_list<QWidget*>{grid, initial, final, query, hint})
            layout->addWidget(w);
        grid->hide();
        grid->setEnabled(false);
        SetTabChain({initial, final, grid, query});
        area.addSubWindow(other)->show();
        frame = area.addSubWindow(screen);
        area.resize(800, 600);
        area.show();
        area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
    }
    // The screen shown and made the active one, as the main window opens a screen.
    void open()
    {
        frame->show();
        area.setActiveSubWindow(frame);
        QCoreApplication::processEvents();
    }
};

// The tab index, and with it what FieldGotFocus trims, counts from the first control the
// screen's tab chain names, wherever Qt's chain of the window starts.
TEST(TabOrder, TheIndexCountsFromTheStartTheScreenNamesAndTheFirstBoxKeepsItsBlanks)
{
    AreaScreens s;
    s.open();
    EXPECT_EQ(TabIndexOf(s.initial), 0);
    EXPECT_EQ(TabIndexOf(s.final), 1);
    EXPECT_EQ(TabIndexOf(s.query), 3);
    s.initial->setText(QStringLiteral("ABC   "));
    s.final->setText(QStringLiteral("XYZ   "));
    FieldGotFocus(s.initial, QString());
    FieldGotFocus(s.final, QString());
    EXPECT_EQ(s.initial->text(), QStringLiteral("ABC   "));
    EXPECT_EQ(s.final->text(), QStringLiteral("XYZ"));
}

// The focus a screen opens with: where the screen put it while that control takes keys;
// else the first stop of its tab order that can take keys; never the hidden grid Qt's
// chain starts with.
TEST(TabOrder, AScreenOpensWithTheFocusWhereItTakesKeys)
{
    struct Case {
        const char* name;
        std::function<void(AreaScreens&)> before;  // what the screen did before it was shown
        const char* focus;
    };
    const Case cases[] = {
        {"nothing placed", [](AreaScreens&) {}, "txtInicial"},
        {"placed on a box", [](AreaScreens& s) { s.final->setFocus(); }, "txtFinal"},
        {"placed on the hidden grid",
         [](AreaScreens& s) {
             s.grid->setEnabled(true);
             s.grid->setFocus();
         },
         "txtInicial"},
        {"the first stop switched off", [](AreaScreens& s) { s.initial->setEnabled(false); }, "txtFinal"},
        {"every box switched off",
         [](AreaScreens& s) {
             s.initial->setEnabled(false);
             s.final->setEnabled(false);
         },
         "cmdConsultar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaScreens s;
        s.query->setObjectName(QStringLiteral("cmdConsultar"));
        c.before(s);
        s.open();
        GiveOpeningFocus(s.screen);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName() : QStringLiteral("(nothing)"), QLatin1String(c.focus));
    }
}

TEST(ButtonGroups, SwitchTheirButtonsOnly)
{
    RoutinesScreen s;
    DisableNavButtons(&s.window, QStringLiteral("N"));
    EXPECT_FALSE(s.button(u"cmdLimpar")->isEnabled());
    EXPECT_FALSE(s.button(u"cmdFim")->isEnabled());
    EXPECT_TRUE(s.button(u"cmdAnterior")->isEnabled());
    DisableNavButtons(&s.window, QStringLiteral("S"));
    EXPECT_FALSE(s.button(u"cmdPróximo")->isEnabled());
    EnableNavButtons(&s.window, QStringLiteral("S"));
    EXPECT_TRUE(s.button(u"cmdPróximo")->isEnabled());
    EXPECT_TRUE(s.button(u"cmdLimpar")->isEnabled());

    DisableQueryButtons(&s.window);
    for (const char16_t* n : {u"cmdConsultar", u"cmdImprimir", u"cmdGeraArq"})
        EXPECT_FALSE(s.button(n)->isEnabled());
    EXPECT_TRUE(s.button(u"cmdFim")->isEnabled());
    EnableQueryButtons(&s.window);
    EXPECT_TRUE(s.button(u"cmdGeraArq")->isEnabled());
    DisableEditButtons(&s.window);
    for (const char16_t* n : {u"cmdIncluir", u"cmdAlterar", u"cmdExcluir"})
        EXPECT_FALSE(s.button(n)->isEnabled());

    // After a key's lookup: include a new key, alter or delete a stored one.
    for (const bool stored : {false, true, false}) {
        EnableEditButtonsFor(&s.window, stored);
        EXPECT_EQ(s.button(u"cmdIncluir")->isEnabled(), !stored) << stored;
        EXPECT_EQ(s.button(u"cmdAlterar")->isEnabled(), stored) << stored;
        EXPECT_EQ(s.button(u"cmdExcluir")->isEnabled(), stored) << stored;
    }
    EXPECT_TRUE(s.button(u"cmdFim")->isEnabled());
}

// A check replayed runs in validation mode and leaves the mode as it found it, whether
// it passes, refuses or throws.
TEST(ScreenReplay, TheCheckRunsValidatingAndTheModeComesBack)
{
    const struct {
        const char* before;
        bool passes;
        bool throws;
    } cases[] = {{"", true, false}, {"", false, false}, {"V", true, false}, {"X", false, false}, {"", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.passes ? " passes" : " refuses") + (c.throws ? " throws" : ""));
        Screen screen(QStringLiteral("frmTeste"));
        screen.setValidationMode(QString::fromLatin1(c.before));
        bool validatingInside = false;
        const auto check = [&] {
            validatingInside = screen.validating();
            if (c.throws)
                throw AppError(ErrNo::OutOfMemory, QStringLiteral("x"), QStringLiteral("teste"));
            return c.passes;
        };
        if (c.throws)
            EXPECT_THROW(screen.replay(check), AppError);
        else
            EXPECT_EQ(screen.replay(check), c.passes);
        EXPECT_TRUE(validatingInside);
        EXPECT_EQ(screen.validationMode(), QString::fromLatin1(c.before));
    }
}

TEST(ButtonGroups, AWindowWithoutTheButtonRaises)
{
    QWidget bare;
    EXPECT_THROW(EnableQueryButtons(&bare), AppError);
}

TEST(Rescale, DesignScreenChangesNothingAndALargerOneScalesPlacesSizesAndFonts)
{
    QWidget window;
    window.resize(1000, 700);
    auto* box = new QLineEdit(&window);
    box->setObjectName(QStringLiteral("txtCampo"));
    box->setGeometry(40, 100, 100, 20);
    QFont f = box->font();
    f.setPointSizeF(8.25);
    box->setFont(f);

    OverrideScreenSize(QSize(1024, 796));
    EXPECT_FALSE(RescaleForm(&window));
    EXPECT_EQ(box->geometry(), QRect(40, 100, 100, 20));

    OverrideScreenSize(QSize(1280, 1024));
    ASSERT_TRUE(RescaleForm(&window));
    EXPECT_FLOAT_EQ(ScreenScaleX, 1.25f);
    EXPECT_FLOAT_EQ(ScreenScaleY, 1.29f);
    EXPECT_EQ(box->width(), 125);
    EXPECT_EQ(box->x(), 50);
    EXPECT_EQ(box->y(), 129);
    EXPECT_NEAR(box->font().pointSizeF(), 8 * 1.27, 0.01);
    EXPECT_TRUE(box->property("tag").toString().isEmpty());
    EXPECT_EQ(window.width(), 1250);

    OverrideScreenSize(QSize(1366, 768));
    ASSERT_TRUE(ComputeScreenScale());
    EXPECT_FLOAT_EQ(ScreenScaleX, 1.334f);
    EXPECT_FLOAT_EQ(ScreenScaleY, 0.96f);
    OverrideScreenSize(QSize());
}

TEST(Rescale, EveryCaptionScalesAndALaidOutScreenTakesTheRoomItsFontsNeed)
{
    // A screen in the main window's area, laid out, with a caption that has no name.
    QMdiArea area;
    area.resize(1900, 1000);
    auto* screen = new QWidget;
    auto* caption = new QLabel(QStringLiteral("Ponto de Ressuprimento"));
    auto* layout = new QVBoxLayout(screen);
    for (int i = 0; i < 12; ++i)
        layout->addWidget(new QLabel(QStringLiteral("Estoque Mínimo"), screen));
    layout->addWidget(caption);
    QMdiSubWindow* frame = area.addSubWindow(screen);
    area.show();
    frame->show();
    frame->resize(frame->minimumSizeHint());
    QCoreApplication::processEvents();
    const int designedFont = int(caption->font().pointSizeF());
    const QSize designed = screen->size();

    OverrideScreenSize(QSize(1920, 1080));
    ASSERT_TRUE(RescaleForm(screen));
    OverrideScreenSize(QSize());
    QCoreApplication::processEvents();
    // Fonts grow by the mean of 1.875 and 1.36, the height only by 1.36: the frame
    // takes what the layout needs, so no caption is squeezed.
    EXPECT_NEAR(caption->font().pointSizeF(), designedFont * (1.875 + 1.36) / 2, 0.01);
    EXPECT_GE(screen->width(), int(designed.width() * 1.875) - 1);
    EXPECT_GE(screen->height(), screen->minimumSizeHint().height());
    EXPECT_GT(screen->height(), int(designed.height() * 1.36));
    EXPECT_GE(caption->height(), QFontMetrics(caption->font()).height());
    EXPECT_EQ(frame->size() - screen->size(), frame->minimumSizeHint() - screen->minimumSizeHint());
}

TEST(Rescale, AWindowThatGrowsPastTheScreenEdgeMovesBackOntoIt)
{
    // Placed for its design size a quarter in from the left, as the lookups place
    // themselves; at 1920 x 1080 it grows 1.875 times and would leave the screen.
    QWidget dialog;
    dialog.setGeometry(255, 100, 900, 620);
    OverrideScreenSize(QSize(1920, 1080));
    ASSERT_TRUE(RescaleForm(&dialog));
    OverrideScreenSize(QSize());
    EXPECT_EQ(dialog.size(), QSize(1687, 843));
    EXPECT_TRUE(QRect(0, 0, 1920, 1080).contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.frameGeometry().right(), 1919);
    EXPECT_EQ(dialog.y(), 100);
}

TEST(HelpFile, TheFirstDocumentKindFoundIsOpenedAndMissingOnesStayQuiet)
{
    QTemporaryDir dir;
    ProgramFolder::override(dir.path());
    QStringList started;
    Shell::install([&](const QString& program, const QStringList& args) {
        started << program + QLatin1Char(' ') + args.join(u'|');
        return true;
    });
    ScriptedBoxes boxes;

    OpenHelpFile(QStringLiteral("23"));  // no HELP folder yet
    EXPECT_TRUE(started.isEmpty());

    QDir(dir.path()).mkdir(QStringLiteral("help"));
    for (const char* name : {"help/23.chm", "help/23.TXT"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    OpenHelpFile(QStringLiteral(" 23 "));
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].endsWith(QLatin1String("/help/23.TXT"))) << started[0].toStdString();

    QFile::remove(dir.filePath(QStringLiteral("help/23.TXT")));
    Shell::install([&](const QString&, const QStringList&) { return false; });
    OpenHelpFile(QStringLiteral("23"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("  Erro na Instalação do Aplicativo ")));

    OpenHelpFile(QStringLiteral("99"));
    OpenHelpFile(QStringLiteral("   "));
    EXPECT_EQ(boxes.count(), 1);
    Shell::install({});
    ProgramFolder::override(QString());
}

TEST(SendKey, OneEnterReachesTheTargetFieldThroughTheEventQueue)
{
    QLineEdit field;
    int enters = 0;
    QObject::connect(&field, &QLineEdit::returnPressed, [&] { ++enters; });
    SendKeyEvent(13, true, &field);
    SendKeyEvent(13, false, &field);
    EXPECT_EQ(enters, 0);  // not before the event loop runs
    QApplication::processEvents();
    EXPECT_EQ(enters, 1);
}

TEST(Backslashes, DoubledAndUndoubledRoundTrip)
{
    const QString path = QStringLiteral("C:\\ANEXOS\\QX\\a.txt");
    EXPECT_EQ(DoubleBackslashes(path), QStringLiteral("C:\\\\ANEXOS\\\\QX\\\\a.txt"));
    EXPECT_EQ(UndoubleBackslashes(DoubleBackslashes(path)), path);
    EXPECT_EQ(UndoubleBackslashes(QStringLiteral("a\\\\\\\\b")), QStringLiteral("a\\\\b"));
    EXPECT_EQ(UndoubleBackslashes(QStringLiteral("a\\b")), QStringLiteral("a\\b"));
}

TEST(Colors, NumbersAreBlueGreenRed)
{
    EXPECT_EQ(ColorFromBgr(0xC00000), QColor(0, 0, 192));
    EXPECT_EQ(ColorFromBgr(0xFFFF00), QColor(0, 255, 255));
    EXPECT_EQ(ColorFromBgr(0x00DFBD8A), QColor(0x8A, 0xBD, 0xDF));
}

}  // namespace
