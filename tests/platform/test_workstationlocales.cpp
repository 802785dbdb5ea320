// The program started on a desktop of each locale its users may have (a Portuguese one
// first, a German one, an American one and "C"), each in a time zone of its own: the
// widest numbers, amounts, dates and date-times the program writes are stored digit for
// digit and read back, and shown, as typed in the program's forced forms ("." thousands,
// "," decimals, dd/MM/yyyy), on both databases. What a driver hands over or takes must
// never follow the desktop's numeric or time categories: PostgreSQL's driver writes a
// decimal it hands over as text with the numeric category's mark ("3000,000" under
// pt_BR), which no reading of the program takes.
//
// Each desktop is a copy of this test program started with that locale and time zone in
// its environment, as a workstation starts the program; the database is the test's.
#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "tests/support/TestDb.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <gtest/gtest.h>

#include <clocale>

namespace {

struct Desktop {
    const char* locale;
    const char* zone;
    const char* systemLocale;  // QLocale::system() there
};
// Sao Paulo's clock skipped midnight at the start of its summer time (2018-11-04) and
// Berlin's skips 02:00 to 03:00 (2024-03-31); Kiritimati is fourteen hours ahead of UTC
// and Pago Pago eleven behind, each a day apart from the server for hours every day.
const Desktop kDesktops[] = {
    {"pt_BR.UTF-8", "America/Sao_Paulo", "pt_BR"},
    {"de_DE.UTF-8", "Europe/Berlin", "de_DE"},
    {"en_US.UTF-8", "Pacific/Kiritimati", "en_US"},
    {"C", "Pacific/Pago_Pago", "C"},
};

// A number the desktop writes or reads: typed as the user types it, then stored through
// the program's literal; read back and shown by the column's display pattern. The file
// keeps 15 significant digits of a number (its columns are binary doubles), the server
// every digit of the literal.
struct NumberCase {
    const char* table;   // "APEST" (the stock parameters), "ALOC" (an allocation), "FRETE"
    const char* column;
    int width;           // the literal's: 13 (2 decimals), 12 or 18 (3), 19 (10)
    const char* typed;   // empty: written by another program (the fixture), read only
    const char* stored;  // the value in the column, as an SQL literal
    const char* pattern;
    const char* shownOnServer;
    const char* shownOnFile;
};
const NumberCase kNumbers[] = {
    {"APEST", "APEST_ESTQ_MINIMO", 18, "99.999.999.999.999,999", "99999999999999.999", "##,###,##0.000",
     "99.999.999.999.999,999", "100.000.000.000.000,000"},
    {"APEST", "APEST_ESTQ_MAXIMO", 18, "123.456.789.012,345", "123456789012.345", "##,###,##0.000",
     "123.456.789.012,345", "123.456.789.012,345"},
    {"APEST", "APEST_PONTO_RESSUP", 18, "0,001", "0.001", "##,###,##0.000", "0,001", "0,001"},
    {"APEST", "APEST_PED_MULTIPLO", 18, "3000", "3000", "##,###,##0.000", "3.000,000", "3.000,000"},
    // Written by the ERP: the widest negatives the columns hold.
    {"APEST", "APEST_LT_ECONOMICO", 18, "", "-99999999999999.999", "##,###,##0.000", "-99.999.999.999.999,999",
     "-100.000.000.000.000,000"},
    {"APEST", "APEST_IND_RES_ESTQ", 13, "", "-9999999999999.99", "##,###,##0.00", "-9.999.999.999.999,99",
     "-9.999.999.999.999,99"},
    {"ALOC", "AALOC_QTD_UTL_PRO", 19, "99.999.999,9999999999", "99999999.9999999999", "#,##0.0000000000",
     "99.999.999,9999999999", "100.000.000,0000000000"},
    {"ALOC", "AALOC_QTD_REQ", 12, "99.999.999,999", "99999999.999", "##,###,##0.000", "99.999.999,999",
     "99.999.999,999"},
    {"ALOC", "AALOC_COMPRIMENTO", 12, "1,5", "1.5", "##,###,##0.000", "1,500", "1,500"},
    {"FRETE", "VALOR_FRETE", 13, "9.999.999.999,99", "9999999999.99", "##,###,##0.00", "9.999.999.999,99",
     "9.999.999.999,99"},
    {"FRETE", "VALOR_FAT_FRETE", 13, "1.234,5", "1234.5", "##,###,##0.00", "1.234,50", "1.234,50"},
};

// The freight documents' date-times, typed "DDMMYYYYHHMMSS" (the receipt date
// "DDMMYYYY"), as the screens show them.
struct DateCase {
    const char* key;
    const char* receipt;   // DATA_RECEBTO, a date
    const char* imported;  // DATA_IMPORTACAO, a date-time
};
const DateCase kDates[] = {
    {"GAP-SP", "04112018", "04112018003000"},
    {"GAP-DE", "31032024", "31032024023000"},
    {"WIDEST", "29022024", "31122099235959"},
    {"FIRST", "01011900", "01011900000000"},
    // A day Kiritimati's clock never showed: it went from 30 December 1994 straight to
    // 1 January 1995 as the islands moved across the date line.
    {"NO-DAY", "31121994", "31121994120000"},
};

QString Latin(const char* text) { return QString::fromLatin1(text); }
QString Item(int run) { return QStringLiteral("LOCALE-%1").arg(run); }
QString Order(int run) { return QStringLiteral("%1").arg(run, 10, 10, QLatin1Char('0')); }

// As a screen writes what was typed: read in the workstation's form, then given to the
// literal in that form, rounded to the literal's decimals.
QString Literal(const NumberCase& c)
{
    const std::optional<Decimal> typed = Decimal::fromWorkstationText(Latin(c.typed));
    if (!typed)
        return QStringLiteral("not a number: ") + Latin(c.typed);
    switch (c.width) {
    case 13: return DbNumber13Dec2(typed->rounded(2).toText(u','), DbDecimalSeparator);
    case 12: return DbNumber12Dec3(typed->rounded(3).toText(u','), DbDecimalSeparator);
    case 18: return DbNumber18Dec3(typed->rounded(3).toText(u','), DbDecimalSeparator);
    default: return DbNumber19Dec10(typed->rounded(10).toText(u','), DbDecimalSeparator);
    }
}

// The row of a case's table that a desktop's run writes and reads.
QString RowOf(const NumberCase& c, int run)
{
    const QString table = Latin(c.table);
    if (table == u"APEST")
        return QStringLiteral("ADMAPEST WHERE APEST_COD_ITEM = '%1'").arg(Item(run));
    if (table == u"ALOC")
        return QStringLiteral("ADMAALOC WHERE AALOC_NUM_OP = '%1'").arg(Order(run));
    return QStringLiteral("InfoDadosNRMCTE WHERE NUM_NRM = '%1' AND CHAVE_CTE = 'WIDEST'").arg(Order(run));
}

TEST(WorkstationLocales, TheWidestValuesAreStoredAndReadBackAsTypedOnEveryDesktopLocaleAndZone)
{
    TestDb db;
    int run = 0;
    for (const Desktop& desktop : kDesktops) {
        ++run;
        SCOPED_TRACE(std::string(desktop.locale) + " in " + desktop.zone);
        // The rows another program wrote, which the desktop only reads.
        db.exec(QStringLiteral("INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, "
                               "APEST_LT_ECONOMICO, APEST_IND_RES_ESTQ) VALUES ('01', 'MATRIZ', '%1', "
                               "-99999999999999.999, -9999999999999.99)")
                    .arg(Item(run)));

        QProcess desktopRun;
        desktopRun.setProgram(QCoreApplication::applicationFilePath());
        desktopRun.setArguments({QStringLiteral("--gtest_filter=WorkstationLocaleDesktop.DISABLED_"
                                                "WritesAndReadsBackTheWidestValues"),
                                 QStringLiteral("--gtest_also_run_disabled_tests")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LANG", "LC_ALL"})
            env.insert(Latin(name), Latin(desktop.locale));
        env.insert(QStringLiteral("TZ"), Latin(desktop.zone));
        env.insert(QStringLiteral("QX_DESKTOP_CONNECT"), db.connectString());
        env.insert(QStringLiteral("QX_DESKTOP_RUN"), QString::number(run));
        env.insert(QStringLiteral("QX_DESKTOP_SYSTEM_LOCALE"), Latin(desktop.systemLocale));
        env.insert(QStringLiteral("QX_DESKTOP_SERVER"), db.onServer() ? QStringLiteral("1") : QStringLiteral("0"));
        desktopRun.setProcessEnvironment(env);
        desktopRun.setProcessChannelMode(QProcess::MergedChannels);
        desktopRun.start();
        ASSERT_TRUE(desktopRun.waitForFinished(120000));
        const QByteArray output = desktopRun.readAll();
        ASSERT_EQ(desktopRun.exitCode(), 0) << output.toStdString();
        ASSERT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

        // Stored digit for digit: each column equals the literal of what was typed.
        for (const NumberCase& c : kNumbers) {
            SCOPED_TRACE(c.column);
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 AND %2 = %3")
                                    .arg(RowOf(c, run), Latin(c.column), Latin(c.stored))),
                      QStringLiteral("1"));
        }
        for (const DateCase& d : kDates) {
            SCOPED_TRACE(d.key);
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE NUM_NRM = '%1' AND "
                                               "CHAVE_CTE = '%2' AND DATA_RECEBTO = TO_DATE('%3', 'DDMMYYYY') AND "
                                               "DATA_IMPORTACAO = TO_DATE('%4 %5', 'DDMMYYYY HH24MISS')")
                                    .arg(Order(run), Latin(d.key), Latin(d.receipt), Latin(d.imported).left(8),
                                         Latin(d.imported).mid(8))),
                      QStringLiteral("1"));
        }
    }
}

