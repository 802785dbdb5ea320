#pragma once
// The operating system's record locks this process holds on a file ("POSIX ADVISORY
// READ 128-128", sorted), as the kernel lists them for the process's own descriptors of
// it (/proc/self/fdinfo), found by the file's inode without opening it: a descriptor of
// the file opened and closed anywhere in the process drops them all, which is what the
// tests that call this watch for. Each listing is one moment's, whatever other
// processes of the machine lock meanwhile.
#include <QString>
#include <QStringList>

QStringList ProcessLocksOf(const QString& path);
