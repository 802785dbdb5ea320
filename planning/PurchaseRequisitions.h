#pragma once
// Purchase requisitions of one item as the planner registers them from the projected
// stock: the item's lot rules, its open instalments, the checks a new requisition, an
// instalment, a need date and a quantity must pass, and the two saves with what they
// keep in step in the ERP: the monthly requisition counters (SUPARCEC) and, when an
// approved requisition is changed, the approver's monthly totals (SUPALIAP).
//
// An instalment is open while its requested quantity exceeds the attended one and its
// requisition has neither a purchase-order line nor a quotation. Each save is one
// transaction: a failure anywhere leaves none of its rows behind. Errors reach the
// caller as AppError.
#include "common/Decimal.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <functional>
#include <optional>

// The messages of the checks.
extern const QString kRequisitionNotRegistered;  // "Requisição de Compras não cadastrada para este código de item. ..."
extern const QString kInvalidInstalment;         // "Parcela inválida. Corrija e tente novamente."
extern const QString kInvalidQuantity;           // "Quantidade inválida. Verifique e corrija"
extern const QString kBelowEconomicLot;          // "Quantidade requisitada menor que Lote Econômico. ..."
extern const QString kNotMultiple;               // "Quantidade requisitada não é multipla do item. ..."

// The item code as the requisition tables hold it: apostrophes blanked, padded to 16.
QString RequisitionItemKey(const QString& typed);
// A typed requisition number as 10 digits ("123" gives "0000000123").
QString RequisitionNumber(const QString& typed);

// The lot rules and unit of measure of the item in the company's unit (ADMAPEST and
// ENGAITCD); none without a stock-parameter row. Lots rounded to 3 decimals, the
// lead time to a whole number of days.
struct ItemRequisitionParameters {
    Decimal economicLot;
    Decimal maximumLot;
    Decimal orderMultiple;
    int leadTime = 0;
    QString unitOfMeasure;
};
std::optional<ItemRequisitionParameters> ReadItemRequisitionParameters(DbConnection& db, const QString& decimalSeparator,
                                                                       const QString& company, const QString& unit,
                                                                       const QString& item);

// The item's open instalments, in need-date order, as RC, PARCELA, DATA_NEC, QNT_REQ,
// QNT_ATENDIDA, UM, DATA_EFET and APLICACAO.
QString OpenInstalmentsSelect(const QString& company, const QString& unit, const QString& item);
// One of them as read: the texts as stored, the quantities read with the database's
// decimal separator.
struct OpenInstalmentRow {
    QString requisition, instalment, need, unitOfMeasure, approved, application;
    Decimal requested, attended;
};
bool ReadOpenInstalments(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                         const QString& decimalSeparator, const std::function<void(const OpenInstalmentRow&)>& row);
// The numbers of the item's open requisitions, as Codigo and Nome, for the chooser.
QString OpenRequisitionsChooserSelect(const QString& company, const QString& unit, const QString& item);

// Whether the requisition is the item's and open to changes (no purchase-order line, no
// quotation); its instalments' open quantities are not looked at.
bool IsRequisitionOpen(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                       const QString& number);

// What a new requisition takes from the item, the unit's requisition defaults and the
// user's department; the closing date of the unit's application when it is closed.
struct NewRequisitionData {
    QString revision;
    QString documentStatus;
    QString buyer;
    QString destination;
    QString account;
    QString fiscalClass;
    QString application;
    QString requester;
    QString closingDate;  // "YYYYMMDD" as stored, empty while the application is open
};
// The checks a new requisition of the item must pass, in order; the first that fails
// gives its refusal (an empty notice: every check passed).
struct NewRequisitionCheck {
    Notice notice;
    NewRequisitionData data;
};
NewRequisitionCheck CheckNewRequisition(DbConnection& db, const QString& company, const QString& unit,
                                        const QString& item, const QString& user);

// "3" gives "03"; anything but 01 to 99 gives none.
std::optional<QString> InstalmentNumber(const QString& typed);

