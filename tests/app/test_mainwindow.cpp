// The main window as the signed-in user meets it: the menu tree and what the
// authorisations leave of it, screens opened from the menu, "&Volta" both ways and
// "&Sair".
#include "SignInFixture.h"
#include "common/ErrorText.h"

#include "app/ActiveConnections.h"
#include "app/ui/MDIMainLog.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/Startup.h"
#include "app/ui/frmSobre.h"
#include "app/ui/frmTabAmb.h"
#include "app/ui/mdiMain.h"
#include "common/MenuTree.h"
#include "common/ui/Screen.h"
#include "platform/AppInfo.h"
#include "platform/ui/PrintPage.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "stockparams/ui/StockParameterFields.h"
#include "stockparams/ui/frmGemQXItem.h"
#include "tests/support/KeyProbe.h"
#include "common/ui/ErrorBox.h"
#include "common/ErrorText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

// A screen of a given size that a test registers under a menu item.
class PlainScreen : public Screen {
public:
    explicit PlainScreen(const QString& name) : Screen(name)
    {
        setWindowTitle(name);
        resize(240, 160);
    }
};

struct StartedProgram {
    QString program;
    QStringList arguments;
};

class MainWindowTest : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        StationAddressSeam::install([] {
            return QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("10.20.30.40"))};
        });
        Shell::install([this](const QString& program, const QStringList& arguments) {
            started.push_back({program, arguments});
            return programsStart;
        });
    }
    void TearDown() override
    {
        delete MainWindow();
        ScreenCatalogSeam::reset();
        Shell::install({});
        StationAddressSeam::install({});
        Settings::clearOverrides();
        SignInFixture::TearDown();
    }

    // A command-line start of the user in the company: the session values as the start
    // loads them, then the main window.
    void startAs(const QString& user, const QString& company, const QString& moduleCall = QStringLiteral("ChamMod "))
    {
        UserId = user.leftJustified(15, u' ');
        CompanyCode = company;
        ModuleCall = moduleCall;
        ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
        ASSERT_TRUE(LoadSessionParameters());
        ShowMainWindow();
        QCoreApplication::processEvents();
    }
    QAction* item(const QString& name) const { return MainWindow()->menuItem(name); }
    QStringList visibleNumbered() const
    {
        QStringList names;
        for (const MenuEntry& e : NumberedMenu())
            if (item(QString::fromUtf16(e.name))->isVisible())
                names << QString::fromUtf16(e.name);
        return names;
    }
    QMdiSubWindow* subWindowOf(const QString& screen) const
    {
        for (QMdiSubWindow* s : MainWindow()->area()->subWindowList())
            if (s->widget() && s->widget()->objectName() == screen)
                return s;
        return nullptr;
    }

    std::vector<StartedProgram> started;
    bool programsStart = true;
};

QStringList actionNames(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    return names;
}

TEST_F(MainWindowTest, TheMenuBarHoldsTheNumberedTreeThenTheOtherMenus)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    mdiMain* main = MainWindow();
    EXPECT_TRUE(main->isMaximized());
    EXPECT_EQ(main->area()->background().color(), QColor(0x8A, 0xBD, 0xDF));
    EXPECT_EQ(main->windowTitle(), AppInfo::description() + QStringLiteral(" - Versão ") + AppInfo::versionTight() +
                                       QStringLiteral(" - Metalúrgica Horizonte Ltda"));
    EXPECT_EQ(TelaOptImp().flags, 1311236);  // no selection, no print to file, copies in the printer

    QStringList captions;
    for (QAction* a : main->menuBar()->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("1-. &Tabelas"), QStringLiteral("2-. Gestão de &Materiais"),
                                     QStringLiteral("3-. Armazenagem - &WMS"), QStringLiteral("4-. &Compras e Importações"),
                                     QStringLiteral("C&alculadora"), QStringLiteral("&EMail"), QStringLiteral("&Janela"),
                                     QStringLiteral("&?"), QStringLiteral("&Volta"), QStringLiteral("&Sair")}));

    // Each numbered submenu holds its children in menu order and ends with a separator.
    for (const MenuEntry& e : NumberedMenu()) {
        const QString name = QString::fromUtf16(e.name);
        EXPECT_EQ(item(name)->text(), QString::fromUtf16(e.caption));
        if (!e.submenu)
            continue;
        QStringList children;
        for (const MenuEntry& c : NumberedMenu())
            if (c.parent && name == QStringView(c.parent))
                children << QString::fromUtf16(c.name);
        children << QStringLiteral("|");
        EXPECT_EQ(actionNames(item(name)->menu()->actions()), children) << name.toStdString();
    }
    EXPECT_EQ(actionNames(item(QStringLiteral("mnuEml"))->menu()->actions()),
              (QStringList{QStringLiteral("mnuMovEmlEn"), QStringLiteral("mnuConEMLGer")}));
    EXPECT_EQ(actionNames(item(QStringLiteral("mnuJan"))->menu()->actions()),
              (QStringList{QStringLiteral("mnuJanCas"), QStringLiteral("mnuTabAmb")}));
    EXPECT_EQ(actionNames(item(QStringLiteral("mnuAjuda"))->menu()->actions()),
              (QStringList{QStringLiteral("mnuAjudaAjuda"), QStringLiteral("mnuAjudaSobre"), QStringLiteral("mnuGridConFun"),
                           QStringLiteral("mnuGridCNoti"), QStringLiteral("|")}));
    EXPECT_EQ(item(QStringLiteral("mnuGemQXPSt"))->text(), QStringLiteral("2.1.3-. Permissão para status do Pedido de Vendas "));
    EXPECT_EQ(item(QStringLiteral("mnuTabAmb"))->text(), QStringLiteral("Parâmetros de Telas"));
}

