/*
 * Builds the SQL text of the projected-stock analysis by material family, checks what the user
 * typed in its filter boxes, and adds up the rows the statement brings back. Values that pass
 * CheckLeadTime and CheckLimitDate feed MaterialFamilyFilters, from which the statement and its
 * optional balance condition are assembled. ProjectedStockColumns then finds the result's columns
 * by name, and ProjectedTotals accumulates the quantities. The list of six movement names ties the
 * parts together, since it sets both the select list and the order of the column positions. The
 * totals rely on the statement's ordering by family, item and date.
 */
#include "virtualstock/ProjectedStock.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "stockparams/StockAnalysis.h"

const QString kLeadTimeFormat = QStringLiteral("Número de dias inválido, formato incorreto.");
const QString kLeadTimeRange = QStringLiteral("Número de dias inválido, deverá ser positivo e menor que 9999.");
const QString kLeadTimeOrder = QStringLiteral("Número de dias inicial maior que número de dias final.");
const QString kLimitDateFormat = QStringLiteral("Data inválida, formato incorreto.");
const QString kLimitDateBeforeToday =
    QStringLiteral("Para a opção selecionada a data deverá ser igual ou maior a hoje.");

namespace {
QString Typed(const QString& text) { return SqlQuoted(QuotesToSpaces(text)); }

// Both ends are inclusive and compared as text, so the bounds must carry the same padding as the
// stored codes. The column name enters the SQL unquoted and must be a constant of the code, never
// typed text. The leading " AND " requires a condition before it.
QString Range(const char* column, const QString& from, const QString& to)
{
    const QString c = QString::fromLatin1(column);
    return QStringLiteral(" AND ") + c + QStringLiteral(" >= ") + Typed(from) + QStringLiteral(" AND ") + c +
           QStringLiteral(" <= ") + Typed(to);
}

// Only the digits of a lead time reach the statement, zero-filled and quoted: quoted
// four-digit bounds compare alike whether the server holds the day counts as numbers
// or as four-digit texts.
QString LeadTimeLiteral(const QString& text)
{
    // Signs and separators are dropped, not interpreted: "12,7" would become 0127 here, so the
    // text must already have the form CheckLeadTime returns. The zero-fill makes text order agree
    // with number order: '0005' sorts before '0012', whereas '5' would sort after '12'.
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return SqlQuoted(PadLeftZeros(digits, 4));
}

// Each name serves as view column, result alias and lookup key. The order here decides the index
// of each movement in ProjectedStockColumns::movements, so reordering shifts what every index
// means.
const char* const kMovements[6] = {"DISPONIVEL", "RECEBIMENTO", "COMPRAS", "PROD_PREV", "RESERVA_OP", "VENDAS"};
}  // namespace

// ---- The row set ------------------------------------------------------------------------

QString ProjectedStockBalanceColumns(const QString& dialect)
{
    // The dialect is matched exactly; any other text takes the CONV_NULL form, which needs that
    // function on the server.
    const bool bare = dialect == u"SQLSERVER" || dialect == u"ORACLE";
    // Bare, a NULL previous balance would make the final balance NULL too.
    const QString previous = bare ? QStringLiteral("COALESCE(VIEWQXESTQVITS.SALDO_ANTERIOR,0)")
                                  : QStringLiteral("CONV_NULL(VIEWQXESTQVITS.SALDO_ANTERIOR)");
    // The select list and the balance expression grow in the same loop, so a movement shown is
    // also a movement counted. With signed quantities, a previous balance of 10, a receipt of 5
    // and sales of -3 give a final balance of 12.
    QString columns = previous + QStringLiteral(" AS SALDO_ANTERIOR, ");
    QString sum = u'(' + previous;
    for (const char* m : kMovements) {
        const QString column = QStringLiteral("VIEWQXESTQVITS.") + QString::fromLatin1(m);
        columns += column + QStringLiteral(" AS ") + QString::fromLatin1(m) + QStringLiteral(", ");
        sum += QStringLiteral(" + ") + column;
    }
    return columns + sum + QStringLiteral(") AS SALDO_FINAL");
}

