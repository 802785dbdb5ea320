#include "tests/support/QxDemo.h"
#include "tests/support/TestPaths.h"

#include "app/ConnectionFile.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestServer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {
// The server database made for each demo of this process.
QHash<QString, QString>& ServerDemos()
{
    static QHash<QString, QString> demos;
    return demos;
}

// Runs qxdemo with `arguments` (and `tmpdir` as its temporary folder when given),
// waiting for its end; false, with what it printed, when it failed.
bool RunGenerator(const QStringList& arguments, const QString& tmpdir, QString* printed, QString* reported = nullptr)
{
    QProcess qxdemo;
    if (!tmpdir.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), tmpdir);
        qxdemo.setProcessEnvironment(environment);
    }
    // How long the generator takes depends on the machine (a sanitizer build takes
    // several times longer): the caller waits for its end, and the test's own time-out
    // (ctest's) is the bound. A test ended by that time-out takes the generator with it.
    qxdemo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    qxdemo.start(TestPaths::demoPath(), arguments);
    const bool finished = qxdemo.waitForFinished(-1);
    *printed = QString::fromLocal8Bit(qxdemo.readAllStandardError());
    if (reported)
        *reported = QString::fromLocal8Bit(qxdemo.readAllStandardOutput());
    return finished && qxdemo.exitStatus() == QProcess::NormalExit && qxdemo.exitCode() == 0;
}

// ---- the run's demo ----------------------------------------------------------------
// The demo depends on the day it is made for and on the generator that made it: the
// stamp names both, and a copy is taken only of a demo whose stamp is today's.
const QString kRunDemoFolder = TestPaths::runDemoDir();
const QString kRunDemoDatabase = QStringLiteral("qxt_demo");

QString RunDemoFile() { return kRunDemoFolder + QStringLiteral("/qxdemo.db"); }
QString RunDemoStampFile() { return kRunDemoFolder + QStringLiteral("/stamp"); }

QString ExpectedStamp()
{
    const QFileInfo generator(TestPaths::demoPath());
    return QStringLiteral("%1 %2 %3")
        .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
        .arg(generator.lastModified().toMSecsSinceEpoch())
        .arg(generator.size());
}

