#pragma once
// The rows the program keeps for itself beside the ERP's, read and written here for the
// start-up, the main window and its small windows: the program's version among the
// company's document numbers, the lock rows a user's earlier run left behind, the
// user's window arrangement, the function catalogue the about window registers, and a
// menu function checked against the user's function list.
//
// Nothing here shows anything: read and write errors reach the caller as AppError,
// every write rolled back first. The windows decide what a failure means for them.
#include <QList>
#include <QSet>
#include <QString>

class DbConnection;

// The insert of a row of the program's own that a read found missing, in one
// transaction: false, with nothing written, when another session stored its key
// meanwhile (the row is then there to update or read). Any other refusal reaches the
// caller.
bool InsertUnlessStoredMeanwhile(DbConnection& db, const QString& insert);

// The program's code and version among the company's document numbers (DOCNUMERO),
// both cut or blank-padded to 10: the row is updated when there is one and inserted
// otherwise (updated after all when another session inserted it meanwhile).
void StoreProgramVersion(DbConnection& db, const QString& company, const QString& programCode,
                         const QString& version);

// Deletes the user's rows of the program family ("ERPQX...") from both lock tables in
// one write: what a run that ended without releasing them left behind. The rows the
// user's copy of the program still running on another workstation holds (marked by its
// live session) stay.
void ClearProgramLocks(DbConnection& db, const QString& user);

// Whether the user's screens cascade (PARAMQXAMB holds "S"). A user without a row gets
// one that cascades, written before the answer comes back; a row another session of
// the user wrote meanwhile gives its own answer.
bool ReadWindowArrangement(DbConnection& db, const QString& user);
// Stores the user's choice.
void StoreWindowArrangement(DbConnection& db, const QString& user, bool cascade);

// A function of the menu as the catalogue (ERPQXMENUSEL) holds it: its code, and its
// caption, item name and module each trimmed and then blank-padded or cut to 80.
struct CatalogEntry {
    QString code;
    QString caption;
    QString name;
    QString module;
};
// The menu's functions in menu order, those without a function code left out, with
// `module` as the module of each.
QList<CatalogEntry> MenuCatalogEntries(const QString& module);
// The codes the catalogue holds, without trailing blanks.
QSet<QString> RegisteredFunctions(DbConnection& db);
// Writes one function: its texts replaced when `registered`, a new row otherwise (its
// texts replaced after all when another registration stored it meanwhile).
void StoreCatalogEntry(DbConnection& db, const CatalogEntry& entry, bool registered);

// Whether the user's function list (AUTORIZAMATQX) holds the function `code` (the
// menu's number) in the company.
bool FunctionGranted(DbConnection& db, const QString& company, const QString& user, const QString& code);
