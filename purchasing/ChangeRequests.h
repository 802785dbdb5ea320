#pragma once
// Contractual-date change requests (table REGALTOC): the list of a unit's requests for
// ranges of buyers and orders, the signed-in buyer's open requests for a date range,
// and what both lists show under a request: the order's supplier and item with the
// quantity still to be received. Requests are created outside the program; these
// statements only read them.
//
// A list reads its rows with one statement and the detail of all its requests with a
// second one; the planners' and buyers' short names are read once per code.
#include "common/Decimal.h"
#include "platform/DbSession.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// The filters of the list as checked: buyer codes padded to 2, orders zero-filled to 10.
struct ChangeRequestFilters {
    QString buyerFrom = QStringLiteral("  ");
    QString buyerTo = QStringLiteral("ZZ");
    QString orderFrom = QStringLiteral("0000000000");
    QString orderTo = QStringLiteral("9999999999");
};

// A buyer box as checked: apostrophes as blanks, the first two characters after blanks
// are added ("1" becomes "1 "). An order box: zero-filled on the left to 10.
QString PaddedBuyer(const QString& text);
QString PaddedOrder(const QString& text);

// The list, newest request first: TipoOC, OC, Linha, Parcela, DataContAnt, DataContAtu,
// Planejador, Comprador, Observacao, DataSolicita, MatriculaSol, DataConclusao,
// MatriculaCon, DataRegistro, MatriculaReg, CodEmpresa, CodUnidade.
QString ChangeRequestListSql(const QString& company, const QString& unit, const ChangeRequestFilters& f);
// The choosers (Codigo, Nome): every request's order with its request date; the buyers
// with open requests.
QString ChangeRequestOrderChooserSql(const QString& company, const QString& unit);
QString ChangeRequestBuyerChooserSql(const QString& company, const QString& unit);

// The open requests of one buyer.
struct OpenRequestFilters {
    bool byContract = false;  // dates are the contractual dates before the change
    QString first;            // "DDMMYYYY" or empty
    QString last;             // "DDMMYYYY" or empty
    QString orderFrom = QStringLiteral("0000000000");
    QString orderTo = QStringLiteral("9999999999");
    QString plannerFrom = QStringLiteral("  ");
    QString plannerTo = QStringLiteral("ZZ");
    QString buyer;
};
// The same columns and order as the list. Request dates count whole days: from the
// first day's midnight to before the midnight after the last day, as date literals of
// the dialect, so every request of the last day is in.
QString OpenChangeRequestsSql(const QString& company, const QString& unit, const OpenRequestFilters& f,
                              const QString& dialect);
QString OpenRequestOrderChooserSql(const QString& company, const QString& unit, const QString& buyer);
QString OpenRequestPlannerChooserSql(const QString& company, const QString& unit, const QString& buyer);

// The signed-in user's buyer code (AMATR_CMPR not blank), and whether the buyer has
// requests in the unit (open or concluded).
QString SignedInBuyerSql(const QString& user);
QString BuyerRequestsSql(const QString& company, const QString& unit, const QString& buyer);
// The same read: the user's buyer code as stored, nothing for a user who is no buyer;
// whether the buyer has requests in the unit.
std::optional<QString> ReadSignedInBuyer(DbConnection& db, const QString& user);
bool BuyerHasRequests(DbConnection& db, const QString& company, const QString& unit, const QString& buyer);

// One request as the lists show it.
struct ChangeRequestRow {
    QString orderType, order, line, instalment, previousDate, newDate, planner, buyer, observation;
    QDateTime requested, registered, concluded;  // concluded invalid while open
    QString requestedBy, registeredBy, concludedBy;
    QString company, unit;
    bool open() const { return !concluded.isValid(); }
};
ChangeRequestRow ReadChangeRequest(const DbReader& r);
// The buyer's open requests (OpenChangeRequestsSql) as they come. True when any came.
bool ReadOpenChangeRequests(DbConnection& db, const QString& company, const QString& unit,
                            const OpenRequestFilters& filters, const QString& dialect,
                            const std::function<void(const ChangeRequestRow&)>& row);

// One request of the list (ChangeRequestListSql) as its row shows it, valid while it is
// handed on: the texts as read; the request, registration and conclusion moments shown
// and as sort keys (AppendRequestDateTimeShown, AppendRequestDateTimeKey), read as the
// wall clock gives them; the contractual dates before and after the change shown
// (AppendRequestDateShown); whether the request is still open; and, when asked for, its
// detail key (AppendRequestDetailKey).
struct ChangeRequestListRow {
    QStringView orderType, order, line, instalment, previousDate, newDate, planner, buyer, observation;
    QStringView requestedBy, registeredBy, concludedBy;
    QStringView requestedShown, registeredShown, concludedShown, requestedKey, registeredKey, concludedKey;
    QStringView previousShown, newShown;
    bool open = true;
    const QString* detailKey = nullptr;
};
// The list's rows as they come, each laid out in buffers kept from row to row. True
// when any came.
bool ReadChangeRequestList(DbConnection& db, const QString& company, const QString& unit,
                           const ChangeRequestFilters& filters, bool withDetailKey,
                           const std::function<void(const ChangeRequestListRow&)>& row);

