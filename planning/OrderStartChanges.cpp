#include "planning/OrderStartChanges.h"

#include "common/ErrorText.h"
#include "common/SqlLiterals.h"
#include "planning/ProductionOrders.h"
#include "platform/GridData.h"
#include "virtualstock/ItemDetails.h"

#include <QHash>
#include <QSet>

#include <cstring>
#include <limits>
#include <optional>

const QString kStartOrderNumberInvalidMessage = QStringLiteral("Número de OP inválido. Corrija e tente novamente.");
const QString kStartOrderNotRegisteredMessage =
    QStringLiteral("Ordem de Produção não cadastrada. Corrija e tente novamente.");
const QString kStartOrderClosedMessage = QStringLiteral("Ordem de Produção encerrada. Corrija e tente novamente.");
const QString kStartOrderPrintedMessage =
    QStringLiteral("Ordem de Produção já foi impressa. Corrija e tente novamente.");
const QString kStartOrderBookedMessage =
    QStringLiteral("Ordem de Produção com apontamento. Corrija e tente novamente.");
const QString kStartOrderInProcessMessage =
    QStringLiteral("Ordem de Produção em processo. Corrija e tente novamente.");

namespace {
// Whether two texts hold the same characters, compared in place: the reading of a range
// compares each row with the last one, most often equal, and QStringView's equality is
// a call into the library that costs more than the few bytes it compares.
bool SameCharacters(QStringView a, QStringView b)
{
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size()) * sizeof(QChar)) == 0);
}

const QString kNoDate = QStringLiteral("00000000");
const QString kDateFormat = QStringLiteral("yyyyMMdd");
// The IN list of one range selection: well under what every dialect takes.
constexpr int kOrdersPerSelection = 500;

// A date as typed into a "##/##/####" box: its digits as DDMMYYYY, or DDMMYY with the
// century the year pivot gives; the box's own "DD/MM/YYYY" reads the same.
QDate TypedDate(const QString& typed)
{
    QString digits;
    for (QChar c : typed)
        if (c != u'/')
            digits += c;
    const QString full = ExpandYearDdmmyy(digits.trimmed());
    if (full.size() != 8)
        return QDate();
    return QDate::fromString(full, QStringLiteral("ddMMyyyy"));
}

bool FitsSixteenBits(qint64 days)
{
    return days >= std::numeric_limits<qint16>::min() && days <= std::numeric_limits<qint16>::max();
}

// The tests of a changeable order that a range change adds to its company, company, unit and
// number: open, never printed, no labour booking, cost calculation or transfer.
QString TakenOrderCondition(const QString& company, const QString& unit)
{
    return QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_ENC = '00000000' AND CPRAOPSF.AOPSF_DATA_TER = '00000000'"
                          " AND CPRAOPSF.AOPSF_NRO_IMPRESSAO = '00'"
                          " AND NOT EXISTS (SELECT ACALO_NUM_OP FROM CSTACALO WHERE ACALO_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND ACALO_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND ACALO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)"
                          " AND NOT EXISTS (SELECT AAPON_NUM_OP FROM CPRAAPON WHERE AAPON_NUM_OP = "
                          "CPRAOPSF.AOPSF_NUM_OP)"
                          " AND NOT EXISTS (SELECT AOPTR_NUM_OP FROM CPRAOPTR WHERE AOPTR_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND AOPTR_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP)");
}

}  // namespace

QHash<QString, TakenOrder> TakenRangeOrders(DbConnection& db, const QStringList& orders, const QString& company,
                                            const QString& unit, const QString& initial, const QString& final)
{
    QHash<QString, TakenOrder> taken;
    // At most every listed order is taken: room for them all, so the table never grows
    // and rehashes while the rows come in.
    taken.reserve(orders.size());
    // The rows come by start date, and the orders of a range share few items: a row
    // whose start or item is the last row's shares its text rather than copying it.
    QString start, item;
    const auto shared = [](QString& last, QStringView text) -> const QString& {
        if (last.isNull() != text.isNull() || !SameCharacters(last, text))
            last = text.toString();
        return last;
    };
    for (qsizetype from = 0; from < orders.size(); from += kOrdersPerSelection) {
        DbReader r = db.read(RangeOrdersSql(company, unit, orders.mid(from, kOrdersPerSelection), initial, final));
        for (; !r.eof(); r.moveNext()) {
            // One look-up per row, and the texts copied only for an order met first
            // (the table grew by it).
            const QStringView number = r.textView(0);
            const QString order = number.trimmed().toString();
            const qsizetype known = taken.size();
            TakenOrder& t = taken[order];
            if (taken.size() == known)
                continue;
            t.order = number.size() == order.size() ? order : number.toString();
            t.start = shared(start, r.textView(1));
            t.item = shared(item, r.textView(2));
        }
    }
    return taken;
}

