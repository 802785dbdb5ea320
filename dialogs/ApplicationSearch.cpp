/*
 * Builds the lookup's SELECT by appending conditions to one string, then formats the dates its
 * rows bring. The fragments carry their own AND and blanks, so each must end in a blank or be
 * followed by one that starts with it. The two date functions share one formatter, which appends
 * to a string the caller can reuse.
 */
#include "dialogs/ApplicationSearch.h"

#include "common/SqlLiterals.h"

namespace {
// Returns an empty text when too little was typed, so callers append the result unconditionally.
// The length is taken as typed, blanks included. No wildcard is added: "AB" matches only AB, while
// "AB%" matches what begins with it.
QString LikeCondition(const char* opening, const QString& typed, qsizetype minimumLength)
{
    if (typed.size() < minimumLength)
        return {};
    return QLatin1String(opening) + SqlQuoted(QuotesToSpaces(typed)) + u' ';
}
}  // namespace

QString ApplicationSearchSql(const ApplicationSearch& s, const QString& company, const QString& unit)
{
    QString sql = QStringLiteral("SELECT AAPLC_CODIGO        AS CODIGO     ,"
                                 "       AAPLC_DESCRICAO     AS DESCRICAO  ,"
                                 "       AAPLC_ABREVIADA     AS ABREVIADA  ,"
                                 "       AAPDT_CENTRO        AS CENTRO     ,"
                                 "       AAPLC_DATA_CAD      AS DATA_CAD   ,"
                                 "       AAPLC_DATA_INI      AS DATA_INI   ,"
                                 "       AAPLC_DATA_ATU      AS DATA_ATU   ,"
                                 "       AAPLC_DATA_ENC      AS DATA_ENC   ,"
                                 "       AAPLC_MATR_ENC      AS MATR_ENC   ,"
                                 "       AAPLC_STATUS        AS STATUS     ,"
                                 "       AAPLC_ENCERRADA     AS ENCERRADA  ,"
                                 "       AAPLC_TIPO_EMPR     AS TIPO_EMPR  ,"
                                 "       AAPLC_COD_EMPR      AS COD_EMPR   ,"
                                 "       AEMPR_RAZAO_SOCIAL  AS RAZAO_SOCIAL,"
                                 "       AAPDT_PERMITE_ENT   AS PERMITE_ENT,"
                                 "       AAPDT_PERMITE_SAI   AS PERMITE_SAI "
                                 " FROM GRLAAPLC,GRLAAPDT,SUPAEMPR ");
    // The partner is joined by type here and by code after the parenthesis; with one of the two
    // alone, an application could pair with several partners.
    sql += QStringLiteral("WHERE AAPLC_TIPO_EMPR = AEMPR_TIPO ");
    sql += QStringLiteral(" AND  AAPDT_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" ");
    sql += QStringLiteral(" AND  AAPDT_UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" ");
    // The parenthesis keeps the OR of the two postings from escaping the other conditions, as AND
    // binds tighter. With neither ticked it would stay empty and the statement would not parse.
    sql += QStringLiteral(" AND  AAPDT_APLICACAO = AAPLC_CODIGO AND (");
    if (s.entries)
        sql += QStringLiteral("     AAPDT_PERMITE_ENT = 'S' ");
    if (s.exits)
        sql += s.entries ? QStringLiteral(" OR  AAPDT_PERMITE_SAI = 'S' ")
                         : QStringLiteral("     AAPDT_PERMITE_SAI = 'S' ");
    sql += QStringLiteral(" ) AND AAPLC_COD_EMPR  = AEMPR_CODIGO ");

    sql += LikeCondition(" AND AAPLC_CODIGO LIKE ", s.code, 2);
    sql += LikeCondition("AND AAPLC_ABREVIADA LIKE ", s.shortDescription, 2);
    sql += LikeCondition("AND AAPLC_DESCRICAO LIKE ", s.description, 2);
    sql += LikeCondition("AND AAPDT_CENTRO LIKE ", s.costCentre, 2);
    // The status box holds one character: any but a blank filters.
    if (!QuotesToSpaces(s.status).trimmed().isEmpty())
        sql += LikeCondition("AND AAPLC_STATUS LIKE ", s.status, 1);

    // Both boxes ticked, or neither, leaves the state out of the statement.
    if (s.open != s.closed)
        sql += s.open ? QStringLiteral(" AND AAPLC_ENCERRADA = 'N' ") : QStringLiteral(" AND AAPLC_ENCERRADA = 'S' ");
    return sql + QStringLiteral(" ORDER BY AAPLC_CODIGO");
}

// Cuts by position: "20240315" gives 15, 03 and 2024, hence "15/03/2024". A shorter text is not
// rejected, and its absent parts come out empty: "2024" gives "//2024".
void AppendApplicationDateText(QString& out, QStringView d)
{
    if (d.trimmed().isEmpty()) {
        out.append(QStringView(u"          "));
        return;
    }
    out.append(d.mid(6, 2));
    out.append(u'/');
    out.append(d.mid(4, 2));
    out.append(u'/');
    out.append(d.left(4));
}

QString ApplicationDateText(const QString& d)
{
    QString text;
    AppendApplicationDateText(text, d);
    return text;
}
