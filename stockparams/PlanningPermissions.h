#pragma once
// The two planning permission tables of the signed-in company and its default unit:
// the sales-order statuses each planning function considers (PermStatusQX) and the
// procedências whose items may generate production orders (PROCGERAOP). The
// statements their maintenance screens run and the list rows they show, as plain
// functions a test can run on a fixture database without a window.
//
// Every statement is limited to the company and the unit given (the session's company
// and GetSystemUnit, read by the screen once); the writes record the user given. Typed
// codes and texts are cleared of apostrophes here; the unit, read from the database,
// enters its literal with apostrophes doubled.
#include "platform/DbSession.h"
#include "platform/RowWalk.h"

#include <QString>
#include <QStringList>
#include <optional>

// ---- Sales-order statuses per planning function --------------------------------

// The planning functions in the order of the screen's list; the list index is the
// function's number. Codes are 5 characters.
const QStringList& PlanningFunctionTexts();    // "Consumo Previsto", "Estoque Virtual", ...
QString PlanningFunctionCode(int index);        // "CONSP", "ESTQV", "SPEDV"; "" out of range
int PlanningFunctionIndex(const QString& code); // -1 for any other code
// The statuses of the three boxes, in box order: " " (Novo, stored as one blank),
// "L" (Liberado), "S" (Suspenso).
const QStringList& SalesOrderStatuses();
// The only document whose statuses are kept.
extern const QString kSalesOrderDocument;  // "PED"

// Every column of one function's rows, by status.
QString StatusFunctionRowsSql(const QString& company, const QString& unit, const QString& function);
// Every column of the rows of the nearest function below (previous) or above the
// code, nearest first. The code is cleared and padded or cut to 5 characters.
QString StatusNeighbourSql(const QString& company, const QString& unit, const QString& code, bool previous);
// What the screen lists: function, status, date and user of every row, by function
// and status.
QString StatusListSql(const QString& company, const QString& unit);
// One save of a function: the inserts of the ticked statuses (in box order), after the
// delete of the function's rows when `replace`; the caller runs them as one write.
QStringList StatusSaveStatements(const QString& company, const QString& unit, const QString& user,
                                 const QString& document, const QString& function, const QStringList& statuses,
                                 const QString& dateLiteral, bool replace);
// The six cells of a listed row: the function's list text (empty for another code),
// the status as stored, the date "DD/MM/YYYY", the user without trailing blanks, the
// date "YYYYMMDD" (sort key) and the function's list index ("" for another code).
QStringList StatusListRow(const DbReader& record);
// The list of StatusListSql, one StatusListRow per row.
bool ReadStatusList(DbConnection& db, const QString& company, const QString& unit, const ListRowSink& sink);

// A function's rows as the screen shows them: the document and the function as the
// first row stores them, and the statuses of that row and of the rows after it that
// share its company, unit, document and function (compared without their padding).
struct StatusFunction {
    QString document;
    QString function;
    QStringList statuses;
};
// The rows of a function (StatusFunctionRowsSql); nothing when it has none.
std::optional<StatusFunction> ReadStatusFunction(DbConnection& db, const QString& company, const QString& unit,
                                                 const QString& function);
// The nearest function below (previous) or above the code (StatusNeighbourSql); nothing
// past the end.
std::optional<StatusFunction> ReadNeighbourStatusFunction(DbConnection& db, const QString& company,
                                                          const QString& unit, const QString& code, bool previous);
// One save of a function (StatusSaveStatements, dated with SaveDateLiteral): one
// transaction, none when there is nothing to write. An include (not `replace`) of a
// function another user gave statuses since its check writes nothing:
// ChangedMeanwhileError; so does a change (`replace`) of a function whose statuses
// another user removed since its check. A change of a permission another user removed
// since its check writes nothing either (WriteProcedenciaPermission).
void SaveStatusFunction(DbConnection& db, const QString& company, const QString& unit, const QString& user,
                        const QString& document, const QString& function, const QStringList& statuses,
                        const QString& dialect, bool replace);

// ---- Procedências that may generate production orders ---------------------------

// A typed procedência: apostrophes turned into blanks, padded or cut to 1 character.
QString ProcedenciaKey(const QString& typed);
// A typed observation: apostrophes turned into blanks, padded or cut to 30 characters.
QString ProcedenciaObservation(const QString& typed);

// The procedência in the ERP's table.
QString ProcedenciaLookupSql(const QString& key);
// The permission row of the procedência.
QString ProcedenciaPermissionSql(const QString& company, const QString& unit, const QString& key);
// The permission rows below (previous, highest first) or above (lowest first) the key.
QString ProcedenciaNeighbourSql(const QString& company, const QString& unit, const QString& key, bool previous);
// What the screen lists: procedência, its name, observation, date and user of every
// permission whose procedência the ERP knows, by procedência.
QString ProcedenciaListSql(const QString& company, const QString& unit);
QString ProcedenciaInsertSql(const QString& company, const QString& unit, const QString& user, const QString& key,
                             const QString& observation, const QString& dateLiteral);
QString ProcedenciaUpdateSql(const QString& company, const QString& unit, const QString& user, const QString& key,
                             const QString& observation, const QString& dateLiteral);
QString ProcedenciaDeleteSql(const QString& company, const QString& unit, const QString& key);
// The chooser's statements: every procedência of the ERP (F2), or the ones already
// allowed with their observation as the name (F3).
QString ProcedenciaChooserSql();
QString AllowedProcedenciaChooserSql(const QString& company, const QString& unit);
// The six cells of a listed row: procedência, name and observation without trailing
// blanks, the date "DD/MM/YYYY", the user without trailing blanks and the date
// "YYYYMMDD" (sort key).
QStringList ProcedenciaListRow(const DbReader& record);
// The list of ProcedenciaListSql, one ProcedenciaListRow per row.
bool ReadProcedenciaList(DbConnection& db, const QString& company, const QString& unit, const ListRowSink& sink);

// The description of the procedência in the ERP's table; nothing when the table has
// no row whose code is the key as stored.
std::optional<QString> ReadProcedenciaDescription(DbConnection& db, const QString& key);
// A permission row as the fields show it: the procedência as stored, the observation
// without trailing blanks.
struct ProcedenciaPermission {
    QString key;
    QString observation;
};
std::optional<ProcedenciaPermission> ReadProcedenciaPermission(DbConnection& db, const QString& company,
                                                               const QString& unit, const QString& key);
// The permission row next to the key, after it or, with `previous`, before it; nothing
// past the end.
std::optional<ProcedenciaPermission> ReadNeighbourProcedencia(DbConnection& db, const QString& company,
                                                              const QString& unit, const QString& key, bool previous);
// The include (`include`) or change of a permission, dated with SaveDateLiteral; one
// transaction. A change, or a delete, of a permission another user removed since it was
// shown writes nothing: ChangedMeanwhileError.
void WriteProcedenciaPermission(DbConnection& db, bool include, const QString& company, const QString& unit,
                                const QString& user, const QString& key, const QString& observation,
                                const QString& dialect);
void DeleteProcedenciaPermission(DbConnection& db, const QString& company, const QString& unit, const QString& key);

// ---- Both tables --------------------------------------------------------------

// The date of a save: the server's date as the dialect's date literal. A dialect
// without a date literal stores NULL rather than a statement the server refuses.
QString SaveDateLiteral(DbConnection& db, const QString& dialect);
