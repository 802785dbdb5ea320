#include "tests/support/GuardPermutations.h"

#include "common/ErrorText.h"
#include "common/SessionValues.h"
#include "platform/DbSessionSeam.h"
#include "tests/support/TestDb.h"

#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

const char* MeetingName(Meeting m)
{
    switch (m) {
    case Meeting::InTheGap:
        return "InTheGap";
    case Meeting::WhileTheWriteWaits:
        return "WhileTheWriteWaits";
    case Meeting::WriteFirst:
        return "WriteFirst";
    case Meeting::PastTheWait:
        return "PastTheWait";
    }
    return "?";
}

std::optional<Met> Expected(const GuardedWrite& w, Meeting m, bool onServer)
{
    if (m == Meeting::PastTheWait)
        return w.pastTheWait;
    const auto i = static_cast<size_t>(m);
    if (!onServer && w.onFile[i])
        return w.onFile[i];
    return w.expected[i];
}

void PrintTo(const Met& m, std::ostream* os)
{
    *os << "told [" << m.told.join(QStringLiteral(" / ")).toStdString() << "], other "
        << m.other.toStdString() << ", stored [" << m.stored.join(QStringLiteral(", ")).toStdString() << "]"
        << (m.leftOpen ? ", a transaction left open" : "");
}

QStringList TextsOf(const Notice& n)
{
    QStringList out;
    for (const BoxMessage& b : n.boxes)
        out << b.text;
    return out;
}

namespace {

// The connect string with waits for a lock long enough that a waiting write is seen
// waiting and then goes on, whatever the machine's load: the server's lock_timeout and
// the file driver's busy time-out.
QString WithLongWaits(QString connect)
{
    connect.replace(QRegularExpression(QStringLiteral("lock_timeout=\\d+")), QStringLiteral("lock_timeout=60000"));
    connect.replace(QRegularExpression(QStringLiteral("(?<![_A-Za-z])Timeout=\\d+")), QStringLiteral("Timeout=60000"));
    return connect;
}

// The other writer's transaction, whole: the target taken, then its writes; or, where
// it may, the program's own write of a copy of the program.
QString OtherWrites(DbConnection& c, const OtherWriter& other, std::optional<DbTransaction>& open, bool commit)
{
    if (commit && other.through) {
        const QString told = other.through(c);
        return told.isEmpty() ? kOtherWrote : told;
    }
    try {
        open.emplace(c);
        if (open->execute(other.takes) == 0) {
            open.reset();
            return kOtherFoundNothing;
        }
        for (const QString& s : other.writes)
            open->execute(s);
        if (commit) {
            open->commit();
            open.reset();
        }
        return kOtherWrote;
    } catch (const AppError& e) {
        open.reset();
        const std::optional<BoxMessage> refusal = WriteRefusalMessage(e);
        return refusal ? refusal->text : e.description();
    }
}

// The guarded write, what its user is told; an error it raises is told as the refusal
// its screen would show, or by its own text. Whether it left a transaction open.
QStringList Guarded(const GuardedWrite& w, DbConnection& c, Met& met)
{
    QStringList told;
    try {
        told = w.write(c);
    } catch (const AppError& e) {
        const std::optional<BoxMessage> refusal = WriteRefusalMessage(e);
        told = {QStringLiteral("raised: ") + (refusal ? refusal->text : e.description())};
    }
    met.leftOpen = c.inTransaction();
    return told;
}

// Whether this thread runs the guarded write (the step seam hears every thread).
thread_local bool tGuardedThread = false;

}  // namespace

Met Meet(TestDb& db, const GuardedWrite& w, Meeting m)
{
    // The guarded write waits for the other as long as it takes, save where its wait is to
    // run out; the other never waits for the guarded write to go on (InTheGap, on the
    // guarded write's own thread) and has no need to otherwise.
    DbConnection writer;
    writer.setDialect(DbDialect);
    writer.open(m == Meeting::PastTheWait ? db.connectString() : WithLongWaits(db.connectString()));
    DbConnection otherConnection;
    otherConnection.setDialect(DbDialect);
    otherConnection.open(db.connectString());
    std::optional<DbTransaction> otherOpen;
    Met met;

    switch (m) {
    case Meeting::InTheGap: {
        bool fell = false, inside = false;
        DbSessionSeam::beforeStep([&](const QString& step) {
            if (fell || inside || !step.trimmed().startsWith(w.gap, Qt::CaseInsensitive))
                return;
            inside = true;
            met.other = OtherWrites(otherConnection, w.other, otherOpen, true);
            inside = false;
            fell = true;
        });
        met.told = Guarded(w, writer, met);
        DbSessionSeam::beforeStep({});
        if (!fell)
            throw std::runtime_error("the guarded write never took the step " + w.gap.toStdString());
        break;
    }
    case Meeting::WhileTheWriteWaits: {
        met.other = OtherWrites(otherConnection, w.other, otherOpen, false);
        if (met.other != kOtherWrote)
            throw std::runtime_error("the other writer could not take the target: " + met.other.toStdString());
        QString pid;
        if (db.onServer()) {
            DbReader r = writer.read(QStringLiteral("SELECT pg_backend_pid()"));
            pid = r.text(0);
        }
        // The guarded write's first transaction reached: on the file it waits there.
        std::atomic<bool> begun{false}, ended{false};
        DbSessionSeam::beforeStep([&](const QString& step) {
            if (tGuardedThread && step == u"BEGIN")
                begun = true;
        });
        std::exception_ptr failed;
        std::thread worker([&] {
            tGuardedThread = true;
            try {
                met.told = Guarded(w, writer, met);
            } catch (...) {
                failed = std::current_exception();
            }
            tGuardedThread = false;
            ended = true;
        });
        bool waited = false;
        if (db.onServer()) {
            // Seen waiting for a lock, or ended without waiting for one (which fails the
            // meeting below, once the other has let go).
            DbConnection watcher;
            watcher.open(db.connectString());
            const QString waiting =
                QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND wait_event_type = 'Lock'")
                    .arg(pid);
            while (!ended) {
                DbReader r = watcher.read(waiting);
                if (r.text(0) == u"1") {
                    waited = true;
                    break;
                }
                r.close();
                QThread::msleep(2);
            }
        } else {
            while (!begun && !ended)
                QThread::msleep(1);
        }
        try {
            otherOpen->commit();
        } catch (const AppError& e) {
            met.other = e.description();
        }
        otherOpen.reset();
        worker.join();
        DbSessionSeam::beforeStep({});
        if (failed)
            std::rethrow_exception(failed);
        if (db.onServer() && !waited)
            throw std::runtime_error("the guarded write never waited for the other's lock");
        break;
    }
    case Meeting::WriteFirst:
        met.told = Guarded(w, writer, met);
        met.other = OtherWrites(otherConnection, w.other, otherOpen, true);
        break;
    case Meeting::PastTheWait:
        met.other = OtherWrites(otherConnection, w.other, otherOpen, false);
        if (met.other != kOtherWrote)
            throw std::runtime_error("the other writer could not take the target: " + met.other.toStdString());
        met.told = Guarded(w, writer, met);
        try {
            otherOpen->commit();
        } catch (const AppError& e) {
            met.other = e.description();
        }
        otherOpen.reset();
        break;
    }
    otherOpen.reset();
    otherConnection.close();
    writer.close();
    for (const QString& query : w.stored)
        met.stored << db.rows(query);
    return met;
}
