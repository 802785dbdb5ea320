/*
 * Moves a production order to a new start date and takes the open orders that depend on it along
 * by the same number of calendar days. ChangeOrderStartDate reads the current start, writes the
 * order under its guard, then shifts dependants found through events and through origin records.
 * Each order gets its own transaction, and its write repeats the conditions it was read under, so
 * a concurrent change yields no update instead of an overwrite. The set of moved orders and the
 * Notice run through the whole chain. The rest builds the list queries, checks typed dates and
 * formats list rows.
 */
#include "planning/ProductionOrders.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/RecordGuards.h"
#include "common/SqlLiterals.h"
#include "planning/WorkingDays.h"
#include "platform/RowWalk.h"

#include <QDate>

#include <limits>

const QString kOrderNotChangeableMessage =
    QStringLiteral("Ordem de Produção não se encontra disponível para alteração/exclusão.\rVerifique: \r"
                   "   O código do item. \r   Ordem de Produção encerrada ou em processo.\r"
                   "   Ordem de Produção com apontamento de mão de obra cadastrado.");
const QString kInvalidNumberMessage = QStringLiteral("Número inválido. Corrija e tente novamente.");
const QString kNewDateMissingMessage = QStringLiteral("A nova data deverá ser informada. Corrija e tente novamente.");
const QString kInvalidDateMessage = QStringLiteral("Data inválida. Corrija e tente novamente.");
const QString kDateOutOfPeriodMessage = QStringLiteral("Data fora do período. Corrija e tente novamente.");
const QString kUnproductiveDateMessage = QStringLiteral("Data improdutiva. Corrija e tente novamente.");

