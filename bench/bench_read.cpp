// Reading 100,000 rows of ten mixed columns: SQLite's own API, a bare ODBC loop over
// the same driver (bound arrays, values only touched), and the session with its row
// handling (texts made strings, numbers and date-times read by column).
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "platform/DbSession.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// The order of the columns below matters: viaSqlite reads positions 0 to 4 as texts and 5 to 9 as
// numbers, while viaSession looks them up by name.
constexpr int kRows = 100000;
const char* kSelect =
    "SELECT CODIGO, DESCRICAO, UNIDADE, FAMILIA, DATA, QTDE, CUSTO, VALOR, SEQ, ALTERADO FROM BENCH";
// Computed texts: a server's driver describes each by its longest possible size.
const char* kComputed = "SELECT CODIGO || ' ' || DESCRICAO AS ITEM, TRIM(FAMILIA) || '/' || UNIDADE AS GRUPO, QTDE "
                        "FROM BENCH";
// The table on the server, in the types the program's schema gives such columns.
const char* kServerTable =
    "CREATE TABLE BENCH (CODIGO CHAR(16) NOT NULL, DESCRICAO VARCHAR(55) NOT NULL, UNIDADE CHAR(2) NOT NULL,"
    " FAMILIA CHAR(10) NOT NULL, DATA CHAR(8) NOT NULL, QTDE NUMERIC(15,3) NOT NULL, CUSTO NUMERIC(15,3) NOT NULL,"
    " VALOR NUMERIC(17,2) NOT NULL, SEQ INTEGER NOT NULL, ALTERADO TIMESTAMP(0) NOT NULL)";

// The result is the plain file path and not a connect string, because viaSqlite opens the file
// directly and run builds several connect strings from it.
QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("read.db"));
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // The script ends with BEGIN, so the inserts share one transaction instead of committing
    // 100,000 times. The type name TIMESTAMP REAL contains REAL, which gives the column SQLite's
    // floating-point storage.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL;"
                 "CREATE TABLE BENCH (CODIGO VARCHAR(16) COLLATE RTRIM NOT NULL, DESCRICAO VARCHAR(55) NOT NULL,"
                 " UNIDADE VARCHAR(2) NOT NULL, FAMILIA VARCHAR(10) NOT NULL, DATA VARCHAR(8) NOT NULL,"
                 " QTDE REAL NOT NULL, CUSTO REAL NOT NULL, VALOR REAL NOT NULL, SEQ INTEGER NOT NULL,"
                 " ALTERADO TIMESTAMP REAL NOT NULL);"
                 "BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO BENCH VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr);
    char code[32], desc[80], fam[16], date[16];
    for (int i = 0; i < kRows; ++i) {
        // The code is padded to 16 characters, so IT1000000 gets seven blanks. The temporary
        // string lasts until snprintf returns, which keeps its pointer valid.
        std::snprintf(code, sizeof code, "%-16s", (std::string("IT") + std::to_string(1000000 + i)).c_str());
        std::snprintf(desc, sizeof desc, "Componente usinado em aço inox série %d", i % 977);
        std::snprintf(fam, sizeof fam, "FAM%03d", i % 300);
        // Days stop at 28, so each month gets valid dates. Row 13 gives "20240214".
        std::snprintf(date, sizeof date, "2024%02d%02d", 1 + i % 12, 1 + i % 28);
        sqlite3_bind_text(ins, 1, code, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, desc, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 3, i % 2 ? "PC" : "KG", -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 4, fam, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, date, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 6, i * 0.25);
        sqlite3_bind_double(ins, 7, 10.5 + i % 100);
        sqlite3_bind_double(ins, 8, i * 1.75);
        sqlite3_bind_int(ins, 9, i);
        // The date-time is stored as a day number, which the connect strings' JDConv=1 goes with.
        // Rows lie a hundredth of a day apart, 14 minutes 24 seconds, so the table spans 1,000
        // days.
        sqlite3_bind_double(ins, 10, 2460000.5 + i / 100.0);
        sqlite3_step(ins);
        // The statement must be reset before it can be bound again. Old bindings survive the
        // reset, but all ten are replaced on each pass.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

long long viaSqlite(const QString& path)
{
    sqlite3* db = nullptr;
    // Opening and preparing fall inside the measured time here, as opening the connection does in
    // viaSession.
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr);
    long long rows = 0, touched = 0;
    double sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 5; ++c)
            touched += sqlite3_column_bytes(st, c);
        for (int c = 5; c < 10; ++c)
            sum += sqlite3_column_double(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Using both totals keeps the compiler from dropping the reads as unused. With the generated
    // rows neither total is zero, so nothing is printed.
    if (touched == 0 && sum == 0)
        std::printf("?");
    return rows;
}

