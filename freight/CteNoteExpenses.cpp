/*
 * Builds one joined statement whose order keeps the rows of a document together, and inside it the
 * rows of a note, then walks it once and turns the flat rows into document, note and expense rows
 * by watching for a change of key. A document row goes to the sink before its freight is known;
 * the amount follows by row number when the next document starts or the rows end. The walk
 * therefore depends on the ORDER BY, and changing one means changing the other. The two small
 * statements at the end serve single documents and notes picked from the rows already shown.
 */
#include "freight/CteNoteExpenses.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "freight/FreightDocuments.h"
#include "freight/FreightExpenseQueries.h"
#include "platform/DbSession.h"
#include "platform/RowWalk.h"

namespace {
// Applied to text for display; the sums themselves are kept on amounts rounded to four decimals.
const QString kNoteMoney = QStringLiteral("##,###,##0.00");

// Both ends are inclusive and compared as text, so the bounds need the width and filling of the
// stored column. The piece opens with AND and closes with a blank: it can follow a first condition
// and be followed by another. The column name goes in unquoted and must be a fixed name from the
// code.
QString NoteRange(const QString& column, const QString& from, const QString& to)
{
    return QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + SqlQuoted(from) + QStringLiteral(" AND ") +
           column + QStringLiteral(" <= ") + SqlQuoted(to) + u' ';
}

// Cuts trailing blanks only and returns a view on the same characters, so it copies nothing and
// lives no longer than the text given. Keys built from it compare equal whether or not a column
// comes padded.
QStringView NoteTrimmed(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

// "YYYYMMDD" as "DD/MM/YYYY" into `out`; anything else as it is.
void PutStoredDay(QString& out, QStringView yyyymmdd)
{
    // Emptied rather than replaced, so the buffer serves row after row.
    out.resize(0);
    if (yyyymmdd.size() != 8) {
        out.append(yyyymmdd);
        return;
    }
    // "20240315" gives "15", "03" and "2024", joined as "15/03/2024".
    out.append(yyyymmdd.mid(6, 2)).append(u'/').append(yyyymmdd.mid(4, 2)).append(u'/').append(yyyymmdd.first(4));
}

// The cell's text, as `last` when it reads the same: the company, the unit and the
// MANUAL flag of the documents repeat, and each document keeps them.
const QString& Repeated(QString& last, QStringView cell)
{
    // A null `last` means no cell was taken yet; without that test an empty first cell would
    // compare equal to it and not be read.
    if (last.isNull() || QStringView(last) != cell)
        last = cell.toString();
    return last;
}

// The columns of the statement, by position.
namespace CteNoteSqlCol {
// Zero-based places in the SELECT list of CteNoteExpensesSql, while its ORDER BY counts from one:
// Manual is 16 here and 17 there. A column added in the middle of the list shifts both.
constexpr int Company = 0, Unit = 1, Note = 2, NoteIssue = 3, SupplierType = 4, Supplier = 5, SupplierName = 6,
              Key = 7, Number = 8, Carrier = 9, CarrierName = 10, Nature = 11, Freight = 12, Received = 13,
              ExpenseType = 14, Expense = 15, Manual = 16;
}  // namespace CteNoteSqlCol
}  // namespace

QString CteNoteExpensesSql(const CteNoteFilters& f, const QString& user, const QString& dialect)
{
    QString sql = QStringLiteral(
        "SELECT InfoDadosNRMCTE.EMPRESA, InfoDadosNRMCTE.UNIDADE, InfoDadosNRMCTE.NUM_NRM, "
        "ADMANRMC.ANRMC_DATA_EMISSAO AS DATA_EMISSAO, ADMANRMC.ANRMC_TIPO AS TIPO_CLIENTE, "
        "ADMANRMC.ANRMC_FORNECEDOR AS CLIENTE, SUPAEMPR.AEMPR_NOME_ABREV AS NOME_CLIENTE, "
        "InfoDadosNRMCTE.CHAVE_CTE, InfoDadosNRMCTE.NUM_CTE, InfoDadosNRMCTE.CNPJTRANSP, InfoDadosNRMCTE.NOMETRANSP, "
        "InfoDadosNRMCTE.NAT_OPER, InfoDadosNRMCTE.VALOR_FRETE, InfoDadosNRMCTE.DATA_RECEBTO, "
        "InfoDadosDespNRMCTE.TIPO_DESPESA, InfoDadosDespNRMCTE.VALOR_DESPESA, InfoDadosNRMCTE.MANUAL "
        " FROM InfoDadosDespNRMCTE, InfoDadosNRMCTE, ADMANRMC, SUPAEMPR, PERMISSAQX "
        "WHERE InfoDadosNRMCTE.EMPRESA >= ");
    // Written out because the WHERE text above already names the column for the lower bound; the
    // later ranges can use NoteRange.
    sql += SqlQuoted(f.companyFrom) + QStringLiteral(" AND InfoDadosNRMCTE.EMPRESA <= ") + SqlQuoted(f.companyTo) +
           u' ';
    sql += NoteRange(QStringLiteral("InfoDadosNRMCTE.UNIDADE"), f.unitFrom, f.unitTo);
    sql += NoteRange(QStringLiteral("InfoDadosNRMCTE.NUM_NRM"), f.noteFrom, f.noteTo);
    sql += NoteRange(QStringLiteral("InfoDadosNRMCTE.CHAVE_CTE"), f.keyFrom, f.keyTo);
    // The cteIssue dates limit DATA_RECEBTO, the same column the document row shows as its date.
    // The flag tells the lower bound (false) from the upper one (true).
    if (!f.cteIssueFrom.isEmpty())
        sql += DocumentDateBound(QStringLiteral("InfoDadosNRMCTE.DATA_RECEBTO"), f.cteIssueFrom, false, dialect);
    if (!f.cteIssueTo.isEmpty())
        sql += DocumentDateBound(QStringLiteral("InfoDadosNRMCTE.DATA_RECEBTO"), f.cteIssueTo, true, dialect);
    sql += QStringLiteral(" AND  InfoDadosNRMCTE.EMPRESA = ADMANRMC.ANRMC_EMPRESA "
                          " AND  InfoDadosNRMCTE.UNIDADE = ADMANRMC.ANRMC_UNIDADE "
                          " AND  InfoDadosNRMCTE.NUM_NRM = ADMANRMC.ANRMC_NUM_NRM ");
    // Turns "15032024" into "20240315", the form in which comparing ANRMC_DATA_EMISSAO as text
    // follows the order of days.
    const auto stored = [](const QString& ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); };
    if (!f.noteIssueFrom.isEmpty())
        sql += QStringLiteral(" AND  ADMANRMC.ANRMC_DATA_EMISSAO >= ") + SqlQuoted(stored(f.noteIssueFrom)) + u' ';
    if (!f.noteIssueTo.isEmpty())
        sql += QStringLiteral(" AND  ADMANRMC.ANRMC_DATA_EMISSAO <= ") + SqlQuoted(stored(f.noteIssueTo)) + u' ';
    // These are inner joins: a note without a supplier record or without an expense line yields no
    // row. MANUAL is part of the join to the lines, otherwise an imported and a manual document
    // with the same key and note would each receive the other's lines too.
    sql += QStringLiteral(" AND  ADMANRMC.ANRMC_TIPO = SUPAEMPR.AEMPR_TIPO "
                          " AND  ADMANRMC.ANRMC_FORNECEDOR = SUPAEMPR.AEMPR_CODIGO "
                          " AND  InfoDadosNRMCTE.EMPRESA = InfoDadosDespNRMCTE.EMPRESA "
                          " AND  InfoDadosNRMCTE.UNIDADE = InfoDadosDespNRMCTE.UNIDADE "
                          " AND  InfoDadosNRMCTE.NUM_NRM = InfoDadosDespNRMCTE.NUM_NRM "
                          " AND  InfoDadosNRMCTE.MANUAL = InfoDadosDespNRMCTE.MANUAL "
                          " AND  InfoDadosNRMCTE.CHAVE_CTE = InfoDadosDespNRMCTE.CHAVE_CTE ");
    sql += NoteRange(QStringLiteral("InfoDadosDespNRMCTE.TIPO_DESPESA"), f.typeFrom, f.typeTo);
    // A company comes through only when PERMISSAQX holds a row of it for this user.
    sql += QStringLiteral(" AND  InfoDadosNRMCTE.EMPRESA = PERMISSAQX.CODIGOEMP "
                          " AND  PERMISSAQX.MATRICULA = ") +
           SqlQuoted(user);
    // The MANUAL flag (17) keeps an imported and a manual document of one key apart.
    sql += QStringLiteral(" ORDER BY 1,2,8,10,17,13,3,15 ");
    return sql;
}

