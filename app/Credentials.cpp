/*
 * Decides whether a user may enter a company and whether a password may be replaced, then carries
 * out the result. Sign-in runs through CheckLogin, which cleans the input, checks the user row,
 * the password's age and the company's access row, and gathers everything in a LoginCheck;
 * AssignSignedInValues then copies a passed one into the session values. A password change keeps
 * the stored password that CheckOldPassword read, so that StorePassword can make its update depend
 * on it. Both paths compare passwords through PasswordMatches.
 */
#include "app/Credentials.h"

#include "app/Passwords.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

const QString kUnknownRegistrationMessage = QStringLiteral("Matrícula não cadastrada, verifique e corrija.");
const QString kOldPasswordMismatchMessage = QStringLiteral("Senha anterior não confere");

namespace {
// The result has exactly `width` characters, whether the text was longer, shorter or empty.
QString pad(const QString& s, int width) { return s.left(width).leftJustified(width, u' '); }

// The number at the start of a text, 0 when it does not begin with one.
int leadingNumber(const QString& text)
{
    // Nine digits at most keep the value below the limit of an int. " 07x" gives 7, while "x7" and
    // "-1" give 0.
    int value = 0, i = 0;
    const QString t = text.trimmed();
    while (i < t.size() && t.at(i).isDigit() && i < 9)
        value = value * 10 + t.at(i++).digitValue();
    return value;
}

// The check is taken by value and returned, so the box texts already placed in it travel with the
// refusal.
LoginCheck refused(LoginCheck check, LoginRefusal refusal, const QString& message, bool keepsName = false)
{
    check.refusal = refusal;
    check.notice = RefusalAt(message, SignInField::Name);
    check.keepsName = keepsName;
    return check;
}
}  // namespace

// CheckLogin compares this result exactly with the registration read from the table, so the width
// of 15 is part of that comparison.
QString CleanRegistration(const QString& typed) { return pad(QuotesToSpaces(typed), 15); }

QString CleanPassword(const QString& typed) { return pad(QuotesToSpaces(typed), 8).toUpper(); }

bool PasswordMatches(const QString& stored, const QString& typed)
{
    // Only the end blanks are gone here, so a blank inside the password still has to pass the
    // alphabet test below.
    const QString plain = typed.trimmed();
    if (plain.isEmpty())
        return false;
    const QString alphabet = PasswordAlphabet();
    for (QChar c : plain)
        if (!alphabet.contains(c))
            return false;
    // The trimming undoes the padding, so what pad contributes here is the cut to 8 characters.
    return stored.trimmed() == pad(ScramblePassword(typed, QStringLiteral("1")), 8).trimmed();
}

bool PasswordExpired(const QString& renewal, const QDate& today)
{
    if (renewal == u"00000000")
        return true;
    // A renewal on 20240131 plus three months gives 30 April 2024: the password still holds on
    // that day and has expired on 1 May. Text after the first eight characters is ignored.
    const QDate renewed = QDate::fromString(renewal.left(8), QStringLiteral("yyyyMMdd"));
    // An unreadable renewal date is treated like a password never changed.
    return !renewed.isValid() || today > renewed.addMonths(3);
}

// The registration goes into the statement as given, so the caller passes it already cleaned. No
// permission row gives an empty list.
QStringList UserCompanies(DbConnection& db, const QString& registration)
{
    QStringList companies;
    DbReader r = db.read(QStringLiteral("SELECT CODIGOEMP ") + QStringLiteral("FROM PERMISSAQX ") +
                                        QStringLiteral("WHERE MATRICULA = ") + SqlQuoted(registration) +
                                        QStringLiteral(" ") + QStringLiteral("ORDER BY CODIGOEMP "));
    if (r.eof())
        return companies;
    const int code = r.col(u"CODIGOEMP");
    for (; !r.eof(); r.moveNext())
        companies << r.text(code);
    return companies;
}

