#pragma once
// Production orders of an item: which of its orders may still be changed, the checks
// of an order number and of a new start date, and the start-date change of one order
// with the rescheduling of the orders that depend on it.
//
// A changeable order is an order of the company and unit for the item that is neither
// closed nor finished and has no cost calculation (CSTACALO), no labour booking
// (CPRAAPON, in any company) and no material transfer (CPRAOPTR). Effective and printed
// orders are changeable; only their deletion is refused.
//
// Rescheduling: once an order has its new start, the open orders made for its
// components move by the same number of calendar days, each from its own start and
// onto a production working day (a day marked "000" gives way to the working day
// before it), with a need date counted forward by the item's cycle. Dependants are
// found through the planning events (one level below the order's events) and through
// the generation run the order started; an order found both ways moves once. Each
// order's header, operations and operation limits change in one transaction, so an
// order never keeps new dates on some rows and old ones on others.
#include "common/Decimal.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QSet>
#include <QString>
#include <functional>

#include <optional>
#include <vector>

extern const QString kOrderNotChangeableMessage;  // the five lines of a refused order number
extern const QString kInvalidNumberMessage;       // "Número inválido. Corrija e tente novamente."
extern const QString kNewDateMissingMessage;      // "A nova data deverá ser informada. ..."
extern const QString kInvalidDateMessage;         // "Data inválida. Corrija e tente novamente."
extern const QString kDateOutOfPeriodMessage;     // "Data fora do período. Corrija e tente novamente."
extern const QString kUnproductiveDateMessage;    // "Data improdutiva. Corrija e tente novamente."

// The conditions of a changeable order after "WHERE" (without it). With `item` empty
// the item is not tested. The tests of CSTACALO and CPRAOPTR name the company and unit
// as literals, or, `correlated`, the order's own.
QString ChangeableOrderCondition(const QString& company, const QString& unit, const QString& item,
                                 bool correlated = false);

// The grid of the item's changeable orders: OP, DATA_INI, HORA_INI, DATA_NEC,
// QTD_FABRICAR, REVISAO, APLICACAO by start date and number.
QString ChangeableOrdersSql(const QString& company, const QString& unit, const QString& item);
// The chooser's list: the changeable order numbers as CODIGO with a blank NOME.
QString ChangeableOrderChooserSql(const QString& company, const QString& unit, const QString& item);

// An order of the lists of production orders as read: the number, the item (where the
// statement has it), the revision and the application as stored, the dates and the time
// as stored, the quantity to make read with the database's decimal separator.
struct ProductionOrderListRow {
    QString order, item, start, time, need, revision, application;
    Decimal quantity;
};
// The item's changeable orders (ChangeableOrdersSql) as they come.
bool ReadChangeableOrders(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                          const QString& decimalSeparator,
                          const std::function<void(const ProductionOrderListRow&)>& row);
// Reads the list row the reader stands on; `withItem` for a statement with COD_ITEM.
void ReadProductionOrderListRow(const DbReader& r, const QString& decimalSeparator, bool withItem,
                                ProductionOrderListRow& row);

// A stored "YYYYMMDD" as "DD/MM/YYYY" (another text as it is), and the hours and
// minutes of a stored time ("HHMM...") as "HH:MM".
QString ShownOrderDate(const QString& stored);
QString ShownOrderTime(const QString& stored);

// A typed order number as the field then holds it: apostrophes made blanks, trimmed,
// zero-filled on the left to 10 digits (only the last 10 characters kept).
QString OrderNumberField(const QString& typed);

struct ChangeableOrder {
    QString order;
    QString startDate;  // "YYYYMMDD"
    QString needDate;   // "YYYYMMDD"
};
// The changeable order of the item with that number, if there is one.
std::optional<ChangeableOrder> FindChangeableOrder(DbConnection& db, const QString& company, const QString& unit,
                                                   const QString& item, const QString& order);

