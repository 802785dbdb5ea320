/*
 * Turns purchase records into rows with one quantity and one value per month, by supplier alone or
 * by supplier with item or family. PeriodMonthKeys gives the month slots, PurchasesPerSupplierSql
 * the statement, and ReadPurchasesPerSupplier folds its ordered records into rows, converting
 * values through the caller's function. Finished rows go to a sink as they close, with a
 * supplier's total after its detail rows, while the grand totals build up in an output parameter.
 * The statement and the reader must be given the same summary, because column names and order
 * depend on it.
 */
#include "purchasestats/PurchasesPerSupplier.h"

#include "common/DbNumbers.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"
#include "platform/RowWalk.h"

#include <QHash>

#include <deque>
#include <utility>

namespace {

// Typed text as it enters a literal: apostrophes turned into blanks.
QString Typed(const QString& text) { return SqlQuoted(QuotesToSpaces(text)); }
// A value from the session or the database: apostrophes doubled.
QString Read(const QString& text) { return SqlQuoted(text); }

// Refers to PERMISSAQX, so the FROM of the calling statement must name it beside VIEWQXOCESTAV.
// The join keeps the companies the user has a permission row for; the sums count on one such row
// per user and company, as a second match would add the purchases twice.
QString Filters(const QString& company, const QString& unit, const QString& user, const PurchaseFilters& f)
{
    return QStringLiteral(" WHERE VIEWQXOCESTAV.ANOMES >= ") + Typed(f.monthFrom) +
           QStringLiteral("   AND VIEWQXOCESTAV.ANOMES <= ") + Typed(f.monthTo) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOEMP = ") + Read(company) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOUNIDADE = ") + Read(unit) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOEMPRESA >= ") + Typed(f.supplierFrom) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOEMPRESA <= ") + Typed(f.supplierTo) +
           QStringLiteral("   AND VIEWQXOCESTAV.FAMILIAMAT >= ") + Typed(f.familyFrom) +
           QStringLiteral("   AND VIEWQXOCESTAV.FAMILIAMAT <= ") + Typed(f.familyTo) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOITEM >= ") + Typed(f.itemFrom) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOITEM <= ") + Typed(f.itemTo) +
           QStringLiteral("   AND VIEWQXOCESTAV.CODIGOEMP = PERMISSAQX.CODIGOEMP"
                          "   AND PERMISSAQX.MATRICULA = ") +
           Read(user);
}

}  // namespace

// Uses the same conditions as the main statement, so a month found here means that statement has
// records too.
QString PurchaseMonthsProbeSql(const QString& company, const QString& unit, const QString& user,
                               const PurchaseFilters& filters)
{
    return QStringLiteral(" SELECT DISTINCT VIEWQXOCESTAV.ANOMES FROM VIEWQXOCESTAV, PERMISSAQX") +
           Filters(company, unit, user, filters) + QStringLiteral(" ORDER BY VIEWQXOCESTAV.ANOMES");
}

