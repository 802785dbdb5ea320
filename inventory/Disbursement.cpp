/*
 * Builds the SQL for, and works out, two forecasts of spending: open purchase orders spread over
 * payment days, and open requisitions costed by item. Amounts pass through a RateCache, which
 * turns them into one target currency and remembers the rates it has read. The order forecast
 * reads its rows once, collects days, instalments and payments by index, and afterwards lays out
 * the texts, sorts and links them. The requisition forecast loads unit costs, and instalments if
 * asked, into memory before it hands the items one by one to a sink. Dates travel as "YYYYMMDD"
 * texts, so comparing texts compares days.
 */
#include "inventory/Disbursement.h"

#include "common/Currency.h"
#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "inventory/InventoryRanges.h"
#include "platform/DbSession.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <cstring>

namespace {

// Used by Divided and for the stored quotations; the other reads below write out their number of
// places themselves and do not follow a change made here.
constexpr int kMoneyDecimals = 4;

// a ÷ b to four places, halves away from zero: the quotient cut after its fifth place
// decides the rounding of the fourth exactly.
Decimal Divided(const Decimal& a, const Decimal& b)
{
    // Parsed on the first call and kept, since this runs for each converted amount.
    static const Decimal fifthPlace = *Decimal::fromCText(QStringLiteral("0.00001"));
    // 2 ÷ 3 gives 200000 ÷ 3 cut to 66666, then 0.66666, then 0.6667; 1 ÷ 20000 gives 5, then
    // 0.00005, then 0.0001. The divisor must not be zero: the callers test for a value above zero
    // first.
    return ((a * Decimal(100000)).quotientTruncated(b) * fifthPlace).rounded(kMoneyDecimals);
}

// A "YYYYMMDD" key as a date: exactly eight digits naming a real day, else invalid.
// Read by hand: a payment date is derived for every payment of every instalment, and a
// format-driven parse costs more than the rest of the expansion.
QDate KeyDate(QStringView key)
{
    if (key.size() != 8)
        return {};
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = key[i].unicode();
        // Just the ASCII digits pass; a blank or a sign makes the whole key invalid.
        if (c < u'0' || c > u'9')
            return {};
        digits[i] = c - u'0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    // QDate refuses a day that does not exist, so "20240230" and "00000000" both come back
    // invalid.
    return QDate(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

// A date as its "YYYYMMDD" key, written by hand for the same reason.
QString PaymentDateKey(const QDate& d)
{
    int year = d.year(), month = d.month(), day = d.day();
    // The digit arithmetic below holds for four-digit years; outside them it would yield
    // characters that are no digits.
    if (year < 0 || year > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    // Each place is cut out by division and remainder: for 2024, 2024 / 1000 is 2, 2024 / 100 % 10
    // is 0, 2024 / 10 % 10 is 2 and 2024 % 10 is 4.
    const char16_t text[8] = {char16_t(u'0' + year / 1000),      char16_t(u'0' + year / 100 % 10),
                              char16_t(u'0' + year / 10 % 10),   char16_t(u'0' + year % 10),
                              char16_t(u'0' + month / 10),       char16_t(u'0' + month % 10),
                              char16_t(u'0' + day / 10),         char16_t(u'0' + day % 10)};
    // The string copies the eight characters, so the local array may end with the function.
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

// A null column counts as zero; other values are rounded to four places.
Decimal MoneyAt(const DbReader& r, int column)
{
    return r.isNull(column) ? Decimal() : DecimalAt(r, column).rounded(4);
}

// The digits as a number laid into the mask's digit places from the right; no leading
// zeros, and the literals only between digits.
QString DigitsIntoDateMask(const QString& digits)
{
    static const QString mask = QStringLiteral("##/##/####");
    QString number = digits.trimmed();
    // Stops at the last digit, so a text of zeros becomes "0" and not an empty text.
    while (number.size() > 1 && number.startsWith(u'0'))
        number.remove(0, 1);
    QString out;
    qsizetype next = number.size();
    // Runs from the right and ends as soon as the digits are used up, before another slash is put
    // in front: "05032024" has become "5032024" and gives "5/03/2024", while "2024" stays without
    // a slash.
    for (qsizetype i = mask.size(); i-- > 0 && next > 0;)
        out.prepend(mask[i] == u'#' ? number[--next] : mask[i]);
    // Digits beyond the eight places of the mask are kept in front instead of being dropped.
    return number.left(next) + out;
}

}  // namespace

// Describes the emission range in one of four wordings, according to which bounds are filled in. A
// blank bound counts as absent, and "05032024" alone as the initial one gives "EMISSÃO DE:
// 5/03/2024".
QString EmissionFilterText(const QString& initial, const QString& final)
{
    const QString from = initial.trimmed().isEmpty() ? QString() : DigitsIntoDateMask(initial);
    const QString to = final.trimmed().isEmpty() ? QString() : DigitsIntoDateMask(final);
    if (!from.isEmpty() && !to.isEmpty())
        return QStringLiteral("EMISSÃO DE: ") + from + QStringLiteral(" ATÉ ") + to;
    if (!from.isEmpty())
        return QStringLiteral("EMISSÃO DE: ") + from;
    if (!to.isEmpty())
        return QStringLiteral("EMISSÃO ATÉ: ") + to;
    return QStringLiteral("EMISSÃO : TODAS");
}

// ---- Rates ---------------------------------------------------------------------------

RateCache::RateCache(QString target, RateReader readRate)
    : target_(PadRight(target, kCurrencyWidth).left(kCurrencyWidth)), readRate_(std::move(readRate))
{
}

// The connect string is captured by value, so the returned reader does not depend on the caller's
// copy.
RateCache::RateReader RateCache::ExchangeRates(const QString& connectString)
{
    return [connectString](const QString& currency, const QString& date) {
        return ReadExchangeRate(connectString, currency, date);
    };
}

// Reads the whole history of a currency the first time it is asked for and answers later dates
// from memory with a binary search. The connection is captured by reference and has to outlive the
// returned reader.
RateCache::RateReader RateCache::QuotationHistory(DbConnection& db, const QString& connectString)
{
    using Days = std::vector<std::pair<qlonglong, Decimal>>;
    // Held by shared pointer so that copies of the reader share one store. An entry without a
    // value means that the history could not be read; that too is remembered, and the query is not
    // tried again for that currency.
    auto loaded = std::make_shared<QHash<QString, std::optional<Days>>>();
    return [&db, connectString, loaded](const QString& currency, const QString& date) -> Outcome<Decimal> {
        bool whole = false;
        const qlonglong day = date.trimmed().toLongLong(&whole);
        // Padded or cut to the fixed width, so that a currency with and without its trailing
        // blanks meets the same entry.
        const QString key = PadRight(currency, kCurrencyWidth).left(kCurrencyWidth);
        auto it = loaded->find(key);
        if (it == loaded->end()) {
            std::optional<Days> days;
            try {
                DbReader r =
                    db.read(QStringLiteral("SELECT ACOTA_DATA_COTA, MAX(ACOTA_VALOR_COTA) FROM GRLACOTA"
                                           " WHERE ACOTA_MOEDA_COTA = ") +
                            SqlQuoted(key) + QStringLiteral(" GROUP BY ACOTA_DATA_COTA ORDER BY ACOTA_DATA_COTA"));
                // From here an empty list means "read, but no quotations", which is answered
                // differently from a failed read.
                days.emplace();
                for (; !r.eof(); r.moveNext()) {
                    bool number = false;
                    const qlonglong d = r.text(0).trimmed().toLongLong(&number);
                    // A row whose day is not a whole number, or whose quotation is null, is passed
                    // over.
                    if (number && !r.isNull(1))
                        days->emplace_back(d, DecimalAt(r, 1).rounded(kMoneyDecimals));
                }
            } catch (const AppError&) {
                // A failure halfway drops the days already read, so that a partial history is not
                // taken for the full one.
                days.reset();
            }
            it = loaded->insert(key, days);
        }
        // A date that is no whole number, or a history that could not be read, falls back to
        // asking for this one rate directly.
        if (!whole || !it->has_value())
            return ReadExchangeRate(connectString, currency, date);
        const Days& days = **it;
        // Finds the first day after the one asked, so the entry before it is the latest quotation
        // on or before that day. With quotations on 20240301 and 20240305, asking for 20240304
        // gives that of 20240301. The search relies on the ascending order from the query's ORDER
        // BY.
        auto after = std::upper_bound(days.begin(), days.end(), day,
                                      [](qlonglong d, const std::pair<qlonglong, Decimal>& q) { return d < q.first; });
        // No quotation on or before the day: the rate is 1.
        if (after == days.begin())
            return {Decimal(1)};
        return {std::prev(after)->second};
    };
}

// Asks the reader once per pair of currency and date and keeps the answer. The reference points
// into the hash, where a later insertion may move the entry, so a caller copies the value before
// asking for another, as convert does.
const Decimal& RateCache::rate(const QString& currency, const QString& date)
{
    // The pair of shared texts as the key: no text is built per conversion.
    const std::pair<QString, QString> key(currency, date);
    auto it = rates_.constFind(key);
    if (it == rates_.constEnd()) {
        Outcome<Decimal> read = readRate_(currency, date);
        // Collected when the rate is first read, so that repeated conversions do not repeat the
        // notice.
        notice_ << read.notice;
        it = rates_.insert(key, read.value);
    }
    return *it;
}

// Turns a value into the target currency at the rates of the given date, as value × source rate ÷
// target rate: 10 at a source rate of 1 and a target rate of 5.5 gives 1.8182. The value comes
// back unchanged, and unrounded, when the currencies or their rates are equal or the target rate
// is not above zero.
Decimal RateCache::convert(const QString& source, const Decimal& value, const QString& date)
{
    const QString from =
        source.size() == kCurrencyWidth ? source : PadRight(source, kCurrencyWidth).left(kCurrencyWidth);
    // Tested before a rate is looked up, so an amount already in the target currency causes no
    // read.
    if (from == target_)
        return value;
    // Rows come in date and currency order: the rates of the previous conversion are
    // mostly the ones asked again, and are compared for before any is looked up.
    if (date != lastDate_ || from != lastSource_ || lastDate_.isNull()) {
        lastTargetRate_ = rate(target_, date);
        lastSourceRate_ = rate(from, date);
        // The pair is noted after both rates are in, for it tells the next call that they can be
        // used again.
        lastDate_ = date;
        lastSource_ = from;
    }
    const Decimal& targetRate = lastTargetRate_;
    const Decimal& sourceRate = lastSourceRate_;
    if (targetRate > 0 && targetRate != sourceRate)
        return Divided(value * sourceRate, targetRate);
    return value;
}

// ---- Purchase orders -----------------------------------------------------------------

namespace {

// The supplier's type and code joined by the dialect's concatenation.
QString SupplierRange(const QString& dialect, const OrderForecastFilters& f)
{
    // These two dialects join texts with "+", the others with "||".
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    const QString supplier = plus ? QStringLiteral("SUPAOCCD.AOCCD_TIPO_FORN + SUPAOCCD.AOCCD_FORN")
                                  : QStringLiteral("SUPAOCCD.AOCCD_TIPO_FORN || SUPAOCCD.AOCCD_FORN");
    // The bounds are joined in the same order as the columns, so the type decides first and the
    // code within it: from type 1 code 500 to type 2 code 100 takes in the end of type 1 and the
    // start of type 2. A type shorter than its column would let the code slide into its place.
    return QStringLiteral("   AND  ") + supplier + QStringLiteral(" >= ") + TypedLiteral(f.typeFrom + f.codeFrom) +
           QStringLiteral("   AND  ") + supplier + QStringLiteral(" <= ") + TypedLiteral(f.typeTo + f.codeTo);
}

// A blank bound adds no condition, so the range may be open at either end or at both. The column
// name goes into the SQL as given.
QString EmissionRange(const QString& column, const QString& initial, const QString& final)
{
    QString sql;
    if (!initial.trimmed().isEmpty())
        sql += QStringLiteral("   AND  ") + column + QStringLiteral(" >= ") + TypedLiteral(initial);
    if (!final.trimmed().isEmpty())
        sql += QStringLiteral("   AND  ") + column + QStringLiteral(" <= ") + TypedLiteral(final);
    return sql;
}

}  // namespace

// Joins two kinds of row: "PD" for the open instalments of orders and "EV" for order events of
// type 'I' whose status is not 'L'. An order with an event, whatever its type or status, is kept
// out of the first half by the NOT EXISTS, so it is not counted in both. Both halves carry the
// same supplier and emission conditions.
QString OrderForecastSql(const QString& dialect, const QString& company, const QString& unit,
                         const OrderForecastFilters& f)
{
    const QString emission =
        EmissionRange(QStringLiteral("SUPAOCCD.AOCCD_DATA_EMISSAO"), f.initial, f.final);
    // The two SELECTs must keep their columns in the same order: the names come from the first,
    // and ORDER BY goes by position, 8 being the date, 10 the currency and 7 the payment
    // condition. ForecastOrders gains from date and currency order by reusing what it worked out
    // for the row before. The value is the open quantity × conversion factor × unit price with its
    // IPI percentage: (10 − 4) × 1 × (100 + 100 × 10 / 100) is 660.
    return QStringLiteral(
               " SELECT SUPAOCIT.AOCIT_EMPRESA AS CODIGOEMP, SUPAOCIT.AOCIT_UNIDADE AS CODIGOUNIDADE,"
               "        SUPAOCIT.AOCIT_APLICACAO AS APLICACAO, SUPAOCCD.AOCCD_TIPO_FORN AS TIPOEMPRESA,"
               "        SUPAOCCD.AOCCD_FORN AS CODIGOEMPRESA, 'PD' AS TIPO, SUPAOCCD.AOCCD_PRAZO_PAG AS CONDICAOPAG,"
               "        SUPAOCPC.AOCPC_DATA_PREV AS PREVISTA,"
               "        SUM(((SUPAOCPC.AOCPC_QNT_ENC - SUPAOCPC.AOCPC_QNT_REC) * SUPAOCIT.AOCIT_FCNV_EST_CMP) *"
               "            (SUPAOCIT.AOCIT_VALOR_UNI + (SUPAOCIT.AOCIT_VALOR_UNI * SUPAOCIT.AOCIT_IPI) / 100)) AS VALORPREV,"
               "        SUPAOCIT.AOCIT_MOEDA AS MOEDA, SUPAOCPC.AOCPC_TIPO_OC AS TIPO_OC, SUPAOCPC.AOCPC_OC AS OC,"
               "        SUPAOCPC.AOCPC_LINHA_OC AS LINHA_OC, SUPAOCPC.AOCPC_PARCELA AS PARCELA_OC"
               " FROM SUPAOCPC, SUPAOCCD, SUPAOCIT"
               " WHERE SUPAOCPC.AOCPC_EMPRESA = ") +
           ReadLiteral(company) + QStringLiteral("   AND  SUPAOCPC.AOCPC_UNIDADE = ") + ReadLiteral(unit) +
           QStringLiteral(
               "   AND  SUPAOCCD.AOCCD_EMPRESA = SUPAOCPC.AOCPC_EMPRESA AND SUPAOCCD.AOCCD_UNIDADE = SUPAOCPC.AOCPC_UNIDADE"
               "   AND  SUPAOCCD.AOCCD_TIPO_OC = SUPAOCPC.AOCPC_TIPO_OC AND SUPAOCCD.AOCCD_OC = SUPAOCPC.AOCPC_OC"
               "   AND  SUPAOCIT.AOCIT_EMPRESA = SUPAOCPC.AOCPC_EMPRESA AND SUPAOCIT.AOCIT_UNIDADE = SUPAOCPC.AOCPC_UNIDADE"
               "   AND  SUPAOCIT.AOCIT_TIPO_OC = SUPAOCPC.AOCPC_TIPO_OC AND SUPAOCIT.AOCIT_OC = SUPAOCPC.AOCPC_OC"
               "   AND  SUPAOCIT.AOCIT_LINHA_OC = SUPAOCPC.AOCPC_LINHA_OC"
               "   AND  SUPAOCPC.AOCPC_DATA_FECH = '00000000' AND SUPAOCCD.AOCCD_DATA_FECHA = '00000000'") +
           SupplierRange(dialect, f) + emission +
           QStringLiteral(
               "   AND  SUPAOCPC.AOCPC_QNT_ACEITA <> SUPAOCPC.AOCPC_QNT_ENC"
               "   AND NOT EXISTS (SELECT * FROM SUPAOCEV WHERE SUPAOCEV.AOCEV_EMPRESA = SUPAOCCD.AOCCD_EMPRESA"
               "        AND SUPAOCEV.AOCEV_UNIDADE = SUPAOCCD.AOCCD_UNIDADE AND SUPAOCEV.AOCEV_TIPO_OC = SUPAOCCD.AOCCD_TIPO_OC"
               "        AND SUPAOCEV.AOCEV_OC = SUPAOCCD.AOCCD_OC)"
               " GROUP BY SUPAOCIT.AOCIT_EMPRESA, SUPAOCIT.AOCIT_UNIDADE, SUPAOCIT.AOCIT_APLICACAO,"
               "        SUPAOCCD.AOCCD_TIPO_FORN, SUPAOCCD.AOCCD_FORN, SUPAOCCD.AOCCD_PRAZO_PAG, SUPAOCPC.AOCPC_DATA_PREV,"
               "        SUPAOCIT.AOCIT_FCNV_EST_CMP, SUPAOCIT.AOCIT_VALOR_UNI, SUPAOCIT.AOCIT_IPI, SUPAOCIT.AOCIT_MOEDA,"
               "        SUPAOCPC.AOCPC_TIPO_OC, SUPAOCPC.AOCPC_OC, SUPAOCPC.AOCPC_LINHA_OC, SUPAOCPC.AOCPC_PARCELA"
               " UNION ALL"
               " SELECT SUPAOCEV.AOCEV_EMPRESA, SUPAOCEV.AOCEV_UNIDADE, SUPAOCEV.AOCEV_APLICACAO,"
               "        SUPAOCCD.AOCCD_TIPO_FORN, SUPAOCCD.AOCCD_FORN, 'EV', '  ', SUPAOCEV.AOCEV_DATA_CONT_VE,"
               "        SUM(SUPAOCEV.AOCEV_VALOR), SUPAOCEV.AOCEV_MOEDA, SUPAOCEV.AOCEV_TIPO_OC, SUPAOCEV.AOCEV_OC,"
               "        SUPAOCEV.AOCEV_EVENTO, ' '"
               " FROM SUPAOCEV, SUPAOCCD"
               " WHERE SUPAOCEV.AOCEV_EMPRESA = ") +
           ReadLiteral(company) + QStringLiteral("   AND  SUPAOCEV.AOCEV_UNIDADE = ") + ReadLiteral(unit) +
           QStringLiteral(
               "   AND  SUPAOCCD.AOCCD_EMPRESA = SUPAOCEV.AOCEV_EMPRESA AND SUPAOCCD.AOCCD_UNIDADE = SUPAOCEV.AOCEV_UNIDADE"
               "   AND  SUPAOCCD.AOCCD_TIPO_OC = SUPAOCEV.AOCEV_TIPO_OC AND SUPAOCCD.AOCCD_OC = SUPAOCEV.AOCEV_OC"
               "   AND  SUPAOCEV.AOCEV_STATUS <> 'L' AND SUPAOCEV.AOCEV_TIPO = 'I'") +
           SupplierRange(dialect, f) + emission +
           QStringLiteral(" GROUP BY SUPAOCEV.AOCEV_EMPRESA, SUPAOCEV.AOCEV_UNIDADE, SUPAOCEV.AOCEV_APLICACAO,"
                          "        SUPAOCCD.AOCCD_TIPO_FORN, SUPAOCCD.AOCCD_FORN, SUPAOCEV.AOCEV_DATA_CONT_VE,"
                          "        SUPAOCEV.AOCEV_MOEDA, SUPAOCEV.AOCEV_TIPO_OC, SUPAOCEV.AOCEV_OC, SUPAOCEV.AOCEV_EVENTO"
                          " ORDER BY 8, 10, 7, 11, 12, 13, 14");
}

// Lists the suppliers that have an order in this company and unit. The type takes part in the
// match but not in the result, so DISTINCT makes one row of a code found under two types with the
// same short name.
QString OrderSupplierChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(
               " SELECT DISTINCT SUPAEMPR.AEMPR_CODIGO AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
               "FROM SUPAEMPR  WHERE EXISTS (SELECT * FROM SUPAOCCD  WHERE SUPAOCCD.AOCCD_EMPRESA   = ") +
           SqlQuoted(company) + QStringLiteral("   AND  SUPAOCCD.AOCCD_UNIDADE   = ") + SqlQuoted(unit) +
           QStringLiteral(
               "   AND  SUPAOCCD.AOCCD_TIPO_FORN = SUPAEMPR.AEMPR_TIPO "
               "  AND  SUPAOCCD.AOCCD_FORN      = SUPAEMPR.AEMPR_CODIGO)  ORDER BY 1 ");
}

QString PaymentConditionSql(const QString& company, const QString& unit, const QString& condition,
                            const QString& origin)
{
    // The columns are not listed because ReadPaymentCondition finds the ones it needs by name.
    return QStringLiteral("SELECT * FROM VIEWCONDICAOPAG  WHERE CODIGOEMP  = ") + SqlQuoted(company) +
           QStringLiteral("   AND  CODUNIDADE = ") + SqlQuoted(unit) + QStringLiteral("   AND  CONDICAO   = ") +
           SqlQuoted(condition) + QStringLiteral("   AND  ORIGEM     = ") + SqlQuoted(origin) +
           QStringLiteral("  ORDER BY CONDICAO ");
}

// Gives back a condition as it is when newly made if there is no row, or if the number of payments
// is null, blank, not numeric or below one. Of several rows, the first one counts.
PaymentCondition ReadPaymentCondition(DbConnection& db, const QString& decimalSeparator, const QString& company,
                                      const QString& unit, const QString& condition, const QString& origin)
{
    PaymentCondition c;
    DbReader r = db.read(PaymentConditionSql(company, unit, condition, origin));
    if (r.eof())
        return c;
    const QString count = r.text(u"Parcelas").trimmed();
    if (count.isEmpty() || r.isNull(u"Parcelas") || !IsNumericText(count))
        return c;
    // Fractions are cut off, so "2,9" with a decimal comma means two payments; what is then zero
    // or negative counts as no condition.
    const Decimal n = ToCurrencyDb(count, decimalSeparator).integerPart();
    if (n.isZero() || n.isNegative())
        return c;
    c.count = int(n.toDouble());
    // The view has six offset columns, Parcela1 to Parcela6, whatever the count says; a null one
    // means zero days.
    for (int k = 0; k < 6; ++k) {
        const int col = r.col(QStringLiteral("Parcela%1").arg(k + 1));
        c.offsets[k] = r.isNull(col) ? 0 : int(DecimalAt(r, col).rounded(4).integerPart().toDouble());
    }
    return c;
}

int PaymentOffset(const PaymentCondition& condition, int i)
{
    // Payments are counted from 1. A condition may have more payments than there are offsets, and
    // those past the sixth take the sixth offset: payment 8 reads offsets[5].
    return condition.offsets[std::clamp(i, 1, 6) - 1];
}


namespace {

// An instalment's order, line and instalment packed into integers that compare as the
// texts do: each character one byte, big-endian, zeros after the end (no character is
// zero, so a text that begins another still comes first). Ranking tens of thousands of
// instalments by comparing their three texts costs more than the rest of the ranking.
struct PackedKey {
    // Words 0 and 1 hold the order, word 2 the line and word 3 the instalment. They must start at
    // zero, because Pack sets bits with OR and leaves the unused bytes alone.
    quint64 words[4] = {0, 0, 0, 0};
    // The first word that differs decides, so a later field counts only when the earlier ones are
    // equal.
    int compare(const PackedKey& o) const
    {
        for (int i = 0; i < 4; ++i)
            if (words[i] != o.words[i])
                return words[i] < o.words[i] ? -1 : 1;
        return 0;
    }
};

// Whether the text fits `count` words of Latin-1 characters other than zero; packed
// into them when it does.
bool Pack(QStringView text, quint64* words, int count)
{
    // A word holds eight characters, one byte each.
    if (text.size() > 8 * count)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Zero marks the end of a text, and a character above 0xFF does not fit in a byte. On this
        // return the words may be partly filled and are not to be used.
        if (c == 0 || c > 0xFF)
            return false;
        // The first character goes into the highest byte: "12" becomes 0x3132000000000000 and
        // "123" becomes 0x3132330000000000, so the shorter text sorts first, as it does in a text
        // comparison.
        words[i / 8] |= quint64(c) << (56 - 8 * (i % 8));
    }
    return true;
}

}  // namespace

// Works in passes: the rows are read and their payments put on days; the supplier names are
// fetched in one call; the texts are laid out in one buffer; finally the instalments and days are
// sorted and linked. Until the last pass, days and instalments are known by index, since their
// storage may still grow.
OrderForecast ForecastOrders(DbConnection& db, const QString& dialect, const QString& company, const QString& unit,
                             const OrderForecastFilters& filters, const QString& today,
                             const OrderForecastSources& sources)
{
    OrderForecast result;
    // The days as they are met, each found by its date; put in date order at the end.
    // A due date that is a real day is found by its day number, without building its
    // text; any other (a base date that is no date) by its text.
    std::vector<ForecastDay> days;
    QHash<qint64, int> dayOfNumber;
    QHash<QString, int> dayOfText;
    // The payments to show, each its day and its instalment, in reading order: an
    // instalment's payments follow one another.
    struct Payment {
        int day;
        int instalment;
    };
    // The payments in the result point into this list, so it is shared with the result and lives
    // as long as that does.
    const auto shared = std::make_shared<ForecastInstalments>();
    BlockArray<ForecastInstalment>& instalments = shared->list;
    BlockArray<Payment> payments;
    QHash<QString, PaymentCondition> conditions;
    // The suppliers' names are read together once the rows are in: until then each
    // instalment keeps the parts of its text before the name and its application in one
    // pool, and the place of its supplier.
    struct Parts {
        // Positions in the pool and not pointers, so that they stay right while the pool grows.
        qsizetype headFrom, headSize, applicationFrom, applicationSize;
        int partner;
    };
    BlockArray<Parts> parts;
    BlockArray<char16_t> pool;
    const auto put = [&pool](QStringView text) {
        pool.append(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    };
    // Maps a supplier's type and code to its place in the list below, which keeps the suppliers in
    // the order they are first met.
    QHash<QString, int> partnerOf;
    QList<std::pair<QString, QString>> partners;
    QString lookupKey;  // reused for the condition and partner keys
    lookupKey.reserve(64);
    // The range's bounds as day numbers when both are real days: a due date of a year
    // of four digits then compares by its day number as its text would.
    const QDate initialDate = KeyDate(filters.initial), finalDate = KeyDate(filters.final);
    // If either bound is no real day, the due dates are compared as texts instead.
    const bool numericRange = initialDate.isValid() && finalDate.isValid();
    const qint64 initialDay = initialDate.toJulianDay(), finalDay = finalDate.toJulianDay();
    // Within years 1 to 9999 a date's key has eight digits, and day numbers sort as the texts do.
    static const qint64 firstDay = QDate(1, 1, 1).toJulianDay(), lastDay = QDate(9999, 12, 31).toJulianDay();

    DbReader r = db.read(OrderForecastSql(dialect, company, unit, filters));
    // The column positions are looked up once, before the loop, and not for every row.
    const int cEmp = r.col(u"CODIGOEMP"), cUnit = r.col(u"CODIGOUNIDADE"), cApp = r.col(u"APLICACAO"),
              cPartnerType = r.col(u"TIPOEMPRESA"), cPartner = r.col(u"CODIGOEMPRESA"), cKind = r.col(u"TIPO"),
              cCondition = r.col(u"CONDICAOPAG"), cDate = r.col(u"PREVISTA"), cValue = r.col(u"VALORPREV"),
              cCurrency = r.col(u"MOEDA"), cType = r.col(u"TIPO_OC"), cOrder = r.col(u"OC"),
              cLine = r.col(u"LINHA_OC"), cInstalment = r.col(u"PARCELA_OC");
    // Kept while rows repeat them: the rows come in date and currency order.
    QString currencyRead, currency, base;
    QDate baseDate;
    qint64 baseDay = 0;
    for (; !r.eof(); r.moveNext()) {
        // An expected date already past is moved to today: with today at 20240310, an instalment
        // due on 20240301 has 20240310 as its base date. The base date is also the date of the
        // exchange rate.
        if (const QStringView expected = r.textView(cDate); expected >= today) {
            if (base.isNull() || base != expected) {
                base = expected.toString();
                baseDate = KeyDate(base);
                baseDay = baseDate.toJulianDay();
            }
        } else if (base.isNull() || base != today) {
            base = today;
            baseDate = KeyDate(base);
            baseDay = baseDate.toJulianDay();
        }
        // Laid out to its width once, as the conversion compares it.
        if (const QStringView now = r.textView(cCurrency); currencyRead.isNull() || currencyRead != now) {
            currencyRead = now.toString();
            currency = PadRight(currencyRead, kCurrencyWidth).left(kCurrencyWidth);
        }
        // The whole amount is converted at the base date, before it is divided, so the payments of
        // one row share one rate.
        const Decimal amount = sources.rates->convert(currency, MoneyAt(r, cValue), base);
        // An event names no payment condition, so none is looked up for it.
        const bool event = r.textView(cKind) == u"EV";
        PaymentCondition condition;
        if (!event) {
            // Cutting the text to length zero keeps its reserved memory, so building the key for
            // each row needs no new allocation. The "|" keeps neighbouring parts apart: "1" and
            // "23" do not meet "12" and "3".
            lookupKey.resize(0);
            lookupKey.append(r.textView(cEmp)).append(u'|').append(r.textView(cUnit)).append(u'|');
            lookupKey.append(r.textView(cCondition));
            auto it = conditions.constFind(lookupKey);
            if (it == conditions.constEnd())
                it = conditions.insert(lookupKey, sources.condition(r.text(cEmp), r.text(cUnit), r.text(cCondition)));
            condition = *it;
        }
        // A row with neither an amount nor payments to spread leaves no trace.
        if (condition.count == 0 && amount.isZero() && !event)
            continue;

        // A zero amount that gets this far still makes its days, with nothing added to their
        // totals, but gets no instalment and no payment.
        const bool shown = !amount.isZero();
        // Equal parts of four places: 100 in three payments is 33.3333 each.
        const Decimal part = condition.count > 0 ? Divided(amount, Decimal(condition.count)) : amount;
        // The place this row's instalment will take if it is shown; the payments refer to it by
        // this number.
        const int instalment = int(instalments.size());
        if (shown) {
            instalments.resize(instalments.size() + 1);
            ForecastInstalment& in = instalments[size_t(instalment)];
            in.part = part;
            // Laid out and compared as written: a server reads the ERP's CHAR keys padded.
            const QStringView orderType = r.textView(cType), order = WithoutTrailingBlanksView(r.textView(cOrder)),
                              line = r.textView(cLine).trimmed(),
                              number = WithoutTrailingBlanksView(r.textView(cInstalment));
            const QStringView type = r.textView(cPartnerType), code = r.textView(cPartner);
            lookupKey.resize(0);
            lookupKey.append(type).append(u'|').append(code);
            auto it = partnerOf.constFind(lookupKey);
            if (it == partnerOf.constEnd()) {
                // The place is noted at once, so further rows of this supplier share one entry and
                // its name is asked for once.
                partners.append({type.toString(), code.toString()});
                it = partnerOf.insert(lookupKey, int(partners.size()) - 1);
            }
            Parts p;
            p.partner = *it;
            p.headFrom = qsizetype(pool.size());
            // Measures from the start of this instalment's own text, as the offsets kept in it
            // must count from there and not from the start of the pool.
            const auto at = [&pool, &p] { return qsizetype(pool.size()) - p.headFrom; };
            put(orderType);
            put(u"/");
            // For type "OC", order "123", line "1" and instalment "2" the text begins "OC/123/1/2
            // - ", so the order starts at 3, the line at 7 and the instalment at 9.
            in.orderFrom = at();
            in.orderSize = order.size();
            put(order);
            put(u"/");
            in.lineFrom = at();
            in.lineSize = line.size();
            put(line);
            put(u"/");
            in.instalmentFrom = at();
            in.instalmentSize = number.size();
            put(number);
            put(u" - ");
            put(type);
            put(code);
            put(u"-");
            // The head ends after the "-", where the supplier's name will be put in once it is
            // known.
            p.headSize = at();
            const QStringView application = WithoutTrailingBlanksView(r.textView(cApp));
            p.applicationFrom = qsizetype(pool.size());
            p.applicationSize = application.size();
            put(application);
            parts.append(&p, 1);
        }
        bool kept = false;
        // Returns the place of the new day and not its address, since the vector may move its days
        // as it grows.
        const auto addDay = [&days](const QString& date) {
            days.emplace_back().date = date;
            return int(days.size()) - 1;
        };
        // A payment on the day of `offset` days after the base date.
        const auto pay = [&](int offset) {
            int day;
            // The quick way, by day number, needs real days for the base date and both bounds, and
            // a due date within the four-digit years.
            if (const qint64 due = baseDay + offset;
                numericRange && baseDate.isValid() && due >= firstDay && due <= lastDay) {
                // A payment outside the range makes no day and counts in no total.
                if (due < initialDay || due > finalDay)
                    return;
                auto found = dayOfNumber.constFind(due);
                // The text of a date is built when its day is first met; later payments on that
                // day find it by number.
                if (found == dayOfNumber.constEnd())
                    found = dayOfNumber.insert(due, addDay(PaymentDateKey(QDate::fromJulianDay(due))));
                day = *found;
            } else {
                // A base date that is no real day cannot be moved by the offset, so its text
                // stands as the day itself: "99999999" stays "99999999" for each payment of the
                // row.
                const QDate dueDate = baseDate.isValid() ? baseDate.addDays(offset) : QDate();
                const QString date = dueDate.isValid() ? PaymentDateKey(dueDate) : base;
                if (date < filters.initial || date > filters.final)
                    return;
                // The two maps do not hold the same day twice: within one run, a due date that
                // qualifies for the day number goes that way each time, and the rest come here.
                auto found = dayOfText.constFind(date);
                if (found == dayOfText.constEnd())
                    found = dayOfText.insert(date, addDay(date));
                day = *found;
            }
            // Payments of different instalments on one day add up here, as do those of one
            // instalment when its offsets repeat.
            days[size_t(day)].total += part;
            if (shown) {
                const Payment payment{day, instalment};
                payments.append(&payment, 1);
                kept = true;
            }
        };
        if (condition.count > 0) {
            for (int i = 1; i <= condition.count; ++i)
                pay(PaymentOffset(condition, i));
        } else {
            // With no number of payments to divide by, the whole amount falls on the base date.
            pay(0);
        }
        // No payment fell within the range, so the instalment just added is taken back. It is the
        // last entry of each list, which is why cutting off their ends is enough. Its supplier may
        // stay in the list of partners, where other rows may refer to it.
        if (shown && !kept) {
            instalments.resize(instalments.size() - 1);
            pool.resize(size_t(parts[parts.size() - 1].headFrom));
            parts.resize(parts.size() - 1);
        }
    }
    // Taken after the last conversion, so that the notices of all the rates read are in it.
    result.notice << sources.rates->notice();

    // The names, each without its trailing blanks, and the texts laid out.
    QStringList names;
    // The names are matched to the suppliers by place, so the answer must keep the order of the
    // list passed in. Nothing is asked when there is no instalment to show.
    if (!partners.isEmpty() && instalments.size() > 0)
        names = sources.partnerNames(partners);
    // Makes up for a short answer with empty names, so that each supplier's place is a valid
    // index.
    names.resize(partners.size());
    for (QString& name : names)
        name = WithoutTrailingBlanks(name);
    // The full length is worked out before anything is written, because textData points into the
    // buffer and a later growth could move it. The 3 is the length of " - ". The sum has to match
    // the pieces laid below, as the copying does not check for room.
    size_t total = 0;
    for (size_t k = 0; k < instalments.size(); ++k)
        total += size_t(parts[k].headSize + names[parts[k].partner].size() + 3 + parts[k].applicationSize);
    BlockArray<char16_t>& texts = shared->texts;
    texts.resize(total);
    char16_t* out = texts.data();
    // Copies a piece and moves the writing position past it, so the texts stand one after another
    // without a terminator; textSize tells where each one ends.
    const auto lay = [&out](const char16_t* from, qsizetype size) {
        std::memcpy(out, from, size_t(size) * sizeof(char16_t));
        out += size;
    };
    for (size_t k = 0; k < instalments.size(); ++k) {
        const Parts& p = parts[k];
        const QString& name = names[p.partner];
        ForecastInstalment& in = instalments[k];
        in.textData = out;
        // The head goes first, so the offsets of order, line and instalment, counted from its
        // start, hold in the finished text too.
        lay(pool.data() + p.headFrom, p.headSize);
        lay(reinterpret_cast<const char16_t*>(name.utf16()), name.size());
        lay(u" - ", 3);
        lay(pool.data() + p.applicationFrom, p.applicationSize);
        in.textSize = out - in.textData;
    }

    // The instalments by order, line and instalment, compared as separate fields
    // (joined into one key, order "12" line "3" would meet order "1" line "23"), in
    // reading order among equal ones.
    std::vector<int> byKey(instalments.size());
    for (size_t k = 0; k < instalments.size(); ++k)
        byKey[k] = int(k);
    std::vector<PackedKey> packed(instalments.size());
    // It is all or nothing: a single text that does not fit sends the whole sort to the text
    // comparison, so that two kinds of key are not mixed.
    bool allPacked = true;
    for (size_t k = 0; k < instalments.size() && allPacked; ++k) {
        const ForecastInstalment& in = instalments[k];
        quint64* words = packed[k].words;
        // Room for 16 characters of order, 8 of line and 8 of instalment.
        allPacked = Pack(in.order(), words, 2) && Pack(in.line(), words + 2, 1) && Pack(in.instalment(), words + 3, 1);
    }
    if (allPacked) {
        // std::sort may reorder equal elements, so the place in reading order settles ties.
        std::sort(byKey.begin(), byKey.end(), [&packed](int a, int b) {
            const int c = packed[size_t(a)].compare(packed[size_t(b)]);
            return c != 0 ? c < 0 : a < b;
        });
    } else {
        // The same order as with the packed keys, compared on the texts themselves.
        std::sort(byKey.begin(), byKey.end(), [&instalments](int a, int b) {
            const ForecastInstalment& x = instalments[size_t(a)];
            const ForecastInstalment& y = instalments[size_t(b)];
            int c = x.order().compare(y.order());
            if (c == 0)
                c = x.line().compare(y.line());
            if (c == 0)
                c = x.instalment().compare(y.instalment());
            return c != 0 ? c < 0 : a < b;
        });
    }

    // The days in date order with their running totals.
    std::vector<int> dayOrder(days.size());
    for (size_t d = 0; d < days.size(); ++d)
        dayOrder[d] = int(d);
    // Places are sorted and not the days, because the payments still refer to the days by their
    // old places. Each date occurs once, so there are no ties to settle.
    std::sort(dayOrder.begin(), dayOrder.end(),
              [&days](int a, int b) { return days[size_t(a)].date < days[size_t(b)].date; });
    std::vector<size_t> paymentsOfDay(days.size(), 0);
    std::vector<size_t> firstPaymentOf(instalments.size() + 1, 0);
    for (const Payment& pay : payments) {
        ++paymentsOfDay[size_t(pay.day)];
        // Counted one place further on, so that the sums below turn the counts into starting
        // positions.
        ++firstPaymentOf[size_t(pay.instalment) + 1];
    }
    // Afterwards the payments of instalment k run from firstPaymentOf[k] up to, but not including,
    // firstPaymentOf[k + 1]: counts of 2, 0 and 1 give 0, 2, 2, 3. This works because the payments
    // were added instalment by instalment.
    for (size_t k = 0; k < instalments.size(); ++k)
        firstPaymentOf[k + 1] += firstPaymentOf[k];
    std::vector<int> placeOfDay(days.size());
    Decimal running;
    result.days.reserve(days.size());
    for (const int d : dayOrder) {
        // Keeps where each day has gone, as the payments still carry its old place.
        placeOfDay[size_t(d)] = int(result.days.size());
        ForecastDay& day = result.days.emplace_back(std::move(days[size_t(d)]));
        // The total up to and including this day: days of 100 and 50 show 100 and 150.
        running += day.total;
        day.running = running;
        // Given its final size now, because the loop below fills the payments by position.
        day.payments.resize(paymentsOfDay[size_t(d)]);
    }
    // Each day's payments by order, line and instalment: the instalments taken in that
    // order, each one's payments in reading order, so equal ones stay in reading order.
    std::vector<size_t> nextInDay(days.size(), 0);
    // Going through the instalments in sorted order fills each day in that order, so no day needs
    // a sort of its own. nextInDay is the next free position of each day, counted by its old
    // place.
    for (const int k : byKey) {
        const ForecastInstalment* of = &instalments[size_t(k)];
        for (size_t p = firstPaymentOf[size_t(k)]; p < firstPaymentOf[size_t(k) + 1]; ++p) {
            const size_t d = size_t(payments[p].day);
            result.days[size_t(placeOfDay[d])].payments[nextInDay[d]++].of = of;
        }
    }
    // Handed over with the days, whose payments point into it: it has to be kept for as long as
    // they are used.
    result.instalments = shared;
    return result;
}

// ---- Purchase requisitions ------------------------------------------------------------

QString RequisitionItemsSql(const QString& company, const QString& unit, const RequisitionForecastFilters& f)
{
    // Grouped by the item alone: its description and unit come from the one item row
    // its key meets, so their MAX is that row's, and the groups then come in the order
    // of the requisitions' item index as they are read, without a sort of the whole
    // result before the first row.
    return QStringLiteral(" SELECT SUPARCCD.ARCCD_COD_ITEM AS CODITEM, MAX(ENGAITCD.AITCD_DESCRICAO) AS DESCITEM,"
                          "        SUM(SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) AS QUANTIDADE,"
                          "        MAX(ENGAITCD.AITCD_UNID_MEDIDA) AS UM"
                          " FROM SUPARCCD, SUPARCPC, ENGAITCD"
                          " WHERE SUPARCCD.ARCCD_EMPRESA = ") +
           ReadLiteral(company) + QStringLiteral("   AND  SUPARCCD.ARCCD_UNIDADE = ") + ReadLiteral(unit) +
           EmissionRange(QStringLiteral("SUPARCCD.ARCCD_DATA_EMISS"), f.initial, f.final) +
           QStringLiteral("   AND  SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                          "   AND  SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                          "   AND  SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC"
                          "   AND  (SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) > 0"
                          "   AND  SUPARCCD.ARCCD_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                          " GROUP BY SUPARCCD.ARCCD_COD_ITEM"
                          " ORDER BY 1 ");
}

// Returns value and quantity summed over an item's receipts on its latest arrival day, and the
// caller divides them, which weighs the receipts by quantity: 10 for 100 and 30 for 360 make 460 ÷
// 40, or 11.5. The latest day is sought among receipts that match an order line, so an item
// without one gets no row. Just the items found in requisitions of this company and unit are read.
QString RequisitionUnitCostSql(const QString& company, const QString& unit)
{
    const QString c = ReadLiteral(company), u = ReadLiteral(unit);
    // Each item's latest arrival day among its receipts of an order line is found once
    // per item, grouped, and then met by the item's receipt lines: asked per receipt
    // line it read all the item's receipts again for each of them.
    return QStringLiteral(" SELECT ADMANRMI.ANRMI_COD_ITEM AS CODITEM, SUM(ADMANRMI.ANRMI_VLR_MATERIAL) AS VALOR,"
                          "        SUM(ADMANRMI.ANRMI_QTD_RECEBIDA) AS QUANTIDADE"
                          " FROM ADMANRMI, ADMANRMC,"
                          "      (SELECT NRMNOVA.ANRMI_COD_ITEM AS COD_ITEM, MAX(NRMNOVAC.ANRMC_DATA_CHE) AS ULTIMA"
                          "        FROM ADMANRMI NRMNOVA, SUPAOCIT, ADMANRMC NRMNOVAC"
                          "        WHERE NRMNOVA.ANRMI_EMPRESA = ") +
           c + QStringLiteral("          AND NRMNOVA.ANRMI_UNIDADE = ") + u +
           QStringLiteral("          AND NRMNOVAC.ANRMC_EMPRESA = NRMNOVA.ANRMI_EMPRESA"
                          "          AND NRMNOVAC.ANRMC_UNIDADE = NRMNOVA.ANRMI_UNIDADE"
                          "          AND NRMNOVAC.ANRMC_NUM_NRM = NRMNOVA.ANRMI_NUM_NRM"
                          "          AND SUPAOCIT.AOCIT_EMPRESA = NRMNOVA.ANRMI_EMPRESA"
                          "          AND SUPAOCIT.AOCIT_UNIDADE = NRMNOVA.ANRMI_UNIDADE"
                          "          AND SUPAOCIT.AOCIT_TIPO_OC = NRMNOVA.ANRMI_TIPO_OC"
                          "          AND SUPAOCIT.AOCIT_OC = NRMNOVA.ANRMI_OC"
                          "          AND SUPAOCIT.AOCIT_LINHA_OC = NRMNOVA.ANRMI_LINHA_OC"
                          "        GROUP BY NRMNOVA.ANRMI_COD_ITEM) ULTIMAS"
                          " WHERE ADMANRMI.ANRMI_EMPRESA = ") +
           c + QStringLiteral("   AND  ADMANRMI.ANRMI_UNIDADE = ") + u +
           QStringLiteral("   AND  ADMANRMI.ANRMI_COD_ITEM IN (SELECT ARCCD_COD_ITEM FROM SUPARCCD"
                          "        WHERE ARCCD_EMPRESA = ") +
           c + QStringLiteral(" AND ARCCD_UNIDADE = ") + u +
           QStringLiteral(")"
                          "   AND  ADMANRMI.ANRMI_QTD_RECEBIDA > 0"
                          "   AND  ADMANRMC.ANRMC_EMPRESA = ADMANRMI.ANRMI_EMPRESA"
                          "   AND  ADMANRMC.ANRMC_UNIDADE = ADMANRMI.ANRMI_UNIDADE"
                          "   AND  ADMANRMC.ANRMC_NUM_NRM = ADMANRMI.ANRMI_NUM_NRM"
                          "   AND  ULTIMAS.COD_ITEM = ADMANRMI.ANRMI_COD_ITEM"
                          "   AND  ADMANRMC.ANRMC_DATA_CHE = ULTIMAS.ULTIMA"
                          " GROUP BY ADMANRMI.ANRMI_COD_ITEM");
}

// Reads the instalments with a quantity still open, whatever the emission date, so it may bring
// items that the item query leaves out; these are not picked up later. The order by item, date
// needed, requisition and instalment is the order in which they are shown under the item.
QString RequisitionInstalmentsSql(const QString& company, const QString& unit)
{
    return QStringLiteral(" SELECT SUPARCCD.ARCCD_COD_ITEM AS CODITEM, SUPARCPC.ARCPC_RC AS RC,"
                          "        SUPARCPC.ARCPC_PARCELA AS PARCELA, SUPARCPC.ARCPC_DATA_NEC AS DATA_NEC,"
                          "        SUPARCPC.ARCPC_QNT_REQ AS QNT_REQ, SUPARCPC.ARCPC_QNT_ATENDIDA AS QNT_ATENDIDA,"
                          "        SUPARCCD.ARCCD_UM AS UM, SUPARCCD.ARCCD_DATA_EFET AS DATA_EFET,"
                          "        SUPARCCD.ARCCD_APLICACAO AS APLICACAO"
                          " FROM SUPARCCD, SUPARCPC"
                          " WHERE SUPARCCD.ARCCD_EMPRESA = ") +
           ReadLiteral(company) + QStringLiteral("   AND  SUPARCCD.ARCCD_UNIDADE = ") + ReadLiteral(unit) +
           QStringLiteral("   AND  SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                          "   AND  SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                          "   AND  SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC"
                          "   AND  (SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) > 0"
                          " ORDER BY 1, SUPARCPC.ARCPC_DATA_NEC, SUPARCPC.ARCPC_RC, SUPARCPC.ARCPC_PARCELA");
}

// Collects into a list what the version with a sink hands over one by one; each item is moved, not
// copied.
std::vector<RequisitionItem> ForecastRequisitions(DbConnection& db, const QString& company, const QString& unit,
                                                  const RequisitionForecastFilters& filters,
                                                  const QString& companyCurrency, const QString& today,
                                                  bool detail, RateCache& rates)
{
    std::vector<RequisitionItem> items;
    ForecastRequisitions(db, company, unit, filters, companyCurrency, today, detail, rates,
                         [&items](RequisitionItem& item) { items.push_back(std::move(item)); });
    return items;
}

// Loads the unit costs and, for a detailed forecast, the instalments into memory by item code,
// then goes through the items and completes each from these two maps before passing it on. The
// maps have to be filled before the first item is read.
void ForecastRequisitions(DbConnection& db, const QString& company, const QString& unit,
                          const RequisitionForecastFilters& filters, const QString& companyCurrency,
                          const QString& today, bool detail, RateCache& rates,
                          const std::function<void(RequisitionItem&)>& sink)
{
    // Unit cost by item code, without trailing blanks, still in the company's currency.
    QHash<QString, Decimal> costs;
    {
        DbReader r = db.read(RequisitionUnitCostSql(company, unit));
        for (; !r.eof(); r.moveNext()) {
            const Decimal received = DecimalAt(r, u"QUANTIDADE").rounded(4);
            // Tested after rounding, so a quantity that rounds to zero does not become a divisor.
            // Such an item gets no entry and its cost is then taken as zero.
            if (received > 0)
                costs.insert(WithoutTrailingBlanks(r.text(0)), Divided(DecimalAt(r, u"VALOR").rounded(4), received));
        }
    }
    QHash<QString, std::vector<RequisitionInstalment>> instalments;
    // Without detail the instalments are not queried at all.
    if (detail) {
        DbReader r = db.read(RequisitionInstalmentsSql(company, unit));
        const int cItem = r.col(u"CODITEM"), cRc = r.col(u"RC"), cPart = r.col(u"PARCELA"), cNeed = r.col(u"DATA_NEC"),
                  cReq = r.col(u"QNT_REQ"), cDone = r.col(u"QNT_ATENDIDA"), cUm = r.col(u"UM"),
                  cApp = r.col(u"APLICACAO");
        for (; !r.eof(); r.moveNext()) {
            // A "YYYYMMDD" key, cut up below into day, month and year: "20240305" is shown as
            // 05/03/2024.
            const QString need = r.text(cNeed);
            RequisitionInstalment i;
            // The requisition and its instalment as written: a server reads them padded.
            i.text = WithoutTrailingBlanks(r.text(cRc)) + u'/' + WithoutTrailingBlanks(r.text(cPart)) +
                     QStringLiteral(" - ") + need.mid(6, 2) + u'/' + need.mid(4, 2) + u'/' + need.left(4) +
                     QStringLiteral(" - ") + WithoutTrailingBlanks(r.text(cApp));
            // Both quantities are rounded to three places before the subtraction, so the open
            // quantity has no more than three itself.
            i.quantity = DecimalAt(r, cReq).rounded(3) - DecimalAt(r, cDone).rounded(3);
            i.unitOfMeasure = r.text(cUm);
            // Added in the order of the query, which the list keeps. The trailing blanks come off
            // here and in the lookups below, so that padded and unpadded codes meet.
            instalments[WithoutTrailingBlanks(r.text(cItem))].push_back(std::move(i));
        }
    }
    DbReader r = db.readLong(RequisitionItemsSql(company, unit, filters));
    const int cItem = r.col(u"CODITEM"), cDesc = r.col(u"DESCITEM"), cQty = r.col(u"QUANTIDADE"), cUm = r.col(u"UM");
    for (; !r.eof(); r.moveNext()) {
        RequisitionItem item;
        item.item = r.text(cItem);
        item.description = r.text(cDesc);
        item.unitOfMeasure = r.text(cUm);
        item.quantity = DecimalAt(r, cQty).rounded(3);
        // An item without a known cost takes the default value of the map and so costs zero. The
        // cost is converted from the company's currency at today's rate, not at that of the
        // receipt.
        item.unitCost = rates.convert(companyCurrency, costs.value(WithoutTrailingBlanks(item.item)), today);
        // Not rounded here: a quantity of three places times a cost of four can have seven.
        item.total = item.quantity * item.unitCost;
        if (detail)
            item.instalments = instalments.value(WithoutTrailingBlanks(item.item));
        // The item is made anew for each row and passed by non-const reference, so the sink may
        // move its contents away.
        sink(item);
    }
}
