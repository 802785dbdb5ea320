#pragma once
// What the mail tests start from: ANA of company 01 signed in on a fixture database
// that knows her with an address, a few colleagues (one named with an apostrophe, one
// without an address), message boxes scripted, the end of the program recorded, the
// attachment dialog and the desktop opener answered by the test, and the windows a test
// opens deleted after it.
#include "app/ActiveConnections.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/ProgramEnd.h"
#include "mail/ui/MailBoxes.h"
#include "platform/Shell.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/Boxes.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/TestDb.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <optional>

class MailFixture : public ::testing::Test {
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
        db.exec(QStringLiteral(
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME, NOMEABREV, MOEDA) "
            " VALUES ('01', 'Metalúrgica Horizonte Indústria e Comércio Ltda', 'HORIZONTE', 'R$');"
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA');"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES "
            " ('ANA', 'Ana Lúcia D''Ávila', 'ana.avila@horizonte.com.br'),"
            " ('BRUNO', 'Bruno Tavares', 'bruno.tavares@horizonte.com.br'),"
            " ('CECILIA', 'Cecília Moura', 'cecilia.moura@horizonte.com.br'),"
            " ('DARIO', 'Dário Sem Email', '')"));
        mailOrder = ServerNeutral::InsertionOrder(db, QStringLiteral("GRLAEVML"));
        Shell::install([this](const QString& program, const QStringList& arguments) {
            started << (QStringList{program} + arguments);
            return openerStarts;
        });
        AttachmentFileSeam::install([this](const AttachmentFileSeam::Request& r) {
            requests.push_back(r);
            return nextFile;
        });
    }
    void TearDown() override
    {
        deleteOwned();
        if (MainWindow())
            delete MainWindow();
        StationAddressSeam::install({});
        AttachmentFileSeam::install({});
        Shell::install({});
        ProgramEndSeam::install({});
        ProgramEndSeam::reset();
    }

    void deleteOwned()
    {
        for (const QPointer<QWidget>& w : owned_)
            delete w.data();
        owned_.clear();
    }

    // A screen on its own, shown and active, with what its showing queued done.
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
        MainWindow()->menuItem(item)->trigger();
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
        return sub ? qobject_cast<S*>(sub->widget()) : nullptr;
    }

    // Whether a one-line box shows the start of its text: the caret at the start, which
    // the box keeps in view (a list padded to its column shown from its end looks empty).
    static bool showsItsStart(const QLineEdit* box) { return box->cursorPosition() == 0; }

    static QStringList enabledButtons(QWidget* screen)
    {
        QStringList names;
        for (QAbstractButton* b : screen->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^cmd"))))
            if (b->isEnabled())
                names << b->objectName();
        names.sort();
        return names;
    }

    // The rows of GRLAEVML, oldest first, each column as the session reads it and
    // joined by "|".
    QStringList mailRows(const QString& columns = QStringLiteral(
                             "DE, DENOME, PARA, PARANOME, COPIAESC, COPIA, ASSUNTO, MENSAGEM, ANEXO1, ANEXO2, "
                             "DOCUMENTO, NUMERO"))
    {
        QStringList rows;
        DbReader r = SessionDatabase().read(QStringLiteral("SELECT ") + columns +
                                            QStringLiteral(" FROM GRLAEVML ORDER BY ") + mailOrder);
        for (; !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int c = 0; c < r.fieldCount(); ++c)
                cells << (r.isNull(c) ? QStringLiteral("<NULL>") : r.text(c));
            rows << cells.join(u'|');
        }
        return rows;
    }
    int mailCount() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAEVML")).toInt(); }

    // Another user's connection holding a write on the database until it ends.
    struct OtherUser : TestDb::WriteLock {
        using TestDb::WriteLock::WriteLock;
    };

    // A file of the test's own folder.
    QString file(const QString& name, const QByteArray& contents = "conteúdo\n")
    {
        const QString path = files.path() + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(contents);
        return path;
    }

    TestDb db;
    // The order GRLAEVML's rows were queued in (the table has no key).
    QString mailOrder;
    ScriptedBoxes boxes;
    int ends = 0;
    QTemporaryDir files;
    QList<QStringList> started;
    bool openerStarts = true;
    std::optional<QString> nextFile;
    std::vector<AttachmentFileSeam::Request> requests;

private:
    QList<QPointer<QWidget>> owned_;
};

