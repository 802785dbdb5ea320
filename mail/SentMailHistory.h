#pragma once
// The history of the compose window for a handed recipient: the signed-in user's
// earlier mail to the handed list, delivered and still pending, newest first. A row
// belongs to the history when its sender is the user and its To, Cc or Bcc list holds
// the whole handed list text (begins with it, contains it or ends with it), compared in
// upper case on both sides, its "%" and "_" matching only themselves; an empty list
// matches every row of the sender. A delivered
// row is dated by its delivery, a pending one by the time it was queued.
#include "platform/DbSession.h"

#include <QString>
#include <array>
#include <functional>

// The grid's columns: 0 to 7 shown, 8 the hidden sort key of the date.
namespace SentCol {
constexpr int To = 0;
constexpr int Subject = 1;
constexpr int Date = 2;  // "DD/MM/YYYY HH:MM"
constexpr int Body = 3;
constexpr int Cc = 4;
constexpr int Bcc = 5;
constexpr int Attachment1 = 6;
constexpr int Attachment2 = 7;
constexpr int SortKey = 8;  // "YYYYMMDDHHMM"
constexpr int Count = 9;
}  // namespace SentCol

// The list as the history compares it: apostrophes as blanks (as the send stores a
// list), trimmed, upper case.
QString HistoryListText(const QString& toList);

// The statement: the delivered and the pending rows joined by UNION ALL, ordered by the
// date column, newest first. `senderAddress` is the user's address as read; `toList`
// the handed list as the To box holds it.
QString SentMailHistorySql(const QString& senderAddress, const QString& toList, const QString& dialect);

// One result row as the grid's cells: the texts without trailing blanks, attachment
// paths with backslash pairs made single.
using SentMailCells = std::array<QString, SentCol::Count>;
void ReadSentMailRow(const DbReader& record, SentMailCells& cells);
// The history's rows (SentMailHistorySql) as their cells, as they come.
bool ReadSentMailHistory(DbConnection& db, const QString& senderAddress, const QString& toList,
                         const QString& dialect, const std::function<void(const SentMailCells&)>& row);
