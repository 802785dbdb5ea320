// The program as a test starts it in a process of its own: the program's own run
// (RunProgram, as app/main.cpp starts it), with its boxes written to a file and
// answered as the test names them (ProgramBoxes.h). Built with the tests only.
#include "app/ui/Startup.h"
#include "platform/Notice.h"
#include "platform/ui/MsgBox.h"
#include "tests/program/ProgramBoxes.h"
#include "tests/program/UserSteps.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// The answers each box may take.
QList<int> choicesOf(const ShownBox& box)
{
    switch (box.buttons()) {
    case Mb::OkCancel:
        return {Mb::Ok, Mb::Cancel};
    case Mb::YesNoCancel:
        return {Mb::Yes, Mb::No, Mb::Cancel};
    case Mb::YesNo:
        return {Mb::Yes, Mb::No};
    default:
        return {Mb::Ok};
    }
}

void writeDown(const QString& log, const ShownBox& box, int answer)
{
    if (log.isEmpty())
        return;
    QFile file(log);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString word = ProgramBoxes::answerWord(answer);
    const QJsonObject line{{QStringLiteral("title"), box.title},
                           {QStringLiteral("style"), box.style},
                           {QStringLiteral("text"), box.text},
                           {QStringLiteral("answer"), word.isEmpty() ? QJsonValue() : QJsonValue(word)}};
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

// Takes the options of ProgramBoxes.h from the front of the arguments, leaving the
// program's own; false (with its reason on the standard error) for an option without
// its value or an answer that is no word of ProgramBoxes.h.
bool takeOptions(int& argc, char** argv, QString& log, QList<int>& answers, QStringList& steps)
{
    int next = 1;
    while (next + 1 < argc) {
        const QString option = QString::fromLocal8Bit(argv[next]);
        const QString value = QString::fromLocal8Bit(argv[next + 1]);
        if (option == ProgramBoxes::kLogOption) {
            log = value;
        } else if (option == ProgramBoxes::kAnswerOption) {
            const int answer = ProgramBoxes::answerOf(value);
            if (!answer) {
                std::fprintf(stderr, "%s: no such answer: %s\n", argv[0], argv[next + 1]);
                return false;
            }
            answers << answer;
        } else if (option == ProgramBoxes::kStepOption) {
            steps << value;
        } else {
            break;
        }
        next += 2;
    }
    if (next < argc && (QString::fromLocal8Bit(argv[next]).startsWith(QLatin1String("--box-")) ||
                        QString::fromLocal8Bit(argv[next]) == ProgramBoxes::kStepOption)) {
        std::fprintf(stderr, "%s: %s needs its value\n", argv[0], argv[next]);
        return false;
    }
    const int taken = next - 1;
    for (int i = next; i <= argc; ++i)  // argv[argc] is the terminating null
        argv[i - taken] = argv[i];
    argc -= taken;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    static QString log;
    static QList<int> answers;
    QStringList steps;
    if (!takeOptions(argc, argv, log, answers, steps))
        return 2;
    UserSteps::doOnceStarted(steps);
    if (!log.isEmpty() || !answers.isEmpty()) {
        MsgBoxSeam::install([](const ShownBox& box) {
            const int answer = answers.isEmpty() ? 0 : answers.takeFirst();
            if (!answer || !choicesOf(box).contains(answer)) {
                writeDown(log, box, 0);
                std::fprintf(stderr, "a box without its answer: %s\n", qPrintable(box.text));
                std::fflush(stderr);
                // Nothing of the run after this box: not its default, not a way out that
                // might save or delete on the strength of an answer nobody gave.
                std::_Exit(ProgramBoxes::kUnansweredBoxStatus);
            }
            writeDown(log, box, answer);
            return answer;
        });
    }
    return RunProgram(argc, argv);
}
