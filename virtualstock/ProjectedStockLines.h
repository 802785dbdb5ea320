#pragma once
// The family analyses of the projected stock as their grid lays them out: the row set
// of ProjectedStock.h (family, item and date order) read line by line as it comes,
// each line with the texts of its cells, an item's TOTAL line after its dates and a
// family's TOTAL line after its items, the totals summed here (ProjectedTotals), so that
// a test checks every figure without a window and a grid shows its first lines while
// the rest are read.
//
// The layout: per family its heading (code and description without trailing blanks),
// then per item its date lines and its TOTAL line, a spacer before the next item of the
// family; the family's TOTAL line and a spacer close the family. No row gives no lines.
#include "virtualstock/ProjectedStock.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>

class DbConnection;

// The grid's twelve columns.
namespace ProjectedCol {
enum { Code = 0, Date, Description, Origin, Previous, Final = 11, Count = 12 };
}

enum class ProjectedLineKind { FamilyHeading, Date, ItemTotal, FamilyTotal, Spacer };

struct ProjectedStockLine {
    ProjectedLineKind kind = ProjectedLineKind::Spacer;
    // The cells the line fills (the others empty), valid while the line is handed on:
    // a heading the family and its description without trailing blanks; a date line the
    // item and its description without trailing blanks, the date "DD/MM/YYYY", the
    // procedência and the eight quantities; an item's TOTAL line the item as read and
    // "TOTAL"; a family's TOTAL line the family as read, "TOTAL" and its description.
    // Quantities and totals are "##,###,##0.000".
    std::array<QStringView, ProjectedCol::Count> cells{};
    // The cells shown red: on a date line a negative previous or final balance, on a
    // TOTAL line a negative previous balance.
    std::array<bool, ProjectedCol::Count> negative{};
};
using ProjectedLineSink = std::function<void(const ProjectedStockLine&)>;

// Runs `sql` (a row set of ProjectedStock.h whose family's description is the column
// `familyDescription`) and hands each line of the layout, in order, to `line`. True when
// any row came.
bool WalkProjectedStockLines(DbConnection& db, const QString& sql, QStringView familyDescription,
                             const ProjectedLineSink& line);

// The analysis by material family (MaterialFamilyProjectedStockSql) line by line.
bool ReadMaterialFamilyProjectedStock(DbConnection& db, const QString& company, const QString& unit,
                                      const MaterialFamilyFilters& filters, const QString& dialect,
                                      const ProjectedLineSink& line);
