#pragma once
// The active-connection row and the notifications as the main window calls them: each
// shows what its engine form hands back (app/ActiveConnections.h describes each).
#include "app/ActiveConnections.h"

#include <QString>

// A failed write shows the error box and closes the main window; a row another
// connection holds is left for the next activation without a word.
void RegisterConnection(const QString& ip);
void UnregisterConnection();
void ShowUserNotifications();
