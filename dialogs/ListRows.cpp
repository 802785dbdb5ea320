/*
 * Runs the lookups' statements and hands their records to the caller one row at a time. Each
 * reader pairs a statement with a function that fills a row struct from the current record, and a
 * walker from RowWalk calls that function and then the caller's callback. Columns are found by
 * position where the statement is fixed in its order, and otherwise by name through NamedColumns.
 * The filling functions replace every field they handle, so nothing of the previous record shows
 * through in a reused row.
 */
#include "dialogs/ListRows.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "dialogs/ApplicationSearch.h"
#include "dialogs/ItemSearch.h"
#include "dialogs/PartnerSearch.h"
#include "platform/RowWalk.h"

#include <array>

namespace {
// The text written over the one the row held: no allocation once the row's string is
// as long.
void SetText(QString& to, QStringView from) { OverwriteText(to, from); }

// The columns of a result the caller's statement names, found at its first record.
template <size_t N>
class NamedColumns {
public:
    explicit NamedColumns(const std::array<const char16_t*, N>& names) : names_(names) {}
    // Takes the index in the names list and gives the column in the result. Before find has run
    // each entry is 0, which would read the first column.
    int operator[](size_t i) const { return at_[i]; }
    // Must come first in each reading function. The names are looked up for the first record only,
    // so one object serves one result; a second statement needs its own.
    void find(const DbReader& r)
    {
        if (found_)
            return;
        for (size_t i = 0; i < N; ++i)
            at_[i] = r.col(names_[i]);
        found_ = true;
    }

private:
    std::array<const char16_t*, N> names_;
    std::array<int, N> at_{};
    bool found_ = false;
};
}  // namespace

bool ReadPartners(DbConnection& db, const PartnerSearch& search, const QString& decimalSeparator,
                  const std::function<void()>& opened, const std::function<void(const PartnerRow&)>& row)
{
    const auto read = [&decimalSeparator](const DbReader& r, PartnerRow& p) {
        // The order here is the order of result columns 0 to 8 in the partner statement, and the
        // two must change together.
        QString* const asRead[] = {&p.type,   &p.code,  &p.shortName, &p.name, &p.status,
                                   &p.contact, &p.phone, &p.mobile,    &p.fax};
        for (int c = 0; c < 9; ++c)
            SetText(*asRead[c], r.textView(c));
        // Both documents are needed twice, formatted for display and as a sort key. The keys are
        // made from the stored text, not from the formatted one.
        const QString cnpj = r.text(9);
        const QString cpf = r.text(10);
        p.cnpj = FormatCnpj(cnpj);
        p.cpf = FormatCpfPlain(cpf);
        p.cnpjKey = PartnerSortKey(cnpj, 10, decimalSeparator);
        p.cpfKey = PartnerSortKey(cpf, 9, decimalSeparator);
    };
    return WalkRows<PartnerRow>(db, PartnerSearchSql(search), read, row, opened);
}

bool ReadItems(DbConnection& db, const ItemSearch& search, const QString& company, const QString& unit,
               const std::function<void()>& opened, const std::function<void(const ItemRow&)>& row)
{
    const auto read = [](const DbReader& r, ItemRow& i) {
        // Same order as the SELECT list of ItemSearchSql: code, description, commodity,
        // procedencia, unit of measure, status.
        QString* const texts[] = {&i.code, &i.description, &i.commodity, &i.procedencia, &i.unitOfMeasure, &i.status};
        for (int c = 0; c < 6; ++c)
            SetText(*texts[c], r.textView(c));
    };
    return WalkRows<ItemRow>(db, ItemSearchSql(search, company, unit), read, row, opened);
}

bool ReadApplications(DbConnection& db, const ApplicationSearch& search, const QString& company,
                      const QString& unit, const std::function<void()>& opened,
                      const std::function<void(const ApplicationRow&)>& row)
{
    // These index the names list below, not the result's columns, so both must keep the same
    // order. Registered to Closed must stay together, because the date loop counts on from
    // Registered. Count sizes the list: an enumerator without its name would leave a null pointer
    // there.
    enum { Code, Description, Centre, Registered, Started, Updated, Closed, ClosedBy, Status, PartnerType,
           PartnerCode, PartnerName, Entries, Exits, Count };
    // The names are the aliases of ApplicationSearchSql. It also selects ABREVIADA and ENCERRADA,
    // which no row takes, so positions in the result differ from these indexes.
    NamedColumns<Count> at({u"CODIGO", u"DESCRICAO", u"CENTRO", u"DATA_CAD", u"DATA_INI", u"DATA_ATU", u"DATA_ENC",
                            u"MATR_ENC", u"STATUS", u"TIPO_EMPR", u"COD_EMPR", u"RAZAO_SOCIAL", u"PERMITE_ENT",
                            u"PERMITE_SAI"});
    const auto read = [&at](const DbReader& r, ApplicationRow& a) {
        at.find(r);
        const auto cell = [&](int c) { return r.textView(at[size_t(c)]); };
        SetText(a.code, cell(Code));
        SetText(a.description, cell(Description).trimmed());
        SetText(a.costCentre, cell(Centre).trimmed());
        // Each date is kept twice, as stored and as shown; the stored year-month-day text sorts in
        // date order, which the shown one would not.
        for (int d = 0; d < ApplicationRow::DateCount; ++d) {
            const QStringView stored = cell(Registered + d);
            SetText(a.storedDates[d], stored);
            // The formatter appends, so the last record's date must go first. resize(0) empties
            // the string but keeps its memory, where clear would release it.
            a.dates[d].resize(0);
            AppendApplicationDateText(a.dates[d], stored);
        }
        SetText(a.closedBy, cell(ClosedBy).trimmed());
        // Status, type and code are kept as stored, padding included, unlike the trimmed
        // descriptions and names.
        SetText(a.status, cell(Status));
        SetText(a.partnerType, cell(PartnerType));
        SetText(a.partnerCode, cell(PartnerCode));
        SetText(a.partnerName, cell(PartnerName).trimmed());
        SetText(a.entries, cell(Entries));
        SetText(a.exits, cell(Exits));
    };
    return WalkRows<ApplicationRow>(db, ApplicationSearchSql(search, company, unit), read, row, opened);
}

