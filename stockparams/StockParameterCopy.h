#pragma once
// Copying one item's fourteen stock parameters to the other items of a range of item
// codes or commodity codes that have a record in the signed-in company and the
// default unit. Each target is changed with its log row in a transaction of its own,
// so a copy that stops part-way leaves the earlier targets changed and logged.
#include "platform/Notice.h"

#include <QString>
#include <functional>

class DbConnection;

struct CopyRange {
    bool commodityCodes = false;  // else item codes
    QString first;
    QString last;
};

// The range check: each bound with its apostrophes turned into blanks and
// blank-padded or cut to 16 characters (10 for commodity codes), written back into
// `range`; then the refusal (exclamation, no box named) when the first bound sorts
// after the last, else an empty notice.
Notice CheckCopyRange(CopyRange& range);

// The commodity codes' chooser: each material family with its description, by code.
QString CommodityCodeChooserSql();

// The reads of the origin's fourteen parameters and of the targets of a checked range.
QString CopyOriginSelect(const QString& company, const QString& unit, const QString& origin);
QString CopyTargetsSelect(const QString& company, const QString& unit, const QString& origin, const CopyRange& range);

// A target the copy changed, as the list shows it.
struct CopyTarget {
    QString item, description, procedencia, unitOfMeasure, commodityCode;
};

enum class CopyEnd {
    Finished,       // every target read was given the origin's values
    OriginMissing,  // the origin has no record: nothing changed
    NoTargets,      // no item with a record in the range: nothing changed
    Locked,         // a target locked by another user: it and the rest are left as they were
};

// The copy of the origin's record (its code as the caller holds it) to the targets
// of a checked range, in item order. `changed` hears of each target once its change
// and log row have committed; a target whose record went away meanwhile is neither
// changed nor logged nor told. Errors other than a lock reach the caller, with the
// targets before them changed. Everything is read and written through `db`.
CopyEnd CopyStockParameters(DbConnection& db, const QString& dialect, const QString& decimalSeparator,
                            const QString& company, const QString& user,
                            const QString& unit, const QString& origin,
                            const CopyRange& range, const std::function<void(const CopyTarget&)>& changed);

// The context of the error box when a lost connection stopped the copy: after which
// item (the last one changed), or before any.
QString CopyStoppedContext(const QString& lastItem);

namespace StockCopySeam {
// Runs after each target has committed, before the next one starts (tests take a lock
// there, as another user would); an empty function removes it.
void install(std::function<void(const CopyTarget&)> afterTarget);
}  // namespace StockCopySeam
