#pragma once
// The freight expenses of receiving notes by CT-e: the expense lines of the freight
// documents of the notes, over every company the user may enter, in detail (each note,
// its CT-e, each CT-e's lines) or summed in one of six groupings (by note, by carrier,
// by nature of operation, by month of the note's issue, by month of the CT-e, by
// carrier group, the first eight characters of the stored CNPJ).
//
// A CT-e's freight repeats on each of its lines in the join, so the number of CT-e and
// the freight of a group are not taken from the lines: one grouped statement counts the
// carrier-and-CT-e pairs with at least one line in the type range and sums their freight
// rows, per group key, and the fill merges it by key. A summary by carrier groups by
// CNPJ and name together, so one CNPJ under two names gives two groups that add up to
// what is stored. In the month summaries the group's count and freight cover the whole
// month, while its lines cover only the date range.
//
// The detailed walk keys a CT-e by its key and its MANUAL flag, so a manual and an
// imported document with one key under one note are two CT-e rows; each CT-e row keeps
// its key and flag in two hidden columns, by which its attachment is read.
#include "common/Decimal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

class DbConnection;

// What a cell of the fill holds; the screen places each in its column.
enum class NdfField {
    Company,
    Unit,
    Key,  // note, CNPJ, CT-e number or month
    Date,
    PartnerType,
    Partner,
    Name,
    Count,  // number of CT-e, nature of operation or expense type
    Value,
    // On CT-e rows, not shown: the CT-e key and the MANUAL flag.
    CteKey,
    Manual,
};

// The summary modes, in the order of the screen's options.
namespace NdfMode {
constexpr int Detailed = 0;
constexpr int Note = 1;
constexpr int Carrier = 2;
constexpr int Nature = 3;
constexpr int NoteMonth = 4;
constexpr int CteMonth = 5;
constexpr int CarrierGroup = 6;
}  // namespace NdfMode

// The filters as ValidateInput leaves them: company 2, unit 8, note 10 (zero-filled)
// and expense type 50, each free of apostrophes; dates as "DDMMYYYY" or blank.
struct NdfFilters {
    QString companyFrom, companyTo;
    QString unitFrom, unitTo;
    QString noteFrom, noteTo;
    QString noteIssueFrom, noteIssueTo;
    QString cteFrom, cteTo;
    QString typeFrom, typeTo;
    QString user;  // the signed-in user, for the company permissions
};

// The statements of a fill, in the dialect given.
QString NdfMainSql(int mode, const NdfFilters& f, const QString& dialect);
// Per group key of the mode (none in the detailed list: one row for the whole filter,
// which the detailed fill counts from its own rows instead): the key columns K1..Kn,
// NUMCTE and VALOR_FRETE. By carrier group it gives them per stored CNPJ (K3 the CNPJ),
// and the fill adds the carriers up by group (NdfCarrierGroupTotals).
QString NdfTotalsSql(int mode, const NdfFilters& f, const QString& dialect);
// Per carrier group: the name found on the most documents, over the whole table.
QString NdfGroupNamesSql(const QString& dialect);
// The CT-e's month as "YYYYMM" in the dialect.
QString NdfCteMonthExpression(const QString& dialect);

// A group's number of CT-e and freight, and its key as the fill looks it up: the key
// texts joined by a separator no key holds.
struct NdfGroupTotal {
    Decimal ctes;
    Decimal freight;
};
QString NdfGroupKey(const QStringList& texts);

// One row of the totals by carrier: company, unit and stored CNPJ, its CT-e counted
// distinct and its freight as the database gives them.
struct NdfCarrierTotal {
    QString company, unit, cnpj;
    qint64 ctes = 0;
    QString freight;
};
// The carrier groups' totals from their carriers' rows, keyed by company, unit and the
// first eight characters of the CNPJ (as the main statement cuts them). A pair of
// carrier and CT-e lies under one CNPJ, so the CT-e of a group are its carriers' added
// up, and so is its freight; each carrier's freight is read as a currency amount first,
// as the group's own sum would be, in the database's decimal separator.
QHash<QString, NdfGroupTotal> NdfCarrierGroupTotals(const QList<NdfCarrierTotal>& carriers,
                                                    const QString& decimalSeparator);

// What the double click reads: the observations of a note's documents, the
// attachment of one document.
QString NdfObservationSql(const QString& company, const QString& unit, const QString& note);
QString NdfAttachmentSql(const QString& company, const QString& unit, const QString& note, const QString& cteKey,
                         const QString& manual);
// The document's attachment path as stored, its backslashes undoubled and trimmed;
// empty when it has none.
QString ReadNdfAttachment(DbConnection& db, const QString& company, const QString& unit, const QString& note,
                          const QString& cteKey, const QString& manual);

// Where the fill writes: a new row at the end of the grid (its number), and a field of
// a row with its alignment code and the text its column is fitted to.
struct NdfSink {
    std::function<int()> addRow;
    std::function<void(int row, NdfField field, int alignment, QStringView text, QStringView fitText)> cell;
};

struct NdfTotals {
    Decimal ctes;
    Decimal freight;
    Decimal expenses;
    bool anyRow = false;
    int statements = 0;  // statements sent to the database
};

// The rows of a query below the title rows, and its totals. `totals` holds what was
// summed so far when a full grid (error 7) or another error ends the fill; the error
// goes on to the caller.
void FillNdfRows(DbConnection& db, int mode, const NdfFilters& f, const QString& dialect, const QString& decimalSeparator,
                 const NdfSink& sink, NdfTotals& totals);

// "##,###,##0" and "##,###,##0.00".
QString NdfCount(const Decimal& count);
QString NdfMoney(const Decimal& value);
