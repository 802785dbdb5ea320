/*
 * Turns a contact note into one SUPAEMHC row and its SUPAEMHO lines, and back. A caller builds the
 * key with NoteKey, and NoteWhere and LinesWhere search both tables by the same six values of it.
 * Insert and change cut the text with NoteLines inside InsertLines, and ReadNoteText joins the
 * pieces again. Each write runs in its own transaction and reports locks and a note found in
 * another state as a NoteWrite value, while unexpected errors go on to the caller.
 */
#include "purchasing/SupplierContactNotes.h"

#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

#include <algorithm>

namespace {
QString NoteWhere(const ContactNoteKey& k)
{
    return QStringLiteral(" WHERE AEMHC_EMPRESA = ") + SqlQuoted(k.company) +
           QStringLiteral(" AND AEMHC_UNIDADE = ") + SqlQuoted(k.unit) + QStringLiteral(" AND AEMHC_TIPO = ") +
           SqlQuoted(k.type) + QStringLiteral(" AND AEMHC_CODIGO = ") + SqlQuoted(k.code) +
           QStringLiteral(" AND AEMHC_DATA = ") + SqlQuoted(k.date) + QStringLiteral(" AND AEMHC_HORA = ") +
           SqlQuoted(k.time);
}

// The key values of NoteWhere under the line table's column names; with no line number among them,
// it takes in the whole text of a note.
QString LinesWhere(const ContactNoteKey& k)
{
    return QStringLiteral(" WHERE AEMHO_EMPRESA = ") + SqlQuoted(k.company) +
           QStringLiteral(" AND AEMHO_UNIDADE = ") + SqlQuoted(k.unit) + QStringLiteral(" AND AEMHO_TIPO = ") +
           SqlQuoted(k.type) + QStringLiteral(" AND AEMHO_CODIGO = ") + SqlQuoted(k.code) +
           QStringLiteral(" AND AEMHO_DATA = ") + SqlQuoted(k.date) + QStringLiteral(" AND AEMHO_HORA = ") +
           SqlQuoted(k.time);
}

bool HeaderExists(DbConnection& db, const ContactNoteKey& key)
{
    DbReader r = db.read(QStringLiteral("SELECT AEMHC_DATA FROM SUPAEMHC") + NoteWhere(key));
    return !r.eof();
}

// Leaves the commit to the caller, so that header and lines stand or fall together. Numbering
// starts afresh at each call, so no line of the key may be there yet. An empty text inserts
// nothing and leaves the header alone.
void InsertLines(DbTransaction& t, const ContactNoteKey& k, const QString& text)
{
    const QStringList lines = NoteLines(text);
    // Zero-filled to two digits, n = 0 gives "01" and n = 9 gives "10", so ORDER BY AEMHO_LINHA
    // follows the text even when compared as characters, where "10" would come before "2".
    for (int n = 0; n < lines.size(); ++n)
        t.execute(QStringLiteral("INSERT INTO SUPAEMHO (AEMHO_EMPRESA, AEMHO_UNIDADE, AEMHO_TIPO, AEMHO_CODIGO,"
                                 " AEMHO_DATA, AEMHO_HORA, AEMHO_LINHA, AEMHO_DESCRICAO) VALUES (") +
                  SqlQuoted(k.company) + u',' + SqlQuoted(k.unit) + u',' + SqlQuoted(k.type) + u',' +
                  SqlQuoted(k.code) +
                  u',' + SqlQuoted(k.date) + u',' + SqlQuoted(k.time) + u',' +
                  SqlQuoted(QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0'))) + u',' + SqlQuoted(lines[n]) +
                  u')');
}
}  // namespace

// Rearranges by position without checking, so both boxes must come complete: "25032024" becomes
// "20240325" and "143005" becomes "1430050000". With the year first, the character order of the
// dates is their order in time, which the list's ORDER BY uses.
ContactNoteKey NoteKey(const QString& company, const QString& unit, const QString& type, const QString& code,
                       const QString& ddmmyyyy, const QString& hhmmss)
{
    ContactNoteKey k;
    k.company = company;
    k.unit = PadRight(unit, 8);
    k.type = type;
    k.code = code;
    k.date = ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2);
    k.time = hhmmss + QStringLiteral("0000");
    return k;
}

