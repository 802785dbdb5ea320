/*
 * Gives a test its own database, either an SQLite file in a temporary folder or a database on a
 * PostgreSQL server when TestServer is active. Test data is written through a fixture connection,
 * while scalar() and rows() read through the shared SessionDatabase(); what exec() writes must
 * therefore be committed before they can see it. The constructor also sets the global dialect,
 * decimal separator and connect string before it opens that session, so a process can use one
 * TestDb at a time. Methods whose SQL differs between the two databases branch on onServer().
 */
#include "tests/support/TestDb.h"

#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <stdexcept>

namespace {
// A file with the schema and no rows, made once for all the tests of a run (and kept for
// later runs while the schema's text stays the same): making the schema costs a quarter
// of a second, as much as most tests themselves, and each test runs in a process of its
// own. Empty when it cannot be made; the test then makes its own.
QString SchemaTemplate()
{
    // The hash covers the names and contents of the schema files and becomes the template's file
    // name, so a changed schema looks for a new file and never picks up an old template.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& file : Schema::ddlFiles()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        hash.addData(file.toUtf8());
        hash.addData(f.readAll());
    }
    const QDir folder(TestPaths::schemaTemplateDir());
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        return {};
    const QString path = folder.filePath(QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".db"));
    if (QFile::exists(path))
        return path;
    // Made under a name of this process's own and renamed whole, so a test running beside
    // it never copies a file half made.
    const QString made = path + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    try {
        Schema::createDatabase(made);
    } catch (const std::runtime_error&) {
        QFile::remove(made);
        return {};
    }
    // Another test may have renamed its own first: then this one goes.
    if (!QFile::rename(made, path))
        QFile::remove(made);
    // The file's presence decides, not the result of the rename: a process that lost the race can
    // still use the winner's template.
    return QFile::exists(path) ? path : QString();
}
}  // namespace

TestDb::TestDb()
{
    if (TestServer::active()) {
        serverDatabase_ = TestServer::createDatabase();
        connectString_ = TestServer::programConnectString(serverDatabase_);
        serverFixture_ = std::make_unique<DbConnection>();
        serverFixture_->open(TestServer::fixtureConnectString(serverDatabase_));
    } else {
        if (!dir_.isValid())
            throw std::runtime_error("cannot create a temporary folder");
        path_ = dir_.filePath(QStringLiteral("qx.db"));
        // Looked up once per process; each TestDb then copies it. If there is no template or the
        // copy fails, the schema is made directly in the test's file.
        static const QString schema = SchemaTemplate();
        if (schema.isEmpty() || !QFile::copy(schema, path_))
            Schema::createDatabase(path_);
        fixture_ = Schema::openDatabase(path_, TestPaths::extPath());
        // A short busy wait: tests that meet a lock should not wait as long as a user would.
        connectString_ = Schema::connectString(path_, TestPaths::extPath())
                             .replace(QLatin1String("Timeout=3000"), QLatin1String("Timeout=300"));
    }
    // The dialect is ORACLE on both databases, and dateTime() writes its TO_DATE form to match.
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    ConnectString = connectString_;
    SessionDatabase().open(ConnectString);
}

TestDb::~TestDb()
{
    // PostgreSQL refuses to drop a database that still has connections, so the session and the
    // fixture are closed before dropDatabase().
    SessionDatabase().close();
    if (onServer()) {
        serverFixture_.reset();
        try {
            TestServer::dropDatabase(serverDatabase_);
        } catch (...) {
            // The server's whole data folder goes at the end of the run.
        }
    }
}

