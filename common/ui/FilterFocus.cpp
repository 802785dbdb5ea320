#include "common/ui/FilterFocus.h"

#include "common/SqlLiterals.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/ScreenRoutines.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

FilterFocus::FilterFocus(QLineEdit* box, QPushButton* query, QWidget* screen, QString hint, bool clearQuotes)
    : QObject(box), box_(box), query_(query), screen_(screen), hint_(std::move(hint)), clearQuotes_(clearQuotes)
{
    box->installEventFilter(this);
}

bool FilterFocus::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (!query_->isEnabled())
            screen_->setFocus();
        else
            FieldGotFocus(box_, hint_);
    } else if (e->type() == QEvent::FocusOut) {
        // Only a user leaving the box tidies it: the box's menu or a box in front takes
        // the focus away with the caret and selection left where they stand.
        if (clearQuotes_ && !FocusFollowsWindow(e))
            box_->setText(QuotesToSpaces(box_->text()));
        FieldLostFocus(box_);
    }
    return false;
}