QStringList NoteLines(const QString& text)
{
    const QString clean = ControlCharsToSpaces(QuotesToSpaces(WithoutTrailingBlanks(text)));
    QStringList lines;
    // Past the end mid gives an empty piece, which stops the loop: 120 characters give pieces of
    // 55, 55 and 10. An empty text gives no lines, and characters beyond 99 * 55 = 5445 are
    // dropped.
    for (int n = 0; n < kNoteMaxLines; ++n) {
        const QString piece = clean.mid(n * kNoteLineWidth, kNoteLineWidth);
        if (piece.isEmpty())
            break;
        lines << piece;
    }
    return lines;
}

NoteEnter PadNoteOnEnter(const QString& text)
{
    NoteEnter e;
    e.text = text;
    // An empty text becomes 56 blanks. For 60 characters the remainder is 5, so 56 - 5 = 51 blanks
    // bring the text to 111, one past two full lines, and the caret to 110.
    if (text.size() < kNoteLineWidth)
        e.text = text.leftJustified(kNoteLineWidth + 1, u' ');
    else if (text.size() % kNoteLineWidth != 0)
        e.text += QString(kNoteLineWidth + 1 - text.size() % kNoteLineWidth, u' ');
    e.caret = std::max<int>(0, int(e.text.size()) - 1);
    return e;
}

std::optional<ContactNoteHeader> FindContactNote(DbConnection& db, const ContactNoteKey& key)
{
    // Columns are read by name below, so the order in which SELECT * gives them does not matter.
    DbReader r = db.read(QStringLiteral("SELECT * FROM SUPAEMHC") + NoteWhere(key));
    if (r.eof())
        return std::nullopt;
    ContactNoteHeader h;
    h.date = r.text(u"AEMHC_DATA");
    h.time = r.text(u"AEMHC_HORA");
    h.contact = r.text(u"AEMHC_NOME_CONT");
    h.subject = r.text(u"AEMHC_ASSUNTO");
    h.responsible = r.text(u"AEMHC_MATRICULA");
    return h;
}

QString ReadNoteText(DbConnection& db, const ContactNoteKey& key)
{
    DbReader r = db.read(QStringLiteral("SELECT AEMHO_DESCRICAO FROM SUPAEMHO") + LinesWhere(key) +
                         QStringLiteral(" ORDER BY AEMHO_LINHA"));
    QString text;
    // No separator goes between the pieces, as NoteLines cuts at a fixed width without taking
    // anything out at the cut.
    for (; !r.eof(); r.moveNext())
        text += r.text(0);
    return text;
}

// The date and time of the key are not used here. The join is an inner one, so a note whose
// AEMHC_MATRICULA has no row in GRLAMATR does not list.
QString ContactNoteListSql(const ContactNoteKey& k)
{
    return QStringLiteral("SELECT SUPAEMHC.AEMHC_DATA AS DATA, SUPAEMHC.AEMHC_HORA AS HORA,"
                          " SUPAEMHC.AEMHC_NOME_CONT AS NOME_CONT, SUPAEMHC.AEMHC_ASSUNTO AS ASSUNTO,"
                          " SUPAEMHC.AEMHC_MATRICULA AS MATR_RESP, GRLAMATR.AMATR_ABREVIADA AS NOMERESP"
                          " FROM SUPAEMHC, GRLAMATR"
                          " WHERE SUPAEMHC.AEMHC_EMPRESA = ") +
           SqlQuoted(k.company) + QStringLiteral(" AND SUPAEMHC.AEMHC_UNIDADE = ") + SqlQuoted(k.unit) +
           QStringLiteral(" AND SUPAEMHC.AEMHC_TIPO = ") + SqlQuoted(k.type) +
           QStringLiteral(" AND SUPAEMHC.AEMHC_CODIGO = ") + SqlQuoted(k.code) +
           QStringLiteral(" AND SUPAEMHC.AEMHC_MATRICULA = GRLAMATR.AMATR_MATRICULA"
                          " ORDER BY DATA DESC, HORA DESC ");
}

QString NoteBoxText(const QString& text, int width) { return PadRight(QuotesToSpaces(text), width); }

