#include "tests/support/FileLocks.h"

#include <QFile>
#include <QSet>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

// The locks come from /proc/self/fdinfo of the process's own descriptors of the file:
// the kernel writes each of those lists whole, under the file's lock list, so a listing
// is what the process holds at one moment. /proc/locks is not that: it lists every lock
// of the machine a page at a time, and another process that takes or drops a lock
// between two pages shifts the rest, so an entry of this process may be listed twice or
// not at all (a suite running many tests side by side does exactly that).
QStringList ProcessLocksOf(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return {QStringLiteral("no file")};
    DIR* descriptors = ::opendir("/proc/self/fd");
    if (!descriptors)
        return {QStringLiteral("no /proc/self/fd")};
    const QString pid = QString::number(::getpid());
    QSet<QString> locks;
    while (const dirent* entry = ::readdir(descriptors)) {
        const QByteArray fd(entry->d_name);
        if (fd.startsWith('.'))
            continue;
        // stat follows the descriptor's link to its file without opening it.
        struct stat st {};
        if (::stat(("/proc/self/fd/" + fd).constData(), &st) != 0 || st.st_dev != file.st_dev ||
            st.st_ino != file.st_ino)
            continue;
        // Each descriptor lists the locks taken through it: those of every descriptor
        // of the file together are what the process holds there.
        QFile info(QStringLiteral("/proc/self/fdinfo/") + QString::fromLatin1(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            // "lock:\t1: POSIX  ADVISORY  READ 4321 08:01:1234567 128 128"
            if (!line.startsWith("lock:"))
                continue;
            const QStringList f = QString::fromLatin1(line.mid(5)).simplified().split(u' ');
            if (f.size() >= 8 && f[4] == pid)
                locks.insert(f.mid(1, 3).join(u' ') + u' ' + f[6] + u'-' + f[7]);
        }
    }
    ::closedir(descriptors);
    QStringList sorted(locks.begin(), locks.end());
    sorted.sort();
    return sorted;
}