QString PurchasesPerSupplierSql(const QString& company, const QString& unit, const QString& user,
                                const PurchaseFilters& filters, PurchaseSummary summary)
{
    // Grouped down to rate date and currency because amounts can be added across these only after
    // conversion. ROUND works on the group's sum: 10.4 and 10.4 in one group give 21, in two
    // groups 10 and 10.
    const QString sums = QStringLiteral(" VIEWQXOCESTAV.ANOMES AS xPeriodo, VIEWQXOCESTAV.DATACOTA, VIEWQXOCESTAV.MOEDA,"
                                        " ROUND(SUM(VIEWQXOCESTAV.QUANTIDADE), 0) AS QUANTIDADE,"
                                        " ROUND(SUM(VIEWQXOCESTAV.VALOR), 0) AS VALOR"
                                        " FROM VIEWQXOCESTAV, PERMISSAQX");
    const QString where = Filters(company, unit, user, filters);
    const QString tail = QStringLiteral(", VIEWQXOCESTAV.ANOMES, VIEWQXOCESTAV.DATACOTA, VIEWQXOCESTAV.MOEDA");
    // The order puts the supplier first, then the item or family if there is one, then the month.
    // The reader closes a row when the code or supplier changes, so without this order one code
    // would come out as several rows.
    switch (summary) {
    case PurchaseSummary::Supplier:
        return QStringLiteral(" SELECT VIEWQXOCESTAV.CODIGOEMPRESA AS xParam,") + sums + where +
               QStringLiteral(" GROUP BY VIEWQXOCESTAV.CODIGOEMPRESA") + tail + QStringLiteral(" ORDER BY 1, 2");
    case PurchaseSummary::Item:
        return QStringLiteral(" SELECT VIEWQXOCESTAV.CODIGOEMPRESA AS xParam1, VIEWQXOCESTAV.CODIGOITEM AS xParam,") +
               sums + where + QStringLiteral(" GROUP BY VIEWQXOCESTAV.CODIGOEMPRESA, VIEWQXOCESTAV.CODIGOITEM") +
               tail + QStringLiteral(" ORDER BY 1, 2, 3");
    // Family shares the return after the switch, which also leaves the function with a result for
    // any other value.
    case PurchaseSummary::Family:
        break;
    }
    return QStringLiteral(" SELECT VIEWQXOCESTAV.CODIGOEMPRESA AS xParam1, VIEWQXOCESTAV.FAMILIAMAT AS xParam,") + sums +
           where + QStringLiteral(" GROUP BY VIEWQXOCESTAV.CODIGOEMPRESA, VIEWQXOCESTAV.FAMILIAMAT") + tail +
           QStringLiteral(" ORDER BY 1, 2, 3");
}

QString PurchaseSupplierChooserSql(const QString& company, const QString& unit)
{
    // Suppliers without a SUPAEMPR record are left out by the join. The list is ordered by name,
    // not by code.
    return QStringLiteral(" SELECT DISTINCT VIEWQXOCESTAV.CODIGOEMPRESA AS CODIGO, SUPAEMPR.AEMPR_NOME_ABREV AS NOME"
                          " FROM VIEWQXOCESTAV, SUPAEMPR"
                          " WHERE VIEWQXOCESTAV.TIPOEMPRESA = SUPAEMPR.AEMPR_TIPO"
                          "   AND VIEWQXOCESTAV.CODIGOEMPRESA = SUPAEMPR.AEMPR_CODIGO"
                          "   AND VIEWQXOCESTAV.CODIGOEMP = ") +
           Read(company) + QStringLiteral("   AND VIEWQXOCESTAV.CODIGOUNIDADE = ") + Read(unit) +
           QStringLiteral(" ORDER BY 2");
}

QString PurchasePeriodChooserSql(const QString& company, const QString& unit, const QString& dialect)
{
    // The dialect decides both the substring function and the operator that joins the parts.
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    return (plus ? QStringLiteral(" SELECT DISTINCT SUBSTRING(ANOMES,1,4)+'/'+SUBSTRING(ANOMES,5,2) AS CODIGO, ")
                 : QStringLiteral(" SELECT DISTINCT SUBSTR(ANOMES,1,4)||'/'||SUBSTR(ANOMES,5,2) AS CODIGO, ")) +
           QStringLiteral("' ' AS NOME FROM VIEWQXOCESTAV WHERE CODIGOEMP = ") + Read(company) +
           QStringLiteral(" AND CODIGOUNIDADE = ") + Read(unit) + QStringLiteral(" ORDER BY 1 DESC");
}

QStringList PeriodMonthKeys(const QDate& first, const QDate& last)
{
    QStringList keys;
    // Starts on day 1 whatever day `first` has. From 20 January to 5 March this gives three keys;
    // stepping from the 20th would pass 5 March and lose the last month. A `last` before the first
    // month gives an empty list.
    for (QDate m(first.year(), first.month(), 1); m <= last; m = m.addMonths(1))
        keys << m.toString(QStringLiteral("yyyyMM"));
    return keys;
}