namespace {

const QString kOrderDateFormat = QStringLiteral("yyyyMMdd");
const QString kOrderNoDate = QStringLiteral("00000000");

// The leading space and WHERE let callers append this straight after a table name or a SET list;
// further conditions must therefore start with " AND ".
QString OrderKey(const QString& company, const QString& unit, const QString& order)
{
    return QStringLiteral(" WHERE AOPSF_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" AND AOPSF_UNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(" AND AOPSF_NUM_OP = ") + SqlQuoted(order);
}

// The writes that move one order: header, operations and the limits that are set. The
// header only while `condition` (led by " AND ") still holds for it; false, with nothing
// written, when it no longer does. The order's row is taken first, so the condition,
// which reads other tables (bookings, costing, transfers), is read after any writer of
// the order this transaction waited for has committed.
bool WriteOrderDates(DbTransaction& t, const QString& company, const QString& unit, const QString& order,
                     const QString& start, const QString& need, const QString& condition)
{
    LockRows(t, QStringLiteral("CPRAOPSF"), QStringLiteral("AOPSF_NUM_OP"), OrderKey(company, unit, order));
    // A count of zero means the order is gone or fails `condition`. Returning before the next two
    // updates keeps the operations and limits in step with a header that did not change.
    if (t.execute(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = ") + SqlQuoted(start) +
                  QStringLiteral(", AOPSF_DATA_NEC = ") + SqlQuoted(need) + OrderKey(company, unit, order) +
                  condition) == 0)
        return false;
    // No condition is repeated here: the header update has just passed it in this same
    // transaction.
    t.execute(QStringLiteral("UPDATE CPRAOPFO SET AOPFO_DATA_INI = ") + SqlQuoted(start) +
              QStringLiteral(" WHERE AOPFO_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" AND AOPFO_UNIDADE = ") +
              SqlQuoted(unit) + QStringLiteral(" AND AOPFO_NUM_OP = ") + SqlQuoted(order));
    t.execute(QStringLiteral("UPDATE INFOOPFO SET DATALIMITE = ") + SqlQuoted(start) +
              QStringLiteral(" WHERE CODIGOEMP = ") + SqlQuoted(company) + QStringLiteral(" AND CODIGOUNIDADE = ") +
              SqlQuoted(unit) + QStringLiteral(" AND OP = ") + SqlQuoted(order) +
              QStringLiteral(" AND DATALIMITE <> '00000000'"));
    return true;
}

// The order as it was read: its start the one read.
QString StartStillCondition(const QString& start)
{
    // Turns the start read earlier into an optimistic check: if another user moved the order from
    // 20240110 to 20240112 meanwhile, the update looking for 20240110 matches no row.
    return QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_INI = ") + SqlQuoted(start);
}

// Stricter than ChangeableOrderCondition on one point: the effective date must be unset as well.
// It is the version for dependants, qualified by table and led by AND so that it can follow
// OrderKey.
QString OpenCondition()
{
    return QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_TER = '00000000' AND CPRAOPSF.AOPSF_DATA_ENC = '00000000' AND "
                          "CPRAOPSF.AOPSF_DATA_EFET = '00000000'");
}

// What a failed move of one order asks the user: the lock message, or, where the moves
// go on (`warnOfRefusal`), a warning for a write the server refused. Other errors end
// the program. An order that no longer met the move's condition is NotAsRead, with
// nothing said.
enum class MoveResult { Moved, NotAsRead, Passed, Fatal };
// Sorts an error into one the caller can carry on from (Passed) and one that ends the program
// (Fatal). In both cases the text goes into `notice`, so callers need not report it again.
MoveResult MoveFailed(const AppError& e, const QString& order, bool warnOfRefusal, Notice& notice)
{
    if (e.isLock()) {
        notice << LockMessage();
        return MoveResult::Passed;
    }
    // Without `warnOfRefusal` a refused write falls through to the fatal branch below.
    if (warnOfRefusal && e.isWriteRefused()) {
        notice << BoxMessage{QStringLiteral("Ordem de Produção ") + order.trimmed() +
                                 QStringLiteral(" não pôde ser alterada: ") + e.description().trimmed(),
                             Mb::Exclamation};
        return MoveResult::Passed;
    }
    // A lost connection stops a run of moves here: the box says at which order.
    notice << ErrorMessage(e, e.isConnectionLost() ? QStringLiteral("Alteração interrompida na Ordem de Produção ") +
                                                         order.trimmed() + QStringLiteral(", que não foi alterada")
                                                   : QString());
    // ShiftDependants stops on this flag, and the catch in ChangeOrderStartDate reads it to avoid
    // adding a second error box.
    notice.closeMainWindow = true;
    return MoveResult::Fatal;
}

MoveResult MoveOrder(DbConnection& db, const QString& company, const QString& unit, const QString& order,
                     const QString& item, const QString& start, const QString& condition, bool warnOfRefusal,
                     Notice& notice)
{
    // The need date is worked out before the transaction opens, so the schedule is not computed
    // while the order's row is locked. Being outside the try, an error here skips MoveFailed and
    // reaches the catch in ChangeOrderStartDate. The item is padded with spaces to 16 characters;
    // a longer one is not cut.
    const QString need =
        ForwardScheduleByLeadTime(db, QStringLiteral("P"), company, unit, item.leftJustified(16, u' '), start);
    try {
        DbTransaction t(db);
        // Leaves without a commit; the header update matched no row, so there is nothing to keep.
        if (!WriteOrderDates(t, company, unit, order, start, need, condition))
            return MoveResult::NotAsRead;
        t.commit();
        return MoveResult::Moved;
    } catch (const AppError& e) {
        return MoveFailed(e, order, warnOfRefusal, notice);
    }
}

// Copies every row out before returning, so the reader is finished by the time the caller starts
// writing to the same orders.
std::vector<DependentOrder> ReadDependants(DbConnection& db, const QString& sql)
{
    std::vector<DependentOrder> out;
    DbReader r = db.read(sql);
    for (; !r.eof(); r.moveNext())
        out.push_back({r.text(0), r.text(1), r.text(2)});
    return out;
}

QString OpenOrdersSelect(const QString& unit)
{
    return QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS Data, AOPSF_COD_ITEM AS Item FROM ");
}

// Starts with a space but no AND, because it directly follows WHERE; whatever comes after it must
// bring its own AND.
QString OpenOrderCondition(const QString& company, const QString& unit)
{
    return QStringLiteral(" AOPSF_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" AND AOPSF_UNIDADE = ") +
           SqlQuoted(unit) +
           QStringLiteral(" AND AOPSF_DATA_TER = '00000000' AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_EFET = "
                          "'00000000'");
}

// Shifts each dependant by `span` calendar days, one transaction apiece. Only the dependants
// handed in are moved: their own dependants are not looked up.
void ShiftDependants(DbConnection& db, const std::vector<DependentOrder>& dependants, int span, const QString& company,
                     const QString& unit, QSet<QString>& moved, Notice& notice)
{
    for (const DependentOrder& d : dependants) {
        // MoveOrder's result is not looked at in this loop; a fatal failure shows through this
        // flag, which also covers one raised by an earlier call with the same notice.
        if (notice.closeMainWindow)
            return;
        const QString key = d.order.trimmed();
        if (moved.contains(key))
            continue;
        // Recorded before the outcome is known, so an order reached again by the other lookup is
        // not shifted twice: with a span of 5 it would otherwise move 10 days. The set therefore
        // also holds orders that stayed where they were.
        moved.insert(key);
        // A dependant without a start date of its own stays as it is; one that is no
        // longer open, or that another user moved since it was read, too.
        const std::optional<QString> start = ShiftedStart(db, d.startDate, span);
        if (!start)
            continue;
        // A dependant the database refuses to move stays, with a warning; the others go on.
        MoveOrder(db, company, unit, d.order, d.item, *start, OpenCondition() + StartStillCondition(d.startDate),
                  true, notice);
    }
}

}  // namespace

// Gives the conditions with neither WHERE nor AND in front, so the caller supplies one. An order
// passes when it is neither closed nor finished and has no cost calculation, booking or transfer.
// An empty `item` leaves the item out of the test.
QString ChangeableOrderCondition(const QString& companyCode, const QString& unit, const QString& item, bool correlated)
{
    // When `correlated`, the subqueries compare with the outer row's company and unit instead of
    // literals. The outer row is still held to the literal values, so both forms select the same
    // orders.
    const QString company = correlated ? QStringLiteral("CPRAOPSF.AOPSF_EMPRESA") : SqlQuoted(companyCode);
    const QString unitValue = correlated ? QStringLiteral("CPRAOPSF.AOPSF_UNIDADE") : SqlQuoted(unit);
    QString s = QStringLiteral(" CPRAOPSF.AOPSF_EMPRESA = ") + SqlQuoted(companyCode) +
                QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlQuoted(unit);
    if (!item.isEmpty())
        s += QStringLiteral(" AND CPRAOPSF.AOPSF_COD_ITEM = ") + SqlQuoted(item);
    // The CPRAAPON test goes by order number alone, so a booking under that number blocks the
    // order whatever company or unit it belongs to.
    s += QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_ENC = '00000000' AND CPRAOPSF.AOPSF_DATA_TER = '00000000'"
                        " AND NOT EXISTS (SELECT ACALO_NUM_OP FROM CSTACALO WHERE ACALO_EMPRESA = ") +
         company + QStringLiteral(" AND ACALO_UNIDADE = ") + unitValue +
         QStringLiteral(" AND ACALO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)"
                        " AND NOT EXISTS (SELECT AAPON_NUM_OP FROM CPRAAPON WHERE AAPON_NUM_OP = "
                        "CPRAOPSF.AOPSF_NUM_OP)"
                        " AND NOT EXISTS (SELECT AOPTR_NUM_OP FROM CPRAOPTR WHERE AOPTR_EMPRESA = ") +
         company + QStringLiteral(" AND AOPTR_UNIDADE = ") + unitValue +
         QStringLiteral(" AND AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)");
    return s;
}

QString ChangeableOrdersSql(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS DATA_INI, AOPSF_HORA_INI AS HORA_INI, "
                          "AOPSF_DATA_NEC AS DATA_NEC, AOPSF_QTD_FABRICAR AS QTD_FABRICAR, AOPSF_REVISAO AS REVISAO, "
                          "AOPSF_APLICACAO AS APLICACAO FROM CPRAOPSF WHERE") +
           ChangeableOrderCondition(company, unit, item) + QStringLiteral(" ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP");
}

