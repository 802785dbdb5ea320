/*
 * Queries purchase-order instalments that are late by a chosen range of days, and lists, sorts,
 * prints and exports them or opens one in detail. consultar() runs the cycle: validateInput()
 * checks the boxes and stores the accepted filters in queried_, fillGrid() reads with them, and
 * layOutGrid() makes the result usable. The detail choice is likewise stored in detailedQuery_ at
 * each fill. Layout and report go by these stored values and not by the boxes, which the user may
 * have changed since.
 */
#include "purchasing/ui/frmCeiQXOca.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ui/LateInstalmentDetailLink.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Creates the widgets first, then connects keys, hints and buttons to the methods below.
frmCeiQXOca::frmCeiQXOca() : Screen(QStringLiteral("frmCeiQXOca"))
{
    BusyPointer busy;
    setUpLayout();
    setEscapeCloses(false);

    // The order has to follow the box index enumeration, because kFields[i] supplies the hint and
    // start text of boxes[i]. limpar() repeats the same list.
    QLineEdit* const boxes[BoxCount] = {
        txtTipoOCInicial,    txtTipoOCFinal,    txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaInicial,
        txtCodigoEmpresaFinal, txtAplicacaoInicial, txtAplicacaoFinal, txtCompradorInicial, txtCompradorFinal,
        txtProdutoInicial,   txtProdutoFinal,   txtDiasLimiteMin,      txtDiasLimiteMax};
    for (int i = 0; i < BoxCount; ++i) {
        // The supplier boxes show their hint only while a query may start.
        if (i >= TipoEmpresaInicial && i <= CodigoEmpresaFinal)
            boxes[i]->installEventFilter(this);
        else
            OnFocusHint(boxes[i], QString::fromUtf8(kFields[i].hint));
    }
    // The days boxes got their hint in the loop above; the filter is added to tidy their number
    // when the focus leaves.
    txtDiasLimiteMin->installEventFilter(this);
    txtDiasLimiteMax->installEventFilter(this);

    // Enter walks the boxes in order; the days boxes check first.
    for (int i = 0; i < DiasLimiteMin; ++i)
        OnEnter(boxes[i], [next = boxes[i + 1]] { next->setFocus(); });
    // Here Enter runs the check, and the check moves the focus on if the number is accepted.
    OnEnter(txtDiasLimiteMin, [this] { checkDaysMin(); });
    OnEnter(txtDiasLimiteMax, [this] { checkDaysMax(); });
    OnEnter(chkDetalhe, [this] { detailToggled(); });
    // Qt sends clicked for a user's action but not for setChecked, so limpar() can untick the box
    // without starting a query.
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { detailToggled(); });

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Back from the detail: the list is read again once "&Consultar" gets the focus.
    OnGotFocus(cmdConsultar, [this] {
        // The same label carries the instalment number to the detail and the word "Voltar" back.
        // It is cleared before the query so that the next focus does not run it again, and the
        // zero timer lets the focus change finish first.
        if (QChaveRel->text() == u"Voltar") {
            QChaveRel->clear();
            QTimer::singleShot(0, this, [this] { consultar(); });
        }
    });
    // Row 0 holds the titles, so a click there sorts and a click on a data row does nothing here.
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0)
            sortOn(col);
    });
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { openDetail(row); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Consulta OCs em Atraso"), CaptionCompany::First15OfName);
    // The unit is read once here and then used by the query and the code choosers for as long as
    // the screen is open.
    unit_ = GetSystemUnit();
}

// Shows and clears the hints of the supplier boxes and tidies the days boxes. It only observes:
// each event still goes on to the base class.
bool frmCeiQXOca::eventFilter(QObject* watched, QEvent* e)
{
    QLineEdit* const supplier[] = {txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaInicial,
                                   txtCodigoEmpresaFinal};
    // Box i takes its hint from entry TipoEmpresaInicial + i, so the array has to keep the order
    // of the enumeration. With the query button off, the hint is blank.
    for (int i = 0; i < 4; ++i) {
        if (watched != supplier[i])
            continue;
        if (e->type() == QEvent::FocusIn) {
            FieldGotFocus(supplier[i],
                          cmdConsultar->isEnabled() ? QString::fromUtf8(kFields[TipoEmpresaInicial + i].hint) : QString());
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(supplier[i]);
        }
    }
    // Leaving a days box keeps the absolute value of its integer part.
    if ((watched == txtDiasLimiteMin || watched == txtDiasLimiteMax) && e->type() == QEvent::FocusOut &&
        !FocusFollowsWindow(e)) {
        auto* box = static_cast<QLineEdit*>(watched);
        const QString settled = DaysTextOnLeaving(box->text());
        // The text is set only if it differs, since setText moves the cursor and drops the undo
        // history even for an equal text.
        if (settled != box->text())
            box->setText(settled);
    }
    return Screen::eventFilter(watched, e);
}

