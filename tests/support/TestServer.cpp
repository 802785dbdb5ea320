#include "tests/support/TestServer.h"
#include "tests/support/TestPaths.h"

#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>

#include <stdexcept>

namespace {
constexpr int kPort = 5432;
const QString kUser = QStringLiteral("qx");
const QString kTemplate = QStringLiteral("qx_template");

QString ConnectString(const QString& database, const QString& settings)
{
    return Schema::serverConnectString(TestServer::socketFolder(), kPort, database, kUser, settings);
}

std::runtime_error Failure(const QString& what, const AppError& e)
{
    return std::runtime_error((what + QStringLiteral(": ") + e.description()).toStdString());
}

// The process's connection to the server's maintenance database, kept open for the
// case's reachability check, the copy of its database and the drop at its end: each new
// connection costs the server a process and the driver its type queries, three times a
// case. Never destroyed with the statics (the driver may be gone by then):
// dropLeftovers closes it.
DbConnection*& AdminConnection()
{
    static DbConnection* admin = nullptr;
    return admin;
}

void Administer(const QString& sql)
{
    DbConnection*& admin = AdminConnection();
    // A connection kept from before may have been ended since (a server restarted by a
    // case): it is opened again once; a new one that fails is the failure.
    const bool kept = admin && admin->isOpen();
    for (bool retry = kept;; retry = false) {
        try {
            if (!admin)
                admin = new DbConnection;
            if (!admin->isOpen())
                admin->open(ConnectString(QStringLiteral("postgres"), QStringLiteral("SET lock_timeout=0")));
            admin->execute(sql);
            return;
        } catch (const AppError& e) {
            admin->close();
            if (!retry)
                throw Failure(QStringLiteral("test server at ") + TestServer::socketFolder() +
                                  QStringLiteral(" (scripts/pgserver.sh start starts it): ") + sql,
                              e);
        }
    }
}
}  // namespace

bool TestServer::active() { return qgetenv("QX_TEST_DATABASE") == "server"; }

namespace {
QString& SocketFolderInUse()
{
    static QString folder;
    return folder;
}
}  // namespace

void TestServer::useSocketFolder(const QString& folder)
{
    if (DbConnection* admin = AdminConnection())
        admin->close();
    SocketFolderInUse() = folder;
}

QString TestServer::socketFolder()
{
    if (!SocketFolderInUse().isEmpty())
        return SocketFolderInUse();
    const QByteArray host = qgetenv("QX_TEST_PGHOST");
    return host.isEmpty() ? TestPaths::pgHost() : QString::fromLocal8Bit(host);
}

QString TestServer::programConnectString(const QString& database)
{
    return ConnectString(database, Schema::serverConnSettings(300));
}

QString TestServer::fixtureConnectString(const QString& database)
{
    return ConnectString(database, QStringLiteral("SET search_path=public,qx,pg_catalog;SET lock_timeout=5000"));
}

namespace {
QStringList& Made()
{
    static QStringList made;
    return made;
}

QString& DefaultCollation()
{
    static QString locale;
    return locale;
}
}  // namespace

void TestServer::setDefaultCollation(const QString& icuLocale) { DefaultCollation() = icuLocale; }

QString TestServer::createDatabase(bool fromTemplate)
{
    if (!fromTemplate || DefaultCollation().isEmpty())
        return copyDatabase(fromTemplate ? kTemplate : QStringLiteral("template0"));
    static int made = 0;
    const QString name = QStringLiteral("qxc_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // The character classes stay the cluster's ("C"); only the order of texts is the
    // collation's.
    Administer(QStringLiteral("CREATE DATABASE ") + name +
               QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C' LOCALE_PROVIDER icu ICU_LOCALE '") +
               DefaultCollation() + QStringLiteral("'"));
    Made() << name;
    exec(name, Schema::serverFunctions() + QStringLiteral(";\n") + Schema::serverDdl());
    return name;
}

QString TestServer::copyDatabase(const QString& templateName)
{
    static int made = 0;
    const QString name = QStringLiteral("qxt_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    // Copied file by file: a tenth of the time of the default, which logs every page.
    Administer(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE ") + templateName +
               QStringLiteral(" STRATEGY FILE_COPY"));
    Made() << name;
    return name;
}

void TestServer::dropDatabase(const QString& name)
{
    Made().removeAll(name);
    Administer(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
}

void TestServer::dropLeftovers()
{
    for (const QString& name : QStringList(Made())) {
        try {
            dropDatabase(name);
        } catch (const std::runtime_error&) {
        }
    }
    if (DbConnection*& admin = AdminConnection()) {
        admin->close();
        delete admin;
        admin = nullptr;
    }
}

void TestServer::exec(const QString& database, const QString& sql)
{
    DbConnection db;
    try {
        db.open(fixtureConnectString(database));
        DbTransaction t(db);
        for (const QString& statement : Schema::splitStatements(sql))
            t.execute(statement);
        t.commit();
    } catch (const AppError& e) {
        throw Failure(sql, e);
    }
}

namespace {
struct Pending {
    QString name;  // gtest's form: "Suite.Test", "*" standing for any text
    QString cause;
};

// "Suite.Test  cause" per line; "#" begins a comment.
QList<Pending> PendingTests()
{
    QList<Pending> pending;
    QFile file(TestPaths::sourceDir() + QStringLiteral("/tests/server-pending.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return pending;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.section(u'#', 0, 0).simplified();
        if (!line.isEmpty())
            pending.append({line.section(u' ', 0, 0), line.section(u' ', 1)});
    }
    return pending;
}

bool Matches(const QString& pattern, const QString& name)
{
    return QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::wildcardToRegularExpression(
                                  pattern, QRegularExpression::UnanchoredWildcardConversion)))
        .match(name)
        .hasMatch();
}

}  // namespace

bool TestServer::reachable()
{
    try {
        Administer(QStringLiteral("SELECT 1"));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

int TestServer::prepareRun()
{
    if (GTEST_FLAG_GET(list_tests))
        return 0;
    const QList<Pending> pending = PendingTests();
    const QString filter = QString::fromStdString(GTEST_FLAG_GET(filter));
    // ctest runs one test a process, named whole.
    static const QRegularExpression oneTest(QStringLiteral("^[^*?:-]+$"));
    if (oneTest.match(filter).hasMatch()) {
        for (const Pending& p : pending) {
            if (Matches(p.name, filter)) {
                std::printf("[  SKIPPED ] %s: not yet passing on the server (%s)\n", qPrintable(filter),
                            qPrintable(p.cause));
                return 77;
            }
        }
    } else if (!pending.isEmpty()) {
        QStringList names;
        for (const Pending& p : pending)
            names << p.name;
        GTEST_FLAG_SET(filter, (filter + (filter.contains(u'-') ? u':' : u'-') + names.join(u':')).toStdString());
    }
    if (!reachable()) {
        if (!qEnvironmentVariableIsEmpty("QX_TEST_SERVER_REQUIRED"))
            return 0;
        std::printf("[  SKIPPED ] no test server at %s: scripts/pgserver.sh start starts one\n",
                    qPrintable(socketFolder()));
        return 77;
    }
    return 0;
}