QString ChangeableOrderChooserSql(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral("SELECT DISTINCT AOPSF_NUM_OP AS CODIGO, ' ' AS NOME FROM CPRAOPSF WHERE") +
           ChangeableOrderCondition(company, unit, item, true) + QStringLiteral(" ORDER BY 1");
}

// Rearranges by position without validating: "20240305" gives "05/03/2024" and an unset "00000000"
// gives "00/00/0000". Text shorter than eight characters comes back unchanged.
QString ShownOrderDate(const QString& stored)
{
    if (stored.size() < 8)
        return stored;
    return stored.mid(6, 2) + u'/' + stored.mid(4, 2) + u'/' + stored.left(4);
}

// Missing digits are filled with zeros on the right, so "07" shows as "07:00" and an empty time as
// "00:00"; anything past the fourth character is dropped.
QString ShownOrderTime(const QString& stored)
{
    const QString hhmm = stored.left(4).leftJustified(4, u'0');
    return hhmm.left(2) + u':' + hhmm.mid(2, 2);
}

// Pads on the left to ten characters: "123" becomes "0000000123" and a blank entry becomes ten
// zeros. Longer input keeps its last ten characters.
QString OrderNumberField(const QString& typed)
{
    return (QStringLiteral("0000000000") + QuotesToSpaces(typed).trimmed()).right(10);
}