// Passes choose() as the handler for controls other than the grid, which is listed separately.
bool frmCeiQXOca::previewKey(QWidget* control, QKeyEvent* k)
{
    // F2 only: this screen offers no help on F1.
    const auto other = [this](QWidget* c) { return choose(c); };
    return HandleChooserKeys(control, k, {.grids = {grdconsulta}, .chooseOther = other, .takeF1 = false});
}

// Opens the list that belongs to the box, the same one for both ends of a range. It returns false
// for a control without a list, such as the supplier type and days boxes, so the caller knows that
// nothing was opened.
bool frmCeiQXOca::choose(QWidget* control)
{
    if (control == txtTipoOCInicial || control == txtTipoOCFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Tipo de Ordem de Compra"),
                        LateOrderTypeChooserSql(CompanyCode, unit_));
    } else if (control == txtCodigoEmpresaInicial || control == txtCodigoEmpresaFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Fornecedor"), LateSupplierChooserSql(CompanyCode, unit_));
    } else if (control == txtAplicacaoInicial || control == txtAplicacaoFinal) {
        OpenCodeChooser(QStringLiteral("Selecione uma Aplicação"), LateApplicationChooserSql(CompanyCode, unit_));
    } else if (control == txtCompradorInicial || control == txtCompradorFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Comprador"), LateBuyerChooserSql(CompanyCode, unit_));
    } else if (control == txtProdutoInicial || control == txtProdutoFinal) {
        ItemLookupPresets presets;
        presets.comOC = true;
        OpenItemLookup(presets);
        // The focus goes back to the box the lookup was opened from, provided it is enabled.
        if (control->isEnabled())
            control->setFocus();
    } else {
        return false;
    }
    return true;
}

// Accepts a lower limit of zero or more. On refusal it shows the message, puts the focus back in
// the box and sets minFailed_, which each run first clears.
bool frmCeiQXOca::checkDaysMin()
{
    minFailed_ = false;
    const std::optional<qint64> days = DaysIntegerPart(txtDiasLimiteMin->text());
    if (!days || *days < 0) {
        MsgBox(kInvalidDays, Mb::Exclamation);
        txtDiasLimiteMin->setFocus();
        minFailed_ = true;
        return false;
    }
    // The focus moves on only when the user left the box with Enter; during a validation it stays
    // where it is.
    if (!validating())
        txtDiasLimiteMax->setFocus();
    return true;
}

// Accepts an upper limit from 0 to 999999 that is not below the lower one. The lower box has no
// ceiling of its own, but this comparison keeps it within 999999 as well.
bool frmCeiQXOca::checkDaysMax()
{
    maxFailed_ = false;
    // Taken before checkDaysMin() is replayed, so the focus decision at the end depends on how
    // this check itself was called.
    const bool wasValidating = validating();
    const std::optional<qint64> days = DaysIntegerPart(txtDiasLimiteMax->text());
    if (!days || *days < 0 || *days > 999999) {
        MsgBox(kInvalidDays, Mb::Exclamation);
        txtDiasLimiteMax->setFocus();
        maxFailed_ = true;
        return false;
    }
    // The lower limit is checked again because it may have changed since; without a valid number
    // there, the dereference in the comparison below would have no value to read.
    if (!replay([this] { return checkDaysMin(); }))
        return false;
    // Equal limits pass: 5 to 5 asks for exactly five days, while 10 to 5 is refused with the
    // focus on the upper box.
    if (*days < *DaysIntegerPart(txtDiasLimiteMin->text())) {
        MsgBox(kDaysMaxBelowMin, Mb::Exclamation);
        txtDiasLimiteMax->setFocus();
        maxFailed_ = true;
        return false;
    }
    if (!wasValidating)
        FocusFirstEnabled({cmdConsultar, cmdFim});
    return true;
}

