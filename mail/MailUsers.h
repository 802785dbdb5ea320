#pragma once
// The users of the ERP's user table GRLAMATR as the mail screens see them: the sender
// of a message (the signed-in user's name and address) and the address book (every
// user with an address). An address of blanks means the user has none.
#include "platform/Notice.h"

#include <QString>
#include <functional>

class DbConnection;

class DbConnection;

extern const QString kSenderNotRegistered;  // "Usuário não esta cadastrado no sistema."
extern const QString kSenderWithoutAddress; // "Usuário não possui e-mail cadastrado no sistema."

struct MailSender {
    bool registered = false;
    QString name;     // AMATR_NOME without trailing blanks, padded or cut to 40
    QString address;  // AMATR_EMAIL as read
    // Registered with an address that is not blank.
    bool canSend() const { return registered && !address.trimmed().isEmpty(); }
};

// The user's row (registration blank-padded to 15). No row: not registered, with the
// exclamation box kSenderNotRegistered; a row whose address is blank: the exclamation
// box kSenderWithoutAddress; a read error: the error box and the closing of the main
// window.
Outcome<MailSender> ReadMailSender(DbConnection& db, const QString& registration);

// Every user with an address, name and address as read, in the order the database
// gives them.
QString AddressBookSql();
// One of them: the name as read, the address without the blanks that pad its column.
struct AddressBookEntry {
    QString name, address;
};
bool ReadAddressBook(DbConnection& db, const std::function<void(const AddressBookEntry&)>& entry);
