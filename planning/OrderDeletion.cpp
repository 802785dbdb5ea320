#include "planning/OrderDeletion.h"

#include "common/ErrorText.h"
#include "common/RecordGuards.h"
#include "common/ServerClock.h"
#include "common/SessionRegistry.h"
#include "common/SqlLiterals.h"
#include "planning/AppLocks.h"
#include "planning/OrderGeneration.h"
#include "planning/ProductionOrders.h"

#include <algorithm>

const QString kOrderEffectiveMessage = QStringLiteral("Ordem de Produção efetivada, verifique e corrija");
const QString kOrderPrintedMessage = QStringLiteral("Ordem de Produção já foi impressa, verifique e corrija");
const QString kDependantsQuestion =
    QStringLiteral("OP informada possui ops dependentes. \rDeseja excluir todas ? ");
const QString kStructureQuestion =
    QStringLiteral("OP informada pertence a uma estrutura de OPs. \r Deseja prosseguir com a exclusão ? ");
const QString kRunInGenerationMessage =
    QStringLiteral("Ordem de Produção em uso na geração de OP por outro usuário, tente mais tarde");

namespace {

QString Keyed(const QString& prefix, const QString& company, const QString& unit, const QString& order)
{
    return QStringLiteral(" WHERE ") + prefix + QStringLiteral("_EMPRESA = ") + SqlQuoted(company) +
           QStringLiteral(" AND ") + prefix + QStringLiteral("_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND ") + prefix + QStringLiteral("_NUM_OP = ") + SqlQuoted(order);
}

QString GenerationRows(const QString& company, const QString& unit)
{
    return QStringLiteral(" WHERE CODIGOEMP = ") + SqlQuoted(company) + QStringLiteral(" AND CODIGOUNIDADE = ") +
           SqlQuoted(unit);
}

void ReleaseQuietly(DbConnection& db, const QString& user, const QString& order, const QString& item)
{
    // A release the database refuses leaves the user's rows, which the next sign-in
    // clears.
    try {
        ReleaseOrderDeletionLocks(db, user, order, item);
    } catch (const AppError&) {
    }
}

}  // namespace

OrderStatus ReadOrderStatus(DbConnection& db, const QString& company, const QString& unit, const QString& order)
{
    DbReader r = db.read(QStringLiteral("SELECT AOPSF_DATA_EFET, AOPSF_NRO_IMPRESSAO FROM CPRAOPSF") +
                         Keyed(QStringLiteral("AOPSF"), company, unit, order));
    OrderStatus s;
    if (r.eof())
        return s;
    s.found = true;
    s.effective = r.text(0).trimmed() != u"00000000";
    s.printed = r.text(1).trimmed() != u"00";
    return s;
}

RunPlace FindRunPlace(DbConnection& db, const QString& company, const QString& unit, const QString& order)
{
    {
        DbReader r = db.read(QStringLiteral("SELECT OPORIGEM, COUNT(*) AS NUMOP FROM GERAOPMPS") +
                             GenerationRows(company, unit) + QStringLiteral(" AND OPORIGEM = ") + SqlQuoted(order) +
                             QStringLiteral(" GROUP BY OPORIGEM ORDER BY 1"));
        if (!r.eof())
            return r.number(1) > 1 ? RunPlace::StartsRun : RunPlace::AloneOrFirstOfOne;
    }
    DbReader r = db.read(QStringLiteral("SELECT OP FROM GERAOPMPS") + GenerationRows(company, unit) +
                         QStringLiteral(" AND OP = ") + SqlQuoted(order) + QStringLiteral(" ORDER BY 1"));
    return r.eof() ? RunPlace::NotGenerated : RunPlace::InOtherRun;
}

std::vector<RunMember> ReadRunMembers(DbConnection& db, const QString& company, const QString& unit,
                                      const QString& origin)
{
    std::vector<RunMember> out;
    DbReader r = db.read(QStringLiteral("SELECT OP, CODIGOITEM FROM GERAOPMPS") + GenerationRows(company, unit) +
                         QStringLiteral(" AND OPORIGEM = ") + SqlQuoted(origin) + QStringLiteral(" ORDER BY OP"));
    for (; !r.eof(); r.moveNext())
        out.push_back({r.text(0), r.text(1)});
    return out;
}

