#pragma once
// The import of CT-e XML files into the freight tables: the freight of an accepted CT-e
// spread over its receiving notes and stored, and the loop over the blocks of one file
// with the lines the occurrence list shows for each.
//
// Apportionment: see CteApportionment.h; every sum over the notes, the components and
// each note's lines holds to the cent.
//
// Storage. The CT-e's documents and their lines are written in one transaction (a run
// puts several files' CT-e in one, see ImportCteFiles): a failure writes nothing of
// the CT-e. A CT-e met again whose notes were all imported before is left as
// it is and names each note; one that has found a note more (its receiving note came in
// after the first import) is written again whole, every earlier document and line of the
// CT-e replaced in the same transaction, so the CT-e's total never changes by being
// imported again. The unique document key keeps a second user who imports the same
// folder at the same time from storing the CT-e twice.
//
// Reading. A file is refused unread above kCteFileSizeLimit. A run reads each batch's
// files before writing them and looks up what they name once for the batch: one
// statement for all their NF-e keys and one for their CT-e imported before, in each
// company and unit, and once per run one for each taker (CteLookAhead).
#include "freight/CteApportionment.h"
#include "freight/CteBlockReader.h"
#include "platform/Notice.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class DbConnection;

// Who imports, on which database: the documents keep the user's registration, the
// attachment path is stored as the dialect holds it and the amounts are written in the
// database's decimal separator.
struct CteImportSession {
    QString user;
    QString dialect;
    QString decimalSeparator;
};

// Writes the CT-e's documents and lines (one transaction). True when they were written
// (the notes written, in entry order, in `notesWritten` when given); false, with a
// "CT-e para NRM já foi importado: " line for each note, when every note of the CT-e
// was imported before. A failure writes nothing and answers false; a lock gives the
// lock message and any other database error the error box, in the notice.
Outcome<bool> StoreImportedCte(DbConnection& db, const CteImportSession& session, const ImportedCte& cte,
                               const QString& path, const QDateTime& importTime, const AddLogLineFn& addLogLine,
                               QStringList* notesWritten = nullptr);

// The largest file the import reads: a CT-e is some kilobytes, a few hundred with
// thousands of NF-e keys. A larger file is refused before anything of it is read.
constexpr qint64 kCteFileSizeLimit = 10 * 1024 * 1024;

// How one file's run went.
enum class CteFileResult {
    Stored,    // its last block was stored
    NotStored, // read, but its last block was not stored
    Refused,   // not read: empty, too large, malformed, path too long, no CT-e in it
    Stopped,   // not tried, or undone: the run stopped before its end (a lost connection)
};

// What a run needs from outside: where its lines go, where its boxes go, and the
// server's clock for each file's import time.
struct CteImportSinks {
    AddLogLineFn addLogLine;
    std::function<void(const Notice&)> showNotice;
    std::function<QDateTime()> now;
};

// One file of a run: where it is, and its name as its lines show it.
struct CteFileToImport {
    QString path;
    QString displayName;
};

// Reads each file and imports each of its CT-e blocks, with each file's lines in file
// order; a file whose path will not fit the attachment column, or larger than
// kCteFileSizeLimit, is left unread. The files are written in batches of one
// transaction each, with their lines and boxes handed on once the batch is written; a
// batch's files are read before it begins, as many as hold about a megabyte (at least
// one), so that what the run holds stays near the size of its largest file. A batch
// the database refuses is undone and its files go again one CT-e at a time, so that
// each CT-e is still written whole or not at all and each failure is met on its own.
// A lost connection stops the run at once: what was committed stays, nothing further
// is tried, a line names the file where the run stopped (the first whose writes are
// not kept) and one notice shows the error box and ends the program; that file and
// every later one are Stopped. The result of each file, in order.
QList<CteFileResult> ImportCteFiles(DbConnection& db, const CteImportSession& session,
                                    const QList<CteFileToImport>& files, const CteImportSinks& sinks);

// ImportCteFiles for one file.
CteFileResult ImportCteFile(DbConnection& db, const CteImportSession& session, const QString& path,
                            const QString& displayName, const CteImportSinks& sinks);

// The "*.xml" files of a folder, whatever the case of their extension, sorted by name
// without regard to case.
QStringList CteFilesOfFolder(const QString& folder);
