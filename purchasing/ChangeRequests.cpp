/*
 * Builds the SQL that lists, filters and offers choices of REGALTOC change requests, reads the
 * rows, and lays their dates out as shown text and as sort keys. The WHERE text of a list is built
 * apart from its SELECT, so the same text also picks the instalments whose item, supplier and open
 * quantity a second query reads. Those details go into a hash lookup keyed by type, order, line
 * and instalment, and a list row finds its detail through the same key layout. Readers take
 * columns by position, which ties them to the order of the select lists. The full list hands out
 * views into buffers reused from row to row, so its callback must copy what it wants to keep.
 */
#include "purchasing/ChangeRequests.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {
// ReadChangeRequest and ReadChangeRequestList read these columns by number, counted from 0, and
// kOrder sorts by number, counted from 1. A column added or moved anywhere but at the end must be
// followed in all three.
const QString kSelect = QStringLiteral(
    "SELECT REGALTOC.TipoOC AS TipoOC, REGALTOC.OC AS OC, REGALTOC.Linha AS Linha, REGALTOC.Parcela AS Parcela,"
    " REGALTOC.DataContAnt AS DataContAnt, REGALTOC.DataContAtu AS DataContAtu, REGALTOC.Planejador AS Planejador,"
    " REGALTOC.Comprador AS Comprador, REGALTOC.Observacao AS Observacao, REGALTOC.DataSolicita AS DataSolicita,"
    " REGALTOC.MatriculaSol AS MatriculaSol, REGALTOC.DataConclusao AS DataConclusao,"
    " REGALTOC.MatriculaCon AS MatriculaCon, REGALTOC.DataRegistro AS DataRegistro,"
    " REGALTOC.MatriculaReg AS MatriculaReg, REGALTOC.CODIGOEMP AS CodEmpresa,"
    " REGALTOC.CODIGOUNIDADE AS CodUnidade FROM REGALTOC ");
// Positions count from 1 here, so 10 is DataSolicita (index 9 for the readers): newest request
// first, then by type, order, line and instalment.
const QString kOrder = QStringLiteral(" ORDER BY 10 DESC, 1 ASC, 2 ASC, 3 ASC, 4 ASC");

// Opens the WHERE clause, so what follows it must start with " AND". Columns carry the table name
// because the text also goes into joins and into the EXISTS of RequestDetailsSql.
QString UnitWhere(const QString& company, const QString& unit)
{
    return QStringLiteral(" WHERE REGALTOC.CODIGOEMP = ") + SqlQuoted(company) +
           QStringLiteral(" AND REGALTOC.CODIGOUNIDADE = ") + SqlQuoted(unit);
}

// Turns "25122024" into "20241225", whose text order is date order, as the stored contractual
// dates need. It cuts by position and checks nothing, so the input must be eight digits without
// separators.
QString DdmmyyyyToYmd(const QString& d) { return d.mid(4, 4) + d.mid(2, 2) + d.left(2); }
}  // namespace

QString PaddedBuyer(const QString& text) { return PadRight(QuotesToSpaces(text), 2); }

// Orders are compared as text, so a bound needs its leading zeros: "123" becomes "0000000123" and
// then sorts as the number would.
QString PaddedOrder(const QString& text) { return PadLeftZeros(QuotesToSpaces(text), 10); }

// Both ranges include their ends and are written even when a bound is blank, so the caller must
// pass bounds already filled and padded. Concluded requests are selected as well as open ones.
QString ChangeRequestListWhere(const QString& company, const QString& unit, const ChangeRequestFilters& f)
{
    return UnitWhere(company, unit) + QStringLiteral(" AND REGALTOC.OC >= ") + SqlQuoted(f.orderFrom) +
           QStringLiteral(" AND REGALTOC.OC <= ") + SqlQuoted(f.orderTo) +
           QStringLiteral(" AND REGALTOC.COMPRADOR >= ") + SqlQuoted(f.buyerFrom) +
           QStringLiteral(" AND REGALTOC.COMPRADOR <= ") + SqlQuoted(f.buyerTo);
}

QString ChangeRequestListSql(const QString& company, const QString& unit, const ChangeRequestFilters& f)
{
    return kSelect + ChangeRequestListWhere(company, unit, f) + kOrder;
}

// One row per request, concluded or not: an order with three requests is offered three times, each
// with its own request date.
QString ChangeRequestOrderChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT REGALTOC.OC AS Codigo, REGALTOC.DataSolicita AS Nome FROM REGALTOC") +
           UnitWhere(company, unit) + QStringLiteral(" ORDER BY 1");
}

// DISTINCT offers a buyer once however many open requests name it. The join is an inner one, so a
// buyer without a 'CMPR' row in the view is not offered.
QString ChangeRequestBuyerChooserSql(const QString& company, const QString& unit)
{
    return QStringLiteral("SELECT DISTINCT REGALTOC.COMPRADOR AS Codigo, VIEWQXDETMATR.NOMEABREV AS Nome"
                          " FROM REGALTOC, VIEWQXDETMATR") +
           UnitWhere(company, unit) +
           QStringLiteral(" AND VIEWQXDETMATR.TIPO = 'CMPR' AND VIEWQXDETMATR.CODIGO = REGALTOC.COMPRADOR"
                          " AND REGALTOC.DATACONCLUSAO IS NULL ORDER BY 1");
}

