#pragma once
// The planning permission screens as the planner of company 01 meets them, the
// screen opened from the main window's menu or on its own.
#include "common/ServerClock.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QLabel>

class PermissionsFixture : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // The company and the planner's access, for a start from the command line.
        registerCompanyAccess();
        db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ANA', 'Ana Lima')"));
    }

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
