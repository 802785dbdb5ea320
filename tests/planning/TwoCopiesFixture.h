#pragma once
// Two copies of the program in one test: each signed in as its user, with a session of
// its own (alive until it falls silent) and a connection of its own, and the seam that
// puts one copy's actions in the gap between two steps of the other's.
#include "common/SessionRegistry.h"
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "platform/DbSessionSeam.h"
#include "tests/support/TestDb.h"

#include <QUuid>

#include <functional>

// The server's clock the fixture stands at, as a session's last write holds it, and a
// write of ten minutes before, after which the copy counts as ended.
inline const QString kNow = QStringLiteral("20260310093000");
inline const QString kLongAgo = QStringLiteral("20260310092000");

// One copy of the program: its user, its session (alive) and its own connection.
class ProgramCopy {
public:
    ProgramCopy(TestDb& db, const char* user)
        : user_(QString::fromLatin1(user).leftJustified(15, u' ')),
          session_(QUuid::createUuid().toString(QUuid::WithoutBraces)), db_(db)
    {
        // The dialect the connection file names, as every connection of the program has it.
        conn_.setDialect(DbDialect);
        conn_.open(db.connectString());
        db.exec(QStringLiteral("INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ATUALIZADO) VALUES ('%1', '%2', '%3')")
                    .arg(session_, user_, kNow));
    }
    ~ProgramCopy() { conn_.close(); }
    const QString& user() const { return user_; }
    DbConnection& db() { return conn_; }
    // The copy stops writing its session's row: after two minutes the others take it
    // for ended.
    void fallSilent()
    {
        db_.exec(QStringLiteral("UPDATE SESSAOQX SET ATUALIZADO = '%1' WHERE SESSAO = '%2'").arg(kLongAgo, session_));
    }

    // Runs `what` as this copy: its user and its session are the program's.
    template <class F>
    auto act(F&& what)
    {
        const QString user = UserId, session = SessionToken;
        UserId = user_;
        SessionToken = session_;
        struct Back {
            QString user, session;
            ~Back()
            {
                UserId = user;
                SessionToken = session;
            }
        } back{user, session};
        return what();
    }

private:
    QString user_;
    QString session_;
    TestDb& db_;
    DbConnection conn_;
};

// The seam between two steps of one copy: `between` runs once, just before the first step
// any connection takes after a step that `after` picks (the picked step done, the next
// not yet begun), or, made with Before, just before the picked step itself. The other
// copy's own steps meanwhile pass unseen.
class StepGap {
public:
    enum When { After, Before };
    StepGap(std::function<bool(const QString&)> after, std::function<void()> between, When when = After)
        : after_(std::move(after)), between_(std::move(between))
    {
        DbSessionSeam::beforeStep([this, when](const QString& step) {
            if (inside_ || done_)
                return;
            if (!armed_ && when == Before)
                armed_ = after_(step);
            if (armed_) {
                inside_ = true;
                between_();
                inside_ = false;
                done_ = true;
                return;
            }
            armed_ = after_(step);
        });
    }
    ~StepGap() { DbSessionSeam::beforeStep({}); }
    StepGap(const StepGap&) = delete;
    StepGap& operator=(const StepGap&) = delete;
    bool fell() const { return done_; }

private:
    std::function<bool(const QString&)> after_;
    std::function<void()> between_;
    bool armed_ = false;
    bool inside_ = false;
    bool done_ = false;
};

// A step that begins with `text`.
inline std::function<bool(const QString&)> Step(const QString& text)
{
    return [text](const QString& step) { return step.startsWith(text); };
}
// The commit that ends the `n`-th transaction holding a step that begins with `text`.
inline std::function<bool(const QString&)> CommitOf(const QString& text, int n = 1)
{
    return [text, n, seen = 0, open = false](const QString& step) mutable {
        if (step.startsWith(text) && ++seen == n)
            open = true;
        return open && step == u"COMMIT";
    };
}
// The commit of the lock rows' release that follows the `n`-th order of a run: the run
// between that order and the next, holding no lock.
inline std::function<bool(const QString&)> AfterOrder(int n)
{
    return [n, orders = 0, releasing = false](const QString& step) mutable {
        if (step.startsWith(u"INSERT INTO CPRAOPSF"))
            ++orders;
        if (orders == n && step.startsWith(u"DELETE FROM GRLALOCK WHERE ALOCK_MATRICULA"))
            releasing = true;
        return releasing && step == u"COMMIT";
    };
}
