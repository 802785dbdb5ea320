// The access keys of the screen the user works in, pressed as the window system brings
// them (Alt down, the letter, Alt up): a letter a shown control of the active screen
// carries acts on that control on every press, also where the main window's menu bar
// carries the same letter, and never reaches the menu bar, even while the control is
// disabled; the first control of the tab order has a letter the screen shows twice; the
// menu bar keeps the letters the screen does not carry, and Alt alone and F10 reach it; a
// key Qt still finds two owners for does nothing; a letter held down acts once. A main
// window in miniature: the menu bar's letters beside a multiple-document area holding a
// child screen.
#include "platform/ui/AccessKeys.h"
#include "platform/ui/WholeInput.h"
#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace AccessKeysTests {

// Where the keys went: the buttons clicked (by caption), the menu bar's items that ran
// and the menus it opened.
struct Traces {
    QStringList clicked;
    QStringList ran;
    QStringList opened;
    void clear() { *this = Traces(); }
};

QPushButton* Button(QWidget* screen, const QString& caption, Traces& traces)
{
    auto* b = new QPushButton(caption, screen);
    b->setObjectName(caption);
    screen->layout()->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, b, [&traces, caption] { traces.clicked << caption; });
    return b;
}

// A main window: the menu bar of the program's main window, letter for letter, beside a
// multiple-document area.
class MainWindowInMiniature : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallAccessKeys();
        for (const char* caption : {"1-. &Tabelas", "2-. Gestão de &Materiais", "3-. Armazenagem - &WMS",
                                    "4-. &Compras e Importações"})
            menu(QString::fromUtf8(caption))->addAction(QStringLiteral("Item"));
        item(QStringLiteral("C&alculadora"));
        menu(QStringLiteral("&EMail"))->addAction(QStringLiteral("Novo"));
        menu(QStringLiteral("&Janela"))->addAction(QStringLiteral("&Cascata"));
        menu(QStringLiteral("&?"))->addAction(QStringLiteral("Sobre"));
        item(QStringLiteral("&Volta"));
        item(QStringLiteral("&Sair"));
        main.setCentralWidget(area);
        main.resize(900, 700);
        main.show();
        QApplication::setActiveWindow(&main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }
    void TearDown() override
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    QMenu* menu(const QString& caption)
    {
        QMenu* m = main.menuBar()->addMenu(caption);
        QObject::connect(m, &QMenu::aboutToShow, m, [this, caption] { traces.opened << caption; });
        return m;
    }
    void item(const QString& caption)
    {
        QAction* a = main.menuBar()->addAction(caption);
        QObject::connect(a, &QAction::triggered, a, [this, caption] { traces.ran << caption; });
    }

    // A child screen in the area, active, laid out top to bottom in creation order (its
    // tab order).
    QWidget* childScreen()
    {
        auto* screen = new QWidget;
        new QVBoxLayout(screen);
        QMdiSubWindow* sub = area->addSubWindow(screen);
        sub->show();
        area->setActiveSubWindow(sub);
        return screen;
    }

    // Alt and the key, as the window system brings them to the active window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier)
    {
        QWidget* window = QApplication::activeWindow();
        ASSERT_TRUE(window);
        QTest::keyClick(window->windowHandle(), key, modifiers);
    }
    // Whatever the last key started has ended: a button's press comes up and clicks a
    // moment later.
    static void settle(const QWidget* window)
    {
        for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
            EXPECT_TRUE(QTest::qWaitFor([b] { return !b->isDown(); }, 2000)) << b->text().toStdString();
        QCoreApplication::processEvents();
    }
    static void closeMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }

    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    Traces traces;
};

