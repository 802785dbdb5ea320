/*
 * Runs the screen that keeps the catalogue of system functions: a code is typed, chosen or taken
 * from the list, checkKey reads its row, and the edit buttons then write to the session database.
 * keyFailed_ and keyFound_ carry the outcome of that check, which save repeats through
 * validateInput just before it writes. After a write, a deletion or a move to a neighbour,
 * focusKey brings work back to the code field, whose focus handler disables the edit buttons and
 * reads the list again for the next round.
 */
#include "admin/ui/frmTabQXFun.h"

#include "admin/FunctionCatalog.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "common/ui/TypedTexts.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCodeHint = QStringLiteral("Código de Função do Sistema. F2 - Consulta Funções");
}  // namespace

frmTabQXFun::frmTabQXFun() : Screen(QStringLiteral("frmTabQXFun"))
{
    // Has to come first: it creates the widgets that the hints, filters and connections below are
    // attached to.
    setUpLayout();
    setEscapeCloses(false);

    OnGotFocus(txtCodigo, [this] { keyGotFocus(); });
    OnFocusHint(txtDescricao, QStringLiteral("Descrição do menu"));
    OnFocusHint(txtNome, QStringLiteral("Nome interno da função"));
    OnFocusHint(txtModulo, QStringLiteral("Módulo da função"));
    // Installed after the hints, so a field's text is cleared before its focus colour goes.
    for (QLineEdit* box : {txtCodigo, txtDescricao, txtNome, txtModulo})
        box->installEventFilter(this);
    OnEnter(txtCodigo, [this] { checkKey(); });
    OnEnter(txtDescricao, [this] { txtNome->setFocus(); });
    OnEnter(txtNome, [this] { txtModulo->setFocus(); });
    OnEnter(txtModulo, [this] { FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim}); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmTabQXFun::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmTabQXFun::gridDoubleClicked);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { save(Write::Include); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { save(Write::Alter); });
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabQXFun::remove);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabQXFun::clearScreen);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navigate(false); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Códigos de Funções do Sistema"), CaptionCompany::First15OfName);
    DisableEditButtons(this);
}

// Leaving the code field goes to its own routine. The other three boxes have their quotes turned
// into spaces, except when FocusFollowsWindow tells that the focus went with the window. The event
// is passed on to the base class in both cases.
bool frmTabQXFun::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (watched == txtCodigo)
            FieldLostFocus(txtCodigo);
        else if (auto* box = qobject_cast<QLineEdit*>(watched); box && !FocusFollowsWindow(e))
            box->setText(QuotesToSpaces(box->text()));
    }
    return Screen::eventFilter(watched, e);
}

bool frmTabQXFun::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtCodigo},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione um Código"), FunctionChooserSql()); }}}});
}

// Each return to the code starts a new round: the edit buttons go off until checkKey passes again,
// and the list is read afresh, so it shows what was just written or deleted.
void frmTabQXFun::keyGotFocus()
{
    DisableEditButtons(this);
    fillGrid();
    MarkKeyLabel(lblCodigo, false);
    FieldGotFocus(txtCodigo, kCodeHint);
}

void frmTabQXFun::focusKey()
{
    // Setting the focus on a box that already has it raises no focus event, so the handler is
    // called directly; without that the list and the buttons would stay as they were.
    if (txtCodigo->hasFocus())
        keyGotFocus();
    else
        txtCodigo->setFocus();
}

// Looks the code up and leaves the outcome in two flags. keyFailed_ means the check could not be
// made (blank code or database error); keyFound_ tells whether a row exists. A code that is not
// catalogued still passes and returns true, as it is the one that can be included.
bool frmTabQXFun::checkKey()
{
    keyFailed_ = false;
    keyFound_ = false;
    if (txtCodigo->text().trimmed().isEmpty()) {
        MsgBox(kInvalidFunctionCode, Mb::Exclamation);
        keyFailed_ = true;
        txtCodigo->setFocus();
        return false;
    }
    // The normalised key is written back to the box, because save later takes the code from there
    // and must write the same key that was looked up here.
    const QString key = FunctionCodeKey(txtCodigo->text());
    SetSettledText(txtCodigo, key);
    try {
        const std::optional<CatalogueFunction> row = ReadCatalogueFunction(SessionDatabase(), key);
        keyFound_ = row.has_value();
        // While validating() holds, the stored row is not shown; it would overwrite the texts the
        // user has typed and is about to save.
        if (keyFound_ && !validating())
            showRecord(*row);
    } catch (const AppError& e) {
        // This error number counts as "no such row": keyFailed_ stays false and the check goes on
        // to the buttons.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            keyFailed_ = true;
            return false;
        }
    }
    EnableEditButtonsFor(this, keyFound_);
    MarkKeyLabel(lblCodigo, true);
    if (!validating())
        txtDescricao->setFocus();
    return true;
}