long long viaSession(const QString& connect)
{
    DbConnection db;
    db.open(connect);
    DbReader r = db.read(QString::fromLatin1(kSelect));
    // The names are resolved once before the loop, so the time per row holds no lookup by name.
    const int code = r.col(u"CODIGO"), desc = r.col(u"DESCRICAO"), unit = r.col(u"UNIDADE"), fam = r.col(u"FAMILIA"),
              date = r.col(u"DATA"), qty = r.col(u"QTDE"), cost = r.col(u"CUSTO"), value = r.col(u"VALOR"),
              seq = r.col(u"SEQ"), when = r.col(u"ALTERADO");
    long long rows = 0, touched = 0;
    double sum = 0;
    // The reader already stands on the first row after read, so the end is tested before anything
    // is fetched and an empty result gives 0.
    for (; !r.eof(); r.moveNext(), ++rows) {
        touched += r.text(code).size() + r.text(desc).size() + r.text(unit).size() + r.text(fam).size() +
                   r.text(date).size();
        sum += r.number(qty) + r.number(cost) + r.number(value) + r.number(seq);
        // Taking the day out of the value makes the session really convert the date-time.
        touched += r.dateTime(when).date().day();
    }
    if (touched == 0 && sum == 0)
        std::printf("?");
    return rows;
}

long long computedViaSession(const QString& connect)
{
    DbConnection db;
    db.open(connect);
    DbReader r = db.read(QString::fromLatin1(kComputed));
    long long rows = 0, touched = 0;
    double sum = 0;
    for (; !r.eof(); r.moveNext(), ++rows) {
        // The computed query is read by position: two texts, then the quantity. Reordering
        // kComputed means changing these indexes.
        touched += r.text(0).size() + r.text(1).size();
        sum += r.number(2);
    }
    if (touched == 0 && sum == 0)
        std::printf("?");
    return rows;
}

// The session against the bare loop on one connect string: the ten columns, then the
// computed texts.
void compareReads(const QString& connect)
{
    Bench::compareWithBare(
        "session read, ten columns", "bare ODBC loop, ten columns",
        [&] { return Bench::BareOdbcRead(connect, {QString::fromLatin1(kSelect)}); }, [&] { return viaSession(connect); });
    Bench::compareWithBare(
        "session read, computed texts", "bare ODBC loop, computed texts",
        [&] { return Bench::BareOdbcRead(connect, {QString::fromLatin1(kComputed)}); },
        [&] { return computedViaSession(connect); });
}

void run()
{
    const QString path = makeDatabase();
    // On a server the table is copied over from the SQLite file, and the comparisons with SQLite's
    // own API and the StepAPI settings are left out, as they concern the local file.
    if (Bench::onServer()) {
        compareReads(Bench::copyToServer(path, QString::fromLatin1(kServerTable)));
        return;
    }
    long long rows = 0;
    // Each layer is measured against the one beneath it: this time is the base for the bare loop,
    // and the bare loop's time is the base for the session.
    const double engine = Bench::time([&] { rows = viaSqlite(path); });
    Bench::report("SQLite C API", engine, rows, 0);
    for (const char* step : {"0", "1"}) {
        // Both values go into one arg call, which replaces the two markers in a single pass. With
        // chained calls, a path containing %2 would be altered by the second one.
        const QString connect = QStringLiteral("Driver=SQLite3;Database=%1;JDConv=1;StepAPI=%2;JournalMode=WAL;Timeout=3000")
                                    .arg(path, QLatin1String(step));
        std::printf(" StepAPI=%s\n", step);
        const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(connect, {QString::fromLatin1(kSelect)}); });
        Bench::report("bare ODBC loop (vs engine)", bare, rows, engine);
        const double session = Bench::time([&] { rows = viaSession(connect); });
        Bench::report("session (vs bare ODBC)", session, rows, bare);
    }
    // The paired comparison, including the computed texts, runs with StepAPI=1 alone.
    compareReads(QStringLiteral("Driver=SQLite3;Database=%1;JDConv=1;StepAPI=1;JournalMode=WAL;Timeout=3000").arg(path));
}

Bench::Registrar reg("read", run);

}  // namespace
