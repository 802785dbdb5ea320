// "&Consultar" of the sent and received mail query, both boxes ticked and no filter,
// over 1,000,000 outgoing-mail rows from 200 senders: the signed-in user sent 5,000 of
// them and receives 5,000. Timed until the grid shows, against the bare ODBC loop over
// the same statement. The sender is stored blank-padded as the program stores it; the
// other texts are short, so the scratch database stays a few hundred megabytes.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "mail/MailQuery.h"
#include "mail/SentMailHistory.h"
#include "mail/ui/frmConEMLGer.h"
#include "mail/ui/frmMovQxEn.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRows = 1000000;

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("mailquery.db"));
    Bench::ScratchDatabase db(path);
    // Row i comes from sender i % 200; sender 0 is the user, and every row with
    // i % 200 = 1 has the user among its recipients.
    db.exec(QStringLiteral(
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_EMAIL) VALUES "
        " ('BENCH          ', 'Bench', printf('%-50s', 'user000@horizonte.com.br'));"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, "
        " MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE) "
        "SELECT printf('%-50s', printf('user%03d@horizonte.com.br', i % 200)), 'Remetente', "
        " CASE WHEN i % 200 = 1 THEN 'user002@horizonte.com.br;user000@horizonte.com.br' "
        "      ELSE printf('user%03d@horizonte.com.br', 1 + (i + 7) % 199) END, '', "
        " 2460000.5 + i / 1440.0, '', CASE WHEN i % 3 = 0 THEN 'user009@horizonte.com.br' ELSE '' END, "
        " printf('Assunto %d', i), 'Corpo da mensagem', '', '', '', '', "
        " CASE WHEN i % 10 = 0 THEN NULL ELSE 2460000.5 + i / 1440.0 + 0.001 END FROM n;")
        .arg(kRows - 1));
    return db.finish();
}

Bench::Registrar mailQuery("mailquery", [] {
    Bench::openSession(makeDatabase());
    MailQueryFilters both;
    const QString sql = MailQuerySql(both, QStringLiteral("user000@horizonte.com.br").leftJustified(50), DbDialect);
    long long rows = 0;
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); });
    Bench::report("bare ODBC loop", bare, rows, 0);
    const double shown = Bench::time([&] {
        frmConEMLGer screen;
        screen.show();
        QCoreApplication::processEvents();
        screen.cmdConsultar->click();
        QCoreApplication::processEvents();
        rows = screen.grdconsulta->isVisible() ? screen.grdconsulta->rows() - 1 : -1;
    });
    Bench::report("\"&Consultar\", both boxes, until the grid shows", shown, rows, bare);
});

// The history of the compose window for a handed recipient on the same 1,000,000 rows:
// the user's 5,000 rows all went to a supplier's list, a third of them with it in the
// Cc list as well; the statement and the fill of the grid until it shows, against the
// bare ODBC loop over the same statement.
Bench::Registrar mailHistory("mailhistory", [] {
    const QString path = makeDatabase();
    const QString list = QStringLiteral("compras@fornecedor.com.br;vendas@fornecedor.com.br");
    {
        Schema::Database db = Schema::openDatabase(path);
        Schema::exec(db.get(), QStringLiteral("UPDATE GRLAEVML SET PARA = printf('%-250s', %1), "
                                              " COPIA = CASE WHEN rowid % 3 = 0 THEN printf('%-250s', %1) "
                                              " ELSE COPIA END "
                                              "WHERE UPPER(DE) = printf('%-50s', 'USER000@HORIZONTE.COM.BR')")
                                   .arg(SqlQuoted(list)));
    }
    Bench::openSession(path);
    const QString sender = QStringLiteral("user000@horizonte.com.br").leftJustified(50);
    const QString sql = SentMailHistorySql(sender, list, DbDialect);
    frmMovQxEn screen;
    screen.txtPara->setText(list);
    screen.xUsuario->setText(sender);
    screen.resize(1100, 800);
    screen.show();
    QCoreApplication::processEvents();
    Bench::compareWithBare(
        "compose window history, a sender of 5,000 rows among 1,000,000, until the grid shows",
        "bare ODBC loop, the history statement", [&] { return Bench::BareOdbcRead(ConnectString, {sql}); },
        [&] {
            screen.LoadSentMail();
            return (long long)(screen.grdconsulta->isVisible() ? screen.grdconsulta->rows() - 1 : -1);
        });
    SessionDatabase().close();
});

}  // namespace
