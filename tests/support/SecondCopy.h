#pragma once
// Another copy of the program on the test's database, as on a second workstation: a
// connection of its own, opened with the program's connect string, through which a test
// runs the engines' writes as that copy's user; and the gap between two steps of the
// program's session, where that copy acts.
//
//     SecondCopy other(db);
//     QString toldOther;
//     {
//         InTheGap gap(QStringLiteral("INSERT INTO SUPARCPC"), [&] {
//             toldOther = other.attempt([&](DbConnection& c) { return SaveNewInstalment(c, ".", b); });
//         });
//         const QString toldThis = Told([&] { return SaveNewInstalment(SessionDatabase(), ".", a); });
//         EXPECT_TRUE(gap.happened());
//     }
//
// A write the other copy meets a lock with waits as the program's short test wait
// lasts, then is refused: the two copies run in one thread, so the copy in the gap can
// never wait for the one it interrupted to end.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

class TestDb;

namespace SecondCopyDetail {
QString Told(const std::function<Notice()>& write);
}

// What a user is told by a write: the message of the notice it gave back, or of the
// refusal it raised (WriteRefusalMessage: a lock, a record another user included,
// changed or removed); "" when it went through. Any other error is raised.
template <class Write>
QString Told(Write write)
{
    if constexpr (std::is_void_v<std::invoke_result_t<Write&>>)
        return SecondCopyDetail::Told([&] {
            write();
            return Notice();
        });
    else
        return SecondCopyDetail::Told([&] { return Notice(write()); });
}

class SecondCopy {
public:
    explicit SecondCopy(const TestDb& db);
    ~SecondCopy();
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    DbConnection& connection() { return *db_; }
    // A write of that copy's user on its connection, and what the user is told (Told).
    template <class Write>
    QString attempt(Write write)
    {
        return Told([&] { return write(*db_); });
    }
    // Statements that copy's user (or the ERP beside it) runs in one transaction; what
    // the user is told.
    QString run(const QString& statements);

private:
    std::unique_ptr<DbConnection> db_;
};

// Runs `action` once, just before the first step of a connection's (a read, a statement,
// "BEGIN" or "COMMIT") that begins with `step`, not counting the steps `action` itself
// takes; until the object goes.
class InTheGap {
public:
    InTheGap(const QString& step, std::function<void()> action);
    ~InTheGap();
    InTheGap(const InTheGap&) = delete;
    InTheGap& operator=(const InTheGap&) = delete;

    bool happened() const { return *state_ == 2; }

private:
    // 0 waiting for the step, 1 acting, 2 done.
    std::shared_ptr<int> state_ = std::make_shared<int>(0);
};