// The child screen's controls and what each key does there, pressed twice.
TEST_F(MainWindowInMiniature, EveryLetterOfTheActiveChildScreenActsOnItsControlOnEveryPress)
{
    QWidget* screen = childScreen();
    QPushButton* voltar = Button(screen, QStringLiteral("&Voltar"), traces);
    QPushButton* sim = Button(screen, QStringLiteral("&Sim"), traces);
    sim->setEnabled(false);
    QPushButton* aviso = Button(screen, QStringLiteral("&Aviso de atraso por email"), traces);
    QPushButton* alterar = Button(screen, QStringLiteral("&Alterar"), traces);
    auto* codigo = new QLineEdit(screen);
    auto* codigoLabel = new QLabel(QStringLiteral("&Código"), screen);
    codigoLabel->setBuddy(codigo);
    screen->layout()->addWidget(codigoLabel);
    screen->layout()->addWidget(codigo);
    auto* todos = new QCheckBox(QStringLiteral("&Todos"), screen);
    screen->layout()->addWidget(todos);
    auto* family = new QWidget(screen);
    new QVBoxLayout(family);
    auto* materiais = new QRadioButton(QStringLiteral("&Materiais"), family);
    auto* vendas = new QRadioButton(QStringLiteral("Vendas"), family);
    vendas->setChecked(true);
    family->layout()->addWidget(materiais);
    family->layout()->addWidget(vendas);
    screen->layout()->addWidget(family);
    auto* jornada = new QGroupBox(QStringLiteral("&Jornada"), screen);
    auto* dia = new QRadioButton(QStringLiteral("Dia"), jornada);
    auto* noite = new QRadioButton(QStringLiteral("Noite"), jornada);
    new QVBoxLayout(jornada);
    jornada->layout()->addWidget(dia);
    jornada->layout()->addWidget(noite);
    noite->setChecked(true);
    screen->layout()->addWidget(jornada);
    // A hidden control carries no letter: its letter stays the menu bar's.
    QPushButton* excluir = Button(screen, QStringLiteral("&Excluir"), traces);
    excluir->hide();
    // "&Aviso…" stands after "&Alterar" in the tab order, though made first.
    QWidget::setTabOrder(alterar, aviso);
    voltar->setFocus();
    QCoreApplication::processEvents();


    struct Case {
        Qt::Key key;
        QStringList clicked;  // after each of the two presses
        std::function<bool()> then;
        QStringList opened;  // the menu the first press opened, where the screen has no such letter
    };
    const Case cases[] = {
        {Qt::Key_V, {QStringLiteral("&Voltar")}, nullptr, {}},
        // "&Sim" disabled: nothing, and never "&Sair".
        {Qt::Key_S, {}, nullptr, {}},
        {Qt::Key_A, {QStringLiteral("&Alterar")}, nullptr, {}},
        {Qt::Key_C, {}, [codigo] { return codigo->hasFocus(); }, {}},
        {Qt::Key_T, {}, [todos] { return todos->hasFocus(); }, {}},
        {Qt::Key_M, {}, [materiais] { return materiais->isChecked() && materiais->hasFocus(); }, {}},
        // A frame's letter puts the focus on its option that is chosen.
        {Qt::Key_J, {}, [noite] { return noite->hasFocus() && noite->isChecked(); }, {}},
        {Qt::Key_E, {}, nullptr, {QStringLiteral("&EMail")}},
        {Qt::Key_W, {}, nullptr, {QStringLiteral("3-. Armazenagem - &WMS")}},
    };
    bool todosBefore = todos->isChecked();
    for (const Case& c : cases) {
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(QKeySequence(c.key | Qt::AltModifier).toString().toStdString() + " press " +
                         std::to_string(round));
            traces.clear();
            press(c.key);
            settle(screen);
            EXPECT_EQ(traces.clicked, c.clicked);
            EXPECT_EQ(traces.ran, QStringList());
            EXPECT_EQ(traces.opened, c.opened);
            if (c.then) {
                EXPECT_TRUE(c.then());
            }
            closeMenus();
            voltar->setFocus();
            QCoreApplication::processEvents();
        }
        if (c.key == Qt::Key_T) {
            // Toggled on every press: twice is back where it was.
            EXPECT_EQ(todos->isChecked(), todosBefore);
        }
    }
    // A letter typed with Shift held is the same letter.
    traces.clear();
    press(Qt::Key_V, Qt::AltModifier | Qt::ShiftModifier);
    settle(screen);
    EXPECT_EQ(traces.clicked, QStringList{QStringLiteral("&Voltar")});
    EXPECT_EQ(traces.ran, QStringList());
}