namespace {

// An order that may still be deleted: changeable (whatever its item), neither effective
// nor printed; after "WHERE".
QString DeletableOrderCondition(const QString& company, const QString& unit, const QString& order)
{
    return ChangeableOrderCondition(company, unit, QString()) + QStringLiteral(" AND CPRAOPSF.AOPSF_NUM_OP = ") +
           SqlQuoted(order) +
           QStringLiteral(" AND CPRAOPSF.AOPSF_DATA_EFET = '00000000' AND CPRAOPSF.AOPSF_NRO_IMPRESSAO = '00'");
}

}  // namespace

bool IsDeletableRunMember(DbConnection& db, const QString& company, const QString& unit, const QString& order)
{
    DbReader r = db.read(QStringLiteral("SELECT AOPSF_DATA_EFET, AOPSF_NRO_IMPRESSAO FROM CPRAOPSF WHERE") +
                         DeletableOrderCondition(company, unit, order));
    return !r.eof();
}

QString RunOriginOf(DbConnection& db, const QString& company, const QString& unit, const QString& order)
{
    DbReader r = db.read(QStringLiteral("SELECT OPORIGEM FROM GERAOPMPS") + GenerationRows(company, unit) +
                         QStringLiteral(" AND OP = ") + SqlQuoted(order) + QStringLiteral(" ORDER BY 1"));
    for (; !r.eof(); r.moveNext()) {
        if (!r.text(0).trimmed().isEmpty())
            return r.text(0);
    }
    return QString();
}

QStringList OrderDeletionStatements(const QString& companyCode, const QString& unit, const QString& order,
                                    const QString& item, const QString& user, const QString& today,
                                    FirmEventSweep sweep)
{
    const QString company = SqlQuoted(companyCode);
    const QString u = SqlQuoted(unit);
    const QString o = SqlQuoted(order);
    QStringList s;
    // The header first, and only while the order can still be deleted.
    s << QStringLiteral("DELETE FROM CPRAOPSF WHERE") + DeletableOrderCondition(companyCode, unit, order);
    for (const char* table : {"CPRAOPFO", "CPRAOPMA", "CPRAOPMO", "CPRAOPDT", "CPRAOPOP", "CPRAOPRQ"}) {
        const QString name = QString::fromLatin1(table);
        s << QStringLiteral("DELETE FROM ") + name + Keyed(QStringLiteral("A") + name.mid(4), companyCode, unit, order);
    }
    s << QStringLiteral("DELETE FROM ADMAALOC") + Keyed(QStringLiteral("AALOC"), companyCode, unit, order);
    s << QStringLiteral("DELETE FROM CPRAOPDP") + Keyed(QStringLiteral("AOPDP"), companyCode, unit, order);
    s << QStringLiteral("DELETE FROM CPRAOPOB") + Keyed(QStringLiteral("AOPOB"), companyCode, unit, order);
    const QString orderLinks = QStringLiteral(" AEVOR_EMPRESA = ") + company + QStringLiteral(" AND AEVOR_UNIDADE = ") +
                               u + QStringLiteral(" AND AEVOR_TIPO_ORDEM = 'OP' AND AEVOR_ORDEM_N = ") + o;
    const QString firmEvents = QStringLiteral("UPDATE PLNAEVEN SET AEVEN_TIPO_EVENTO = 'P' WHERE AEVEN_EMPRESA = ") +
                               company + QStringLiteral(" AND AEVEN_UNIDADE = ") + u +
                               QStringLiteral(" AND AEVEN_TIPO_EVENTO = 'F'");
    const QString linksOfEvent = QStringLiteral(" FROM PLNAEVOR WHERE AEVOR_EMPRESA = ") + company +
                                 QStringLiteral(" AND AEVOR_UNIDADE = ") + u +
                                 QStringLiteral(" AND AEVOR_NUM_EVENTO = PLNAEVEN.AEVEN_NUM_EVENTO");
    if (sweep == FirmEventSweep::OwnEvents) {
        // Before the links go, while they still name the order's events: each firm one
        // that no other link holds. The event numbers lead the way through the keys, so
        // the unit's other events are never read.
        s << firmEvents +
                 QStringLiteral(" AND AEVEN_NUM_EVENTO IN (SELECT AEVOR_NUM_EVENTO FROM PLNAEVOR WHERE") +
                 orderLinks + QStringLiteral(") AND NOT EXISTS (SELECT AEVOR_NUM_EVENTO") + linksOfEvent +
                 QStringLiteral(" AND (AEVOR_TIPO_ORDEM <> 'OP' OR AEVOR_ORDEM_N <> ") + o + QStringLiteral("))");
    }
    s << QStringLiteral("DELETE FROM PLNAEVOR WHERE") + orderLinks;
    if (sweep == FirmEventSweep::Unit)
        s << firmEvents + QStringLiteral(" AND NOT EXISTS (SELECT AEVOR_NUM_EVENTO") + linksOfEvent +
                 QStringLiteral(")");
    s << QStringLiteral("UPDATE GATACHSO SET NUMERO_OP = '0000000000' WHERE NUMERO_OP = ") + o;
    s << QStringLiteral("DELETE FROM CPRAOPAN WHERE EMPRESA = ") + company + QStringLiteral(" AND UNIDADE = ") + u +
             QStringLiteral(" AND NUMERO_OP = ") + o;
    s << QStringLiteral("DELETE FROM CPRAOPST") + Keyed(QStringLiteral("AOPST"), companyCode, unit, order);
    s << QStringLiteral("DELETE FROM CPRAOPDS") + Keyed(QStringLiteral("AOPDS"), companyCode, unit, order);
    s << QStringLiteral("UPDATE ADMACARD SET ACARD_NUM_OP = '0000000000'") +
             Keyed(QStringLiteral("ACARD"), companyCode, unit, order);
    s << QStringLiteral("DELETE FROM CGQAMDLC") + Keyed(QStringLiteral("AMDLC"), companyCode, unit, order);
    // The log row, then the order's generation row and limits.
    s << QStringLiteral(
             "INSERT INTO LOGEXCOPMPS (CODIGOEMP, CODIGOUNIDADE, OP, PRODUTO, DATAATUAL, CODIGOMATRICULA) "
             "VALUES (") +
             company + QStringLiteral(", ") + u + QStringLiteral(", ") + o + QStringLiteral(", ") + SqlQuoted(item) +
             QStringLiteral(", ") + SqlQuoted(today) + QStringLiteral(", ") + SqlQuoted(user) + QStringLiteral(")");
    s << QStringLiteral("DELETE FROM GERAOPMPS") + GenerationRows(companyCode, unit) + QStringLiteral(" AND OP = ") + o;
    s << QStringLiteral("DELETE FROM INFOOPFO") + GenerationRows(companyCode, unit) + QStringLiteral(" AND OP = ") + o;
    return s;
}