TEST_F(MainWindowTest, TheAuthorisationsDecideWhichItemsAndParentsShow)
{
    // ANA has only "23" in company 02, so its parent "2" hides the whole of menu 2.
    // The statements sent are read from the SQLite driver's trace file; the server's
    // driver keeps none, so there only the items shown are checked.
    const QString trace = folder.filePath(QStringLiteral("trace.sql"));
    if (!db.onServer()) {
        ConnectString = db.connectString() + QStringLiteral(";Tracefile=") + trace;
        SessionDatabase().close();
        SessionDatabase().open(ConnectString);
    }
    startAs(QStringLiteral("ANA"), QStringLiteral("02"));
    EXPECT_EQ(visibleNumbered(), QStringList());
    if (!db.onServer()) {
        QFile f(trace);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString statements = QString::fromUtf8(f.readAll());
        for (const char* top : {"1", "2", "3", "4"})
            EXPECT_TRUE(statements.contains(QStringLiteral("FUNCAO = '%1       '").arg(QLatin1String(top)))) << top;
        for (const MenuEntry& e : NumberedMenu())
            if (e.parent) {
                EXPECT_FALSE(statements.contains(QStringLiteral("FUNCAO = '%1").arg(e.code))) << e.code;
            }
    }
    for (const char* always : {"mnuJan", "mnuEml", "mnuCalculadora", "mnuAjuda", "mnuVolta", "mnuSai"}) {
        EXPECT_TRUE(item(QLatin1String(always))->isVisible()) << always;
        EXPECT_TRUE(item(QLatin1String(always))->isEnabled()) << always;
    }

    // Granting the parent and a few more shows them at the next activation.
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO) VALUES "
                           "('02', 'ANA', '2'), ('02', 'ANA', '21'), ('02', 'ANA', '211'), ('02', 'ANA', '3'),"
                           "('02', 'ANA', '431'), ('01', 'ANA', '1')"));
    MainWindow()->Activate();
    EXPECT_EQ(visibleNumbered(), (QStringList{QStringLiteral("mnuGemQX"), QStringLiteral("mnuGemQXTab"),
                                              QStringLiteral("mnuGemQXItem"), QStringLiteral("mnuGemQXCob"),
                                              QStringLiteral("mnuWmsQX")}));

    // A user without a single authorisation row in the company sees the whole tree.
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    MainWindow()->Activate();
    EXPECT_EQ(visibleNumbered().size(), 57);
}

TEST_F(MainWindowTest, AnItemWithoutItsScreenYetStaysInTheMenuDisabled)
{
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), {});  // as an item whose screen is not built
    ScreenCatalogSeam::add(QStringLiteral("mnuGridConFun"), {});  // the same for an item outside the numbered tree
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    QAction* coverage = item(QStringLiteral("mnuGemQXCob"));
    EXPECT_TRUE(coverage->isVisible());
    EXPECT_FALSE(coverage->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("mnuGemQX"))->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("mnuTabAmb"))->isEnabled());
    for (const char* name : {"mnuGridConFun"})
        EXPECT_FALSE(item(QLatin1String(name))->isEnabled()) << name;
    coverage->trigger();  // nothing to open: nothing pretends to
    EXPECT_FALSE(coverage->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());

    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), [] { return new PlainScreen(QStringLiteral("frmGemQXCob")); });
    MainWindow()->Activate();
    EXPECT_TRUE(coverage->isEnabled());
}

// From its creation on, a second deferred deletion of an object is dropped, as a Qt
// whose deleteLater() posts once for an object never posts it: what is deleted while
// this lives is deleted by its first.
class FirstDeferredDeletionOnly : public QObject {
public:
    FirstDeferredDeletionOnly() { qApp->installEventFilter(this); }
    ~FirstDeferredDeletionOnly() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::DeferredDelete)
            return false;
        if (deleted_.contains(watched))
            return true;
        deleted_ << watched;
        return false;
    }

private:
    QList<QPointer<QObject>> deleted_;
};