// The caller's statement must name its columns Codigo and Nome.
bool ReadCodeChoices(DbConnection& db, const QString& sql, const std::function<void(const CodeChoiceRow&)>& row)
{
    NamedColumns<2> at({u"Codigo", u"Nome"});
    // The texts in place: a chooser shows each once, copied straight into its grid.
    const auto read = [&at](const DbReader& r, CodeChoiceRow& choice) {
        at.find(r);
        // A view of the record's text, not a copy: the callback must copy what it wants to keep
        // before it returns.
        choice.code = r.textView(at[0]);
        // A NULL name shows as one blank, and noName tells it from a blank that was stored.
        choice.noName = r.isNull(at[1]);
        choice.name = choice.noName ? QStringView(u" ") : r.textView(at[1]);
    };
    return WalkShortRows<CodeChoiceRow>(db, sql, read, row);
}

// The order goes by the first two columns of the caller's SELECT, whatever they are, and the
// statement must not already end in an ORDER BY.
QString ItemLogOrderedSql(const QString& sql) { return sql + QStringLiteral(" ORDER BY 1 DESC, 2 DESC "); }

bool ReadItemLog(DbConnection& db, const QString& sql, const std::function<void(const ItemLogRow&)>& row)
{
    NamedColumns<4> at({u"ALOGI_DATA", u"ALOGI_HORA", u"ALOGI_OPERACAO", u"ALOGI_MATRICULA"});
    const auto read = [&at](const DbReader& r, ItemLogRow& line) {
        at.find(r);
        const QStringView date = r.textView(at[0]);
        const QStringView time = r.textView(at[1]);
        SetText(line.date, date);
        SetText(line.time, time);
        line.dateShown.resize(0);
        // "20240315" becomes "15/03/2024". A blank date is not special here: eight blanks come out
        // as blanks around the two slashes.
        line.dateShown.append(date.mid(6, 2)).append(u'/').append(date.mid(4, 2)).append(u'/').append(date.left(4));
        line.timeShown.resize(0);
        // "143005" becomes "14:30:05".
        line.timeShown.append(time.left(2)).append(u':').append(time.mid(2, 2)).append(u':').append(time.mid(4, 2));
        SetText(line.operation, WithoutTrailingBlanksView(r.textView(at[2])));
        SetText(line.user, WithoutTrailingBlanksView(r.textView(at[3])));
    };
    return WalkShortRows<ItemLogRow>(db, ItemLogOrderedSql(sql), read, row);
}

bool ReadLotMovements(DbConnection& db, const QString& sql, const QString& decimalSeparator,
                      const std::function<void(const LotMovementRow&)>& row)
{
    // The patterns differ only in grouping: 1234.5 is shown with a thousands mark, and its key has
    // none. Being static, they are built once for all calls.
    static const QString kShownPattern = QStringLiteral("###,###,##0.000");
    static const QString kKeyPattern = QStringLiteral("########0.000");
    NamedColumns<5> at({u"DATAMOV", u"DATAMOVO", u"Documento", u"NUMERO", u"QTDE"});
    const auto read = [&at, &decimalSeparator](const DbReader& r, LotMovementRow& m) {
        at.find(r);
        // These four are views into the current record, good only during the callback; the
        // quantity and its two texts belong to the row.
        m.moment = r.textView(at[0]);
        m.momentKey = r.textView(at[1]);
        m.document = r.textView(at[2]);
        m.number = r.textView(at[3]);
        // Read once with the database's separator, so the shown text and the key come from the
        // same number.
        m.quantity = DecimalOfDbText(r.textView(at[4]), decimalSeparator);
        m.quantityShown.resize(0);
        AppendFormattedNumber(m.quantityShown, m.quantity, kShownPattern);
        m.quantityKey.resize(0);
        AppendFormattedNumber(m.quantityKey, m.quantity, kKeyPattern);
    };
    return WalkShortRows<LotMovementRow>(db, sql, read, row);
}

// Reads column 0 of the first record. The text starts empty and the outcome of the read is not
// passed on, so an empty result can mean an empty column or no record.
QString ReadFirstText(DbConnection& db, const QString& sql)
{
    QString text;
    ReadFirstRow(db, sql, [](const DbReader& r, QString& to) { to = r.text(0); }, text);
    return text;
}
