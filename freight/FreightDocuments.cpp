/*
 * Reads, checks, saves and deletes the freight documents of receiving notes in InfoDadosNRMCTE,
 * and reads and deletes their expense lines in InfoDadosDespNRMCTE. Typed text is first brought to
 * its stored form, padded or zero-filled to the column's width; the statement builders expect that
 * form, except the choosers, which convert the typed text themselves. The key is checked from
 * company to unit to note to document, since each check searches under the parts before it. A
 * check returns its value with a notice, and an empty notice means that nothing was objected to.
 * Inserts and updates write manual documents alone, while a delete serves imported ones too, each
 * in one transaction.
 */
#include "freight/FreightDocuments.h"

#include "common/CodeLookups.h"
#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QUrl>

const QString kInvalidFreightValue = QStringLiteral("Valor inválido, verifique e corrija");
const QString kInvalidDate = QStringLiteral("Data inválida. Corrija e tente novamente.");
const QString kFutureDate = QStringLiteral("Data futura. Corrija e tente novamente.");
const QString kAttachmentInInvalidPlace =
    QStringLiteral("Anexo do histórico se encontra em local inválido, verifique e corrija.");

namespace {
// The full key of one document, for the statements that must hit a single row or its lines. MANUAL
// belongs to it because a manual and an imported document can share the other four parts. The text
// begins with WHERE and has no leading space, so the caller ends its own text with one.
QString KeyConditions(const FreightDocumentKey& key, const QString& manual)
{
    return QStringLiteral("WHERE EMPRESA    = ") + SqlQuoted(key.company) + QStringLiteral(" AND  UNIDADE    = ") +
           SqlQuoted(key.unit) + QStringLiteral(" AND  NUM_NRM    = ") + SqlQuoted(key.note) +
           QStringLiteral(" AND  MANUAL     = ") + SqlQuoted(manual) + QStringLiteral(" AND  CHAVE_CTE  = ") +
           SqlQuoted(key.key) + u' ';
}

// A freight value as its literal: the box's text read as the workstation writes it.
QString DocumentValueLiteral(const QString& boxText, const QString& decimalSeparator)
{
    // The value is rounded before it becomes a literal. An unreadable text is passed on as an
    // empty string, so callers that need a real number must run CheckFreightValue first.
    const auto value = ReadTypedValue(boxText, decimalSeparator);
    return DbNumber13Dec2(value ? value->rounded(2).toText(u',') : QString(), decimalSeparator);
}

// Builds the part that the insert and the update share: with forUpdate a list such as "NUM_CTE =
// x, CNPJTRANSP = y", without it the bare values in the same order. The user and today's date go
// into the MATR_IMPORTACAO and DATA_IMPORTACAO columns, so each save overwrites who wrote the
// document last and when.
QString DocumentValues(const ManualDocumentFields& f, const QString& user, const QDate& today, bool forUpdate,
                       const QString& dialect, const QString& decimalSeparator)
{
    // Names and values are paired by position, so an entry added to one list needs its partner at
    // the same place in the other. The column list in InsertManualDocumentSql must follow this
    // order too, because an insert takes only the values from here.
    const QStringList names = {QStringLiteral("NUM_CTE"),         QStringLiteral("CNPJTRANSP"),
                               QStringLiteral("NOMETRANSP"),      QStringLiteral("NAT_OPER"),
                               QStringLiteral("VALOR_FRETE"),     QStringLiteral("VALOR_FAT_FRETE"),
                               QStringLiteral("DATA_RECEBTO"),    QStringLiteral("MATR_IMPORTACAO"),
                               QStringLiteral("DATA_IMPORTACAO"), QStringLiteral("OBSERVACAO"),
                               QStringLiteral("ANEXO")};
    const QStringList values = {
        SqlQuoted(DocumentNumber(f.number)),
        // The carrier's number and name are read from its partner row, not typed: they
        // keep their apostrophes.
        SqlQuoted(PadOrCut(f.carrierNumber, FreightWidth::CarrierTaxNumber)),
        SqlQuoted(PadOrCut(f.carrierName, FreightWidth::CarrierName)),
        SqlQuoted(DocumentNature(f.nature)),
        DocumentValueLiteral(f.freight, decimalSeparator),
        DocumentValueLiteral(f.billed, decimalSeparator),
        SqlDateLiteral(f.emission, dialect),
        SqlQuoted(PadOrCut(user, FreightWidth::UserRegistration)),
        SqlDateLiteral(today.toString(QStringLiteral("ddMMyyyy")), dialect),
        SqlQuoted(DocumentObservation(f.observation)),
        SqlQuoted(StoredAttachment(f.attachment, dialect))};
    QString text;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(", ");
        text += forUpdate ? names[i] + QStringLiteral(" = ") + values[i] : values[i];
    }
    return text;
}

// An empty text counts as blank, as the loop then finds nothing against it.
bool IsBlankOrZeros(const QString& number)
{
    for (QChar c : number) {
        if (c != u'0' && c != u' ')
            return false;
    }
    return true;
}
}  // namespace

