/*
 * Supplies the item detail screens with statements, row readers, display texts and totals. Each
 * reader runs its own statement, turns a database row into a plain struct and passes it to a
 * callback while the statement is still open. Purchase, sales and allocation rows share one rule:
 * the balance is rounded by ShownQuantity and must then pass OpenBalanceShows. Stock by location
 * has no such filter. Totals add the rounded quantities, so they agree with the figures on the
 * screen.
 */
#include "virtualstock/ItemDetails.h"

#include "common/Format.h"
#include "common/DbNumbers.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"

namespace {
constexpr int kItemWidth = 16;

}  // namespace

const QString kBlankItemMessage = QStringLiteral("Código de Item inválido. Não pode estar em branco");

// Pads or cuts to exactly 16 characters; the last argument of leftJustified allows the cut. "ABC"
// gets 13 blanks. The four item statements here use this key.
QString DetailItemKey(const QString& item) { return item.leftJustified(kItemWidth, u' ', true); }

QString ShownStoredDate(QStringView yyyymmdd)
{
    // Only the length is checked. Eight characters are rearranged whatever they are, so "00000000"
    // shows as "00/00/0000"; a blank or short text comes back unchanged.
    if (yyyymmdd.size() != 8)
        return yyyymmdd.toString();
    QString shown;
    shown.reserve(10);
    shown.append(yyyymmdd.mid(6, 2)).append(u'/').append(yyyymmdd.mid(4, 2)).append(u'/').append(yyyymmdd.left(4));
    return shown;
}

// Lists deliveries still open: both the order's and the delivery's closing dates must be
// '00000000' and the ordered quantity must exceed the received one. SALDO multiplies that
// difference by AOCIT_FCNV_CMP_EST, so 10 ordered, 4 received and a factor of 2.5 give 15. A small
// factor can bring it under half a thousandth, which is why the reader tests the balance again.
// The inner join leaves out an order whose partner has no SUPAEMPR row.
QString PurchaseOrderDeliveriesSql(const QString& company, const QString& unit, const QString& item)
{
    // The three values go into one arg call, which fills the places in a single pass. With chained
    // calls, an item code containing "%3" could be replaced in its turn.
    return QStringLiteral(
               "SELECT AOCCD_TIPO_OC AS TIPO_OC, AOCCD_OC AS OC, AOCPC_DATA_NEC AS DATA_NEC, "
               "AOCPC_DATA_PREV AS DATA_PREV, "
               "((SUPAOCPC.AOCPC_QNT_ENC-SUPAOCPC.AOCPC_QNT_REC) * AOCIT_FCNV_CMP_EST) AS SALDO, "
               "AOCCD_TIPO_FORN AS TIPO_FORN, AOCCD_FORN AS FORN, AEMPR_NOME_ABREV AS NOMEFORN, "
               "AOCIT_APLICACAO AS APLICACAO "
               "FROM SUPAOCCD, SUPAOCIT, SUPAOCPC, SUPAEMPR "
               "WHERE AOCIT_EMPRESA = %1 AND AOCIT_UNIDADE = %2 AND AOCIT_ITEM = %3 "
               "AND AOCCD_EMPRESA = AOCIT_EMPRESA AND AOCCD_UNIDADE = AOCIT_UNIDADE "
               "AND AOCCD_TIPO_OC = AOCIT_TIPO_OC AND AOCCD_OC = AOCIT_OC AND AOCCD_DATA_FECHA = '00000000' "
               "AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE "
               "AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC "
               "AND AOCPC_DATA_FECH = '00000000' AND (AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_REC) > 0 "
               "AND AEMPR_TIPO = AOCCD_TIPO_FORN AND AEMPR_CODIGO = AOCCD_FORN "
               "ORDER BY AOCPC_DATA_PREV, AOCPC_OC")
        .arg(SqlQuoted(company), SqlQuoted(unit), SqlQuoted(DetailItemKey(item)));
}

// Only the ends of the joined text are trimmed, so blanks inside the code stay. With type "F",
// code "123" and an empty name the result is "F 123 -".
QString PartnerText(QStringView type, QStringView code, QStringView shortName)
{
    QString text;
    text.append(type).append(u' ').append(code).append(QStringLiteral(" - ")).append(shortName);
    return text.trimmed();
}