namespace {

// Why an order that the checks let through could not be deleted once its locks were held:
// the boxes its checks give now (effective and printed, or the five lines of an order
// that is no longer changeable or no longer there).
void TellNoLongerDeletable(DbConnection& db, const QString& company, const QString& unit, const QString& order,
                           const std::function<void(const BoxMessage&)>& tell)
{
    const OrderStatus status = ReadOrderStatus(db, company, unit, order);
    if (status.effective)
        tell(BoxMessage{kOrderEffectiveMessage});
    if (status.printed)
        tell(BoxMessage{kOrderPrintedMessage});
    if (!status.effective && !status.printed)
        tell(BoxMessage{kOrderNotChangeableMessage, Mb::Exclamation});
}

// Whom the run the order belongs to is being generated by; empty when nobody is.
QString OrderRunGeneratedBy(DbConnection& db, const QString& company, const QString& unit, const QString& order)
{
    return RunGeneratedBy(db, company, unit, RunOriginOf(db, company, unit, order));
}

// How one order's deletion goes: alone (its run looked at, and an order that can no
// longer be deleted told), or as a member of a run whose deletion looked at the run
// already (such an order passed over quietly).
enum class DeletionOf { Order, RunMember };

// One order's deletion; `committed` says whether its transaction went in.
Notice DeleteOneOrder(DbConnection& db, const QString& dialect, const QString& order, const QString& item,
                      const QString& company, const QString& unit, const QString& user, FirmEventSweep sweep,
                      const std::function<void(const BoxMessage&)>& tell, DeletionOf of, bool& committed)
{
    committed = false;
    Notice left;
    const auto fail = [&](const AppError& e) {
        if (e.isLock()) {
            tell(LockMessage());
            ReleaseQuietly(db, user, order, item);
            return;
        }
        ReleaseQuietly(db, user, order, item);
        // A lost connection stops a run's deletion here: the box says at which order.
        tell(ErrorMessage(e, e.isConnectionLost() ? QStringLiteral("Exclusão interrompida na OP ") + order.trimmed() +
                                                        QStringLiteral(", que não foi excluída")
                                                  : QString()));
        left.closeMainWindow = true;
    };
    try {
        const Outcome<bool> locks = TakeOrderDeletionLocks(db, dialect, user, order, item);
        for (const BoxMessage& box : locks.notice.boxes)
            tell(box);
        if (!locks.value)
            return left;
        // A run still being generated keeps its orders: a component's order is made from
        // its parent's allocations, which must not go from under it.
        if (of == DeletionOf::Order && !OrderRunGeneratedBy(db, company, unit, order).isEmpty()) {
            ReleaseQuietly(db, user, order, item);
            tell(BoxMessage{kRunInGenerationMessage});
            return left;
        }
    } catch (const AppError& e) {
        fail(e);
        return left;
    }
    bool deletable = true;
    try {
        const QString today = GetServerNow(db, dialect).date().toString(QStringLiteral("yyyyMMdd"));
        DbTransaction t(db);
        const QStringList statements = OrderDeletionStatements(company, unit, order, item, user, today, sweep);
        // The order's row first, as the ERP's bookings and closings take it; then the
        // header's delete repeats the checks in a statement of its own, which sees what
        // a writer this lock waited for committed (a booking of labour among them): no
        // row, and nothing else is written.
        LockRows(t, QStringLiteral("CPRAOPSF"), QStringLiteral("AOPSF_NUM_OP"),
                 Keyed(QStringLiteral("AOPSF"), company, unit, order));
        deletable = t.execute(statements.first()) > 0;
        if (deletable) {
            for (qsizetype i = 1; i < statements.size(); ++i)
                t.execute(statements[i]);
            t.commit();
            committed = true;
        }
    } catch (const AppError& e) {
        // The transaction is rolled back before the box: the order stays whole.
        fail(e);
        return left;
    }
    try {
        ReleaseOrderDeletionLocks(db, user, order, item);
        if (!deletable && of == DeletionOf::Order)
            TellNoLongerDeletable(db, company, unit, order, tell);
    } catch (const AppError& e) {
        if (!e.isLock()) {
            tell(ErrorMessage(e));
            left.closeMainWindow = true;
        }
    }
    return left;
}

}  // namespace

