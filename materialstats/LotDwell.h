#pragma once
// How long lots stay in stock locations: one row per stay of a lot of an item at a
// location of the signed-in company and the default unit, from the moment it entered
// to the moment it left, or, while some of it is still there, to the server's moment
// of the query (one reading for every open stay of a query, so that they all end
// together). The time is read in minutes and shown in days (minutes / 1440); the
// totals are the count of stays, the sum of their days and the mean.
//
// Also the statement of the entries and exits of one lot at one location, which the
// lot-movement list shows when a stay is double-clicked.
#include "common/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class DbConnection;
class DbReader;

struct LotDwellQuery {
    QString company;
    QString unit;
    bool salesFamily = true;            // the family is the item's sales family, else its materials family
    QString familyFrom, familyTo;       // the boxes' last 10 characters
    QString itemFrom, itemTo;           // blank-padded to 16
    QString originFrom, originTo;       // one character
    QString locationFrom, locationTo;   // blank-padded to 10
    QString dateFrom, dateTo;           // entry dates "DDMMYYYY", or empty for no bound
    QDateTime now;                      // the exit of every open stay
};

// Closed stays, then open stays, ordered by location, item and entry.
QString LotDwellSql(const LotDwellQuery& query, const QString& dialect);

// The result grid: nine shown columns, then the hidden sort keys of the entry, the
// exit and the days, and the remaining quantity.
constexpr int kDwellColumns = 13;
constexpr int kDwellShown = 9;
enum DwellColumn {
    DwellLocation = 0,
    DwellItem = 1,
    DwellFamily = 2,
    DwellOrigin = 3,
    DwellLot = 4,
    DwellEntry = 5,
    DwellExit = 6,
    DwellDays = 7,
    DwellDescription = 8,
    DwellEntryKey = 9,
    DwellExitKey = 10,
    DwellDaysKey = 11,
    DwellRemaining = 12,
};
QStringList DwellTitles();
// The totals grid: nine columns, the titles in row 0.
constexpr int kDwellTotalsColumns = 9;
QStringList DwellTotalsTitles();

// The columns of the statement's rows, found by name at the first row.
struct DwellRecordColumns {
    explicit DwellRecordColumns(const DbReader& record);
    int location, item, family, description, origin, lot, remaining, entry, exit, minutes;
};

// A stay's days: its minutes (a NULL, as a stored date the server cannot read gives,
// counting 0) divided by 1440, exactly to 8 places.
Decimal StayDays(const DbReader& record, int minutesColumn);

// "DD/MM/YYYY hh:mm:ss" as the sort key "YYYYMMDDhhmmss" appended to `out`; nothing for
// a text of any other form (an empty cell of a date the server could not read).
void AppendMomentKey(QString& out, QStringView shown);

// One stay as its row shows it, valid while it is handed on: the texts as read, the days
// (StayDays, before the cell rounds them), the days as shown ("##,###,##0.00") and as
// their sort key ("#######0.00"), the remaining quantity ("##,###,##0.000") and the
// entry's and exit's sort keys (AppendMomentKey).
struct DwellStay {
    QStringView location, item, family, origin, lot, entry, exit, description;
    Decimal days;
    QStringView daysShown, daysKey, remaining, entryKey, exitKey;
};
// The stays of LotDwellSql as they come. True when any came.
bool ReadLotDwell(DbConnection& db, const LotDwellQuery& query, const QString& dialect,
                  const std::function<void(const DwellStay&)>& stay);

// The totals row's texts: the count of stays, the sum of their days and the mean.
struct DwellTotals {
    long long stays = 0;
    Decimal days;
    // One more stay of `stayDays` (as StayDays gives them, before the cell rounds them).
    void add(const Decimal& stayDays)
    {
        days += stayDays;
        ++stays;
    }
};
QStringList DwellTotalsCells(const DwellTotals& totals);

// The entry-date box's digits as a date: a two-digit year takes its century by the
// pivot 90, fewer digits are zeros on the left; invalid when that names no day.
QDate ReadEntryDate(const QString& digits);
// "DDMMYYYY" read as a number and written through the mask "##/##/####", as the
// report's filter prints it: "05012024" gives "5/01/2024".
QString DateMaskText(const QString& ddmmyyyy);
// The report's date filter: both bounds, the initial, the final or "TODAS".
QString EntryDateFilterText(const QString& from, const QString& to);

// The F2 list of the family boxes, by the family kind.
QString DwellFamilyChooserSql(bool salesFamily);

// The entries (TIPO '1') and exits (TIPO '2') of a lot at a location, by moment, and
// at equal moments entries first. The keys come from the grid as they stand: they
// enter their literals with apostrophes doubled.
QString LotMovementSql(const QString& company, const QString& unit, const QString& location, const QString& item,
                       const QString& lot, const QString& dialect);

extern const QString kDwellDatesReversed;  // "Data Final deve ser maior ou igual a data inicial"
extern const QString kDwellDateInvalid;    // "Data inválida, formato incorreto."
