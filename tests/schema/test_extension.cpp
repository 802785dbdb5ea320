// The server functions and comparison rules of the ERP's server as the session sees
// them through the ODBC driver: our SQLite extension on the embedded file, the
// functions schema (schema/server/functions.sql) on the PostgreSQL server. Every case
// runs on both databases and must give the same answer on each.
#include "common/SessionValues.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestPaths.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <locale.h>

namespace {
// Sends small statements through the session's database and compares the answers with fixed ones:
// dates, numbers, text functions, padded keys, LIKE and a few table rules. Most tests hold a table
// of expressions, put each into a SELECT and trace it, so a failure names its row. Each test first
// creates a TestDb and then works through it or through SessionDatabase(); rows written by one are
// read by the other. One test goes round the session and opens the embedded file with SQLite
// directly, because it depends on the calling thread's locale. Expected moments are midnight
// unless a time is given.
QDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

// Turns a NULL answer into an invalid QDateTime. Two invalid values compare equal, so a table can
// hold QDateTime() as the expected answer for text that is no date.
QDateTime ReadDateTime(const QString& expression)
{
    DbReader r = SessionDatabase().read(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS V"));
    EXPECT_FALSE(r.eof());
    return r.isNull(0) ? QDateTime() : r.dateTime(0);
}

// Does not look for NULL, so it suits expressions that are known to have a value; a test that
// expects NULL has to ask isNull itself.
double ReadNumber(const QString& expression)
{
    DbReader r = SessionDatabase().read(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS V"));
    return r.number(0);
}
}  // namespace

// The rows around 29 February pin the full calendar rule: 2000 and 2400 divide by 400 and have the
// day, while 1900 and 2100 divide only by 100 and give NULL. The ends of the range are pinned too:
// year 1 and the last day of 9999 are read, year 0 is not. Hour 24 is refused rather than carried
// into the next day, and a format in small letters works like one in capitals.
TEST(Extension, ToDateReadsEveryFormatTheSqlWrites)
{
    TestDb db;
    const struct {
        const char* literal;
        QDateTime value;  // invalid: NULL
    } cases[] = {
        {"TO_DATE('05032025','DDMMYYYY')", At(2025, 3, 5)},
        {"TO_DATE('20250305','YYYYMMDD')", At(2025, 3, 5)},
        {"TO_DATE('05032025 143752','DDMMYYYY HH24MISS')", At(2025, 3, 5, 14, 37, 52)},
        {"TO_DATE('05/03/2025 14:37:52','DD/MM/YYYY HH24:MI:SS')", At(2025, 3, 5, 14, 37, 52)},
        {"TO_DATE('29022024','DDMMYYYY')", At(2024, 2, 29)},
        {"TO_DATE('31121999 235959','DDMMYYYY HH24MISS')", At(1999, 12, 31, 23, 59, 59)},
        {"TO_DATE('05032025 120000','DDMMYYYY HH24MISS')", At(2025, 3, 5, 12, 0, 0)},
        // Not a date: NULL, never a wrong day.
        {"TO_DATE('29022025','DDMMYYYY')", QDateTime()},
        {"TO_DATE('05132025','DDMMYYYY')", QDateTime()},
        {"TO_DATE('0503202','DDMMYYYY')", QDateTime()},
        {"TO_DATE('05032025 240000','DDMMYYYY HH24MISS')", QDateTime()},
        {"TO_DATE('05-03-2025 14:37:52','DD/MM/YYYY HH24:MI:SS')", QDateTime()},
        {"TO_DATE('','DDMMYYYY')", QDateTime()},
        {"TO_DATE(NULL,'DDMMYYYY')", QDateTime()},
        // The zero date of an instalment never paid is no date at all.
        {"TO_DATE('00000000','YYYYMMDD')", QDateTime()},
        // Trailing blanks of a padded column are no part of the value; others are.
        {"TO_DATE('20250305  ','YYYYMMDD')", At(2025, 3, 5)},
        {"TO_DATE(' 20250305','YYYYMMDD')", QDateTime()},
        {"TO_DATE('20250305x','YYYYMMDD')", QDateTime()},
        {"TO_DATE('20250305','yyyymmdd')", At(2025, 3, 5)},
        // The day-only form has a reading of its own on the server: the same calendar.
        {"TO_DATE('20240229','YYYYMMDD')", At(2024, 2, 29)},
        {"TO_DATE('20000229','YYYYMMDD')", At(2000, 2, 29)},
        {"TO_DATE('19000229','YYYYMMDD')", QDateTime()},
        {"TO_DATE('24000229','YYYYMMDD')", At(2400, 2, 29)},
        {"TO_DATE('21000229','YYYYMMDD')", QDateTime()},
        {"TO_DATE('20230229','YYYYMMDD')", QDateTime()},
        {"TO_DATE('00010101','YYYYMMDD')", At(1, 1, 1)},
        {"TO_DATE('00040229','YYYYMMDD')", At(4, 2, 29)},
        {"TO_DATE('00000101','YYYYMMDD')", QDateTime()},
        {"TO_DATE('99991231','YYYYMMDD')", At(9999, 12, 31)},
        {"TO_DATE('20241100','YYYYMMDD')", QDateTime()},
        {"TO_DATE('20241131','YYYYMMDD')", QDateTime()},
        {"TO_DATE('20241231','YYYYMMDD')", At(2024, 12, 31)},
        {"TO_DATE('20250431','YYYYMMDD')", QDateTime()},
        {"TO_DATE('20251305','YYYYMMDD')", QDateTime()},
        {"TO_DATE('2025030a','YYYYMMDD')", QDateTime()},
        {"TO_DATE(NULL,'YYYYMMDD')", QDateTime()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.literal);
        EXPECT_EQ(ReadDateTime(QString::fromLatin1(c.literal)), c.value);
    }
}

// The dwell time row shows how a missing date travels: DATAED of the zero date is NULL, which
// makes the concatenation NULL, then TO_DATE, the difference and ROUND. The time part, 000000, is
// valid by itself and does not rescue it.
TEST(Extension, DataedAndHoraedhmsShowDatesAndTimesAndEmptyWhatNamesNone)
{
    TestDb db;
    const struct {
        const char* expression;
        const char* text;  // "NULL": no value
    } cases[] = {
        {"DATAED('20240315')", "15/03/2024"},
        {"DATAED('20240229')", "29/02/2024"},
        {"HORAEDHMS('235959')", "23:59:59"},
        {"HORAEDHMS('000000')", "00:00:00"},
        {"DATAED('20240315') || ' ' || HORAEDHMS('093000')", "15/03/2024 09:30:00"},
        // A blank, zero, short or impossible value fails no statement: it has no text.
        {"DATAED('00000000')", "NULL"},
        {"DATAED('20240231')", "NULL"},
        {"DATAED('20231301')", "NULL"},
        {"DATAED('        ')", "NULL"},
        {"DATAED('')", "NULL"},
        {"DATAED('2024031')", "NULL"},
        {"DATAED(NULL)", "NULL"},
        {"HORAEDHMS('240000')", "NULL"},
        {"HORAEDHMS('126000')", "NULL"},
        {"HORAEDHMS('      ')", "NULL"},
        {"HORAEDHMS('12h300')", "NULL"},
        // The dwell time's minutes of a stay with a zero exit: NULL, not a failure.
        {"ROUND((TO_DATE(DATAED('00000000') || ' ' || HORAEDHMS('000000'), 'DD/MM/YYYY HH24:MI:SS') - "
         "TO_DATE('01/05/2024 08:00:00', 'DD/MM/YYYY HH24:MI:SS')) * 1440, 2)",
         "NULL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        DbReader r = SessionDatabase().read(QStringLiteral("SELECT ") + QString::fromLatin1(c.expression) +
                                            QStringLiteral(" AS V"));
        ASSERT_FALSE(r.eof());
        // NULL is looked for before the text is read, so an expression that gave an empty text
        // instead of no value would fail its row.
        EXPECT_EQ(r.isNull(0) ? QStringLiteral("NULL") : r.text(0), QString::fromLatin1(c.text));
    }
    // The counterpart with both dates present: an hour and a half is 0.0625 of a day, and times
    // 1440 that is 90 minutes. ROUND removes the tiny error of the fractions, which is why an
    // exact comparison holds.
    EXPECT_EQ(ReadNumber(QStringLiteral("ROUND((TO_DATE('01/05/2024 09:30:00', 'DD/MM/YYYY HH24:MI:SS') - "
                                        "TO_DATE('01/05/2024 08:00:00', 'DD/MM/YYYY HH24:MI:SS')) * 1440, 2)")),
              90.0);
}

TEST(Extension, DatesOfAllFormatsCompareAndSubtractToDays)
{
    TestDb db;
    // The same day in the four formats is one value.
    EXPECT_EQ(ReadNumber(QStringLiteral(
                  "CASE WHEN TO_DATE('05032025','DDMMYYYY') = TO_DATE('20250305','YYYYMMDD') "
                  "AND TO_DATE('05032025','DDMMYYYY') = TO_DATE('05032025 000000','DDMMYYYY HH24MISS') "
                  "AND TO_DATE('05032025','DDMMYYYY') = TO_DATE('05/03/2025 00:00:00','DD/MM/YYYY HH24:MI:SS') "
                  "THEN 1 ELSE 0 END")),
              1.0);
    // The second row crosses a leap day, so 28 February to 1 March is 2 days in 2024 against 1 in
    // 2025. The last row subtracts 06:00 from 18:00 on one day, and 12 hours are 0.5.
    const struct {
        const char* later;
        const char* earlier;
        double days;
    } cases[] = {
        {"TO_DATE('01032025','DDMMYYYY')", "TO_DATE('28022025','DDMMYYYY')", 1.0},
        {"TO_DATE('01032024','DDMMYYYY')", "TO_DATE('28022024','DDMMYYYY')", 2.0},
        {"TO_DATE('01012026','DDMMYYYY')", "TO_DATE('20250101','YYYYMMDD')", 365.0},
        {"TO_DATE('05032025 180000','DDMMYYYY HH24MISS')", "TO_DATE('05/03/2025 06:00:00','DD/MM/YYYY HH24:MI:SS')",
         0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.later);
        // The tolerance of a millionth of a day is under a tenth of a second, so a result wrong by
        // a whole second still fails.
        EXPECT_NEAR(ReadNumber(QString::fromLatin1(c.later) + QStringLiteral(" - ") + QString::fromLatin1(c.earlier)),
                    c.days, 1e-6);
        // Compared as the texts they were written from, '01032025' would come before '28022025';
        // the dates must order by calendar. The CASE turns the comparison into a number on both
        // databases, since PostgreSQL answers a bare comparison with a boolean and SQLite with 1
        // or 0.
        EXPECT_EQ(ReadNumber(QStringLiteral("CASE WHEN %1 > %2 THEN 1 ELSE 0 END")
                                 .arg(QString::fromLatin1(c.later), QString::fromLatin1(c.earlier))),
                  1.0);
    }
}

TEST(Extension, ToCharAndToNumber)
{
    TestDb db;
    // The answers are compared as text, so the way a number is written counts as well as its
    // value: 12.50 loses its last zero and .5 gains a leading one. For the date sums, 28 February
    // 2024 plus 2 days is 1 March because of the leap day, and noon on 1 March less midnight on 28
    // February is 2.5.
    const struct {
        const char* expression;
        const char* text;
    } cases[] = {
        {"TO_CHAR(TO_DATE('05032025','DDMMYYYY'),'YYYYMM')", "202503"},
        {"TO_CHAR(TO_DATE('05032025','DDMMYYYY'),'YYYYMMDD')", "20250305"},
        {"TO_CHAR(TO_DATE('31122024 235959','DDMMYYYY HH24MISS'),'DD/MM/YYYY')", "31/12/2024"},
        {"TO_CHAR(TO_DATE('05032025 143752','DDMMYYYY HH24MISS'),'DD/MM/YYYY HH24:MI:SS')", "05/03/2025 14:37:52"},
        {"TO_CHAR(NULL,'YYYYMM')", ""},
        // Every character that is no element of a format stands for itself.
        {"TO_CHAR(TO_DATE('05032025','DDMMYYYY'),'Day YYYY, \"Q\" W')", "Day 2025, \"Q\" W"},
        {"TO_CHAR(12.5)", "12.5"},
        {"TO_CHAR(43)", "43"},
        {"TO_CHAR('ab ')", "ab "},
        // Days added to a date move it; two dates subtract to days.
        {"TO_CHAR(TO_DATE('28022024','DDMMYYYY') + 2,'YYYYMMDD')", "20240301"},
        {"TO_CHAR(TO_DATE('01032024','DDMMYYYY') - 1,'YYYYMMDD')", "20240229"},
        {"TO_CHAR(TO_DATE('01032024 120000','DDMMYYYY HH24MISS') - TO_DATE('28022024','DDMMYYYY'))", "2.5"},
        {"TO_CHAR(ROUND((TO_DATE('01052024 093000','DDMMYYYY HH24MISS') - TO_DATE('01052024 080000','DDMMYYYY "
         "HH24MISS')) * 1440, 2))",
         "90"},
        {"TO_CHAR(TO_NUMBER(' 12.50 '))", "12.5"},
        {"TO_CHAR(TO_NUMBER('.5'))", "0.5"},
        {"TO_CHAR(CONV_NULL(NULL))", "0"},
        {"TO_CHAR(CONV_NULL(2.5))", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(c.expression) + QStringLiteral(" AS V")),
                  QString::fromLatin1(c.text));
    }
    // Leading zeros of a code are dropped and the result can be added to: 43 + 1 is 44.
    EXPECT_EQ(ReadNumber(QStringLiteral("TO_NUMBER('0000000043') + 1")), 44.0);
    // Doubling makes a lost fraction visible: 12.5 gives 25, whereas a reading cut to 12 would
    // give 24. The values used here are exact in binary, so no tolerance is needed.
    EXPECT_EQ(ReadNumber(QStringLiteral("TO_NUMBER(' 12.5 ') * 2")), 25.0);
    EXPECT_EQ(ReadNumber(QStringLiteral("TO_NUMBER('-3.25')")), -3.25);
    // An empty text is NULL, neither zero nor an error. The table above compares text only, so
    // this needs a check of its own.
    EXPECT_TRUE(SessionDatabase().read(QStringLiteral("SELECT TO_NUMBER('') AS V")).isNull(0));
    // A text that is no number fails the statement, as on the server.
    EXPECT_THROW(db.scalar(QStringLiteral("SELECT TO_NUMBER('12,5') AS V")), AppError);
}

// The extension runs on the thread of whatever program loads it, in that thread's
// locale: where the decimal mark is "," (a Portuguese or German desktop), "12.5" is
// still twelve and a half, never 12.
TEST(Extension, ToNumberReadsItsDecimalPointWhateverTheLocaleOfTheThreadRunningIt)
{
    TestDb db;
    // uselocale changes the calling thread only. Functions on the server run in the server's own
    // process, which this test's locale does not reach.
    if (db.onServer())
        GTEST_SKIP() << "the extension is the embedded file's";
    // Only the numeric category is taken from the German locale. The other categories are those of
    // the POSIX locale, because no base locale is given.
    const locale_t comma = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t(0));
    ASSERT_NE(comma, locale_t(0)) << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
    // The earlier locale is kept so that it can be put back; the tests that follow may run on this
    // same thread.
    const locale_t before = uselocale(comma);
    // Shows that the comma is really in force. Without this the readings below could succeed under
    // a decimal point and prove nothing.
    EXPECT_STREQ(localeconv()->decimal_point, ",");
    {
        // Opened directly, so that TO_NUMBER runs on this thread under the comma locale. The
        // enclosing block ends the connection's life before the locale is put back and freed.
        Schema::Database file = Schema::openDatabase(db.path(), TestPaths::extPath());
        sqlite3_stmt* read = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(file.get(),
                                     "SELECT TO_NUMBER('12.5') * 2, TO_NUMBER(' -3.25 '), TO_NUMBER('.5'), "
                                     "TO_NUMBER('123456789012345678901'), TO_NUMBER(' 0000000043 ')",
                                     -1, &read, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
        // A reader that followed the locale would stop at the point and take 12, giving 24 here.
        EXPECT_EQ(sqlite3_column_double(read, 0), 25.0);
        EXPECT_EQ(sqlite3_column_double(read, 1), -3.25);
        EXPECT_EQ(sqlite3_column_double(read, 2), 0.5);
        // With 21 digits the number is beyond a 64-bit integer, whose largest value has 19, so it
        // has to come back as a floating-point value and not wrapped or cut.
        EXPECT_EQ(sqlite3_column_double(read, 3), 123456789012345678901.0);
        // The type is asked for separately because sqlite3_column_int64 would also turn a floating
        // 43.0 into 43. It is asked first because SQLite leaves the type undefined once a read has
        // converted the value.
        EXPECT_EQ(sqlite3_column_type(read, 4), SQLITE_INTEGER);
        EXPECT_EQ(sqlite3_column_int64(read, 4), 43);
        // The statement must be finalized while its connection is still open, because SQLite does
        // not fully close a connection that has statements pending.
        sqlite3_finalize(read);
    }
    // The thread has to leave the comma locale before it is freed; freeing a locale still in use
    // is undefined.
    uselocale(before);
    freelocale(comma);
}

// One row is written through the session with padded keys and one through the test's own
// connection without padding, and both must read back alike. The range query takes its day as
// half-open, from the 5th up to but not including the 6th: 14:37 on the 5th is inside, noon on the
// 6th is outside, so the count is 1.
TEST(Extension, TimestampColumnWrittenWithToDateReadsBackAsDateTime)
{
    TestDb db;
    // Written the way the registry writes its row: a date-time literal of the session.
    SessionDatabase().execute(QStringLiteral(
        "INSERT INTO InfoConex ( CodigoMatricula, Aplicacao, Conexao, DataAtual) VALUES ( 'ANA            ', "
        "'ERP/QX         ', '10.0.0.7       ', TO_DATE('05032025 143700','DDMMYYYY HH24MISS'))"));
    db.exec(QStringLiteral("INSERT INTO InfoConex (CodigoMatricula, Aplicacao, Conexao, DataAtual) "
                           "VALUES ('BETO', 'ERP/QX', '10.0.0.8', TO_DATE('06032025 120000','DDMMYYYY HH24MISS'))"));
    DbReader r = SessionDatabase().read(
        QStringLiteral("SELECT CodigoMatricula, DataAtual FROM InfoConex ORDER BY CodigoMatricula"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.dateTime(u"DataAtual"), At(2025, 3, 5, 14, 37));
    // Read as text, the same column gives year-month-day order with the time, whatever format the
    // literal was written in.
    EXPECT_EQ(r.text(u"DataAtual"), QStringLiteral("2025-03-05 14:37:00"));
    r.moveNext();
    ASSERT_FALSE(r.eof());
    // Noon is a whole Julian day, which the column keeps as an integer.
    EXPECT_EQ(r.dateTime(u"DataAtual"), At(2025, 3, 6, 12, 0));
    r.close();
    // Date ranges of the queries select by the stored date-time.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex WHERE DataAtual >= TO_DATE('05032025','DDMMYYYY')"
                                       " AND DataAtual < TO_DATE('06032025','DDMMYYYY')")),
              QStringLiteral("1"));
    // BETO's is the noon row, so TO_CHAR is also tried on a stored value that is a whole number.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TO_CHAR(DataAtual,'YYYYMM') FROM InfoConex WHERE CodigoMatricula = 'BETO'")),
              QStringLiteral("202503"));
}

