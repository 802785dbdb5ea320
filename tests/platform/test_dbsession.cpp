// The session against the real drivers: reads in blocks, writes in transactions, and
// the driver's errors mapped onto the program's conventions. SessionTest holds what
// SQLite's driver alone does (its two ways of stepping, day numbers, a read-only file,
// OR ROLLBACK); SessionOnTheDatabase what either database must do alike.
#include "common/DbNumbers.h"
#include "common/ui/ErrorBox.h"
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "platform/DbSessionSeam.h"
#include "tests/support/Boxes.h"
#include "tests/support/LocalZone.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <locale.h>
#include <sqlite3.h>

namespace {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (TestServer::active())
            GTEST_SKIP() << "the embedded driver's own behaviour, tested on it alone";
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("t.db"));
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        const char* ddl =
            "PRAGMA journal_mode=WAL;"
            "CREATE TABLE ITEM (CODIGO VARCHAR(16) COLLATE RTRIM NOT NULL PRIMARY KEY,"
            " DESCRICAO VARCHAR(60) NOT NULL DEFAULT '', QTDE REAL NOT NULL DEFAULT 0,"
            " ALTERADO TIMESTAMP, OBS TEXT);"
            "CREATE TABLE FAMILIA (CODIGO VARCHAR(4) COLLATE RTRIM NOT NULL PRIMARY KEY);"
            "CREATE TABLE MEMBRO (FAMILIA VARCHAR(4) COLLATE RTRIM NOT NULL REFERENCES FAMILIA(CODIGO));"
            "INSERT INTO FAMILIA VALUES ('F1  ');"
            "INSERT INTO MEMBRO VALUES ('F1  ');";
        ASSERT_EQ(sqlite3_exec(db, ddl, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // No FKSupport: the session itself makes the file check its foreign keys, as it
        // must for a connection file that does not ask for it.
        connect = QStringLiteral("Driver=SQLite3;Database=%1;JDConv=1;StepAPI=1;JournalMode=WAL;Timeout=200")
                      .arg(path);
        session.open(connect);
    }

    QString scalar(const QString& sql)
    {
        DbReader r = session.read(sql);
        return r.eof() ? QStringLiteral("<none>") : r.text(0);
    }

    QTemporaryDir dir;
    QString path;
    QString connect;
    DbConnection session;
};

TEST_F(SessionTest, EmptyResultIsNoErrorAndMovingPastItIsNoCurrentRecord)
{
    DbReader r = session.read(QStringLiteral("SELECT CODIGO FROM ITEM WHERE CODIGO = 'NADA'"));
    EXPECT_TRUE(r.eof());
    try {
        r.moveNext();
        FAIL() << "moving in an empty result must raise";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::NoCurrentRecord);
    }
}

TEST_F(SessionTest, ReadsManyRowsAcrossBlocksByNameWithTypesAndNulls)
{
    {
        DbTransaction t(session);
        for (int i = 0; i < 2500; ++i)
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, QTDE, ALTERADO) VALUES "
                                     "('%1', 'Peça ação nº %2', %3, julianday('2024-02-29 13:45:10') + %2)")
                          .arg(QStringLiteral("IT%1").arg(i, 5, 10, QLatin1Char('0')), QString::number(i),
                               QString::number(i * 1.5)));
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE) VALUES ('ZNULL', 0)"));
        t.commit();
    }
    DbReader r = session.read(QStringLiteral("SELECT codigo, Descricao, QTDE, ALTERADO, QTDE * 2 AS DOBRO FROM ITEM ORDER BY CODIGO"));
    const int code = r.col(u"CODIGO"), desc = r.col(u"descricao"), qty = r.col(u"Qtde"), when = r.col(u"alterado"),
              twice = r.col(u"DOBRO");
    int n = 0;
    for (; !r.eof() && r.text(code) != u"ZNULL"; r.moveNext(), ++n) {
        ASSERT_EQ(r.text(code), QStringLiteral("IT%1").arg(n, 5, 10, QLatin1Char('0')).leftJustified(5));
        ASSERT_EQ(r.text(desc), QStringLiteral("Peça ação nº %1").arg(n));
        ASSERT_DOUBLE_EQ(r.number(qty), n * 1.5);
        ASSERT_DOUBLE_EQ(r.number(twice), n * 3.0);
        ASSERT_EQ(r.dateTime(when), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)).addDays(n));
        // The text in place reads as the copied text, in every kind of column.
        for (int c : {code, desc, qty, when, twice})
            ASSERT_EQ(r.textView(c).toString(), r.text(c)) << "row " << n << " column " << c;
    }
    EXPECT_EQ(n, 2500);
    ASSERT_FALSE(r.eof());
    EXPECT_TRUE(r.isNull(when));
    EXPECT_FALSE(r.dateTime(when).isValid());
    EXPECT_FALSE(r.wallClock(when).isValid());
    EXPECT_EQ(r.text(desc), QString());
    EXPECT_TRUE(r.textView(desc).isEmpty());
    EXPECT_TRUE(r.textView(when).isEmpty());
    r.moveNext();
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.fieldIndex(u"NAOEXISTE"), -1);
    EXPECT_THROW(r.col(u"NAOEXISTE"), AppError);
}

TEST_F(SessionTest, PaddedKeysComeBackPaddedAndLongTextWhole)
{
    const QString longText = QString(5000, u'x') + QStringLiteral("ção");
    {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, OBS) VALUES ('AB              ', '%1')").arg(longText));
        t.commit();
    }
    DbReader r = session.read(QStringLiteral("SELECT CODIGO, OBS, CODIGO || '-' || OBS AS JUNTO FROM ITEM WHERE CODIGO = 'AB'"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text(u"CODIGO"), QStringLiteral("AB").leftJustified(16));
    EXPECT_EQ(r.text(u"OBS"), longText);
    EXPECT_EQ(r.text(u"JUNTO").size(), 16 + 1 + longText.size());
}

// The embedded database keeps whatever length a text has, whatever its column declares,
// and an ERP's rows may hold what no client wrote: such a value comes back whole on
// either driver setting, inside the first block, inside a later one, and on statements
// read one row at a time.
TEST_F(SessionTest, TextsLongerThanTheirDeclaredWidthComeBackWhole)
{
    const auto longValue = [](int i) { return QStringLiteral("Descrição longa nº %1 ").arg(i).repeated(4); };
    const QList<int> longRows{0, 3, 700, 1499};
    {
        DbTransaction t(session);
        for (int i = 0; i < 1500; ++i)
            t.execute(QStringLiteral("INSERT INTO FAMILIA (CODIGO) VALUES ('%1')")
                          .arg(longRows.contains(i) ? longValue(i) : QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))));
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, OBS) VALUES ('X1', 'obs')"));
        t.commit();
    }
    for (const char* step : {"0", "1"}) {
        DbConnection c;
        c.open(QString(connect).replace(QLatin1String("StepAPI=1"), QLatin1String("StepAPI=") + QLatin1String(step)));
        // Bound in blocks: the declared width is 4 characters.
        DbReader r = c.read(QStringLiteral("SELECT CODIGO, LENGTH(CODIGO) AS N FROM FAMILIA ORDER BY rowid"));
        int n = 0;
        for (; !r.eof(); r.moveNext(), ++n) {
            const QString expected = n == 0 ? QStringLiteral("F1  ")
                                     : longRows.contains(n - 1) ? longValue(n - 1)
                                                                : QStringLiteral("%1").arg(n - 1, 4, 10, QLatin1Char('0'));
            ASSERT_EQ(r.text(0), expected) << "StepAPI=" << step << " row " << n;
            ASSERT_EQ(r.textView(0).toString(), expected) << "StepAPI=" << step << " row " << n;
            ASSERT_EQ(r.number(1), expected.size());
            ASSERT_EQ(r.rowNumber(), n + 1);
        }
        EXPECT_EQ(n, 1501) << step;

        // A text column of no declared width puts the statement in row-at-a-time reading.
        DbReader one = c.read(QStringLiteral("SELECT F.CODIGO, I.OBS FROM FAMILIA F, ITEM I WHERE F.rowid = 5"));
        ASSERT_FALSE(one.eof());
        EXPECT_EQ(one.text(0), longValue(3)) << step;
        EXPECT_EQ(one.text(1), QStringLiteral("obs"));
        EXPECT_EQ(one.textView(0).toString(), longValue(3)) << step;
        EXPECT_EQ(one.textView(1).toString(), QStringLiteral("obs"));
    }
}