// Adds the stock rows of each location into one quantity. There is no condition on that sum, so
// locations with zero or negative stock are listed too.
QString StockByLocationSql(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral(
               "SELECT ALOCA_LOCALIZACAO AS LOCALIZACAO, ALOCA_GENERICO AS GENERICO, ALOCA_BLOQUEADO AS BLOQCONSUMO, "
               "ALOCA_BLOQUEIO_MRP AS BLOQMRP, ALOCA_STATUS AS STATUS, ALOCA_DESCRICAO AS DESCRICAO, "
               "SUM(AESTQ_QTD_ESTOQUE) AS QTDESTOQUE "
               "FROM GRLALOCA, ADMAESTQ "
               "WHERE AESTQ_EMPRESA = %1 AND AESTQ_UNIDADE = %2 AND AESTQ_COD_ITEM = %3 "
               "AND ALOCA_EMPRESA = AESTQ_EMPRESA AND ALOCA_UNIDADE = AESTQ_UNIDADE "
               "AND ALOCA_LOCALIZACAO = AESTQ_LOCALIZACAO "
               "GROUP BY ALOCA_LOCALIZACAO, ALOCA_GENERICO, ALOCA_BLOQUEADO, ALOCA_BLOQUEIO_MRP, ALOCA_STATUS, "
               "ALOCA_DESCRICAO "
               "ORDER BY 1")
        .arg(SqlQuoted(company), SqlQuoted(unit), SqlQuoted(DetailItemKey(item)));
}

// Codes are compared exactly, without trimming or folding case, so "s" or an empty code falls
// through to "Indefinido".
QString LocationUse(QStringView code)
{
    if (code == u"S")
        return QStringLiteral("Geral");
    if (code == u"E")
        return QStringLiteral("Expedição");
    if (code == u"P")
        return QStringLiteral("Produção");
    return QStringLiteral("Indefinido");
}

QString LocationBlock(QStringView code) { return code == u"S" ? QStringLiteral("Bloqueado") : QString(); }

// Any status but "A" counts as not active, including an empty one; LocationTotals::add uses the
// same test.
QString LocationActive(QStringView status) { return status == u"A" ? QStringLiteral("S") : QStringLiteral("N"); }

// The totals overlap, because one location can be for shipping, blocked and inactive at once. Each
// condition is tested by itself.
void LocationTotals::add(const Decimal& quantity, QStringView use, QStringView block, QStringView status)
{
    stock += quantity;
    if (use == u"E")
        shipping += quantity;
    if (block == u"S")
        blocked += quantity;
    if (status != u"A")
        inactive += quantity;
    // One test with "or" adds the quantity once. A location of 10 that is both blocked and
    // inactive gives blocked 10, inactive 10 and unavailable 10, so unavailable cannot be derived
    // by adding the other two.
    if (block == u"S" || status != u"A")
        unavailable += quantity;
}

// Three decimals, halves away from zero: 1.2345 becomes 1.235. Rows and totals both go through
// here, which keeps them in step.
Decimal ShownQuantity(const Decimal& read) { return read.rounded(3); }

// Expects a balance already rounded by ShownQuantity; a raw 0.0004 would pass here although it
// shows as 0,000.
bool OpenBalanceShows(const Decimal& shownBalance) { return shownBalance > Decimal(); }

// The single comma in the pattern is enough for larger numbers: a million gives "1.000.000,000".
QString DetailTotalText(const Decimal& total) { return FormatNumber(total, QStringLiteral("###,##0.000")); }

// The arguments must be rounded already, and the caller leaves out rows whose balance is not open;
// nothing is checked here.
void AllocationTotals::add(const Decimal& shownRequested, const Decimal& shownIssued, const Decimal& shownBalance)
{
    requested += shownRequested;
    issued += shownIssued;
    balance += shownBalance;
}

QStringList AllocationTotalsCells(const AllocationTotals& totals)
{
    // The order requested, issued, balance is what callers rely on when they place the cells.
    return {DetailTotalText(totals.requested), DetailTotalText(totals.issued), DetailTotalText(totals.balance)};
}

// Sums the allocations per production order, list and line. Unlike the delivery statements, it
// sets no condition on the balance, so fully issued groups come back too and ReadItemAllocations
// drops them.
QString ItemAllocationsSql(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral(
               "SELECT AOPSF_NUM_OP AS NUM_OP, AALOC_LISTA AS LISTA, AALOC_LINHA AS LINHA, "
               "AOPSF_APLICACAO AS APLICACAO, AOPSF_DATA_INI AS DATA_INI, AOPSF_DATA_EFET AS DATA_EFET, "
               "AOPSF_COD_ITEM AS ITEMOP, AITCD_DESCRICAO AS ITEMDESCRICAO, SUM(AALOC_QTD_REQ) AS QTD_REQ, "
               "SUM(AALOC_QTD_ATENDIDA) AS QTD_ATEN, SUM(AALOC_QTD_REQ - AALOC_QTD_ATENDIDA) AS SALDO "
               "FROM ADMAALOC, CPRAOPSF, ENGAITCD "
               "WHERE ADMAALOC.AALOC_EMPRESA = %1 AND ADMAALOC.AALOC_UNIDADE = %2 AND ADMAALOC.AALOC_COD_ITEM = %3 "
               "AND CPRAOPSF.AOPSF_EMPRESA = ADMAALOC.AALOC_EMPRESA AND CPRAOPSF.AOPSF_UNIDADE = ADMAALOC.AALOC_UNIDADE "
               "AND CPRAOPSF.AOPSF_NUM_OP = ADMAALOC.AALOC_NUM_OP AND CPRAOPSF.AOPSF_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
               "GROUP BY AOPSF_NUM_OP, AALOC_LISTA, AALOC_LINHA, AOPSF_APLICACAO, AOPSF_DATA_INI, AOPSF_DATA_EFET, "
               "AOPSF_COD_ITEM, AITCD_DESCRICAO "
               "ORDER BY AOPSF_DATA_INI, AOPSF_NUM_OP, AALOC_LISTA, AALOC_LINHA")
        .arg(SqlQuoted(company), SqlQuoted(unit), SqlQuoted(DetailItemKey(item)));
}

