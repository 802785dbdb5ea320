// The demo generator: the database it makes holds the users, access and parameter
// rows that USERS.md documents, and its connection file opens that database.
#include "app/ConnectionFile.h"
#include "app/Passwords.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/FileMode.h"
#include "tests/support/QxDemo.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <sys/prctl.h>

namespace {
struct DocumentedUser {
    QString registration, password;
    QStringList companies;
    bool seesEveryItem = false;
    bool mustChangePassword = false;
};

// The rows of the users table of USERS.md.
QList<DocumentedUser> DocumentedUsers()
{
    QFile file(TestPaths::sourceDir() + QStringLiteral("/schema/demo/USERS.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString table = text.section(QStringLiteral("## Users"), 1).section(QStringLiteral("\n## "), 0, 0);
    QList<DocumentedUser> users;
    static const QRegularExpression company(QStringLiteral("\\b\\d\\d\\b"));
    for (const QString& line : table.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() != 7 || cells[1].trimmed() == u"User" || cells[1].startsWith(QLatin1Char('-')))
            continue;
        DocumentedUser u;
        u.registration = cells[1].trimmed();
        u.password = cells[2].trimmed();
        for (auto m = company.globalMatch(cells[3]); m.hasNext();)
            u.companies << m.next().captured();
        u.seesEveryItem = cells[4].trimmed() == u"every item";
        u.mustChangePassword = cells[5].trimmed().startsWith(QLatin1String("00000000"));
        users << u;
    }
    return users;
}

struct Generated {
    QTemporaryDir dir;
    QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    QString ini = dir.filePath(QStringLiteral("DEMO.INI"));

    Generated() { RunQxDemo(database, ini); }
};

QString Scalar(DbConnection& db, const QString& sql)
{
    DbReader r = db.read(sql);
    return r.eof() ? QString() : r.text(0);
}

// Every row of every table of a demo, read through ODBC as the program reads it, each
// table's rows ordered by all their columns: one text that two demos of the same kind
// (two files, or two server databases) give alike when they hold the same rows.
// The demo's tables, by name. Only this list is each database's own.
QStringList DemoTables(DbConnection& db)
{
    const QString tablesSql = TestServer::active()
                                  ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                   "table_schema = 'public' AND table_type = 'BASE TABLE' ORDER BY 1")
                                  : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                                   "name NOT LIKE 'sqlite%' ORDER BY 1");
    QStringList tables;
    for (DbReader r = db.read(tablesSql); !r.eof(); r.moveNext())
        tables << r.text(0);
    EXPECT_GT(tables.size(), 100);
    return tables;
}

QString Dump(const QString& connectString)
{
    DbConnection db;
    db.open(connectString);
    const QStringList tables = DemoTables(db);
    QString all;
    for (const QString& table : tables) {
        int columns;
        {
            DbReader shape = db.read(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
            columns = shape.fieldCount();
        }
        QStringList order;
        for (int c = 1; c <= columns; ++c)
            order << QString::number(c);
        all += table + u'\n';
        for (DbReader r = db.read(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, order.join(u','))); !r.eof();
             r.moveNext()) {
            for (int c = 0; c < columns; ++c)
                all += (r.isNull(c) ? QStringLiteral("NULL") : r.text(c)) + u'|';
            all += u'\n';
        }
    }
    return all;
}
// The rows of a statement, each column as text.
std::vector<QStringList> Rows(sqlite3* db, const QString& sql)
{
    std::vector<QStringList> rows;
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK) << sql.toStdString();
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}
}  // namespace

// The count the generator reports is the rows its tables hold, however often the
// fillers wrote a row before it was final.
TEST(Demo, ItReportsTheRowsItsTablesHold)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    QString reported;
    ASSERT_TRUE(RunQxDemo(database, dir.filePath(QStringLiteral("DEMO.INI")), &reported));
    static const QRegularExpression count(QStringLiteral("^qxdemo: (\\d+) rows "));
    const QRegularExpressionMatch m = count.match(reported);
    ASSERT_TRUE(m.hasMatch()) << reported.toStdString();

    DbConnection db;
    db.open(DemoConnectString(database));
    long long held = 0;
    for (const QString& table : DemoTables(db))
        held += Scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    EXPECT_GT(held, 0);
    EXPECT_EQ(m.captured(1).toLongLong(), held);
}

