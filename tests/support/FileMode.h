#pragma once
// The permission bits of a file as the system stores them (0600, 0644 ...); -1 when
// the file cannot be examined.
#include <QFile>
#include <QString>
#include <sys/stat.h>

inline int FileMode(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}
