#pragma once
// Moving the production orders that consume an item to a new start date, from the
// item's allocations: one order picked from the list, or every listed order whose
// current start lies in a past range of dates, brought to a date from today on.
//
// One order: the order is identified by its number alone (its own item is read, and
// its need date follows that item's cycle); it must exist, be neither closed nor
// finished, never printed, and have no labour booking (CPRAAPON, in any company) and no
// cost calculation or material transfer (CSTACALO, CPRAOPTR). Its effective date plays
// no part.
//
// A range: the orders the allocations grid lists (each once, in the grid's order) that
// pass the same tests and whose start, as it stands when the run reaches them, lies in
// the range. An order moved earlier in the run as another's dependant is judged by its
// moved start. Every move is ChangeOrderStartDate's: one transaction per order, and a
// lock or a refused write leaves that order as it was while the run goes on.
#include "planning/ProductionOrders.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class GridData;

extern const QString kStartOrderNumberInvalidMessage;    // "Número de OP inválido. ..."
extern const QString kStartOrderNotRegisteredMessage;    // "Ordem de Produção não cadastrada. ..."
extern const QString kStartOrderClosedMessage;           // "Ordem de Produção encerrada. ..."
extern const QString kStartOrderPrintedMessage;          // "Ordem de Produção já foi impressa. ..."
extern const QString kStartOrderBookedMessage;           // "Ordem de Produção com apontamento. ..."
extern const QString kStartOrderInProcessMessage;        // "Ordem de Produção em processo. ..."

// The check of one order for a start-date change, by its number as the field holds it
// (10 digits). Passed: an empty notice, the order's own item (as stored), that item's
// description and the order's dates ("YYYYMMDD"). Refused: the refusal of the first
// test it fails, in the order above.
struct OrderForStartChange {
    Notice notice;
    QString item;
    QString description;
    QString startDate;
    QString needDate;
    bool passed() const { return notice.isEmpty(); }
};
OrderForStartChange CheckOrderForStartChange(DbConnection& db, const QString& company, const QString& unit,
                                             const QString& order);

// The guard of a change of that one order (ChangeOrderStartDate): still open, never
// printed, without booking, cost calculation or transfer; refused with the box of the first
// of the checks above it fails now.
StartChangeGuard AllocationOrderGuard(const QString& company, const QString& unit, const QString& order);

// The three dates of a range change, each as typed into a "##/##/####" box (its digits:
// "DDMMYYYY", or "DDMMYY" which gets its century). A check gives its refusal, or the
// date it read.
struct RangeDateCheck {
    Notice notice;
    QDate date;
    bool passed() const { return notice.isEmpty(); }
};
RangeDateCheck CheckRangeInitialDate(const QString& typedDigits);
// The final date on its own: present and a date.
RangeDateCheck CheckRangeFinalDate(const QString& typedDigits);
// The final date against the initial one and today: not earlier than the first, and
// earlier than today. An empty notice when it passes.
Notice CompareRangeDates(const QDate& initial, const QDate& final, const QDate& today);
// The new start: present, a date, today or later, and a production working day. With a
// valid `initial`, a new date so far from it that an order of the range could not be
// moved by a signed 16-bit count of days is refused as an invalid date, before anything
// is written.
RangeDateCheck CheckRangeNewDate(DbConnection& db, const QString& typedDigits, const QDate& today,
                                 const QDate& initial = QDate());

// The order numbers of an allocations grid (column 0, as shown) in the order of its
// rows, each once: rows whose column 0 is blank, "Total Geral" or "Sem movimento", or
// whose column 1 (the allocation list) is blank, are passed over.
QStringList ListedOrders(const GridData& grid);

// The orders among `orders` (at most a few hundred) that a range change takes, as
// they stand: OP, DATA (the start), CODIGOITEM. `initial` and `final` as "YYYYMMDD".
QString RangeOrdersSql(const QString& company, const QString& unit, const QStringList& orders, const QString& initial,
                       const QString& final);

// The orders among `orders` the range takes as they stand now, by trimmed number, read
// in a few selections of RangeOrdersSql.
struct TakenOrder {
    QString order;  // as stored
    QString start;
    QString item;
};
QHash<QString, TakenOrder> TakenRangeOrders(DbConnection& db, const QStringList& orders, const QString& company,
                                            const QString& unit, const QString& initial, const QString& final);

// Moves to `newStart` ("YYYYMMDD") every order of `orders` the range takes, in their
// order; each move's write repeats what took the order (a booking or a print since, or a
// start that left the range, and the order is passed over without a box). `tell` gets what each move asks the user (a lock, a refused write), as it
// happens. The run stops at an error it cannot go on from: the result then asks for
// the error box and the end of the program. Gives the number of orders moved along in
// `moved` (dependants not counted).
struct RangeChangeResult {
    int moved = 0;
    Notice fatal;  // empty unless the run stopped
};
RangeChangeResult ChangeStartDatesInRange(DbConnection& db, const QStringList& orders, const QString& initial,
                                          const QString& final, const QString& newStart, const QString& company,
                                          const QString& unit, const std::function<void(const Notice&)>& tell);
