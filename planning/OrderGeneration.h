#pragma once
// A production-order generation run: the work rows of the run (GERAOPMPS), the
// structure explosion level by level, and the creation of one order per work row with
// its allocations, routing copies, operation limits and quality lot.
//
// The run works on the generation screen's values (GenerationRequest) and hands back
// what the screen shows: the orders created and the boxes to show. Pass-through items
// (procedência of type "X") get no order of their own: the explosion follows them to
// their components and the work grid records them under each parent that contains
// them, so that every such parent's order receives their contents as allocations.
//
// Quantities and need dates: the root order takes the typed quantity and need date; a
// component's order takes the sum of that item's allocations in the run's orders of
// the level above, and its need date from the earliest of those orders' starts (the
// production working day on or after the day before it). A component without any
// allocation there gets no order, and the run names it at its end.
//
// Each order's header, its work row (marked with the order, the run's origin and the run
// date), requirements, allocations, routing copies and operation limits are written in
// one transaction; the lock on the numbering and the sequence advance commit apart. So
// wherever a run stops (an error, or the program killed), every order has all of these
// or none, and an order once written stays in its run: a run that fails keeps the orders
// it created, stamped and listed, and only work rows without an order are deleted.
//
// A run in progress is marked with the session of the copy of the program that runs it
// (GERAOPSESSAO, common/SessionRegistry.h), one mark per item, so the key itself keeps a
// second run of the item off: its pending rows tell other users the item is in use only
// while that copy lives. Every write of the run goes with a write of its mark, whose row
// count says the run still holds it; the mark carries the run's origin once the first
// order is written, and a deletion of the run's orders is refused while it lives. The
// next run of the item, or of the same user, gives up what a copy that ended left,
// keeping the orders it made in their run.
#include "planning/AppLocks.h"
#include "planning/ProductionOrders.h"
#include "planning/QualityLots.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct GenerationRequest {
    // The session's values the run works under: its rows, orders and locks are the
    // user's in the company, the dialect writes the statements and the numbers are read
    // and written in the database's decimal separator.
    QString company;
    QString user;  // 15 characters, blank-padded
    QString dialect;
    QString decimalSeparator;
    QString unit;              // the default unit, 8 characters
    QString product;           // the item, blank-padded to 16
    QString releasedRevision;  // the item's released revision
    QString application;       // blank-padded to 15
    QString quantity;          // as typed
    QString needDate;          // "YYYYMMDD"
    bool explode = false;      // "Gera OP Explodida"
    bool qualityLots = false;  // LoadLotMask gave "QUAL"
    LotSettings lotSettings;
};

// One row of the work grid: a pass-through item under the parent whose order
// receives its contents.
struct WorkGridRow {
    QString parent;
    QString parentRevision;
    QString item;
    QString revision;
    // "TRT" to be read, "ULT" read without manufactured components, "FAB" read with
    // them, "ALO" allocated to the parent's order.
    QString state;
};

// A work row of the run as read back for the creation.
struct WorkRow {
    QString product;
    QString item;
    QString revision;
    QString status;
    int level = 0;
};

// The state of one run.
struct GenerationRun {
    GenerationRun(DbConnection& db, GenerationRequest request, LockWait& wait)
        : db(db), request(std::move(request)), wait(wait) {}

    DbConnection& db;
    GenerationRequest request;
    LockWait& wait;

    // The session the run's mark carries (GenerationRunSession, taken as the run starts),
    // and whether the run claimed the item with it.
    QString session;
    bool claimed = false;
    std::vector<WorkGridRow> workGrid;
    QSet<QString> typeXProcedences;
    bool explosionStop = false;
    QString runOrigin;
    QStringList ordersCreated;
    // Component rows that found no allocation in the level above: no order.
    QStringList itemsWithoutAllocation;
    Notice notice;
};

// The orders a run created, as the result grid lists them.
struct GeneratedOrder {
    QString order;
    QString item;
    QString startDate;
    QString startTime;
    QString needDate;
    QString quantity;
    QString revision;
    QString application;
};

// The whole run: the structure check, the preparation, the explosion when asked, the
// creation and the clean-up. The run's orders are in run.ordersCreated, its boxes in
// run.notice. A lost connection stops the run where it is, with no clean-up (nothing
// can be written): the orders committed stay in their run, and one error box, whose
// context says after which order the run stopped, ends the program.
void GenerateProductionOrders(GenerationRun& run);

// The item of a structure that contains itself, directly or through other items,
// followed as the explosion follows it; "" when there is none.
QString FindStructureLoop(GenerationRun& run);

