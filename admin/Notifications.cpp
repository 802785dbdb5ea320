#include "admin/Notifications.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"

const QString kNoNotifications = QStringLiteral("Sem Notificações");

QString UserNotificationsSql(const QString& user)
{
    return QStringLiteral("SELECT  NOTIFICACAO FROM NOTIFICACOES WHERE Matricula = ") + SqlQuoted(user) +
           QStringLiteral(" ");
}

QString NotificationText(const QString& stored) { return WithoutTrailingBlanks(stored); }
