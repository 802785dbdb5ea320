#pragma once
// The credential rules of the ERP user table (GRLAMATR) and of company access
// (PERMISSAQX), in one place for the sign-in window and the password change: how a
// typed registration and password are cleaned, the one comparison of a typed password
// with the stored one, the renewal rule, the sign-in checks with the reads they need,
// the checks of an old and of a new password, and the write of a new one.
//
// Nothing here shows anything: a refusal comes back as its message and the windows
// show it. Read and write errors reach the caller as AppError.
#include "platform/Notice.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;
class DbReader;

// A typed registration as every statement uses it: quotes to blanks, blank-padded or
// cut to 15.
QString CleanRegistration(const QString& typed);
// A typed password: quotes to blanks, blank-padded or cut to 8, upper case.
QString CleanPassword(const QString& typed);

// The one comparison of a typed (cleaned) password with the stored column: the typed
// password is scrambled and both are compared without their trailing blanks. A blank
// password, or one holding a character outside the alphabet (which scrambles to a
// blank and would match a shorter password), never matches.
bool PasswordMatches(const QString& stored, const QString& typed);

// A password must be renewed when its renewal date ("YYYYMMDD") is "00000000" or
// unreadable, or when today is later than that date plus three calendar months (a day
// the target month lacks becomes its last day).
bool PasswordExpired(const QString& renewal, const QDate& today);

// The companies the registration may enter, in code order (the password step).
QStringList UserCompanies(DbConnection& db, const QString& registration);

// The one statement that calls the server functions the program's statements use in
// `dialect` (DATAED and HORAEDHMS everywhere, through dbo on "SQLSERVER", and the date
// and number conversions on "ORACLE"), on no row: it costs one parse, and fails as the
// first screen that calls a missing one would.
QString ServerFunctionsCheckSelect(const QString& dialect);
// Raises the database's error when it lacks one of them: on a server, the schema qx
// the connect string puts first on the search path; on the embedded file, the SQLite
// extension the connect string loads. The sign-in and the command-line start run it
// after their first read of the tables, so that SignInError says first what the
// database lacks, as it does for a table.
void CheckServerFunctions(DbConnection& db, const QString& dialect);

// The values of a user's access row to a company.
struct CompanyAccess {
    QString code, name, shortName, currency, billingAddress, orderAddress, partnerType, partnerCode;
};
// The access row of a company and user joined to the company's values.
QString CompanyAccessSelect(const QString& company, const QString& user);
CompanyAccess ReadCompanyAccess(const DbReader& row);
// The access row of a company and user; nothing when the user has none there.
std::optional<CompanyAccess> ReadCompanyAccessRow(DbConnection& db, const QString& company, const QString& user);
// The company values of an access row into the session values (CompanyCode aside).
void AssignCompanyValues(const CompanyAccess& access);
// Attachment folder, function-list flag and window arrangement of the user in the
// company, into the session values.
void LoadUserEnvironment(DbConnection& db, const QString& company, const QString& user);

// The sign-in's inputs, as a refusal names them.
enum class SignInField { Name, Password, Company };
// The sign-in checks, in the order they run; each refusal has its notice: its message
// with the exclamation icon, about the Name (whose box takes the focus).
enum class LoginRefusal { None, BlankName, InvalidCompany, UnknownUser, WrongPassword, Expired, UnknownCompany };

struct LoginCheck {
    LoginRefusal refusal = LoginRefusal::None;
    Notice notice;          // the refusal's; empty when the sign-in passed
    bool keepsName = false; // the name box keeps its text after the refusal
    // The boxes as they stand after the checks: cleaned once the name and company
    // passed their first checks, the company zero-padded once the password passed.
    QString name, password, company;
    // When the sign-in passed: the registration as stored and the company's values.
    QString userId;
    CompanyAccess access;

    bool passed() const { return refusal == LoginRefusal::None; }
};

// Checks name, password, password age and company as typed in the sign-in boxes.
// The server's date is read only once name and password passed.
LoginCheck CheckLogin(DbConnection& db, const QString& typedName, const QString& typedPassword,
                      const QString& typedCompany);

// A passed sign-in into the session values: the company and user values, then the
// user's environment.
void AssignSignedInValues(DbConnection& db, const LoginCheck& check);

// The password change's inputs, as a refusal names them.
enum class PasswordChangeField { OldPassword, NewPassword };
// The old password of the password change, against the stored one; a refusal's notice
// is about the OldPassword, whose box takes the focus back.
enum class OldPasswordRefusal { None, UnknownRegistration, Mismatch };
struct OldPasswordCheck {
    OldPasswordRefusal refusal = OldPasswordRefusal::None;
    Notice notice;
    // The password as the check read it: the write is of that row as it stood.
    QString stored;
    bool passed() const { return refusal == OldPasswordRefusal::None; }
};
OldPasswordCheck CheckOldPassword(DbConnection& db, const QString& registration, const QString& oldPassword);

// The new password: the boxes to show in order (the password rule's own box, then the
// refusal with the alphabet; or the plain "must differ" box) and whether the new
// password's box is then emptied.
struct NewPasswordCheck {
    Notice notice;
    bool clearsBox = false;
    bool passed() const { return notice.isEmpty(); }
};
NewPasswordCheck CheckNewPassword(const QString& newPassword, const QString& oldPassword);

// The statement that stores a new password and starts its new period on `today`.
QString PasswordUpdateStatement(const QString& registration, const QString& newPassword, const QDate& today);

enum class PasswordWrite {
    Written,         // stored with the new renewal date
    NotRegistered,   // no user row to change: nothing written
    Locked,          // another user holds the row: rolled back, nothing written
    ChangedMeanwhile,  // the password is no longer the one checked: nothing written
};
// Stores a new password with the server's date as its renewal date, over `checked`
// (the password as the old password's check read it) only: a password another session
// changed since the check is not written over. Errors other than a lock reach the
// caller, with nothing written.
PasswordWrite StorePassword(DbConnection& db, const QString& registration, const QString& newPassword,
                            const std::optional<QString>& checked = std::nullopt);

// Messages of the password change.
extern const QString kUnknownRegistrationMessage;  // "Matrícula não cadastrada, verifique e corrija."
extern const QString kOldPasswordMismatchMessage;  // "Senha anterior não confere"
