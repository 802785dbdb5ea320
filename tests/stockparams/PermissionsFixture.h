#pragma once
// The planning permission screens as the planner of company 01 meets them, the
// screen opened from the main window's menu or on its own.
#include "app/ActiveConnections.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/ServerClock.h"
#include "tests/stockparams/PlannerFixture.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

class PermissionsFixture : public PlannerFixture {
protected:
    void SetUp() override
    {
        PlannerFixture::SetUp();
        // The company and the planner's access, for a start from the command line.
        db.exec(QStringLiteral(
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) "
            " VALUES ('01', 'Metalúrgica Horizonte Indústria e Comércio Ltda', 'HORIZONTE', 'R$');"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ANA', 'Ana Lima');"
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA')"));
    }
    void TearDown() override
    {
        deleteOwned();
        delete MainWindow();
        StationAddressSeam::install({});
        PlannerFixture::TearDown();
    }

    // The screen a menu item opens, through the main window of a command-line start.
    template <typename S>
    S* openFromMenu(const QString& item)
    {
        StationAddressSeam::install([] { return QList<QHostAddress>{QHostAddress(QStringLiteral("10.20.30.40"))}; });
        ModuleCall = QStringLiteral("ChamMod ");
        ConnectionFileName = QStringLiteral("QXTESTE.INI         ");
        if (!LoadSessionParameters())
            return nullptr;
        ShowMainWindow();
        QCoreApplication::processEvents();
        menuItem(item)->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        return sub ? qobject_cast<S*>(sub->widget()) : nullptr;
    }
    QAction* menuItem(const QString& item) const { return MainWindow()->menuItem(item); }

    // Typing into a field that has the focus, then Enter.
    static void typeAndEnter(QWidget* field, const QString& text)
    {
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    static bool isRed(QWidget* label) { return label->palette().color(QPalette::WindowText) == QColor(255, 0, 0); }

    // The server's date as a save stores it.
    QString todayLiteral() const
    {
        return QStringLiteral("TO_DATE('") + GetServerNow(SessionDatabase(), DbDialect).toString(QStringLiteral("ddMMyyyy")) +
               QStringLiteral("','DDMMYYYY')");
    }
};