// One desktop's program, started by the test above with its locale and time zone.
TEST(WorkstationLocaleDesktop, DISABLED_WritesAndReadsBackTheWidestValues)
{
    const QString connect = qEnvironmentVariable("QX_DESKTOP_CONNECT");
    const int run = qEnvironmentVariableIntValue("QX_DESKTOP_RUN");
    const bool onServer = qEnvironmentVariable("QX_DESKTOP_SERVER") == u"1";
    ASSERT_FALSE(connect.isEmpty());
    // The desktop's own locale is the process's, as on a workstation.
    EXPECT_EQ(QString::fromLatin1(std::setlocale(LC_NUMERIC, nullptr)), qEnvironmentVariable("LC_ALL"));
    EXPECT_EQ(QLocale::system().name(), qEnvironmentVariable("QX_DESKTOP_SYSTEM_LOCALE"));

    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    SessionDatabase().setDialect(DbDialect);
    SessionDatabase().open(connect);
    DbConnection& session = SessionDatabase();

    // Written as the screens write them: typed values through the program's literals.
    QStringList apest;
    for (const NumberCase& c : kNumbers)
        if (*c.typed && qstrcmp(c.table, "APEST") == 0)
            apest << Latin(c.column) + QStringLiteral(" = ") + Literal(c);
    const auto literalOf = [](const char* column) {
        for (const NumberCase& c : kNumbers)
            if (qstrcmp(c.column, column) == 0)
                return Literal(c);
        return QString();
    };
    QStringList writes;
    writes << QStringLiteral("UPDATE ADMAPEST SET %1 WHERE APEST_COD_ITEM = '%2'")
                  .arg(apest.join(QStringLiteral(", ")), Item(run));
    writes << QStringLiteral("INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, "
                             "AALOC_COD_ITEM, AALOC_QTD_UTL_PRO, AALOC_QTD_REQ, AALOC_COMPRIMENTO) VALUES ('01', "
                             "'MATRIZ', '%1', '001', '%2', %3, %4, %5)")
                  .arg(Order(run), Item(run), literalOf("AALOC_QTD_UTL_PRO"), literalOf("AALOC_QTD_REQ"),
                       literalOf("AALOC_COMPRIMENTO"));
    for (const DateCase& d : kDates) {
        const bool widest = qstrcmp(d.key, "WIDEST") == 0;
        writes << QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                                 "VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, DATA_IMPORTACAO) VALUES ('01', "
                                 "'MATRIZ', '%1', 'S', '%2', %3, %4, %5, %6)")
                      .arg(Order(run), Latin(d.key), widest ? literalOf("VALOR_FRETE") : QStringLiteral("0"),
                           widest ? literalOf("VALOR_FAT_FRETE") : QStringLiteral("0"),
                           SqlDateLiteral(Latin(d.receipt), DbDialect),
                           SqlDateTimeLiteral(Latin(d.imported), DbDialect));
    }
    RunWrite(session, writes);

    // Read back as the screens read them: exact decimals shown by their patterns, and
    // the number a screen computes with.
    for (const NumberCase& c : kNumbers) {
        SCOPED_TRACE(c.column);
        DbReader r = session.read(QStringLiteral("SELECT %1 AS V FROM %2").arg(Latin(c.column), RowOf(c, run)));
        ASSERT_FALSE(r.eof());
        const QString shown = Latin(onServer ? c.shownOnServer : c.shownOnFile);
        EXPECT_EQ(FormatNumber(DecimalAt(r, 0), Latin(c.pattern)), shown);
        bool ok = false;
        const double kept = Latin(onServer ? c.stored : c.shownOnFile).remove(u'.').replace(u',', u'.').toDouble(&ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(r.number(0), onServer ? Latin(c.stored).toDouble() : kept);
    }
    for (const DateCase& d : kDates) {
        SCOPED_TRACE(d.key);
        DbReader r = session.read(QStringLiteral("SELECT DATA_RECEBTO, DATA_IMPORTACAO FROM InfoDadosNRMCTE "
                                                 "WHERE NUM_NRM = '%1' AND CHAVE_CTE = '%2'")
                                      .arg(Order(run), Latin(d.key)));
        ASSERT_FALSE(r.eof());
        const QString receipt = Latin(d.receipt), imported = Latin(d.imported);
        EXPECT_EQ(FormatDate(r.dateTime(0), QStringLiteral("DDMMYYYY")), receipt);
        EXPECT_EQ(FormatDate(r.dateTime(1), QStringLiteral("DDMMYYYYHHMMSS")), imported);
        EXPECT_EQ(FormatDate(r.dateTime(1), QStringLiteral("DD/MM/YYYY HH:MM:SS")),
                  imported.left(2) + u'/' + imported.mid(2, 2) + u'/' + imported.mid(4, 4) + u' ' + imported.mid(8, 2) +
                      u':' + imported.mid(10, 2) + u':' + imported.mid(12, 2));
        EXPECT_EQ(r.text(1), imported.mid(4, 4) + u'-' + imported.mid(2, 2) + u'-' + imported.left(2) + u' ' +
                                 imported.mid(8, 2) + u':' + imported.mid(10, 2) + u':' + imported.mid(12, 2));
    }
    SessionDatabase().close();
}

}  // namespace
