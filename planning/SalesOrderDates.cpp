/*
 * Moves the expected date (APEPC_DATA_PREV) of sales-order instalments, either one at a time or
 * for a list of orders whose dates lie in a past range. ChangeableInstalmentCondition states once
 * which instalments may change; the lookup, the range's query and the update's guard share it, so
 * a row is judged by the same rule when read and when written. The date checks are separate calls
 * to be made before a write, which does not repeat them. WriteGuarded does the updating in one
 * transaction per instalment, so a run that stops keeps what it has already moved.
 */
#include "planning/SalesOrderDates.h"

#include "common/CodeLookups.h"
#include "common/ErrorText.h"
#include "common/RecordGuards.h"
#include "common/SqlLiterals.h"
#include "planning/ProductionOrders.h"

#include <QDate>
#include <QSet>

#include <vector>

const QString kInstalmentNotChangeableMessage = QStringLiteral(
    "Entrega de Pedido de Vendas não cadastrada, entregue, encerrada ou cancelada. Corrija e tente novamente.");
const QString kInvalidSalesOrderMessage = QStringLiteral("Número de Pedido inválido. Corrija e tente novamente.");
const QString kRangeStartMissingMessage =
    QStringLiteral("A data de previsão dos PVs inicial deverá ser informada. Verifique e corrija.");
const QString kRangeStartInvalidMessage = QStringLiteral("Data Inválida. Verifique e corrija.");
const QString kRangeEndMissingMessage =
    QStringLiteral("A data de previsão dos PVs final deverá ser informada. Verifique e corrija.");
const QString kRangeEndInvalidMessage = QStringLiteral("Data final inválida. Verifique e corrija.");
const QString kRangeEndBeforeStartMessage =
    QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija.");
const QString kRangeEndNotPastMessage = QStringLiteral("Data deverá ser menor a hoje. Verifique e corrija.");
const QString kRangeNewDateMissingMessage =
    QStringLiteral("A nova data de previsão deverá ser informada. Corrija e tente novamente.");
const QString kRangeNewDatePastMessage =
    QStringLiteral("Data deverá ser maior ou igual a hoje. Corrija e tente novamente.");

