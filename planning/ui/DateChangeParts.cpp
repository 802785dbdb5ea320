/*
 * Builds the date boxes and layout of the date-changing screens and runs the start-date check on a
 * typed box. Text passes from the box's clip digits to the check, and the check's "DDMMYYYY" form
 * is put back into the box. The day compared with comes from the server clock, not the
 * workstation's.
 */
#include "planning/ui/DateChangeParts.h"

#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/frmCalendar.h"
#include "planning/ProductionOrders.h"
#include "platform/AppError.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QDateTime>
#include <QEvent>
#include <QKeyEvent>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

MaskEdBox* DateChangeBox(QWidget* screen, QStringView name, const QString& hint)
{
    auto* box = new MaskEdBox(QStringLiteral("##/##/####"), screen);
    box->setObjectName(name.toString());
    FitWidthTo(box, QStringLiteral("99/99/99999"));
    OnFocusHint(box, hint);
    // A full eight-digit date or a partly typed one stays as typed. The expansion is skipped when
    // FocusAwayWithWindow reports true, because Qt also emits editingFinished when the whole
    // window loses the focus.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        const QString typed = box->clipText();
        if (typed.size() == 6 && !FocusAwayWithWindow(box))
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
        // F2 is reported as handled even on a control that is no date box, where no calendar opens
        // and afterCalendar does not run.
        return true;
    });
}

void StackDateChangeScreen(QWidget* screen, QLayout* fields, std::initializer_list<QPushButton*> buttons,
                           QLabel* hintLine)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(row);
    layout->addWidget(hintLine);
}

bool CheckStartDateBox(QWidget* screen, MaskEdBox* box)
{
    StartDateCheck c;
    try {
        c = CheckNewStartDate(SessionDatabase(), box->clipText(), ServerToday());
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return false;
        }
    }
    // The laid-out date goes in before the refusal is told, so a date that was read but refused is
    // shown in full.
    if (!c.ddmmyyyy.isEmpty())
        box->setText(c.ddmmyyyy);
    if (!c.passed()) {
        RefuseField(screen, box, c.notice.message());
        return false;
    }
    return true;
}

// Year first and zero-filled, so plain text comparison follows date order: "20240131" sorts before
// "20240201".
QString ServerToday() { return GetServerNow().date().toString(QStringLiteral("yyyyMMdd")); }
