#pragma once
// The registry of the embedded databases' files the sessions of this process have open
// (DbOpenFiles.cpp): a connection adds itself as it opens and leaves as it closes.
#include <QList>

class DbConnection;

// Every session open in this process, for IsOpenDatabaseFile.
QList<const DbConnection*>& openSessions();
