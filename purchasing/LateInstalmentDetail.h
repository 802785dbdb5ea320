#pragma once
// One supplier's late instalment in detail: the supplier's master data shown in one
// line each, its purchasing addresses, the statement of all its late instalments within
// a days band, the check of a new expected date, the change of that date (a new order
// revision with its approval reset), and the late-delivery notice of one instalment.
#include "platform/DbSession.h"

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

// The messages of the new-date check, in the order it gives them.
extern const QString kNewDateInvalid;       // "Data inválida. Corrija e tente novamente."
extern const QString kNewDateSameAsExpected;
extern const QString kNewDateNotAfterToday;
extern const QString kNewDateNotAfterIssue;
extern const QString kNewDateNotWorkingDay;

// What the check made of the typed text.
struct NewDateCheck {
    QDate date;       // valid once the text read as a date
    QString message;  // empty when the date passed
    bool ok() const { return message.isEmpty(); }
};
// `typed` is what the masked box holds without its literals ("DDMMYYYY" or "DDMMYY");
// `expected` and `issue` the stored "YYYYMMDD" values (a value that names no date skips
// its own comparison); `workingDay` is asked last.
NewDateCheck CheckNewExpectedDate(const QString& typed, const QString& expected, const QString& issue,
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

extern const QString kNoticeNoAddresses;         // both blank
extern const QString kNoticeNoUserAddress;
extern const QString kNoticeNoSupplierAddress;
