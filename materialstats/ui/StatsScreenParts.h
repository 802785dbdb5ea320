#pragma once
// What the statistics screens of stock movement share above their engine: the range
// boxes (no check on Enter; normalised and compared when the query starts; no focus
// while a query runs), hints made when the control gets the focus, the one sort flag
// of a screen's title clicks, the fitting of a result grid's first column to the
// grid's width, the totals grid that copies the result grid's widths, and the picture
// button of the graph; the command buttons, the hidden grids and the run of a query.
// Every routine takes the screen's own grids: a query lets the message loop run, and
// the active window may by then be another screen.
#include "platform/ui/FlexGrid.h"

#include <QList>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <functional>
#include <initializer_list>

class GridData;
class GridFitter;
class QCursor;
class QLabel;
class QLineEdit;
class QWidget;
class Screen;

// The wait cursor of the screens while they build themselves and while a query runs.
QCursor* BusyCursor();

// The command buttons of a statistics screen, made in this order: "&Gera Arq." and
// "&Imprimir" (disabled until a query shows rows), "&Consultar", "&Limpar", "&Fim",
// then the hint line below them.
struct StatsCommands {
    QPushButton* geraArq;
    QPushButton* imprimir;
    QPushButton* consultar;
    QPushButton* limpar;
    QPushButton* fim;
    QLabel* comentario;
};
StatsCommands StatsCommandButtons(QWidget* screen);

// Makes the buttons and the hint line into the screen's cmdGeraArq, cmdImprimir,
// cmdConsultar, cmdLimpar, cmdFim and lblComentario.
template <class S>
void MakeStatsCommands(S* screen)
{
    const StatsCommands made = StatsCommandButtons(screen);
    screen->cmdGeraArq = made.geraArq;
    screen->cmdImprimir = made.imprimir;
    screen->cmdConsultar = made.consultar;
    screen->cmdLimpar = made.limpar;
    screen->cmdFim = made.fim;
    screen->lblComentario = made.comentario;
}

// A click on the query, print, export and clear buttons runs the screen's function of
// the same name; "&Fim" closes the screen.
template <class S>
void ConnectStatsCommands(S* screen)
{
    QObject::connect(screen->cmdConsultar, &QPushButton::clicked, screen, [screen] { screen->consultar(); });
    QObject::connect(screen->cmdImprimir, &QPushButton::clicked, screen, [screen] { screen->imprimir(); });
    QObject::connect(screen->cmdGeraArq, &QPushButton::clicked, screen, [screen] { screen->geraArq(); });
    QObject::connect(screen->cmdLimpar, &QPushButton::clicked, screen, [screen] { screen->limpar(); });
    QObject::connect(screen->cmdFim, &QPushButton::clicked, screen, &QWidget::close);
}

// After a choice changed: a result on show ("&Imprimir" enabled) is queried again with
// it; otherwise the focus goes to `focus`, to "&Consultar" only while it is enabled.
template <class S>
void RequeryOrFocus(S* screen, QWidget* focus)
{
    if (screen->cmdImprimir->isEnabled())
        screen->consultar();
    else if (focus != screen->cmdConsultar || screen->cmdConsultar->isEnabled())
        focus->setFocus();
}

// The hint of a result grid sorted by a title click.
extern const QString kSortableGridHint;

// The result grid, disabled and hidden until a query fills it.
FlexGrid* HiddenResultGrid(QWidget* screen);
// The totals grid `grdconsultaT` below the result: four lines high, keeping its room
// while hidden; disabled and hidden until a query fills it.
FlexGrid* HiddenTotalsGrid(QWidget* screen);

// The run of "&Consultar": the navigation buttons off while the input is checked (and
// back on when it fails), then the query buttons, "&Imprimir" and "&Gera Arq." off while
// `query` runs. An error of the database ends the query with its message and leaves the
// buttons off, except when the statement found nothing; otherwise "&Consultar" and the
// navigation come back and the wait cursor `query` put up goes.
void RunStatsQuery(Screen* screen, QPushButton* consultar, QPushButton* imprimir, QPushButton* geraArq,
                   const std::function<bool()>& validate, const std::function<void()>& query);
template <class S>
void RunStatsQuery(S* screen, const std::function<bool()>& validate, const std::function<void()>& query)
{
    RunStatsQuery(screen, screen->cmdConsultar, screen->cmdImprimir, screen->cmdGeraArq, validate, query);
}

