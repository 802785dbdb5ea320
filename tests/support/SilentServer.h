#pragma once
// A server that goes silent, on this machine only (127.0.0.1, a port the system picks),
// for the cases of a network that stops answering:
//
// SilentServer listens and never answers: a client's connection is made (by the
// system, whether or not it is taken), its bytes are read by nobody, and nothing comes
// back. The caller knows a client waits on it once waitForCaller() returns true.
//
// StallingProxy passes a client's bytes to a server's Unix socket and back until
// stall(): from then on it reads nothing more from the client and passes nothing on,
// as a link whose packets stop arriving. Its socket towards the client takes as few
// bytes as the system allows, so that what the client sends after the stall stays
// unacknowledged in the client's own buffers, as over a link that lost it. A proxy
// that went on taking the bytes would hold them without losing them: TCP would see
// nothing wrong. It gives up by itself after `bound` milliseconds.
#include <QString>

#include <atomic>
#include <thread>

class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool ok() const { return listening_ >= 0; }
    int port() const { return port_; }
    // A client's connection, taken within `ms`; it stays open, unanswered.
    bool waitForCaller(int ms);
    // A PostgreSQL connect string to it, with `options` as the client library's own.
    QString connectString(const QString& options = QString()) const;

private:
    int listening_ = -1;
    int port_ = 0;
    int taken_[16];
    int takenCount_ = 0;
};

class StallingProxy {
public:
    // To the server socket file `socketPath`; gives up after `bound` ms.
    StallingProxy(const QString& socketPath, int bound);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;

    bool ok() const { return listening_ >= 0; }
    int port() const { return port_; }
    // From now on nothing passes.
    void stall() { stalled_ = true; }

private:
    void run(std::string socketPath, int bound);

    int listening_ = -1;
    int port_ = 0;
    std::atomic<bool> stalled_{false};
    std::atomic<bool> ending_{false};
    std::thread thread_;
};