TEST(Extension, ServerClockComesFromTheParameterRow)
{
    TestDb db;
    // The clock is selected from a table, so without a matching row the statement would return
    // nothing at all. The row goes into GRLATABS_DADOS and is read through GRLATABS, by a literal
    // with more trailing blanks than the stored code.
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) VALUES ('PDRA', 'PARAM-SIS')"));
    // Two seconds of slack on each side allow for a clock that drops fractions of a second: a
    // reading of 10:00:00 may belong to 10:00:00.9. The bounds are in local time, so an answer in
    // UTC would fail wherever the two differ by more than that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    DbReader r = SessionDatabase().read(QStringLiteral(
        "SELECT DISTINCT SYSDATE as Agora FROM GRLATABS WHERE ATABS_TABELA='PDRA' AND "
        "ATABS_CODIGO_ALFA='PARAM-SIS      '"));
    ASSERT_FALSE(r.eof());
    const QDateTime now = r.dateTime(u"Agora");
    EXPECT_GE(now, before);
    EXPECT_LE(now, QDateTime::currentDateTime().addSecs(2));
}

TEST(Extension, PaddedKeysEqualUnpaddedLiteralsAndJoin)
{
    TestDb db;
    // The padding is crossed on purpose: ANA is padded in GRLAMATR and bare in PERMISSAQX, BETO
    // the other way round. Each direction of the comparison is therefore met by the join as well
    // as by the lookups.
    db.exec(QStringLiteral(
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ANA            ', 'Ana Lúcia');"
        "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('BETO', 'Roberto');"
        "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA');"
        "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'BETO           ');"
        "INSERT INTO VIEWEMPUNIDS (EMPRESA, NOME) VALUES ('01', 'Empresa Um')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              QStringLiteral("Ana Lúcia"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = 'BETO           '")),
              QStringLiteral("Roberto"));
    // Stored as given: the padded key keeps its blanks.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_MATRICULA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              QStringLiteral("ANA            "));
    // Case still counts.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_MATRICULA = 'ana'")), QStringLiteral("0"));
    // Each of the two permissions finds its one person and the one company, which makes 2. If
    // trailing blanks counted, neither person would match and the count would be 0.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PERMISSAQX, GRLAMATR, VIEWEMPUNIDS "
                                       "WHERE PERMISSAQX.MATRICULA = GRLAMATR.AMATR_MATRICULA "
                                       "AND PERMISSAQX.CODIGOEMP = VIEWEMPUNIDS.EMPRESA")),
              QStringLiteral("2"));
    // A padded and an unpadded key are one key.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA) VALUES ('ANA')")), std::runtime_error);
}

