/*
 * Builds the statement that lists a unit's open purchase instalments whose days late fall within a
 * band, and turns its rows into grid cells. The typed days become integers through DaysIntegerPart
 * and the code ranges are checked by CheckLateInstalmentRanges; neither is repeated when the rows
 * are read. ReadLateInstalments then has LateInstalmentsSql write the text, reads each row by
 * column position and hands it to the caller's callback, and LateInstalmentCells formats a row for
 * display and sorting. The select list's column order is therefore a contract shared by the SQL,
 * its ORDER BY numbers and the row reader. The chooser statements are independent of that path.
 */
#include "purchasing/LateInstalments.h"

#include "common/CodeRanges.h"
#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"
#include "platform/RowWalk.h"
#include "purchasing/CellTexts.h"

#include <QDate>

#include <cmath>

const QString kInvalidDays = QStringLiteral("Número de dias inválido. Corrija e tente novamente.");
// Equal limits are allowed by this wording: a minimum and maximum of 5 ask for exactly five days
// late.
const QString kDaysMaxBelowMin =
    QStringLiteral("Número de dias máximo deverá ser maior ou igual ao mínimo. Corrija e tente novamente.");

// Days late are `today` less the contractual date, so a positive count is overdue and a negative
// one not yet due: today "20240315" against "20240310" gives 5. The expected date plays no part.
// The text is an expression without an alias, so that it can stand in the select list and in
// conditions alike.
QString DaysLateExpression(const QString& dialect, const QString& today)
{
    if (dialect == u"ORACLE")
        return QStringLiteral("(TO_DATE( ") + SqlQuoted(today) +
               QStringLiteral(", 'YYYYMMDD') - TO_DATE(SUPAOCPC.AOCPC_DATA_CONT , 'YYYYMMDD'))");
    // DATEDIFF takes the start first and the end second, the reverse of the subtraction above;
    // swapping them would turn every late instalment negative.
    return QStringLiteral("DATEDIFF(DAY, CAST(SUPAOCPC.AOCPC_DATA_CONT AS DATETIME), CAST(") + SqlQuoted(today) +
           QStringLiteral(" AS DATETIME))");
}

// Eight zeros in the closing date mark an order or instalment as still open, and both must be. An
// instalment accepted in full or in excess (100 ordered, 120 accepted) is left out as well. The
// text begins without AND, so the caller has to end its own text with one.
QString OpenInstalmentCondition()
{
    return QStringLiteral(" SUPAOCCD.AOCCD_DATA_FECHA = '00000000' "
                          " AND SUPAOCPC.AOCPC_DATA_FECH  = '00000000' "
                          " AND (SUPAOCPC.AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_ACEITA) > 0 ");
}

