#pragma once
// Company access PERMISSAQX: the companies of the group each user may sign in to, one
// row per company and user with the date and writer of its last write. The statements
// its maintenance screen runs and the rows its list shows, as plain functions a test
// runs on a fixture database without a window.
//
// The rows are not limited to the signed-in company. A company is one of the view
// VIEWEMPUNIDS, which holds a row per unit of each company. Typed texts are cleared of
// apostrophes here; the user of a key is taken as the user check writes it (UserKey).
#include "platform/DbSession.h"
#include "platform/RowWalk.h"

#include <QString>
#include <QStringList>
#include <optional>

// Whether a typed company can be a company code: not blank, and no longer than the
// column once its trailing blanks are cut (a third character would otherwise be
// dropped and grant another company).
bool IsCompanyTextValid(const QString& typed);
// A typed company: apostrophes to blanks, padded or cut to 2 characters, left-justified
// as typed ("1" stays "1 ").
QString CompanyKey(const QString& typed);

// The company in the view of companies and units.
QString CompanySql(const QString& company);
// The access row of a company and user.
QString CompanyAccessRowSql(const QString& company, const QString& user);
// What the screen lists for the user field's text as it stands (typed, not yet
// confirmed): each company of the user once, with its short name, last writer and date,
// by company. A row whose company the view lacks is not listed.
QString CompanyAccessListSql(const QString& typedUser);
// The writes; `dateLiteral` is the server's date as the dialect's literal, `writer` the
// signed-in user, whom the row records as its last writer.
QString CompanyAccessInsertSql(const QString& company, const QString& user, const QString& dateLiteral,
                               const QString& writer);
QString CompanyAccessUpdateSql(const QString& company, const QString& user, const QString& dateLiteral,
                               const QString& writer);
QString CompanyAccessDeleteSql(const QString& company, const QString& user);

// The short name of a company of the view; nothing when the view has none.
std::optional<QString> ReadCompanyShortName(DbConnection& db, const QString& company);
// The company of the user's access row as stored; nothing when the user has none there.
std::optional<QString> ReadGrantedCompany(DbConnection& db, const QString& company, const QString& user);
// The include (`include`) or change of an access row, one transaction, dated with the
// server's date (SaveDateLiteral) read first. A change of a row another user removed
// since its check writes nothing: ChangedMeanwhileError.
void WriteCompanyAccess(DbConnection& db, bool include, const QString& company, const QString& user,
                        const QString& writer, const QString& dialect);
// The delete of an access row, one transaction; a row another user removed since it was
// shown: ChangedMeanwhileError.
void DeleteCompanyAccess(DbConnection& db, const QString& company, const QString& user);

// The choosers: every company (one line per unit row of the view), the companies any
// user has access to, and the users with access to the signed-in company.
QString CompanyChooserSql();
QString GrantedCompanyChooserSql();
QString CompanyUserChooserSql(const QString& signedInCompany);

// A listed row: company as stored, short name and writer without trailing blanks, the
// date "DD/MM/YYYY" (10 blanks when there is none) and its sort key "YYYYMMDD"
// ("00000000" when there is none).
QStringList CompanyAccessListRow(const DbReader& record);
// The list of CompanyAccessListSql, one CompanyAccessListRow per row.
bool ReadCompanyAccessList(DbConnection& db, const QString& typedUser, const ListRowSink& sink);

// Messages of the company access screen.
extern const QString kInvalidCompany;       // "Código de Empresa inválido. Corrija e tente novamente."
extern const QString kUnknownCompany;       // "Empresa não cadastrada, verifique e corrija"
extern const QString kAccessDeleteRefused;  // "Permissão não pode ser excluída, há registros associados a ela"
// A key confirmed as new that another user granted since, or one confirmed as
// granted that is no longer there.
extern const QString kAccessAlreadyGranted;
extern const QString kAccessNotGranted;
