#include "freight/CteBlockReader.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace {
// The reason lines; AddLogLine adds the final ".".
const QString kError = QStringLiteral("Erro:");
const QString kNoConfirmedKey =
    QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada ");
const QString kTakerKind = QStringLiteral(" Formato Inválido - Tipo de Conhecimento de frete: ");
const QString kNoSenderCnpj = QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Remetente ");
const QString kNoAddresseeCnpj = QStringLiteral(" Formato Inválido - Não possui bloco de CNPJ de Destinatario ");
const QString kBadSenderCnpj = QStringLiteral("CNPJ do remetente inválido ");
const QString kBadAddresseeCnpj = QStringLiteral("CNPJ do destinatario inválido ");
const QString kUnknownTaker = QStringLiteral("CNPJ para Empresa\\Unidade inválida: ");
const QString kNoNfeBlock = QStringLiteral(" Formato Inválido - Não possui bloco de informações da NRM do CT-e ");
const QString kNoNfeKeyTag = QStringLiteral(" Formato Inválido - Não possui chave da NRM do CT-e ");
const QString kBlankNfeKey = QStringLiteral("Chave da NRM da CT-e não foi informada ");
const QString kNoComplementedKeyTag =
    QStringLiteral(" Formato Inválido - Não possui chave da CT-e da CT-e Complementar ");
const QString kBlankComplementedKey = QStringLiteral("Chave da CT-e da CT-e Complementar não foi informada ");
const QString kNoDocumentBlock = QStringLiteral(" Formato Inválido - Não possui bloco de documento associado ");
const QString kComplementedNotFound =
    QStringLiteral("CT-e da CT-e Complementar não existe para a Empresa\\Unidade\\Chave CT-e: ");
const QString kNoteNotFound = QStringLiteral("Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NRM: ");
// A look-up the database refused tells nothing about the data: the block is left out
// with the error's box, never as a note or taker that does not exist.
const QString kNoteNotChecked = QStringLiteral(
    "Nota fiscal do CT-e não verificada, o Banco de Dados recusou a consulta para a Empresa\\Unidade\\Chave NRM: ");
const QString kComplementedNotChecked = QStringLiteral(
    "CT-e da CT-e Complementar não verificada, o Banco de Dados recusou a consulta para a "
    "Empresa\\Unidade\\Chave CT-e: ");
const QString kTakerNotChecked =
    QStringLiteral("CNPJ para Empresa\\Unidade não verificado, o Banco de Dados recusou a consulta: ");
const QString kNoEmitter = QStringLiteral(" Formato Inválido - Não possui bloco de Emitente ");
const QString kNoEmitterTaxNumber = QStringLiteral("Formato Inválido - Não possui bloco de CNPJ/CPF de Emitente ");
const QString kNoReceiptDate = QStringLiteral("Bloco de Data de Recebimento do CT-e inválido ");
const QString kBadReceiptDate = QStringLiteral("Data de Recebimento do CT-e inválida ");
const QString kBadValues = QStringLiteral("Bloco de valores da prestação de serviço inválido ");
const QString kBadComponents = QStringLiteral("Bloco de Informações de despesas de frete inválido ");

// The error of a tag taken without a check that is not there.
AppError MissingTagError()
{
    return RuntimeError(ErrNo::InvalidCall);
}

QString Tag(QStringView opening, QStringView name)
{
    QString tag;
    tag.reserve(opening.size() + name.size() + 1);
    tag += opening;
    tag += name;
    tag += u'>';
    return tag;
}

// Literal, case-sensitive searches in the file's text, each within a bound so that
// a block never takes a value from outside the part of the file it belongs to.
class TagSearch {
public:
    explicit TagSearch(const QString& text) : text_(text) {}

    // The first occurrence of `what` at or after `from` that starts before `limit`;
    // -1 when none.
    qsizetype find(QStringView what, qsizetype from, qsizetype limit) const
    {
        if (from < 0)
            return -1;
        limit = std::min(limit, text_.size());
        if (from >= limit)
            return -1;
        const qsizetype span = std::min(text_.size(), limit + what.size() - 1) - from;
        const qsizetype at = QStringView(text_).mid(from, span).indexOf(what);
        return at < 0 ? -1 : from + at;
    }

