/*
 * Answers message boxes through one installed handler, which records each box, then takes the next
 * queued reply or the default; the destructor installs an empty handler.
 */
#include "tests/support/Boxes.h"

ScriptedBoxes::ScriptedBoxes() { answerAgain(); }

void ScriptedBoxes::answerAgain()
{
    MsgBoxSeam::install([this](const ShownBox& box) {
        shown_.append(box);
        if (!replies_.empty()) {
            int r = replies_.front();
            replies_.pop_front();
            return r;
        }
        return DefaultAnswer(box);
    });
}

ScriptedBoxes::~ScriptedBoxes() { MsgBoxSeam::install({}); }

QStringList ScriptedBoxes::texts() const
{
    QStringList t;
    for (const ShownBox& b : shown_)
        t << b.text;
    return t;
}
