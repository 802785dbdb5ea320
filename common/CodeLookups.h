#pragma once
// The small lookups every screen calls: the default unit, a code's name, the item
// operation log, the working-day calendar and menu captions without access keys.
//
// Each lookup reads one row through the connection it is given and never lets an error reach its
// caller: a failure gives the lookup's error value with the error box in its notice,
// under the lookup's own context (GetPartnerName stays silent; IsStatusInactive's
// notice also closes the main window). Screens call them through the forms in
// common/ui/CodeLookups.h, which show the notice. A name that is NULL on the server
// counts as no name. Keys are cleared of apostrophes and blank-padded to their column
// widths here, so callers may pass codes as they hold them. Modes are compared exactly
// ("A", not "a").
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>

// A code as it enters a quoted key of a lookup: apostrophes turned to blanks (as typed
// text always is) and blank-padded to the column's width; a longer code is kept whole,
// so it matches nothing rather than a shorter code.
QString KeyText(const QString& code, int width);

// The default unit of the signed-in company (8 characters), from the system-parameter
// row. No row: "" and the notice "Verifique parâmetro de Unidade no aplicativo DOVRA";
// a read error gives "" and the error box.
Outcome<QString> LookupSystemUnit(DbConnection& db, const QString& dialect);

// Mode "A" gives the short name, any other mode the full one. Absent or on error: "".
Outcome<QString> LookupItemDescription(DbConnection& db, const QString& item);
Outcome<QString> LookupMaterialFamilyName(DbConnection& db, const QString& family, const QString& mode);
Outcome<QString> LookupSalesFamilyName(DbConnection& db, const QString& family);
Outcome<QString> LookupApplicationDescription(DbConnection& db, const QString& code, const QString& mode);
Outcome<QString> LookupProductionDocDescription(DbConnection& db, const QString& company, const QString& unit,
                                                const QString& code);
Outcome<QString> LookupShippingDocDescription(DbConnection& db, const QString& company, const QString& unit,
                                              const QString& code);
// Mode "R" the legal name, any other the short name, without surrounding blanks.
// Absent or on error: "", and an error gives no notice.
QString GetPartnerName(DbConnection& db, const QString& type, const QString& code, const QString& mode);
// GetPartnerName of each type and code, in their order, read in a few statements (one
// per type and 500 codes) instead of one per partner.
QStringList GetPartnerNames(DbConnection& db, const QList<std::pair<QString, QString>>& partners, const QString& mode);

// The values below come back as read (with their blanks).
// Mode "N" the short name, any other the e-mail. Absent or on error: 20 blanks.
Outcome<QString> LookupPlannerInfo(DbConnection& db, const QString& planner, const QString& mode);
Outcome<QString> LookupBuyerInfo(DbConnection& db, const QString& buyer, const QString& mode);
// The values of LookupPlannerInfo (LookupBuyerInfo) of many codes, one per code in
// their order, read in one statement per 500 codes instead of one per code. A code the
// statement did not answer gets a null QString, as every code does when the statement
// cannot be read: the caller looks those up alone, which says an error as it always has
// and finds a code the database matches as its collation does.
QStringList ReadPlannerInfos(DbConnection& db, const QStringList& planners, const QString& mode);
QStringList ReadBuyerInfos(DbConnection& db, const QStringList& buyers, const QString& mode);
// Mode "N" the description (absent or on error: 80 blanks), any other the short
// description (20 blanks).
Outcome<QString> LookupPaymentTermDescription(DbConnection& db, const QString& term, const QString& mode);
// Absent or on error: 80 blanks.
Outcome<QString> LookupLocationDescription(DbConnection& db, const QString& company, const QString& unit,
                                           const QString& location);
// Table "STEM" (statuses) or "DEST" (destinations); mode "N" the description, any
// other the short one. Absent: one blank; on error (an unknown table included): "".
Outcome<QString> LookupCodeDescription(DbConnection& db, const QString& table, const QString& code,
                                       const QString& mode);
// Absent or on error: 80 blanks.
Outcome<QString> LookupUserFullName(DbConnection& db, const QString& registration);
// True only for a status marked "S". A read error gives false with the error box and
// the closing of the main window, which ends the program.
Outcome<bool> LookupStatusInactive(DbConnection& db, const QString& status);

// The item operation log. One row per stored change of an item's stock parameters:
// company, unit, user (the signed-in ones, as the caller passes them), the server's
// date "YYYYMMDD" and time "hhmmss0000", the operation ("A") and the item.
//
// The INSERT of the row stamped with `at`, for a caller that runs it with its own
// statements.
QString ItemOperationLogInsert(const QString& company, const QString& user, const QString& unit, const QString& item,
                               const QString& operation, const QDateTime& at);
// Writes the row on the caller's open transaction, stamped with the server's clock (read
// in the dialect's way), so the change and its log row commit or roll back together.
// Errors reach the caller.
void LogItemOperation(DbTransaction& transaction, const QString& dialect, const QString& company, const QString& user,
                      const QString& unit, const QString& item, const QString& operation);
// Writes the row in a transaction of its own. A locked table writes nothing and gives
// the lock message; any other error gives the error box and the closing of the main
// window.
Notice WriteItemOperationLog(DbConnection& db, const QString& dialect, const QString& company, const QString& user,
                             const QString& unit, const QString& item, const QString& operation);

// What NextWorkingDate gives when it finds no working day or cannot read the calendar.
extern const QString kCheckCalendar;  // "VERIFICA CALENDARIO"
// The first working day from `start` ("YYYYMMDD") on, among the start and the 1000
// calendar days after it, as "YYYYMMDD"; mode "A" the administrative calendar, any
// other the production calendar. None: kCheckCalendar. A start that is not a date, or
// a read error, gives kCheckCalendar with the error box ("Erro obtendo dia útil").
Outcome<QString> LookupNextWorkingDate(DbConnection& db, const QString& mode, const QString& start);

// A menu caption without its access-key marks: every "&" removed.
QString StripAmpersands(const QString& text);