TEST_F(MainWindowTest, AWindowClosedWhileTheActivationRunsIsDeletedAndItsItemGivenBack)
{
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), [] { return new PlainScreen(QStringLiteral("frmGemQXCob")); });
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    item(QStringLiteral("mnuGemQXCob"))->trigger();
    QPointer<QMdiSubWindow> frame = subWindowOf(QStringLiteral("frmGemQXCob"));
    ASSERT_TRUE(frame);
    QPointer<QWidget> screen = frame->widget();

    // The activation's first step asks for the station's address. From there the
    // screen's close is queued, as a click on its close box behind the activation is, and
    // runs while the later steps let the message loop run.
    std::unique_ptr<FirstDeferredDeletionOnly> once;
    StationAddressSeam::install([&] {
        if (!once) {
            once = std::make_unique<FirstDeferredDeletionOnly>();
            QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        }
        return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))};
    });
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(MainWindow(), &activate);
    QCoreApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();

    ASSERT_TRUE(once) << "the activation's steps did not run";
    EXPECT_FALSE(frame) << "the closed window was never deleted";
    EXPECT_FALSE(screen);
    EXPECT_FALSE(item(QStringLiteral("mnuGemQXCob"))->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());
    // The item opens the screen again, a new one.
    item(QStringLiteral("mnuGemQXCob"))->trigger();
    QMdiSubWindow* again = subWindowOf(QStringLiteral("frmGemQXCob"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_TRUE(item(QStringLiteral("mnuGemQXCob"))->isChecked());
    EXPECT_EQ(MainWindow()->area()->subWindowList().size(), 1);
    EXPECT_EQ(ends, 0);
}

// The steps run once for every activation, after it has been delivered, however many
// activations came before they ran; a box a step shows gives the window its activation
// back without running them again.
TEST_F(MainWindowTest, TheActivationStepsRunOnceAfterTheActivationEvent)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    int asked = 0;
    StationAddressSeam::install([&] {
        ++asked;
        // A box of a step: the window loses its activation and gets it back.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(MainWindow(), &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(MainWindow(), &activate);
        QCoreApplication::processEvents();
        return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))};
    });
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(MainWindow(), &activate);
    QCoreApplication::sendEvent(MainWindow(), &activate);
    EXPECT_EQ(asked, 0) << "the steps ran inside the activation event";
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    QCoreApplication::sendEvent(MainWindow(), &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ends, 0);
}

TEST_F(MainWindowTest, ScreensOpenAtTheTopLeftOrCascadedAndUntickWhenTheyClose)
{
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), [] { return new PlainScreen(QStringLiteral("frmGemQXCob")); });
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXAnP"), [] { return new PlainScreen(QStringLiteral("frmGemQXAnP")); });
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    AutoArrangeWindows = QStringLiteral("N");

    item(QStringLiteral("mnuGemQXCob"))->trigger();
    QMdiSubWindow* coverage = subWindowOf(QStringLiteral("frmGemQXCob"));
    ASSERT_NE(coverage, nullptr);
    EXPECT_TRUE(item(QStringLiteral("mnuGemQXCob"))->isChecked());
    EXPECT_EQ(coverage->pos(), QPoint(0, 0));
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXCob"));
    coverage->move(150, 120);

    item(QStringLiteral("mnuGemQXAnP"))->trigger();
    QMdiSubWindow* analysis = subWindowOf(QStringLiteral("frmGemQXAnP"));
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->pos(), QPoint(0, 0));
    EXPECT_EQ(coverage->pos(), QPoint(150, 120));
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXAnP"));

    // An open screen is brought forward, not opened twice.
    item(QStringLiteral("mnuGemQXCob"))->trigger();
    EXPECT_EQ(MainWindow()->area()->subWindowList().size(), 2);
    EXPECT_EQ(MainWindow()->area()->activeSubWindow(), coverage);

    // "S": every opening cascades all the children.
    AutoArrangeWindows = QStringLiteral("S");
    coverage->move(300, 200);
    coverage->resize(420, 260);
    item(QStringLiteral("mnuGemQXAnP"))->trigger();
    EXPECT_NE(coverage->pos(), QPoint(300, 200));
    // Each keeps its size: a screen is never cut to make the stairs.
    EXPECT_EQ(coverage->size(), QSize(420, 260));
    EXPECT_NE(coverage->pos(), analysis->pos());
    EXPECT_EQ(coverage->pos().x() < analysis->pos().x(), coverage->pos().y() < analysis->pos().y());

    // "&Janela" lists the children, the active one ticked; choosing one brings it forward.
    QMenu* windows = item(QStringLiteral("mnuJan"))->menu();
    emit windows->aboutToShow();
    QStringList listed;
    QAction* coverageEntry = nullptr;
    for (QAction* a : windows->actions())
        if (!a->isSeparator() && a->objectName().isEmpty()) {
            listed << a->text() + (a->isChecked() ? QStringLiteral(" *") : QString());
            if (a->text().endsWith(QLatin1String("frmGemQXCob")))
                coverageEntry = a;
        }
    EXPECT_EQ(listed, (QStringList{QStringLiteral("&1 frmGemQXCob"), QStringLiteral("&2 frmGemQXAnP *")}));
    ASSERT_NE(coverageEntry, nullptr);
    coverageEntry->trigger();
    EXPECT_EQ(MainWindow()->area()->activeSubWindow(), coverage);
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXCob"));

    // The screen closing itself, then the other through its frame: both items untick.
    coverage->widget()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(item(QStringLiteral("mnuGemQXCob"))->isChecked());
    EXPECT_EQ(MainWindow()->area()->subWindowList().size(), 1);
    analysis->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(item(QStringLiteral("mnuGemQXAnP"))->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());

    // Closed means unloaded: the next opening is a new screen.
    item(QStringLiteral("mnuGemQXCob"))->trigger();
    EXPECT_TRUE(item(QStringLiteral("mnuGemQXCob"))->isChecked());
    EXPECT_EQ(MainWindow()->area()->subWindowList().size(), 1);
}

