/*
 * Makes the boxes, buttons and grids of the statistics screens and runs their queries. One table,
 * read through RangeTextsOf, gives the range routines their names, widths, hints and refusals.
 * RunStatsQuery checks the input, turns the buttons off and calls the screen's own reading, which
 * hides the grids with HideResultWhileBusy and can fill them through StartAmountsGrid and
 * AddAmountsRow. Two things are shared between these steps: the enabled state of cmdConsultar,
 * which decides whether a range box may take the focus, and the override cursor, which
 * HideResultWhileBusy puts up and RunStatsQuery takes down.
 */
#include "materialstats/ui/StatsScreenParts.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "common/ui/ListGrid.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ActiveWindow.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/SettledBoxes.h"
#include "platform/AppError.h"
#include "platform/GridData.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Gives the focus to the screen when the box gets it while no query may start; shows
// the hint in the focus colours otherwise.
class RangeBoxFocus : public QObject {
public:
    // The box is the filter's parent, so the filter lives as long as the box it watches and needs
    // no other owner.
    RangeBoxFocus(QLineEdit* box, Screen* screen, QString hint)
        : QObject(box), box_(box), screen_(screen), hint_(std::move(hint))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // The button is looked up by its object name at the moment of the focus, so the box
            // may be made before the button. A screen without a button of that name lets the box
            // take the focus as usual.
            auto* consultar = screen_->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
            if (consultar && !consultar->isEnabled())
                screen_->setFocus();
            else
                FieldGotFocus(box_, hint_);
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(box_);
        }
        // Returning false lets the box handle the event as well; the filter adds to the focus
        // change and does not replace it.
        return false;
    }

private:
    QLineEdit* box_;
    Screen* screen_;
    QString hint_;
};

// Shows a hint while the control has the focus. The text comes from a function called at each
// focus-in, so it reflects the screen's choices at that moment. With colours_ set, the focus
// routines colour the control too; without it, the text is written straight into the screen's hint
// line and cleared on focus-out, and nothing happens when there is no such line.
class HintOf : public QObject {
public:
    HintOf(QWidget* control, std::function<QString()> hint, bool colours)
        : QObject(control), control_(control), hint_(std::move(hint)), colours_(colours)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (colours_) {
                FieldGotFocus(control_, hint_());
            } else if (QLabel* line = ScreenHintLine(control_)) {
                line->setText(hint_());
            }
        } else if (e->type() == QEvent::FocusOut) {
            if (colours_)
                FieldLostFocus(control_);
            else if (QLabel* line = ScreenHintLine(control_))
                line->clear();
        }
        return false;
    }

private:
    QWidget* control_;
    std::function<QString()> hint_;
    bool colours_;
};

// Paints the button's picture in memory: four falling bars on a transparent ground. Bar i starts
// at x = 2 + 5i, which gives 2, 7, 12 and 17, and its top is 21 minus its height, so the bars
// share a foot at y = 21. The first bar, 18 high, starts at y = 3; the base line runs just below
// at y = 22.
QIcon GraphIcon()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    const int heights[] = {18, 13, 8, 4};
    const QColor colours[] = {QColor(0x0000FF), QColor(0x00A000), QColor(0xFF0000), QColor(0x808080)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.drawRect(2 + i * 5, 21 - heights[i], 4, heights[i]);
    }
    p.drawLine(1, 22, 22, 22);
    return QIcon(pixmap);
}

}  // namespace

QLineEdit* StatsRangeBox(Screen* screen, const char16_t* name, int width, const QString& start, const QString& hint)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(QString::fromUtf16(name));
    box->setMaxLength(width);
    KeepRoomForValue(box, QString(width, u'W'));
    box->installEventFilter(new RangeBoxFocus(box, screen, hint));
    return box;
}

QString NormaliseRangeBox(QLineEdit* box, int width)
{
    // The apostrophes go first, because the text returned for the query is read from the box
    // afterwards.
    BlankQuotesIn(box);
    return SettledText(box, width);
}

