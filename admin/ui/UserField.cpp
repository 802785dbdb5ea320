#include "admin/ui/UserField.h"

#include "admin/AdminUsers.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// Holds whether the next change of the field's text is the chooser's.
class ListFollower : public QObject {
public:
    ListFollower(QLineEdit* user, std::function<void()> fillList) : QObject(user), fillList_(std::move(fillList))
    {
        setObjectName(QStringLiteral("userListFollower"));
        connect(user, &QLineEdit::textChanged, this, [this] {
            if (skipNext_)
                skipNext_ = false;
            else
                fillList_();
        });
    }
    void refill() { fillList_(); }
    bool skipNext_ = false;

private:
    std::function<void()> fillList_;
};

ListFollower* followerOf(QLineEdit* user)
{
    return user->findChild<ListFollower*>(QStringLiteral("userListFollower"), Qt::FindDirectChildrenOnly);
}
}  // namespace

bool CheckUserField(QLineEdit* user, QLabel* userLabel, QLabel* nameLabel, bool validating, QWidget* next)
{
    nameLabel->clear();
    if (user->text().trimmed().isEmpty()) {
        MsgBox(kBlankUser, Mb::Exclamation);
        user->setFocus();
        return false;
    }
    const QString key = UserKey(user->text());
    // The field shows the key without the blanks that pad it; a check that changes
    // nothing in it refills the following list all the same.
    const QString typed = user->text();
    SetSettledText(user, key);
    if (user->text() == typed)
        if (ListFollower* follower = followerOf(user))
            follower->refill();
    nameLabel->setText(GetUserFullName(key));
    try {
        if (!IsActiveUser(SessionDatabase(), key)) {
            MsgBox(kInactiveUser, Mb::OkOnly);
            user->setFocus();
            return false;
        }
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    MarkKeyLabel(userLabel, true);
    if (!validating)
        next->setFocus();
    return true;
}

void FollowUserField(QLineEdit* user, std::function<void()> fillList) { new ListFollower(user, std::move(fillList)); }

bool ChooseUser(QLineEdit* user, const QString& title, const QString& sql)
{
    ListFollower* follower = followerOf(user);
    if (follower)
        follower->skipNext_ = true;
    const bool chosen = OpenCodeChooser(title, sql);
    // The chooser has written its code by now, as its column holds it: padded to its
    // width on a server. The field keeps it without the padding, as if typed, so that
    // the check its Enter runs pads it again and that change refills the list; a
    // padded code would leave the list of the user before.
    if (chosen) {
        QString code = user->text();
        while (code.endsWith(u' '))
            code.chop(1);
        if (code != user->text()) {
            if (follower)
                follower->skipNext_ = true;
            user->setText(code);
        }
    }
    // Without a choice, or with the code the field already held, no change came, and
    // the next key typed must refill.
    if (follower)
        follower->skipNext_ = false;
    return chosen;
}

bool WriteGrantedRow(const std::function<void()>& write, bool inserting, const QString& alreadyGranted,
                     const QString& notGranted)
{
    try {
        write();
    } catch (const AppError& e) {
        if (!ShowWriteRefusal(e, inserting ? alreadyGranted : kIncludedMeanwhileMessage, notGranted) &&
            e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return false;
        }
    }
    return true;
}

bool DeleteGrantedRows(const std::function<void()>& remove, const QString& refused, const QString& notGranted)
{
    try {
        remove();
    } catch (const AppError& e) {
        if (e.isDeleteRefused()) {
            MsgBox(refused, Mb::Exclamation);
        } else if (!ShowWriteRefusal(e, kIncludedMeanwhileMessage, notGranted)) {
            EndAfterError(e);
            return false;
        }
    }
    return true;
}