    // The text between the first opening tag from `from` and the first closing tag
    // from `from`, both before `limit`, undecoded; nothing when either is missing or
    // the closing tag comes first.
    std::optional<QStringView> raw(QStringView name, qsizetype from, qsizetype limit) const
    {
        const QString open = Tag(u"<", name);
        const QString close = Tag(u"</", name);
        const qsizetype o = find(open, from, limit);
        const qsizetype c = find(close, from, limit);
        if (o < 0 || c < 0 || c < o + open.size())
            return std::nullopt;
        return QStringView(text_).mid(o + open.size(), c - o - open.size());
    }

    // Whether the first opening and the first closing tag from `from` both lie after
    // `from` and before `to` (the tags lie in the range).
    bool tagsIn(QStringView name, qsizetype from, qsizetype to) const
    {
        const qsizetype o = find(Tag(u"<", name), from, to);
        const qsizetype c = find(Tag(u"</", name), from, to);
        return o > from && c > from;
    }

    const QString& text() const { return text_; }

private:
    const QString& text_;
};

// A value of a fixed form (14-digit CNPJ, 11-digit CPF, 44-digit key), trimmed; an
// empty text when the value is missing, undecodable or of another form.
QString DigitsValue(const std::optional<QStringView>& raw, int count)
{
    if (!raw)
        return QString();
    const std::optional<QString> value = DecodeXmlText(*raw);
    if (!value)
        return QString();
    const QString digits = value->trimmed();
    return IsDigits(digits, count) ? digits : QString();
}

// An amount written with "." as its decimal mark: an optional minus, digits and at
// most one "." followed by digits; blanks around ignored.
std::optional<Decimal> ReadAmount(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = (t.startsWith(u'-')) ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i == digitsFrom)
        return std::nullopt;
    if (i < t.size() && t[i] == u'.') {
        const qsizetype fraction = ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
            ++i;
        if (i == fraction)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    const std::optional<Decimal> value = Decimal::fromCText(t);
    if (!value)
        return std::nullopt;
    return value->rounded(4);
}

// An amount the freight columns cannot hold: 10 integer digits or more, or below 0 (the
// layout's amounts never are, and a share of one could not be stored).
bool TooLarge(const Decimal& amount) { return amount.isNegative() || amount >= Decimal(kFreightAmountLimit); }

// A receipt date-time "YYYY-MM-DDThh:mm:ss..." as "DD/MM/YYYY"; empty when its day,
// month and year are not a date.
QString ReceiptDate(const QString& v)
{
    const QString digits = v.mid(8, 2) + v.mid(5, 2) + v.mid(0, 4);
    if (!IsDigits(digits, 8))
        return QString();
    const QDate date(digits.mid(4, 4).toInt(), digits.mid(2, 2).toInt(), digits.mid(0, 2).toInt());
    if (!date.isValid())
        return QString();
    return digits.mid(0, 2) + u'/' + digits.mid(2, 2) + u'/' + digits.mid(4, 4);
}

class BlockReading {
public:
    BlockReading(DbConnection& db, const CteFileContent& content, const CteBlock& block, ImportedCte& cte,
                 const AddLogLineFn& addLogLine, CteTakers* takers, CteLookAhead* lookAhead)
        : db_(db), s_(content.text()), start_(block.start), end_(block.end), cte_(cte), log_(addLogLine),
          takers_(takers), lookAhead_(lookAhead)
    {
        // The block's protocol lies between its end and the next block.
        protocolEnd_ = end_ < 0 ? -1 : content.text().indexOf(QLatin1String("<infCte"), end_);
        if (protocolEnd_ < 0)
            protocolEnd_ = content.size();
    }

    Outcome<bool> read()
    {
        cte_ = ImportedCte();
        // A block without its end has no protocol after it.
        const bool accepted = (start_ >= 0 && end_ > start_) ? readAll() : reject(kNoConfirmedKey);
        return Outcome<bool>(accepted, notice_);
    }

private:
    bool reject(const QString& line)
    {
        if (log_)
            log_(line);
        return false;
    }