// The filter's dates apply either to the contractual date before the change, stored as text, or to
// the moment of the request, a date-time. This choice decides how the bounds are written; the
// dialect matters for the date-time literals alone.
QString OpenChangeRequestsWhere(const QString& company, const QString& unit, const OpenRequestFilters& f,
                                const QString& dialect)
{
    QString w = UnitWhere(company, unit) + QStringLiteral(" AND REGALTOC.DATACONCLUSAO IS NULL");
    if (f.byContract) {
        // Each end is optional: a blank one adds no condition and leaves the range open on that
        // side.
        if (!f.first.trimmed().isEmpty())
            w += QStringLiteral(" AND REGALTOC.DATACONTANT >= ") + SqlQuoted(DdmmyyyyToYmd(f.first));
        if (!f.last.trimmed().isEmpty())
            w += QStringLiteral(" AND REGALTOC.DATACONTANT <= ") + SqlQuoted(DdmmyyyyToYmd(f.last));
    } else {
        // A date-time against date literals: from the first day's midnight up to, not
        // including, the midnight after the last day.
        if (!f.first.trimmed().isEmpty())
            w += QStringLiteral(" AND REGALTOC.DATASOLICITA >= ") + SqlDateLiteral(f.first, dialect);
        if (!f.last.trimmed().isEmpty()) {
            // The bound is the day after and is compared with "<". For "31012024" it is 1 February
            // 2024, so a request made on 31 January at 23:59 is still included, which "<=" against
            // midnight of the 31st would drop.
            const QDate last = ParseDate(f.last, QStringLiteral("DDMMYYYY"));
            w += QStringLiteral(" AND REGALTOC.DATASOLICITA < ") +
                 SqlDateLiteral(FormatDate(last.addDays(1), QStringLiteral("DDMMYYYY")), dialect);
        }
    }
    // Unlike the dates, these conditions are written whatever the filter holds. The order and
    // planner bounds must therefore come in filled, and the buyer must match exactly.
    w += QStringLiteral(" AND REGALTOC.OC >= ") + SqlQuoted(f.orderFrom) + QStringLiteral(" AND REGALTOC.OC <= ") +
         SqlQuoted(f.orderTo) + QStringLiteral(" AND REGALTOC.PLANEJADOR >= ") + SqlQuoted(f.plannerFrom) +
         QStringLiteral(" AND REGALTOC.PLANEJADOR <= ") + SqlQuoted(f.plannerTo) +
         QStringLiteral(" AND REGALTOC.COMPRADOR = ") + SqlQuoted(f.buyer);
    return w;
}

QString OpenChangeRequestsSql(const QString& company, const QString& unit, const OpenRequestFilters& f,
                              const QString& dialect)
{
    return kSelect + OpenChangeRequestsWhere(company, unit, f, dialect) + kOrder;
}

QString OpenRequestOrderChooserSql(const QString& company, const QString& unit, const QString& buyer)
{
    return QStringLiteral("SELECT REGALTOC.OC AS Codigo, REGALTOC.DATASOLICITA AS Nome FROM REGALTOC") +
           UnitWhere(company, unit) + QStringLiteral(" AND REGALTOC.COMPRADOR = ") + SqlQuoted(buyer) +
           QStringLiteral(" AND REGALTOC.DATACONCLUSAO IS NULL ORDER BY 1");
}

// Only planners of this buyer's open requests that also have a 'PLNJ' row in the view are offered,
// each code and name pair once.
QString OpenRequestPlannerChooserSql(const QString& company, const QString& unit, const QString& buyer)
{
    return QStringLiteral("SELECT DISTINCT REGALTOC.PLANEJADOR AS Codigo, VIEWQXDETMATR.NOMEABREV AS Nome"
                          " FROM REGALTOC, VIEWQXDETMATR") +
           UnitWhere(company, unit) + QStringLiteral(" AND REGALTOC.COMPRADOR = ") + SqlQuoted(buyer) +
           QStringLiteral(" AND REGALTOC.DATACONCLUSAO IS NULL AND VIEWQXDETMATR.TIPO = 'PLNJ'"
                          " AND VIEWQXDETMATR.CODIGO = REGALTOC.PLANEJADOR ORDER BY 1");
}

