#pragma once
// The freight documents of one receiving note as the document screen keeps them: the
// key fields in their stored forms, the statements that check them, list the note's
// documents and their expense lines and move from note to note, the checks of a
// manual document's fields, and its writes.
//
// A document is keyed by company (2), unit (8), receiving note (10, zero-filled) and
// CT-e key (44); the MANUAL flag tells an imported document ("N"), which may only be
// deleted whole, from one entered by hand ("S"). A change or deletion names the flag
// of the kind of document it is meant for, so a write meant for a manual document can
// never touch an imported one with the same key.
#include "common/Decimal.h"
#include "platform/Notice.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class DbConnection;
class DbReader;

// The key fields as their Enter checks leave them: apostrophes to blanks, then the
// company and unit blank-padded or cut to 2 and 8, the note zero-filled on the left to
// 10 and the key blank-padded or cut to 44.
QString DocumentCompany(const QString& typed);
QString DocumentUnit(const QString& typed);
QString DocumentNote(const QString& typed);
QString FreightDocumentKeyText(const QString& typed);
// The free texts of a document: apostrophes to blanks, blank-padded or cut.
QString DocumentNumber(const QString& typed);       // 10
QString DocumentNature(const QString& typed);       // 50
QString DocumentObservation(const QString& typed);  // 255

// One document, as its key names it.
struct FreightDocumentKey {
    QString company;  // 2
    QString unit;     // 8
    QString note;     // 10, zero-filled
    QString key;      // 44
};

// One document row as the screen shows it.
struct FreightDocumentRow {
    FreightDocumentKey key;
    QString manual;
    QString number;
    QString carrierNumber;
    QString carrierName;
    QString nature;
    // As the columns hold them, every digit.
    Decimal freight;
    Decimal billed;
    QDate received;
    QString observation;
    QString attachment;
};
// The current row of a read of InfoDadosNRMCTE (all its columns).
FreightDocumentRow ReadDocumentRow(const DbReader& record);

// The reads of the key checks: any row of the company, of its unit, of the note.
QString CompanyDocumentsSql(const QString& company);
QString UnitDocumentsSql(const QString& company, const QString& unit);
QString NoteDocumentsSql(const QString& company, const QString& unit, const QString& note);
// The document of the key, imported or manual. When both kinds share the key the
// imported one comes first: it is the one that must not be changed.
QString DocumentSql(const FreightDocumentKey& key);

// The choosers' statements (Codigo and Nome). The typed company, unit and note enter
// as typed, blank-padded or cut, so a note not yet confirmed finds no key.
QString FreightDocCompanyChooserSql();
QString FreightDocUnitChooserSql(const QString& typedCompany);
QString FreightDocNoteChooserSql(const QString& typedCompany, const QString& typedUnit);
QString FreightDocKeyChooserSql(const QString& typedCompany, const QString& typedUnit, const QString& typedNote);
QString FreightDocNatureChooserSql();

// Every document of the note, imported and manual, with the note's issue date and
// supplier, by key and then date. A note without its header or supplier lists none.
QString NoteDocumentListSql(const QString& company, const QString& unit, const QString& note);
// The expense lines of the document of the given kind ("S" or "N").
QString DocumentLinesSql(const FreightDocumentKey& key, const QString& manual);
// The first document of the nearest note below (`previous`) or above the given one,
// company, unit and note taken together; wrapping is the caller's.
QString NeighbourNoteSql(const QString& company, const QString& unit, const QString& note, bool previous,
                         const QString& dialect);
// The partner of the type and code, for the carrier check.
QString CarrierSql(const QString& type, const QString& code);
// The carrier code: the last five characters of "00000" and the trimmed code.
QString CarrierCode(const QString& typed);

// The code of the carrier (partner type "T") whose CNPJ starts with the number, or
// whose CPF is the number when it has 11 characters; "" when none, on any error, and
// for a blank or all-zero number (the form an imported carrier known only by a CPF is
// stored in, which must not match every partner whose CNPJ column holds zeros). The
// number is trimmed first. The cache keeps the answers of one list fill.
QString FindCarrierCode(DbConnection& db, const QString& number);
class CarrierCodeCache {
public:
    explicit CarrierCodeCache(DbConnection& db) : db_(db) {}
    QString code(const QString& number);

private:
    DbConnection& db_;
    QHash<QString, QString> codes_;
};

// The note's description line: "Emissão: DD/MM/YYYY Fornecedor: T-CODE NAME".
QString NoteDescription(const QString& issueYyyymmdd, const QString& partnerType, const QString& partnerCode,
                        const QString& partnerName);