void frmTabQXFun::showRecord(const CatalogueFunction& row)
{
    // As stored, without the blanks that pad the columns.
    SetSettledText(txtCodigo, row.code);
    SetSettledText(txtDescricao, row.description);
    SetSettledText(txtNome, row.name);
    SetSettledText(txtModulo, row.module);
}

// Normalises the three texts, repeats the key check and then requires a description. The outcome
// of the check is taken from keyFailed_, so an unknown code does not stop the validation; save
// judges keyFound_ itself.
bool frmTabQXFun::validateInput()
{
    // The texts go to the statements padded to their columns; the boxes keep them as
    // typed.
    for (QLineEdit* box : {txtDescricao, txtNome, txtModulo})
        SetSettledText(box, CatalogColumnText(box->text()));
    replay([&] { checkKey(); });
    if (keyFailed_)
        return false;
    if (txtDescricao->text().trimmed().isEmpty()) {
        MsgBox(kBlankDescription, Mb::Exclamation);
        txtCodigo->setFocus();
        return false;
    }
    return true;
}

// Validates, writes and returns to the code. The navigation buttons are disabled for the duration,
// so a new early exit has to enable them again, as the two refusals below do.
void frmTabQXFun::save(Write kind)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    // The order matters: the texts are measured first, and if one does not fit, validateInput is
    // not called and the database is not read.
    if (!TypedTextsFit({{txtCodigo, QStringLiteral("Código da Função")},
                        {txtDescricao, QStringLiteral("Descrição")},
                        {txtNome, QStringLiteral("Nome interno da Função")},
                        {txtModulo, QStringLiteral("Módulo")}}) ||
        !validateInput()) {
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // The code was checked when its Enter enabled the button; the replay above reads
    // it again as the field holds it now. A code catalogued since (or one deleted
    // since) is refused here rather than left to the database's key.
    if (kind == Write::Include ? keyFound_ : !keyFound_) {
        MsgBox(kind == Write::Include ? kFunctionAlreadyCatalogued : kFunctionNotCatalogued, Mb::Exclamation);
        focusKey();
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    DisableEditButtons(this);
    {
        BusyPointer busy;
        const QString code = txtCodigo->text();
        try {
            if (kind == Write::Include)
                InsertFunction(SessionDatabase(), code, txtDescricao->text(), txtNome->text(), txtModulo->text());
            else
                UpdateFunction(SessionDatabase(), code, txtDescricao->text(), txtNome->text(), txtModulo->text());
        } catch (const AppError& e) {
            // Another user catalogued the code between the check and the write.
            if (!ShowWriteRefusal(e, kind == Write::Include ? kFunctionAlreadyCatalogued : kIncludedMeanwhileMessage,
                                  kFunctionNotCatalogued)) {
                EndAfterError(e);
                return;
            }
        }
    }
    // Also reads the list again through keyGotFocus, which makes the written row appear in the
    // grid.
    focusKey();
    EnableNavButtons(this, QStringLiteral("S"));
}

// Deletes by the code now in the box, normalised as in checkKey but without repeating that check.
// A row that has gone in the meantime therefore shows up only as an error from the deletion.
void frmTabQXFun::remove()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    DisableEditButtons(this);
    const QString code = FunctionCodeKey(txtCodigo->text());
    try {
        // Declared outside the inner block so that the notice is shown after the busy pointer has
        // been taken down.
        Notice refused;
        {
            BusyPointer busy;
            refused = DeleteFunction(SessionDatabase(), code);
        }
        ShowNotice(refused);
    } catch (const AppError& e) {
        // A lock, or a function another user deleted since it was shown, which the
        // screen tells as it tells a change of one.
        if (e.isDeleteRefused()) {
            MsgBox(kFunctionDeleteRefused, Mb::Exclamation);
        } else if (!ShowWriteRefusal(e, kIncludedMeanwhileMessage, kFunctionNotCatalogued) &&
                   e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return;
        }
    }
    EnableNavButtons(this, QStringLiteral("S"));
    focusKey();
}