QString DocumentCompany(const QString& typed) { return PadOrCut(QuotesToSpaces(typed), FreightWidth::Company); }
QString DocumentUnit(const QString& typed) { return PadOrCut(QuotesToSpaces(typed), FreightWidth::Unit); }
// The blanks are trimmed before the zeros are put in front; otherwise a number typed with a
// trailing space would be filled around that space and match no stored note.
QString DocumentNote(const QString& typed)
{
    return PadLeftZeros(QuotesToSpaces(typed).trimmed(), FreightWidth::ReceivingNote);
}
QString FreightDocumentKeyText(const QString& typed) { return PadOrCut(QuotesToSpaces(typed), FreightWidth::CteKey); }
QString DocumentNumber(const QString& typed) { return PadOrCut(QuotesToSpaces(typed), FreightWidth::CteNumber); }
QString DocumentNature(const QString& typed)
{
    return PadOrCut(QuotesToSpaces(typed), FreightWidth::NatureOfOperation);
}
QString DocumentObservation(const QString& typed)
{
    return PadOrCut(QuotesToSpaces(typed), FreightWidth::Observation);
}

// Needs a reader standing on a row of a SELECT * over InfoDadosNRMCTE, as each column is fetched
// by name. The caller tests eof() first. The importing user and date are not carried over.
FreightDocumentRow ReadDocumentRow(const DbReader& r)
{
    FreightDocumentRow row;
    row.key = {r.text(u"EMPRESA"), r.text(u"UNIDADE"), r.text(u"NUM_NRM"), r.text(u"CHAVE_CTE")};
    row.manual = r.text(u"MANUAL");
    row.number = r.text(u"NUM_CTE");
    row.carrierNumber = r.text(u"CNPJTRANSP");
    row.carrierName = r.text(u"NOMETRANSP");
    row.nature = r.text(u"NAT_OPER");
    row.freight = DecimalAt(r, u"VALOR_FRETE");
    row.billed = DecimalAt(r, u"VALOR_FAT_FRETE");
    row.received = r.dateTime(u"DATA_RECEBTO").date();
    row.observation = r.text(u"OBSERVACAO");
    row.attachment = r.text(u"ANEXO");
    return row;
}

// The base of three nested statements: the unit's adds a condition to this one, and the note's
// adds another to the unit's. The trailing space keeps the next AND apart from the quoted value.
// The codes must already be in stored form, as nothing is padded here.
QString CompanyDocumentsSql(const QString& company)
{
    return QStringLiteral("SELECT * FROM InfoDadosNRMCTE WHERE EMPRESA = ") + SqlQuoted(company) + u' ';
}

QString UnitDocumentsSql(const QString& company, const QString& unit)
{
    return CompanyDocumentsSql(company) + QStringLiteral("AND UNIDADE = ") + SqlQuoted(unit) + u' ';
}

QString NoteDocumentsSql(const QString& company, const QString& unit, const QString& note)
{
    return UnitDocumentsSql(company, unit) + QStringLiteral("AND NUM_NRM = ") + SqlQuoted(note) + u' ';
}

// Leaves MANUAL out of the condition, so it may give two rows for one key, a manual and an
// imported document. The ORDER BY makes the first row, the one CheckDocumentKey reads, the same on
// every call.
QString DocumentSql(const FreightDocumentKey& key)
{
    return QStringLiteral("SELECT * FROM InfoDadosNRMCTE  WHERE EMPRESA   = ") + SqlQuoted(key.company) +
           QStringLiteral("  AND  UNIDADE   = ") + SqlQuoted(key.unit) + QStringLiteral("  AND  NUM_NRM   = ") +
           SqlQuoted(key.note) + QStringLiteral("  AND  CHAVE_CTE = ") + SqlQuoted(key.key) +
           QStringLiteral(" ORDER BY MANUAL ");
}

// The choosers share the result columns CODIGO and NOME. The join drops a company that has
// documents but no row in VIEWEMPUNIDS, so such a company is not offered here, although
// CheckDocumentCompany accepts it when typed.
QString FreightDocCompanyChooserSql()
{
    return QStringLiteral("SELECT DISTINCT InfoDadosNRMCTE.EMPRESA AS CODIGO, VIEWEMPUNIDS.NomeAbrev AS NOME "
                          "FROM InfoDadosNRMCTE,VIEWEMPUNIDS WHERE InfoDadosNRMCTE.EMPRESA = VIEWEMPUNIDS.EMPRESA "
                          "ORDER BY 1 ");
}

// Takes the company as typed and pads it here, so the list can be opened before the company box
// has been confirmed. A unit has no name in this table, hence the blank NOME.
QString FreightDocUnitChooserSql(const QString& typedCompany)
{
    return QStringLiteral("SELECT DISTINCT UNIDADE AS CODIGO, ' ' AS NOME FROM InfoDadosNRMCTE WHERE EMPRESA = ") +
           SqlQuoted(DocumentCompany(typedCompany)) + QStringLiteral(" ORDER BY 1 ");
}

