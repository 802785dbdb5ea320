#pragma once
// Function authorisations AUTORIZAMATQX: the functions of the numbered menu each user
// may use in a company. A user without a row in the signed-in company may use every
// function there, so removing a user's last row widens that user's access. The
// statements the authorisation screen and its copy screen run, the rows its list
// shows, and the copy to a range of users, as plain functions a test runs on a
// fixture database without a window.
//
// Typed texts are cleared of apostrophes here; the user of a key is taken as the user
// check writes it (UserKey). Only the given company's rows are read or written: the
// screens give the signed-in company, and the signed-in user as the writer of a row.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A typed observation: apostrophes to blanks, padded or cut to 30 characters.
QString ObservationText(const QString& typed);
// A typed bound of the copy's range: apostrophes to blanks, padded or cut to 15,
// not upper-cased (the bounds are compared as typed).
QString RangeBoundText(const QString& typed);

// The authorisation row of the company, user and function.
QString AuthorisationRowSql(const QString& company, const QString& user, const QString& function);
// What the list shows for a user text as it stands (typed, not yet confirmed): the
// catalogued and the uncatalogued functions of the user together, by code.
QString AuthorisationListSql(const QString& company, const QString& typedUser);
// The writes; `dateLiteral` is the server's date as the dialect's literal.
QString AuthorisationInsertSql(const QString& company, const QString& user, const QString& function,
                               const QString& observation, const QString& dateLiteral, const QString& writer);
QString AuthorisationUpdateSql(const QString& company, const QString& user, const QString& function,
                               const QString& observation, const QString& dateLiteral, const QString& writer);
QString AuthorisationDeleteSql(const QString& company, const QString& user, const QString& function);
// Every row of the user in the company.
QString AuthorisationDeleteAllSql(const QString& company, const QString& user);

// The choosers: F2 on the function (the catalogue), F3 on the user (users with access
// to the company holding rows there), F3 on the function (catalogued codes some user
// of the company holds).
QString AuthorisationFunctionChooserSql();
QString AuthorisedUserChooserSql(const QString& company);
QString AuthorisedFunctionChooserSql(const QString& company);

// A listed row: code as stored; the catalogue's description without trailing blanks
// and access-key marks (empty for a code the catalogue lacks); the observation and
// writer without trailing blanks; the date "DD/MM/YYYY" and its key "YYYYMMDD" (both
// empty without a date); the module without trailing blanks.
struct AuthorisationListRow {
    QStringList cells;  // 7 cells, the last the hidden date key
    bool heading = false;  // the description held an "&": shown underlined
    QString descriptionAsStored;
};
AuthorisationListRow ReadAuthorisationListRow(const DbReader& record);
// The list of AuthorisationListSql, one row per function as the records come.
bool ReadAuthorisationList(DbConnection& db, const QString& company, const QString& typedUser,
                           const std::function<void(const AuthorisationListRow&)>& sink);

// The authorisation row of a key as the fields show it: user and function as stored,
// the observation without trailing blanks.
struct AuthorisationRow {
    QString user, function, observation;
};
std::optional<AuthorisationRow> ReadAuthorisationRow(DbConnection& db, const QString& company, const QString& user,
                                                     const QString& function);
// The include (`include`) or change of a row, one transaction, dated with the server's
// date (SaveDateLiteral) read first. A change of a row another user removed since its
// check writes nothing: ChangedMeanwhileError.
void WriteAuthorisation(DbConnection& db, bool include, const QString& company, const QString& user,
                        const QString& function, const QString& observation, const QString& writer,
                        const QString& dialect);
// The delete of one row, and of every row of the user in the company; each one
// transaction. The one row another user removed since it was shown:
// ChangedMeanwhileError.
void DeleteAuthorisation(DbConnection& db, const QString& company, const QString& user, const QString& function);
void DeleteUserAuthorisations(DbConnection& db, const QString& company, const QString& user);

// The copy of one user's rows to the other active users of a range.
struct AuthorisationCopy {
    QString origin;        // the user the caller's list was filled for
    QString initial;       // the range's bounds as RangeBoundText gives them
    QString final;
    bool replace = false;  // replace each target's rows, or add the missing ones only
    QString dateLiteral;   // one date for the whole copy
    QString company;       // the company whose rows are copied
    QString writer;        // the user making the copy, as each new row records
};
// How far a copy went: the targets copied, and the target the copy stopped at (empty
// when none stopped it).
struct AuthorisationCopyDone {
    int targets = 0;
    QString stoppedTarget;
};
// The active users of the range but the origin, by registration.
QString CopyTargetsSql(const AuthorisationCopy& copy);
// The statements of one target, run in one transaction.
QStringList CopyTargetSql(const AuthorisationCopy& copy, const QString& target);
// Reads the targets whole, then copies to each in registration order, each target in
// one transaction that takes the target's user row first (a target no longer active by
// then is passed over). A replace copy whose origin holds no row is refused before anything
// is written (every target would be left with every function), and so is a target's
// replace when the origin's rows were removed meanwhile. A lock, or a function another
// user gave the target while the copy wrote it (its key refuses the row), stops the copy
// at its target, which keeps its rows as they were: the targets before keep their new
// rows, the later ones are untouched. Any
// other error is thrown. `beforeTarget` runs before each target's write. The notice
// tells what stopped the copy: no target (kNoCopyTargets), an origin without rows
// (kOriginWithoutRows), both with the exclamation icon, the lock message or the message
// of a record another user included meanwhile; an empty notice when every target was
// copied.
Outcome<AuthorisationCopyDone> CopyAuthorisations(DbConnection& db, const AuthorisationCopy& copy,
                                                  const std::function<void(const QString&)>& beforeTarget = {});

// Messages of the authorisation screens.
extern const QString kBlankFunction;            // "Função inválida, não pode estar em branco"
extern const QString kAuthorisationDeleteRefused;  // "Registro não pode ser excluído, há registros associados a ele"
extern const QString kDeleteAllTitle;           // "ATENÇÃO!!!"
extern const QString kDeleteAllQuestion;        // "Todas as permissões ... Confirma a exclusão? "
extern const QString kRedNote;                  // "Usuários com autorização plena ao sistema não deverão ser cadastrados"
extern const QString kRangeReversed;            // "Matrícula inicial deverá ser menor ou igual a final. ..."
extern const QString kNoCopyTargets;            // "Não existem usuários com permissão de acesso ..."
// A key confirmed as new that another user authorised since, or one no longer there.
extern const QString kAuthorisationExists;
extern const QString kAuthorisationMissing;
// A replace copy from a user that holds no row.
extern const QString kOriginWithoutRows;
