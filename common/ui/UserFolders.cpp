/*
 * Runs the folder routines on the session's database and shows any notice they return: Shown also
 * passes the folder on, while ShowNotice serves the save, which has no value to return.
 */
#include "common/ui/UserFolders.h"

#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"

QString GetUserDefaultFolder(const QString& user, const QString& option)
{
    return Shown(ReadUserDefaultFolder(SessionDatabase(), user, option));
}

void SaveUserDefaultFolder(const QString& user, const QString& option, const QString& folder)
{
    ShowNotice(StoreUserDefaultFolder(SessionDatabase(), DbDialect, user, option, folder));
}

QString UsableUserDefaultFolder(const QString& user, const QString& option)
{
    return Shown(ReadUsableUserDefaultFolder(SessionDatabase(), user, option));
}