// Shows the nearest function before or after the code in the box, which need not be catalogued
// itself. If the first search finds nothing, the key is set to the wrap start and a second search
// is made; with an empty catalogue that one finds nothing either, and the loop ends with the start
// key left in the box.
void frmTabQXFun::navigate(bool previous)
{
    QString key = FunctionCodeKey(txtCodigo->text());
    SetSettledText(txtCodigo, key);
    try {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (const auto near = ReadNeighbourFunction(SessionDatabase(), key, previous)) {
                showRecord(*near);
                break;
            }
            if (attempt == 0) {
                // Past either end the search starts again from the other end.
                key = FunctionWrapStart(previous);
                SetSettledText(txtCodigo, key);
            }
        }
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return;
        }
    }
    // The row is only shown, not opened for editing: Enter on the code has to run checkKey before
    // the buttons come on.
    DisableEditButtons(this);
    focusKey();
}

void frmTabQXFun::clearScreen()
{
    {
        BusyPointer busy;
        DisableEditButtons(this);
        MarkKeyLabel(lblCodigo, false);
        for (QLineEdit* box : {txtCodigo, txtDescricao, txtNome, txtModulo})
            box->clear();
    }
    focusKey();
}

void frmTabQXFun::fillGrid()
{
    // No turn of the message loop here: the list is read while the code takes the
    // focus, and a chooser's Enter waiting in the queue must reach the code after it.
    BusyPointer busy;
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    // Cutting the grid to the heading row discards the rows of the previous reading.
    grid->setRows(1);
    grid->setCols(4);
    ClearFormGridColWidths(1, this, 4);
    int c = 0;
    for (const QString& title : {QStringLiteral("Função"), QStringLiteral("Descrição"), QStringLiteral("Nome"),
                                 QStringLiteral("Módulo")}) {
        FitFormGridCell(1, this, 0, c, GridData::AlignLeftCenter, title);
        grid->setTextMatrix(0, c++, title);
    }
    const auto fill = [&] {
        // Empty at this point. The row callback uses it right after nextRow, so FillGridRows must
        // have set it by then; keep the nextRow call first.
        std::unique_ptr<GridFitter> fitter;
        FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
            return ReadFunctionList(SessionDatabase(), [&](const FunctionListRow& row) {
                const int n = nextRow();
                GridData& data = fitter->grid()->editData();
                for (int col = 0; col < 4; ++col) {
                    // A heading's column is fitted to the caption with its access-key marks.
                    fitter->fit(n, col, GridData::AlignLeftCenter, col == 1 ? row.descriptionAsStored : row.cells[col]);
                    data.setTextMatrix(n, col, row.cells[col]);
                }
                if (row.heading)
                    data.setCellFontUnderlineAt(n, 1, true);
            });
        });
    };
    // On this result the grid stays hidden and disabled, since showGrid is what brings it back.
    if (FillQueryRows(fill, {}, kGridFullPartial) == QueryFill::Ended)
        return;
    showGrid();
}

void frmTabQXFun::showGrid()
{
    FlexGrid* grid = grdconsulta;
    // With the heading alone there is no row 1 to select, so the fixed row and column are left
    // unset.
    if (grid->rows() > 1) {
        grid->setFixedRows(1);
        grid->setRow(1);
        grid->setFixedCols(1);
    }
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    const int total = grid->colWidth(0) + grid->colWidth(1) + grid->colWidth(2) + grid->colWidth(3);
    // Spare width goes to the description. With room 11600 and columns of 1200, 4000, 2000 and
    // 1400, the total is 8600 and column 1 becomes 11600 - 4600 = 7000, which makes the sum 11600.
    // Wider contents are left as fitted.
    if (total < room)
        grid->setColWidth(1, room - (total - grid->colWidth(1)));
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

void frmTabQXFun::gridClicked(int row, int col)
{
    // Only a click on the heading row sorts, and only once showGrid has fixed that row, which it
    // does when there are data rows.
    if (row != 0 || grdconsulta->fixedRows() != 1 || col < 0 || col > 3)
        return;
    SortListGrid(grdconsulta, col, false, sortToggle_);
}

// Copies the row into the boxes and checks its code as Enter would. Rows without a code are
// ignored. When the row still exists, checkKey replaces the copied texts with the stored ones.
void frmTabQXFun::gridDoubleClicked(int row, int)
{
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    txtCodigo->setText(grdconsulta->textMatrix(row, 0));
    txtDescricao->setText(grdconsulta->textMatrix(row, 1));
    txtNome->setText(grdconsulta->textMatrix(row, 2));
    txtModulo->setText(grdconsulta->textMatrix(row, 3));
    if (txtCodigo->isEnabled())
        checkKey();
}
