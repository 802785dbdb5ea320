#pragma once
// The projected stock of the items that have open sales-order instalments, grouped by
// each item's sales family: the statement with its order, family, item, expected-date
// and application ranges and its balance selection, the choosers of its filters, and
// the checks of its typed values. Plain functions a test runs on a fixture database
// without a window.
//
// An item qualifies through its instalments only: one of them must be open (some
// quantity left to deliver, not cancelled "C" nor closed "E", and of a status the
// planning function "SPEDV" takes into account) and lie in the ranges. Its projected
// stock is then shown on every date the view holds, whatever the expected dates.
#include "virtualstock/ProjectedStock.h"
#include "virtualstock/ProjectedStockLines.h"

#include <QString>

struct SalesFamilyFilters {
    QString orderFrom, orderTo;              // zero-filled to 10
    QString familyFrom, familyTo;            // padded to 10
    QString itemFrom, itemTo;                // padded to 16
    QString expectedFrom, expectedTo;        // "DDMMYYYY", or empty for no bound
    QString applicationFrom, applicationTo;  // padded to 15
    bool negative = true;                    // "Negativo"
    bool positive = true;                    // "Positivo"
};

// The row set of the analysis, ordered by sales family, item and date; the family's
// short name comes as DESCRFAM.
QString SalesFamilyProjectedStockSql(const QString& company, const QString& unit, const SalesFamilyFilters& filters,
                                     const QString& dialect);
// The name of the family-description column of that row set.
extern const QString kSalesFamilyDescriptionColumn;  // "DESCRFAM"
// The analysis line by line (ProjectedStockLines.h).
bool ReadSalesFamilyProjectedStock(DbConnection& db, const QString& company, const QString& unit,
                                   const SalesFamilyFilters& filters, const QString& dialect,
                                   const ProjectedLineSink& line);

// The F2 choosers. Orders and applications take the statuses of the virtual stock
// ("ESTQV"), highest code first; families are those of items with projected stock.
QString SalesOrderChooserSql(const QString& company, const QString& unit);
QString SalesApplicationChooserSql(const QString& company, const QString& unit);
QString SalesFamilyChooserSql(const QString& company, const QString& unit);

// An order number as the instalments hold it: cleared of apostrophes and zero-filled
// on the left to 10 ("123" → "0000000123", blank → "0000000000").
QString ZeroFilledOrder(const QString& typed);

// An expected-date box: its digits ("DDMMYYYY", or "DDMMYY" taking its century) as
// "DDMMYYYY"; a blank box passes as no date.
FilterCheck CheckExpectedDate(const QString& digits);

extern const QString kExpectedDateFormat;  // "Data inválida, formato incorreto"
extern const QString kExpectedDateOrder;   // "Data final deve ser maior ou igual a data inicial"
extern const QString kSalesBalanceNone;    // "Pelo menos uma opção de saldo deverá ser selecionada. ..."