TEST(Demo, DocumentedUsersSignInThroughTheConnectionFile)
{
    const QList<DocumentedUser> users = DocumentedUsers();
    ASSERT_GE(users.size(), 3);
    Generated demo;

    const Outcome<ConnectionValues> read = ReadConnectionValues(demo.ini);

    ASSERT_TRUE(read.notice.isEmpty());

    const ConnectionValues& values = read.value;
    EXPECT_EQ(values.dialect, QStringLiteral("ORACLE"));
    EXPECT_EQ(values.connectString, DemoConnectString(demo.database));
    EXPECT_EQ(values.decimalSeparator, QStringLiteral("."));
    EXPECT_TRUE(values.hasRoutines);
    EXPECT_EQ(values.routines, QString());
    // The connect string may carry a database password: the owner alone reads the file.
    EXPECT_EQ(FileMode(demo.ini), 0600);

    DbConnection db;
    db.open(values.connectString);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    for (const DocumentedUser& u : users) {
        SCOPED_TRACE(u.registration.toStdString());
        const QString name = u.registration.leftJustified(15, QLatin1Char(' '));
        // The sign-in's own reads.
        DbReader r = db.read(QStringLiteral("SELECT AMATR_MATRICULA AS NOME, AMATR_SENHA AS SENHA, AMATR_RENOVA AS "
                                            "DATARENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = '%1' ")
                                 .arg(name));
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(r.text(u"NOME"), name);
        EXPECT_EQ(ScramblePassword(r.text(u"SENHA"), QStringLiteral("2")).trimmed(), u.password);
        EXPECT_EQ(r.text(u"SENHA").trimmed(),
                  ScramblePassword(u.password.leftJustified(8, QLatin1Char(' ')), QStringLiteral("1")).trimmed());
        EXPECT_EQ(r.text(u"DATARENOVA"), u.mustChangePassword ? QStringLiteral("00000000") : today);
        r.close();
        for (const QString& company : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}) {
            const QString access = Scalar(
                db, QStringLiteral(" SELECT PERMISSAQX.CODIGOEMP AS CODIGO,  VIEWEMPUNIDS.NOME AS NOME "
                                   " FROM PERMISSAQX, VIEWEMPUNIDS  WHERE PERMISSAQX.CODIGOEMP = '%1'  AND  "
                                   "PERMISSAQX.MATRICULA = '%2'  AND  PERMISSAQX.CODIGOEMP = VIEWEMPUNIDS.EMPRESA ")
                        .arg(company, name));
            EXPECT_EQ(access, u.companies.contains(company) ? company : QString()) << company.toStdString();
            if (u.companies.contains(company)) {
                const bool hasFunctions = !Scalar(db, QStringLiteral("SELECT MATRICULA FROM AUTORIZAMATQX WHERE "
                                                                     "CODIGOEMP = '%1' AND MATRICULA = '%2' ")
                                                          .arg(company, name))
                                               .isEmpty();
                EXPECT_EQ(hasFunctions, !u.seesEveryItem) << company.toStdString();
            }
        }
    }
    // The system-parameter rows: the server clock, the default unit and currency.
    EXPECT_FALSE(Scalar(db, QStringLiteral("SELECT DISTINCT SYSDATE as Agora FROM GRLATABS WHERE ATABS_TABELA='PDRA' "
                                           "AND ATABS_CODIGO_ALFA='PARAM-SIS      '"))
                     .isEmpty());
    EXPECT_EQ(Scalar(db, QStringLiteral("SELECT SUBSTR(GRLATABS.ATABS_DESC_ABREV, 9, 8) AS UNIDADE FROM GRLATABS "
                                        "WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'PARAM-SIS      '")),
              QStringLiteral("MATRIZ  "));
    EXPECT_EQ(Scalar(db, QStringLiteral("SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' AND "
                                        "ATABS_CODIGO_ALFA = 'MOEDA          ' ORDER BY ATABS_CODIGO_ALFA"))
                  .left(5),
              QStringLiteral("R$   "));
    // Statistics for the planner, in each database's own catalogue.
    EXPECT_NE(Scalar(db, TestServer::active()
                             ? QStringLiteral("SELECT COUNT(*) FROM pg_stats WHERE schemaname = 'public'")
                             : QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1")),
              QStringLiteral("0"));
}

