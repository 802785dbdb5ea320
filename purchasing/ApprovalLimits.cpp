/*
 * Checks typed periods and code ranges, builds the statements for the list and its choosers, and
 * turns the records read into display rows with running totals. ReadApprovalLimits joins the last
 * two: each record of ApprovalLimitsSql goes to ApprovalRows::add, then finish writes the closing
 * totals. The statement's ORDER BY is part of that contract, because add finds a new department or
 * approver only by comparing a record with the one before. Periods travel as MMYYYY and are turned
 * year first just for comparing, in memory and in SQL alike.
 */
#include "purchasing/ApprovalLimits.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

#include <QDate>

const QString kApprovalOpenPeriod = QStringLiteral("000000");
const QString kApprovalMonthInvalid = QStringLiteral("Mês inválido, formato incorreto.");
const QString kFirstPeriodInvalid = QStringLiteral("Mês/Ano inválido, formato incorreto.");
const QString kLastPeriodInvalid = QStringLiteral("Mês/ano inválido, formato incorreto.");
const QString kLastPeriodBeforeFirst = QStringLiteral("Mês/ano final deve ser maior ou igual ao inicial");
const QString kApproverRangeRefused =
    QStringLiteral("Matrícula inicial deverá ser menor ou igual a final. Verifique e corrija.");
const QString kDepartmentRangeRefused =
    QStringLiteral("Orgão inicial deverá ser menor ou igual a o final. Verifique e corrija.");

namespace {
// "MMYYYY" as "YYYYMM", the order the periods compare in.
QString YearFirst(const QString& mmyyyy) { return mmyyyy.mid(2) + mmyyyy.left(2); }
// Blank text and six zeros both mean no bound. The period check, the reversal test and the SQL all
// ask here, so they agree on what is open.
bool IsOpen(const QString& period) { return period.trimmed().isEmpty() || period == kApprovalOpenPeriod; }
// Joins year before month so that the text compares in time order with a YearFirst value: '2024'
// and '03' give '202403'. The two named dialects join text with +, the others with ||.
QString Concatenated(const QString& dialect)
{
    return dialect == u"SQLSERVER" || dialect == u"SYBASESRV" ? QStringLiteral("SUPALIAP.ALIAP_ANO+SUPALIAP.ALIAP_MES")
                                                              : QStringLiteral("SUPALIAP.ALIAP_ANO||SUPALIAP.ALIAP_MES");
}
}  // namespace

// Open periods leave first, then the month is tested alone so that it gets its own message, then
// the whole period as a date. "032024" becomes "01032024", parses as 1 March 2024 and comes back
// as "032024"; "132024" is refused at the month.
Outcome<QString> CheckApprovalPeriod(const QString& digits, bool lastBox)
{
    const ApprovalField box = lastBox ? ApprovalField::PeriodTo : ApprovalField::PeriodFrom;
    const QString typed = digits.trimmed();
    if (IsOpen(typed))
        return kApprovalOpenPeriod;
    const int month = typed.left(2).toInt();
    // The length test comes first because at(0) and at(1) need two characters. The digit tests are
    // needed beside the range, since toInt also accepts a sign: "+5" would pass as month 5.
    if (typed.size() < 2 || !typed.left(2).at(0).isDigit() || !typed.left(2).at(1).isDigit() || month < 1 || month > 12)
        return {typed, RefusalAt(kApprovalMonthInvalid, box)};
    const QString expanded = ExpandYearMmyy(typed);
    // Day 01 exists in every month, so the date's validity depends on the month and year alone.
    const QDate date = ParseDate(QStringLiteral("01") + expanded, QStringLiteral("DDMMYYYY"));
    if (expanded.size() != 6 || !date.isValid())
        return {typed, RefusalAt(lastBox ? kLastPeriodInvalid : kFirstPeriodInvalid, box)};
    return FormatDate(date, QStringLiteral("MMYYYY"));
}

// Equal periods are not reversed. Year first matters: December 2023 to January 2024 compares
// "202401" with "202312" and is in order, while the raw "012024" would sort before "122023".
bool ApprovalPeriodsReversed(const QString& first, const QString& last)
{
    if (IsOpen(first) || IsOpen(last))
        return false;
    return YearFirst(last) < YearFirst(first);
}

// Moves the month to the front: "202403" becomes "032024".
QString ChosenApprovalPeriod(const QString& yyyymm) { return yyyymm.mid(4, 2) + yyyymm.left(4); }

// Going through a number drops the month's leading zero: "032024" is 32024 and prints "3/2024",
// while "122024" prints "12/2024". Blank text gives 0 as well, so it prints like an open period.
QString PrintedApprovalPeriod(const QString& mmyyyy)
{
    const long long n = mmyyyy.trimmed().toLongLong();
    if (n == 0)
        return QStringLiteral("/");
    const QString digits = QString::number(n);
    return digits.left(digits.size() - 4) + u'/' + digits.right(4);
}

QString ApprovalFilterText(const QString& typed, int width)
{
    return QuotesToSpaces(typed).leftJustified(width, u' ', true);
}

