#pragma once
// The outgoing-mail row: the one layout of table GRLAEVML that every writer of the
// program uses. The program never sends mail itself: a message is one row, which a mail
// sender outside the program picks up while its DATAENVIO is set and its DATAEFE is
// NULL (pending), delivers with the files named in ANEXO1 and ANEXO2, and stamps with
// DATAEFE (delivered). The program inserts rows and reads them; it never changes one.
//
// Every text column is fixed-width: the value followed by blanks and cut to the width.
// The compose windows refuse an address list or a path that would not fit instead of
// letting it be cut (CheckMessage); the other writers refuse a list that does not fit
// (MailTextFits, kMailListTooLong) and let the other texts be cut to their widths.
//
// Writers that queue mail as part of their own work (the purchasing notices) build an
// OutgoingMail and call InsertOutgoingMail on their open transaction, so the row commits
// or rolls back with the rest:
//
//     OutgoingMail row;
//     row.from = senderAddress;  row.fromName = senderName;
//     row.to = supplierAddresses; row.subject = ...; row.body = ...;
//     DbTransaction t(db);
//     ... the caller's own statements ...
//     InsertOutgoingMail(t, row, dialect);
//     t.commit();
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Column widths of GRLAEVML.
namespace MailWidth {
constexpr int From = 50;
constexpr int FromName = 40;
constexpr int List = 250;  // PARA, COPIA, COPIAESC
constexpr int ToName = 40;
constexpr int Subject = 80;
constexpr int Body = 2000;
constexpr int Attachment = 150;
constexpr int Document = 10;
constexpr int Number = 10;
}  // namespace MailWidth

// One row as its writer gives it; texts unpadded. Paths are given as the user sees
// them (the SYBASEANY doubling of backslashes is done on insert).
struct OutgoingMail {
    QString from;         // DE: the sender's address
    QString fromName;     // DENOME
    QString to;           // PARA: addresses separated by ";"
    QString toName;       // PARANOME
    QString bcc;          // COPIAESC
    QString cc;           // COPIA
    QString subject;      // ASSUNTO
    QString body;         // MENSAGEM: lines separated by LF
    QString attachment1;  // ANEXO1: a path between double quotes, or blank
    QString attachment2;  // ANEXO2
    QString document;     // DOCUMENTO
    QString number;       // NUMERO
};

// The columns a row may overflow, in the order the compose windows list their boxes.
enum class MailField { To, Cc, Bcc, Subject, Body, Attachment1, Attachment2, From, FromName, ToName, Document, Number };
int MailFieldWidth(MailField field);

// A text as it may enter the row: apostrophes (for typed text) and control characters
// become blanks, so no break can reach the outside sender's mail headers; the body
// keeps its line breaks, each stored as one LF (a CR LF or a lone CR becomes LF).
QString CleanMailText(MailField field, const QString& text);
// The text as its column stores it, before the padding: cleaned of control characters
// (apostrophes are kept; the literal doubles them) and, for a path on SYBASEANY, with
// every backslash doubled.
QString StoredMailText(MailField field, const QString& text, const QString& dialect);

// The first text column whose stored value (without its trailing blanks) would not fit
// its width; none when the row fits whole.
std::optional<MailField> OutgoingMailOverflow(const OutgoingMail& row, const QString& dialect);
// Whether one text fits its column as stored (without its trailing blanks).
bool MailTextFits(MailField field, const QString& text, const QString& dialect);
// The refusal of an address list that does not fit its column: an address list is
// never cut (a list cut at the width could end in part of an address, or leave an
// addressee out without a word).
extern const QString kMailListTooLong;  // "Lista de e-mails excede 250 caracteres, verifique e corrija"

// Whether the dialect has a date-time literal for DATAENVIO (SQLBASE and ACCESS
// have none: mail cannot be queued there).
bool OutgoingMailSupported(const QString& dialect);
// The message of a dialect that cannot queue mail.
extern const QString kMailNotSupported;
// The error InsertOutgoingMail raises on such a dialect.
constexpr int kMailNotSupportedError = 3251;

