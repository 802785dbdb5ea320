#pragma once
// The program signed in on a fixture database: a user who may open every screen, the
// main window at the size of the screen under test, and a caller screen to open
// dialogs and child screens from.
#include "app/ActiveConnections.h"
#include "app/ConnectionFile.h"
#include "app/Passwords.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/SessionValues.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"
#include "tests/support/UserInput.h"
#include "tests/support/WorkstationScreen.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// Values at their longest: the company name (60), an item description (80).
const QString kLongCompany = QStringLiteral("Metalúrgica Horizonte Indústria e Comércio de Peças Automoti");
const QString kLongItemDescription =
    QStringLiteral("ROLAMENTO DE ESFERAS BLINDADO 6204-2Z 20X47X14MM AÇO CROMO C/ GRAXA ALTA TEMPERA");

// A signed-in user who may open every screen and has the windows cascaded, on a
// fixture database with values at their longest, the main window at the size of the
// screen under test.
class MainWindowFixture : public ::testing::Test {
protected:
    void startMainWindow(const QSize& screen)
    {
        screen_ = screen;
        ProgramFolder::override(folder.path());
        ProgramEndSeam::reset();
        ProgramEndSeam::install([] {});
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
        const QString today = Clock::now().toString(QStringLiteral("yyyyMMdd"));
        db.setDefaultUnit(QStringLiteral("MATRIZ"));
        db.exec(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) VALUES "
                               " ('01', '%1', 'HORIZONTE PECAS AUTO', 'R$');"
                               "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_SENHA, AMATR_RENOVA) VALUES "
                               " ('ANA            ', 'Ana', '%2', '%3');"
                               "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA');"
                               "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'S');")
                    .arg(kLongCompany, ScramblePassword(QStringLiteral("SENHA"), QStringLiteral("1")), today));
        QFile ini(folder.filePath(QStringLiteral("QXTESTE.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(ConnectionFileBytes(QStringLiteral("ORACLE"), db.connectString(), QStringLiteral("."), QString()));
        ini.close();

        OverrideScreenSize(screen);
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("01");
        ModuleCall = QStringLiteral("ChamMod ");
        ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
        ASSERT_TRUE(LoadSessionParameters()) << boxes.texts().join(u'|').toStdString();
        ASSERT_FALSE(UserHasFunctionList);
        ShowMainWindow();
        PutMainWindowOnScreen(MainWindow(), screen);
        ProcessEventsAndWhatTheyPost();
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& w : owned_)
            delete w.data();
        delete MainWindow();
        OverrideScreenSize(QSize());
        StationAddressSeam::install({});
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
        ProgramFolder::override(QString());
        Clock::fix(QDateTime());
    }

    // A window the test shows on its own, active.
    QWidget* showOwned(QWidget* w)
    {
        owned_ << w;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
        return w;
    }

    QTemporaryDir folder;
    TestDb db;
    ScriptedBoxes boxes;
    QSize screen_;
    QList<QPointer<QWidget>> owned_;
};

// The screen a dialog is opened from: a date field and a result grid with rows.
class CallerScreen : public Screen {
public:
    CallerScreen() : Screen(QStringLiteral("frmChamador"))
    {
        setWindowTitle(QStringLiteral("Chamador"));
        txtData = new MaskEdBox(QStringLiteral("##/##/####"), this);
        txtData->setObjectName(QStringLiteral("txtData"));
        grid = ResultGrid(this);
        grid->setCols(3);
        grid->setRows(3);
        grid->setFormatString(QStringLiteral("<Código|<Descrição|>Quantidade"));
        for (int r = 1; r < 3; ++r) {
            grid->setTextMatrix(r, 0, QStringLiteral("03.101.0457"));
            grid->setTextMatrix(r, 1, kLongItemDescription);
            grid->setTextMatrix(r, 2, QStringLiteral("1.234,567"));
        }
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(txtData);
        layout->addWidget(grid);
        resize(400, 300);
    }
    MaskEdBox* txtData;
    FlexGrid* grid;
};