namespace {

// The days band as a band of contractual dates, for the dialect whose TO_DATE tells a
// real date: days late from `daysMin` to `daysMax` is a real contractual date from
// today - daysMax to today - daysMin, and a "YYYYMMDD" text orders as its date. A
// server estimates a range of a column from its statistics, where a range of the
// days-late expression is a guess of a few rows (a plan of nested loops over thousands),
// and the expression is no longer worked out twice for every open instalment. The
// upper end is "before the next day", so that what follows the eight digits (blanks
// the embedded database may keep after them) cannot drop the last day. Nothing when
// the dialect or the day of `today` does not allow it: the days expression stays.
std::optional<QString> ContractualDateBand(const QString& dialect, const QString& today, qint64 daysMin,
                                           qint64 daysMax)
{
    if (dialect != u"ORACLE")
        return std::nullopt;
    // The parse is strict, so a `today` that is not a real eight-digit date ends in the fallback
    // on the days expression instead of a band built on a wrong day.
    const QDate day = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
    if (!day.isValid())
        return std::nullopt;
    // Julian day numbers: the checked day counts are at most 15 digits, far inside them.
    const qint64 first = QDate(1, 1, 1).toJulianDay();
    // Years 1 to 9999 are those that four digits can write. A bound outside them would not have
    // eight characters, and its comparison as text would no longer follow the calendar, so the
    // branches below never format one.
    const qint64 last = QDate(9999, 12, 31).toJulianDay();
    const auto text = [](qint64 julian) {
        return QDate::fromJulianDay(julian).toString(QStringLiteral("yyyyMMdd"));
    };
    QString band;
    // The largest day count gives the earliest date. With today "20240315" and a band of 5 to 30
    // days, the lower bound is "20240214" and the exclusive upper one "20240311", so "20240310",
    // five days late, is still in. An `earliest` past year 9999, from a very negative maximum,
    // becomes a bound above every real date; one at or before year 1 needs no condition.
    const qint64 earliest = day.toJulianDay() - daysMax;
    if (earliest > last)
        band += QStringLiteral(" AND SUPAOCPC.AOCPC_DATA_CONT >= '99999999'");
    else if (earliest > first)
        band += QStringLiteral(" AND SUPAOCPC.AOCPC_DATA_CONT >= ") + SqlQuoted(text(earliest));
    // The mirror case: when the day after the latest date is at or before the first day of year 1,
    // no real date can qualify and the condition written matches none. Past the end of 9999 the
    // upper bound is simply omitted.
    const qint64 afterLatest = day.toJulianDay() - daysMin + 1;
    if (afterLatest <= first)
        band += QStringLiteral(" AND SUPAOCPC.AOCPC_DATA_CONT < '00010101'");
    else if (afterLatest <= last)
        band += QStringLiteral(" AND SUPAOCPC.AOCPC_DATA_CONT < ") + SqlQuoted(text(afterLatest));
    // The text bounds alone would let through "20240230", which sorts between two real dates, or
    // "00000000" when there is no lower bound. This condition keeps only the rows for which
    // TO_DATE gives a value.
    band += QStringLiteral(" AND TO_DATE(SUPAOCPC.AOCPC_DATA_CONT , 'YYYYMMDD') IS NOT NULL");
    return band;
}

}  // namespace

