#pragma once
// The group-wide analysis as its grid lays it out: the work rows (GroupStock.h) in
// family, item and company order become lines with the texts of their cells, a total
// per item over its companies and a total per family, summed here from the values as
// read (four decimals), so that a test checks every figure without a window.
//
// The layout: a spacer first; per family its heading (code and short name without
// trailing blanks), then per item its company rows, a total when the item has more than
// one company row, and a spacer before the next item of the family; the family's total
// and a spacer close the family. No work rows give no lines.
#include "common/Decimal.h"
#include "virtualstock/GroupStock.h"

#include <QString>
#include <functional>
#include <vector>

enum class GroupLineKind { Spacer, FamilyHeading, Company, ItemTotal, FamilyTotal };

// The grid's eleven columns: code, company, description, procedência, the six movements
// and the final balance.
constexpr int kGroupLineColumns = 11;
constexpr int kGroupFirstValueColumn = 4;

struct GroupStockLine {
    GroupLineKind kind = GroupLineKind::Spacer;
    // The cells the line fills; the others stay empty. A company row: the item without
    // trailing blanks, the company, the description, the procedência and the values;
    // an item's total: the item as read and "TOTAL"; a family's total: the family and
    // its short name as read and "TOTAL"; the values "##,###,##0.000".
    QString cells[kGroupLineColumns];
    // A company row whose own final balance is below zero (only those turn red).
    bool negativeBalance = false;
};

// Hands each line of the layout, in order, to `line`.
void WalkGroupStockLines(const std::vector<GroupStockRow>& work, const std::function<void(const GroupStockLine&)>& line);
