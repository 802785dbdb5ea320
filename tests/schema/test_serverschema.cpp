// One schema for both databases: the DDL of the embedded file translated for the
// PostgreSQL server, the SQL text cut into the statements the server runs one by one,
// and, on the server, every table and column of the file there with its width, kind
// and scale, its texts compared byte by byte.
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace {
// Writes the text as a one-off schema file and returns its path. The name is fixed because the
// translation's error messages quote it, and each call in the same folder replaces the file
// before. The file is closed on return, so the caller reads it complete.
QString WriteFile(const QTemporaryDir& dir, const QString& text)
{
    const QString path = dir.filePath(QStringLiteral("900_test.sql"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
    return path;
}
}  // namespace

// Runs each fragment through the translation by itself and compares the whole output, blanks
// included. A VARCHAR with COLLATE RTRIM becomes CHAR, whose comparison ignores trailing blanks on
// the server, while a plain VARCHAR column stays VARCHAR and gains the "C" collation. A type
// inside a CAST gains none.
TEST(ServerSchema, EachEmbeddedTypeBecomesTheServersOwnAndCommentsStayAsWritten)
{
    QTemporaryDir dir;
    // Most fragments are single lines out of a statement, so the translation has to work without
    // seeing a whole one. In the last case the quoted '--' must not be taken for the start of a
    // comment, or the text after it would be handled wrongly.
    const struct {
        const char* embedded;
        const char* server;
    } cases[] = {
        {"    EMPRESA VARCHAR(2)  COLLATE RTRIM NOT NULL,", "    EMPRESA CHAR(2) COLLATE \"C\" NOT NULL,"},
        {"    NOME    VARCHAR(60) NOT NULL DEFAULT '',", "    NOME    VARCHAR(60) COLLATE \"C\" NOT NULL DEFAULT '',"},
        {"    MES     TEXT NOT NULL,", "    MES     TEXT COLLATE \"C\" NOT NULL,"},
        {"    DATAATUAL TIMESTAMP REAL,", "    DATAATUAL TIMESTAMP(0),"},
        {"    QTD REAL(18,3) NOT NULL DEFAULT 0,", "    QTD NUMERIC(18,3) NOT NULL DEFAULT 0,"},
        {"    PRAZO NUMERIC(4) NOT NULL DEFAULT 0,", "    PRAZO NUMERIC(4) NOT NULL DEFAULT 0,"},
        {"       COALESCE(X.UF, '') COLLATE RTRIM AS UF,", "       COALESCE(X.UF, '') COLLATE \"C\" AS UF,"},
        {"       CAST(COALESCE(X.UF, '') AS CHAR(2)) COLLATE RTRIM AS UF, CAST(X.N AS VARCHAR(5)) AS N,",
         "       CAST(COALESCE(X.UF, '') AS CHAR(2)) COLLATE \"C\" AS UF, CAST(X.N AS VARCHAR(5)) AS N,"},
        {"    SELECT T.*, julianday('now', 'localtime') AS SYSDATE FROM T;",
         "    SELECT T.*, LOCALTIMESTAMP(0) AS SYSDATE FROM T;"},
        {"ALTER TABLE T ADD COLUMN D VARCHAR(80) GENERATED ALWAYS AS (A) VIRTUAL;",
         "ALTER TABLE T ADD COLUMN D VARCHAR(80) COLLATE \"C\" GENERATED ALWAYS AS (A) STORED;"},
        {"    V REAL(15,2) NOT NULL DEFAULT 0, -- REAL in a comment, julianday('now')",
         "    V NUMERIC(15,2) NOT NULL DEFAULT 0, -- REAL in a comment, julianday('now')"},
        {"    K VARCHAR(3) COLLATE RTRIM NOT NULL DEFAULT '--', -- a default of two dashes",
         "    K CHAR(3) COLLATE \"C\" NOT NULL DEFAULT '--', -- a default of two dashes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.embedded);
        // The fragments have no line end of their own; the translation closes the last line with
        // one.
        EXPECT_EQ(Schema::serverDdl({WriteFile(dir, QString::fromUtf8(c.embedded))}),
                  QString::fromUtf8(c.server) + u'\n');
    }
}

// A form the server lacks must stop the translation with an exception, not pass through unchanged
// and fail later on the server.
TEST(ServerSchema, AnEmbeddedFormWithoutAServerFormStopsTheTranslationAtItsLine)
{
    QTemporaryDir dir;
    const struct {
        const char* embedded;
        const char* message;
    } cases[] = {
        {"CREATE TABLE T (\n    VALOR REAL NOT NULL DEFAULT 0\n);",
         "900_test.sql:2: no server form for \"REAL\""},
        {"CREATE VIEW V AS\n\n    SELECT strftime('%Y', X) FROM T;", "900_test.sql:3: no server form for \"strftime(\""},
        {"CREATE TABLE T (K VARCHAR(2) COLLATE NOCASE);", "900_test.sql:1: no server form for \"COLLATE\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.embedded);
        try {
            Schema::serverDdl({WriteFile(dir, QString::fromUtf8(c.embedded))});
            // Reached only when nothing was thrown, so a form let through fails the test under its
            // own trace.
            ADD_FAILURE() << "translated";
        } catch (const std::runtime_error& e) {
            // Compared as std::string, because two char pointers would be compared by address.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The schema itself translates whole.
    EXPECT_NO_THROW(Schema::serverDdl());
}

// Each piece comes back without its semicolon and outer blanks, a last statement needs no
// semicolon, and a comment stays with the statement after it.
TEST(ServerSchema, SqlTextIsCutAtTheSemicolonsOutsideQuotesBodiesAndComments)
{
    // Both $$ and a named $body$ open a function body whose semicolons don't cut, but the $1 of a
    // parameter opens nothing. Pieces of blanks or comments alone give no statement, so the text
    // of stray semicolons yields an empty list.
    const struct {
        const char* text;
        QStringList statements;
    } cases[] = {
        {"INSERT INTO T (A) VALUES ('a;b'); INSERT INTO T (A) VALUES ('it''s;')",
         {"INSERT INTO T (A) VALUES ('a;b')", "INSERT INTO T (A) VALUES ('it''s;')"}},
        {"SELECT 1 AS \"a;b\";", {"SELECT 1 AS \"a;b\""}},
        {"-- a comment; with a semicolon\nSELECT 1; /* and; here */ SELECT 2;",
         {"-- a comment; with a semicolon\nSELECT 1", "/* and; here */ SELECT 2"}},
        {"CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$;\n"
         "CREATE FUNCTION g() RETURNS int LANGUAGE plpgsql AS $body$ BEGIN RETURN 2; END $body$;",
         {"CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$",
          "CREATE FUNCTION g() RETURNS int LANGUAGE plpgsql AS $body$ BEGIN RETURN 2; END $body$"}},
        {"SELECT $1 + 1", {"SELECT $1 + 1"}},
        {" ;; -- only a comment\n ;", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Schema::splitStatements(QString::fromUtf8(c.text)), c.statements);
    }
}

// On the embedded file this has nothing to compare with: it runs on the server only.
TEST(ServerSchema, OnTheServerEveryTableAndColumnOfTheFileIsThereWithItsWidthAndScale)
{
    // Made first, since SessionDatabase() below reads the database this object sets up.
    TestDb db;
    if (!db.onServer())
        GTEST_SKIP() << "compares the server's tables with the file's";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(file);
    Schema::Database embedded = Schema::openDatabase(file);

    // "TABLE.COLUMN" -> the column's declared type on the file.
    std::map<QString, QString> expected;
    sqlite3_stmt* columns = nullptr;
    sqlite3_prepare_v2(embedded.get(),
                       "SELECT m.name, c.name, c.type FROM sqlite_master m, pragma_table_xinfo(m.name) c "
                       "WHERE m.type IN ('table', 'view') AND m.name NOT LIKE 'sqlite%'",
                       -1, &columns, nullptr);
    while (sqlite3_step(columns) == SQLITE_ROW) {
        // SQLite's text pointer is valid only until the next step, so it is copied into a QString
        // at once.
        const auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, i)));
        };
        // REAL(p,s) and NUMERIC(p) both as the server's NUMERIC(p,s).
        static const QRegularExpression number(QStringLiteral("^(REAL|NUMERIC)\\((\\d+)(,(\\d+))?\\)$"));
        QString type = text(2).toUpper();
        // REAL(18,3) becomes NUMERIC(18,3), and NUMERIC(4), which has no scale, becomes
        // NUMERIC(4,0), as the server reports it. A bare NUMERIC does not match and stays as it
        // is.
        if (const QRegularExpressionMatch m = number.match(type); m.hasMatch())
            type = QStringLiteral("NUMERIC(%1,%2)").arg(m.captured(2), m.captured(4).isEmpty() ? QStringLiteral("0") : m.captured(4));
        // Upper case on both sides, because PostgreSQL folds unquoted names to lower case while
        // SQLite keeps them as written.
        expected[(text(0) + u'.' + text(1)).toUpper()] = type;
    }
    sqlite3_finalize(columns);
    // Guards against a catalogue query that failed or found little: with an empty map the
    // comparison loop below would check nothing.
    ASSERT_GT(expected.size(), 1000u);

    // The same columns on the server, their types written back in the file's words:
    // CHAR(n) and VARCHAR(n) both as VARCHAR(n).
    DbReader r = SessionDatabase().read(QStringLiteral(
        "SELECT UPPER(table_name) || '.' || UPPER(column_name), data_type, "
        "COALESCE(character_maximum_length, 0), COALESCE(numeric_precision, 0), COALESCE(numeric_scale, 0), "
        "COALESCE(datetime_precision, 0), COALESCE(collation_name, '') "
        "FROM information_schema.columns WHERE table_schema = 'public'"));
    std::map<QString, QString> server;
    // Texts compared by the database's own collation instead of byte by byte.
    QStringList collated;
    for (; !r.eof(); r.moveNext()) {
        const QString type = r.text(1);
        QString form = type.toUpper();
        // information_schema gives no collation name for a column on the database's default, and
        // the query turns that into an empty text, so such a column is caught here too.
        if ((type == u"character varying" || type == u"character" || type == u"text") && r.text(6) != u"C")
            collated << r.text(0);
        // CHAR and VARCHAR fall together here, so this test checks widths but not which of the two
        // the server uses. A numeric precision of 0 stands for a column declared without one.
        // TIMESTAMP(0) goes back to the file's TIMESTAMP REAL, and any other type keeps the
        // server's name in upper case, as TEXT does.
        if (type == u"character varying" || type == u"character")
            form = QStringLiteral("VARCHAR(%1)").arg(r.text(2));
        else if (type == u"numeric" && r.text(3) == u"0")
            form = QStringLiteral("NUMERIC");
        else if (type == u"numeric")
            form = QStringLiteral("NUMERIC(%1,%2)").arg(r.text(3), r.text(4));
        else if (type == u"timestamp without time zone" && r.text(5) == u"0")
            form = QStringLiteral("TIMESTAMP REAL");
        server[r.text(0)] = form;
    }
    for (const auto& [column, type] : expected) {
        SCOPED_TRACE(column.toStdString());
        // Has to stop the test, because server.at() below throws for a column that isn't there.
        ASSERT_TRUE(server.count(column)) << "missing on the server";
        // A view's computed column has no declared type on the file.
        if (!type.isEmpty()) {
            EXPECT_EQ(server.at(column), type);
        }
    }
    // Every column of the file was found above, so equal sizes mean the server has none besides.
    EXPECT_EQ(server.size(), expected.size());
    // Compared with an empty list rather than by count, so a failure prints the columns concerned.
    EXPECT_EQ(collated, QStringList());
}

// The foreign keys hold on both databases alike: the server declares each one the
// file declares, child columns to parent columns in the same order, and no other.
TEST(ServerSchema, OnTheServerEveryForeignKeyOfTheFileIsDeclared)
{
    TestDb db;
    if (!db.onServer())
        GTEST_SKIP() << "compares the server's keys with the file's";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("qx.db"));
    Schema::createDatabase(file);
    Schema::Database embedded = Schema::openDatabase(file);

    // "CHILD(COLUMNS) -> PARENT(COLUMNS)", one per key, as each database lists them.
    sqlite3_stmt* keys = nullptr;
    // One row comes back per column of a key. Ordering by seq keeps a composite key's columns in
    // declared order, on which the pairing of child and parent columns depends.
    sqlite3_prepare_v2(embedded.get(),
                       "SELECT m.name, k.id, k.\"table\", k.\"from\", k.\"to\" FROM sqlite_master m, "
                       "pragma_foreign_key_list(m.name) k WHERE m.type = 'table' ORDER BY m.name, k.id, k.seq",
                       -1, &keys, nullptr);
    std::map<QString, std::pair<QStringList, QStringList>> columns;
    std::map<QString, QString> parents;
    while (sqlite3_step(keys) == SQLITE_ROW) {
        const auto text = [&](int i) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys, i))).toUpper();
        };
        // SQLite numbers the keys afresh for each table, so the number is unique only together
        // with the table's name.
        const QString id = text(0) + u'#' + text(1);
        parents[id] = text(0) + QStringLiteral(" -> ") + text(2);
        columns[id].first << text(3);
        // A key declared without its parent columns gives null here, thus an empty text that can't
        // match the server's names; the schema has to spell them out.
        columns[id].second << text(4);
    }
    sqlite3_finalize(keys);
    QStringList expected;
    // Two rows under T#0, A to X and B to Y in parent P, come out as "T(A,B) -> P(X,Y)", the form
    // the server's query builds.
    for (const auto& [id, pair] : columns)
        expected << parents[id].section(QStringLiteral(" -> "), 0, 0) + u'(' + pair.first.join(u',') +
                        QStringLiteral(") -> ") + parents[id].section(QStringLiteral(" -> "), 1, 1) + u'(' +
                        pair.second.join(u',') + u')';
    // The two databases list their keys in different orders, so both lists are sorted before they
    // are compared.
    expected.sort();
    ASSERT_FALSE(expected.isEmpty());

    QStringList server;
    // The constraint stores column numbers in arrays. WITH ORDINALITY keeps each one's position,
    // so the names are joined in key order and not in the order of the table's columns. A regclass
    // prints without its schema only while that schema is on the search path, and the file's names
    // carry none.
    DbReader r = SessionDatabase().read(QStringLiteral(
        "SELECT UPPER(c.conrelid::regclass::text) || '(' || "
        " (SELECT string_agg(UPPER(a.attname), ',' ORDER BY k.n) FROM unnest(c.conkey) WITH ORDINALITY k(att, n) "
        "  JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.att) || ') -> ' || "
        " UPPER(c.confrelid::regclass::text) || '(' || "
        " (SELECT string_agg(UPPER(a.attname), ',' ORDER BY k.n) FROM unnest(c.confkey) WITH ORDINALITY k(att, n) "
        "  JOIN pg_attribute a ON a.attrelid = c.confrelid AND a.attnum = k.att) || ')' "
        "FROM pg_constraint c JOIN pg_namespace s ON s.oid = c.connamespace "
        "WHERE c.contype = 'f' AND s.nspname = 'public'"));
    for (; !r.eof(); r.moveNext())
        server << r.text(0);
    server.sort();
    // Equality of the sorted lists works both ways: a key missing on the server, one too many, or
    // one declared twice all fail.
    EXPECT_EQ(server, expected);
}