QString FreightDocNoteChooserSql(const QString& typedCompany, const QString& typedUnit)
{
    return QStringLiteral("SELECT DISTINCT NUM_NRM AS CODIGO, ' ' AS NOME FROM InfoDadosNRMCTE WHERE EMPRESA = ") +
           SqlQuoted(DocumentCompany(typedCompany)) + QStringLiteral(" AND UNIDADE = ") +
           SqlQuoted(DocumentUnit(typedUnit)) + QStringLiteral(" ORDER BY 1 ");
}

QString FreightDocKeyChooserSql(const QString& typedCompany, const QString& typedUnit, const QString& typedNote)
{
    // The number as typed: only a confirmed (zero-filled) number finds its keys.
    return QStringLiteral("SELECT DISTINCT CHAVE_CTE AS CODIGO, ' ' AS NOME FROM InfoDadosNRMCTE WHERE EMPRESA = ") +
           SqlQuoted(DocumentCompany(typedCompany)) + QStringLiteral(" AND UNIDADE = ") +
           SqlQuoted(DocumentUnit(typedUnit)) + QStringLiteral(" AND NUM_NRM = ") +
           SqlQuoted(PadOrCut(QuotesToSpaces(typedNote), FreightWidth::ReceivingNote)) + QStringLiteral(" ORDER BY 1 ");
}

// Not limited to the company or note on the screen: it offers each nature stored in any document.
QString FreightDocNatureChooserSql()
{
    return QStringLiteral("SELECT DISTINCT NAT_OPER AS CODIGO, ' ' AS NOME FROM InfoDadosNRMCTE ORDER BY 1 ");
}

// Lists a note's documents with the note's issue date and its partner. These are inner joins, so a
// document whose note is missing from ADMANRMC, or whose partner is missing from SUPAEMPR, does
// not appear. ORDER BY 8, 15 counts the selected columns: 8 is CHAVE_CTE and 15 is DATA_RECEBTO,
// so a column inserted before them shifts the sort.
QString NoteDocumentListSql(const QString& company, const QString& unit, const QString& note)
{
    return QStringLiteral(
               " SELECT InfoDadosNRMCTE.EMPRESA, InfoDadosNRMCTE.UNIDADE, InfoDadosNRMCTE.NUM_NRM, "
               "        ADMANRMC.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, ADMANRMC.ANRMC_TIPO AS TIPO_CLIENTE, "
               "        ADMANRMC.ANRMC_FORNECEDOR AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
               "        InfoDadosNRMCTE.CHAVE_CTE, InfoDadosNRMCTE.NUM_CTE, InfoDadosNRMCTE.CNPJTRANSP, "
               "        InfoDadosNRMCTE.NOMETRANSP, InfoDadosNRMCTE.NAT_OPER, InfoDadosNRMCTE.VALOR_FRETE, "
               "        InfoDadosNRMCTE.VALOR_FAT_FRETE, InfoDadosNRMCTE.DATA_RECEBTO, InfoDadosNRMCTE.ANEXO "
               "   FROM InfoDadosNRMCTE, ADMANRMC, SUPAEMPR "
               "  WHERE InfoDadosNRMCTE.EMPRESA = ") +
           SqlQuoted(company) + QStringLiteral(" AND  InfoDadosNRMCTE.UNIDADE = ") + SqlQuoted(unit) +
           QStringLiteral(" AND  InfoDadosNRMCTE.NUM_NRM = ") + SqlQuoted(note) +
           QStringLiteral(" AND  ADMANRMC.ANRMC_EMPRESA    = InfoDadosNRMCTE.EMPRESA "
                          " AND  ADMANRMC.ANRMC_UNIDADE    = InfoDadosNRMCTE.UNIDADE "
                          " AND  ADMANRMC.ANRMC_NUM_NRM    = InfoDadosNRMCTE.NUM_NRM "
                          " AND  ADMANRMC.ANRMC_TIPO       = SUPAEMPR.AEMPR_TIPO "
                          " AND  ADMANRMC.ANRMC_FORNECEDOR = SUPAEMPR.AEMPR_CODIGO "
                          " ORDER BY 8, 15 ");
}

// The aliases DescDesp and Despesas are the names ReadDocumentLines fetches by.
QString DocumentLinesSql(const FreightDocumentKey& key, const QString& manual)
{
    return QStringLiteral("SELECT TIPO_DESPESA AS DescDesp, VALOR_DESPESA AS Despesas FROM InfoDadosDespNRMCTE ") +
           KeyConditions(key, manual);
}

// Finds the notes before or after a given one by comparing the three key parts joined into one
// text. That matches the order of the separate columns only while each part has its full width: a
// shortened unit would pull the note's digits forward and shift the comparison.
QString NeighbourNoteSql(const QString& company, const QString& unit, const QString& note, bool previous,
                         const QString& dialect)
{
    // These two dialects join texts with +, the others are given the standard || operator.
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    const QString joined = plus ? QStringLiteral("EMPRESA+UNIDADE+NUM_NRM") : QStringLiteral("EMPRESA||UNIDADE||NUM_NRM");
    // The caller takes only the first row, so the sort runs downwards for the previous note and
    // upwards for the next one, which puts the nearest note first. CHAVE_CTE and MANUAL stay
    // ascending both ways, so a note is entered at the same document from either side.
    return QStringLiteral("SELECT * FROM InfoDadosNRMCTE  WHERE ") + joined + (previous ? QStringLiteral(" < ") : QStringLiteral(" > ")) +
           SqlQuoted(company + unit + note) +
           (previous ? QStringLiteral(" ORDER BY EMPRESA DESC, UNIDADE DESC, NUM_NRM DESC, CHAVE_CTE, MANUAL ")
                     : QStringLiteral(" ORDER BY EMPRESA, UNIDADE, NUM_NRM, CHAVE_CTE, MANUAL "));
}

