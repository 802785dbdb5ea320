/*
 * Carries the shared steps of a query by family and item, from the range boxes to the stretched
 * grid. A derived screen passes its own check and read functions to runQuery, which hands them to
 * RunGridQuery with the grid, the buttons and the final column stretch. The range boxes are the
 * shared state: checkCodeRanges cleans and compares them, and familyRange, itemRange and the
 * report texts then read them afresh at each call.
 */
#include "inventory/ui/InventoryQueryScreen.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The grid's hint while it has the focus, as the screen words it at that moment.
class GridHint : public QObject {
public:
    // Made a child of the grid, so it lives as long as the widget it watches and needs no other
    // owner.
    GridHint(QWidget* grid, std::function<QString()> hint) : QObject(grid), grid_(grid), hint_(std::move(hint)) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            // Without a hint line there is nothing to write, and the focus change goes on as
            // usual.
            if (QLabel* line = ScreenHintLine(grid_))
                line->setText(e->type() == QEvent::FocusIn ? hint_() : QString());
        }
        return false;
    }

private:
    QWidget* grid_;
    std::function<QString()> hint_;
};
}  // namespace

InventoryQueryScreen::InventoryQueryScreen(const QString& name, const QString& menuItem, const QString& gridHint)
    : RangeQueryScreen(name, menuItem), gridHint_(gridHint)
{
    setUpFrameLayout();
    // The function reads gridHint_ at each focus change, so a text given to setGridHint shows from
    // the next time the grid gets the focus. The grid must exist here, hence setUpFrameLayout
    // before it.
    grdconsulta->installEventFilter(new GridHint(grdconsulta, [this] { return gridHint_; }));
}

void InventoryQueryScreen::finishSetUp(const QString& title)
{
    // Enter only walks from box to box and checks nothing; the ranges are compared in
    // checkCodeRanges. The final item box has no step here, as the field after it belongs to the
    // derived screen.
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProdutoInicial->setFocus(); });
    OnEnter(txtProdutoInicial, [this] { txtProdutoFinal->setFocus(); });
    wireQueryScreen(title);
}

void InventoryQueryScreen::chooseRange(QWidget* control)
{
    // Both ends of a range share one chooser, and a control outside the two ranges is ignored.
    if (control == txtFamiliaInicial || control == txtFamiliaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), MaterialFamilyChooserSql());
    else if (control == txtProdutoInicial || control == txtProdutoFinal)
        ChooseItem(control);
}

QString InventoryQueryScreen::settle(QLineEdit* box, int width)
{
    // Blanked first, so that the returned text and the text left in the box agree.
    BlankQuotesIn(box);
    return SettledText(box, width);
}

bool InventoryQueryScreen::checkCodeRanges()
{
    // The whole list is built before the call, so all four boxes are settled even when the family
    // pair is refused.
    return RangeBoxesInOrder(this,
                             {{settle(txtFamiliaInicial, kFamilyWidth), settle(txtFamiliaFinal, kFamilyWidth),
                               kFamilyRangeRefused, txtFamiliaFinal},
                              {settle(txtProdutoInicial, kItemWidth), settle(txtProdutoFinal, kItemWidth),
                               kItemRangeRefused, txtProdutoFinal}},
                             RangeFocus::BoxOnly);
}

CodeRange InventoryQueryScreen::familyRange() const
{
    // Reads without blanking apostrophes; that is done by checkCodeRanges, which has to run on the
    // same text first.
    return {SettledText(txtFamiliaInicial, kFamilyWidth), SettledText(txtFamiliaFinal, kFamilyWidth)};
}
CodeRange InventoryQueryScreen::itemRange() const
{
    return {SettledText(txtProdutoInicial, kItemWidth), SettledText(txtProdutoFinal, kItemWidth)};
}

void InventoryQueryScreen::prepareGrid(int cols)
{
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    // An earlier result may have left more rows, fixed columns or a current cell beyond the new
    // size, so all of these go back before the next fill.
    grid->setRows(1);
    grid->setFixedCols(0);
    grid->setCols(cols);
    grid->setRow(0);
    grid->setCol(0);
    ClearFormGridColWidths(1, this, cols);
}

void InventoryQueryScreen::runQuery(const std::function<bool()>& validate, const std::function<bool()>& read,
                                    const QueryFinish& finish)
{
    // The last function holds finish by reference and the column widths it needs exist only after
    // the fill, so it has to run between the read and the end of this call.
    RunGridQuery(this, grdconsulta, {cmdConsultar, cmdImprimir, cmdGeraArq}, QStringLiteral("N"), validate, read,
                 {.fixedRows = finish.fixedRows, .noRows = kNoMovement,
                  .beforeShown = [this, &finish] { stretch(finish); }});
}

void InventoryQueryScreen::stretch(const QueryFinish& finish)
{
    FlexGrid* grid = grdconsulta;
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    int others = 0;
    // Columns after lastShownColumn are left out of the sum, so hidden ones take no room from the
    // stretched column.
    for (int c = 0; c <= finish.lastShownColumn; ++c)
        if (c != finish.stretchColumn)
            others += grid->colWidth(c);
    const int fitted = grid->colWidth(finish.stretchColumn);
    if (others >= room)
        return;
    // With room 9600 and the others at 6000, a fitted width of 3000 grows to 3600. A fitted width
    // of 5000 overflows: it is cut to 3600 with mayNarrow and stays at 5000 without it.
    if (others + fitted < room || (finish.mayNarrow && others + fitted > room))
        grid->setColWidth(finish.stretchColumn, room - others);
}

void InventoryQueryScreen::clearQuery(const std::function<void()>& resetOwn)
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(kFamilyLast);
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(kItemLast);
    // Called without a test, so the caller must pass a real function; an empty std::function would
    // throw and leave cmdConsultar off.
    resetOwn();
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void InventoryQueryScreen::exportGrid(int minimumRows) { OpenGridExport(this, minimumRows); }

QString InventoryQueryScreen::familyFilterText() const
{
    const CodeRange family = familyRange();
    // Codes padded to 10 characters make this text 22 + 10 + 5 + 10 + 1 = 48 long whatever was
    // typed, and the closing blank lets another filter text follow directly.
    return QStringLiteral("FAM. DE MATERIAIS DE: ") + family.from + QStringLiteral(" ATÉ ") + family.to + u' ';
}

QString InventoryQueryScreen::itemFilterText() const
{
    const CodeRange item = itemRange();
    return QStringLiteral("CÓDIGO DE ITEM DE: ") + item.from + QStringLiteral(" ATÉ ") + item.to + u' ';
}

QString InventoryQueryScreen::TitleLine(std::initializer_list<std::pair<int, QString>> titles)
{
    // Columns count from 1: a title of 5 characters at column 151 fills the line exactly to 155,
    // and one starting later would make it longer.
    QString line(155, u' ');
    for (const auto& [column, title] : titles)
        line.replace(column - 1, title.size(), title);
    return line;
}
