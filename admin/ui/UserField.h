#pragma once
// The user field of the screens that grant functions and companies to a user: its
// Enter check, and the list under it that follows the field while the user types; and
// the writes of those screens' rows, which meet the same errors in the same way.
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

// "&Incluir" or "&Alterar" of a granted row: the engine's `write`. A lock shows the lock
// message, an insert the database refuses on its key (another user granted the row
// since its check) shows `alreadyGranted`, and a change of a row another user removed
// since its check shows `notGranted`; the screen then goes on as after the write. "No
// current record" is no error. Any other error ends the program: false.
bool WriteGrantedRow(const std::function<void()>& write, bool inserting, const QString& alreadyGranted,
                     const QString& notGranted);
// "&Excluir" of granted rows, the engine's `remove`: a delete the database refuses shows
// `refused`, a lock the lock message, a row another user removed since it was shown
// `notGranted`, and the screen goes on. Any other error ends the program: false.
bool DeleteGrantedRows(const std::function<void()>& remove, const QString& refused, const QString& notGranted);
