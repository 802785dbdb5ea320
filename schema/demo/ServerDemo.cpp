#include "schema/demo/ServerDemo.h"

#include "common/SqlLiterals.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"

#include <QDateTime>
#include <sqlite3.h>

#include <stdexcept>

namespace {
// A statement of a few thousand rows: few round trips, and none so long that the
// server parses megabytes at once.
constexpr int kRowsPerStatement = 5000;
constexpr qsizetype kCharsPerStatement = 4 * 1024 * 1024;

QString ServerScalar(DbConnection& db, const QString& sql)
{
    DbReader r = db.read(sql);
    return r.eof() ? QString() : r.text(0);
}

// 1970-01-01 00:00:00 as the embedded database's day number.
constexpr double kUnixEpochJulianDay = 2440587.5;

enum class ColumnKind { Text, Number, DateTime };

struct SourceColumn {
    QString name;
    ColumnKind kind = ColumnKind::Text;
};

std::vector<SourceColumn> Columns(sqlite3* db, const QString& table)
{
    sqlite3_stmt* info = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &info, nullptr) != SQLITE_OK)
        throw std::runtime_error(table.toStdString() + ": " + sqlite3_errmsg(db));
    std::vector<SourceColumn> columns;
    while (sqlite3_step(info) == SQLITE_ROW) {
        SourceColumn c;
        c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2))).toUpper();
        if (type.startsWith(QLatin1String("TIMESTAMP")))
            c.kind = ColumnKind::DateTime;
        else if (type.startsWith(QLatin1String("REAL")) || type.startsWith(QLatin1String("NUMERIC")) ||
                 type.startsWith(QLatin1String("INTEGER")))
            c.kind = ColumnKind::Number;
        columns.push_back(c);
    }
    sqlite3_finalize(info);
    return columns;
}

// The array each column's values travel in, as the server reads it: texts, exact
// numbers or date-times, which the insert then fits to the column's own type (width,
// scale) exactly as it fits a literal written in a VALUES list.
QLatin1StringView ArrayType(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number:
        return QLatin1StringView("numeric[]");
    case ColumnKind::DateTime:
        return QLatin1StringView("timestamp[]");
    case ColumnKind::Text:
        break;
    }
    return QLatin1StringView("text[]");
}

// Appends one stored value to `array` as an element of an array's text: NULL bare, any
// other value between double quotes with its backslashes and double quotes escaped, so
// that blanks, commas, braces and the word NULL arrive as written. A value whose
// storage class does not fit its column goes as its text, for the server to accept or
// refuse.
void AppendElement(QString& array, sqlite3_stmt* row, int i, ColumnKind kind)
{
    QString value;
    switch (sqlite3_column_type(row, i)) {
    case SQLITE_NULL:
        array += QLatin1StringView("NULL");
        return;
    case SQLITE_INTEGER:
        value = QString::number(sqlite3_column_int64(row, i));
        break;
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(row, i);
        if (kind == ColumnKind::DateTime) {
            const qint64 seconds = qRound64((number - kUnixEpochJulianDay) * 86400.0);
            value = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        } else {
            // The 15 significant digits the embedded driver shows: the digits the demo meant.
            value = QString::number(number, 'g', 15);
        }
        break;
    }
    default:
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, i)), sqlite3_column_bytes(row, i));
        break;
    }
    array += u'"';
    for (const QChar c : std::as_const(value)) {
        if (c == u'"' || c == u'\\')
            array += u'\\';
        array += c;
    }
    array += u'"';
}

