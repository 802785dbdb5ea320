#pragma once
// The monthly histories of an item up to a chosen month: consumption, returns to stock
// and stock entries. One design serves the three: a dated view with an amount column
// and its expected amounts, read in two statements (the stock per item; the amount, the
// expected amount and the reserved consumption per item and month) merged in item
// order, folded into one row per
// item: the total, the historical average over the item's months, the averages of the
// previous calendar year and of the twelve months before the chosen one, twelve
// calendar-month columns by the history mode, the expected amounts (and, for
// consumption, the reserved consumption of firm and planned documents) and the
// available stock.
//
// Amounts add up as exact decimals (no overflow however long the history) and a NULL
// amount reads as 0.
#include "common/Decimal.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class DbConnection;

enum class HistoryKind { Consumption, Return, Entry };

// The history mode of the twelve calendar-month columns.
enum class HistoryMode {
    Average = 0,   // "Média Histórica": the mean over the years the month has an amount
    Total = 1,     // "Total Histórico": the total over all years
    LastYear = 2,  // "No Ultimo Ano": the previous calendar year's amount
    ThisYear = 3,  // "No Ano ": this year's amount up to the chosen month
};

struct HistoryQuery {
    HistoryKind kind = HistoryKind::Consumption;
    QString company;
    QString unit;
    QString familyFrom, familyTo;  // blank-padded to 10
    QString originFrom, originTo;  // blank-padded to 1
    QString month;                 // "MMYYYY"
    HistoryMode mode = HistoryMode::Average;
    // Which reserved consumption counts (consumption only).
    bool firm = true;
    bool planned = true;
};

// The texts that differ between the three histories.
struct HistoryTexts {
    const char* title;         // the screen's title and the start of its caption
    const char* menuItem;
    const char* word;          // title row 1 column 1, title row 0 of the expected column
    const char* reportTitle;   // "HISTÓRICO DE ... ATÉ "
    const char* reportTitles;  // the first column-title line, before the year
};
const HistoryTexts& TextsOf(HistoryKind kind);

// Grid columns: 23 for consumption, 22 for the others.
int HistoryColumnCount(HistoryKind kind);

// Checks of the month field's digits "MMYYYY" (a two-digit year takes its century by
// the pivot 90): the month as "MMYYYY", or the refusal (exclamation; the checked box
// keeps the focus, so the notice names none).
extern const QString kHistoryPeriodInvalid;  // "Período inválido, informe mês e ano"
extern const QString kHistoryMonthInvalid;   // "Mês inválido, formato incorreto."
Outcome<QString> CheckHistoryMonth(const QString& digits);

// The statements: the history, one row per item and month of every date (before and
// after the chosen month), and the stock, one row per item, each in item (and month)
// order; ReadHistory reads them together in that order.
QStringList HistoryStatements(const HistoryQuery& query, const QString& dialect);

// One item folded.
struct HistoryItem {
    QString code, description, origin, unitOfMeasure;
    int months = 0;  // n: months from the first one to the chosen one, not inclusive (1 at least)
    Decimal total, lastYear, last12;
    std::array<Decimal, 12> monthAmount;
    std::array<long long, 12> monthCount{};
    Decimal reserved, available, expected;
};

// Reads the statements' rows merged in item and month order (on equal keys, the
// earlier statement's row first) and hands each item that has anything to show to
// `sink`, in code order, as soon as its last row is read. Returns whether any
// statement gave a row.
bool ReadHistory(DbConnection& db, const HistoryQuery& query, const QStringList& statements,
                 const std::function<void(const HistoryItem&)>& sink);

// The grid's two title rows and an item's row, as the grid shows them ("##,###,##0",
// rounded halves away from zero).
QStringList HistoryTitles(const HistoryQuery& query, int titleRow);
QStringList HistoryCells(const HistoryItem& item, HistoryKind kind);