// Cleans the boxes, checks the code ranges, then the days, and stops at the first refusal.
// queried_ is assigned only at the very end, so a refused entry leaves the filters of the last
// accepted query in place for the report.
bool frmCeiQXOca::validateInput()
{
    // The supplier codes are filled with zeros in their boxes; the other codes go to the
    // query padded with blanks, their boxes keeping what was typed.
    orderRangeBoxes().blankQuotes();
    // A supplier code typed as "123" becomes "00123", in the box too, so that text comparison
    // follows the numeric order.
    for (QLineEdit* box : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        box->setText(PadLeftZeros(box->text(), 5));
    BlankQuotesIn(txtProdutoInicial);
    BlankQuotesIn(txtProdutoFinal);

    LateInstalmentFilters f;
    // Read after the quotes are blanked and the zeros filled in, so the filters carry the cleaned
    // texts.
    const OrderQueryRanges r = orderRangeBoxes().texts();
    f.orderTypeFrom = r.orderTypeFrom;
    f.orderTypeTo = r.orderTypeTo;
    f.supplierTypeFrom = r.supplierTypeFrom;
    f.supplierCodeFrom = r.supplierCodeFrom;
    f.supplierTypeTo = r.supplierTypeTo;
    f.supplierCodeTo = r.supplierCodeTo;
    f.applicationFrom = r.applicationFrom;
    f.applicationTo = r.applicationTo;
    f.buyerFrom = r.buyerFrom;
    f.buyerTo = r.buyerTo;
    f.itemFrom = SettledText(txtProdutoInicial, kItemWidth);
    f.itemTo = SettledText(txtProdutoFinal, kItemWidth);
    // Kept in a local because rangeBox refers to it while ShowNotice looks up the box to return
    // to.
    const OrderRangeBoxes ranges = orderRangeBoxes();
    const auto rangeBox = [&ranges](OrderRangeField field) { return ranges.box(field); };
    const auto itemBox = [this](LateInstalmentField field) -> QWidget* {
        switch (field) {
        case LateInstalmentField::ItemFrom: return txtProdutoInicial;
        case LateInstalmentField::ItemTo: return txtProdutoFinal;
        }
        return nullptr;
    };
    // Two lookups are passed: one for the range fields shared with other order screens, one for
    // the item fields of this screen.
    if (!ShowNotice(CheckLateInstalmentRanges(f), rangeBox, itemBox))
        return false;
    // The lower limit goes first, and the upper check then replays it. Once both have passed, the
    // two numbers can be dereferenced without a test.
    if (!replay([this] { return checkDaysMin(); }) ||
        !replay([this] { return checkDaysMax(); }))
        return false;

    // What the query runs with, and what its report and hand-off show later.
    f.daysMin = *DaysIntegerPart(txtDiasLimiteMin->text());
    f.daysMax = *DaysIntegerPart(txtDiasLimiteMax->text());
    queried_ = f;
    return true;
}

// Bundles the box pointers afresh at each call. The list fills the structure by position, so its
// order has to match the member order of OrderRangeBoxes.
OrderRangeBoxes frmCeiQXOca::orderRangeBoxes() const
{
    return {txtTipoOCInicial,        txtTipoOCFinal,        txtTipoEmpresaInicial, txtTipoEmpresaFinal,
            txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, txtAplicacaoInicial,   txtAplicacaoFinal,
            txtCompradorInicial,     txtCompradorFinal};
}

// Rebuilds titles and rows for the filters in queried_. Columns the short form hides are still
// written, since sorting, printing and the detail read them from the grid, but they are not
// measured.
void frmCeiQXOca::fillGrid()
{
    // Grid titles; the blank ones sit over a code whose description column carries the
    // heading.
    static const char* const kTitles[17] = {"",  "",           "Fornecedor", "",         "OC",         "Aplicação",
                                            "",  "Código do Item", "U/M",    "Parc.",    "Contratual", "Prevista",
                                            "Atraso(dd)", "Qtd. Encomendada", "Qtd. Aceita", "", "Comprador"};
    const bool detailed = chkDetalhe->isChecked();
    // Remembers the form this fill was made with. layOutGrid(), printRow() and imprimir() read the
    // stored value, so ticking the box later cannot mix the two forms.
    detailedQuery_ = detailed;
    // Lateness is counted from the database server's date, not from the workstation's clock.
    const QString today = FormatDate(GetServerNow(), QStringLiteral("YYYYMMDD"));
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(LateCol::Count);
    ClearFormGridColWidths(1, this, LateCol::Count);
    std::unique_ptr<GridFitter> fitter = std::make_unique<GridFitter>(1, this);
    for (int c = 0; c < 17; ++c) {
        const QString title = QString::fromUtf8(kTitles[c]);
        grid->setTextMatrix(0, c, title);
        const int align = c >= 12 && c <= 14 ? FlexGrid::AlignRightTop
                          : (c >= 9 && c <= 11) ? FlexGrid::AlignCenterCenter
                                                : FlexGrid::AlignLeftCenter;
        if ((c <= 3 || c == 5) && !detailed)
            continue;
        // In the short form the contractual date's title is measured as an empty text;
        // layOutGrid() later sets that column to zero width.
        if (c == 10) {
            fitter->fit(0, c, align, detailed ? title : QString());
            continue;
        }
        fitter->fit(0, c, align, title);
    }
    fitter->finish();
    // The title fitter is finished and dropped here. The row callback dereferences the pointer
    // only once FillGridRows has taken charge of it.
    fitter.reset();

    // The connection lives in own_, so it outlasts this fill and can serve the next query.
    DbConnection& own = KeptOwnConnection(own_);
    GridData& data = grid->editData();
    const QString dateMask = QStringLiteral("99/99/9999");
    // One row and one set of cells kept from row to row: no allocation per cell.
    QString cells[LateCol::Count];
    // Writes one instalment to the grid and measures its shown cells. LateInstalmentCells has to
    // set every cell, because the array still holds the previous row's texts.
    const auto show = [&](int row, const LateInstalmentRow& typed) {
        using namespace LateCol;
        GridFitter& fit = *fitter;
        LateInstalmentCells(typed, cells);
        for (int c = 0; c < Count; ++c)
            data.setTextMatrix(row, c, cells[c]);
        for (int c = 0; c <= Instalment; ++c) {
            if ((c <= SupplierName || c == Application) && !detailed)
                continue;
            // These columns are measured without trailing blanks; the remaining codes are measured
            // as they come.
            const bool trimmed = c == SupplierName || c == Application || c == Item || c == Description ||
                                 c == UnitOfMeasure;
            fit.fit(row, c, c == Instalment ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter,
                    trimmed ? WithoutTrailingBlanksView(cells[c]) : QStringView(cells[c]));
        }
        if (detailed)
            fit.fit(row, Contractual, FlexGrid::AlignCenterCenter, dateMask);
        // Dates are measured by their mask, which is as wide as a full date even where a cell is
        // blank.
        fit.fit(row, Expected, FlexGrid::AlignCenterCenter, dateMask);
        for (int c = DaysLate; c <= Accepted; ++c)
            fit.fit(row, c, FlexGrid::AlignRightCenter, cells[c]);
        for (int c = Buyer; c <= BuyerName; ++c)
            fit.fit(row, c, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(cells[c]));
    };
    const bool rows = FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
        return ReadLateInstalments(own, DbDialect, CompanyCode, unit_, today, queried_,
                                   [&](const LateInstalmentRow& typed) { show(nextRow(), typed); });
    });
    // Printing and exporting become available only when the query brought rows.
    if (rows) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
}