// São Paulo's clock went from 23:59:59 on 3 November 2018 to 01:00 on the 4th: that
// midnight never happened there, yet a date of the 4th is stored as its midnight. It
// reads as that date and time from a date-time column, a day number and a text.
TEST_F(SessionTest, ADateWhoseMidnightTheLocalClockSkipsReadsAsItIs)
{
    const LocalZone zone("America/Sao_Paulo");
    ASSERT_FALSE(QDateTime(QDate(2018, 11, 4), QTime(0, 0)).isValid()) << "the zone has no gap at that midnight";

    {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, ALTERADO, OBS) VALUES "
                                 "('D1', julianday('2018-11-04'), '2018-11-04'),"
                                 "('D2', julianday('2018-11-04 00:30:15'), '2018-11-04 00:30:15'),"
                                 "('D3', julianday('2018-11-05 00:00:00'), '2018-11-05 00:00:00')"));
        t.commit();
    }
    DbReader r = session.read(QStringLiteral("SELECT CODIGO, ALTERADO, julianday(ALTERADO) AS DIA, "
                                             "CAST(OBS AS VARCHAR(19)) AS TEXTO FROM ITEM ORDER BY CODIGO"));
    const struct {
        QDate date;
        QTime time;
    } expected[] = {{QDate(2018, 11, 4), QTime(0, 0)}, {QDate(2018, 11, 4), QTime(0, 30, 15)}, {QDate(2018, 11, 5), QTime(0, 0)}};
    for (const auto& e : expected) {
        ASSERT_FALSE(r.eof());
        for (const char16_t* column : {u"ALTERADO", u"DIA", u"TEXTO"}) {
            const QDateTime read = r.dateTime(column);
            SCOPED_TRACE(QString::fromUtf16(column).toStdString() + " " + r.text(u"CODIGO").toStdString());
            ASSERT_TRUE(read.isValid());
            EXPECT_EQ(read.date(), e.date);
            EXPECT_EQ(read.time(), e.time);
            // The wall-clock parts, read without a time zone, are the same date and time.
            const DbReader::WallClock parts = r.wallClock(r.col(column));
            EXPECT_EQ(parts.date, e.date);
            EXPECT_EQ(parts.time, e.time);
            // The driver's fields of a date-time cell are the same date and time; a number
            // or a text gives none.
            DbReader::Stamp st;
            if (r.stamp(r.col(column), st)) {
                EXPECT_EQ(QDate(st.year, st.month, st.day), e.date);
                EXPECT_EQ(QTime(st.hour, st.minute, st.second, st.millisecond), e.time);
            }
            EXPECT_FALSE(std::u16string_view(column) == u"DIA" && r.stamp(r.col(column), st));
        }
        r.moveNext();
    }
    // In time order, the skipped midnight falls between the day before and the day after.
    EXPECT_LT(QDateTime(QDate(2018, 11, 3), QTime(23, 0)), session.read(QStringLiteral(
        "SELECT ALTERADO FROM ITEM WHERE CODIGO = 'D1'")).dateTime(0));
}

// A number read from a text cell: the plain forms a driver writes and the forms only
// the general reading takes give the same values, and a text that is no number is
// refused whichever way it would be read.
TEST_F(SessionTest, NumbersReadFromTextCells)
{
    const struct {
        const char* text;
        double value;
    } numbers[] = {{"12.5", 12.5},     {"  -3  ", -3},      {"-.5", -0.5},   {"1.", 1},
                   {"1E+05", 1e5},     {"2.5e-3", 0.0025},  {"+7", 7},       {"00012", 12},
                   {"0.1", 0.1},       {"", 0},             {"   ", 0},      {"123456789012.3456", 123456789012.3456}};
    for (const auto& n : numbers) {
        DbReader r = session.read(QStringLiteral("SELECT '%1' AS T").arg(QLatin1String(n.text)));
        EXPECT_DOUBLE_EQ(r.number(0), n.value) << n.text;
    }
    for (const char* text : {"1,5", "1e", "1..2", "1-2", "--1", "abc", "1 2", "12a"}) {
        DbReader r = session.read(QStringLiteral("SELECT '%1' AS T").arg(QLatin1String(text)));
        EXPECT_THROW(r.number(0), AppError) << text;
    }
}

TEST_F(SessionTest, CommittedWriteIsSeenByASecondConnection)
{
    DbTransaction t(session);
    EXPECT_EQ(t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE) VALUES ('A1', 2.5)")), 1);
    t.commit();
    EXPECT_FALSE(session.inTransaction());
    DbConnection other;
    other.open(connect);
    DbReader r = other.read(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'A1'"));
    ASSERT_FALSE(r.eof());
    EXPECT_DOUBLE_EQ(r.number(0), 2.5);
}

TEST_F(SessionTest, FailedWriteRollsBackEveryStatementAndTheNextWriteCommits)
{
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('P1')"));
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('P1')"));
        t.commit();
        FAIL() << "the duplicate key must fail";
    } catch (const AppError& e) {
        EXPECT_NE(e.number(), 0);
    }
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM")), QStringLiteral("0"));

    DbTransaction t(session);
    t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('P2')"));
    t.commit();
    DbConnection other;
    other.open(connect);
    DbReader r = other.read(QStringLiteral("SELECT COUNT(*) AS N FROM ITEM"));
    EXPECT_EQ(r.text(u"N"), QStringLiteral("1"));
}

// A commit the server refuses (here a deferred reference left dangling) rolls the
// whole transaction back, says why, and leaves the session ready for the next write.
TEST_F(SessionTest, ARefusedCommitRollsBackAndTheNextWriteCommits)
{
    session.execute(QStringLiteral("CREATE TABLE PEDIDO (N INTEGER PRIMARY KEY, FAMILIA VARCHAR(4) "
                                   "REFERENCES FAMILIA(CODIGO) DEFERRABLE INITIALLY DEFERRED)"));
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('C1')"));
        t.execute(QStringLiteral("INSERT INTO PEDIDO (N, FAMILIA) VALUES (1, 'NADA')"));
        t.commit();
        FAIL() << "the commit must be refused";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("FOREIGN KEY"))) << e.description().toStdString();
    }
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), QStringLiteral("0"));

    DbTransaction t(session);
    t.execute(QStringLiteral("INSERT INTO PEDIDO (N, FAMILIA) VALUES (2, 'F1')"));
    t.commit();
    DbConnection other;
    other.open(connect);
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")).text(0), QStringLiteral("1"));
}

// A statement that fails inside a transaction is what the user is told about, never
// the end of the transaction that follows it: not on a database made read-only, and not
// when the server gave the transaction up with the statement and there is nothing left
// to commit or roll back.
TEST_F(SessionTest, AFailedStatementIsReportedNotTheEndOfItsTransaction)
{
    {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('R1')"));
        t.commit();
    }
    session.execute(QStringLiteral("PRAGMA query_only = 1"));
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("UPDATE ITEM SET QTDE = 2 WHERE CODIGO = 'R1'"));
        t.commit();
        FAIL() << "a read-only database must refuse the write";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("readonly"))) << e.description().toStdString();
    }
    EXPECT_FALSE(session.inTransaction());
    session.execute(QStringLiteral("PRAGMA query_only = 0"));

    // OR ROLLBACK: the server ends the transaction itself when the statement fails.
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('R2')"));
        try {
            t.execute(QStringLiteral("INSERT OR ROLLBACK INTO ITEM (CODIGO) VALUES ('R1')"));
        } catch (const AppError&) {
            // A caller that goes on after a failed statement and commits.
        }
        t.commit();
        FAIL() << "nothing is left to commit";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("UNIQUE"))) << e.description().toStdString();
    }
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(TRIM(CODIGO)) FROM ITEM")), QStringLiteral("R1"));
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT OR ROLLBACK INTO ITEM (CODIGO) VALUES ('R1')"));
        FAIL();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.description().contains(QLatin1String("UNIQUE"))) << e.description().toStdString();
    }
    // The next writes of the run are transactions again: one left without its commit
    // changes nothing, the other commits normally.
    {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('R4')"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO = 'R4'")), QStringLiteral("0"));
    DbTransaction t(session);
    t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('R3')"));
    t.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(TRIM(CODIGO)) FROM ITEM")), QStringLiteral("R1,R3"));
}

TEST_F(SessionTest, RefusedDeleteTakesTheDeletePath)
{
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("DELETE FROM FAMILIA WHERE CODIGO = 'F1'"));
        t.commit();
        FAIL() << "a referenced row must not be deleted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::DeleteRefused);
        EXPECT_TRUE(e.isDeleteRefused());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FAMILIA")), QStringLiteral("1"));
}

TEST_F(SessionTest, OtherErrorsCarryTheDriversNumberTextAndSource)
{
    ActiveProgram = QStringLiteral("frmTeste");
    try {
        session.read(QStringLiteral("SELECT NAOEXISTE FROM ITEM"));
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::DriverError);
        EXPECT_EQ(e.driverCode(), 1);  // SQLite's generic error
        EXPECT_TRUE(e.description().contains(QLatin1String("no such column")));
        EXPECT_TRUE(e.source().contains(QLatin1String("HY000")));
        ScriptedBoxes boxes;
        const QString shown = ShowError(e, QStringLiteral("Erro obtendo item"));
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, shown);
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
        const QStringList lines = shown.split(u'\r');
        ASSERT_EQ(lines.size(), 6);  // five lines, each ended by CR
        EXPECT_EQ(lines[0], QStringLiteral("Error #  1"));
        EXPECT_EQ(lines[1], QStringLiteral("    ") + e.description());
        EXPECT_EQ(lines[2], QStringLiteral("    (Origem : ") + e.source() + QStringLiteral(")"));
        EXPECT_EQ(lines[3], QStringLiteral("  (Programa : frmTeste)"));
        EXPECT_EQ(lines[4], QStringLiteral("  Erro obtendo item "));
        EXPECT_TRUE(lines[5].isEmpty());
    }
}

// A full disk and a damaged file, met for real: SQLite's codes for them, 13 and 11, are
// the program's "type mismatch" and "division by zero", and must be neither. Each is the
// driver's error, its own code in the box beside the driver's text.
TEST_F(SessionTest, AFullOrDamagedFileIsTheDriversErrorWithItsOwnCode)
{
    // A file of a few pages, one of its table's pages then overwritten.
    const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(damaged.toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE T (A TEXT);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                               " INSERT INTO T SELECT hex(randomblob(100)) FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(3 * 4096);
        file.write(QByteArray(4096, '\xff'));
    }
    DbConnection onDamaged;
    onDamaged.open(QStringLiteral("Driver=SQLite3;Database=%1;NoCreat=1").arg(damaged));
    struct Case {
        const char* what;
        std::function<void()> step;
        int code;
        const char* text;
    } cases[] = {
        {"a write the full file cannot take",
         [this] {
             // SQLite keeps the limit at the file's size: the next page is refused.
             session.read(QStringLiteral("PRAGMA max_page_count = 1"));
             session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, OBS) VALUES ('G1', hex(randomblob(20000)))"));
         },
         13, "database or disk is full"},
        {"a read of the damaged file",
         [&onDamaged] {
             for (DbReader r = onDamaged.read(QStringLiteral("SELECT A FROM T")); !r.eof(); r.moveNext()) {
             }
         },
         11, "database disk image is malformed"},
    };
    ActiveProgram = QStringLiteral("frmTeste");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.step();
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrNo::DriverError);
            EXPECT_NE(e.number(), ErrNo::TypeMismatch);
            EXPECT_NE(e.number(), ErrNo::DivisionByZero);
            EXPECT_EQ(e.driverCode(), c.code);
            EXPECT_TRUE(e.description().contains(QLatin1String(c.text))) << e.description().toStdString();
            EXPECT_FALSE(e.isLock() || e.isDeleteRefused() || e.isConnectionLost() || e.isOpenRefused());
            EXPECT_TRUE(ErrorText(e, QString()).startsWith(QStringLiteral("Error #  %1\r    [SQLite]").arg(c.code)))
                << ErrorText(e, QString()).toStdString();
        }
    }
}