// A screen with two boxes, for where the focus goes back to.
class TwoBoxScreen : public Screen {
public:
    explicit TwoBoxScreen(const QString& name) : Screen(name)
    {
        setWindowTitle(name);
        resize(240, 160);
        for (const char* box : {"txtPrimeiro", "txtSegundo"}) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QLatin1String(box));
            edit->move(10, box[3] == 'P' ? 10 : 50);
        }
    }
};

// A minimised window brought forward, from "&Janela" or from its menu item again, is
// restored, and a key typed at once lands in the box that had the focus before.
TEST_F(MainWindowTest, AMinimisedWindowBroughtForwardIsRestoredAndTakesKeysWhereItLeftOff)
{
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), [] { return new TwoBoxScreen(QStringLiteral("frmGemQXCob")); });
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXAnP"), [] { return new TwoBoxScreen(QStringLiteral("frmGemQXAnP")); });
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    AutoArrangeWindows = QStringLiteral("N");
    item(QStringLiteral("mnuGemQXCob"))->trigger();
    QMdiSubWindow* coverage = subWindowOf(QStringLiteral("frmGemQXCob"));
    ASSERT_NE(coverage, nullptr);
    auto* second = coverage->widget()->findChild<QLineEdit*>(QStringLiteral("txtSegundo"));
    ASSERT_NE(second, nullptr);
    second->setFocus();
    item(QStringLiteral("mnuGemQXAnP"))->trigger();
    const struct {
        const char* way;
        std::function<void()> bringForward;
    } ways[] = {
        {"the entry of \"&Janela\"",
         [&] {
             QMenu* windows = item(QStringLiteral("mnuJan"))->menu();
             emit windows->aboutToShow();
             for (QAction* a : windows->actions())
                 if (!a->isSeparator() && a->objectName().isEmpty() && a->text().endsWith(QLatin1String("frmGemQXCob")))
                     a->trigger();
         }},
        {"its menu item", [&] { item(QStringLiteral("mnuGemQXCob"))->trigger(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        MainWindow()->area()->setActiveSubWindow(subWindowOf(QStringLiteral("frmGemQXAnP")));
        coverage->showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(coverage->isMinimized());
        second->clear();
        w.bringForward();
        QCoreApplication::processEvents();
        EXPECT_FALSE(coverage->isMinimized());
        EXPECT_EQ(MainWindow()->area()->activeSubWindow(), coverage);
        EXPECT_EQ(QApplication::focusWidget(), second);
        EXPECT_EQ(TypedKeyReaches(Qt::Key_7), second);
        EXPECT_EQ(second->text(), QStringLiteral("7"));
    }
}

// The menu bar and each of its menus: no letter marks two of its items, so a letter
// never chooses between them by turns.
TEST_F(MainWindowTest, NoMenuMarksOneLetterTwice)
{
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    QList<QMenu*> menus;
    const auto letters = [&menus](const QList<QAction*>& actions) {
        QStringList marked;
        for (QAction* a : actions) {
            if (auto* menu = a->menu<QMenu*>())
                menus << menu;
            if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty())
                marked << key.toString();
        }
        return marked;
    };
    const auto expectUnique = [](const QStringList& marked, const QString& where) {
        EXPECT_EQ(QSet<QString>(marked.cbegin(), marked.cend()).size(), marked.size())
            << where.toStdString() << ": " << marked.join(u' ').toStdString();
    };
    expectUnique(letters(MainWindow()->menuBar()->actions()), QStringLiteral("menu bar"));
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        expectUnique(letters(menu->actions()), menu->title());
    }
}

// "&Janela" lists the open windows: the first nine with their number as their access
// key, the others with none, so that no key of the menu chooses between two entries by
// turns; a caption's "&" shows as written, never as a key.
TEST_F(MainWindowTest, TheWindowListGivesNoKeyToTwoEntries)
{
    const QStringList items = ScreenCatalogItems().mid(0, 11);
    ASSERT_EQ(items.size(), 11);
    QStringList expected;
    for (int i = 0; i < items.size(); ++i) {
        const QString title = i == 0 ? QStringLiteral("Silva & Filhos") : QStringLiteral("Tela %1").arg(i + 1);
        ScreenCatalogSeam::add(items[i], [title] {
            auto* screen = new PlainScreen(QStringLiteral("frmTela"));
            screen->setWindowTitle(title);
            return screen;
        });
        QString shown = title;
        shown.replace(u'&', QStringLiteral("&&"));
        expected << (i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1)) + shown;
    }
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    for (const QString& name : items)
        item(name)->trigger();
    ASSERT_EQ(MainWindow()->area()->subWindowList().size(), items.size());
    QMenu* windows = item(QStringLiteral("mnuJan"))->menu();
    emit windows->aboutToShow();
    QStringList listed;
    QList<QKeySequence> keys;
    for (QAction* a : windows->actions()) {
        if (a->isSeparator())
            continue;
        if (a->objectName().isEmpty())
            listed << a->text();
        if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty())
            keys << key;
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(QSet<QKeySequence>(keys.cbegin(), keys.cend()).size(), keys.size());
}

