/*
 * Builds the SQL for the ERPQXMENUSEL table and runs it: single-row reads, stepping to a
 * neighbouring code, the full list, and the writes of one row. Typed values pass through
 * FunctionCodeKey or CatalogColumnText inside the statement builders, so callers hand over raw
 * text and the same key form is used to read, write and delete. The read functions share
 * ReadCatalogueRow or ReadFunctionListRow to turn a record into trimmed texts. DeleteFunction is
 * the one multi-step operation: it locks the row, counts its uses in AUTORIZAMATQX and only then
 * deletes, all in one transaction.
 */
#include "admin/FunctionCatalog.h"

#include "common/CodeLookups.h"
#include "common/Format.h"
#include "common/RecordGuards.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/RowWalk.h"

const QString kInvalidFunctionCode = QStringLiteral("Código de Função do Sistema inválido, verifique e corrija ");
const QString kBlankDescription = QStringLiteral("Descrição inválida, não pode estar em branco");
const QString kFunctionInUse =
    QStringLiteral("Código de Função do Sistema não pode ser excluído, há registros associados a ele");
const QString kFunctionDeleteRefused = QStringLiteral("Código não pode ser excluído, há registros associados a ele.");
const QString kFunctionAlreadyCatalogued =
    QStringLiteral("Código de Função do Sistema já cadastrado, verifique e corrija");
const QString kFunctionNotCatalogued = QStringLiteral("Código de Função do Sistema não cadastrado, verifique e corrija");

namespace {
// The last argument makes leftJustified cut as well as pad, so the result has exactly `width`
// characters. With width 8, "AB'1" becomes "AB 1" plus four blanks, and a ten-character code loses
// its last two.
QString Fixed(const QString& typed, int width) { return QuotesToSpaces(typed).leftJustified(width, u' ', true); }

void ReadCatalogueRow(const DbReader& record, CatalogueFunction& f)
{
    f.code = record.text(u"FUNCAO");
    f.description = WithoutTrailingBlanksView(record.textView(record.col(u"DESCRICAO"))).toString();
    f.name = WithoutTrailingBlanksView(record.textView(record.col(u"NOME"))).toString();
    f.module = WithoutTrailingBlanksView(record.textView(record.col(u"MODULO"))).toString();
}

// An empty result becomes nullopt here, so callers can tell a missing row from a row whose texts
// are blank.
std::optional<CatalogueFunction> FirstCatalogueRow(DbConnection& db, const QString& sql)
{
    CatalogueFunction f;
    if (!ReadFirstRow(db, sql, ReadCatalogueRow, f))
        return std::nullopt;
    return f;
}
}  // namespace

QString FunctionCodeKey(const QString& typed) { return Fixed(typed, 8); }

QString CatalogColumnText(const QString& typed) { return Fixed(typed, 80); }

QString FunctionRowSql(const QString& code)
{
    return QStringLiteral("SELECT * FROM ERPQXMENUSEL WHERE FUNCAO = ") + SqlQuoted(FunctionCodeKey(code)) +
           QStringLiteral(" ORDER BY FUNCAO ");
}

QString FunctionNeighbourSql(const QString& code, bool previous)
{
    // The strict < and > leave out the code itself, so repeated steps keep moving. Only the first
    // row is read, which is why the previous row needs the DESC order: without it the lowest code
    // of the table would come back instead of the nearest one.
    return previous ? QStringLiteral("SELECT * FROM ERPQXMENUSEL WHERE FUNCAO < ") + SqlQuoted(FunctionCodeKey(code)) +
                          QStringLiteral(" ORDER BY FUNCAO DESC")
                    : QStringLiteral("SELECT * FROM ERPQXMENUSEL WHERE FUNCAO > ") + SqlQuoted(FunctionCodeKey(code)) +
                          QStringLiteral(" ORDER BY FUNCAO ");
}

// Meant as the code for FunctionNeighbourSql with the same `previous`: going back from "ZZZZZZZZ"
// yields the highest code below it, and going forward from eight blanks yields the lowest code
// above them.
QString FunctionWrapStart(bool previous) { return previous ? QStringLiteral("ZZZZZZZZ") : QString(8, u' '); }

QString FunctionListSql()
{
    return QStringLiteral("SELECT FUNCAO, DESCRICAO, NOME, MODULO  FROM ERPQXMENUSEL  ORDER BY 1 ");
}

QString FunctionInsertSql(const QString& code, const QString& description, const QString& name,
                          const QString& module)
{
    return QStringLiteral("INSERT INTO ERPQXMENUSEL( FUNCAO, DESCRICAO, NOME, MODULO )  VALUES (  ") +
           SqlQuoted(FunctionCodeKey(code)) + QStringLiteral(",  ") + SqlQuoted(CatalogColumnText(description)) +
           QStringLiteral(",  ") + SqlQuoted(CatalogColumnText(name)) + QStringLiteral(",  ") +
           SqlQuoted(CatalogColumnText(module)) + QStringLiteral(" )");
}

