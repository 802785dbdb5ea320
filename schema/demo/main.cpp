// qxdemo: makes the demo database from the schema, fills it with the demo rows and
// writes the connection file that opens it.
//
//   qxdemo --database PATH --ini PATH [--extension PATH]
//   qxdemo --connect "ODBC CONNECT STRING" [--ini PATH]
//   qxdemo --connect "ODBC CONNECT STRING" --schema-only
//   qxdemo --connect "ODBC CONNECT STRING" --from PATH [--ini PATH]
//   qxdemo --database PATH --deliver-mail
//   qxdemo --connect "ODBC CONNECT STRING" --deliver-mail
//
// --connect makes the demo on a PostgreSQL server, in an empty database the connect
// string names: the server functions, the tables and the same rows as the file (made
// in a temporary file, then copied). --schema-only stops after the tables; --from
// copies the rows of a demo file made before instead of making them again.
// --deliver-mail plays the outside mail sender on an existing database: every pending
// outgoing-mail row is stamped as delivered now.
#include "app/ConnectionFile.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "schema/demo/DemoData.h"
#include "schema/demo/DemoMail.h"
#include "schema/demo/ServerDemo.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace {
int MakeServerDemo(const QString& connectString, const QString& iniPath, const QString& fromPath, bool schemaOnly,
                   bool deliverMail)
{
    try {
        DbConnection server;
        server.open(connectString);
        if (deliverMail) {
            const long long rows = DeliverPendingServerMail(server, QDateTime::currentDateTime());
            std::printf("qxdemo: %lld messages delivered\n", rows);
            return 0;
        }
        CreateServerSchema(server);
        long long rows = 0;
        if (!fromPath.isEmpty()) {
            Schema::Database db = Schema::openDatabase(fromPath);
            rows = CopyRowsToServer(db.get(), server);
        } else if (!schemaOnly) {
            // The demo's fillers write through SQLite's own API: the rows are made in a
            // file first and then copied, so both databases hold the same rows.
            QTemporaryDir scratch;
            if (!scratch.isValid())
                throw std::runtime_error("cannot create a temporary folder");
            const QString file = scratch.filePath(QStringLiteral("qxdemo.db"));
            Schema::createDatabase(file);
            Schema::Database db = Schema::openDatabase(file);
            FillDemoData(db.get(), QDate::currentDate());
            rows = CopyRowsToServer(db.get(), server);
        }
        if (!iniPath.isEmpty()) {
            const Notice written =
                WriteConnectionFile(iniPath, QStringLiteral("ORACLE"), connectString, QStringLiteral("."), QString());
            if (!written.isEmpty())
                throw std::runtime_error(iniPath.toStdString() + ": " + written.message().toStdString());
        }
        std::printf("qxdemo: %lld rows on the server%s%s\n", rows, iniPath.isEmpty() ? "" : ", connection file ",
                    qPrintable(iniPath));
    } catch (const AppError& e) {
        std::fprintf(stderr, "qxdemo: %s\n", qPrintable(e.description()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qxdemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates the demo database and its connection file."));
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("The database file to create (replaced when it exists)."),
                                      QStringLiteral("path"));
    const QCommandLineOption ini(QStringLiteral("ini"),
                                 QStringLiteral("The connection file to write, e.g. the program folder's DEMO.INI."),
                                 QStringLiteral("path"));
    const QCommandLineOption extension(QStringLiteral("extension"),
                                       QStringLiteral("The SQLite extension the connect string loads."),
                                       QStringLiteral("path"), QStringLiteral(QX_EXT_PATH));
    const QCommandLineOption deliverMail(QStringLiteral("deliver-mail"),
                                         QStringLiteral("Stamps the pending outgoing mail of the database as delivered."));
    const QCommandLineOption connect(QStringLiteral("connect"),
                                QStringLiteral("The ODBC connect string of an empty database on a PostgreSQL server."),
                                QStringLiteral("connect string"));
    const QCommandLineOption schemaOnly(QStringLiteral("schema-only"),
                                        QStringLiteral("With --connect: the server functions and the tables, no rows."));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("With --connect: copy the rows of this demo file instead of making them."),
                                  QStringLiteral("path"));
    parser.addOptions({database, ini, extension, deliverMail, connect, schemaOnly, from});
    parser.process(app);
    if (parser.isSet(connect)) {
        if (parser.isSet(database) || !parser.positionalArguments().isEmpty() ||
            int(parser.isSet(schemaOnly)) + int(parser.isSet(deliverMail)) + int(parser.isSet(from)) > 1 ||
            (parser.isSet(ini) && (parser.isSet(schemaOnly) || parser.isSet(deliverMail))) ||
            (parser.isSet(from) && !QFileInfo(parser.value(from)).isFile())) {
            std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
            return 2;
        }
        return MakeServerDemo(parser.value(connect),
                              parser.isSet(ini) ? QFileInfo(parser.value(ini)).absoluteFilePath() : QString(),
                              parser.isSet(from) ? QFileInfo(parser.value(from)).absoluteFilePath() : QString(),
                              parser.isSet(schemaOnly), parser.isSet(deliverMail));
    }
    if (parser.isSet(deliverMail)) {
        if (!parser.isSet(database) || !QFileInfo(parser.value(database)).isFile()) {
            std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
            return 2;
        }
        try {
            Schema::Database db = Schema::openDatabase(QFileInfo(parser.value(database)).absoluteFilePath());
            const long long rows = DeliverPendingMail(db.get(), QDateTime::currentDateTime());
            std::printf("qxdemo: %lld messages delivered\n", rows);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "qxdemo: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (!parser.isSet(database) || !parser.isSet(ini) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return 2;
    }
    // The program may run from any folder: the connect string holds absolute paths.
    const QString databasePath = QFileInfo(parser.value(database)).absoluteFilePath();
    const QString iniPath = QFileInfo(parser.value(ini)).absoluteFilePath();
    const QString extensionPath = QFileInfo(parser.value(extension)).absoluteFilePath();
    try {
        if (!QFileInfo(extensionPath).isFile())
            throw std::runtime_error("extension not found: " + extensionPath.toStdString());
        Schema::createDatabase(databasePath);
        long long rows;
        {
            // With the extension the program's connections load, so that the fill's
            // joins compare keys as the program's do.
            Schema::Database db = Schema::openDatabase(databasePath, extensionPath);
            rows = FillDemoData(db.get(), QDate::currentDate());
            // Without statistics SQLite picks poor plans for the larger joins.
            Schema::exec(db.get(), QStringLiteral("ANALYZE;"));
        }
        const Notice written = WriteConnectionFile(iniPath, QStringLiteral("ORACLE"),
                                                   Schema::connectString(databasePath, extensionPath),
                                                   QStringLiteral("."), QString());
        if (!written.isEmpty())
            throw std::runtime_error(iniPath.toStdString() + ": " + written.message().toStdString());
        std::printf("qxdemo: %lld rows in %s, connection file %s\n", rows, qPrintable(databasePath),
                    qPrintable(iniPath));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qxdemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