    // A text value taken without a check: decoded, apostrophes turned into blanks; the
    // error box and an empty text when the tag is missing or the value undecodable.
    QString textValue(QStringView name, qsizetype from, qsizetype limit)
    {
        const std::optional<QStringView> raw = s_.raw(name, from, limit);
        if (!raw) {
            notice_ << ErrorMessage(MissingTagError());
            return QString();
        }
        const std::optional<QString> value = DecodeXmlText(*raw);
        if (!value) {
            notice_ << ErrorMessage(ConversionError(raw->toString()));
            return QString();
        }
        return QuotesToSpaces(*value);
    }

    bool readAll()
    {
        // Taker code, from the toma3 group only.
        const qsizetype toma3 = s_.find(u"<toma3>", start_, end_);
        if (toma3 > start_) {
            const std::optional<QStringView> raw = s_.raw(u"toma", toma3, end_);
            const std::optional<QString> value = raw ? DecodeXmlText(*raw) : std::nullopt;
            if (!value)
                notice_ << ErrorMessage(MissingTagError());
            else
                cte_.takerCode = value->isEmpty() ? QStringLiteral(" ") : value->left(1);
        }

        // Taker range.
        qsizetype takerFrom = -1;
        qsizetype takerTo = -1;
        const bool sender = cte_.takerCode == u"0";
        const bool addressee = cte_.takerCode == u"3";
        if (sender || addressee) {
            const QString open = sender ? QStringLiteral("<rem>") : QStringLiteral("<dest>");
            const QString close = sender ? QStringLiteral("</rem>") : QStringLiteral("</dest>");
            const qsizetype at = s_.find(open, start_, end_);
            if (at > start_) {
                takerFrom = at;
                takerTo = s_.find(close, start_, end_);
            }
        }

        // CT-e key, from the block's own protocol.
        cte_.cteKey = PadOrCut(DigitsValue(s_.raw(u"chCTe", end_, protocolEnd_), FreightWidth::AccessKey),
                               FreightWidth::AccessKey);
        if (cte_.cteKey.trimmed().isEmpty())
            return reject(kNoConfirmedKey);

        const QString noTakerCnpj = sender      ? kError + kNoSenderCnpj
                                    : addressee ? kError + kNoAddresseeCnpj
                                                : kError + kTakerKind + cte_.takerCode + u' ';
        if (takerFrom < 0)
            return reject(noTakerCnpj);

        // Taker CNPJ and its company and unit.
        if (takerTo < 0 || !s_.tagsIn(u"CNPJ", takerFrom, takerTo))
            return reject(noTakerCnpj);
        QString cnpj = DigitsValue(s_.raw(u"CNPJ", takerFrom, takerTo), FreightWidth::Cnpj);
        // Fourteen zeros stand for "no CNPJ" in the partner table.
        if (cnpj.count(u'0') == cnpj.size())
            cnpj.clear();
        cte_.takerCnpj = PadOrCut(cnpj, FreightWidth::Cnpj);
        if (cnpj.isEmpty())
            return reject((sender ? kBadSenderCnpj : kBadAddresseeCnpj) + cte_.takerCnpj + u' ');
        if (!findTaker())
            return false;

        if (!readReceivingNotes())
            return false;

        // Document data.
        cte_.natureOfOperation = textValue(u"natOp", start_, end_);
        cte_.cteNumber = textValue(u"nCT", start_, end_);
        if (s_.find(u"<xObs>", start_, end_) >= 0)
            cte_.observation = textValue(u"xObs", start_, end_);

        if (!readEmitter() || !readReceiptDate() || !readValues())
            return false;
        return true;
    }

    // The taker's company and unit, from what the run found before when it can; a
    // taker not found, or not looked up, rejects the block.
    bool findTaker()
    {
        if (takers_) {
            const auto known = takers_->constFind(cte_.takerCnpj);
            if (known != takers_->constEnd()) {
                cte_.company = known->first;
                cte_.unit = known->second;
                return true;
            }
        }
        Notice refused;
        const bool found = FindTakerCompanyUnit(db_, cte_.takerCnpj, cte_, refused);
        if (!refused.isEmpty()) {
            notice_ << refused;
            return reject(kError + kTakerNotChecked + cte_.takerCnpj + QStringLiteral("  "));
        }
        if (!found)
            return reject(kUnknownTaker + cte_.takerCnpj + QStringLiteral("  "));
        if (takers_)
            takers_->insert(cte_.takerCnpj, {cte_.company, cte_.unit});
        return true;
    }

