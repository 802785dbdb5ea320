#pragma once
// Projected stock, item by item and date by date: the row set the family analyses
// read from the ERP's virtual-stock views, the statement of the analysis by material
// family with its balance selection, the checks of its typed filters, and the item and
// family totals the grid and the report show. Plain functions a test runs on a fixture
// database without a window.
//
// Every movement of the views is a signed quantity: the balance after a date adds the
// balance before it and the date's six movements, and subtracts none. Dates are the
// views' "YYYYMMDD" texts, compared with quoted "YYYYMMDD" literals in every dialect.
// Typed codes enter the statement cleared of apostrophes; the unit, read from the
// database, with its apostrophes doubled; lead times as their zero-filled digits only.
#include "common/Decimal.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDate>
#include <QString>

// ---- The row set both family analyses read ------------------------------------------

// The columns of the row set from SALDO_ANTERIOR on: the balance before the date, the
// six movements and SALDO_FINAL, computed by the server. A NULL previous balance reads
// as 0 in both places: COALESCE on the dialects that would otherwise leave it bare
// (ORACLE, SQLSERVER), the server's CONV_NULL elsewhere.
QString ProjectedStockBalanceColumns(const QString& dialect);

// The row set's columns by name, found once per result. Each analysis names its
// family's description column its own way.
struct ProjectedStockColumns {
    explicit ProjectedStockColumns(const DbReader& r, QStringView familyDescription = u"DESCRICAOCOMC");
    int family, item, date, description, familyDescription, origin;
    int previous, movements[6], final_;
};

// The eight quantities of a row (the previous balance, the six movements, the final
// balance) as read: each through ToNumberDb, a NULL as 0, at the 3 decimals of the ERP.
Decimal ProjectedQuantity(const DbReader& row, int column);

// ---- The analysis by material family ---------------------------------------------------

// "Seleção por Saldo no período": the test of the item's projected balance at the
// limit date against its stock parameters. The numbers are those of the option
// buttons.
enum class BalanceOption { NoRestriction = 0, AboveMaximum = 2, BelowMinimum = 3, ReorderPoint = 4 };

struct MaterialFamilyFilters {
    QString familyFrom, familyTo;      // padded to 10
    QString itemFrom, itemTo;          // padded to 16
    QString plannerFrom, plannerTo;    // padded to 2
    QString originFrom, originTo;      // padded to 1
    QString leadTimeFrom = QStringLiteral("0000");  // the boxes' digits
    QString leadTimeTo = QStringLiteral("9999");
    QDate limit;
    bool negative = true;  // "Negativo"
    bool positive = true;  // "Positivo"
    BalanceOption option = BalanceOption::NoRestriction;
};

// The condition the balance selection adds (starting with " AND"), or nothing.
QString BalanceSelectionCondition(const MaterialFamilyFilters& filters);
// The whole statement: every date up to the limit of each item of `company` and `unit`
// the filters select, ordered by family, item and date.
QString MaterialFamilyProjectedStockSql(const QString& company, const QString& unit, const MaterialFamilyFilters& filters,
                                        const QString& dialect);

// The F2 choosers of the analysis (the procedências' is StockProcedenciaChooserSql).
// The families with rows in VIEWQXESTQVIRT.
QString VirtualStockFamilyChooserSql(const QString& company, const QString& unit);
QString PlannerChooserSql();

// ---- Typed filters ------------------------------------------------------------------

// A check's outcome (Notice.h): the value the box then holds, or a refusal of one box;
// the screen that asked gives the focus to the box it checked.
using FilterCheck = Outcome<QString>;
// A refusal of a typed filter.
FilterCheck FilterRefused(const QString& message);
// A lead-time box: a number whose integer part lies in 0 … 9999, kept as that integer
// part zero-filled to four digits ("5" → "0005", "12,7" → "0012").
FilterCheck CheckLeadTime(const QString& typed);
// The limit date as typed ("DDMMYYYY", "DDMMYY", "DD/MM/YYYY"), as "DDMMYYYY".
FilterCheck CheckLimitDate(const QString& typed);
// The limit date of the options that test the stock parameters may not lie before
// today (dates compared, not times).
bool LimitDateAllowed(const QDate& limit, BalanceOption option, const QDate& today);

extern const QString kLeadTimeFormat;     // "Número de dias inválido, formato incorreto."
extern const QString kLeadTimeRange;      // "Número de dias inválido, deverá ser positivo e menor que 9999."
extern const QString kLeadTimeOrder;      // "Número de dias inicial maior que número de dias final."
extern const QString kLimitDateFormat;    // "Data inválida, formato incorreto."
extern const QString kLimitDateBeforeToday;

// ---- Totals ---------------------------------------------------------------------------

// An item's totals: the first date's previous balance, the sums of the six movements
// and the last date's final balance (not a sum). A family's totals add its items'.
struct ProjectedTotals {
    Decimal values[8];  // previous balance, six movements, final balance
    void addDate(const Decimal (&row)[8], bool first);
    void addItem(const ProjectedTotals& item);
};
