#pragma once
// The code lookups as screens call them: each shows the boxes its lookup asks for, in
// order, closes the main window when it asks to, and gives the value. Each reads through
// the session's connection with the session's dialect, company and user. What each one
// reads and gives is described with its lookup in common/CodeLookups.h.
#include "common/CodeLookups.h"

#include <QString>

QString GetSystemUnit();
QString GetItemDescription(const QString& item);
QString GetMaterialFamilyName(const QString& family, const QString& mode);
QString GetSalesFamilyName(const QString& family);
QString GetApplicationDescription(const QString& code, const QString& mode);
QString GetProductionDocDescription(const QString& company, const QString& unit, const QString& code);
QString GetShippingDocDescription(const QString& company, const QString& unit, const QString& code);
QString GetPlannerInfo(const QString& planner, const QString& mode);
QString GetBuyerInfo(const QString& buyer, const QString& mode);
// GetPlannerInfo (GetBuyerInfo) of each code, in their order, read together in one
// statement instead of one per code.
QStringList GetPlannerInfos(const QStringList& planners, const QString& mode);
QStringList GetBuyerInfos(const QStringList& buyers, const QString& mode);
QString GetPaymentTermDescription(const QString& term, const QString& mode);
QString GetLocationDescription(const QString& company, const QString& unit, const QString& location);
QString GetCodeDescription(const QString& table, const QString& code, const QString& mode);
QString GetUserFullName(const QString& registration);
// The partners' names through the session (they show no box).
QString GetPartnerName(const QString& type, const QString& code, const QString& mode);
QStringList GetPartnerNames(const QList<std::pair<QString, QString>>& partners, const QString& mode);
// A read error closes the main window, which ends the program.
bool IsStatusInactive(const QString& status);
// A locked table shows the lock message; any other error closes the main window.
void LogItemOperation(const QString& unit, const QString& item, const QString& operation);
QString NextWorkingDate(const QString& mode, const QString& start);