// The registration is blank-padded to 15 for the comparison, and rows with a blank buyer code are
// left out. The sort matters because ReadSignedInBuyer takes the first row: with several codes,
// the lowest one counts.
QString SignedInBuyerSql(const QString& user)
{
    return QStringLiteral("SELECT AMATR_CMPR AS COMPRADOR FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
           SqlQuoted(PadRight(user, 15)) + QStringLiteral(" AND AMATR_CMPR <> '  ' ORDER BY 1");
}

// Has no condition on the conclusion date, so a buyer whose requests are all concluded still
// counts as having some.
QString BuyerRequestsSql(const QString& company, const QString& unit, const QString& buyer)
{
    return QStringLiteral("SELECT COMPRADOR FROM REGALTOC WHERE CODIGOEMP = ") + SqlQuoted(company) +
           QStringLiteral(" AND CODIGOUNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" AND COMPRADOR = ") +
           SqlQuoted(buyer) + QStringLiteral(" ORDER BY 1");
}

// The indexes are the positions in kSelect, so this reads rows of ChangeRequestListSql and
// OpenChangeRequestsSql alike.
ChangeRequestRow ReadChangeRequest(const DbReader& r)
{
    ChangeRequestRow q;
    q.orderType = r.text(0);
    q.order = r.text(1);
    q.line = r.text(2);
    q.instalment = r.text(3);
    q.previousDate = r.text(4);
    q.newDate = r.text(5);
    q.planner = r.text(6);
    q.buyer = r.text(7);
    q.observation = r.text(8);
    q.requested = r.dateTime(9);
    q.requestedBy = r.text(10);
    // An invalid QDateTime stands for a request not yet concluded.
    q.concluded = r.isNull(11) ? QDateTime() : r.dateTime(11);
    q.concludedBy = r.text(12);
    q.registered = r.dateTime(13);
    q.registeredBy = r.text(14);
    q.company = r.text(15);
    q.unit = r.text(16);
    return q;
}

QString DetailSupplierCode(const RequestOrderDetail& d) { return d.supplierType + u'-' + d.supplierCode; }

// Appends one tax number at most: the CNPJ when it is filled, otherwise the CPF. Blank or all
// zeros counts as not filled, so a supplier with neither shows the short name alone.
QString DetailSupplierText(const RequestOrderDetail& d)
{
    QString text = WithoutTrailingBlanks(d.shortName);
    const QString cnpj = d.cnpj.trimmed();
    const QString cpf = d.cpf.trimmed();
    if (!cnpj.isEmpty() && cnpj != u"000000000000000")
        text += QStringLiteral(" CNPJ: ") + FormatCnpj(d.cnpj);
    else if (!cpf.isEmpty() && cpf != u"00000000000")
        text += QStringLiteral(" CPF: ") + FormatCpfPlain(d.cpf);
    return text;
}

namespace {
// The texts a read lays out row after row go into buffers kept on the stack from row to
// row (a QString's append costs a fill more than its copy), and a key of its own is
// looked up as a QString over such a buffer, without a copy.
using KeyBuffer = QVarLengthArray<QChar, 64>;

// The dates of a list row laid out: three date-times shown and as keys, and two dates
// shown. Each field of a date-time takes at most 11 characters ("-2147483648"), so a
// shown one at most 71 and a key at most 66; a date shown takes at most 10. The room
// holds every row's texts however odd the values, so appending never checks for more
// room than a bound it cannot pass.
class RowText {
public:
    // The worst case is three shown date-times of 71, three keys of 66 and two dates of 10,
    // together 213 + 198 + 20 = 431 characters, which leaves room to spare. A further text per row
    // must be added to this sum.
    static constexpr qsizetype kRoom = 512;
    // Only the length is reset. The next row overwrites the same characters, so views taken of the
    // previous row then show the new one's text.
    void clear() { size_ = 0; }
    void append(const QChar* from, qsizetype n)
    {
        // Checked before the copy, so a wrong bound ends in an exception rather than in a write
        // past the array.
        if (size_ + n > kRoom) [[unlikely]]
            throw std::length_error("a list row's dates laid out past their room");
        std::memcpy(text_ + size_, from, size_t(n) * sizeof(QChar));
        size_ += n;
    }
    void append(QChar c) { append(&c, 1); }
    const QChar* constData() const { return text_; }
    qsizetype size() const { return size_; }

private:
    QChar text_[kRoom];
    qsizetype size_ = 0;
};

// Trailing blanks go from each part, so keys built from columns padded to different widths still
// meet: "N ", "0000000123", "01" and "1 " give "N|0000000123|01|1". The bar keeps neighbouring
// parts apart; without it "1" and "23" would read the same as "12" and "3".
template <typename Out>
void PutDetailKey(Out& out, QStringView type, QStringView order, QStringView line, QStringView instalment)
{
    const QStringView parts[4] = {WithoutTrailingBlanksView(type), WithoutTrailingBlanksView(order),
                                  WithoutTrailingBlanksView(line), WithoutTrailingBlanksView(instalment)};
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            out.append(QChar(u'|'));
        out.append(parts[i].data(), parts[i].size());
    }
}

// A QString over the buffer's characters, valid while the buffer stays as it is.
QString Over(const KeyBuffer& text) { return QString::fromRawData(text.constData(), text.size()); }
}  // namespace

// Adds to whatever `out` already holds, so a caller that reuses a string must empty it first.
void AppendRequestDetailKey(QString& out, QStringView type, QStringView order, QStringView line,
                            QStringView instalment)
{
    // Laid out in place and appended at once.
    KeyBuffer key;
    PutDetailKey(key, type, order, line, instalment);
    out.append(key.constData(), key.size());
}

QString RequestDetailKey(const QString& type, const QString& order, const QString& line, const QString& instalment)
{
    QString key;
    AppendRequestDetailKey(key, type, order, line, instalment);
    return key;
}

// `requestWhere` must start with " WHERE" and name REGALTOC columns only, since it is placed
// inside the EXISTS. EXISTS rather than a join keeps an instalment with several requests from
// coming back several times. The joins are inner, so an instalment whose item or supplier row is
// absent yields no detail. The sort by column 5, the item code, decides which row wins when a key
// repeats, because the first one read is kept.
QString RequestDetailsSql(const QString& company, const QString& unit, const QString& requestWhere)
{
    // The instalments the listed requests name, with their line's item and their
    // order's supplier; the same joins the detail of one request would make.
    return QStringLiteral(
               "SELECT SUPAOCPC.AOCPC_TIPO_OC AS TipoOC, SUPAOCPC.AOCPC_OC AS OC, SUPAOCPC.AOCPC_LINHA_OC AS Linha,"
               " SUPAOCPC.AOCPC_PARCELA AS Parcela, SUPAOCIT.AOCIT_ITEM AS CodItem,"
               " ENGAITCD.AITCD_DESCRICAO AS DescItem, SUPAEMPR.AEMPR_TIPO AS TipoEmpresa,"
               " SUPAEMPR.AEMPR_CODIGO AS CodigoEmpresa, SUPAEMPR.AEMPR_CGC AS Cnpj, SUPAEMPR.AEMPR_CPF AS CPF,"
               " SUPAEMPR.AEMPR_NOME_ABREV AS NomeAbrev, SUPAOCPC.AOCPC_QNT_ENC AS QTDENC,"
               " SUPAOCPC.AOCPC_QNT_ACEITA AS QTDACEITA"
               " FROM SUPAOCPC, SUPAOCIT, SUPAOCCD, SUPAEMPR, ENGAITCD"
               " WHERE SUPAOCIT.AOCIT_EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND SUPAOCIT.AOCIT_UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(
               " AND SUPAOCCD.AOCCD_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCCD.AOCCD_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
               " AND SUPAOCCD.AOCCD_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCCD.AOCCD_OC = SUPAOCIT.AOCIT_OC"
               " AND SUPAEMPR.AEMPR_TIPO = SUPAOCCD.AOCCD_TIPO_FORN AND SUPAEMPR.AEMPR_CODIGO = SUPAOCCD.AOCCD_FORN"
               " AND ENGAITCD.AITCD_COD_ITEM = SUPAOCIT.AOCIT_ITEM"
               " AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
               " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC AND SUPAOCPC.AOCPC_OC = SUPAOCIT.AOCIT_OC"
               " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC"
               " AND EXISTS (SELECT 1 FROM REGALTOC") +
           requestWhere +
           QStringLiteral(" AND REGALTOC.TipoOC = SUPAOCPC.AOCPC_TIPO_OC AND REGALTOC.OC = SUPAOCPC.AOCPC_OC"
                          " AND REGALTOC.Linha = SUPAOCPC.AOCPC_LINHA_OC AND REGALTOC.Parcela = SUPAOCPC.AOCPC_PARCELA)"
                          " ORDER BY 5");
}

// The key texts lie end to end in keys_, and keyEnds_ holds where each one stops. With keys of 17
// and 18 characters the ends are 17 and 35, and key 1 is characters 17 to 34. The view points into
// keys_, so it must not be kept across an add.
QStringView RequestDetails::keyAt(size_t at) const
{
    const size_t from = at == 0 ? 0 : keyEnds_[at - 1];
    return QStringView(keys_.data() + from, qsizetype(keyEnds_[at] - from));
}

// Linear probing: starts at the hash's low bits and steps on, wrapping at the end, until it meets
// the key or a free slot. It needs a table whose size is a power of two, for the mask, and that
// has a free slot, or the loop would not end; grow and add see to both.
size_t RequestDetails::slotOf(QStringView key, size_t hash) const
{
    const size_t mask = slots_.size() - 1;
    // The upper half of the hash is compared first, which spares most text comparisons on a
    // collision. Equal halves prove nothing, so the key text still decides.
    const auto check = quint32(quint64(hash) >> 32);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.at < 0 || (slot.check == check && keyAt(size_t(slot.at)) == key))
            return i;
    }
}

