#pragma once
// Deleting a production order: the order with every row the ERP and the system keep
// under its number, the numbers other records hold freed, one row of the deleted-orders
// log, and the order's generation row and limits; or every deletable order of the
// generation run the order started, in number order.
//
// All of one order's statements, its log row and its generation and limit rows are one
// transaction, so a failure never leaves a deleted order without its log or with stray
// rows. The order is guarded by the two refusing locks (the order, then its item's lots)
// from before the transaction until after it, whatever became of it.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>

#include <functional>
#include <vector>

extern const QString kOrderEffectiveMessage;  // "Ordem de Produção efetivada, verifique e corrija"
extern const QString kOrderPrintedMessage;    // "Ordem de Produção já foi impressa, verifique e corrija"
extern const QString kDependantsQuestion;     // the two lines of the run question
extern const QString kStructureQuestion;      // the two lines of the structure question
// An order of a run that a live copy of the program is still generating: neither it nor
// its run may be deleted meanwhile.
extern const QString kRunInGenerationMessage;

// Whether the order exists, and whether it was made effective or printed.
struct OrderStatus {
    bool found = false;
    bool effective = false;
    bool printed = false;
};
OrderStatus ReadOrderStatus(DbConnection& db, const QString& company, const QString& unit, const QString& order);

// Where the order stands among the generation runs.
enum class RunPlace {
    NotGenerated,       // no generation row: deleted without a question
    AloneOrFirstOfOne,  // it started a run of itself only
    StartsRun,          // it started a run with other orders
    InOtherRun,         // it belongs to a run another order started
};
RunPlace FindRunPlace(DbConnection& db, const QString& company, const QString& unit, const QString& order);

struct RunMember {
    QString order;
    QString item;  // as the generation row holds it
};
// The orders of the run `origin` started, by number, read whole.
std::vector<RunMember> ReadRunMembers(DbConnection& db, const QString& company, const QString& unit,
                                      const QString& origin);
// A member of a run is deleted with it only when it is still changeable (as on the
// orders screen, whatever its item) and neither effective nor printed.
bool IsDeletableRunMember(DbConnection& db, const QString& company, const QString& unit, const QString& order);

// How far a deletion looks for firm planning events that no order links any more,
// which it turns into planned ones.
enum class FirmEventSweep {
    // Every firm event of the company and unit without a link: the ones other orders
    // or the ERP left behind as well. It reads every firm event of the unit.
    Unit,
    // Only the events this order's links name: those it alone still held become
    // planned. It reads the order's own links, whatever the unit holds.
    OwnEvents,
};

// The origin of the generation run the order belongs to (its own number when it started
// one); empty for an order no generation made.
QString RunOriginOf(DbConnection& db, const QString& company, const QString& unit, const QString& order);

// The cascade of one order, in its order: the statements of the transaction. The log
// row names `user` as the one who deleted it. The first deletes the order's header only
// while it can still be deleted (changeable, neither effective nor printed), as the
// checks before found it: the deletion reads its row count, and nothing is deleted when
// it changed no row.
QStringList OrderDeletionStatements(const QString& company, const QString& unit, const QString& order,
                                    const QString& item, const QString& user, const QString& today,
                                    FirmEventSweep sweep = FirmEventSweep::Unit);

// Deletes the order (`item` as the lock on its lots and the log row take it), under
// `user`'s locks, sweeping the unit's firm events left without an order. `tell`
// shows each box when it is due: a refused lock, the run in generation, an order that
// another user (or the ERP) made effective, printed, closed, booked or deleted since it was
// checked (its boxes as the checks give them: effective, printed, or the five lines), the
// locked-record message (before the locks are released), an error box (after which the
// program must end, which the returned notice says). Returns what is left to do:
// closeMainWindow after an error.
Notice DeleteProductionOrder(DbConnection& db, const QString& dialect, const QString& order, const QString& item,
                             const QString& company, const QString& unit, const QString& user,
                             const std::function<void(const BoxMessage&)>& tell);

// Deletes every deletable member of the run `origin` started, each as
// DeleteProductionOrder does (a member that can no longer be deleted when its turn comes
// is passed over without a box), in number order but the origin itself last. While a live
// copy of the program is still generating the run, nothing is deleted and `tell` gets the
// run-in-generation box; once the run is seen whole, no generation writes into it any
// more. A deletion
// that stops half way (an error, the program killed) leaves the members it did not reach
// in their run, which asking for the origin still offers whole. Stops at the first
// deletion after which the program must end, and returns that.
//
// The first deletion that commits sweeps the unit's firm events left without an order,
// as a single deletion does; the later ones only need to look at their own events, since
// the run's deletions free no other order's events. The events end as if each deletion
// had swept the unit, but a run costs one sweep instead of one per order.
Notice DeleteProductionOrderRun(DbConnection& db, const QString& dialect, const QString& origin,
                                const QString& company, const QString& unit,
                                const QString& user, const std::function<void(const BoxMessage&)>& tell);
