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
// What the embedded database's connect string names as its file, as the workstation
// shows it: its driver refuses a file it cannot open with the same words whether the
// file is not there, is a folder, or may not be read by this user.
enum class NamedFile : unsigned char { Missing, Folder, File };

// What a connection the database refused as it opened met, from the refusal's state,
// native code and text (one of the causes AppError::isOpenRefused tells), and on the
// embedded database (`sqlite`) from what its file is: never a lost connection, since
// none was ever made.
DbCause openRefusalCause(const QString& state, int native, const QString& message, bool sqlite,
                         NamedFile file = NamedFile::Missing);