// Runs after a fill that brought rows: it makes row 1 current and so needs one to exist.
void frmCeiQXOca::layOutGrid()
{
    FlexGrid* grid = grdconsulta;
    // Hides supplier type, code and name, application and contractual date by giving them no
    // width. Their cells stay filled, so openDetail() can still read the supplier.
    if (!detailedQuery_)
        for (int c : {0, 1, 2, 5, 10})
            grid->setColWidth(c, 0);
    grid->setFixedRows(1);
    grid->setRow(1);
    // Columns 0 to 9, up to the instalment, stay in view while the rest scrolls; the current cell
    // starts at the expected date.
    grid->setFixedCols(10);
    grid->setCol(11);
    int shown = 0;
    for (int c = 0; c <= 16; ++c)
        shown += grid->colWidth(c);
    // Spare width goes to the buyer's name. With 10000 twips of room and 9000 in use, column 16
    // grows by 1000; if the columns already fill the room, nothing changes.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    if (shown < room)
        grid->setColWidth(16, grid->colWidth(16) + room - shown);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

// Runs one query from check to display. It is started by the button, by the detail box and on the
// return from the detail.
void frmCeiQXOca::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    // A refused entry gives the buttons back and leaves the grid as it was.
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    DisableQueryButtons(this, QStringLiteral("N"));
    {
        // The inner block ends the busy pointer before the buttons are enabled again.
        BusyPointer busy;
        // The grid is hidden while it is rebuilt, so half-filled rows are not seen or clicked.
        grdconsulta->setEnabled(false);
        grdconsulta->setVisible(false);
        // When the fill reports false the layout step is skipped, since it would select a row that
        // may not exist.
        if (!RunGridFill([this] { fillGrid(); }, cmdImprimir, cmdGeraArq))
            return;
        layOutGrid();
    }
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
}