// The order under a request: supplier and item, and the quantity still to be received.
struct RequestOrderDetail {
    QString supplierType, supplierCode, cnpj, cpf, shortName;
    QString item, description;
    Decimal open;  // ordered less accepted
    // The supplier line as the lists show it: DetailSupplierCode and DetailSupplierText.
    QString supplierLine, supplierText;
};
// "Tipo-Código" and the short name with its CNPJ or CPF (none when both are blank or
// zeros).
QString DetailSupplierCode(const RequestOrderDetail& d);
QString DetailSupplierText(const RequestOrderDetail& d);

// The detail of every request a list statement gives, in one statement: keyed by
// order type, order, line and instalment of the unit.
QString RequestDetailsSql(const QString& company, const QString& unit, const QString& requestWhere);
// The details by their key (RequestDetailKey), looked up once a list row from a key
// laid out in the row's own buffer. The lookup's table holds each key's hash and its
// detail's place, and the keys' characters lie one after the other: a list of
// thousands of requests, looked up in its own order, reads a few small arrays instead
// of a node and a text of its own for every key it passes.
class RequestDetails {
public:
    const RequestOrderDetail* find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) != nullptr; }
    // A key already held keeps its first detail.
    void add(QStringView key, RequestOrderDetail detail);
    qsizetype size() const { return qsizetype(details_.size()); }

private:
    struct Slot {
        quint32 check = 0;  // the hash's high half
        qint32 at = -1;     // the detail's place; -1 when free
    };
    // The slot holding `key`, or the free one where it would go.
    size_t slotOf(QStringView key, size_t hash) const;
    // Seeded, as QHash's own hashes are: the library hashes a seeded key several times
    // faster than an unseeded one, and the table's order differs from run to run.
    size_t hashOf(QStringView key) const { return qHash(key, seed_); }
    QStringView keyAt(size_t at) const;
    void grow();

    // Never moved as it grows: a detail holds nine texts.
    std::deque<RequestOrderDetail> details_;
    std::vector<char16_t> keys_;
    std::vector<size_t> keyEnds_;
    std::vector<Slot> slots_;  // a power of two, never more than half taken
    size_t seed_ = QHashSeed::globalSeed();
};
QString RequestDetailKey(const QString& type, const QString& order, const QString& line, const QString& instalment);
// The same key appended to `out`, for a fill that keeps one buffer from row to row.
void AppendRequestDetailKey(QString& out, QStringView type, QStringView order, QStringView line,
                            QStringView instalment);
RequestDetails ReadRequestDetails(DbConnection& db, const QString& sql);
// The details of every request of each list.
RequestDetails ReadChangeRequestListDetails(DbConnection& db, const QString& company, const QString& unit,
                                            const ChangeRequestFilters& filters);
RequestDetails ReadOpenChangeRequestDetails(DbConnection& db, const QString& company, const QString& unit,
                                            const OpenRequestFilters& filters, const QString& dialect);
// The WHERE of the two lists, for the detail statement to read the same requests.
QString ChangeRequestListWhere(const QString& company, const QString& unit, const ChangeRequestFilters& f);
QString OpenChangeRequestsWhere(const QString& company, const QString& unit, const OpenRequestFilters& f,
                                const QString& dialect);

// A date-time as the grid shows it and as its sort key holds it.
QString RequestDateTimeShown(const QDateTime& value);  // "DD/MM/YYYY HH:MM:SS", empty when invalid
QString RequestDateTimeKey(const QDateTime& value);    // "YYYYMMDDHHMMSS", "19800101000000" when invalid
// A stored "YYYYMMDD" cut as "DD/MM/YYYY".
QString RequestDateShown(const QString& yyyymmdd);
// The same three texts appended to `out`.
void AppendRequestDateTimeShown(QString& out, const QDateTime& value);
void AppendRequestDateTimeKey(QString& out, const QDateTime& value);
// The same from a date and its time of day; an invalid date is an absent date-time.
void AppendRequestDateTimeShown(QString& out, const QDate& date, const QTime& time);
void AppendRequestDateTimeKey(QString& out, const QDate& date, const QTime& time);
void AppendRequestDateShown(QString& out, QStringView yyyymmdd);

// A "DDMMYYYY" box as the report prints it: the digits as a number laid out
// "##/##/####", so a leading zero goes ("01122024" prints "1/12/2024").
QString ReportDate(const QString& ddmmyyyy);
// The report's date filter after "SOLICITAÇÃO" or "CONTRATUAL ".
QString ReportDateFilter(const QString& first, const QString& last);
