/*
 * Maintains the functions each user is authorised for within the session's company. The user field
 * decides which list fillGrid reads, the function field picks one authorisation through
 * checkFunction, and save or remove then writes it. checkFunction leaves its outcome in
 * functionFailed_ and rowFound_, which validateInput and save read after repeating the check.
 * fillGrid notes the user it listed in listedUser_, and removeAll and openCopy work on that user
 * instead of the field. After a write or deletion focusUser returns to the user field, which reads
 * the list again and sets the list buttons by what it finds.
 */
#include "admin/ui/frmTabQXPer.h"

#include "admin/AdminUsers.h"
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "admin/ui/UserField.h"
#include "admin/ui/frmTabQXPerCop.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "common/ui/TypedTexts.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {
const QString kFunctionHint = QStringLiteral("Código da Função do Sistema (Seqüência Numérica no Seletor). F2 - "
                                             "Consulta Funções cadastradas");
const QString kObservationHint = QStringLiteral("Registre alguma observação se necessário.");
// One entry for each visible column, 0 to 5, with only the date in column 3 centred. The hidden
// column 6 has none, so it must not be used as an index here.
constexpr int kColumnAlignment[6] = {GridData::AlignLeftCenter,   GridData::AlignLeftCenter, GridData::AlignLeftCenter,
                                     GridData::AlignCenterCenter, GridData::AlignLeftCenter, GridData::AlignLeftCenter};
}  // namespace

frmTabQXPer::frmTabQXPer() : Screen(QStringLiteral("frmTabQXPer"))
{
    setUpLayout();
    setEscapeCloses(false);

    OnGotFocus(txtMatricula, [this] { userGotFocus(); });
    OnGotFocus(txtFuncao, [this] { functionGotFocus(); });
    OnGotFocus(txtDescricao, [this] { FieldGotFocus(txtDescricao, kObservationHint); });
    for (QLineEdit* box : {txtMatricula, txtFuncao, txtDescricao})
        box->installEventFilter(this);
    OnEnter(txtMatricula, [this] { checkUser(); });
    OnEnter(txtFuncao, [this] { checkFunction(); });
    OnEnter(txtDescricao, [this] { FocusFirstEnabled({cmdIncluir, cmdAlterar}); });
    // The list follows the user field as it changes, not only when it takes the focus, so the rows
    // shown belong to the user in the field.
    FollowUserField(txtMatricula, [this] { fillGrid(); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmTabQXPer::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmTabQXPer::gridDoubleClicked);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { save(Write::Include); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { save(Write::Alter); });
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabQXPer::remove);
    connect(cmdExcluirTodas, &QPushButton::clicked, this, &frmTabQXPer::removeAll);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabQXPer::clearScreen);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdCopiar, &QPushButton::clicked, this, &frmTabQXPer::openCopy);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Cadastro de Autorizações"), CaptionCompany::First15OfName);
    DisableEditButtons(this);
    setListButtons(false);
}

// Gives the screen that openCopy stored last. A caller has to allow for null, as there is none
// before the first copy.
frmTabQXPerCop* frmTabQXPer::copyScreen() const { return copy_.data(); }

bool frmTabQXPer::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut &&
        (watched == txtMatricula || watched == txtFuncao || watched == txtDescricao))
        FieldLostFocus(static_cast<QWidget*>(watched));
    return Screen::eventFilter(watched, e);
}

// F2 offers the full choice for the field, while F3 narrows it to users who have authorisations,
// or functions used in them, in this company. The same key can appear twice because each entry
// also names the field it applies to.
bool frmTabQXPer::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtMatricula},
          [this](QWidget*) {
              ChooseUser(txtMatricula, QStringLiteral("Selecione uma Matrícula"), ActiveUserChooserSql());
          }},
         {Qt::Key_F2, {txtFuncao},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Função"), AuthorisationFunctionChooserSql());
          }},
         {Qt::Key_F3, {txtMatricula},
          [this](QWidget*) {
              ChooseUser(txtMatricula, QStringLiteral("Selecione uma Matrícula com autorizações"),
                         AuthorisedUserChooserSql(CompanyCode));
          }},
         {Qt::Key_F3, {txtFuncao}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Função previamente usada em autorizações"),
                              AuthorisedFunctionChooserSql(CompanyCode));
          }}}});
}

// Starts a new round: editing is off until a function has been checked, and the list is read again
// for the user in the field.
void frmTabQXPer::userGotFocus()
{
    DisableEditButtons(this);
    fillGrid();
    MarkKeyLabel(lblMatricula, false);
    FieldGotFocus(txtMatricula, QStringLiteral("Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários"));
}

// Unlike the user field, this one does not read the list again, since the list depends on the user
// alone.
void frmTabQXPer::functionGotFocus()
{
    DisableEditButtons(this);
    MarkKeyLabel(lblFuncao, false);
    FieldGotFocus(txtFuncao, kFunctionHint);
}