// Compares the code pairs only; the order of the two periods is a separate question for
// ApprovalPeriodsReversed.
Notice CheckApprovalRanges(const ApprovalFilters& f)
{
    return CheckCodeRanges(
        {{f.userFrom, f.userTo, kApproverRangeRefused, ApprovalField::UserTo},
         {f.departmentFrom, f.departmentTo, kDepartmentRangeRefused, ApprovalField::DepartmentTo}});
}

QString ApprovalLimitsSql(const ApprovalFilters& f)
{
    // The blank after each literal keeps it apart from the SQL fragment that follows.
    const auto quoted = [](const QString& text) { return SqlQuoted(QuotesToSpaces(text)) + u' '; };
    QString sql = QStringLiteral(
        "SELECT GRLAMATR.AMATR_ORGAO AS ORGAO, GRLAMATR.AMATR_MATRICULA AS MATRICULA, GRLAMATR.AMATR_NOME AS NOMEMATR,"
        " SUPALIAP.ALIAP_ANO AS ANO, SUPALIAP.ALIAP_MES AS MES, GRLAMADT.AMADT_LIMITE_RC AS LIMITERC,"
        " GRLAMADT.AMADT_LIMITE_OC AS LIMITEOC, SUPALIAP.ALIAP_APROV_RC_01 AS APROVRC,"
        " SUPALIAP.ALIAP_APROV_OC_01 AS APROVOC FROM SUPALIAP, GRLAMADT, GRLAMATR "
        " WHERE SUPALIAP.ALIAP_EMPRESA = ") +
                  quoted(f.company) + QStringLiteral(" AND SUPALIAP.ALIAP_UNIDADE = ") + quoted(f.unit) +
                  QStringLiteral(" AND SUPALIAP.ALIAP_MATRICULA >= ") + quoted(f.userFrom) +
                  QStringLiteral(" AND SUPALIAP.ALIAP_MATRICULA <= ") + quoted(f.userTo);
    // An open period sets no bound.
    if (!IsOpen(f.periodFrom))
        sql += QStringLiteral(" AND ") + Concatenated(f.dialect) + QStringLiteral(" >= ") + quoted(YearFirst(f.periodFrom));
    // Each bound is added on its own, so one open end leaves a one-sided range. A last period of
    // "032024" adds the condition <= '202403'.
    if (!IsOpen(f.periodTo))
        sql += QStringLiteral(" AND ") + Concatenated(f.dialect) + QStringLiteral(" <= ") + quoted(YearFirst(f.periodTo));
    // These are inner joins, so a month whose approver lacks a row in GRLAMADT or GRLAMATR does
    // not appear. The sort by department, registration, year and month is what ApprovalRows relies
    // on for its breaks.
    return sql + QStringLiteral(" AND GRLAMADT.AMADT_EMPRESA = SUPALIAP.ALIAP_EMPRESA"
                                " AND GRLAMADT.AMADT_UNIDADE = SUPALIAP.ALIAP_UNIDADE"
                                " AND GRLAMADT.AMADT_MATRICULA = SUPALIAP.ALIAP_MATRICULA"
                                " AND GRLAMATR.AMATR_MATRICULA = SUPALIAP.ALIAP_MATRICULA"
                                " AND GRLAMATR.AMATR_ORGAO >= ") +
           quoted(f.departmentFrom) + QStringLiteral(" AND GRLAMATR.AMATR_ORGAO <= ") + quoted(f.departmentTo) +
           QStringLiteral(" ORDER BY GRLAMATR.AMATR_ORGAO, GRLAMATR.AMATR_MATRICULA, ALIAP_ANO,ALIAP_MES");
}

// DISTINCT folds the approvers of one month into a single line. With the year in front, sorting
// the text downwards puts the newest period first.
QString ApprovalPeriodChooserSql(const QString& company, const QString& unit, const QString& dialect)
{
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    // The company's access rows only tell whether any user may enter it: tested once
    // per period, not multiplied with them.
    return QStringLiteral("SELECT DISTINCT ") +
           (plus ? QStringLiteral("ALIAP_ANO + '/' + ALIAP_MES") : QStringLiteral("ALIAP_ANO||'/'||ALIAP_MES")) +
           QStringLiteral(" AS CODIGO, ' ' AS NOME  FROM SUPALIAP WHERE SUPALIAP.ALIAP_EMPRESA = ") +
           SqlQuoted(QuotesToSpaces(company)) + QStringLiteral(" AND SUPALIAP.ALIAP_UNIDADE = ") +
           SqlQuoted(QuotesToSpaces(unit)) +
           QStringLiteral(
               " AND EXISTS (SELECT 1 FROM PERMISSAQX WHERE PERMISSAQX.CODIGOEMP = "
               "SUPALIAP.ALIAP_EMPRESA)  ORDER BY 1 DESC ");
}

