#pragma once
// The reading of one CT-e block of an XML file for the import: the checks a block
// must pass, the company and unit of the party that pays the freight (the taker),
// the receiving notes (ADMANRMC) the NF-e keys name, and the record the apportionment
// stores. A rejected block writes exactly one reason line through `AddLogLine` and
// leaves nothing behind; an error of a value shows the error box (handed back in the
// notice) and the reading goes on as if nothing was found. A look-up the database
// refuses is never taken for a note or a taker that does not exist: the block is
// rejected with a line that says so and the error box. A lost connection
// (AppError::isConnectionLost) is raised from every routine here, for the run to stop.
//
// Everything but the CT-e key and the receipt date is read from inside the block; those
// two come from the block's own authorisation protocol, between the block's end and the
// next "<infCte". Every value taken is decoded before it is checked, and a value that
// will reach SQL is checked for its form first: a CNPJ is 14 digits, a CPF 11 and an
// access key 44, and one that is not counts as blank or missing. Amounts are read
// with "." as the decimal mark whatever the workstation's settings, and a freight,
// amount to receive or component of 10 integer digits or more, or below 0, rejects the block.
#include "common/Decimal.h"
#include "freight/CteContent.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// One NF-e key of a normal CT-e (for a complementary CT-e, the key of the CT-e it
// complements), the receiving note found for it (empty when none) and the note's weight
// in the apportionment (its items' value; 0 when none).
struct CteKeyEntry {
    QString key;            // 44 characters; blank when the CT-e gave none of that form
    QString receivingNote;  // as ADMANRMC or InfoDadosNRMCTE gives it
    Decimal weight;
};

// One freight component of the CT-e.
struct CteComponent {
    QString name;  // upper case, apostrophes turned into blanks
    Decimal value;
};

// The record of the block being read. Texts hold no apostrophe (each became a blank);
// a block holds as many keys and components as it lists.
struct ImportedCte {
    QString takerCode;       // "0" sender, "3" addressee; another character, " " or empty otherwise
    QString cteKey;          // 44 characters
    QString takerCnpj;       // 14 characters
    QString company;         // the taker's company and unit, as VIEWEMPUNIDS gives them
    QString unit;
    QString complement = QStringLiteral("N");  // "S" for a complementary CT-e
    QString natureOfOperation;
    QString cteNumber;
    QString observation;
    QString carrierCnpj;     // 14 characters; 14 zeros when the emitter has a CPF
    QString carrierCpf;      // 11 characters; 11 zeros when the emitter has a CNPJ
    QString carrierName;
    QString receiptDate;     // "DD/MM/YYYY"
    Decimal freightValue;
    Decimal amountToReceive;
    QList<CteKeyEntry> keys;
    QList<CteComponent> components;

    // The receiving note of the first key (empty when none): the block's closing line
    // names it.
    QString firstReceivingNote() const { return keys.isEmpty() ? QString() : keys.first().receivingNote; }
    bool isComplementary() const { return complement == u"S"; }
};

// Appends a line (the routine adds the final ".") to the occurrence list of the run.
using AddLogLineFn = std::function<void(const QString& text)>;

// The company and unit found for each taker CNPJ, kept by a run that reads many blocks
// so that each taker is looked up once.
using CteTakers = QHash<QString, std::pair<QString, QString>>;

class CteLookAhead;

// Checks and reads the block into `cte` (cleared first). The value is true when the
// block is accepted; a rejected block has written its one reason line. The notice
// holds the error boxes met on the way. With `takers`, a taker found there is not
// looked up again, and one looked up is added. With `lookAhead`, the receiving notes
// of keys it gathered come from it; a database error met there is raised (the caller
// reads the block again without it, where the error gets its box).
Outcome<bool> ReadCteBlock(DbConnection& db, const CteFileContent& content, const CteBlock& block, ImportedCte& cte,
                           const AddLogLineFn& addLogLine, CteTakers* takers = nullptr,
                           CteLookAhead* lookAhead = nullptr);