// A typed amount as a database whose decimal separator is `decimalSeparator` reads it
// (see ToNumberDb), kept exact; nothing when it is not a number.
std::optional<Decimal> ReadTypedValue(const QString& typed, const QString& decimalSeparator);

// The value check of both freight values: a number (ReadTypedValue), not
// below 0, that the document's column holds (fewer than 11 integer digits once
// rounded to cents). The value as the box shows it ("##,###,##0.00"), or the refusal
// kInvalidFreightValue, a box without an icon that names no field.
Outcome<QString> CheckFreightValue(const QString& typed, const QString& decimalSeparator);
extern const QString kInvalidFreightValue;  // "Valor inválido, verifique e corrija"

// The inputs of the document screen its checks refuse, as a refusal names them.
enum class FreightDocumentField {
    Company,
    Unit,
    Note,
    Key,
    EmissionDate,
    Carrier,
    Freight,
    BilledFreight,
    Attachment,
};

// The emission date check: the masked box's digits, completed by the two-digit year
// rule, must be a date no later than `now`. The value is the date as the box then
// holds it ("DDMMYYYY"; "" when the digits name no date, and the box keeps them); the
// refusal has the exclamation icon and is about EmissionDate.
Outcome<QString> CheckEmissionDate(const QString& digits, const QDateTime& now);
extern const QString kInvalidDate;  // "Data inválida. Corrija e tente novamente."
extern const QString kFutureDate;   // "Data futura. Corrija e tente novamente."

// What a save of a manual document writes besides its key.
struct ManualDocumentFields {
    QString number;         // NUM_CTE
    QString carrierNumber;  // CNPJTRANSP: the carrier's CNPJ, or its CPF
    QString carrierName;    // NOMETRANSP
    QString nature;         // NAT_OPER
    QString freight;        // the boxes' texts, "##,###,##0.00"
    QString billed;
    QString emission;       // "DDMMYYYY"
    QString observation;
    QString attachment;
};
// Raises the conversion error for a value the column cannot hold.
QString InsertManualDocumentSql(const FreightDocumentKey& key, const ManualDocumentFields& fields, const QString& user,
                                const QDate& today, const QString& dialect, const QString& decimalSeparator);
// Changes the manual document of the key only (MANUAL 'S').
QString UpdateManualDocumentSql(const FreightDocumentKey& key, const ManualDocumentFields& fields, const QString& user,
                                const QDate& today, const QString& dialect, const QString& decimalSeparator);
// The lines, then the document of the given kind: one transaction.
QStringList DeleteDocumentSql(const FreightDocumentKey& key, const QString& manual);

// The attachment path as a save stores it: 150 blanks when blank, else the path (its
// backslashes doubled on SYBASEANY) blank-padded or cut to 150.
QString StoredAttachment(const QString& path, const QString& dialect);
// The folder of a path: everything up to and including its last "/", or "" when it has
// none.
QString AttachmentFolderOf(const QString& path);

// Opens a document's attachment with the desktop's opener. Another user may have
// stored the path, so only an existing regular file is opened, and never one that is
// itself a program (executable, or a desktop entry); anything else gives the message
// of an attachment in an invalid place and the error box. A blank path does nothing.
Notice OpenFreightAttachment(const QString& path);
extern const QString kAttachmentInInvalidPlace;  // "Anexo do histórico se encontra em local inválido, ..."

// ---------------------------------------------------------------- the document screen
// Every check of the document screen, its lists and its writes, as data: a refusal is
// a Notice (message, icon, and the FreightDocumentField whose box takes the focus), the
// value is what the box then holds. Read errors reach the caller.

extern const QString kImportedOnlyDeleted;    // "Conhecimento de frete importado só permite exclusão ..."
extern const QString kImportedLinesRefused;   // "... só permite exclusão por cancelamento."
extern const QString kSelectDocument;         // "Selecione o conhecimento de frete."
extern const QString kInvalidCarrierCode;     // "Código de Transportadora inválido. Deve ser > 0 e < 99999"
extern const QString kCarrierNotRegistered;   // "Transportadora não cadastrada. Verifique e corrija"
extern const QString kCarrierInactive;        // "Atenção, Transportadora Inativa."
extern const QString kDocumentsAssociated;    // "Informações não podem ser excluídas, há registros associados a elas."

// The Enter checks of the note's key, in order: blank is refused; else the box takes
// its stored form, under which some document must exist. The value is that stored
// form; a null text when refused blank (the box keeps what was typed).
Outcome<QString> CheckDocumentCompany(DbConnection& db, const QString& typed);
Outcome<QString> CheckDocumentUnit(DbConnection& db, const QString& company, const QString& typed);
Outcome<QString> CheckDocumentNote(DbConnection& db, const QString& company, const QString& unit,
                                   const QString& typed);

