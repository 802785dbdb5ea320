#pragma once
// Expected delivery dates of sales-order instalments: which instalments a planner may
// still move, the checks of the dates typed for one instalment and for a range, and the
// writes, which touch APEPC_DATA_PREV alone.
//
// A changeable instalment has its order line (VNDAPEIT) and its order header
// (VNDAPECD), its line's item exists (ENGAITCD), it is not paid in full (ordered above
// paid), its status is admitted for the virtual stock ("ESTQV" in PermStatusQX for its
// company and unit) and it is neither cancelled ("C") nor closed ("E").
//
// Dates are "YYYYMMDD" as stored; typed dates come as the digits of a "##/##/####"
// box ("DDMMYYYY", or "DDMMYY", which gets its century).
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>

#include <optional>

extern const QString kInstalmentNotChangeableMessage;  // "Entrega de Pedido de Vendas não cadastrada, ..."
extern const QString kInvalidSalesOrderMessage;        // "Número de Pedido inválido. Corrija e tente novamente."
extern const QString kRangeStartMissingMessage;
extern const QString kRangeStartInvalidMessage;        // "Data Inválida. Verifique e corrija."
extern const QString kRangeEndMissingMessage;
extern const QString kRangeEndInvalidMessage;
extern const QString kRangeEndBeforeStartMessage;
extern const QString kRangeEndNotPastMessage;          // "Data deverá ser menor a hoje. Verifique e corrija."
extern const QString kRangeNewDateMissingMessage;
extern const QString kRangeNewDatePastMessage;         // "Data deverá ser maior ou igual a hoje. ..."

// The conditions that make an instalment changeable, to follow "WHERE" (without it)
// in a statement that reads VNDAPEPC, VNDAPEIT, VNDAPECD and ENGAITCD.
QString ChangeableInstalmentCondition();

// A typed order number as the instalment is looked up by: apostrophes made blanks,
// trimmed, zero-filled on the left to 10 characters (only the last 10 kept).
QString SalesOrderNumberField(const QString& typed);

struct ChangeableInstalment {
    QString item;
    QString description;
    QString expected;  // "YYYYMMDD"
};
// The instalment of the item's order line, if it is changeable. `order` as
// SalesOrderNumberField gives it; `item` as typed (blank-padded to 16 here).
std::optional<ChangeableInstalment> FindChangeableInstalment(DbConnection& db, const QString& company,
                                                             const QString& unit, const QString& order,
                                                             const QString& item, const QString& line,
                                                             const QString& instalment);

// A typed date read: passed, it holds the date as "YYYYMMDD" and "DDMMYYYY"; refused,
// the refusal (the screen gives the focus to the box it checked). `before` holds boxes
// to show ahead of the refusal (the calendar's own error box).
struct TypedDateCheck {
    Notice notice;
    QString yyyymmdd;
    QString ddmmyyyy;
    Notice before;
    bool passed() const { return notice.isEmpty(); }
};
// Blank gives `blankMessage`, digits that are no date `invalidMessage`.
TypedDateCheck ReadTypedDate(const QString& typedDigits, const QString& blankMessage, const QString& invalidMessage);

// The new expected date of one instalment: after `today` ("YYYYMMDD") and a production
// working day, as the next-working-day lookup finds it (a calendar it cannot read
// counts as no working day).
TypedDateCheck CheckNewExpectedDate(DbConnection& db, const QString& typedDigits, const QString& today);

// What refuses the end of a past range already read as a date: before its start, or
// not before today (exclamation, no box named). Empty when it passes.
Notice RangeEndRefusal(const QString& start, const QString& end, const QString& today);

// What refuses the new date of a range already read as a date: before today, or a day
// the production calendar does not mark as working (exclamation, no box named). Empty
// when it passes.
Notice RangeNewDateRefusal(DbConnection& db, const QString& date, const QString& today);

// Writes the instalment's new expected date in a transaction of its own, only while it is
// still the changeable instalment of `item` (blank-padded to 16 here) its check found: the
// row count says so, and one that another user (or the ERP) has delivered, closed,
// cancelled or deleted since gets the instalment check's refusal, with nothing written. A
// lock gives the lock message and leaves the instalment as it was. Any other error, a
// write the database refuses too, gives the error box and the closing of the main window
// (the range's run, ChangeExpectedDatesInRange, warns of a refused write instead).
struct ExpectedDateWrite {
    Notice notice;
    bool written = false;
    bool refused = false;  // no longer changeable: the instalment check fails now
};
ExpectedDateWrite WriteExpectedDate(DbConnection& db, const QString& company, const QString& unit,
                                    const QString& order, const QString& line, const QString& instalment,
                                    const QString& item, const QString& date);

// The changeable instalments of the orders with an expected date from `start` to `end`
// and a contractual date not after `end`: PEDIDO, LINHA, PARCELA by order, line and
// instalment. `orders` as the deliveries grid shows them.
QString InstalmentsInRangeSql(const QString& company, const QString& unit, const QStringList& orders,
                              const QString& start, const QString& end);

struct RangeChange {
    int moved = 0;
    Notice notice;
};
// Moves every changeable instalment of the listed orders inside the range to `newDate`,
// each write in a transaction of its own, and each only while the instalment still is
// what the range took (changeable, its dates in the range): one that no longer is, is
// passed over without a box. An order listed several times counts once.
// The instalments are read whole before the first write; a locked or refused write
// leaves its instalment and the run goes on; any other error stops the run with the
// error box and the closing of the main window, keeping what was written before it.
RangeChange ChangeExpectedDatesInRange(DbConnection& db, const QString& company, const QString& unit,
                                       const QStringList& orders, const QString& start, const QString& end,
                                       const QString& newDate);
