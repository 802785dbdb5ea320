#pragma once
// The projected stock of the whole group: for every company the user may enter (every
// unit of it summed together), per family, item, procedência and company, the six
// movements dated up to a limit date and their total, the final balance. The families
// are the items' sales families or their materials families. Plain functions a test
// runs on a fixture database without a window.
//
// The statement's rows, each with its family's short name and its item's description,
// become work rows (one per row the sign selection keeps); the screen lays the work rows
// out with item and family totals.
#include "common/Decimal.h"
#include "virtualstock/ProjectedStock.h"

#include <QString>
#include <vector>

struct GroupStockFilters {
    bool materials = false;            // "de Materiais"; else "de Vendas"
    QString familyFrom, familyTo;      // as the check leaves them: at most 10 characters, unpadded
    QString originFrom, originTo;      // one character, a blank for none
    QString limit;                     // "DDMMYYYY"
    bool negative = true;              // "Negativo"
    bool positive = true;              // "Positivo"
};

// The statement: the user's companies only, every date up to the limit, ordered by
// family, item and company. A NULL movement counts as 0. Each row also gives
// DESCFAMILIA, the family's short name, and DESCITEM, the item's description (NULL for
// a code without one).
QString GroupStockSql(const GroupStockFilters& filters, const QString& userId, const QString& dialect);

// The typed values as the check leaves them: a family cleared of apostrophes and cut
// to its last 10 characters; a procedência cleared of apostrophes and cut to its first
// character, one blank when empty.
QString GroupFamilyBound(const QString& typed);
QString GroupOriginBound(const QString& typed);

// The sign selection on a final balance, compared at the ERP's 3 decimals: "Negativo"
// alone keeps a balance below zero, "Positivo" alone one of zero and above, both keep
// every balance.
bool KeepGroupBalance(const Decimal& balance, bool negative, bool positive);

// One row of the work grid.
struct GroupStockRow {
    QString family;       // as read
    QString familyName;   // its short name
    QString item;         // as read
    QString company;
    QString description;  // the item's
    QString origin;       // procedência
    Decimal values[7];    // the six movement sums and the final balance, four decimals
};

// Runs GroupStockSql on `db` and reads its rows into `work`, keeping the rows the sign
// selection keeps; the statement has ended when it returns. Returns whether any row was
// read.
bool ReadGroupStock(DbConnection& db, const GroupStockFilters& filters, const QString& userId, const QString& dialect,
                    std::vector<GroupStockRow>& work);

// The F2 choosers.
QString GroupFamilyChooserSql(bool materials);
QString GroupOriginChooserSql();

extern const QString kGroupDateFormat;   // "Data inválida, formato incorreto."
extern const QString kGroupBalanceNone;  // "Pelo menos uma opção deverá ser selecionada. Verifique e corrija"