// Before a query reads: the wait cursor up, the grids disabled and hidden, and the
// screen repainted without them.
void HideResultWhileBusy(std::initializer_list<FlexGrid*> grids);

// The grid took no more rows (ReadUntilGridFull in common/ui/QuerySteps.h ended the
// reading, and the rows that came stay, and print and export): the message, with the
// wait cursor lifted while it shows. A screen tells it after its read, once it has set
// the buttons and columns that stand behind the message.
void TellGridFull();

// The start of "&Limpar": the query buttons, "&Imprimir" and "&Gera Arq." off and the
// grids disabled and hidden.
void ClearStatsResult(Screen* screen, QPushButton* imprimir, QPushButton* geraArq,
                      std::initializer_list<FlexGrid*> grids);
template <class S>
void ClearStatsResult(S* screen, std::initializer_list<FlexGrid*> grids)
{
    ClearStatsResult(screen, screen->cmdImprimir, screen->cmdGeraArq, grids);
}

// A range box of `width` characters with its start value and hint. While the screen's
// "&Consultar" is disabled the box refuses the focus, which goes to the screen.
QLineEdit* StatsRangeBox(Screen* screen, const char16_t* name, int width, const QString& start, const QString& hint);
// The box's apostrophes made blanks in the box; its text so, padded with blanks or cut to
// `width`, returned for the query (the box keeps no padding: common/ui/SettledBoxes.h).
QString NormaliseRangeBox(QLineEdit* box, int width);

// The ranges of codes several screens ask for, each with the names of its two boxes,
// its width, its hints and the message when the first code is above the last.
enum class StatsRange { MaterialFamily, Item, Origin, Location, Document };
int StatsRangeWidth(StatsRange range);
// The range's two boxes: the first empty, the last all 'Z'.
void MakeRangeBoxes(Screen* screen, StatsRange range, QLineEdit*& from, QLineEdit*& to);
// Back to the start: the first box empty, the last all 'Z'.
void ResetRangeBoxes(StatsRange range, QLineEdit* from, QLineEdit* to);

struct RangeCheck {
    StatsRange range;
    QLineEdit* from;
    QLineEdit* to;
};
// Normalises both boxes of every range first; then refuses the first range, in the
// order given, whose first code is above its last, with its message and the focus on
// its last box (on its first for the procedência).
bool RangesInOrder(Screen* screen, std::initializer_list<RangeCheck> ranges);

// The focus colours and a hint made when the control gets the focus, for controls
// whose hint follows the screen's choices.
void OnFocusHintOf(QWidget* control, std::function<QString()> hint);
// The same without the focus colours (grids).
void OnPlainHintOf(QWidget* control, std::function<QString()> hint);

// The sort flag of the screens that sort by the system's rule: while it is off a text
// column sorts descending and a number column (on its hidden key) ascending, while it
// is on the reverse; every click flips it, whichever column it is on.
class TitleSortFlag {
public:
    void sort(FlexGrid* grid, int keyColumn, bool numeric);
    bool isOn() const { return on_; }

private:
    bool on_ = false;
};

// Widens column 0 so that the shown columns 0 to shownColumns − 1 fill the grid's
// width less 400 twips; when they are wider, narrows it by the excess only while
// twice its width exceeds the excess plus the width of column 2.
void FitFirstColumn(FlexGrid* grid, int shownColumns);

// The totals grid's widths from the result grid: column k as wide as result column
// fromColumns[k], and -1 giving result columns 0 and 1 together.
void CopyTotalsWidths(const FlexGrid* result, FlexGrid* totals, const QList<int>& fromColumns);

// A result grid of amounts per code: the code in column 0, the amounts up to column
// `description`, the description there, and hidden sort keys after it.
// Lays out and fits its title row (the code and description left, the amounts right at
// the top) and returns the colour of the title row's first cell, the colour of each
// row's code.
quint32 StartAmountsGrid(QWidget* screen, FlexGrid* grid, int columns, int description, const QStringList& titles);
// Adds one row and fits it: the code in the title colour, left, without its trailing
// blanks; the amounts right; the description left, without its trailing blanks.
void AddAmountsRow(GridData& data, GridFitter& fitter, const QStringList& cells, int description, quint32 codeColour);

// The graph button `cmdGrafPos`: a picture without caption, disabled.
QPushButton* GraphButton(QWidget* screen);
