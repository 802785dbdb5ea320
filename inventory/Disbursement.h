#pragma once
// The cash-out forecasts: what the open purchase orders will cost day by day, split
// into payments by their payment conditions, and what the open purchase requisitions
// will cost per item at the item's latest receipt unit cost. Amounts are exact decimals
// with four places; they are rounded to two only where shown.
//
// The statements and the row logic run on any connection; rates, payment conditions
// and partner names are read once per key for the run.
#include "common/Decimal.h"
#include "platform/LargeBlocks.h"
#include "platform/Notice.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class DbConnection;

// The report's emission filter from the two dates as typed ("DDMMYYYY", blank for an
// open bound): "EMISSÃO DE: " initial " ATÉ " final, "EMISSÃO DE: " initial,
// "EMISSÃO ATÉ: " final or "EMISSÃO : TODAS". Each date is laid into "##/##/####" as
// a number, so a leading zero of the day drops (5/01/2005).
QString EmissionFilterText(const QString& initial, const QString& final);

// ---- Rates ---------------------------------------------------------------------------

// Amounts converted into one target currency, each rate read once per (currency, date).
// `readRate` gives a currency's rate of a "YYYYMMDD" date.
class RateCache {
public:
    using RateReader = std::function<Outcome<Decimal>(const QString& currency, const QString& date)>;
    RateCache(QString target, RateReader readRate);
    // ReadExchangeRate on the connect string, one read per currency and date.
    static RateReader ExchangeRates(const QString& connectString);
    // A reader that loads each currency's quotation days once (the highest quotation of
    // each day) and answers every date from them as ReadExchangeRate would: the highest
    // quotation of the latest day on or before the date, to four places, 1 when there
    // is none. A date that is not a whole number, or a failed load, goes to
    // ReadExchangeRate on the connect string, which reports it.
    static RateReader QuotationHistory(DbConnection& db, const QString& connectString);
    // value × source rate ÷ target rate to four places; unchanged when the two codes are
    // the same currency, when the target rate is not above zero or the rates are equal.
    Decimal convert(const QString& source, const Decimal& value, const QString& date);
    // The rate errors met so far, each once.
    Notice& notice() { return notice_; }

private:
    const Decimal& rate(const QString& currency, const QString& date);
    QString target_;
    RateReader readRate_;
    QHash<std::pair<QString, QString>, Decimal> rates_;  // by currency and date
    // The last conversion's currency, date and rates.
    QString lastSource_, lastDate_;
    Decimal lastTargetRate_, lastSourceRate_;
    Notice notice_;
};

// ---- Purchase orders -----------------------------------------------------------------

struct OrderForecastFilters {
    QString initial;  // "YYYYMMDD"
    QString final;    // "YYYYMMDD"
    QString typeFrom = QStringLiteral("F");
    QString codeFrom = QStringLiteral("00000");
    QString typeTo = QStringLiteral("T");
    QString codeTo = QStringLiteral("99999");
    QString currency;
};

// The open delivery instalments of orders without events and the open 'I' events, one
// row each with its amount in its own currency, in date, currency, condition and order
// key order. The supplier range joins type and code with the concatenation of `dialect`.
QString OrderForecastSql(const QString& dialect, const QString& company, const QString& unit,
                         const OrderForecastFilters& filters);

// The suppliers' chooser: partners of any type with a purchase order in the company
// and unit, code and short name.
QString OrderSupplierChooserSql(const QString& company, const QString& unit);

struct PaymentCondition {
    int count = 0;  // 0: one payment at the base date
    int offsets[6] = {0, 0, 0, 0, 0, 0};
};
QString PaymentConditionSql(const QString& company, const QString& unit, const QString& condition,
                            const QString& origin);
// The first row of the condition: no row, a count of zero or a count that is not a
// number (read in the database's decimal separator) give no payments.
PaymentCondition ReadPaymentCondition(DbConnection& db, const QString& decimalSeparator, const QString& company,
                                      const QString& unit, const QString& condition, const QString& origin);
// The day offset of payment i (1-based): the conditions hold six; later payments fall
// due at the sixth, so the whole amount is still forecast.
int PaymentOffset(const PaymentCondition& condition, int i);