QString CarrierSql(const QString& type, const QString& code)
{
    return QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, AEMPR_CPF, AEMPR_CGC "
                          "FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
           SqlQuoted(type) + QStringLiteral(" AND AEMPR_CODIGO = ") + SqlQuoted(code);
}

// Puts five zeros in front and keeps the last five characters: "42" becomes "0000042" and then
// "00042".
QString CarrierCode(const QString& typed)
{
    return (QStringLiteral("00000") + QuotesToSpaces(typed.trimmed())).right(5);
}

// Finds a carrier's partner code from the tax number stored on a document. Where several carriers
// fit, the lowest code wins. An empty result means a blank number, no match or a failed read
// alike, so a list can still be shown without the code.
QString FindCarrierCode(DbConnection& db, const QString& number)
{
    const QString trimmed = number.trimmed();
    // Without this a blank number would become the pattern "%" and match carriers at random, and a
    // number of zeros would match partners whose tax number is stored as zeros.
    if (IsBlankOrZeros(trimmed))
        return QString();
    // A text of exactly the CPF's length is compared whole with the CPF column. Any other length
    // is taken as the beginning of a CNPJ, so "12345678" finds the first carrier whose number
    // starts with those eight digits.
    const QString condition = trimmed.size() == FreightWidth::Cpf
                                  ? QStringLiteral("  AND  AEMPR_CPF LIKE ") + SqlQuoted(trimmed)
                                  : QStringLiteral("  AND  AEMPR_CGC LIKE ") + SqlQuoted(trimmed + u'%');
    try {
        DbReader r = db.read(QStringLiteral(" SELECT AEMPR_TIPO AS TIPO, AEMPR_CODIGO AS CODIGO "
                                            " FROM SUPAEMPR  WHERE AEMPR_TIPO   = 'T' ") +
                             condition + QStringLiteral(" ORDER BY AEMPR_CODIGO "));
        return r.eof() ? QString() : r.text(u"CODIGO");
    } catch (const AppError&) {
        return QString();
    }
}

// Asks the database once per trimmed number, as the documents of a list often repeat a carrier. An
// empty answer is kept as well, so a number without a carrier is not searched again while this
// cache lives.
QString CarrierCodeCache::code(const QString& number)
{
    const QString trimmed = number.trimmed();
    auto it = codes_.constFind(trimmed);
    if (it == codes_.constEnd())
        it = codes_.insert(trimmed, FindCarrierCode(db_, trimmed));
    return it.value();
}

// The issue date must come as YYYYMMDD, as it is cut by position: "20240315" gives "15/03/2024".
QString NoteDescription(const QString& issueYyyymmdd, const QString& partnerType, const QString& partnerCode,
                        const QString& partnerName)
{
    return QStringLiteral("Emissão: ") + issueYyyymmdd.mid(6, 2) + u'/' + issueYyyymmdd.mid(4, 2) + u'/' +
           issueYyyymmdd.left(4) + QStringLiteral(" Fornecedor: ") + partnerType + u'-' + partnerCode + u' ' +
           WithoutTrailingBlanks(partnerName);
}

std::optional<Decimal> ReadTypedValue(const QString& typed, const QString& decimalSeparator)
{
    // As the database's "." reads a number: a text whose last separator is a "." (or
    // that has none) is a plain literal, any other one is in the workstation's form.
    const QString t = typed.trimmed();
    // With no separator at all both searches give -1, so the equality sends "1234" down the
    // literal path. "1234.50" has its point at 4 and no comma (-1), so it is a literal as well,
    // while "1.234,50" has its comma last and is read in the workstation's form.
    if (decimalSeparator == u"." && t.lastIndexOf(u'.') >= t.lastIndexOf(u','))
        return Decimal::fromCText(t);
    return Decimal::fromWorkstationText(t);
}

// Accepts zero but no negative value. The limit is tested on the rounded value, because that is
// what gets stored: 9999999999.99 passes, while 9999999999.999 rounds up to 10000000000.00, has
// eleven integer digits and is refused.
Outcome<QString> CheckFreightValue(const QString& typed, const QString& decimalSeparator)
{
    const auto value = ReadTypedValue(typed, decimalSeparator);
    // The column's literal holds 10 integer digits.
    if (!value || value->isNegative() || value->rounded(2) >= Decimal(10000000000LL))
        return {QString(), Refusal(kInvalidFreightValue, Mb::OkOnly)};
    return FormatNumber(*value, QStringLiteral("##,###,##0.00"));
}

