/*
 * Builds the authorisation report: it pads and checks three code ranges, turns them into SQL
 * conditions, and folds the sorted records into grid rows. The expected order is
 * PaddedAuthorisationRange, then CheckAuthorisationRange and AnyAuthorisationInRange, then
 * ReadAuthorisationReport, as the check and the statements do not pad by themselves.
 * ReadAuthorisationReport feeds each record to an AuthorisationReportRows, which remembers the
 * current user, company and count and passes rows to the sink as it goes. The grouping relies on
 * the ORDER BY of AuthorisationReportSql: records out of order would open the same group twice.
 */
#include "admin/AuthorisationReport.h"

#include "common/CodeLookups.h"
#include "common/CodeRanges.h"
#include "common/Decimal.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

#include <QDateTime>

#include <algorithm>


const QString kCompanyRangeRefused =
    QStringLiteral("O Código da Empresa inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kReportUserRangeRefused =
    QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kFunctionRangeRefused =
    QStringLiteral("Função inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kNoAuthorisations = QStringLiteral("Não existe informação para os parâmetros informados.");

namespace {
// The range's conditions on AUTORIZAMATQX, `table` being "" or "AUTORIZAMATQX.".
QString AuthorisationConditions(const AuthorisationRange& r, const QString& table)
{
    // Clears apostrophes but does not pad, so the range must already have its full widths. The
    // trailing blank keeps the literal apart from the AND that follows.
    const auto literal = [](const QString& value) { return SqlQuoted(QuotesToSpaces(value)) + u' '; };
    return QStringLiteral(" WHERE ") + table + QStringLiteral("CODIGOEMP >= ") + literal(r.companyFrom) +
           QStringLiteral("  AND  ") + table + QStringLiteral("CODIGOEMP <= ") + literal(r.companyTo) +
           QStringLiteral("  AND  ") + table + QStringLiteral("MATRICULA >= ") + literal(r.userFrom) +
           QStringLiteral("  AND  ") + table + QStringLiteral("MATRICULA <= ") + literal(r.userTo) +
           QStringLiteral("  AND  ") + table + QStringLiteral("FUNCAO    >= ") + literal(r.functionFrom) +
           QStringLiteral("  AND  ") + table + QStringLiteral("FUNCAO    <= ") + literal(r.functionTo);
}
}  // namespace

QString AuthorisationFilterText(const QString& typed, int width)
{
    // The final true also cuts a longer text: with width 2, "1" becomes "1 " and "123" becomes
    // "12".
    return QuotesToSpaces(typed).leftJustified(width, u' ', true);
}

AuthorisationRange PaddedAuthorisationRange(const AuthorisationRange& t)
{
    // The values are matched to the struct's members by position, so this order must follow the
    // declaration of AuthorisationRange. The widths are 2 for companies, 15 for users and 8 for
    // functions.
    return {AuthorisationFilterText(t.companyFrom, 2),  AuthorisationFilterText(t.companyTo, 2),
            AuthorisationFilterText(t.userFrom, 15),    AuthorisationFilterText(t.userTo, 15),
            AuthorisationFilterText(t.functionFrom, 8), AuthorisationFilterText(t.functionTo, 8)};
}

Notice CheckAuthorisationRange(const AuthorisationRange& r)
{
    // The order of the pairs decides which refusal is shown when several ranges are inverted. Each
    // pair carries its own message and the field the notice is about.
    return CheckCodeRanges(
        {{r.companyFrom, r.companyTo, kCompanyRangeRefused, AuthorisationRangeField::CompanyTo},
         {r.userFrom, r.userTo, kReportUserRangeRefused, AuthorisationRangeField::UserTo},
         {r.functionFrom, r.functionTo, kFunctionRangeRefused, AuthorisationRangeField::FunctionTo}});
}

QString AuthorisationExistsSql(const AuthorisationRange& r)
{
    // There are no joins here, so this can find a row where the report finds none, for instance
    // when the user is missing from GRLAMATR. The report then ends in its no-data row.
    return QStringLiteral("SELECT DISTINCT CODIGOEMP AS EMPRESA FROM AUTORIZAMATQX") + AuthorisationConditions(r, QString());
}

QString AuthorisationReportSql(const AuthorisationRange& r)
{
    // The columns need the table prefix because the report joins other tables, and ERPQXMENUSEL
    // has a FUNCAO too. The same text serves both halves of the union.
    const QString range = AuthorisationConditions(r, QStringLiteral("AUTORIZAMATQX."));
    // These pieces are shared so that both halves of the union list the same columns in the same
    // order. Positions matter: with MATRICULA first, the company is column 3 and the function
    // column 4, which is what the closing ORDER BY 1,3,4 refers to. A column inserted before them
    // would change the sort and break the grouping in AuthorisationReportRows.
    const QString nameToCompany = QStringLiteral(" GRLAMATR.AMATR_NOME AS NOMEMATR,"
                                                 " AUTORIZAMATQX.CODIGOEMP AS EMPRESA,"
                                                 " AUTORIZAMATQX.FUNCAO AS FUNCAO,");
    const QString observationToCompany = QStringLiteral(" AUTORIZAMATQX.DESCRICAO AS OBSERVACAO,"
                                                        " AUTORIZAMATQX.DATAATUAL AS DATAATUAL,"
                                                        " AUTORIZAMATQX.MATRATUAL AS MATRATUAL, "
                                                        " VIEWEMPUNIDS.NOMEABREV  as NomeEmp ");
    const QString userJoin = QStringLiteral("  AND  AUTORIZAMATQX.MATRICULA = GRLAMATR.AMATR_MATRICULA ");
    const QString companyJoin = QStringLiteral("  AND  AUTORIZAMATQX.CodigoEmp = VIEWEMPUNIDS.EMPRESA ");
    // The first half takes functions found in ERPQXMENUSEL, the second those that NOT EXISTS shows
    // to be absent from it. An authorisation therefore falls in one half alone, and UNION ALL
    // needs no duplicate removal between them. DISTINCT within each half merges the repeats that
    // come from several view rows of a company with the same short name.
    return QStringLiteral("SELECT DISTINCT AUTORIZAMATQX.MATRICULA AS MATRICULA,") + nameToCompany +
           QStringLiteral(" ERPQXMENUSEL.DESCRICAO AS DESCRICAOF, ERPQXMENUSEL.MODULO AS MODULO,") +
           observationToCompany + QStringLiteral(" FROM AUTORIZAMATQX, GRLAMATR, ERPQXMENUSEL, VIEWEMPUNIDS ") + range +
           userJoin + QStringLiteral("  AND  AUTORIZAMATQX.FUNCAO    = ERPQXMENUSEL.FUNCAO ") + companyJoin +
           QStringLiteral(" UNION ALL SELECT DISTINCT AUTORIZAMATQX.MATRICULA AS MATRICULA,") + nameToCompany +
           QStringLiteral(" ' ' AS DESCRICAOF, ' ' AS MODULO,") + observationToCompany +
           QStringLiteral(" FROM AUTORIZAMATQX, GRLAMATR, VIEWEMPUNIDS ") + range + companyJoin + userJoin +
           QStringLiteral("  AND  NOT EXISTS (SELECT * FROM ERPQXMENUSEL "
                          " WHERE AUTORIZAMATQX.FUNCAO = ERPQXMENUSEL.FUNCAO ) "
                          " ORDER BY 1,3,4");
}

QString AuthorisedCompanyChooserSql()
{
    // Reads the access table PERMISSAQX, not AUTORIZAMATQX, so a company can be offered here and
    // still have no authorisation to report.
    return QStringLiteral("SELECT DISTINCT PERMISSAQX.CODIGOEMP AS CODIGO, VIEWEMPUNIDS.NOMEABREV AS NOME "
                          "FROM PERMISSAQX,VIEWEMPUNIDS WHERE PERMISSAQX.CODIGOEMP = VIEWEMPUNIDS.EMPRESA ORDER BY 1 ");
}

QString AuthorisedUserRegistrationChooserSql()
{
    return QStringLiteral("SELECT DISTINCT PERMISSAQX.MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME "
                          "FROM PERMISSAQX,GRLAMATR WHERE PERMISSAQX.MATRICULA = GRLAMATR.AMATR_MATRICULA ORDER BY 1 ");
}

QString AuthorisedFunctionCodeChooserSql()
{
    // The blank NOME gives this chooser the same two columns, CODIGO and NOME, as the others.
    return QStringLiteral("SELECT DISTINCT FUNCAO AS CODIGO, ' ' AS NOME FROM AUTORIZAMATQX ORDER BY 1 ");
}

QString FunctionCountText(int count)
{
    return QStringLiteral("Nº de Funções: ") + FormatNumber(Decimal(count), QStringLiteral("#,###"));
}

void AuthorisationReportRows::emitRow(AuthorisationReportRow::Kind kind, std::initializer_list<QStringView> cells,
                                      bool heading)
{
    // Cells not given stay null views, and any beyond the seventh are dropped. The row lives just
    // for the sink call, which is why a sink must copy what it keeps.
    AuthorisationReportRow row{kind, {}, heading};
    std::copy_n(cells.begin(), std::min(cells.size(), row.cells.size()), row.cells.begin());
    sink_(row);
}

void AuthorisationReportRows::emitCount()
{
    // The text is held in a member because the cell is a view and needs an owner while the sink
    // runs. It goes in the third cell, the one that also shows the user and company names.
    countText_ = FunctionCountText(count_);
    emitRow(AuthorisationReportRow::Count, {QStringView(), QStringView(), countText_});
    // Starts the next group from zero; without this the counts would run on across companies.
    count_ = 0;
}

// Closes the previous group if this record begins another, opens the new one, then emits the
// record's own row. For records (A, 01, F1), (A, 01, F2), (B, 01, F1) the rows are: user A,
// company 01, two functions, count 2, separator, user B, company 01, one function. The last count
// of 1 comes from finish.
void AuthorisationReportRows::add(const DbReader& record)
{
    // The column positions are looked up at the first record and reused, so one instance must
    // serve a single result. The list fills Columns by position and must keep its member order.
    if (!any_)
        col_ = {record.col(u"MATRICULA"),  record.col(u"NOMEMATR"), record.col(u"EMPRESA"),
                record.col(u"FUNCAO"),     record.col(u"DESCRICAOF"), record.col(u"MODULO"),
                record.col(u"OBSERVACAO"), record.col(u"DATAATUAL"), record.col(u"MATRATUAL"),
                record.col(u"NomeEmp")};
    const QStringView user = record.textView(col_.user);
    const QStringView company = record.textView(col_.company);
    const bool newUser = !any_ || user != user_;
    // A new user always opens a new company group, even with an unchanged company code; otherwise
    // B's rows in company 01 would be added to A's count.
    const bool newCompany = newUser || company != company_;
    // The count must go out before the separator and before user_ and company_ change, since it
    // belongs to the group that is ending.
    if (any_ && newCompany)
        emitCount();
    if (any_ && newUser)
        emitRow(AuthorisationReportRow::Separator, {});
    if (newUser) {
        // A copy, because the view belongs to the current record while the comparison is made
        // against the next one. It is kept with its trailing blanks, so that equal stored values
        // compare equal.
        user_ = user.toString();
        emitRow(AuthorisationReportRow::User, {user_, QStringView(), WithoutTrailingBlanksView(record.textView(col_.name))});
    }
    if (newCompany) {
        company_ = company.toString();
        emitRow(AuthorisationReportRow::Company,
                {company_, QStringView(), WithoutTrailingBlanksView(record.textView(col_.companyName))});
    }
    // Set only after the tests above, which use it to tell that no group is open yet and so emit
    // no count or separator before the first user.
    any_ = true;

    // A server that gives NULL for the blank description of an uncatalogued function
    // reads as blank, as does a row written before its date was kept.
    QStringView description = WithoutTrailingBlanksView(record.textView(col_.description));
    // An ampersand in the description marks a heading. The stripped text is a new string, so
    // description_ owns it while the cell views it.
    const bool heading = description.contains(u'&');
    if (heading) {
        description_ = StripAmpersands(description.toString());
        description = description_;
    }
    const DbReader::WallClock date = record.wallClock(col_.date);
    // Date and time are both compared, so two rows of one day at different hours format the same
    // text again, which is harmless. An invalid date gives an empty cell.
    if (!dateCached_ || date.date != lastDate_.date || date.time != lastDate_.time) {
        dateCached_ = true;
        lastDate_ = date;
        lastDateText_ = date.isValid() ? FormatDate(date.date, date.time, QStringLiteral("DD/MM/YYYY")) : QString();
    }
    emitRow(AuthorisationReportRow::Function,
            {QStringView(), record.textView(col_.function).trimmed(), description, record.textView(col_.module).trimmed(),
             record.textView(col_.observation).trimmed(), lastDateText_, record.textView(col_.writer).trimmed()},
            heading);
    // Counted once the sink has returned. Each open group thus has at least one function by the
    // time emitCount runs.
    ++count_;
}

// To be called once, after the last add: a count is otherwise emitted just when the next group
// begins, so the last group would have none.
void AuthorisationReportRows::finish()
{
    if (any_)
        emitCount();
    else
        emitRow(AuthorisationReportRow::NoData, {kNoMovement});
}

bool AnyAuthorisationInRange(DbConnection& db, const AuthorisationRange& padded)
{
    bool any = false;
    // Without a row the callback has nothing to set and any stays false.
    ReadFirstRow(db, AuthorisationExistsSql(padded),
                 [](const DbReader& r, bool& found) { found = !r.isNull(u"EMPRESA"); }, any);
    return any;
}

void ReadAuthorisationReport(DbConnection& db, const AuthorisationRange& padded, const AuthorisationRowSink& sink)
{
    AuthorisationReportRows rows(sink);
    DbReader record = db.read(AuthorisationReportSql(padded));
    // An empty result skips the loop and goes straight to finish, which then emits the no-data
    // row. The sink is called during the read, so rows already handed over stay with it if a later
    // record fails.
    for (; !record.eof(); record.moveNext())
        rows.add(record);
    rows.finish();
}