// An open instalment of the item's requisition.
struct OpenInstalment {
    QString needDate;  // "YYYYMMDD"
    Decimal requested;
    Decimal attended;
    bool effective = false;  // its requisition is approved
};
std::optional<OpenInstalment> ReadOpenInstalment(DbConnection& db, const QString& decimalSeparator,
                                                 const QString& company, const QString& unit, const QString& item,
                                                 const QString& number, const QString& instalment);
// Whether the instalment exists at all, open or not.
bool InstalmentExists(DbConnection& db, const QString& company, const QString& unit, const QString& number,
                      const QString& instalment);

// The need date's check: `typed` is the eight digits DDMMYYYY (blank when nothing was
// typed), `today` the server's date "YYYYMMDD", `nextWorkingDay` the first working day
// of the administrative calendar from a date "YYYYMMDD" on, `closingDate` the closing
// date of a new requisition's application. The refusal has the exclamation icon and
// names no field; an empty notice passes.
Notice NeedDateRefusal(const QString& typed, const QString& today,
                        const std::function<QString(const QString&)>& nextWorkingDay, const QString& closingDate);

// The quantity's check: a number rounded to 3 decimals above zero and above the
// quantity already attended, below 100000000; or the refusal kInvalidQuantity
// (exclamation; the checked box keeps the focus, so the notice names none).
Outcome<Decimal> CheckRequestedQuantity(const QString& typed, const Decimal& attended,
                                        const QString& decimalSeparator);
// The two warnings that follow a valid quantity, in order, each with the exclamation
// icon: below the economic lot (kBelowEconomicLot), not a multiple of the order
// multiple (kNotMultiple; never without an order multiple). Empty when neither holds.
Notice RequestedQuantityWarnings(const Decimal& quantity, const Decimal& economicLot, const Decimal& orderMultiple);

// A failure of the monthly counters or the approver's totals during a save. The save is
// rolled back whole like any other failure, but this one is bookkeeping: the screen shows
// the error box and stays, and the program goes on.
class RequisitionCountersError : public AppError {
public:
    explicit RequisitionCountersError(const AppError& e) : AppError(e) {}
};

// A new instalment: of a new requisition (no header yet; the header is inserted and
// the sequence advanced to its number) or of an open one (its instalment count goes
// up by one). The month's issued counter gains one. The requisition's header is taken
// first: two users adding instalments to one requisition at once each count the
// other's, the second waiting for the first (or meeting the lock). Refused with its
// message, nothing written, when the requisition is no longer open to the item; a
// requisition or an instalment another user stored meanwhile is refused by its key.
struct NewInstalment {
    QString company;
    QString unit;
    QString user;
    QString item;        // padded to 16
    QString number;      // 10 digits
    QString instalment;  // 2 digits
    QString needDate;    // "YYYYMMDD"
    Decimal quantity;
    QString today;  // "YYYYMMDD"
    QString unitOfMeasure;
    NewRequisitionData data;
};
Notice SaveNewInstalment(DbConnection& db, const QString& decimalSeparator, const NewInstalment& entry);

// A change of an open instalment's need date and quantity. Refused with its message
// (nothing written) when the instalment is no longer open, also when it stopped being
// so, or was moved or approved, between its reading and its write. An approved requisition
// moves one from the previous month's issued counter to the new month's open one,
// lowers its approver's totals of the previous month and loses its approval; an
// unapproved one moved to another month moves one open counter.
struct InstalmentChange {
    QString company;
    QString unit;
    QString item;
    QString number;
    QString instalment;
    QString needDate;
    Decimal quantity;
};
Notice SaveInstalmentChange(DbConnection& db, const QString& decimalSeparator, const InstalmentChange& change);

// The amount each approval total loses when a requisition of the item, approved for
// `quantity`, is changed: the item's unit cost in each value set (the set's stock value
// over the stock in active locations) times that quantity. Zero without a value row or
// without stock.
struct ApprovalAmounts {
    Decimal set[3];
};
ApprovalAmounts ApprovalAmountsOf(DbConnection& db, const QString& decimalSeparator, const QString& company,
                                  const QString& unit, const QString& item, const Decimal& quantity);