// The file's foreign keys are checked on every connection the program opens: one on
// which the setting does not hold (here an SQLite that passes over it, as one built
// without foreign keys does) is refused as it opens, never opened to let through a
// delete the keys forbid.
TEST_F(SessionTest, AConnectionWhoseForeignKeysStayOffIsRefusedAsItOpens)
{
    DbConnection unchecked;
    try {
        unchecked.open(connect + QStringLiteral(";LoadExt=") + TestPaths::noForeignKeysExtPath());
        ADD_FAILURE() << "opened";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isOpenRefused());
        EXPECT_EQ(e.cause(), DbCause::OpenRefused);
        EXPECT_FALSE(e.isDeleteRefused());
        EXPECT_TRUE(e.description().contains(QLatin1String("PRAGMA foreign_keys"))) << e.description().toStdString();
        EXPECT_TRUE(e.source().startsWith(QLatin1String("ODBC sqlite3odbc"))) << e.source().toStdString();
    }
    EXPECT_FALSE(unchecked.isOpen());
    // Only the session's own connection holds the file.
    unchecked.close();
    session.close();
    EXPECT_FALSE(IsOpenDatabaseFile(path));
    // The same file without it: the keys hold, and the family others reference stays.
    session.open(connect);
    EXPECT_EQ(scalar(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("1"));
    EXPECT_THROW(session.execute(QStringLiteral("DELETE FROM FAMILIA WHERE CODIGO = 'F1'")), AppError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FAMILIA")), QStringLiteral("1"));
}

TEST(ErrorBoxText, BlankContextGivesFourLines)
{
    ActiveProgram = QStringLiteral("frmX");
    const AppError e(3146, QStringLiteral("ODBC--call failed."), QStringLiteral("DAO.Database"));
    for (const QString& context : {QString(), QStringLiteral("   ")}) {
        const QString text = ErrorText(e, context);
        EXPECT_EQ(text, QStringLiteral("Error #  3146\r    ODBC--call failed.\r    (Origem : DAO.Database)\r"
                                       "  (Programa : frmX)\r"));
    }
}

// A refusal the user can act on is said first in the system's words; the number, the
// driver's text, the origin and the context follow as for any error. A lost connection
// is never read as a delete refused by related rows.
TEST(ErrorBoxText, ARefusalTheUserCanActOnHasItsPortugueseLineFirst)
{
    ActiveProgram = QStringLiteral("frmX");
    const QString origin = QStringLiteral("ODBC psqlodbcw.so ");
    struct Case {
        AppError error;
        QString firstLine;  // empty: the box begins with the number
        bool deleteRefused;
    } cases[] = {
        {AppError(3146, QStringLiteral("server closed the connection unexpectedly"), origin + QStringLiteral("08S01"),
                  QStringLiteral("08S01"), DbCause::ConnectionLost),
         kConnectionLostLine, false},
        {AppError(3146, QStringLiteral("terminating connection due to administrator command"),
                  origin + QStringLiteral("57P01"), QStringLiteral("57P01"), DbCause::ConnectionLost),
         kConnectionLostLine, false},
        {AppError(8, QStringLiteral("attempt to write a readonly database (8)"), QStringLiteral("ODBC sqlite3odbc.so HY000"),
                  QStringLiteral("HY000"), DbCause::ReadOnlyFile),
         kReadOnlyFileLine, false},
        {AppError(25006, QStringLiteral("cannot execute INSERT in a read-only transaction"),
                  origin + QStringLiteral("25006"), QStringLiteral("25006"), DbCause::ReadOnlyServer),
         kReadOnlyServerLine, false},
        {AppError(3146, QStringLiteral("could not connect to server: No such file or directory"),
                  origin + QStringLiteral("08001"), QStringLiteral("08001"), DbCause::ServerNotReached),
         kServerNotReachedLine, false},
        {AppError(3146, QStringLiteral("FATAL: password authentication failed for user \"qx\""),
                  origin + QStringLiteral("08001"), QStringLiteral("08001"), DbCause::LoginRefused),
         kLoginRefusedLine, false},
        {AppError(42501, QStringLiteral("permission denied for table GRLALOCK"), origin + QStringLiteral("42501"),
                  QStringLiteral("42501"), DbCause::PermissionDenied),
         kPermissionDeniedLine, false},
        {AppError(3146, QStringLiteral("ODBC--call failed."), QStringLiteral("DAO.Database")), QString(), true},
    };
    for (const Case& c : cases) {
        const QString text = ErrorText(c.error, QStringLiteral("Erro gravando item"));
        const QString rest = QStringLiteral("Error #  ") + QString::number(c.error.number()) + QStringLiteral("\r    ") +
                             c.error.description() + QStringLiteral("\r    (Origem : ") + c.error.source() +
                             QStringLiteral(")\r  (Programa : frmX)\r  Erro gravando item \r");
        EXPECT_EQ(text, c.firstLine.isEmpty() ? rest : c.firstLine + u'\r' + rest) << c.error.what();
        EXPECT_EQ(c.error.isDeleteRefused(), c.deleteRefused) << c.error.what();
        EXPECT_EQ(IsConnectionLostMessage(ErrorMessage(c.error)), c.firstLine == kConnectionLostLine);
    }
    EXPECT_EQ(kConnectionLostLine, QStringLiteral("A conexão com o Banco de Dados foi perdida. O programa será "
                                                  "encerrado e deverá ser iniciado novamente."));
}

TEST(DriverErrorMapping, StatesAndNativeCodes)
{
    struct Case {
        const char* state;
        int native;
        const char* message;
        bool sqlite;
        int expected;
    } cases[] = {
        {"HY000", 5, "database is locked", true, ErrNo::RecordLocked},
        {"HY000", 6, "database table is locked", true, ErrNo::RecordLocked},
        {"HY000", 517, "database is locked", true, ErrNo::RecordLocked},  // SQLITE_BUSY_SNAPSHOT
        {"HY000", 19, "FOREIGN KEY constraint failed", true, ErrNo::DeleteRefused},
        {"HYT00", 0, "timeout expired", false, ErrNo::RecordLocked},
        {"40001", 1205, "deadlock victim", false, ErrNo::RecordLocked},
        {"HY000", 54, "ORA-00054: resource busy", false, ErrNo::RecordLocked},
        {"23000", 2292, "ORA-02292: integrity constraint violated - child record found", false, ErrNo::DeleteRefused},
        {"23000", 547, "The DELETE statement conflicted with the REFERENCE constraint", false, ErrNo::DeleteRefused},
        {"23503", 7, "update or delete on table \"familia\" violates foreign key constraint", false,
         ErrNo::DeleteRefused},
        {"HY000", 787, "FOREIGN KEY constraint failed", true, ErrNo::DeleteRefused},  // SQLITE_CONSTRAINT_FOREIGNKEY
        {"42S22", 904, "ORA-00904: invalid identifier", false, ErrNo::DriverError},
        {"HY000", 1, "no such table", true, ErrNo::DriverError},
        {"08001", 0, "unable to connect", false, ErrNo::OdbcCallFailed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapDriverError(QString::fromLatin1(c.state), c.native, QString::fromLatin1(c.message), c.sqlite),
                  c.expected)
            << c.state << " " << c.native;
}

// The drivers number their errors in spaces of their own: a native code that is also
// one of the program's numbers (SQLite's 7 "out of memory", 11 a corrupt file, 13 a
// full disk; PostgreSQL's driver's 5 to 13 for its own refusals; anything another
// driver may give) is never taken for it. The error takes the path of any other error,
// and its box shows the driver's code, text and state.
TEST(DriverErrorMapping, ANativeCodeEqualToAProgramNumberKeepsItsOwnCause)
{
    const int programNumbers[] = {ErrNo::InvalidCall,     ErrNo::Overflow,          ErrNo::OutOfMemory,
                                  ErrNo::DivisionByZero,  ErrNo::TypeMismatch,      ErrNo::FileNotFound,
                                  ErrNo::PathFileAccess,  ErrNo::PathNotFound,      ErrNo::InvalidPropertyValue,
                                  ErrNo::SubscriptOutOfRange, ErrNo::PrinterError,  ErrNo::NoCurrentRecord,
                                  ErrNo::OdbcCallFailed,  ErrNo::DeleteRefused,     ErrNo::RecordLocked,
                                  ErrNo::ItemNotFound,    ErrNo::TextNotCarried,    3251,
                                  ErrNo::PrintCancelled};
    ActiveProgram = QStringLiteral("frmX");
    for (const bool sqlite : {true, false}) {
        const QString driver = sqlite ? QStringLiteral("sqlite3odbc.so") : QStringLiteral("psqlodbcw.so");
        for (const int native : programNumbers) {
            // SQLite's busy, locked and constraint codes, with their extended codes, are
            // the lock and the refused constraint on purpose.
            const int primary = native & 0xff;
            if (sqlite && (primary == 5 || primary == 6 || primary == 19))
                continue;
            SCOPED_TRACE(driver.toStdString() + " " + std::to_string(native));
            const QString text = QStringLiteral("[driver]refused (%1)").arg(native);
            const int number = MapDriverError(QStringLiteral("HY000"), native, text, sqlite);
            EXPECT_EQ(number, ErrNo::DriverError);
            const AppError e(number, text, QStringLiteral("ODBC ") + driver + QStringLiteral(" HY000"),
                             QStringLiteral("HY000"), DbCause::None, native);
            EXPECT_FALSE(e.isLock());
            EXPECT_FALSE(e.isDeleteRefused());
            EXPECT_FALSE(e.isTextRefused());
            EXPECT_EQ(e.driverCode(), native);
            EXPECT_EQ(ErrorText(e, QString()), QStringLiteral("Error #  %1\r    [driver]refused (%1)\r    (Origem : ODBC "
                                                              "%2 HY000)\r  (Programa : frmX)\r")
                                                   .arg(native)
                                                   .arg(driver));
        }
    }
}

TEST(SessionOpen, UnknownDriverRaisesAnErrorAndLeavesTheSessionClosed)
{
    DbConnection c;
    EXPECT_THROW(c.open(QStringLiteral("Driver=NaoExiste;Database=/tmp/x.db")), AppError);
    EXPECT_FALSE(c.isOpen());
}

// Debian registers PostgreSQL's ANSI driver beside the Unicode one; the ANSI one cannot
// hand back a text, so a connect string naming it is refused as it opens.
TEST(SessionOpen, PostgreSqlsAnsiDriverIsRefusedNamingTheDriverToUse)
{
    if (!TestServer::active())
        GTEST_SKIP() << "a driver of the server";
    const QString database = TestServer::createDatabase();
    QString ansi = TestServer::programConnectString(database);
    ASSERT_TRUE(ansi.contains(QLatin1String("{PostgreSQL Unicode}")));
    ansi.replace(QLatin1String("{PostgreSQL Unicode}"), QLatin1String("{PostgreSQL ANSI}"));
    DbConnection c;
    try {
        c.open(ansi);
        ADD_FAILURE() << "opened";
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("O driver ODBC \"PostgreSQL ANSI\" (psqlodbca.so) não é suportado. "
                                                  "Informe Driver={PostgreSQL Unicode} na string de conexão."));
        EXPECT_EQ(e.number(), ErrNo::OdbcCallFailed);
        // Refused as it opened, as any other refusal there.
        EXPECT_TRUE(e.isOpenRefused());
        EXPECT_FALSE(e.isDeleteRefused());
    }
    EXPECT_FALSE(c.isOpen());
    c.close();
    TestServer::dropDatabase(database);
}

// The driver takes every character of the Basic Multilingual Plane but NUL, and none
// beyond it; without a UTF-8 character type, nothing beyond ASCII.
TEST(CharactersTheDriverCarries, TheFirstOneItCannotIsNamedWhole)
{
    struct Case {
        QString sql;
        bool utf8;
        QString expected;
    };
    const QString emoji = QStringLiteral("\U0001F600");
    const QString fraktur = QStringLiteral("\U0001D504");
    const Case cases[] = {
        {QStringLiteral("UPDATE T SET A = 'Ação nº 5 – “€” Ω ħ 中 \uFFFD'"), true, QString()},
        {QStringLiteral("INSERT INTO T VALUES ('Oi ") + emoji + QStringLiteral(" fim')"), true, emoji},
        {QStringLiteral("SELECT '") + fraktur + QStringLiteral("' || 'Ω'"), true, fraktur},
        {QStringLiteral("SELECT 'a") + QChar(0xD800) + QStringLiteral("b'"), true, QStringLiteral("U+D800")},
        {QStringLiteral("SELECT 'a") + QChar(0xDC00) + QStringLiteral("'"), true, QStringLiteral("U+DC00")},
        {QStringLiteral("SELECT 'a") + QChar(u'\0') + QStringLiteral("b'"), true, QStringLiteral("U+0000")},
        {QStringLiteral("SELECT 'tab\tand\r\nbreaks'"), true, QString()},
        {QStringLiteral("SELECT 'plain ASCII'"), false, QString()},
        {QStringLiteral("SELECT 'Ação'"), false, QStringLiteral("ç")},
        {QStringLiteral("SELECT 'x") + emoji + QStringLiteral("'"), false, emoji},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(CharacterNotCarried(c.sql, c.utf8), c.expected);
    }
}

TEST_F(SessionTest, AStatementTheDriverCannotCarryIsRefusedAndTheTransactionGoesOn)
{
    DbTransaction t(session);
    t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('A1', 'antes')"));
    for (const QString& text : {QStringLiteral("Oi \U0001F600 fim"), QStringLiteral("\U0001D504")}) {
        try {
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('A2', '") + text +
                      QStringLiteral("')"));
            FAIL() << "a character beyond the basic plane must not reach the driver";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrNo::TextNotCarried);
            EXPECT_TRUE(e.isTextRefused());
            EXPECT_FALSE(e.isLock());
            EXPECT_EQ(e.description(), QStringLiteral("O caractere \"") + text.mid(text.indexOf(u' ') + 1, 2) +
                                           QStringLiteral("\" não pode ser enviado ao banco de dados."));
        }
    }
    EXPECT_THROW(session.read(QStringLiteral("SELECT * FROM ITEM WHERE DESCRICAO = '\U0001F600'")), AppError);
    t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('A3', 'depois')"));
    t.commit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GROUP_CONCAT(CODIGO || '=' || DESCRICAO) FROM "
                                    "(SELECT CODIGO, DESCRICAO FROM ITEM ORDER BY CODIGO)")),
              QStringLiteral("A1=antes,A3=depois"));
}

