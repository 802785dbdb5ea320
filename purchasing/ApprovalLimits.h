#pragma once
// The approval limits of the approvers of purchase requisitions (RC) and purchase
// orders (OC): for each department, approver and month of the company's default
// unit, the approver's two limits, what the approver approved in the month and what
// was left (limit − approved), with a total per approver and per department. The
// checks of the filters, the statements and the rows of the list, as plain functions
// a test runs on a fixture database without a window.
//
// A period is held as the six digits MMYYYY; "000000" is an open period, which sets
// no bound and is never compared.
#include "common/Decimal.h"
#include "platform/DbSession.h"

#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

extern const QString kApprovalOpenPeriod;  // "000000"

// The filters of the query, as a refusal names them.
enum class ApprovalField { UserFrom, UserTo, DepartmentFrom, DepartmentTo, PeriodFrom, PeriodTo };

// The Enter check of a period box: the box's digits as typed (a blank box or
// "000000" is open; a two-digit year takes its century by the pivot 90). The value is
// the period to write back as MMYYYY (the digits as typed when refused); the refusal
// has the exclamation icon and is about the period checked (PeriodFrom, PeriodTo).
Outcome<QString> CheckApprovalPeriod(const QString& digits, bool lastBox);
// Whether the last period lies before the first; an open period on either side is
// never compared.
bool ApprovalPeriodsReversed(const QString& first, const QString& last);

// The chooser writes a period "YYYY/MM" into the box, which then holds YYYYMM: the
// same period as MMYYYY.
QString ChosenApprovalPeriod(const QString& yyyymm);
// A period as the report prints it: the number with "##/####" ("012024" prints
// "1/2024", an open period "/").
QString PrintedApprovalPeriod(const QString& mmyyyy);

// A typed filter: apostrophes to blanks, padded with blanks or cut to `width`
// (registration 15, department 8).
QString ApprovalFilterText(const QString& typed, int width);

struct ApprovalFilters {
    QString company, unit;
    QString userFrom, userTo;        // padded to 15
    QString departmentFrom, departmentTo;  // padded to 8
    QString periodFrom, periodTo;    // MMYYYY, "000000" open
    QString dialect;
};
// The first reversed pair of codes: its message with the exclamation icon, about the
// pair's final end (UserTo, DepartmentTo); an empty notice when both hold.
Notice CheckApprovalRanges(const ApprovalFilters& filters);

// The months of the approvers in the filters, by department, approver and month.
QString ApprovalLimitsSql(const ApprovalFilters& filters);
// The choosers: the periods of the company and unit (newest first), the users, the
// departments of the company.
QString ApprovalPeriodChooserSql(const QString& company, const QString& unit, const QString& dialect);
QString ApprovalUserChooserSql();
QString ApprovalDepartmentChooserSql(const QString& company);

// One row of the list (10 cells).
struct ApprovalRow {
    enum Kind { Approver, Month, ApproverTotal, DepartmentTotal, NoData };
    Kind kind = Month;
    QStringList cells;
};
using ApprovalRowSink = std::function<void(const ApprovalRow&)>;

// Turns the records of ApprovalLimitsSql into rows: an approver row when the
// department or the approver changes, a month row per record, then "TOTAL" per
// approver and "TOTAL " + department per department; no grand total.
class ApprovalRows {
public:
    // Amounts read in the database's decimal separator.
    ApprovalRows(QString decimalSeparator, ApprovalRowSink sink)
        : decimalSeparator_(std::move(decimalSeparator)), sink_(std::move(sink))
    {
    }
    void add(const DbReader& record);
    void finish();

private:
    using Sums = std::array<Decimal, 6>;
    void closeApprover();
    void closeDepartment();
    void emitAmounts(ApprovalRow::Kind kind, const QString& period, const Sums& amounts, const QString& name);

    QString decimalSeparator_;
    ApprovalRowSink sink_;
    bool any_ = false;
    QString department_, user_;
    Sums approver_{}, departmentSums_{};
};

// The list's rows (ApprovalRows over ApprovalLimitsSql) into `sink` as the records come;
// the closing totals, or the no-data row, once they are in.
void ReadApprovalLimits(DbConnection& db, const ApprovalFilters& filters, const QString& decimalSeparator,
                        const ApprovalRowSink& sink);

// The amounts' form: "##,###,##0.00".
QString ApprovalAmount(const Decimal& value);

extern const QString kApprovalMonthInvalid;          // "Mês inválido, formato incorreto."
extern const QString kFirstPeriodInvalid;    // "Mês/Ano inválido, formato incorreto."
extern const QString kLastPeriodInvalid;     // "Mês/ano inválido, formato incorreto."
extern const QString kLastPeriodBeforeFirst; // "Mês/ano final deve ser maior ou igual ao inicial"
extern const QString kApproverRangeRefused;  // "Matrícula inicial deverá ser menor ou igual a final. ..."
extern const QString kDepartmentRangeRefused; // "Orgão inicial deverá ser menor ou igual a o final. ..."
