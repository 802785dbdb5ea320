/*
 * Keeps the companies each user may enter. The user field drives the list, the check of the
 * company field decides which edit buttons are enabled, and the buttons write or delete one pair
 * of user and company. checkCompany leaves its result in companyFailed_ and accessFound_, which
 * save() relies on after validateInput() has run both checks again. After a write or a delete the
 * list is read again and the focus returns to the company field, which disables the edit buttons
 * until the next check.
 */
#include "admin/ui/frmTabQXPerEmp.h"

#include "admin/AdminUsers.h"
#include "admin/CompanyAccess.h"
#include "admin/ui/UserField.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kUserHint = QStringLiteral("Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. F3 - Consulta "
                                         "usúarios com permissão");
const QString kCompanyHint = QStringLiteral("Informe o código da Empresa. F2 - Consulta Empresas. F3 - Consulta "
                                            "Empresas com permissão previamente cadastrada.");
}  // namespace

frmTabQXPerEmp::frmTabQXPerEmp() : Screen(QStringLiteral("frmTabQXPerEmp"))
{
    setUpLayout();
    setEscapeCloses(false);

    OnGotFocus(txtMatricula, [this] { userGotFocus(); });
    OnGotFocus(txtCodigoEmpresa, [this] { companyGotFocus(); });
    txtMatricula->installEventFilter(this);
    txtCodigoEmpresa->installEventFilter(this);
    OnEnter(txtMatricula, [this] { checkUser(); });
    OnEnter(txtCodigoEmpresa, [this] { checkCompany(); });
    // The list follows the field as it changes, without waiting for Enter and the user check.
    FollowUserField(txtMatricula, [this] { fillGrid(); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmTabQXPerEmp::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmTabQXPerEmp::gridDoubleClicked);
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { save(Write::Include); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { save(Write::Alter); });
    connect(cmdExcluir, &QPushButton::clicked, this, &frmTabQXPerEmp::remove);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabQXPerEmp::clearScreen);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Permissão de Acesso a Empresas"), CaptionCompany::First15OfName);
    // No pair has been checked yet; checkCompany enables the buttons that suit the pair it finds.
    DisableEditButtons(this);
}

bool frmTabQXPerEmp::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (watched == txtMatricula || watched == txtCodigoEmpresa))
        FieldLostFocus(static_cast<QWidget*>(watched));
    return Screen::eventFilter(watched, e);
}

// F2 offers the general choice for a field and F3 the one narrowed to existing permissions. For
// users, F3 goes by the signed-in company, CompanyCode, and not by the company typed on the
// screen.
bool frmTabQXPerEmp::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtMatricula},
          [this](QWidget*) {
              ChooseUser(txtMatricula, QStringLiteral("Selecione uma Matrícula"), ActiveUserChooserSql());
          }},
         {Qt::Key_F2, {txtCodigoEmpresa},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Empresa "), CompanyChooserSql()); }},
         {Qt::Key_F3, {txtMatricula},
          [this](QWidget*) {
              ChooseUser(txtMatricula, QStringLiteral("Selecione uma Matrícula com permissão para a Empresa atual"),
                         CompanyUserChooserSql(CompanyCode));
          }},
         {Qt::Key_F3, {txtCodigoEmpresa}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Empresa com permissão previamente cadastrada"),
                              GrantedCompanyChooserSql());
          }}}});
}

// The user may now change, so the result of the last check no longer counts: the edit buttons go
// off and the label loses its mark until the user is checked again.
void frmTabQXPerEmp::userGotFocus()
{
    DisableEditButtons(this);
    fillGrid();
    MarkKeyLabel(lblMatricula, false);
    FieldGotFocus(txtMatricula, kUserHint);
}

void frmTabQXPerEmp::companyGotFocus()
{
    // The buttons were enabled for the company checked last; once the field can be edited they
    // must wait for a new check.
    DisableEditButtons(this);
    FieldGotFocus(txtCodigoEmpresa, kCompanyHint);
}

