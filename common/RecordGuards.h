#pragma once
// What makes a check and the write that relies on it one step, when another user (a
// second copy of the program, the ERP) may change the record between them. A read does
// not hold what it read: on a server another session may write the row the moment after
// (every statement sees what was committed when it began), and the embedded file lets
// another connection write between a transaction's reads too. So a write that relies on
// a check is made safe in one of three ways, the same on every database:
//   - the write carries the check as its own condition, and the rows it changed are
//     counted (none: the record is no longer as checked, ChangedMeanwhileError);
//   - a key refuses the second of two rows (the insert fails, told as a record another
//     user included meanwhile);
//   - a lock is taken first and the check read again under it: LockRows writes the
//     rows the check reads onto themselves, ClaimKey takes a key no row stands for.
// The first statement of such a transaction is its lock: on the embedded file the first
// write waits for any other writer and then reads the file as it is, while a read first
// would tie the transaction to what the file held then, and its later write would meet
// the lock instead.
#include "platform/DbSession.h"

#include <QString>
#include <type_traits>

// Locks the rows of `table` that `where` (" WHERE ...") selects until the transaction
// ends, by writing `column` onto itself: a second writer of those rows (the ERP's
// included) waits for this transaction, and every later read in it sees them as
// committed now. The rows locked; 0 when none is there.
long long LockRows(DbTransaction& t, const QString& table, const QString& column, const QString& where);

// A conditional write's rows, counted: none means the record is no longer as the check
// read it (another user changed or removed it since), ChangedMeanwhileError.
inline long long RequireChanged(long long rows)
{
    if (rows == 0)
        throw ChangedMeanwhileError();
    return rows;
}

// The table name a claim of ClaimKey carries (ALOCK_ARQUIVO takes 8 characters).
struct ClaimedKey {
    QString table;
    QString key;
};

// Takes, until the transaction ends, the key `what` names, where no row stands for it
// yet (a record about to be made, the rows of a set that may be empty): `work` runs
// holding it. A second claim of the same key, by any copy of the program, waits until
// this transaction has ended (and then reads what it committed) or meets the lock. The
// claim is a row of the application lock table written inside the transaction and
// deleted again before `work` returns, so no other session ever reads it and nothing
// is left behind however the transaction ends.
template <class Work>
auto ClaimKey(DbTransaction& t, const ClaimedKey& what, Work work) -> decltype(work());

// Stores a row of the program's own that a read found (`found`) or not: the update, and
// when it changed no row (removed since the read) the insert; an insert refused on its
// key (stored by another session since) is the update after all. Each statement in a
// transaction of its own.
void StoreRow(DbConnection& db, bool found, const QString& update, const QString& insert);

namespace RecordGuards {
void InsertClaim(DbTransaction& t, const ClaimedKey& what);
void DeleteClaim(DbTransaction& t, const ClaimedKey& what);
}  // namespace RecordGuards

template <class Work>
auto ClaimKey(DbTransaction& t, const ClaimedKey& what, Work work) -> decltype(work())
{
    RecordGuards::InsertClaim(t, what);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        RecordGuards::DeleteClaim(t, what);
    } else {
        auto result = work();
        RecordGuards::DeleteClaim(t, what);
        return result;
    }
}
