/*
 * Lets the user pick a day for a date field from a painted month. OpenCalendar turns the field's
 * text into a date and GetDate runs the modal loop on it. Mouse and key events change the
 * selection through moveTo, which keeps current_, the month title and the picture in step, or end
 * the loop through finish. Painting and hit testing share one cell numbering, based on offset(),
 * so a change to one must be matched in the other.
 */
#include "dialogs/ui/frmCalendar.h"

#include "common/Format.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SqlLiterals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int kCellWidth = 30;
constexpr int kCellHeight = 22;

QLabel* boldLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// The screen the field belongs to: its coordinates there are what the calendar is
// placed by.
QWidget* formOf(QWidget* field)
{
    // Needs a non-null field. The climb ends at the latest at the top-level widget, which is a
    // window, so parentWidget() is not followed past the root.
    QWidget* w = field;
    while (!w->isWindow() && !qobject_cast<Screen*>(w))
        w = w->parentWidget();
    return w;
}
}  // namespace

// Builds and places the dialog but selects no day: current_ stays an invalid date until GetDate
// calls moveTo.
frmCalendar::frmCalendar(QWidget* field, const QDate& today) : field_(field), today_(today)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendário"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lblPrev = boldLabel(QStringLiteral("lblPrev"), QStringLiteral("<<"), this);
    lblMonth = boldLabel(QStringLiteral("lblMonth"), QString(), this);
    lblNext = boldLabel(QStringLiteral("lblNext"), QStringLiteral(">>"), this);
    picMonth = new QWidget(this);
    picMonth->setObjectName(QStringLiteral("picMonth"));
    // The days are painted, not labels: a screen reader reads this name.
    picMonth->setAccessibleName(QStringLiteral("Dias do mês"));
    picMonth->setFocusPolicy(Qt::StrongFocus);
    // One pixel more than the cells, as the day grid's last lines need.
    picMonth->setFixedSize(7 * kCellWidth + 1, 6 * kCellHeight + 1);
    // These are plain widgets without handlers of their own, so eventFilter does their painting
    // and mouse handling.
    for (QWidget* w : {static_cast<QWidget*>(lblPrev), static_cast<QWidget*>(lblNext), picMonth})
        w->installEventFilter(this);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lblPrev, 0, 0);
    layout->addWidget(lblMonth, 0, 1);
    layout->addWidget(lblNext, 0, 2);
    layout->addWidget(picMonth, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A plain QWidget ignores key presses, so they pass from picMonth up to the dialog's
    // keyPressEvent.
    picMonth->setFocus();

    // Takes the extra pixel off again before dividing: (211 - 1) / 7 = 30 and (133 - 1) / 6 = 22.
    cellWidth_ = (picMonth->width() - 1) / 7;
    cellHeight_ = (picMonth->height() - 1) / 6;

    if (field) {
        const QPoint at = field->mapTo(formOf(field), QPoint(0, 0));
        QPoint place(at.x(), at.y() + field->height() + FlexGrid::twipsToPixels(1000));
        // A field low on its screen would put the calendar out of reach.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect s = screen->availableGeometry();
            // The dialog has not been shown yet, so its layout's size hint is used rather than its
            // current size.
            const QSize size = sizeHint();
            // std::clamp needs a lower bound no greater than the upper one. The inner max keeps
            // that true when the calendar is larger than the screen, and the left or top edge then
            // wins.
            place.setX(std::clamp(place.x(), s.left(), std::max(s.left(), s.right() - size.width())));
            place.setY(std::clamp(place.y(), s.top(), std::max(s.top(), s.bottom() - size.height())));
        }
        move(place);
    }
}

// userDate must be valid, and it is left untouched unless the user accepts. Closing by the close
// box does not pass through finish, so accepted_ keeps the false set here.
bool frmCalendar::GetDate(QDate& userDate)
{
    accepted_ = false;
    moveTo(userDate);
    exec();
    if (!accepted_)
        return false;
    userDate = current_;
    return true;
}

// The number of empty cells before day 1. Qt counts Monday as 1 to Sunday as 7, and the remainder
// turns Sunday into 0; a month that starts on a Wednesday gives 3.
int frmCalendar::offset() const { return QDate(current_.year(), current_.month(), 1).dayOfWeek() % 7; }

QList<frmCalendar::DayCell> frmCalendar::dayCells() const
{
    QList<DayCell> cells;
    const int first = offset();
    const bool todayShown = today_.year() == current_.year() && today_.month() == current_.month();
    for (int day = 1; day <= current_.daysInMonth(); ++day) {
        // The cell index counted from the top left. With an offset of 3, day 15 is cell 17: column
        // 3, row 2, so its rectangle starts at (90, 44). The highest index is 6 + 31 - 1 = 36, in
        // row 5, so six rows are enough.
        const int e = first + day - 1;
        cells.append({day, QRect((e % 7) * cellWidth_, (e / 7) * cellHeight_, cellWidth_, cellHeight_),
                      todayShown && today_.day() == day});
    }
    return cells;
}