// Blanks are ignored when keys are compared but must survive when keys are joined into text.
// PostgreSQL drops the trailing blanks of a char(n) value that becomes text, which would turn
// '01MATRIZ  Matriz' into '01MATRIZMatriz'. By character order that sorts after the padded form,
// so a search for the next record would find the same record again.
TEST(Extension, PaddedKeysKeepTheirBlanksInConcatenationsAndTextFunctions)
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME) VALUES ('01', 'MATRIZ  ', 'Matriz');"
                           "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME) VALUES ('01', 'FILIAL  ', 'Filial')"));
    // The closing '|' makes trailing blanks visible in the expected text. UNIDADE is 'MATRIZ  ':
    // from position 5 it gives 'IZ  ', and positions 7 and 8 are the two blanks.
    const struct {
        const char* expression;
        const char* text;
    } cases[] = {
        {"EMPRESA || UNIDADE || '|'", "01MATRIZ  |"},
        {"'<' || UNIDADE", "<MATRIZ  "},
        {"UNIDADE || NOME", "MATRIZ  Matriz"},
        {"NOME || UNIDADE || '|'", "MatrizMATRIZ  |"},
        {"UPPER(UNIDADE) || '|'", "MATRIZ  |"},
        {"LOWER(UNIDADE) || '|'", "matriz  |"},
        {"SUBSTR(UNIDADE, 5) || '|'", "IZ  |"},
        {"SUBSTR(UNIDADE, 7, 2) || '|'", "  |"},
        {"LENGTH(UNIDADE)", "8"},
        {"LENGTH(TRIM(UNIDADE))", "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ") + QString::fromLatin1(c.expression) +
                            QStringLiteral(" FROM VIEWEMPUNIDS WHERE UNIDADE = 'MATRIZ'")),
                  QString::fromLatin1(c.text));
    }
    // Record navigation compares the keys laid end to end, blanks and all: the next
    // record after MATRIZ's is none, never MATRIZ itself.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM VIEWEMPUNIDS WHERE EMPRESA || UNIDADE || NOME > '01MATRIZ  Matriz'")),
              QStringLiteral("0"));
    // The other direction of the same search: after FILIAL's record the only greater key is
    // MATRIZ's, and it comes back with its padding.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT MIN(UNIDADE) FROM VIEWEMPUNIDS WHERE EMPRESA || UNIDADE || NOME > '01FILIAL  Filial'")),
              QStringLiteral("MATRIZ  "));
}