// Gives null for an unknown key. The pointer goes into details_, so it must not be kept across a
// later add.
const RequestOrderDetail* RequestDetails::find(QStringView key) const
{
    // Before the first add there is no table, and slotOf would compute its mask from a size of
    // zero.
    if (slots_.empty())
        return nullptr;
    const Slot& slot = slots_[slotOf(key, hashOf(key))];
    return slot.at < 0 ? nullptr : &details_[size_t(slot.at)];
}

// The table starts at 64 slots and doubles, so its size stays a power of two. Only the slots move;
// keys and details stay where they are, and the indexes in the slots remain right.
void RequestDetails::grow()
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, 2 * slots_.size())));
    const size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.at < 0)
            continue;
        // A slot keeps just the upper part of its hash, so the position is worked out again from
        // the key text. Keys in the table are distinct, so the first free slot will do without
        // comparing.
        size_t i = hashOf(keyAt(size_t(s.at))) & mask;
        while (slots_[i].at >= 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

// The first detail added for a key stays; a later one with the same key is dropped without notice.
void RequestDetails::add(QStringView key, RequestOrderDetail detail)
{
    // Keeps at least half of the slots free, so probes stay short and always end. With 64 slots
    // the 33rd detail triggers growth, as 2 * 33 exceeds 64. This must come before the slot is
    // looked up, because growing replaces the table that the reference points into.
    if (2 * (details_.size() + 1) > slots_.size())
        grow();
    const size_t hash = hashOf(key);
    Slot& slot = slots_[slotOf(key, hash)];
    if (slot.at >= 0)
        return;
    // A slot numbers its detail with a qint32, and a higher number would turn negative and read as
    // a free slot.
    if (details_.size() >= size_t(std::numeric_limits<qint32>::max()))
        throw std::length_error("more request details than a lookup can hold");
    slot.check = quint32(quint64(hash) >> 32);
    // The detail's index is the count before it is appended. keyEnds_ and details_ must grow
    // together, since this one number addresses both.
    slot.at = qint32(details_.size());
    keys_.insert(keys_.end(), key.utf16(), key.utf16() + key.size());
    keyEnds_.push_back(keys_.size());
    details_.push_back(std::move(detail));
}

// Reads the rows once, in the order the query gives them, and keeps the first for each instalment
// key. The two hashes live only for this read; the details share their texts through QString's
// implicit sharing.
RequestDetails ReadRequestDetails(DbConnection& db, const QString& sql)
{
    RequestDetails details;
    // Many instalments name the same supplier and the same item: their texts are read
    // and laid out once per code and shared by every detail that names it.
    struct Supplier {
        QString type, code, cnpj, cpf, shortName, line, text;
    };
    QHash<QString, Supplier> suppliers;
    QHash<QString, std::pair<QString, QString>> items;
    KeyBuffer key, code;
    // The quantities as doubles where the database keeps them so, without their texts.
    const bool doubles = NumbersAreDoubles(db);
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
        key.clear();
        PutDetailKey(key, r.textView(0), r.textView(1), r.textView(2), r.textView(3));
        // Tested before any other column is read, so a repeated instalment costs no more than its
        // key.
        if (details.contains(QStringView(key.constData(), key.size())))
            continue;  // the first by item code
        RequestOrderDetail d;
        code.clear();
        const QStringView itemCode = r.textView(4);
        code.append(itemCode.data(), itemCode.size());
        auto item = items.constFind(Over(code));
        // The lookup used a string that merely borrows the buffer, which the next row overwrites.
        // What is stored must own its characters, hence r.text(4) as the key here.
        if (item == items.constEnd())
            item = items.insert(r.text(4), {r.text(4), r.text(5)});
        d.item = item->first;
        d.description = item->second;
        code.clear();
        const QStringView supplierType = r.textView(6);
        code.append(supplierType.data(), supplierType.size());
        // Type and code together identify a supplier; the bar keeps two different pairs from
        // forming one key.
        code.append(QChar(u'|'));
        const QStringView supplierCode = r.textView(7);
        code.append(supplierCode.data(), supplierCode.size());
        auto supplier = suppliers.constFind(Over(code));
        if (supplier == suppliers.constEnd()) {
            // A detail filled with the supplier fields alone, so that the same two functions lay
            // out its texts as for any other detail.
            RequestOrderDetail s;
            s.supplierType = r.text(6);
            s.supplierCode = r.text(7);
            s.cnpj = r.text(8);
            s.cpf = r.text(9);
            s.shortName = r.text(10);
            // The key is a real copy of the buffer. Storing Over(code) would leave the hash
            // pointing at text that changes with the next row.
            supplier = suppliers.insert(QString(code.constData(), code.size()),
                                        {s.supplierType, s.supplierCode, s.cnpj, s.cpf, s.shortName,
                                         DetailSupplierCode(s), DetailSupplierText(s)});
        }
        d.supplierType = supplier->type;
        d.supplierCode = supplier->code;
        d.cnpj = supplier->cnpj;
        d.cpf = supplier->cpf;
        d.shortName = supplier->shortName;
        d.supplierLine = supplier->line;
        d.supplierText = supplier->text;
        const auto quantity = [&](int column) {
            return doubles ? DecimalOfDoubleAt(r, column) : DecimalAt(r, column);
        };
        // Each quantity is rounded to four places before the subtraction, so the binary tail of a
        // double does not reach the difference: 0.30000000000000004 counts as 0.3. The result is
        // not held at zero and is negative when column 12 exceeds column 11.
        d.open = quantity(11).rounded(4) - quantity(12).rounded(4);
        details.add(QStringView(key.constData(), key.size()), std::move(d));
    }
    return details;
}

