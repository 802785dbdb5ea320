// The demo generator's options as a script or a person types them: a use it does not
// make is refused with status 2, its first line naming the option that is wrong, before
// anything is made; the help follows. It printed the help alone, and passed over an
// option a use would not honour (--schema-only on a file made the whole demo).
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the demo generator as a separate process, once for each row of a table of wrong command
// lines, and checks the refusal each one gets. A row pairs a label for the failure trace with the
// arguments to pass and the exact first line expected on standard error. The arguments hold
// placeholder words because the temporary folder's paths are known only once the test runs. The
// rows share that one folder and nothing in it is deleted between them, so a row that left a
// database or connection file behind would fail the rows after it as well.
struct RefusedOptions {
    const char* name;
    QStringList arguments;  // "DB", "INI" and "FILE" stand for paths of the test's folder
    QString firstLine;
};

TEST(DemoOptions, AUseItDoesNotMakeIsRefusedNamingTheOptionBeforeAnythingIsMade)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString db = folder.filePath(QStringLiteral("demo.db"));
    const QString ini = folder.filePath(QStringLiteral("DEMO.INI"));
    const QString file = folder.filePath(QStringLiteral("existe.db"));
    const QString missing = folder.filePath(QStringLiteral("falta.db"));
    // Opening for writing creates the file, empty. Rows that pass FILE need a path that exists, so
    // that the refusal they meet is about the combination of options and not about an absent file.
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // The rows that use this string expect a refusal drawn from the options alone. None of them
    // expects a connection error, so the string need not lead to a server.
    const QString cs = QStringLiteral("Driver={PostgreSQL Unicode};Servername=/nenhum;Database=nenhum");
    // Where two options clash, the row also fixes which one is blamed: --schema-only together with
    // --from must name --from. With no arguments at all, --database is reported ahead of --ini.
    const RefusedOptions cases[] = {
        {"nothing", {}, QStringLiteral("qxdemo: --database is missing")},
        {"a file without its connection file", {"--database", "DB"}, QStringLiteral("qxdemo: --ini is missing")},
        {"a connection file alone", {"--ini", "INI"}, QStringLiteral("qxdemo: --database is missing")},
        {"a word beside the options", {"--database", "DB", "--ini", "INI", "demo"},
         QStringLiteral("qxdemo: unexpected argument \"demo\"")},
        {"the schema alone on a file", {"--database", "DB", "--ini", "INI", "--schema-only"},
         QStringLiteral("qxdemo: --schema-only goes with --connect only")},
        {"rows copied into a file", {"--database", "DB", "--ini", "INI", "--from", "FILE"},
         QStringLiteral("qxdemo: --from goes with --connect only")},
        {"a file and a server", {"--database", "DB", "--connect", cs},
         QStringLiteral("qxdemo: --database does not go with --connect")},
        {"the extension on a server", {"--connect", cs, "--extension", "FILE"},
         QStringLiteral("qxdemo: --extension does not go with --connect")},
        {"the schema alone and copied rows", {"--connect", cs, "--schema-only", "--from", "FILE"},
         QStringLiteral("qxdemo: --from does not go with --schema-only")},
        {"copied rows and the mail delivered", {"--connect", cs, "--from", "FILE", "--deliver-mail"},
         QStringLiteral("qxdemo: --deliver-mail does not go with --from")},
        {"a connection file for the schema alone", {"--connect", cs, "--schema-only", "--ini", "INI"},
         QStringLiteral("qxdemo: --ini does not go with --schema-only")},
        {"a connection file for the mail on a server", {"--connect", cs, "--deliver-mail", "--ini", "INI"},
         QStringLiteral("qxdemo: --ini does not go with --deliver-mail")},
        {"rows from a file that is not there", {"--connect", cs, "--from", "MISSING"},
         QStringLiteral("qxdemo: --from: \"%1\" is not a file").arg(missing)},
        {"the mail without a database", {"--deliver-mail"},
         QStringLiteral("qxdemo: --deliver-mail needs --database or --connect")},
        {"the mail of a file that is not there", {"--database", "MISSING", "--deliver-mail"},
         QStringLiteral("qxdemo: --database: \"%1\" is not a file").arg(missing)},
        {"a connection file for the mail on a file", {"--database", "FILE", "--deliver-mail", "--ini", "INI"},
         QStringLiteral("qxdemo: --ini does not go with --deliver-mail")},
    };
    for (const RefusedOptions& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        // Only an argument that is exactly a placeholder is replaced; option names, the stray word
        // "demo" and the connection string pass through as they are. MISSING becomes a path at
        // which nothing was created.
        for (const QString& a : c.arguments)
            arguments << (a == u"DB" ? db : a == u"INI" ? ini : a == u"FILE" ? file : a == u"MISSING" ? missing : a);
        QProcess qxdemo;
        qxdemo.start(TestPaths::demoPath(), arguments);
        // A program that cannot be started makes this false, and the test stops, since there would
        // be no exit code or output to judge.
        ASSERT_TRUE(qxdemo.waitForFinished(-1));  // the test's time-out is the bound
        const QString printed = QString::fromLocal8Bit(qxdemo.readAllStandardError());
        EXPECT_EQ(qxdemo.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(qxdemo.exitCode(), 2) << printed.toStdString();
        // The text before the first line break must match whole, so rewording a message in the
        // generator means changing its row here.
        EXPECT_EQ(printed.section(u'\n', 0, 0), c.firstLine) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("--deliver-mail"))) << "the help follows: " << printed.toStdString();
        // The refusal and the help belong on standard error; a script that reads standard output
        // gets nothing.
        EXPECT_EQ(qxdemo.readAllStandardOutput(), QByteArray());
        EXPECT_FALSE(QFile::exists(db));
        EXPECT_FALSE(QFile::exists(ini));
    }
}

}  // namespace