// The tables are joined by equality in the WHERE clause, so an instalment whose supplier, item or
// buyer has no matching row is not listed. Text values go in through SqlQuoted. The end of the
// statement has two forms, depending on whether ContractualDateBand gave a band.
QString LateInstalmentsSql(const QString& dialect, const QString& company, const QString& unit,
                           const QString& today, const LateInstalmentFilters& f)
{
    const QString days = DaysLateExpression(dialect, today);
    const std::optional<QString> band = ContractualDateBand(dialect, today, f.daysMin, f.daysMax);
    QString sql;
    sql.reserve(3000);
    // Eighteen columns, read by position in ReadLateInstalmentRow. The days late are the
    // thirteenth, which the fallback ORDER BY names by number; a column added or moved here means
    // changing both places.
    sql += QStringLiteral(
        "SELECT SUPAOCCD.AOCCD_TIPO_FORN AS TIPOEMPRESA, SUPAOCCD.AOCCD_FORN AS CODIGOEMPRESA,"
        " SUPAEMPR.AEMPR_NOME_ABREV AS DESCFORN, SUPAOCCD.AOCCD_TIPO_OC AS TIPOOC, SUPAOCCD.AOCCD_OC AS OC,"
        " SUPAOCIT.AOCIT_APLICACAO AS APLICACAO, SUPAOCIT.AOCIT_ITEM AS COD_ITEM,"
        " ENGAITCD.AITCD_DESCRICAO AS DESCITEM, SUPAOCIT.AOCIT_UM AS UNIDMED, SUPAOCPC.AOCPC_PARCELA AS PARCELA,"
        " SUPAOCPC.AOCPC_DATA_CONT AS CONTRATUAL, SUPAOCPC.AOCPC_DATA_PREV AS PREVISTA, ");
    sql += days;
    sql += QStringLiteral(
        " AS ATRASO, SUPAOCPC.AOCPC_QNT_ENC AS QTDENC, SUPAOCPC.AOCPC_QNT_ACEITA AS QTDACEITA,"
        " SUPAOCCD.AOCCD_COMPRADOR AS COMPRADOR, VIEWQXDETMATR.NOMEABREV AS DESCCOMPRADOR,"
        " SUPAOCIT.AOCIT_LINHA_OC AS LINHAOC"
        " FROM SUPAOCCD, SUPAOCIT, SUPAOCPC, ENGAITCD, SUPAEMPR, VIEWQXDETMATR ");
    sql += QStringLiteral(" WHERE SUPAOCCD.AOCCD_EMPRESA = ") + SqlQuoted(company);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_UNIDADE = ") + SqlQuoted(unit);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_TIPO_OC >= ") + SqlQuoted(f.orderTypeFrom);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_TIPO_OC <= ") + SqlQuoted(f.orderTypeTo);
    // The supplier range on type and code taken together, written on each column: a
    // concatenation is an expression a server's planner knows nothing of, and it took
    // the headers in range for a handful, choosing a plan made for a few rows. The type
    // is one character, so this orders as the type followed by the code would.
    sql += QStringLiteral(" AND (SUPAOCCD.AOCCD_TIPO_FORN > ") + SqlQuoted(f.supplierTypeFrom) +
           QStringLiteral(" OR SUPAOCCD.AOCCD_TIPO_FORN = ") + SqlQuoted(f.supplierTypeFrom) +
           QStringLiteral(" AND SUPAOCCD.AOCCD_FORN >= ") + SqlQuoted(f.supplierCodeFrom) + u')';
    // AND binds tighter than OR, so the code is compared only when the type equals the limit. From
    // type A code 500 to type C code 020, every B supplier passes, C 010 passes, C 030 fails here
    // and A 400 fails the lower limit. The outer parentheses keep the OR from escaping the other
    // conditions.
    sql += QStringLiteral(" AND (SUPAOCCD.AOCCD_TIPO_FORN < ") + SqlQuoted(f.supplierTypeTo) +
           QStringLiteral(" OR SUPAOCCD.AOCCD_TIPO_FORN = ") + SqlQuoted(f.supplierTypeTo) +
           QStringLiteral(" AND SUPAOCCD.AOCCD_FORN <= ") + SqlQuoted(f.supplierCodeTo) + u')';
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_TIPO_FORN = SUPAEMPR.AEMPR_TIPO"
                          " AND SUPAOCCD.AOCCD_FORN      = SUPAEMPR.AEMPR_CODIGO");
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_COMPRADOR >= ") + SqlQuoted(f.buyerFrom);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_COMPRADOR <= ") + SqlQuoted(f.buyerTo);
    // The view is narrowed to its 'CMPR' rows before the buyer's code is matched, so that a row of
    // another type with the same code cannot repeat the instalment.
    sql += QStringLiteral(" AND VIEWQXDETMATR.TIPO        = 'CMPR'"
                          " AND SUPAOCCD.AOCCD_COMPRADOR  = VIEWQXDETMATR.CODIGO"
                          " AND SUPAOCIT.AOCIT_EMPRESA = SUPAOCCD.AOCCD_EMPRESA"
                          " AND SUPAOCIT.AOCIT_UNIDADE = SUPAOCCD.AOCCD_UNIDADE"
                          " AND SUPAOCIT.AOCIT_TIPO_OC = SUPAOCCD.AOCCD_TIPO_OC"
                          " AND SUPAOCIT.AOCIT_OC      = SUPAOCCD.AOCCD_OC");
    // The application and item ranges test the order's lines, not its header, so an order may
    // appear with only some of its lines.
    sql += QStringLiteral(" AND SUPAOCIT.AOCIT_APLICACAO >= ") + SqlQuoted(f.applicationFrom);
    sql += QStringLiteral(" AND SUPAOCIT.AOCIT_APLICACAO <= ") + SqlQuoted(f.applicationTo);
    sql += QStringLiteral(" AND SUPAOCIT.AOCIT_ITEM >= ") + SqlQuoted(f.itemFrom);
    sql += QStringLiteral(" AND SUPAOCIT.AOCIT_ITEM <= ") + SqlQuoted(f.itemTo);
    // The closing AND is deliberate: OpenInstalmentCondition, appended next, starts without one.
    sql += QStringLiteral(" AND SUPAOCIT.AOCIT_ITEM       = ENGAITCD.AITCD_COD_ITEM"
                          " AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA"
                          " AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
                          " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC"
                          " AND SUPAOCPC.AOCPC_OC      = SUPAOCIT.AOCIT_OC"
                          " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC AND");
    sql += OpenInstalmentCondition();
    if (band) {
        sql += *band;
        // Most days late first is the earliest contractual date first: every row listed
        // holds a real date in its first eight characters.
        sql += QStringLiteral(" ORDER BY SUBSTR(SUPAOCPC.AOCPC_DATA_CONT, 1, 8), 1, 2, 4, 5 ");
        return sql;
    }
    // The day counts are integers the screen checked, written as plain digits.
    sql += QStringLiteral(" AND ") + days + QStringLiteral(" >= ") + QString::number(f.daysMin);
    // The expression is written out again because a WHERE clause cannot use the select list's
    // ATRASO alias. Both limits are inclusive, and a minimum above the maximum gives no rows.
    sql += QStringLiteral(" AND ") + days + QStringLiteral(" <= ") + QString::number(f.daysMax);
    // Column 13 is the days late; ties follow supplier type, supplier code, order type and order,
    // as in the other form.
    sql += QStringLiteral(" ORDER BY 13 DESC, 1, 2, 4, 5 ");
    return sql;
}