namespace {
// The (currency, rate date) pairs of a read, each kept as texts once, so that the rows,
// which alternate between a few pairs, hand the conversion texts without copying them.
// Short Latin-1 texts are told apart by their characters packed into two numbers; any
// other pair by its texts joined.
class RatePairs {
public:
    static constexpr int kCurrencyColumnWidth = 5;  // MOEDA
    struct Pair {
        QString currency;
        QString date;
    };
    // Looks the pair up and stores it on first sight. The returned reference stays valid while
    // more pairs are added, because a deque does not move its elements when it grows at the end.
    const Pair& find(QStringView currency, QStringView date)
    {
        Packed packed;
        if (pack(currency, packed.first) && pack(date, packed.second)) {
            auto it = packedIndex_.constFind(packed);
            if (it == packedIndex_.constEnd())
                it = packedIndex_.insert(packed, add(currency, date));
            return pairs_[size_t(*it)];
        }
        // The zero character marks where the currency ends: without it "AB" with "C" and "A" with
        // "BC" would share one key.
        const QString joined = currency.toString() + QChar(0) + date.toString();
        auto it = otherIndex_.constFind(joined);
        if (it == otherIndex_.constEnd())
            it = otherIndex_.insert(joined, add(currency, date));
        return pairs_[size_t(*it)];
    }

private:
    using Packed = std::pair<quint64, quint64>;
    // Up to 8 characters from 1 to 255, one byte each: unused bytes stay 0, so the
    // number also tells the length.
    static bool pack(QStringView text, quint64& out)
    {
        // Eight bytes fill a quint64; a date such as "20050115" just fits.
        if (text.size() > 8)
            return false;
        out = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            // A zero character would look like an unused byte, making texts of different length
            // equal, and one above 0xFF does not fit its byte.
            if (c == 0 || c > 0xFF)
                return false;
            // The first character takes the lowest byte: "AB" becomes 0x4241.
            out |= quint64(c) << (8 * i);
        }
        return true;
    }
    int add(QStringView currency, QStringView date)
    {
        // The currency as the column holds it on a server, blank-padded to its width,
        // so the conversion finds it as its key without padding it on every row.
        QString code = currency.toString();
        // A three-character code gets two blanks. Only the stored text is padded; the index keeps
        // the code as it was read.
        if (code.size() < kCurrencyColumnWidth)
            code = code.leftJustified(kCurrencyColumnWidth);
        pairs_.push_back({std::move(code), date.toString()});
        return int(pairs_.size() - 1);
    }
    std::deque<Pair> pairs_;  // stays in place as it grows
    QHash<Packed, int> packedIndex_;
    QHash<QString, int> otherIndex_;
};

// `more` must have at least as many months as `sums`; here both are sized from the same month
// list.
void AddMonths(std::vector<Decimal>& sums, const std::vector<Decimal>& more)
{
    for (size_t k = 0; k < sums.size(); ++k)
        sums[k] += more[k];
}
}  // namespace