// Runs all the statements in one transaction, so they take effect together. The text must not open
// or commit a transaction itself. A failure is thrown as a runtime_error that carries the SQL.
void TestDb::exec(const QString& sql)
{
    if (onServer()) {
        try {
            DbTransaction t(*serverFixture_);
            for (const QString& statement : Schema::splitStatements(sql))
                t.execute(statement);
            t.commit();
        } catch (const AppError& e) {
            throw std::runtime_error(e.description().toStdString() + " in: " + sql.toStdString());
        }
        return;
    }
    try {
        // The line break before ;COMMIT; keeps a "--" comment at the end of the SQL from
        // swallowing it.
        Schema::exec(fixture_.get(), QStringLiteral("BEGIN;\n") + sql + QStringLiteral("\n;COMMIT;"));
    } catch (const std::runtime_error& e) {
        // Some errors make SQLite roll back by itself, and a ROLLBACK without a transaction is an
        // error that would hide the first one. Autocommit is off only while the transaction is
        // still open.
        if (!sqlite3_get_autocommit(fixture_.get()))
            Schema::exec(fixture_.get(), QStringLiteral("ROLLBACK;"));
        throw std::runtime_error(std::string(e.what()) + " in: " + sql.toStdString());
    }
}

void TestDb::setDefaultUnit(const QString& unit)
{
    // The value has fixed columns: the unit starts at the ninth character and is padded to 8, so
    // "UN" gives "DOVRA   UN      ".
    exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) "
                        "VALUES ('PDRA', 'PARAM-SIS      ', 'DOVRA   %1')")
             .arg(unit.leftJustified(8, u' ')));
}

