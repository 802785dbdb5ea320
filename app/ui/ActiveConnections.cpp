#include "app/ui/ActiveConnections.h"

#include "common/ui/ErrorBox.h"

void RegisterConnection(const QString& ip) { ShowNotice(WriteConnectionRow(ip)); }

void UnregisterConnection() { ShowNotice(DeleteConnectionRow()); }

void ShowUserNotifications() { ShowNotice(ReadUserNotifications()); }
