#include "purchasing/OpenRequisitions.h"

#include "common/SqlLiterals.h"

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
    // The requisition's instalments that take part: only those that meet the lateness
    // filter. An instalment is one row of its key, so the filter is on the row itself.
    QString instalments = QStringLiteral(" FROM SUPARCPC PARCELAS"
                                         " WHERE PARCELAS.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                                         "  AND  PARCELAS.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                                         "  AND  PARCELAS.ARCPC_RC      = SUPARCCD.ARCCD_RC ");
    if (f.late)
        instalments += QStringLiteral("  AND  PARCELAS.ARCPC_DATA_NEC < ") + SqlQuoted(today) +
                       QStringLiteral("  AND (PARCELAS.ARCPC_QNT_REQ - PARCELAS.ARCPC_QNT_ATENDIDA) > 0 ");
    const auto ofInstalments = [&instalments](const char* aggregate) {
        return QStringLiteral("(SELECT ") + QString::fromLatin1(aggregate) + instalments + u')';
    };

    QString sql;
    sql.reserve(5000);
    sql += QStringLiteral("SELECT SUPARCCD.ARCCD_RC            AS RC, "
                          "       SUPARCCD.ARCCD_COD_ITEM      AS COD_ITEM,"
                          "       ENGAITCD.AITCD_DESCRICAO     AS DESCITEM,"
                          "       ENGAITCD.AITCD_UNID_MEDIDA   AS ITEMUM,"
                          "       ENGAITDT.AITDT_PROCEDENCIA   AS ITEMPROC,"
                          "       ENGAITCD.AITCD_COMMC_CODE    AS ITEMCC,"
                          "       SUPARCCD.ARCCD_APLICACAO     AS APLICACAO,"
                          "       SUPARCCD.ARCCD_DATA_EMISS    AS DATA_EMISS,"
                          "       SUPARCCD.ARCCD_MATR_EMISS    AS MATR_EMISS,"
                          "       SUPARCCD.ARCCD_NRO_PARCELAS  AS NRO_PARCELAS,"
                          "       SUPARCCD.ARCCD_REQUISITANTE  AS REQUISITANTE,"
                          "       GRLVCMPR.DESC_COMPRADOR      AS DESCCMPR,");
    sql += ofInstalments("MIN(PARCELAS.ARCPC_DATA_NEC)") + QStringLiteral(" AS NECESSIDADE,"
                                                                          "       SUPARCCD.ARCCD_UM AS RCUM,");
    sql += ofInstalments("SUM(PARCELAS.ARCPC_QNT_REQ)") + QStringLiteral(" AS QTDREQUERIDA,");
    sql += ofInstalments("SUM(PARCELAS.ARCPC_QNT_ATENDIDA)") + QStringLiteral(" AS QTDATENDIDA");
    // The requisitions are read in their key order and each one's instalments summed
    // through the instalments' key, so the rows come in the order asked while they are
    // read, without a sort of the whole result first. A requisition without an
    // instalment that takes part never lists. The family range is asked of the item
    // through its key as well: as a condition of the join it makes the item table look
    // the better start, and a start from the items visits every item of the group and
    // sorts the whole result.
    sql += QStringLiteral(" FROM  SUPARCCD, ENGAITDT, ENGAITCD, GRLVCMPR ");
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
    sql += QStringLiteral("  AND  EXISTS (SELECT *") + instalments + QStringLiteral(") ");
    sql += QStringLiteral("  AND  ENGAITDT.AITDT_EMPRESA  = SUPARCCD.ARCCD_EMPRESA "
                          "  AND  ENGAITDT.AITDT_UNIDADE  = SUPARCCD.ARCCD_UNIDADE "
                          "  AND  ENGAITDT.AITDT_COD_ITEM = SUPARCCD.ARCCD_COD_ITEM "
                          "  AND  ENGAITCD.AITCD_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ");
    sql += QStringLiteral("  AND  EXISTS (SELECT * FROM ENGAITCD FAMILIA "
                          " WHERE FAMILIA.AITCD_COD_ITEM = SUPARCCD.ARCCD_COD_ITEM "
                          "  AND  FAMILIA.AITCD_COMMC_CODE >= ") +
           SqlQuoted(f.familyFrom) + QStringLiteral("  AND  FAMILIA.AITCD_COMMC_CODE <= ") + SqlQuoted(f.familyTo) +
           QStringLiteral(") ");
    sql += QStringLiteral("  AND  GRLVCMPR.COMPRADOR      = SUPARCCD.ARCCD_COMPRADOR ");
    sql += QStringLiteral("  AND  NOT EXISTS (SELECT * FROM SUPAOCIT "
                          " WHERE SUPARCCD.ARCCD_EMPRESA = SUPAOCIT.AOCIT_EMPRESA "
                          "  AND  SUPARCCD.ARCCD_UNIDADE = SUPAOCIT.AOCIT_UNIDADE "
                          "  AND  SUPARCCD.ARCCD_RC      = SUPAOCIT.AOCIT_RC ) ");
    if (f.quoted)
        sql += QStringLiteral("  AND  EXISTS (SELECT * FROM SUPACOLE "
                              " WHERE SUPARCCD.ARCCD_EMPRESA = SUPACOLE.ACOLE_EMPRESA "
                              "  AND  SUPARCCD.ARCCD_UNIDADE = SUPACOLE.ACOLE_UNIDADE "
                              "  AND  SUPARCCD.ARCCD_RC      = SUPACOLE.ACOLE_RC ) ");
    sql += QStringLiteral(" ORDER BY 1 ASC ");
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
