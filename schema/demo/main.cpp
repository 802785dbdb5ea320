// qxdemo: makes the demo database from the schema, fills it with the demo rows and
// writes the connection file that opens it.
//
//   qxdemo --database PATH --ini PATH [--extension PATH]
//   qxdemo --database PATH --deliver-mail
//
// --deliver-mail plays the outside mail sender on an existing database: every pending
// outgoing-mail row is stamped as delivered now.
#include "app/ConnectionFile.h"
#include "schema/SchemaBuilder.h"
#include "schema/demo/DemoData.h"
#include "schema/demo/DemoMail.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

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
    parser.addOptions({database, ini, extension, deliverMail});
    parser.process(app);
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
        QString error;
        if (!WriteConnectionFile(iniPath, QStringLiteral("ORACLE"), Schema::connectString(databasePath, extensionPath),
                                 QStringLiteral("."), QString(), &error))
            throw std::runtime_error(iniPath.toStdString() + ": " + error.toStdString());
        std::printf("qxdemo: %lld rows in %s, connection file %s\n", rows, qPrintable(databasePath),
                    qPrintable(iniPath));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qxdemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
