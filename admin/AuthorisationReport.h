#pragma once
// The report of function authorisations AUTORIZAMATQX for ranges of company, user and
// function: the statements of its query screen, the check of the three ranges, and the
// grid rows the report is made of (a user, its companies, each company's functions and
// their count), as plain functions a test runs on a fixture database without a window.
//
// The filters are compared and queried as typed, blank-padded to their widths: a
// company typed "1" stays "1 ", which sorts above "09" and below "99".
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <initializer_list>

// A typed filter as the screen compares it: apostrophes to blanks, padded with blanks
// or cut to `width` (company 2, user 15, function 8).
QString AuthorisationFilterText(const QString& typed, int width);

struct AuthorisationRange {
    QString companyFrom, companyTo, userFrom, userTo, functionFrom, functionTo;
};
// The ends of the ranges, as a refusal names them.
enum class AuthorisationRangeField { CompanyFrom, CompanyTo, UserFrom, UserTo, FunctionFrom, FunctionTo };
// The range with every value as AuthorisationFilterText gives it.
AuthorisationRange PaddedAuthorisationRange(const AuthorisationRange& typed);

// The first pair whose initial value lies above its final one, companies before users
// before functions: its message with the exclamation icon, about that pair's final end
// (CompanyTo, UserTo, FunctionTo). An empty notice when every pair holds.
Notice CheckAuthorisationRange(const AuthorisationRange& padded);

// Whether any authorisation lies in the ranges, whoever its user and company.
QString AuthorisationExistsSql(const AuthorisationRange& padded);
// The authorisations in the ranges whose user and company the ERP knows, by user,
// company and function; a function the catalogue lacks comes with a blank description
// and module.
QString AuthorisationReportSql(const AuthorisationRange& padded);

// The choosers of the filters.
QString AuthorisedCompanyChooserSql();
QString AuthorisedUserRegistrationChooserSql();
QString AuthorisedFunctionCodeChooserSql();

// One row of the report's grid (7 cells). The cells are views of the record at hand
// and of the reader's own texts: valid while the sink runs, so a sink that keeps a row
// copies it.
struct AuthorisationReportRow {
    enum Kind { User, Company, Function, Count, Separator, NoData };
    Kind kind = Function;
    std::array<QStringView, 7> cells{};
    bool heading = false;  // a function row of a menu heading: its description underlined
};
using AuthorisationRowSink = std::function<void(const AuthorisationReportRow&)>;

// Turns the records of AuthorisationReportSql into grid rows: for each (user,
// company) group a company row (after a user row when the user changes, parted from
// the previous user by a separator), a function row per record and a count row.
class AuthorisationReportRows {
public:
    explicit AuthorisationReportRows(AuthorisationRowSink sink) : sink_(std::move(sink)) {}
    void add(const DbReader& record);
    // The last group's count; the no-data row when no record came.
    void finish();

private:
    void emitRow(AuthorisationReportRow::Kind kind, std::initializer_list<QStringView> cells, bool heading = false);
    void emitCount();

    AuthorisationRowSink sink_;
    QString user_, company_;
    int count_ = 0;
    bool any_ = false;
    // The columns, looked up once; the last date read and its text, which most rows
    // share: the date is compared as the wall clock reads it, with no text made of it
    // and no time zone looked up, and formatted only when it changes.
    struct Columns {
        int user, name, company, function, description, module, observation, date, writer, companyName;
    } col_{};
    bool dateCached_ = false;
    DbReader::WallClock lastDate_;
    QString lastDateText_;
    // The texts a row shows that the record does not hold as they are shown.
    QString countText_, description_;
};

// Whether any authorisation lies in the ranges (AuthorisationExistsSql).
bool AnyAuthorisationInRange(DbConnection& db, const AuthorisationRange& padded);
// The report's rows (AuthorisationReportRows over AuthorisationReportSql) into `sink` as
// the records come; the last group's count, or the no-data row, once they are in.
void ReadAuthorisationReport(DbConnection& db, const AuthorisationRange& padded, const AuthorisationRowSink& sink);

// "Nº de Funções: " and the count as "#,###".
QString FunctionCountText(int count);

extern const QString kCompanyRangeRefused;   // "O Código da Empresa inicial deverá ser menor ou igual a final. ..."
extern const QString kReportUserRangeRefused;  // "Matrícula inicial deverá ser menor ou igual a final. ..."
extern const QString kFunctionRangeRefused;  // "Função inicial deverá ser menor ou igual a final. ..."
extern const QString kNoAuthorisations;      // "Não existe informação para os parâmetros informados."