// The error and about boxes name the screen active now: after the active screen
// closes, the one the main window activates next; after the last, none.
TEST_F(MainWindowTest, TheBoxesNameTheScreenActiveNowOrNone)
{
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), [] { return new PlainScreen(QStringLiteral("frmGemQXCob")); });
    ScreenCatalogSeam::add(QStringLiteral("mnuTabAmb"), [] { return new PlainScreen(QStringLiteral("frmTabAmb")); });
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    const auto programLine = [] {
        const QStringList lines = ErrorText(RuntimeError(ErrNo::FileNotFound)).split(u'\r');
        return lines.value(3);
    };
    const auto aboutNames = [] {
        QString shown = QStringLiteral("no about box");
        QTimer::singleShot(0, [&shown] {
            if (auto* about = qobject_cast<frmSobre*>(QApplication::activeModalWidget())) {
                shown = about->txtPrograma->text() + u'|' + about->txtDescricao->text();
                about->reject();
            }
        });
        MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"))->trigger();
        return shown;
    };

    item(QStringLiteral("mnuGemQXCob"))->trigger();
    item(QStringLiteral("mnuTabAmb"))->trigger();
    QMdiSubWindow* coverage = subWindowOf(QStringLiteral("frmGemQXCob"));
    QMdiSubWindow* parameters = subWindowOf(QStringLiteral("frmTabAmb"));
    ASSERT_TRUE(coverage && parameters);
    EXPECT_EQ(programLine(), QStringLiteral("  (Programa : frmTabAmb)"));
    EXPECT_EQ(aboutNames(), QStringLiteral("frmTabAmb|") + parameters->widget()->windowTitle());

    parameters->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(programLine(), QStringLiteral("  (Programa : frmGemQXCob)"));
    EXPECT_EQ(aboutNames(), QStringLiteral("frmGemQXCob|") + coverage->widget()->windowTitle());

    coverage->widget()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(programLine(), QStringLiteral("  (Programa : )"));
    EXPECT_EQ(aboutNames(), QStringLiteral("|"));
}

// "&Janela" > "&Cascata" with two screens as large as the area and a small one: each
// window stands a title bar lower and further right than the one behind it, whatever its
// size, and keeps its size; none stays exactly over another.
TEST_F(MainWindowTest, CascadeOffsetsEveryWindowEvenThoseAsLargeAsTheArea)
{
    for (const char* name : {"GemQXCob", "GemQXPro", "GemQXAnP"}) {
        const QString screen = QStringLiteral("frm") + QLatin1String(name);
        ScreenCatalogSeam::add(QStringLiteral("mnu") + QLatin1String(name), [screen] { return new PlainScreen(screen); });
    }
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    AutoArrangeWindows = QStringLiteral("N");
    const QSize room = MainWindow()->area()->viewport()->size();
    QList<QSize> sizes;
    for (const char* name : {"GemQXCob", "GemQXPro", "GemQXAnP"}) {
        item(QStringLiteral("mnu") + QLatin1String(name))->trigger();
        QMdiSubWindow* sub = subWindowOf(QStringLiteral("frm") + QLatin1String(name));
        ASSERT_NE(sub, nullptr);
        // The coverage and the procedências take the whole area; the analysis is small.
        if (QLatin1String(name) != QLatin1String("GemQXAnP"))
            sub->resize(room);
        sizes << sub->size();
    }
    item(QStringLiteral("mnuJanCas"))->trigger();
    const QList<QMdiSubWindow*> stack = MainWindow()->area()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    const int step = stack[0]->widget()->mapTo(stack[0], QPoint(0, 0)).y();
    ASSERT_GT(step, 0);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(stack[k]->widget()->objectName().toStdString());
        EXPECT_EQ(stack[k]->pos(), QPoint(k * step, k * step));
        EXPECT_EQ(stack[k]->size(), sizes[k]);
    }
}

