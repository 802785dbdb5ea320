#include "platform/TerminationSignals.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::array kSignals{SIGTERM, SIGHUP, SIGINT};

// The end of the pipe the handler writes to. The pipe is made once and never closed: a
// handler running in another thread as the signals are released could otherwise write
// into a descriptor that a file opened meanwhile has taken over.
volatile std::sig_atomic_t writeEnd = -1;

// The first signal caught since catchSignals (or since release), handed to the program at
// rest; 0 before any. And whether its log-out companion came (see noteSignal).
volatile std::sig_atomic_t firstNoted = 0;
volatile std::sig_atomic_t companionNoted = 0;

// Async-signal-safe: a write(2) of one byte, errno kept for the code it interrupted. A
// second signal means whoever sent it will not wait for the program to come to rest: it
// may be waiting inside a call that never returns (a server that holds every byte), where
// the first one can never be taken. So the second signal gets its default action back and
// is sent again; blocked while this handler runs, it ends the process as this returns.
// But for a session's end, which sends SIGTERM and SIGHUP at once (systemd's log-out),
// and which the system may hand over in either order: the one of the two that comes
// after the other, once, is the same request.
void noteSignal(int number)
{
    const int saved = errno;
    const bool companion =
        (firstNoted == SIGTERM && number == SIGHUP) || (firstNoted == SIGHUP && number == SIGTERM);
    if (companion && !companionNoted) {
        companionNoted = 1;
        errno = saved;
        return;
    }
    if (firstNoted != 0) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        ::sigaction(number, &byDefault, nullptr);
        ::raise(number);
        errno = saved;
        return;
    }
    firstNoted = number;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a signal to read: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

struct Catcher {
    int readEnd = -1;
    QPointer<QSocketNotifier> notifier;
    std::function<bool()> atRest;
    QMetaObject::Connection resting;
    bool listening = false;
    std::array<bool, kSignals.size()> caughtHere{};
    std::array<struct sigaction, kSignals.size()> before{};
    int caught = 0;
    bool over = false;
};

Catcher& catcher()
{
    static Catcher c;
    return c;
}

void drainPipe(int* first)
{
    unsigned char bytes[64];
    ssize_t n;
    while ((n = ::read(catcher().readEnd, bytes, sizeof bytes)) > 0)
        if (first && *first == 0)
            *first = bytes[0];
}

void stopListening()
{
    Catcher& c = catcher();
    if (c.listening)
        QObject::disconnect(c.resting);
    c.listening = false;
}

// The loop that runs has nothing left to do. It may run again inside itself, while what
// the program started from here waits in a box.
void programAtRest()
{
    Catcher& c = catcher();
    if (c.over || !c.atRest)
        return;
    const std::function<bool()> step = c.atRest;
    if (step()) {
        c.over = true;
        stopListening();
    }
}

void signalArrived()
{
    Catcher& c = catcher();
    drainPipe(&c.caught);
    if (c.caught == 0 || c.over || c.listening)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    c.resting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, c.notifier, &programAtRest);
    c.listening = true;
}
}  // namespace

void TerminationSignals::catchSignals(std::function<bool()> atRest)
{
    Catcher& c = catcher();
    c.atRest = std::move(atRest);
    if (c.readEnd < 0) {
        int ends[2];
        if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
            return;  // the signals keep their default actions
        c.readEnd = ends[0];
        writeEnd = ends[1];
    }
    if (!c.notifier) {
        // Owned by the application: a test program that makes a new one gets a new one.
        c.notifier = new QSocketNotifier(c.readEnd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(c.notifier, &QSocketNotifier::activated, c.notifier, &signalArrived);
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (c.caughtHere[i])
            continue;
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        for (int s : kSignals)
            sigaddset(&action.sa_mask, s);
        // A call a signal interrupts goes on where it can, as it would have without it.
        action.sa_flags = SA_RESTART;
        struct sigaction before {};
        if (::sigaction(kSignals[i], nullptr, &before) != 0)
            continue;
        // A signal the program was started to ignore (nohup) stays ignored.
        if (before.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(kSignals[i], &action, &c.before[i]) == 0)
            c.caughtHere[i] = true;
    }
}

void TerminationSignals::release()
{
    Catcher& c = catcher();
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (c.caughtHere[i]) {
            ::sigaction(kSignals[i], &c.before[i], nullptr);
            c.caughtHere[i] = false;
        }
    stopListening();
    if (c.readEnd >= 0)
        drainPipe(nullptr);
    c.atRest = {};
    c.caught = 0;
    c.over = false;
    firstNoted = 0;
    companionNoted = 0;
}

int TerminationSignals::caught() { return catcher().caught; }
