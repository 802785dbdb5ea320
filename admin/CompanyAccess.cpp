/*
 * Reads and writes which companies a user may enter, one PERMISSAQX row per company and user. The
 * statement builders normalise the key through CompanyKey and UserKey, so lookup, insert, update
 * and delete address the same row for the same typed text. The read functions return an optional,
 * empty when no row exists, and the update and delete insist that a row was really changed.
 * CompanyKey cuts silently, so IsCompanyTextValid has to be asked before a typed company is used
 * as a key.
 */
#include "admin/CompanyAccess.h"

#include "admin/AdminUsers.h"
#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "stockparams/PlanningPermissions.h"

#include <QDateTime>

const QString kInvalidCompany = QStringLiteral("Código de Empresa inválido. Corrija e tente novamente.");
const QString kUnknownCompany = QStringLiteral("Empresa não cadastrada, verifique e corrija");
const QString kAccessDeleteRefused = QStringLiteral("Permissão não pode ser excluída, há registros associados a ela");
const QString kAccessAlreadyGranted =
    QStringLiteral("Permissão de acesso à Empresa já cadastrada para a Matrícula, verifique e corrija");
const QString kAccessNotGranted =
    QStringLiteral("Permissão de acesso à Empresa não cadastrada para a Matrícula, verifique e corrija");

bool IsCompanyTextValid(const QString& typed)
{
    // Trailing blanks are ignored but leading ones count: "1  " passes as one character, while "
    // 12" has three and is refused. The separate trimmed test refuses a text of blanks alone.
    const QString text = WithoutTrailingBlanks(typed);
    return !typed.trimmed().isEmpty() && text.size() <= 2;
}

// The cut is silent: "123" becomes "12", another company's code. The case is kept, unlike in
// UserKey.
QString CompanyKey(const QString& typed) { return QuotesToSpaces(typed).leftJustified(2, u' ', true); }

QString CompanySql(const QString& company)
{
    // The view may return several rows for one company; ReadCompanyShortName takes the first.
    return QStringLiteral("SELECT * FROM VIEWEMPUNIDS WHERE EMPRESA = ") + SqlQuoted(CompanyKey(company)) +
           QStringLiteral(" ");
}

QString CompanyAccessRowSql(const QString& company, const QString& user)
{
    return QStringLiteral("SELECT * FROM PERMISSAQX  WHERE CODIGOEMP = ") + SqlQuoted(CompanyKey(company)) +
           QStringLiteral("   AND  MATRICULA = ") + SqlQuoted(UserKey(user)) + QStringLiteral(" ");
}

QString CompanyAccessListSql(const QString& typedUser)
{
    // The user goes through TypedUserKey, so the case stays as typed, whereas the key statements
    // compare in upper case. DISTINCT merges the rows a company gets from its several units when
    // their short names agree.
    return QStringLiteral("SELECT DISTINCT PERMISSAQX.CODIGOEMP   AS Empresa, "
                          "       VIEWEMPUNIDS.NOMEABREV as Nome, "
                          "       PERMISSAQX.MATRATUAL   as Matricula, "
                          "       PERMISSAQX.DATAATUAL   as DataAtual "
                          " FROM PERMISSAQX, VIEWEMPUNIDS "
                          "WHERE PERMISSAQX.CODIGOEMP = VIEWEMPUNIDS.EMPRESA "
                          "  AND PERMISSAQX.MATRICULA = ") +
           SqlQuoted(TypedUserKey(typedUser)) + QStringLiteral(" ORDER BY PERMISSAQX.CODIGOEMP ");
}

QString CompanyAccessInsertSql(const QString& company, const QString& user, const QString& dateLiteral,
                               const QString& writer)
{
    // dateLiteral is inserted without quotes and must already be a complete SQL expression, as
    // SaveDateLiteral supplies it. The writer is quoted as passed, neither padded nor upper-cased.
    return QStringLiteral("INSERT INTO PERMISSAQX ( CodigoEmp, Matricula, DataAtual, MatrAtual ) VALUES ( ") +
           SqlQuoted(CompanyKey(company)) + QStringLiteral(", ") + SqlQuoted(UserKey(user)) + QStringLiteral(",  ") +
           dateLiteral + QStringLiteral(",  ") + SqlQuoted(writer) + QStringLiteral(" )");
}