void TestDb::fixServerClock(const QDateTime& at)
{
    // The view gets a column named SYSDATE, which a statement reading from GRLATABS finds in place
    // of the clock. Statements that do not read from this view keep the real time.
    exec(QStringLiteral("DROP VIEW GRLATABS; CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, %1 AS SYSDATE "
                        "FROM GRLATABS_DADOS")
             .arg(dateTime(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
}

QString TestDb::dateTime(const QString& iso)
{
    // 2024-05-31 becomes 20240531 and then 20240531000000; 2024-05-31 08:30:00 becomes
    // 20240531083000. A "T" between date and time leaves 15 characters and throws.
    QString digits = iso;
    digits.remove(u'-').remove(u':').remove(u' ');
    if (digits.size() == 8)
        digits += QStringLiteral("000000");
    if (digits.size() != 14)
        throw std::runtime_error("not a date-time: " + iso.toStdString());
    return QStringLiteral("TO_DATE('%1', 'YYYYMMDDHH24MISS')").arg(digits);
}

QString TestDb::scalar(const QString& sql)
{
    // No row gives a null QString; rows after the first are ignored.
    DbReader r = SessionDatabase().read(sql);
    return r.eof() ? QString() : r.text(0);
}

// Holds a write lock from a connection of its own until destroyed. BEGIN IMMEDIATE takes SQLite's
// write lock at once, without waiting for a first write. On the server, EXCLUSIVE MODE likewise
// lets plain reads through and makes writers wait.
TestDb::WriteLock::WriteLock(const TestDb& db)
{
    if (!db.onServer()) {
        file_ = Schema::openDatabase(db.path());
        Schema::exec(file_.get(), QStringLiteral("BEGIN IMMEDIATE;"));
        return;
    }
    server_ = std::make_unique<DbConnection>();
    try {
        server_->open(TestServer::fixtureConnectString(db.serverDatabase()));
        // PostgreSQL holds a table lock until its transaction ends, so the lock needs one that
        // stays open.
        server_->beginTrans();
        DbReader tables = server_->read(QStringLiteral(
            "SELECT string_agg(quote_ident(tablename), ', ') FROM pg_tables WHERE schemaname = 'public'"));
        const QString list = tables.text(0);
        tables.close();
        server_->execute(QStringLiteral("LOCK TABLE ") + list + QStringLiteral(" IN EXCLUSIVE MODE"));
    } catch (const AppError& e) {
        throw std::runtime_error("cannot lock the tables: " + e.description().toStdString());
    }
}

TestDb::WriteLock::~WriteLock()
{
    // Called directly, with the result ignored, because Schema::exec can throw and a destructor
    // must not.
    if (file_)
        sqlite3_exec(file_.get(), "ROLLBACK;", nullptr, nullptr, nullptr);
    if (server_) {
        try {
            server_->rollback();
        } catch (...) {
        }
    }
}

QStringList TestDb::rows(const QString& sql, const QString& separator)
{
    QStringList rows;
    for (DbReader r = SessionDatabase().read(sql); !r.eof(); r.moveNext()) {
        QStringList cells;
        // Tells a null from an empty text, though a cell holding the text NULL looks the same.
        for (int c = 0; c < r.fieldCount(); ++c)
            cells << (r.isNull(c) ? QStringLiteral("NULL") : r.text(c));
        rows << cells.join(separator);
    }
    return rows;
}

// The bodies come without a final semicolon, which is added here. The server's function is named
// after the trigger with _row at its end, and dropTrigger() relies on that. Multi-argument arg()
// fills all places in one pass, so a %1 inside a body is left alone.
void TestDb::addTrigger(const QString& name, const QString& timing, const QString& event, const QString& table,
                        const QString& condition, const QString& fileBody, const QString& serverBody)
{
    if (!onServer()) {
        exec(QStringLiteral("CREATE TRIGGER %1 %2 %3 ON %4 %5 BEGIN %6; END")
                 .arg(name, timing, event, table,
                      condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition, fileBody));
        return;
    }
    // A row trigger calls a function; a BEFORE trigger lets the row through by giving
    // it back.
    exec(QStringLiteral("CREATE FUNCTION %1_row() RETURNS trigger LANGUAGE plpgsql AS $body$ BEGIN %2; "
                        "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $body$; "
                        "CREATE TRIGGER %1 %3 %4 ON %5 FOR EACH ROW %6 EXECUTE FUNCTION %1_row()")
             .arg(name, serverBody, timing, event, table,
                  condition.isEmpty() ? QString() : QStringLiteral("WHEN (") + condition + u')'));
}

QString TestDb::refuseWrites(const QString& event, const QString& table, const QString& message,
                             const QString& condition)
{
    // The counter gives each refusal its own name, so a test can set several and drop one by the
    // name returned.
    const QString name = QStringLiteral("fixture_refuses_%1").arg(++triggers_);
    QString quoted = message;
    // The message goes inside a quoted SQL literal in both bodies, so its quotes are doubled.
    quoted.replace(u'\'', QStringLiteral("''"));
    // The file's RAISE(ABORT) is its constraint failure; 23000 is the server's.
    addTrigger(name, QStringLiteral("BEFORE"), event, table, condition,
               QStringLiteral("SELECT RAISE(ABORT, '%1')").arg(quoted),
               QStringLiteral("RAISE EXCEPTION USING ERRCODE = '23000', MESSAGE = '%1'").arg(quoted));
    return name;
}

// The same statements serve as both bodies, so they must be valid in SQLite and in PL/pgSQL.
void TestDb::afterEachRow(const QString& name, const QString& event, const QString& table,
                          const QString& statements, const QString& condition)
{
    addTrigger(name, QStringLiteral("AFTER"), event, table, condition, statements, statements);
}

void TestDb::dropTrigger(const QString& name, const QString& table)
{
    // The trigger goes first, since PostgreSQL will not drop a function a trigger still uses.
    if (onServer())
        exec(QStringLiteral("DROP TRIGGER %1 ON %2; DROP FUNCTION %1_row()").arg(name, table));
    else
        exec(QStringLiteral("DROP TRIGGER ") + name);
}

void TestDb::dropTable(const QString& table)
{
    // PostgreSQL refuses to drop a table that a view reads, as GRLATABS reads GRLATABS_DADOS,
    // unless told CASCADE; SQLite does not know the word.
    exec(QStringLiteral("DROP TABLE ") + table + (onServer() ? QStringLiteral(" CASCADE") : QString()));
}
