#pragma once
// The purchase-order summary: the server's purchase-order statistics of the signed-in
// company's default unit as a cross table. Its columns are the values of one summary
// key (order type, supplier, application or buyer) that have orders in statistics row
// 5, ordered by that number of orders, most or fewest first, at most 799 of them; its
// rows are the statistics rows, each cell the row's count for the key, and the row's
// total counts the listed keys only.
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class DbConnection;

enum class SummaryKey { OrderType = 0, Supplier = 1, Application = 2, Buyer = 3 };
enum class SummaryOrder { MostOrders = 0, FewestOrders = 1 };

// The statistics row whose orders decide the columns.
constexpr int kSummaryKeyRow = 5;
constexpr int kMaxSummaryKeys = 799;

// The filters as the check left them: codes at their widths, dates "YYYYMMDD" or empty.
struct SummaryFilters {
    QString dateFrom;
    QString dateTo;
    QString orderTypeFrom;  // 1 character
    QString orderTypeTo;
    QString partnerTypeFrom;  // 1 character
    QString partnerCodeFrom;  // 5 characters
    QString partnerTypeTo;
    QString partnerCodeTo;
    QString applicationFrom;  // 15 characters
    QString applicationTo;
    QString buyerFrom;  // 2 characters
    QString buyerTo;
};

// The conditions both queries share: the statistics of `company` and `unit`.
QString SummaryFilterSql(const QString& dialect, const QString& company, const QString& unit, const SummaryFilters& f);
// The keys with their orders in row 5, by that number.
QString SummaryColumnSql(const QString& dialect, const QString& company, const QString& unit, const SummaryFilters& f,
                         SummaryKey key, SummaryOrder order);
// Every statistics row's count per key, by row and key.
QString SummaryRowSql(const QString& dialect, const QString& company, const QString& unit, const SummaryFilters& f,
                      SummaryKey key);

// The choosers of the four code ranges.
QString OrderTypeChooserSql(const QString& company, const QString& unit);
QString SummarySupplierChooserSql(const QString& company, const QString& unit);
QString SummaryApplicationChooserSql(const QString& company, const QString& unit);
QString SummaryBuyerChooserSql(const QString& company, const QString& unit);

// The column keys in column order: until the records end, a key is NULL or 799 were taken.
std::vector<QString> ReadSummaryKeys(DbConnection& db, const QString& sql);

// One grid row: the statistics row's title, its count per key (0 for a key without
// records) and its total.
struct SummaryRow {
    QString title;
    std::vector<double> counts;
    double total = 0;
};
// Reads the row query and hands over one row per statistics row; a record whose key
// is not a column adds to nothing, and records of one key under two titles of a row
// both add to its cell. False when the query returned no record.
bool ReadSummaryRows(DbConnection& db, const QString& sql, const std::vector<QString>& keys,
                     const std::function<void(const SummaryRow&)>& row);

// A key's title, right-aligned in 20: the text at the end of 20 blanks, the last 20.
QString SummaryKeyTitle(const QString& text);