namespace {
// A non-negative field as its digits, zero-filled on the left to `width` (never cut).
template <typename Out>
void AppendDigits(Out& out, int n, int width)
{
    // The digit loop below works for non-negative numbers only, as the remainder of a negative one
    // is negative too.
    if (n < 0) {
        const QString text = QString::number(n).rightJustified(width, u'0');
        out.append(text.constData(), text.size());
        return;
    }
    char digits[12];
    int count = 0;
    // Collects the digits from the last to the first. Running at least once gives zero its digit;
    // 7 at width 2 collects one digit, gets one zero in front and comes out as "07".
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i)
        out.append(QChar(u'0'));
    while (count > 0)
        out.append(QChar(char16_t(digits[--count])));
}

// The fields of a date-time. Within the range a grid shows (years 0 to 9999) each is
// written as a fixed number of digits (fixed()); any other year AppendDigits lays out.
struct DateTimeFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Outside these years four digits are not enough, and PutDigits would cut the year: 12024
    // would come out as "2024".
    bool fixed() const { return year >= 0 && year <= 9999; }
};

// The date must be valid; callers test that first. Fractions of a second are dropped, not rounded.
DateTimeFields FieldsOf(const QDate& d, const QTime& t)
{
    DateTimeFields f;
    d.getDate(&f.year, &f.month, &f.day);  // one conversion from the day number, not three
    // The time's parts from its milliseconds, not one call each. A time that is no time
    // (a stored hour past 23, say) counts as midnight, as a date-time reads it, rather
    // than showing the -1 its parts give.
    const int seconds = t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
    // For 13:45:30 there are 49530 seconds: 49530 / 3600 is 13, 49530 / 60 is 825 and leaves 45
    // minutes, and 49530 % 60 is 30.
    f.hour = seconds / 3600;
    f.minute = seconds / 60 % 60;
    f.second = seconds % 60;
    return f;
}

