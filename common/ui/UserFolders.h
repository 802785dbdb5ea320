#pragma once
// The remembered folders as screens call them: each shows the error box its engine form
// hands back (common/UserFolders.h describes each).
#include "common/UserFolders.h"

#include <QString>

QString GetUserDefaultFolder(const QString& user, const QString& option);
void SaveUserDefaultFolder(const QString& user, const QString& option, const QString& folder);
QString UsableUserDefaultFolder(const QString& user, const QString& option);
