#include "tests/support/FileLocks.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QStringList ProcessLocksOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {QStringLiteral("no file")};
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly))
        return {QStringLiteral("no /proc/locks")};
    const QString pid = QString::number(::getpid());
    const QString inode = QString::number(st.st_ino);
    QStringList locks;
    for (const QByteArray& line : list.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 4321 08:01:1234567 128 128"
        const QStringList f = QString::fromLatin1(line).simplified().split(u' ');
        if (f.size() >= 8 && f[4] == pid && f[5].section(u':', 2) == inode)
            locks << f.mid(1, 3).join(u' ') + u' ' + f[6] + u'-' + f[7];
    }
    locks.sort();
    return locks;
}
