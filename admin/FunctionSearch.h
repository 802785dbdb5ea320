#pragma once
// The search of the menu's functions by a text of their catalogue description, among
// the functions the signed-in user may use in the signed-in company, or among the
// whole catalogue when the user holds no authorisation row there (the mode is taken
// at each search, so a change of the rows counts at once). Its statements, the rows of
// its indented menu tree and what a double click on a row leads to, as plain functions
// a test runs on a fixture database without a window.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <functional>

// The tables a search reads: the authorisations and the menu catalogue.
struct FunctionSearchTables {
    QString authorisations = QStringLiteral("AUTORIZAMATQX");
    QString menu = QStringLiteral("ERPQXMENUSEL");
};

struct FunctionSearch {
    FunctionSearchTables tables;
    QString company;      // the signed-in company
    QString user;         // the signed-in user, blank-padded
    QString text;         // the typed text, apostrophes already blanks
    bool restricted = false;  // the user holds authorisation rows in the company
    bool withHeadings = true; // list the headings above the matching functions
    QString dialect;      // the session's dialect
};

// The condition on the description of `alias`: a text without "%" or "_" is searched
// trimmed, anywhere in the description; otherwise the text is the whole pattern.
QString DescriptionPattern(const QString& alias, const QString& text);
// Whether the user holds any authorisation row in the company.
QString SearchModeSql(const FunctionSearch& search);
QString SearchExistsSql(const FunctionSearch& search);
// The matching functions; with headings, each heading that matches or holds a
// matching function one or two levels down comes first (headings in restricted mode
// only when themselves authorised), by function code.
QString SearchListSql(const FunctionSearch& search);
// F2 on the text: the catalogue's descriptions.
QString SearchChooserSql(const FunctionSearchTables& tables);

// A listed function: a dash per character of the code, then the description (a
// heading without its access-key marks), the module, the code and the menu's name.
struct FunctionSearchRow {
    QStringList cells;  // 4 cells
    bool heading = false;
};
FunctionSearchRow ReadFunctionSearchRow(const DbReader& record);

// Whether the search finds anything: first whether the user holds authorisation rows in
// the company (SearchModeSql), which sets `search.restricted`, then whether any
// description matches (SearchExistsSql).
bool ProbeFunctionSearch(DbConnection& db, FunctionSearch& search);
// The list of SearchListSql, one row per function as the records come.
bool ReadFunctionSearch(DbConnection& db, const FunctionSearch& search,
                        const std::function<void(const FunctionSearchRow&)>& sink);

// What a double click on a listed row does.
struct MenuItemState {
    bool found = false;
    bool visible = false;
    bool enabled = false;
};
// The value: the item's menu pops up. The notice: why it does not (one box, no icon).
// Neither for a row without a menu.
Outcome<bool> SearchRowClick(const QString& menuName, bool heading, const QString& module,
                                  const MenuItemState& item);

extern const QString kChooseHeading;      // "Selecione uma opção de menu (opção sublinhada)"
extern const QString kNoPermissionForItem; // "Não tem permissão para a opção selecionada"
extern const QString kItemOfModule;       // "Opção selecionada pertence ao módulo: "