// Each row carries its document, note and expense line. A new document key emits a document row, a
// new note key a note row, and every row an expense row. One document with two notes of two lines
// each is four rows read and seven sent: one document, two notes, four expenses.
bool ReadCteNoteExpenses(DbConnection& db, DbConnection& rowsSource, const CteNoteFilters& filters,
                         const QString& user, const QString& dialect, CteNoteTotals& totals, const CteNoteSink& sink)
{
    DbReader r = rowsSource.read(CteNoteExpensesSql(filters, user, dialect));
    CarrierCodeCache carriers(db);
    bool any = false;
    QString documentKey;  // company, unit, CT-e key, carrier and MANUAL
    QString noteKey;      // the document's key and the note
    // Stays -1 until the first document row is added, which makes the first call of closeDocument
    // send nothing.
    int documentRow = -1;
    Decimal documentFreight;
    QString key;
    QString issue, received, freight, expense, carrierCode;
    const QString carrierType = QStringLiteral("T");
    // Sends the finished document's sum to its row and starts the next sum from zero.
    const auto closeDocument = [&] {
        if (documentRow >= 0)
            sink.setDocumentFreight(documentRow, FormatNumber(documentFreight, kNoteMoney));
        documentFreight = Decimal();
    };
    // The last document's company, unit and flag (see Repeated).
    QString lastCompany, lastUnit, lastManual;
    for (; !r.eof(); r.moveNext()) {
        any = true;
        key.resize(0);
        // The separator after each part keeps neighbouring columns apart: "1" and "23" must not
        // read the same as "12" and "3".
        for (int c : {CteNoteSqlCol::Company, CteNoteSqlCol::Unit, CteNoteSqlCol::Key, CteNoteSqlCol::Carrier,
                      CteNoteSqlCol::Manual})
            key.append(NoteTrimmed(r.textView(c))).append(u'\x1f');
        if (key != documentKey) {
            closeDocument();
            // Copied, not assigned: a shared buffer would make the next row's key take
            // a new one.
            OverwriteText(documentKey, key);
            // Emptied so that the document's first row also opens a note.
            noteKey.resize(0);
            ++totals.documents;
            const QString carrier = r.text(CteNoteSqlCol::Carrier);
            carrierCode = carriers.code(carrier);
            // Shown as a date only: no time zone is looked up for it.
            const DbReader::WallClock when = r.wallClock(CteNoteSqlCol::Received);
            received = when.isValid() ? FormatDate(when.date, QStringLiteral("DD/MM/YYYY")) : QString();
            CteDocumentRef document{Repeated(lastCompany, r.textView(CteNoteSqlCol::Company)),
                                    Repeated(lastUnit, r.textView(CteNoteSqlCol::Unit)), r.text(CteNoteSqlCol::Key),
                                    Repeated(lastManual, r.textView(CteNoteSqlCol::Manual))};
            // The cells are views on the current row and on local strings, and `document` is a
            // local too, so the sink has to copy what it keeps before addRow returns.
            CteNoteCells cells;
            cells[CteNoteCol::Company] = document.company;
            cells[CteNoteCol::Unit] = document.unit;
            cells[CteNoteCol::Key] = document.key;
            cells[CteNoteCol::Number] = r.textView(CteNoteSqlCol::Number);
            cells[CteNoteCol::Issue] = received;
            // Without a partner code both cells stay empty, so type "T" does not appear alone.
            if (!carrierCode.isEmpty()) {
                cells[CteNoteCol::PartnerType] = carrierType;
                cells[CteNoteCol::PartnerCode] = carrierCode;
            }
            cells[CteNoteCol::Name] = r.textView(CteNoteSqlCol::CarrierName);
            cells[CteNoteCol::Nature] = r.textView(CteNoteSqlCol::Nature);
            documentRow = sink.addRow(CteNoteRowKind::Document, cells, &document);
        }
        // The note is appended to the document key, so the same note under another CT-e counts as
        // a new one.
        key.append(NoteTrimmed(r.textView(CteNoteSqlCol::Note)));
        if (key != noteKey) {
            OverwriteText(noteKey, key);
            // The freight repeats on each of the note's expense lines. Adding it only here makes a
            // note of 100.00 with three lines add 100.00, not 300.00.
            const Decimal noteFreight = DecimalAt(r, CteNoteSqlCol::Freight).rounded(4);
            documentFreight += noteFreight;
            totals.freight += noteFreight;
            PutStoredDay(issue, r.textView(CteNoteSqlCol::NoteIssue));
            freight.resize(0);
            AppendFormattedNumber(freight, noteFreight, kNoteMoney);
            CteNoteCells cells;
            cells[CteNoteCol::Number] = r.textView(CteNoteSqlCol::Note);
            cells[CteNoteCol::Issue] = issue;
            cells[CteNoteCol::PartnerType] = r.textView(CteNoteSqlCol::SupplierType);
            cells[CteNoteCol::PartnerCode] = r.textView(CteNoteSqlCol::Supplier);
            cells[CteNoteCol::Name] = r.textView(CteNoteSqlCol::SupplierName);
            cells[CteNoteCol::Value] = freight;
            sink.addRow(CteNoteRowKind::Note, cells, nullptr);
        }
        // Unlike the freight, this amount belongs to the row itself and is added on each one.
        const Decimal value = DecimalAt(r, CteNoteSqlCol::Expense).rounded(4);
        totals.expense += value;
        expense.resize(0);
        AppendFormattedNumber(expense, value, kNoteMoney);
        CteNoteCells cells;
        cells[CteNoteCol::Nature] = r.textView(CteNoteSqlCol::ExpenseType);
        cells[CteNoteCol::Value] = expense;
        sink.addRow(CteNoteRowKind::Expense, cells, nullptr);
    }
    // No later key change closes the last document, so it is closed here; with no rows this does
    // nothing.
    closeDocument();
    return any;
}

