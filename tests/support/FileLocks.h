#pragma once
// The operating system's record locks this process holds on a file, as the kernel lists
// them in /proc/locks ("POSIX ADVISORY READ 128-128", sorted), the file found by its
// inode without opening it: a descriptor of the file opened and closed anywhere in the
// process drops them all, which is what the tests that call this watch for.
#include <QString>
#include <QStringList>

QStringList ProcessLocksOf(const QString& path);
