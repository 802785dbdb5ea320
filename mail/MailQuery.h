#pragma once
// The sent and received mail of the signed-in user: the statement that lists the rows
// of GRLAEVML the user sent (DE is the own address) or received (the own address is an
// entry of PARA, COPIA or COPIAESC), delivered or still pending, within a range of
// dates and hours and matching typed patterns; and the reading of its rows into the
// cells of the query grid.
//
// A received message is the user's only when the own address is a whole entry of one
// of the ";" lists (blanks around entries ignored): an address that merely contains
// the own one ("joana@" beside "ana@") is someone else's mail. The grid keeps each
// row's body in a hidden column, so the body viewer shows the body of that very row.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <array>
#include <functional>

extern const QString kMailQueryNoAddress;     // "Não existe e-mail cadastrado para o usuário"
extern const QString kMailQueryDateNotSupported;  // a date bound on a dialect without date-time literals

struct MailQueryFilters {
    bool sent = true;
    bool received = true;
    QString startDate;  // "DDMMYYYY" or ""
    QString startHour;  // "HHMM" or ""
    QString endDate;
    QString endHour;
    QString subject;  // patterns as typed ("" or blanks: no condition)
    QString body;
    QString from;
    QString to;
};

// The grid's columns: 0 to 9 shown, 10 to 22 the hidden keys of the row, 23 the body.
namespace MailCol {
constexpr int Kind = 0;        // "EN" or "RE"
constexpr int Partner = 1;     // sent: PARA; received: DE
constexpr int Subject = 2;
constexpr int Date = 3;        // "DD/MM/YYYY HH:MM"
constexpr int Document = 4;
constexpr int Number = 5;
constexpr int OtherList = 6;   // sent: COPIAESC; received: PARA
constexpr int Cc = 7;
constexpr int Attachment1 = 8;
constexpr int Attachment2 = 9;
constexpr int SortKey = 10;    // "YYYYMMDDHHMM"
constexpr int From = 11;
constexpr int FromName = 12;
constexpr int SubjectKey = 13;
constexpr int DocumentKey = 14;
constexpr int NumberKey = 15;
constexpr int To = 16;
constexpr int ToName = 17;
constexpr int CcKey = 18;
constexpr int Bcc = 19;
constexpr int Attachment1Key = 20;
constexpr int Attachment2Key = 21;
constexpr int Delivered = 22;  // DATAEFE "DDMMYYYYhhmmss" or fourteen zeros
constexpr int Body = 23;       // MENSAGEM
constexpr int Count = 24;
constexpr int Shown = 10;
}  // namespace MailCol

// The own address: AMATR_EMAIL of the user's row (registration blank-padded to 15), as
// read; "" when there is no row or the address is blank.
QString ReadOwnMailAddress(DbConnection& db, const QString& registration);

// The own address as one whole entry of a ";" list, for LIKE with LikeEscapeClause() of
// the same dialect.
QString OwnAddressEntryPattern(const QString& ownAddress, const QString& dialect);

// Whether the dialect can bound the dates (SQLBASE and ACCESS have no date-time
// literal).
bool MailQueryDatesSupported(const QString& dialect);

// The statement: up to four SELECTs (sent delivered, sent pending, received delivered,
// received pending) joined by UNION ALL, newest date first. Typed patterns must already
// be free of apostrophes (QuotesToSpaces).
QString MailQuerySql(const MailQueryFilters& filters, const QString& ownAddress, const QString& dialect);

// A date-time column of a mail row as "YYYY-MM-DD HH:MM:SS".
QString MailDateTimeText(const DbReader& record, int col);

// One result row as the grid's cells; the shown texts trimmed as the grid shows them,
// the hidden keys as the statement returns them.
using MailRowCells = std::array<QString, MailCol::Count>;
void ReadMailRow(const DbReader& record, MailRowCells& cells);
// The query's rows (MailQuerySql) as their cells, as they come.
bool ReadMailQuery(DbConnection& db, const MailQueryFilters& filters, const QString& ownAddress,
                   const QString& dialect, const std::function<void(const MailRowCells&)>& row);
