#pragma once
// What makes a check and the write that relies on it one step, when another user (a
// second copy of the program, the ERP) may change the record between them. A read does
// not hold what it read: on a server another session may write the row the moment after
// (every statement sees what was committed when it began), and a statement that waited
// for a row another session held re-checks, once it has the row, only that row's own
// columns: what its subqueries read of other tables stays as it was before the wait.
// So a write that relies on a check is made safe in one of three ways, the same on every
// database:
//   - the write carries the check as its own condition, and the rows it changed are
//     counted (none: the record is no longer as checked, ChangedMeanwhileError); enough
//     only where the condition reads the written row's own columns;
//   - a key refuses the second of two rows (the insert fails, told as a record another
//     user included meanwhile);
//   - a lock is taken first, then the check is read in a statement of its own under it,
//     then the write: LockRows takes the rows the check reads, ClaimKey a key no row
//     stands for. A check that reads other tables is made this way.
// On the embedded database every transaction takes the database's one write lock before
// its first statement runs (DbConnection::beginTrans), so there the lock is the
// transaction's own and LockRows only counts.
//
// A lock or a claim lasts as long as the transaction it is taken in: outside one, a
// server's lock would end with its own statement and hold nothing. LockRows and ClaimKey
// called on a connection with no transaction open are a fault of the calling code, never
// something to go on from: they raise RuntimeError(ErrNo::InvalidCall) naming themselves
// as its source, take nothing and send nothing, and the caller's error path shows the
// error box ("Chamada de procedimento ou argumento inválido", Origem: LockRows or
// ClaimKey). It is neither a lock nor a refused write, so no caller takes it for another
// user's doing.
#include "platform/DbSession.h"

#include <QString>
#include <type_traits>

// Locks the rows of `table` that `where` (" WHERE ...") selects until the transaction
// open on `db` ends, reading them all, and returns how many there are (0 when none is there, or
// none any more once another session that held them has removed them). A second writer
// of those rows (the ERP's included) waits for this transaction, and every statement
// that begins after it in the transaction sees what that writer committed. On a server
// the dialect's row lock of the connection (DbConnection::dialect): SELECT ... FOR
// UPDATE (ORACLE, and PostgreSQL, which takes the ORACLE dialect; also where none is
// set), the UPDLOCK table hint (SQLSERVER, SYBASEANY), SELECT ... FOR UPDATE OF
// `column` (SQLBASE, SYBASESRV); ACCESS has no row lock, and there `column` is written
// onto itself. On the embedded database (DbConnection::isEmbedded, a file or one in
// memory) the transaction holds the lock already: the rows are only counted. With no
// transaction open on `db`, the calling code's fault (see above).
long long LockRows(DbConnection& db, const QString& table, const QString& column, const QString& where);
// The same in the transaction `t` is.
inline long long LockRows(DbTransaction& t, const QString& table, const QString& column, const QString& where)
{
    return LockRows(t.connection(), table, column, where);
}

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
// yet (a record about to be made, the rows of a set that may be empty), so no row can be
// locked for it: `work` runs holding it. A second claim of the same key, by any copy of
// the program, waits until this transaction has ended (and then reads what it
// committed) or meets the lock. On the embedded file the transaction's own lock already
// keeps every other writer out, and the claim is only its key's insert there. The
// claim is a row of the application lock table written inside the transaction and
// deleted again however `work` leaves, returning or throwing, so no other session ever
// reads it and nothing is left behind however the transaction ends, also where the
// caller goes on after the work's error and commits. The work's error is the one
// raised: where the claim's delete fails behind it (a lost connection, or a server that
// gave the transaction up on the work's failed statement and takes the claim with it),
// that failure is dropped. With `t` no longer open (committed), the calling code's fault (see above).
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

// The claim's row deleted as its scope ends: by release() where the work returned (a
// failure raised as any statement's), by the destructor where it threw (a failure
// dropped, the work's error going on).
class ClaimRelease {
public:
    ClaimRelease(DbTransaction& t, const ClaimedKey& what) : t_(t), what_(what) {}
    ~ClaimRelease()
    {
        if (released_)
            return;
        try {
            DeleteClaim(t_, what_);
        } catch (...) {
        }
    }
    ClaimRelease(const ClaimRelease&) = delete;
    ClaimRelease& operator=(const ClaimRelease&) = delete;
    void release()
    {
        released_ = true;
        DeleteClaim(t_, what_);
    }

private:
    DbTransaction& t_;
    const ClaimedKey& what_;
    bool released_ = false;
};
}  // namespace RecordGuards

template <class Work>
auto ClaimKey(DbTransaction& t, const ClaimedKey& what, Work work) -> decltype(work())
{
    RecordGuards::InsertClaim(t, what);
    RecordGuards::ClaimRelease claim(t, what);
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        claim.release();
    } else {
        auto result = work();
        claim.release();
        return result;
    }
}