// Returns the date as DDMMYYYY, the form DocumentValues expects for the emission. An invalid date
// comes back as an empty text, a future one keeps its digits beside the refusal. Today itself is
// accepted.
Outcome<QString> CheckEmissionDate(const QString& digits, const QDateTime& now)
{
    const FreightDocumentField box = FreightDocumentField::EmissionDate;
    const QString expanded = ExpandYearDdmmyy(digits.trimmed());
    // The zeros restore a day typed without its leading one: an expanded "5032024" is read as
    // "05032024". An empty text is kept away from the padding, which would turn it into eight
    // zeros.
    const QDate date = expanded.isEmpty() ? QDate() : ParseDate(PadLeftZeros(expanded, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid() || expanded.size() > 8)
        return {QString(), RefusalAt(kInvalidDate, box)};
    const QString ddmmyyyy = date.toString(QStringLiteral("ddMMyyyy"));
    // Compared as dates, not as instants: the date's midnight is no instant where the
    // workstation's clock skips it (a daylight-saving start), and an invalid date-time
    // is later than nothing, which let tomorrow through.
    if (date > now.date())
        return {ddmmyyyy, RefusalAt(kFutureDate, box)};
    return ddmmyyyy;
}

// The key must be in stored form, as it is quoted unchanged. MANUAL is fixed to the manual flag,
// so a document typed by a user can never be stored as an imported one.
QString InsertManualDocumentSql(const FreightDocumentKey& key, const ManualDocumentFields& fields,
                                const QString& user, const QDate& today, const QString& dialect,
                                const QString& decimalSeparator)
{
    return QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                          "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, "
                          "MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO) VALUES (") +
           SqlQuoted(key.company) + QStringLiteral(", ") + SqlQuoted(key.unit) + QStringLiteral(", ") +
           SqlQuoted(key.note) +
           QStringLiteral(", ") + SqlQuoted(kManualDocument) + QStringLiteral(", ") + SqlQuoted(key.key) +
           QStringLiteral(", ") + DocumentValues(fields, user, today, false, dialect, decimalSeparator) + u')';
}

// The key columns are not among those set, so a document cannot be moved to another note or key
// this way. The condition names the manual flag, which leaves an imported document with the same
// key untouched.
QString UpdateManualDocumentSql(const FreightDocumentKey& key, const ManualDocumentFields& fields,
                                const QString& user, const QDate& today, const QString& dialect,
                                const QString& decimalSeparator)
{
    return QStringLiteral("UPDATE InfoDadosNRMCTE SET ") +
           DocumentValues(fields, user, today, true, dialect, decimalSeparator) + u' ' +
           KeyConditions(key, kManualDocument);
}

// The order counts: the expense lines go first and their document after them, so no line is left
// without its document. DeleteFreightDocument executes the list as it stands.
QStringList DeleteDocumentSql(const FreightDocumentKey& key, const QString& manual)
{
    return {QStringLiteral("DELETE FROM InfoDadosDespNRMCTE ") + KeyConditions(key, manual),
            QStringLiteral("DELETE FROM InfoDadosNRMCTE ") + KeyConditions(key, manual)};
}

// A missing attachment is stored as a column full of blanks, which readers trim back to empty.
QString StoredAttachment(const QString& path, const QString& dialect)
{
    if (path.trimmed().isEmpty())
        return QString(FreightWidth::Attachment, u' ');
    // In this dialect a backslash in a string literal starts an escape, so each one is doubled to
    // reach the database as written.
    const QString text = dialect == u"SYBASEANY" ? DoubleBackslashes(path) : path;
    return PadOrCut(text, FreightWidth::Attachment);
}

// Keeps the final slash: "/notes/a.pdf" gives "/notes/". A path without a slash gives an empty
// text.
QString AttachmentFolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// Opens the attachment with the desktop's program for it. A blank path does nothing and gives no
// message; a path that cannot be opened gives two messages, one after the other.
Notice OpenFreightAttachment(const QString& path)
{
    Notice notice;
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return notice;
    const QFileInfo info(trimmed);
    // A link counts for what it leads to.
    const QFileInfo target(info.exists() ? info.canonicalFilePath() : QString());
    // Only a readable regular file is opened, so folders are refused, as are executable files and
    // desktop launchers, which would be run and not shown. The tests look at the link's target,
    // and the target is what gets opened, so a link's harmless-looking name decides nothing.
    const bool openable = info.exists() && target.exists() && target.isFile() && target.isReadable() &&
                          !target.isExecutable() && target.suffix().compare(u"desktop", Qt::CaseInsensitive) != 0;
    if (openable &&
        Shell::openDocument(QUrl::fromLocalFile(target.absoluteFilePath()).toString(QUrl::FullyEncoded)))
        return notice;
    notice << BoxMessage{kAttachmentInInvalidPlace, Mb::OkOnly};
    notice << ErrorMessage(RuntimeError(ErrNo::PathNotFound, QStringLiteral("Shell")),
                           QStringLiteral("Erro na Instalação do Aplicativo"));
    return notice;
}

// ---------------------------------------------------------------- the document screen

const QString kImportedOnlyDeleted =
    QStringLiteral("Conhecimento de frete importado só permite exclusão para casos de cancelamento.");
