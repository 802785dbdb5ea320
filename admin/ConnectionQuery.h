#pragma once
// The active connections InfoConex (one row per user and program that has the system
// open, written by the main window at each activation): the statements of their query
// screen over a range of users and a range of application codes, the check of the
// ranges, and the rows the screen lists, as plain functions a test runs without a window.
#include "platform/DbSession.h"
#include "platform/Notice.h"
#include "platform/RowWalk.h"

#include <QString>
#include <QStringList>

// A typed filter: apostrophes to blanks, blank-padded or cut to 15; its case is kept.
QString ConnectionFilter(const QString& typed);

struct ConnectionRange {
    QString userFrom, userTo, applicationFrom, applicationTo;  // as ConnectionFilter gives them
};
// The ends of the ranges, as a refusal names them.
enum class ConnectionRangeField { UserFrom, UserTo, ApplicationFrom, ApplicationTo };
// The first pair whose initial value is above its final one, users first: its message
// with the exclamation icon, about that pair's final end (UserTo, ApplicationTo). An
// empty notice when both pairs hold.
Notice CheckConnectionRange(const ConnectionRange& range);

// Whether any connection lies in the ranges, its user known to the ERP or not.
QString ConnectionExistsSql(const ConnectionRange& range);
// The connections in the ranges whose user the ERP knows, by user and, within a user,
// the latest activation first.
QString ConnectionListSql(const ConnectionRange& range);
// The choosers: the users connected (with their names), the applications in use.
QString ConnectedUserChooserSql();
QString ApplicationInUseChooserSql();

// The rows of the list: a user's first connection shows the registration and the name,
// a further one only the application, the address and the date "DD/MM/YYYY HH:MM".
// Counts the connections and the users as they are shown.
class ConnectionRows {
public:
    QStringList cells(const DbReader& record) const;
    // The record counted, once its row is shown.
    void count(const DbReader& record);
    int connections() const { return connections_; }
    int users() const { return users_; }

private:
    QString lastUser_;
    int connections_ = 0;
    int users_ = 0;
};

// Whether any connection lies in the ranges (ConnectionExistsSql).
bool AnyConnectionInRange(DbConnection& db, const ConnectionRange& range);
// The list of ConnectionListSql, each row's cells made by `rows` and handed to `sink` as
// the records come; `rows` counts a row once the sink has taken it, so a row the grid
// could not hold is not counted.
bool ReadConnectionList(DbConnection& db, const ConnectionRange& range, ConnectionRows& rows, const ListRowSink& sink);

// The counters' form: "#,###,##0".
QString ConnectionCount(int count);

extern const QString kUserRangeRefused;         // "Matrícula inicial deverá ser menor ou igual a final. ..."
extern const QString kApplicationRangeRefused;  // "Aplicativo inicial deverá ser menor ou igual a final. ..."
extern const QString kNoConnections;            // "Não existe informação para os parâmetros informados."