namespace {

// One range's fixed data. refusal points to the message instead of holding a copy, and it is read
// when a range is refused; refuseOnFirst chooses the box that then gets the focus.
struct RangeTexts {
    const char16_t* nameFrom;
    const char16_t* nameTo;
    int width;
    const char* hintFrom;
    const char* hintTo;
    const QString* refusal;
    bool refuseOnFirst;
};

const RangeTexts& RangeTextsOf(StatsRange range)
{
    // The rows stand in the order of the enumerators of StatsRange, since the enum value is the
    // index: MaterialFamily is 0 and Document is 4. A new range needs its row at the matching
    // position. The table is static, so the returned reference stays valid after the call.
    static const RangeTexts texts[] = {
        {u"txtFamiliaInicial", u"txtFamiliaFinal", 10,
         "Informe o Código da Família de Materiais inicial. F2 - Consulta Famílias de Materiais.",
         "Informe o Código da Família de Materiais final. F2 - Consulta Famílias de Materiais.",
         &kFamilyRangeRefused, false},
        {u"txtProdutoInicial", u"txtProdutoFinal", 16,
         "Informe o código do item inicial. F2 - Consulta códigos de Itens.",
         "Informe o código do item final. F2 - Consulta códigos de Itens.",
         &kItemRangeRefused, false},
        {u"txtProcedenciaInicial", u"txtProcedenciaFinal", 1,
         "Informe o código de Procedência Inicial, F2- Consulta códigos de Procedência.",
         "Informe o código de Procedência Final, F2- Consulta códigos de Procedência.",
         &kOriginRangeRefused, true},
        {u"txtLocalizacaoInicial", u"txtLocalizacaoFinal", 10,
         "Informe o código de Localização Inicial, F2- Consulta códigos de Localizações.",
         "Informe o código de Localização Final, F2- Consulta códigos de Localizações.",
         &kLocationRangeRefused, false},
        {u"txtDocumentoInicial", u"txtDocumentoFinal", 5,
         "Informe o código de Documento Inicial, F2- Consulta códigos de Documentos.",
         "Informe o código de Documento Final, F2- Consulta códigos de Documentos.",
         &kDocumentRangeRefused, false},
    };
    return texts[int(range)];
}

}  // namespace

int StatsRangeWidth(StatsRange range) { return RangeTextsOf(range).width; }

void MakeRangeBoxes(Screen* screen, StatsRange range, QLineEdit*& from, QLineEdit*& to)
{
    const RangeTexts& t = RangeTextsOf(range);
    from = StatsRangeBox(screen, t.nameFrom, t.width, QString(), QString::fromUtf8(t.hintFrom));
    // The end value is as long as the range's code: "ZZZZZ" for documents with width 5, a single
    // "Z" for the origin with width 1.
    to = StatsRangeBox(screen, t.nameTo, t.width, QString(t.width, u'Z'), QString::fromUtf8(t.hintTo));
}

void ResetRangeBoxes(StatsRange range, QLineEdit* from, QLineEdit* to)
{
    from->clear();
    to->setText(QString(RangeTextsOf(range).width, u'Z'));
}

bool RangesInOrder(Screen* screen, std::initializer_list<RangeCheck> ranges)
{
    // The first pass settles the boxes and keeps their texts; the second compares them in the same
    // order, with i walking the list beside ranges. Because of the two passes, a refusal of the
    // first range still leaves the boxes of the later ranges normalised. For documents, "B" to "A"
    // becomes "B" and "A" padded to five characters, and the focus goes to the last box.
    QList<std::pair<QString, QString>> codes;
    for (const RangeCheck& r : ranges) {
        const int width = RangeTextsOf(r.range).width;
        const QString from = NormaliseRangeBox(r.from, width);
        codes.append({from, NormaliseRangeBox(r.to, width)});
    }
    int i = 0;
    for (const RangeCheck& r : ranges) {
        const auto& [from, to] = codes[i++];
        const RangeTexts& t = RangeTextsOf(r.range);
        if (!RangeBoxesInOrder(screen, {{from, to, *t.refusal, t.refuseOnFirst ? r.from : r.to}}))
            return false;
    }
    return true;
}

void OnFocusHintOf(QWidget* control, std::function<QString()> hint)
{
    control->installEventFilter(new HintOf(control, std::move(hint), true));
}

void OnPlainHintOf(QWidget* control, std::function<QString()> hint)
{
    control->installEventFilter(new HintOf(control, std::move(hint), false));
}