QString ApprovalUserChooserSql()
{
    return QStringLiteral("SELECT GRLAMATR.AMATR_MATRICULA AS CODIGO, GRLAMATR.AMATR_NOME AS NOME FROM GRLAMATR "
                          "ORDER BY 1 ");
}

// The join repeats a department for each access row of the company, which DISTINCT folds again. A
// company without access rows gets an empty list.
QString ApprovalDepartmentChooserSql(const QString& company)
{
    return QStringLiteral(
               "SELECT DISTINCT AORGS_CODIGO AS CODIGO, AORGS_DESCRICAO AS NOME FROM PERMISSAQX, GRLAORGS "
               " WHERE GRLAORGS.AORGS_EMPRESA = ") +
           SqlQuoted(QuotesToSpaces(company)) +
           QStringLiteral(" AND PERMISSAQX.CODIGOEMP = GRLAORGS.AORGS_EMPRESA ORDER BY 1 ");
}

// Rounding happens here, on the way to the cell; the totals are summed from the values before it.
QString ApprovalAmount(const Decimal& value)
{
    return FormatNumber(value.rounded(2), QStringLiteral("##,###,##0.00"));
}

// Lays out ten cells: two blank codes, the period or caption, six amounts and the name. The other
// rows fill the same ten positions.
void ApprovalRows::emitAmounts(ApprovalRow::Kind kind, const QString& period, const Sums& amounts,
                               const QString& name)
{
    QStringList cells = {QString(), QString(), period};
    for (const Decimal& a : amounts)
        cells << ApprovalAmount(a);
    cells << name;
    sink_({kind, cells});
}

// Writes the sums, then clears them, so it must run before the next approver's first month is
// added.
void ApprovalRows::closeApprover()
{
    emitAmounts(ApprovalRow::ApproverTotal, QStringLiteral("TOTAL"), approver_, QString());
    approver_ = {};
}

// Names the total from department_, which must still hold the department being closed.
void ApprovalRows::closeDepartment()
{
    emitAmounts(ApprovalRow::DepartmentTotal, QString(), departmentSums_,
                QStringLiteral("TOTAL ") + WithoutTrailingBlanks(department_));
    departmentSums_ = {};
}

void ApprovalRows::add(const DbReader& record)
{
    const QString department = record.text(u"ORGAO");
    const QString user = record.text(u"MATRICULA");
    const bool newDepartment = !any_ || department != department_;
    // A new department also starts a new approver, even if the registration is the same as in the
    // previous record.
    const bool newApprover = newDepartment || user != user_;
    // The approver's total comes before the department's, and both before department_ and user_
    // are overwritten below. any_ keeps the first record from writing totals for a group that does
    // not exist.
    if (any_ && newApprover)
        closeApprover();
    if (any_ && newDepartment)
        closeDepartment();
    any_ = true;
    department_ = department;
    user_ = user;
    if (newApprover) {
        QStringList cells = {WithoutTrailingBlanks(department), WithoutTrailingBlanks(user)};
        for (int c = 2; c < 9; ++c)
            cells << QString();
        cells << WithoutTrailingBlanks(record.text(u"NOMEMATR"));
        sink_({ApprovalRow::Approver, cells});
    }
    const Decimal limitRc = ToCurrencyDb(record.text(u"LIMITERC"), decimalSeparator_);
    const Decimal limitOc = ToCurrencyDb(record.text(u"LIMITEOC"), decimalSeparator_);
    const Decimal approvedRc = ToCurrencyDb(record.text(u"APROVRC"), decimalSeparator_);
    const Decimal approvedOc = ToCurrencyDb(record.text(u"APROVOC"), decimalSeparator_);
    // The last two amounts are what is left and turn negative when approvals exceed the limit:
    // 1000 less 1200 gives -200. They are summed like the others, so a total's remainder equals
    // its limits less its approvals.
    const Sums month = {limitRc, limitOc, approvedRc, approvedOc, limitRc - approvedRc, limitOc - approvedOc};
    for (size_t i = 0; i < month.size(); ++i) {
        approver_[i] += month[i];
        departmentSums_[i] += month[i];
    }
    emitAmounts(ApprovalRow::Month, record.text(u"MES") + u'/' + record.text(u"ANO"), month, QString());
}

// Call it once, after the last record: the final group has no following record to close it. A
// second call after records would write the totals again as zeros.
void ApprovalRows::finish()
{
    if (!any_) {
        QStringList cells = {kNoMovement};
        for (int c = 1; c < 10; ++c)
            cells << QString();
        sink_({ApprovalRow::NoData, cells});
        return;
    }
    closeApprover();
    closeDepartment();
}

void ReadApprovalLimits(DbConnection& db, const ApprovalFilters& filters, const QString& decimalSeparator,
                        const ApprovalRowSink& sink)
{
    ApprovalRows rows(decimalSeparator, sink);
    DbReader record = db.read(ApprovalLimitsSql(filters));
    // Testing eof before the first add lets an empty result reach finish with no record seen,
    // which yields the no-data row.
    for (; !record.eof(); record.moveNext())
        rows.add(record);
    rows.finish();
}