QString FileStamp()
{
    QFile file(RunDemoStampFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The server's run demo's stamp, kept as its database's comment; empty when there is none.
QString ServerStamp()
{
    try {
        DbConnection admin;
        admin.open(TestServer::fixtureConnectString(QStringLiteral("postgres")));
        DbReader r = admin.read(QStringLiteral("SELECT shobj_description(oid, 'pg_database') FROM pg_database "
                                               "WHERE datname = '") +
                                kRunDemoDatabase + u'\'');
        return r.eof() || r.isNull(0) ? QString() : r.text(0);
    } catch (const AppError&) {
        return {};
    }
}

bool WriteIni(const QString& ini, const QString& connectString)
{
    const Notice written =
        WriteConnectionFile(ini, QStringLiteral("ORACLE"), connectString, QStringLiteral("."), QString());
    EXPECT_TRUE(written.isEmpty()) << written.message().toStdString();
    return written.isEmpty();
}

int Fail(const QString& what)
{
    std::fprintf(stderr, "the run's demo: %s\n", qPrintable(what));
    return 1;
}

int MakeFileDemo()
{
    if (!QDir().mkpath(kRunDemoFolder + QStringLiteral("/tmp")))
        return Fail(QStringLiteral("cannot create ") + kRunDemoFolder);
    QFile::remove(RunDemoStampFile());
    // Made beside and then put in place whole: a test of another run that copies the
    // demo meanwhile copies the old file or the new one, never half of one.
    const QString made = kRunDemoFolder + QStringLiteral("/qxdemo-new.db");
    QString printed;
    if (!RunGenerator({QStringLiteral("--database"), made, QStringLiteral("--ini"),
                       kRunDemoFolder + QStringLiteral("/DEMO.INI"), QStringLiteral("--extension"),
                       TestPaths::extPath()},
                      kRunDemoFolder + QStringLiteral("/tmp"), &printed))
        return Fail(printed);
    if (std::rename(QFile::encodeName(made).constData(), QFile::encodeName(RunDemoFile()).constData()) != 0)
        return Fail(QStringLiteral("cannot put the demo in place"));
    QSaveFile stamp(RunDemoStampFile());
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(ExpectedStamp().toUtf8()) < 0 || !stamp.commit())
        return Fail(QStringLiteral("cannot write ") + RunDemoStampFile());
    return 0;
}

int MakeServerDemo()
{
    if (FileStamp() != ExpectedStamp())
        return Fail(QStringLiteral("the embedded run demo is not there to copy (its fixture makes it)"));
    const QString made = kRunDemoDatabase + QStringLiteral("_new");
    try {
        DbConnection admin;
        admin.open(TestServer::fixtureConnectString(QStringLiteral("postgres")));
        // A template database can only be dropped once it is an ordinary one again.
        for (const QString& name : {made, kRunDemoDatabase}) {
            bool exists;
            {
                DbReader r = admin.read(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '") + name + u'\'');
                exists = !r.eof();
            }
            if (exists) {
                admin.execute(QStringLiteral("ALTER DATABASE ") + name + QStringLiteral(" IS_TEMPLATE false"));
                admin.execute(QStringLiteral("DROP DATABASE ") + name + QStringLiteral(" WITH (FORCE)"));
            }
        }
        admin.execute(QStringLiteral("CREATE DATABASE ") + made + QStringLiteral(" TEMPLATE template0"));
        QString printed;
        // The generator's connection waits for a lock as long as a user would, not as
        // briefly as a test's session: the tests run beside it.
        const QString connect = Schema::serverConnectString(TestServer::socketFolder(), 5432, made, QStringLiteral("qx"),
                                                            Schema::serverConnSettings(60000));
        if (!RunGenerator({QStringLiteral("--connect"), connect, QStringLiteral("--from"), RunDemoFile()},
                          {}, &printed))
            return Fail(printed);
        admin.execute(QStringLiteral("ALTER DATABASE ") + made + QStringLiteral(" RENAME TO ") + kRunDemoDatabase);
        // The tests copy it; a template takes no connections of its own.
        admin.execute(QStringLiteral("ALTER DATABASE ") + kRunDemoDatabase +
                      QStringLiteral(" WITH IS_TEMPLATE true ALLOW_CONNECTIONS false"));
        admin.execute(QStringLiteral("COMMENT ON DATABASE ") + kRunDemoDatabase + QStringLiteral(" IS '") +
                      ExpectedStamp() + u'\'');
    } catch (const AppError& e) {
        return Fail(TestServer::socketFolder() + QStringLiteral(": ") + e.description());
    }
    return 0;
}
}  // namespace

bool RunQxDemo(const QString& database, const QString& ini, QString* reported)
{
    QStringList arguments;
    if (TestServer::active()) {
        const QString name = TestServer::createDatabase(false);
        ServerDemos().insert(database, name);
        arguments = {QStringLiteral("--connect"), TestServer::programConnectString(name), QStringLiteral("--ini"), ini};
    } else {
        arguments = {QStringLiteral("--database"), database, QStringLiteral("--ini"), ini, QStringLiteral("--extension"),
                     TestPaths::extPath()};
    }
    QString printed;
    const bool made = RunGenerator(arguments, {}, &printed, reported);
    EXPECT_TRUE(made) << printed.toStdString();
    return made;
}

bool CopyRunDemo(const QString& database, const QString& ini)
{
    const QString expected = ExpectedStamp();
    if (TestServer::active()) {
        if (ServerStamp() != expected)
            return RunQxDemo(database, ini);
        const QString name = TestServer::copyDatabase(kRunDemoDatabase);
        ServerDemos().insert(database, name);
        return WriteIni(ini, TestServer::programConnectString(name));
    }
    if (FileStamp() != expected)
        return RunQxDemo(database, ini);
    QFile::remove(database);
    const bool copied = QFile::copy(RunDemoFile(), database);
    EXPECT_TRUE(copied) << RunDemoFile().toStdString() << " -> " << database.toStdString();
    return copied && WriteIni(ini, Schema::connectString(database, TestPaths::extPath()));
}

QString DemoConnectString(const QString& database)
{
    const auto server = ServerDemos().constFind(database);
    if (server != ServerDemos().constEnd())
        return TestServer::programConnectString(*server);
    return Schema::connectString(database, TestPaths::extPath());
}

int MakeRunDemo() { return TestServer::active() ? MakeServerDemo() : MakeFileDemo(); }
