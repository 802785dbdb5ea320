#include "platform/ui/LoopReturn.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QThread>

#include <memory>
#include <utility>

void WhenLoopIsBack(QObject* context, std::function<void()> work)
{
    QThread* thread = QThread::currentThread();
    const int level = thread->loopLevel();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread);
    if (level == 0 || !dispatcher) {
        work();
        return;
    }
    // A loop is about to wait for more events only between the events it delivers: no
    // handler of that loop is running. A loop deeper than the one that ran the asking
    // handler is one that handler (or one it called) opened, and waits here too.
    auto pending = std::make_shared<std::function<void()>>(std::move(work));
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, context,
        [thread, level, pending, connection] {
            if (thread->loopLevel() > level || !*pending)
                return;
            const std::function<void()> run = std::exchange(*pending, {});
            QObject::disconnect(*connection);
            run();
        },
        Qt::DirectConnection);
}