// Fills exactly `width` characters from the right and returns the place after them, so calls can
// be chained. Digits beyond the width are lost and a negative number gives no digits, so the value
// must fit.
char16_t* PutDigits(char16_t* at, int n, int width)
{
    for (int i = width - 1; i >= 0; --i, n /= 10)
        at[i] = char16_t(u'0' + n % 10);
    return at + width;
}

// The shown and key texts of a date-time whose fields are in hand: a list writes both
// of each value from one conversion.
template <typename Out>
void AppendShownFields(Out& out, const DateTimeFields& f)
{
    if (!f.fixed()) {
        AppendDigits(out, f.day, 2);
        out.append(QChar(u'/'));
        AppendDigits(out, f.month, 2);
        out.append(QChar(u'/'));
        AppendDigits(out, f.year, 4);
        out.append(QChar(u' '));
        AppendDigits(out, f.hour, 2);
        out.append(QChar(u':'));
        AppendDigits(out, f.minute, 2);
        out.append(QChar(u':'));
        AppendDigits(out, f.second, 2);
        return;
    }
    // "05/03/2024 08:07:09" is 19 characters: 14 digits and 5 separators, which the writes below
    // fill without a gap. No terminator is needed, as the length is passed on.
    char16_t text[19];
    char16_t* p = PutDigits(text, f.day, 2);
    *p++ = u'/';
    p = PutDigits(p, f.month, 2);
    *p++ = u'/';
    p = PutDigits(p, f.year, 4);
    *p++ = u' ';
    p = PutDigits(p, f.hour, 2);
    *p++ = u':';
    p = PutDigits(p, f.minute, 2);
    *p++ = u':';
    PutDigits(p, f.second, 2);
    out.append(reinterpret_cast<const QChar*>(text), 19);
}

// The largest unit comes first and each field has a fixed width, so comparing the texts compares
// the moments: 5 March 2024, 08:07:09 gives "20240305080709".
template <typename Out>
void AppendKeyFields(Out& out, const DateTimeFields& f)
{
    if (!f.fixed()) {
        AppendDigits(out, f.year, 4);
        AppendDigits(out, f.month, 2);
        AppendDigits(out, f.day, 2);
        AppendDigits(out, f.hour, 2);
        AppendDigits(out, f.minute, 2);
        AppendDigits(out, f.second, 2);
        return;
    }
    char16_t text[14];
    char16_t* p = PutDigits(text, f.year, 4);
    p = PutDigits(p, f.month, 2);
    p = PutDigits(p, f.day, 2);
    p = PutDigits(p, f.hour, 2);
    p = PutDigits(p, f.minute, 2);
    PutDigits(p, f.second, 2);
    out.append(reinterpret_cast<const QChar*>(text), 14);
}

// The key of a missing date-time, with the same 14 digits as a real one so that both sort
// together; it falls before any moment from 1980 on. A real value could give the same key, so a
// missing date must be told by its validity and not by this text.
constexpr QStringView kNoDateTimeKey = u"19800101000000";

// A date-time cell's fields as wallClock would give them and FieldsOf take them apart,
// read straight from the driver's fields where it gives them so; valid as the date is.
struct TimeFieldsAt {
    DateTimeFields fields;
    bool valid = false;
};

// The fields stay zero when the date is not valid, so callers must look at `valid` before they lay
// anything out.
TimeFieldsAt TimeFieldsOf(const DbReader& r, int column)
{
    TimeFieldsAt at;
    DbReader::Stamp st;
    // Without separate fields from the driver, the value comes through wallClock and FieldsOf,
    // which give the same result by the longer way.
    if (!r.stamp(column, st)) {
        const DbReader::WallClock v = r.wallClock(column);
        at.valid = v.isValid();
        if (at.valid)
            at.fields = FieldsOf(v.date, v.time);
        return at;
    }
    // The checks QDate and QTime make of the same fields: an invalid date is no
    // date-time, an invalid time counts as midnight (FieldsOf).
    at.valid = QDate::isValid(st.year, st.month, st.day);
    if (!at.valid)
        return at;
    DateTimeFields& f = at.fields;
    f.year = st.year;
    f.month = st.month;
    f.day = st.day;
    if (QTime::isValid(st.hour, st.minute, st.second, st.millisecond)) {
        f.hour = st.hour;
        f.minute = st.minute;
        f.second = st.second;
    }
    return at;
}

