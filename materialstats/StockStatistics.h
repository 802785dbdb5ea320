#pragma once
// The six-month statistics of stock: the receipts per item (six past months, their
// average, this month, the receipts still expected, the available stock and the stock
// value of the item's cost row) and the stock transactions per document type or per
// location (six past months, their average and this month, with a totals row). The
// server's views hold the amounts already cut into monthly buckets, oldest first; the
// statements only join, filter and (for the transactions) sum them, and divide the six
// past buckets by 6. A NULL amount (a view's empty bucket, or a cost row with a NULL
// part) reads as 0.
#include "common/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class DbConnection;

// The titles of the buckets of a query run on `serverDate`: the six calendar months
// before its month, oldest first, then its own month, each "MM/YYYY".
QStringList SixMonthTitles(const QDate& serverDate);

// ---- Receipts per item -------------------------------------------------------------

struct ReceiptsQuery {
    QString company;
    QString unit;
    QString familyFrom, familyTo;  // blank-padded to 10
    QString itemFrom, itemTo;      // blank-padded to 16
    QString originFrom, originTo;  // one character
};

QString ReceiptsSql(const ReceiptsQuery& query);

// One item: amounts in the grid's order (the six months, the average, this month,
// expected, available, stock value).
struct ReceiptsRow {
    QString code;         // as read, trailing blanks kept
    QString description;  // as read
    std::array<Decimal, 11> amounts;
};

// Hands each row of the statement to `sink`, in the statement's order.
void ReadReceipts(DbConnection& db, const QString& sql, const std::function<void(const ReceiptsRow&)>& sink);

// The grid's 24 columns: code, the eleven amounts, the description, and the hidden
// numeric sort keys of the eleven amounts.
constexpr int kReceiptsColumns = 24;
constexpr int kReceiptsDescription = 12;
constexpr int kReceiptsKeyOffset = 12;  // column k (1 to 11) sorts on k + 12
QStringList ReceiptsTitles(const QStringList& months, const QString& currency);
QStringList ReceiptsCells(const ReceiptsRow& row);

// ---- Stock transactions per document type or location ---------------------------

enum class TransactionsBy { DocumentType, Location };

struct TransactionsQuery {
    TransactionsBy by = TransactionsBy::DocumentType;
    QString company;
    QString unit;
    QString from, to;  // blank-padded to 5 (document) or 10 (location)
    int option = 0;    // 0, 1, 2: consumption, entry, return / generic, production, shipping
};

// The width of the range codes.
int TransactionsCodeWidth(TransactionsBy by);

QString TransactionsSql(const TransactionsQuery& query);

// One group: amounts in the grid's order (the six months, the average, this month).
struct TransactionsRow {
    QString code;         // as read
    QString description;  // as read
    std::array<Decimal, 8> amounts;
};

void ReadTransactions(DbConnection& db, const QString& sql,
                      const std::function<void(const TransactionsRow&)>& sink);

// The grid's 18 columns: code, the eight amounts, the description, and the hidden
// numeric sort keys of the eight amounts.
constexpr int kTransactionsColumns = 18;
constexpr int kTransactionsDescription = 9;
constexpr int kTransactionsKeyOffset = 9;  // column k (1 to 8) sorts on k + 9
QStringList TransactionsTitles(TransactionsBy by, const QStringList& months);
QStringList TransactionsCells(const TransactionsRow& row);

// The totals grid: "Total" over the month titles, then the sums (of the amounts as
// read, not as shown) and "TOTAL EM TRANSAÇÕES".
constexpr int kTransactionsTotalsColumns = 10;
QStringList TransactionsTotalsTitles(const QStringList& months);
QStringList TransactionsTotalsCells(const std::array<Decimal, 8>& totals);
// The eight totals of the rows shown: each amount summed as read, not as the cells
// round it.
struct TransactionsTotals {
    std::array<Decimal, 8> amounts{};
    void add(const TransactionsRow& row)
    {
        for (size_t k = 0; k < amounts.size(); ++k)
            amounts[k] += row.amounts[k];
    }
};