TEST_F(MainWindowTest, WindowArrangementIsCreatedTickedAndChangedFromItsScreen)
{
    ScreenCatalogSeam::add(QStringLiteral("mnuGemQXCob"), [] { return new PlainScreen(QStringLiteral("frmGemQXCob")); });
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    ASSERT_EQ(AutoArrangeWindows, QStringLiteral("S"));  // no row: cascade
    item(QStringLiteral("mnuTabAmb"))->trigger();
    auto* screen = qobject_cast<frmTabAmb*>(subWindowOf(QStringLiteral("frmTabAmb"))->widget());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(item(QStringLiteral("mnuTabAmb"))->isChecked());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Parâmetros para Telas - BRUNO (Horizonte Norde) - 31/03/2025 14:37"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = 'BRUNO'")), QStringLiteral("S"));
    EXPECT_TRUE(screen->chkAmbTelas->isChecked());
    EXPECT_TRUE(screen->cmdAlterar->isEnabled());

    QTest::mouseClick(screen->chkAmbTelas, Qt::LeftButton, {}, QPoint(4, screen->chkAmbTelas->height() / 2));
    ASSERT_FALSE(screen->chkAmbTelas->isChecked());
    QTest::mouseClick(screen->cmdAlterar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(AutoArrangeWindows, QStringLiteral("N"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = 'BRUNO'")), QStringLiteral("N"));
    EXPECT_FALSE(item(QStringLiteral("mnuTabAmb"))->isChecked());
    EXPECT_EQ(subWindowOf(QStringLiteral("frmTabAmb")), nullptr);

    item(QStringLiteral("mnuGemQXCob"))->trigger();
    EXPECT_EQ(subWindowOf(QStringLiteral("frmGemQXCob"))->pos(), QPoint(0, 0));

    // Reopened, the screen shows the stored choice.
    item(QStringLiteral("mnuTabAmb"))->trigger();
    screen = qobject_cast<frmTabAmb*>(subWindowOf(QStringLiteral("frmTabAmb"))->widget());
    EXPECT_FALSE(screen->chkAmbTelas->isChecked());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

TEST_F(MainWindowTest, AWindowArrangementRowHeldByAnotherUserKeepsTheChoiceForTheSessionOnly)
{
    db.exec(QStringLiteral("INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('BRUNO', 'S')"));
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    item(QStringLiteral("mnuTabAmb"))->trigger();
    auto* screen = qobject_cast<frmTabAmb*>(subWindowOf(QStringLiteral("frmTabAmb"))->widget());
    ASSERT_NE(screen, nullptr);
    screen->chkAmbTelas->setChecked(false);
    std::unique_ptr<DbConnection> other = OpenOwnConnection();
    other->beginTrans();
    other->execute(QStringLiteral("UPDATE PARAMQXAMB SET AMBTELAS = 'S' WHERE USUARIO = 'BRUNO'"));
    QTest::mouseClick(screen->cmdAlterar, Qt::LeftButton);
    other->rollback();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(AutoArrangeWindows, QStringLiteral("N"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = 'BRUNO'")), QStringLiteral("S"));
    EXPECT_EQ(subWindowOf(QStringLiteral("frmTabAmb")), nullptr);
    EXPECT_EQ(ends, 0);
}

TEST_F(MainWindowTest, WindowArrangementThatCannotBeReadEndsTheProgram)
{
    startAs(QStringLiteral("BRUNO"), QStringLiteral("02"));
    db.exec(QStringLiteral("DROP TABLE PARAMQXAMB"));
    item(QStringLiteral("mnuTabAmb"))->trigger();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QLatin1String("Error #")));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(MainWindow()->isVisible());
}

TEST_F(MainWindowTest, VoltaAfterACommandLineStartHandsOverTheSessionAndEnds)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    ASSERT_TRUE(item(QStringLiteral("mnuVolta"))->isEnabled());
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("1"));
    CompanyCode = QStringLiteral("1");
    ASSERT_GT(ConnectString.size(), 60);

    item(QStringLiteral("mnuVolta"))->trigger();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, folder.filePath(QStringLiteral("ERPQX")));
    ASSERT_EQ(started[0].arguments.size(), 1);
    const QString line = started[0].arguments[0];
    ASSERT_EQ(line.size(), 116);
    EXPECT_EQ(line.mid(0, 60), ConnectString.left(60));
    EXPECT_EQ(line.mid(60, 15), QStringLiteral("QXTESTE.INI    "));
    EXPECT_EQ(line.mid(75, 2), QStringLiteral("01"));
    EXPECT_EQ(line.mid(77, 15), QStringLiteral("ANA            "));
    EXPECT_EQ(line.mid(92, 15), QStringLiteral("ORACLE         "));
    EXPECT_EQ(line.mid(107, 1), QStringLiteral("."));
    EXPECT_EQ(line.mid(108, 8), QStringLiteral("ChamMod "));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(SessionDatabase().isOpen());
    SessionDatabase().open(ConnectString);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("0"));
}

TEST_F(MainWindowTest, VoltaWithTheCompanionMissingSaysSoAndStillEnds)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    programsStart = false;
    item(QStringLiteral("mnuVolta"))->trigger();
    ASSERT_EQ(boxes.count(), 1);
    // The runtime's own description, in the user's language; no screen is open, so
    // none is named.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Error #  53\r    Arquivo não encontrado\r    (Origem : ERPQX)\r  (Programa : )\r"
                             "  Função não está instalada corretamente, verifique e corrija antes de tentar "
                             "novamente \r"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(MainWindow()->isVisible());
    SessionDatabase().open(ConnectString);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("0"));
}

