#pragma once
// Closing one open contractual-date change request (a REGALTOC row) of a purchase-order
// instalment: what the closing dialog reads of the request, its order, instalment,
// item and supplier; the closing itself, with the new date applied to the instalment
// and a new order revision ("&Sim") or the request alone ("&Não"); and the notices the
// closing queues afterwards to the planner, the buyer and the supplier.
//
// The closing writes what it read: the request is concluded only while it is still
// open with the dates the dialog loaded, the instalment only while it is open (its
// contractual date only while nothing of it is received or accepted, as the database
// holds it at that moment) and the order only while it is open with the revision read.
// A closing that finds any of them changed writes nothing.
#include "common/Decimal.h"
#include "mail/OutgoingMail.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// The load's messages.
extern const QString kClosingInvalidOrder;        // "Ordem de Compra inválida. Não pode estar em branco"
extern const QString kClosingOrderMissing;        // "OC não cadastrada. Verifique e corrija"
extern const QString kClosingInstalmentMissing;   // "Parcela da OC não cadastrada. Verifique e corrija"
extern const QString kClosingRequestMissing;      // "Solicitação para OC não cadastrada ou encerrada. ..."
extern const QString kClosingRequestConcluded;    // "Solicitação concluída."
extern const QString kClosingOrderClosed;         // "OC encerrada. Solicitação só permitira encerramento"
extern const QString kClosingInstalmentClosed;    // "Parcela da OC encerrada. Solicitação só permitira ..."
// A dialect without a date-time literal cannot write the conclusion.
extern const QString kClosingNotSupported;
// "&Email" with a supplier that has no purchasing address.
extern const QString kClosingSupplierWithoutAddress;

// The request's instalment as the list hands it: type, order, line and instalment cut
// or blank-padded to 1, 10, 2 and 2; the contractual date before the change as the
// list's "YYYYMMDD".
struct ClosingKey {
    QString company, unit, orderType, order, line, instalment, previousDate;
};
ClosingKey MakeClosingKey(const QString& company, const QString& unit, const QString& orderType,
                          const QString& order, const QString& line, const QString& instalment,
                          const QString& previousDate);

// What the load found.
struct ClosingLoad {
    enum Stop { InvalidKey, RequestMissing, Concluded, Open };
    Stop stop = InvalidKey;
    // Exclamation boxes, in the order the load meets them.
    QStringList messages;
    // The reload stays pending after a load that ended on a message.
    bool reloadPending = false;

    // Order header; closing dates "00000000" (open) until read.
    bool orderFound = false;
    QString issueDate;         // "YYYYMMDD", empty until read
    QString supplierType, supplierCode;
    QString supplierText;      // type and code, "-", short name; empty when not found
    QString orderClosing = QStringLiteral("00000000");
    // Instalment, read only for an open order.
    bool instalmentRead = false;
    QString instalmentClosing = QStringLiteral("00000000");
    Decimal ordered, received, accepted;
    QString item, description;  // right-trimmed; empty when not found
    // The request, newest registration first.
    QString newDate;       // DataContAtu "YYYYMMDD"
    QString planner, buyer;
    QString observation;   // right-trimmed
    bool concluded = false;
    // Open request: the buttons by the closing dates found, and where the focus goes.
    bool yesEnabled = false;
    bool noEnabled = false;
    bool focusNo = false;
};
// Reads the request in the dialog's order of steps. Errors reach the caller.
ClosingLoad LoadClosingRequest(DbConnection& db, const ClosingKey& key);

// The signed-in user's name and address (registration blank-padded to 15); no row: none.
struct ClosingUser {
    QString name, address;
};
std::optional<ClosingUser> ReadClosingUser(DbConnection& db, const QString& registration);

// The order and instalment as "&Sim" and "&Email" read them again.
struct ClosingOrderState {
    QString revision, orderClosing, instalmentClosing, supplierType, supplierCode;
};
std::optional<ClosingOrderState> ReadClosingOrderState(DbConnection& db, const ClosingKey& key);
// The refusal of "&Sim" for that state (exclamation, no box named): missing, order
// closed, instalment closed; empty when the order may change.
Notice ClosingOrderRefusal(const std::optional<ClosingOrderState>& state);

// The supplier purchasing addresses: the non-blank addresses of its "ORDEM-COMPRA…"
// rows, in identification order, right-trimmed and joined by ";".
QString ReadSupplierPurchasingAddresses(DbConnection& db, const QString& type, const QString& code);

// The closing of "&Sim" (changeOrder) or "&Não".
struct ClosingWrite {
    ClosingKey key;
    QString loadedNewDate;  // the request's DataContAtu as loaded
    bool changeOrder = false;
    QDate newDate;          // "&Sim": the date the order takes
    QString revision;       // "&Sim": the revision read
    QString observation;    // apostrophes already blanks, 1000 characters
    QString user;
    QDateTime now;
};
enum class ClosingResult { Closed, RequestGone, Locked };
// One transaction: "&Sim" updates the instalment, the order and the request, "&Não"
// the request alone. A request no longer open with the loaded dates rolls everything
// back (RequestGone); an instalment or order that no longer matches, or rows another
// user holds, roll it back as Locked. Other errors reach the caller.
ClosingResult WriteClosing(DbConnection& db, const QString& dialect, const ClosingWrite& write);

// The notices.
struct ClosingNotice {
    QString orderType, order, line, instalment;
    QString supplierText;
    QString item, description;
    std::optional<Decimal> ordered;  // none when the load did not read it: the line shows no number
    QString previousDate;            // "DDMMYYYY"
    QString newDate;                 // "DDMMYYYY"
    QString user, userName;
    QString observation;
};
// LF after every line, cut at 2000 characters.
QString ClosingNoticeBody(const ClosingNotice& n);
// Blank-padded or cut to 80.
QString ClosingNoticeSubject(const QString& order, bool changed);

// Whether "&Sim" queues notices at all: a recipient list of more than one character.
bool ClosingNoticesWanted(const QString& plannerAddress, const QString& buyerAddress, const QString& supplierAddresses);

struct NoticeRecipient {
    QString to, toName;
};
// How one notice goes into its transaction (the outgoing-mail insert).
using NoticeWriter = std::function<void(DbTransaction&, const OutgoingMail&)>;
// Queues the notices in order, each in its own transaction, from the user's address;
// blank recipients are skipped, and a list longer than its column is refused with
// kMailListTooLong while the others go. A lock gives the lock message and skips the
// rest; another error gives the error box and the closing of the main window.
Notice QueueClosingNotices(DbConnection& db, const ClosingUser& user, const QString& subject, const QString& body,
                           const QList<NoticeRecipient>& recipients, const QString& dialect,
                           const NoticeWriter& write = {});