// In the initializers, the name inside r.col(familyDescription) is the parameter, not the member
// being set. The minimum, maximum and reorder-point columns are not looked up here; a reader that
// needs them must find them itself.
ProjectedStockColumns::ProjectedStockColumns(const DbReader& r, QStringView familyDescription)
    : family(r.col(u"FAMILIA")), item(r.col(u"COD_ITEM")), date(r.col(u"DATA")), description(r.col(u"DESCRICAO")),
      familyDescription(r.col(familyDescription)), origin(r.col(u"PROCEDENCIA")), previous(r.col(u"SALDO_ANTERIOR")),
      final_(r.col(u"SALDO_FINAL"))
{
    for (int i = 0; i < 6; ++i)
        movements[i] = r.col(QString::fromLatin1(kMovements[i]));
}

Decimal ProjectedQuantity(const DbReader& row, int column) { return QuantityAt(row, column); }

// ---- The analysis by material family -------------------------------------------------

QString BalanceSelectionCondition(const MaterialFamilyFilters& f)
{
    // This sums the movements of all the item's rows up to the limit, so it has no
    // previous-balance term.
    static const QString kBalance = QStringLiteral(
        "SUM(VIEWQXESTQVIRT.DISPONIVEL + VIEWQXESTQVIRT.RECEBIMENTO + VIEWQXESTQVIRT.COMPRAS + "
        "VIEWQXESTQVIRT.VENDAS + VIEWQXESTQVIRT.RESERVA_OP + VIEWQXESTQVIRT.PROD_PREV)");
    QString parameter, comparison;
    // Only the reorder point includes equality: a balance of 50 is selected against a reorder
    // point of 50, but not against a minimum of 50.
    switch (f.option) {
    case BalanceOption::NoRestriction: break;
    case BalanceOption::AboveMaximum:
        parameter = QStringLiteral("ADMAPEST.APEST_ESTQ_MAXIMO");
        comparison = QStringLiteral(" > ");
        break;
    case BalanceOption::BelowMinimum:
        parameter = QStringLiteral("ADMAPEST.APEST_ESTQ_MINIMO");
        comparison = QStringLiteral(" < ");
        break;
    case BalanceOption::ReorderPoint:
        parameter = QStringLiteral("ADMAPEST.APEST_PONTO_RESSUP");
        comparison = QStringLiteral(" <= ");
        break;
    }
    // With both signs ticked, or neither, there is no sign test. With just one ticked, a balance
    // of exactly zero is left out.
    QStringList tests;
    if (f.negative && !f.positive)
        tests << kBalance + QStringLiteral(" < 0");
    else if (f.positive && !f.negative)
        tests << kBalance + QStringLiteral(" > 0");
    if (!parameter.isEmpty())
        tests << kBalance + comparison + parameter;
    if (tests.isEmpty())
        return QString();
    // An item whose parameter is zero or NULL is left out; otherwise a maximum of 0 would select
    // every item with a positive balance.
    QString condition;
    if (!parameter.isEmpty())
        condition = QStringLiteral(" AND ") + parameter + QStringLiteral(" > 0");
    // The subquery refers to ENGAITDT and, for a parameter test, ADMAPEST of the enclosing
    // statement, so that statement must have both in its FROM. An item without rows up to the
    // limit forms no group and fails the test. The test selects whole items, so an item that
    // passes keeps all its dates.
    return condition +
           QStringLiteral(" AND EXISTS (SELECT VIEWQXESTQVIRT.COD_ITEM FROM VIEWQXESTQVIRT WHERE "
                          "VIEWQXESTQVIRT.CODIGOEMP = ENGAITDT.AITDT_EMPRESA AND "
                          "VIEWQXESTQVIRT.CODIGOUNIDADE = ENGAITDT.AITDT_UNIDADE AND "
                          "VIEWQXESTQVIRT.COD_ITEM = ENGAITDT.AITDT_COD_ITEM AND VIEWQXESTQVIRT.DATA <= ") +
           SqlQuoted(FormatDate(f.limit, QStringLiteral("YYYYMMDD"))) +
           QStringLiteral(" GROUP BY VIEWQXESTQVIRT.COD_ITEM HAVING ") + tests.join(QStringLiteral(" AND ")) +
           u')';
}