// Alt alone and F10 reach the menu bar from a child screen's control; a letter the
// active child screen does not carry, and any letter with no child screen active, is the
// menu bar's.
TEST_F(MainWindowInMiniature, TheMenuBarKeepsItsLettersWhereTheScreenHasNone)
{
    QWidget* screen = childScreen();
    QPushButton* fim = Button(screen, QStringLiteral("&Fim"), traces);
    fim->setFocus();
    QCoreApplication::processEvents();
    // Alt alone, then Enter: the menu bar's first menu. (The window system brings Alt
    // with its own modifier set.)
    QTest::keyPress(main.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(main.windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(main.menuBar()->hasFocus());
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(traces.opened, QStringList{QStringLiteral("1-. &Tabelas")});
    closeMenus();
    traces.clear();
    fim->setFocus();
    QCoreApplication::processEvents();
    // F10: the same.
    press(Qt::Key_F10, Qt::NoModifier);
    EXPECT_EQ(traces.opened, QStringList{QStringLiteral("1-. &Tabelas")});
    closeMenus();
    traces.clear();
    fim->setFocus();
    QCoreApplication::processEvents();

    press(Qt::Key_A);
    EXPECT_EQ(traces.ran, QStringList{QStringLiteral("C&alculadora")});
    EXPECT_EQ(traces.clicked, QStringList());
    traces.clear();

    // The child minimised to its title shows no button: the letter of its "&Voltar" is
    // the menu bar's.
    Button(screen, QStringLiteral("&Voltar"), traces);
    screen->parentWidget()->showMinimized();
    QCoreApplication::processEvents();
    press(Qt::Key_V);
    settle(screen);
    EXPECT_EQ(traces.clicked, QStringList());
    EXPECT_EQ(traces.ran, QStringList{QStringLiteral("&Volta")});
    traces.clear();

    area->closeAllSubWindows();
    QCoreApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow(), nullptr);
    press(Qt::Key_V);
    EXPECT_EQ(traces.ran, QStringList{QStringLiteral("&Volta")});
    traces.clear();
    press(Qt::Key_S);
    EXPECT_EQ(traces.ran, QStringList{QStringLiteral("&Sair")});
}

// A letter held down acts once. The child screen's "&Voltar" closes it; the repeats
// that follow find no screen, and a repeat that reached the menu bar would run "&Volta".
TEST_F(MainWindowInMiniature, ALetterHeldDownActsOnce)
{
    QWidget* screen = childScreen();
    QPushButton* voltar = Button(screen, QStringLiteral("&Voltar"), traces);
    QObject::connect(voltar, &QPushButton::clicked, screen->parentWidget(), &QWidget::close);
    voltar->setFocus();
    QCoreApplication::processEvents();
    QTest::keyPress(main.windowHandle(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return area->subWindowList().isEmpty(); }, 2000));
    // The repeats, as the window system brings them while the key stays down.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_V, Qt::AltModifier, QStringLiteral("v"), true);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &main, &repeat);
    }
    QTest::keyRelease(main.windowHandle(), Qt::Key_V, Qt::AltModifier);
    EXPECT_EQ(traces.clicked, QStringList{QStringLiteral("&Voltar")});
    EXPECT_EQ(traces.ran, QStringList());
    // The next press is a press: the menu bar's, with no screen left.
    press(Qt::Key_V);
    EXPECT_EQ(traces.ran, QStringList{QStringLiteral("&Volta")});
}

// The focus in a text box, full or with room: a letter of the screen is the screen's,
// and one nobody carries does nothing; neither is typed into the box, nor refused by it.
TEST_F(MainWindowInMiniature, ATextBoxWithTheFocusTypesNoLetterOfAnAccessKey)
{
    InstallWholeInput();
    QStringList refused;
    WatchRefusals([&refused](QWidget*, const QString& why) { refused << why; });
    QWidget* screen = childScreen();
    auto* full = new QLineEdit(QStringLiteral("123"), screen);
    full->setMaxLength(3);
    auto* room = new QLineEdit(QStringLiteral("12"), screen);
    room->setMaxLength(3);
    screen->layout()->addWidget(full);
    screen->layout()->addWidget(room);
    Button(screen, QStringLiteral("&Voltar"), traces);
    struct Case {
        QLineEdit* box;
        Qt::Key key;
        QStringList clicked;
    } cases[] = {
        {full, Qt::Key_V, {QStringLiteral("&Voltar")}},
        {room, Qt::Key_V, {QStringLiteral("&Voltar")}},
        // X: no control and no menu has it.
        {full, Qt::Key_X, {}},
        {room, Qt::Key_X, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->text().toStdString() + " " + QKeySequence(c.key).toString().toStdString());
        const QString before = c.box->text();
        traces.clear();
        c.box->setFocus();
        QCoreApplication::processEvents();
        press(c.key);
        settle(screen);
        EXPECT_EQ(traces.clicked, c.clicked);
        EXPECT_EQ(c.box->text(), before);
        EXPECT_EQ(refused, QStringList());
        EXPECT_EQ(traces.ran, QStringList());
        EXPECT_EQ(traces.opened, QStringList());
    }
    WatchRefusals({});
}

