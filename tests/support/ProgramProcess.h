#pragma once
// The program started as the ERP's launcher starts it, in a process of its own: the
// tests' build of it (tests/program/main.cpp), which runs the program's own start and
// differs only in its boxes. It is linked into a folder of the test's own, which is then
// its program folder (its connection files, its running copy's lock). Its boxes are not
// shown but written down and answered as the test names them, in order
// (tests/program/ProgramBoxes.h); a box the test named no answer for ends the run at once
// with ProgramBoxes::kUnansweredBoxStatus, never taking its default.
//
//     ProgramProcess qx(folder.path());
//     qx.start(QStringLiteral("QXTESTE.INI         01ChamMod ANA"), {Mb::Ok});
//     const ProgramRun run = qx.finish();
//     EXPECT_EQ(run.exitCode, kFailedRunStatus);
//
// A test that acts on the running program (a signal, a second copy) starts it, acts
// through process(), then calls finish().
#include "tests/program/ProgramBoxes.h"

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A box the program showed, and the answer it took (0: the test named none).
struct ProgramBox {
    QString title;
    int style = 0;
    QString text;
    int answer = 0;
};

struct ProgramRun {
    bool ended = false;  // by itself, within the bound finish() gives it
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QList<ProgramBox> boxes;
    QString errors;  // its standard error: a sanitizer's report, a failure's message

    QStringList texts() const;
};

class ProgramProcess {
public:
    // A bound for a hang only (a box nobody answers): a start takes seconds, several times
    // that under a sanitizer.
    static constexpr int kLongestRun = 240000;

    // Links the tests' build of the program into `folder` (a copy where a link cannot be
    // made); the folder's connection files are the test's to write.
    explicit ProgramProcess(const QString& folder);
    // A run still going is killed.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // The program file in the folder.
    QString program() const { return program_; }
    // The environment it starts with: this process's, offscreen, and the workstation's
    // settings of the folder's own, never the machine's. A test may change it before start.
    QProcessEnvironment& environment() { return environment_; }

    // Starts it with `line` as its command line; its boxes take `answers` in order
    // (Mb::Ok, Mb::Cancel, Mb::Yes, Mb::No), and once its main window is up the user does
    // `steps` (ProgramBoxes.h, --user-step). False when it could not be started.
    bool start(const QString& line, const QList<int>& answers = {}, const QStringList& steps = {});
    QProcess& process() { return process_; }
    // The boxes shown so far.
    QList<ProgramBox> boxes() const;
    // Waits for its end; a run that does not end within `ms` is killed, and ended is false.
    ProgramRun finish(int ms = kLongestRun);

private:
    QString folder_;
    QString program_;
    QString boxLog_;
    QProcessEnvironment environment_;
    QProcess process_;
};
