/*
 * Supplies stock statistics with amounts, divisions, month texts, chooser statements and code
 * names. For the names, DescriptionSql drops blank and repeated codes, takes the table and key
 * column from SourceOf and splits the rest into batches; LoadDescriptions runs those statements
 * and gathers one map. Codes are compared without trailing blanks throughout but padded again in
 * the SQL, so a lookup in the map needs the trimmed code.
 */
#include "materialstats/StatsCommon.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

#include <QSet>

#include <array>
#include <utility>

Decimal AmountAt(const DbReader& row, int column, int decimals)
{
    if (row.isNull(column))
        return Decimal();
    return DecimalAt(row, column).rounded(decimals);
}

// For 2 ÷ 3 at 2 places, a is scaled by 1000, the truncated quotient of 2000 ÷ 3 is 666, scaling
// back gives 0.666, and rounding that gives 0.67.
Decimal DivideRounded(const Decimal& a, const Decimal& b, int decimals)
{
    if (b.isZero())
        return Decimal(0).rounded(decimals);
    // The quotient truncated one place past the wanted ones decides the rounding
    // exactly: a true value at or past a half has that digit at 5 or more. The scales
    // are made once: a ranking divides a few times per row.
    constexpr int kMostDecimals = 8;
    // Entry d holds 10^(d+1) and its inverse, the one extra place being the digit that decides the
    // rounding: entry 0 is 10 and 0.1, entry 2 is 1000 and 0.001.
    static const auto scales = [] {
        std::array<std::pair<Decimal, Decimal>, kMostDecimals + 1> s;
        Decimal up(10);
        for (int d = 0; d <= kMostDecimals; ++d) {
            s[d] = {up, *Decimal::fromCText(QStringLiteral("1e-%1").arg(d + 1))};
            up = up * Decimal(10);
        }
        return s;
    }();
    // The clamp keeps the index inside the table: a request for 12 places is answered with 8, a
    // negative one with 0.
    const int d = qBound(0, decimals, kMostDecimals);
    const Decimal truncated = (a * scales[d].first).quotientTruncated(b);
    return (truncated * scales[d].second).rounded(d);
}

QString MonthKey(const QDate& date) { return date.toString(QStringLiteral("MMyyyy")); }

// A text without a valid month or year gives an invalid QDate, so callers with unchecked input
// must test the result.
QDate MonthOf(const QString& mmyyyy) { return QDate(mmyyyy.mid(2, 4).toInt(), mmyyyy.left(2).toInt(), 1); }

// With the year first, comparing the texts follows the calendar: "122023" becomes "202312", which
// sorts before "202401".
QString YearMonth(const QString& mmyyyy) { return mmyyyy.mid(2, 4) + mmyyyy.left(2); }

QString MonthMaskText(const QString& mmyyyy)
{
    // Reading the text as a number drops the month's leading zero; an empty or non-numeric text
    // reads as 0 and comes out as "/0".
    const QString digits = QString::number(mmyyyy.toLongLong());
    // The mask takes the digits from the right: four for the year, the rest the month.
    if (digits.size() <= 4)
        return QStringLiteral("/") + digits;
    return digits.left(digits.size() - 4) + u'/' + digits.right(4);
}

QString SubstringFunction(const QString& dialect)
{
    return dialect == u"SQLSERVER" || dialect == u"SYBASESRV" ? QStringLiteral("SUBSTRING")
                                                               : QStringLiteral("SUBSTR");
}

QString StatsFamilyChooserSql()
{
    return QStringLiteral(" SELECT VIEWDETALHEFMAT.FAMILIA AS CODIGO, VIEWDETALHEFMAT.DESCFAMILIA AS NOME FROM "
                          "VIEWDETALHEFMAT ORDER BY 1 ");
}

QString StatsProcedenciaChooserSql()
{
    return QStringLiteral("SELECT APROC_CODIGO AS CODIGO, APROC_DESCRICAO AS NOME FROM GRLAPROC ORDER BY 1 ");
}

QString StatsLocationChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(
               " SELECT ALOCA_LOCALIZACAO AS CODIGO, ALOCA_DESCRICAO AS NOME FROM GRLALOCA "
               " WHERE GRLALOCA.ALOCA_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral("   AND  GRLALOCA.ALOCA_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral("  ORDER BY 1 ");
}

