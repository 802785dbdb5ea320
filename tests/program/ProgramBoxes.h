#pragma once
// The tests' build of the program (tests/program/main.cpp) and the tests that start it
// (tests/support/ProgramProcess.h) agree here on how a test names the answers of the
// boxes and reads what they showed. The program users run has none of this: its boxes
// always wait for their user (platform/ui/MsgBox.h).
//
// The tests' build takes, before the program's own arguments:
//   --box-log FILE      every box the run shows is appended to FILE instead of shown,
//                       one line of JSON each: {"title", "style", "text", "answer"}, the
//                       text with its own line ends, "answer" the word given or null;
//   --box-answer WORD   the answer of the next box: ok, cancel, yes or no. Given once for
//                       each box the test expects, in the order the boxes come.
//   --user-step STEP    what the user does once the main window is up and the program at
//                       rest, in the order given, each step an event of its own after
//                       the one before has run and the program is at rest again; a step
//                       is its words joined by "|":
//                         menu|ITEM            the main window's menu item chosen;
//                         open|ITEM            the screen of that menu item opened as the
//                                              main window opens it, whatever functions
//                                              the user may use;
//                         drilldown|BUTTON|ITEM|DESCRIPTION
//                                              the drill-down menu an analysis opens for
//                                              the item's row (from a screen of its own
//                                              in the analysis's name), its button of
//                                              that name clicked;
//                         type|CONTROL|TEXT    the active screen's box (or text area) of
//                                              that name gets the focus, is emptied and
//                                              typed into;
//                         enter|CONTROL|TEXT   the same, then Enter;
//                         choose|CONTROL|N     the list box's entry N chosen, then Enter;
//                         doubleclick|GRID|ROW|COL
//                                              the grid's cell double-clicked as the
//                                              mouse does it, a click first;
//                         click|CONTROL        the control clicked;
//                         minimise, maximise   the active window of the main window's
//                                              area minimised or maximised, as the
//                                              buttons of its title bar do;
//                         window|N             the window numbered N in "&Janela" chosen;
//                         grab|FILE            the main window's picture written to FILE
//                                              (PNG);
//                         windows|FILE         one line of JSON appended to FILE for each
//                                              window of the main window's area: caption,
//                                              frame [x, y, width, height], state, screen
//                                              name and, per grid, [width, height,
//                                              columns in view].
// A box the test named no answer for, or whose buttons lack the answer named, is
// written down with a null answer and the run ends at once with kUnansweredBoxStatus:
// no box is ever answered by its default, so a question the test did not foresee
// ("Confirma a exclusão?") is never answered yes. A step that cannot be done (no such
// control, a control that is off, a word it does not know) ends the run at once with
// kStepNotDoneStatus. The program is at rest when its message loop waits for events
// and no hourglass shows (a query that lets the loop run is still working).
#include "platform/Notice.h"

#include <QString>

namespace ProgramBoxes {
inline const QString kLogOption = QStringLiteral("--box-log");
inline const QString kAnswerOption = QStringLiteral("--box-answer");
inline const QString kStepOption = QStringLiteral("--user-step");
// The status of a run ended by a box without its answer.
constexpr int kUnansweredBoxStatus = 86;
// The status of a run ended by a user's step it could not do.
constexpr int kStepNotDoneStatus = 87;

struct AnswerWord {
    int answer;
    const char* word;
};
inline constexpr AnswerWord kAnswerWords[] = {{Mb::Ok, "ok"}, {Mb::Cancel, "cancel"}, {Mb::Yes, "yes"}, {Mb::No, "no"}};

// The word of an answer (Mb::Ok, Mb::Cancel, Mb::Yes, Mb::No), empty for any other.
inline QString answerWord(int answer)
{
    for (const AnswerWord& w : kAnswerWords)
        if (w.answer == answer)
            return QString::fromLatin1(w.word);
    return QString();
}
// The answer a word names, 0 for none.
inline int answerOf(const QString& word)
{
    for (const AnswerWord& w : kAnswerWords)
        if (word == QLatin1String(w.word))
            return w.answer;
    return 0;
}
}  // namespace ProgramBoxes
