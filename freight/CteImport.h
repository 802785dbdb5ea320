#pragma once
// The import of CT-e XML files into the freight tables: the freight of an accepted CT-e
// spread over its receiving notes and stored, and the loop over the blocks of one file
// with the lines the occurrence list shows for each.
//
// Apportionment. A CT-e naming several receiving notes gives each note a share of its
// freight (V) and of its amount to receive (A) in proportion to the note's weight (the
// value of its items), and each valid component (a name and a value other than 0) a
// share in proportion to the note's freight share. Everything is counted in whole
// cents, rounded halves away from zero, so the shares always add up exactly: the last
// note takes V (and A) less the shares of the notes before it, and a note's last
// component takes the note's share of the components' total less its other
// components. A note imported before is not written again, but its share still counts,
// so importing the rest of a CT-e later gives the other notes only their own shares.
//
// Storage. All the new documents of one CT-e and their lines are one transaction: a
// failure writes nothing of the CT-e. The unique document key keeps a second user who
// imports the same folder at the same time from storing the CT-e twice.
#include "freight/CteBlockReader.h"
#include "platform/Notice.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class DbConnection;

// One note's share of the CT-e, in cents.
struct CteNoteShare {
    int entry = -1;                   // index in ImportedCte::keys
    long long freightCents = 0;       // F
    long long toReceiveCents = 0;     // R
    QList<long long> componentCents;  // one per valid component, in order
};

// The components that get a line: a name not blank once trimmed and a value other than 0.
QList<int> ValidComponents(const ImportedCte& cte);

// The shares of every key entry that has a receiving note, in entry order, whether or
// not the note will be written: a note imported before counts in what the others get.
QList<CteNoteShare> ApportionCte(const ImportedCte& cte);

// Money in whole cents, halves away from zero.
long long ToCents(const Decimal& value);
// "75.00" for 7500.
QString CentsText(long long cents);

// Writes the CT-e's documents and lines (one transaction). True when at least one
// document was written; each note imported before gets its "CT-e para NRM já foi
// importado: " line. A failure writes nothing and answers false; a lock gives the lock
// message and any other database error the error box, in the notice.
Outcome<bool> StoreImportedCte(DbConnection& db, const ImportedCte& cte, const QString& path,
                               const QDateTime& importTime, const AddLogLineFn& addLogLine);

// How one file's run went.
enum class CteFileResult {
    Stored,    // its last block was stored
    NotStored, // read, but its last block was not stored
    Refused,   // not read: empty, malformed, path too long, no CT-e in it
};

// What a run needs from outside: where its lines go, where its boxes go (as they come),
// and the server's clock for each file's import time.
struct CteImportSinks {
    AddLogLineFn addLogLine;
    std::function<void(const Notice&)> showNotice;
    std::function<QDateTime()> now;
};

// Reads the file at `path` (shown as `displayName` in its lines) and imports each of its
// CT-e blocks; a file whose path will not fit the attachment column is left unread.
CteFileResult ImportCteFile(DbConnection& db, const QString& path, const QString& displayName,
                            const CteImportSinks& sinks);

// The "*.xml" files of a folder, whatever the case of their extension, sorted by name
// without regard to case.
QStringList CteFilesOfFolder(const QString& folder);
