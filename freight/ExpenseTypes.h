#pragma once
// The freight expense types (DespesasQX) and the expense lines of manual freight
// documents that name them.
//
// A manual line carries its type's name, not its code, so a type's name must stay
// unique and a type must keep the name its lines carry: a rename carries the manual
// lines along in the same transaction, a delete is refused while manual lines carry
// the name, and a name another code holds is refused. Imported lines carry the
// carriers' own component names and are never touched here.
#include "common/Decimal.h"
#include "freight/FreightDocuments.h"
#include "platform/Notice.h"
#include "platform/RowWalk.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The code as the Enter check holds it: apostrophes to blanks, blank-padded on the
// right to 2 ("5" is "5 ").
QString ExpenseTypeCode(const QString& typed);
// The code as the navigation starts from it: zero-padded on the left ("5" is "05").
QString ExpenseTypeNavigationCode(const QString& typed);
// The name as stored: apostrophes to blanks, blank-padded or cut to 50.
QString ExpenseTypeName(const QString& typed);

QString ExpenseTypeSql(const QString& code);
QString NeighbourExpenseTypeSql(const QString& code, bool previous);
QString ExpenseTypeListSql();
// Every type, inactive ones included, for the type screen's chooser.
QString ExpenseTypeChooserSql();
// The active types only, for the expense lines.
QString ActiveExpenseTypeChooserSql();

// A type to store.
struct ExpenseType {
    QString code;  // 2
    QString name;  // 50
    bool inactive = false;
};
// The fields of a type, as a refusal names them.
enum class ExpenseTypeField { Code, Name };
QString InsertExpenseTypeSql(const ExpenseType& type, const QDate& today, const QString& user, const QString& dialect);
// The change of the type and, when its name changes, of the manual lines that carry
// the old name: one transaction.
QStringList UpdateExpenseTypeSql(const ExpenseType& type, const QString& oldName, const QDate& today,
                                 const QString& user, const QString& dialect);
QString DeleteExpenseTypeSql(const QString& code);
// How many types other than `code` hold the name.
QString OtherTypesWithNameSql(const QString& name, const QString& code);
// How many manual lines carry the name.
QString ManualLinesOfNameSql(const QString& name);

extern const QString kTypeInUse;       // "Despesa de frete não pode ser excluída, há registros associados a ela."
extern const QString kTypeNameInUse;   // a name another type holds

// The type stored under `code` (ExpenseTypeSql): its code and name as stored, the name
// with its blanks; nothing when there is none.
std::optional<ExpenseType> ReadExpenseType(DbConnection& db, const QString& code);
// The type next to `code`, after it or, with `previous`, before it; nothing past the end.
std::optional<ExpenseType> ReadNeighbourExpenseType(DbConnection& db, const QString& code, bool previous);
// One name, one type: the refusal kTypeNameInUse, about the type's Name, when a type
// other than `code` holds the name.
Notice CheckExpenseTypeNameFree(DbConnection& db, const QString& name, const QString& code);
// The inclusion, one transaction. The name's check is read again under a claim of the
// name: a type another user gave the name since gives the refusal kTypeNameInUse, and
// nothing is written.
Notice InsertExpenseType(DbConnection& db, const ExpenseType& type, const QDate& today, const QString& user,
                         const QString& dialect);
// The change, one transaction, under the lock of the type's row: the name the type has
// stored is read inside it, and the manual lines that carry that name are carried to the
// new one. The new name is refused as the inclusion's is; a type another user deleted
// since its check writes nothing: ChangedMeanwhileError.
Notice UpdateExpenseType(DbConnection& db, const ExpenseType& type, const QDate& today, const QString& user,
                         const QString& dialect);
// The delete of the type a typed code names (ExpenseTypeCode), one transaction, under
// the lock of the type's row that every line of its name takes too: while a manual line
// carries the type's name the type stays and kTypeInUse comes back (the transaction
// ends without a write); an empty notice when it was deleted. A type another user
// deleted since the screen showed it: ChangedMeanwhileError.
Notice DeleteExpenseType(DbConnection& db, const QString& typedCode);
// The type list, one row of ExpenseTypeListRow per type in code order.
bool ReadExpenseTypeList(DbConnection& db, const ListRowSink& sink);

// The expense lines of one manual document.
QString LineTypeSql(const QString& code);
QString DocumentLineSql(const FreightDocumentKey& key, const QString& typeName);
// The lines whose name is a type's, each once, with the type's code (the lowest code
// when names repeat). The names compare blank-padded, as keys do.
QString DocumentLineListSql(const FreightDocumentKey& key);
// The sum of every line, whatever its name.
QString DocumentLinesTotalSql(const FreightDocumentKey& key);
// Raises the conversion error for a value the column cannot hold.
QString InsertDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value,
                              const QString& decimalSeparator);
QString UpdateDocumentLineSql(const FreightDocumentKey& key, const QString& typeName, const QString& value,
                              const QString& decimalSeparator);
QString DeleteDocumentLineSql(const FreightDocumentKey& key, const QString& typeName);

// A line's type (LineTypeSql): its name as stored and whether it is inactive; nothing
// when the code has none.
std::optional<ExpenseType> ReadLineType(DbConnection& db, const QString& code);
// The value of the document's line of a type, read with the database's decimal
// separator; nothing when the document has no such line.
std::optional<Decimal> ReadDocumentLineValue(DbConnection& db, const FreightDocumentKey& key, const QString& typeName,
                                             const QString& decimalSeparator);
// The sum of the document's lines; 0 when it has none.
Decimal ReadDocumentLinesTotal(DbConnection& db, const FreightDocumentKey& key, const QString& decimalSeparator);
// The writes of one line, each one transaction; the value as the box holds it (the
// conversion error, before any write, for a value the column cannot hold). The insert
// and the change take the document's row and the type's first: a document or a type
// another user deleted (or renamed) since the line's check, or a line another user
// changed away, writes nothing (ChangedMeanwhileError); a line of the type another user
// included since is refused as a duplicate key (IncludedMeanwhileError). The delete of a
// line another user deleted since: ChangedMeanwhileError.
void InsertDocumentLine(DbConnection& db, const FreightDocumentKey& key, const QString& typeName, const QString& value,
                        const QString& decimalSeparator);
void UpdateDocumentLine(DbConnection& db, const FreightDocumentKey& key, const QString& typeName, const QString& value,
                        const QString& decimalSeparator);
void DeleteDocumentLine(DbConnection& db, const FreightDocumentKey& key, const QString& typeName);
// The line list, one row of DocumentLineListRow per line.
bool ReadDocumentLineList(DbConnection& db, const FreightDocumentKey& key, const QString& decimalSeparator,
                          const ListRowSink& sink);

// The value check of a line: a number above zero that the column holds; the value as
// the box shows it ("###,###,##0.00"), or the refusal kInvalidLineValue (exclamation;
// the checked box keeps the focus, so the notice names none).
Outcome<QString> CheckLineValue(const QString& typed, const QString& decimalSeparator);
extern const QString kInvalidLineValue;  // "Valor inválido. Verifique e corrija"

class DbReader;
// One row of the type list: code, name, flag, user, date, date key.
QStringList ExpenseTypeListRow(const DbReader& record);
// A line value as its SQL literal, the way the value box shows it on leaving: the box's
// text read as ReadTypedValue reads it; nothing when it does not read or does not fit.
std::optional<QString> LineValueLiteral(const QString& boxText, const QString& decimalSeparator);
// One row of the line list: name, value, type code, value sort key; the value read with
// the database's decimal separator.
QStringList DocumentLineListRow(const DbReader& record, const QString& decimalSeparator);