TEST(Demo, CalendarAndQuotationsCoverTheYearsAhead)
{
    // It only reads the demo: the run's, made by the same generator the same day.
    QTemporaryDir dir;
    struct {
        QString database, ini;
    } demo{dir.filePath(QStringLiteral("qxdemo.db")), dir.filePath(QStringLiteral("DEMO.INI"))};
    ASSERT_TRUE(CopyRunDemo(demo.database, demo.ini));
    DbConnection db;
    db.open(DemoConnectString(demo.database));
    const QDate today = QDate::currentDate();
    const int year = today.year();
    EXPECT_EQ(Scalar(db, QStringLiteral("SELECT COUNT(*) FROM CPRACALE WHERE ACALE_DATA BETWEEN '%1' AND '%2'")
                             .arg(QString::number(year) + QStringLiteral("0101"),
                                  QString::number(year + 2) + QStringLiteral("1231"))),
              QString::number(QDate(year, 1, 1).daysTo(QDate(year + 2, 12, 31)) + 1));
    const struct {
        QDate day;
        bool plant, office;
    } days[] = {
        {QDate(year + 1, 1, 1), false, false},    // New Year's Day
        {QDate(year + 1, 12, 25), false, false},  // Christmas
        {QDate(year + 1, 12, 28), false, QDate(year + 1, 12, 28).dayOfWeek() <= 5},  // the plant's holiday
        {QDate(year + 1, 3, 10), QDate(year + 1, 3, 10).dayOfWeek() <= 5, QDate(year + 1, 3, 10).dayOfWeek() <= 5},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.day.toString(Qt::ISODate).toStdString());
        const QString key = d.day.toString(QStringLiteral("yyyyMMdd"));
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = '%1' AND "
                                            "ACALE_SEQ_PROD <> '000'")
                                 .arg(key))
                      .isEmpty(),
                  !d.plant);
        EXPECT_EQ(Scalar(db, QStringLiteral("SELECT ACALE_SEQ_ADM FROM CPRACALE WHERE ACALE_DATA = '%1' AND "
                                            "ACALE_SEQ_ADM <> '000'")
                                 .arg(key))
                      .isEmpty(),
                  !d.office);
    }
    // Today's dollar: the highest quotation of its latest day; the real has none.
    const QString rate =
        QStringLiteral("SELECT ACOTA_MOEDA_COTA, MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA WHERE ACOTA_MOEDA_COTA "
                       "= '%1' AND ACOTA_DATA_COTA IN (SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA WHERE "
                       "ACOTA_MOEDA_COTA = '%1' AND ACOTA_DATA_COTA <= '%2') GROUP BY ACOTA_MOEDA_COTA ORDER BY "
                       "ACOTA_MOEDA_COTA");
    DbReader dollar = db.read(rate.arg(QStringLiteral("US$"), today.toString(QStringLiteral("yyyyMMdd"))));
    ASSERT_FALSE(dollar.eof());
    EXPECT_GT(dollar.number(u"COTACAO"), 4.0);
    EXPECT_LT(dollar.number(u"COTACAO"), 7.0);
    dollar.close();
    EXPECT_TRUE(db.read(rate.arg(QStringLiteral("R$"), today.toString(QStringLiteral("yyyyMMdd")))).eof());
}

namespace {
// Two demos made by two runs of the generator side by side, each as RunQxDemo makes one
// (a file, or a database of its own on the server): on the server a run takes half a
// minute or more, and one after the other they would take twice that. Gives the connect
// strings of both; empty when a run failed.
QStringList TwoDemosAtOnce(const QTemporaryDir& dir)
{
    QStringList connects;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 1; i <= 2; ++i) {
        const QString file = dir.filePath(QStringLiteral("qxdemo%1.db").arg(i));
        const QString ini = dir.filePath(QStringLiteral("DEMO%1.INI").arg(i));
        QStringList arguments;
        if (TestServer::active()) {
            connects << TestServer::programConnectString(TestServer::createDatabase(false));
            arguments = {QStringLiteral("--connect"), connects.last(), QStringLiteral("--ini"), ini};
        } else {
            connects << Schema::connectString(file, TestPaths::extPath());
            arguments = {QStringLiteral("--database"), file, QStringLiteral("--ini"), ini, QStringLiteral("--extension"),
                         TestPaths::extPath()};
        }
        runs.push_back(std::make_unique<QProcess>());
        // A test ended by its time-out takes the generators with it.
        runs.back()->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        runs.back()->start(TestPaths::demoPath(), arguments);
    }
    bool made = true;
    for (const std::unique_ptr<QProcess>& run : runs) {
        const bool finished = run->waitForFinished(-1);
        EXPECT_TRUE(finished);
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
        made = made && finished && run->exitCode() == 0;
    }
    return made ? connects : QStringList();
}
}  // namespace

