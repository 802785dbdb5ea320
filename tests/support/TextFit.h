#pragma once
// Whether a window is readable as it stands: every visible caption, button, option,
// group title, text box and combo box of the window shows its text whole in the
// rectangle it has, measured with the control's own font as the style draws it.
//
//     const QList<CutText> cut = FindCutTexts(subWindow);
//     EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts("frmGemQXCob", cut);
//
// What must fit, by kind of control:
// - label: its text (several lines and word wrap included), in its contents rect;
// - push button: its caption beside its icon, in the button's contents;
// - check box and option button: the caption beside the indicator;
// - group box: its title (and check box) inside the box;
// - text box (masked boxes included): the text it shows, and the widest value it can
//   hold: a masked box's mask with every position filled, a box with a maximum length
//   that many "Z" (the high value of the code filters) or "9" when it takes digits
//   only, password boxes that many echo characters; a control may name its widest
//   value itself in the dynamic property "widestValue";
// - combo box: its widest entry and its current text, in the edit field;
// - result grid: in each shown column, the title and every value it holds (the first
//   kGridRowsChecked rows), each in the grid's font as the cell draws it, within the
//   margins the grid keeps each side of a cell's text;
// - a window in the main window's area: its caption in its title bar, and the window
//   itself whole inside the area; a window of its own (a dialog): its caption in a
//   title bar of its width.
// Each text must also fit the height, and the control must not be cut by any of its
// parents up to its top-level window; a top-level window must stand whole on the
// screen of the size given.
#include <QList>
#include <QSize>
#include <QString>

class FlexGrid;
class QWidget;

constexpr int kGridRowsChecked = 2000;

struct CutText {
    QString control;  // objectName, else class and text
    QString text;     // the text that does not fit
    QString why;      // "needs 120 px, has 96", "cut by frmGemQXCob"
};

// The controls of `window` (itself and every visible descendant) whose text does not
// fit. `screen`, when valid, is the size of the screen a top-level window must stand
// on whole.
QList<CutText> FindCutTexts(QWidget* window, const QSize& screen = QSize());

// A totals grid lined up under its result grid: the two grids begin at the same left
// edge and every column edge of the totals grid stands on a column edge of the result
// grid (a totals column may span several result columns), both grids scrolled to
// their first column. Each edge off by more than a pixel is reported.
QList<CutText> FindMisalignedColumns(const FlexGrid* result, const FlexGrid* totals);

// One line per control, after a heading with the screen's name.
QString DescribeCutTexts(const QString& screen, const QList<CutText>& cut);
