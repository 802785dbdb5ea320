#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <stdexcept>

void Schema::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

QStringList Schema::ddlFiles()
{
    QDir dir(QStringLiteral(QX_SCHEMA_DIR));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void Schema::exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(db, text.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string m = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(m);
    }
}

namespace {
Schema::Database openFile(const QString& path, int flags)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    Schema::Database db(handle);
    if (rc != SQLITE_OK)
        throw std::runtime_error(path.toStdString() + ": " + (handle ? sqlite3_errmsg(handle) : "cannot open"));
    sqlite3_busy_timeout(handle, 3000);
    return db;
}
}  // namespace

Schema::Database Schema::openDatabase(const QString& path, const QString& extensionPath)
{
    Database db = openFile(path, SQLITE_OPEN_READWRITE);
    // The rows written here (the demo's, a test's fixture) keep the declared keys, as
    // the program's own sessions must; an SQLite built without them says so here
    // instead of writing rows unchecked.
    int keysChecked = 0;
    if (sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_FKEY, 1, &keysChecked) != SQLITE_OK || keysChecked != 1)
        throw std::runtime_error(path.toStdString() + ": this SQLite does not check foreign keys");
    if (!extensionPath.isEmpty()) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* message = nullptr;
        if (sqlite3_load_extension(db.get(), QFile::encodeName(extensionPath).constData(), nullptr, &message) !=
            SQLITE_OK) {
            std::string m = message ? message : "cannot load extension";
            sqlite3_free(message);
            throw std::runtime_error(m);
        }
    }
    return db;
}

void Schema::createDatabase(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path + suffix) && !QFile::remove(path + suffix))
            throw std::runtime_error("cannot replace " + (path + suffix).toStdString());
    }
    Database db = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The journal mode is kept in the file, so every later connection uses it.
    exec(db.get(), QStringLiteral("PRAGMA journal_mode=WAL;"));
    // One transaction for all the DDL: one commit instead of one per table.
    exec(db.get(), QStringLiteral("BEGIN;"));
    for (const QString& file : ddlFiles()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        try {
            exec(db.get(), QString::fromUtf8(f.readAll()));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(file.toStdString() + ": " + e.what());
        }
    }
    exec(db.get(), QStringLiteral("COMMIT;"));
}

// StepAPI=1: the driver steps the statement as rows are fetched. With StepAPI=0 it builds
// the whole result at execute, so every statement costs as much as its whole result even
// when one row is read: "&Próximo" on 100,000 stock records took about 0.4 s a click
// against 5 ms stepping (qxbench navigation), and lookups and the first rows of ordered
// statements pay the same way. Whole-table reads pay a few per cent for stepping
// (qxbench read).
QString Schema::connectString(const QString& databasePath, const QString& extensionPath)
{
    return QStringLiteral("Driver=SQLite3;Database=%1;LoadExt=%2;JDConv=1;StepAPI=1;JournalMode=WAL;Timeout=3000;"
                          "NoCreat=1")
        .arg(databasePath, extensionPath);
}

// ---- a PostgreSQL server ------------------------------------------------------------

namespace {
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

// Where a line's comment begins, outside quoted text; -1 when it has none.
qsizetype commentStart(const QString& line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\'')
            quoted = !quoted;
        else if (!quoted && line[i] == u'-' && i + 1 < line.size() && line[i + 1] == u'-')
            return i;
    }
    return -1;
}

