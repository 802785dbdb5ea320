#pragma once
// One supplier's late instalment in detail: the supplier's master data shown in one
// line each, its purchasing addresses, the statement of all its late instalments within
// a days band, the check of a new expected date, the change of that date (a new order
// revision with its approval reset), and the late-delivery notice of one instalment.
#include "common/Decimal.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A stored "YYYYMMDD" as "DD/MM/YYYY", or "00/00/0000" when it names no valid date.
QString StoredDateShown(const QString& yyyymmdd);
// A stored "YYYYMMDD" that names a valid date.
bool IsStoredDate(const QString& yyyymmdd);

// The supplier's address in one line: street, number zero-filled to 5, complement,
// district, city, postal code as "NNNNN-NNN" (zero-filled to 8 first), state, country.
struct SupplierAddress {
    QString street, number, complement, district, city, postalCode, state, country;
};
QString SupplierAddressLine(const SupplierAddress& a);

// The purchasing addresses of a supplier (its SUPAMAIL rows identified "ORDEM-COMPRA…"),
// in identification order.
QString PurchasingAddressesSql(const QString& type, const QString& code);
// The non-blank addresses right-trimmed and joined by ";".
QString JoinAddresses(const QStringList& addresses);

// The supplier's open instalments late within the band, most days late first:
// TIPOOC, OC, COD_ITEM, DESCITEM, UNIDMED, PARCELA, CONTRATUAL, PREVISTA, ATRASO,
// QTDENC, QTDACEITA, NECESSIDADE, COMPRADOR, DESCCOMPRADOR, LINHAOC.
QString SupplierLateInstalmentsSql(const QString& dialect, const QString& company, const QString& unit,
                                   const QString& today, const QString& supplierType, const QString& supplierCode,
                                   qint64 daysMin, qint64 daysMax);

// What the detail reads for one instalment: the keys as the screen holds them (each cut
// or blank-padded to its box), the item padded to 16.
struct LateInstalmentDetailKey {
    QString company, unit;
    QString supplierType, supplierCode;
    QString orderType, order, line, instalment;
    QString item;
};

// The supplier's master data, each value as the screen shows it.
struct SupplierDetailShown {
    QString legalName, shortName;
    QString address;                  // SupplierAddressLine
    QString taxNumber;                // the CPF of a person ("F"), else the CNPJ, formatted
    QString stateRegistration, municipalRegistration;
    QString registered, updated;      // StoredDateShown
    QString status;                   // "AT - " and the status's description
    QString contacts[3], phones[3], telexes[3], faxes[2];
    QString addresses;                // the purchasing addresses, JoinAddresses
    // The supplier's purchasing terms at the unit, when it has them: the carrier, the
    // transport and delivery terms each as its code, "-" and its short name when
    // registered (the carrier's code after its type), and the date of their update.
    struct Terms {
        QString carrier, transport, delivery, updated;
    };
    std::optional<Terms> terms;
};

// The order's header as shown: its buyer, its issue date, the item "code-description".
struct OrderShown {
    QString buyer;
    QString issued;     // StoredDateShown
    QString issueDate;  // the stored "YYYYMMDD" when it names a date, else ""
    QString product;
};

// The instalment as shown: its dates and quantities ("###,###,##0.000").
struct InstalmentShown {
    QString need, contractual, expected;
    QString expectedDate;  // the stored "YYYYMMDD", or "00/00/0000" when it names no date
    QString ordered, received, accepted;
};

// Each part is missing when its row is: the screen then keeps what it showed.
struct LateInstalmentDetail {
    std::optional<SupplierDetailShown> supplier;
    std::optional<OrderShown> order;
    std::optional<InstalmentShown> instalment;
    Notice notice;  // what the status lookup asked to show
};
// The supplier (with its addresses and terms), the order and the instalment, in that
// order, through `db`. Read errors reach the caller.
LateInstalmentDetail ReadLateInstalmentDetail(DbConnection& db, const LateInstalmentDetailKey& key);

// One row of SupplierLateInstalmentsSql.
struct SupplierLateInstalment {
    QString orderType, order, item, description, unitOfMeasure, instalment;
    QString need, contractual, expected;  // stored "YYYYMMDD"
    Decimal daysLate, ordered, accepted;
    QString buyer, buyerName, line;
};
SupplierLateInstalment ReadSupplierLateInstalment(const DbReader& reader);

