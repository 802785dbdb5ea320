#pragma once
// The program-wide values of the run: the connection, the signed-in user and company
// and the active screen. They start empty and live to the end.
#include "platform/AppError.h"
#include "platform/DbSession.h"

#include <QString>

// Connection values, from the connection file.
extern QString DbDialect;
extern QString ConnectString;
extern QString DbDecimalSeparator;
extern QString SpecificRoutines;
extern QString ConnectionFileName;
extern QString ModuleCall;

// The signed-in user and company.
extern QString UserId;            // 15 characters, blank-padded
extern QString CompanyCode;       // 2 digits
extern QString CompanyName;
extern QString CompanyShortName;  // trimmed
extern QString CompanyCurrency;
extern bool UserHasFunctionList;
extern QString AutoArrangeWindows;  // "S" or "N"
extern QString CompanyPartnerType;
extern QString CompanyPartnerCode;
extern QString BillingAddressNo;
extern QString OrderAddressNo;
extern QString AttachmentFolder;

// The screen activated last.
extern QString ActiveProgram;
extern QString ActiveProgramTitle;

// The one database session of the run.
DbConnection& SessionDatabase();

// Opens the session on ConnectString (login time-out 0), letting the screen repaint
// between the steps.
void OpenSession();
void CloseSession();

// A connection of its own on the same connect string, for a screen that reads
// through its own record source.
std::unique_ptr<DbConnection> OpenOwnConnection();
// A screen's own connection, opened at its first read and kept for the next ones, as a
// record source stays connected between its refreshes: a press then pays no connection
// to the server. One that is closed or found gone is opened afresh, and so is one the
// server ended while it stood idle, at its first read.
DbConnection& KeptOwnConnection(std::unique_ptr<DbConnection>& own);

// One write: runs the statements in one transaction; any failure rolls it back before
// the error reaches the caller. Without a connection, on the session's.
long long RunWrite(DbConnection& db, const QStringList& statements);
long long RunWrite(DbConnection& db, const QString& statement);
long long RunWrite(const QStringList& statements);
long long RunWrite(const QString& statement);