QString StatsDocumentChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(
               " SELECT ADOCU_CODIGO AS CODIGO, ADOCU_DESCRICAO AS NOME FROM GRLADOCU "
               " WHERE GRLADOCU.ADOCU_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral("   AND  GRLADOCU.ADOCU_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral("  ORDER BY 1 ");
}

namespace {

// The pieces from which DescriptionSql puts together a name lookup for one kind of code.
struct NameSource {
    const char* select;  // code and name columns, then FROM and the scope's start
    bool scoped;         // the company and unit condition comes first
    const char* codeColumn;
    int width;
};

// Each select text stops right where the code condition belongs, after WHERE or AND, because
// DescriptionSql appends the column and its IN list directly. A scoped text must hold both %1 and
// %2.
NameSource SourceOf(CodeKind kind)
{
    switch (kind) {
    case CodeKind::MaterialFamily:
        return {"SELECT FAMILIA AS CODIGO, DESCFAMILIA AS NOME FROM VIEWDETALHEFMAT WHERE ", false, "FAMILIA", 10};
    case CodeKind::Item:
        return {"SELECT COD_ITEM AS CODIGO, DESCITEM AS NOME FROM VIEWDETALHEITEM WHERE ", false, "COD_ITEM", 16};
    case CodeKind::Application:
        return {"SELECT AAPLC_CODIGO AS CODIGO, AAPLC_DESCRICAO AS NOME FROM GRLAAPLC WHERE ", false,
                "AAPLC_CODIGO", 15};
    case CodeKind::ProductionDocument:
        return {
            "SELECT CODIGO, DESCRICAO AS NOME FROM VIEWQXDOCPROD WHERE CODIGOEMP = %1 AND CODIGOUNIDADE = %2 "
            "AND ",
            true, "CODIGO", 5};
    case CodeKind::ShippingDocument:
        return {
            "SELECT CODIGO, DESCRICAO AS NOME FROM VIEWQXDOCEXPD WHERE CODIGOEMP = %1 AND CODIGOUNIDADE = %2 "
            "AND ",
            true, "CODIGO", 5};
    case CodeKind::Location:
        return {
            "SELECT ALOCA_LOCALIZACAO AS CODIGO, ALOCA_DESCRICAO AS NOME FROM GRLALOCA WHERE ALOCA_EMPRESA = "
            "%1 AND ALOCA_UNIDADE = %2 AND ",
            true, "ALOCA_LOCALIZACAO", 10};
    }
    return {"", false, "", 0};
}

}  // namespace

QStringList DescriptionSql(CodeKind kind, const QStringList& codes, const QString& company, const QString& unit)
{
    const NameSource source = SourceOf(kind);
    QString head = QString::fromUtf8(source.select);
    // Both values go in with one arg call, so a "%2" inside the company text is not mistaken for
    // the second placeholder.
    if (source.scoped)
        head = head.arg(SqlQuoted(company), SqlQuoted(unit));
    head += QString::fromUtf8(source.codeColumn) + QStringLiteral(" IN (");
    QStringList statements;
    QSet<QString> seen;
    QString list;
    int inList = 0;
    // Closes the current batch. With nothing collected it adds no statement, so an empty code
    // list, or a count that exactly fills the last batch, never produces an empty IN list.
    const auto flush = [&] {
        if (inList)
            statements << head + list + u')';
        list.clear();
        inList = 0;
    };
    for (const QString& code : codes) {
        // Trimming before the duplicate test makes "AB" and "AB   " one code.
        const QString key = WithoutTrailingBlanks(code);
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        if (inList)
            list += u',';
        list += SqlQuoted(key.leftJustified(source.width, u' '));
        if (++inList == kDescriptionBatch)
            flush();
    }
    // The last, partly filled batch is still open here: 2500 different codes give statements of
    // 1000, 1000 and 500.
    flush();
    return statements;
}

QHash<QString, QString> LoadDescriptions(DbConnection& db, CodeKind kind, const QStringList& codes,
                                         const QString& company, const QString& unit, int* statements)
{
    QHash<QString, QString> names;
    for (const QString& sql : DescriptionSql(kind, codes, company, unit)) {
        // The counter is added to, not reset, so one variable can total several loads.
        if (statements)
            ++*statements;
        for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
            if (r.isNull(1))
                continue;
            const QString code = WithoutTrailingBlanks(r.text(0));
            // The first name read for a code wins. The name is stored as read; only the code is
            // trimmed.
            if (!names.contains(code))
                names.insert(code, r.text(1));
        }
    }
    return names;
}