// Shown when expense lines are asked for on an imported document; the text above it appears when
// the key of such a document is entered.
const QString kImportedLinesRefused =
    QStringLiteral("Conhecimento de frete importado só permite exclusão por cancelamento.");
const QString kSelectDocument = QStringLiteral("Selecione o conhecimento de frete.");
const QString kInvalidCarrierCode = QStringLiteral("Código de Transportadora inválido. Deve ser > 0 e < 99999");
const QString kCarrierNotRegistered = QStringLiteral("Transportadora não cadastrada. Verifique e corrija");
const QString kCarrierInactive = QStringLiteral("Atenção, Transportadora Inativa.");
// Shown when the database itself refuses the delete because other rows refer to the document.
const QString kDocumentsAssociated =
    QStringLiteral("Informações não podem ser excluídas, há registros associados a elas.");

namespace {
// A key part: blank is refused; else its stored form, under which `documentsSql` must
// find a row.
Outcome<QString> CheckKeyPart(DbConnection& db, const QString& typed, const QString& blankMessage,
                              const std::function<QString(const QString&)>& stored,
                              const std::function<QString(const QString&)>& documentsSql, const QString& noneMessage,
                              FreightDocumentField box)
{
    if (typed.trimmed().isEmpty())
        return {QString(), RefusalAt(blankMessage, box)};
    const QString value = stored(typed);
    // One row is proof enough, so the result is only tested for being empty. The stored form is
    // returned even with the refusal, so the caller can show what was searched for.
    if (db.read(documentsSql(value)).eof())
        return {value, RefusalAt(noneMessage, box)};
    return value;
}
}  // namespace

Outcome<QString> CheckDocumentCompany(DbConnection& db, const QString& typed)
{
    return CheckKeyPart(
        db, typed, QStringLiteral("Código de Empresa inválido. Corrija e tente novamente."), DocumentCompany,
        CompanyDocumentsSql,
        QStringLiteral("Não existem registros de despesas de frete de Notas Fiscais na Empresa informada, verifique e "
                       "corrija"),
        FreightDocumentField::Company);
}

Outcome<QString> CheckDocumentUnit(DbConnection& db, const QString& company, const QString& typed)
{
    return CheckKeyPart(
        db, typed, QStringLiteral("Código de Unidade inválido. Corrija e tente novamente."), DocumentUnit,
        [&company](const QString& unit) { return UnitDocumentsSql(company, unit); },
        QStringLiteral("Não existem registros de despesas de frete de NRMs na Empresa/Unidade informada, verifique e "
                       "corrija"),
        FreightDocumentField::Unit);
}

// The company and unit must come from their own checks, already in stored form, because only the
// note is converted here.
Outcome<QString> CheckDocumentNote(DbConnection& db, const QString& company, const QString& unit,
                                   const QString& typed)
{
    return CheckKeyPart(
        db, typed, QStringLiteral("NRM inválida. Corrija e tente novamente."), DocumentNote,
        [&](const QString& note) { return NoteDocumentsSql(company, unit, note); },
        QStringLiteral("Não existe registro de despesas de frete para a Empresa/Unidade/NRM informada, "
                       "verifique e corrija"),
        FreightDocumentField::Note);
}

// Tells whether a key is new, manual or imported, which decides what may be done with it. A key
// not found is no error here: it is returned in stored form as New, ready to be included. An
// imported document comes with a notice, but its row is still filled in so that it can be shown
// and deleted.
DocumentKeyCheck CheckDocumentKey(DbConnection& db, const FreightDocumentKey& key)
{
    DocumentKeyCheck check;
    FreightDocumentKey stored = key;
    stored.key = FreightDocumentKeyText(key.key);
    check.key = stored.key;
    {
        // Where a manual and an imported document share the key, only the first by MANUAL is
        // looked at, and its flag decides the kind.
        DbReader r = db.read(DocumentSql(stored));
        if (!r.eof())
            check.found = ReadDocumentRow(r);
    }
    if (!check.found) {
        check.kind = DocumentKeyCheck::New;
    } else if (check.found->manual == kImportedDocument) {
        check.kind = DocumentKeyCheck::Imported;
        check.notice << BoxMessage{kImportedOnlyDeleted, Mb::Exclamation};
    } else {
        check.kind = DocumentKeyCheck::Manual;
    }
    return check;
}

