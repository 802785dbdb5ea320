#pragma once
// The function catalogue ERPQXMENUSEL: one row per function of the main window's
// numbered menu (code, caption, the menu item's name, the module). The statements its
// maintenance screen runs and the rows its list shows, as plain functions a test runs
// on a fixture database without a window.
//
// Typed codes and texts are cleared of apostrophes and blank-padded or cut to their
// column widths here, so every statement sees the value the screen writes back.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// A typed function code: apostrophes to blanks, padded or cut to 8 characters.
QString FunctionCodeKey(const QString& typed);
// A typed description, name or module: apostrophes to blanks, padded or cut to 80.
QString CatalogColumnText(const QString& typed);

// The catalogue row of a code.
QString FunctionRowSql(const QString& code);
// The rows below (previous, highest first) or above (lowest first) the code.
QString FunctionNeighbourSql(const QString& code, bool previous);
// Where "A&nterior" and "&Próximo" start again past either end of the catalogue.
QString FunctionWrapStart(bool previous);  // "ZZZZZZZZ" or 8 blanks
// Every row, by code.
QString FunctionListSql();
QString FunctionInsertSql(const QString& code, const QString& description, const QString& name,
                          const QString& module);
QString FunctionUpdateSql(const QString& code, const QString& description, const QString& name,
                          const QString& module);
QString FunctionDeleteSql(const QString& code);
// The authorisation rows of every company and user that use the code (TITULOS).
QString FunctionUseCountSql(const QString& code);
// The chooser of F2 on the code: every catalogued code with its description.
QString FunctionChooserSql();

// A listed row: the code as stored; the description without trailing blanks and
// without its access-key marks; the name and the module without trailing blanks.
struct FunctionListRow {
    QStringList cells;
    // The description held an "&": a menu heading, shown underlined.
    bool heading = false;
    // The description as read, without trailing blanks: the text its column is fitted to.
    QString descriptionAsStored;
};
FunctionListRow ReadFunctionListRow(const DbReader& record);
// The list, one row per catalogued function by code.
bool ReadFunctionList(DbConnection& db, const std::function<void(const FunctionListRow&)>& sink);

// A catalogue row as the fields show it: the code as stored, the texts without their
// trailing blanks.
struct CatalogueFunction {
    QString code, description, name, module;
};
// The row of a typed code (FunctionRowSql); nothing when it is not catalogued.
std::optional<CatalogueFunction> ReadCatalogueFunction(DbConnection& db, const QString& code);
// The row next to the code, after it or, with `previous`, before it; nothing past the end.
std::optional<CatalogueFunction> ReadNeighbourFunction(DbConnection& db, const QString& code, bool previous);
// The writes of one row, each one transaction. A change of a code another user deleted
// since its check writes nothing: ChangedMeanwhileError.
void InsertFunction(DbConnection& db, const QString& code, const QString& description, const QString& name,
                    const QString& module);
void UpdateFunction(DbConnection& db, const QString& code, const QString& description, const QString& name,
                    const QString& module);
// Takes the catalogue's rows of the functions `where` (" WHERE ...") selects until the
// transaction ends: every write of an authorisation takes its function's row first, and
// a function's deletion does before it counts the authorisations of the code, so that
// no authorisation is written between that count and the delete. The rows taken; a code
// the catalogue lacks takes none and may still be authorised.
long long LockCataloguedFunctions(DbTransaction& t, const QString& where);
// The delete of a code no authorisation uses: while any does, kFunctionInUse comes back
// and nothing is deleted; an empty notice when it was deleted. A code another user
// deleted first: ChangedMeanwhileError.
Notice DeleteFunction(DbConnection& db, const QString& code);

// Messages of the catalogue screen.
extern const QString kInvalidFunctionCode;     // "Código de Função do Sistema inválido, verifique e corrija "
extern const QString kBlankDescription;        // "Descrição inválida, não pode estar em branco"
extern const QString kFunctionInUse;           // "... não pode ser excluído, há registros associados a ele"
extern const QString kFunctionDeleteRefused;   // "Código não pode ser excluído, há registros associados a ele."
// A code that another user catalogued since its check, or one no longer catalogued.
extern const QString kFunctionAlreadyCatalogued;
extern const QString kFunctionNotCatalogued;
