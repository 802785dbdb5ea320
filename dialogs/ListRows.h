#pragma once
// The rows of the shared dialogs, read here: the lookups' searches (partners, items,
// applications) and the lists and viewers of a statement their caller hands them (the
// code chooser, the item operation log, the lot movements, the text viewers). Each row
// comes typed, its texts as the dialog shows them, and is handed to the dialog's sink
// as it comes; the row is written over from one record to the next, so a walk
// allocates nothing per row for its texts. `opened` runs once the statement has run,
// before the first row (or instead of any): a dialog clears its grid there, so that a
// statement that fails leaves the grid as it was. Each read is true when any row came.
#include "common/Decimal.h"

#include <QString>
#include <QStringView>
#include <functional>

class DbConnection;
struct ApplicationSearch;
struct ItemSearch;
struct PartnerSearch;

// A partner of the lookup (PartnerSearchSql): the texts as stored, blanks kept, then the
// CNPJ and CPF formatted and their numeric sort keys (PartnerSortKey).
struct PartnerRow {
    QString type, code, shortName, name, status, contact, phone, mobile, fax;
    QString cnpj, cpf;
    QString cnpjKey, cpfKey;
};
bool ReadPartners(DbConnection& db, const PartnerSearch& search, const QString& decimalSeparator,
                  const std::function<void()>& opened, const std::function<void(const PartnerRow&)>& row);

// An item of the lookup (ItemSearchSql), the texts as stored, blanks kept.
struct ItemRow {
    QString code, description, commodity, procedencia, unitOfMeasure, status;
};
bool ReadItems(DbConnection& db, const ItemSearch& search, const QString& company, const QString& unit,
               const std::function<void()>& opened, const std::function<void(const ItemRow&)>& row);

// An application of the lookup (ApplicationSearchSql). The description, cost centre,
// closing user and partner name are trimmed; the four dates are shown "DD/MM/YYYY" (a
// blank date as 10 blanks, ApplicationDateText) and kept as stored for sorting.
struct ApplicationRow {
    // The four dates in the order of the grid: registration, start, last update, closing.
    enum Date { Registered, Started, Updated, Closed, DateCount };
    QString code, description, costCentre;
    QString dates[DateCount];
    QString storedDates[DateCount];
    QString closedBy, status, partnerType, partnerCode, partnerName, entries, exits;
};
bool ReadApplications(DbConnection& db, const ApplicationSearch& search, const QString& company,
                      const QString& unit, const std::function<void()>& opened,
                      const std::function<void(const ApplicationRow&)>& row);

// A row of the code chooser: the columns `Codigo` and `Nome` of the caller's statement
// (names without regard to case), as read; a NULL name is a single blank. The texts are
// the reader's own, valid while the row is handed over: a sink that keeps them copies.
struct CodeChoiceRow {
    QStringView code, name;
    bool noName = false;  // the name was NULL
};
bool ReadCodeChoices(DbConnection& db, const QString& sql, const std::function<void(const CodeChoiceRow&)>& row);

// A line of an item's operation log. The caller's statement selects ALOGI_DATA,
// ALOGI_HORA, ALOGI_Operacao and ALOGI_Matricula first to fourth without an ORDER BY;
// the read orders it newest first (by date, then time, both descending).
struct ItemLogRow {
    QString date, time;            // as stored: "YYYYMMDD", "hhmmss..."
    QString dateShown, timeShown;  // "DD/MM/YYYY", "hh:mm:ss"
    QString operation, user;       // without trailing blanks
};
QString ItemLogOrderedSql(const QString& sql);
bool ReadItemLog(DbConnection& db, const QString& sql, const std::function<void(const ItemLogRow&)>& row);

// A movement of a lot in a location. The caller's statement gives DATAMOV (the moment
// as shown), DATAMOVO (the moment as "YYYYMMDDhhmmss"), Documento, NUMERO and QTDE
// (negative for an exit), in its own order; the quantity is read as DecimalOfDbText
// reads it with the database's decimal separator.
// The texts as read are the reader's own, valid while the row is handed over.
struct LotMovementRow {
    QStringView moment, momentKey, document, number;  // as read, blanks kept
    Decimal quantity;
    QString quantityShown;  // "###,###,##0.000"
    QString quantityKey;    // "########0.000"
};
bool ReadLotMovements(DbConnection& db, const QString& sql, const QString& decimalSeparator,
                      const std::function<void(const LotMovementRow&)>& row);

// The first column of the first row of the caller's statement; empty when no row comes.
QString ReadFirstText(DbConnection& db, const QString& sql);