TEST(Demo, IsTheSameOnEveryRunOfADay)
{
    const QDate day = QDate::currentDate();
    QTemporaryDir dir;
    const QStringList demos = TwoDemosAtOnce(dir);
    ASSERT_EQ(demos.size(), 2);
    if (QDate::currentDate() != day)
        GTEST_SKIP() << "the runs straddled midnight";
    const QStringList a = Dump(demos[0]).split(u'\n');
    const QStringList b = Dump(demos[1]).split(u'\n');
    // The first line that differs, rather than two dumps of the whole demo.
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), b.size());
}

// A server holds every text to its column's declared width (and refuses a longer one);
// the embedded file does not, so the demo must keep to the widths itself: each column's
// longest value against its width, over every table. The addresses notices go to are
// whole: a code padded with blanks never enters one.
TEST(Demo, EveryValueFitsTheWidthOfItsColumnAndEveryAddressIsWhole)
{
    if (TestServer::active())
        GTEST_SKIP() << "the server itself refuses a value wider than its column while the demo loads";
    Generated demo;
    Schema::Database db = Schema::openDatabase(demo.database);
    static const QRegularExpression width(QStringLiteral("^\\s*(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList overflowing;
    int columns = 0;
    for (const QStringList& table : Rows(db.get(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"
                                                                  " AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
        for (const QStringList& column :
             Rows(db.get(), QStringLiteral("SELECT name, type FROM pragma_table_info('%1')").arg(table[0]))) {
            const QRegularExpressionMatch m = width.match(column[1]);
            if (!m.hasMatch())
                continue;
            ++columns;
            const QString n = m.captured(1);
            const std::vector<QStringList> longest =
                Rows(db.get(), QStringLiteral("SELECT MAX(length(\"%2\")), SUM(length(\"%2\") > %3), COUNT(*),"
                                              " (SELECT \"%2\" FROM \"%1\" WHERE length(\"%2\") > %3 LIMIT 1)"
                                              " FROM \"%1\"")
                                   .arg(table[0], column[0], n));
            if (!longest.empty() && longest[0][0].toInt() > n.toInt())
                overflowing << QStringLiteral("%1.%2 %3: longest %4, %5 of %6 rows, e.g. \"%7\"")
                                   .arg(table[0], column[0], column[1], longest[0][0], longest[0][1], longest[0][2],
                                        longest[0][3]);
        }
    }
    EXPECT_GT(columns, 500);
    EXPECT_EQ(overflowing, QStringList()) << overflowing.join(u'\n').toStdString();

    QStringList broken;
    for (const auto& [table, column] : {std::pair{"GRLAMATR", "AMATR_EMAIL"}, std::pair{"VIEWDETMATR", "EMAIL"},
                                        std::pair{"SUPAMAIL", "AMAIL_E_MAIL_WWW"}}) {
        for (const QStringList& row :
             Rows(db.get(), QStringLiteral("SELECT \"%2\" FROM \"%1\" WHERE instr(rtrim(\"%2\"), ' ') > 0")
                                .arg(QLatin1String(table), QLatin1String(column))))
            broken << QStringLiteral("%1.%2: \"%3\"").arg(QLatin1String(table), QLatin1String(column), row[0]);
    }
    EXPECT_EQ(broken, QStringList()) << broken.join(u'\n').toStdString();
    EXPECT_EQ(Rows(db.get(), QStringLiteral("SELECT rtrim(EMAIL) FROM VIEWDETMATR WHERE TIPO = 'PLNJ' AND CODIGO = '01'")),
              std::vector<QStringList>{QStringList{QStringLiteral("planejador01@horizonte.com.br")}});
}

TEST(Schema, ConnectStringDoesNotCreateAMissingDatabase)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    DbConnection db;
    EXPECT_THROW(db.open(Schema::connectString(missing, TestPaths::extPath())), AppError);
    EXPECT_FALSE(QFile::exists(missing));
}
