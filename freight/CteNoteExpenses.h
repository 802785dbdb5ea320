#pragma once
// Freight expenses of CT-e by receiving note: each stored freight document (CT-e) of the
// companies the user may enter, the receiving notes it was apportioned to under it, and
// each note's expense lines under the note, with the number of documents, their freight
// and their expenses.
//
// A document is its company, unit, CT-e key, carrier CNPJ and MANUAL flag: an imported
// and a manual document with one key are two documents, each with its own freight. A
// document's freight is the sum of its notes' freight; a note counts once however many
// expense lines it has, and a note without a line in the expense-type range is not shown
// and not counted.
#include "common/Decimal.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>

class DbConnection;

// The ranges as the query's checks leave them (RangeBoxText, RangeNoteText) and the
// dates as "DDMMYYYY" (empty: no limit on that side).
struct CteNoteFilters {
    QString companyFrom, companyTo;  // 2
    QString unitFrom, unitTo;        // 8
    QString noteFrom, noteTo;        // 10, zero-filled
    QString noteIssueFrom, noteIssueTo;
    QString cteIssueFrom, cteIssueTo;
    QString keyFrom, keyTo;          // 44
    QString typeFrom, typeTo;        // 50
};

// The one statement of the query: every expense line of the documents and notes in the
// ranges, with its note and document, in document, note (by its freight, then number)
// and expense-type order.
QString CteNoteExpensesSql(const CteNoteFilters& filters, const QString& user, const QString& dialect);

// The grid's ten columns.
namespace CteNoteCol {
constexpr int Company = 0;
constexpr int Unit = 1;
constexpr int Key = 2;
constexpr int Number = 3;  // the document's number, the note's number
constexpr int Issue = 4;
constexpr int PartnerType = 5;
constexpr int PartnerCode = 6;
constexpr int Name = 7;    // the carrier, the supplier
constexpr int Nature = 8;  // the nature of operation, the expense type
constexpr int Value = 9;
constexpr int Count = 10;
}  // namespace CteNoteCol

enum class CteNoteRowKind { Document, Note, Expense };
using CteNoteCells = std::array<QStringView, CteNoteCol::Count>;

// The document a document row stands for, for its note rows' attachments.
struct CteDocumentRef {
    QString company;
    QString unit;
    QString key;
    QString manual;
};

struct CteNoteTotals {
    long long documents = 0;
    Decimal freight;
    Decimal expense;
};

struct CteNoteSink {
    // A row in query order; `document` only for a document row. Returns the row's number.
    std::function<int(CteNoteRowKind kind, const CteNoteCells& cells, const CteDocumentRef* document)> addRow;
    // The document's freight ("##,###,##0.00") once its notes are in.
    std::function<void(int row, const QString& freight)> setDocumentFreight;
};

// Walks the rows of CteNoteExpensesSql, read through `rowsSource` (a connection of the
// screen's own, so that the carriers can be looked up on `db` while its rows are open),
// into the sink; the carriers' partner codes come from `db` (type "T" when one is
// found), each carrier looked up once. `totals` grow as the rows come, so a walk that
// ends early leaves the totals of what was shown. True when any row came.
bool ReadCteNoteExpenses(DbConnection& db, DbConnection& rowsSource, const CteNoteFilters& filters,
                         const QString& user, const QString& dialect, CteNoteTotals& totals, const CteNoteSink& sink);

// The double click: the observation of a document, and the attachment of a note's
// document, read by the note and the document's whole key (a note may have several).
QString CteObservationSql(const QString& company, const QString& unit, const QString& key);
QString CteNoteAttachmentSql(const CteDocumentRef& document, const QString& note);
// The attachment's path as stored, its backslashes undoubled and trimmed; empty when
// the note has none.
QString ReadCteNoteAttachment(DbConnection& db, const CteDocumentRef& document, const QString& note);
