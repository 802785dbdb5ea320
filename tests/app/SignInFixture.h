/*
 * Puts the process-wide state of the program into a known condition before each test and takes the
 * replacements away afterwards. The base layer swaps the program folder and the program's end,
 * empties the session values and seeds the database; the second layer signs ANA in, loads the
 * session parameters and brings up the main window. A derived SetUp has to call the base one
 * first, because that clears the very values it then fills. TearDown runs the other way round, the
 * base last.
 */
#pragma once
// A signed-out workstation: a fixture database with two companies and their users,
// a program folder of its own holding one connection file, message boxes scripted
// and the end of the program recorded instead of performed.
#include "app/ActiveConnections.h"
#include "app/ConnectionFile.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "app/Passwords.h"
#include "common/ui/ProgramEnd.h"
#include "common/SessionValues.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"
#include "tests/support/UserInput.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class SignInFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProgramFolder::override(folder.path());
        ProgramEndSeam::reset();
        // The recorder captures this fixture, so TearDown has to uninstall it before the object
        // dies.
        ProgramEndSeam::install([this] { ++ends; });
        for (QString* v : {&UserId, &CompanyCode, &CompanyName, &CompanyShortName, &ModuleCall, &ConnectionFileName,
                           &AutoArrangeWindows, &AttachmentFolder})
            v->clear();
        UserHasFunctionList = false;
        // Read before the derived fixtures fix the clock, so AMATR_RENOVA does not follow the
        // moment they set.
        const QString today = Clock::now().toString(QStringLiteral("yyyyMMdd"));
        // ANA belongs to both companies and BRUNO to 02 alone; function 23 is granted to ANA in 02
        // only. The blanks at the end of some values are deliberate, for the code under test to
        // cope with. The three-argument arg() replaces all markers in one pass, so a percent sign
        // in a scrambled password cannot be taken for a marker.
        db.exec(QStringLiteral(
                    "INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) VALUES "
                    " ('01', 'Metalúrgica Horizonte Ltda', 'Horizonte  ', 'R$   '), ('02', 'Horizonte Nordeste SA', 'Nordeste', 'R$   ');"
                    "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_SENHA, AMATR_RENOVA) VALUES "
                    " ('ANA            ', '%1', '%3'), ('BRUNO          ', '%2', '%3');"
                    "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA'), ('02', 'ANA'), ('02', 'BRUNO');"
                    "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('02', 'ANA', '23');"
                    "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('ANA', 'N');"
                    "INSERT INTO PARAMQXIMP (LOCALANEXO) VALUES ('\\\\\\\\srv\\\\anexos  ');")
                    .arg(ScramblePassword(QStringLiteral("SENHA"), QStringLiteral("1")),
                         ScramblePassword(QStringLiteral("B1"), QStringLiteral("1")), today));
    }
    void TearDown() override
    {
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
        ProgramFolder::override(QString());
        Clock::fix(QDateTime());
    }

    // The ASSERT leaves only this helper, not the test that called it.
    void writeConnectionFile(const QString& name, const QString& connect)
    {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ConnectionFileBytes(QStringLiteral("ORACLE"), connect, QStringLiteral("."), QString()));
    }

    TestDb db;
    QTemporaryDir folder;
    ScriptedBoxes boxes;
    int ends = 0;
};

// Ana signed in to company 01 at a fixed moment, on a fixed station address, with the
// main window up: the start of the tests that walk every screen of the menu.
class SignedInAtMainWindow : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
        db.setDefaultUnit(QStringLiteral("MATRIZ"));
        // Padded to 15 characters, as the seeded AMATR_MATRICULA is: "ANA" and 12 blanks.
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("01");
        ModuleCall = QStringLiteral("ChamMod ");
        ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
        ASSERT_TRUE(LoadSessionParameters());
        ShowMainWindow();
        ProcessEventsAndWhatTheyPost();
    }
    void TearDown() override
    {
        // The window goes while the station address and the end recorder are still installed, so
        // whatever its destruction sets off meets the replacements.
        delete MainWindow();
        StationAddressSeam::install({});
        SignInFixture::TearDown();
    }
};