// Every text the schema declares compares byte by byte on the server, as on the file
// (BINARY, and RTRIM for the blank-padded keys), whatever collation the database was
// made with: a Brazilian server's default ("pt-BR") sorts "_X" and "a-1" before "A1"
// and would put them inside a range of codes up to "ZZZZ". A column's collation
// decides a comparison with a literal, a function of literals or a column of the
// default one, so the columns carry it and the expressions over them inherit it.
QString translateLine(QString code)
{
    static const QRegularExpression key(QStringLiteral("\\bVARCHAR\\s*\\((\\d+)\\)\\s+COLLATE\\s+RTRIM\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression collate(QStringLiteral("\\bCOLLATE\\s+RTRIM\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A text column's type: one not followed by a collation of its own, nor the type of
    // a CAST (whose COLLATE, if any, follows its closing parenthesis).
    static const QRegularExpression text(
        QStringLiteral("(\\bAS\\s+)?\\b(VARCHAR\\s*\\(\\s*\\d+\\s*\\)|TEXT\\b)(?!\\s*COLLATE\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression timestamp(QStringLiteral("\\bTIMESTAMP\\s+REAL\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression number(QStringLiteral("\\bREAL\\s*\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The server computes its generated columns as a row is written; SQLite, as it is read.
    static const QRegularExpression generated(QStringLiteral("\\)\\s*VIRTUAL\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clock(QStringLiteral("\\bjulianday\\s*\\(\\s*'now'\\s*,\\s*'localtime'\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression untranslated(
        QStringLiteral("\\bREAL\\b|\\bCOLLATE\\b(?!\\s+\"C\")|\\bVIRTUAL\\b|\\b(julianday|strftime|datetime|date|time|printf|ifnull|group_concat)\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    code.replace(key, QStringLiteral("CHAR(\\1) COLLATE \"C\""));
    QString typed;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = text.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        typed += QStringView(code).mid(from, m.capturedEnd() - from);
        if (m.capturedLength(1) == 0)
            typed += QStringLiteral(" COLLATE \"C\"");
        from = m.capturedEnd();
    }
    typed += QStringView(code).mid(from);
    code = typed;
    code.replace(collate, QStringLiteral("COLLATE \"C\""));
    code.replace(timestamp, QStringLiteral("TIMESTAMP(0)"));
    code.replace(number, QStringLiteral("NUMERIC(\\1,\\2)"));
    code.replace(clock, QStringLiteral("LOCALTIMESTAMP(0)"));
    code.replace(generated, QStringLiteral(") STORED"));
    const QRegularExpressionMatch left = untranslated.match(code);
    if (left.hasMatch())
        throw std::runtime_error("no server form for \"" + left.captured().toStdString() + "\"");
    return code;
}
}  // namespace

QString Schema::serverDdl(const QStringList& files)
{
    QString out;
    for (const QString& file : files) {
        const QStringList lines = readText(file).split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            const QString& line = lines[n];
            const qsizetype comment = commentStart(line);
            try {
                out += translateLine(comment < 0 ? line : line.left(comment));
            } catch (const std::runtime_error& e) {
                throw std::runtime_error(QFileInfo(file).fileName().toStdString() + ":" + std::to_string(n + 1) + ": " +
                                         e.what());
            }
            if (comment >= 0)
                out += line.mid(comment);
            out += u'\n';
        }
    }
    return out;
}

QString Schema::serverFunctions() { return readText(QStringLiteral(QX_SERVER_SQL_DIR "/functions.sql")); }

QStringList Schema::splitStatements(const QString& sql)
{
    QStringList statements;
    QString current;
    bool meaningful = false;  // the statement holds more than blanks and comments
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const auto take = [&](qsizetype end) {
        current += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            take(end < 0 ? n : end);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            take(end < 0 ? n : end + 2);
        } else if (c == u'\'' || c == u'"') {
            // A doubled quote inside is two quoted runs side by side: the same text.
            const qsizetype end = sql.indexOf(c, i + 1);
            take(end < 0 ? n : end + 1);
            meaningful = true;
        } else if (c == u'$') {
            static const QRegularExpression tag(QStringLiteral("\\G\\$[A-Za-z_]*\\$"));
            const QRegularExpressionMatch m = tag.match(sql, i);
            if (m.hasMatch()) {
                const qsizetype end = sql.indexOf(m.captured(), i + m.capturedLength());
                take(end < 0 ? n : end + m.capturedLength());
            } else {
                take(i + 1);
            }
            meaningful = true;
        } else if (c == u';') {
            if (meaningful)
                statements << current.trimmed();
            current.clear();
            meaningful = false;
            ++i;
        } else {
            if (!c.isSpace())
                meaningful = true;
            take(i + 1);
        }
    }
    if (meaningful)
        statements << current.trimmed();
    return statements;
}

QString Schema::serverConnSettings(int lockTimeoutMs)
{
    return QStringLiteral("SET search_path=qx,pg_catalog,public;SET lock_timeout=%1").arg(lockTimeoutMs);
}

QString Schema::serverConnectString(const QString& server, int port, const QString& database, const QString& user,
                                    const QString& connSettings)
{
    return QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=%2;Database=%3;Username=%4;"
                          "ConnSettings={%5}")
        .arg(server)
        .arg(port)
        .arg(database, user, connSettings);
}