void TitleSortFlag::sort(FlexGrid* grid, int keyColumn, bool numeric)
{
    SortListGrid(grid, keyColumn, numeric, on_);
}

void FitFirstColumn(FlexGrid* grid, int shownColumns)
{
    int shown = 0;
    for (int c = 0; c < shownColumns && c < grid->cols(); ++c)
        shown += grid->colWidth(c);
    // All widths are in twips, so the grid's pixel width is converted first. With a grid of 10000
    // the room is 9600: shown columns of 9000 and a first column of 2000 make the first one 2000 +
    // 9600 - 9000 = 2600.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    const int first = grid->colWidth(0);
    if (shown < room) {
        grid->setColWidth(0, first + room - shown);
    } else if (shown > room) {
        const int excess = shown - room;
        const int third = grid->cols() > 2 ? grid->colWidth(2) : 0;
        // With shown columns of 11000 in a room of 9600 the excess is 1400. If column 2 is 1000
        // wide, a first column of 2000 passes the test (4000 > 2400) and becomes 600; one of 1000
        // fails it (2000 < 2400) and keeps its width. A grid of two columns counts 0 for column 2.
        if (2 * first > excess + third)
            grid->setColWidth(0, first - excess);
    }
}

void CopyTotalsWidths(const FlexGrid* result, FlexGrid* totals, const QList<int>& fromColumns)
{
    // Stops at the shorter of the list and the totals grid's columns, so a short list leaves the
    // remaining widths as they are.
    for (int k = 0; k < fromColumns.size() && k < totals->cols(); ++k) {
        const int from = fromColumns[k];
        totals->setColWidth(k, from < 0 ? result->colWidth(0) + result->colWidth(1) : result->colWidth(from));
    }
}

quint32 StartAmountsGrid(QWidget* screen, FlexGrid* grid, int columns, int description, const QStringList& titles)
{
    // The fixed row and column are lifted while the grid is laid out, and the caller sets them
    // again after filling. Cutting the grid to one row drops the rows of an earlier query and
    // keeps row 0 for the titles. titles needs an entry for each of the columns.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(columns);
    const quint32 titleColour = grid->data().cellForeColorAt(0, 0);
    ClearFormGridColWidths(1, screen, columns);
    for (int c = 0; c < columns; ++c) {
        // Just the columns up to the description are fitted; the sort keys behind it get their
        // title text and no width from here.
        if (c <= description)
            FitFormGridCell(1, screen, 0, c,
                            c == 0 || c == description ? GridData::AlignLeftCenter : GridData::AlignRightTop,
                            titles[c]);
        grid->setTextMatrix(0, c, titles[c]);
    }
    return titleColour;
}

void AddAmountsRow(GridData& data, GridFitter& fitter, const QStringList& cells, int description, quint32 codeColour)
{
    // cells holds the whole row, hidden sort keys included, while the fitting below stops at the
    // description. The index returned by addRow ties the colour and the fitting to the new row.
    const int r = data.addRow(cells);
    data.setCellForeColorAt(r, 0, codeColour);
    // The fitter gets the code without its trailing blanks, so the padding of a fixed-width code
    // does not count in the fit.
    fitter.fit(r, 0, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[0]));
    for (int c = 1; c < description; ++c)
        fitter.fit(r, c, GridData::AlignRightCenter, cells[c]);
    fitter.fit(r, description, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[description]));
}

