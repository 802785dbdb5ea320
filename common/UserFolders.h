#pragma once
// The last folder each user worked with, per purpose, so a screen can offer it again.
// An error the user must see comes back in the notice; screens call the forms in
// common/ui/UserFolders.h, which show it.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>

// The purposes in use.
extern const QString kFolderCteImport;         // "MOVRETXML " (CT-e XML files to import)
extern const QString kFolderFreightAttachment; // "MOVDESPFRT" (freight-document attachments)

// The folder stored for the user and purpose, backslash pairs made single again; ""
// when there is none, or with the error box when it cannot be read.
Outcome<QString> ReadUserDefaultFolder(DbConnection& db, const QString& user, const QString& option);

// Stores the folder for the user and purpose (blank-padded or cut to 150 characters;
// backslashes doubled on SYBASEANY), replacing an earlier one, in one transaction. A
// row in use or locked, or a write the database refuses, leaves it unstored without a
// message: the folder only spares the user a walk in the next file dialog, and no
// record's typed values depend on it. Any other error leaves it unstored with the
// error box. The caller goes on either way.
Notice StoreUserDefaultFolder(DbConnection& db, const QString& dialect, const QString& user, const QString& option,
                              const QString& folder);

// The remembered folder as a screen may offer it: without its trailing blanks, and only
// when it is an absolute path naming an existing folder; "" otherwise. A read error
// gives "" with the error box.
Outcome<QString> ReadUsableUserDefaultFolder(DbConnection& db, const QString& user, const QString& option);
