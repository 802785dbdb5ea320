/*
 * Builds the statements behind a report of carriers' freight and expenses, and turns their results
 * into rows for a callback. ReadCarrierExpenses drives it: it reads one statement into a map of
 * document count and freight per group, then walks a second statement with one row per group and
 * expense type, and joins the two through the text key AppendKey makes. Both statements take their
 * conditions from the same function, so the filters and the user's permission apply alike to each.
 * GroupColumns fixes what a group is, and its column order has to agree between the SQL and the
 * key. The remaining functions check a typed carrier, name the columns and supply the statements
 * for choosing filter values.
 */
#include "freight/CarrierExpenses.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "freight/FreightExpenseQueries.h"
#include "platform/DbSession.h"
#include "platform/RowWalk.h"

#include <vector>

const QString kCarrierBlank = QStringLiteral("Favor informar o CNPJ Base, não pode estar em branco.");
const QString kCarrierWithoutCte = QStringLiteral("Transportadora não possui registros de CT-e. Verifique e corrija");

namespace {
const QString kMoney = QStringLiteral("##,###,##0.00");
const QString kCount = QStringLiteral("##,###,##0");
// Conditions is built for either view, so both must have each column it names. The statements also
// spell the view names out in their FROM clauses, so a rename has to be made there too.
const QString kView = QStringLiteral("VIEWQXDESPTRANSP");
const QString kDetail = QStringLiteral("VIEWQXDESPTRANSPDET");

// Both ends are inclusive and both are written even when a bound is empty. Only the issue dates in
// Conditions can be left out, so the caller has to fill the other ranges.
QString Range(const QString& column, const QString& from, const QString& to)
{
    return QStringLiteral(" AND  ") + column + QStringLiteral(" >= ") + SqlQuoted(from) + QStringLiteral(" AND  ") +
           column + QStringLiteral(" <= ") + SqlQuoted(to) + u' ';
}

// A prefix search: the typed digits follow a fixed leading 0, so 12345678 becomes LIKE
// '012345678%'. A blank carrier gives '0%', which keeps all codes that begin with 0.
QString CarrierLike(const QString& view, const QString& carrier)
{
    return QStringLiteral(" AND  ") + view + QStringLiteral(".TRANSPORTADORA  LIKE ") +
           SqlQuoted(u'0' + QuotesToSpaces(carrier.trimmed()) + u'%');
}

// The group's columns of a summary, after company and unit.
QStringList GroupColumns(CarrierSummary summary)
{
    // The order matters: CarrierGroupTotalsSql selects these columns in this order right after
    // company and unit, and ReadCarrierGroupTotals picks them up by position.
    switch (summary) {
    case CarrierSummary::Note: return {QStringLiteral("NUM_NRM")};
    case CarrierSummary::State: return {QStringLiteral("UF")};
    case CarrierSummary::StateCity: return {QStringLiteral("UF"), QStringLiteral("CIDADE")};
    case CarrierSummary::TransportCondition: return {QStringLiteral("COND_TRANSP")};
    }
    return {};
}

// Every condition of a fill on `view`, the permission included.
QString Conditions(const QString& view, const CarrierExpenseFilters& f, const QString& user, const QString& dialect)
{
    const QString v = view + u'.';
    // The company range is written out rather than made by Range because the first condition
    // follows WHERE and cannot begin with AND.
    QString sql = QStringLiteral("WHERE ") + v + QStringLiteral("EMPRESA >= ") + SqlQuoted(f.companyFrom) +
                  QStringLiteral(" AND  ") + v + QStringLiteral("EMPRESA <= ") + SqlQuoted(f.companyTo) + u' ';
    sql += Range(v + QStringLiteral("UNIDADE"), f.unitFrom, f.unitTo);
    sql += Range(v + QStringLiteral("NUM_NRM"), f.noteFrom, f.noteTo);
    sql += CarrierLike(view, f.carrier);
    // An empty date leaves its side of the period open, and each side is tested on its own. The
    // flag is false for the lower bound and true for the upper one.
    if (!f.issueFrom.isEmpty())
        sql += DocumentDateBound(v + QStringLiteral("EMISSAO_CTE"), f.issueFrom, false, dialect);
    if (!f.issueTo.isEmpty())
        sql += DocumentDateBound(v + QStringLiteral("EMISSAO_CTE"), f.issueTo, true, dialect);
    sql += Range(v + QStringLiteral("UF"), f.stateFrom, f.stateTo);
    sql += Range(v + QStringLiteral("CIDADE"), f.cityFrom, f.cityTo);
    sql += Range(v + QStringLiteral("COND_TRANSP"), f.conditionFrom, f.conditionTo);
    // Keeps only companies for which the user has a row in PERMISSAQX, so a statement using these
    // conditions must list that table in its FROM. The join counts on one row per user and
    // company: a second one would double the sums.
    sql += QStringLiteral(" AND  ") + v + QStringLiteral("EMPRESA = PERMISSAQX.CODIGOEMP ") +
           QStringLiteral(" AND  PERMISSAQX.MATRICULA = ") + SqlQuoted(user) + u' ';
    return sql;
}

// Drops blanks at the end only; leading blanks stay, and a text of blanks gives an empty view. The
// result points into the text passed in and is valid only as long as that text is.
QStringView Trimmed(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

// The key of a group: company, unit and the summary's columns, right-trimmed, as the
// database compares them. Rebuilt in its own room: clear() would give the room back
// every row.
void AppendKey(QString& key, const DbReader& r, const std::vector<int>& columns)
{
    // Each part is closed by a separator, so the values 1 and 12 do not make the same key as 11
    // and 2. It also means a finished key is never empty, which ReadCarrierExpenses relies on to
    // recognise the first group.
    key.resize(0);
    for (int c : columns)
        key.append(Trimmed(r.textView(c))).append(u'\x1f');
}
}  // namespace

// Accepts plain 0 to 9 only, after trimming; digits of other scripts are refused, and so is an
// empty text. The length is not checked.
bool IsCarrierDigits(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Uses the same leading 0 and prefix match as CarrierLike. Several carriers can match a short
// prefix; the order by code and name decides which one ReadCteCarrierName takes.
QString CarrierCheckSql(const QString& carrierDigits, const QString& user)
{
    return QStringLiteral("SELECT InfoDadosNRMCTE.CNPJTRANSP AS CODIGO, InfoDadosNRMCTE.NOMETRANSP AS NOME "
                          "FROM InfoDadosNRMCTE, PERMISSAQX WHERE InfoDadosNRMCTE.CNPJTRANSP LIKE ") +
           SqlQuoted(u'0' + QuotesToSpaces(carrierDigits.trimmed()) + u'%') +
           QStringLiteral(" AND  InfoDadosNRMCTE.EMPRESA = PERMISSAQX.CODIGOEMP "
                          " AND  PERMISSAQX.MATRICULA  = ") +
           SqlQuoted(user) + QStringLiteral(" ORDER BY 1, 2 ");
}

// No value means that no row was read, while a carrier with a blank name gives an empty text, so
// test the optional and not the name.
std::optional<QString> ReadCteCarrierName(DbConnection& db, const QString& carrierDigits, const QString& user)
{
    QString name;
    if (!ReadFirstRow(db, CarrierCheckSql(carrierDigits, user),
                      [](const DbReader& r, QString& to) { to = r.text(u"NOME"); }, name))
        return std::nullopt;
    return name;
}

// Returns one row per group and expense type. The leading ORDER BY columns keep a group's rows
// together, which ReadCarrierExpenses needs because it starts a new group whenever the key differs
// from the previous row's.
QString CarrierExpensesSql(const CarrierExpenseFilters& f, CarrierSummary summary, const QString& user,
                           const QString& dialect)
{
    // The tests below need the enum numbered Note 0, State 1, StateCity 2 and TransportCondition
    // 3. Renumbering it would select the wrong columns without any compile error.
    const int mode = int(summary);
    QStringList columns = {QStringLiteral("EMPRESA"), QStringLiteral("UNIDADE")};
    if (mode == 0)
        columns << QStringLiteral("NUM_NRM") << QStringLiteral("TIPO_FORNECEDOR") << QStringLiteral("FORNECEDOR")
                << QStringLiteral("NOME_FORNECEDOR");
    if (mode <= 2)
        columns << QStringLiteral("UF");
    if (mode == 0 || mode == 2)
        columns << QStringLiteral("CIDADE");
    if (mode == 0)
        columns << QStringLiteral("BAIRRO");
    if (mode == 0 || mode == 3)
        columns << QStringLiteral("COND_TRANSP");
    QString select;
    QString group;
    // The same list goes into SELECT and GROUP BY, since a column that is not aggregated has to be
    // grouped. The trailing commas lead on to the count and to TIPO_DESPESA.
    for (const QString& c : columns) {
        select += kView + u'.' + c + QStringLiteral(", ");
        group += kView + u'.' + c + QStringLiteral(", ");
    }
    // The document count and freight shown come from CarrierGroupTotalsSql; here the
    // freight only orders the groups, and NUMCTE keeps the columns where the ORDER BY
    // expects them. It is counted: the document number is a text, which a server will
    // not sum (and which holds letters for many carriers).
    QString sql = QStringLiteral("SELECT ") + select +
                  QStringLiteral(" COUNT(VIEWQXDESPTRANSP.NUMCTE)    as NUMCTE, "
                                 " SUM(VIEWQXDESPTRANSP.VALOR_FRETE)       AS VALOR_FRETE, "
                                 " VIEWQXDESPTRANSP.TIPO_DESPESA, "
                                 " sum(VIEWQXDESPTRANSP.VALOR_DESPESA)     AS VALOR_DESPESA "
                                 " FROM VIEWQXDESPTRANSP, PERMISSAQX ");
    sql += Conditions(kView, f, user, dialect);
    sql += QStringLiteral(" GROUP BY ") + group + kView + QStringLiteral(".TIPO_DESPESA ");
    // Expense types of equal freight by name, so that the order does not change from
    // one run to the next.
    switch (summary) {
    // The positions follow the column list above. Note has ten columns, so the count is 11, the
    // freight 12 and the expense type 13; State has three, which makes them 4, 5 and 6. Adding a
    // column means shifting these numbers.
    case CarrierSummary::Note: sql += QStringLiteral(" ORDER BY 1,2,3,12 DESC,13 "); break;
    case CarrierSummary::State:
    case CarrierSummary::TransportCondition: sql += QStringLiteral(" ORDER BY 1,2,3,5 DESC,6 "); break;
    case CarrierSummary::StateCity: sql += QStringLiteral(" ORDER BY 1,2,3,4,6 DESC,7 "); break;
    }
    return sql;
}

// Returns one row per document within a group, a document being a carrier together with its
// NUMCTE, so equal numbers of two carriers stay apart. A document with three detail rows comes
// back once, with its freight summed. No order is needed because the rows go into a map.
QString CarrierGroupTotalsSql(const CarrierExpenseFilters& f, CarrierSummary summary, const QString& user,
                              const QString& dialect)
{
    QString keys = kDetail + QStringLiteral(".EMPRESA, ") + kDetail + QStringLiteral(".UNIDADE, ");
    for (const QString& c : GroupColumns(summary))
        keys += kDetail + u'.' + c + QStringLiteral(", ");
    keys += kDetail + QStringLiteral(".TRANSPORTADORA, ") + kDetail + QStringLiteral(".NUMCTE");
    return QStringLiteral("SELECT ") + keys + QStringLiteral(", SUM(") + kDetail +
           QStringLiteral(".VALOR_FRETE) AS TOTAL_FRETE FROM VIEWQXDESPTRANSPDET, PERMISSAQX ") +
           Conditions(kDetail, f, user, dialect) + QStringLiteral(" GROUP BY ") + keys;
}

namespace {
// The rows of CarrierGroupTotalsSql by their group's key.
CarrierGroupTotalsMap ReadCarrierGroupTotals(DbReader& r, CarrierSummary summary)
{
    CarrierGroupTotalsMap groups;
    std::vector<int> keyColumns;
    // The key columns come first in the statement: three for Note (company, unit, NUM_NRM), four
    // for StateCity. The carrier and document number after them must stay out of the key.
    const int keyCount = 2 + int(GroupColumns(summary).size());
    for (int c = 0; c < keyCount; ++c)
        keyColumns.push_back(c);
    const int freight = r.col(u"TOTAL_FRETE");
    QString key;
    for (; !r.eof(); r.moveNext()) {
        AppendKey(key, r, keyColumns);
        CarrierGroupTotals& g = groups[key];
        // Each row is one document, so counting rows counts documents.
        ++g.documents;
        g.freight += DecimalAt(r, freight).rounded(4);
    }
    return groups;
}
}  // namespace

// Columns without a title stay empty. In the Note summary that includes Second and Supplier, which
// ReadCarrierExpenses still fills.
std::array<QString, CarrierCol::Used> CarrierTitles(CarrierSummary summary)
{
    std::array<QString, CarrierCol::Used> t;
    t[CarrierCol::Company] = QStringLiteral("Emp");
    t[CarrierCol::Unit] = QStringLiteral("Unidade");
    switch (summary) {
    case CarrierSummary::Note:
        t[CarrierCol::Group] = QStringLiteral("Nº NRM");
        t[CarrierCol::SupplierName] = QStringLiteral("Fornecedor");
        t[CarrierCol::State] = QStringLiteral("UF");
        t[CarrierCol::City] = QStringLiteral("Municipio");
        t[CarrierCol::District] = QStringLiteral("Bairro");
        t[CarrierCol::Condition] = QStringLiteral("Cond. Transporte");
        break;
    case CarrierSummary::State: t[CarrierCol::Group] = QStringLiteral("UF"); break;
    case CarrierSummary::StateCity:
        t[CarrierCol::Group] = QStringLiteral("UF");
        t[CarrierCol::Second] = QStringLiteral("Municipio");
        break;
    case CarrierSummary::TransportCondition: t[CarrierCol::Group] = QStringLiteral("Cond. Transporte"); break;
    }
    t[CarrierCol::Documents] = QStringLiteral("N° de CT-e");
    t[CarrierCol::Freight] = QStringLiteral("Total Frete");
    return t;
}

// Expense rows reuse the last two columns of the group rows, with the type under the document
// count and its amount under the freight, so they need titles of their own.
std::array<QString, CarrierCol::Used> CarrierExpenseTitles()
{
    std::array<QString, CarrierCol::Used> t;
    t[CarrierCol::Documents] = QStringLiteral("Despesa");
    t[CarrierCol::Freight] = QStringLiteral("Valor Despesa");
    return t;
}

// For two groups with two and one expense types the callback gets Group, Expense, Expense, Blank,
// Group, Expense, Blank. With no rows it is not called and the result is false. The amounts are
// added to totals, which is not reset here. Cells are filled from the current row and from reused
// buffers, so the callback must copy whatever it keeps.
bool ReadCarrierExpenses(DbConnection& db, DbConnection& rowsSource, const CarrierExpenseFilters& filters,
                         CarrierSummary summary, const QString& user, const QString& dialect, CarrierTotals& totals,
                         const std::function<void(CarrierRowKind kind, const CarrierCells& cells)>& addRow)
{
    // Every group's documents and freight at once, merged by the group's key.
    CarrierGroupTotalsMap groups;
    {
        // The inner scope ends this reader before the second statement starts, so the two are not
        // open at the same time.
        DbReader totalRows = db.read(CarrierGroupTotalsSql(filters, summary, user, dialect));
        groups = ReadCarrierGroupTotals(totalRows, summary);
    }
    DbReader r = rowsSource.read(CarrierExpensesSql(filters, summary, user, dialect));
    const int company = r.col(u"EMPRESA");
    const int unit = r.col(u"UNIDADE");
    std::vector<int> keyColumns = {company, unit};
    // Here the columns are found by name, as this statement places them differently, but they are
    // added in the same order as in the map's keys. Another order would make the lookups miss.
    for (const QString& c : GroupColumns(summary))
        keyColumns.push_back(r.col(c));
    // Where each column of a group row comes from, by summary.
    std::array<int, CarrierCol::Used> source;
    // -1 marks a column the summary does not fill; its cell is left as created.
    source.fill(-1);
    source[CarrierCol::Company] = company;
    source[CarrierCol::Unit] = unit;
    switch (summary) {
    case CarrierSummary::Note:
        source[CarrierCol::Group] = r.col(u"NUM_NRM");
        // Second changes its meaning with the summary: the supplier type here, the city in
        // StateCity.
        source[CarrierCol::Second] = r.col(u"TIPO_FORNECEDOR");
        source[CarrierCol::Supplier] = r.col(u"FORNECEDOR");
        source[CarrierCol::SupplierName] = r.col(u"NOME_FORNECEDOR");
        source[CarrierCol::State] = r.col(u"UF");
        source[CarrierCol::City] = r.col(u"CIDADE");
        source[CarrierCol::District] = r.col(u"BAIRRO");
        source[CarrierCol::Condition] = r.col(u"COND_TRANSP");
        break;
    case CarrierSummary::State: source[CarrierCol::Group] = r.col(u"UF"); break;
    case CarrierSummary::StateCity:
        source[CarrierCol::Group] = r.col(u"UF");
        source[CarrierCol::Second] = r.col(u"CIDADE");
        break;
    case CarrierSummary::TransportCondition: source[CarrierCol::Group] = r.col(u"COND_TRANSP"); break;
    }
    const int type = r.col(u"TIPO_DESPESA");
    const int value = r.col(u"VALOR_DESPESA");

    bool any = false;
    QString key;
    QString groupKey;
    // Laid out in buffers that keep their room from row to row.
    QString count, freight, expense;
    const CarrierCells blank{};
    for (; !r.eof(); r.moveNext()) {
        any = true;
        AppendKey(key, r, keyColumns);
        if (key != groupKey) {
            // The blank row closes the previous group, so it is skipped before the first one; the
            // last group gets its own after the loop.
            if (!groupKey.isEmpty())
                addRow(CarrierRowKind::Blank, blank);
            // Copied, not shared: a shared buffer would make the next row's key take a
            // new one.
            OverwriteText(groupKey, key);
            // A key the first statement did not return gives a default entry, and the group row is
            // still shown.
            const CarrierGroupTotals g = groups.value(key);
            // Added once per group, not per expense row: a group of 2 documents with 3 expense
            // types adds 2, not 6. A document whose detail rows fall into two groups counts in
            // both, so the total can differ between summaries.
            totals.documents += g.documents;
            totals.freight += g.freight;
            count.resize(0);
            AppendFormattedNumber(count, Decimal(g.documents), kCount);
            freight.resize(0);
            AppendFormattedNumber(freight, g.freight, kMoney);
            CarrierCells cells;
            // Stops before Documents, because that column and Freight come from the map. The texts
            // are those of the group's first row, so in the Note summary supplier and address are
            // taken from there.
            for (int c = 0; c < CarrierCol::Documents; ++c) {
                if (source[size_t(c)] >= 0)
                    cells[size_t(c)] = r.textView(source[size_t(c)]);
            }
            cells[CarrierCol::Documents] = count;
            cells[CarrierCol::Freight] = freight;
            addRow(CarrierRowKind::Group, cells);
        }
        // The total adds the amount at four decimals; the money format affects only the text
        // shown.
        const Decimal amount = DecimalAt(r, value).rounded(4);
        totals.expense += amount;
        expense.resize(0);
        AppendFormattedNumber(expense, amount, kMoney);
        CarrierCells cells;
        // Right-aligned with the count column: without its trailing blanks, which would
        // push the name out of its cell.
        cells[CarrierCol::Documents] = Trimmed(r.textView(type));
        cells[CarrierCol::Freight] = expense;
        addRow(CarrierRowKind::Expense, cells);
    }
    if (any)
        addRow(CarrierRowKind::Blank, blank);
    return any;
}

QString CarrierChooserSql(const QString& user, const QString& dialect)
{
    // Despite its name, this flag only picks the function name: SUBSTRING for these two dialects,
    // SUBSTR for the others. Taking 14 characters from position 2 drops the leading 0 that
    // CarrierLike and CarrierCheckSql put back, so a chosen code can be used as the typed one.
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    return QStringLiteral("SELECT DISTINCT ") + (plus ? QStringLiteral("SUBSTRING") : QStringLiteral("SUBSTR")) +
           QStringLiteral("(InfoDadosNRMCTE.CNPJTRANSP,2,14) AS CODIGO, InfoDadosNRMCTE.NOMETRANSP AS NOME "
                          "FROM InfoDadosNRMCTE, PERMISSAQX WHERE InfoDadosNRMCTE.EMPRESA = PERMISSAQX.CODIGOEMP "
                          " AND  PERMISSAQX.MATRICULA  = ") +
           SqlQuoted(user) + QStringLiteral(" ORDER BY 2 ");
}

// Limits the notes to the company and unit ranges, both ends included, and to the user's
// companies, highest number first. There is no DISTINCT, so a note appears once for each row it
// has.
QString CarrierNoteChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                              const QString& unitTo, const QString& user)
{
    return QStringLiteral("SELECT InfoDadosNRMCTE.NUM_NRM AS CODIGO, InfoDadosNRMCTE.NOMETRANSP AS NOME "
                          "FROM InfoDadosNRMCTE, PERMISSAQX WHERE InfoDadosNRMCTE.EMPRESA >= ") +
           SqlQuoted(QuotesToSpaces(companyFrom)) + QStringLiteral(" AND  InfoDadosNRMCTE.EMPRESA <= ") +
           SqlQuoted(QuotesToSpaces(companyTo)) + QStringLiteral(" AND  InfoDadosNRMCTE.UNIDADE >= ") +
           SqlQuoted(QuotesToSpaces(unitFrom)) + QStringLiteral(" AND  InfoDadosNRMCTE.UNIDADE <= ") +
           SqlQuoted(QuotesToSpaces(unitTo)) +
           QStringLiteral(" AND  InfoDadosNRMCTE.EMPRESA = PERMISSAQX.CODIGOEMP  AND  PERMISSAQX.MATRICULA = ") +
           SqlQuoted(user) + QStringLiteral(" ORDER BY 1 DESC ");
}

// The constant blank NOME gives the result the same two columns as the other choosers. The states
// come from SUPAEMPR without a permission condition, so one without any freight can be offered.
QString CarrierStateChooserSql()
{
    return QStringLiteral("SELECT DISTINCT AEMPR_ESTADO AS CODIGO, ' ' AS NOME FROM SUPAEMPR ORDER BY 1");
}

// Built like the state chooser; the city is listed without its state, so equal names in two states
// appear as one.
QString CarrierCityChooserSql()
{
    return QStringLiteral("SELECT DISTINCT AEMPR_CIDADE AS CODIGO, ' ' AS NOME FROM SUPAEMPR ORDER BY 1");
}

// The description is returned as CODIGO and the code as NOME, the reverse of what the aliases
// suggest, and the list is ordered by description.
QString CarrierConditionChooserSql()
{
    return QStringLiteral("SELECT ACTOC_DESCRICAO AS CODIGO, ACTOC_CODIGO AS NOME FROM GRLACTOC ORDER BY 1");
}
