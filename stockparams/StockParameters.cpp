#include "stockparams/StockParameters.h"

#include "common/CodeLookups.h"
#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/Notice.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

const QString kQuantityPattern = QStringLiteral("##,###,##0.000");
const QString kLoadedReorderPattern = QStringLiteral("##0.000");
const QString kResidualPattern = QStringLiteral("#0.00");
const QString kDaysPattern = QStringLiteral("#,##0");

const QString kItemCodeBlank = QStringLiteral("Código de Item inválido, não pode estar em branco");
const QString kItemCodeNotRegistered = QStringLiteral("Código de Item não cadastrado, verifique e corrija");
const QString kPeriodicityInvalid = QStringLiteral("Código de Periodicidade inválido.");

namespace {
const QString kQuantityInvalid = QStringLiteral("Quantidade inválida, verifique e corrija");
const QString kMaximumBelowMinimum = QStringLiteral(
    "Quantidade informada no Estoque Máximo é menor que a informada no Estoque Mínimo, verifique e corrija");
const QString kReorderBelowMinimum = QStringLiteral("Quantidade informada para o ponto de ressuprimento é menor que a "
                                                    "informada no Estoque Mínimo, verifique e corrija");
const QString kReorderAboveMaximum = QStringLiteral("Quantidade informada para o ponto de ressuprimento é maior que a "
                                                    "informada no Estoque Máximo, verifique e corrija");
const QString kMaximumLotBelowEconomic = QStringLiteral(
    "Quantidade informada no Lote Máximo é menor que a informada no Lote Econômico, verifique e corrija");
const QString kMultipleOfEconomic = QStringLiteral("Quantidade informada no pedido múltiplo deverá ser multipla a "
                                                   "informada no Lote Econômico, verifique e corrija");
const QString kMultipleOfMaximum = QStringLiteral("Quantidade informada no pedido múltiplo deverá ser multipla a "
                                                  "informada no Lote Máximo, verifique e corrija");
const QString kResidualInvalid = QStringLiteral("Valor inválido, verifique e corrija");
const QString kDaysInvalid = QStringLiteral("Número de dias inválido, verifique e corrija");
const QString kPlannerBlank = QStringLiteral("Código de Planejador inválido. Não pode estar em branco.");
const QString kPlannerNotRegistered = QStringLiteral("Código do Planejador não cadastrado. Verifique e corrija");

// The number literal of a quantity holds 14 integer digits: a value that would need a
// fifteenth is refused by its check instead of reaching the literal.
const Decimal kQuantityLimit = Decimal(100000000000000LL);
const Decimal kResidualLimit = Decimal(100);
const Decimal kDaysLimit = Decimal(9999);

// A typed number as the checks read it, rounded to the decimals it is shown and
// stored with: the text must pass the workstation's numeric test, and its value is
// read as ToNumberDb reads it, exactly.
std::optional<Decimal> TypedNumber(const QString& text, int decimals, const QString& decimalSeparator)
{
    try {
        if (!IsNumericText(text))
            return std::nullopt;
        return ToCurrencyDb(text, decimalSeparator).rounded(decimals);
    } catch (const AppError&) {
        return std::nullopt;  // beyond what a decimal holds: no quantity either
    }
}

// A typed quantity as the record's column will give it back; nothing when the text is
// no number or lies beyond the literal's 14 integer digits. A server's decimal column
// keeps every digit of it. The embedded database's columns are binary doubles read back
// to `numberDigits` (15) significant digits: there a quantity of 13 or more integer
// digits loses its last decimals, and 99999999999999.999 comes back as
// 100000000000000. Each check judges, and shows, the value the column will give back,
// so that what was saved saves again.
std::optional<Decimal> TypedQuantity(const QString& text, const QString& decimalSeparator, int numberDigits)
{
    const auto typed = TypedNumber(text, 3, decimalSeparator);
    // A value under the limit stays under it or reaches it exactly once kept: the limit
    // is itself a double.
    if (!typed || typed->abs() >= kQuantityLimit)
        return typed;
    return NumberAsKept(*typed, 3, numberDigits);
}

// A quantity box the check of another box compares with; a box that does not hold a
// number yet counts as zero (its own check refuses it).
Decimal QuantityIn(const QString& decimalSeparator, int numberDigits, const QString& text)
{
    return TypedQuantity(text, decimalSeparator, numberDigits).value_or(Decimal());
}

// The larger of two quantities must be an exact multiple of the smaller.
bool IsMultiple(const Decimal& larger, const Decimal& smaller) { return DecimalRemainder(larger, smaller).isZero(); }

Outcome<QString> Refused(const QString& message) { return {QString(), Notice() << BoxMessage{message, Mb::OkOnly}}; }

// The integer part of a stored or typed day count; a text that is no number is 0.
int DaysIn(const QString& text)
{
    const auto value = Decimal::fromCText(text.trimmed());
    return value ? int(value->integerPart().toDouble()) : 0;
}

QString QuantityLiteral(const QString& box, const QString& decimalSeparator)
{
    const Decimal value = ToCurrencyDb(FormatNumber(box, QStringLiteral("###,###,##0.000")), decimalSeparator);
    return DbNumber18Dec3(FormatNumber(value, QStringLiteral("0.000")), decimalSeparator);
}

QString DaysText(const QString& box)
{
    const auto value = Decimal::fromWorkstationText(box);
    const QString days = value ? value->integerPart().toText() : QStringLiteral("0");
    return (QStringLiteral("0000") + days).right(4);
}

QString RecordConditions(const QString& company, const QString& unit)
{
    return QStringLiteral("  AND  ENGAITDT.AITDT_EMPRESA  = ") + SqlQuoted(company) + QStringLiteral(" ") +
           QStringLiteral("  AND  ENGAITDT.AITDT_UNIDADE  = ") + SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral("  AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           QStringLiteral("  AND  ADMAPEST.APEST_EMPRESA  = ENGAITDT.AITDT_EMPRESA ") +
           QStringLiteral("  AND  ADMAPEST.APEST_UNIDADE  = ENGAITDT.AITDT_UNIDADE ") +
           QStringLiteral("  AND  ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ");
}

}  // namespace

QString ItemKey(const QString& typed) { return PadRight(QuotesToSpaces(typed), kItemCodeWidth); }

QStringList PeriodicityEntries()
{
    return {QString(9, u' '),          QStringLiteral("Anual"),   QStringLiteral("Semestral"),
            QStringLiteral("Quadrimestral"), QStringLiteral("Trimestral"), QStringLiteral("Bimestral"),
            QStringLiteral("Mensal"),  QStringLiteral("Quinzenal"), QStringLiteral("Semanal"),
            QStringLiteral("Diário")};
}

int PeriodicityIndex(const QString& stored)
{
    const auto value = Decimal::fromWorkstationText(stored);
    if (!value)
        return 0;
    const double code = value->integerPart().toDouble();
    return code >= 1 && code <= 9 ? int(code) : 0;
}

QString PeriodicityListName(const QString& stored)
{
    if (stored.size() == 1 && stored[0] >= u'1' && stored[0] <= u'9')
        return PeriodicityEntries().at(stored[0].digitValue());
    return QStringLiteral(" ");
}

namespace {
// The eighteen columns a record is read from, under each set of names.
constexpr const char16_t* kStoredNames[] = {
    u"AITCD_COD_ITEM",     u"AITCD_DESCRICAO",    u"AITDT_PROCEDENCIA",  u"AITCD_UNID_MEDIDA",
    u"APEST_ESTQ_MINIMO",  u"APEST_ESTQ_MAXIMO",  u"APEST_PONTO_RESSUP", u"APEST_IND_RES_ESTQ",
    u"APEST_LT_ECONOMICO", u"APEST_LOTE_MAXIMO",  u"APEST_PED_MULTIPLO", u"APEST_PRZ_ENTREGA",
    u"APEST_CICLO_FAB",    u"APEST_ANTECIPACAO",  u"APEST_PER_PEDIDOS",  u"APEST_PLANEJADOR",
    u"APEST_TEMPO_LT_ECO", u"APEST_TIPO_APLC"};
constexpr const char16_t* kListAliases[] = {
    u"CodigoItem",  u"Descricao",   u"Procedencia",  u"UnidMedida", u"EstoqueMinimo", u"EstoqueMaximo",
    u"PontoRessup", u"ResEstoque",  u"LoteMinimo",   u"LoteMaximo", u"PedMultiplo",   u"PrazoEntrega",
    u"CicloFab",    u"Antecipa",    u"Periodicidade", u"Planejador", u"LeadTime",      u"GeraOrdens"};
}  // namespace

StockRecordReader::StockRecordReader(const DbReader& result, StockColumns names)
{
    const auto& columns = names == StockColumns::Stored ? kStoredNames : kListAliases;
    for (int i = 0; i < 18; ++i)
        c[i] = result.col(QStringView(columns[i]));
}

StockParameterRecord StockRecordReader::read(const DbReader& row) const
{
    // Numbers come as the server holds them (ToNumberDb of a number is the number).
    const auto number = [&](int i) { return DecimalAt(row, c[i]); };
    StockParameterRecord r;
    r.item = row.text(c[0]);
    r.description = WithoutTrailingBlanks(row.text(c[1]));
    r.procedencia = row.text(c[2]);
    r.unitOfMeasure = row.text(c[3]);
    r.minimum = number(4);
    r.maximum = number(5);
    r.reorderPoint = number(6);
    r.residual = number(7);
    r.economicLot = number(8);
    r.maximumLot = number(9);
    r.orderMultiple = number(10);
    r.deliveryDays = DaysIn(row.text(c[11]));
    r.cycleDays = DaysIn(row.text(c[12]));
    r.anticipationDays = DaysIn(row.text(c[13]));
    r.periodicity = row.text(c[14]);
    r.planner = row.text(c[15]);
    r.leadTime = row.text(c[16]);
    r.orderKind = row.text(c[17]);
    return r;
}

std::optional<StockParameterRecord> ReadFirstStockRecord(DbConnection& db, const QString& sql)
{
    DbReader r = db.read(sql);
    if (r.eof())
        return std::nullopt;
    return StockRecordReader(r, StockColumns::Stored).read(r);
}

QString StockRecordSelect(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral(" SELECT * FROM ADMAPEST, ENGAITDT, ENGAITCD ") +
           QStringLiteral(" WHERE ENGAITCD.AITCD_COD_ITEM = ") + SqlQuoted(QuotesToSpaces(item)) + QStringLiteral(" ") +
           RecordConditions(company, unit);
}

QString StockNeighbourSelect(const QString& company, const QString& unit, const QString& startKey, bool previous)
{
    return QStringLiteral("SELECT * FROM ADMAPEST, ENGAITDT, ENGAITCD ") +
           (previous ? QStringLiteral("WHERE ENGAITCD.AITCD_COD_ITEM < ")
                     : QStringLiteral("WHERE ENGAITCD.AITCD_COD_ITEM > ")) +
           SqlQuoted(QuotesToSpaces(startKey)) + QStringLiteral(" ") +
           QStringLiteral(" AND  ENGAITDT.AITDT_EMPRESA  = ") + SqlQuoted(company) + QStringLiteral(" ") +
           QStringLiteral(" AND  ENGAITDT.AITDT_UNIDADE  = ") + SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral(" AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           QStringLiteral(" AND  ADMAPEST.APEST_EMPRESA  = ENGAITDT.AITDT_EMPRESA ") +
           QStringLiteral(" AND  ADMAPEST.APEST_UNIDADE  = ENGAITDT.AITDT_UNIDADE ") +
           QStringLiteral(" AND  ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ") +
           (previous ? QStringLiteral("ORDER BY ENGAITCD.AITCD_COD_ITEM DESC ")
                     : QStringLiteral("ORDER BY ENGAITCD.AITCD_COD_ITEM ASC "));
}

QString StockListSelect(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT AITCD_COD_ITEM     as CodigoItem,") +
           QStringLiteral("       AITCD_DESCRICAO    as Descricao, ") +
           QStringLiteral("       AITDT_PROCEDENCIA  as Procedencia,") +
           QStringLiteral("       AITCD_UNID_MEDIDA  as UnidMedida,") +
           QStringLiteral("       APEST_ESTQ_MINIMO  as EstoqueMinimo,") +
           QStringLiteral("       APEST_ESTQ_MAXIMO  as EstoqueMaximo,") +
           QStringLiteral("       APEST_PONTO_RESSUP as PontoRessup,") +
           QStringLiteral("       APEST_IND_RES_ESTQ as ResEstoque,") +
           QStringLiteral("       APEST_LT_ECONOMICO as LoteMinimo,") +
           QStringLiteral("       APEST_LOTE_MAXIMO  as LoteMaximo,") +
           QStringLiteral("       APEST_PED_MULTIPLO as PedMultiplo,") +
           QStringLiteral("       APEST_PRZ_ENTREGA  as PrazoEntrega,") +
           QStringLiteral("       APEST_CICLO_FAB    as CicloFab,") +
           QStringLiteral("       APEST_ANTECIPACAO  as Antecipa,") +
           QStringLiteral("       APEST_PER_PEDIDOS  as Periodicidade,") +
           QStringLiteral("       APEST_PLANEJADOR   as Planejador, ") +
           QStringLiteral("       APEST_TEMPO_LT_ECO as LeadTime,") +
           QStringLiteral("       APEST_TIPO_APLC    as GeraOrdens ") +
           QStringLiteral(" FROM  ADMAPEST, ENGAITDT, ENGAITCD ") +
           QStringLiteral(" WHERE ENGAITDT.AITDT_EMPRESA  = ") + SqlQuoted(company) + QStringLiteral(" ") +
           QStringLiteral("  AND  ENGAITDT.AITDT_UNIDADE  = ") + SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral("  AND  ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM ") +
           QStringLiteral("  AND  ADMAPEST.APEST_EMPRESA  = ENGAITDT.AITDT_EMPRESA ") +
           QStringLiteral("  AND  ADMAPEST.APEST_UNIDADE  = ENGAITDT.AITDT_UNIDADE ") +
           QStringLiteral("  AND  ADMAPEST.APEST_COD_ITEM = ENGAITDT.AITDT_COD_ITEM ") +
           QStringLiteral(" ORDER BY AITCD_COD_ITEM ");
}

QStringList StockListRow(const StockParameterRecord& r, const QString& plannerName)
{
    const Decimal quantities[] = {r.minimum, r.maximum, r.reorderPoint, r.residual, r.economicLot, r.maximumLot,
                                  r.orderMultiple};
    const int days[] = {r.deliveryDays, r.cycleDays, r.anticipationDays};
    QStringList cells{r.item, r.procedencia, r.unitOfMeasure};
    for (int i = 0; i < 7; ++i)
        cells << FormatNumber(quantities[i], i == 3 ? kResidualPattern : kQuantityPattern);
    for (int d : days)
        cells << FormatNumber(Decimal(d), kDaysPattern);
    cells << r.leadTime << r.periodicity << PeriodicityListName(r.periodicity) << r.planner << plannerName
          << (r.orderKind == u"E" ? QStringLiteral("APLICAÇÃO") : QStringLiteral("ESTOQUE")) << r.description;
    for (int i = 0; i < 7; ++i)
        cells << FormatNumber(quantities[i], i == 3 ? kResidualPattern : QStringLiteral("#######0.000"));
    for (int d : days)
        cells << FormatNumber(Decimal(d), QStringLiteral("###0"));
    return cells;
}

namespace {
// DaysIn of a text in place: a count of plain digits reads directly, anything else
// as DaysIn reads it.
int DaysInView(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return DaysIn(text.toString());
    int days = 0;
    for (QChar ch : t) {
        if (ch < u'0' || ch > u'9')
            return DaysIn(text.toString());
        days = days * 10 + (ch.unicode() - u'0');
    }
    return days;
}

// A count of days read as DaysInView reads the cell's text, from its double where the
// connection's numbers are doubles: a count in range is its integer part (as DaysIn
// takes it from the text), anything else goes the way of the text.
int DaysAt(const DbReader& row, int column, bool numbersAreDoubles)
{
    if (numbersAreDoubles) {
        double days = 0;
        bool read = true;
        try {
            days = row.number(column);
        } catch (const AppError&) {
            read = false;
        }
        if (read && std::fabs(days) < 2147483647.0)
            return int(days);
    }
    return DaysInView(row.textView(column));
}

}  // namespace

// The shown text and the sort key of each value of one number column, by the value as
// read. A column of stock parameters holds few distinct figures (round quantities, the
// usual lead times, repeated from item to item), so each is formatted once per read
// rather than once per row. A value's key is what its texts are made of: the text the
// server gave, or the bits of a binary number or of a count of days, after a character
// that tells which; a null has one of its own. Past kMostValues the texts held are
// dropped and gathered again, so a column of ever new values costs a lookup per row and
// no more memory.
class StockListCells::NumberTexts {
public:
    struct Texts {
        QString text;     // the shown text, then the sort key
        qsizetype shown;  // the shown text's length
        QStringView shownText() const { return QStringView(text).left(shown); }
        QStringView sortKey() const { return QStringView(text).mid(shown); }
    };

    // The shown text of `value` by `pattern`, and the same without thousands separators.
    static Texts make(const Decimal& value, const QString& pattern)
    {
        Texts t;
        AppendFormattedNumber(t.text, value, pattern);
        t.shown = t.text.size();
        t.text.resize(2 * t.shown);
        QChar* const at = t.text.data();
        t.text.resize(t.shown + WriteUngroupedNumber(QStringView(at, t.shown), at + t.shown));
        return t;
    }

    template <typename Value>
    void keyOfBits(char16_t kind, const Value& value)
    {
        static_assert(sizeof(Value) % sizeof(char16_t) == 0);
        key_.resize(1 + sizeof(Value) / sizeof(char16_t));
        key_[0] = kind;
        std::memcpy(key_.data() + 1, &value, sizeof(Value));
    }
    void keyOfText(QStringView text)
    {
        key_.resize(size_t(1 + text.size()));
        key_[0] = u't';
        std::copy_n(text.utf16(), text.size(), key_.data() + 1);
    }
    void keyOfNull() { key_.assign(1, u'n'); }

    // The texts of the value whose key was set last, made by `make` the first time it
    // comes. A throw of `make` leaves what is held as it was.
    template <typename Make>
    const Texts& texts(Make&& make)
    {
        const quint32 hash = hashOf(key_);
        size_t slot = hash & (slots_.size() - 1);
        for (; slots_[slot] >= 0; slot = (slot + 1) & (slots_.size() - 1)) {
            const Held& h = held_[size_t(slots_[slot])];
            if (h.key == key_)
                return h.texts;
        }
        Texts t = make();
        if (held_.size() >= kMostValues) {
            held_.clear();
            slots_.assign(kFirstSlots, -1);
        } else if (2 * (held_.size() + 1) > slots_.size()) {
            // At most half the slots taken, so that a probe ends soon.
            grow();
        }
        held_.push_back({key_, std::move(t)});
        place(hash, qint32(held_.size() - 1));
        return held_.back().texts;
    }

private:
    struct Held {
        std::u16string key;
        Texts texts;
    };
    static constexpr size_t kMostValues = 4096;
    static constexpr size_t kFirstSlots = 64;

    // FNV-1a over the key's characters: a key is a handful of them, and a lookup per
    // number of every row is the whole cost of a value met before.
    static quint32 hashOf(std::u16string_view key)
    {
        quint32 hash = 2166136261u;
        for (const char16_t ch : key)
            hash = (hash ^ ch) * 16777619u;
        return hash;
    }
    void place(quint32 hash, qint32 index)
    {
        size_t slot = hash & (slots_.size() - 1);
        while (slots_[slot] >= 0)
            slot = (slot + 1) & (slots_.size() - 1);
        slots_[slot] = index;
    }
    void grow()
    {
        slots_.assign(2 * slots_.size(), -1);
        for (size_t i = 0; i < held_.size(); ++i)
            place(hashOf(held_[i].key), qint32(i));
    }

    std::u16string key_;
    // A deque leaves the texts held where they are while more are added: the cells of
    // a row point into them.
    std::deque<Held> held_;
    std::vector<qint32> slots_ = std::vector<qint32>(kFirstSlots, -1);  // indexes into held_, -1 free
};

StockListCells::StockListCells(const DbReader& result, bool numbersAreDoubles) : numbersAreDoubles_(numbersAreDoubles)
{
    for (int i = 0; i < 18; ++i)
        c[i] = result.col(QStringView(kListAliases[i]));
    for (auto& n : numbers_)
        n = std::make_unique<NumberTexts>();
}

StockListCells::~StockListCells() = default;

void StockListCells::read(const DbReader& row)
{
    static const QStringList periodicities = PeriodicityEntries();
    static const QString application = QStringLiteral("APLICAÇÃO");
    static const QString stock = QStringLiteral("ESTOQUE");

    // The sort keys are the shown numbers without their thousands separators
    // ("#######0.000" and "###0"; the residual is shown as it sorts).
    const auto put = [&](int i, const NumberTexts::Texts& t) {
        cells_[size_t(3 + i)] = t.shownText();
        cells_[size_t(20 + i)] = t.sortKey();
    };
    // Numbers come as the server holds them, as StockRecordReader reads them.
    for (int i = 0; i < 7; ++i) {
        const int column = c[4 + i];
        const QString& pattern = i == 3 ? kResidualPattern : kQuantityPattern;
        NumberTexts& n = *numbers_[size_t(i)];
        if (row.isNull(column)) {
            n.keyOfNull();
            put(i, n.texts([&] { return NumberTexts::make(Decimal(), pattern); }));
        } else if (numbersAreDoubles_) {
            const double value = row.number(column);
            n.keyOfBits(u'd', value);
            put(i, n.texts([&] { return NumberTexts::make(Decimal(value), pattern); }));
        } else {
            n.keyOfText(row.textView(column));
            put(i, n.texts([&] { return NumberTexts::make(DecimalAt(row, column), pattern); }));
        }
    }
    for (int i = 0; i < 3; ++i) {
        const qint32 days = DaysAt(row, c[11 + i], numbersAreDoubles_);
        NumberTexts& n = *numbers_[size_t(7 + i)];
        n.keyOfBits(u'i', days);
        put(7 + i, n.texts([&] { return NumberTexts::make(Decimal(days), kDaysPattern); }));
    }

    cells_[0] = row.textView(c[0]);
    cells_[1] = row.textView(c[2]);
    cells_[2] = row.textView(c[3]);
    cells_[13] = row.textView(c[16]);
    const QStringView periodicity = row.textView(c[14]);
    cells_[14] = periodicity;
    if (periodicity.size() == 1 && periodicity[0] >= u'1' && periodicity[0] <= u'9')
        cells_[15] = periodicities.at(periodicity[0].digitValue());
    else
        cells_[15] = u" ";
    cells_[16] = row.textView(c[15]);
    cells_[17] = QStringView();
    cells_[18] = row.textView(c[17]) == u"E" ? QStringView(application) : QStringView(stock);
    cells_[19] = WithoutTrailingBlanksView(row.textView(c[1]));
}

QString PlannerNameSelect(const QString& planner)
{
    return QStringLiteral(" SELECT NOMEABREV FROM VIEWQXDETMATR ") + QStringLiteral(" WHERE TIPO   = 'PLNJ' ") +
           QStringLiteral("  AND  CODIGO = ") + SqlQuoted(QuotesToSpaces(planner)) + QStringLiteral(" ");
}

QString ItemLogSql(const QString& company, const QString& unit, const QString& item)
{
    return QStringLiteral(
               "SELECT DISTINCT ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao, ALOGI_Matricula FROM LOGALOGI "
               "WHERE ALOGI_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND ALOGI_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND ALOGI_COD_ITEM  = ") + SqlQuoted(ItemKey(item));
}

QString StockUpdateStatement(const StockParameterTexts& t, const QString& company, const QString& unit,
                             const QString& item, const QString& decimalSeparator)
{
    return QStringLiteral("UPDATE ADMAPEST ") + QStringLiteral("SET APEST_ESTQ_MINIMO  = ") +
           QuantityLiteral(t.minimum, decimalSeparator) + QStringLiteral(",") + QStringLiteral("    APEST_ESTQ_MAXIMO  = ") +
           QuantityLiteral(t.maximum, decimalSeparator) + QStringLiteral(",") + QStringLiteral("    APEST_PONTO_RESSUP = ") +
           QuantityLiteral(t.reorderPoint, decimalSeparator) + QStringLiteral(",") + QStringLiteral("    APEST_IND_RES_ESTQ = ") +
           DbNumber13Dec2(FormatNumber(ToCurrencyDb(FormatNumber(t.residual, kResidualPattern), decimalSeparator),
                                       QStringLiteral("0.00")),
                          decimalSeparator) +
           QStringLiteral(",") + QStringLiteral("    APEST_LT_ECONOMICO = ") + QuantityLiteral(t.economicLot, decimalSeparator) +
           QStringLiteral(",") + QStringLiteral("    APEST_LOTE_MAXIMO  = ") + QuantityLiteral(t.maximumLot, decimalSeparator) +
           QStringLiteral(",") + QStringLiteral("    APEST_PED_MULTIPLO = ") + QuantityLiteral(t.orderMultiple, decimalSeparator) +
           QStringLiteral(",") + QStringLiteral("    APEST_PRZ_ENTREGA  = ") + SqlQuoted(DaysText(t.deliveryDays)) +
           QStringLiteral(",") + QStringLiteral("    APEST_CICLO_FAB    = ") + SqlQuoted(DaysText(t.cycleDays)) +
           QStringLiteral(",") + QStringLiteral("    APEST_ANTECIPACAO  = ") + SqlQuoted(DaysText(t.anticipationDays)) +
           QStringLiteral(",") + QStringLiteral("    APEST_PER_PEDIDOS  = ") +
           SqlQuoted(QString::number(t.periodicity % 10)) + QStringLiteral(", ") +
           QStringLiteral("    APEST_PLANEJADOR   = ") + SqlQuoted(PadRight(QuotesToSpaces(t.planner), 2)) +
           QStringLiteral(", ") +
           (t.leadTimeProportional ? QStringLiteral("    APEST_TEMPO_LT_ECO = 'S',")
                                   : QStringLiteral("    APEST_TEMPO_LT_ECO = 'N',")) +
           (t.forApplication ? QStringLiteral("    APEST_TIPO_APLC    = 'E'")
                             : QStringLiteral("    APEST_TIPO_APLC    = 'S'")) +
           QStringLiteral(" WHERE ADMAPEST.APEST_EMPRESA  = ") + SqlQuoted(company) + QStringLiteral(" ") +
           QStringLiteral("  AND  ADMAPEST.APEST_UNIDADE  = ") + SqlQuoted(unit) + QStringLiteral(" ") +
           QStringLiteral("  AND  ADMAPEST.APEST_COD_ITEM = ") + SqlQuoted(ItemKey(item)) + QStringLiteral(" ");
}

StockWrite WriteStockParameters(DbConnection& db, const QString& dialect, const QString& company, const QString& user,
                                const QString& statement, const QString& unit, const QString& item)
{
    try {
        DbTransaction t(db);
        // A record another program deleted since it was read changes no row: there is
        // nothing to log, and the caller says the item is not registered.
        if (t.execute(statement) == 0)
            return StockWrite::NotRegistered;
        LogItemOperation(t, dialect, company, user, unit, ItemKey(item), QStringLiteral("A"));
        t.commit();
        return StockWrite::Written;
    } catch (const AppError& e) {
        if (e.isLock())
            return StockWrite::Locked;
        throw;
    }
}

Outcome<QString> CheckQuantity(QuantityField field, const QString& text, const QuantityBoxes& others,
                               const QString& decimalSeparator, int numberDigits)
{
    const auto typed = TypedQuantity(text, decimalSeparator, numberDigits);
    const auto other = [&](const QString& box) { return QuantityIn(decimalSeparator, numberDigits, box); };
    if (!typed || typed->isNegative() || *typed >= kQuantityLimit)
        return Refused(kQuantityInvalid);
    const Decimal v = *typed;
    Outcome<QString> check;
    switch (field) {
    case QuantityField::Maximum:
        if (v < other(others.minimum))
            return Refused(kMaximumBelowMinimum);
        break;
    case QuantityField::ReorderPoint:
        if (v < other(others.minimum))
            return Refused(kReorderBelowMinimum);
        if (v > other(others.maximum))
            return Refused(kReorderAboveMaximum);
        break;
    case QuantityField::MaximumLot:
        if (v < other(others.economicLot))
            return Refused(kMaximumLotBelowEconomic);
        break;
    case QuantityField::OrderMultiple:
        if (v.isZero())
            break;
        if (const Decimal e = other(others.economicLot); !e.isZero()) {
            if (!(v >= e ? IsMultiple(v, e) : IsMultiple(e, v)))
                check.notice << BoxMessage{kMultipleOfEconomic, Mb::OkOnly};
        }
        if (const Decimal x = other(others.maximumLot); !x.isZero()) {
            if (!(v > x ? IsMultiple(v, x) : IsMultiple(x, v)))
                check.notice << BoxMessage{kMultipleOfMaximum, Mb::OkOnly};
        }
        if (!check.notice.isEmpty())
            return check;
        break;
    case QuantityField::Minimum:
    case QuantityField::EconomicLot:
        break;
    }
    check.value = FormatNumber(v, kQuantityPattern);
    return check;
}

Outcome<QString> CheckResidual(const QString& text, const QString& decimalSeparator)
{
    const auto typed = TypedNumber(text, 2, decimalSeparator);
    if (!typed || typed->isNegative() || *typed >= kResidualLimit)
        return Refused(kResidualInvalid);
    return FormatNumber(*typed, kResidualPattern);
}

Outcome<QString> CheckDays(const QString& text)
{
    std::optional<Decimal> typed;
    try {
        typed = Decimal::fromWorkstationText(text);
    } catch (const AppError&) {
    }
    if (!typed || typed->isNegative() || *typed > kDaysLimit)
        return Refused(kDaysInvalid);
    return FormatNumber(typed->integerPart(), kDaysPattern);
}

Outcome<CheckedPlanner> CheckPlanner(DbConnection& db, const QString& text)
{
    Outcome<CheckedPlanner> check;
    if (text.trimmed().isEmpty()) {
        check.value.code = text;
        check.notice << BoxMessage{kPlannerBlank, Mb::Exclamation};
        return check;
    }
    check.value.code = PadRight(QuotesToSpaces(text).left(2), 2);
    DbReader r = db.read(PlannerNameSelect(check.value.code));
    if (r.eof())
        check.notice << BoxMessage{kPlannerNotRegistered, Mb::Exclamation};
    else
        check.value.name = r.text(0);
    return check;
}

QString StockPlannerChooserSql()
{
    return QStringLiteral("SELECT VIEWQXDETMATR.CODIGO as Codigo, VIEWQXDETMATR.NOMEABREV AS Nome FROM VIEWQXDETMATR "
                          "WHERE TIPO = 'PLNJ' ORDER BY 1 ");
}

bool ReadStockList(DbConnection& db, const QString& company, const QString& unit,
                   const std::function<bool(const StockListCells&)>& sink)
{
    DbReader r = db.read(StockListSelect(company, unit));
    if (r.eof())
        return false;
    StockListCells cells(r, NumbersAreDoubles(db));
    for (; !r.eof(); r.moveNext()) {
        cells.read(r);
        if (!sink(cells))
            break;
    }
    return true;
}
