/*
 * Checks currency codes, reads the default currency and converts amounts between currencies. A
 * conversion asks for the target's rate and then the source's, both through one connection shared
 * by all rate reads, and divides only when the rates call for it. Each read catches its database
 * errors and still returns a usable value, with the error in the notice; an error that only says
 * there is no current record counts as an absent row and gives no notice.
 */
#include "common/Currency.h"

#include "common/CodeLookups.h"
#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

namespace {

constexpr int kRateDecimals = 4;

// A currency code as its column holds it: blank-padded or cut to 5.
QString CurrencyKey(const QString& code) { return KeyText(PadRight(code, kCurrencyWidth), kCurrencyWidth); }

// The rates are read through one record source of their own, kept for the run and
// opened again when the caller moves to another connect string. Never destroyed, as the
// session is not: the program's end closes it with every other connection
// (CloseEveryConnection).
DbConnection& RateSource(const QString& connectString)
{
    static auto* const source = new DbConnection;
    // Reopening moves the one shared connection, so a reader on it must be finished before a rate
    // is asked for on another connect string.
    if (!source->isOpen() || source->connectString() != connectString)
        source->open(connectString);
    return *source;
}

// a ÷ b to four places, halves away from zero: the quotient cut after its fifth place
// decides the rounding of the fourth exactly.
Decimal Divided(const Decimal& a, const Decimal& b)
{
    static const Decimal fifthPlace = *Decimal::fromCText(QStringLiteral("0.00001"));
    // With 2 ÷ 3, 200000 ÷ 3 is cut to 66666, which gives 0.66666 and then 0.6667. Rounding the
    // fifth place instead of cutting it would round twice: 0.123449 would become 0.12345 and then
    // 0.1235 instead of 0.1234. The divisor must not be zero; ConvertAmount checks that first.
    return ((a * Decimal(100000)).quotientTruncated(b) * fifthPlace).rounded(kRateDecimals);
}

}  // namespace

Outcome<bool> ReadCurrencyExists(DbConnection& db, const QString& code)
{
    try {
        DbReader r = db.read(QStringLiteral("SELECT AMOED_CODIGO FROM GRLAMOED WHERE AMOED_CODIGO = ") +
                             SqlQuoted(CurrencyKey(code)));
        return {!r.eof()};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {false};
        return {false, Notice{{ErrorMessage(e, QStringLiteral("Erro na verificação da Moeda: ") + code)}}};
    }
}

Outcome<QString> ReadDefaultCurrency(DbConnection& db)
{
    const QString none(kCurrencyWidth, u' ');
    try {
        DbReader r = db.read(
            QStringLiteral("SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA'"
                           " AND ATABS_CODIGO_ALFA = 'MOEDA          ' ORDER BY ATABS_CODIGO_ALFA"));
        return {r.eof() ? none : PadRight(r.text(0), kCurrencyWidth)};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {none};
        return {none, Notice{{ErrorMessage(e, QStringLiteral("Erro obtendo moeda padrão"))}}};
    }
}

Outcome<Decimal> ReadExchangeRate(const QString& connectString, const QString& currency, const QString& date)
{
    try {
        bool whole = false;
        // An empty date fails here too. Only the parsed number goes into the statement, so
        // surrounding blanks are dropped.
        const qlonglong day = date.trimmed().toLongLong(&whole);
        if (!whole)
            throw ConversionError(date);
        const QString key = CurrencyKey(currency);
        // The inner query finds the currency's latest day up to the date, the outer one the
        // highest quotation of that day: with 5.01 and 5.03 on 20240312 and nothing later,
        // 20240315 gives 5.03. The inner query needs its own currency filter, or another
        // currency's later day could be chosen and no row would match.
        DbReader r = RateSource(connectString).read(
            QStringLiteral("SELECT ACOTA_MOEDA_COTA, MAX(ACOTA_VALOR_COTA) AS COTACAO FROM GRLACOTA"
                           " WHERE ACOTA_MOEDA_COTA = ") +
            SqlQuoted(key) +
            QStringLiteral(" AND ACOTA_DATA_COTA IN (SELECT MAX(ACOTA_DATA_COTA) FROM GRLACOTA"
                           " WHERE ACOTA_MOEDA_COTA = ") +
            SqlQuoted(key) + QStringLiteral(" AND ACOTA_DATA_COTA <= ") + SqlQuoted(QString::number(day)) +
            QStringLiteral(") GROUP BY ACOTA_MOEDA_COTA ORDER BY ACOTA_MOEDA_COTA"));
        if (r.eof() || r.isNull(u"COTACAO"))
            return {Decimal(1)};
        return {DecimalAt(r, u"COTACAO").rounded(kRateDecimals)};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {Decimal(1)};
        return {Decimal(1),
                Notice{{ErrorMessage(e, QStringLiteral("Erro na obtenção da cotação da moeda: ") + currency)}}};
    }
}

Outcome<Decimal> ConvertAmount(const QString& connectString, const QString& target, const QString& source,
                               const Decimal& value, const QString& date)
{
    // Padding makes "USD" and "USD  " the same currency. This returns before any read, and the
    // value keeps all its decimals.
    if (PadRight(target, kCurrencyWidth) == PadRight(source, kCurrencyWidth))
        return {value};
    Outcome<Decimal> converted{value};
    try {
        const Outcome<Decimal> targetRate = ReadExchangeRate(connectString, target, date);
        converted.notice << targetRate.notice;
        const Outcome<Decimal> sourceRate = ReadExchangeRate(connectString, source, date);
        converted.notice << sourceRate.notice;
        // At source rate 1 and target rate 5.4321, 100 becomes 18.40908 and then 18.4091. A rate
        // that could not be read takes part as 1, with its notice already added. When the test
        // fails, the value stays as given, unrounded.
        if (targetRate.value > 0 && targetRate.value != sourceRate.value)
            converted.value = Divided(value * sourceRate.value, targetRate.value);
    } catch (const AppError& e) {
        converted.notice << ErrorMessage(e, QStringLiteral("Erro na conversão de Moeda: ") + source +
                                                QStringLiteral(" para ") + target);
    }
    return converted;
}

QString CurrencyChooserSql()
{
    return QStringLiteral("SELECT AMOED_CODIGO as Codigo, AMOED_DESCRICAO as Nome FROM GRLAMOED ORDER BY AMOED_CODIGO ");
}