    bool readReceivingNotes()
    {
        // The box of a look-up the database refused.
        Notice refused;
        const qsizetype infDoc = s_.find(u"<infDoc>", start_, end_);
        if (infDoc > start_) {
            const qsizetype docEnd = s_.find(u"</infDoc>", start_, end_);
            const qsizetype nfe = s_.find(u"<infNFe>", infDoc, end_);
            const qsizetype nfeEnd = s_.find(u"</infNFe>", infDoc, end_);
            if (docEnd < 0 || nfe <= infDoc || nfeEnd < 0 || nfeEnd >= docEnd)
                return reject(kError + kNoNfeBlock);
            const qsizetype chave = s_.find(u"<chave>", nfe, end_);
            const qsizetype chaveEnd = s_.find(u"</chave>", nfe, end_);
            if (chave <= nfe || chaveEnd < 0 || chaveEnd >= nfeEnd)
                return reject(kError + kNoNfeKeyTag);
            CteKeyEntry first;
            first.key = PadOrCut(DigitsValue(s_.raw(u"chave", nfe, end_), FreightWidth::AccessKey),
                                 FreightWidth::AccessKey);
            if (first.key.trimmed().isEmpty())
                return reject(kError + kBlankNfeKey);
            cte_.keys << first;

            // The further NF-e of the block; one without a key of the form is passed
            // over and keeps no note.
            qsizetype previousEnd = nfeEnd;
            for (;;) {
                const qsizetype next = s_.find(u"<infNFe>", previousEnd, docEnd);
                if (next <= previousEnd)
                    break;
                CteKeyEntry entry;
                entry.key = PadOrCut(DigitsValue(s_.raw(u"chave", next, end_), FreightWidth::AccessKey),
                                     FreightWidth::AccessKey);
                cte_.keys << entry;
                previousEnd = s_.find(u"</infNFe>", next, end_);
                if (previousEnd < 0)
                    break;
            }
            // Every key's receiving note at once, from what was read ahead when it can.
            if (!lookAhead_ || !lookAhead_->findReceivingNotes(db_, cte_.company, cte_.unit, cte_.keys))
                FindReceivingNotes(db_, cte_.company, cte_.unit, cte_.keys, refused);
        } else if (const qsizetype comp = s_.find(u"<infCteComp>", start_, end_); comp > start_) {
            const qsizetype compEnd = s_.find(u"</infCteComp>", start_, end_);
            const qsizetype key = s_.find(u"<chCTe>", comp, end_);
            const qsizetype keyEnd = s_.find(u"</chCTe>", comp, end_);
            if (key <= comp || keyEnd < 0 || compEnd < 0 || keyEnd >= compEnd)
                return reject(kError + kNoComplementedKeyTag);
            cte_.complement = QStringLiteral("S");
            CteKeyEntry first;
            first.key = PadOrCut(DigitsValue(s_.raw(u"chCTe", comp, end_), FreightWidth::AccessKey),
                                 FreightWidth::AccessKey);
            if (first.key.trimmed().isEmpty())
                return reject(kError + kBlankComplementedKey);
            FindReceivingNote(db_, cte_.company, cte_.unit, first, ReceivingNoteMode::Complemento, refused);
            cte_.keys << first;
        } else {
            return reject(kError + kNoDocumentBlock);
        }

        const QString where = cte_.company.trimmed() + u'\\' + cte_.unit.trimmed() + u'\\' +
                              cte_.keys.first().key.trimmed() + QStringLiteral("  ");
        if (!refused.isEmpty()) {
            notice_ << refused;
            return reject(kError + (cte_.isComplementary() ? kComplementedNotChecked : kNoteNotChecked) + where);
        }
        const bool anyNote = std::any_of(cte_.keys.cbegin(), cte_.keys.cend(),
                                         [](const CteKeyEntry& e) { return !e.receivingNote.isEmpty(); });
        if (!anyNote)
            return reject(kError + (cte_.isComplementary() ? kComplementedNotFound : kNoteNotFound) + where);
        return true;
    }