// The company and unit whose partner has the CNPJ (14 digits; the partner holds "0"
// and the digits), the first in company and unit order. Not found (company and unit
// empty) for a CNPJ of another form, for no row, and after a database error, whose box
// goes to `notice` (the one sign that it was not looked up).
bool FindTakerCompanyUnit(DbConnection& db, const QString& cnpj, ImportedCte& cte, Notice& notice);

enum class ReceivingNoteMode {
    // The receiving note of the NF-e key in ADMANRMC, with its items' value as weight.
    Nrm,
    // The receiving note of an imported document of the CT-e key; weight 0.
    Complemento,
};

// Looks up every entry's NF-e key in the company and unit at once (a statement per 500
// keys) and writes each entry's note number and weight (empty and 0 when not found);
// the first row in note order counts. A key that is not 44 digits finds nothing; after
// a database error, whose box goes to `notice`, no entry has a note.
void FindReceivingNotes(DbConnection& db, const QString& company, const QString& unit, QList<CteKeyEntry>& entries,
                        Notice& notice);

// Looks up the entry's key in the company and unit and writes the note number and
// weight into the entry (empty and 0 when not found); the first row in note order
// counts. Not found for a key that is not 44 digits, for no row, and after a database
// error, whose box goes to `notice`.
bool FindReceivingNote(DbConnection& db, const QString& company, const QString& unit, CteKeyEntry& entry,
                       ReceivingNoteMode mode, Notice& notice);

// The look-ups of a batch of files read before any block of them. The NF-e and CT-e
// keys the files name are gathered from their bytes; the first block of a company and
// unit that needs a receiving note, and the first CT-e of one stored, then read what
// the database holds for every key gathered at once (a statement per 500 keys), where
// the files would otherwise take a statement each for their notes and another for the
// CT-e imported before. A CT-e written meanwhile is told to it, so that a later file
// of the batch with the same CT-e finds what was written. Meant for the files of one
// transaction: its answers are the database's as the transaction sees it. A key it did
// not gather is not answered, and the caller looks it up itself.
class CteLookAhead {
public:
    // Gathers every value of 44 digits between "<chave>" or "<chCTe>" and the next
    // tag, wherever it stands in the bytes: the keys a block of the file can name. (A
    // value written with a character reference or in a 16-bit encoding is not seen;
    // its block is looked up on its own.) No more than kMaxKeys are gathered, so that
    // a file of a hundred thousand keys costs no more memory than before: the blocks
    // beyond are looked up on their own.
    void gather(QByteArrayView bytes);
    // Whether kMaxKeys keys are gathered: no further file gains from being read ahead.
    bool isFull() const { return nfeKeys_.size() + cteKeys_.size() >= kMaxKeys; }
    static constexpr qsizetype kMaxKeys = 5000;
    // Forgets what was gathered and read.
    void clear();

    // The entries' receiving notes and weights exactly as FindReceivingNotes finds
    // them; false, the entries untouched, when a key of the form among them was not
    // gathered. A database error is raised.
    bool findReceivingNotes(DbConnection& db, const QString& company, const QString& unit,
                            QList<CteKeyEntry>& entries);

    // The notes of the imported documents (MANUAL "N") of the CT-e in the company and
    // unit, as the column holds them; nothing when the key was not gathered. A
    // database error is raised.
    std::optional<QStringList> importedNotes(DbConnection& db, const QString& company, const QString& unit,
                                             const QString& cteKey);
    // The CT-e's imported documents in the company and unit are now those of `notes`.
    void cteWritten(const QString& company, const QString& unit, const QString& cteKey, const QStringList& notes);

private:
    // What was read for one company and unit.
    struct UnitRows {
        bool notesRead = false;
        QHash<QString, std::pair<QString, Decimal>> notes;  // by NF-e key: note and weight
        bool importsRead = false;
        QHash<QString, QStringList> imports;  // by CT-e key: the notes imported before
    };
    UnitRows& unitRows(const QString& company, const QString& unit);

    QStringList nfeKeys_;
    QSet<QString> nfeSeen_;
    QStringList cteKeys_;
    QSet<QString> cteSeen_;
    QHash<QString, UnitRows> units_;
};
