#pragma once
// What the open-requisitions screen shows of one item on request: its open requisition
// instalments not yet taken by an order line, and each supplier's last quotation with
// the additional values the catalogue describes. The item code enters the statements
// as given, its apostrophes doubled, so a code that holds one still finds its rows.
#include "common/Decimal.h"

#include <QHash>
#include <QString>
#include <array>
#include <functional>

class DbConnection;
class DbReader;

// The open instalments of the item's requisitions in the company's unit that no
// purchase-order line names: RC, PARCELA, DATA_NEC, QNT_REQ, QNT_ATENDIDA, UM,
// DATA_EFET, APLICACAO, in the order the server gives them.
QString ItemOpenInstalmentsSql(const QString& company, const QString& unit, const QString& item);

// One open instalment as its statement gives it: texts with their blanks, dates as
// stored ("YYYYMMDD"; an effective date of blanks or "00000000" is none).
struct ItemOpenInstalmentRow {
    QString requisition, instalment, needed;
    Decimal requested, attended;
    QString unitOfMeasure, effective, application;
};
// The row the reader stands on. The texts are written over those `row` holds, so a walk
// that keeps one row allocates nothing per row for them.
void ReadItemOpenInstalmentRow(const DbReader& reader, ItemOpenInstalmentRow& row);
// The instalments (ItemOpenInstalmentsSql) as they come, each read into one row kept
// from record to record. True when any came.
bool ReadItemOpenInstalments(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                             const std::function<void(const ItemOpenInstalmentRow&)>& row);

// The instalments' grid: 8 columns shown, then the sort keys of the dates and quantities.
namespace OpenInstalmentCol {
constexpr int Requisition = 0, Instalment = 1, Needed = 2, Requested = 3, Attended = 4, UnitOfMeasure = 5,
              Effective = 6, Application = 7;
constexpr int Shown = 8;
constexpr int NeededKey = 8, RequestedKey = 9, AttendedKey = 10, EffectiveKey = 11;
constexpr int Count = 12;
}  // namespace OpenInstalmentCol

// The cells of a row, all columns: codes as read; the dates "DD/MM/YYYY" (a stored value
// shorter than 8 as it stands), no effective date ten blanks; the quantities
// "###,###,##0.000"; the keys the stored dates ("00000000" for no effective date) and
// the plain quantities ("########0.000"). The strings of `cells` are written over.
void ItemOpenInstalmentCells(const ItemOpenInstalmentRow& row, QString (&cells)[OpenInstalmentCol::Count]);

// "Saldo" under the instalments: what each instalment still asks for, requested less
// attended, as read.
struct ItemOpenInstalmentsTotal {
    Decimal balance;
    void add(const ItemOpenInstalmentRow& row) { balance += row.requested - row.attended; }
};
// "###,##0.000".
QString ItemOpenInstalmentsTotalText(const ItemOpenInstalmentsTotal& total);

// The item-per-supplier records of the item, newest quotation first: TFORNECEDOR,
// FORNECEDOR, NOMEFORN, DT_ULT_COTA, PZ_ULT_ENTR, QUANTIDADE, MOED_ULT_COT,
// VLR_ULT_COTA, COND_PAG, ITEM_FORN, VALOR_01 ... VALOR_10.
QString ItemQuotationsSql(const QString& company, const QString& unit, const QString& item);
// One quotation as its statement gives it: texts with their blanks, the date as stored,
// the numbers exactly.
struct ItemQuotationRow {
    QString supplierType, supplier, supplierName, quoted, currency, paymentTerm, supplierItem;
    Decimal lead, quantity, value;
    std::array<Decimal, 10> additional;  // VALOR_01 ... VALOR_10
};
// The quotations as they come. True when any came.
bool ReadItemQuotations(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                        const std::function<void(const ItemQuotationRow&)>& row);

// The unit of measure of the requisition of the item whose quotation from each
// supplier came back last, for every supplier at once: type + code → unit.
QString QuotationUnitsSql(const QString& company, const QString& unit, const QString& item);
QHash<QString, QString> ReadQuotationUnits(DbConnection& db, const QString& company, const QString& unit,
                                           const QString& item);

// The additional-value catalogue as the quotations use it: line n (1 to 10) titles
// the value AITFR_VALOR_nn, shown in grid column 10 + n, and adds it to the cash and
// the term price when its flag is "S". A line with a blank description, or numbered
// outside 1 to 10, gives no column and adds to neither price.
struct AdditionalValueLine {
    QString title;  // right-trimmed; empty: the line gives no column
    bool cash = false;
    bool term = false;
};
using AdditionalValueCatalogue = std::array<AdditionalValueLine, 10>;
QString AdditionalValueCatalogueSql();
AdditionalValueCatalogue ReadAdditionalValueCatalogue(DbConnection& db);

struct QuotationPrices {
    Decimal cash;
    Decimal term;
};
// The quoted value plus the additional values of the lines flagged for each price.
QuotationPrices PricesOf(const Decimal& value, const std::array<Decimal, 10>& additional,
                         const AdditionalValueCatalogue& catalogue);
