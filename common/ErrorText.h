#pragma once
// The texts of the standard error box and of the lock message, for routines that hand
// them back to the screen side instead of showing them.
#include "platform/AppError.h"
#include "platform/Notice.h"

#include <QString>
#include <optional>

// The lock message every write shows when another user holds the record.
extern const QString kLockMessage;
// What a save says when the database refused it because another user stored a record
// with the same key meanwhile: nothing of the user's was written, and the screen goes
// on with what was typed.
extern const QString kIncludedMeanwhileMessage;
// What a save says when what its check read no longer held as it wrote: another user
// changed or removed the record in between, and nothing of the save was written.
extern const QString kChangedMeanwhileMessage;
// What a save says when another user holds a record it must take first (a lock of the
// program's own that refuses instead of waiting).
extern const QString kRecordInUseMessage;

// The line the error box shows first for a database refusal the user can act on: a
// lost connection (the program ends and must be started again), a database that takes
// no writes, a connection refused as it opened (what failed and what to check), and
// the set-up an administrator mends (see DbCause).
extern const QString kConnectionLostLine;
extern const QString kReadOnlyFileLine;
extern const QString kReadOnlyServerLine;
extern const QString kServerNotReachedLine;
extern const QString kServerNotAnsweringLine;
extern const QString kLoginRefusedLine;
extern const QString kDatabaseMissingLine;
extern const QString kDatabaseIsFolderLine;
extern const QString kDatabaseUnreadableLine;
extern const QString kClientCertificateLine;
extern const QString kDriverMissingLine;
extern const QString kOpenRefusedLine;
extern const QString kPermissionDeniedLine;
extern const QString kServerSchemaMissingLine;
extern const QString kFileSchemaMissingLine;
extern const QString kFileFunctionsMissingLine;
// That line for the error, or "" when it has none.
QString DatabaseCauseLine(const AppError& error);

// The error as the sign-in and the start tell it. A table or a server function the
// database does not have, met there by the first statements of a run, means a database
// the program's schema was never made in (or a file that is not the program's
// database, a database file or not): the box then says so first; on the embedded file
// a function it lacks means the connect string does not load the program's extension.
// Elsewhere the same refusal stays a fault of the one statement, told by the driver's
// text alone. Any other error is given back as it is.
AppError SignInError(const AppError& error);

// The error box's text: number, description, source, the active screen and an optional
// context, each line ended by CR; a refusal the user can act on has its line first.
QString ErrorText(const AppError& error, const QString& context = QString());

// The error box: its text, OK only, no icon.
BoxMessage ErrorMessage(const AppError& error, const QString& context = QString());
// Whether a box is the error box of a lost connection, after which the program ends.
bool IsConnectionLostMessage(const BoxMessage& box);
// The lock message's box: OK only with the exclamation icon.
BoxMessage LockMessage();
// The box of a save the database refused for a reason the user is told and the
// screen goes on after: the lock message for a lock, for a key another user stored
// meanwhile `includedMeanwhile`, and for a record another user changed or removed
// since the save's check `changedMeanwhile` (each a screen's own wording of it where it
// has one), all with the exclamation icon. Nothing for any other refusal, which takes
// the save's error path.
std::optional<BoxMessage> WriteRefusalMessage(const AppError& error,
                                              const QString& includedMeanwhile = kIncludedMeanwhileMessage,
                                              const QString& changedMeanwhile = kChangedMeanwhileMessage);