// Copies a table a few thousand rows to a statement, each statement carrying one array
// per column and the server unnesting them into rows:
//     INSERT INTO T (A, B) SELECT * FROM unnest('{...}'::text[], '{...}'::numeric[])
// A VALUES list of the same rows makes the server parse and plan every value as an
// expression of its own, which took it four to five times as long as reading the
// arrays.
long long CopyTable(sqlite3* source, DbConnection& server, const QString& table)
{
    const std::vector<SourceColumn> columns = Columns(source, table);
    QStringList names;
    for (const SourceColumn& c : columns)
        names << c.name;
    const QString head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                         QStringLiteral(") SELECT * FROM unnest(");
    sqlite3_stmt* rows = nullptr;
    const QByteArray sql = (QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM \"") +
                            table + QStringLiteral("\" ORDER BY rowid"))
                               .toUtf8();
    if (sqlite3_prepare_v2(source, sql.constData(), -1, &rows, nullptr) != SQLITE_OK)
        throw std::runtime_error(table.toStdString() + ": " + sqlite3_errmsg(source));
    long long copied = 0;
    int pending = 0;
    qsizetype chars = 0;
    std::vector<QString> arrays(columns.size());
    const auto flush = [&] {
        if (pending == 0)
            return;
        QString statement = head;
        for (size_t c = 0; c < arrays.size(); ++c) {
            if (c > 0)
                statement += QStringLiteral(", ");
            arrays[c] += u'}';
            statement += SqlQuoted(arrays[c]) + QStringLiteral("::") + ArrayType(columns[c].kind);
            arrays[c].clear();
        }
        statement += u')';
        server.execute(statement);
        copied += pending;
        pending = 0;
        chars = 0;
    };
    try {
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            for (size_t c = 0; c < columns.size(); ++c) {
                QString& array = arrays[c];
                const qsizetype before = array.size();
                array += pending == 0 ? u'{' : u',';
                AppendElement(array, rows, int(c), columns[c].kind);
                chars += array.size() - before;
            }
            if (++pending == kRowsPerStatement || chars > kCharsPerStatement)
                flush();
        }
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(source));
        flush();
    } catch (const std::exception& e) {
        sqlite3_finalize(rows);
        throw std::runtime_error(table.toStdString() + ": " + e.what());
    }
    sqlite3_finalize(rows);
    return copied;
}
}  // namespace

void CreateServerSchema(DbConnection& server)
{
    const QString path = ServerScalar(server, QStringLiteral("SHOW search_path"));
    if (!path.simplified().remove(u' ').startsWith(QLatin1String("qx,pg_catalog")))
        throw std::runtime_error("the connect string must put the server functions first on the search path, "
                                 "before PostgreSQL's own: add ConnSettings={" +
                                 Schema::serverConnSettings(3000).toStdString() + "}");
    const QString tables = ServerScalar(server, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                         "WHERE table_schema IN ('public', 'qx')"));
    if (tables != u"0")
        throw std::runtime_error("the database already holds tables: the demo is made only in an empty database");
    // The tables go to the schema public; the views made with them call the server
    // functions, which take the place of PostgreSQL's own.
    server.execute(QStringLiteral("SET search_path = public, qx, pg_catalog"));
    DbTransaction t(server);
    for (const QString& statement : Schema::splitStatements(Schema::serverFunctions()))
        t.execute(statement);
    for (const QString& statement : Schema::splitStatements(Schema::serverDdl()))
        t.execute(statement);
    t.commit();
    server.execute(QStringLiteral("SET search_path = ") + path);
}

long long CopyRowsToServer(sqlite3* source, DbConnection& server)
{
    QStringList tables;
    {
        // In the order the DDL made them, so a row's parent is there before it.
        sqlite3_stmt* list = nullptr;
        sqlite3_prepare_v2(source,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY rowid",
                           -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
    }
    // The rows are plain values, typed by their columns: they need none of the server
    // functions, and with those first on the search path the server takes several times
    // as long to read each statement's values.
    const QString path = ServerScalar(server, QStringLiteral("SHOW search_path"));
    server.execute(QStringLiteral("SET search_path = public, pg_catalog"));
    long long rows = 0;
    {
        DbTransaction t(server);
        for (const QString& table : tables)
            rows += CopyTable(source, server, table);
        t.commit();
    }
    server.execute(QStringLiteral("SET search_path = ") + path);
    // Statistics of the tables copied, not of the whole database: the server's shared
    // catalogs are left alone, so another session making or dropping a database
    // meanwhile never waits for the copy nor the copy for it.
    server.execute(QStringLiteral("ANALYZE public.") + tables.join(QStringLiteral(", public.")));
    return rows;
}

long long DeliverPendingServerMail(DbConnection& server, const QDateTime& now)
{
    return server.execute(QStringLiteral("UPDATE GRLAEVML SET DATAEFE = TO_DATE(") +
                          SqlQuoted(now.toString(QStringLiteral("yyyyMMddHHmmss"))) +
                          QStringLiteral(", 'YYYYMMDDHH24MISS') WHERE DATAEFE IS NULL"));
}
