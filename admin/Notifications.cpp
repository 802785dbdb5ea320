/*
 * Reads a user's notifications with one SELECT and hands each text, trimmed at its end, to the
 * caller's sink.
 */
#include "admin/Notifications.h"

#include "platform/RowWalk.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"

const QString kNoNotifications = QStringLiteral("Sem Notificações");

QString UserNotificationsSql(const QString& user)
{
    // The registration is quoted but not padded or trimmed, so the caller must pass it in its
    // stored form.
    return QStringLiteral("SELECT  NOTIFICACAO FROM NOTIFICACOES WHERE Matricula = ") + SqlQuoted(user) +
           QStringLiteral(" ");
}

QString NotificationText(const QString& stored) { return WithoutTrailingBlanks(stored); }

bool ReadUserNotifications(DbConnection& db, const QString& user, const std::function<void(const QString&)>& sink)
{
    return WalkRows<QString>(
        db, UserNotificationsSql(user),
        [](const DbReader& r, QString& text) { text = NotificationText(r.text(u"NOTIFICACAO")); }, sink);
}