TEST(Extension, TextOfTheFullDeclaredWidthReadsWhole)
{
    TestDb db;
    // 55 characters, accented letters among them (two bytes each in the file).
    const QString description = QStringLiteral("ÇÃÕÉÍÚÂÊÔÀçãõéíúâêôà") + QString(35, QLatin1Char('x'));
    // 20 accented letters and 35 plain ones make 55 characters but 75 bytes in UTF-8. A read
    // buffer sized at one byte per character would cut the text, and the check on the length keeps
    // the test at that full width.
    ASSERT_EQ(description.size(), 55);
    db.exec(QStringLiteral("INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES ('ITEM-0000000001', '%1')")
                .arg(description));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DESCITEM FROM VIEWDETALHEITEM")), description);
}

TEST(Extension, LikeIsCaseSensitiveAndUpperFoldsAccents)
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('JOAO', 'João da Conceição');"
                           "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ZE', 'josé ÁVILA')"));
    // SQLite's built-in LIKE ignores the case of plain letters, so the first three conditions
    // would each count 2 with it. Its built-in UPPER leaves accented letters alone, so 'josé'
    // would become 'JOSé' and miss the pattern 'JOSÉ'.
    const struct {
        const char* condition;
        const char* count;
    } cases[] = {
        {"AMATR_NOME LIKE 'Jo%'", "1"},
        {"AMATR_NOME LIKE 'jo%'", "1"},
        {"AMATR_NOME LIKE 'JO%'", "0"},
        {"UPPER(AMATR_NOME) LIKE 'JO%'", "2"},
        {"UPPER(AMATR_NOME) LIKE '%CONCEIÇÃO%'", "1"},
        {"UPPER(AMATR_NOME) LIKE '%JOSÉ ÁVILA%'", "1"},
        {"LOWER(AMATR_NOME) LIKE '%josé ávila%'", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        // These conditions carry accented letters, so they are decoded as UTF-8; read as Latin-1
        // the patterns would be garbled and match nothing.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAMATR WHERE ") + QString::fromUtf8(c.condition)),
                  QString::fromLatin1(c.count));
    }
    // Every Latin-1 letter folds; the multiplication and division signs and ÿ stay.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT UPPER('àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ ÷ ÿ ×')")),
              QStringLiteral("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ ÷ ÿ ×"));
    // In Latin-1 a capital lies 32 below its small letter, and × (215) lies 32 below ÷ (247) in
    // the same way. Shifting the whole range by 32 would turn one sign into the other, so the
    // signs need an exception in both directions.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LOWER('ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ × ABC')")),
              QStringLiteral("àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ × abc"));
}