void frmCalendar::paintMonth(QPainter& painter) const
{
    const QPalette& palette = picMonth->palette();
    painter.fillRect(picMonth->rect(), palette.color(QPalette::Button));
    painter.setPen(palette.color(QPalette::ButtonText));
    QFont regular = picMonth->font();
    regular.setBold(false);
    QFont bold = regular;
    bold.setBold(true);
    for (const DayCell& cell : dayCells()) {
        painter.setFont(cell.bold ? bold : regular);
        painter.drawText(cell.rect, Qt::AlignCenter, QString::number(cell.day));
    }
    // The selected day looks pressed in: shadow on its left and top edges, light on
    // its right and bottom ones.
    const int s = current_.day() - 1 + offset();
    const int x0 = (s % 7) * cellWidth_;
    const int y0 = (s / 7) * cellHeight_;
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(x0, y0 + cellHeight_, x0, y0);
    painter.drawLine(x0, y0, x0 + cellWidth_, y0);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(x0 + cellWidth_, y0, x0 + cellWidth_, y0 + cellHeight_);
    painter.drawLine(x0 + cellWidth_, y0 + cellHeight_, x0, y0 + cellHeight_);
}

// Change the selection through here: setting current_ alone would leave the title and the painted
// month behind.
void frmCalendar::moveTo(const QDate& date)
{
    current_ = date;
    lblMonth->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(date, QStringLiteral("MMMM yyyy")));
    picMonth->update();
}

void frmCalendar::pressedAt(const QPoint& pos)
{
    // The reverse of dayCells. With an offset of 3, a press at (100, 50) is column 3, row 2: 3 +
    // 14 - 3 + 1 = day 15. The blank cells before and after the month give numbers outside it,
    // which the next test drops.
    const int day = pos.x() / cellWidth_ + (pos.y() / cellHeight_) * 7 - offset() + 1;
    if (day >= 1 && day <= current_.daysInMonth())
        moveTo(QDate(current_.year(), current_.month(), day));
}

void frmCalendar::finish(bool accepted)
{
    // Stored before done() ends exec(), because GetDate reads it as soon as exec() returns.
    accepted_ = accepted;
    SendKeyEvent(13, true, field_);
    done(accepted ? Accepted : Rejected);
}

bool frmCalendar::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == picMonth) {
        if (type == QEvent::Paint) {
            // A QPainter may be opened on a widget only while its paint event is being delivered,
            // as it is here. Returning true then keeps the widget's own paint handler from
            // running.
            QPainter painter(picMonth);
            paintMonth(painter);
            return true;
        }
        if (type == QEvent::MouseButtonPress) {
            pressedAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        // Qt delivers a press before the double click, so pressedAt has already moved the
        // selection. A double click on a blank cell therefore accepts the day selected before it.
        if (type == QEvent::MouseButtonDblClick) {
            finish(true);
            return true;
        }
    } else if ((watched == lblPrev || watched == lblNext) &&
               (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The second of two quick clicks arrives as a double click and counts as one more month.
        // addMonths shortens a day the new month lacks: 31 January becomes 28 or 29 February, and
        // the next step keeps that shorter day.
        moveTo(current_.addMonths(watched == lblPrev ? -1 : 1));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmCalendar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish(true);
        break;
    case Qt::Key_Escape:
        // Handled here because QDialog's own Esc would reject without going through finish, and
        // the field would miss its Enter.
        finish(false);
        break;
    case Qt::Key_PageUp:
        moveTo(current_.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        moveTo(current_.addMonths(1));
        break;
    case Qt::Key_Left:
        // Day steps may cross into another month; moveTo then shows that month.
        moveTo(current_.addDays(-1));
        break;
    case Qt::Key_Right:
        moveTo(current_.addDays(1));
        break;
    case Qt::Key_Up:
        moveTo(current_.addDays(-7));
        break;
    case Qt::Key_Down:
        moveTo(current_.addDays(7));
        break;
    default:
        event->ignore();
        break;
    }
}

bool OpenCalendar(MaskEdBox* field)
{
    const QDate today = GetServerNow().date();
    // The date filled in here stays in the field even if the user then cancels.
    if (field->clipText().trimmed().isEmpty())
        field->setText(FormatDate(today, QStringLiteral("DD/MM/YYYY")));
    // Read back from the field, so a date just filled in takes the same path as a typed one. Text
    // that gives no valid date skips the calendar, and the result is false.
    QDate date = ParseDate(ExpandYearDdmmyy(field->clipText()), QStringLiteral("DDMMYYYY"));
    bool chosen = false;
    if (date.isValid()) {
        frmCalendar calendar(field, today);
        chosen = calendar.GetDate(date);
        if (chosen)
            field->setText(FormatDate(date, QStringLiteral("DD/MM/YYYY")));
    }
    field->setFocus();
    return chosen;
}
