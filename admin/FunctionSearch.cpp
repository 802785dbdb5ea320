/*
 * Builds and runs the search of menu functions by description, and decides what a click on a
 * result leads to. ProbeFunctionSearch runs first: it stores in `restricted` whether the user has
 * authorisation rows in the company, then asks whether anything matches. The same FunctionSearch
 * object then goes to ReadFunctionSearch, whose SQL joins the authorisations or reads the
 * catalogue alone according to that flag. With headings on, the list is a union of a headings part
 * and a functions part, sorted together by code and module. SearchRowClick touches no database; it
 * works from the row's values and the state of the menu item.
 */
#include "admin/FunctionSearch.h"

#include "platform/RowWalk.h"

#include "common/CodeLookups.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"

const QString kChooseHeading = QStringLiteral("Selecione uma opção de menu (opção sublinhada)");
const QString kNoPermissionForItem = QStringLiteral("Não tem permissão para a opção selecionada");
const QString kItemOfModule = QStringLiteral("Opção selecionada pertence ao módulo: ");

namespace {
// Both halves of the union take their columns from here, so they agree in number and order. The
// "ORDER BY 1,3" of the list counts on that order: 1 is the code and 3 the module.
QString SelectList(const QString& m)
{
    return QStringLiteral("SELECT  ") + m + QStringLiteral(".FUNCAO AS FUNCAO, ") + m +
           QStringLiteral(".DESCRICAO AS DESCRICAOF, ") + m + QStringLiteral(".MODULO AS MODULO,  ") + m +
           QStringLiteral(".NOME   AS NOME ");
}

// The restricted join of the user's rows in the company to the catalogue.
QString UserRows(const FunctionSearch& s)
{
    const QString& a = s.tables.authorisations;
    return QStringLiteral(" WHERE ") + a + QStringLiteral(".CODIGOEMP = ") + SqlQuoted(QuotesToSpaces(s.company)) +
           QStringLiteral("   AND  ") + a + QStringLiteral(".MATRICULA = ") + SqlQuoted(QuotesToSpaces(s.user)) +
           QStringLiteral("   AND  ") + a + QStringLiteral(".FUNCAO    = ") + s.tables.menu +
           QStringLiteral(".FUNCAO ");
}

QString From(const FunctionSearch& s)
{
    return s.restricted ? QStringLiteral(" FROM ") + s.tables.authorisations + QStringLiteral(", ") + s.tables.menu +
                              QStringLiteral(" ")
                        : QStringLiteral(" FROM ") + s.tables.menu + QStringLiteral(" ");
}

// RTRIM(outer code) equals the inner code without its last `n` characters. SQLSERVER and
// SYBASESRV spell it with SUBSTRING and LEN, their servers having neither SUBSTR nor
// LENGTH.
QString ParentOf(const FunctionSearch& s, int n)
{
    // With n = 1 an inner code "A12" looks for the outer code "A1", and with n = 2 for "A": a
    // code's parent is found purely by cutting characters off its end.
    const QString outer = QStringLiteral("RTRIM(") + s.tables.menu + QStringLiteral(".FUNCAO) = ");
    if (s.dialect == u"SQLSERVER" || s.dialect == u"SYBASESRV")
        return outer + QStringLiteral("SUBSTRING(MENUSEL1.FUNCAO, 1, LEN(RTRIM(MENUSEL1.FUNCAO)) - %1)").arg(n);
    return outer + QStringLiteral("SUBSTR(MENUSEL1.FUNCAO, 1, LENGTH(TRIM(MENUSEL1.FUNCAO)) - %1)").arg(n);
}

QString HeadingsPart(const FunctionSearch& s)
{
    const QString& a = s.tables.authorisations;
    const QString& m = s.tables.menu;
    QString own = DescriptionPattern(m, s.text);
    own.chop(1);  // the trailing blank: the bracket closes the pattern here
    // A heading qualifies in one of two ways: its own description matches, or a matching function
    // lies below it. The extra brackets hold this OR together, so that the joins before it and the
    // heading test after it apply to both ways.
    QString sql = SelectList(m) + From(s) +
                  (s.restricted ? UserRows(s) + QStringLiteral("  AND  ((") : QStringLiteral(" WHERE ((")) + own +
                  QStringLiteral(") OR (EXISTS (SELECT '1' FROM ");
    // The inner query repeats the authorisation join for the same company and user, so a heading
    // is not brought in by a function the user isn't authorised for.
    if (s.restricted)
        sql += a + QStringLiteral(" AUTORIZA1, ") + m + QStringLiteral(" MENUSEL1 WHERE AUTORIZA1.CODIGOEMP = ") + a +
               QStringLiteral(".CODIGOEMP  AND  AUTORIZA1.MATRICULA = ") + a +
               QStringLiteral(".MATRICULA  AND  AUTORIZA1.FUNCAO = MENUSEL1.FUNCAO  AND  ");
    else
        sql += m + QStringLiteral(" MENUSEL1 WHERE ");
    // The inner row must be a plain function, without "&", and the outer row a heading, with "&".
    // A heading that matches therefore does not pull in the heading above it.
    sql += DescriptionPattern(QStringLiteral("MENUSEL1"), s.text) +
           QStringLiteral(" AND  MENUSEL1.DESCRICAO NOT LIKE '%&%'  AND  (") + ParentOf(s, 1) + QStringLiteral(" OR ") +
           ParentOf(s, 2) + QStringLiteral(")))) ") + QStringLiteral("  AND  ") + m +
           QStringLiteral(".DESCRICAO LIKE '%&%' ");
    return sql;
}
}  // namespace