// Control break on two levels. For supplier 00010 with items A and B, then 00020 with A, the sink
// receives A, B, the total of 00010, A, the total of 00020. Returns whether the statement had any
// record.
bool ReadPurchasesPerSupplier(DbConnection& db, const QString& sql, PurchaseSummary summary,
                              const QStringList& monthKeys, const PurchaseConversion& convert,
                              PurchaseTotals& totals, const std::function<void(const PurchaseRow&)>& sink)
{
    const size_t months = size_t(monthKeys.size());
    QHash<QString, int> slotOf;
    for (int k = 0; k < monthKeys.size(); ++k)
        slotOf.insert(monthKeys[k], k);
    // Cleared first, so a reused object carries nothing over and an empty read leaves zeros for
    // the months.
    totals = PurchaseTotals{};
    totals.quantities.assign(months, Decimal());
    totals.values.assign(months, Decimal());
    // In the supplier summary a row already is the supplier's total, so no separate total row is
    // made.
    const bool breakdown = summary != PurchaseSummary::Supplier;

    const auto fresh = [months](PurchaseRowKind kind) {
        PurchaseRow r;
        r.kind = kind;
        r.quantities.assign(months, Decimal());
        r.values.assign(months, Decimal());
        return r;
    };
    PurchaseRow row = fresh(PurchaseRowKind::Row);
    PurchaseRow supplierRow = fresh(PurchaseRowKind::SupplierTotal);
    bool open = false;

    // Each statement row adds to its output row only; the month sums of the supplier
    // and of the whole read take the output row's sums when it closes (exact decimals
    // add up the same in any order), before the sink sees the row.
    const auto closeRow = [&] {
        AddMonths(totals.quantities, row.quantities);
        AddMonths(totals.values, row.values);
        totals.totalQuantity += row.totalQuantity;
        totals.totalValue += row.totalValue;
        if (breakdown) {
            AddMonths(supplierRow.quantities, row.quantities);
            AddMonths(supplierRow.values, row.values);
            supplierRow.totalQuantity += row.totalQuantity;
            supplierRow.totalValue += row.totalValue;
        }
        // The finished row is moved out and a fresh one put in place before the sink runs, so the
        // next record starts from zeros.
        PurchaseRow done = std::move(row);
        row = fresh(PurchaseRowKind::Row);
        sink(done);
    };
    // Must run after closeRow, which adds the supplier's last detail row to this total.
    const auto closeSupplier = [&] {
        PurchaseRow done = std::move(supplierRow);
        supplierRow = fresh(PurchaseRowKind::SupplierTotal);
        sink(done);
    };

    DbReader r = db.read(sql);
    // The supplier statement has no xParam1; there both columns are xParam, and the two
    // comparisons below look at the same text.
    const int cParam = r.col(u"xParam"), cSupplier = breakdown ? r.col(u"xParam1") : cParam,
              cMonth = r.col(u"xPeriodo"), cDate = r.col(u"DATACOTA"), cCurrency = r.col(u"MOEDA"),
              cQuantity = r.col(u"QUANTIDADE"), cValue = r.col(u"VALOR");
    // The month is compared in place and copied only when it changes: the statement
    // returns one row per month, rate date and currency.
    QString month;
    RatePairs rates;
    int slot = -1;
    bool any = false;
    for (; !r.eof(); r.moveNext()) {
        any = true;
        const QStringView param = r.textView(cParam);
        const QStringView supplier = r.textView(cSupplier);
        // The supplier is compared too, since two neighbouring suppliers may meet at the same item
        // or family code.
        if (open && (param != row.code || supplier != row.supplier)) {
            // Worked out before closeRow, which replaces `row` and with it the supplier to compare
            // against.
            const bool supplierEnds = breakdown && supplier != row.supplier;
            open = false;
            closeRow();
            if (supplierEnds)
                closeSupplier();
        }
        if (!open) {
            row.code = param.toString();
            row.supplier = supplier.toString();
            supplierRow.code = row.supplier;
            supplierRow.supplier = row.supplier;
            open = true;
        }
        const QStringView monthNow = r.textView(cMonth);
        // The slot found for a month stays in use until another month comes; isNull forces the
        // lookup on the first record.
        if (month.isNull() || month != monthNow) {
            month = monthNow.toString();
            slot = slotOf.value(month, -1);
        }
        // A month outside the list adds nothing, but its row is already open and still reaches the
        // sink, with zeros if no other month counts.
        if (slot < 0)
            continue;
        const RatePairs::Pair& rate = rates.find(r.textView(cCurrency), r.textView(cDate));
        const Decimal quantity = DecimalAt(r, cQuantity);
        // The amount is cut to four decimals before conversion, and the converted amounts are what
        // the row adds up.
        const Decimal value = convert(rate.currency, DecimalAt(r, cValue).rounded(4), rate.date);
        const size_t k = size_t(slot);
        row.quantities[k] += quantity;
        row.values[k] += value;
        row.totalQuantity += quantity;
        row.totalValue += value;
    }
    // The last row and its supplier have no following record to close them. After an empty read
    // nothing is open, and the sink is not called.
    if (open) {
        closeRow();
        if (breakdown)
            closeSupplier();
    }
    return any;
}

QString PurchaseFamilyChooserSql()
{
    // Families come from their own view, not from the purchases, so the list can hold families
    // without any purchase.
    return QStringLiteral("SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME FROM VIEWDETALHEFMAT ORDER BY FAMILIA");
}

bool AnyPurchaseInPeriod(DbConnection& db, const QString& company, const QString& unit, const QString& user,
                         const PurchaseFilters& filters)
{
    bool any = false;
    // The callback takes nothing from the row: whether there is a month matters here, not which
    // one.
    return ReadFirstRow(db, PurchaseMonthsProbeSql(company, unit, user, filters), [](const DbReader&, bool&) {}, any);
}