void frmTabQXPerEmp::focusUser()
{
    // Qt sends no focus event to a field that already has the focus, so its handler is called
    // directly; otherwise the list would not be refilled and the buttons would stay enabled.
    if (txtMatricula->hasFocus())
        userGotFocus();
    else
        txtMatricula->setFocus();
}

void frmTabQXPerEmp::focusCompany()
{
    if (txtCodigoEmpresa->hasFocus())
        companyGotFocus();
    else
        txtCodigoEmpresa->setFocus();
}

bool frmTabQXPerEmp::checkUser()
{
    return CheckUserField(txtMatricula, lblMatricula, lblNomeUsuario, validating(), txtCodigoEmpresa);
}

// Checks the company and looks up whether the user already has it. A missing grant is not a
// failure: the method still returns true, with accessFound_ false, and that flag decides which
// edit buttons are enabled.
bool frmTabQXPerEmp::checkCompany()
{
    lblDescricao->clear();
    // Both flags are reset before the first return, so a refused company cannot leave the result
    // of an earlier one behind for save().
    companyFailed_ = false;
    accessFound_ = false;
    // A third character would be dropped by the column and grant another company.
    if (!IsCompanyTextValid(txtCodigoEmpresa->text())) {
        MsgBox(kInvalidCompany, Mb::Exclamation);
        companyFailed_ = true;
        txtCodigoEmpresa->setFocus();
        return false;
    }
    const QString company = CompanyKey(txtCodigoEmpresa->text());
    // The key form goes back into the box because save() takes the company from there; the text
    // checked and the text written are then the same.
    SetSettledText(txtCodigoEmpresa, company);
    try {
        const std::optional<QString> shortName = ReadCompanyShortName(SessionDatabase(), company);
        // No short name means that the company does not exist, which is refused, unlike a company
        // that exists but is not yet granted to the user.
        if (!shortName) {
            MsgBox(kUnknownCompany, Mb::Exclamation);
            companyFailed_ = true;
            txtCodigoEmpresa->setFocus();
            return false;
        }
        lblDescricao->setText(*shortName);
        // The user as the user check writes it, also when its Enter was not pressed.
        const std::optional<QString> granted = ReadGrantedCompany(SessionDatabase(), company, txtMatricula->text());
        accessFound_ = granted.has_value();
        if (accessFound_ && !validating())
            SetSettledText(txtCodigoEmpresa, *granted);
    } catch (const AppError& e) {
        // When one of the reads throws NoCurrentRecord, accessFound_ is still false, and the check
        // goes on as for a pair without a grant.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            companyFailed_ = true;
            return false;
        }
    }
    EnableEditButtonsFor(this, accessFound_);
    MarkKeyLabel(lblCodigoEmpresa, true);
    // Only Enter in the field moves the focus on to a button; the replay inside a save leaves it
    // alone.
    if (!validating())
        FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmTabQXPerEmp::validateInput()
{
    // The user goes first because checkCompany looks the grant up with the text of txtMatricula,
    // which the user check may rewrite. With the order turned round, accessFound_ could belong to
    // the text as typed.
    const bool userPassed = replay([&] { return checkUser(); });
    if (!userPassed)
        return false;
    replay([&] { checkCompany(); });
    // The flag is read instead of the return value; checkCompany sets it on each path where it
    // returns false.
    return !companyFailed_;
}