// A delivery needs an open quantity and a status that PermStatusQX lists for 'PED' and 'ESTQV';
// 'E' and 'C' stay out even if listed there. EXISTS is used rather than a join so that several
// matching permission rows cannot repeat a delivery and inflate the total.
QString SalesOrderDeliveriesSql(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral(
               "SELECT APECD_PEDIDO AS PEDIDO, APEPC_DATA_PREV AS DATA_PREV, APEPC_DATA_CONTR AS DATA_CONTR, "
               "(APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE) AS SALDO, APECD_TIPO_CLI AS TIPO_CLI, "
               "APECD_CLIENTE AS CLIENTE, AEMPR_NOME_ABREV AS NOMECLIENTE, APEIT_APLICACAO AS APLICACAO, "
               "APEPC_LINHA AS LINHA, APEPC_PARCELA AS PARCELA "
               "FROM VNDAPEIT, VNDAPECD, VNDAPEPC, SUPAEMPR "
               "WHERE APEIT_EMPRESA = %1 AND APEIT_UNIDADE = %2 AND APEIT_COD_ITEM = %3 "
               "AND APECD_EMPRESA = APEIT_EMPRESA AND APECD_UNIDADE = APEIT_UNIDADE AND APECD_PEDIDO = APEIT_PEDIDO "
               "AND APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO "
               "AND APEPC_LINHA = APEIT_LINHA AND (APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE ) > 0 "
               "AND EXISTS (SELECT 1 FROM PermStatusQX WHERE CodigoEmp = VNDAPEPC.APEPC_EMPRESA "
               "AND CodigoUnidade = VNDAPEPC.APEPC_UNIDADE AND Documento = 'PED' AND Funcao = 'ESTQV' "
               "AND Status = VNDAPEPC.APEPC_STATUS) "
               "AND APEPC_STATUS <> 'E' AND APEPC_STATUS <> 'C' "
               "AND AEMPR_TIPO = APECD_TIPO_CLI AND AEMPR_CODIGO = APECD_CLIENTE "
               "ORDER BY APEPC_DATA_PREV, APEIT_PEDIDO")
        .arg(SqlQuoted(company), SqlQuoted(unit), SqlQuoted(DetailItemKey(item)));
}

bool DetailRowSelectable(QStringView first, QStringView second)
{
    // Sized once, not measured at every row a walk of the grid asks about.
    static constexpr QStringView kTotalRow = u"Total Geral";
    const QStringView key = first.trimmed();
    // The first cell alone can hold a total label or the no-movement text, so those are excluded
    // by name. The second cell must also have content, which rules out partly filled rows.
    return !key.isEmpty() && key != kTotalRow && key != kNoMovement && !second.trimmed().isEmpty();
}

// The result says whether a row was shown, not whether one was read: it is false too when each
// balance rounds to nothing.
bool ReadPurchaseOrderDeliveries(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                                 const std::function<void(const PurchaseDeliveryRow&)>& row)
{
    DbReader r = db.read(PurchaseOrderDeliveriesSql(company, unit, item));
    if (r.eof())
        return false;
    const int type = r.col(u"TIPO_OC"), order = r.col(u"OC"), need = r.col(u"DATA_NEC"),
              expected = r.col(u"DATA_PREV"), balance = r.col(u"SALDO"), partnerType = r.col(u"TIPO_FORN"),
              partner = r.col(u"FORN"), partnerName = r.col(u"NOMEFORN"), application = r.col(u"APLICACAO");
    bool any = false;
    // One struct serves the whole loop, so each field must be set for every row or it would keep
    // the previous row's value. The callback gets a reference to it and must copy what it wants to
    // keep.
    PurchaseDeliveryRow d;
    for (; !r.eof(); r.moveNext()) {
        // The balance comes first so that a row left out costs no text conversion.
        d.balance = ShownQuantity(DecimalAt(r, balance));
        if (!OpenBalanceShows(d.balance))
            continue;
        d.orderType = r.text(type).trimmed();
        d.order = r.text(order).trimmed();
        d.expected = r.text(expected);
        d.need = r.text(need);
        d.partner = PartnerText(r.textView(partnerType), r.textView(partner), r.textView(partnerName));
        d.application = r.text(application).trimmed();
        row(d);
        any = true;
    }
    return any;
}

