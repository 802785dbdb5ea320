#pragma once
// The administrator signed in to company 01 of a copy of the run's demo, with the main
// window up and active, as a user meets the program with its realistic rows; the end of
// the program recorded instead of performed and the boxes scripted.
#include "app/ActiveConnections.h"
#include "app/ui/ConnectionFile.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/SessionValues.h"
#include "common/ui/ProgramEnd.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/Boxes.h"
#include "tests/support/QxDemo.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

// The range boxes a screen opens with, widened: an end box ("...Final") takes the
// high value of its width, a start box stays as it opens.
inline void WidenRanges(QWidget* screen)
{
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
        if (qobject_cast<MaskEdBox*>(box) || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
            continue;
        if (box->objectName().endsWith(QLatin1String("Final")) && box->maxLength() < 100)
            box->setText(QString(box->maxLength(), u'Z'));
    }
}

class DemoMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
        ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("QXDEMO.INI"))));
        ProgramEndSeam::reset();
        ProgramEndSeam::install([this] { ++ends; });
        ProgramFolder::override(dir.path());
        StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
        ASSERT_TRUE(ReadConnectionFile(dir.filePath(QStringLiteral("QXDEMO.INI"))));
        OpenSession();
        UserId = QStringLiteral("ADMIN").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("01");
        ModuleCall = QStringLiteral("ChamMod ");
        ConnectionFileName = QStringLiteral("QXDEMO.INI          ");
        ASSERT_TRUE(LoadSessionParameters());
        ShowMainWindow();
        main = MainWindow();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }
    void TearDown() override
    {
        delete main;
        CloseSession();
        StationAddressSeam::install({});
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
        ProgramFolder::override(QString());
    }

    QTemporaryDir dir;
    ScriptedBoxes boxes;
    int ends = 0;
    mdiMain* main = nullptr;
};
