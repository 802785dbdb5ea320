// The demo generator on the server: `qxdemo --connect` makes the server functions and
// the tables in an empty database and copies the rows of a demo file there whole, and
// refuses a database it did not make. These run on the server only: on the embedded
// file there is nothing to copy to.
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// What a finished qxdemo run leaves to check. The code stays -1 for a run that did not end
// normally, so a crash can't pass for the refusal code 1 that the tests below expect.
struct DemoRun {
    int exitCode = -1;
    QString errors;
};

DemoRun QxDemo(const QStringList& arguments)
{
    QProcess qxdemo;
    qxdemo.start(TestPaths::demoPath(), arguments);
    qxdemo.waitForFinished(-1);  // the test's time-out is the bound
    return {qxdemo.exitStatus() == QProcess::NormalExit ? qxdemo.exitCode() : -1,
            QString::fromLocal8Bit(qxdemo.readAllStandardError())};
}

// Reads the whole result into one text per row, the cells joined by '|', so a test compares plain
// lists. A null cell becomes <NULL>, which keeps it apart from an empty text and from the four
// letters NULL; the copy test relies on both. A query without rows gives an empty list.
QStringList ServerRows(DbConnection& db, const QString& sql)
{
    QStringList rows;
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
        QStringList cells;
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << (r.isNull(c) ? QStringLiteral("<NULL>") : r.text(c));
        rows << cells.join(u'|');
    }
    return rows;
}

class ServerDemo : public ::testing::Test {
protected:
    // Each test gets a database of its own, since a run of qxdemo leaves tables behind and the
    // next run there would be refused.
    void SetUp() override
    {
        if (!TestServer::active())
            GTEST_SKIP() << "copies to the server";
        database = TestServer::createDatabase(false);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp skipped the test; the name is still empty then
        // and there is nothing to drop.
        if (!database.isEmpty())
            TestServer::dropDatabase(database);
    }

    // Name of this test's database, empty until SetUp has made one.
    QString database;
};
}  // namespace

// Fills a file through SQLite, lets qxdemo copy it, then reads the rows back over a separate
// connection, so what is compared is what the server stored.
TEST_F(ServerDemo, ACopiedFileArrivesWholeWithItsTextsDatesAndNumbers)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    Schema::createDatabase(file);
    {
        // The block ends the test's own use of the file before qxdemo, a separate process, opens
        // it.
        Schema::Database db = Schema::openDatabase(file);
        // Keys go in both padded and bare: 'ANA' fills 15 characters in GRLAMATR and only 3 in
        // InfoConex. Dates go in as SQLite's Julian day numbers, so the copy has to turn a
        // fraction of a day back into a time.
        Schema::exec(db.get(), QStringLiteral(
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_RENOVA) VALUES "
            " ('O''BRIEN        ', 'Zé d''Ávila; \"Çà\" -- não', '20250305'), ('ANA            ', '', '00000000');"
            "INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES "
            " ('ANA', 'ERP/QX', '10.0.0.7', julianday('2025-03-05 14:37:52')), ('BETO', 'ERP/QX', '', NULL);"
            "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_IND_RES_ESTQ,"
            " APEST_PRZ_ENTREGA) VALUES ('01', 'MATRIZ  ', 'ROL-001', 1234.5, 12.25, 15), ('01', 'MATRIZ  ', 'ROL-002', 0.001, 0, 0);"
            // More rows than one statement carries.
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5500) "
            "INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) SELECT 'ANA', 'aviso ' || i FROM n;"
            // Texts that mean something to the way rows travel: separators, quotes,
            // braces, backslashes, the word NULL, blanks alone.
            "INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES ('BETO', 'C:\\QX\\{1,2} \"x\" y'),"
            " ('CAIO', 'NULL'), ('DORA', '   '), ('EVA', '{}'), ('FABIO', ', \\\" ''');"));
    }
    const QString cs = TestServer::programConnectString(database);
    const DemoRun run = QxDemo({QStringLiteral("--connect"), cs, QStringLiteral("--from"), file});
    // Nothing below can be read after a failed copy, so the test stops here and shows what qxdemo
    // wrote.
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    DbConnection server;
    server.open(cs);
    // The empty name must arrive as an empty text, hence the two bars side by side and not <NULL>,
    // and the date of eight zeros stays the text it was.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT AMATR_MATRICULA, AMATR_NOME, AMATR_RENOVA FROM GRLAMATR "
                                          "ORDER BY AMATR_MATRICULA")),
              (QStringList{QStringLiteral("ANA            ||00000000"),
                           QStringLiteral("O'BRIEN        |Zé d'Ávila; \"Çà\" -- não|20250305")}));
    // The bare keys come back blank-padded to 15 characters, the Julian day returns to the exact
    // second, and the missing date is still null.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT CodigoMatricula, DataAtual FROM InfoConex ORDER BY 1")),
              (QStringList{QStringLiteral("ANA            |2025-03-05 14:37:52"),
                           QStringLiteral("BETO           |<NULL>")}));
    // The numbers are compared as text, so 0.001 has to arrive without rounding and 1234.5 without
    // added zeros.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT APEST_COD_ITEM, TO_CHAR(APEST_ESTQ_MINIMO), TO_CHAR(APEST_IND_RES_ESTQ), "
                                          "TO_CHAR(APEST_PRZ_ENTREGA) FROM ADMAPEST ORDER BY 1")),
              (QStringList{QStringLiteral("ROL-001         |1234.5|12.25|15"),
                           QStringLiteral("ROL-002         |0.001|0|0")}));
    // The total alone would still be 5500 if one batch arrived twice and another not at all; the
    // distinct count would then fall short.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT NOTIFICACAO) FROM NOTIFICACOES "
                                          "WHERE Matricula = 'ANA'")),
              QStringList{QStringLiteral("5500|5500")});
    // CAIO's text prints as NULL, where a lost value would print as <NULL>, and DORA's three
    // blanks must not be trimmed to nothing.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT Matricula, NOTIFICACAO FROM NOTIFICACOES WHERE Matricula <> 'ANA' "
                                          "ORDER BY 1")),
              (QStringList{QStringLiteral("BETO           |C:\\QX\\{1,2} \"x\" y"), QStringLiteral("CAIO           |NULL"),
                           QStringLiteral("DORA           |   "), QStringLiteral("EVA            |{}"),
                           QStringLiteral("FABIO          |, \\\" '")}));
    // The server functions came with the tables, and the clock view reads the server's.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT DATAED('20250305') || ' ' || HORAEDHMS('143752')")),
              QStringList{QStringLiteral("05/03/2025 14:37:52")});
}