// The detail choice decides which columns are measured and hidden, so a result on display has to
// be queried again to follow it.
void frmCeiQXOca::detailToggled()
{
    RequeryOrFocus(this, cmdImprimir, [this] { consultar(); }, nullptr);
}

// Sorts the list by the clicked title. Key columns beyond the shown ones are ignored, and
// sortFlag_ carries the sort state from one click to the next.
void frmCeiQXOca::sortOn(int col)
{
    if (col < 0 || col >= LateCol::Shown)
        return;
    // The two dates, the days late and the two quantities sort by number on the key column that
    // KeyOf gives; the other columns sort as text on themselves.
    const bool numeric = col >= LateCol::Contractual && col <= LateCol::Accepted;
    SortListGrid(grdconsulta, numeric ? LateCol::KeyOf(col) : col, numeric ? TitleSort::Number : TitleSort::Text,
                 sortFlag_);
}

// Opens the detail of the chosen row. It does nothing for the title row, a row without a supplier
// code, or when no detail screen is registered.
void frmCeiQXOca::openDetail(int row)
{
    if (row < 1 || row >= grdconsulta->rows())
        return;
    if (grdconsulta->textMatrix(row, LateCol::SupplierCode).trimmed().isEmpty())
        return;
    if (!IsLateInstalmentDetailRegistered())
        return;
    const FlexGrid& g = *grdconsulta;
    // The row's key goes into the hand-off labels first, and the structure is then filled from
    // those labels, so both carry the same values.
    MChaveRel->setText(g.textMatrix(row, LateCol::SupplierType));
    NChaveRel->setText(g.textMatrix(row, LateCol::SupplierCode));
    OChaveRel->setText(g.textMatrix(row, LateCol::OrderType));
    PChaveRel->setText(g.textMatrix(row, LateCol::Order));
    QChaveRel->setText(g.textMatrix(row, LateCol::Instalment));
    SChaveRel->setText(g.textMatrix(row, LateCol::Item));
    TChaveRel->setText(g.textMatrix(row, LateCol::Line));
    LateInstalmentHandOff h;
    h.caller = this;
    h.MChaveRel = MChaveRel->text();
    h.NChaveRel = NChaveRel->text();
    h.OChaveRel = OChaveRel->text();
    h.PChaveRel = PChaveRel->text();
    h.QChaveRel = QChaveRel->text();
    h.SChaveRel = SChaveRel->text();
    h.TChaveRel = TChaveRel->text();
    // The limits are those the list was queried with, so the detail agrees with the list even if
    // the boxes were edited afterwards.
    h.daysMin = queried_.daysMin;
    h.daysMax = queried_.daysMax;
    Screen* child = MakeLateInstalmentDetail(h);
    if (!child)
        return;
    ShowHandOffChild(this, child, QChaveRel, cmdFim);
}

void frmCeiQXOca::geraArq() { OpenGridExport(this, 3); }

// Hides the grid and restores the start values. queried_ is not reset; the next accepted query
// replaces it.
void frmCeiQXOca::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    QLineEdit* const boxes[BoxCount] = {
        txtTipoOCInicial,    txtTipoOCFinal,    txtTipoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaInicial,
        txtCodigoEmpresaFinal, txtAplicacaoInicial, txtAplicacaoFinal, txtCompradorInicial, txtCompradorFinal,
        txtProdutoInicial,   txtProdutoFinal,   txtDiasLimiteMin,      txtDiasLimiteMax};
    // Relies on the array following the order of kFields, as in the constructor.
    for (int i = 0; i < BoxCount; ++i)
        boxes[i]->setText(QString::fromUtf8(kFields[i].start));
    replay([&] { chkDetalhe->setChecked(false); });
    cmdConsultar->setEnabled(true);
    txtTipoOCInicial->setFocus();
}

