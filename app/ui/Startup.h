#pragma once
// The start of the program: the fixed-width command line, the user's environment
// loaded after the database opens, the version row, and the user's leftover locks.
#include <QString>
#include <QStringList>

struct CommandLineFields {
    QString fileName;    // columns 1-20 as given
    QString company;     // columns 21-22
    QString moduleCall;  // columns 23-30
    QString user;        // columns 31-45, padded to 15
};

// The program's arguments joined by one blank.
QString CommandLineText(const QStringList& arguments);
CommandLineFields ParseCommandLine(const QString& line);

// Reads the access row of CompanyCode and UserId; false (after its box) when the
// program must end.
bool LoadSessionParameters();
void RecordProgramVersion(const QString& programCode);
// Deletes the user's leftover lock rows. A lock shows the lock message and the start
// goes on; any other error shows its box and ends the program (the main window closes
// when it is shown, else it never opens).
void ClearUserLocks();
// This copy's session for the signed-in user (common/SessionRegistry.h): started after
// the user's leftover locks are cleared, written again every half minute while the
// program runs, ended with the database session.
void StartUserSession();

// Holds the per-user, per-folder lock of the running copy; false when another copy
// holds it. A copy that crashed leaves no lasting lock.
bool ClaimSingleInstance();
void ReleaseSingleInstance();

// A termination signal (a desktop's log-out, a launcher ending the program: SIGTERM,
// SIGHUP, SIGINT) ends the run as "&Sair" does, taken a step at a time each time the
// program is at rest (platform/TerminationSignals.h). An open menu closes first, and a box
// or a dialog in front is answered as Esc answers it (its refusal: "Não", "Cancelar", the
// wait for a record given up), so that what asked it goes on as after that answer and
// comes to rest again; nobody needs to be there to answer, which after a log-out nobody
// is, and no question is ever answered yes. Then the main window closes as "&Sair"
// closes it: its screens close without a question, unsaved work with them, each
// releasing the locks it holds; the user's active-connection row goes, the session
// closes, and the run's status is 0 (a run a failure had already ended keeps its own).
// Before the main window exists the sign-in window closes as its own way out does. A
// second signal ends the process at once by its default action, wherever the program
// waits (platform/TerminationSignals.h).
// True once the end is under way.
bool EndOnTerminationSignal();

// Everything before the event loop (Qt's translations and the Enter key of buttons
// included); false when the program ends at once.
bool StartProgram(const QStringList& arguments);
// The program's entry, given the arguments after the program name. Returns the
// exit status once the program ends: 0 for a normal end, kFailedRunStatus
// (common/ui/ProgramEnd.h) for a start that was refused or a run an error ended. The
// session and every other connection are closed before it returns, whichever way the
// run ended.
int Main(const QStringList& arguments);
// The whole run of the program's process (app/main.cpp): the workstation's settings the
// program forces, the application object, then Main with the arguments Qt leaves.
int RunProgram(int& argc, char** argv);
