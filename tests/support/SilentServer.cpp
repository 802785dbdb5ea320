/*
 * Gives a test two loopback endpoints for meeting a database server that stops answering.
 * SilentServer accepts callers and holds their connections open without reading or writing a byte.
 * StallingProxy relays one client to a Unix socket on its own thread, until a stall makes it leave
 * the bytes unread. That thread ends when a side closes, the time bound passes or the destructor
 * asks, and is joined before the listening socket closes.
 */
#include "tests/support/SilentServer.h"

#include <QElapsedTimer>

#include <chrono>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A socket listening on 127.0.0.1 at a port the system picks; its port in `port`.
int listenLocally(int* port, int receiveBuffer = 0)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return -1;
    // Taken over by every connection it accepts, and fixing the window it offers.
    if (receiveBuffer > 0)
        ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // Binding to port 0 lets the system choose, so the real port is known only from getsockname.
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, 16) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(s);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return s;
}

// A connection taken from `listening` within `ms`; -1 without one.
int acceptWithin(int listening, int ms)
{
    pollfd waiting{listening, POLLIN, 0};
    // A timeout and a failed poll both count as no caller.
    if (::poll(&waiting, 1, ms) <= 0)
        return -1;
    return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

}  // namespace

SilentServer::SilentServer() { listening_ = listenLocally(&port_); }

SilentServer::~SilentServer()
{
    for (int i = 0; i < takenCount_; ++i)
        ::close(taken_[i]);
    if (listening_ >= 0)
        ::close(listening_);
}

bool SilentServer::waitForCaller(int ms)
{
    // Once the array is full no more callers are accepted, which keeps the index below in range.
    if (listening_ < 0 || takenCount_ == int(std::size(taken_)))
        return false;
    const int taken = acceptWithin(listening_, ms);
    if (taken < 0)
        return false;
    taken_[takenCount_++] = taken;
    return true;
}

QString SilentServer::connectString(const QString& options) const
{
    QString s = QStringLiteral("Driver={PostgreSQL Unicode};Servername=127.0.0.1;Port=%1;Database=qx;Username=qx")
                    .arg(port_);
    if (!options.isEmpty())
        s += QStringLiteral(";pqopt={") + options + u'}';
    return s;
}

StallingProxy::StallingProxy(const QString& socketPath, int bound)
{
    // The least the system allows: it doubles the value and keeps a floor of its own.
    listening_ = listenLocally(&port_, 1);
    if (listening_ >= 0)
        thread_ = std::thread(&StallingProxy::run, this, socketPath.toStdString(), bound);
}

StallingProxy::~StallingProxy()
{
    // Set before the join, as the thread's loops watch this flag to stop early.
    ending_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listening_ >= 0)
        ::close(listening_);
}

void StallingProxy::run(std::string socketPath, int bound)
{
    QElapsedTimer clock;
    clock.start();
    // Milliseconds left of the bound: with 5000 and 4980 elapsed, 20. Waits are also capped at 50,
    // so the ending flag is noticed soon.
    const auto left = [&] { return ending_ ? 0 : int(qMax<qint64>(0, bound - clock.elapsed())); };
    int client = -1;
    while (client < 0 && left() > 0)
        client = acceptWithin(listening_, qMin(left(), 50));
    if (client < 0)
        return;
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The last byte stays zero from the initialisation, so the path is always terminated.
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(client);
        if (server >= 0)
            ::close(server);
        return;
    }
    char bytes[8192];
    while (left() > 0) {
        if (stalled_) {
            // Nothing read, nothing passed: the client's bytes wait unacknowledged.
            pollfd none{-1, 0, 0};
            ::poll(&none, 0, qMin(left(), 50));
            continue;
        }
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(ends, 2, qMin(left(), 50)) <= 0)
            continue;
        bool closed = false;
        // The stall is checked again before each direction, since it may begin while the other one
        // is being relayed.
        for (int i = 0; i < 2 && !stalled_; ++i) {
            // Hang-ups and errors go to read as well, whose result of 0 or less then ends the
            // relay.
            if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::read(ends[i].fd, bytes, sizeof bytes);
            if (n <= 0) {
                closed = true;
                break;
            }
            const int to = i == 0 ? server : client;
            // A write may take only part: of 8192 bytes, if 5000 go first, the next starts at 5000
            // with 3192 left.
            for (ssize_t sent = 0; sent < n;) {
                const ssize_t w = ::write(to, bytes + sent, size_t(n - sent));
                if (w <= 0) {
                    closed = true;
                    break;
                }
                sent += w;
            }
        }
        if (closed)
            break;
    }
    ::close(client);
    ::close(server);
}
