#pragma once
// Answers message boxes in tests and keeps what each one showed.
#include "platform/ui/MsgBox.h"
#include "tests/support/QtPrint.h"

#include <QList>
#include <QStringList>
#include <deque>

class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    // Answers the boxes again, after a test let a real one show (MsgBoxSeam::install({})).
    void answerAgain();

    // Answers given in order; once they run out each box gets its default answer.
    void answer(int reply) { replies_.push_back(reply); }

    const QList<ShownBox>& shown() const { return shown_; }
    QStringList texts() const;
    int count() const { return int(shown_.size()); }
    const ShownBox& last() const { return shown_.back(); }
    void clear() { shown_.clear(); }

private:
    QList<ShownBox> shown_;
    std::deque<int> replies_;
};
