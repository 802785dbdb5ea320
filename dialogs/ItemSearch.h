#pragma once
// The item lookup's statement and the caller's box its choice goes to, as plain
// functions that a test can run without the dialog.
#include <QString>

// A pair of check boxes: items with such records (member 0) or without them
// (member 1); both or neither ask for nothing.
struct RecordsChoice {
    bool with = false;
    bool without = false;
};

// What the user typed (apostrophes and all) and ticked.
struct ItemSearch {
    QString commodity;
    QString code;
    QString description;
    QString procedencia;
    QString status;
    RecordsChoice requisitions;    // chkRC
    RecordsChoice purchaseOrders;  // chkOC
    RecordsChoice productionOrders;  // chkOP
    RecordsChoice salesOrders;     // chkPV
    RecordsChoice structures;      // chkEstruturaEng
    RecordsChoice receivingNotes;  // chkNRM
    RecordsChoice routings;        // chkFOEng
    RecordsChoice virtualStock;    // chkEstqV
};

// The items of the company and unit that pass the search, ordered by code; the same
// text for every dialect. A commodity code, item code or description shorter than 2
// characters (blanks counted) and an empty procedência or status filter nothing; a
// text with "%" or "_" is a LIKE pattern, any other is compared blank-padded to its
// column. Typed apostrophes become blanks.
QString ItemSearchSql(const ItemSearch& search, const QString& company, const QString& unit);

// The caller's box that receives the chosen code, in the lookup's terms: the item code,
// the product or the stock parameter, alone or as an end of a range; None when no box
// does. The dialog's side knows the boxes' names.
enum class ItemTarget { None, ParameterFrom, ParameterTo, ProductFrom, ProductTo, Product, ItemFrom, ItemTo, Item };
// The target by the caller's name (its first 8 characters, upper-cased) and the name of
// its focused control (case-sensitive words).
ItemTarget ItemTargetOf(const QString& callerName, const QString& focusedName);
