#include "planning/SalesOrderDates.h"

#include "common/CodeLookups.h"
#include "common/ErrorText.h"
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

namespace {
// What makes an instalment's own row changeable: not all paid, of a status the function
// may move, neither cancelled nor closed.
QString ChangeableInstalmentRow()
{
    return QStringLiteral(
        "APEPC_QTD_PEDIDA > APEPC_QTD_PAGA "
        "AND EXISTS (SELECT 1 FROM PermStatusQX WHERE CodigoEmp = VNDAPEPC.APEPC_EMPRESA "
        "AND CodigoUnidade = VNDAPEPC.APEPC_UNIDADE AND Documento = 'PED' AND Funcao = 'ESTQV' "
        "AND Status = VNDAPEPC.APEPC_STATUS) "
        "AND APEPC_STATUS <> 'C' AND APEPC_STATUS <> 'E'");
}

// Writes the date of one instalment while `still` (conditions on its own row) holds, in
// a transaction of its own: the rows written (0: no longer as read), or the notice of a
// write the database refused.
struct DateWrite {
    long long written = 0;
    Notice notice;
};
DateWrite WriteInstalmentDate(DbConnection& db, const QString& company, const QString& unit, const QString& order,
                              const QString& line, const QString& instalment, const QString& date,
                              const QString& still)
{
    DateWrite w;
    try {
        DbTransaction t(db);
        // The column unqualified: some servers refuse the table's name before it.
        w.written = t.execute(QStringLiteral("UPDATE VNDAPEPC SET APEPC_DATA_PREV = ") + SqlQuoted(date) +
                              InstalmentKey(company, unit, order, line, instalment) + QStringLiteral(" AND ") + still);
        t.commit();
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return w;
        if (e.isLock()) {
            w.notice << LockMessage();
        } else if (e.isWriteRefused()) {
            w.notice << BoxMessage{QStringLiteral("Pedido de Vendas ") + order.trimmed() +
                                       QStringLiteral(" não pôde ser alterado: ") + e.description().trimmed(),
                                   Mb::Exclamation};
        } else {
            // A lost connection stops a range's run here: the box says at which order.
            w.notice << ErrorMessage(e, e.isConnectionLost() ? QStringLiteral("Alteração interrompida no Pedido de Vendas ") +
                                                                   order.trimmed() + QStringLiteral(", que não foi alterado")
                                                             : QString());
            w.notice.closeMainWindow = true;
        }
    }
    return w;
}
}  // namespace

QString ChangeableInstalmentCondition()
{
    return QStringLiteral(
               "APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO "
               "AND APEPC_LINHA = APEIT_LINHA "
               "AND APECD_EMPRESA = APEIT_EMPRESA AND APECD_UNIDADE = APEIT_UNIDADE AND APECD_PEDIDO = APEIT_PEDIDO "
               "AND AITCD_COD_ITEM = APEIT_COD_ITEM AND ") +
           ChangeableInstalmentRow();
}

QString SalesOrderNumberField(const QString& typed)
{
    return (QStringLiteral("0000000000") + QuotesToSpaces(typed).trimmed()).right(10);
}

std::optional<ChangeableInstalment> FindChangeableInstalment(DbConnection& db, const QString& company,
                                                             const QString& unit, const QString& order,
                                                             const QString& item, const QString& line,
                                                             const QString& instalment)
{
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
    const QDate date = full.size() == 8 ? QDate::fromString(full, QStringLiteral("ddMMyyyy")) : QDate();
    if (!date.isValid()) {
        c.notice = Refusal(invalidMessage);
        return c;
    }
    c.yyyymmdd = date.toString(QStringLiteral("yyyyMMdd"));
    c.ddmmyyyy = date.toString(QStringLiteral("ddMMyyyy"));
    return c;
}

TypedDateCheck CheckNewExpectedDate(DbConnection& db, const QString& typedDigits, const QString& today)
{
    TypedDateCheck c = ReadTypedDate(typedDigits, kNewDateMissingMessage, kInvalidDateMessage);
    if (!c.passed())
        return c;
    if (c.yyyymmdd <= today) {
        c.notice = Refusal(kDateOutOfPeriodMessage);
        return c;
    }
    const Outcome<QString> next = LookupNextWorkingDate(db, QStringLiteral("P"), c.yyyymmdd);
    c.before = next.notice;
    if (next.value != c.yyyymmdd)
        c.notice = Refusal(kUnproductiveDateMessage);
    return c;
}

Notice RangeEndRefusal(const QString& start, const QString& end, const QString& today)
{
    if (end < start)
        return Refusal(kRangeEndBeforeStartMessage);
    if (end >= today)
        return Refusal(kRangeEndNotPastMessage);
    return {};
}

Notice RangeNewDateRefusal(DbConnection& db, const QString& date, const QString& today)
{
    if (date < today)
        return Refusal(kRangeNewDatePastMessage);
    DbReader r = db.read(QStringLiteral("SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA = ") + SqlQuoted(date) +
                         QStringLiteral(" AND ACALE_SEQ_PROD <> '000'"));
    return r.eof() ? Refusal(kUnproductiveDateMessage) : Notice();
}

Notice WriteExpectedDate(DbConnection& db, const QString& company, const QString& unit, const QString& order,
                         const QString& line, const QString& instalment, const QString& date)
{
    // Written only while the instalment is still changeable as its check found it: the
    // ERP may deliver, close or cancel it in between.
    const DateWrite w = WriteInstalmentDate(db, company, unit, order, line, instalment, date, ChangeableInstalmentRow());
    if (w.notice.isEmpty() && w.written == 0)
        return Refusal(kInstalmentNotChangeableMessage);
    return w.notice;
}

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
        const QString key = o.trimmed();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        distinct << key;
    }
    std::vector<InstalmentRow> rows;
    try {
        for (qsizetype from = 0; from < distinct.size(); from += kOrdersPerStatement) {
            DbReader r =
                db.read(InstalmentsInRangeSql(company, unit, distinct.mid(from, kOrdersPerStatement), start, end));
            for (; !r.eof(); r.moveNext())
                rows.push_back({r.text(0), r.text(1), r.text(2)});
        }
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            result.notice << ErrorMessage(e);
            result.notice.closeMainWindow = true;
            return result;
        }
    }
    // Each instalment is written only while it is still changeable and in the range as
    // read: one another user delivered, cancelled or moved meanwhile is left as it is.
    const QString still = ChangeableInstalmentRow() + QStringLiteral(" AND APEPC_DATA_PREV >= ") + SqlQuoted(start) +
                          QStringLiteral(" AND APEPC_DATA_PREV <= ") + SqlQuoted(end) +
                          QStringLiteral(" AND APEPC_DATA_CONTR <= ") + SqlQuoted(end);
    for (const InstalmentRow& row : rows) {
        const DateWrite w = WriteInstalmentDate(db, company, unit, row.order, row.line, row.instalment, newDate, still);
        if (w.notice.isEmpty() && w.written > 0)
            ++result.moved;
        result.notice << w.notice;
        if (result.notice.closeMainWindow)
            break;
    }
    return result;
}