namespace {

// Order numbers per statement of the range: one statement for a grid of a few hundred
// orders, and a statement text of bounded size for any grid.
constexpr int kOrdersPerStatement = 500;

// Used for the row lock and for the update alike, so the row locked is the row written. It brings
// its own WHERE; further conditions are appended with AND.
QString InstalmentKey(const QString& company, const QString& unit, const QString& order, const QString& line,
                      const QString& instalment)
{
    return QStringLiteral(" WHERE APEPC_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" AND APEPC_UNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(" AND APEPC_PEDIDO = ") + SqlQuoted(order) +
           QStringLiteral(" AND APEPC_LINHA = ") + SqlQuoted(line) + QStringLiteral(" AND APEPC_PARCELA = ") +
           SqlQuoted(instalment);
}

struct InstalmentRow {
    QString order;
    QString line;
    QString instalment;
};

}  // namespace

QString ChangeableInstalmentCondition()
{
    // Needs VNDAPEPC unaliased, as the inner query names it, either in the same FROM or as the
    // table being updated. An instalment of 10 with 4 paid qualifies, one with 10 paid does not.
    // Statuses C and E are excluded even when PermStatusQX lists them.
    return QStringLiteral(
        "APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO "
        "AND APEPC_LINHA = APEIT_LINHA "
        "AND APECD_EMPRESA = APEIT_EMPRESA AND APECD_UNIDADE = APEIT_UNIDADE AND APECD_PEDIDO = APEIT_PEDIDO "
        "AND AITCD_COD_ITEM = APEIT_COD_ITEM "
        "AND APEPC_QTD_PEDIDA > APEPC_QTD_PAGA "
        "AND EXISTS (SELECT 1 FROM PermStatusQX WHERE CodigoEmp = VNDAPEPC.APEPC_EMPRESA "
        "AND CodigoUnidade = VNDAPEPC.APEPC_UNIDADE AND Documento = 'PED' AND Funcao = 'ESTQV' "
        "AND Status = VNDAPEPC.APEPC_STATUS) "
        "AND APEPC_STATUS <> 'C' AND APEPC_STATUS <> 'E'");
}

QString SalesOrderNumberField(const QString& typed)
{
    // "123" gives "0000000123"; a longer entry keeps its last ten characters, and a blank one
    // becomes ten zeros.
    return (QStringLiteral("0000000000") + QuotesToSpaces(typed).trimmed()).right(10);
}

std::optional<ChangeableInstalment> FindChangeableInstalment(DbConnection& db, const QString& company,
                                                             const QString& unit, const QString& order,
                                                             const QString& item, const QString& line,
                                                             const QString& instalment)
{
    // Padded and cut to the 16 characters of the item code, the same way StillChangeable does it,
    // so the lookup and the later write compare the same key.
    const QString itemKey = QuotesToSpaces(item).leftJustified(16, u' ').left(16);
    DbReader r = db.read(
        QStringLiteral("SELECT APEIT_COD_ITEM AS ITEM, AITCD_DESCRICAO AS DESCITEM, APEPC_DATA_PREV AS DATA_INI "
                       "FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ENGAITCD WHERE APEIT_EMPRESA = ") +
        SqlQuoted(company) + QStringLiteral(" AND APEIT_UNIDADE = ") + SqlQuoted(unit) +
        QStringLiteral(" AND APEIT_PEDIDO = ") + SqlQuoted(order) + QStringLiteral(" AND APEIT_COD_ITEM = ") +
        SqlQuoted(itemKey) + QStringLiteral(" AND APEIT_LINHA = ") + SqlQuoted(line) +
        QStringLiteral(" AND APEPC_PARCELA = ") + SqlQuoted(instalment) + QStringLiteral(" AND ") +
        ChangeableInstalmentCondition() + QStringLiteral(" ORDER BY 1"));
    if (r.eof())
        return std::nullopt;
    // The date is trimmed, so one stored as blanks comes back empty.
    return ChangeableInstalment{r.text(0), r.text(1), r.text(2).trimmed()};
}

TypedDateCheck ReadTypedDate(const QString& typedDigits, const QString& blankMessage, const QString& invalidMessage)
{
    TypedDateCheck c;
    const QString digits = typedDigits.trimmed();
    if (digits.isEmpty()) {
        c.notice = Refusal(blankMessage);
        return c;
    }
    const QString full = ExpandYearDdmmyy(digits);
    // The size test stops an entry that did not expand to eight digits, and fromString rejects
    // days that do not exist, such as 31022025.
    const QDate date = full.size() == 8 ? QDate::fromString(full, QStringLiteral("ddMMyyyy")) : QDate();
    if (!date.isValid()) {
        c.notice = Refusal(invalidMessage);
        return c;
    }
    // The year-first form is the one to compare and store: as text it sorts in date order, which
    // the checks below rely on.
    c.yyyymmdd = date.toString(QStringLiteral("yyyyMMdd"));
    c.ddmmyyyy = date.toString(QStringLiteral("ddMMyyyy"));
    return c;
}

TypedDateCheck CheckNewExpectedDate(DbConnection& db, const QString& typedDigits, const QString& today)
{
    TypedDateCheck c = ReadTypedDate(typedDigits, kNewDateMissingMessage, kInvalidDateMessage);
    if (!c.passed())
        return c;
    // Today itself is refused here, while RangeNewDateRefusal accepts it. This test comes before
    // the calendar lookup, so a refused date costs no query.
    if (c.yyyymmdd <= today) {
        c.notice = Refusal(kDateOutOfPeriodMessage);
        return c;
    }
    const Outcome<QString> next = LookupNextWorkingDate(db, QStringLiteral("P"), c.yyyymmdd);
    // Kept apart from the refusal: what the lookup has to say is handed on whether or not the date
    // passes.
    c.before = next.notice;
    // A working day is its own next working date. If 20250308 is not one and the lookup answers
    // 20250310, the two differ and the date is refused.
    if (next.value != c.yyyymmdd)
        c.notice = Refusal(kUnproductiveDateMessage);
    return c;
}

Notice RangeEndRefusal(const QString& start, const QString& end, const QString& today)
{
    // Equal dates pass, giving a range of one day.
    if (end < start)
        return Refusal(kRangeEndBeforeStartMessage);
    // With today 20250310, the latest end accepted is 20250309. As the start is not after the end,
    // the whole range then lies in the past.
    if (end >= today)
        return Refusal(kRangeEndNotPastMessage);
    return {};
}

Notice RangeNewDateRefusal(DbConnection& db, const QString& date, const QString& today)
{
    if (date < today)
        return Refusal(kRangeNewDatePastMessage);
    // A date without a calendar row is refused just like one whose ACALE_SEQ_PROD is '000', since
    // either way no row comes back.
    DbReader r = db.read(QStringLiteral("SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA = ") + SqlQuoted(date) +
                         QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"));
    return r.eof() ? Refusal(kUnproductiveDateMessage) : Notice();
}

namespace {

// The instalment is still changeable (and, when given, of the item's line and in the
// range's dates): the conditions after the key of an update of VNDAPEPC.
QString StillChangeable(const QString& item, const QString& start = QString(), const QString& end = QString())
{
    // VNDAPEPC is left out of this FROM on purpose: the APEPC columns then refer to the row being
    // updated. Listing it would make the condition true as soon as any instalment qualified.
    QString s = QStringLiteral(" AND EXISTS (SELECT 1 FROM VNDAPEIT, VNDAPECD, ENGAITCD WHERE ") +
                ChangeableInstalmentCondition();
    if (!item.isEmpty())
        s += QStringLiteral(" AND APEIT_COD_ITEM = ") + SqlQuoted(QuotesToSpaces(item).leftJustified(16, u' ').left(16));
    s += QStringLiteral(")");
    // The same bounds as in InstalmentsInRangeSql, and they must change together. They leave alone
    // an instalment whose date someone moved out of the range after it was read.
    if (!start.isEmpty())
        s += QStringLiteral(" AND APEPC_DATA_PREV >= ") + SqlQuoted(start) + QStringLiteral(" AND APEPC_DATA_PREV <= ") +
             SqlQuoted(end) + QStringLiteral(" AND APEPC_DATA_CONTR <= ") + SqlQuoted(end);
    return s;
}

// What the database refuses (a check, a reference, a trigger of the ERP's) is the
// standard error box and the end for the one instalment; the range's run, `inRun`, warns
// with the order's number and goes on with the next.
ExpectedDateWrite WriteGuarded(DbConnection& db, const QString& company, const QString& unit, const QString& order,
                               const QString& line, const QString& instalment, const QString& date,
                               const QString& stillChangeable, bool inRun)
{
    ExpectedDateWrite w;
    try {
        DbTransaction t(db);
        // The instalment's row first; then its conditions, which read the order's line,
        // header and item and the planners' status permissions, in a statement of their
        // own that sees what a writer this lock waited for committed.
        LockRows(t, QStringLiteral("VNDAPEPC"), QStringLiteral("APEPC_PARCELA"),
                 InstalmentKey(company, unit, order, line, instalment));
        // The column unqualified: some servers refuse the table's name before it.
        if (t.execute(QStringLiteral("UPDATE VNDAPEPC SET APEPC_DATA_PREV = ") + SqlQuoted(date) +
                      InstalmentKey(company, unit, order, line, instalment) + stillChangeable) == 0) {
            // No row updated means the instalment stopped meeting the conditions. Only the flag is
            // set, as the callers differ: WriteExpectedDate shows a message, the range's run
            // passes on silently.
            w.refused = true;
            return w;
        }
        t.commit();
        // Set only after the commit, so a failing commit is not counted as a move.
        w.written = true;
    } catch (const AppError& e) {
        // Leaves both flags unset and the notice empty: nothing written, nothing to show.
        if (e.number() == ErrNo::NoCurrentRecord)
            return w;
        // A locked row only warns and does not ask for the window to close, so a range's run goes
        // on with the next instalment.
        if (e.isLock()) {
            w.notice << LockMessage();
        } else if (inRun && e.isWriteRefused()) {
            w.notice << BoxMessage{QStringLiteral("Pedido de Vendas ") + order.trimmed() +
                                       QStringLiteral(" não pôde ser alterado: ") + e.description().trimmed(),
                                   Mb::Exclamation};
        } else {
            // A lost connection stops a range's run here: the box says at which order.
            const QString stopped = QStringLiteral("Alteração interrompida no Pedido de Vendas ") + order.trimmed() +
                                    QStringLiteral(", que não foi alterado");
            w.notice << ErrorMessage(e, e.isConnectionLost() ? stopped : QString());
            // This flag is also what ends the loop in ChangeExpectedDatesInRange.
            w.notice.closeMainWindow = true;
        }
    }
    return w;
}

}  // namespace

ExpectedDateWrite WriteExpectedDate(DbConnection& db, const QString& company, const QString& unit,
                                    const QString& order, const QString& line, const QString& instalment,
                                    const QString& item, const QString& date)
{
    // The item goes into the guard, so a line that now holds another item is refused and not
    // moved.
    ExpectedDateWrite w =
        WriteGuarded(db, company, unit, order, line, instalment, date, StillChangeable(item), false);
    if (w.refused)
        w.notice = Refusal(kInstalmentNotChangeableMessage);
    return w;
}

// `orders` must not be empty, or the IN list would have nothing in it; the caller below only
// passes slices with at least one number.
QString InstalmentsInRangeSql(const QString& company, const QString& unit, const QStringList& orders,
                              const QString& start, const QString& end)
{
    return QStringLiteral("SELECT APEIT_PEDIDO AS PEDIDO, APEIT_LINHA AS LINHA, APEPC_PARCELA AS PARCELA "
                          "FROM VNDAPEPC, VNDAPEIT, VNDAPECD, ENGAITCD WHERE APEIT_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND APEIT_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND APEPC_DATA_PREV >= ") + SqlQuoted(start) + QStringLiteral(" AND APEPC_DATA_PREV <= ") +
           SqlQuoted(end) + QStringLiteral(" AND APEPC_DATA_CONTR <= ") + SqlQuoted(end) +
           QStringLiteral(" AND APEIT_PEDIDO IN (") + SqlTextList(orders) + QStringLiteral(") AND ") +
           ChangeableInstalmentCondition() + QStringLiteral(" ORDER BY 1, 2, 3");
}

RangeChange ChangeExpectedDatesInRange(DbConnection& db, const QString& company, const QString& unit,
                                       const QStringList& orders, const QString& start, const QString& end,
                                       const QString& newDate)
{
    RangeChange result;
    // A moved instalment leaves the past range for today or later, so an order listed
    // on several rows has nothing more to move after its first: each is read once.
    QStringList distinct;
    QSet<QString> seen;
    for (const QString& o : orders) {
        // Compared trimmed, so the same number with and without padding counts once; blank rows of
        // the grid are dropped.
        const QString key = o.trimmed();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        distinct << key;
    }
    // All rows are collected before the first update, so no reader is open on the table while its
    // dates change.
    std::vector<InstalmentRow> rows;
    try {
        // 1200 distinct orders take three statements, of 500, 500 and 200 numbers.
        for (qsizetype from = 0; from < distinct.size(); from += kOrdersPerStatement) {
            DbReader r =
                db.read(InstalmentsInRangeSql(company, unit, distinct.mid(from, kOrdersPerStatement), start, end));
            for (; !r.eof(); r.moveNext())
                rows.push_back({r.text(0), r.text(1), r.text(2)});
        }
    } catch (const AppError& e) {
        // Any other read error ends the run before anything has been written. After the
        // missing-record error it goes on with the rows gathered so far.
        if (e.number() != ErrNo::NoCurrentRecord) {
            result.notice << ErrorMessage(e);
            result.notice.closeMainWindow = true;
            return result;
        }
    }
    // The empty item leaves out the item condition, since a range covers whatever items its orders
    // have. The text is the same for each row, so it is built once.
    const QString stillInRange = StillChangeable(QString(), start, end);
    for (const InstalmentRow& row : rows) {
        const ExpectedDateWrite w =
            WriteGuarded(db, company, unit, row.order, row.line, row.instalment, newDate, stillInRange, true);
        // Counts committed moves only; instalments refused or locked are left out.
        if (w.written)
            ++result.moved;
        result.notice << w.notice;
        // Instalments moved before the stop stay moved, and `moved` still tells how many there
        // were.
        if (result.notice.closeMainWindow)
            break;
    }
    return result;
}