    bool readEmitter()
    {
        const qsizetype emitter = s_.find(u"<emit>", start_, end_);
        if (emitter < 0)
            return reject(kError + kNoEmitter);
        const qsizetype emitterEnd = s_.find(u"</emit>", start_, end_);
        QString cnpj;
        QString cpf;
        if (emitterEnd >= 0 && s_.tagsIn(u"CNPJ", emitter, emitterEnd))
            cnpj = DigitsValue(s_.raw(u"CNPJ", emitter, emitterEnd), FreightWidth::Cnpj);
        if (cnpj.isEmpty() && emitterEnd >= 0 && s_.tagsIn(u"CPF", emitter, emitterEnd))
            cpf = DigitsValue(s_.raw(u"CPF", emitter, emitterEnd), FreightWidth::Cpf);
        if (!cnpj.isEmpty()) {
            cte_.carrierCnpj = cnpj;
            cte_.carrierCpf = QString(FreightWidth::Cpf, u'0');
        } else if (!cpf.isEmpty()) {
            cte_.carrierCpf = cpf;
            cte_.carrierCnpj = QString(FreightWidth::Cnpj, u'0');
        } else {
            return reject(kError + kNoEmitterTaxNumber);
        }
        if (s_.tagsIn(u"xNome", emitter, emitterEnd))
            cte_.carrierName = textValue(u"xNome", emitter, emitterEnd);
        return true;
    }

    bool readReceiptDate()
    {
        const std::optional<QStringView> raw = s_.raw(u"dhRecbto", end_, protocolEnd_);
        const std::optional<QString> value = raw ? DecodeXmlText(*raw) : std::nullopt;
        if (!value)
            return reject(kError + kNoReceiptDate);
        cte_.receiptDate = ReceiptDate(*value);
        if (cte_.receiptDate.isEmpty())
            return reject(kError + kBadReceiptDate + *value + QStringLiteral("  "));
        return true;
    }

    // An amount between its tags inside (from, to); nothing when the tags are not
    // there or the value is not an amount.
    std::optional<Decimal> amountIn(QStringView name, qsizetype from, qsizetype to) const
    {
        if (!s_.tagsIn(name, from, to))
            return std::nullopt;
        const std::optional<QStringView> raw = s_.raw(name, from, to);
        const std::optional<QString> value = raw ? DecodeXmlText(*raw) : std::nullopt;
        return value ? ReadAmount(*value) : std::nullopt;
    }

    bool readValues()
    {
        const qsizetype prest = s_.find(u"<vPrest>", start_, end_);
        const qsizetype prestEnd = s_.find(u"</vPrest>", start_, end_);
        if (prest <= start_ || prestEnd < 0)
            return reject(kError + kBadValues);

        const std::optional<Decimal> freight = amountIn(u"vTPrest", prest, prestEnd);
        const std::optional<Decimal> toReceive = amountIn(u"vRec", prest, prestEnd);
        if ((freight && TooLarge(*freight)) || (toReceive && TooLarge(*toReceive)))
            return reject(kError + kBadValues);
        cte_.freightValue = freight.value_or(Decimal());
        cte_.amountToReceive = toReceive.value_or(Decimal());

        // Components.
        const qsizetype first = s_.find(u"<Comp>", prest, prestEnd);
        const qsizetype firstEnd = s_.find(u"</Comp>", prest, prestEnd);
        if (first <= prest || firstEnd < 0)
            return reject(kError + kBadComponents);
        for (qsizetype comp = first; comp >= 0;) {
            CteComponent component;
            component.name = textValue(u"xNome", comp, end_).toUpper();
            const std::optional<QStringView> raw = s_.raw(u"vComp", comp, end_);
            if (!raw) {
                notice_ << ErrorMessage(MissingTagError());
            } else {
                const std::optional<QString> text = DecodeXmlText(*raw);
                const std::optional<Decimal> value = text ? ReadAmount(*text) : std::nullopt;
                if (!value)
                    notice_ << ErrorMessage(ConversionError(raw->toString()));
                else if (TooLarge(*value))
                    return reject(kError + kBadComponents);
                else
                    component.value = *value;
            }
            if (!freight)
                cte_.freightValue += component.value;
            cte_.components << component;

            const qsizetype compEnd = s_.find(u"</Comp>", comp, end_);
            const qsizetype next = compEnd < 0 ? -1 : s_.find(u"<Comp>", compEnd, prestEnd);
            comp = next > compEnd ? next : -1;
        }
        if (!freight && TooLarge(cte_.freightValue))
            return reject(kError + kBadValues);
        if (!toReceive)
            cte_.amountToReceive = cte_.freightValue;
        return true;
    }

