#include "dialogs/PartnerSearch.h"

#include "common/SqlLiterals.h"
#include "platform/AppError.h"

#include <algorithm>

namespace {
// A LIKE condition for a text box holding more than one character; `lead` goes before
// the typed text inside the pattern.
QString LikeWithLead(const char* opening, const QString& typed, const QString& lead = QString()) {
    if (typed.size() <= 1)
        return {};
    return QLatin1String(opening) + SqlQuoted(lead + QuotesToSpaces(typed)) + u' ';
}
}  // namespace

QString PartnerSearchSql(const PartnerSearch& s)
{
    QString list;
    for (QChar type : s.types) {
        if (!list.isEmpty())
            list += u',';
        list += SqlQuoted(type);
    }
    QString sql = QStringLiteral(
        "SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_NOME_CONT1, "
        "AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, AEMPR_CPF FROM SUPAEMPR ");
    sql += QStringLiteral("WHERE AEMPR_TIPO IN (") + list + QStringLiteral(") ");
    sql += LikeWithLead(" AND AEMPR_CODIGO LIKE ", s.code);
    sql += LikeWithLead("AND AEMPR_NOME_ABREV LIKE ", s.shortName);
    sql += LikeWithLead("AND AEMPR_RAZAO_SOCIAL LIKE ", s.name);
    sql += LikeWithLead("AND AEMPR_CGC LIKE ", s.cnpj, QStringLiteral("0"));
    sql += LikeWithLead("AND AEMPR_CPF LIKE ", s.cpf);
    if (s.active != s.inactive)
        sql += QStringLiteral("AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS ") +
               (s.active ? QStringLiteral(" AND ASTEM_INATIVO = 'N' )") : QStringLiteral(" AND ASTEM_INATIVO = 'S' )"));
    return sql + QStringLiteral(" ORDER BY AEMPR_TIPO, AEMPR_CODIGO");
}

QString PartnerCodeLeft(const QString& text) { return (QStringLiteral("00000") + text).right(5); }

QString PartnerSortKey(const QString& stored, int width, const QString& decimalSeparator)
{
    // The usual key, digits only, is the number without its leading zeros; it is made
    // for every row of a list without reading it as a number.
    {
        const QStringView kept = QStringView(stored).first(std::min<qsizetype>(width, stored.size())).trimmed();
        if (std::all_of(kept.begin(), kept.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            qsizetype first = 0;
            while (first < kept.size() && kept[first] == u'0')
                ++first;
            return first == kept.size() ? QStringLiteral("0") : kept.sliced(first).toString();
        }
    }
    const QString digits = stored.left(width).trimmed().rightJustified(width, u'0');
    Decimal value;
    try {
        value = ToCurrencyDb(digits, decimalSeparator);
    } catch (const AppError&) {
        // One partner with a malformed number must not stop the whole list.
    }
    // Integral keys read back as plain digits in any locale.
    QString text = value.toText();
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

PartnerTarget PartnerTargetOf(const QString& focusedName)
{
    const auto has = [&focusedName](const char* word) { return focusedName.contains(QLatin1String(word)); };
    if (has("Representante")) {
        if (has("Ini"))
            return PartnerTarget::RepresentativeFrom;
        if (has("Fin"))
            return PartnerTarget::RepresentativeTo;
        return PartnerTarget::Representative;
    }
    if (has("Rep")) {
        if (has("Ini"))
            return PartnerTarget::RepresentativeCodeFrom;
        if (has("Fin"))
            return PartnerTarget::RepresentativeCodeTo;
        return PartnerTarget::RepresentativeCode;
    }
    if (has("Ini"))
        return PartnerTarget::CompanyFrom;
    if (has("Fin"))
        return PartnerTarget::CompanyTo;
    return PartnerTarget::Company;
}