QString ReadCteNoteAttachment(DbConnection& db, const CteDocumentRef& document, const QString& note)
{
    QString path;
    // Should several rows match, the first in ANEXO order gives the path.
    ReadFirstRow(db, CteNoteAttachmentSql(document, note),
                 [](const DbReader& r, QString& to) { to = UndoubleBackslashes(r.text(u"ANEXO")).trimmed(); }, path);
    return path;
}

// Asks by company, unit and key alone, so the rows of all the key's notes answer, imported and
// manual alike, in order of the observation's text.
QString CteObservationSql(const QString& company, const QString& unit, const QString& key)
{
    return QStringLiteral("SELECT OBSERVACAO FROM InfoDadosNRMCTE WHERE EMPRESA   = ") + SqlQuoted(company) +
           QStringLiteral("  AND  UNIDADE   = ") + SqlQuoted(unit) + QStringLiteral("  AND  CHAVE_CTE = ") +
           SqlQuoted(key) +
           QStringLiteral("  ORDER BY 1");
}

// Takes the note and the MANUAL flag as well, which separates the attachment of an imported
// document from that of a manual one with the same key.
QString CteNoteAttachmentSql(const CteDocumentRef& document, const QString& note)
{
    return QStringLiteral("SELECT ANEXO FROM InfoDadosNRMCTE WHERE EMPRESA = ") + SqlQuoted(document.company) +
           QStringLiteral("  AND  UNIDADE = ") + SqlQuoted(document.unit) + QStringLiteral("  AND  NUM_NRM = ") +
           SqlQuoted(note) + QStringLiteral("  AND  CHAVE_CTE = ") + SqlQuoted(document.key) +
           QStringLiteral("  AND  MANUAL = ") + SqlQuoted(document.manual) + QStringLiteral("  ORDER BY 1");
}
