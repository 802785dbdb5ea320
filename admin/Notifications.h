#pragma once
// The notifications another system leaves for a user in NOTIFICACOES; read only.
#include <QString>

// The user's notifications, in the order the database gives them. The registration is
// compared whole, as the signed-in user's values hold it.
QString UserNotificationsSql(const QString& user);
// A notification as listed and printed: without its trailing blanks, its leading ones kept.
QString NotificationText(const QString& stored);

extern const QString kNoNotifications;  // "Sem Notificações"