bool ReadSalesOrderDeliveries(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                              const std::function<void(const SalesDeliveryRow&)>& row)
{
    DbReader r = db.read(SalesOrderDeliveriesSql(company, unit, item));
    if (r.eof())
        return false;
    const int order = r.col(u"PEDIDO"), expected = r.col(u"DATA_PREV"), contractual = r.col(u"DATA_CONTR"),
              balance = r.col(u"SALDO"), customerType = r.col(u"TIPO_CLI"), customer = r.col(u"CLIENTE"),
              customerName = r.col(u"NOMECLIENTE"), application = r.col(u"APLICACAO"), line = r.col(u"LINHA"),
              instalment = r.col(u"PARCELA");
    bool any = false;
    SalesDeliveryRow d;
    for (; !r.eof(); r.moveNext()) {
        d.balance = ShownQuantity(DecimalAt(r, balance));
        if (!OpenBalanceShows(d.balance))
            continue;
        // Only trailing blanks go here, so leading ones in the order number remain, unlike in the
        // purchase reader.
        d.order = WithoutTrailingBlanksView(r.textView(order)).toString();
        d.expected = r.text(expected);
        d.contractual = r.text(contractual);
        // Trimming is applied to the joined text, so blanks that pad the customer code stay before
        // the dash.
        d.customer = WithoutTrailingBlanks(r.text(customerType) + u' ' + r.text(customer) + QStringLiteral(" - ") +
                                           r.text(customerName));
        d.application = WithoutTrailingBlanksView(r.textView(application)).toString();
        d.line = r.text(line);
        d.instalment = r.text(instalment);
        row(d);
        any = true;
    }
    return any;
}

bool ReadItemAllocations(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                         const std::function<void(const AllocationRow&)>& row)
{
    DbReader r = db.read(ItemAllocationsSql(company, unit, item));
    if (r.eof())
        return false;
    const int order = r.col(u"NUM_OP"), list = r.col(u"LISTA"), line = r.col(u"LINHA"),
              application = r.col(u"APLICACAO"), start = r.col(u"DATA_INI"), effective = r.col(u"DATA_EFET"),
              itemMade = r.col(u"ITEMOP"), description = r.col(u"ITEMDESCRICAO"), requested = r.col(u"QTD_REQ"),
              issued = r.col(u"QTD_ATEN"), balance = r.col(u"SALDO");
    bool any = false;
    AllocationRow a;
    for (; !r.eof(); r.moveNext()) {
        // This check is the only thing that removes closed allocations, as the statement returns
        // them.
        a.balance = ShownQuantity(DecimalAt(r, balance));
        if (!OpenBalanceShows(a.balance))
            continue;
        // Each quantity is rounded by itself, so a row need not subtract exactly: 1.0004, 0.0005
        // and 0.9999 show as 1.000, 0.001 and 1.000.
        a.requested = ShownQuantity(DecimalAt(r, requested));
        a.issued = ShownQuantity(DecimalAt(r, issued));
        a.order = r.text(order).trimmed();
        a.list = r.text(list).trimmed();
        a.line = r.text(line).trimmed();
        a.application = r.text(application).trimmed();
        a.start = r.text(start);
        a.effective = r.text(effective);
        a.itemMade = r.text(itemMade).trimmed();
        a.itemDescription = r.text(description).trimmed();
        row(a);
        any = true;
    }
    return any;
}

// Hands over each row read, with no test on the quantity, so the result is true as soon as the
// statement gives one row.
bool ReadStockByLocation(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                         const std::function<void(const LocationStockRow&)>& row)
{
    DbReader r = db.read(StockByLocationSql(company, unit, item));
    if (r.eof())
        return false;
    const int location = r.col(u"LOCALIZACAO"), use = r.col(u"GENERICO"), block = r.col(u"BLOQCONSUMO"),
              status = r.col(u"STATUS"), description = r.col(u"DESCRICAO"), quantity = r.col(u"QTDESTOQUE");
    LocationStockRow l;
    for (; !r.eof(); r.moveNext()) {
        l.quantity = DecimalAt(r, quantity).rounded(3);
        l.location = r.text(location);
        // Use, block and status are passed as read, because LocationUse, LocationBlock and
        // LocationTotals::add compare the bare codes.
        l.use = r.text(use);
        l.block = r.text(block);
        l.status = r.text(status);
        l.description = WithoutTrailingBlanksView(r.textView(description)).toString();
        row(l);
    }
    return true;
}
