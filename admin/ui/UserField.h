#pragma once
// The user field of the screens that grant functions and companies to a user: its
// Enter check, and the list under it that follows the field while the user types.
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

// The user check: the name label emptied; a blank field refused; otherwise the field
// rewritten as UserKey gives it (a change of its text, which refills a following
// list), the user's name shown (the name of an inactive user too), and a user who is
// not active refused with the OK-only box. A user who passes turns the field's label
// red and, outside validation mode, sends the focus to `next`. A refusal puts the focus
// back on the field. A read error ends the program. Returns whether the user passed.
bool CheckUserField(QLineEdit* user, QLabel* userLabel, QLabel* nameLabel, bool validating, QWidget* next);

// Every change of the field's text runs `fillList`, but the one change a user chooser
// makes: the chooser's Enter runs the check, whose rewrite of the field fills it.
void FollowUserField(QLineEdit* user, std::function<void()> fillList);
// Opens the code chooser for the field (which has the focus); the code it writes does
// not refill the list. Returns whether a code was chosen.
bool ChooseUser(QLineEdit* user, const QString& title, const QString& sql);