// The document key check: the key in its stored form and the document it names. A new
// key and a manual document pass silently; an imported one says it may only be
// deleted (the screen shows it when the user, not a replay, ran the check).
struct DocumentKeyCheck {
    enum Kind { New, Manual, Imported };
    Kind kind = New;
    QString key;
    std::optional<FreightDocumentRow> found;
    Notice notice;
};
DocumentKeyCheck CheckDocumentKey(DbConnection& db, const FreightDocumentKey& key);

// The carrier check: a numeric code (five digits, zero-filled) of a registered partner
// of `partnerType`; its legal name and its CPF, or its CNPJ when the CPF is blank or
// zeros. An inactive carrier passes with its warning; the status lookup's own boxes
// come first.
struct CarrierCheck {
    bool passed = false;
    QString code;  // what the box then holds; a null text when not numeric (the box keeps it)
    QString name, number;
    Notice notice;
};
CarrierCheck CheckCarrier(DbConnection& db, const QString& partnerType, const QString& typed);

// A freight value box as a field check (CheckFreightValue): the box's new text and the
// refusal, without an icon, about `field` (Freight or BilledFreight).
Outcome<QString> CheckFreightValueField(const QString& typed, FreightDocumentField field,
                                        const QString& decimalSeparator);

// The attachment before a save: not longer than its column, and a path that exists.
Notice CheckAttachmentPath(const QString& path);

// Why the expense lines of the selected document cannot be opened.
Notice ExpenseLinesRefusal(const QString& manual);

// One document of the note's list, as read (before its carrier code is looked up).
struct ListedDocument {
    QString issue, partnerType, partner, partnerName;
    QString key, number, carrierNumber, carrierName, nature, attachment;
    Decimal freight;
    Decimal billed;
    QDate received;
};
std::vector<ListedDocument> ReadNoteDocuments(DbConnection& db, const QString& company, const QString& unit,
                                              const QString& note);
// The list's grid: ten columns shown, then the sort keys of the date and the values.
namespace DocumentCol {
constexpr int Key = 0, Number = 1, Received = 2, CarrierType = 3, CarrierCode = 4, CarrierName = 5, Freight = 6,
              Billed = 7, Nature = 8, Attachment = 9, ReceivedKey = 10, FreightKey = 11, BilledKey = 12;
constexpr int Shown = 10;
constexpr int Count = 13;
}  // namespace DocumentCol
// A document's cells: the date "DD/MM/YYYY", the carrier type "T" and `carrierCode`,
// the values "###,###,##0.00"; the keys "YYYYMMDD" and "########0.00".
QStringList ListedDocumentCells(const ListedDocument& document, const QString& carrierCode);

// One expense line of a document.
struct DocumentLine {
    QString type;
    Decimal value;
};
// Each line of the document of the given kind, in the order read (its value read with the
// database's decimal separator), handed to `sink`.
void ReadDocumentLines(DbConnection& db, const FreightDocumentKey& key, const QString& manual,
                       const QString& decimalSeparator, const std::function<void(const DocumentLine&)>& sink);
// A line's cells: the type, the value "#,##0.00" and its key "###0.00".
QStringList DocumentLineCells(const DocumentLine& line);

// "Anterior" and "Próximo": the first document of the nearest note below or above the
// given keys (in their stored forms); past either end the search starts again from the
// other end. The keys are those the last search started from, so a walk that finds
// nothing leaves the wrapped ones.
struct NeighbourNote {
    QString company, unit, note;
    std::optional<FreightDocumentRow> found;
};
NeighbourNote FindNeighbourNote(DbConnection& db, const QString& company, const QString& unit, const QString& note,
                                bool previous, const QString& dialect);

// A save of a manual document, in one transaction. A lock gives the lock message, and a
// key another user stored meanwhile the message that the record was included by
// another user: nothing is written and the screen keeps what was typed. A document
// gone meanwhile (a change) writes nothing and says nothing, since the list read
// afterwards shows what is stored. Any other refusal (a check or trigger of the ERP's,
// a missing value, a reference) reaches the caller, as every other error does.
enum class DocumentSave { Include, Change };
Notice SaveManualDocument(DbConnection& db, DocumentSave save, const FreightDocumentKey& key,
                          const ManualDocumentFields& fields, const QString& user, const QDate& today,
                          const QString& dialect, const QString& decimalSeparator);

// The question before a deletion, and the deletion of the document of the kind the
// button names with its lines. Associated rows and a lock give their messages, and a
// document another user deleted since it was shown the message of a record changed or
// removed meanwhile. Other errors reach the caller.
BoxMessage DeleteDocumentQuestion(bool imported);
Notice DeleteFreightDocument(DbConnection& db, const FreightDocumentKey& key, bool imported);