// The check of a new start date, as typed into a "##/##/####" box (its digits alone:
// "DDMMYYYY", or "DDMMYY" which gets its century). Passed: an empty notice and the
// date as "YYYYMMDD" and "DDMMYYYY". The date must come after `today` ("YYYYMMDD") and
// be a production working day.
struct StartDateCheck {
    Notice notice;
    QString yyyymmdd;
    QString ddmmyyyy;
    bool passed() const { return notice.isEmpty(); }
};
StartDateCheck CheckNewStartDate(DbConnection& db, const QString& typedDigits, const QString& today);

// The signed number of calendar days from `from` to `to` ("YYYYMMDD" both), or nothing
// when either is not a date. Spans beyond a signed 16-bit count are given as they are:
// the caller refuses them.
std::optional<qint64> CalendarSpan(const QString& from, const QString& to);

// What a start-date change was checked against, which its write repeats: conditions on
// CPRAOPSF (each led by " AND ", its columns named with the table) that the order must
// still meet, and what the user is told when it no longer does (an empty notice: passed
// over quietly, as a range passes over an order that left it). No condition: the order
// need only still be there. A write of the order's own that the database refuses (a
// check, a reference, a trigger of the ERP's) is the error box and the end of the
// program for a screen of one order; a run over several orders (`inRun`) warns of it
// and goes on with the next.
struct StartChangeGuard {
    QString condition;
    std::function<Notice(DbConnection&)> refusal;
    bool inRun = false;
};
// The orders screen of an item: still a changeable order of the item, or the five lines.
StartChangeGuard ItemOrderGuard(const QString& company, const QString& unit, const QString& item);

// Moves the order to the new start ("YYYYMMDD"): its header gets the new start and the
// need date of the item's cycle, its operations and set limits the new start, then
// its dependants move by the span. A span that does not fit a signed 16-bit count is
// refused with the invalid-date message before anything is written. Locked writes, and
// refused writes of a dependant or of an order of a run (`guard.inRun`), roll back that
// order alone, with their box, and the others go on; another error, a refused write of
// the one order a screen changes too, rolls back and asks for the error box and the end
// of the program.
// Each order's header is written only while it is as it was read: its start the one the
// span was counted from, the order itself still meeting `guard`, a dependant still open.
// The row count says so: an order that no longer meets the guard (booked, closed, gone
// since it was checked) is refused with the guard's box and nothing moves; one whose start
// another user changed meanwhile is read again and moved from there; a dependant that is
// no longer open or was moved meanwhile is passed over.
// With `trace`, also tells whether the order itself moved and which orders were taken
// as its dependants (whether or not they could move), for a run over several orders
// that must judge those again by their new dates.
struct StartChangeTrace {
    bool orderMoved = false;
    QSet<QString> dependants;  // order numbers, trimmed
};
Notice ChangeOrderStartDate(DbConnection& db, const QString& order, const QString& item, const QString& newStart,
                            const QString& company, const QString& unit, const StartChangeGuard& guard = {},
                            StartChangeTrace* trace = nullptr);

// A dependent order as the rescheduling selects it.
struct DependentOrder {
    QString order;
    QString startDate;
    QString item;
};
// The open orders attached to events that depend directly on the events of `order`
// with its item, by number.
std::vector<DependentOrder> DependentOrdersByEvents(DbConnection& db, const QString& order, const QString& item,
                                                    const QString& company, const QString& unit);
// The open orders of the run `order` started, made for other items, by number.
std::vector<DependentOrder> DependentOrdersByOrigin(DbConnection& db, const QString& order, const QString& item,
                                                    const QString& company, const QString& unit);

// Moves each dependant not in `moved` by `span` days and adds it to `moved`. The
// rescheduling of the order's events and that of its run share one `moved`.
void ShiftOpDatesByEvents(DbConnection& db, const QString& order, const QString& item, int span, const QString& company,
                          const QString& unit, QSet<QString>& moved, Notice& notice);
void ShiftOpDatesByOrigin(DbConnection& db, const QString& order, const QString& item, int span, const QString& company,
                          const QString& unit, QSet<QString>& moved, Notice& notice);

// A dependant's new start: its start moved by `span` days; a day the production
// calendar marks "000" gives way to the last working day before it (kept when there is
// none); a day without a calendar row is kept. Nothing for a start that is not a date.
std::optional<QString> ShiftedStart(DbConnection& db, const QString& start, int span);