// An instalment with payments to show: its text (order type, order, line, instalment,
// supplier and application) and the amount of each of its payments. The text lives in
// the forecast's pool of texts.
struct ForecastInstalment {
    const char16_t* textData = nullptr;
    qsizetype textSize = 0;
    Decimal part;
    // The order, the line and the instalment as places in the text.
    qsizetype orderFrom = 0, orderSize = 0, lineFrom = 0, lineSize = 0, instalmentFrom = 0, instalmentSize = 0;
    QStringView text() const { return QStringView(textData, textSize); }
    QStringView order() const { return text().mid(orderFrom, orderSize); }
    QStringView line() const { return text().mid(lineFrom, lineSize); }
    QStringView instalment() const { return text().mid(instalmentFrom, instalmentSize); }
};
// The instalments of a forecast and the pool their texts live in. A forecast of tens
// of thousands of instalments keeps them in large blocks, which a forecast run again
// takes over instead of touching fresh memory.
struct ForecastInstalments {
    BlockArray<ForecastInstalment> list;
    BlockArray<char16_t> texts;
};
// One payment of an instalment, on its day. An instalment has up to six payments or
// more: they share its texts and amount instead of each holding copies.
struct ForecastPayment {
    const ForecastInstalment* of = nullptr;
    QStringView order() const { return of->order(); }
    QStringView text() const { return of->text(); }
    const Decimal& amount() const { return of->part; }
};
struct ForecastDay {
    QString date;  // "YYYYMMDD"
    Decimal total;
    Decimal running;
    std::vector<ForecastPayment> payments;  // in date, order, line and instalment order
};
struct OrderForecast {
    std::vector<ForecastDay> days;
    // What the payments refer to, shared by every copy of the forecast.
    std::shared_ptr<const ForecastInstalments> instalments;
    Notice notice;
};

// The hooks the expansion reads through: conditions are asked once per key, the names
// of all the suppliers at once.
struct OrderForecastSources {
    std::function<PaymentCondition(const QString& company, const QString& unit, const QString& condition)> condition;
    // The names of the partners, one per type and code in their order, blank where
    // there is none; asked once, after the rows are read.
    std::function<QStringList(const QList<std::pair<QString, QString>>& partners)> partnerNames;
    RateCache* rates = nullptr;
};

// The query read and expanded into payments: base date the expected date or `today`
// when that is earlier, the amount converted at the base date, split A/n by the
// condition, payments outside the range dropped, summed per due date.
OrderForecast ForecastOrders(DbConnection& db, const QString& dialect, const QString& company, const QString& unit,
                             const OrderForecastFilters& filters, const QString& today,
                             const OrderForecastSources& sources);

// ---- Purchase requisitions ------------------------------------------------------------

struct RequisitionForecastFilters {
    QString initial;  // "YYYYMMDD" or empty: an open bound
    QString final;
};
struct RequisitionInstalment {
    QString text;  // "RC/PARC - DD/MM/YYYY - APLICACAO"
    Decimal quantity;
    QString unitOfMeasure;
};
struct RequisitionItem {
    QString item, description, unitOfMeasure;
    Decimal quantity;
    Decimal unitCost;  // converted, four places
    Decimal total;
    std::vector<RequisitionInstalment> instalments;
};

QString RequisitionItemsSql(const QString& company, const QString& unit, const RequisitionForecastFilters& filters);
// Per item, the summed value over the summed quantity of its receipt lines on its
// latest arrival day among the receipts that refer to a purchase-order line.
QString RequisitionUnitCostSql(const QString& company, const QString& unit);
// Every open instalment of the requisitions of the unit, by item, date of need,
// requisition and instalment.
QString RequisitionInstalmentsSql(const QString& company, const QString& unit);

// The items of the open requisitions with their costs converted from `companyCurrency`
// at `today`'s rates; with `detail` each with every open instalment of the item.
std::vector<RequisitionItem> ForecastRequisitions(DbConnection& db, const QString& company, const QString& unit,
                                                  const RequisitionForecastFilters& filters,
                                                  const QString& companyCurrency, const QString& today,
                                                  bool detail, RateCache& rates);
// The same items handed to `sink` one by one as they are read, in item order, so that a
// screen shows the first ones while the rest are read.
void ForecastRequisitions(DbConnection& db, const QString& company, const QString& unit,
                          const RequisitionForecastFilters& filters, const QString& companyCurrency,
                          const QString& today, bool detail, RateCache& rates,
                          const std::function<void(RequisitionItem&)>& sink);
