/*
 * Binds the lookups to the session: each function adds SessionDatabase(), and where needed the
 * dialect, company or user, then hands the outcome to Shown, which deals with the notice and
 * yields the plain value. The planner and buyer lists are read together first and completed code
 * by code, while the partner names skip Shown because they carry no notice.
 */
#include "common/ui/CodeLookups.h"

#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"

QString GetSystemUnit() { return Shown(LookupSystemUnit(SessionDatabase(), DbDialect)); }

QString GetItemDescription(const QString& item) { return Shown(LookupItemDescription(SessionDatabase(), item)); }

// The mode goes through unchanged; its meaning belongs to the lookup, here and in the other
// functions that take one.
QString GetMaterialFamilyName(const QString& family, const QString& mode)
{
    return Shown(LookupMaterialFamilyName(SessionDatabase(), family, mode));
}

QString GetSalesFamilyName(const QString& family) { return Shown(LookupSalesFamilyName(SessionDatabase(), family)); }

QString GetApplicationDescription(const QString& code, const QString& mode)
{
    return Shown(LookupApplicationDescription(SessionDatabase(), code, mode));
}

QString GetProductionDocDescription(const QString& company, const QString& unit, const QString& code)
{
    return Shown(LookupProductionDocDescription(SessionDatabase(), company, unit, code));
}

QString GetShippingDocDescription(const QString& company, const QString& unit, const QString& code)
{
    return Shown(LookupShippingDocDescription(SessionDatabase(), company, unit, code));
}

// Also serves GetPlannerInfos as the single lookup for codes its joint read left open, so both
// signatures must stay alike.
QString GetPlannerInfo(const QString& planner, const QString& mode)
{
    return Shown(LookupPlannerInfo(SessionDatabase(), planner, mode));
}

QString GetBuyerInfo(const QString& buyer, const QString& mode)
{
    return Shown(LookupBuyerInfo(SessionDatabase(), buyer, mode));
}

namespace {

// The answers a statement read for many codes, and the lookup alone of each code it
// did not answer.
QStringList EachAnswered(QStringList infos, const QStringList& codes, QString (*alone)(const QString&, const QString&),
                         const QString& mode)
{
    // Null, not empty, marks a code without an answer: an empty but non-null text stands as read.
    // Answers and codes pair up by index, so the list must come in the order of the codes and be
    // no longer than they are. With three codes and only the second answer null, one further
    // lookup runs, for codes[1]. Each of these may show its own box.
    for (qsizetype i = 0; i < infos.size(); ++i)
        if (infos[i].isNull())
            infos[i] = alone(codes[i], mode);
    return infos;
}

}  // namespace

QStringList GetPlannerInfos(const QStringList& planners, const QString& mode)
{
    return EachAnswered(ReadPlannerInfos(SessionDatabase(), planners, mode), planners, GetPlannerInfo, mode);
}

// Same two steps as for planners, with the buyer's single lookup filling the gaps.
QStringList GetBuyerInfos(const QStringList& buyers, const QString& mode)
{
    return EachAnswered(ReadBuyerInfos(SessionDatabase(), buyers, mode), buyers, GetBuyerInfo, mode);
}

QString GetPaymentTermDescription(const QString& term, const QString& mode)
{
    return Shown(LookupPaymentTermDescription(SessionDatabase(), term, mode));
}

QString GetLocationDescription(const QString& company, const QString& unit, const QString& location)
{
    return Shown(LookupLocationDescription(SessionDatabase(), company, unit, location));
}

QString GetCodeDescription(const QString& table, const QString& code, const QString& mode)
{
    return Shown(LookupCodeDescription(SessionDatabase(), table, code, mode));
}

QString GetUserFullName(const QString& registration)
{
    return Shown(LookupUserFullName(SessionDatabase(), registration));
}

bool IsStatusInactive(const QString& status) { return Shown(LookupStatusInactive(SessionDatabase(), status)); }

// There is no value to give back, so the notice goes to ShowNotice directly instead of through
// Shown.
void LogItemOperation(const QString& unit, const QString& item, const QString& operation)
{
    ShowNotice(WriteItemOperationLog(SessionDatabase(), DbDialect, CompanyCode, UserId, unit, item, operation));
}

QString NextWorkingDate(const QString& mode, const QString& start)
{
    return Shown(LookupNextWorkingDate(SessionDatabase(), mode, start));
}

// The connection as first argument selects the overload that does the reading, so this is no call
// to itself.
QString GetPartnerName(const QString& type, const QString& code, const QString& mode)
{
    return GetPartnerName(SessionDatabase(), type, code, mode);
}

// Forwards the whole list to the connection's overload in the same way, with one mode for all
// partners.
QStringList GetPartnerNames(const QList<std::pair<QString, QString>>& partners, const QString& mode)
{
    return GetPartnerNames(SessionDatabase(), partners, mode);
}
