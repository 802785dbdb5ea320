#pragma once
// A server session's wait for a lock another session holds, seen from outside: what a
// test acts on (another session commits, the server ends the session or restarts)
// once the session it watches is waiting, and never before, so no sleep decides when.
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

// Waits on its own thread until the server session of backend `pid` waits for a lock
// (a row, a key's entry, a table), then runs `act` (on that thread) and ends. Gives up
// after a minute.
class WhenWaitingForALock {
public:
    WhenWaitingForALock(const QString& connect, const QString& pid, std::function<void()> act);
    ~WhenWaitingForALock();
    WhenWaitingForALock(const WhenWaitingForALock&) = delete;
    WhenWaitingForALock& operator=(const WhenWaitingForALock&) = delete;
    // Whether `act` ran, once the watch has ended (for as long as it takes).
    bool acted();
    // Whether `act` ran, the watch ended now: for a caller whose session is no longer
    // waiting, whatever it did.
    bool settled();

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> acted_{false};
    std::thread thread_;
};

// The program's connect string with a wait for a lock long enough for a watcher to see
// the wait, whatever the machine's load.
QString WithLongLockWait(QString connect);
