/*
 * Builds the SQL of the stock analysis by sales family and of its filter choosers, and checks the
 * typed dates and order numbers. The statements are put together from fragments that each begin
 * with " AND ", so a WHERE clause must already be open where they are added. OpenInstalment is
 * shared by the analysis and by the order and application choosers, which differ in the planning
 * function they pass. ReadSalesFamilyProjectedStock hands the finished statement to
 * WalkProjectedStockLines, which relies on its sort order and on its column aliases.
 */
#include "virtualstock/SalesFamilyStock.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"

// Must stay equal to the alias given to DESCABREVFAM in SalesFamilyProjectedStockSql, because the
// walk finds the family's description by this name.
const QString kSalesFamilyDescriptionColumn = QStringLiteral("DESCRFAM");
const QString kExpectedDateFormat = QStringLiteral("Data inválida, formato incorreto");
const QString kExpectedDateOrder = QStringLiteral("Data final deve ser maior ou igual a data inicial");
const QString kSalesBalanceNone =
    QStringLiteral("Pelo menos uma opção de saldo deverá ser selecionada. Verifique e corrija");

namespace {
QString FamilyTyped(const QString& text) { return SqlQuoted(QuotesToSpaces(text)); }

// Both ends are inclusive and both are always written, so a blank bound is compared like any other
// value; only the expected dates can be left open. The column name goes into the SQL as it stands
// and must be a constant of the code, while the bounds are quoted.
QString ColumnRange(const char* column, const QString& from, const QString& to)
{
    const QString c = QString::fromLatin1(column);
    return QStringLiteral(" AND ") + c + QStringLiteral(" >= ") + FamilyTyped(from) + QStringLiteral(" AND ") + c +
           QStringLiteral(" <= ") + FamilyTyped(to);
}

// "YYYYMMDD" of a box's "DDMMYYYY", by its characters.
QString ExpectedLiteral(const QString& ddmmyyyy)
{
    // "31122024" gives "2024", "12" and "31", so the literal is '20241231'. With the year first,
    // the order of the texts is the order of the dates.
    return SqlQuoted(QuotesToSpaces(ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2)));
}

// An instalment still open for the planning function: a status it takes into account,
// neither cancelled nor closed, something left to deliver, and its order line.
QString OpenInstalment(const char* function)
{
    // The enclosing FROM must name both VNDAPEPC and VNDAPEIT, because the last four conditions
    // join the instalment to its order line. An instalment of 10 with 4 delivered leaves 6 and
    // counts; once all 10 are delivered the difference is 0 and it drops out.
    return QStringLiteral(
               " AND EXISTS (SELECT 1 FROM PermStatusQX"
               " WHERE PermStatusQX.CodigoEmp = VNDAPEPC.APEPC_EMPRESA"
               " AND PermStatusQX.CodigoUnidade = VNDAPEPC.APEPC_UNIDADE"
               " AND PermStatusQX.Documento = 'PED'"
               " AND PermStatusQX.Funcao = ") +
           SqlQuoted(QString::fromLatin1(function)) +
           QStringLiteral(
               " AND PermStatusQX.Status = VNDAPEPC.APEPC_STATUS)"
               " AND VNDAPEPC.APEPC_STATUS <> 'C' AND VNDAPEPC.APEPC_STATUS <> 'E'"
               " AND (VNDAPEPC.APEPC_QTD_PEDIDA-VNDAPEPC.APEPC_QTD_ENTREGUE) > 0"
               " AND VNDAPEIT.APEIT_EMPRESA = VNDAPEPC.APEPC_EMPRESA"
               " AND VNDAPEIT.APEIT_UNIDADE = VNDAPEPC.APEPC_UNIDADE"
               " AND VNDAPEIT.APEIT_PEDIDO = VNDAPEPC.APEPC_PEDIDO"
               " AND VNDAPEIT.APEIT_LINHA = VNDAPEPC.APEPC_LINHA");
}

QString CompanyAndUnit(const QString& company, const QString& unit)
{
    // Opens the WHERE clause of the two choosers, so it has to come before OpenInstalment.
    return QStringLiteral(" WHERE VNDAPEPC.APEPC_EMPRESA = ") + SqlQuoted(company) +
           QStringLiteral(" AND VNDAPEPC.APEPC_UNIDADE = ") + SqlQuoted(unit);
}

