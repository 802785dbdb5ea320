#pragma once
// What the mail tests start from: ANA of company 01 signed in on a fixture database
// that knows her with an address, a few colleagues (one named with an apostrophe, one
// without an address), the attachment dialog and the desktop opener answered by the
// test.
#include "common/Format.h"
#include "common/SessionValues.h"
#include "mail/ui/MailBoxes.h"
#include "platform/Shell.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/UserInput.h"

#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <optional>

class MailFixture : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        registerCompanyAccess();
        db.exec(QStringLiteral(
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
        AttachmentFileSeam::install({});
        Shell::install({});
        SignedInFixture::TearDown();
    }

    // Whether a one-line box shows the start of its text: the caret at the start, which
    // the box keeps in view (a list padded to its column shown from its end looks empty).
    static bool showsItsStart(const QLineEdit* box) { return box->cursorPosition() == 0; }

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

    // A file of the test's own folder.
    QString file(const QString& name, const QByteArray& contents = "conteúdo\n")
    {
        const QString path = files.path() + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(contents);
        return path;
    }

    // The order GRLAEVML's rows were queued in (the table has no key).
    QString mailOrder;
    QTemporaryDir files;
    QList<QStringList> started;
    bool openerStarts = true;
    std::optional<QString> nextFile;
    std::vector<AttachmentFileSeam::Request> requests;
};

