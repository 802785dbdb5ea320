#pragma once
// The notifications another system leaves for a user in NOTIFICACOES; read only.
#include <QString>
#include <functional>

class DbConnection;

// The user's notifications, in the order the database gives them. The registration is
// compared whole, as the signed-in user's values hold it.
QString UserNotificationsSql(const QString& user);
// A notification as listed and printed: without its trailing blanks, its leading ones kept.
QString NotificationText(const QString& stored);
// The user's notifications as listed (NotificationText), one by one as they come.
bool ReadUserNotifications(DbConnection& db, const QString& user, const std::function<void(const QString&)>& sink);

extern const QString kNoNotifications;  // "Sem Notificações"
