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
//
// Options that make none of these uses (one that use would pass over, two that do not go
// together, one missing) are refused with status 2: a line naming the option that is
// wrong, then the help.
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

// The options as given.
struct Options {
    QCommandLineOption database, ini, extension, deliverMail, connect, schemaOnly, from;
};

QString OptionName(const QCommandLineOption& option) { return QStringLiteral("--") + option.names().constFirst(); }

// What is wrong with the options given, in words that name the option; empty when they
// make one of the uses above. An option a use would not honour is refused, never passed
// over: the run would make something else than what was asked.
QString OptionsRefusal(const QCommandLineParser& parser, const Options& o)
{
    const auto set = [&parser](const QCommandLineOption& option) { return parser.isSet(option); };
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst());
    const auto notWith = [](const QCommandLineOption& option, const QCommandLineOption& with) {
        return QStringLiteral("%1 does not go with %2").arg(OptionName(option), OptionName(with));
    };
    if (set(o.connect)) {
        for (const QCommandLineOption* option : {&o.database, &o.extension})
            if (set(*option))
                return notWith(*option, o.connect);
        const QCommandLineOption* uses[] = {&o.schemaOnly, &o.from, &o.deliverMail};
        const QCommandLineOption* chosen = nullptr;
        for (const QCommandLineOption* use : uses) {
            if (!set(*use))
                continue;
            if (chosen)
                return notWith(*use, *chosen);
            chosen = use;
        }
        if (set(o.ini) && chosen && chosen != &o.from)
            return notWith(o.ini, *chosen);
        if (set(o.from) && !QFileInfo(parser.value(o.from)).isFile())
            return QStringLiteral("%1: \"%2\" is not a file").arg(OptionName(o.from), parser.value(o.from));
        return QString();
    }
    for (const QCommandLineOption* option : {&o.schemaOnly, &o.from})
        if (set(*option))
            return QStringLiteral("%1 goes with %2 only").arg(OptionName(*option), OptionName(o.connect));
    if (set(o.deliverMail)) {
        for (const QCommandLineOption* option : {&o.ini, &o.extension})
            if (set(*option))
                return notWith(*option, o.deliverMail);
        if (!set(o.database))
            return QStringLiteral("%1 needs %2 or %3")
                .arg(OptionName(o.deliverMail), OptionName(o.database), OptionName(o.connect));
        if (!QFileInfo(parser.value(o.database)).isFile())
            return QStringLiteral("%1: \"%2\" is not a file").arg(OptionName(o.database), parser.value(o.database));
        return QString();
    }
    for (const QCommandLineOption* option : {&o.database, &o.ini})
        if (!set(*option))
            return QStringLiteral("%1 is missing").arg(OptionName(*option));
    return QString();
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
    // A use refused says first what is wrong, then how the program is used.
    if (const QString refusal =
            OptionsRefusal(parser, {database, ini, extension, deliverMail, connect, schemaOnly, from});
        !refusal.isEmpty()) {
        std::fprintf(stderr, "qxdemo: %s\n\n%s", qPrintable(refusal), qPrintable(parser.helpText()));
        return 2;
    }
    if (parser.isSet(connect))
        return MakeServerDemo(parser.value(connect),
                              parser.isSet(ini) ? QFileInfo(parser.value(ini)).absoluteFilePath() : QString(),
                              parser.isSet(from) ? QFileInfo(parser.value(from)).absoluteFilePath() : QString(),
                              parser.isSet(schemaOnly), parser.isSet(deliverMail));
    if (parser.isSet(deliverMail)) {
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
