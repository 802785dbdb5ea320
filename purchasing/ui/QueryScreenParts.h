#pragma once
// What the purchasing query screens build alike.
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class FlexGrid;
class MaskEdBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class Screen;

// A box the user never sees that hands a key to another screen or takes one back.
QLineEdit* HiddenBox(QWidget* parent, const char* name, const QString& text = QString());

// The screen's layout: `filters` above the grid, the buttons in a row under it and the
// hint line last; the screen opens at 1000 x 640 and grows to fit when first shown.
void LayOutQueryScreen(Screen* screen, QLayout* filters, FlexGrid* grid, const QList<QWidget*>& buttons,
                       QLabel* hintLine);

// Runs a fill of the result grid. A full grid keeps the rows read so far, printable and
// exportable, after the capacity message; "no current record" is no error. Any other
// error runs `beforeEnd`, then ends the program, and the answer is false.
bool RunGridFill(const std::function<void()>& fill, QPushButton* print, QPushButton* exportFile,
                 const std::function<void()>& beforeEnd = {});

// A report's column-title line: each text at its 1-based column, the line as long as its
// last text reaches; a text overwrites what an earlier one left under it.
QString TitleLine(std::initializer_list<std::pair<int, const char*>> texts);

// Shows `child` with `caller` disabled until the child unloads; then the caller is
// enabled again, `back` reads "Voltar" and the focus goes to `focus`.
void ShowHandOffChild(Screen* caller, Screen* child, QLineEdit* back, QWidget* focus);

// A filter option changed: a query whose rows are on the grid ("&Imprimir" on) runs
// again; otherwise the focus goes to `focus`, when given. Nothing while the screen
// replays its checks.
void RequeryOrFocus(Screen* screen, QPushButton* print, const std::function<void()>& query, QWidget* focus);

// A pair of "##/##/####" boxes, an initial and a final date, either left blank. Leaving
// a box gives a two-digit year its century; Enter in a box checks it.
class DateRangeChecks {
public:
    // How a check refuses: its message shown and the focus put back in the box.
    using Refuse = std::function<void(QWidget* box, const QString& message)>;

    // `next` takes the focus after the final date passes.
    DateRangeChecks(Screen* screen, MaskEdBox* initial, MaskEdBox* final, QWidget* next, Refuse refuse);

    // A box's digits, a two-digit year given its century.
    static QString digits(const MaskEdBox* box);

    // A typed date must be a day, and is written again in full; the focus then goes on
    // to the final box unless the checks replay.
    bool checkInitial();
    // Likewise, then the initial date checked again in validation mode and the final
    // date not before it; the focus then goes on to `next` unless the checks replay.
    bool checkFinal();

private:
    Screen* screen_;
    MaskEdBox* initial_;
    MaskEdBox* final_;
    QWidget* next_;
    Refuse refuse_;
};