QString FunctionUpdateSql(const QString& code, const QString& description, const QString& name,
                          const QString& module)
{
    return QStringLiteral("UPDATE ERPQXMENUSEL SET DESCRICAO = ") + SqlQuoted(CatalogColumnText(description)) +
           QStringLiteral(",           NOME = ") + SqlQuoted(CatalogColumnText(name)) +
           QStringLiteral(",           MODULO = ") + SqlQuoted(CatalogColumnText(module)) +
           QStringLiteral("  WHERE FUNCAO = ") + SqlQuoted(FunctionCodeKey(code));
}

QString FunctionDeleteSql(const QString& code)
{
    return QStringLiteral("DELETE FROM ERPQXMENUSEL WHERE FUNCAO = ") + SqlQuoted(FunctionCodeKey(code)) +
           QStringLiteral(" ");
}

QString FunctionUseCountSql(const QString& code)
{
    return QStringLiteral("SELECT count(*) AS TITULOS FROM AUTORIZAMATQX WHERE FUNCAO = ") +
           SqlQuoted(FunctionCodeKey(code)) + QStringLiteral(" ");
}

QString FunctionChooserSql()
{
    return QStringLiteral("SELECT FUNCAO as Codigo, DESCRICAO as Nome FROM ERPQXMENUSEL ORDER BY FUNCAO ");
}

FunctionListRow ReadFunctionListRow(const DbReader& record)
{
    FunctionListRow row;
    row.descriptionAsStored = WithoutTrailingBlanks(record.text(u"DESCRICAO"));
    // Decided on the text before its marks are stripped. "&Cadastros" gives heading = true and the
    // cell "Cadastros", while descriptionAsStored keeps the "&".
    row.heading = row.descriptionAsStored.contains(u'&');
    row.cells = {record.text(u"FUNCAO"),
                 row.heading ? StripAmpersands(row.descriptionAsStored) : row.descriptionAsStored,
                 WithoutTrailingBlanks(record.text(u"NOME")), WithoutTrailingBlanks(record.text(u"MODULO"))};
    return row;
}

bool ReadFunctionList(DbConnection& db, const std::function<void(const FunctionListRow&)>& sink)
{
    return WalkRows<FunctionListRow>(
        db, FunctionListSql(), [](const DbReader& r, FunctionListRow& row) { row = ReadFunctionListRow(r); }, sink);
}

std::optional<CatalogueFunction> ReadCatalogueFunction(DbConnection& db, const QString& code)
{
    return FirstCatalogueRow(db, FunctionRowSql(code));
}

std::optional<CatalogueFunction> ReadNeighbourFunction(DbConnection& db, const QString& code, bool previous)
{
    return FirstCatalogueRow(db, FunctionNeighbourSql(code, previous));
}

void InsertFunction(DbConnection& db, const QString& code, const QString& description, const QString& name,
                    const QString& module)
{
    RunWrite(db, FunctionInsertSql(code, description, name, module));
}

void UpdateFunction(DbConnection& db, const QString& code, const QString& description, const QString& name,
                    const QString& module)
{
    // An UPDATE that matches no row is not an SQL error, so the count of changed rows is the only
    // sign that the code has gone.
    RequireChanged(RunWrite(db, FunctionUpdateSql(code, description, name, module)));
}

long long LockCataloguedFunctions(DbTransaction& t, const QString& where)
{
    return LockRows(t, QStringLiteral("ERPQXMENUSEL"), QStringLiteral("MODULO"), where);
}

Notice DeleteFunction(DbConnection& db, const QString& code)
{
    DbTransaction t(db);
    // The row first: an authorisation of the code written meanwhile takes it too, so the
    // count below is of every authorisation there will be while the row stands. A row
    // another user deleted since is gone already, and the user is told so.
    RequireChanged(LockCataloguedFunctions(t, QStringLiteral(" WHERE FUNCAO = ") + SqlQuoted(FunctionCodeKey(code))));
    // A count(*) returns one row even when nothing matches, so an unused code reads as 0. The
    // query goes through the connection the transaction was opened on, after the lock has been
    // taken.
    double uses = 0;
    ReadFirstRow(db, FunctionUseCountSql(code), [](const DbReader& r, double& n) { n = r.number(u"TITULOS"); }, uses);
    // This return comes before both the delete and the commit, so a refused code leaves the
    // catalogue as it was.
    if (uses > 0)
        return Refusal(kFunctionInUse);
    t.execute(FunctionDeleteSql(code));
    t.commit();
    return {};
}