TEST_F(MainWindowTest, VoltaIsDisabledWithoutAModuleCall)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"), QStringLiteral("        "));
    EXPECT_FALSE(item(QStringLiteral("mnuVolta"))->isEnabled());
}

TEST_F(MainWindowTest, VoltaAfterTheSignInShowsItAgainAndTheNotificationsFollow)
{
    db.exec(QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('ANA', 'Inventário amanhã')"));
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    auto* signIn = new MDIMainLog(false);
    signIn->show();
    signIn->refreshFileList();
    const auto enter = [](QWidget* box, const QString& text) {
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    };
    enter(signIn->txtNome, QStringLiteral("ANA"));
    enter(signIn->txtSenha, QStringLiteral("SENHA"));
    QTest::keyClick(signIn->cboEmpresa, Qt::Key_Return);
    ProcessEventsAndWhatTheyPost();
    ASSERT_TRUE(MainWindow() && MainWindow()->isVisible());
    ASSERT_EQ(boxes.texts(), QStringList{QStringLiteral("Inventário amanhã\n\r")});
    EXPECT_TRUE(item(QStringLiteral("mnuVolta"))->isEnabled());

    item(QStringLiteral("mnuVolta"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(signIn->isVisible());
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(boxes.count(), 1);

    // Signing in again, into the other company.
    QTest::keyClick(signIn->cboEmpresa, Qt::Key_Down);
    QTest::keyClick(signIn->cboEmpresa, Qt::Key_Return);
    ProcessEventsAndWhatTheyPost();
    EXPECT_FALSE(signIn->isVisible());
    EXPECT_EQ(CompanyCode, QStringLiteral("02"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(MainWindow()->windowTitle().endsWith(QStringLiteral(" - Horizonte Nordeste SA")));
    EXPECT_EQ(visibleNumbered(), QStringList());  // company 02: ANA has only "23"
    EXPECT_EQ(ends, 0);
    delete MainWindow();
    delete signIn;
}

TEST_F(MainWindowTest, SairDeletesTheConnectionRowAndEndsTheProgram)
{
    db.exec(QStringLiteral("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao) VALUES ('ANA', 'ERP/OUTRO', '10.0.0.9')"));
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    const QString mine = QStringLiteral("SELECT %1 FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'");
    EXPECT_EQ(db.scalar(mine.arg(QLatin1String("Conexao"))), QStringLiteral("10.20.30.40    "));
    EXPECT_EQ(db.scalar(mine.arg(QLatin1String("DataAtual"))), QStringLiteral("2025-03-31 14:37:00"));

    // A later activation from another address updates the same row.
    Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(16, 5, 9)));
    StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("192.168.0.7"))}; });
    MainWindow()->Activate();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex")), QStringLiteral("2"));
    EXPECT_EQ(db.scalar(mine.arg(QLatin1String("Conexao"))), QStringLiteral("192.168.0.7    "));
    EXPECT_EQ(db.scalar(mine.arg(QLatin1String("DataAtual"))), QStringLiteral("2025-03-31 16:05:00"));

    item(QStringLiteral("mnuSai"))->trigger();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(MainWindow()->isVisible());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(Aplicacao) FROM InfoConex")), QStringLiteral("ERP/OUTRO"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

TEST_F(MainWindowTest, ClosingWhenTheRowCannotBeDeletedShowsOneBoxAndEnds)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    db.exec(QStringLiteral("DROP TABLE InfoConex"));
    MainWindow()->close();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QLatin1String("Error #")));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(MainWindow()->isVisible());
}