// The constant blank NOME gives this list the same two columns, CODIGO and NOME, as the other
// choosers, order types having no name in this table.
QString LateOrderTypeChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT DISTINCT SUPAOCCD.AOCCD_TIPO_OC AS CODIGO, ' ' AS NOME FROM SUPAOCCD "
                          " WHERE SUPAOCCD.AOCCD_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND SUPAOCCD.AOCCD_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" ORDER BY 1 ");
}

// Lists suppliers with at least one order at the unit, whether or not it is open or late. The
// supplier type is matched inside the EXISTS but not returned, so one code used under two types
// appears once for each distinct name.
QString LateSupplierChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT DISTINCT SUPAEMPR.AEMPR_CODIGO AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM SUPAEMPR  WHERE EXISTS (SELECT * FROM SUPAOCCD WHERE SUPAOCCD.AOCCD_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND SUPAOCCD.AOCCD_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND SUPAOCCD.AOCCD_TIPO_FORN = SUPAEMPR.AEMPR_TIPO "
                          " AND SUPAOCCD.AOCCD_FORN      = SUPAEMPR.AEMPR_CODIGO) ORDER BY 1 ");
}

// Applications are looked for on order lines, since that is where LateInstalmentsSql filters them.
QString LateApplicationChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT DISTINCT GRLAAPLC.AAPLC_CODIGO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME "
                          "FROM GRLAAPLC  WHERE EXISTS (SELECT * FROM SUPAOCIT WHERE SUPAOCIT.AOCIT_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND SUPAOCIT.AOCIT_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND SUPAOCIT.AOCIT_APLICACAO = GRLAAPLC.AAPLC_CODIGO ) ORDER BY 1 ");
}

QString LateBuyerChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT DISTINCT VIEWQXDETMATR.CODIGO AS CODIGO, VIEWQXDETMATR.NOMEABREV AS NOME "
                          "FROM VIEWQXDETMATR  WHERE VIEWQXDETMATR.TIPO = 'CMPR' "
                          " AND EXISTS (SELECT * FROM SUPAOCCD WHERE SUPAOCCD.AOCCD_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND SUPAOCCD.AOCCD_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND SUPAOCCD.AOCCD_COMPRADOR = VIEWQXDETMATR.CODIGO ) ORDER BY 1 ");
}

// Tries the workstation's number form first and the plain form with a decimal point second. The
// result is rounded down, not towards zero: 7.9 gives 7 and -2.5 gives -3. Nothing is returned
// when neither form reads the text.
std::optional<qint64> DaysIntegerPart(const QString& text)
{
    bool ok = false;
    double value = ParseWorkstationNumber(text, &ok);
    if (!ok) {
        value = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
    }
    const double whole = std::floor(value);
    // Below this limit a double holds whole numbers exactly, the cast to qint64 cannot overflow,
    // and the day arithmetic in ContractualDateBand stays within range.
    if (std::fabs(whole) > 1e15)
        return std::nullopt;
    return qint64(whole);
}

// The sign is dropped after the rounding, so "-5" becomes "5". Text that does not read as a number
// comes back untouched, leaving what the user typed in place.
QString DaysTextOnLeaving(const QString& text)
{
    const std::optional<qint64> days = DaysIntegerPart(text);
    if (!days)
        return text;
    return QString::number(*days < 0 ? -*days : *days);
}