// The item's balance over every date of the view: the sign asked for, and in any case
// some sales, which is what makes the item one of this analysis. The unit's items that
// meet it are worked out once, in one pass over the view in item order, and each row
// only looks its item up in them: asked per row, the sums were taken again for every
// date of the item.
QString BalanceCondition(const QString& company, const QString& unit, const SalesFamilyFilters& f)
{
    // The last parenthesis closes the IN subquery opened in the return statement below. Since
    // kSales ends each of the three HAVING variants, the subquery is closed exactly once.
    static const QString kSales = QStringLiteral("SUM(VIEWQXESTQVIRT.VENDAS) <> 0)");
    static const QString kBalance = QStringLiteral(
        "SUM(VIEWQXESTQVIRT.DISPONIVEL+VIEWQXESTQVIRT.RECEBIMENTO+VIEWQXESTQVIRT.COMPRAS+VIEWQXESTQVIRT.VENDAS+"
        "VIEWQXESTQVIRT.RESERVA_OP+VIEWQXESTQVIRT.PROD_PREV)");
    // A sign is asked for only when exactly one of the two flags is set; both or neither leave
    // just the sales condition. Sums of 10 available, 5 in purchases and -20 in sales give -5,
    // which passes for negative only. An item whose balance is exactly 0 fails either single
    // choice and shows only without a sign.
    QString having;
    if (f.negative && !f.positive)
        having = kBalance + QStringLiteral(" < 0 AND ") + kSales;
    else if (f.positive && !f.negative)
        having = kBalance + QStringLiteral(" > 0 AND ") + kSales;
    else
        having = kSales;
    return QStringLiteral(" AND ENGAITDT.AITDT_COD_ITEM IN (SELECT VIEWQXESTQVIRT.COD_ITEM FROM VIEWQXESTQVIRT"
                          " WHERE VIEWQXESTQVIRT.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral(" AND VIEWQXESTQVIRT.CODIGOUNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" GROUP BY VIEWQXESTQVIRT.COD_ITEM HAVING ") + having;
}
}  // namespace