void frmTabQXPerEmp::save(Write kind)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    if (!validateInput()) {
        EnableNavButtons(this, QString());
        return;
    }
    // The key was confirmed when its Enter enabled the button; the replay above reads it
    // again as the fields hold it now (a user typed without Enter is padded and upper
    // case only now). A key that has become an existing one, or a missing one, is
    // refused here rather than left to the database's key.
    if (kind == Write::Include ? accessFound_ : !accessFound_) {
        MsgBox(kind == Write::Include ? kAccessAlreadyGranted : kAccessNotGranted, Mb::Exclamation);
        // The row has appeared or gone since the key was confirmed, so the list is read again to
        // show the state that caused the refusal.
        fillGrid();
        focusCompany();
        EnableNavButtons(this, QString());
        return;
    }
    // The replayed company check has just enabled the edit buttons again; they go off before the
    // write so that it cannot be started twice.
    DisableEditButtons(this);
    {
        BusyPointer busy;
        // Read only now, after the checks have put both keys into their final form in the boxes.
        const QString company = txtCodigoEmpresa->text();
        const QString user = txtMatricula->text();
        const bool include = kind == Write::Include;
        const auto write = [&] { WriteCompanyAccess(SessionDatabase(), include, company, user, UserId, DbDialect); };
        // On false the method ends at once: the list is not read again and the navigation buttons
        // stay disabled. remove() does the same.
        if (!WriteGrantedRow(write, include, kAccessAlreadyGranted, kAccessNotGranted))
            return;
    }
    fillGrid();
    focusCompany();
    EnableNavButtons(this, QString());
}

// Does not replay the checks as save() does. It tests the form of the company and leaves it to
// DeleteGrantedRows to report a pair that is not there, so the texts are used as the boxes hold
// them.
void frmTabQXPerEmp::remove()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    DisableEditButtons(this);
    if (!IsCompanyTextValid(txtCodigoEmpresa->text())) {
        MsgBox(kInvalidCompany, Mb::Exclamation);
    } else {
        BusyPointer busy;
        if (!DeleteGrantedRows(
                [this] { DeleteCompanyAccess(SessionDatabase(), txtCodigoEmpresa->text(), txtMatricula->text()); },
                kAccessDeleteRefused, kAccessNotGranted))
            return;
    }
    EnableNavButtons(this, QString());
    fillGrid();
    focusCompany();
}

void frmTabQXPerEmp::clearScreen()
{
    {
        BusyPointer busy;
        DisableEditButtons(this);
        MarkKeyLabel(lblMatricula, false);
        txtMatricula->clear();
        MarkKeyLabel(lblCodigoEmpresa, false);
        txtCodigoEmpresa->clear();
        lblNomeUsuario->clear();
        lblDescricao->clear();
    }
    // Getting the focus fills the list again.
    focusUser();
}

void frmTabQXPerEmp::fillGrid()
{
    // No turn of the message loop here: the list is read while the user field takes
    // the focus or changes, and a chooser's Enter waiting in the queue must reach the
    // field after it.
    BusyPointer busy;
    // Five columns for four titles: the untitled column 4 holds the number by which gridClicked
    // sorts the dates of column 3.
    FillListGrid(
        this,
        [this](const ListRowSink& sink) {
            return ReadCompanyAccessList(SessionDatabase(), txtMatricula->text(), sink);
        },
        5,
        {{QStringLiteral("Empresa"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Descrição"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Matr. Atual."), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Data"), GridData::AlignCenterCenter, GridData::AlignCenterCenter,
          QStringLiteral("99/99/9999")}},
        1);
}

// Sorts by the title clicked; a click below the title row does nothing here. The date column is
// sorted through the number in column 4, because as text 31/01 would come after 01/02 of the same
// year.
void frmTabQXPerEmp::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1 || col < 0 || col > 3)
        return;
    // Text and date alike: descending first, then ascending.
    if (col == 3)
        SortListGrid(grdconsulta, 4, TitleSort::Number, sortToggle_, true);
    else
        SortListGrid(grdconsulta, col, TitleSort::TextNoCase, sortToggle_);
}

void frmTabQXPerEmp::gridDoubleClicked(int row, int)
{
    // Row 0 is the title row, and an empty first cell means a row without a company, so neither
    // may overwrite the field.
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    txtCodigoEmpresa->setText(grdconsulta->textMatrix(row, 0));
    lblDescricao->setText(grdconsulta->textMatrix(row, 1));
    // With the field disabled the row's texts are shown but not checked, so the flags and the edit
    // buttons stay as they were.
    if (txtCodigoEmpresa->isEnabled())
        checkCompany();
}