// Checks a typed carrier code and fetches the name and tax number that are saved with the
// document. An unknown code is refused, with the zero-filled code still returned. An inactive
// carrier only brings a warning and passes, so callers must look at `passed` and not at whether
// the notice is empty.
CarrierCheck CheckCarrier(DbConnection& db, const QString& partnerType, const QString& typed)
{
    CarrierCheck check;
    const FreightDocumentField box = FreightDocumentField::Carrier;
    if (!IsNumericText(typed.trimmed())) {
        check.notice = RefusalAt(kInvalidCarrierCode, box);
        return check;
    }
    check.code = CarrierCode(typed);
    QString status;
    {
        DbReader r = db.read(CarrierSql(partnerType, check.code));
        if (r.eof()) {
            check.notice = RefusalAt(kCarrierNotRegistered, box);
            return check;
        }
        check.name = r.text(u"AEMPR_RAZAO_SOCIAL");
        const QString cpf = r.text(u"AEMPR_CPF");
        // A person's CPF goes before the company number, but a partner without one may hold eleven
        // zeros or blanks there, and then the CGC is used.
        check.number = cpf == u"00000000000" || cpf.trimmed().isEmpty() ? r.text(u"AEMPR_CGC") : cpf;
        status = r.text(u"AEMPR_STATUS");
    }
    check.passed = true;
    // The reader's block has ended by now, so the status lookup does not start on the connection
    // while the partner's row is still being read.
    const Outcome<bool> inactive = LookupStatusInactive(db, status);
    check.notice << inactive.notice;
    if (inactive.value)
        check.notice << BoxMessage{kCarrierInactive, Mb::Exclamation};
    return check;
}

// The freight and the billed value share one check that knows no box; the refusal is pointed at
// the right one here.
Outcome<QString> CheckFreightValueField(const QString& typed, FreightDocumentField field,
                                        const QString& decimalSeparator)
{
    Outcome<QString> value = CheckFreightValue(typed.trimmed(), decimalSeparator);
    if (!value.notice.isEmpty())
        value.notice.field = field;
    return value;
}

// An attachment is optional, so a blank path passes. The length is tested before the disk is asked
// for the file.
Notice CheckAttachmentPath(const QString& path)
{
    const QString attachment = path.trimmed();
    const FreightDocumentField box = FreightDocumentField::Attachment;
    if (attachment.isEmpty())
        return {};
    if (attachment.size() > FreightWidth::Attachment)
        return RefusalAt(QStringLiteral("Tamanho do caminho do anexo excede o permitido. Verifique e corrija"), box,
                         Mb::OkOnly);
    if (IsPathMissing(attachment))
        return RefusalAt(QStringLiteral("Anexo inválido. Verifique e corrija"), box);
    return {};
}

// Anything but the imported flag, an empty one included, is answered with the request to select a
// document first.
Notice ExpenseLinesRefusal(const QString& manual)
{
    return RefusalAt(manual == kImportedDocument ? kImportedLinesRefused : kSelectDocument, FreightDocumentField::Key);
}

// The partner and issue date repeat on each element, as they belong to the note and not to the
// document. The list is empty when the note has no documents or the join finds no partner.
std::vector<ListedDocument> ReadNoteDocuments(DbConnection& db, const QString& company, const QString& unit,
                                              const QString& note)
{
    std::vector<ListedDocument> documents;
    for (DbReader r = db.read(NoteDocumentListSql(company, unit, note)); !r.eof(); r.moveNext()) {
        ListedDocument d;
        d.issue = r.text(u"DATA_EMISSAO");
        d.partnerType = r.text(u"TIPO_CLIENTE");
        d.partner = r.text(u"CLIENTE");
        d.partnerName = r.text(u"NOME_CLIENTE");
        d.key = r.text(u"CHAVE_CTE");
        d.number = r.text(u"NUM_CTE");
        d.carrierNumber = r.text(u"CNPJTRANSP");
        d.carrierName = r.text(u"NOMETRANSP");
        d.nature = r.text(u"NAT_OPER");
        d.freight = DecimalAt(r, u"VALOR_FRETE");
        d.billed = DecimalAt(r, u"VALOR_FAT_FRETE");
        d.received = r.dateTime(u"DATA_RECEBTO").date();
        d.attachment = r.text(u"ANEXO");
        documents.push_back(std::move(d));
    }
    return documents;
}

// The cells of one grid row, in column order. The date and the two values come twice: first as
// displayed, then at the end in a plain form, the date as YYYYMMDD, whose text order is also its
// date order, and the values without thousands separators. The type is fixed to T, the one
// FindCarrierCode searches under.
QStringList ListedDocumentCells(const ListedDocument& d, const QString& carrierCode)
{
    return {d.key,
            d.number,
            FormatDate(d.received, QStringLiteral("DD/MM/YYYY")),
            QStringLiteral("T"),
            carrierCode,
            d.carrierName,
            FormatNumber(d.freight, QStringLiteral("###,###,##0.00")),
            FormatNumber(d.billed, QStringLiteral("###,###,##0.00")),
            d.nature,
            d.attachment,
            FormatDate(d.received, QStringLiteral("YYYYMMDD")),
            FormatNumber(d.freight, QStringLiteral("########0.00")),
            FormatNumber(d.billed, QStringLiteral("########0.00"))};
}

// Hands over the lines one by one as they are read, in no set order, as the statement has no ORDER
// BY. The sink runs while the reader is still open.
void ReadDocumentLines(DbConnection& db, const FreightDocumentKey& key, const QString& manual,
                       const QString& decimalSeparator, const std::function<void(const DocumentLine&)>& sink)
{
    for (DbReader r = db.read(DocumentLinesSql(key, manual)); !r.eof(); r.moveNext())
        sink({r.text(u"DescDesp"), ToCurrencyDb(r.text(u"Despesas"), decimalSeparator)});
}