TEST_F(ServerDemo, ADatabaseThatHoldsTablesOrAConnectionWithoutTheServerFunctionsIsRefused)
{
    const QString cs = TestServer::programConnectString(database);
    // This first run has to succeed, so that the refusal of the same command below can only come
    // from the tables it made.
    ASSERT_EQ(QxDemo({QStringLiteral("--connect"), cs, QStringLiteral("--schema-only")}).exitCode, 0);
    const DemoRun again = QxDemo({QStringLiteral("--connect"), cs, QStringLiteral("--schema-only")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.errors.contains(QLatin1String("already holds tables"))) << again.errors.toStdString();

    // A second database without tables, so the refusal below can't be the one about tables already
    // there.
    const QString other = TestServer::createDatabase(false);
    // The connect string runs only a lock_timeout setting, and the message expected for it speaks
    // of the search path.
    const DemoRun plain = QxDemo({QStringLiteral("--connect"),
                              Schema::serverConnectString(TestServer::socketFolder(), 5432, other, QStringLiteral("qx"),
                                                          QStringLiteral("SET lock_timeout=0")),
                              QStringLiteral("--schema-only")});
    // QxDemo has waited for the process to end, so qxdemo no longer holds a connection to the
    // database. TearDown knows only the fixture's own database, so this one is dropped here.
    TestServer::dropDatabase(other);
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_TRUE(plain.errors.contains(QLatin1String("search path"))) << plain.errors.toStdString();
}

TEST_F(ServerDemo, PostgreSqlsAnsiDriverIsRefusedNamingTheDriverToUseAndNothingIsMade)
{
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("ANSI.INI"));
    QString cs = TestServer::programConnectString(database);
    // If the connect string did not hold this driver name, replace would change nothing, and the
    // expected exit code 1 would reveal it.
    cs.replace(QLatin1String("{PostgreSQL Unicode}"), QLatin1String("{PostgreSQL ANSI}"));
    const DemoRun run = QxDemo({QStringLiteral("--connect"), cs, QStringLiteral("--ini"), ini});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QLatin1String("Driver={PostgreSQL Unicode}"))) << run.errors.toStdString();
    // The folder is new, so an INI file there could only come from this run: the refusal must come
    // before it is written.
    EXPECT_FALSE(QFile::exists(ini));
    DbConnection db;
    db.open(TestServer::programConnectString(database));
    // Looked up through the Unicode driver, the public schema must still be empty, so the refusal
    // also came before the first table.
    EXPECT_EQ(ServerRows(db, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'")),
              QStringList{QStringLiteral("0")});
}

// A text wider than its column is the server's refusal, naming the table, never a cut.
TEST_F(ServerDemo, ATextWiderThanItsColumnIsRefusedNamingItsTable)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    Schema::createDatabase(file);
    {
        Schema::Database db = Schema::openDatabase(file);
        // SQLite does not enforce the declared width, so the file takes a key of 22 characters
        // that the server's column of 15 can't hold.
        Schema::exec(db.get(), QStringLiteral("INSERT INTO NOTIFICACOES (Matricula, NOTIFICACAO) VALUES "
                                              "('ANA', 'curto'), ('MATRICULA-LONGA-DEMAIS', 'longo');"));
    }
    const DemoRun run = QxDemo({QStringLiteral("--connect"), TestServer::programConnectString(database),
                                QStringLiteral("--from"), file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QLatin1String("NOTIFICACOES"))) << run.errors.toStdString();
    // Part of PostgreSQL's own message for a value wider than its column, so the server's reason
    // must reach the error output.
    EXPECT_TRUE(run.errors.contains(QLatin1String("too long"))) << run.errors.toStdString();
    DbConnection server;
    server.open(TestServer::programConnectString(database));
    // The row 'curto' fits, yet it must not stay either: a refused copy leaves the table there but
    // empty, not half filled.
    EXPECT_EQ(ServerRows(server, QStringLiteral("SELECT COUNT(*) FROM NOTIFICACOES")), QStringList{QStringLiteral("0")});
}