// The detail's grid: 14 columns shown, then the sort keys and the line.
namespace DetailCol {
constexpr int OrderType = 0, Order = 1, Item = 2, Description = 3, UnitOfMeasure = 4, Instalment = 5, Need = 6,
              Contractual = 7, Expected = 8, DaysLate = 9, Ordered = 10, Accepted = 11, Buyer = 12, BuyerName = 13;
constexpr int Shown = 14;
constexpr int NeedKey = 14, ContractualKey = 15, ExpectedKey = 16, DaysLateKey = 17, OrderedKey = 18,
              AcceptedKey = 19;
constexpr int Line = 20;
constexpr int Count = 21;
}  // namespace DetailCol
// A row's cells, all columns: the dates "DD/MM/YYYY" (a stored value shorter than 8 as
// it stands), the days "###,###,##0" and quantities "###,###,##0.000"; the keys the
// stored dates and the plain numbers.
QStringList SupplierLateInstalmentCells(const SupplierLateInstalment& row);
// The supplier's late instalments (SupplierLateInstalmentsSql) as their cells, as they
// come. True when any came.
bool ReadSupplierLateInstalments(DbConnection& db, const QString& dialect, const QString& company,
                                 const QString& unit, const QString& today, const QString& supplierType,
                                 const QString& supplierCode, qint64 daysMin, qint64 daysMax,
                                 const std::function<void(const QStringList& cells)>& row);

// The signed-in user as the sender of the notices: name and address, as stored.
struct NoticeSender {
    QString name, email;
};
std::optional<NoticeSender> ReadNoticeSender(DbConnection& db, const QString& user);

// The messages of the new-date check, in the order it gives them.
extern const QString kNewDateInvalid;       // "Data inválida. Corrija e tente novamente."
extern const QString kNewDateSameAsExpected;
extern const QString kNewDateNotAfterToday;
extern const QString kNewDateNotAfterIssue;
extern const QString kNewDateNotWorkingDay;

// What the check made of the typed text: the date, valid once the text read as one,
// and the refusal (its message with the exclamation icon; the box keeps the focus).
// `typed` is what the masked box holds without its literals ("DDMMYYYY" or "DDMMYY");
// `expected` and `issue` the stored "YYYYMMDD" values (a value that names no date skips
// its own comparison); `workingDay` is asked last.
Outcome<QDate> CheckNewExpectedDate(const QString& typed, const QString& expected, const QString& issue,
                                    const QDate& today, const std::function<bool(const QDate&)>& workingDay);

// The revision after `revision`: its leading number plus one (a blank or non-numeric
// one counts as 0), as two digits, "99" giving "00".
QString NextRevision(const QString& revision);

struct InstalmentKey {
    QString company, unit, orderType, order, line, instalment;
};

struct ExpectedDateChange {
    enum Result { Changed, Missing, OrderClosed, InstalmentClosed, Locked };
    Result result = Missing;
    QString supplierType;
    QString supplierCode;
    QString revision;  // the new one
};
extern const QString kOrderOrInstalmentMissing;  // "OC ou parcela não cadastradas. ..."
extern const QString kOrderClosed;               // "OC encerrada. ..."
extern const QString kInstalmentClosed;          // "Parcela encerrada. ..."

// In one transaction: the order and instalment read, refused when missing or closed;
// the instalment's expected date set (the contractual one stays) and the order's
// revision raised with the reviser, the revision date and the approval reset. Each
// update is conditioned on what was read and must change one row; otherwise (another
// user changed the order meanwhile) nothing is written and the result is Locked, as it
// is when another user holds the rows. Other errors reach the caller.
ExpectedDateChange ChangeExpectedDate(DbConnection& db, const InstalmentKey& key, const QDate& newDate,
                                      const QString& user, const QDateTime& now);

// One grid row of a late-delivery notice, as the grid holds its cells.
struct LateNoticeRow {
    QString orderType, order, item, description, instalment, contractual, daysLate, ordered, accepted, line;
};
QString LateNoticeSubject(const LateNoticeRow& row);
// Lines separated by LF only; the open quantity is ordered less accepted, both read in
// the workstation's form.
QString LateNoticeBody(const LateNoticeRow& row);
// Queues the notice of one row (LateNoticeSubject, LateNoticeBody) from the user's
// address and name (their trailing blanks cut) to `to`, in a transaction of its own.
// Errors reach the caller, nothing queued.
void QueueLateNotice(DbConnection& db, const LateNoticeRow& row, const QString& senderAddress,
                     const QString& senderName, const QString& to, const QString& dialect);

extern const QString kNoticeNoAddresses;         // both blank
extern const QString kNoticeNoUserAddress;
extern const QString kNoticeNoSupplierAddress;