// All joins are inner: an item without its ADMAPEST, ENGAITDT, GRLACOMC or GRLAPROC row does not
// appear.
QString MaterialFamilyProjectedStockSql(const QString& company, const QString& unit, const MaterialFamilyFilters& f,
                                        const QString& dialect)
{
    // ORDER BY 1,2,3 depends on family, item and date staying the first three columns. The
    // lead-time bounds apply to APEST_PRZ_ENTREGA for type 'C' and to APEST_CICLO_FAB for other
    // types; the outer parentheses keep that OR from undoing the conditions around it.
    return QStringLiteral(
               "SELECT ENGAITCD.AITCD_COMMC_CODE AS FAMILIA, VIEWQXESTQVITS.COD_ITEM AS COD_ITEM, "
               "VIEWQXESTQVITS.DATA AS DATA, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, "
               "GRLACOMC.ACOMC_DESCR_COMC AS DESCRICAOCOMC, ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, "
               "ADMAPEST.APEST_ESTQ_MINIMO AS ESTQ_MINIMO, ADMAPEST.APEST_ESTQ_MAXIMO AS ESTQ_MAXIMO, "
               "ADMAPEST.APEST_PONTO_RESSUP AS PONTO_RESSUP, ") +
           ProjectedStockBalanceColumns(dialect) +
           QStringLiteral(" FROM VIEWQXESTQVITS, ADMAPEST, ENGAITDT, ENGAITCD, GRLACOMC, GRLAPROC"
                          " WHERE VIEWQXESTQVITS.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral(" AND VIEWQXESTQVITS.CODIGOUNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(" AND VIEWQXESTQVITS.DATA <= ") +
           SqlQuoted(FormatDate(f.limit, QStringLiteral("YYYYMMDD"))) +
           QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM = VIEWQXESTQVITS.COD_ITEM") +
           Range("ENGAITCD.AITCD_COMMC_CODE", f.familyFrom, f.familyTo) +
           Range("ENGAITCD.AITCD_COD_ITEM", f.itemFrom, f.itemTo) +
           QStringLiteral(" AND GRLACOMC.ACOMC_COD_COMC = ENGAITCD.AITCD_COMMC_CODE"
                          " AND ENGAITDT.AITDT_EMPRESA = VIEWQXESTQVITS.CODIGOEMP"
                          " AND ENGAITDT.AITDT_UNIDADE = VIEWQXESTQVITS.CODIGOUNIDADE"
                          " AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM") +
           Range("ENGAITDT.AITDT_PROCEDENCIA", f.originFrom, f.originTo) +
           QStringLiteral(" AND ADMAPEST.APEST_EMPRESA = ENGAITDT.AITDT_EMPRESA"
                          " AND ADMAPEST.APEST_UNIDADE = ENGAITDT.AITDT_UNIDADE"
                          " AND ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM") +
           Range("ADMAPEST.APEST_PLANEJADOR", f.plannerFrom, f.plannerTo) +
           QStringLiteral(" AND GRLAPROC.APROC_CODIGO = ENGAITDT.AITDT_PROCEDENCIA"
                          " AND ((GRLAPROC.APROC_TIPO = 'C' AND ADMAPEST.APEST_PRZ_ENTREGA >= ") +
           LeadTimeLiteral(f.leadTimeFrom) + QStringLiteral(" AND ADMAPEST.APEST_PRZ_ENTREGA <= ") +
           LeadTimeLiteral(f.leadTimeTo) +
           QStringLiteral(") OR (GRLAPROC.APROC_TIPO <> 'C' AND ADMAPEST.APEST_CICLO_FAB >= ") +
           LeadTimeLiteral(f.leadTimeFrom) + QStringLiteral(" AND ADMAPEST.APEST_CICLO_FAB <= ") +
           LeadTimeLiteral(f.leadTimeTo) + QStringLiteral("))") + BalanceSelectionCondition(f) +
           QStringLiteral(" ORDER BY 1,2,3");
}

// Rows of any date count, so a family offered here may still bring nothing under an earlier limit
// date.
QString VirtualStockFamilyChooserSql(const QString& company, const QString& unit)
{
    // The families that have an item with projected stock, each found once without
    // reading every row of the view.
    return QStringLiteral(
               "SELECT VIEWDETALHEFMAT.FAMILIA AS CODIGO, VIEWDETALHEFMAT.DESCFAMILIA AS NOME FROM VIEWDETALHEFMAT "
               "WHERE EXISTS (SELECT ENGAITCD.AITCD_COD_ITEM FROM ENGAITCD, VIEWQXESTQVIRT "
               "WHERE ENGAITCD.AITCD_COMMC_CODE = VIEWDETALHEFMAT.FAMILIA "
               "AND VIEWQXESTQVIRT.COD_ITEM = ENGAITCD.AITCD_COD_ITEM AND VIEWQXESTQVIRT.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral(" AND VIEWQXESTQVIRT.CODIGOUNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(") ORDER BY 1");
}

QString PlannerChooserSql()
{
    return QStringLiteral("SELECT VIEWQXDETMATR.CODIGO as Codigo, VIEWQXDETMATR.NOMEABREV AS Nome FROM VIEWQXDETMATR "
                          "WHERE TIPO = 'PLNJ' ORDER BY 1 ");
}

// ---- Typed filters ------------------------------------------------------------------------

FilterCheck FilterRefused(const QString& message) { return {QString(), Refusal(message)}; }

FilterCheck CheckLeadTime(const QString& typed)
{
    const auto number = Decimal::fromWorkstationText(typed.trimmed());
    if (!number)
        return FilterRefused(kLeadTimeFormat);
    // The range is tested on the integer part, so "9999,5" passes as "9999", while the sign is
    // tested on the whole number, so "-0,5" is refused.
    const Decimal whole = number->integerPart();
    if (number->isNegative() || whole > Decimal(9999))
        return FilterRefused(kLeadTimeRange);
    return PadLeftZeros(whole.toText(), 4);
}

FilterCheck CheckLimitDate(const QString& typed)
{
    QString digits = typed.trimmed();
    digits.remove(u'/');
    // An empty box skips parsing and ends in the same refusal as an impossible date such as
    // 31/02/2024.
    if (!digits.isEmpty()) {
        // Laid out as "00/00/0000": fewer digits are zeros on the left.
        const QDate date = ParseDate(PadLeftZeros(ExpandYearDdmmyy(digits), 8), QStringLiteral("DDMMYYYY"));
        if (date.isValid())
            return FormatDate(date, QStringLiteral("DDMMYYYY"));
    }
    return FilterRefused(kLimitDateFormat);
}

bool LimitDateAllowed(const QDate& limit, BalanceOption option, const QDate& today)
{
    return option == BalanceOption::NoRestriction || limit >= today;
}

// ---- Totals -------------------------------------------------------------------------------

void ProjectedTotals::addDate(const Decimal (&row)[8], bool first)
{
    // Rows must arrive in date order, with the previous balance at index 0 and the final one at 7.
    // Dates of 100 - 30 = 70 and 70 + 50 = 120 total 100, +20 and 120; adding the second previous
    // balance would count the 70 again. The flag does not clear the sums, so each item needs fresh
    // totals.
    if (first)
        values[0] = row[0];
    for (int i = 1; i < 7; ++i)
        values[i] += row[i];
    values[7] = row[7];
}

// Here the opening and final balances are summed too, because they belong to different items. Call
// it once per item, after its last date.
void ProjectedTotals::addItem(const ProjectedTotals& item)
{
    for (int i = 0; i < 8; ++i)
        values[i] += item.values[i];
}
