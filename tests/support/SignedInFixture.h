#pragma once
// What the tests of a screen start from: ANA of company 01 signed in, a fixture
// database whose default unit is "MATRIZ", message boxes scripted, the end of the
// program recorded, and the windows a test opens deleted after it; a screen opened on
// its own or from the main window's menu.
#include "app/ActiveConnections.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/ui/ProgramEnd.h"
#include "common/SessionValues.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>

class SignedInFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramEndSeam::reset();
        ProgramEndSeam::install([this] { ++ends; });
        db.setDefaultUnit(QStringLiteral("MATRIZ"));
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("01");
        CompanyName = QStringLiteral("Metalúrgica Horizonte Indústria e Comércio Ltda");
        CompanyShortName = QStringLiteral("HORIZONTE");
    }
    void TearDown() override
    {
        deleteOwned();
        if (MainWindow())
            delete MainWindow();
        StationAddressSeam::install({});
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
    }

    // The windows the test opened, before anything they may call on is gone.
    void deleteOwned()
    {
        for (const QPointer<QWidget>& w : owned_)
            delete w.data();
        owned_.clear();
    }

    // A screen on its own, shown and active.
    template <typename S>
    S* open()
    {
        return showOwned(new S);
    }
    template <typename S>
    S* showOwned(S* screen)
    {
        owned_ << screen;
        screen->show();
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        QCoreApplication::processEvents();
        return screen;
    }
    // A window the test closes or the fixture deletes, once it is active.
    template <typename S>
    S* activeOwned(S* window)
    {
        owned_ << window;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QCoreApplication::processEvents();
        return window;
    }
    // The window of type W a screen opened and shows (the last of them), or null.
    template <typename W>
    static W* shownWindow()
    {
        W* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
                shown = found;
        return shown;
    }

    // The main window of a command-line start from workstation 10.20.30.40, shown; false
    // when the session's parameters could not be loaded. The main window goes with the
    // test.
    bool startMainWindow()
    {
        StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
        ModuleCall = QStringLiteral("ChamMod ");
        ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
        if (!LoadSessionParameters())
            return false;
        ShowMainWindow();
        return true;
    }
    // The company and ANA's access to it, which a command-line start reads.
    void registerCompanyAccess()
    {
        db.exec(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) "
                               " VALUES ('01', 'Metalúrgica Horizonte Indústria e Comércio Ltda', 'HORIZONTE', 'R$');"
                               "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA')"));
    }
    // The screen a menu item opens, through the main window of a command-line start;
    // null when the session could not start or the item opened no screen of type S.
    template <typename S>
    S* openFromMenu(const QString& item)
    {
        if (!startMainWindow())
            return nullptr;
        QCoreApplication::processEvents();
        menuItem(item)->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        return sub ? qobject_cast<S*>(sub->widget()) : nullptr;
    }
    QAction* menuItem(const QString& item) const { return MainWindow()->menuItem(item); }

    static QStringList enabledButtons(QWidget* screen)
    {
        QStringList names;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^cmd"))))
            if (b->isEnabled())
                names << b->objectName();
        names.sort();
        return names;
    }

    // Another user's connection holding a write on the database until it ends.
    struct OtherUser : TestDb::WriteLock {
        using TestDb::WriteLock::WriteLock;
    };

    TestDb db;
    ScriptedBoxes boxes;
    int ends = 0;

private:
    QList<QPointer<QWidget>> owned_;
};