// A screen in a window of its own, with a letter shown twice ("&Cc" and "&Copiar"): the
// first in the tab order has it on every press; a tab bar's letter shows its tab; a
// button's key that is no letter is left to it.
TEST_F(MainWindowInMiniature, AWindowOfItsOwnGivesALetterItShowsTwiceToTheFirstInItsTabOrder)
{
    QWidget own;
    new QVBoxLayout(&own);
    auto* para = new QLineEdit(&own);
    own.layout()->addWidget(para);
    QPushButton* copiar = Button(&own, QStringLiteral("&Copiar"), traces);
    QPushButton* cc = Button(&own, QStringLiteral("&Cc"), traces);
    // "&Cc" comes before "&Copiar" in the tab order, though made after it.
    QWidget::setTabOrder(para, cc);
    QWidget::setTabOrder(cc, copiar);
    auto* tabs = new QTabBar(&own);
    tabs->addTab(QStringLiteral("&Resumo"));
    tabs->addTab(QStringLiteral("&Detalhe"));
    own.layout()->addWidget(tabs);
    // A button's own key that is no letter (a file dialog's back button, Alt+Left) stays
    // its own.
    auto* back = new QToolButton(&own);
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    own.layout()->addWidget(back);
    int backs = 0;
    QObject::connect(back, &QToolButton::clicked, back, [&backs] { ++backs; });
    own.show();
    QApplication::setActiveWindow(&own);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
    copiar->setFocus();
    const QList<AccessKey> keys = AccessKeysOf(&own);
    ASSERT_EQ(keys.size(), 4);
    EXPECT_EQ(keys[0].control, cc);
    EXPECT_EQ(keys[1].control, copiar);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        traces.clear();
        press(Qt::Key_C);
        settle(&own);
        EXPECT_EQ(traces.clicked, QStringList{QStringLiteral("&Cc")});
        press(Qt::Key_D);
        EXPECT_EQ(tabs->currentIndex(), 1);
        press(Qt::Key_R);
        EXPECT_EQ(tabs->currentIndex(), 0);
        press(Qt::Key_Left);
        settle(&own);
        EXPECT_EQ(backs, round);
    }
    EXPECT_EQ(traces.ran, QStringList());
    EXPECT_EQ(traces.opened, QStringList());
}

// A box in front of the main window and its child screen: the box's letters are its own.
TEST_F(MainWindowInMiniature, ABoxInFrontHasItsOwnLetters)
{
    QWidget* screen = childScreen();
    QPushButton* sair = Button(screen, QStringLiteral("&Voltar"), traces);
    sair->setFocus();
    QCoreApplication::processEvents();
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QTimer::singleShot(0, &main, [&] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("QX"), QStringLiteral("Confirma?"),
                        QMessageBox::NoButton, &main);
        box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
        QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
        QTimer::singleShot(0, &box, [&] {
            QApplication::setActiveWindow(&box);
            if (QTest::qWaitForWindowActive(&box)) {
                press(Qt::Key_S);
                settle(&box);
            }
            box.close();
        });
        box.exec();
        answer = box.clickedButton() == yes ? QMessageBox::Yes : QMessageBox::No;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer != QMessageBox::NoButton; }, 5000));
    EXPECT_EQ(answer, QMessageBox::Yes);
    EXPECT_EQ(traces.ran, QStringList());
    EXPECT_EQ(traces.clicked, QStringList());
}

// Two shortcuts of one key in one window: Qt would run the first on one press and the
// other on the next; here neither runs, on any press.
TEST_F(MainWindowInMiniature, AKeyWithTwoOwnersDoesNothing)
{
    int first = 0;
    int second = 0;
    int ambiguous = 0;
    auto* a = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &main);
    auto* b = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &main);
    QObject::connect(a, &QShortcut::activated, [&] { ++first; });
    QObject::connect(b, &QShortcut::activated, [&] { ++second; });
    for (QShortcut* s : {a, b})
        QObject::connect(s, &QShortcut::activatedAmbiguously, [&] { ++ambiguous; });
    for (int round = 0; round < 3; ++round)
        press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(ambiguous, 0);
    // One owner: it runs.
    delete b;
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(first, 1);
}

}  // namespace AccessKeysTests