OrderForStartChange CheckOrderForStartChange(DbConnection& db, const QString& companyCode, const QString& unit,
                                             const QString& order)
{
    OrderForStartChange c;
    if (order.trimmed().isEmpty()) {
        c.notice = Refusal(kStartOrderNumberInvalidMessage);
        return c;
    }
    // One reading of the order and of what stands in its way; the tests then follow in
    // their order, the first failed one naming the refusal.
    const QString company = SqlQuoted(companyCode);
    const QString u = SqlQuoted(unit);
    DbReader r = db.read(
        QStringLiteral("SELECT AOPSF_COD_ITEM AS ITEM, AITCD_DESCRICAO AS DESCITEM, AOPSF_DATA_INI AS DATA_INI, "
                       "AOPSF_DATA_NEC AS DATA_NEC, CASE WHEN AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = "
                       "'00000000' THEN 'N' ELSE 'S' END AS ENCERRADA, CASE WHEN AOPSF_NRO_IMPRESSAO = '00' THEN 'N' "
                       "ELSE 'S' END AS IMPRESSA, CASE WHEN EXISTS (SELECT AAPON_NUM_OP FROM CPRAAPON WHERE "
                       "AAPON_NUM_OP = CPRAOPSF.AOPSF_NUM_OP) THEN 'S' ELSE 'N' END AS APONTADA, CASE WHEN EXISTS "
                       "(SELECT ACALO_NUM_OP FROM CSTACALO WHERE ACALO_EMPRESA = ") +
        company + QStringLiteral(" AND ACALO_UNIDADE = ") + u +
        QStringLiteral(" AND ACALO_NUM_OP = CPRAOPSF.AOPSF_NUM_OP) OR EXISTS (SELECT AOPTR_NUM_OP FROM CPRAOPTR "
                       "WHERE AOPTR_EMPRESA = ") +
        company + QStringLiteral(" AND AOPTR_UNIDADE = ") + u +
        QStringLiteral(" AND AOPTR_NUM_OP = CPRAOPSF.AOPSF_NUM_OP) THEN 'S' ELSE 'N' END AS EMPROCESSO "
                       "FROM CPRAOPSF, ENGAITCD WHERE AOPSF_EMPRESA = ") +
        company + QStringLiteral(" AND AOPSF_UNIDADE = ") + u + QStringLiteral(" AND AOPSF_NUM_OP = ") +
        SqlQuoted(order) +
        QStringLiteral(" AND AOPSF_COD_ITEM = AITCD_COD_ITEM ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP"));
    if (r.eof()) {
        c.notice = Refusal(kStartOrderNotRegisteredMessage);
        return c;
    }
    if (r.text(4) == u"S")
        c.notice = Refusal(kStartOrderClosedMessage);
    else if (r.text(5) == u"S")
        c.notice = Refusal(kStartOrderPrintedMessage);
    else if (r.text(6) == u"S")
        c.notice = Refusal(kStartOrderBookedMessage);
    else if (r.text(7) == u"S")
        c.notice = Refusal(kStartOrderInProcessMessage);
    if (!c.passed())
        return c;
    c.item = r.text(0);
    c.description = r.text(1);
    c.startDate = r.text(2).trimmed();
    c.needDate = r.text(3).trimmed();
    return c;
}

StartChangeGuard AllocationOrderGuard(const QString& company, const QString& unit, const QString& order)
{
    return {TakenOrderCondition(company, unit), [company, unit, order](DbConnection& db) {
                Notice why = CheckOrderForStartChange(db, company, unit, order).notice;
                // Passing them again already, the order is being changed back and forth
                // by another user: the record is busy.
                if (why.isEmpty())
                    why << LockMessage();
                return why;
            }};
}

RangeDateCheck CheckRangeInitialDate(const QString& typedDigits)
{
    RangeDateCheck c;
    if (typedDigits.trimmed().isEmpty())
        c.notice = Refusal(
            QStringLiteral("A data de início das OPs inicial deverá ser informada. Verifique e corrija."));
    else if (c.date = TypedDate(typedDigits); !c.date.isValid())
        c.notice = Refusal(QStringLiteral("Data Inválida. Verifique e corrija."));
    return c;
}

RangeDateCheck CheckRangeFinalDate(const QString& typedDigits)
{
    RangeDateCheck c;
    if (typedDigits.trimmed().isEmpty())
        c.notice = Refusal(
            QStringLiteral("A data de início das OPs final deverá ser informada. Verifique e corrija."));
    else if (c.date = TypedDate(typedDigits); !c.date.isValid())
        c.notice = Refusal(QStringLiteral("Data final inválida. Verifique e corrija."));
    return c;
}

