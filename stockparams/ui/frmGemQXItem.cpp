/*
 * Builds and runs the form on which one item's stock parameters are looked up and edited, with an
 * on-demand list of items below it. A code confirmed with Enter goes through checkItem(), which
 * reads the record and is the one place here that enables the change buttons; stepping to a
 * neighbour, saving, clearing or returning to the code box switches them off again. A double click
 * in the list copies its row into the boxes and ends in the same checkItem(). Sorting and double
 * clicks rely on the fixed title row that fillGrid() sets after the rows are in.
 */
#include "stockparams/ui/frmGemQXItem.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockParameterFields.h"
#include "stockparams/ui/StockScreenParts.h"
#include "stockparams/ui/frmGemQXItemCop.h"

#include <QHBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// The titled columns of the list and their alignments; the others stay hidden.
struct ListColumn {
    int column;
    // UTF-16 literals keep the whole table constexpr; fillGrid() makes the QString when it writes
    // the title row.
    const char16_t* title;
    int titleAlignment;
    int cellAlignment;
};
// The stored planner code and the name shown for it.
constexpr int kPlannerColumn = 16;
constexpr int kPlannerNameColumn = 17;

// Columns 14 and 16 have no entry: they hold the periodicity and planner codes, which
// rowDoubleClicked() reads back from the hidden cells. A title may be aligned differently from its
// cells, as in column 1, centred over left-aligned text. A column added here must lie below
// kStockListColumns.
constexpr ListColumn kListColumns[] = {
    {0, u"Código do Item", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {1, u"Proc.", GridData::AlignCenterCenter, GridData::AlignLeftCenter},
    {2, u"U/M", GridData::AlignCenterCenter, GridData::AlignLeftCenter},
    {3, u"Estq. Mínimo", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {4, u"Estq. Máximo", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {5, u"Ponto Ressup.", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {6, u"Residual Estq.", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {7, u"Lote Econ.", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {8, u"Lote Máximo", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {9, u"Pedido Mult.", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {10, u"Prazo Ent.", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {11, u"Ciclo Fab.", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {12, u"Antecipação", GridData::AlignRightCenter, GridData::AlignRightCenter},
    {13, u"Lead-Time Equiv.", GridData::AlignCenterCenter, GridData::AlignCenterCenter},
    {15, u"Periodicidade", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {17, u"Planejador", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {18, u"Gera Ordens", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
    {19, u"Descrição", GridData::AlignLeftCenter, GridData::AlignLeftCenter},
};

}  // namespace

frmGemQXItem::frmGemQXItem()
    : StockParameterEditor({QStringLiteral("frmGemQXItem"), QStringLiteral("S"), QStringLiteral("CadItens"),
                            QStringLiteral("&Fim")})
{
    BusyPointer busy;
    cmdConsulta = CommandButton(this, u"cmdConsulta", QStringLiteral("Consulta &Itens"));
    cmdAnterior = CommandButton(this, u"cmdAnterior", QStringLiteral("A&nterior"));
    cmdProximo = CommandButton(this, u"cmdPróximo", QStringLiteral("&Próximo"));
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta->setAccessibleName(QStringLiteral("Resultado da consulta"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdConsulta, cmdLog, cmdCopia})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ItemRow(this, txtCodigoItem, lblDescricao, lblDescProcedencia, lblDescUnidMedida));
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblComentario);
    resize(1000, 700);

    // The tab order follows the editing path, not the layout: from the item code through the
    // parameters to change, clear and close, and only then to the copy, list, log and neighbour
    // buttons, although most of these stand to the left.
    QList<QWidget*> order{txtCodigoItem};
    order << fields->tabOrder();
    order << QList<QWidget*>{cmdAlterar, cmdLimpar, cmdFim, cmdCopia, cmdConsulta, cmdLog, cmdAnterior, cmdProximo, grdconsulta};
    SetTabChain(order);

    OnFocusHint(txtCodigoItem, QStringLiteral("Informe o Código do Item. F2 - Consulta Itens"));
    // A code being typed is not the record on screen: it is changed after its Enter.
    OnGotFocus(txtCodigoItem, [this] { setChangeButtons(false); });
    OnEnter(txtCodigoItem, [this] { checkItem(); });
    OnFocusHint(grdconsulta, kListGridHint);
    OnPlainHint(cmdAnterior, kPreviousHint);
    OnPlainHint(cmdProximo, kNextHint);
    connect(cmdConsulta, &QPushButton::clicked, this, &frmGemQXItem::fillGrid);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navigate(false); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXItem::titleClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { rowDoubleClicked(row); });
    PreviewKeys(this, [this](QWidget*, QKeyEvent* k) { return previewKey(k); });

    setSessionCaption(QStringLiteral("Parâmetros de Estoque"), CaptionCompany::ShortName);
    // Taken before any read, since checkItem(), navigate() and fillGrid() all select by this unit.
    // The change buttons start off because no record has been confirmed yet.
    unit_ = GetSystemUnit();
    setChangeButtons(false);
}

// The buttons are switched off here as well as in the got-focus handler: setFocus() on a box that
// already has the focus raises no focus event, so the handler alone would miss that case.
void frmGemQXItem::focusItemCode()
{
    txtCodigoItem->setFocus();
    setChangeButtons(false);
}

bool frmGemQXItem::previewKey(QKeyEvent* key)
{
    QWidget* focused = focusWidget();
    return HandleChooserKeys(focused, key, {.menuItem = kMenuItem, .grids = {grdconsulta},
                                            .chooseOther = [this](QWidget* box) { return chooseCode(box); }});
}

// A blank code, an unregistered code and a failed read all return false. The first two put the
// focus back in the code box, and only the unregistered one clears the parameter fields.
bool frmGemQXItem::checkItem()
{
    if (txtCodigoItem->text().trimmed().isEmpty()) {
        MsgBox(kItemCodeBlank, Mb::Exclamation);
        txtCodigoItem->setFocus();
        return false;
    }
    // The code goes to the statements padded; the box keeps it without its padding.
    const QString item = ItemKey(txtCodigoItem->text());
    SetSettledText(txtCodigoItem, item);
    std::optional<StockParameterRecord> record;
    try {
        record = ReadFirstStockRecord(SessionDatabase(), StockRecordSelect(CompanyCode, unit_, item));
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    if (!record) {
        MsgBox(kItemCodeNotRegistered, Mb::Exclamation);
        fields->clear();
        txtCodigoItem->setFocus();
        return false;
    }
    // In a replay from validateInput() the read only proves that the item is registered. Showing
    // the record then would put the stored values over the ones just typed, before they could be
    // checked and saved.
    if (!validating())
        showRecord(*record);
    setChangeButtons(true);
    if (!validating())
        fields->txtEstoqueMinimo->setFocus();
    return true;
}

// Serves both checkItem() and navigate(), so it leaves the change buttons alone: whether the shown
// record may be changed is up to the caller.
void frmGemQXItem::showRecord(const StockParameterRecord& record)
{
    BusyPointer busy;
    SetSettledText(txtCodigoItem, record.item);
    lblDescricao->setText(record.description);
    lblDescProcedencia->setText(record.procedencia);
    lblDescUnidMedida->setText(record.unitOfMeasure);
    fields->showRecord(record);
}

bool frmGemQXItem::validateInput()
{
    // The && stops at a failed item, so the field checks and their messages do not follow the
    // item's own message.
    const bool itemPassed = replay([&] { return checkItem(); });
    return itemPassed && fields->validate();
}

// Whatever was written, another change needs a fresh Enter in the code box, which reads the record
// back from the database.
void frmGemQXItem::afterSave(std::optional<StockWrite>)
{
    focusItemCode();
}

void frmGemQXItem::navigate(bool previous)
{
    {
        // The block ends the busy pointer before the focus moves to the code box.
        BusyPointer busy;
        const QString start = ItemKey(txtCodigoItem->text());
        try {
            // The start is whatever the box holds, confirmed or not. Example: "next" on the last
            // item finds nothing, so the second select starts from a code of blanks and moves
            // forward; "previous" on the first item starts again from a code of Zs and moves back.
            std::optional<StockParameterRecord> record =
                ReadFirstStockRecord(SessionDatabase(), StockNeighbourSelect(CompanyCode, unit_, start, previous));
            // Past either end the search starts again from the other one.
            if (!record)
                record = ReadFirstStockRecord(
                    SessionDatabase(),
                    StockNeighbourSelect(CompanyCode, unit_,
                                         previous ? QString(kItemCodeWidth, u'Z') : QString(kItemCodeWidth, u' '),
                                         previous));
            // Still nothing after the second search means that neither start led to a record, and
            // the parameter fields are emptied.
            if (record)
                showRecord(*record);
            else
                fields->clear();
        } catch (const AppError& e) {
            EndAfterError(e);
        }
    }
    // The fetched item is changed once it has been confirmed with Enter.
    focusItemCode();
}

// Clears the key, its labels and the parameter fields; a list already filled stays, so another row
// can still be chosen from it.
void frmGemQXItem::limpar()
{
    {
        BusyPointer busy;
        setChangeButtons(false);
        fields->clear();
        txtCodigoItem->clear();
        lblDescricao->clear();
        lblDescProcedencia->clear();
        lblDescUnidMedida->clear();
    }
    focusItemCode();
}

// Rebuilds the list in three passes: the titles in row 0, the rows as the database delivers them,
// then the planners' names over the finished rows. The grid is hidden and disabled meanwhile and
// comes back only if it has a row below the titles.
void frmGemQXItem::fillGrid()
{
    BusyPointer busy;
    FlexGrid* g = grdconsulta;
    g->setEnabled(false);
    g->setVisible(false);
    g->setFixedRows(0);
    g->setFixedCols(0);
    g->setRows(1);
    g->setCols(kStockListColumns);
    g->clear();
    ClearFormGridColWidths(1, this, kStockListColumns);
    for (const ListColumn& c : kListColumns) {
        const QString title = QString::fromUtf16(c.title);
        FitFormGridCell(1, this, 0, c.column, c.titleAlignment, title);
        g->setTextMatrix(0, c.column, title);
    }
    // A full grid keeps the rows read so far, and they get their planners' names.
    bool full = false;
    const auto fill = [&] {
        GridData& data = g->editData();
        GridFitter fitter(1, this);
        {
            // Widths that fit any value of these columns, whatever a row holds: measured
            // once, not per row.
            const int leadTimeWidth = fitter.widthOf(u" W ");
            const int periodicityWidth = fitter.widthOf(u"Quadrimestral");
            const int ordersWidth = fitter.widthOf(u" APLICAÇÃO ");
            const bool any = ReadStockList(SessionDatabase(), CompanyCode, unit_, [&](const StockListCells& cells) {
                // A full grid ends the reading here, so that the rows read so far still
                // get their planners' names below.
                int row = 0;
                if (ReadUntilGridFull([&] { row = data.addRow(); })) {
                    full = true;
                    return false;
                }
                // Every column is stored, the hidden ones too, because sorting and the double
                // click read them later.
                for (int c = 0; c < kStockListColumns; ++c)
                    data.setTextMatrix(row, c, cells.cell(c));
                fitter.fitWidth(row, 13, GridData::AlignCenterCenter, leadTimeWidth);
                fitter.fitWidth(row, 15, GridData::AlignLeftCenter, periodicityWidth);
                fitter.fitWidth(row, 18, GridData::AlignLeftCenter, ordersWidth);
                // The planner name is left out here: its text is set only in the pass below, which
                // also measures it.
                for (const ListColumn& c : kListColumns)
                    if (c.column != kPlannerNameColumn)
                        fitter.fit(row, c.column, c.cellAlignment, cells.cell(c.column));
                return true;
            });
            // With nothing read, one empty row is added so that the rows() test at the end still
            // shows the grid. Its blank code in column 0 makes rowDoubleClicked() ignore it.
            if (!any)
                g->addRow();
        }
        // The planners' names once the list is read, each looked up once instead of
        // once a row.
        // Each name measured once; a row's code is compared in place with the last one
        // met, since a list in item order holds long runs of one planner.
        struct PlannerName {
            QString name;
            int width = 0;
        };
        QHash<QString, PlannerName> plannerNames;
        QString lastPlanner;
        const PlannerName* last = nullptr;
        for (int row = 1; row < data.rows(); ++row) {
            const QStringView planner = data.text(row, kPlannerColumn);
            // The null test matters for the first row: lastPlanner starts empty, so a blank
            // planner there would otherwise pass for one already looked up. Example: the codes 07,
            // 07, 12, 07 cause two lookups; the second row equals the last code, and the fourth
            // finds 07 in the hash.
            if (!last || planner != lastPlanner) {
                lastPlanner = planner.toString();
                auto name = plannerNames.constFind(lastPlanner);
                if (name == plannerNames.constEnd()) {
                    const QString shown = GetPlannerInfo(lastPlanner, QStringLiteral("N"));
                    name = plannerNames.insert(lastPlanner, {shown, fitter.widthOf(shown)});
                }
                // Taken again at each change of planner, because an insertion can move the entries
                // of a QHash. No insertion happens while the pointer is being reused.
                last = &*name;
            }
            data.setTextMatrix(row, kPlannerNameColumn, last->name);
            fitter.fitWidth(row, kPlannerNameColumn, GridData::AlignLeftCenter, last->width);
        }
    };
    // After an unexpected error the grid still shows as the fill left it.
    FillQueryRows(fill, {}, kGridFullPartial);
    if (full)
        MsgBox(kGridFullPartial, Mb::OkOnly);
    if (g->rows() > 1) {
        // titleClicked() and rowDoubleClicked() take one fixed row as the sign of a filled list,
        // so it is set only once row 1 exists.
        g->setFixedRows(1);
        g->setFixedCols(1);
        g->setRow(1);
        g->setCol(1);
        g->setEnabled(true);
        g->setVisible(true);
    }
}

void frmGemQXItem::titleClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    // Text columns sort on themselves. The ten quantities in columns 3 to 12 sort as numbers on
    // the hidden columns 20 to 29: "Estq. Mínimo" in 3 goes by 20, "Antecipação" in 12 by 29. The
    // hidden ones must therefore keep the order of the shown ones. All titles share the one
    // sortToggle_.
    if ((col >= 0 && col <= 2) || (col >= 13 && col <= 19))
        SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
    else if (col >= 3 && col <= 12)
        SortListGrid(grdconsulta, col + 17, TitleSort::Number, sortToggle_);
}

// The cells hold what was read when the list was filled. The closing checkItem() replaces them
// with the stored record or, if the item is no longer registered, clears the fields with a
// message.
void frmGemQXItem::rowDoubleClicked(int row)
{
    FlexGrid* g = grdconsulta;
    if (row < 1 || g->fixedRows() != 1 || g->textMatrix(row, 0).isEmpty())
        return;
    const auto cell = [&](int col) { return g->textMatrix(row, col); };
    SetSettledText(txtCodigoItem, cell(0));
    lblDescricao->setText(cell(19));
    lblDescProcedencia->setText(cell(1));
    lblDescUnidMedida->setText(cell(2));
    // The order must match columns 3 to 12, since box i takes cell 3 + i: the first gets the
    // minimum stock from column 3, the tenth the anticipation from column 12.
    QLineEdit* boxes[] = {fields->txtEstoqueMinimo, fields->txtEstoqueMaximo, fields->txtPontoRessup,
                          fields->txtResEstoque,    fields->txtLoteMinimo,    fields->txtLoteMaximo,
                          fields->txtPedMultiplo,   fields->txtPrazoEntrega,  fields->txtCicloFab,
                          fields->txtAntecipa};
    for (int i = 0; i < 10; ++i)
        boxes[i]->setText(cell(3 + i));
    // Codes are read here, not names: the periodicity comes from hidden column 14 and the planner
    // from 16, not from their shown neighbours 15 and 17. Any order value other than E selects the
    // first option.
    fields->chkLeadTime->setChecked(cell(13) == u"S");
    fields->optGeraOrdens[cell(18) == u"E" ? 1 : 0]->setChecked(true);
    fields->txtPeriodicidade->setCurrentIndex(PeriodicityIndex(cell(14)));
    fields->txtPlanejador->setText(cell(16));
    // As if Enter had been pressed in the item code: the record is read again.
    checkItem();
}