// The first refusal is returned, and the item range is looked at only once the order, supplier,
// application and buyer ranges have passed. An empty notice means nothing was refused. The day
// counts are not checked here.
Notice CheckLateInstalmentRanges(const LateInstalmentFilters& f)
{
    const Notice refused = CheckOrderQueryRanges({f.orderTypeFrom, f.orderTypeTo, f.supplierTypeFrom,
                                                  f.supplierTypeTo, f.supplierCodeFrom, f.supplierCodeTo,
                                                  f.applicationFrom, f.applicationTo, f.buyerFrom, f.buyerTo});
    if (!refused.isEmpty())
        return refused;
    return CheckCodeRanges({{f.itemFrom, f.itemTo, kItemRangeRefused, LateInstalmentField::ItemTo}});
}

void ReadLateInstalmentRow(const DbReader& r, LateInstalmentRow& row)
{
    // The pointers stand in select-list order, TIPOEMPRESA to PREVISTA, so the index in this table
    // is the column number; the loop's 12 must stay equal to its length.
    QString* const texts[] = {&row.supplierType, &row.supplierCode, &row.supplierName, &row.orderType,
                              &row.order,        &row.application,  &row.item,         &row.description,
                              &row.unitOfMeasure, &row.instalment,  &row.contractual,  &row.expected};
    for (int c = 0; c < 12; ++c)
        AssignText(*texts[c], r.textView(c));
    row.daysLate = DecimalAt(r, 12);
    row.ordered = DecimalAt(r, 13);
    row.accepted = DecimalAt(r, 14);
    AssignText(row.buyer, r.textView(15));
    AssignText(row.buyerName, r.textView(16));
    AssignText(row.line, r.textView(17));
}

// The array is taken by reference with its full size, so a caller cannot pass a shorter one.
// Dates, days and quantities are written twice, once for display and once as a sort key.
void LateInstalmentCells(const LateInstalmentRow& row, QString (&cells)[LateCol::Count])
{
    using namespace LateCol;
    static const QString daysPattern = QStringLiteral("###,###,##0");
    static const QString qtyPattern = QStringLiteral("###,###,##0.000");
    // The key patterns leave out the thousands grouping of the shown ones, so that a key remains a
    // plain number.
    static const QString daysKey = QStringLiteral("########0");
    static const QString qtyKey = QStringLiteral("########0.000");
    // These ten fields go to cells 0 to 9 by index, so the first ten grid columns have to keep
    // this order; the remaining cells are addressed by name.
    const QString* const asRead[] = {&row.supplierType, &row.supplierCode, &row.supplierName, &row.orderType,
                                     &row.order,        &row.application,  &row.item,         &row.description,
                                     &row.unitOfMeasure, &row.instalment};
    for (int c = 0; c < 10; ++c)
        AssignText(cells[c], *asRead[c]);
    AssignStoredDate(cells[Contractual], row.contractual);
    AssignStoredDate(cells[Expected], row.expected);
    AssignNumber(cells[DaysLate], row.daysLate, daysPattern);
    AssignNumber(cells[Ordered], row.ordered, qtyPattern);
    AssignNumber(cells[Accepted], row.accepted, qtyPattern);
    AssignText(cells[Buyer], row.buyer);
    AssignText(cells[BuyerName], row.buyerName);
    // The keys keep the stored "YYYYMMDD" because that form sorts as its date: "20241231" comes
    // before "20250105", whereas day-first text would put 05/01/2025 ahead of 31/12/2024.
    AssignText(cells[ContractualKey], row.contractual);
    AssignText(cells[ExpectedKey], row.expected);
    AssignNumber(cells[DaysLateKey], row.daysLate, daysKey);
    AssignNumber(cells[OrderedKey], row.ordered, qtyKey);
    AssignNumber(cells[AcceptedKey], row.accepted, qtyKey);
    AssignText(cells[Line], row.line);
}

// Rows reach the callback in the statement's order, most days late first, and the result is
// whatever WalkRows reports.
bool ReadLateInstalments(DbConnection& db, const QString& dialect, const QString& company, const QString& unit,
                         const QString& today, const LateInstalmentFilters& filters,
                         const std::function<void(const LateInstalmentRow&)>& row)
{
    return WalkRows<LateInstalmentRow>(db, LateInstalmentsSql(dialect, company, unit, today, filters),
                                       ReadLateInstalmentRow, row);
}
