#pragma once
// The month calendar a date field opens with F2: a 7 x 6 grid of days, Sunday to
// Saturday, with the shown month and year above between "<<" and ">>". The user moves
// the selection with the mouse, Page Up and Page Down (a month), the left and right
// arrows (a day) and the up and down arrows (a week), and takes the selected day with
// Enter or a double click. Enter, a double click and Esc each hand the field one
// Enter, so the field's own check runs; only Enter and the double click accept.
// Closing the window by its close box does neither.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QRect>

class MaskEdBox;
class QLabel;

class frmCalendar : public QDialog {
    Q_OBJECT
public:
    // The calendar places itself under the field and hands the field its Enter;
    // today is the server's date, marked in bold while its month is shown.
    frmCalendar(QWidget* field, const QDate& today);

    // Starts from userDate; on acceptance writes the selected day back and returns true.
    bool GetDate(QDate& userDate);

    QLabel* lblPrev;
    QLabel* lblMonth;
    QLabel* lblNext;
    QWidget* picMonth;

    QDate currentDate() const { return current_; }

    // The days of the shown month where the picture draws them.
    struct DayCell {
        int day;
        QRect rect;
        bool bold;
    };
    QList<DayCell> dayCells() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(const QDate& date);
    void finish(bool accepted);
    int offset() const;
    void pressedAt(const QPoint& pos);
    void paintMonth(QPainter& painter) const;

    QPointer<QWidget> field_;
    QDate today_;
    QDate current_;
    int cellWidth_ = 0;
    int cellHeight_ = 0;
    bool accepted_ = false;
};

// F2 in a date field ("##/##/####"): a blank field first takes the server's date; when
// the field then holds a valid date the calendar opens on it and a chosen day is
// written back as "DD/MM/YYYY". The focus returns to the field. True when a day was
// chosen.
bool OpenCalendar(MaskEdBox* field);