QString ServerFunctionsCheckSelect(const QString& dialect)
{
    // SQL Server accepts a scalar user function only with its schema in front, hence a separate
    // statement for this dialect.
    if (dialect == u"SQLSERVER")
        return QStringLiteral("SELECT DBO.DATAED('20240131') AS DIA, DBO.HORAEDHMS('235959') AS HORA "
                              "FROM GRLATABS WHERE 1 = 0");
    QString select = QStringLiteral("SELECT DATAED('20240131') AS DIA, HORAEDHMS('235959') AS HORA");
    // The conversions are added to the select list before the FROM clause, which is appended last.
    if (dialect == u"ORACLE")
        select += QStringLiteral(", TO_NUMBER('1') AS NUMERO, TO_CHAR(TO_DATE('31012024', 'DDMMYYYY'), 'YYYYMM') AS MES");
    return select + QStringLiteral(" FROM GRLATABS WHERE 1 = 0");
}

void CheckServerFunctions(DbConnection& db, const QString& dialect)
{
    // The result is of no interest, only whether the read raises an error, so the reader is closed
    // at once.
    db.read(ServerFunctionsCheckSelect(dialect)).close();
}

// The inner join gives no row when the permission exists but the view lacks the company, so that
// case looks the same as having no permission. The column aliases are the names ReadCompanyAccess
// asks for; change both together.
QString CompanyAccessSelect(const QString& company, const QString& user)
{
    return QStringLiteral(" SELECT PERMISSAQX.CODIGOEMP AS CODIGO, ") +
           QStringLiteral(
               " VIEWEMPUNIDS.NOME AS NOME, VIEWEMPUNIDS.NOMEABREV AS NOMEABREV, VIEWEMPUNIDS.MOEDA AS MOEDAPADRAO, ") +
           QStringLiteral(" VIEWEMPUNIDS.ENDCOBRANCA AS ENDCOBRANCA, VIEWEMPUNIDS.ENDPEDIDO AS ENDPEDIDO, ") +
           QStringLiteral(" VIEWEMPUNIDS.TIPOEMPRESA AS TIPOEMPRESA, VIEWEMPUNIDS.CODIGOEMPRESA AS CODIGOEMPRESA ") +
           QStringLiteral(" FROM PERMISSAQX, VIEWEMPUNIDS ") + QStringLiteral(" WHERE PERMISSAQX.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral(" AND  PERMISSAQX.MATRICULA = ") +
           SqlQuoted(user) + QStringLiteral(" ") + QStringLiteral(" AND  PERMISSAQX.CODIGOEMP = VIEWEMPUNIDS.EMPRESA ");
}

CompanyAccess ReadCompanyAccess(const DbReader& r)
{
    CompanyAccess a;
    a.code = r.text(u"CODIGO");
    a.name = r.text(u"NOME");
    // Of these values only the short name loses its outer blanks; the others stay as read.
    a.shortName = r.text(u"NOMEABREV").trimmed();
    a.currency = r.text(u"MOEDAPADRAO");
    a.billingAddress = r.text(u"ENDCOBRANCA");
    a.orderAddress = r.text(u"ENDPEDIDO");
    a.partnerType = r.text(u"TIPOEMPRESA");
    a.partnerCode = r.text(u"CODIGOEMPRESA");
    return a;
}

// CompanyCode is left to the caller; AssignSignedInValues sets it just before calling this.
void AssignCompanyValues(const CompanyAccess& a)
{
    CompanyName = a.name;
    CompanyShortName = a.shortName;
    CompanyCurrency = a.currency;
    BillingAddressNo = a.billingAddress;
    OrderAddressNo = a.orderAddress;
    CompanyPartnerType = a.partnerType;
    CompanyPartnerCode = a.partnerCode;
}

// Each session value is assigned even when its read finds no row, so nothing of a previous user or
// company stays behind: the folder becomes empty, the flag false and the arrangement "S". The
// inner blocks end each reader before the next read starts.
void LoadUserEnvironment(DbConnection& db, const QString& company, const QString& user)
{
    {
        DbReader r = db.read(QStringLiteral("SELECT LOCALANEXO FROM PARAMQXIMP "));
        AttachmentFolder = r.eof() ? QString() : UndoubleBackslashes(r.text(u"LOCALANEXO")).trimmed();
    }
    {
        DbReader r = db.read(QStringLiteral("SELECT MATRICULA FROM AUTORIZAMATQX WHERE CODIGOEMP = ") +
                             SqlQuoted(company) + QStringLiteral(" AND MATRICULA = ") + SqlQuoted(user) +
                             QStringLiteral(" "));
        // The existence of a row is all that counts; its content is not used.
        UserHasFunctionList = !r.eof();
    }
    {
        DbReader r =
            db.read(QStringLiteral("SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = ") + SqlQuoted(user) + QStringLiteral(" "));
        AutoArrangeWindows = r.eof() ? QStringLiteral("S") : r.text(u"AMBTELAS");
    }
}

// Each check returns at the first refusal, so later reads do not run. The order also decides how
// the boxes come back: a refusal of a blank name or of the company number leaves them as typed,
// and later ones return the cleaned name and password.
LoginCheck CheckLogin(DbConnection& db, const QString& typedName, const QString& typedPassword,
                      const QString& typedCompany)
{
    LoginCheck check;
    check.name = typedName;
    check.password = typedPassword;
    check.company = typedCompany;
    if (typedName.trimmed().isEmpty())
        return refused(check, LoginRefusal::BlankName, QStringLiteral("Nome não pode estar em branco"), true);
    if (leadingNumber(typedCompany) == 0)
        return refused(check, LoginRefusal::InvalidCompany,
                       QStringLiteral("Código da empresa inválido, deve ser > 0 e < 100"));
    check.name = CleanRegistration(typedName);
    check.password = CleanPassword(typedPassword);

    // These two values outlive the reader, which ends with the block before the server's date and
    // the company are read.
    QString storedName, renewal;
    {
        DbReader user = db.read(
            QStringLiteral("SELECT AMATR_MATRICULA AS NOME, ") + QStringLiteral("AMATR_SENHA AS SENHA, ") +
            QStringLiteral("AMATR_RENOVA AS DATARENOVA ") + QStringLiteral("FROM GRLAMATR ") +
            QStringLiteral("WHERE AMATR_MATRICULA = ") + SqlQuoted(check.name) + QStringLiteral(" "));
        // Registrations are exact, case included, whatever the server's comparison.
        if (user.eof() || user.text(u"NOME") != check.name)
            return refused(check, LoginRefusal::UnknownUser, QStringLiteral("Usuário não cadastrado"));
        if (!PasswordMatches(user.text(u"SENHA"), check.password))
            return refused(check, LoginRefusal::WrongPassword, QStringLiteral("Senha inválida do usuário "));
        storedName = user.text(u"NOME");
        renewal = user.text(u"DATARENOVA");
    }
    if (PasswordExpired(renewal, GetServerNow(db, DbDialect).date()))
        return refused(check, LoginRefusal::Expired, QStringLiteral("Senha expirou e deverá ser alterada "), true);

    // The company is brought to two characters before it is looked up: "5" becomes "005" and then
    // "05", while "12" becomes "0012" and then "12".
    check.company = (QStringLiteral("00") + QuotesToSpaces(typedCompany)).right(2);
    DbReader r = db.read(CompanyAccessSelect(check.company, check.name));
    // The code is compared again here, so a row that the server matched more loosely counts as no
    // access.
    if (r.eof() || r.text(u"CODIGO") != check.company)
        return refused(check, LoginRefusal::UnknownCompany, QStringLiteral("Empresa não cadastrada"));
    check.access = ReadCompanyAccess(r);
    // Set only once every check has passed; after a refusal userId and access stay empty.
    check.userId = storedName;
    return check;
}

// Nothing here tests the outcome, so call it only with a passed check: a refused one has empty
// values and would blank the session's user and company.
void AssignSignedInValues(DbConnection& db, const LoginCheck& check)
{
    CompanyCode = check.access.code;
    AssignCompanyValues(check.access);
    UserId = check.userId;
    LoadUserEnvironment(db, check.access.code, check.userId);
}

// Both texts are used as given, so they must arrive cleaned as for the sign-in.
OldPasswordCheck CheckOldPassword(DbConnection& db, const QString& registration, const QString& oldPassword)
{
    OldPasswordCheck check;
    DbReader r = db.read(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                         SqlQuoted(registration) + QStringLiteral(" ORDER BY AMATR_MATRICULA"));
    if (r.eof()) {
        check.refusal = OldPasswordRefusal::UnknownRegistration;
        check.notice = RefusalAt(kUnknownRegistrationMessage, PasswordChangeField::OldPassword);
    } else if (check.stored = r.text(u"AMATR_SENHA"); !PasswordMatches(check.stored, oldPassword)) {
        check.refusal = OldPasswordRefusal::Mismatch;
        check.notice = RefusalAt(kOldPasswordMismatchMessage, PasswordChangeField::OldPassword);
    }
    return check;
}

NewPasswordCheck CheckNewPassword(const QString& newPassword, const QString& oldPassword)
{
    NewPasswordCheck check;
    // A true value means that the rule is broken. Its own boxes come first, and the new password's
    // box keeps its text.
    if (const Outcome<bool> rule = PasswordRuleBroken(newPassword); rule.value) {
        check.notice << rule.notice
                     << BoxMessage{QStringLiteral("Senha inválida, favor informe a senha até oito(8) posições "
                                                  "usando (ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)"),
                                   Mb::Exclamation};
    } else if (newPassword == oldPassword) {
        check.notice << BoxMessage{QStringLiteral("A nova senha deverá ser diferente a anterior, verifique e corrija"),
                                   Mb::OkOnly};
        check.clearsBox = true;
    }
    return check;
}

// Password and renewal date change in one statement, the date in the form PasswordExpired reads.
// The WHERE clause has to stay last, because StorePassword appends a further condition to it.
QString PasswordUpdateStatement(const QString& registration, const QString& newPassword, const QDate& today)
{
    return QStringLiteral("UPDATE GRLAMATR SET AMATR_SENHA  = ") +
           SqlQuoted(ScramblePassword(newPassword, QStringLiteral("1"))) + QStringLiteral(", ") +
           QStringLiteral("       AMATR_RENOVA = ") + SqlQuoted(today.toString(QStringLiteral("yyyyMMdd"))) +
           QStringLiteral(" ") + QStringLiteral(" WHERE AMATR_MATRICULA = ") + SqlQuoted(registration);
}

// With `checked` given, the comparison with the stored password is part of the UPDATE itself, so
// no other session can change the row between test and write. Pass the value exactly as
// CheckOldPassword stored it, neither trimmed nor unscrambled.
PasswordWrite StorePassword(DbConnection& db, const QString& registration, const QString& newPassword,
                            const std::optional<QString>& checked)
{
    try {
        DbTransaction t(db);
        const QString update = PasswordUpdateStatement(registration, newPassword, GetServerNow(db, DbDialect).date());
        // This tests whether a value was passed, not whether it is empty: an empty stored password
        // still takes the conditional path.
        if (!checked) {
            const long long changed = t.execute(update);
            t.commit();
            return changed == 0 ? PasswordWrite::NotRegistered : PasswordWrite::Written;
        }
        if (t.execute(update + QStringLiteral(" AND AMATR_SENHA = ") + SqlQuoted(*checked)) == 0) {
            // No row changed can mean a missing user or a different password; this read tells them
            // apart. The function then returns without a commit, as nothing was written.
            const bool registered =
                !db.read(QStringLiteral("SELECT AMATR_MATRICULA FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                         SqlQuoted(registration))
                     .eof();
            return registered ? PasswordWrite::ChangedMeanwhile : PasswordWrite::NotRegistered;
        }
        t.commit();
        return PasswordWrite::Written;
    } catch (const AppError& e) {
        // A lock met by any statement in the block becomes a result for the caller to handle;
        // other errors are passed on unchanged.
        if (e.isLock())
            return PasswordWrite::Locked;
        throw;
    }
}

// The company goes into the statement as given, so it must already have the two-character form
// that CheckLogin builds.
std::optional<CompanyAccess> ReadCompanyAccessRow(DbConnection& db, const QString& company, const QString& user)
{
    CompanyAccess access;
    if (!ReadFirstRow(db, CompanyAccessSelect(company, user),
                      [](const DbReader& r, CompanyAccess& to) { to = ReadCompanyAccess(r); }, access))
        return std::nullopt;
    return access;
}
