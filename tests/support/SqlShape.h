#pragma once
// Whether a statement the program builds is well formed in a dialect, without a server
// of that dialect: what a reader would look for in the text.
//
//     for (const QString& dialect : SqlDialects())
//         EXPECT_EQ(SqlShapeFaults(sql, dialect), QStringList()) << sql;
//
// The checks:
// - quotes closed and parentheses balanced (outside the literals);
// - nothing left behind by a filter that added nothing: a WHERE, AND, OR or NOT with
//   nothing to join, a comparison, LIKE or IN without its value, an empty item in a
//   list, a comparison with an empty literal (which the ERP's ORACLE server reads as
//   NULL, so it matches nothing there and something elsewhere), a date function or date
//   literal around an empty text;
// - the dialect's own forms: its date and date-time literals and no other dialect's,
//   its concatenation ("+" on SQLSERVER and SYBASESRV, "||" elsewhere), its substring
//   function (SUBSTRING on SQLSERVER and SYBASESRV, SUBSTR elsewhere), its clock
//   (SYSDATE, GETDATE(), NOW(*)), the "DBO." prefix of the server functions on
//   SQLSERVER and nowhere else, and no function of another dialect's own (TO_DATE,
//   TO_CHAR, TO_NUMBER outside ORACLE; UCASE outside SYBASEANY; CONVERT, DATEDIFF,
//   ISNULL, LEN on ORACLE).
// A "+" counts as concatenation when a quoted text, a text column of the schema or a
// text function stands on either side of it.
#include <QString>
#include <QStringList>

// "ORACLE", "SQLSERVER", "SYBASESRV", "SYBASEANY", "SQLBASE", "ACCESS".
const QStringList& SqlDialects();

// What is wrong with the statement in the dialect, one line per fault (with the text
// around it); empty when nothing is.
QStringList SqlShapeFaults(const QString& sql, const QString& dialect);
