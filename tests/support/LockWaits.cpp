/*
 * Polls pg_stat_activity on a thread and connection of its own and runs the given act once the
 * watched backend waits for a lock. Atomic flags carry the stop request and the result; joining
 * the thread settles both.
 */
#include "tests/support/LockWaits.h"

#include "platform/DbSession.h"

#include <QRegularExpression>
#include <QThread>

WhenWaitingForALock::WhenWaitingForALock(const QString& connect, const QString& pid, std::function<void()> act)
    : thread_([this, connect, pid, act = std::move(act)] {
          DbConnection watcher;
          watcher.open(connect);
          // A poll of the server's own view every 10 ms: it only decides how soon the act
          // follows the wait, never whether it does.
          for (int i = 0; i < 6000 && !stop_; ++i) {
              DbReader r = watcher.read(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND "
                                                       "wait_event_type = 'Lock'")
                                            .arg(pid));
              if (r.text(0) == u"1") {
                  // Closed before the act, which may restart the server under this connection.
                  r.close();
                  watcher.close();
                  act();
                  acted_ = true;
                  return;
              }
              QThread::msleep(10);
          }
      })
{
}

WhenWaitingForALock::~WhenWaitingForALock()
{
    // Ends the polling only: an act already begun is waited for, so what it captured must still be
    // alive here.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

bool WhenWaitingForALock::acted()
{
    // Later calls find the thread already joined and just read the result.
    if (thread_.joinable())
        thread_.join();
    return acted_;
}

bool WhenWaitingForALock::settled()
{
    stop_ = true;
    return acted();
}

QString WithLongLockWait(QString connect)
{
    return connect.replace(QRegularExpression(QStringLiteral("lock_timeout=\\d+")), QStringLiteral("lock_timeout=60000"));
}