void frmTabQXPer::focusUser()
{
    // A field that already has the focus gets no new focus event, so the handler is called
    // directly; otherwise the list would not be refreshed after a write.
    if (txtMatricula->hasFocus())
        userGotFocus();
    else
        txtMatricula->setFocus();
}

// Both buttons act on the listed user as a whole, so fillGrid turns them on only when it has found
// at least one row.
void frmTabQXPer::setListButtons(bool on)
{
    cmdCopiar->setEnabled(on);
    cmdExcluirTodas->setEnabled(on);
}

bool frmTabQXPer::checkUser()
{
    return CheckUserField(txtMatricula, lblMatricula, lblNomeUsuario, validating(), txtFuncao);
}

// Looks up the authorisation for company, user and function. rowFound_ tells whether it exists,
// functionFailed_ that the check could not be made. A missing row still passes, because it is one
// that can be included.
bool frmTabQXPer::checkFunction()
{
    functionFailed_ = false;
    rowFound_ = false;
    if (txtFuncao->text().trimmed().isEmpty()) {
        MsgBox(kBlankFunction, Mb::Exclamation);
        functionFailed_ = true;
        txtFuncao->setFocus();
        return false;
    }
    const QString function = FunctionCodeKey(txtFuncao->text());
    SetSettledText(txtFuncao, function);
    try {
        // The user as the user check writes it, also when its Enter was not pressed.
        const std::optional<AuthorisationRow> row =
            ReadAuthorisationRow(SessionDatabase(), CompanyCode, txtMatricula->text(), function);
        rowFound_ = row.has_value();
        // Skipped while validating() holds, so that the stored observation does not replace the
        // one just typed.
        if (rowFound_ && !validating()) {
            SetSettledText(txtMatricula, row->user);
            SetSettledText(txtFuncao, row->function);
            SetSettledText(txtDescricao, row->observation);
        }
    } catch (const AppError& e) {
        // This error number is treated as a missing row, so the check goes on with rowFound_
        // false.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            functionFailed_ = true;
            return false;
        }
    }
    EnableEditButtonsFor(this, rowFound_);
    MarkKeyLabel(lblFuncao, true);
    if (!validating())
        txtDescricao->setFocus();
    return true;
}

// The user is checked before the function because the function's row is read under that user. For
// the function the flag is used, not the return value.
bool frmTabQXPer::validateInput()
{
    SetSettledText(txtDescricao, ObservationText(txtDescricao->text()));
    const bool userPassed = replay([&] { return checkUser(); });
    if (!userPassed)
        return false;
    replay([&] { checkFunction(); });
    return !functionFailed_;
}

void frmTabQXPer::save(Write kind)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    // The observation is measured first; if it does not fit, neither check is repeated and the
    // database is not read.
    if (!TypedTextsFit({{txtDescricao, QStringLiteral("Observação")}}) || !validateInput()) {
        EnableNavButtons(this, QString());
        return;
    }
    // The replay reads the key again as the fields hold it now; a key that has become an
    // existing one, or a missing one, is refused here rather than left to the database.
    if (kind == Write::Include ? rowFound_ : !rowFound_) {
        MsgBox(kind == Write::Include ? kAuthorisationExists : kAuthorisationMissing, Mb::Exclamation);
        // Needed here because the focus goes to the function field, whose handler does not read
        // the list.
        fillGrid();
        EnableNavButtons(this, QString());
        txtFuncao->setFocus();
        return;
    }
    DisableEditButtons(this);
    setListButtons(false);
    {
        BusyPointer busy;
        const QString user = txtMatricula->text();
        const QString function = txtFuncao->text();
        const QString observation = txtDescricao->text();
        const bool include = kind == Write::Include;
        const auto write = [&] {
            WriteAuthorisation(SessionDatabase(), include, CompanyCode, user, function, observation, UserId, DbDialect);
        };
        if (!WriteGrantedRow(write, include, kAuthorisationExists, kAuthorisationMissing))
            return;
    }
    // Must come before focusUser: the list read there sets the buttons by its own result, so they
    // end up off if no rows are left.
    setListButtons(true);
    focusUser();
    EnableNavButtons(this, QString());
}

// Deletes the single authorisation named by the two fields as they stand, without repeating the
// checks.
void frmTabQXPer::remove()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    DisableEditButtons(this);
    setListButtons(false);
    {
        BusyPointer busy;
        if (!DeleteGrantedRows(
                [this] {
                    DeleteAuthorisation(SessionDatabase(), CompanyCode, txtMatricula->text(), txtFuncao->text());
                },
                kAuthorisationDeleteRefused, kAuthorisationMissing))
            return;
    }
    EnableNavButtons(this, QString());
    setListButtons(true);
    focusUser();
}

void frmTabQXPer::removeAll()
{
    // Any answer but Yes, including closing the box, leaves the authorisations alone and returns
    // to the user field.
    if (MsgBox(kDeleteAllQuestion, Mb::Exclamation | Mb::YesNo, kDeleteAllTitle) != Mb::Yes) {
        focusUser();
        return;
    }
    DisableEditButtons(this);
    setListButtons(false);
    {
        BusyPointer busy;
        // The user the list shows, not whatever the field holds now.
        if (!DeleteGrantedRows([this] { DeleteUserAuthorisations(SessionDatabase(), CompanyCode, listedUser_); },
                               kAuthorisationDeleteRefused, kAuthorisationMissing))
            return;
    }
    setListButtons(true);
    focusUser();
}

