/*
 * Builds the SQL that joins freight documents (CT-e) to their notes, partners and expense lines,
 * and lays the records out through a sink, either one by one or summarised by one of six
 * groupings. FillNdfRows clears the totals and picks the walk. Both walks break on a change of
 * key, so they depend on the ORDER BY of NdfMainSql to bring the records of a group together. The
 * detailed walk adds up its totals as it goes; the summary walk first reads NdfTotalsSql into a
 * hash and looks each group up there, so the key columns of the two statements must agree in order
 * and in text. Separate statements fetch a note's observations and a document's attachment path.
 */
#include "freight/FreightByCte.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "freight/FreightDocuments.h"
#include "freight/FreightExpenseQueries.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/RowWalk.h"

#include <QDate>
#include <QHash>
#include <QSet>

namespace {
// Handed to the sink as the fit text of a date cell in place of the date itself, so the fit does
// not depend on the value, even where the date is empty. kMonthFit does the same for months.
const QString kDateFit = QStringLiteral("99/99/9999");
// Shared by NdfMoney and the detailed walk's AppendFormattedNumber calls, so both layouts show an
// amount alike.
const QString kMoneyShown = QStringLiteral("##,###,##0.00");
const QString kMonthFit = QStringLiteral("99/9999");

// Names and units are fitted to their text without trailing blanks.
QStringView Untrailed(QStringView text)
{
    // Walks back over blanks only, so "AB  " gives "AB" and a text of blanks gives an empty view.
    // The result points into the caller's text and must not outlive it.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

// Dialect names are compared exactly, case included; a name no test matches takes the default
// branch of each expression.
bool SqlServer(const QString& dialect) { return dialect == u"SQLSERVER"; }

// "SUBSTRING(" on SQLSERVER and SYBASESRV, whose servers have no SUBSTR; "SUBSTR(" elsewhere.
QString Substr(const QString& dialect, const QString& column, int from, int length)
{
    // `from` is the SQL position, counted from 1: column X with 1 and 8 gives "SUBSTR(X, 1, 8)" on
    // ORACLE and "SUBSTRING(X, 1, 8)" on SQLSERVER.
    const bool substring = SqlServer(dialect) || dialect == u"SYBASESRV";
    return (substring ? QStringLiteral("SUBSTRING(") : QStringLiteral("SUBSTR(")) + column +
           QStringLiteral(", %1, %2)").arg(from).arg(length);
}

QString CarrierGroupExpression(const QString& dialect)
{
    // The first eight characters of a CNPJ are shared by the branches of one company, so grouping
    // by them joins the branches. NdfCarrierGroupTotals cuts the same eight with left(8); the two
    // lengths must change together or the totals no longer find their groups.
    return Substr(dialect, QStringLiteral("InfoDadosNRMCTE.CNPJTRANSP"), 1, 8);
}
QString NoteMonthExpression(const QString& dialect)
{
    // The issue date is stored as "YYYYMMDD" text, so its first six characters are the month:
    // "20240315" gives "202403".
    return Substr(dialect, QStringLiteral("ADMANRMC.ANRMC_DATA_EMISSAO"), 1, 6);
}

bool MonthByAlias(const QString& dialect)
{
    // On these dialects GROUP BY names the month column by its alias instead of repeating the
    // expression. NdfMainSql then groups by DATA_EMISSAO and NdfTotalsSql by K3, so renaming
    // either alias means changing its GROUP BY too.
    return dialect == u"SQLBASE" || dialect == u"SYBASEANY" || dialect == u"SYBASESRV" || dialect == u"ACCESS";
}

QString CteRange(const QString& column, const QString& from, const QString& to)
{
    // Both ends are included. The text brings no leading AND, so the caller joins it, and a blank
    // bound is still compared rather than left out.
    return column + QStringLiteral(" >= ") + SqlQuoted(from) + QStringLiteral(" AND ") + column +
           QStringLiteral(" <= ") + SqlQuoted(to);
}

// Needs eight digits without separators: "15032024" is taken apart as "2024", "03" and "15" and
// gives "20240315".
QString YyyymmddOf(const QString& ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }

// From the start of the initial day to the end of the final one; on a dialect without a
// date-time literal, the whole days by their dates.
QString CteDateRange(const NdfFilters& f, const QString& dialect)
{
    const QString column = QStringLiteral("InfoDadosNRMCTE.DATA_RECEBTO");
    QString sql;
    // A blank bound adds no condition and leaves that side open. The result is appended straight
    // after other conditions, so the text of DocumentDateBound has to bring its own AND.
    if (!f.cteFrom.trimmed().isEmpty())
        sql += DocumentDateBound(column, ExpandYearDdmmyy(f.cteFrom.trimmed()), false, dialect);
    if (!f.cteTo.trimmed().isEmpty())
        sql += DocumentDateBound(column, ExpandYearDdmmyy(f.cteTo.trimmed()), true, dialect);
    return sql;
}

QString NoteIssueRange(const NdfFilters& f)
{
    // The column holds "YYYYMMDD" text, whose alphabetical order is also date order, so plain text
    // comparisons bound the period, both days included.
    QString sql;
    if (!f.noteIssueFrom.trimmed().isEmpty())
        sql += QStringLiteral(" AND ADMANRMC.ANRMC_DATA_EMISSAO >= ") +
               SqlQuoted(YyyymmddOf(f.noteIssueFrom.trimmed()));
    if (!f.noteIssueTo.trimmed().isEmpty())
        sql += QStringLiteral(" AND ADMANRMC.ANRMC_DATA_EMISSAO <= ") + SqlQuoted(YyyymmddOf(f.noteIssueTo.trimmed()));
    return sql;
}

// Starts with AND, so it can only follow another condition. Company, unit and number together tie
// a document to its note; a document without a matching note drops out of the rows and the totals
// alike.
const QString kNoteJoin = QStringLiteral(" AND InfoDadosNRMCTE.EMPRESA = ADMANRMC.ANRMC_EMPRESA "
                                         " AND InfoDadosNRMCTE.UNIDADE = ADMANRMC.ANRMC_UNIDADE "
                                         " AND InfoDadosNRMCTE.NUM_NRM = ADMANRMC.ANRMC_NUM_NRM ");
// Matches the partner by type and code together. It is an inner join, so a note whose partner has
// no SUPAEMPR record yields nothing.
const QString kPartnerJoin = QStringLiteral(" AND ADMANRMC.ANRMC_TIPO = SUPAEMPR.AEMPR_TIPO "
                                            " AND ADMANRMC.ANRMC_FORNECEDOR = SUPAEMPR.AEMPR_CODIGO ");

QString Permission(const NdfFilters& f)
{
    // The user's rights work as a join: PERMISSAQX must stand in the FROM list of the statement
    // that uses this, and a company with no permission row for the user gives no records.
    return QStringLiteral(" AND InfoDadosNRMCTE.EMPRESA = PERMISSAQX.CODIGOEMP AND PERMISSAQX.MATRICULA = ") +
           SqlQuoted(f.user) + u' ';
}

QString CompanyUnitNoteRanges(const NdfFilters& f)
{
    // Opens the WHERE clause of the statements here, which is why it has no leading AND while the
    // pieces appended after it have one.
    return CteRange(QStringLiteral("InfoDadosNRMCTE.EMPRESA"), f.companyFrom, f.companyTo) + QStringLiteral(" AND ") +
           CteRange(QStringLiteral("InfoDadosNRMCTE.UNIDADE"), f.unitFrom, f.unitTo) + QStringLiteral(" AND ") +
           CteRange(QStringLiteral("InfoDadosNRMCTE.NUM_NRM"), f.noteFrom, f.noteTo);
}

// The expressions a summary groups by after company and unit.
QStringList GroupKeyExpressions(int mode, const QString& dialect)
{
    // The order matters: NdfTotalsSql names these K3, K4 and so on, and GroupKeyColumns must list
    // the matching columns in the same order. The detailed mode has no group key and gets an empty
    // list.
    switch (mode) {
    case NdfMode::Note: return {QStringLiteral("InfoDadosNRMCTE.NUM_NRM")};
    case NdfMode::Carrier: return {QStringLiteral("InfoDadosNRMCTE.CNPJTRANSP"), QStringLiteral("InfoDadosNRMCTE.NOMETRANSP")};
    case NdfMode::CarrierGroup: return {CarrierGroupExpression(dialect)};
    case NdfMode::Nature: return {QStringLiteral("InfoDadosNRMCTE.NAT_OPER")};
    case NdfMode::NoteMonth: return {NoteMonthExpression(dialect)};
    case NdfMode::CteMonth: return {NdfCteMonthExpression(dialect)};
    default: return {};
    }
}

// The columns of the main statement that make a summary's group key after company and
// unit, by their aliases.
QStringList GroupKeyColumns(int mode)
{
    // The carrier group lists two columns although its totals have a single key after company and
    // unit; FillSummary cuts the name off before it looks the totals up.
    switch (mode) {
    case NdfMode::Note: return {QStringLiteral("NUM_NRM")};
    case NdfMode::Carrier:
    case NdfMode::CarrierGroup: return {QStringLiteral("CNPJTRANSP"), QStringLiteral("NOMETRANSP")};
    case NdfMode::Nature: return {QStringLiteral("NAT_OPER")};
    case NdfMode::NoteMonth:
    case NdfMode::CteMonth: return {QStringLiteral("DATA_EMISSAO")};
    default: return {};
    }
}

// "YYYYMMDD" as "DD/MM/YYYY".
QString ShownDate(QStringView yyyymmdd)
{
    // Cut by position: "20240315" gives "15", "03" and "2024", shown as "15/03/2024".
    QString out;
    out.reserve(10);
    out.append(yyyymmdd.mid(6, 2)).append(u'/').append(yyyymmdd.mid(4, 2)).append(u'/').append(yyyymmdd.left(4));
    return out;
}

// Into `out`, which keeps its room: "YYYYMMDD" as "DD/MM/YYYY".
void PutShownDate(QString& out, QStringView yyyymmdd)
{
    // resize(0) empties the text but keeps its memory for the next row, which clear() would give
    // back.
    out.resize(0);
    out.append(yyyymmdd.mid(6, 2)).append(u'/').append(yyyymmdd.mid(4, 2)).append(u'/').append(yyyymmdd.left(4));
}

// Into `out`, which keeps its room: a date as "DD/MM/YYYY", the year of four digits.
void PutShownDay(QString& out, const QDate& date)
{
    out.resize(0);
    // Writes exactly two digits and so holds for 0 to 99 only: 7 gives "07".
    const auto two = [&out](int n) { out.append(QChar(u'0' + n / 10)).append(QChar(u'0' + n % 10)); };
    two(date.day());
    out.append(u'/');
    two(date.month());
    out.append(u'/');
    const int year = date.year();
    // A year outside 0 to 9999 would push the two-digit writer past the character '9', so it is
    // written as a plain number instead.
    if (year < 0 || year > 9999) {
        out.append(QString::number(year));
        return;
    }
    // The year goes out in two halves: 2024 as 20 and 24, and 987 as 09 and 87, which keeps the
    // leading zero.
    two(year / 100);
    two(year % 100);
}

// "YYYYMM" as "MM/YYYY".
QString ShownMonth(QStringView yyyymm)
{
    // "202403" gives "03/2024". Both month groupings deliver their key in this form.
    QString out;
    out.reserve(7);
    out.append(yyyymm.mid(4, 2)).append(u'/').append(yyyymm.left(4));
    return out;
}

Decimal Money(QStringView text, const QString& decimalSeparator)
{
    // Amounts arrive as database text and are read with the database's decimal separator, not the
    // one used for showing them.
    return ToCurrencyDb(text.toString(), decimalSeparator);
}
}  // namespace


QString NdfCteMonthExpression(const QString& dialect)
{
    // Each branch yields "YYYYMM", the same form as the note month, so both month modes share one
    // alias and one way of showing it. Style 112 writes "YYYYMMDD", and CHAR(6) keeps the year and
    // month.
    if (SqlServer(dialect))
        return QStringLiteral("CONVERT(CHAR(6),InfoDadosNRMCTE.DATA_RECEBTO,112)");
    if (dialect == u"ORACLE")
        return QStringLiteral("TO_CHAR(InfoDadosNRMCTE.DATA_RECEBTO,'YYYYMM')");
    return QStringLiteral("CAST(DATEFORMAT(InfoDadosNRMCTE.DATA_RECEBTO,'YYYYMM') AS CHAR(6))");
}

QString NdfMainSql(int mode, const NdfFilters& f, const QString& dialect)
{
    // These seven columns are positions 1 to 7 of the detailed and note statements. The ORDER BY
    // clauses count positions, so a column added here shifts the numbers they must use.
    const QString note = QStringLiteral(
        "InfoDadosNRMCTE.EMPRESA AS EMPRESA, InfoDadosNRMCTE.UNIDADE AS UNIDADE, InfoDadosNRMCTE.NUM_NRM AS NUM_NRM, "
        "ADMANRMC.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, ADMANRMC.ANRMC_TIPO AS TIPO_CLIENTE, "
        "ADMANRMC.ANRMC_FORNECEDOR AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE");
    const QString companyUnit =
        QStringLiteral("InfoDadosNRMCTE.EMPRESA AS EMPRESA, InfoDadosNRMCTE.UNIDADE AS UNIDADE");
    // The freight here repeats with the expense types: a CT-e of 100.00 with lines of three types
    // puts 100.00 into three records, 300.00 when added up. FillSummary therefore reads only the
    // type and the expense sum from this tail and takes the freight and the CT-e count from
    // NdfTotalsSql.
    const QString tail = QStringLiteral(
        ", sum(InfoDadosNRMCTE.VALOR_FRETE) AS VALOR_FRETE, InfoDadosDespNRMCTE.TIPO_DESPESA AS TIPO_DESPESA, "
        "sum(InfoDadosDespNRMCTE.VALOR_DESPESA) AS VALOR_DESPESA, "
        "count(distinct InfoDadosNRMCTE.CHAVE_CTE) AS NUMCTE ");
    QString select;
    switch (mode) {
    case NdfMode::Detailed:
        // MANUAL, last, tells a manual document from an imported one of the same key.
        select = note + QStringLiteral(
                            ", InfoDadosNRMCTE.CHAVE_CTE AS CHAVE_CTE, InfoDadosNRMCTE.NUM_CTE AS NUM_CTE, "
                            "InfoDadosNRMCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNRMCTE.NOMETRANSP AS NOMETRANSP, "
                            "InfoDadosNRMCTE.NAT_OPER AS NAT_OPER, InfoDadosNRMCTE.VALOR_FRETE AS VALOR_FRETE, "
                            "InfoDadosNRMCTE.DATA_RECEBTO AS DATA_RECEBTO, "
                            "InfoDadosDespNRMCTE.TIPO_DESPESA AS TIPO_DESPESA, "
                            "InfoDadosDespNRMCTE.VALOR_DESPESA AS VALOR_DESPESA, InfoDadosNRMCTE.MANUAL AS MANUAL ");
        break;
    case NdfMode::Note: select = note + tail; break;
    case NdfMode::Carrier:
        select = companyUnit +
                 QStringLiteral(", InfoDadosNRMCTE.CNPJTRANSP AS CNPJTRANSP, InfoDadosNRMCTE.NOMETRANSP AS NOMETRANSP") +
                 tail;
        break;
    case NdfMode::CarrierGroup:
        // The constant ' ' stands in for the carrier's name so that the columns keep the positions
        // of the carrier summary and the same ORDER BY fits. FillSummary shows the name found by
        // NdfGroupNamesSql instead.
        select = companyUnit + QStringLiteral(", ") + CarrierGroupExpression(dialect) +
                 QStringLiteral(" AS CNPJTRANSP, ' ' AS NOMETRANSP") + tail;
        break;
    case NdfMode::Nature:
        select = companyUnit + QStringLiteral(", InfoDadosNRMCTE.NAT_OPER AS NAT_OPER") + tail;
        break;
    case NdfMode::NoteMonth:
        select = companyUnit + QStringLiteral(", ") + NoteMonthExpression(dialect) + QStringLiteral(" AS DATA_EMISSAO") + tail;
        break;
    case NdfMode::CteMonth:
        select = companyUnit + QStringLiteral(", ") + NdfCteMonthExpression(dialect) + QStringLiteral(" AS DATA_EMISSAO") + tail;
        break;
    }

    // Lines are tied to their document by five columns, MANUAL among them, so the lines of a
    // manual and an imported document with the same key do not mix. The type range filters the
    // lines themselves, and a document with no line inside it disappears from the result.
    QString sql = QStringLiteral("SELECT ") + select +
                  QStringLiteral(" FROM InfoDadosDespNRMCTE, InfoDadosNRMCTE, ADMANRMC, SUPAEMPR, PERMISSAQX WHERE ") +
                  CompanyUnitNoteRanges(f) + CteDateRange(f, dialect) + kNoteJoin + NoteIssueRange(f) + kPartnerJoin +
                  QStringLiteral(" AND InfoDadosDespNRMCTE.EMPRESA = InfoDadosNRMCTE.EMPRESA "
                                 " AND InfoDadosDespNRMCTE.UNIDADE = InfoDadosNRMCTE.UNIDADE "
                                 " AND InfoDadosDespNRMCTE.NUM_NRM = InfoDadosNRMCTE.NUM_NRM "
                                 " AND InfoDadosDespNRMCTE.MANUAL = InfoDadosNRMCTE.MANUAL "
                                 " AND InfoDadosDespNRMCTE.CHAVE_CTE = InfoDadosNRMCTE.CHAVE_CTE AND ") +
                  CteRange(QStringLiteral("InfoDadosDespNRMCTE.TIPO_DESPESA"), f.typeFrom, f.typeTo) + Permission(f);

    // The plain columns of a summary's SELECT have to be repeated in its GROUP BY, so a column
    // added to one must be added to the other. The expense type comes last and gives one record
    // per type within a group.
    const QString groupStart = QStringLiteral(" GROUP BY InfoDadosNRMCTE.EMPRESA, InfoDadosNRMCTE.UNIDADE, ");
    const QString type = QStringLiteral(", InfoDadosDespNRMCTE.TIPO_DESPESA ");
    switch (mode) {
    // Company, unit, note, CT-e key (8), MANUAL (17) and expense type (15). FillDetailed starts a
    // new row block when one of the first five changes, so they must lead the order, or a document
    // would be split and its freight added twice.
    case NdfMode::Detailed: sql += QStringLiteral(" ORDER BY 1,2,3,8,17,15"); break;
    case NdfMode::Note:
        sql += groupStart +
               QStringLiteral("InfoDadosNRMCTE.NUM_NRM, ADMANRMC.ANRMC_DATA_EMISSAO, ADMANRMC.ANRMC_TIPO, "
                              "ADMANRMC.ANRMC_FORNECEDOR, SUPAEMPR.AEMPR_NOME_ABREV") +
               type + QStringLiteral(" ORDER BY 1,2,3,9");
        break;
    case NdfMode::Carrier:
        // Position 7 is the expense sum, so within a carrier the largest expenses come first, and
        // equal ones follow by type (6).
        sql += groupStart + QStringLiteral("InfoDadosNRMCTE.CNPJTRANSP, InfoDadosNRMCTE.NOMETRANSP") + type +
               QStringLiteral(" ORDER BY 1,2,3,4,7 DESC, 6");
        break;
    case NdfMode::CarrierGroup:
        sql += groupStart + CarrierGroupExpression(dialect) + type + QStringLiteral(" ORDER BY 1,2,3,4,7 DESC, 6");
        break;
    case NdfMode::Nature:
        // This SELECT has one key column after company and unit, so the expense sum sits at
        // position 6, one lower than in the carrier summaries.
        sql += groupStart + QStringLiteral("InfoDadosNRMCTE.NAT_OPER") + type + QStringLiteral(" ORDER BY 1,2,3,6 DESC, 4");
        break;
    case NdfMode::NoteMonth:
        sql += groupStart + NoteMonthExpression(dialect) + type + QStringLiteral(" ORDER BY 1,2,3,6 DESC, 4");
        break;
    case NdfMode::CteMonth:
        sql += groupStart + (MonthByAlias(dialect) ? QStringLiteral("DATA_EMISSAO") : NdfCteMonthExpression(dialect)) + type +
               QStringLiteral(" ORDER BY 1,2,3,6 DESC, 4");
        break;
    }
    return sql;
}

namespace {
// The documents the totals count: in the ranges, with their note and its partner, with
// at least one line in the type range, of a company the user may enter.
QString TotalsWhere(int mode, const NdfFilters& f, const QString& dialect)
{
    // The expense lines are tested with EXISTS rather than joined: a document with three lines in
    // the type range still gives one record, so its freight enters the sum once.
    QString where = CompanyUnitNoteRanges(f);
    if (mode != NdfMode::CteMonth)
        where += CteDateRange(f, dialect);
    where += kNoteJoin;
    if (mode != NdfMode::NoteMonth)
        where += NoteIssueRange(f);
    where += kPartnerJoin;
    where += QStringLiteral(" AND EXISTS (SELECT * FROM InfoDadosDespNRMCTE "
                            " WHERE InfoDadosDespNRMCTE.EMPRESA = InfoDadosNRMCTE.EMPRESA "
                            " AND InfoDadosDespNRMCTE.UNIDADE = InfoDadosNRMCTE.UNIDADE "
                            " AND InfoDadosDespNRMCTE.NUM_NRM = InfoDadosNRMCTE.NUM_NRM "
                            " AND InfoDadosDespNRMCTE.MANUAL = InfoDadosNRMCTE.MANUAL "
                            " AND InfoDadosDespNRMCTE.CHAVE_CTE = InfoDadosNRMCTE.CHAVE_CTE AND ") +
             CteRange(QStringLiteral("InfoDadosDespNRMCTE.TIPO_DESPESA"), f.typeFrom, f.typeTo) + QStringLiteral(") ");
    where += Permission(f);
    return where;
}
}  // namespace

// Returns the keys as K1, K2 and onwards, followed by NUMCTE and VALOR_FRETE. FillSummary
// recognises the keys by the leading K of their names, so no other column returned here may start
// with that letter.
QString NdfTotalsSql(int mode, const NdfFilters& f, const QString& dialect)
{
    if (mode == NdfMode::CarrierGroup) {
        // Per carrier: a carrier-and-CT-e pair belongs to its carrier's group alone, so
        // the CT-e counted distinct per carrier and the freight per carrier add up to
        // the group's, which the fill does (NdfCarrierGroupTotals). Grouping by the stored
        // CNPJ rather than by its first eight characters lets the database walk the
        // documents without sorting them by an expression.
        return QStringLiteral("SELECT InfoDadosNRMCTE.EMPRESA AS K1, InfoDadosNRMCTE.UNIDADE AS K2, "
                              "InfoDadosNRMCTE.CNPJTRANSP AS K3, COUNT(DISTINCT InfoDadosNRMCTE.CHAVE_CTE) AS NUMCTE, "
                              "SUM(InfoDadosNRMCTE.VALOR_FRETE) AS VALOR_FRETE "
                              "FROM InfoDadosNRMCTE, ADMANRMC, SUPAEMPR, PERMISSAQX WHERE ") +
               TotalsWhere(mode, f, dialect) +
               QStringLiteral(" GROUP BY InfoDadosNRMCTE.EMPRESA, InfoDadosNRMCTE.UNIDADE, InfoDadosNRMCTE.CNPJTRANSP");
    }
    // Inside: one row per group key, carrier and CT-e, with the CT-e's freight rows of
    // the group summed; outside: the pairs counted and their freight summed per key.
    const QStringList keys = GroupKeyExpressions(mode, dialect);
    // Three lists built side by side: what the inner SELECT returns, what the outer one returns
    // and groups by, and what the inner one groups by. A key has to enter all three.
    QStringList inner, outer, groupInner;
    // The detailed mode has no keys, so the outer list stays empty and the statement gives a
    // single record for the whole filter.
    if (mode != NdfMode::Detailed) {
        inner << QStringLiteral("InfoDadosNRMCTE.EMPRESA AS K1") << QStringLiteral("InfoDadosNRMCTE.UNIDADE AS K2");
        outer << QStringLiteral("K1") << QStringLiteral("K2");
        groupInner << QStringLiteral("InfoDadosNRMCTE.EMPRESA") << QStringLiteral("InfoDadosNRMCTE.UNIDADE");
        for (int i = 0; i < keys.size(); ++i) {
            // K1 and K2 are company and unit, so the first group key becomes K3; the carrier
            // summary, with CNPJ and name, reaches K4.
            const QString alias = QStringLiteral("K%1").arg(i + 3);
            inner << keys[i] + QStringLiteral(" AS ") + alias;
            outer << alias;
            groupInner << (mode == NdfMode::CteMonth && MonthByAlias(dialect) ? alias : keys[i]);
        }
    }
    // Grouping by carrier and CT-e makes the outer COUNT(*) a count of distinct pairs. A CT-e with
    // two documents of 60.00 and 40.00 in one group becomes one inner record of 100.00 and counts
    // as one.
    groupInner << QStringLiteral("InfoDadosNRMCTE.CNPJTRANSP") << QStringLiteral("InfoDadosNRMCTE.CHAVE_CTE");
    inner << QStringLiteral("SUM(InfoDadosNRMCTE.VALOR_FRETE) AS FRETE");

    const QString where = TotalsWhere(mode, f, dialect);

    QString sql = QStringLiteral("SELECT ");
    for (const QString& k : outer)
        sql += k + QStringLiteral(", ");
    // The derived table gets the name T because some servers, SQL Server among them, reject one
    // without an alias.
    sql += QStringLiteral("COUNT(*) AS NUMCTE, SUM(FRETE) AS VALOR_FRETE FROM (SELECT ") + inner.join(u", ") +
           QStringLiteral(" FROM InfoDadosNRMCTE, ADMANRMC, SUPAEMPR, PERMISSAQX WHERE ") + where +
           QStringLiteral(" GROUP BY ") + groupInner.join(u", ") + QStringLiteral(") T ");
    // With no keys there is nothing to group by, and an empty GROUP BY would not be valid SQL.
    if (!outer.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + outer.join(u", ");
    return sql;
}

QString NdfGroupNamesSql(const QString& dialect)
{
    // Among names found on as many documents, the first in alphabetical order.
    return QStringLiteral("SELECT ") + CarrierGroupExpression(dialect) +
           QStringLiteral(" AS GRUPO, InfoDadosNRMCTE.NOMETRANSP AS NOME, COUNT(*) AS NUM FROM InfoDadosNRMCTE "
                          " GROUP BY ") +
           CarrierGroupExpression(dialect) + QStringLiteral(", InfoDadosNRMCTE.NOMETRANSP ORDER BY 1, 3 DESC, 2 ");
}

QString NdfObservationSql(const QString& company, const QString& unit, const QString& note)
{
    // Asks by note, not by CT-e, so a note with several documents returns one record for each,
    // ordered by the text.
    return QStringLiteral("SELECT OBSERVACAO FROM InfoDadosNRMCTE WHERE EMPRESA   = ") + SqlQuoted(company) +
           QStringLiteral("  AND  UNIDADE   = ") + SqlQuoted(unit) + QStringLiteral("  AND  NUM_NRM   = ") +
           SqlQuoted(note) + QStringLiteral("  ORDER BY 1");
}

QString NdfAttachmentSql(const QString& company, const QString& unit, const QString& note, const QString& cteKey,
                         const QString& manual)
{
    // MANUAL is part of the condition because a manual and an imported document of one note can
    // share the same CT-e key.
    return QStringLiteral("SELECT ANEXO FROM InfoDadosNRMCTE WHERE EMPRESA   = ") + SqlQuoted(company) +
           QStringLiteral("  AND  UNIDADE   = ") + SqlQuoted(unit) + QStringLiteral("  AND  NUM_NRM   = ") +
           SqlQuoted(note) + QStringLiteral("  AND  MANUAL = ") + SqlQuoted(manual) +
           QStringLiteral("  AND  CHAVE_CTE = ") + SqlQuoted(cteKey) + QStringLiteral("  ORDER BY 1");
}

// Works on the integer part, since the pattern has no decimals.
QString NdfCount(const Decimal& count) { return FormatNumber(count.integerPart(), QStringLiteral("##,###,##0")); }
QString NdfMoney(const Decimal& value) { return FormatNumber(value, kMoneyShown); }

QString NdfGroupKey(const QStringList& texts)
{
    QString key;
    // The separator follows each text, the last included, so "A" with "BC" and "AB" with "C" give
    // different keys. KeyOf must build the same layout, because its keys are looked up in a hash
    // filled with these.
    for (const QString& text : texts) {
        key.append(text);
        key.append(QChar(0x1F));
    }
    return key;
}

QHash<QString, NdfGroupTotal> NdfCarrierGroupTotals(const QList<NdfCarrierTotal>& carriers,
                                                    const QString& decimalSeparator)
{
    QHash<QString, NdfGroupTotal> groups;
    for (const NdfCarrierTotal& c : carriers) {
        // Carriers that share the company, unit and first eight CNPJ characters meet in one entry:
        // two of them with 3 and 2 CT-e make a group of 5. The subscript creates the entry when
        // the first carrier of a group arrives.
        NdfGroupTotal& group = groups[NdfGroupKey({c.company, c.unit, c.cnpj.left(8)})];
        group.ctes += Decimal(c.ctes);
        group.freight += Money(c.freight, decimalSeparator);
    }
    return groups;
}

namespace {
using GroupTotal = NdfGroupTotal;

// The group key of a row: its texts joined by a separator no key holds.
QString KeyOf(const DbReader& r, const QList<int>& columns)
{
    // Same layout as NdfGroupKey, built from the record's columns in the order given. The texts go
    // in as they are, trailing blanks included, so both statements must return a key with the same
    // padding.
    QString key;
    for (int c : columns) {
        key.append(r.textView(c));
        key.append(QChar(0x1F));
    }
    return key;
}

// Lays out three levels: a row when the note changes, a row per CT-e document, and a row per
// expense line. The outer loop takes one document per pass, and the inner loop moves the reader
// through its lines.
void FillDetailed(DbConnection& db, const NdfFilters& f, const QString& dialect, const QString& decimalSeparator,
                  const NdfSink& sink, NdfTotals& totals)
{
    // The CT-e and freight totals of the whole filter come from the walk itself: its
    // CT-e rows are exactly the documents with a line in the type range, so the
    // carrier-and-CT-e pairs counted and the document rows' freight summed are those of
    // the grouped totals statement (NdfTotalsSql), without reading them twice.
    QSet<QString> pairs;
    DbReader r = db.read(NdfMainSql(NdfMode::Detailed, f, dialect));
    // Counts the statements sent to the database, the carrier lookups below included.
    ++totals.statements;
    // Without records the sink gets no rows and anyRow stays false, as FillNdfRows reset it.
    if (r.eof())
        return;
    totals.anyRow = true;
    // Columns are resolved by name once, before the loop, so the walk reads by index.
    const int cCompany = r.col(u"EMPRESA"), cUnit = r.col(u"UNIDADE"), cNote = r.col(u"NUM_NRM");
    const int cIssue = r.col(u"DATA_EMISSAO"), cPartnerType = r.col(u"TIPO_CLIENTE"), cPartner = r.col(u"CLIENTE");
    const int cPartnerName = r.col(u"NOME_CLIENTE"), cKey = r.col(u"CHAVE_CTE"), cNumber = r.col(u"NUM_CTE");
    const int cCarrier = r.col(u"CNPJTRANSP"), cCarrierName = r.col(u"NOMETRANSP"), cNature = r.col(u"NAT_OPER");
    const int cFreight = r.col(u"VALOR_FRETE"), cReceived = r.col(u"DATA_RECEBTO"), cType = r.col(u"TIPO_DESPESA");
    const int cValue = r.col(u"VALOR_DESPESA"), cManual = r.col(u"MANUAL");

    // The carriers' partner codes, each CNPJ looked up once per fill.
    QHash<QString, QString> carrierCodes;
    // The texts a row lays out go into buffers that keep their room from row to row.
    QString company, unit, note, key, manual, carrier, pair, date, freight, shown;
    // Held as a string outside the loop because the type cell is given a view of it, which needs
    // text that is still alive.
    const QString carrierType = QStringLiteral("T");
    // Marks that the buffers hold a note. Without it, a first record with blank company, unit and
    // number would match the empty buffers and get no note row.
    bool haveNote = false;
    while (!r.eof()) {
        const bool sameNote = haveNote && r.textView(cCompany) == company && r.textView(cUnit) == unit &&
                              r.textView(cNote) == note;
        if (!sameNote) {
            // The texts are copied into buffers because later records are compared with them after
            // the reader has moved on.
            OverwriteText(company, r.textView(cCompany));
            OverwriteText(unit, r.textView(cUnit));
            OverwriteText(note, r.textView(cNote));
            haveNote = true;
            const int row = sink.addRow();
            sink.cell(row, NdfField::Company, GridData::AlignLeftCenter, company, company);
            sink.cell(row, NdfField::Unit, GridData::AlignLeftCenter, unit, Untrailed(unit));
            sink.cell(row, NdfField::Key, GridData::AlignLeftCenter, note, note);
            PutShownDate(date, r.textView(cIssue));
            sink.cell(row, NdfField::Date, GridData::AlignCenterCenter, date, kDateFit);
            const QStringView type = r.textView(cPartnerType);
            sink.cell(row, NdfField::PartnerType, GridData::AlignCenterCenter, type, type);
            const QStringView partner = r.textView(cPartner);
            sink.cell(row, NdfField::Partner, GridData::AlignLeftCenter, partner, partner);
            const QStringView name = r.textView(cPartnerName);
            sink.cell(row, NdfField::Name, GridData::AlignLeftCenter, name, Untrailed(name));
        }
        // Taken on every pass, also within the same note, because the inner loop has just ended on
        // a change of document.
        OverwriteText(key, r.textView(cKey));
        OverwriteText(manual, r.textView(cManual));
        {
            OverwriteText(carrier, r.textView(cCarrier));
            auto it = carrierCodes.constFind(carrier);
            // A carrier without a partner code is cached as well, with an empty code, so it is not
            // asked for again. The lookup runs on the same connection while the main reader is
            // still open.
            if (it == carrierCodes.constEnd()) {
                // A copy of its own for the cache: sharing the buffer's text would cost the buffer
                // its memory when the next row overwrites it.
                const QString held(carrier.constData(), carrier.size());
                it = carrierCodes.insert(held, FindCarrierCode(db, held));
                ++totals.statements;
            }
            const QString& code = it.value();
            // The type "T" appears only next to a code; a carrier without one leaves both cells
            // empty.
            const QStringView type = code.isEmpty() ? QStringView() : QStringView(carrierType);
            const int row = sink.addRow();
            const QStringView number = r.textView(cNumber);
            sink.cell(row, NdfField::Key, GridData::AlignLeftCenter, number, number);
            // Shown as a date only: no time zone is looked up for it.
            const DbReader::WallClock received = r.wallClock(cReceived);
            // A missing or unreadable receipt date gives an empty cell, and the buffer must be
            // emptied so that the previous date does not show again.
            if (received.isValid())
                PutShownDay(date, received.date);
            else
                date.resize(0);
            sink.cell(row, NdfField::Date, GridData::AlignCenterCenter, date, kDateFit);
            sink.cell(row, NdfField::PartnerType, GridData::AlignCenterCenter, type, type);
            sink.cell(row, NdfField::Partner, GridData::AlignLeftCenter, code, code);
            const QStringView carrierName = r.textView(cCarrierName);
            sink.cell(row, NdfField::Name, GridData::AlignLeftCenter, carrierName, Untrailed(carrierName));
            const QStringView nature = r.textView(cNature);
            sink.cell(row, NdfField::Count, GridData::AlignLeftCenter, nature, Untrailed(nature));
            // The freight repeats on each line of the document, so it is read and added here, once
            // per document, and not in the loop below.
            const Decimal share = Money(r.textView(cFreight), decimalSeparator);
            totals.freight += share;
            pair.resize(0);
            pair.append(carrier).append(QChar(0x1F)).append(key);
            // The set spans the whole walk: a carrier and CT-e met again on another note is not
            // counted twice, while the freight of that other document is still added above.
            if (!pairs.contains(pair))
                pairs.insert(QString(pair.constData(), pair.size()));
            freight.resize(0);
            AppendFormattedNumber(freight, share, kMoneyShown);
            sink.cell(row, NdfField::Value, GridData::AlignRightCenter, freight, freight);
            // The key and the MANUAL flag tell this document from the others of its note. They go
            // in with an empty fit text, so they ask for no width.
            sink.cell(row, NdfField::CteKey, GridData::AlignLeftCenter, key, QStringView());
            sink.cell(row, NdfField::Manual, GridData::AlignLeftCenter, manual, QStringView());
        }
        // The CT-e's lines.
        while (!r.eof() && r.textView(cCompany) == company && r.textView(cUnit) == unit && r.textView(cNote) == note &&
               r.textView(cKey) == key && r.textView(cManual) == manual) {
            // The first pass handles the record the CT-e row was made from, so the outer loop
            // moves forward by at least one record each time.
            const Decimal value = Money(r.textView(cValue), decimalSeparator);
            totals.expenses += value;
            const int row = sink.addRow();
            const QStringView type = r.textView(cType);
            sink.cell(row, NdfField::Count, GridData::AlignLeftCenter, type, Untrailed(type));
            shown.resize(0);
            AppendFormattedNumber(shown, value, kMoneyShown);
            sink.cell(row, NdfField::Value, GridData::AlignRightCenter, shown, shown);
            // The views taken above belong to the current record, so the cells must be written
            // before the reader moves.
            r.moveNext();
        }
        // Assigned rather than added, since the set already holds the pairs of the notes before
        // this one.
        totals.ctes = Decimal(qint64(pairs.size()));
    }
}

void FillSummary(DbConnection& db, int mode, const NdfFilters& f, const QString& dialect, const QString& decimalSeparator,
                 const NdfSink& sink, NdfTotals& totals)
{
    // Every group's number of CT-e and freight, by key.
    QHash<QString, GroupTotal> groups;
    {
        // The enclosing block ends this reader's life before the next statements are read.
        DbReader t = db.read(NdfTotalsSql(mode, f, dialect));
        ++totals.statements;
        QList<int> keyColumns;
        // The comparison ignores case because databases differ in the case in which they return
        // column names.
        for (int i = 0; i < t.fieldCount(); ++i)
            if (t.fieldName(i).startsWith(u'K', Qt::CaseInsensitive))
                keyColumns << i;
        const int cCount = t.col(u"NUMCTE"), cFreight = t.col(u"VALOR_FRETE");
        if (mode == NdfMode::CarrierGroup) {
            QList<NdfCarrierTotal> carriers;
            // The three keys are company, unit and the full CNPJ; NdfCarrierGroupTotals shortens
            // the last one and adds the carriers up.
            for (; !t.eof(); t.moveNext())
                carriers.append({t.text(keyColumns[0]), t.text(keyColumns[1]), t.text(keyColumns[2]),
                                 qint64(t.number(cCount)), t.text(cFreight)});
            groups = NdfCarrierGroupTotals(carriers, decimalSeparator);
        }
        // In the carrier-group mode the loop above has already reached the end, so this one does
        // nothing and the groups stay as added up.
        while (!t.eof()) {
            groups.insert(KeyOf(t, keyColumns),
                          {Decimal(qint64(t.number(cCount))), Money(t.textView(cFreight), decimalSeparator)});
            t.moveNext();
        }
    }
    // The carrier groups' names.
    QHash<QString, QString> groupNames;
    if (mode == NdfMode::CarrierGroup) {
        DbReader n = db.read(NdfGroupNamesSql(dialect));
        ++totals.statements;
        while (!n.eof()) {
            const QString group = n.text(u"GRUPO");
            // The statement puts the best name of a group first, so later names of the same group
            // are skipped.
            if (!groupNames.contains(group))
                groupNames.insert(group, n.text(u"NOME"));
            n.moveNext();
        }
    }

    DbReader r = db.read(NdfMainSql(mode, f, dialect));
    ++totals.statements;
    if (r.eof())
        return;
    totals.anyRow = true;
    // Company and unit come first, then the columns of GroupKeyColumns, the same order as K1, K2
    // and onwards in the totals statement. A different order would build keys that find nothing.
    QList<int> keyColumns = {r.col(u"EMPRESA"), r.col(u"UNIDADE")};
    for (const QString& name : GroupKeyColumns(mode))
        keyColumns << r.col(name);
    // The totals statement keys a carrier group by its eight characters alone.
    const QList<int> totalsKey = mode == NdfMode::CarrierGroup ? keyColumns.mid(0, 3) : keyColumns;
    const int cType = r.col(u"TIPO_DESPESA"), cValue = r.col(u"VALOR_DESPESA");
    // Compares the current record with the held key texts. For a carrier group this includes the
    // constant blank name, which is equal in each record and changes nothing.
    const auto sameGroup = [&](const QStringList& held) {
        for (int i = 0; i < keyColumns.size(); ++i)
            if (r.textView(keyColumns[i]) != held[i])
                return false;
        return true;
    };

    while (!r.eof()) {
        // The key is copied out because the inner loop moves the reader before the comparison with
        // it is over.
        QStringList held;
        for (int c : keyColumns)
            held << r.text(c);
        // A key the totals statement did not return gives a default total instead of an error.
        const GroupTotal total = groups.value(KeyOf(r, totalsKey));
        // The grand count is the sum of the groups' counts, so a CT-e found in two groups, such as
        // two notes, counts in both; the detailed walk counts that pair once.
        totals.ctes += total.ctes.integerPart();
        totals.freight += total.freight;

        const int row = sink.addRow();
        const QString company = held[0], unit = held[1];
        sink.cell(row, NdfField::Company, GridData::AlignLeftCenter, company, company);
        sink.cell(row, NdfField::Unit, GridData::AlignLeftCenter, unit, Untrailed(unit));
        switch (mode) {
        case NdfMode::Note: {
            sink.cell(row, NdfField::Key, GridData::AlignLeftCenter, held[2], held[2]);
            // The reader still stands on the group's first record, so the note's other columns can
            // be read directly. This must stay ahead of the loop over the expense types.
            sink.cell(row, NdfField::Date, GridData::AlignCenterCenter, ShownDate(r.textView(r.col(u"DATA_EMISSAO"))),
                      kDateFit);
            const QString type = r.text(u"TIPO_CLIENTE");
            sink.cell(row, NdfField::PartnerType, GridData::AlignCenterCenter, type, type);
            const QString partner = r.text(u"CLIENTE");
            sink.cell(row, NdfField::Partner, GridData::AlignLeftCenter, partner, partner);
            const QString name = r.text(u"NOME_CLIENTE");
            sink.cell(row, NdfField::Name, GridData::AlignLeftCenter, name, Untrailed(name));
            break;
        }
        case NdfMode::Carrier: {
            const QString cnpj = FormatCnpj(held[2]);
            sink.cell(row, NdfField::Key, GridData::AlignLeftCenter, cnpj, cnpj);
            sink.cell(row, NdfField::Name, GridData::AlignLeftCenter, held[3], Untrailed(held[3]));
            break;
        }
        case NdfMode::CarrierGroup: {
            const QString cnpj = FormatCnpj(held[2]);
            sink.cell(row, NdfField::Key, GridData::AlignLeftCenter, cnpj, cnpj);
            // A group without a name gets a single blank, the same text the main statement returns
            // in its name column.
            const QString name = groupNames.value(held[2], QStringLiteral(" "));
            sink.cell(row, NdfField::Name, GridData::AlignLeftCenter, name, Untrailed(name));
            break;
        }
        case NdfMode::Nature:
            // The nature has no code to show, so it goes into the name column and the key cell is
            // left unwritten.
            sink.cell(row, NdfField::Name, GridData::AlignLeftCenter, held[2], Untrailed(held[2]));
            break;
        case NdfMode::NoteMonth:
        case NdfMode::CteMonth:
            // Position 2 is "YYYYMM" in both month modes, whether it came from the note's issue or
            // from the CT-e's receipt.
            sink.cell(row, NdfField::Key, GridData::AlignCenterCenter, ShownMonth(held[2]), kMonthFit);
            break;
        }
        // The count and the freight come from the totals hash; the main statement's own sums
        // repeat with the expense types and are not read.
        const QString count = NdfCount(total.ctes);
        sink.cell(row, NdfField::Count, GridData::AlignRightCenter, count, count);
        const QString freight = NdfMoney(total.freight);
        sink.cell(row, NdfField::Value, GridData::AlignRightCenter, freight, freight);

        // The record that opened the group matches its own key, so at least one line is written
        // and the walk moves on.
        while (!r.eof() && sameGroup(held)) {
            const Decimal value = Money(r.textView(cValue), decimalSeparator);
            totals.expenses += value;
            const int line = sink.addRow();
            const QStringView type = r.textView(cType);
            sink.cell(line, NdfField::Count, GridData::AlignLeftCenter, type, Untrailed(type));
            const QString shown = NdfMoney(value);
            sink.cell(line, NdfField::Value, GridData::AlignRightCenter, shown, shown);
            r.moveNext();
        }
        sink.addRow();  // the blank row after the group
    }
}
}  // namespace

void FillNdfRows(DbConnection& db, int mode, const NdfFilters& f, const QString& dialect, const QString& decimalSeparator,
                 const NdfSink& sink, NdfTotals& totals)
{
    // Starts from fresh totals, so a caller may pass a used object; both walks only add to it or
    // set single fields.
    totals = NdfTotals();
    if (mode == NdfMode::Detailed)
        FillDetailed(db, f, dialect, decimalSeparator, sink, totals);
    else
        FillSummary(db, mode, f, dialect, decimalSeparator, sink, totals);
}

QString ReadNdfAttachment(DbConnection& db, const QString& company, const QString& unit, const QString& note,
                          const QString& cteKey, const QString& manual)
{
    QString path;
    // The backslashes stored doubled are undone before the blanks around the path are trimmed. The
    // path starts empty and is written only by this callback, from the first record.
    ReadFirstRow(db, NdfAttachmentSql(company, unit, note, cteKey, manual),
                 [](const DbReader& r, QString& to) { to = UndoubleBackslashes(r.text(u"ANEXO")).trimmed(); }, path);
    return path;
}
