#pragma once
// Two writers over one record, in the orders that matter, as PostgreSQL's isolation
// tests prove a guard: the program's guarded write (its check, its lock, its write and
// everything that follows it) on a connection of its own, and another writer (a second
// copy, the ERP) on a second connection, with named steps between them.
//
//     const GuardedWrite deletion{
//         "order deletion, labour booked",
//         [](TestDb& db) { db.exec("INSERT INTO CPRAOPSF ..."); },
//         [](DbConnection& c) { return TextsOf(DeleteProductionOrder(c, ...)); },
//         {"UPDATE CPRAOPSF SET AOPSF_NUM_OP = AOPSF_NUM_OP WHERE AOPSF_NUM_OP = '0000000051'",
//          {"INSERT INTO CPRAAPON ..."}},
//         {"SELECT COUNT(*) FROM CPRAOPSF"},
//         {{{kOrderNotChangeableMessage}, kOtherWrote, {"1"}},   // InTheGap
//          {{kOrderNotChangeableMessage}, kOtherWrote, {"1"}},   // WhileTheWriteWaits
//          {{}, kOtherFoundNothing, {"0"}}}};                    // WriteFirst
//     const Met met = Meet(db, deletion, Meeting::WhileTheWriteWaits);
//
// The meetings:
//   InTheGap           the other writer commits after the guarded write's check, just
//                      before the guarded write's step `gap` (its first transaction
//                      unless the case names another step). What the guarded write
//                      holds then (on the file, the whole file once its transaction has
//                      begun) the other meets with the program's own short wait and is
//                      refused: both run on one thread, the guarded write cannot go on;
//   WhileTheWriteWaits the other writer holds the target row and changes what the check
//                      reads; the guarded write starts and, on the server, is seen
//                      waiting for a lock (pg_stat_activity, never a sleep: a write
//                      never seen waiting fails the meeting); then the other commits. On
//                      the embedded file the guarded write reaches its first
//                      transaction, whose start waits for the other's write transaction:
//                      whichever comes first, the outcome is the same;
//   WriteFirst         the guarded write ends, then the other writer comes;
//   PastTheWait        the other writer holds the target row and its writes, as in
//                      WhileTheWriteWaits, longer than the guarded write waits for a
//                      lock (the program's own wait): the guarded write meets the lock,
//                      its user is told so, and the other commits after it. Run for the
//                      cases that give its outcome.
// The other writer takes the target row with its first statement; finding none there
// (the guarded write removed it), it writes nothing more and gives up. Where the other
// writer is a copy of the program, InTheGap and WriteFirst run its write as the program
// makes it, and the meetings that hold it open run its statements.
// Whatever the meeting, the guarded write leaves no transaction open on its connection.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

class TestDb;

enum class Meeting { InTheGap, WhileTheWriteWaits, WriteFirst, PastTheWait };
// The meetings every case runs.
inline constexpr std::array<Meeting, 3> kMeetings{Meeting::InTheGap, Meeting::WhileTheWriteWaits,
                                                  Meeting::WriteFirst};
const char* MeetingName(Meeting m);

// What the other writer came to.
inline const QString kOtherWrote = QStringLiteral("wrote");
inline const QString kOtherFoundNothing = QStringLiteral("found nothing");

// The other writer: its first statement takes the target row (an UPDATE of the row onto
// itself, as the ERP's own write of it would); when it changed a row, `writes` follow in
// the same transaction. A copy of the program also gives its write as the program makes
// it (`through`, on the connection given: what its user is told, "" when it went
// through), which InTheGap and WriteFirst run in place of the statements.
struct OtherWriter {
    QString takes;
    QStringList writes;
    std::function<QString(DbConnection&)> through = {};
};

// What came of one meeting.
struct Met {
    QStringList told;   // what the guarded write's user was told, box by box
    QString other;      // kOtherWrote, kOtherFoundNothing, the other writer's error, or
                        // what the program told the other's user
    QStringList stored; // the rows of the case's `stored` queries afterwards
    bool leftOpen = false; // the guarded write left a transaction open on its connection
    bool operator==(const Met&) const = default;
};
void PrintTo(const Met& m, std::ostream* os);

struct GuardedWrite {
    std::string name;
    // The case's rows, on a fresh database.
    std::function<void(TestDb&)> arrange;
    // The guarded write as the screen makes it, its checks included, on the connection
    // given; what its user is told (TextsOf).
    std::function<QStringList(DbConnection&)> write;
    OtherWriter other;
    // The queries whose rows show the outcome (the record, its dependants, counters,
    // logs, lock rows), one after another, cells joined by "|".
    QStringList stored;
    // What each meeting must come to, in kMeetings' order.
    std::array<Met, 3> expected;
    // The step of the guarded write before which the other writer commits InTheGap.
    QString gap = QStringLiteral("BEGIN");
    // What PastTheWait must come to, for a case that runs it.
    std::optional<Met> pastTheWait = {};
    // Where the embedded file, whose writer holds the whole file, ends one of kMeetings
    // otherwise than the server's row locks: that meeting's outcome on the file.
    std::array<std::optional<Met>, 3> onFile = {};
};

// What the meeting must come to on the database `onServer` says, or nothing when the
// case does not run it.
std::optional<Met> Expected(const GuardedWrite& w, Meeting m, bool onServer);

// Runs the meeting on `db`, fresh and arranged by the caller; the guarded write's
// connection and the other writer's are opened here and closed before it returns.
Met Meet(TestDb& db, const GuardedWrite& w, Meeting m);

// The texts of a notice's boxes.
QStringList TextsOf(const Notice& n);
