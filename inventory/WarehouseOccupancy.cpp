/*
 * Sums stock movement times a chosen item measure at seven checkpoints, grouped by location,
 * family, item, or location with one of the other two. OccupancyMainSql builds the statement, and
 * ReadOccupancy streams its rows into a sink, adding group subtotals and grand totals on the way
 * and looking up names where the statement brings none. The rows handed on are views into the
 * reader's current row and local strings, so a sink has to copy what it keeps. OccupancyExistsSql
 * shares the conditions of the main statement, so both select from the same rows.
 */
#include "inventory/WarehouseOccupancy.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockParameters.h"

#include <QHash>

namespace {
// This order is the index order of each array of seven sums: 0 is "180" and 6 is "0". The texts
// are also spliced into the view's column names and the result's aliases, so they must match the
// view's columns.
const char* const kCheckpoints[] = {"180", "150", "120", "90", "60", "30", "0"};

// The name comes without its table. Conditions adds ENGAITCD itself, but OccupancyMainSql uses it
// bare, so it must be unique among the four joined tables. Any value other than Volume and Area
// falls to the last column.
QString MeasureColumn(int measure)
{
    switch (measure) {
    case OccupancyMeasure::Volume: return QStringLiteral("AITCD_VOLUME");
    case OccupancyMeasure::Area: return QStringLiteral("AITCD_AREA");
    default: return QStringLiteral("AITCD_PESO");
    }
}

// Needs all four tables in the FROM list and brings its own WHERE. The joins are inner ones, so
// stock at a location without a row in GRLALOCA drops out. The last test leaves out items whose
// measure is zero or null, which would otherwise give rows with nothing to add.
QString Conditions(const QString& company, const QString& unit, const OccupancyFilters& f)
{
    return QStringLiteral(" WHERE VIEWQXLOCITEM.EMPRESA = ") + ReadLiteral(company) +
           QStringLiteral(" AND VIEWQXLOCITEM.UNIDADE = ") + ReadLiteral(unit) +
           RangeCondition(QStringLiteral("VIEWQXLOCITEM.LOCALIZACAO"), f.location) +
           QStringLiteral(" AND VIEWQXLOCITEM.EMPRESA = GRLALOCA.ALOCA_EMPRESA"
                          " AND VIEWQXLOCITEM.UNIDADE = GRLALOCA.ALOCA_UNIDADE"
                          " AND VIEWQXLOCITEM.LOCALIZACAO = GRLALOCA.ALOCA_LOCALIZACAO") +
           RangeCondition(QStringLiteral("GRLALOCA.ALOCA_DESC_STATUS"), f.group) +
           QStringLiteral(" AND VIEWQXLOCITEM.COD_ITEM = ENGAITCD.AITCD_COD_ITEM") +
           RangeCondition(QStringLiteral("ENGAITCD.AITCD_COMMC_CODE"), f.family) +
           QStringLiteral(" AND ENGAITDT.AITDT_EMPRESA = VIEWQXLOCITEM.EMPRESA"
                          " AND ENGAITDT.AITDT_UNIDADE = VIEWQXLOCITEM.UNIDADE"
                          " AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM") +
           RangeCondition(QStringLiteral("ENGAITDT.AITDT_PROCEDENCIA"), f.origin) +
           QStringLiteral(" AND ENGAITCD.") + MeasureColumn(f.measure) + QStringLiteral(" <> 0");
}

// Returns a view into the text passed in, not a copy, so that text must outlive the result.
QStringView RightTrimmed(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}
}  // namespace

QString OccupancyExistsSql(const QString& company, const QString& unit, const OccupancyFilters& f)
{
    return QStringLiteral("SELECT VIEWQXLOCITEM.LOCALIZACAO AS LOCALIZACAO FROM VIEWQXLOCITEM, GRLALOCA, ENGAITDT, "
                          "ENGAITCD") +
           Conditions(company, unit, f) +
           QStringLiteral(" GROUP BY VIEWQXLOCITEM.LOCALIZACAO ORDER BY VIEWQXLOCITEM.LOCALIZACAO");
}

// Only the location range applies here, not the group, family or origin, so this may name
// locations that the main statement does not return.
QString OccupancyLocationNamesSql(const QString& company, const QString& unit, const OccupancyFilters& f)
{
    return QStringLiteral("SELECT ALOCA_LOCALIZACAO, ALOCA_DESCRICAO FROM GRLALOCA WHERE ALOCA_EMPRESA = ") +
           ReadLiteral(company) + QStringLiteral(" AND ALOCA_UNIDADE = ") + ReadLiteral(unit) +
           RangeCondition(QStringLiteral("ALOCA_LOCALIZACAO"), f.location);
}

QHash<QString, QString> ReadOccupancyLocationNames(DbConnection& db, const QString& company, const QString& unit,
                                                   const OccupancyFilters& f)
{
    QHash<QString, QString> names;
    for (DbReader r = db.read(OccupancyLocationNamesSql(company, unit, f)); !r.eof(); r.moveNext()) {
        // The key is trimmed, so a look-up in this hash must trim its code too, whereas
        // ReadOccupancy hands codes on as read. A null description gets no entry, and the name
        // itself keeps its trailing blanks.
        if (!r.isNull(1))
            names.insert(RightTrimmed(r.textView(0)).toString(), r.text(1));
    }
    return names;
}

