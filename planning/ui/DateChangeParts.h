#pragma once
// What the screens that change production-order start dates and sales-order delivery
// dates share: the date box with its hint and its year expanded as it is left, F2 as the
// only key (the calendar on a date box), the screen's layout, and the server's day the
// checks compare with.
#include <QString>
#include <QStringView>
#include <functional>
#include <initializer_list>

class MaskEdBox;
class QLabel;
class QLayout;
class QPushButton;
class QWidget;

// A "##/##/####" box named `name`: its hint while it has the focus, and a six-digit
// date gets its century as the box is left.
MaskEdBox* DateChangeBox(QWidget* screen, QStringView name, const QString& hint);

// F2 in any date box of the screen opens the calendar on it and then runs
// `afterCalendar` with the box; every other key goes its way.
void CalendarOnF2(QWidget* screen, std::function<void(MaskEdBox* box)> afterCalendar = {});

// The fields on top, the buttons in a row at the right below them, the hint line last.
void StackDateChangeScreen(QWidget* screen, QLayout* fields, std::initializer_list<QPushButton*> buttons,
                           QLabel* hintLine);

// The new start date of a production order typed in `box` checked: the date laid out
// in the box, a refusal told on it. A read that fails ends the program after its box.
// Returns whether the date passed.
bool CheckStartDateBox(QWidget* screen, MaskEdBox* box);

// The server's date as "YYYYMMDD".
QString ServerToday();
