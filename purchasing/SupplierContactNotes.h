#pragma once
// Contact notes with a supplier: a header (who was spoken to, about what, by whom)
// keyed by the moment the note was taken, and its free text stored as numbered lines
// of 55 characters. A note is written, changed or deleted as a whole in one
// transaction, so a failure never leaves a header without its text or lines without
// their header; each write first checks that the note is in the state the screen
// showed (absent for an insert, present for a change or a delete) and writes nothing
// otherwise.
#include "platform/DbSession.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The note's key as the statements compare it.
struct ContactNoteKey {
    QString company;    // 2
    QString unit;       // 8, blank-padded
    QString type;       // supplier partner type
    QString code;       // supplier partner code
    QString date;       // "YYYYMMDD"
    QString time;       // "hhmmss0000"
};

// The key of the date ("DDMMYYYY") and time ("hhmmss") boxes.
ContactNoteKey NoteKey(const QString& company, const QString& unit, const QString& type, const QString& code,
                       const QString& ddmmyyyy, const QString& hhmmss);

constexpr int kNoteLineWidth = 55;
constexpr int kNoteMaxLines = 99;
constexpr int kNoteContactWidth = 20;
constexpr int kNoteSubjectWidth = 55;

// The text as its lines store it: right-trimmed, apostrophes and control characters as
// blanks, cut in pieces of 55 characters (the last one may be shorter), at most 99.
QStringList NoteLines(const QString& text);

// Enter in the text box: the text padded so that it ends one blank into the next line
// of 55 (to 56 characters when shorter than a line; nothing added when its length is a
// whole number of lines), and where the caret goes: before the last character.
struct NoteEnter {
    QString text;
    int caret = 0;
};
NoteEnter PadNoteOnEnter(const QString& text);

struct ContactNoteHeader {
    QString date;       // as stored
    QString time;       // as stored
    QString contact;    // as stored
    QString subject;    // as stored
    QString responsible;
};

// The header of the key, or nothing.
std::optional<ContactNoteHeader> FindContactNote(DbConnection& db, const ContactNoteKey& key);
// The note's text: its lines joined in order.
QString ReadNoteText(DbConnection& db, const ContactNoteKey& key);
// The list of the supplier's notes, newest first: DATA, HORA, NOME_CONT, ASSUNTO,
// MATR_RESP, NOMERESP.
QString ContactNoteListSql(const ContactNoteKey& key);
// One note of the list, its texts as stored (the date "YYYYMMDD", the time "HHMMSS").
struct ContactNoteListRow {
    QString date, time, contact, subject, responsible, responsibleName;
};
bool ReadContactNoteList(DbConnection& db, const ContactNoteKey& key,
                         const std::function<void(const ContactNoteListRow&)>& row);

// What a write came to.
enum class NoteWrite {
    Written,
    StateChanged,  // the note was not in the state the write needs: nothing written
    Locked,        // another user holds it: nothing written
    Included,      // another user included a note of the key meanwhile: nothing written
    Refused,       // the server refused the delete: nothing deleted
};

// The header and its lines. `contact` and `subject` are the screen's texts (apostrophes
// as blanks, cut to their widths here). A note of the key another user included since
// the look-up, found in the transaction or refused by the table's key, is Included.
NoteWrite InsertContactNote(DbConnection& db, const ContactNoteKey& key, const QString& contact,
                            const QString& subject, const QString& responsible, const QString& text);
// The contact of the header, and every line rewritten; subject and responsible stay.
NoteWrite ChangeContactNote(DbConnection& db, const ContactNoteKey& key, const QString& contact,
                            const QString& text);
// The lines, then the header.
NoteWrite DeleteContactNote(DbConnection& db, const ContactNoteKey& key);

// A contact or subject box as stored: apostrophes as blanks, blank-padded or cut.
QString NoteBoxText(const QString& text, int width);
