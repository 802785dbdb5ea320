#include "platform/ui/LoopReturn.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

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

namespace {
// What AfterStandingDialogsAreAnswered waits with.
struct StandingWait {
    std::function<void()> work;
    // The windows with a loop of their own that stood when the work was asked for, and
    // those of them answered so far.
    QList<QPointer<QWidget>> standing;
    QList<QPointer<QWidget>> answered;
    QMetaObject::Connection connection;

    bool stood(const QWidget* w) const
    {
        for (const QPointer<QWidget>& s : standing)
            if (s && s.data() == w)
                return true;
        return false;
    }
    bool wasAnswered(const QWidget* w) const
    {
        for (const QPointer<QWidget>& a : answered)
            if (a && a.data() == w)
                return true;
        return false;
    }
};

bool RunsALoopOfItsOwn(const QWidget* w)
{
    return w->isVisible() && (w->isModal() || w->windowType() == Qt::Popup);
}

// Answered as Esc answers it.
void AnswerAsEsc(QWidget* w)
{
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}
}  // namespace

void AfterStandingDialogsAreAnswered(QObject* context, std::function<void()> work)
{
    QThread* thread = QThread::currentThread();
    const int level = thread->loopLevel();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread);
    if (level == 0 || !dispatcher) {
        work();
        return;
    }
    auto wait = std::make_shared<StandingWait>();
    wait->work = std::move(work);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (RunsALoopOfItsOwn(w))
            wait->standing.append(w);
    wait->connection = QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, context,
        [thread, level, wait] {
            // The asking handler, or a loop it opened, is still on the stack.
            if (thread->loopLevel() > level || !wait->work)
                return;
            if (thread->loopLevel() > 1) {
                // What stands in front: a menu or list over any dialog, then the modal
                // window on top.
                QWidget* front = QApplication::activePopupWidget();
                if (!front)
                    front = QApplication::activeModalWidget();
                if (front && wait->stood(front) && !wait->wasAnswered(front)) {
                    wait->answered.append(front);
                    AnswerAsEsc(front);
                    // The loop goes round and comes to rest again, even when nothing
                    // went with the answer.
                    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(thread))
                        d->wakeUp();
                    return;
                }
                // Shown since, by code going on after its own dialog's answer: its user
                // answers it.
                if (front && !wait->stood(front))
                    return;
            }
            const std::function<void()> run = std::exchange(wait->work, {});
            QObject::disconnect(wait->connection);
            run();
        },
        Qt::DirectConnection);
}