TEST_F(MainWindowTest, AConnectionRowThatCannotBeWrittenEndsTheProgramAtTheActivation)
{
    db.exec(QStringLiteral("DROP TABLE InfoConex"));
    db.exec(QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('ANA', 'aviso')"));
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(MainWindow()->isVisible());
    // The activation stopped there: no notifications over a closing window.
    for (const QString& text : boxes.texts())
        EXPECT_TRUE(text.startsWith(QLatin1String("Error #"))) << text.toStdString();
}

// A database that refuses every write (read-only): the activation's connection row fails,
// its box shows once, and the close that follows does not show the same box again for
// the row's deletion.
TEST_F(MainWindowTest, ADatabaseThatRefusesEveryWriteShowsTheErrorOnceAndEnds)
{
    SessionDatabase().execute(db.onServer() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                            : QStringLiteral("PRAGMA query_only = ON"));
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    // What the user can do about it first, then the driver's error.
    EXPECT_TRUE(boxes.last().text.startsWith((db.onServer() ? kReadOnlyServerLine : kReadOnlyFileLine) +
                                             QStringLiteral("\rError #")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(MainWindow()->isVisible());
}

// Another connection (a second user saving, the ERP writing) holds a write while the
// planner saves a stock record: the save says the record is locked, and the box closing
// gives the main window its activation back, whose connection-row write meets the same
// lock. That bookkeeping write waits for the next activation; nothing ends and the screen
// keeps what was typed.
TEST_F(MainWindowTest, ALockMetBySaveAndByTheNextActivationEndsNothingAndKeepsTheScreen)
{
    db.setDefaultUnit(QStringLiteral("MATRIZ"));
    db.exec(QStringLiteral(
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA) VALUES "
        " ('PAR-001         ', 'PARAFUSO SEXTAVADO M8 X 20', 'PC ');"
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES "
        " ('01', 'MATRIZ  ', 'PAR-001         ', 'C');"
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO,"
        " APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO,"
        " APEST_PRZ_ENTREGA, APEST_CICLO_FAB, APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR,"
        " APEST_TEMPO_LT_ECO, APEST_TIPO_APLC) VALUES "
        " ('01', 'MATRIZ  ', 'PAR-001         ', 10, 5000, 100, 5, 12, 24, 12, '0015', '0000', '0003', '6', '01',"
        "  'N', 'S');"
        "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES ('PLNJ', '01', 'PAULO', 'paulo@x.com')"));
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    const QString row = QStringLiteral("SELECT Conexao FROM InfoConex WHERE CodigoMatricula = 'ANA' AND Aplicacao = 'ERP/QX'");
    ASSERT_EQ(db.scalar(row), QStringLiteral("10.20.30.40    "));

    item(QStringLiteral("mnuGemQXItem"))->trigger();
    QMdiSubWindow* sub = subWindowOf(QStringLiteral("frmGemQXItem"));
    ASSERT_NE(sub, nullptr);
    auto* screen = qobject_cast<frmGemQXItem*>(sub->widget());
    ASSERT_NE(screen, nullptr);
    const auto typeAndEnter = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    typeAndEnter(screen->txtCodigoItem, QStringLiteral("PAR-001"));
    typeAndEnter(screen->fields->txtEstoqueMinimo, QStringLiteral("20"));
    ASSERT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    ASSERT_TRUE(screen->cmdAlterar->isEnabled());

    // The other user holds the very rows the save and the activation write: the stock
    // record and this user's connection row.
    std::unique_ptr<DbConnection> other = OpenOwnConnection();
    other->beginTrans();
    other->execute(QStringLiteral("UPDATE ADMAPEST SET APEST_ESTQ_MINIMO = APEST_ESTQ_MINIMO WHERE APEST_EMPRESA = '01' "
                                  "AND APEST_UNIDADE = 'MATRIZ' AND APEST_COD_ITEM = 'PAR-001'"));
    other->execute(QStringLiteral("UPDATE InfoConex SET Conexao = Conexao WHERE CodigoMatricula = 'ANA' AND "
                                  "Aplicacao = 'ERP/QX'"));
    StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("192.168.0.7"))}; });
    QTest::mouseClick(screen->cmdAlterar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList{kLockMessage});
    // The box closes: the main window is active again while the other write still runs.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(MainWindow(), &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), QStringList{kLockMessage});
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_FALSE(SessionDatabase().inTransaction());
    ASSERT_EQ(subWindowOf(QStringLiteral("frmGemQXItem")), sub);
    EXPECT_EQ(screen->txtCodigoItem->text().trimmed(), QStringLiteral("PAR-001"));
    EXPECT_EQ(screen->fields->txtEstoqueMinimo->text(), QStringLiteral("20,000"));
    other->rollback();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT APEST_ESTQ_MINIMO FROM ADMAPEST")), QStringLiteral("10"));
    EXPECT_EQ(db.scalar(row), QStringLiteral("10.20.30.40    "));

    // Once the other write is over, the next activation records the connection and the
    // same values, confirmed again, are saved.
    QCoreApplication::sendEvent(MainWindow(), &activate);
    QCoreApplication::processEvents();
    EXPECT_EQ(db.scalar(row), QStringLiteral("192.168.0.7    "));
    typeAndEnter(screen->txtCodigoItem, QStringLiteral("PAR-001"));
    typeAndEnter(screen->fields->txtEstoqueMinimo, QStringLiteral("20"));
    QTest::mouseClick(screen->cmdAlterar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT APEST_ESTQ_MINIMO FROM ADMAPEST")), QStringLiteral("20"));
    EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(ends, 0);
}

TEST_F(MainWindowTest, TheCalculatorIsTheConfiguredProgram)
{
    startAs(QStringLiteral("ANA"), QStringLiteral("01"));
    item(QStringLiteral("mnuCalculadora"))->trigger();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, QStringLiteral("gnome-calculator"));
    EXPECT_TRUE(started[0].arguments.isEmpty());

    Settings::override(QStringLiteral("Programs/Calculator"), QStringLiteral("/opt/calc/bin/calc"));
    programsStart = false;
    item(QStringLiteral("mnuCalculadora"))->trigger();
    EXPECT_EQ(started.back().program, QStringLiteral("/opt/calc/bin/calc"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("  Erro na Instalação do Aplicativo ")));
    EXPECT_EQ(ends, 0);
}

}  // namespace