QString OccupancyMainSql(const QString& company, const QString& unit, const OccupancyFilters& f)
{
    // `heads` and `groups` are both indexed by the summary, so their entries must stay in the
    // order of its values, and the value must lie between 0 and 4.
    static const QString heads[] = {
        QStringLiteral("SELECT VIEWQXLOCITEM.LOCALIZACAO AS xParam, "),
        QStringLiteral("SELECT ENGAITCD.AITCD_COMMC_CODE AS xParam, "),
        QStringLiteral("SELECT VIEWQXLOCITEM.COD_ITEM AS xParam, ENGAITCD.AITCD_DESCRICAO AS xDesc, "),
        QStringLiteral("SELECT VIEWQXLOCITEM.LOCALIZACAO AS xParam, ENGAITCD.AITCD_COMMC_CODE AS xParam1, "),
        QStringLiteral("SELECT VIEWQXLOCITEM.LOCALIZACAO AS xParam, VIEWQXLOCITEM.COD_ITEM AS xParam1, "
                       "ENGAITCD.AITCD_DESCRICAO AS xDesc, "),
    };
    // In the last two, ordering by location first keeps the rows of a location together;
    // ReadOccupancy closes a group at each change of location and would otherwise split it.
    static const QString groups[] = {
        QStringLiteral(" GROUP BY VIEWQXLOCITEM.LOCALIZACAO ORDER BY 1"),
        QStringLiteral(" GROUP BY ENGAITCD.AITCD_COMMC_CODE ORDER BY 1"),
        QStringLiteral(" GROUP BY VIEWQXLOCITEM.COD_ITEM, ENGAITCD.AITCD_DESCRICAO ORDER BY 1"),
        QStringLiteral(" GROUP BY VIEWQXLOCITEM.LOCALIZACAO, ENGAITCD.AITCD_COMMC_CODE ORDER BY 1,2"),
        QStringLiteral(" GROUP BY VIEWQXLOCITEM.LOCALIZACAO, VIEWQXLOCITEM.COD_ITEM, ENGAITCD.AITCD_DESCRICAO "
                       "ORDER BY 1,2"),
    };
    const QString measure = MeasureColumn(f.measure);
    QString sums;
    // The first pass with Volume gives "SUM(VIEWQXLOCITEM.MOVIMENTO180D * AITCD_VOLUME) AS
    // QUANTIDADE180, ". The seventh ends in a blank instead of a comma, because FROM follows.
    for (int i = 0; i < 7; ++i) {
        const QString n = QString::fromLatin1(kCheckpoints[i]);
        sums += QStringLiteral("SUM(VIEWQXLOCITEM.MOVIMENTO") + n + QStringLiteral("D * ") + measure +
                QStringLiteral(") AS QUANTIDADE") + n + (i < 6 ? QStringLiteral(", ") : QStringLiteral(" "));
    }
    return heads[f.summary] + sums + QStringLiteral("FROM VIEWQXLOCITEM, GRLALOCA, ENGAITDT, ENGAITCD") +
           Conditions(company, unit, f) + groups[f.summary];
}

// Runs from six months back to the current month, so title i stands over checkpoint i. The year
// comes from the shifted date: in June the first title is December of the year before. addMonths
// shortens a day the month lacks, so 31 March less one month is still February.
QStringList OccupancyMonthTitles(const QDate& today)
{
    QStringList titles;
    for (int k = 6; k >= 0; --k) {
        const QDate month = today.addMonths(-k);
        titles << MonthNamePt(month) + u'/' + QString::number(month.year());
    }
    return titles;
}

QString OccupancyQuantity(const Decimal& value) { return FormatNumber(value, kQuantityPattern); }

// Removes the thousands dots and leaves the decimal comma: "1.234,500" becomes "1234,500".
QString OccupancyQuantityKey(const QString& shown) { return QString(shown).remove(u'.'); }

void AppendOccupancyQuantity(QString& out, const Decimal& value) { AppendFormattedNumber(out, value, kQuantityPattern); }

void AppendOccupancyQuantityKey(QString& out, const Decimal& value)
{
    // The shown pattern without its thousands separators.
    static const QString kKeyPattern = QStringLiteral("########0.000");
    AppendFormattedNumber(out, value, kKeyPattern);
}

void AddOccupancyKeys(OccupancySums& totals, const std::array<QString, 7>& keys)
{
    // Adds to what `totals` already holds. The comma becomes a dot for the parser, so "1234,500"
    // counts as 1234.5; the keys must come without thousands dots, since "1.234,500" would turn
    // into "1.234.500". A text that cannot be read counts as 0.
    for (size_t i = 0; i < totals.size(); ++i)
        totals[i] += Decimal::fromCText(QString(keys[i]).replace(u',', u'.')).value_or(Decimal(0));
}

