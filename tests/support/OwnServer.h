#pragma once
// A PostgreSQL server of a test's own, under the build folder, with the program's
// schema in one database: for a case that restarts the server under an open session
// (the shared test server cannot be restarted under the other cases). Run as the user
// "postgres" when the test runs as root, as scripts/pgserver.sh does.
#include <QString>
#include <QStringList>

// What a server of a test's own is made with beyond the defaults.
struct OwnServerSetup {
    // The server listens on 127.0.0.1 too, on a port free as it starts (OwnServer::port),
    // for what only a TCP session has: on its Unix socket the server applies no
    // keepalive and reads every one of them as 0.
    bool tcp = false;
    // The program's schema made in the database.
    bool schema = true;
};

class OwnServer {
public:
    // Made and started at once, with the schema in `database`.
    explicit OwnServer(const QString& database = QStringLiteral("qx"), const OwnServerSetup& setup = {});
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    bool ok() const { return ok_; }
    // The folder of its Unix socket.
    QString socketFolder() const;
    // Its port, on TCP and for its Unix socket's name: 5432 but on TCP.
    int port() const { return port_; }
    // The program's connect string to its schema's database.
    QString connectString() const;
    // The connect string of `database` for `user`, through TCP, with the program's
    // connection settings: for a server made with OwnServerSetup::tcp.
    QString tcpConnectString(const QString& database, const QString& user) const;
    // Runs `sql` in `database` as the administrator; false, with a failure added, when
    // it could not.
    bool administer(const QString& sql, const QString& database = QStringLiteral("postgres")) const;
    // A fast restart: every connection is ended, the server is back when it returns.
    bool restart();

private:
    QString data() const;
    bool asOwner(const QStringList& command) const;

    QString bin_;
    QString base_;
    QString database_;
    int port_ = 5432;
    bool ok_ = false;
};

class DbConnection;

// How a session loses its connection: the server restarted under it, or its backend
// ended by another connection (pg_terminate_backend, an administrator's command).
enum class ConnectionLoss { ServerRestarted, BackendTerminated };

// Ends the connection of the session whose backend is `pid` on `server`, and returns
// once it is gone (the server back up after a restart): the session's next step meets
// the loss. False, with a failure added, when it could not.
bool LoseConnection(OwnServer& server, const QString& pid, ConnectionLoss how);

// The databases a test makes (TestDb, TestServer::createDatabase) are made on `server`
// while this lives, when the suite runs on the server: declared before a fixture's
// TestDb (a base class listed first), the fixture's database is on a server the case
// may restart. On the embedded file it makes no server at all.
class TestsOnOwnServer {
public:
    TestsOnOwnServer();
    ~TestsOnOwnServer();
    TestsOnOwnServer(const TestsOnOwnServer&) = delete;
    TestsOnOwnServer& operator=(const TestsOnOwnServer&) = delete;

    // The server, or null on the embedded file.
    OwnServer* ownServer() { return server_; }

private:
    OwnServer* server_ = nullptr;
};
