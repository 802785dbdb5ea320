#pragma once
// Application locks and document numbers. A row of GRLALOCK says that a user, in one
// program, is working on one record of one table; the ERP's own programs write the
// same rows, so keys are blank-padded to 80 and program identifiers to 40 exactly as
// they do. New requisition ("RCS") and production-order ("OPS") numbers come from the
// sequence rows of GRLASEQS, drawn and advanced under the waiting lock on the
// sequence.
//
// Two ways of taking a lock:
// * waiting (numbering, quality lots): goes on when the row is missing (inserting it)
//   or is already this user's in this program (a row of this copy, or one that no copy
//   marks, as a leftover of the user's is); while anyone else holds it (the same user's
//   other live copy of the program included), the caller's LockWait is asked about every
//   half second whether to go on waiting;
// * refusing (production-order deletion): any row, the user's own included, refuses.
//
// Each lock row this program writes is marked, in the same transaction, with the
// session of the copy that wrote it (LOCKSESSAOQX, common/SessionRegistry.h). A row
// whose copy has ended abnormally (killed, its workstation gone) is given up by the
// next copy that needs the record, so nobody waits or is refused for ever because of
// it; the ERP's own rows, which carry no mark, are waited for as always.
//
// A release deletes the user's rows that this copy wrote or that no copy marks: never
// the rows the same user's other copy holds.
//
// Every insert and delete commits on its own so other sessions see it at once. Errors
// reach the caller.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>

extern const QString kLockProgramRequisitions;      // "ERPQXGMRC"
extern const QString kLockProgramProductionOrders;  // "ERPQXGMOP"
extern const QString kOrderInUseMessage;            // "Ordem de Produção em uso, tente mais tarde"
extern const QString kItemLotInUseMessage;          // "Lote do Produto em uso, tente mais tarde"

// The key and program as the lock rows hold them.
QString LockKey(const QString& key);
QString LockProgram(const QString& program);

// Who holds a record.
struct LockHolder {
    QString user;
    QString program;
};

// What a waiting lock does while someone else holds the record.
class LockWait {
public:
    virtual ~LockWait() = default;
    // Called each time the record was found held by someone else: waits about half a
    // second (letting the user see and cancel the wait) and gives false when the user
    // gave up.
    virtual bool waitAgain(const QString& table, const QString& key, const LockHolder& holder) = 0;
    // Called once the record was taken after at least one wait.
    virtual void waitOver() {}
};

// Takes the waiting lock of `user` on the record. False when the wait was given up:
// then no row was inserted.
bool TakeWaitingLock(DbConnection& db, const QString& dialect, const QString& user, const QString& table,
                     const QString& key, const QString& program, LockWait& wait);

// Takes the refusing lock: false when any row guards the record, true with the row
// inserted otherwise.
bool TakeRefusingLock(DbConnection& db, const QString& dialect, const QString& user, const QString& table,
                      const QString& key, const QString& program);

// The two refusing locks of a production order's deletion: the order, then its item's
// lots. A refusal gives its message and leaves no row of the deletion behind.
Outcome<bool> TakeOrderDeletionLocks(DbConnection& db, const QString& dialect, const QString& user,
                                     const QString& order, const QString& item);
// After the deletion, committed or not: the order's row, then the item's.
void ReleaseOrderDeletionLocks(DbConnection& db, const QString& user, const QString& order, const QString& item);

// Every row of the user under the program.
void ReleaseLocksOfProgram(DbConnection& db, const QString& user, const QString& program);
// The user's rows of one table under the program.
void ReleaseLocksOfTable(DbConnection& db, const QString& user, const QString& table, const QString& program);
// One row, by table, key, user and program.
void ReleaseLock(DbConnection& db, const QString& user, const QString& table, const QString& key,
                 const QString& program);

// The next number of the sequence `code` ("RCS" or "OPS") of the company and unit:
// the greater of the sequence plus one and the highest document number plus one, as
// 10 digits. No sequence row counts as 0, no document as 0. The caller holds the
// waiting lock on the sequence until it has advanced it. Numbers are read in the
// database's decimal separator.
QString NextDocumentNumber(DbConnection& db, const QString& decimalSeparator, const QString& code,
                           const QString& company, const QString& unit);
// Writes the number into the sequence row; without a row nothing changes.
void AdvanceSequence(DbConnection& db, const QString& decimalSeparator, const QString& code, const QString& company,
                     const QString& unit, const QString& number);

// The text of the wait for a record someone else holds.
QString LockWaitText(const QString& table, const QString& key, const LockHolder& holder);