QString CompanyAccessUpdateSql(const QString& company, const QString& user, const QString& dateLiteral,
                               const QString& writer)
{
    // Changes just the date and the writer. Company and user form the key, so moving an access to
    // another company takes a delete and an insert.
    return QStringLiteral("UPDATE PERMISSAQX SET DataAtual =  ") + dateLiteral +
           QStringLiteral(",          MatrAtual = ") + SqlQuoted(writer) +
           QStringLiteral("  WHERE CODIGOEMP = ") + SqlQuoted(CompanyKey(company)) +
           QStringLiteral("   AND  MATRICULA = ") + SqlQuoted(UserKey(user)) + QStringLiteral(" ");
}

QString CompanyAccessDeleteSql(const QString& company, const QString& user)
{
    return QStringLiteral("DELETE FROM PERMISSAQX WHERE  CODIGOEMP = ") + SqlQuoted(CompanyKey(company)) +
           QStringLiteral("  AND MATRICULA = ") + SqlQuoted(UserKey(user)) + QStringLiteral(" ");
}

QString CompanyChooserSql()
{
    return QStringLiteral("SELECT EMPRESA AS CODIGO, NOMEABREV AS Nome FROM VIEWEMPUNIDS ORDER BY EMPRESA ");
}

QString GrantedCompanyChooserSql()
{
    // EXISTS rather than a join, so that a company does not appear once per user with access. It
    // still appears once per unit row of the view.
    return QStringLiteral("SELECT EMPRESA AS Codigo, NOMEABREV AS Nome FROM VIEWEMPUNIDS "
                          "  WHERE EXISTS (SELECT * FROM PERMISSAQX WHERE PERMISSAQX.CODIGOEMP = VIEWEMPUNIDS.EMPRESA ) "
                          "  ORDER BY 1 ");
}

QString CompanyUserChooserSql(const QString& signedInCompany)
{
    // The company is quoted as passed, without CompanyKey, so the caller must give it in its
    // stored two-character form.
    return QStringLiteral("SELECT AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM GRLAMATR, PERMISSAQX WHERE PERMISSAQX.CODIGOEMP = ") +
           SqlQuoted(signedInCompany) +
           QStringLiteral(" AND GRLAMATR.AMATR_MATRICULA = PERMISSAQX.MATRICULA ORDER BY 1 ");
}

QStringList CompanyAccessListRow(const DbReader& record)
{
    // The last cell is a sort key, because the shown date does not sort as text: 5 March 2024
    // shows as "05/03/2024" but sorts as "20240305". A row without a date gets "00000000", which
    // sorts before the dated ones, and ten blanks to keep the width of the shown column.
    const QDateTime date = record.dateTime(u"DataAtual");
    const bool dated = date.isValid();
    return {record.text(u"Empresa"),
            WithoutTrailingBlanks(record.text(u"Nome")),
            WithoutTrailingBlanks(record.text(u"Matricula")),
            dated ? FormatDate(date, QStringLiteral("DD/MM/YYYY")) : QString(10, u' '),
            dated ? FormatDate(date, QStringLiteral("YYYYMMDD")) : QStringLiteral("00000000")};
}

bool ReadCompanyAccessList(DbConnection& db, const QString& typedUser, const ListRowSink& sink)
{
    return WalkListRows(db, CompanyAccessListSql(typedUser), CompanyAccessListRow, sink);
}

std::optional<QString> ReadCompanyShortName(DbConnection& db, const QString& company)
{
    QString name;
    // The result of ReadFirstRow, not the text, decides whether the company exists, so a company
    // with an empty short name is still found.
    if (!ReadFirstRow(db, CompanySql(company), [](const DbReader& r, QString& to) { to = r.text(u"NOMEABREV"); },
                      name))
        return std::nullopt;
    return name;
}

std::optional<QString> ReadGrantedCompany(DbConnection& db, const QString& company, const QString& user)
{
    QString stored;
    // Returns the code from the row, not the one typed, so the caller can go on with the value the
    // database holds.
    if (!ReadFirstRow(db, CompanyAccessRowSql(company, user),
                      [](const DbReader& r, QString& to) { to = r.text(u"CODIGOEMP"); }, stored))
        return std::nullopt;
    return stored;
}

void WriteCompanyAccess(DbConnection& db, bool include, const QString& company, const QString& user,
                        const QString& writer, const QString& dialect)
{
    // Read before either write, since both statements carry the date as part of their text.
    const QString date = SaveDateLiteral(db, dialect);
    if (include)
        RunWrite(db, CompanyAccessInsertSql(company, user, date, writer));
    else
        RequireChanged(RunWrite(db, CompanyAccessUpdateSql(company, user, date, writer)));
}

void DeleteCompanyAccess(DbConnection& db, const QString& company, const QString& user)
{
    // A row another user removed since it was shown: nothing to delete.
    RequireChanged(RunWrite(db, CompanyAccessDeleteSql(company, user)));
}