// Claims the item for the run and writes its root row, in one transaction: gives up the
// runs whose copy of the program has ended (of this item, whoever's, and the user's own of
// any item: their orders stay in their runs, their rows without an order go), deletes the
// user's pending work rows of every item that no live copy runs (those that already have
// their order are stamped instead), marks the run with this copy's session and inserts
// its root row. The mark's key is the item: while another live copy runs the item (another
// user's, or the user's own elsewhere) the mark is refused by the key, whatever the
// timing, and so is a run while another user's pending rows of the item that no copy of
// this program marks are there (the ERP's rule). Refused, nothing is written, the run's
// notice holds the in-use box and false comes back.
[[nodiscard]] bool PrepareGenerationRun(GenerationRun& run);
// The level loop: passes until one finds nothing; a locked record stops it after the
// pass (with the lock message), any other error reaches the caller.
void ExplodeStructure(GenerationRun& run);
// One pass over the rows of status "P". Sets run.explosionStop when it found nothing.
void ExplodeStructureLevel(GenerationRun& run);
// Whether a pending row of the user and run item holds the component and revision.
bool IsComponentPending(GenerationRun& run, const QString& component, const QString& revision);
// One order per pending work row, in level order.
void CreateProductionOrders(GenerationRun& run);
// Releases the run's lock rows and, while the run still holds its mark, stamps the rows
// that got an order with the server's date, deletes those that did not and the mark; tried
// again once after an error of its own.
void CleanUpGenerationRun(GenerationRun& run);

// The routing an order is made by: the routing revision of the item's revision and who
// registered and effected it (the user when the item has none).
struct OrderRouting {
    QString revision = QStringLiteral("  ");
    QString registeredBy;
    QString effectedBy;
};
// The routing copies of a new order: one insert per engineering table, each selecting
// the rows of the item's revision and routing revision under priority "00", and the
// operations' limits (none for the first operation).
QStringList RoutingCopies(const QString& company, const QString& unit, const QString& order, const WorkRow& row,
                          const OrderRouting& routing, const QString& startDate, const QString& dialect);

// The orders whose work rows carry the origin and a run date, by number: OP, COD_ITEM,
// DATA_INI, HORA_INI, DATA_NEC, QTD_FABRICAR, REVISAO, APLICACAO.
QString GeneratedOrdersSql(const QString& company, const QString& unit, const QString& user, const QString& origin);
// The same orders as the list shows them, as they come.
bool ReadGeneratedOrderList(DbConnection& db, const QString& company, const QString& unit, const QString& user,
                            const QString& origin, const QString& decimalSeparator,
                            const std::function<void(const ProductionOrderListRow&)>& row);
std::vector<GeneratedOrder> LoadGeneratedOrders(DbConnection& db, const QString& company, const QString& unit,
                                                const QString& user, const QString& origin);

// The work rows of the user's pending run of the item, read whole, in level order
// (levels as numbers: "10" after "9").
std::vector<WorkRow> ReadPendingWorkRows(DbConnection& db, const QString& company, const QString& unit,
                                         const QString& user, const QString& product);

// The condition that names the GERAOPSESSAO row of the run that the GERAOPMPS row
// `table` (a table name or alias) belongs to.
QString GenerationRunOf(const QString& table);

// The session a run of this copy is marked with: the copy's session, or, in a process
// without one (a tool), a mark of the process that no other copy takes for alive.
QString GenerationRunSession();

// Inside the caller's transaction: gives up each run in progress that `condition` (on
// GERAOPSESSAO's columns, named with the table) picks and whose copy of the program has
// ended: its mark goes, the work rows that got their order are stamped with the server's
// day and the rest of its pending rows are deleted. Each mark is deleted on its own and
// its rows only once that delete took it, so a copy that comes back to life and writes
// meanwhile either wrote first (and its rows are dealt with) or finds its mark gone.
void GiveUpEndedRuns(DbConnection& db, const QString& condition);

// Who is generating the run that `origin` started (the user of the live copy), after the
// runs of that origin whose copy has ended have been given up; empty when nobody is. In a
// transaction of its own. While the copy lives no order of the run may be deleted, and
// once it is given up it writes nothing more into the run.
QString RunGeneratedBy(DbConnection& db, const QString& company, const QString& unit, const QString& origin);

// A run whose mark was given up (its copy was silent so long that another took the item)
// stops at its next write: this box says so. The orders written before stay in the run.
extern const QString kRunTakenOverMessage;

// The message naming the components that got no order.
QString ItemsWithoutAllocationMessage(const QStringList& items);
// The message of a structure that contains itself.
QString StructureLoopMessage(const QString& item);