bool ReadOccupancy(DbConnection& db, const QString& company, const QString& unit, const OccupancyFilters& filters,
                   const OccupancyNames& names, const std::function<void(const OccupancyRow&)>& sink,
                   OccupancySums& totals)
{
    // Cleared before the read, so the totals are zero also when no row comes back.
    totals.fill(Decimal(0));
    QHash<QString, QString> locationNames, familyNames;
    const auto cached = [](QHash<QString, QString>& cache, const std::function<QString(const QString&)>& lookup,
                           const QString& code) {
        // Each code is looked up once per run, and an empty name is remembered as well. The name
        // is returned by value, so later inserts into the cache cannot affect it.
        auto it = cache.constFind(code);
        if (it == cache.constEnd())
            it = cache.insert(code, lookup(code));
        return *it;
    };
    DbReader r = db.read(OccupancyMainSql(company, unit, filters));
    if (r.eof())
        return false;
    const int key = r.col(u"xParam");
    // Only some summaries select these two columns; a negative index means the column is absent,
    // and the tests below go by that.
    const int key2 = r.fieldIndex(u"xParam1");
    const int description = r.fieldIndex(u"xDesc");
    int sums[7];
    for (int i = 0; i < 7; ++i)
        sums[i] = r.col(QStringLiteral("QUANTIDADE") + QString::fromLatin1(kCheckpoints[i]));
    const bool grouped = IsGroupedSummary(filters.summary);
    OccupancyRow subtotal;
    subtotal.kind = OccupancyRow::Kind::Subtotal;
    subtotal.sums.fill(Decimal(0));
    QString groupLocation;  // as read
    QString groupName;
    // Sends the subtotal of the location held in groupLocation and clears the sums for the next
    // one. groupName is declared outside because the subtotal's description is a view into it and
    // must still be valid in `sink`.
    const auto closeGroup = [&] {
        subtotal.key = RightTrimmed(groupLocation);
        groupName = cached(locationNames, names.location, groupLocation);
        subtotal.description = RightTrimmed(groupName);
        sink(subtotal);
        subtotal.sums.fill(Decimal(0));
    };
    QString name;  // a looked-up description, held while its row is handed on
    for (bool first = true; !r.eof(); first = false) {
        const QStringView location = r.textView(key);
        // Locations A, A, B give two rows, the subtotal of A, a separator, a row and the subtotal
        // of B. `first` keeps the opening row from closing a group that was never begun.
        if (grouped && !first && location != groupLocation) {
            closeGroup();
            sink(OccupancyRow{OccupancyRow::Kind::Separator, {}, {}, {}, {}});
        }
        // Changed only after closeGroup has used the old location, and copied because it must
        // outlast the current row.
        if (grouped && (first || location != groupLocation))
            groupLocation = location.toString();
        // The lookups may read the database: the row's own texts are taken after them.
        switch (filters.summary) {
        case OccupancySummary::Location:
            name = cached(locationNames, names.location, location.toString());
            break;
        case OccupancySummary::Family: name = cached(familyNames, names.family, location.toString()); break;
        case OccupancySummary::LocationFamily:
            name = cached(familyNames, names.family, r.textView(key2).toString());
            break;
        // The item summaries bring the description in xDesc and need no look-up.
        default: break;
        }
        OccupancyRow row;
        row.key = RightTrimmed(r.textView(key));
        if (key2 >= 0)
            row.key2 = RightTrimmed(r.textView(key2));
        row.description = RightTrimmed(description >= 0 ? r.textView(description) : QStringView(name));
        for (int i = 0; i < 7; ++i)
            row.sums[size_t(i)] = QuantityAt(r, sums[i]);
        sink(row);
        // The totals add the detail rows, not the subtotals, so grouped summaries are not counted
        // twice.
        for (size_t i = 0; i < 7; ++i) {
            subtotal.sums[i] += row.sums[i];
            totals[i] += row.sums[i];
        }
        // Must stay after the sink and the sums, because the row's texts belong to the reader's
        // current row.
        r.moveNext();
    }
    // No change of location follows the last group, so it is closed here, without a separator.
    if (grouped)
        closeGroup();
    return true;
}

namespace {
// Ends with the ORDER BY, so nothing can be added after it. The position refers to the chooser's
// first column, the code.
QString locationScope(const QString& company, const QString& unit)
{
    return QStringLiteral(" WHERE GRLALOCA.ALOCA_EMPRESA = ") + SqlQuoted(company) +
           QStringLiteral("   AND  GRLALOCA.ALOCA_UNIDADE = ") + SqlQuoted(unit) + QStringLiteral("  ORDER BY 1 ");
}
}  // namespace

QString LocationChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral(" SELECT ALOCA_LOCALIZACAO AS CODIGO, ALOCA_DESCRICAO AS NOME FROM GRLALOCA ") +
           locationScope(company, unit);
}

QString LocationGroupChooserSql(const QString& company, const QString& unit)
{
    // The constant blank fills the name column, giving the same two columns as the location
    // chooser, and does not disturb DISTINCT: each group comes back once, however many locations
    // share it.
    return QStringLiteral(" SELECT DISTINCT ALOCA_DESC_STATUS AS CODIGO, ' ' AS NOME FROM GRLALOCA") +
           locationScope(company, unit);
}