// The driver manager converts a statement to the character set of the thread's
// character type: in the "C" locale it would keep one byte of each character, and
// "Ω" would be stored as a byte no reader can decode. The session opens with UTF-8.
TEST_F(SessionTest, OnAWorkstationWithoutAUtf8LocaleEveryCharacterIsStoredAsWritten)
{
    const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(0));
    ASSERT_NE(plain, locale_t(0));
    const locale_t before = uselocale(plain);
    const QString text = QStringLiteral("Ω € ºª ħ “nº” Ação 中");
    {
        DbConnection other;
        other.open(connect);
        DbTransaction t(other);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('U1', '") + text + QStringLiteral("')"));
        t.commit();
        EXPECT_EQ(other.read(QStringLiteral("SELECT DESCRICAO FROM ITEM WHERE CODIGO = 'U1'")).text(0), text);
    }
    // The session made a UTF-8 locale the thread's own; putting the test's locale back
    // drops it from use, and the session frees it (at its next opening on this thread,
    // or as the thread ends).
    uselocale(before);
    freelocale(plain);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HEX(DESCRICAO) FROM ITEM WHERE CODIGO = 'U1'")),
              QString::fromLatin1(text.toUtf8().toHex().toUpper()));
}

TEST_F(SessionTest, TheDatabasesOwnFilesAreKnownWhileASessionHasThemOpen)
{
    EXPECT_EQ(QFileInfo(session.databaseFile()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
    for (const QString& name : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
                                path + QStringLiteral("-journal"), dir.path() + QStringLiteral("/../") +
                                    QFileInfo(dir.path()).fileName() + QStringLiteral("/t.db")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(IsOpenDatabaseFile(name));
    }
    for (const QString& name : {dir.filePath(QStringLiteral("t.db.txt")), dir.filePath(QStringLiteral("outro.db")),
                                dir.path(), QString()})
        EXPECT_FALSE(IsOpenDatabaseFile(name)) << name.toStdString();
    session.close();
    EXPECT_FALSE(IsOpenDatabaseFile(path));
}

}  // namespace

// ---------------------------------------------------------------------------------
// The same session on the database the suite runs on: the embedded file through
// SQLite's driver, or the server through PostgreSQL's (tests/support/TestServer.h).
// Each test gets empty tables of its own, made in the database's own words (the
// session reads what either holds; how each stores a date or a decimal is the
// database's).
namespace {

class SessionOnTheDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (server()) {
            // An empty database of the test's own, with the program's connection
            // settings (among them a short wait for a lock).
            database = TestServer::createDatabase(false);
            connect = TestServer::programConnectString(database);
        } else {
            ASSERT_TRUE(dir.isValid());
            // An empty file is an empty database: no connection of the program makes one.
            ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("t.db"))).open(QIODevice::WriteOnly));
            connect = QStringLiteral("Driver=SQLite3;Database=%1;JDConv=1;StepAPI=1;JournalMode=WAL;Timeout=200")
                          .arg(dir.filePath(QStringLiteral("t.db")));
        }
        // Codes are the ERP's CHAR columns; amounts and quantities its exact decimals
        // (binary doubles on the embedded file, which holds any number as one). On the
        // server the table is made where a fixture makes its tables.
        {
            DbConnection ddl;
            ddl.open(server() ? TestServer::fixtureConnectString(database) : connect);
            ddl.execute(QStringLiteral("CREATE TABLE ITEM (CODIGO CHAR(16) %1 NOT NULL PRIMARY KEY,"
                                       " DESCRICAO VARCHAR(60), QTDE NUMERIC(15,3), VALOR NUMERIC(17,2),"
                                       " SALDO NUMERIC(18,3), ALTERADO TIMESTAMP, OBS TEXT)")
                            .arg(server() ? QString() : QStringLiteral("COLLATE RTRIM")));
        }
        session.open(connect);
    }

    void TearDown() override
    {
        session.close();
        if (!database.isEmpty())
            TestServer::dropDatabase(database);
    }

    static bool server() { return TestServer::active(); }

    // A date and time as the database writes one in a statement.
    static QString timestamp(const QString& iso)
    {
        return server() ? QStringLiteral("TIMESTAMP '%1'").arg(iso) : QStringLiteral("julianday('%1')").arg(iso);
    }

    QString scalar(const QString& sql)
    {
        DbReader r = session.read(sql);
        return r.eof() ? QStringLiteral("<none>") : r.text(0);
    }

    // The server's cursors open on any connection; the file has none ("-").
    QString openCursors()
    {
        return server() ? scalar(QStringLiteral("SELECT COUNT(*) FROM pg_cursors")) : QStringLiteral("-");
    }

    QTemporaryDir dir;
    QString database;
    QString connect;
    DbConnection session;
};

