#pragma once
// The user's row in the active-connections table (workstation address and the time
// of the last activation of the main window) and the notifications another system
// leaves for the user. The main window calls these at its activation and closing,
// through the forms in app/ui/ActiveConnections.h that show what the notices hold.
#include "platform/Notice.h"

#include <QHostAddress>
#include <QList>
#include <QString>
#include <array>
#include <functional>

class DbConnection;

// The first IPv4 address of the workstation, in ascending order, other than
// 127.0.0.1; empty when there is none.
QString GetStationIp();
// The four bytes in their order, dotted.
QString IpToText(const std::array<quint8, 4>& bytes);

// Writes (inserts or updates) the user's row for this program with the address and the
// server's time to the minute (a row another session of the user inserted meanwhile
// is updated as a found one). A row held by another connection is left for the next
// activation, silently; any other failure gives the error box and the closing of the
// main window.
Notice WriteConnectionRow(DbConnection& db, const QString& dialect, const QString& user, const QString& ip);
// Deletes the user's row for this program; a failure as above (a held row stays, as
// when the program ends otherwise, and the next activation updates it).
Notice DeleteConnectionRow(DbConnection& db, const QString& user);
// The user's notifications in one box (exclamation, the program's title); none, no box.
// A failed read gives the error box instead.
Notice ReadUserNotifications(DbConnection& db, const QString& user);

namespace StationAddressSeam {
// Replaces the workstation's interface addresses; an empty function restores them.
void install(std::function<QList<QHostAddress>()> addresses);
}  // namespace StationAddressSeam