TEST(Schema, PositionalInsertsFollowTheColumnOrderAndALockHasOneHolder)
{
    TestDb db;
    // The version row and the copy of authorisations give their values by position.
    SessionDatabase().execute(QStringLiteral("INSERT INTO DOCNUMERO             VALUES ( '01', 'ERP/QX    ', '1.0 Rev. 1') "));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NUMERO FROM DOCNUMERO WHERE CODIGOEMP = '01' AND CODIGO = 'ERP/QX'")),
              QStringLiteral("1.0 Rev. 1"));
    // The row the copy starts from. Its date and last column are left out here, so the values
    // checked below can only come from the copying statement.
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO) "
                           "VALUES ('01', 'ANA', '23      ', 'Cobertura')"));
    // The six selected values land in the table's columns by order alone: company, MATRICULA,
    // FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL. Inserting or moving a column in the schema would
    // shift them into the wrong places or make the statement fail.
    SessionDatabase().execute(QStringLiteral(
        "INSERT INTO AUTORIZAMATQX  SELECT '01',        'BETO           ',        FUNCAO,         DESCRICAO,   "
        "TO_DATE('05032025','DDMMYYYY'),  'ADMIN          '  FROM AUTORIZAMATQX NOVAMATR  WHERE CODIGOEMP = '01' "
        "AND MATRICULA = 'ANA'"));
    // Joining the columns into one text checks their places together: a swapped pair would change
    // it, and a NULL in one of them would make the whole answer NULL.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT FUNCAO || '/' || DESCRICAO || '/' || TO_CHAR(DATAATUAL,'DD/MM/YYYY') || "
                                       "'/' || MATRATUAL FROM AUTORIZAMATQX WHERE MATRICULA = 'BETO'")),
              QStringLiteral("23      /Cobertura/05/03/2025/ADMIN          "));
    // A second holder of the same record is refused instead of sharing the lock.
    const QString lock = QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, "
                                        "ALOCK_PROGRAMA) VALUES ('CPRAOPSF', '%1', '%2', 'ERPQXGMOP')");
    SessionDatabase().execute(lock.arg(QStringLiteral("0000000042"), QStringLiteral("ANA")));
    // The second attempt differs only in the person and in the key's padding, here filled to 80
    // characters. It must still collide, so uniqueness may not take in ALOCK_MATRICULA and must
    // ignore trailing blanks in the key.
    EXPECT_THROW(SessionDatabase().execute(lock.arg(QStringLiteral("0000000042").leftJustified(80, QLatin1Char(' ')),
                                                    QStringLiteral("BETO"))),
                 AppError);
    // The refused insert leaves the first holder in place. RTRIM makes the answer independent of
    // how the name is padded in storage.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT RTRIM(ALOCK_MATRICULA) FROM GRLALOCK")), QStringLiteral("ANA"));
}