// Prints one instalment on two lines: order, dates and quantities first, then the item's
// description and the buyer. Positions have to match the column titles set in imprimir(), which
// exist in the same two forms.
int frmCeiQXOca::printRow(ReportPage& page, const GridData& d, int row) const
{
    const auto cell = [&](int c) { return d.textMatrix(row, c); };
    const auto number = [&](int c, int width) { return RightAlign(cell(c), width); };
    // The form follows the query that filled the grid, not the present state of the detail box.
    if (detailedQuery_) {
        page.printAt(1, cell(0));
        page.printAt(2, cell(1));
        page.printAt(8, cell(2));
        page.printAt(29, cell(3));
        page.printAt(31, cell(4));
        page.printAt(42, cell(5));
        page.printAt(58, cell(6));
        page.printAt(75, cell(8));
        page.printAt(80, cell(9));
        page.printAt(92, cell(10));
        page.printAt(103, cell(11));
        page.printAt(114, number(12, 10));
        page.printAt(125, number(13, 15));
        // Fifteen characters from 141 end at 155, the same place where the title "QTD. ACEITA"
        // ends, 11 characters from 145.
        page.printAt(141, number(14, 15));
        page.endLine();
        page.printAt(42, cell(7));
        page.printAt(98, cell(15));
        page.printAt(101, cell(16));
    } else {
        // Without supplier, application and contractual date, the codes move to the left; the
        // expected date and the numbers keep their positions.
        page.printAt(1, cell(3));
        page.printAt(3, cell(4));
        page.printAt(14, cell(6));
        page.printAt(31, cell(8));
        page.printAt(36, cell(9));
        page.printAt(103, cell(11));
        page.printAt(114, number(12, 10));
        page.printAt(125, number(13, 15));
        page.printAt(141, number(14, 15));
        page.endLine();
        page.printAt(14, cell(7));
        page.printAt(70, cell(15));
        page.printAt(73, cell(16));
    }
    page.endLine();
    // Has to equal recordLines in imprimir(), which tells the frame how much room a row needs.
    return 2;
}

// Prints the grid in its current order, under a heading built from queried_, so the filters on
// paper are those that produced the rows.
void frmCeiQXOca::imprimir()
{
    const LateInstalmentFilters& f = queried_;
    const QString count = QStringLiteral("###,##0");
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("ORDENS DE COMPRA EM ATRASO ENTRE ") + FormatNumber(Decimal(f.daysMin), count) +
                   QStringLiteral(" DIAS E ") + FormatNumber(Decimal(f.daysMax), count) + QStringLiteral(" DIAS");
    // Each entry pairs a print position with its text, and each inner list makes one heading line.
    layout.filterLines = {
        {{1, QStringLiteral("TIPO DE ORDEM DE COMPRA DE: ") + f.orderTypeFrom + QStringLiteral(" ATÉ ") + f.orderTypeTo},
         {42, QStringLiteral("FORNECEDOR DE: ") + f.supplierTypeFrom + u'-' + f.supplierCodeFrom +
                  QStringLiteral(" ATÉ ") + f.supplierTypeTo + u'-' + f.supplierCodeTo},
         {82, QStringLiteral("APLICAÇÃO DE: ") + f.applicationFrom + QStringLiteral("  ATÉ ") + f.applicationTo}},
        {{42, QStringLiteral("COMPRADOR  DE: ") + f.buyerFrom + QStringLiteral("      ATÉ ") + f.buyerTo},
         {82, QStringLiteral("CÓDIGO DE ITEM DE: ") + f.itemFrom + QStringLiteral(" ATÉ ") + f.itemTo}},
    };
    // The titles take two lines, as the rows do, and each stands over the value printRow() puts at
    // that position.
    if (detailedQuery_)
        layout.columnTitles = {TitleLine({{1, "FORNECEDOR"},
                                          {29, "OC"},
                                          {42, "APLICAÇÃO"},
                                          {58, "CÓDIGO DO ITEM"},
                                          {75, "U/M"},
                                          {80, "PARC."},
                                          {92, "CONTRATUAL"},
                                          {103, "PREVISTA"},
                                          {114, "ATRASO(DD)"},
                                          {125, "QTD.ENCOMENDADA"},
                                          {145, "QTD. ACEITA"}}),
                               TitleLine({{42, "DESCRIÇÃO DO ITEM"}, {98, "COMPRADOR"}})};
    else
        layout.columnTitles = {TitleLine({{1, "OC"},
                                          {14, "CÓDIGO DO ITEM"},
                                          {31, "U/M"},
                                          {36, "PARC."},
                                          {103, "PREVISTA"},
                                          {114, "ATRASO(DD)"},
                                          {125, "QTD.ENCOMENDADA"},
                                          {145, "QTD. ACEITA"}}),
                               TitleLine({{14, "DESCRIÇÃO DO ITEM"}, {70, "COMPRADOR"}})};
    layout.headerLines = 11;
    layout.recordLines = 2;
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& d, int row) { return printRow(page, d, row); });
}
