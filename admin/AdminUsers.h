#pragma once
// The users the administration screens grant functions and companies to: a typed
// registration as every statement of those screens uses it, the active-user check,
// and the chooser of active users. Only an active user (AMATR_STS_ATIVA 'S') may be
// given authorisations or company access.
#include <QString>

class DbConnection;

// A typed registration: apostrophes to blanks, padded or cut to 15, upper case.
QString UserKey(const QString& typed);
// A registration as typed in a field the lists follow: apostrophes to blanks, its case
// kept, blank-padded to 15 (an empty field is the blank registration, never an empty
// literal, which the ERP's ORACLE server would read as NULL).
QString TypedUserKey(const QString& typed);
// The active user row of a registration (as UserKey gives it).
QString ActiveUserSql(const QString& user);
// Whether the registration (as UserKey gives it) is an active user's.
bool IsActiveUser(DbConnection& db, const QString& user);
// F2 on a user field: every active user with the name.
QString ActiveUserChooserSql();

// Messages of the user check.
extern const QString kBlankUser;       // "Matrícula inválida, não pode estar em branco"
extern const QString kInactiveUser;    // "Usuário não possui permissão para acessar o sistema, verifique e corrija"