Notice DeleteProductionOrder(DbConnection& db, const QString& dialect, const QString& order, const QString& item,
                             const QString& company, const QString& unit, const QString& user,
                             const std::function<void(const BoxMessage&)>& tell)
{
    bool committed = false;
    return DeleteOneOrder(db, dialect, order, item, company, unit, user, FirmEventSweep::Unit, tell, DeletionOf::Order,
                          committed);
}

Notice DeleteProductionOrderRun(DbConnection& db, const QString& dialect, const QString& origin,
                                const QString& company, const QString& unit,
                                const QString& user, const std::function<void(const BoxMessage&)>& tell)
{
    // Nothing of a run still being generated. Once no live copy generates it, nothing
    // writes into it any more (a new run never takes an existing origin, and a copy given
    // up finds its mark gone), so the members read next are the whole run.
    try {
        if (!RunGeneratedBy(db, company, unit, origin).isEmpty()) {
            tell(BoxMessage{kRunInGenerationMessage});
            return {};
        }
    } catch (const AppError& e) {
        if (e.isLock()) {
            tell(LockMessage());
            return {};
        }
        throw;
    }
    // Read whole before the first deletion changes the rows.
    std::vector<RunMember> members = ReadRunMembers(db, company, unit, origin);
    std::stable_partition(members.begin(), members.end(),
                          [&](const RunMember& m) { return m.order.trimmed() != origin.trimmed(); });
    // Until one deletion has gone in, the unit has not been swept.
    bool swept = false;
    for (const RunMember& m : members) {
        RefreshSession(db, dialect);
        if (!IsDeletableRunMember(db, company, unit, m.order))
            continue;
        bool committed = false;
        Notice left = DeleteOneOrder(db, dialect, m.order, m.item, company, unit, user,
                                     swept ? FirmEventSweep::OwnEvents : FirmEventSweep::Unit, tell,
                                     DeletionOf::RunMember, committed);
        swept = swept || committed;
        if (left.closeMainWindow)
            return left;
    }
    return {};
}
