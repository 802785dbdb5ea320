#pragma once
// The active connections InfoConex (one row per user and program that has the system
// open, written by the main window at each activation): the statements of their query
// screen over a range of users and a range of application codes, the check of the
// ranges, and the rows the screen lists, as plain functions a test runs without a window.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>
#include <QStringList>

// A typed filter: apostrophes to blanks, blank-padded or cut to 15; its case is kept.
QString ConnectionFilter(const QString& typed);

struct ConnectionRange {
    QString userFrom, userTo, applicationFrom, applicationTo;  // as ConnectionFilter gives them
};
// The first pair whose initial value is above its final one, users first: its message
// with the exclamation icon, the focus on that pair's final box ("txtMatriculaFinal",
// "txtFuncaoFinal"). An empty notice when both pairs hold.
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
// Counts the connections and the users as it goes.
class ConnectionRows {
public:
    QStringList next(const DbReader& record);
    int connections() const { return connections_; }
    int users() const { return users_; }

private:
    QString lastUser_;
    int connections_ = 0;
    int users_ = 0;
};

// The counters' form: "#,###,##0".
QString ConnectionCount(int count);

extern const QString kUserRangeRefused;         // "Matrícula inicial deverá ser menor ou igual a final. ..."
extern const QString kApplicationRangeRefused;  // "Aplicativo inicial deverá ser menor ou igual a final. ..."
extern const QString kNoConnections;            // "Não existe informação para os parâmetros informados."
