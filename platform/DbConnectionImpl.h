#pragma once
// The connection's handle and what its opening learnt of the driver, shared by the
// connection (DbConnection.cpp) and the server cursor of a long read, which ends its own
// transaction on it (DbServerCursor.cpp).
#include "platform/DbDriverError.h"
#include "platform/DbSession.h"

struct DbConnection::Impl {
    SQLHDBC dbc = SQL_NULL_HDBC;
    QString driver;
    // The thread's character type is UTF-8: the driver carries the whole basic plane.
    bool utf8 = true;
    bool sqlite = false;
    // PostgreSQL's driver: a long read comes through a cursor of the server (readLong).
    bool postgres = false;
    // The long read whose cursor is open, in a transaction of its own; at most one.
    DbReader::Impl* cursorReader = nullptr;
    unsigned cursorSerial = 0;
    // The driver fetches a cell of the current block with SQLGetData.
    bool getDataInBlock = false;

    AppError error(SQLSMALLINT type, SQLHANDLE h) const { return errorFrom(type, h, driver); }
};