// Each kind of cell as the screens read it: a padded code keeps its blanks, a computed
// text and a long one come whole, an amount keeps every digit, NULL is empty, zero and
// invalid, a date-time its date and time.
TEST_F(SessionOnTheDatabase, EachKindOfCellReadsAlike)
{
    const QString longText = QString(5000, u'x') + QStringLiteral("ção");
    // Codes are written blank-padded, as the ERP writes them.
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, QTDE, VALOR, ALTERADO, OBS) VALUES "
                                   "('AB              ', 'Peça nº 1', 2.5, 1234567.8, %1, '%2')")
                        .arg(timestamp(QStringLiteral("2024-02-29 13:45:10")), longText));
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE, VALOR, SALDO) VALUES ('BIG             ', "
                                   "999999999999.999, 123456789012345.67, 12345678901234.567)"));
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE, VALOR, SALDO) VALUES ('NEG             ', "
                                   "-0.001, -0.5, -100)"));
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('NUL             ')"));

    const struct Case {
        const char* code;
        const char* expression;
        const char* text;  // as text() and textView() give it
        const char* exact; // DecimalAt's value; nullptr: not a number
        const char* embeddedText = nullptr;  // where the embedded file holds less
        const char* embeddedExact = nullptr;
    } cases[] = {
        {"AB", "CODIGO", "AB              ", nullptr},
        {"AB", "DESCRICAO", "Peça nº 1", nullptr},
        {"AB", "DESCRICAO || ' - ' || TRIM(CODIGO)", "Peça nº 1 - AB", nullptr},
        {"AB", "QTDE", "2.5", "2.5"},
        {"AB", "VALOR", "1234567.8", "1234567.8"},
        {"AB", "QTDE * 2", "5", "5", "5.0"},
        {"AB", "VALOR + QTDE", "1234570.3", "1234570.3"},
        // Beyond the 15 digits a binary double gives back: exact on the server only.
        {"BIG", "QTDE", "999999999999.999", "999999999999.999"},
        {"BIG", "VALOR", "123456789012345.67", "123456789012345.67", "123456789012346", "123456789012346"},
        {"BIG", "SALDO", "12345678901234.567", "12345678901234.567", "12345678901234.6", "12345678901234.6"},
        {"BIG", "'12345678901234.567'", "12345678901234.567", "12345678901234.567"},
        {"NEG", "QTDE", "-0.001", "-0.001"},
        {"NEG", "VALOR", "-0.5", "-0.5"},
        {"NEG", "SALDO", "-100", "-100"},
        {"NUL", "QTDE", "", "0"},
        {"NUL", "DESCRICAO", "", nullptr},
        {"NUL", "OBS", "", nullptr},
    };
    // What the checks that judge a value as its column gives it back are told.
    EXPECT_EQ(session.numberDigits(), server() ? DbConnection::kEveryDigit : 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.expression);
        DbReader r = session.read(QStringLiteral("SELECT %1 AS V FROM ITEM WHERE CODIGO = '%2'")
                                      .arg(QLatin1String(c.expression), QLatin1String(c.code)));
        ASSERT_FALSE(r.eof());
        const char* text = !server() && c.embeddedText ? c.embeddedText : c.text;
        EXPECT_EQ(r.text(0), QString::fromUtf8(text));
        EXPECT_EQ(r.textView(0).toString(), QString::fromUtf8(text));
        EXPECT_EQ(r.text(u"v"), QString::fromUtf8(text));
        EXPECT_EQ(r.isNull(0), std::string(c.code) == "NUL");
        if (c.exact) {
            const char* exact = !server() && c.embeddedExact ? c.embeddedExact : c.exact;
            EXPECT_EQ(DecimalAt(r, 0), *Decimal::fromCText(QString::fromLatin1(exact)));
        }
        r.moveNext();
        EXPECT_TRUE(r.eof());
    }

    DbReader r = session.read(QStringLiteral("SELECT ALTERADO, OBS, OBS || '!' AS MAIS FROM ITEM ORDER BY CODIGO"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.dateTime(0), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(r.text(0), QStringLiteral("2024-02-29 13:45:10"));
    EXPECT_EQ(r.wallClock(0).date, QDate(2024, 2, 29));
    DbReader::Stamp st;
    if (r.stamp(0, st)) {
        EXPECT_EQ(QDate(st.year, st.month, st.day), QDate(2024, 2, 29));
        EXPECT_EQ(QTime(st.hour, st.minute, st.second, st.millisecond), QTime(13, 45, 10));
    }
    EXPECT_EQ(r.text(1), longText);
    EXPECT_EQ(r.textView(2).toString(), longText + u'!');
    r.moveNext();  // BIG
    r.moveNext();  // NEG
    r.moveNext();  // NUL
    ASSERT_FALSE(r.eof());
    EXPECT_TRUE(r.isNull(0));
    EXPECT_FALSE(r.dateTime(0).isValid());
    EXPECT_FALSE(r.wallClock(0).isValid());
    EXPECT_FALSE(r.stamp(0, st));
    EXPECT_TRUE(r.text(0).isEmpty());
    EXPECT_TRUE(r.isNull(2));
}

// Many rows in blocks, where a computed text of unknown width now and then comes far
// longer than the rest: every value whole, in order, none lost or repeated at the
// edges of the blocks.
TEST_F(SessionOnTheDatabase, ManyRowsWithLongComputedTextsComeWholeAndInOrder)
{
    const auto longValue = [](int i) { return QStringLiteral("Descrição longa nº %1 ").arg(i).repeated(40); };
    const QList<int> longRows{0, 3, 300, 700, 701, 1499};
    {
        DbTransaction t(session);
        for (int i = 0; i < 1500; ++i)
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, QTDE, ALTERADO, OBS) VALUES "
                                     "('IT%1         ', 'Peça %2', %3, %4, '%5')")
                          .arg(i, 5, 10, QLatin1Char('0'))
                          .arg(i)
                          .arg(QStringLiteral("%1.%2").arg(i).arg(i % 1000, 3, 10, QLatin1Char('0')))
                          .arg(timestamp(QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(i * 3601).toString(
                              QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
                          .arg(longRows.contains(i) ? longValue(i) : QStringLiteral("curta %1").arg(i)));
        t.commit();
    }
    // Read at once, and as a long read (on the server a block at a time through a cursor).
    for (const bool longRead : {false, true}) {
        SCOPED_TRACE(longRead ? "readLong" : "read");
        const QString sql = QStringLiteral("SELECT CODIGO, TRIM(CODIGO) || ': ' || OBS AS TEXTO, QTDE, ALTERADO, "
                                           "DESCRICAO FROM ITEM ORDER BY CODIGO");
        DbReader r = longRead ? session.readLong(sql) : session.read(sql);
        int n = 0;
        for (; !r.eof(); r.moveNext(), ++n) {
            const QString code = QStringLiteral("IT%1").arg(n, 5, 10, QLatin1Char('0'));
            ASSERT_EQ(r.text(0), code.leftJustified(16)) << n;
            const QString obs = longRows.contains(n) ? longValue(n) : QStringLiteral("curta %1").arg(n);
            ASSERT_EQ(r.text(1), code + QStringLiteral(": ") + obs) << n;
            ASSERT_EQ(r.textView(1).toString(), code + QStringLiteral(": ") + obs) << n;
            ASSERT_EQ(DecimalAt(r, 2),
                      *Decimal::fromCText(QStringLiteral("%1.%2").arg(n).arg(n % 1000, 3, 10, QLatin1Char('0'))));
            ASSERT_EQ(r.dateTime(3), QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(n * 3601)) << n;
            ASSERT_EQ(r.text(4), QStringLiteral("Peça %1").arg(n));
            ASSERT_EQ(r.rowNumber(), n + 1);
        }
        EXPECT_EQ(n, 1500);
    }
}

// Texts of any script up to and past their column's width, in many rows across blocks:
// each comes back whole, as stored, whichever width its characters take on the way
// (one byte, two, three, four with a surrogate pair once read).
TEST_F(SessionOnTheDatabase, TextsOfAnyScriptComeWholeAtAndPastTheirWidth)
{
    // A character beyond the first 65,536 is one the program never sends; the ERP's
    // rows may hold it all the same, so the database writes it itself.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const auto smiles = [](int n) {
        return QStringList(n, server() ? QStringLiteral("CHR(128512)") : QStringLiteral("CHAR(128512)"))
            .join(QStringLiteral(" || "));
    };
    const struct {
        QString stored;  // as the statement writes it
        QString value;   // as it reads back
    } values[] = {
        {QStringLiteral("'Peça nº 1'"), QStringLiteral("Peça nº 1")},
        // The column's 60 characters, two bytes each in UTF-8, then three.
        {u'\'' + QStringLiteral("ÇÃÉ").repeated(20) + u'\'', QStringLiteral("ÇÃÉ").repeated(20)},
        {u'\'' + QString(u'\u20AC').repeated(60) + u'\'', QString(u'\u20AC').repeated(60)},
        // Four bytes and two wide characters each: half the column, and all of it.
        {smiles(30), smile.repeated(30)},
        {smiles(60), smile.repeated(60)},
        {u'\'' + QStringLiteral("a").repeated(59) + QStringLiteral("é'"), QStringLiteral("a").repeated(59) + u'é'},
        {QStringLiteral("NULL"), QString()},
        {QStringLiteral("'plain text'"), QStringLiteral("plain text")},
    };
    const int kinds = int(std::size(values));
    const int rows = 1200;
    {
        DbTransaction t(session);
        for (int i = 0; i < rows; ++i)
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('%1', %2)")
                          .arg(QStringLiteral("AÇÃO%1").arg(i, 5, 10, QLatin1Char('0')).leftJustified(16),
                               values[i % kinds].stored));
        t.commit();
    }
    for (const bool longRead : {false, true}) {
        SCOPED_TRACE(longRead ? "readLong" : "read");
        const QString sql =
            QStringLiteral("SELECT DESCRICAO, CODIGO, DESCRICAO || '|' AS MARCADA FROM ITEM ORDER BY CODIGO");
        DbReader r = longRead ? session.readLong(sql) : session.read(sql);
        int i = 0;
        for (; !r.eof(); r.moveNext(), ++i) {
            ASSERT_EQ(r.text(1), QStringLiteral("AÇÃO%1").arg(i, 5, 10, QLatin1Char('0')).leftJustified(16));
            const QString& value = values[i % kinds].value;
            ASSERT_EQ(r.text(0), value) << i;
            ASSERT_EQ(r.textView(0).toString(), value) << i;
            ASSERT_EQ(r.isNull(0), value.isNull()) << i;
            ASSERT_EQ(r.text(2), value.isNull() ? QString() : value + u'|') << i;
        }
        EXPECT_EQ(i, rows);
    }
}