QPushButton* GraphButton(QWidget* screen)
{
    auto* b = CommandButton(screen, u"cmdGrafPos", QString());
    b->setIcon(GraphIcon());
    // A picture without a caption: a screen reader reads this name.
    b->setAccessibleName(QStringLiteral("Gráfico"));
    b->setIconSize(QSize(24, 24));
    b->setEnabled(false);
    return b;
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// level would otherwise be local to its source file.
const QString kSortableGridHint =
    QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação. F2-Copia seleção");

QCursor* BusyCursor()
{
    // Made at the first call, because a QCursor needs the application object to exist. All callers
    // share this one cursor through the pointer and must not delete it.
    static QCursor busy(Qt::WaitCursor);
    return &busy;
}

StatsCommands StatsCommandButtons(QWidget* screen)
{
    StatsCommands made;
    made.geraArq = CommandButton(screen, u"cmdGeraArq", QStringLiteral("&Gera Arq."));
    made.imprimir = CommandButton(screen, u"cmdImprimir", QStringLiteral("&Imprimir"));
    // The object name matters beyond this routine: RangeBoxFocus finds the button by it to learn
    // whether a query may start.
    made.consultar = CommandButton(screen, u"cmdConsultar", QStringLiteral("&Consultar"),
                                   QStringLiteral("Iniciar a consulta conforme parâmetros informados"));
    made.limpar = CommandButton(screen, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    made.fim = CommandButton(screen, u"cmdFim", QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    made.geraArq->setEnabled(false);
    made.imprimir->setEnabled(false);
    made.comentario = HintLine(screen);
    return made;
}

FlexGrid* HiddenResultGrid(QWidget* screen)
{
    FlexGrid* grid = ResultGrid(screen);
    grid->setEnabled(false);
    grid->setVisible(false);
    return grid;
}

FlexGrid* HiddenTotalsGrid(QWidget* screen)
{
    auto* grid = new FlexGrid(screen);
    grid->setObjectName(QStringLiteral("grdconsultaT"));
    grid->setAccessibleName(QStringLiteral("Totais da consulta"));
    // sizePolicy() returns a copy, so the changed policy has to be set back. Keeping the size when
    // hidden stops the layout from moving each time a query hides the totals and shows them again.
    QSizePolicy keep = grid->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    keep.setVerticalPolicy(QSizePolicy::Fixed);
    grid->setSizePolicy(keep);
    grid->setFixedHeight(grid->fontMetrics().height() * 4);
    grid->setEnabled(false);
    grid->setVisible(false);
    return grid;
}

void RunStatsQuery(Screen* screen, QPushButton* consultar, QPushButton* imprimir, QPushButton* geraArq,
                   const std::function<bool()>& validate, const std::function<void()>& query)
{
    // The navigation goes off before the check and the query buttons after it, so a refused input
    // has just the navigation to restore and leaves a result on show with its print and export
    // buttons as they were.
    DisableNavButtons(screen, QStringLiteral("N"));
    if (!validate()) {
        EnableNavButtons(screen, QStringLiteral("N"));
        return;
    }
    DisableQueryButtons(screen);
    imprimir->setEnabled(false);
    geraArq->setEnabled(false);
    try {
        query();
    } catch (const AppError& e) {
        // The wait cursor comes down before the error is shown. Any error but NoCurrentRecord ends
        // here, with the buttons still off.
        QApplication::restoreOverrideCursor();
        EndAfterError(e);
        if (e.number() != ErrNo::NoCurrentRecord)
            return;
        // Override cursors form a stack. The one taken off for the message is put back so that the
        // common end below has one to remove.
        QApplication::setOverrideCursor(*BusyCursor());
    }
    // Removes one cursor, so the query must put up one and leave it up, as HideResultWhileBusy
    // does.
    QApplication::restoreOverrideCursor();
    consultar->setEnabled(true);
    EnableNavButtons(screen, QStringLiteral("N"));
}

void HideResultWhileBusy(std::initializer_list<FlexGrid*> grids)
{
    QApplication::setOverrideCursor(*BusyCursor());
    for (FlexGrid* g : grids) {
        g->setEnabled(false);
        g->setVisible(false);
    }
    // Paints the screen without the grids before the reading blocks it. Waiting clicks and keys
    // are delivered here as well, so the buttons that could start a second query must be off by
    // now, as RunStatsQuery sees to.
    QCoreApplication::processEvents();
}

void TellGridFull() { TellQueryGridFull({.pointerOverMessage = true}); }

void ClearStatsResult(Screen* screen, QPushButton* imprimir, QPushButton* geraArq,
                      std::initializer_list<FlexGrid*> grids)
{
    // The rows stay in the hidden grids; the next query's layout drops them. "&Consultar" is not
    // turned on again here, so the caller does that.
    DisableQueryButtons(screen);
    imprimir->setEnabled(false);
    geraArq->setEnabled(false);
    for (FlexGrid* g : grids) {
        g->setEnabled(false);
        g->setVisible(false);
    }
}
