#include "purchasing/OpenRequisitions.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"

namespace {
// "DDMMYYYY" as the "YYYYMMDD" the requisitions store.
QString StoredDate(const QString& ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }
// "DDMMYYYY" as shown.
QString ShownDate(const QString& ddmmyyyy)
{
    return ddmmyyyy.left(2) + u'/' + ddmmyyyy.mid(2, 2) + u'/' + ddmmyyyy.mid(4, 4);
}
}  // namespace

QString OpenRequisitionsSql(const QString& company, const QString& unit, const QString& today,
                            const OpenRequisitionFilters& f)
{
    // The requisition's own columns are grouped on; its item's, the item details' and
    // its buyer's are each the MIN of the one row of their key the requisition meets.
    // Grouped on those as well, a server sorted each requisition's rows again by them
    // after reading the requisitions in key order.
    struct Shown {
        const char* expression;
        const char* name;
        bool grouped;  // the requisition's own column, grouped on after its key
    };
    static const Shown kShown[] = {
        {"SUPARCCD.ARCCD_RC", "RC", false},
        {"SUPARCCD.ARCCD_COD_ITEM", "COD_ITEM", true},
        {"MIN(ENGAITCD.AITCD_DESCRICAO)", "DESCITEM", false},
        {"MIN(ENGAITCD.AITCD_UNID_MEDIDA)", "ITEMUM", false},
        {"MIN(ENGAITDT.AITDT_PROCEDENCIA)", "ITEMPROC", false},
        {"MIN(ENGAITCD.AITCD_COMMC_CODE)", "ITEMCC", false},
        {"SUPARCCD.ARCCD_APLICACAO", "APLICACAO", true},
        {"SUPARCCD.ARCCD_DATA_EMISS", "DATA_EMISS", true},
        {"SUPARCCD.ARCCD_MATR_EMISS", "MATR_EMISS", true},
        {"SUPARCCD.ARCCD_NRO_PARCELAS", "NRO_PARCELAS", true},
        {"SUPARCCD.ARCCD_REQUISITANTE", "REQUISITANTE", true},
        {"MIN(GRLVCMPR.DESC_COMPRADOR)", "DESCCMPR", false},
    };
    // The key leads, with its company and unit: a server then finds that the other
    // columns follow from the key and groups the rows as they come. The same list
    // orders the result, which the embedded database reads from the grouping as it is.
    QString grouping = QStringLiteral("SUPARCCD.ARCCD_RC, SUPARCCD.ARCCD_EMPRESA, SUPARCCD.ARCCD_UNIDADE, ");
    QString sql;
    sql.reserve(5000);
    sql += QStringLiteral("SELECT ");
    for (const Shown& c : kShown) {
        sql += QString::fromLatin1(c.expression) + QStringLiteral(" AS ") + QString::fromLatin1(c.name) +
               QStringLiteral(", ");
        if (c.grouped)
            grouping += QString::fromLatin1(c.expression) + QStringLiteral(", ");
    }
    grouping += QStringLiteral("SUPARCCD.ARCCD_UM");
    sql += QStringLiteral("MIN(PARCELAS.ARCPC_DATA_NEC) AS NECESSIDADE, SUPARCCD.ARCCD_UM AS RCUM, "
                          "SUM(PARCELAS.ARCPC_QNT_REQ) AS QTDREQUERIDA, SUM(PARCELAS.ARCPC_QNT_ATENDIDA) AS QTDATENDIDA");
    // The requisitions are read in their key order, each meets its item, the item's
    // details and its buyer through their keys and then its instalments that take part
    // through theirs, and the instalments are summed per requisition as they come: the
    // grouping starts with the requisition's key, so the rows come in the order asked
    // while they are read, without a sort of the whole result, and each requisition's
    // instalments are looked up once (a correlated subquery per sum would look them up
    // once per sum). A requisition without an instalment that takes part has no row to
    // group and never lists. The family range is written as "not below and not above":
    // the same items, but not a range a planner reads from the item table's family
    // index, which would start from the items, visit every item of the group and sort
    // the whole result.
    sql += QStringLiteral(" FROM  SUPARCCD, ENGAITDT, ENGAITCD, GRLVCMPR, SUPARCPC PARCELAS ");
    sql += QStringLiteral(" WHERE SUPARCCD.ARCCD_EMPRESA    = ") + SqlQuoted(company) + QStringLiteral(" ");
    sql += QStringLiteral("  AND  SUPARCCD.ARCCD_UNIDADE    = ") + SqlQuoted(unit) + QStringLiteral(" ");
    sql += QStringLiteral("  AND  SUPARCCD.ARCCD_APLICACAO >= ") + SqlQuoted(f.applicationFrom) + QStringLiteral(" ");
    sql += QStringLiteral("  AND  SUPARCCD.ARCCD_APLICACAO <= ") + SqlQuoted(f.applicationTo) + QStringLiteral(" ");
    if (!f.issueFrom.isEmpty())
        sql += QStringLiteral("  AND  SUPARCCD.ARCCD_DATA_EMISS >= ") + SqlQuoted(StoredDate(f.issueFrom)) +
               QStringLiteral(" ");
    if (!f.issueTo.isEmpty())
        sql += QStringLiteral("  AND  SUPARCCD.ARCCD_DATA_EMISS <= ") + SqlQuoted(StoredDate(f.issueTo)) +
               QStringLiteral(" ");
    if (f.toEffect && !f.effected)
        sql += QStringLiteral("  AND  SUPARCCD.ARCCD_DATA_EFET = '00000000' ");
    else if (f.effected && !f.toEffect)
        sql += QStringLiteral("  AND  SUPARCCD.ARCCD_DATA_EFET <> '00000000' ");
    sql += QStringLiteral("  AND  ENGAITDT.AITDT_EMPRESA  = SUPARCCD.ARCCD_EMPRESA "
                          "  AND  ENGAITDT.AITDT_UNIDADE  = SUPARCCD.ARCCD_UNIDADE "
                          "  AND  ENGAITDT.AITDT_COD_ITEM = SUPARCCD.ARCCD_COD_ITEM "
                          "  AND  ENGAITCD.AITCD_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ");
    sql += QStringLiteral("  AND  NOT (ENGAITCD.AITCD_COMMC_CODE < ") + SqlQuoted(f.familyFrom) +
           QStringLiteral(" OR ENGAITCD.AITCD_COMMC_CODE > ") + SqlQuoted(f.familyTo) + QStringLiteral(") ");
    sql += QStringLiteral("  AND  GRLVCMPR.COMPRADOR      = SUPARCCD.ARCCD_COMPRADOR ");
    // A requisition taken by an order line of its unit never lists. The unit's order
    // lines are read once, as a set the requisitions are checked against as they come:
    // a server reading through a cursor otherwise looks each requisition up in the
    // order lines' index. A line without a requisition (NULL) is left out of the set,
    // where it would make NOT IN list nothing.
    sql += QStringLiteral("  AND  SUPARCCD.ARCCD_RC NOT IN (SELECT SUPAOCIT.AOCIT_RC FROM SUPAOCIT "
                          " WHERE SUPAOCIT.AOCIT_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral("  AND  SUPAOCIT.AOCIT_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral("  AND  SUPAOCIT.AOCIT_RC IS NOT NULL) ");
    if (f.quoted)
        sql += QStringLiteral("  AND  EXISTS (SELECT * FROM SUPACOLE "
                              " WHERE SUPARCCD.ARCCD_EMPRESA = SUPACOLE.ACOLE_EMPRESA "
                              "  AND  SUPARCCD.ARCCD_UNIDADE = SUPACOLE.ACOLE_UNIDADE "
                              "  AND  SUPARCCD.ARCCD_RC      = SUPACOLE.ACOLE_RC ) ");
    // The instalments that take part: with the lateness filter, only those that meet it
    // (an instalment is one row of its key, so the filter is on the row itself).
    sql += QStringLiteral("  AND  PARCELAS.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                          "  AND  PARCELAS.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                          "  AND  PARCELAS.ARCPC_RC      = SUPARCCD.ARCCD_RC ");
    if (f.late)
        sql += QStringLiteral("  AND  PARCELAS.ARCPC_DATA_NEC < ") + SqlQuoted(today) +
               QStringLiteral("  AND (PARCELAS.ARCPC_QNT_REQ - PARCELAS.ARCPC_QNT_ATENDIDA) > 0 ");
    // In requisition order: the requisition's key leads both lists, and as the grouping
    // they need no sort of their own.
    sql += QStringLiteral(" GROUP BY ") + grouping + QStringLiteral(" ORDER BY ") + grouping + u' ';
    return sql;
}

QString RequisitionFamilyChooserSql()
{
    return QStringLiteral(" SELECT VIEWDETALHEFMAT.FAMILIA AS CODIGO, VIEWDETALHEFMAT.DESCFAMILIA AS NOME "
                          "FROM VIEWDETALHEFMAT "
                          " ORDER BY 1 ");
}

QString RequisitionApplicationChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(
               " SELECT DISTINCT SUPARCCD.ARCCD_APLICACAO AS CODIGO, GRLAAPLC.AAPLC_DESCRICAO AS NOME "
               " FROM SUPARCCD, GRLAAPLC "
               " WHERE SUPARCCD.ARCCD_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral("  AND  SUPARCCD.ARCCD_UNIDADE = ") +
           SqlQuoted(unit) +
           QStringLiteral(
               " "
               "  AND  SUPARCCD.ARCCD_APLICACAO = GRLAAPLC.AAPLC_CODIGO "
               " ORDER BY 1 DESC ");
}

QString OpenRequisitionsReportTitle(const OpenRequisitionFilters& f)
{
    QString title = QStringLiteral("REQUISIÇÃO DE COMPRAS EM ABERTO ");
    if (f.toEffect && !f.effected)
        title += QStringLiteral("A EFETIVAR ");
    else if (f.effected && !f.toEffect)
        title += QStringLiteral("EFETIVADAS ");
    else if (f.toEffect && f.effected)
        title += QStringLiteral("A EFETIVAR E EFETIVADAS ");
    if (f.late)
        title += QStringLiteral("EM ATRASO ");
    if (f.quoted)
        title += QStringLiteral("COM COTAÇÃO ");
    return title;
}

QString IssueDateFilterText(const QString& from, const QString& to)
{
    if (!from.isEmpty() && !to.isEmpty())
        return QStringLiteral("EMISSÃO DE: ") + ShownDate(from) + QStringLiteral(" ATÉ ") + ShownDate(to);
    if (!from.isEmpty())
        return QStringLiteral("EMISSÃO DE: ") + ShownDate(from);
    if (!to.isEmpty())
        return QStringLiteral("EMISSÃO ATÉ: ") + ShownDate(to);
    return QStringLiteral("EMISSÃO : TODAS");
}

bool ReadOpenRequisitions(DbConnection& db, const QString& company, const QString& unit, const QString& today,
                          const OpenRequisitionFilters& filters,
                          const std::function<void(const OpenRequisitionRow&)>& row)
{
    DbReader r = db.readLong(OpenRequisitionsSql(company, unit, today, filters));
    if (r.eof())
        return false;
    static const QString countPattern = QStringLiteral("###,###,##0");
    static const QString qtyPattern = QStringLiteral("###,###,##0.000");
    // The row's dates and numbers, shown and as sort keys, in one buffer kept from row
    // to row: no allocation per cell.
    QString buffer;
    buffer.reserve(160);
    OpenRequisitionRow o;
    for (; !r.eof(); r.moveNext()) {
        // The select list's positions (OpenRequisitionsSql).
        o.requisition = r.textView(0);
        o.item = r.textView(1);
        o.description = r.textView(2);
        o.unitOfMeasure = r.textView(3);
        o.origin = r.textView(4);
        o.costCentre = r.textView(5);
        o.application = r.textView(6);
        o.issuer = r.textView(8);
        o.requester = r.textView(10);
        o.buyer = r.textView(11);
        o.requisitionUnit = r.textView(13);
        buffer.resize(0);
        qsizetype ends[12];
        int piece = 0;
        const auto shownDate = [&](QStringView stored) {
            if (stored.size() < 8)
                buffer.append(stored);
            else
                buffer.append(stored.mid(6, 2)).append(u'/').append(stored.mid(4, 2)).append(u'/').append(
                    stored.left(4));
            ends[piece++] = buffer.size();
        };
        const auto stored = [&](QStringView value) {
            buffer.append(value);
            ends[piece++] = buffer.size();
        };
        const auto number = [&](const Decimal& value, const QString& pattern) {
            AppendFormattedNumber(buffer, value, pattern);
            ends[piece++] = buffer.size();
        };
        const QStringView issued = r.textView(7);
        shownDate(issued);
        stored(issued);
        const QStringView needed = r.textView(12);
        shownDate(needed);
        stored(needed);
        // A blank number of instalments counts as none.
        const Decimal parcels(r.isNull(9) || r.textView(9).trimmed().isEmpty() ? 0.0 : ToNumberDb(r.number(9)));
        const Decimal requested = DecimalAt(r, 14);
        const Decimal attended = DecimalAt(r, 15);
        const Decimal balance = requested - attended;
        number(parcels, countPattern);
        number(requested, qtyPattern);
        number(attended, qtyPattern);
        number(balance, qtyPattern);
        // The sort keys are the shown numbers without their thousands separators
        // ("########0" and "########0.000"): copied, not formatted again.
        const qsizetype shownEnd = buffer.size();
        buffer.resize(shownEnd + (shownEnd - ends[3]));
        for (int i = 4; i < 8; ++i) {
            const qsizetype from = ends[i - 1];
            const qsizetype at = ends[piece - 1];
            ends[piece++] = at + WriteUngroupedNumber(QStringView(buffer.constData() + from, ends[i] - from),
                                                      buffer.data() + at);
        }
        buffer.resize(ends[piece - 1]);
        const auto textOf = [&](int i) {
            const qsizetype from = i == 0 ? 0 : ends[i - 1];
            return QStringView(buffer).mid(from, ends[i] - from);
        };
        o.issuedShown = textOf(0);
        o.issued = textOf(1);
        o.neededShown = textOf(2);
        o.needed = textOf(3);
        o.parcels = textOf(4);
        o.requested = textOf(5);
        o.attended = textOf(6);
        o.balance = textOf(7);
        o.parcelsKey = textOf(8);
        o.requestedKey = textOf(9);
        o.attendedKey = textOf(10);
        o.balanceKey = textOf(11);
        row(o);
    }
    return true;
}