Notice CompareRangeDates(const QDate& initial, const QDate& final, const QDate& today)
{
    if (final < initial)
        return Refusal(QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija."));
    if (final >= today)
        return Refusal(QStringLiteral("Data deverá ser menor a hoje. Verifique e corrija."));
    return {};
}

RangeDateCheck CheckRangeNewDate(DbConnection& db, const QString& typedDigits, const QDate& today,
                                 const QDate& initial)
{
    RangeDateCheck c;
    if (typedDigits.trimmed().isEmpty()) {
        c.notice = Refusal(
            QStringLiteral("A nova data de previsão deverá ser informada. Corrija e tente novamente."));
        return c;
    }
    c.date = TypedDate(typedDigits);
    if (!c.date.isValid() || (initial.isValid() && !FitsSixteenBits(initial.daysTo(c.date)))) {
        c.notice = Refusal(kInvalidDateMessage);
        return c;
    }
    if (c.date < today) {
        c.notice = Refusal(
            QStringLiteral("Data deverá ser maior ou igual a hoje. Corrija e tente novamente."));
        return c;
    }
    DbReader r = db.read(QStringLiteral("SELECT ACALE_SEQ_PROD FROM CPRACALE WHERE ACALE_DATA = ") +
                         SqlQuoted(c.date.toString(kDateFormat)) + QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"));
    if (r.eof())
        c.notice = Refusal(kUnproductiveDateMessage);
    return c;
}

QStringList ListedOrders(const GridData& grid)
{
    QStringList orders;
    // The lines of one order mostly follow one another: a row naming the order just
    // taken is passed over before anything else is looked at. The views point into the
    // grid, which outlives the walk.
    QSet<QStringView> seen;
    // Room for an order on every row, so the set never grows and rehashes on the way.
    seen.reserve(grid.rows());
    QStringView last;
    for (int row = 1; row < grid.rows(); ++row) {
        const QStringView first = grid.text(row, 0);
        if (!last.isNull() && SameCharacters(first, last))
            continue;
        if (!DetailRowSelectable(first, grid.text(row, 1)))
            continue;
        last = first;
        const QStringView order = first.trimmed();
        // One look-up: the set grows only by an order not seen before.
        const qsizetype known = seen.size();
        seen.insert(order);
        if (seen.size() != known)
            orders << order.toString();
    }
    return orders;
}

QString RangeOrdersSql(const QString& company, const QString& unit, const QStringList& orders, const QString& initial,
                       const QString& final)
{
    // The listed orders run to hundreds: the statement is laid out in one buffer of its
    // size, the list appended in place rather than copied along by each piece after it.
    const QString head = QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS DATA, AOPSF_COD_ITEM AS CODIGOITEM "
                                        "FROM CPRAOPSF, ENGAITCD WHERE CPRAOPSF.AOPSF_EMPRESA = ") +
                         SqlQuoted(company) + QStringLiteral(" AND CPRAOPSF.AOPSF_UNIDADE = ") + SqlQuoted(unit) +
                         QStringLiteral(" AND CPRAOPSF.AOPSF_NUM_OP IN (");
    const QString tail =
        QStringLiteral(") AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND CPRAOPSF.AOPSF_DATA_INI >= ") +
        SqlQuoted(initial) + QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_INI <= ") + SqlQuoted(final) +
        TakenOrderCondition(company, unit) + QStringLiteral(" ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP");
    QString sql;
    sql.reserve(head.size() + SqlTextListSize(orders) + tail.size());
    sql += head;
    AppendSqlTextList(sql, orders);
    sql += tail;
    return sql;
}

RangeChangeResult ChangeStartDatesInRange(DbConnection& db, const QStringList& orders, const QString& initial,
                                          const QString& final, const QString& newStart, const QString& company,
                                          const QString& unit, const std::function<void(const Notice&)>& tell)
{
    RangeChangeResult result;
    try {
        // Every order as it stands before the run; an order that a move of the run then
        // takes along as a dependant is read again when its turn comes.
        const QHash<QString, TakenOrder> before = TakenRangeOrders(db, orders, company, unit, initial, final);
        // Nothing taken, nothing moves: no order can become a dependant to read again.
        if (before.isEmpty())
            return result;
        QSet<QString> touched;
        for (const QString& listed : orders) {
            const QString order = listed.trimmed();
            std::optional<TakenOrder> taken;
            if (touched.contains(order)) {
                const QHash<QString, TakenOrder> now = TakenRangeOrders(db, {order}, company, unit, initial, final);
                if (now.contains(order))
                    taken = now.value(order);
            } else if (before.contains(order)) {
                taken = before.value(order);
            }
            if (!taken)
                continue;
            StartChangeTrace trace;
            // The write repeats what took the order; one that no longer passes is passed
            // over, as the range's reading would now pass it over.
            const StartChangeGuard guard{TakenOrderCondition(company, unit) +
                                             QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_INI >= ") + SqlQuoted(initial) +
                                             QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_INI <= ") + SqlQuoted(final),
                                         {},
                                         true};
            const Notice notice = ChangeOrderStartDate(db, taken->order, taken->item.leftJustified(16, u' '), newStart,
                                                       company, unit, guard, &trace);
            if (trace.orderMoved)
                ++result.moved;
            touched.unite(trace.dependants);
            if (notice.closeMainWindow) {
                result.fatal = notice;
                return result;
            }
            if (!notice.isEmpty())
                tell(notice);
        }
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            result.fatal << ErrorMessage(e);
            result.fatal.closeMainWindow = true;
        }
    }
    return result;
}
