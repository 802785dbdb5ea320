#pragma once
// A fresh database for one test: every table of the schema, empty, with the session
// values set for it and SessionDatabase() open on it through the real ODBC driver, as
// the program runs on the demo. It is the embedded file in a temporary folder, or,
// when the suite runs on the server (tests/support/TestServer.h), a database of its
// own on the PostgreSQL server, copied from the template and dropped at the end.
//
//     TestDb db;
//     db.exec("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ANA', 'Ana')");
//     ... drive the screen ...
//     EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM LOGALOGI"), "1");
//
// One TestDb at a time: the session is program-wide. Keys are compared blank-padded
// (COLLATE RTRIM on the file, CHAR on the server), so fixture rows may give codes
// padded or not. Fixture SQL is written in forms both databases accept: plain INSERT
// with a column list, TO_DATE('...', 'DDMMYYYY') for dates.
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include "schema/SchemaBuilder.h"

#include <memory>

class DbConnection;

class TestDb {
public:
    // Creates the database and sets DbDialect "ORACLE", DbDecimalSeparator "." and
    // ConnectString, then opens SessionDatabase() on it. Throws when it cannot.
    TestDb();
    // Closes the session and removes the database.
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    // Runs fixture SQL (one or more statements separated by ";") in one transaction
    // through a connection of the fixture's own, with TO_DATE and the other server
    // functions at hand. Throws std::runtime_error with the database's message and
    // the text on failure.
    void exec(const QString& sql);
    // The first column of the first row, read through the session as a screen reads
    // it (numbers in their shortest "." form, date-times "YYYY-MM-DD HH:MM:SS"); ""
    // when no row comes back.
    QString scalar(const QString& sql);
    // Every row of a query, read through the session as scalar reads a cell (a NULL cell
    // as "NULL"), its cells joined by `separator`, in the query's own order: for checks
    // that list rows, in place of an aggregate of texts each database spells its own way.
    //     EXPECT_EQ(db.rows("SELECT CODIGOEMP, TRIM(MATRICULA) FROM PERMISSAQX ORDER BY 1, 2"),
    //               (QStringList{"01|ANA", "02|ANA"}));
    QStringList rows(const QString& sql, const QString& separator = QStringLiteral("|"));

    // Another user's writes, staged by the fixture as a trigger in the database's own
    // form. `event` is "INSERT", "UPDATE", "UPDATE OF <column>" or "DELETE" on `table`;
    // `condition`, when given, limits it to the rows it holds for, written in NEW. and
    // OLD. columns in a form both databases accept.
    //
    // Refuses the rows' writes as a constraint would (the statement fails with
    // `message`, an integrity error on either database). Returns the trigger's name.
    QString refuseWrites(const QString& event, const QString& table, const QString& message,
                      const QString& condition = {});
    // Runs `statements` (";"-separated, forms both accept, NEW. and OLD. columns) after
    // each row's write, in the writer's transaction, as a trigger named `name`.
    void afterEachRow(const QString& name, const QString& event, const QString& table, const QString& statements,
                      const QString& condition = {});
    // Drops a trigger made by afterEachRow or refuseWrites.
    void dropTrigger(const QString& name, const QString& table);
    // Drops a table; on the server the views that read it go with it, as the file lets
    // them stay and fail when read.
    void dropTable(const QString& table);

    // The parameter row that makes `unit` the default unit the screens work in
    // (GetSystemUnit).
    void setDefaultUnit(const QString& unit);
    // Stops the server clock, the SYSDATE of GRLATABS, at `at`.
    void fixServerClock(const QDateTime& at);
    // A date-time of fixture SQL, given as "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD":
    // TO_DATE('20240429090000', 'YYYYMMDDHH24MISS').
    static QString dateTime(const QString& iso);

    // Whether the database is on the server rather than the embedded file.
    bool onServer() const { return !serverDatabase_.isEmpty(); }
    // The embedded file; empty on the server.
    const QString& path() const { return path_; }
    // The server database's name; empty on the embedded file.
    const QString& serverDatabase() const { return serverDatabase_; }
    const QString& connectString() const { return connectString_; }

    // Another user's connection writing on the database until it ends: on the file a
    // write transaction (the file has one lock for every table), on the server every
    // table locked against writes while reads go on. The program's writes meanwhile
    // meet the lock once their short wait ends.
    class WriteLock {
    public:
        explicit WriteLock(const TestDb& db);
        ~WriteLock();
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;

    private:
        Schema::Database file_;
        std::unique_ptr<DbConnection> server_;
    };

private:
    QTemporaryDir dir_;
    QString path_;
    QString serverDatabase_;
    QString connectString_;
    Schema::Database fixture_;
    std::unique_ptr<DbConnection> serverFixture_;
    int triggers_ = 0;

    // A row trigger: `fileBody` as the file's statements, `serverBody` as PL/pgSQL.
    void addTrigger(const QString& name, const QString& timing, const QString& event, const QString& table,
                    const QString& condition, const QString& fileBody, const QString& serverBody);
};