QString SalesFamilyProjectedStockSql(const QString& company, const QString& unit, const SalesFamilyFilters& f,
                                     const QString& dialect)
{
    // Each bound is added on its own, so a range may be open at either end. The text ends up
    // inside the instalment subquery, so it selects items and does not limit the dates shown for
    // them.
    QString dates;
    if (!f.expectedFrom.trimmed().isEmpty())
        dates += QStringLiteral(" AND VNDAPEPC.APEPC_DATA_PREV >= ") + ExpectedLiteral(f.expectedFrom);
    if (!f.expectedTo.trimmed().isEmpty())
        dates += QStringLiteral(" AND VNDAPEPC.APEPC_DATA_PREV <= ") + ExpectedLiteral(f.expectedTo);
    // The first three columns are the sort key of ORDER BY 1,2,3 and must stay family, item and
    // date: the line walk starts a new group whenever the code changes, and another order would
    // split families and items. In the IN subquery the order, date and application ranges apply to
    // the same instalment, so an item does not qualify by meeting one range with one instalment
    // and another range with a second.
    return QStringLiteral("SELECT VNDADFIT.ADFIT_FAM_VENDA AS FAMILIA, VIEWQXESTQVITS.COD_ITEM AS COD_ITEM, "
                          "VIEWQXESTQVITS.DATA AS DATA, ENGAITCD.AITCD_DESCRICAO AS DESCRICAO, "
                          "VIEWDETALHEFVENDAS.DESCABREVFAM AS DESCRFAM, ENGAITDT.AITDT_PROCEDENCIA AS PROCEDENCIA, ") +
           ProjectedStockBalanceColumns(dialect) +
           QStringLiteral(" FROM VIEWQXESTQVITS, ENGAITDT, ENGAITCD, VNDADFIT, VIEWDETALHEFVENDAS"
                          " WHERE VIEWQXESTQVITS.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral(" AND VIEWQXESTQVITS.CODIGOUNIDADE = ") +
           SqlQuoted(unit) + ColumnRange("ENGAITCD.AITCD_COD_ITEM", f.itemFrom, f.itemTo) +
           QStringLiteral(" AND ENGAITCD.AITCD_COD_ITEM = VIEWQXESTQVITS.COD_ITEM"
                          " AND ENGAITCD.AITCD_COD_ITEM = VNDADFIT.ADFIT_COD_ITEM") +
           ColumnRange("VNDADFIT.ADFIT_FAM_VENDA", f.familyFrom, f.familyTo) +
           QStringLiteral(" AND VNDADFIT.ADFIT_FAM_VENDA     = VIEWDETALHEFVENDAS.FAMILIA"
                          " AND ENGAITDT.AITDT_EMPRESA = VIEWQXESTQVITS.CODIGOEMP"
                          " AND ENGAITDT.AITDT_UNIDADE = VIEWQXESTQVITS.CODIGOUNIDADE"
                          " AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                          // The items with an open sales instalment of the unit that meets
                          // the filters, found once for the whole result rather than once
                          // for each date of each item.
                          " AND ENGAITCD.AITCD_COD_ITEM IN (SELECT VNDAPEIT.APEIT_COD_ITEM FROM VNDAPEIT, VNDAPEPC"
                          " WHERE VNDAPEPC.APEPC_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND VNDAPEPC.APEPC_UNIDADE = ") + SqlQuoted(unit) +
           ColumnRange("VNDAPEPC.APEPC_PEDIDO", f.orderFrom, f.orderTo) + dates +
           ColumnRange("VNDAPEIT.APEIT_APLICACAO", f.applicationFrom, f.applicationTo) + OpenInstalment("SPEDV") +
           QStringLiteral(")") + BalanceCondition(company, unit, f) +
           QStringLiteral(" ORDER BY 1,2,3");
}

QString SalesOrderChooserSql(const QString& company, const QString& unit)
{
    // DISTINCT works on the pair of order and item, so an order with three different open items is
    // listed three times, once beside each item code.
    return QStringLiteral(" SELECT DISTINCT VNDAPEIT.APEIT_PEDIDO AS CODIGO, VNDAPEIT.APEIT_COD_ITEM AS NOME "
                          " FROM VNDAPEIT, VNDAPEPC ") +
           CompanyAndUnit(company, unit) + OpenInstalment("ESTQV") + QStringLiteral(" ORDER BY 1 DESC ");
}

QString SalesApplicationChooserSql(const QString& company, const QString& unit)
{
    // The description comes through a plain join, so an application code with no row in GRLAAPLC
    // is not offered.
    return QStringLiteral(" SELECT DISTINCT VNDAPEIT.APEIT_APLICACAO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME "
                          " FROM VNDAPEIT, VNDAPEPC, GRLAAPLC ") +
           CompanyAndUnit(company, unit) + OpenInstalment("ESTQV") +
           QStringLiteral("  AND  VNDAPEIT.APEIT_APLICACAO = GRLAAPLC.AAPLC_CODIGO  ORDER BY 1 DESC ");
}

QString SalesFamilyChooserSql(const QString& company, const QString& unit)
{
    // Each family once, found through its items without reading every row of the
    // projected stock.
    return QStringLiteral(" SELECT VIEWDETALHEFVENDAS.FAMILIA AS CODIGO, VIEWDETALHEFVENDAS.DESCFAMILIA AS NOME "
                          " FROM VIEWDETALHEFVENDAS WHERE EXISTS (SELECT 1 FROM VNDADFIT, VIEWQXESTQVIRT"
                          " WHERE VNDADFIT.ADFIT_FAM_VENDA = VIEWDETALHEFVENDAS.FAMILIA"
                          " AND VIEWQXESTQVIRT.COD_ITEM = VNDADFIT.ADFIT_COD_ITEM"
                          " AND VIEWQXESTQVIRT.CODIGOEMP = ") +
           SqlQuoted(company) + QStringLiteral(" AND VIEWQXESTQVIRT.CODIGOUNIDADE = ") +
           SqlQuoted(unit) + QStringLiteral(") ORDER BY 1 ");
}

// The fixed width makes the text comparison in ColumnRange follow the numbers: unfilled, "99"
// would sort after "100", but "0000000099" comes before "0000000100".
QString ZeroFilledOrder(const QString& typed) { return PadLeftZeros(QuotesToSpaces(typed), 10); }

// Gives one of three results: the default FilterCheck for a blank box, a refusal with its message,
// or the date rewritten with eight digits.
FilterCheck CheckExpectedDate(const QString& digits)
{
    const QString typed = digits.trimmed();
    if (typed.isEmpty())
        return FilterCheck();
    // The year is widened to four digits before parsing, since the format expects all eight;
    // ExpectedLiteral also cuts its text at those fixed positions.
    const QDate date = ParseDate(ExpandYearDdmmyy(typed), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return FilterRefused(kExpectedDateFormat);
    return FormatDate(date, QStringLiteral("DDMMYYYY"));
}

bool ReadSalesFamilyProjectedStock(DbConnection& db, const QString& company, const QString& unit,
                                   const SalesFamilyFilters& filters, const QString& dialect,
                                   const ProjectedLineSink& line)
{
    // The statement and the column name belong together; false means that no row met the filters.
    return WalkProjectedStockLines(db, SalesFamilyProjectedStockSql(company, unit, filters, dialect),
                                   kSalesFamilyDescriptionColumn, line);
}