QString DescriptionPattern(const QString& alias, const QString& text)
{
    const QString t = QuotesToSpaces(text);
    // "  caixa " becomes LIKE '%caixa%', while "cai%" stays as typed and matches only descriptions
    // that start with it. An empty text becomes '%%', which matches every description that is not
    // null.
    if (!t.contains(u'%') && !t.contains(u'_'))
        return alias + QStringLiteral(".DESCRICAO LIKE ") + SqlQuoted(u'%' + t.trimmed() + u'%') + QStringLiteral(" ");
    return alias + QStringLiteral(".DESCRICAO LIKE ") + SqlQuoted(t) + QStringLiteral(" ");
}

QString SearchModeSql(const FunctionSearch& s)
{
    // Only the presence of a row matters here; DISTINCT keeps the answer to one row however many
    // functions the user has.
    return QStringLiteral("SELECT DISTINCT CODIGOEMP AS EMPRESA FROM ") + s.tables.authorisations +
           QStringLiteral("  WHERE CODIGOEMP = ") + SqlQuoted(QuotesToSpaces(s.company)) +
           QStringLiteral("   AND  MATRICULA = ") + SqlQuoted(QuotesToSpaces(s.user)) + QStringLiteral(" ");
}

QString SearchExistsSql(const FunctionSearch& s)
{
    const QString& m = s.tables.menu;
    // Both forms name their column EMPRESA, although one holds a company and the other a function
    // code, so that ProbeFunctionSearch can test either result in the same way.
    if (s.restricted)
        return QStringLiteral("SELECT DISTINCT ") + s.tables.authorisations + QStringLiteral(".CODIGOEMP AS EMPRESA") +
               From(s) + UserRows(s) + QStringLiteral("  AND  ") + DescriptionPattern(m, s.text) +
               QStringLiteral(" ORDER BY 1 ");
    return QStringLiteral("SELECT DISTINCT FUNCAO AS EMPRESA FROM ") + m + QStringLiteral("  WHERE ") +
           DescriptionPattern(m, s.text) + QStringLiteral(" ORDER BY 1 ");
}

QString SearchListSql(const FunctionSearch& s)
{
    const QString& m = s.tables.menu;
    QString matches = SelectList(m) + From(s) + (s.restricted ? UserRows(s) + QStringLiteral("  AND  ")
                                                              : QStringLiteral(" WHERE ")) +
                      DescriptionPattern(m, s.text);
    // In this form a heading is listed only if its own description matches; no parents are added.
    if (!s.withHeadings)
        return matches + QStringLiteral(" ORDER BY 1,3");
    // The headings come from their own part, once each, above their functions.
    matches += QStringLiteral("  AND  ") + m + QStringLiteral(".DESCRICAO NOT LIKE '%&%' ");
    return HeadingsPart(s) + QStringLiteral(" UNION ALL ") + matches + QStringLiteral(" ORDER BY 1,3");
}

QString SearchChooserSql(const FunctionSearchTables& tables)
{
    return QStringLiteral("SELECT DISTINCT DESCRICAO AS CODIGO, MODULO AS NOME FROM ") + tables.menu +
           QStringLiteral(" ORDER BY 1 ");
}

FunctionSearchRow ReadFunctionSearchRow(const DbReader& record)
{
    FunctionSearchRow row;
    const QString code = WithoutTrailingBlanks(record.text(u"FUNCAO"));
    QString description = WithoutTrailingBlanks(record.text(u"DESCRICAOF"));
    row.heading = description.contains(u'&');
    if (row.heading)
        description = StripAmpersands(description);
    // One dash per character of the trimmed code makes the indentation: code "A12" with
    // description "&Contas" is shown as "---Contas".
    row.cells = {QString(code.trimmed().size(), u'-') + description, WithoutTrailingBlanks(record.text(u"MODULO")), code,
                 WithoutTrailingBlanks(record.text(u"NOME"))};
    return row;
}

Outcome<bool> SearchRowClick(const QString& menuName, bool heading, const QString& module, const MenuItemState& item)
{
    const auto told = [](const QString& text) { return Outcome<bool>(false, Notice() << BoxMessage{text, Mb::OkOnly}); };
    // A row without a menu name ends silently, before the other tests can produce a message.
    if (menuName.trimmed().isEmpty())
        return false;
    if (!heading)
        return told(kChooseHeading);
    // Tested before visibility because a MenuItemState that was not found has all its flags false
    // by default, and would otherwise be reported as a missing permission.
    if (!item.found)
        return told(kItemOfModule + WithoutTrailingBlanks(module));
    if (!item.visible || !item.enabled)
        return told(kNoPermissionForItem);
    return true;
}

bool ProbeFunctionSearch(DbConnection& db, FunctionSearch& search)
{
    // The answer is whether a row came back; the reader lambda takes nothing from it. This must
    // run before SearchExistsSql is built, since that statement takes its form from the flag.
    search.restricted = ReadFirstRow(db, SearchModeSql(search), [](const DbReader&, bool&) {}, search.restricted);
    bool exists = false;
    ReadFirstRow(db, SearchExistsSql(search), [](const DbReader& r, bool& found) { found = !r.isNull(u"EMPRESA"); },
                 exists);
    return exists;
}

bool ReadFunctionSearch(DbConnection& db, const FunctionSearch& search,
                        const std::function<void(const FunctionSearchRow&)>& sink)
{
    return WalkRows<FunctionSearchRow>(
        db, SearchListSql(search), [](const DbReader& r, FunctionSearchRow& row) { row = ReadFunctionSearchRow(r); },
        sink);
}
