#pragma once
// Supplier performance: the receipts of the signed-in company's default unit, per
// supplier, item and receiving-note line, rated by one of two models.
//
// "Qualidade" rates the accepted quantity against the received one: 100 × A ÷ R, or
// 100 when nothing was received or no more than was accepted. An item's and a
// supplier's figure is the ratio of their summed quantities, never the mean of their
// lines' figures (10/5 and 30/30 give 87,50, not 75,00).
//
// "Prazo" sets the contractual date of the instalment a line fulfils against its
// expected delivery date, both "YYYYMMDD" texts taken as numbers: the difference is one
// of date numbers, a count of days only within one month (31/01 against 01/02 gives
// −70), and an item's or supplier's figure is the mean of its lines' differences.
#include "common/Decimal.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>

class DbConnection;

enum class PerformanceModel { Quality, Delay };

// Columns of the result grid.
namespace PerformanceCol {
enum : int { Supplier = 0, Item, Nrm, Line, Value1, Value2, Result, Description, Count };
}

struct PerformanceFilters {
    QString supplierFrom;  // 5 characters, as checked
    QString supplierTo;
    QString arrivalFrom;  // "YYYYMMDD", empty for an open bound
    QString arrivalTo;
};

struct PerformanceOptions {
    PerformanceModel model = PerformanceModel::Quality;
    bool itemRows = false;  // either detail box
    bool lineRows = false;  // "Detalhado por Produto/NRM"
};

// The receipt lines in supplier, item, NRM and line order; a line whose item (or, for
// "Prazo", whose instalment) is missing takes no part.
QString SupplierPerformanceSql(const QString& company, const QString& unit, const PerformanceFilters& filters,
                               PerformanceModel model);
// The suppliers that have a receiving note in the company and unit.
QString PerformanceSupplierChooserSql(const QString& company, const QString& unit);

// A line's, item's or supplier's "Qualidade" figure, "##,###,##0.00".
QString QualityPercent(const Decimal& received, const Decimal& accepted);
// A line's "Prazo" difference: the two texts as numbers ("00000000", or no number, is 0).
long long DateNumberDelay(QStringView contractual, QStringView expected);
// The mean of `lines` differences summing to `sum`, "##,###,##0".
QString DelayMean(long long sum, long long lines);
// A stored "YYYYMMDD" as "DD/MM/YYYY".
QString StoredDateShown(QStringView yyyymmdd);

enum class PerformanceRowKind { Supplier, Item, Line };
using PerformanceCells = std::array<QString, PerformanceCol::Count>;

// Where the rows go as the records arrive: addRow returns the row's number, under
// which the row's result is handed over once its level is complete.
struct PerformanceSink {
    std::function<int(PerformanceRowKind kind, const PerformanceCells& cells)> addRow;
    std::function<void(int row, const QString& result)> setResult;
};

// Runs the statement and hands over the supplier rows, with the options their item
// and line rows, each level's result written when the level ends; quality figures read in
// the database's decimal separator. True when any record came.
bool ReadSupplierPerformance(DbConnection& db, const QString& decimalSeparator, const QString& sql,
                             const PerformanceOptions& options, const PerformanceSink& sink);
