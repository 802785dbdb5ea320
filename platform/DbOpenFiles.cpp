// The registry of the database's open files: the embedded database files the sessions
// of this process have open, their companions with them, so that no other code of the
// program opens, writes or replaces one (IsOpenDatabaseFile) and a report, an export or
// any other file the program writes is refused such a target
// (DatabaseFileTargetRefusal).
#include "platform/DbOpenFiles.h"
#include "platform/DbSession.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QList<DbConnection*>& openSessions()
{
    // Deliberately never destroyed: an object destroyed at the process's end has no
    // order with the objects of other files, and a connection held by one closes as it
    // goes.
    static auto* const sessions = new QList<DbConnection*>;
    return *sessions;
}

namespace {
// The same file: the same inode when both exist, else the same absolute path, the
// folder's links resolved.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    const auto resolved = [](const QString& path) {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return resolved(a) == resolved(b);
}
}  // namespace

bool IsOpenDatabaseFile(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    for (const DbConnection* session : openSessions()) {
        const QString& file = session->databaseFile();
        if (file.isEmpty())
            continue;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (sameFile(path, file + QLatin1String(suffix)))
                return true;
    }
    return false;
}

Notice DatabaseFileTargetRefusal(const QString& path)
{
    return Refusal(QStringLiteral("O arquivo ") + path +
                   QStringLiteral(" é o banco de dados em uso e não pode ser gravado. "
                                  "Informe outro nome de arquivo."));
}