// A workstation whose locale is not UTF-8 reads every character as stored, too: the
// session takes UTF-8 for its thread, and the texts a driver hands over narrow are
// decoded as such.
TEST_F(SessionOnTheDatabase, OnAWorkstationWithoutAUtf8LocaleEveryCharacterReadsAsStored)
{
    const QString text = QStringLiteral("Ω € ºª ħ “nº” Ação 中");
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('U1', '") + text +
                    QStringLiteral("')"));
    const locale_t plain = newlocale(LC_ALL_MASK, "C", locale_t(0));
    ASSERT_NE(plain, locale_t(0));
    const locale_t before = uselocale(plain);
    {
        DbConnection other;
        other.open(connect);
        DbReader r = other.read(QStringLiteral("SELECT DESCRICAO, CODIGO FROM ITEM WHERE CODIGO = 'U1'"));
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.text(0), text);
        EXPECT_EQ(r.text(1).trimmed(), QStringLiteral("U1"));
    }
    // As in SessionTest's case: the session's UTF-8 locale is the session's to free.
    uselocale(before);
    freelocale(plain);
}

// A long read on the one connection, while the program goes on using it: a read beside
// it, one that fails, a single write, a whole transaction, one rolled back, and a read
// left unfinished.
// The long read gives every row once and in order whatever ran meanwhile; every write
// is another user's to see as soon as it is done, as with no read open; and once the
// read is over (or dropped) the connection is as it was. On the server the rows come
// through a cursor, one at a time until a write takes the rest in.
TEST_F(SessionOnTheDatabase, ALongReadGivesEveryRowWhileTheConnectionReadsAndWrites)
{
    {
        DbTransaction t(session);
        for (int i = 0; i < 3000; ++i)
            // Codes written blank-padded, as the ERP writes them.
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, QTDE) VALUES ('%1', 'Peça %2', %2)")
                          .arg(QStringLiteral("R%1").arg(i, 5, 10, QLatin1Char('0')).leftJustified(16))
                          .arg(i));
        t.commit();
    }
    DbConnection other;
    other.open(connect);
    const auto othersSee = [&](const QString& sql) {
        DbReader r = other.read(sql);
        return r.eof() ? QStringLiteral("<none>") : r.text(0);
    };
    const QString all = QStringLiteral("SELECT CODIGO, DESCRICAO FROM ITEM WHERE CODIGO LIKE 'R%' ORDER BY CODIGO");
    const struct Step {
        int atRow;
        const char* what;
    } steps[] = {{10, "read"},         {20, "failing read"}, {30, "write"},      {700, "write"},
                 {1500, "transaction"}, {2200, "rolled back"},  {2500, "read"}, {2999, "write"}};
    int writes = 0;
    {
        DbReader r = session.readLong(all);
        int n = 0;
        size_t step = 0;
        for (; !r.eof(); r.moveNext(), ++n) {
            ASSERT_EQ(r.text(0), QStringLiteral("R%1").arg(n, 5, 10, QLatin1Char('0')).leftJustified(16)) << n;
            ASSERT_EQ(r.text(1), QStringLiteral("Peça %1").arg(n)) << n;
            if (step == std::size(steps) || steps[step].atRow != n)
                continue;
            const std::string what = steps[step++].what;
            SCOPED_TRACE(what + " at row " + std::to_string(n));
            if (what == "read") {
                // Among the first rows the cursor is open; once a write took the rest in,
                // it is not.
                EXPECT_EQ(openCursors(), !server() ? QStringLiteral("-") : writes ? QStringLiteral("0") : QStringLiteral("1"));
                EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM ITEM WHERE CODIGO = 'R00005'")),
                          QStringLiteral("Peça 5"));
            } else if (what == "failing read") {
                EXPECT_THROW(session.read(QStringLiteral("SELECT NO_SUCH_COLUMN FROM ITEM")), AppError);
            } else if (what == "write") {
                session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('W%1', 'escrita')")
                                    .arg(n, 5, 10, QLatin1Char('0')));
                EXPECT_EQ(othersSee(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%'")),
                          QString::number(++writes));
                EXPECT_EQ(openCursors(), server() ? QStringLiteral("0") : QStringLiteral("-"));
            } else if (what == "rolled back") {
                {
                    DbTransaction t(session);
                    t.execute(QStringLiteral("UPDATE ITEM SET QTDE = -2 WHERE CODIGO = 'R00001'"));
                }
                EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE QTDE = -2")), QStringLiteral("0"));
            } else {
                DbTransaction t(session);
                t.execute(QStringLiteral("UPDATE ITEM SET QTDE = -1 WHERE CODIGO = 'R00000'"));
                t.execute(QStringLiteral("DELETE FROM ITEM WHERE CODIGO = 'R00002'"));
                t.commit();
                EXPECT_EQ(othersSee(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO = 'R00002' OR QTDE = -1")),
                          QStringLiteral("1"));
            }
        }
        // Every row, each once.
        EXPECT_EQ(n, 3000);
        EXPECT_EQ(step, std::size(steps));
        EXPECT_FALSE(session.inTransaction());
    }
    // A long read dropped half way leaves no transaction behind: the next single write
    // is seen at once.
    {
        DbReader r = session.readLong(all);
        for (int n = 0; n < 50; ++n)
            r.moveNext();
        EXPECT_EQ(openCursors(), server() ? QStringLiteral("1") : QStringLiteral("-"));
    }
    EXPECT_EQ(openCursors(), server() ? QStringLiteral("0") : QStringLiteral("-"));
    // A long read whose last rows are in hand holds no cursor, and still gives every
    // row once, in order (R00002 is gone: each row after it is one further on).
    {
        DbReader r = session.readLong(all);
        int n = 0;
        for (; !r.eof(); r.moveNext(), ++n) {
            ASSERT_EQ(r.text(1), QStringLiteral("Peça %1").arg(n < 2 ? n : n + 1)) << n;
            if (n == 1000) {
                EXPECT_EQ(openCursors(), server() ? QStringLiteral("0") : QStringLiteral("-"));
            }
        }
        EXPECT_EQ(n, 2999);
        EXPECT_FALSE(session.inTransaction());
    }
    session.execute(QStringLiteral("DELETE FROM ITEM WHERE CODIGO LIKE 'W%'"));
    EXPECT_EQ(othersSee(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%'")), QStringLiteral("0"));
    // Inside a transaction, and for a statement a cursor cannot read, it is a read.
    {
        DbTransaction t(session);
        t.execute(QStringLiteral("UPDATE ITEM SET QTDE = 5 WHERE CODIGO = 'R00001'"));
        DbReader r = session.readLong(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'R00001'"));
        EXPECT_EQ(r.text(0), QStringLiteral("5"));
        EXPECT_EQ(openCursors(), server() ? QStringLiteral("0") : QStringLiteral("-"));
    }
    EXPECT_EQ(session.readLong(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'R00001'")).text(0),
              QStringLiteral("1"));
    EXPECT_THROW(session.readLong(QStringLiteral("SELECT NO_SUCH_COLUMN FROM ITEM")), AppError);
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('Z1')"));
    EXPECT_EQ(othersSee(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO = 'Z1'")), QStringLiteral("1"));
    // A read begun inside a transaction and read on after its commit, and another
    // after its rollback, still give every row.
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        DbReader r;
        {
            DbTransaction t(session);
            t.execute(QStringLiteral("UPDATE ITEM SET QTDE = 7 WHERE CODIGO = 'R00003'"));
            r = session.read(all);
            for (int n = 0; n < 10; ++n)
                r.moveNext();
            if (commit)
                t.commit();
        }
        // R00002 is gone: each row after it is one further on.
        int i = 10;
        for (; !r.eof(); r.moveNext(), ++i)
            ASSERT_EQ(r.text(1), QStringLiteral("Peça %1").arg(i < 2 ? i : i + 1)) << i;
        EXPECT_EQ(i, 2999);
    }
}

// A long read of many blocks (on the server: the first row, the screen's first rows, two
// full blocks and a short one). A write, a read beside it, or the read dropped at any of
// them leaves every row given once and in order, the write at once another user's to
// see, and no cursor or transaction behind; a write's taking in of the rest spans blocks.
TEST_F(SessionOnTheDatabase, ALongReadOfManyBlocksGivesEveryRowWhateverMeetsItOnTheWay)
{
    constexpr int kRows = 10000;
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, QTDE) "
                                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "SELECT 'R' || CAST(10000 + i AS VARCHAR(5)) || '          ', "
                                   "'Peça ' || CAST(i AS VARCHAR(5)), i FROM n")
                        .arg(kRows - 1));
    DbConnection other;
    other.open(connect);
    const QString all = QStringLiteral("SELECT CODIGO, DESCRICAO, QTDE FROM ITEM WHERE CODIGO LIKE 'R%' ORDER BY CODIGO");
    const struct Case {
        int atRow;
        const char* what;
    } cases[] = {{0, "write"}, {1, "write"}, {600, "write"}, {4700, "write"}, {9990, "write"},
                 {0, "read"},  {600, "read"},  {0, "drop"},    {513, "drop"},   {4700, "drop"}};
    int writes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at row " + std::to_string(c.atRow));
        {
            DbReader r = session.readLong(all);
            int n = 0;
            for (; !r.eof(); r.moveNext(), ++n) {
                ASSERT_EQ(r.text(0), QStringLiteral("R%1").arg(10000 + n).leftJustified(16)) << n;
                ASSERT_EQ(r.text(1), QStringLiteral("Peça %1").arg(n)) << n;
                ASSERT_EQ(r.number(2), double(n)) << n;
                if (n != c.atRow)
                    continue;
                if (qstrcmp(c.what, "write") == 0) {
                    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('W%1')").arg(++writes));
                    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%'")).text(0),
                              QString::number(writes));
                } else if (qstrcmp(c.what, "read") == 0) {
                    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM ITEM WHERE CODIGO = 'R19999'")),
                              QStringLiteral("Peça 9999"));
                } else {
                    break;
                }
            }
            EXPECT_EQ(n, qstrcmp(c.what, "drop") == 0 ? c.atRow : kRows);
        }
        EXPECT_EQ(openCursors(), server() ? QStringLiteral("0") : QStringLiteral("-"));
        EXPECT_FALSE(session.inTransaction());
        // The connection commits each write by itself again.
        session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('X%1')").arg(&c - cases));
        EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'X%'")).text(0),
                  QString::number(&c - cases + 1));
    }
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%'")).text(0),
              QString::number(writes));
}

