#pragma once
// What the item detail screens read for one item of the signed-in company and its
// default unit: the statement of each screen, and the row logic a screen applies to
// each record (which records show, the texts of dates, uses and flags, the totals of
// the stock by location). Plain functions a test runs on a fixture database without a
// window.
//
// The item reaches the statements as held in the screen's item box, blank-padded and
// cut to 16 characters, inside a quoted literal with its apostrophes doubled: an item
// code that holds an apostrophe is found as it is stored.
#include "common/Decimal.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class DbConnection;

// The item as the statements compare it: blank-padded and cut to 16 characters.
QString DetailItemKey(const QString& item);

// The refusal of an item screen asked for its rows, or opened from one, without an item.
extern const QString kBlankItemMessage;  // "Código de Item inválido. Não pode estar em branco"

// "YYYYMMDD" as "DD/MM/YYYY"; a text of another length comes back as it is.
QString ShownStoredDate(QStringView yyyymmdd);

// The open instalments of the open purchase orders that deliver the item, ordered by
// expected date and order: TIPO_OC, OC, DATA_NEC, DATA_PREV, SALDO (the instalment's
// open quantity in stock units: ordered less received, times the line's purchase-to-stock
// factor), TIPO_FORN, FORN, NOMEFORN, APLICACAO. An order or instalment with a closing
// date, and an instalment received in full, are left out.
QString PurchaseOrderDeliveriesSql(const QString& company, const QString& unit, const QString& item);
// "F 00123 - ACME": the partner's type, a blank, its code, " - " and its short name,
// trimmed.
QString PartnerText(QStringView type, QStringView code, QStringView shortName);

// The item's stock per location of the unit, every location where it has a stock row,
// ordered by location: LOCALIZACAO, GENERICO, BLOQCONSUMO, BLOQMRP, STATUS, DESCRICAO
// and QTDESTOQUE (the sum of its stock rows there).
QString StockByLocationSql(const QString& company, const QString& unit, const QString& item);

// The use of a location by its code: "S" "Geral", "E" "Expedição", "P" "Produção",
// any other "Indefinido".
QString LocationUse(QStringView code);
// "Bloqueado" for a location blocked for consumption ("S"), else empty.
QString LocationBlock(QStringView code);
// "S" for an active location ("A"), else "N".
QString LocationActive(QStringView status);

// The four totals of the stock by location. A location that is both inactive and
// blocked counts in both of those totals, but is taken off the available stock once.
struct LocationTotals {
    Decimal stock;        // every location
    Decimal inactive;     // locations not active
    Decimal blocked;      // locations blocked for consumption
    Decimal shipping;     // shipping locations ("E")
    Decimal unavailable;  // locations inactive or blocked, each once

    void add(const Decimal& quantity, QStringView use, QStringView block, QStringView status);
    // "Disponível": the stock less that of the locations inactive or blocked.
    Decimal available() const { return stock - unavailable; }
};

// The quantities of the deliveries and the allocations as their rows show them and
// their totals add them: the statement's value rounded to three places, so that a total
// is the sum of the figures the user reads above it. A row shows only when its open
// balance so rounded is above zero: an open quantity times a factor of zero or less
// brings nothing.
Decimal ShownQuantity(const Decimal& read);
bool OpenBalanceShows(const Decimal& shownBalance);
// "###,##0.000": a total under a delivery or allocation grid.
QString DetailTotalText(const Decimal& total);

// "Saldo" under the purchase-order and sales-order deliveries: the balances of the rows
// shown.
struct OpenBalanceTotal {
    Decimal balance;
    void add(const Decimal& shownBalance) { balance += shownBalance; }
};

// The three totals under the allocations: the requested, issued and open quantities of
// the rows shown.
struct AllocationTotals {
    Decimal requested;
    Decimal issued;
    Decimal balance;
    void add(const Decimal& shownRequested, const Decimal& shownIssued, const Decimal& shownBalance);
};
// The texts of the three totals, in that order.
QStringList AllocationTotalsCells(const AllocationTotals& totals);

// The allocation lines of the item to production orders, summed per order, list and
// line, whatever the state of the order, ordered by the order's start date, order,
// list and line: NUM_OP, LISTA, LINHA, APLICACAO, DATA_INI, DATA_EFET, ITEMOP (the item
// the order makes), ITEMDESCRICAO, QTD_REQ, QTD_ATEN and SALDO (requested less issued).
QString ItemAllocationsSql(const QString& company, const QString& unit, const QString& item);

// The open instalments of the sales orders that will consume the item, of a status the
// virtual stock takes into account ("ESTQV" in the planning permissions) and neither
// closed "E" nor cancelled "C", ordered by expected date and order: PEDIDO, DATA_PREV,
// DATA_CONTR, SALDO (ordered less delivered), TIPO_CLI, CLIENTE, NOMECLIENTE, APLICACAO,
// LINHA, PARCELA.
QString SalesOrderDeliveriesSql(const QString& company, const QString& unit, const QString& item);

// ---- The rows each screen shows, read by the engine ----
// Each read runs its statement for `item` (as DetailItemKey gives it) and hands the
// rows its screen shows, in the statement's order, to `row`; true when any row came.
// The rows with an open balance (ShownQuantity, OpenBalanceShows) are the only ones
// of the deliveries and the allocations.

// An open instalment of a purchase order: type, order and application trimmed, the
// dates as stored, the partner as PartnerText gives it, the balance as shown.
struct PurchaseDeliveryRow {
    QString orderType, order, expected, need, partner, application;
    Decimal balance;
};
bool ReadPurchaseOrderDeliveries(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                                 const std::function<void(const PurchaseDeliveryRow&)>& row);

// An open instalment of a sales order: the order and application without trailing
// blanks, the dates, line and instalment as stored, the customer "type code - name"
// without trailing blanks, the balance as shown.
struct SalesDeliveryRow {
    QString order, expected, contractual, customer, application, line, instalment;
    Decimal balance;
};
bool ReadSalesOrderDeliveries(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                              const std::function<void(const SalesDeliveryRow&)>& row);

// An allocation: order, list, line, application, the item made and its description
// trimmed, the dates as stored, the quantities as shown.
struct AllocationRow {
    QString order, list, line, application, start, effective, itemMade, itemDescription;
    Decimal requested, issued, balance;
};
bool ReadItemAllocations(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                         const std::function<void(const AllocationRow&)>& row);

// The stock of a location: its code as stored, the codes of its use, block and status,
// its description without trailing blanks, the quantity at three places. Every location
// shows.
struct LocationStockRow {
    QString location, use, block, status, description;
    Decimal quantity;
};
bool ReadStockByLocation(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                         const std::function<void(const LocationStockRow&)>& row);

// Whether a double click on a detail grid's row acts: a row below the titles whose
// first column, trimmed, is neither empty nor "Total Geral" nor "Sem movimento", and
// whose second column, trimmed, is not empty.
bool DetailRowSelectable(QStringView first, QStringView second);