// The value is given twice, grouped for display and then without thousands separators, as in
// ListedDocumentCells.
QStringList DocumentLineCells(const DocumentLine& line)
{
    return {line.type, FormatNumber(line.value, QStringLiteral("#,##0.00")),
            FormatNumber(line.value, QStringLiteral("###0.00"))};
}

// Steps to the previous or next note that has documents, going round at either end. With a single
// note in the table, the first search finds nothing and the second comes back to that same note.
// `found` stays empty only when neither search gives a row.
NeighbourNote FindNeighbourNote(DbConnection& db, const QString& company, const QString& unit, const QString& note,
                                bool previous, const QString& dialect)
{
    // Company, unit and note here are the point the search started from, not the result. After
    // going round they hold the artificial limits set below, so the note reached must be read from
    // `found`.
    NeighbourNote n{company, unit, note, std::nullopt};
    for (int attempt = 0; attempt < 2 && !n.found; ++attempt) {
        if (attempt == 1) {
            // Past either end the search starts again from the other end.
            n.company = previous ? QStringLiteral("ZZ") : QStringLiteral("  ");
            // The limits have the full width of the key parts, as NeighbourNoteSql compares them
            // joined. Going back starts above the stored keys with Z and 9, going forward starts
            // below them with blanks and zeros.
            n.unit = previous ? QStringLiteral("ZZZZZZZZ") : QString(8, u' ');
            n.note = previous ? QStringLiteral("9999999999") : QStringLiteral("0000000000");
        }
        DbReader r = db.read(NeighbourNoteSql(n.company, n.unit, n.note, previous, dialect));
        if (!r.eof())
            n.found = ReadDocumentRow(r);
    }
    return n;
}

// Writes the document in one transaction. Refusals the user can act on come back as a notice, and
// other errors go to the caller. The fields are not checked again here, so the checks of date,
// values, carrier and attachment must have passed before.
Notice SaveManualDocument(DbConnection& db, DocumentSave save, const FreightDocumentKey& key,
                          const ManualDocumentFields& fields, const QString& user, const QDate& today,
                          const QString& dialect, const QString& decimalSeparator)
{
    try {
        const QString statement =
            save == DocumentSave::Include
                ? InsertManualDocumentSql(key, fields, user, today, dialect, decimalSeparator)
                : UpdateManualDocumentSql(key, fields, user, today, dialect, decimalSeparator);
        // The statement is built before the transaction opens, so nothing is held while the texts
        // are put together.
        DbTransaction t(db);
        // A document another user deleted since its check is not written again.
        if (t.execute(statement) == 0 && save == DocumentSave::Change)
            throw ChangedMeanwhileError();
        t.commit();
    } catch (const AppError& e) {
        if (const std::optional<BoxMessage> refusal = WriteRefusalMessage(e))
            return Notice() << *refusal;
        // An insert passes on whatever has no message of its own. For a change, NoCurrentRecord
        // alone is let go and ends with an empty notice.
        if (save == DocumentSave::Include || e.number() != ErrNo::NoCurrentRecord)
            throw;
    }
    return {};
}

// The second button, No, is the default, so pressing Enter at once deletes nothing.
BoxMessage DeleteDocumentQuestion(bool imported)
{
    const QString what = imported ? QStringLiteral("Todas as informações do CTE importado serão excluídas.")
                                  : QStringLiteral("Todas as informações do CTE serão excluídas.");
    return {what + QStringLiteral("\n\rDeseja prosseguir?"), Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2,
            QStringLiteral("ATENÇÃO!")};
}

// Deletes a document with its expense lines, both or neither. The caller asks
// DeleteDocumentQuestion first, as nothing is confirmed here. `imported` selects the MANUAL flag,
// so of two documents sharing a key only the one of that kind goes.
Notice DeleteFreightDocument(DbConnection& db, const FreightDocumentKey& key, bool imported)
{
    try {
        // The button names the kind of document deleted, whatever the flag says.
        const QString manual = imported ? kImportedDocument : kManualDocument;
        DbTransaction t(db);
        // The document's row first, as a line's write takes it: no line is added between
        // the delete of the lines and that of the document. A document another user
        // deleted since it was shown is told so.
        RequireChanged(
            LockRows(t, QStringLiteral("InfoDadosNRMCTE"), QStringLiteral("NUM_CTE"), u' ' + KeyConditions(key, manual)));
        for (const QString& s : DeleteDocumentSql(key, manual))
            t.execute(s);
        t.commit();
    } catch (const AppError& e) {
        // The expected errors each get their own message: rows that still refer to the document, a
        // document already gone, and a lock held by someone else. They are tested before the error
        // number, as the last test rethrows nearly everything that reaches it.
        if (e.isDeleteRefused())
            return Notice() << BoxMessage{kDocumentsAssociated, Mb::Exclamation};
        if (e.isChangedMeanwhile())
            return Notice() << *WriteRefusalMessage(e);
        if (e.isLock())
            return Notice() << BoxMessage{kLockMessage + u'.', Mb::Exclamation};
        if (e.number() != ErrNo::NoCurrentRecord)
            throw;
    }
    return {};
}
