#pragma once
// The administration screens as the administrator ANA of company 01 meets them, the
// screen opened from the main window's menu or on its own: the company view holds two
// units of company 01 and one of company 02; ANA, BRUNO and the inactive CARLA are
// users of the ERP.
#include "tests/stockparams/PermissionsFixture.h"

#include <QKeyEvent>
#include <QLineEdit>

class AdminFixture : public PermissionsFixture {
protected:
    void SetUp() override
    {
        PermissionsFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, MOEDA) VALUES "
            " ('01', 'FILIAL', 'Metalúrgica Horizonte Indústria e Comércio Ltda', 'HORIZONTE', 'R$'),"
            " ('02', 'MATRIZ', 'Horizonte Componentes Automotivos S.A.', 'HORIZ COMPONENTES', 'R$');"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
            " ('BRUNO', 'Bruno Teles', 'S'), ('CARLA', 'Carla Mendes', 'N')"));
    }

    // Every company access row as "company|user|date|writer", by company and user; the
    // date as "YYYYMMDD" or NULL, the users without their padding.
    QString accessRows()
    {
        return db.rows(QStringLiteral("SELECT CODIGOEMP, TRIM(MATRICULA), TO_CHAR(DATAATUAL, 'YYYYMMDD'), "
                                      "TRIM(MATRATUAL) FROM PERMISSAQX ORDER BY CODIGOEMP, MATRICULA"))
            .join(u';');
    }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")); }

    // A text typed into the emptied field, without Enter; letters beyond ASCII arrive
    // as the keyboard sends them, as key events with their text.
    static void type(QLineEdit* field, const QString& text)
    {
        click(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(field, char(c.unicode()));
            } else {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(field, &press);
            }
        }
        QCoreApplication::processEvents();
    }
    // A text typed into the emptied field, then Enter.
    static void enter(QLineEdit* field, const QString& text)
    {
        type(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static QStringList editButtons(QWidget* screen)
    {
        QStringList on;
        for (const QString& name : enabledButtons(screen))
            if (name == u"cmdIncluir" || name == u"cmdAlterar" || name == u"cmdExcluir")
                on << name;
        return on;
    }
};