// The server ends the connection half way through a long read: the rows in hand come in
// order, then the connection error at the next block, never a crash or a row twice.
TEST_F(SessionOnTheDatabase, ALongReadWhoseConnectionTheServerEndsStopsAtTheConnectionError)
{
    if (!server())
        GTEST_SKIP() << "the embedded file has no server to end a connection";
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) "
                                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
                                   "SELECT 'R' || CAST(10000 + i AS VARCHAR(5)), 'Peça ' || CAST(i AS VARCHAR(5)) FROM n"));
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    DbConnection other;
    other.open(connect);
    int n = 0;
    try {
        DbReader r = session.readLong(QStringLiteral("SELECT DESCRICAO FROM ITEM ORDER BY CODIGO"));
        for (; !r.eof(); r.moveNext(), ++n) {
            ASSERT_EQ(r.text(0), QStringLiteral("Peça %1").arg(n)) << n;
            if (n == 1) {
                other.read(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
                QThread::msleep(200);
            }
        }
        FAIL() << "the connection is gone";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString() << " " << e.description().toStdString();
    }
    EXPECT_LT(n, 20000);
    EXPECT_THROW(session.read(QStringLiteral("SELECT COUNT(*) FROM ITEM")), AppError);
}

// A statement of a long read that the server refuses at a row far on (a division by
// zero, "integer overflow" on the file), after the first rows were in hand: the error
// comes to the reader, and the connection goes on as with no read open, whether the
// reader is kept or dropped, or a write meets the refusal as it takes the rest in: a
// write commits at once for another user to see, a transaction commits, a read reads.
TEST_F(SessionOnTheDatabase, AServerErrorAtALaterRowOfALongReadLeavesTheConnectionAsItWas)
{
    constexpr int kRows = 10000;
    constexpr int kFailing = 6000;
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO, QTDE) "
                                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "SELECT 'R' || CAST(10000 + i AS VARCHAR(5)), 'Peça ' || CAST(i AS VARCHAR(5)), i "
                                   "FROM n")
                        .arg(kRows - 1));
    const QString failing = server() ? QStringLiteral("1 / (QTDE - %1)").arg(kFailing)
                                     : QStringLiteral("CASE WHEN QTDE = %1 THEN abs(-9223372036854775807 - 1) "
                                                      "ELSE 1 END")
                                           .arg(kFailing);
    const QString sql = QStringLiteral("SELECT CODIGO, %1 AS V FROM ITEM ORDER BY CODIGO").arg(failing);
    DbConnection other;
    other.open(connect);
    // What the server says the session's connection is doing: "idle" outside a
    // transaction ("-" on the file).
    const QString pid = server() ? scalar(QStringLiteral("SELECT pg_backend_pid()")) : QString();
    const auto sessionState = [&] {
        return server() ? other.read(QStringLiteral("SELECT state FROM pg_stat_activity WHERE pid = %1").arg(pid)).text(0)
                        : QStringLiteral("-");
    };
    int writes = 0;
    for (const char* way : {"reader kept", "reader dropped", "write at row 10"}) {
        SCOPED_TRACE(way);
        DbReader r;
        int n = 0;
        std::optional<AppError> failure;
        try {
            r = session.readLong(sql);
            for (; !r.eof(); r.moveNext(), ++n) {
                ASSERT_EQ(r.text(0).trimmed(), QStringLiteral("R%1").arg(10000 + n)) << n;
                if (n == 10 && qstrcmp(way, "write at row 10") == 0) {
                    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('W%1')").arg(++writes));
                    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%'")).text(0),
                              QString::number(writes));
                }
            }
        } catch (const AppError& e) {
            failure = e;
        }
        ASSERT_TRUE(failure.has_value()) << n;
        EXPECT_FALSE(failure->isConnectionLost());
        // The refusal came at a later block, after the first rows were in hand.
        EXPECT_GT(n, 10);
        EXPECT_LE(n, kFailing);
        if (qstrcmp(way, "reader dropped") == 0)
            r = DbReader();
        // No transaction is left open behind the reader, in use or given up.
        EXPECT_EQ(sessionState(), server() ? QStringLiteral("idle") : QStringLiteral("-"));
        EXPECT_FALSE(session.inTransaction());
        EXPECT_FALSE(session.isLost());
        // A write on the same connection is another user's to see at once.
        session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('W%1')").arg(++writes));
        EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%'")).text(0),
                  QString::number(writes));
        {
            DbTransaction t(session);
            t.execute(QStringLiteral("UPDATE ITEM SET QTDE = -1 WHERE CODIGO = 'R10001'"));
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('W%1')").arg(++writes));
            t.commit();
        }
        EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO LIKE 'W%' OR QTDE = -1")).text(0),
                  QString::number(writes + 1));
        EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM ITEM WHERE CODIGO = 'R19999'")),
                  QStringLiteral("Peça 9999"));
        EXPECT_EQ(openCursors(), server() ? QStringLiteral("0") : QStringLiteral("-"));
    }
}

// A connection found gone sends nothing more, a long read no more than any other step,
// and is not opened again behind the holder's back, even by a holder that asked for that
// after an idle spell: each step raises the loss at once.
TEST_F(SessionOnTheDatabase, ALostConnectionRefusesALongReadAsEveryOtherStep)
{
    if (!server())
        GTEST_SKIP() << "the embedded file has no server to end a connection";
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, DESCRICAO) VALUES ('R1', 'Peça 1')"));
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    DbConnection other;
    other.open(connect);
    other.read(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    // The server takes a moment to end it; a read meets the end.
    for (int i = 0; i < 100 && !session.isLost(); ++i) {
        try {
            session.read(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
        } catch (const AppError&) {
        }
        QThread::msleep(20);
    }
    ASSERT_TRUE(session.isLost());

    QStringList sent;
    DbSessionSeam::beforeStep([&sent](const QString& step) { sent << step; });
    const long long opened = StatementSeam::connectionsOpened();
    const QString all = QStringLiteral("SELECT DESCRICAO FROM ITEM ORDER BY CODIGO");
    const struct {
        const char* step;
        std::function<void()> run;
    } steps[] = {
        {"readLong", [&] { session.readLong(all); }},
        {"readLong after an idle spell",
         [&] {
             session.reopenIfEndedBeforeNextRead();
             session.readLong(all);
         }},
        {"readPresent", [&] { session.readPresent(all); }},
        {"read", [&] { session.read(all); }},
        {"execute", [&] { session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('R2')")); }},
        {"beginTrans", [&] { session.beginTrans(); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        try {
            s.run();
            ADD_FAILURE() << "the connection is gone";
        } catch (const AppError& e) {
            EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString() << " " << e.description().toStdString();
        }
        EXPECT_TRUE(session.isLost());
    }
    DbSessionSeam::beforeStep({});
    EXPECT_EQ(sent, QStringList());
    EXPECT_EQ(StatementSeam::connectionsOpened(), opened);
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM")).text(0), QStringLiteral("1"));
}

// A decimal longer than the cell its column is read into still comes whole, every
// digit of it, beside the short ones of the same block.
TEST_F(SessionOnTheDatabase, ADecimalLongerThanItsCellComesWhole)
{
    if (!server())
        GTEST_SKIP() << "the file gives a number this long back as a binary double";
    const QString digits = QStringLiteral("1234567890123456789012345678901234567890.123456789012345678");
    DbReader r = session.read(QStringLiteral("SELECT CAST(%1 AS NUMERIC) AS V, CAST(2.50 AS NUMERIC(15,3)) AS W "
                                             "UNION ALL SELECT CAST(-7 AS NUMERIC), CAST(%1 AS NUMERIC(70,18))")
                                  .arg(digits));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text(0), digits);
    EXPECT_EQ(r.textView(0).toString(), digits);
    EXPECT_EQ(r.text(1), QStringLiteral("2.5"));
    r.moveNext();
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text(0), QStringLiteral("-7"));
    EXPECT_EQ(r.textView(1).toString(), digits);
}

// A write made outside a transaction is there for everyone at once; one inside it only
// once committed; a failed one leaves nothing of any of its statements, and the next
// write commits normally.
TEST_F(SessionOnTheDatabase, TransactionsCommitWholeOrNotAtAll)
{
    DbConnection other;
    other.open(connect);
    EXPECT_EQ(session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('A0')")), 1);
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM")).text(0), QStringLiteral("1"));
    {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('A1')"));
        EXPECT_TRUE(session.inTransaction());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM")), QStringLiteral("2"));
        t.commit();
    }
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM")).text(0), QStringLiteral("2"));

    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('P1')"));
        t.execute(QStringLiteral("UPDATE ITEM SET QTDE = 7 WHERE CODIGO = 'A0'"));
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('A1')"));
        t.commit();
        FAIL() << "the duplicate key must fail";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::DeleteRefused);
    }
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO = 'P1' OR QTDE = 7")).text(0),
              QStringLiteral("0"));

    // A write left without its commit changes nothing.
    {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('P2')"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM")), QStringLiteral("2"));
    // Back in autocommit: the next single statement is seen at once.
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('A2')"));
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM")).text(0), QStringLiteral("3"));
}