    DbConnection& db_;
    TagSearch s_;
    qsizetype start_;
    qsizetype end_;
    qsizetype protocolEnd_ = -1;
    ImportedCte& cte_;
    const AddLogLineFn& log_;
    CteTakers* takers_;
    CteLookAhead* lookAhead_;
    Notice notice_;
};

// A database error other than an empty result goes to the notice as the error box; a
// lost connection is raised, so that the run stops there.
void NoteDatabaseError(const AppError& e, Notice& notice)
{
    if (e.isConnectionLost())
        throw e;
    if (e.number() != ErrNo::NoCurrentRecord)
        notice << ErrorMessage(e);
}

// The keys go in groups that any server takes in one "IN (...)".
constexpr qsizetype kKeysPerStatement = 500;

// The literal list of the keys from `from`, at most kKeysPerStatement of them.
QString KeyList(const QStringList& keys, qsizetype from)
{
    QString list;
    for (qsizetype i = from; i < std::min(keys.size(), from + kKeysPerStatement); ++i)
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + SqlQuoted(keys[i]);
    return list;
}

// The receiving notes of the NF-e keys of a literal list (each of 44 digits, each
// once) in the company and unit, each key's rows in note order: `take` has the trimmed
// key, the note and its weight of each row `wants` (given the key) takes. A database
// error is raised.
void ReadNotesOfKeys(DbConnection& db, const QString& company, const QString& unit, const QString& list,
                     const std::function<bool(const QString&)>& wants,
                     const std::function<void(const QString&, const QString&, const Decimal&)>& take)
{
    DbReader r = db.read(QStringLiteral("SELECT ANRMC_CHAVE_NFE AS CHAVE, ANRMC_NUM_NRM AS NUMNOTA, "
                                        "ANRMC_VALOR_ITENS AS VALNOTA FROM ADMANRMC ") +
                         QStringLiteral(" WHERE ANRMC_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" ") +
                         QStringLiteral(" AND  ANRMC_UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" ") +
                         QStringLiteral(" AND  ANRMC_CHAVE_NFE IN (") + list + QStringLiteral(") ") +
                         QStringLiteral(" ORDER BY ANRMC_CHAVE_NFE, ANRMC_NUM_NRM "));
    const int cKey = r.col(u"CHAVE"), cNote = r.col(u"NUMNOTA"), cWeight = r.col(u"VALNOTA");
    for (; !r.eof(); r.moveNext()) {
        const QString key = r.text(cKey).trimmed();
        // The weight read as the number the column holds, whatever the database's
        // decimal separator.
        if (wants(key))
            take(key, r.text(cNote), DecimalAt(r, cWeight).rounded(4));
    }
}

// The notes of the imported documents (MANUAL "N") of the CT-e keys in the company
// and unit, each as the column holds it, with its key without trailing blanks. A
// database error is raised.
void ReadImportedNotesOfKeys(DbConnection& db, const QString& company, const QString& unit, const QStringList& keys,
                             const std::function<void(const QString&, const QString&)>& row)
{
    for (qsizetype from = 0; from < keys.size(); from += kKeysPerStatement) {
        DbReader r = db.read(QStringLiteral("SELECT CHAVE_CTE, NUM_NRM FROM InfoDadosNRMCTE WHERE EMPRESA = ") +
                             SqlQuoted(company) + QStringLiteral(" AND UNIDADE = ") + SqlQuoted(unit) +
                             QStringLiteral(" AND MANUAL = 'N' AND CHAVE_CTE IN (") + KeyList(keys, from) + u')');
        for (; !r.eof(); r.moveNext())
            row(WithoutTrailingBlanks(r.text(0)), r.text(1));
    }
}

// Whether the bytes are 44 ASCII digits.
bool IsAccessKey(QByteArrayView bytes)
{
    return bytes.size() == FreightWidth::AccessKey &&
           std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

Outcome<bool> ReadCteBlock(DbConnection& db, const CteFileContent& content, const CteBlock& block, ImportedCte& cte,
                           const AddLogLineFn& addLogLine, CteTakers* takers, CteLookAhead* lookAhead)
{
    return BlockReading(db, content, block, cte, addLogLine, takers, lookAhead).read();
}

bool FindTakerCompanyUnit(DbConnection& db, const QString& cnpj, ImportedCte& cte, Notice& notice)
{
    cte.company.clear();
    cte.unit.clear();
    const QString digits = cnpj.trimmed();
    if (!IsDigits(digits, FreightWidth::Cnpj))
        return false;
    try {
        DbReader r =
            db.read(QStringLiteral("SELECT VIEWEMPUNIDS.EMPRESA AS CODIGOEMP, VIEWEMPUNIDS.UNIDADE AS CODIGOUNIDADE ") +
                    QStringLiteral(" FROM VIEWEMPUNIDS, SUPAEMPR ") +
                    QStringLiteral(" WHERE VIEWEMPUNIDS.TIPOEMPRESA = SUPAEMPR.AEMPR_TIPO ") +
                    QStringLiteral(" AND  VIEWEMPUNIDS.CODIGOEMPRESA = SUPAEMPR.AEMPR_CODIGO ") +
                    QStringLiteral(" AND  SUPAEMPR.AEMPR_CGC = ") + SqlQuoted(digits.rightJustified(15, u'0')) +
                    QStringLiteral(" ") + QStringLiteral(" ORDER BY VIEWEMPUNIDS.EMPRESA, VIEWEMPUNIDS.UNIDADE "));
        if (r.eof())
            return false;
        cte.company = r.text(u"CODIGOEMP");
        cte.unit = r.text(u"CODIGOUNIDADE");
        return true;
    } catch (const AppError& e) {
        NoteDatabaseError(e, notice);
        cte.company.clear();
        cte.unit.clear();
        return false;
    }
}

void FindReceivingNotes(DbConnection& db, const QString& company, const QString& unit, QList<CteKeyEntry>& entries,
                        Notice& notice)
{
    for (CteKeyEntry& entry : entries) {
        entry.receivingNote.clear();
        entry.weight = Decimal();
    }
    try {
        // A group names each of its keys once.
        for (qsizetype from = 0; from < entries.size();) {
            QHash<QString, QList<qsizetype>> entriesOfKey;
            QString list;
            for (; from < entries.size() && entriesOfKey.size() < kKeysPerStatement; ++from) {
                const QString key = entries[from].key.trimmed();
                if (!IsDigits(key, FreightWidth::AccessKey))
                    continue;
                auto found = entriesOfKey.find(key);
                if (found == entriesOfKey.end()) {
                    found = entriesOfKey.insert(key, {});
                    list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + SqlQuoted(key);
                }
                found->append(from);
            }
            if (entriesOfKey.isEmpty())
                continue;
            // The first note of a key counts.
            ReadNotesOfKeys(
                db, company, unit, list,
                [&](const QString& key) {
                    const auto found = entriesOfKey.constFind(key);
                    return found != entriesOfKey.constEnd() && entries[found->first()].receivingNote.isEmpty();
                },
                [&](const QString& key, const QString& note, const Decimal& weight) {
                    for (qsizetype i : entriesOfKey.value(key)) {
                        entries[i].receivingNote = note;
                        entries[i].weight = weight;
                    }
                });
        }
    } catch (const AppError& e) {
        NoteDatabaseError(e, notice);
        for (CteKeyEntry& entry : entries) {
            entry.receivingNote.clear();
            entry.weight = Decimal();
        }
    }
}

bool FindReceivingNote(DbConnection& db, const QString& company, const QString& unit, CteKeyEntry& entry,
                       ReceivingNoteMode mode, Notice& notice)
{
    if (mode == ReceivingNoteMode::Nrm) {
        QList<CteKeyEntry> one{entry};
        FindReceivingNotes(db, company, unit, one, notice);
        entry = one.first();
        return !entry.receivingNote.isEmpty();
    }
    entry.receivingNote.clear();
    entry.weight = Decimal();
    const QString key = entry.key.trimmed();
    if (!IsDigits(key, FreightWidth::AccessKey))
        return false;
    try {
        DbReader r =
            db.read(QStringLiteral("SELECT NUM_NRM FROM InfoDadosNRMCTE ") + QStringLiteral(" WHERE EMPRESA = ") +
                    SqlQuoted(company) + QStringLiteral(" ") + QStringLiteral(" AND  UNIDADE = ") + SqlQuoted(unit) +
                    QStringLiteral(" ") + QStringLiteral(" AND  CHAVE_CTE = ") + SqlQuoted(key) + QStringLiteral(" ") +
                    QStringLiteral(" AND  MANUAL = 'N' ") + QStringLiteral(" ORDER BY NUM_NRM "));
        if (r.eof())
            return false;
        entry.receivingNote = r.text(u"NUM_NRM");
        return true;
    } catch (const AppError& e) {
        NoteDatabaseError(e, notice);
        entry.receivingNote.clear();
        entry.weight = Decimal();
        return false;
    }
}

void CteLookAhead::gather(QByteArrayView bytes)
{
    const auto take = [this, bytes](QByteArrayView tag, QStringList& keys, QSet<QString>& seen) {
        for (qsizetype at = bytes.indexOf(tag); at >= 0 && !isFull(); at = bytes.indexOf(tag, at)) {
            at += tag.size();
            const qsizetype end = bytes.indexOf('<', at);
            if (end < 0)
                return;
            const QByteArrayView value = bytes.sliced(at, end - at).trimmed();
            if (IsAccessKey(value)) {
                const QString key = QString::fromLatin1(value);
                if (!seen.contains(key)) {
                    seen.insert(key);
                    keys << key;
                }
            }
            at = end;
        }
    };
    take("<chave>", nfeKeys_, nfeSeen_);
    take("<chCTe>", cteKeys_, cteSeen_);
}

void CteLookAhead::clear()
{
    nfeKeys_.clear();
    nfeSeen_.clear();
    cteKeys_.clear();
    cteSeen_.clear();
    units_.clear();
}

CteLookAhead::UnitRows& CteLookAhead::unitRows(const QString& company, const QString& unit)
{
    return units_[company + QChar(0x1F) + unit];
}

bool CteLookAhead::findReceivingNotes(DbConnection& db, const QString& company, const QString& unit,
                                      QList<CteKeyEntry>& entries)
{
    for (const CteKeyEntry& entry : entries) {
        const QString key = entry.key.trimmed();
        if (IsDigits(key, FreightWidth::AccessKey) && !nfeSeen_.contains(key))
            return false;
    }
    UnitRows& rows = unitRows(company, unit);
    if (!rows.notesRead) {
        // The first note of a key counts, as for FindReceivingNotes.
        for (qsizetype from = 0; from < nfeKeys_.size(); from += kKeysPerStatement)
            ReadNotesOfKeys(
                db, company, unit, KeyList(nfeKeys_, from),
                [&rows](const QString& key) {
                    const auto found = rows.notes.constFind(key);
                    return found == rows.notes.constEnd() || found->first.isEmpty();
                },
                [&rows](const QString& key, const QString& note, const Decimal& weight) {
                    rows.notes.insert(key, {note, weight});
                });
        rows.notesRead = true;
    }
    for (CteKeyEntry& entry : entries) {
        const auto found = rows.notes.constFind(entry.key.trimmed());
        entry.receivingNote = found == rows.notes.constEnd() ? QString() : found->first;
        entry.weight = found == rows.notes.constEnd() ? Decimal() : found->second;
    }
    return true;
}

std::optional<QStringList> CteLookAhead::importedNotes(DbConnection& db, const QString& company, const QString& unit,
                                                       const QString& cteKey)
{
    if (!cteSeen_.contains(cteKey))
        return std::nullopt;
    UnitRows& rows = unitRows(company, unit);
    if (!rows.importsRead) {
        ReadImportedNotesOfKeys(db, company, unit, cteKeys_,
                                [&rows](const QString& key, const QString& note) { rows.imports[key] << note; });
        rows.importsRead = true;
    }
    return rows.imports.value(cteKey);
}

void CteLookAhead::cteWritten(const QString& company, const QString& unit, const QString& cteKey,
                              const QStringList& notes)
{
    // Only a key whose rows were read is answered from here; any other is read again.
    if (!cteSeen_.contains(cteKey))
        return;
    UnitRows& rows = unitRows(company, unit);
    if (rows.importsRead)
        rows.imports.insert(cteKey, notes);
}
