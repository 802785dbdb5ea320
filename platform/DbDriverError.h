#pragma once
// A driver's refusal as the program's error, for the parts of the database session
// (DbDriverError.cpp; MapDriverError in platform/DbSession.h gives its number).
#include "platform/AppError.h"
#include "platform/DbOdbc.h"

// The first diagnostic the driver left on `handle` as an AppError: its number mapped
// by MapDriverError, the driver's own text, the driver and the state as its source,
// what the refusal tells beyond its text (DbCause), and the driver's native code. A
// call that left no diagnostic is OdbcCallFailed.
AppError errorFrom(SQLSMALLINT handleType, SQLHANDLE handle, const QString& driver);
// What a connection the database refused as it opened met, from the refusal's state,
// native code and text (one of the causes AppError::isOpenRefused tells): never a lost
// connection, since none was ever made.
DbCause openRefusalCause(const QString& state, int native, const QString& message, bool sqlite);
