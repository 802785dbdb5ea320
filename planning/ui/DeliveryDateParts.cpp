/*
 * Provides the delivery-date screens with their masked date box, the F2 calendar key and the
 * server's current day. Each box expands its own year when editing ends, with no test of where the
 * focus went.
 */
#include "planning/ui/DeliveryDateParts.h"

#include "common/ServerClock.h"
#include "common/SqlLiterals.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/frmCalendar.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QDateTime>
#include <QKeyEvent>

MaskEdBox* DeliveryDateBox(QWidget* screen, QStringView name, const QString& hint)
{
    auto* box = new MaskEdBox(QStringLiteral("##/##/####"), screen);
    box->setObjectName(name.toString());
    // The sample has one digit more than the mask, which leaves the box slightly wider than a full
    // date.
    FitWidthTo(box, QStringLiteral("99/99/99999"));
    OnFocusHint(box, hint);
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        const QString typed = box->clipText();
        // Six clip digits mean a two-digit year, as in "310124"; any other length is left alone.
        if (typed.size() == 6)
            box->setText(ExpandYearDdmmyy(typed));
    });
    return box;
}

void CalendarOnF2(QWidget* screen, std::function<void(MaskEdBox* box)> afterCalendar)
{
    PreviewKeys(screen, [afterCalendar](QWidget* control, QKeyEvent* k) {
        if (k->key() != Qt::Key_F2)
            return false;
        if (auto* box = qobject_cast<MaskEdBox*>(control)) {
            OpenCalendar(box);
            if (afterCalendar)
                afterCalendar(box);
        }
        return true;
    });
}

QString ServerToday() { return GetServerNow().date().toString(QStringLiteral("yyyyMMdd")); }
