#pragma once
// The registry of the connections this process has open (DbOpenFiles.cpp): a
// connection adds itself as it opens and leaves as it closes. It tells the embedded
// databases' files they hold (IsOpenDatabaseFile) and lets the program's end close every
// one of them (CloseEveryConnection).
#include <QList>

class DbConnection;

// Every connection open in this process. The registry is made once and never taken
// down: a connection may close (or be destroyed) at any moment of the process, the end
// of its static objects included, and still find it.
QList<DbConnection*>& openSessions();