NoteWrite InsertContactNote(DbConnection& db, const ContactNoteKey& k, const QString& contact,
                            const QString& subject, const QString& responsible, const QString& text)
{
    try {
        DbTransaction t(db);
        if (HeaderExists(db, k))
            return NoteWrite::Included;
        t.execute(QStringLiteral("INSERT INTO SUPAEMHC (AEMHC_EMPRESA, AEMHC_UNIDADE, AEMHC_TIPO, AEMHC_CODIGO,"
                                 " AEMHC_DATA, AEMHC_HORA, AEMHC_NOME_CONT, AEMHC_ASSUNTO, AEMHC_MATRICULA)"
                                 " VALUES (") +
                  SqlQuoted(k.company) + u',' + SqlQuoted(k.unit) + u',' + SqlQuoted(k.type) + u',' +
                  SqlQuoted(k.code) +
                  u',' + SqlQuoted(k.date) + u',' + SqlQuoted(k.time) + u',' +
                  SqlQuoted(NoteBoxText(contact, kNoteContactWidth)) + u',' +
                  SqlQuoted(NoteBoxText(subject, kNoteSubjectWidth)) + u',' + SqlQuoted(responsible) + u')');
        InsertLines(t, k, text);
        t.commit();
        return NoteWrite::Written;
    } catch (const AppError& e) {
        if (e.isLock())
            return NoteWrite::Locked;
        // Covers the gap between HeaderExists and the INSERT: a header that another user adds in
        // between makes the INSERT fail on the key.
        if (e.isDuplicateKey())
            return NoteWrite::Included;
        throw;
    }
}

NoteWrite ChangeContactNote(DbConnection& db, const ContactNoteKey& k, const QString& contact, const QString& text)
{
    try {
        DbTransaction t(db);
        // The update also serves as the check that the header exists, and it comes before any line
        // is touched; a count of 0 means that the note is gone.
        const long long changed =
            t.execute(QStringLiteral("UPDATE SUPAEMHC SET AEMHC_NOME_CONT = ") +
                      SqlQuoted(NoteBoxText(contact, kNoteContactWidth)) + NoteWhere(k));
        if (changed != 1)
            return NoteWrite::StateChanged;
        // Every old line goes before the new ones are numbered: a text cut from 120 to 60
        // characters goes from three lines to two, and line "03" would otherwise stay and be read
        // back at the end.
        t.execute(QStringLiteral("DELETE FROM SUPAEMHO") + LinesWhere(k));
        InsertLines(t, k, text);
        t.commit();
        return NoteWrite::Written;
    } catch (const AppError& e) {
        if (e.isLock())
            return NoteWrite::Locked;
        throw;
    }
}

NoteWrite DeleteContactNote(DbConnection& db, const ContactNoteKey& k)
{
    try {
        DbTransaction t(db);
        // The header first, as a change of the note takes it with its update: the lines
        // are then deleted as they stand once it is held, those another user's change
        // wrote while this delete waited included, and none is left behind the header
        // (whose delete they would refuse).
        if (LockRows(t, QStringLiteral("SUPAEMHC"), QStringLiteral("AEMHC_NOME_CONT"), NoteWhere(k)) == 0)
            return NoteWrite::StateChanged;
        t.execute(QStringLiteral("DELETE FROM SUPAEMHO") + LinesWhere(k));
        const long long deleted = t.execute(QStringLiteral("DELETE FROM SUPAEMHC") + NoteWhere(k));
        // Returning here skips the commit, so the deletion of the lines is not kept either.
        if (deleted != 1)
            return NoteWrite::StateChanged;
        t.commit();
        return NoteWrite::Written;
    } catch (const AppError& e) {
        if (e.isLock())
            return NoteWrite::Locked;
        if (e.isDeleteRefused())
            return NoteWrite::Refused;
        throw;
    }
}

bool ReadContactNoteList(DbConnection& db, const ContactNoteKey& key,
                         const std::function<void(const ContactNoteListRow&)>& row)
{
    // The select list's positions (ContactNoteListSql).
    return WalkRows<ContactNoteListRow>(
        db, ContactNoteListSql(key),
        [](const DbReader& r, ContactNoteListRow& n) {
            n.date = r.text(0);
            n.time = r.text(1);
            n.contact = r.text(2);
            n.subject = r.text(3);
            n.responsible = r.text(4);
            n.responsibleName = r.text(5);
        },
        row);
}