// Takes the first eight characters by position: "20240305" becomes "05/03/2024", and anything
// after them is ignored. Digits are not checked, so eight blanks come out as blanks between the
// two slashes. A shorter text is passed on as it stands, since the cuts would read past its end.
template <typename Out>
void AppendDateShown(Out& out, QStringView s)
{
    if (s.size() < 8) {
        out.append(s.data(), s.size());
        return;
    }
    const QChar* c = s.data();
    const QChar text[10] = {c[6], c[7], u'/', c[4], c[5], u'/', c[0], c[1], c[2], c[3]};
    out.append(text, 10);
}
}  // namespace

// Appends nothing for an invalid date, whereas the key function below still appends its fixed key:
// a cell may be empty, but sorting needs a text.
void AppendRequestDateTimeShown(QString& out, const QDate& d, const QTime& t)
{
    if (d.isValid())
        AppendShownFields(out, FieldsOf(d, t));
}

void AppendRequestDateTimeKey(QString& out, const QDate& d, const QTime& t)
{
    if (d.isValid())
        AppendKeyFields(out, FieldsOf(d, t));
    else
        out.append(kNoDateTimeKey);
}

void AppendRequestDateTimeShown(QString& out, const QDateTime& value)
{
    if (value.isValid())
        AppendRequestDateTimeShown(out, value.date(), value.time());
}

void AppendRequestDateTimeKey(QString& out, const QDateTime& value)
{
    if (value.isValid())
        AppendRequestDateTimeKey(out, value.date(), value.time());
    else
        AppendRequestDateTimeKey(out, QDate(), QTime());
}

void AppendRequestDateShown(QString& out, QStringView s) { AppendDateShown(out, s); }

QString RequestDateTimeShown(const QDateTime& value)
{
    QString text;
    AppendRequestDateTimeShown(text, value);
    return text;
}

QString RequestDateTimeKey(const QDateTime& value)
{
    QString text;
    AppendRequestDateTimeKey(text, value);
    return text;
}

QString RequestDateShown(const QString& s)
{
    QString text;
    AppendRequestDateShown(text, s);
    return text;
}

// Lays the date out as a number under a mask, which loses the leading zero of the day: "05032024"
// is read as 5032024 and comes out as "5/03/2024". Text that is no number once the slashes are
// gone is returned unchanged.
QString ReportDate(const QString& ddmmyyyy)
{
    QString digits = ddmmyyyy;
    digits.remove(u'/');
    digits = digits.trimmed();
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok)
        return ddmmyyyy;
    // "##/##/####": the last four digits, the two before them, the rest without zeros.
    const QString s = QString::number(n);
    // Too few digits for a day and month: "2024" gives "//2024", and below, "32024" gives
    // "/3/2024".
    if (s.size() <= 4)
        return QStringLiteral("//") + s;
    const QString year = s.right(4);
    const QString rest = s.left(s.size() - 4);
    if (rest.size() <= 2)
        return u'/' + rest + u'/' + year;
    return rest.left(rest.size() - 2) + u'/' + rest.right(2) + u'/' + year;
}

// The period line of a report. "01012024" and "31012024" give " DE: 1/01/2024 ATÉ 31/01/2024"; a
// blank bound is left out, and two blank ones give " : TODAS".
QString ReportDateFilter(const QString& first, const QString& last)
{
    const bool hasFirst = !first.trimmed().isEmpty();
    const bool hasLast = !last.trimmed().isEmpty();
    if (hasFirst && hasLast)
        return QStringLiteral(" DE: ") + ReportDate(first) + QStringLiteral(" ATÉ ") + ReportDate(last);
    if (hasFirst)
        return QStringLiteral(" DE: ") + ReportDate(first);
    if (hasLast)
        return QStringLiteral(" ATÉ: ") + ReportDate(last);
    return QStringLiteral(" : TODAS");
}

// No value means the user has no row with a filled buyer code.
std::optional<QString> ReadSignedInBuyer(DbConnection& db, const QString& user)
{
    QString buyer;
    if (!ReadFirstRow(db, SignedInBuyerSql(user), [](const DbReader& r, QString& to) { to = r.text(u"COMPRADOR"); },
                      buyer))
        return std::nullopt;
    return buyer;
}

bool BuyerHasRequests(DbConnection& db, const QString& company, const QString& unit, const QString& buyer)
{
    // Only whether a first row exists matters. This variable is the target ReadFirstRow has to be
    // given, and nothing is read into it.
    bool any = false;
    return ReadFirstRow(db, BuyerRequestsSql(company, unit, buyer), [](const DbReader&, bool&) {}, any);
}

