#pragma once
// The ways a database refuses one of the program's saves, staged by a test on either
// database, each the database's own refusal:
//   - another user's row with the same key, stored between the program's last check
//     and its write (the duplicate key a save tells as a record included meanwhile);
//   - a check, a column that takes no NULL and a missing reference, met by a row a
//     trigger writes beside the saved one in the same statement (a fixture cannot add
//     a check or a reference to a table on the embedded file);
//   - a trigger of the ERP's refusing the row (TestDb::refuseWrites);
//   - another user's connection holding a write (TestDb::WriteLock).
//
//     {
//         StagedRefusal refusal(db, WriteRefusal::DuplicateKey, "INSERT", "DespesasQX",
//                               "INSERT INTO DespesasQX (Codigo, Nome) VALUES ('02', 'OUTRO')");
//         click(s->cmdIncluir);
//     }
//     ... what the box said and what is stored ...
#include "tests/support/ProgramProcess.h"
#include "tests/support/TestDb.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

enum class WriteRefusal { DuplicateKey, Check, NotNull, ForeignKey, Trigger, Lock };

// Every refusal an insert meets, and those of an update that changes no key (all but
// the duplicate key).
inline constexpr WriteRefusal kEveryRefusal[] = {WriteRefusal::DuplicateKey, WriteRefusal::Check,
                                                 WriteRefusal::NotNull,      WriteRefusal::ForeignKey,
                                                 WriteRefusal::Trigger,      WriteRefusal::Lock};
inline constexpr WriteRefusal kRefusalsOfAnUpdate[] = {WriteRefusal::Check, WriteRefusal::NotNull,
                                                       WriteRefusal::ForeignKey, WriteRefusal::Trigger,
                                                       WriteRefusal::Lock};

// The refusal's name, for a test's trace.
const char* RefusalName(WriteRefusal refusal);

// One refusal of the program's `event` ("INSERT" or "UPDATE") on `table`, staged until
// the object goes: for DuplicateKey, `otherUsersRow` is the statement with which
// another user stores the key, once, just before the program's first statement of that
// event on the table, or before its first step that begins with `storedBefore` when
// given (as "BEGIN", for a save that reads the key again inside its transaction); the
// others refuse every such write while they stand.
class StagedRefusal {
public:
    StagedRefusal(TestDb& db, WriteRefusal refusal, const QString& event, const QString& table,
                  const QString& otherUsersRow = {}, const QString& storedBefore = {});
    ~StagedRefusal();
    StagedRefusal(const StagedRefusal&) = delete;
    StagedRefusal& operator=(const StagedRefusal&) = delete;

    // Whether another user's row was stored (DuplicateKey): false when the program's
    // statement never came.
    bool otherUserStored() const { return *stored_; }

private:
    TestDb& db_;
    QString table_;
    QString trigger_;
    std::shared_ptr<bool> stored_ = std::make_shared<bool>(false);
    bool hooked_ = false;
    std::optional<TestDb::WriteLock> lock_;
};

// What a save the database refused must have told, from the texts of the boxes shown
// and how often the program was ended: for a key another user stored, `included` alone;
// for a lock, `locked` alone (the program going on either way); for any other refusal
// the error box (its first line "Error #"), after which the program ends.
void ExpectRefusalTold(WriteRefusal refusal, const QStringList& shown, int ended, const QString& included,
                       const QString& locked);

// A save a trigger of the ERP's refuses, in the program itself: started from the command
// line as ANA of company 01, in a process of its own (ProgramProcess.h) on the test's
// database, the user does `steps` (ProgramBoxes.h), the last of them the save, while the
// trigger refuses every `event` ("INSERT", "UPDATE" or "DELETE") on `table`; the error
// box is answered OK. What the run gave.
ProgramRun RefusedSaveRun(TestDb& db, const QString& event, const QString& table, const QStringList& steps);
// What that run must have been: the error box alone (its first line "Error #"), then the
// program's end by itself with the failed run's status, neither crashed nor with a
// sanitizer's report, whatever the screen did after the box; the user's connection and
// session rows gone, as at every end.
void ExpectEndedAfterTheErrorBox(TestDb& db, const ProgramRun& run);
