#include "inventory/Disbursement.h"

#include "common/Currency.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "inventory/InventoryRanges.h"
#include "platform/DbSession.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

namespace {

constexpr int kCurrencyWidth = 5;
constexpr int kMoneyDecimals = 4;

// a ÷ b to four places, halves away from zero: the quotient cut after its fifth place
// decides the rounding of the fourth exactly.
Decimal Divided(const Decimal& a, const Decimal& b)
{
    static const Decimal fifthPlace = *Decimal::fromCText(QStringLiteral("0.00001"));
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
        if (c < u'0' || c > u'9')
            return {};
        digits[i] = c - u'0';
    }
    const int year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    return QDate(year, digits[4] * 10 + digits[5], digits[6] * 10 + digits[7]);
}

QString DateKey(const QDate& d)
{
    int year = d.year(), month = d.month(), day = d.day();
    if (year < 0 || year > 9999)
        return d.toString(QStringLiteral("yyyyMMdd"));
    const char16_t text[8] = {char16_t(u'0' + year / 1000),      char16_t(u'0' + year / 100 % 10),
                              char16_t(u'0' + year / 10 % 10),   char16_t(u'0' + year % 10),
                              char16_t(u'0' + month / 10),       char16_t(u'0' + month % 10),
                              char16_t(u'0' + day / 10),         char16_t(u'0' + day % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

Decimal MoneyAt(const DbReader& r, int column)
{
    return r.isNull(column) ? Decimal() : ToCurrencyDb(r.number(column));
}

// The digits as a number laid into the mask's digit places from the right; no leading
// zeros, and the literals only between digits.
QString DigitsIntoDateMask(const QString& digits)
{
    static const QString mask = QStringLiteral("##/##/####");
    QString number = digits.trimmed();
    while (number.size() > 1 && number.startsWith(u'0'))
        number.remove(0, 1);
    QString out;
    qsizetype next = number.size();
    for (qsizetype i = mask.size(); i-- > 0 && next > 0;)
        out.prepend(mask[i] == u'#' ? number[--next] : mask[i]);
    return number.left(next) + out;
}

}  // namespace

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
    if (!readRate_)
        readRate_ = [](const QString& currency, const QString& date) { return ReadExchangeRate(currency, date); };
}

RateCache::RateReader RateCache::QuotationHistory(DbConnection& db)
{
    using Days = std::vector<std::pair<qlonglong, Decimal>>;
    auto loaded = std::make_shared<QHash<QString, std::optional<Days>>>();
    return [&db, loaded](const QString& currency, const QString& date) -> Outcome<Decimal> {
        bool whole = false;
        const qlonglong day = date.trimmed().toLongLong(&whole);
        const QString key = PadRight(currency, kCurrencyWidth).left(kCurrencyWidth);
        auto it = loaded->find(key);
        if (it == loaded->end()) {
            std::optional<Days> days;
            try {
                DbReader r = db.read(QStringLiteral("SELECT ACOTA_DATA_COTA, MAX(ACOTA_VALOR_COTA) FROM GRLACOTA"
                                                    " WHERE ACOTA_MOEDA_COTA = '") +
                                     SqlText(key) +
                                     QStringLiteral("' GROUP BY ACOTA_DATA_COTA ORDER BY ACOTA_DATA_COTA"));
                days.emplace();
                for (; !r.eof(); r.moveNext()) {
                    bool number = false;
                    const qlonglong d = r.text(0).trimmed().toLongLong(&number);
                    if (number && !r.isNull(1))
                        days->emplace_back(d, Decimal(r.number(1)).rounded(kMoneyDecimals));
                }
            } catch (const AppError&) {
                days.reset();
            }
            it = loaded->insert(key, days);
        }
        if (!whole || !it->has_value())
            return ReadExchangeRate(currency, date);
        const Days& days = **it;
        auto after = std::upper_bound(days.begin(), days.end(), day,
                                      [](qlonglong d, const std::pair<qlonglong, Decimal>& q) { return d < q.first; });
        if (after == days.begin())
            return {Decimal(1)};
        return {std::prev(after)->second};
    };
}

const Decimal& RateCache::rate(const QString& currency, const QString& date)
{
    // The pair of shared texts as the key: no text is built per conversion.
    const std::pair<QString, QString> key(currency, date);
    auto it = rates_.constFind(key);
    if (it == rates_.constEnd()) {
        Outcome<Decimal> read = readRate_(currency, date);
        notice_ << read.notice;
        it = rates_.insert(key, read.value);
    }
    return *it;
}

Decimal RateCache::convert(const QString& source, const Decimal& value, const QString& date)
{
    const QString from =
        source.size() == kCurrencyWidth ? source : PadRight(source, kCurrencyWidth).left(kCurrencyWidth);
    if (from == target_)
        return value;
    // Rows come in date and currency order: the rates of the previous conversion are
    // mostly the ones asked again, and are compared for before any is looked up.
    if (date != lastDate_ || from != lastSource_ || lastDate_.isNull()) {
        lastTargetRate_ = rate(target_, date);
        lastSourceRate_ = rate(from, date);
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

QString SupplierRange(const OrderForecastFilters& f)
{
    return QStringLiteral("   AND  SUPAOCCD.AOCCD_TIPO_FORN || SUPAOCCD.AOCCD_FORN >= ") +
           TypedLiteral(f.typeFrom + f.codeFrom) +
           QStringLiteral("   AND  SUPAOCCD.AOCCD_TIPO_FORN || SUPAOCCD.AOCCD_FORN <= ") +
           TypedLiteral(f.typeTo + f.codeTo);
}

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

QString OrderForecastSql(const QString& company, const QString& unit, const OrderForecastFilters& f)
{
    const QString emission =
        EmissionRange(QStringLiteral("SUPAOCCD.AOCCD_DATA_EMISSAO"), f.initial, f.final);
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
           SupplierRange(f) + emission +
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
           SupplierRange(f) + emission +
           QStringLiteral(" GROUP BY SUPAOCEV.AOCEV_EMPRESA, SUPAOCEV.AOCEV_UNIDADE, SUPAOCEV.AOCEV_APLICACAO,"
                          "        SUPAOCCD.AOCCD_TIPO_FORN, SUPAOCCD.AOCCD_FORN, SUPAOCEV.AOCEV_DATA_CONT_VE,"
                          "        SUPAOCEV.AOCEV_MOEDA, SUPAOCEV.AOCEV_TIPO_OC, SUPAOCEV.AOCEV_OC, SUPAOCEV.AOCEV_EVENTO"
                          " ORDER BY 8, 10, 7, 11, 12, 13, 14");
}

QString OrderSupplierChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(" SELECT DISTINCT SUPAEMPR.AEMPR_CODIGO AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME "
                          "FROM SUPAEMPR  WHERE EXISTS (SELECT * FROM SUPAOCCD  WHERE SUPAOCCD.AOCCD_EMPRESA   = '") +
           SqlText(company) + QStringLiteral("'   AND  SUPAOCCD.AOCCD_UNIDADE   = '") + SqlText(unit) +
           QStringLiteral("'   AND  SUPAOCCD.AOCCD_TIPO_FORN = SUPAEMPR.AEMPR_TIPO "
                          "  AND  SUPAOCCD.AOCCD_FORN      = SUPAEMPR.AEMPR_CODIGO)  ORDER BY 1 ");
}

QString PaymentConditionSql(const QString& company, const QString& unit, const QString& condition,
                            const QString& origin)
{
    return QStringLiteral("SELECT * FROM VIEWCONDICAOPAG  WHERE CODIGOEMP  = '") + SqlText(company) +
           QStringLiteral("'   AND  CODUNIDADE = '") + SqlText(unit) + QStringLiteral("'   AND  CONDICAO   = '") +
           SqlText(condition) + QStringLiteral("'   AND  ORIGEM     = '") + SqlText(origin) +
           QStringLiteral("'  ORDER BY CONDICAO ");
}

PaymentCondition ReadPaymentCondition(DbConnection& db, const QString& company, const QString& unit,
                                      const QString& condition, const QString& origin)
{
    PaymentCondition c;
    DbReader r = db.read(PaymentConditionSql(company, unit, condition, origin));
    if (r.eof())
        return c;
    const QString count = r.text(u"Parcelas").trimmed();
    if (count.isEmpty() || r.isNull(u"Parcelas") || !IsNumericText(count))
        return c;
    const Decimal n = ToCurrencyDb(count).integerPart();
    if (n.isZero() || n.isNegative())
        return c;
    c.count = int(n.toDouble());
    for (int k = 0; k < 6; ++k) {
        const int col = r.col(QStringLiteral("Parcela%1").arg(k + 1));
        c.offsets[k] = r.isNull(col) ? 0 : int(ToCurrencyDb(r.number(col)).integerPart().toDouble());
    }
    return c;
}

int PaymentOffset(const PaymentCondition& condition, int i)
{
    return condition.offsets[std::clamp(i, 1, 6) - 1];
}


OrderForecast ForecastOrders(DbConnection& db, const QString& company, const QString& unit,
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
    // The payments to show, each its day and its instalment, in reading order; their
    // texts are laid out once the days are in order, each in its final place.
    struct Payment {
        int day;
        int instalment;
    };
    std::vector<ForecastInstalment> instalments;
    std::vector<Payment> payments;
    QHash<QString, PaymentCondition> conditions;
    QHash<QString, QString> names;
    QString lookupKey;  // reused for the condition and name keys
    lookupKey.reserve(64);
    // The range's bounds as day numbers when both are real days: a due date of a year
    // of four digits then compares by its day number as its text would.
    const QDate initialDate = KeyDate(filters.initial), finalDate = KeyDate(filters.final);
    const bool numericRange = initialDate.isValid() && finalDate.isValid();
    const qint64 initialDay = initialDate.toJulianDay(), finalDay = finalDate.toJulianDay();
    static const qint64 firstDay = QDate(1, 1, 1).toJulianDay(), lastDay = QDate(9999, 12, 31).toJulianDay();

    DbReader r = db.read(OrderForecastSql(company, unit, filters));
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
        const Decimal amount = sources.rates->convert(currency, MoneyAt(r, cValue), base);
        const bool event = r.textView(cKind) == u"EV";
        PaymentCondition condition;
        if (!event) {
            lookupKey.resize(0);
            lookupKey.append(r.textView(cEmp)).append(u'|').append(r.textView(cUnit)).append(u'|');
            lookupKey.append(r.textView(cCondition));
            auto it = conditions.constFind(lookupKey);
            if (it == conditions.constEnd())
                it = conditions.insert(lookupKey, sources.condition(r.text(cEmp), r.text(cUnit), r.text(cCondition)));
            condition = *it;
        }
        if (condition.count == 0 && amount.isZero() && !event)
            continue;

        const bool shown = !amount.isZero();
        const Decimal part = condition.count > 0 ? Divided(amount, Decimal(condition.count)) : amount;
        const int instalment = int(instalments.size());
        if (shown) {
            ForecastInstalment& in = instalments.emplace_back();
            in.order = r.text(cOrder);
            in.part = part;
            const QStringView orderType = r.textView(cType), line = r.textView(cLine).trimmed(),
                              number = r.textView(cInstalment);
            const QStringView type = r.textView(cPartnerType), code = r.textView(cPartner);
            lookupKey.resize(0);
            lookupKey.append(type).append(u'|').append(code);
            auto it = names.constFind(lookupKey);
            if (it == names.constEnd())
                it = names.insert(lookupKey,
                                  WithoutTrailingBlanks(sources.partnerName(type.toString(), code.toString())));
            const QStringView application = WithoutTrailingBlanksView(r.textView(cApp));
            QString& text = in.text;
            text.reserve(orderType.size() + in.order.size() + line.size() + number.size() + type.size() + code.size() +
                         it->size() + application.size() + 10);
            text.append(orderType).append(u'/').append(in.order).append(u'/');
            in.lineFrom = text.size();
            in.lineSize = line.size();
            text.append(line).append(u'/');
            in.instalmentFrom = text.size();
            in.instalmentSize = number.size();
            text.append(number).append(u" - ").append(type).append(code).append(u'-').append(*it);
            text.append(u" - ").append(application);
        }
        bool kept = false;
        const auto addDay = [&days](const QString& date) {
            days.emplace_back().date = date;
            return int(days.size()) - 1;
        };
        // A payment on the day of `offset` days after the base date.
        const auto pay = [&](int offset) {
            int day;
            if (const qint64 due = baseDay + offset;
                numericRange && baseDate.isValid() && due >= firstDay && due <= lastDay) {
                if (due < initialDay || due > finalDay)
                    return;
                auto found = dayOfNumber.constFind(due);
                if (found == dayOfNumber.constEnd())
                    found = dayOfNumber.insert(due, addDay(DateKey(QDate::fromJulianDay(due))));
                day = *found;
            } else {
                const QDate dueDate = baseDate.isValid() ? baseDate.addDays(offset) : QDate();
                const QString date = dueDate.isValid() ? DateKey(dueDate) : base;
                if (date < filters.initial || date > filters.final)
                    return;
                auto found = dayOfText.constFind(date);
                if (found == dayOfText.constEnd())
                    found = dayOfText.insert(date, addDay(date));
                day = *found;
            }
            days[size_t(day)].total += part;
            if (shown) {
                payments.push_back({day, instalment});
                kept = true;
            }
        };
        if (condition.count > 0) {
            for (int i = 1; i <= condition.count; ++i)
                pay(PaymentOffset(condition, i));
        } else {
            pay(0);
        }
        if (shown && !kept)
            instalments.pop_back();
    }
    result.notice << sources.rates->notice();

    // Order, line and instalment compared as separate fields: joined into one key,
    // order "12" line "3" would meet order "1" line "23". Equal instalments share a rank.
    std::vector<int> byKey(instalments.size());
    for (size_t k = 0; k < instalments.size(); ++k)
        byKey[k] = int(k);
    const auto keyLess = [&instalments](int a, int b) {
        const ForecastInstalment& x = instalments[size_t(a)];
        const ForecastInstalment& y = instalments[size_t(b)];
        // One three-way comparison per field: a tuple's less-than compares each text twice.
        if (const int c = QStringView(x.order).compare(QStringView(y.order)); c != 0)
            return c < 0;
        if (const int c = x.line().compare(y.line()); c != 0)
            return c < 0;
        return x.instalment().compare(y.instalment()) < 0;
    };
    std::sort(byKey.begin(), byKey.end(), keyLess);
    std::vector<int> rank(instalments.size());
    for (size_t k = 0, next = 0; k < byKey.size(); ++k) {
        if (k > 0 && keyLess(byKey[k - 1], byKey[k]))
            ++next;
        rank[size_t(byKey[k])] = int(next);
    }

    // The days in date order with their running totals; the payments gathered by day
    // in reading order, each day's then put in rank order (reading order among equal
    // ranks). Each payment is then written into its final place in reading order, so
    // that an instalment's texts are at hand for all its payments in turn.
    std::vector<int> dayOrder(days.size());
    for (size_t d = 0; d < days.size(); ++d)
        dayOrder[d] = int(d);
    std::sort(dayOrder.begin(), dayOrder.end(),
              [&days](int a, int b) { return days[size_t(a)].date < days[size_t(b)].date; });
    std::vector<size_t> firstOfDay(days.size() + 1, 0);
    for (const Payment& pay : payments)
        ++firstOfDay[size_t(pay.day) + 1];
    for (size_t d = 0; d < days.size(); ++d)
        firstOfDay[d + 1] += firstOfDay[d];
    std::vector<int> byDay(payments.size());
    {
        std::vector<size_t> next(firstOfDay.begin(), firstOfDay.end() - 1);
        for (size_t p = 0; p < payments.size(); ++p)
            byDay[next[size_t(payments[p].day)]++] = int(p);
    }
    std::vector<int> placeInDay(payments.size());
    std::vector<int> placeOfDay(days.size());
    Decimal running;
    result.days.reserve(days.size());
    for (const int d : dayOrder) {
        placeOfDay[size_t(d)] = int(result.days.size());
        ForecastDay& day = result.days.emplace_back(std::move(days[size_t(d)]));
        running += day.total;
        day.running = running;
        const auto from = byDay.begin() + qsizetype(firstOfDay[size_t(d)]);
        const auto to = byDay.begin() + qsizetype(firstOfDay[size_t(d) + 1]);
        std::sort(from, to, [&](int a, int b) {
            const int ra = rank[size_t(payments[size_t(a)].instalment)], rb = rank[size_t(payments[size_t(b)].instalment)];
            return ra != rb ? ra < rb : a < b;
        });
        for (auto it = from; it != to; ++it)
            placeInDay[size_t(*it)] = int(it - from);
        day.payments.resize(size_t(to - from));
    }
    const auto shared = std::make_shared<const std::vector<ForecastInstalment>>(std::move(instalments));
    for (size_t k = 0; k < payments.size(); ++k) {
        const Payment& pay = payments[k];
        result.days[size_t(placeOfDay[size_t(pay.day)])].payments[size_t(placeInDay[k])].of =
            &(*shared)[size_t(pay.instalment)];
    }
    result.instalments = shared;
    return result;
}

// ---- Purchase requisitions ------------------------------------------------------------

QString RequisitionItemsSql(const QString& company, const QString& unit, const RequisitionForecastFilters& f)
{
    return QStringLiteral(" SELECT SUPARCCD.ARCCD_COD_ITEM AS CODITEM, ENGAITCD.AITCD_DESCRICAO AS DESCITEM,"
                          "        SUM(SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) AS QUANTIDADE,"
                          "        ENGAITCD.AITCD_UNID_MEDIDA AS UM"
                          " FROM SUPARCCD, SUPARCPC, ENGAITCD"
                          " WHERE SUPARCCD.ARCCD_EMPRESA = ") +
           ReadLiteral(company) + QStringLiteral("   AND  SUPARCCD.ARCCD_UNIDADE = ") + ReadLiteral(unit) +
           EmissionRange(QStringLiteral("SUPARCCD.ARCCD_DATA_EMISS"), f.initial, f.final) +
           QStringLiteral("   AND  SUPARCPC.ARCPC_EMPRESA = SUPARCCD.ARCCD_EMPRESA"
                          "   AND  SUPARCPC.ARCPC_UNIDADE = SUPARCCD.ARCCD_UNIDADE"
                          "   AND  SUPARCPC.ARCPC_RC = SUPARCCD.ARCCD_RC"
                          "   AND  (SUPARCPC.ARCPC_QNT_REQ - SUPARCPC.ARCPC_QNT_ATENDIDA) > 0"
                          "   AND  SUPARCCD.ARCCD_COD_ITEM = ENGAITCD.AITCD_COD_ITEM"
                          " GROUP BY SUPARCCD.ARCCD_COD_ITEM, ENGAITCD.AITCD_DESCRICAO, ENGAITCD.AITCD_UNID_MEDIDA"
                          " ORDER BY 1 ");
}

QString RequisitionUnitCostSql(const QString& company, const QString& unit)
{
    const QString c = ReadLiteral(company), u = ReadLiteral(unit);
    return QStringLiteral(" SELECT ADMANRMI.ANRMI_COD_ITEM AS CODITEM, SUM(ADMANRMI.ANRMI_VLR_MATERIAL) AS VALOR,"
                          "        SUM(ADMANRMI.ANRMI_QTD_RECEBIDA) AS QUANTIDADE"
                          " FROM ADMANRMI, ADMANRMC"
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
                          "   AND  ADMANRMC.ANRMC_DATA_CHE = (SELECT MAX(NRMNOVAC.ANRMC_DATA_CHE)"
                          "        FROM ADMANRMI NRMNOVA, SUPAOCIT, ADMANRMC NRMNOVAC"
                          "        WHERE NRMNOVA.ANRMI_EMPRESA = ADMANRMI.ANRMI_EMPRESA"
                          "          AND NRMNOVA.ANRMI_UNIDADE = ADMANRMI.ANRMI_UNIDADE"
                          "          AND NRMNOVA.ANRMI_COD_ITEM = ADMANRMI.ANRMI_COD_ITEM"
                          "          AND NRMNOVAC.ANRMC_EMPRESA = NRMNOVA.ANRMI_EMPRESA"
                          "          AND NRMNOVAC.ANRMC_UNIDADE = NRMNOVA.ANRMI_UNIDADE"
                          "          AND NRMNOVAC.ANRMC_NUM_NRM = NRMNOVA.ANRMI_NUM_NRM"
                          "          AND SUPAOCIT.AOCIT_EMPRESA = NRMNOVA.ANRMI_EMPRESA"
                          "          AND SUPAOCIT.AOCIT_UNIDADE = NRMNOVA.ANRMI_UNIDADE"
                          "          AND SUPAOCIT.AOCIT_TIPO_OC = NRMNOVA.ANRMI_TIPO_OC"
                          "          AND SUPAOCIT.AOCIT_OC = NRMNOVA.ANRMI_OC"
                          "          AND SUPAOCIT.AOCIT_LINHA_OC = NRMNOVA.ANRMI_LINHA_OC)"
                          " GROUP BY ADMANRMI.ANRMI_COD_ITEM");
}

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

std::vector<RequisitionItem> ForecastRequisitions(DbConnection& db, const QString& company, const QString& unit,
                                                  const RequisitionForecastFilters& filters,
                                                  const QString& companyCurrency, const QString& today,
                                                  bool detail, RateCache& rates)
{
    QHash<QString, Decimal> costs;
    {
        DbReader r = db.read(RequisitionUnitCostSql(company, unit));
        for (; !r.eof(); r.moveNext()) {
            const Decimal received = ToCurrencyDb(r.number(u"QUANTIDADE"));
            if (received > 0)
                costs.insert(WithoutTrailingBlanks(r.text(0)), Divided(ToCurrencyDb(r.number(u"VALOR")), received));
        }
    }
    QHash<QString, std::vector<RequisitionInstalment>> instalments;
    if (detail) {
        DbReader r = db.read(RequisitionInstalmentsSql(company, unit));
        const int cItem = r.col(u"CODITEM"), cRc = r.col(u"RC"), cPart = r.col(u"PARCELA"), cNeed = r.col(u"DATA_NEC"),
                  cReq = r.col(u"QNT_REQ"), cDone = r.col(u"QNT_ATENDIDA"), cUm = r.col(u"UM"),
                  cApp = r.col(u"APLICACAO");
        for (; !r.eof(); r.moveNext()) {
            const QString need = r.text(cNeed);
            RequisitionInstalment i;
            i.text = r.text(cRc) + u'/' + r.text(cPart) + QStringLiteral(" - ") + need.mid(6, 2) + u'/' +
                     need.mid(4, 2) + u'/' + need.left(4) + QStringLiteral(" - ") + r.text(cApp);
            i.quantity = Decimal(r.number(cReq)).rounded(3) - Decimal(r.number(cDone)).rounded(3);
            i.unitOfMeasure = r.text(cUm);
            instalments[WithoutTrailingBlanks(r.text(cItem))].push_back(std::move(i));
        }
    }
    std::vector<RequisitionItem> items;
    DbReader r = db.read(RequisitionItemsSql(company, unit, filters));
    const int cItem = r.col(u"CODITEM"), cDesc = r.col(u"DESCITEM"), cQty = r.col(u"QUANTIDADE"), cUm = r.col(u"UM");
    for (; !r.eof(); r.moveNext()) {
        RequisitionItem item;
        item.item = r.text(cItem);
        item.description = r.text(cDesc);
        item.unitOfMeasure = r.text(cUm);
        item.quantity = Decimal(r.number(cQty)).rounded(3);
        item.unitCost = rates.convert(companyCurrency, costs.value(WithoutTrailingBlanks(item.item)), today);
        item.total = item.quantity * item.unitCost;
        if (detail)
            item.instalments = instalments.value(WithoutTrailingBlanks(item.item));
        items.push_back(std::move(item));
    }
    return items;
}