// An empty result does not tell an unknown number from an order that exists but may not be
// changed; both fail the same query.
std::optional<ChangeableOrder> FindChangeableOrder(DbConnection& db, const QString& company, const QString& unit,
                                                   const QString& item, const QString& order)
{
    DbReader r = db.read(QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS DATA_INI, AOPSF_DATA_NEC AS "
                                        "DATA_NEC FROM CPRAOPSF WHERE") +
                         ChangeableOrderCondition(company, unit, item) +
                         QStringLiteral(" AND CPRAOPSF.AOPSF_NUM_OP = ") + SqlQuoted(order));
    if (r.eof())
        return std::nullopt;
    return ChangeableOrder{r.text(0), r.text(1), r.text(2)};
}

// Tests run from cheapest to dearest, and the first failure names the refusal. The two date texts
// are filled as soon as the date parses, so they can be set on a refused result too: callers must
// go by the notice.
StartDateCheck CheckNewStartDate(DbConnection& db, const QString& typedDigits, const QString& today)
{
    StartDateCheck c;
    const QString digits = typedDigits.trimmed();
    if (digits.isEmpty()) {
        c.notice = Refusal(kNewDateMissingMessage);
        return c;
    }
    const QString full = ExpandYearDdmmyy(digits);
    // The length test comes first so that an incomplete entry ends up as an invalid date rather
    // than being parsed.
    const QDate date = full.size() == 8 ? QDate::fromString(full, QStringLiteral("ddMMyyyy")) : QDate();
    if (!date.isValid()) {
        c.notice = Refusal(kInvalidDateMessage);
        return c;
    }
    c.yyyymmdd = date.toString(kOrderDateFormat);
    c.ddmmyyyy = date.toString(QStringLiteral("ddMMyyyy"));
    // Text comparison works because year, month and day come in that order at fixed width; `today`
    // must have the same form. Today itself is refused.
    if (c.yyyymmdd <= today) {
        c.notice = Refusal(kDateOutOfPeriodMessage);
        return c;
    }
    // The day must have a calendar row with a sequence other than '000'; a date absent from the
    // calendar is refused just like a non-working one.
    DbReader r = db.read(QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = ") +
                         SqlQuoted(c.yyyymmdd) + QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"));
    if (r.eof())
        c.notice = Refusal(kUnproductiveDateMessage);
    return c;
}

// Signed count of days: 20240110 to 20240115 gives 5, the reverse gives -5. An unset "00000000" is
// not a valid date and gives no value.
std::optional<qint64> CalendarSpan(const QString& from, const QString& to)
{
    const QDate a = QDate::fromString(from.trimmed(), kOrderDateFormat);
    const QDate b = QDate::fromString(to.trimmed(), kOrderDateFormat);
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return a.daysTo(b);
}

// Adds `span` days and, if that lands on a non-working day, steps back to the last working day
// before it. With a span of 5, 20240103 becomes 20240108; if that day is marked '000' and 20240105
// is the nearest earlier working day, the result is 20240105.
std::optional<QString> ShiftedStart(DbConnection& db, const QString& start, int span)
{
    const QDate from = QDate::fromString(start.trimmed(), kOrderDateFormat);
    if (!from.isValid())
        return std::nullopt;
    const QDate shifted = from.addDays(span);
    // Outside years 1 to 9999 the date would not fit the eight-character stored form.
    if (!shifted.isValid() || shifted.year() < 1 || shifted.year() > 9999)
        return std::nullopt;
    QString d = shifted.toString(kOrderDateFormat);
    DbReader holiday = db.read(QStringLiteral("SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA = ") + SqlQuoted(d) +
                               QStringLiteral(" AND ACALE_SEQ_PROD = '000'"));
    // A date with no calendar row counts as usable here, unlike in CheckNewStartDate, which
    // refuses it.
    if (holiday.eof())
        return d;
    holiday.close();
    DbReader before = db.read(QStringLiteral("SELECT MAX(ACALE_DATA) AS NOVADATA FROM CPRACALE WHERE ACALE_DATA < ") +
                              SqlQuoted(d) + QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"));
    // MAX over no rows still returns one row, holding null, hence the second test. With no earlier
    // working day the shifted date is kept.
    if (!before.eof() && !before.isNull(0))
        d = before.text(0).trimmed();
    return d;
}

// The inner query collects the events of `item` tied to this order; the outer one takes open
// orders tied to events directly beneath those. An order tied to several such events is returned
// once for each, and the `moved` set in ShiftDependants keeps it from shifting more than once.
std::vector<DependentOrder> DependentOrdersByEvents(DbConnection& db, const QString& order, const QString& item,
                                                    const QString& companyCode, const QString& unit)
{
    const QString company = SqlQuoted(companyCode);
    const QString u = SqlQuoted(unit);
    return ReadDependants(
        db, OpenOrdersSelect(unit) + QStringLiteral("CPRAOPSF, PLNAEVOR, PLNAEVEN WHERE") +
                OpenOrderCondition(companyCode, unit) + QStringLiteral(" AND AEVOR_EMPRESA = ") + company +
                QStringLiteral(" AND AEVOR_UNIDADE = ") + u +
                QStringLiteral(" AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = AOPSF_NUM_OP AND AEVEN_EMPRESA = ") +
                company + QStringLiteral(" AND AEVEN_UNIDADE = ") + u +
                QStringLiteral(" AND AEVEN_NUM_EVENTO = AEVOR_NUM_EVENTO AND AEVEN_P_SUPERIOR IN (SELECT "
                               "PLNAEVEN.AEVEN_NUM_EVENTO FROM PLNAEVEN, PLNAEVOR WHERE PLNAEVEN.AEVEN_EMPRESA = ") +
                company + QStringLiteral(" AND PLNAEVEN.AEVEN_UNIDADE = ") + u +
                QStringLiteral(" AND PLNAEVEN.AEVEN_COD_ITEM = ") + SqlQuoted(item) +
                QStringLiteral(" AND PLNAEVOR.AEVOR_EMPRESA = ") + company +
                QStringLiteral(" AND PLNAEVOR.AEVOR_UNIDADE = ") + u +
                QStringLiteral(" AND PLNAEVOR.AEVOR_TIPO_ORDEM = 'OP' AND PLNAEVOR.AEVOR_ORDEM_N = ") +
                SqlQuoted(order) +
                QStringLiteral(" AND PLNAEVOR.AEVOR_NUM_EVENTO = PLNAEVEN.AEVEN_NUM_EVENTO) ORDER BY AOPSF_NUM_OP"));
}

// Follows the GERAOPMPS rows that name this order as origin and `item` as product. Rows whose own
// item is `item` are left out.
std::vector<DependentOrder> DependentOrdersByOrigin(DbConnection& db, const QString& order, const QString& item,
                                                    const QString& company, const QString& unit)
{
    return ReadDependants(
        db, OpenOrdersSelect(unit) + QStringLiteral("CPRAOPSF, GERAOPMPS WHERE") + OpenOrderCondition(company, unit) +
                QStringLiteral(" AND CODIGOEMP = ") + SqlQuoted(company) + QStringLiteral(" AND CODIGOUNIDADE = ") +
                SqlQuoted(unit) + QStringLiteral(" AND OP = AOPSF_NUM_OP AND OPORIGEM = ") + SqlQuoted(order) +
                QStringLiteral(" AND PRODUTO = ") + SqlQuoted(item) + QStringLiteral(" AND CODIGOITEM <> ") +
                SqlQuoted(item) + QStringLiteral(" ORDER BY AOPSF_NUM_OP"));
}

void ShiftOpDatesByEvents(DbConnection& db, const QString& order, const QString& item, int span, const QString& company,
                          const QString& unit, QSet<QString>& moved, Notice& notice)
{
    ShiftDependants(db, DependentOrdersByEvents(db, order, item, company, unit), span, company, unit, moved, notice);
}

void ShiftOpDatesByOrigin(DbConnection& db, const QString& order, const QString& item, int span, const QString& company,
                          const QString& unit, QSet<QString>& moved, Notice& notice)
{
    ShiftDependants(db, DependentOrdersByOrigin(db, order, item, company, unit), span, company, unit, moved, notice);
}

// The condition needs its leading AND because ChangeOrderStartDate appends it to OrderKey. The
// refusal is the same general message whichever test failed.
StartChangeGuard ItemOrderGuard(const QString& company, const QString& unit, const QString& item)
{
    return {QStringLiteral(" AND") + ChangeableOrderCondition(company, unit, item),
            [](DbConnection&) { return Refusal(kOrderNotChangeableMessage); }};
}

// Returns an empty notice both on success and when a guard without a refusal passes the order
// over; `trace` tells the two apart.
Notice ChangeOrderStartDate(DbConnection& db, const QString& order, const QString& item, const QString& newStart,
                            const QString& company, const QString& unit, const StartChangeGuard& guard,
                            StartChangeTrace* trace)
{
    Notice notice;
    // Another user's change of the order's start between the reading and the write is
    // met this many times before the user is told the record is busy.
    constexpr int kReadings = 3;
    try {
        qint64 span = 0;
        bool written = false;
        for (int reading = 0; reading < kReadings && !written; ++reading) {
            std::optional<QString> old;
            {
                // The inner block ends this reader before MoveOrder opens its transaction.
                DbReader r = db.read(QStringLiteral("SELECT AOPSF_DATA_INI AS DATAANT FROM CPRAOPSF") +
                                     OrderKey(company, unit, order));
                if (!r.eof())
                    old = r.text(0);
            }
            // Recomputed on every reading, since dependants must follow the distance from the
            // start actually replaced. If the old start is not a valid date the span is 0: the
            // order still gets its new start, while dependants keep theirs apart from any step
            // back to a working day.
            span = old ? CalendarSpan(*old, newStart).value_or(0) : 0;
            // Checked before anything is written. From -32768 to 32767 days the later conversion
            // to int loses nothing.
            if (span < std::numeric_limits<qint16>::min() || span > std::numeric_limits<qint16>::max()) {
                notice << BoxMessage{kInvalidDateMessage, Mb::Exclamation};
                return notice;
            }
            const MoveResult result =
                old ? MoveOrder(db, company, unit, order, item, newStart, guard.condition + StartStillCondition(*old),
                                guard.inRun, notice)
                    : MoveResult::NotAsRead;
            if (result == MoveResult::Moved) {
                written = true;
                break;
            }
            // Passed or Fatal: the notice already says why, and since the order did not move its
            // dependants must not either.
            if (result != MoveResult::NotAsRead)
                return notice;
            // Nothing moved: either the order no longer meets what was checked, or only
            // its start is not the one read, and it is read again.
            const bool stillMeetsGuard =
                !db.read(QStringLiteral("SELECT AOPSF_NUM_OP FROM CPRAOPSF") + OrderKey(company, unit, order) +
                         guard.condition)
                     .eof();
            // Also the way out for an order that does not exist: it was never read, and this query
            // finds no row either.
            if (!stillMeetsGuard) {
                if (guard.refusal)
                    notice << guard.refusal(db);
                return notice;
            }
        }
        // Reached when each reading found the order still eligible but its start changed again
        // before the write.
        if (!written) {
            notice << LockMessage();
            return notice;
        }
        // Set before the dependants are handled, so the order counts as moved even if one of them
        // fails afterwards; its own transaction is already committed.
        if (trace)
            trace->orderMoved = true;
        // The order itself is never a dependant of its own move.
        QSet<QString> moved{order.trimmed()};
        // Both calls share `moved`, so an order found by events is skipped when the origin lookup
        // finds it too. The origin lookup reads its starts only after the first batch has been
        // written.
        ShiftOpDatesByEvents(db, order, item, int(span), company, unit, moved, notice);
        ShiftOpDatesByOrigin(db, order, item, int(span), company, unit, moved, notice);
        if (trace) {
            // The order was put in the set only to exclude it; the trace must list dependants
            // alone.
            moved.remove(order.trimmed());
            trace->dependants.unite(moved);
        }
    } catch (const AppError& e) {
        // A missing current record ends the work quietly, returning whatever the notice already
        // holds.
        if (e.number() != ErrNo::NoCurrentRecord && !notice.closeMainWindow) {
            notice << ErrorMessage(e);
            notice.closeMainWindow = true;
        }
    }
    return notice;
}

// Columns are fetched by name, so the query may order them freely but must use these aliases.
// Without `withItem`, `row.item` keeps its previous content.
void ReadProductionOrderListRow(const DbReader& r, const QString& decimalSeparator, bool withItem,
                                ProductionOrderListRow& row)
{
    row.order = r.text(u"OP");
    if (withItem)
        row.item = r.text(u"COD_ITEM");
    row.start = r.text(u"DATA_INI");
    row.time = r.text(u"HORA_INI");
    row.need = r.text(u"DATA_NEC");
    row.quantity = DecimalOfDbText(r.textView(r.col(u"QTD_FABRICAR")), decimalSeparator);
    row.revision = r.text(u"REVISAO");
    row.application = r.text(u"APLICACAO");
}

bool ReadChangeableOrders(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                          const QString& decimalSeparator,
                          const std::function<void(const ProductionOrderListRow&)>& row)
{
    return WalkRows<ProductionOrderListRow>(
        db, ChangeableOrdersSql(company, unit, item),
        [&decimalSeparator](const DbReader& r, ProductionOrderListRow& to) {
            // ChangeableOrdersSql selects no COD_ITEM column, so the item must not be asked for
            // here.
            ReadProductionOrderListRow(r, decimalSeparator, false, to);
        },
        row);
}
