#pragma once
// The stock movement of each item month by month with a running balance: per item of a
// family, item and document range (and optionally a period of months), in the
// signed-in company and the default unit, a header row (family, code, procedência,
// unit of measure, description) and its movement rows (month, optionally lot,
// document type, sign, quantity) with the balance of the quantities so far, from 0 at
// each item. Without lots the quantities are summed per item, month, document type
// and sign; with lots every line of the view is listed.
#include "common/Decimal.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

struct ProductMovementQuery {
    QString company;
    QString unit;
    QString familyFrom, familyTo;      // blank-padded to 10
    QString itemFrom, itemTo;          // blank-padded to 16
    QString documentFrom, documentTo;  // blank-padded to 5
    QString monthFrom, monthTo;        // "MMYYYY", or empty for no bound
    bool lots = false;
};

QString ProductMovementSql(const ProductMovementQuery& query);
// The F2 list of the period boxes: the months of the whole view, newest first, "YYYY/MM".
QString MovementPeriodChooserSql(const QString& dialect);

// The grid's nine columns.
constexpr int kMovementColumns = 9;
QStringList MovementTitles(int titleRow, bool lots);

// Hands each grid row to `sink`: an item's header row, then its movement rows with the
// balance. An item is its family and code together, compared as a pair. Returns the
// number of rows read from the statement.
long long ReadProductMovement(DbConnection& db, const ProductMovementQuery& query,
                              const std::function<void(const QStringList& cells, bool header)>& sink);

// The period check of a box's digits "MMYYYY" (a two-digit year takes its century by
// the pivot 90): the month as "MMYYYY", or the refusal (CheckHistoryMonth's).
Outcome<QString> CheckMovementPeriod(const QString& digits);
extern const QString kMovementPeriodNotLater;  // "Período de comparação deve ser maior ao período de consulta."