// Another user's open write holds the row: the session's write meets the lock, alone or
// after a write of its own in the same transaction, which is the lock message and
// nothing of the transaction changed; once the other user is done, rolled back or
// committed, the same write goes through.
// A write the database refuses: every constraint and trigger is a refused write, and
// only a key another row holds (a primary key or a unique index, on an insert or an
// update) is a duplicate key, which a save tells the user as a record another user
// stored meanwhile. The rest take the save's error path, never that message.
TEST_F(SessionOnTheDatabase, OnlyAKeyAnotherRowHoldsIsADuplicateKey)
{
    {
        DbConnection ddl;
        ddl.open(server() ? TestServer::fixtureConnectString(database) : connect);
        for (const QString& sql :
             {QStringLiteral("CREATE TABLE PAI (ID INTEGER NOT NULL PRIMARY KEY)"),
              QStringLiteral("CREATE TABLE FILHO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL,"
                             " QTDE INTEGER CHECK (QTDE > 0), PAI INTEGER REFERENCES PAI (ID))"),
              QStringLiteral("CREATE UNIQUE INDEX FILHO_NOME ON FILHO (NOME)"),
              QStringLiteral("INSERT INTO PAI (ID) VALUES (1)"),
              QStringLiteral("INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (1, 'UM', 1, 1), (2, 'DOIS', 1, 1)")})
            ddl.execute(sql);
        // The ERP's own refusal, as its triggers give it on each database.
        if (server())
            ddl.execute(QStringLiteral(
                "CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                "IF NEW.QTDE = 99 THEN RAISE EXCEPTION 'quantidade recusada'; END IF; RETURN NEW; END $$;"
                "CREATE TRIGGER recusa BEFORE INSERT OR UPDATE ON FILHO FOR EACH ROW EXECUTE FUNCTION recusa()"));
        else
            ddl.execute(QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON FILHO WHEN NEW.QTDE = 99 "
                                       "BEGIN SELECT RAISE(ABORT, 'quantidade recusada'); END"));
    }
    const struct Case {
        const char* name;
        const char* sql;
        bool duplicate;
    } cases[] = {
        {"the primary key", "INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (1, 'NOVO', 1, 1)", true},
        {"a unique index", "INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (3, 'UM', 1, 1)", true},
        {"a unique index, by an update", "UPDATE FILHO SET NOME = 'UM' WHERE ID = 2", true},
        {"a check", "INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (3, 'TRES', 0, 1)", false},
        {"a column without NULL", "INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (3, NULL, 1, 1)", false},
        {"a missing reference", "INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (3, 'TRES', 1, 7)", false},
        {"a referenced row", "DELETE FROM PAI WHERE ID = 1", false},
        {"a trigger", "INSERT INTO FILHO (ID, NOME, QTDE, PAI) VALUES (3, 'TRES', 99, 1)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DbTransaction t(session);
            t.execute(QString::fromLatin1(c.sql));
            t.commit();
            ADD_FAILURE() << "the write must be refused";
        } catch (const AppError& e) {
            EXPECT_EQ(e.isDuplicateKey(), c.duplicate) << e.description().toStdString();
            EXPECT_FALSE(e.isLock());
            EXPECT_FALSE(e.isConnectionLost());
            // The server gives its triggers' refusals a state of their own, no constraint's.
            if (!server() || std::string(c.name) != "a trigger") {
                EXPECT_TRUE(e.isWriteRefused()) << e.description().toStdString();
            }
        }
        EXPECT_FALSE(session.inTransaction());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || '|' || SUM(ID) FROM FILHO")), QStringLiteral("2|3"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM FILHO WHERE ID = 2")), QStringLiteral("DOIS"));
    }
}

TEST_F(SessionOnTheDatabase, ARowAnotherUserHoldsIsTheLockMessage)
{
    if (server()) {
        ASSERT_NE(scalar(QStringLiteral("SELECT current_setting('lock_timeout')")), QStringLiteral("0"))
            << "the program's connect string must set a lock_timeout (ConnSettings), or a write waits for ever";
    }
    struct Case {
        const char* name;
        bool writesFirst;   // an insert of its own before the held row's update
        bool otherCommits;  // else the other user rolls back
        const char* held;   // the held row's quantity once the other user is done
    };
    const Case cases[] = {
        {"the write alone; the other user rolls back", false, false, "1"},
        {"after a write of its own; the other user commits", true, true, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.execute(QStringLiteral("DELETE FROM ITEM"));
        session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE) VALUES ('L1', 1)"));
        DbConnection other;
        other.open(connect);
        other.beginTrans();
        other.execute(QStringLiteral("UPDATE ITEM SET QTDE = 5 WHERE CODIGO = 'L1'"));

        ScriptedBoxes boxes;
        try {
            DbTransaction t(session);
            if (c.writesFirst)
                t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE) VALUES ('L0', 1)"));
            t.execute(QStringLiteral("UPDATE ITEM SET QTDE = 9 WHERE CODIGO = 'L1'"));
            t.commit();
            FAIL() << "the write must meet the lock";
        } catch (const AppError& e) {
            ASSERT_EQ(e.number(), ErrNo::RecordLocked) << e.description().toStdString();
            EXPECT_TRUE(e.isLock());
            ShowLockMessage();
        }
        EXPECT_FALSE(session.inTransaction());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text,
                  QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);

        if (c.otherCommits)
            other.commitTrans();
        else
            other.rollback();
        EXPECT_EQ(scalar(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'L1'")), QString::fromUtf8(c.held));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ITEM WHERE CODIGO = 'L0'")), QStringLiteral("0"));
        DbTransaction t(session);
        t.execute(QStringLiteral("UPDATE ITEM SET QTDE = 9 WHERE CODIGO = 'L1'"));
        t.commit();
        EXPECT_EQ(scalar(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'L1'")), QStringLiteral("9"));
    }
}

// A row lock asked for without waiting (SELECT ... FOR UPDATE NOWAIT) is the same lock.
// The embedded file has no row locks to ask for.
TEST_F(SessionOnTheDatabase, ARowLockRefusedWithoutWaitingIsTheLockError)
{
    if (!server())
        GTEST_SKIP() << "the embedded file has no row locks to ask for (no FOR UPDATE)";
    session.execute(QStringLiteral("INSERT INTO ITEM (CODIGO, QTDE) VALUES ('L1', 1)"));
    DbConnection other;
    other.open(connect);
    other.beginTrans();
    other.read(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'L1' FOR UPDATE"));
    try {
        DbTransaction t(session);
        session.read(QStringLiteral("SELECT QTDE FROM ITEM WHERE CODIGO = 'L1' FOR UPDATE NOWAIT"));
        FAIL() << "the row is held";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::RecordLocked) << e.description().toStdString();
        EXPECT_EQ(e.sqlState(), QStringLiteral("55P03"));
    }
    EXPECT_FALSE(session.inTransaction());
    other.rollback();
}

// The server ends the session's connection in the middle of a write (an administrator,
// a crash): the write is the connection error, nothing of it is left, and the session
// neither stays in a transaction nor raises anything more when it is closed.
TEST_F(SessionOnTheDatabase, AConnectionTheServerEndsIsTheConnectionError)
{
    if (!server())
        GTEST_SKIP() << "the embedded file has no server to end a connection";
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    DbConnection other;
    other.open(connect);
    try {
        DbTransaction t(session);
        t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('K1')"));
        other.read(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        // The server takes a moment to end it; the next statement meets the end.
        for (int i = 0; i < 50; ++i) {
            t.execute(QStringLiteral("INSERT INTO ITEM (CODIGO) VALUES ('K%1')").arg(i + 2));
            QThread::msleep(20);
        }
        t.commit();
        FAIL() << "the connection is gone";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::OdbcCallFailed) << e.description().toStdString() << " " << e.sqlState().toStdString();
        EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString();
        EXPECT_FALSE(e.isDeleteRefused());
    }
    EXPECT_TRUE(session.isLost());
    EXPECT_FALSE(session.inTransaction());
    EXPECT_EQ(other.read(QStringLiteral("SELECT COUNT(*) FROM ITEM")).text(0), QStringLiteral("0"));
    // Every later statement is the same error, never a crash.
    for (int i = 0; i < 2; ++i) {
        try {
            session.read(QStringLiteral("SELECT COUNT(*) FROM ITEM"));
            FAIL() << "the connection is gone";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrNo::OdbcCallFailed) << e.description().toStdString();
            EXPECT_TRUE(e.isConnectionLost());
        }
    }
    session.close();
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(session.isLost());
}

}  // namespace
