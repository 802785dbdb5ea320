#include "common/ui/CodeLookups.h"

#include "common/ui/ErrorBox.h"

QString GetSystemUnit() { return Shown(LookupSystemUnit()); }

QString GetItemDescription(const QString& item) { return Shown(LookupItemDescription(item)); }

QString GetMaterialFamilyName(const QString& family, const QString& mode)
{
    return Shown(LookupMaterialFamilyName(family, mode));
}

QString GetSalesFamilyName(const QString& family) { return Shown(LookupSalesFamilyName(family)); }

QString GetApplicationDescription(const QString& code, const QString& mode)
{
    return Shown(LookupApplicationDescription(code, mode));
}

QString GetProductionDocDescription(const QString& company, const QString& unit, const QString& code)
{
    return Shown(LookupProductionDocDescription(company, unit, code));
}

QString GetShippingDocDescription(const QString& company, const QString& unit, const QString& code)
{
    return Shown(LookupShippingDocDescription(company, unit, code));
}

QString GetPlannerInfo(const QString& planner, const QString& mode) { return Shown(LookupPlannerInfo(planner, mode)); }

QString GetBuyerInfo(const QString& buyer, const QString& mode) { return Shown(LookupBuyerInfo(buyer, mode)); }

QString GetPaymentTermDescription(const QString& term, const QString& mode)
{
    return Shown(LookupPaymentTermDescription(term, mode));
}

QString GetLocationDescription(const QString& company, const QString& unit, const QString& location)
{
    return Shown(LookupLocationDescription(company, unit, location));
}

QString GetCodeDescription(const QString& table, const QString& code, const QString& mode)
{
    return Shown(LookupCodeDescription(table, code, mode));
}

QString GetUserFullName(const QString& registration) { return Shown(LookupUserFullName(registration)); }

bool IsStatusInactive(const QString& status) { return Shown(LookupStatusInactive(status)); }

void LogItemOperation(const QString& unit, const QString& item, const QString& operation)
{
    ShowNotice(WriteItemOperationLog(unit, item, operation));
}

QString NextWorkingDate(const QString& mode, const QString& start) { return Shown(LookupNextWorkingDate(mode, start)); }