// The INSERT of the row queued at `queuedAt`, to the minute (seconds 00); every text
// cleaned, fixed-width and quoted with its apostrophes doubled, DATAEFE NULL. Empty
// when the dialect has no date-time literal.
QString OutgoingMailInsertSql(const OutgoingMail& row, const QDateTime& queuedAt, const QString& dialect);
// Inserts the row on the caller's open transaction, queued at the server's date and
// time. Errors reach the caller; a dialect without a date-time literal raises
// kMailNotSupportedError with kMailNotSupported.
void InsertOutgoingMail(DbTransaction& transaction, const OutgoingMail& row, const QString& dialect);

// The seven boxes of a compose window, the inputs its check names, and the column each
// fills.
enum class MailBox { To, Cc, Bcc, Subject, Body, Attachment1, Attachment2 };
MailField MailBoxColumn(MailBox box);

// The texts of a compose window's seven boxes.
struct MailTexts {
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QString body;
    QString attachment1;
    QString attachment2;

    QString& operator[](MailBox box);
    const QString& operator[](MailBox box) const;
};
// The seven boxes in the order the check looks at them.
extern const MailBox kMailBoxes[7];
// The caption of a compose window's box, as messages name it ("Para", "Assunto", ...).
QString MailBoxName(MailBox box);

// The Cc list with the sender's address added last: the trimmed list, ";" and the
// trimmed address, or the address alone when the list is blank.
QString CcWithCopyToSelf(const QString& cc, const QString& senderAddress);

// What the check of a compose window hands back beside its notice: empty when the
// message may go, else the refusal's one box, about the MailBox whose box then takes the
// focus.
struct MailPreparation {
    // The texts as the row takes them (apostrophes and control characters to blanks,
    // each padded to its width), once the check got as far as preparing them. They are
    // for the statement only: the boxes keep what the user typed, so that what is typed
    // next goes on from there instead of meeting a box already full of blanks.
    MailTexts prepared;
    // On a refusal: the boxes to empty.
    QList<MailBox> emptied;
};

// The general compose window's wording of "no address given".
extern const QString kNoRecipientGeneral;
// The compose window for a handed recipient words it shorter.
extern const QString kNoRecipientShort;

// Which lists name the recipients: any of the three (the general compose window), or
// the To list alone (the compose window for a handed recipient).
enum class RecipientRule { AnyList, ToList };

// Prepares the seven texts and checks them, in this order: a box holding a character
// the database cannot hold (TypedTextRefusal) is refused; a list or path (or the Cc
// list with the copy to self, when copyToSelf) that would not fit its column as stored
// is refused; then the texts are prepared; no recipient (AnyList: all three lists
// blank, kNoRecipientGeneral, the three emptied; ToList: the To list blank,
// kNoRecipientShort, the To list emptied; the refusal about To); the subject blank; the
// body blank; then each attachment given must name an existing regular file the user
// can read, and none of the database's own files (IsOpenDatabaseFile). Each refusal is
// about the box it names (Notice::field, a MailBox).
Outcome<MailPreparation> CheckMessage(const MailTexts& typed, const QString& senderAddress, bool copyToSelf,
                                      const QString& dialect, RecipientRule rule = RecipientRule::AnyList);

// What queueing a message came to.
struct MailQueued {
    enum Result { Queued, Locked, Refused, Failed };
    Result result = Failed;
    // The Cc list as queued (with the copy to self).
    QString cc;
    Notice notice;
};

// Queues one message of a compose window, in its own transaction: DE and DENOME the
// sender as read, the seven prepared boxes, the sender added to the Cc list when
// copyToSelf, PARANOME, DOCUMENTO and NUMERO blank. A locked table gives the lock
// message and writes nothing; a dialect without a date-time literal gives
// kMailNotSupported; a statement the session refused to send (a character it cannot
// carry) gives the error box, Refused, and the window goes on; any other error gives
// the error box and the closing of the main window.
MailQueued QueueOutgoingMail(DbConnection& db, const QString& senderAddress, const QString& senderName,
                             const MailTexts& prepared, bool copyToSelf, const QString& dialect);