bool ReadOpenChangeRequests(DbConnection& db, const QString& company, const QString& unit,
                            const OpenRequestFilters& filters, const QString& dialect,
                            const std::function<void(const ChangeRequestRow&)>& row)
{
    return WalkRows<ChangeRequestRow>(
        db, OpenChangeRequestsSql(company, unit, filters, dialect),
        [](const DbReader& r, ChangeRequestRow& to) { to = ReadChangeRequest(r); }, row);
}

// Returns false, without calling `row`, when nothing matches. The views in a row point into the
// reader's current row and the buffers below, so they hold only during the call.
bool ReadChangeRequestList(DbConnection& db, const QString& company, const QString& unit,
                           const ChangeRequestFilters& filters, bool withDetailKey,
                           const std::function<void(const ChangeRequestListRow&)>& row)
{
    DbReader r = db.read(ChangeRequestListSql(company, unit, filters));
    if (r.eof())
        return false;
    // A row's dates, shown and as sort keys, go into one buffer kept from row to row, and
    // the detail key into another: no allocation per cell.
    RowText texts;
    // The key stays a QString of its own: a row's reader may keep a copy of it.
    QString key;
    key.reserve(64);
    ChangeRequestListRow q;
    for (; !r.eof(); r.moveNext()) {
        // The select list's positions (ChangeRequestListSql). Shown and sorted only: the
        // wall-clock parts, no local-time conversion.
        const TimeFieldsAt requested = TimeFieldsOf(r, 9);
        const TimeFieldsAt concluded = TimeFieldsOf(r, 11);
        const TimeFieldsAt registered = TimeFieldsOf(r, 13);
        texts.clear();
        // Where each of the eight pieces ends in `texts`. The order of the calls below fixes the
        // numbers that text() is asked for, so the two must change together.
        qsizetype ends[8];
        int piece = 0;
        // Each value's fields once, for its shown text and its key.
        const auto shownDateTime = [&](const TimeFieldsAt& v) {
            if (v.valid)
                AppendShownFields(texts, v.fields);
            ends[piece++] = texts.size();
        };
        const auto keyDateTime = [&](const TimeFieldsAt& v) {
            if (v.valid)
                AppendKeyFields(texts, v.fields);
            else
                texts.append(kNoDateTimeKey.data(), kNoDateTimeKey.size());
            ends[piece++] = texts.size();
        };
        const auto shownDate = [&](QStringView stored) {
            AppendDateShown(texts, stored);
            ends[piece++] = texts.size();
        };
        shownDateTime(requested);
        shownDateTime(registered);
        shownDateTime(concluded);
        keyDateTime(requested);
        keyDateTime(registered);
        keyDateTime(concluded);
        shownDate(r.textView(4));
        shownDate(r.textView(5));
        // A piece runs from the previous end to its own. For an open request the ends are 19, 38,
        // 38, 52, 66, 80, 90 and 100: the third piece, the conclusion shown, is empty, while its
        // key still has 14 characters.
        const auto text = [&](int i) {
            const qsizetype from = i == 0 ? 0 : ends[i - 1];
            return QStringView(texts.constData() + from, ends[i] - from);
        };
        q.requestedShown = text(0);
        q.registeredShown = text(1);
        q.concludedShown = text(2);
        q.requestedKey = text(3);
        q.registeredKey = text(4);
        q.concludedKey = text(5);
        q.previousShown = text(6);
        q.newShown = text(7);
        q.orderType = r.textView(0);
        q.order = r.textView(1);
        q.line = r.textView(2);
        q.instalment = r.textView(3);
        q.previousDate = r.textView(4);
        q.newDate = r.textView(5);
        q.planner = r.textView(6);
        q.buyer = r.textView(7);
        q.observation = r.textView(8);
        q.requestedBy = r.textView(10);
        q.concludedBy = r.textView(12);
        q.registeredBy = r.textView(14);
        // Taken from the validity of the conclusion date, because the key is filled for open
        // requests too.
        q.open = !concluded.valid;
        if (withDetailKey) {
            // Empties the key but keeps its reserved room. If the callback kept a copy, QString
            // detaches here and that copy stays as it was.
            key.resize(0);
            AppendRequestDetailKey(key, q.orderType, q.order, q.line, q.instalment);
            q.detailKey = &key;
        }
        row(q);
    }
    return true;
}

// Uses the WHERE text of the list itself, so with the same filters the details cover the listed
// instalments. It is a query of its own, and a row's detail can still be absent, which find
// reports as null.
RequestDetails ReadChangeRequestListDetails(DbConnection& db, const QString& company, const QString& unit,
                                            const ChangeRequestFilters& filters)
{
    return ReadRequestDetails(db, RequestDetailsSql(company, unit, ChangeRequestListWhere(company, unit, filters)));
}

// The same for the open requests; the dialect must be the one the list was read with, as it shapes
// the date literals in the shared WHERE text.
RequestDetails ReadOpenChangeRequestDetails(DbConnection& db, const QString& company, const QString& unit,
                                            const OpenRequestFilters& filters, const QString& dialect)
{
    return ReadRequestDetails(db,
                              RequestDetailsSql(company, unit, OpenChangeRequestsWhere(company, unit, filters, dialect)));
}