void frmTabQXPer::clearScreen()
{
    {
        BusyPointer busy;
        DisableEditButtons(this);
        setListButtons(false);
        MarkKeyLabel(lblMatricula, false);
        txtMatricula->clear();
        lblNomeUsuario->clear();
        MarkKeyLabel(lblFuncao, false);
        txtFuncao->clear();
        txtDescricao->clear();
    }
    // Reads the list for the now empty user field, so listedUser_ no longer holds the previous
    // user.
    focusUser();
}

void frmTabQXPer::openCopy()
{
    {
        BusyPointer busy;
        // Passes the user whose rows are on display together with the name shown beside the field.
        // The pointer is used straight after this block, so the call has to return a screen.
        copy_ = OpenAuthorisationCopy(this, listedUser_, lblNomeUsuario->text());
    }
    copy_->txtMatriculaInicial->setFocus();
}

void frmTabQXPer::fillGrid()
{
    // No turn of the message loop here: the list is read while the user field takes
    // the focus or changes, and a chooser's Enter waiting in the queue must reach the
    // field after it.
    BusyPointer busy;
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    // The current cell is moved to the heading before the rows are cut, so that it is not left on
    // a row that disappears.
    grid->setRow(0);
    grid->setRows(1);
    grid->setCols(7);
    grid->setCol(0);
    ClearFormGridColWidths(1, this, 7);
    int c = 0;
    for (const QString& title : {QStringLiteral("Função"), QStringLiteral("Descrição"), QStringLiteral("Observação"),
                                 QStringLiteral("Data Atual."), QStringLiteral("Matr. Atual."),
                                 QStringLiteral("Módulo")}) {
        FitFormGridCell(1, this, 0, c, kColumnAlignment[c], title);
        grid->setTextMatrix(0, c, title);
        ++c;
    }
    // Taken once, before the reading, so the rows and the later "delete all" and copy refer to the
    // same user even if the field changes afterwards.
    listedUser_ = txtMatricula->text();
    bool found = false;
    const auto fill = [&] {
        std::unique_ptr<GridFitter> fitter;
        FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
            return ReadAuthorisationList(SessionDatabase(), CompanyCode, listedUser_,
                                         [&](const AuthorisationListRow& row) {
                                             const int n = nextRow();
                                             found = true;
                                             GridData& data = fitter->grid()->editData();
                                             for (int col = 0; col < 6; ++col) {
                                                 fitter->fit(n, col, kColumnAlignment[col],
                                                             col == 1 ? row.descriptionAsStored : row.cells[col]);
                                                 data.setTextMatrix(n, col, row.cells[col]);
                                             }
                                             // Column 6 is not fitted because it is never shown;
                                             // gridClicked sorts by it in place of the date
                                             // column.
                                             data.setTextMatrix(n, 6, row.cells[6]);
                                             if (row.heading)
                                                 data.setCellFontUnderlineAt(n, 1, true);
                                         });
        });
    };
    if (FillQueryRows(fill, {.fullMessage = kGridFullPartial, .beforeError = [grid] { grid->setVisible(false); }}) ==
        QueryFill::Ended)
        return;
    setListButtons(found);
    // An empty list gets one blank row, as the fixed heading and the selection of row 1 below need
    // a second row. gridDoubleClicked ignores that row because its function cell is empty.
    if (grid->rows() < 2)
        grid->setRows(2);
    grid->setFixedRows(1);
    grid->setRow(1);
    grid->setFixedCols(0);
    grid->setColWidth(6, 0);
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    int total = 0;
    for (int col = 0; col < 6; ++col)
        total += grid->colWidth(col);
    // Spare width goes to the last visible column. With room 11600, a total of 9000 and column 5
    // at 1500, it becomes 11600 - 7500 = 4100.
    if (total < room)
        grid->setColWidth(5, room - (total - grid->colWidth(5)));
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

// A click on the date heading, column 3, sorts by the hidden column 6; the other headings sort by
// their own column. Clicks below the heading do nothing here.
void frmTabQXPer::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1 || col < 0 || col > 5)
        return;
    // Text descending and the date ascending first; then both reversed.
    SortListGrid(grdconsulta, col == 3 ? 6 : col, col == 3, sortToggle_);
}

// Takes the function and its observation from columns 0 and 2, leaving out the catalogue
// description in column 1. The user field is not touched, so checkFunction looks the row up under
// the user it holds.
void frmTabQXPer::gridDoubleClicked(int row, int)
{
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    txtFuncao->setText(grdconsulta->textMatrix(row, 0));
    txtDescricao->setText(grdconsulta->textMatrix(row, 2));
    if (txtFuncao->isEnabled())
        checkFunction();
}
