/*
 * Reads the user table GRLAMATR for the mail screens: one row by registration for the sender, and
 * the rows with an address for the address book. ReadMailSender reports trouble through the notice
 * beside its value, while ReadAddressBook passes its entries to a callback.
 */
#include "mail/MailUsers.h"

#include "common/CodeLookups.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "mail/OutgoingMail.h"
#include "platform/RowWalk.h"

const QString kSenderNotRegistered = QStringLiteral("Usuário não esta cadastrado no sistema.");
const QString kSenderWithoutAddress = QStringLiteral("Usuário não possui e-mail cadastrado no sistema.");

Outcome<MailSender> ReadMailSender(DbConnection& db, const QString& registration)
{
    Outcome<MailSender> out;
    try {
        DbReader r =
            db.read(QStringLiteral("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                                   SqlQuoted(KeyText(registration, 15)) + QStringLiteral(" ORDER BY AMATR_MATRICULA "));
        if (r.eof()) {
            out.notice << BoxMessage{kSenderNotRegistered, Mb::Exclamation};
            return out;
        }
        out.value.registered = true;
        out.value.name = PadRight(WithoutTrailingBlanks(r.text(u"AMATR_NOME")), MailWidth::FromName);
        out.value.address = r.text(u"AMATR_EMAIL");
    } catch (const AppError& e) {
        // This error ends the read without a box and leaves the main window open, unlike the other
        // errors below.
        if (e.number() == ErrNo::NoCurrentRecord)
            return out;
        out.notice << ErrorMessage(e);
        out.notice.closeMainWindow = true;
        return out;
    }
    // The name and the registered mark stay in the result; canSend() is what turns false.
    if (out.value.address.trimmed().isEmpty())
        out.notice << BoxMessage{kSenderWithoutAddress, Mb::Exclamation};
    return out;
}

QString AddressBookSql()
{
    // The address is compared with a full column of blanks. A null address drops out as well,
    // since <> is not true for null.
    return QStringLiteral(" SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR ") +
           QStringLiteral(" WHERE  AMATR_EMAIL  <> ") + SqlQuoted(QString(MailWidth::From, u' ')) + QStringLiteral(" ");
}

bool ReadAddressBook(DbConnection& db, const std::function<void(const AddressBookEntry&)>& entry)
{
    return WalkRows<AddressBookEntry>(
        db, AddressBookSql(),
        [](const DbReader& r, AddressBookEntry& e) {
            e.name = r.text(u"AMATR_NOME");
            e.address = WithoutTrailingBlanksView(r.textView(r.col(u"AMATR_EMAIL"))).toString();
        },
        entry);
}
