/*
 * Maintains the list of procedências that may generate production orders, each with an
 * observation. Focus on the code box disables the edit buttons and reloads the list; checkKey then
 * brings the code into key form, reads its description and permission, and enables the buttons to
 * match. Saving runs the same check again before it writes, and saving or removing ends with the
 * focus back on the code box, which refreshes the list. The wrapped search of navigate and a
 * double click on a row lead into the same check.
 */
#include "stockparams/ui/frmGemQXPro.h"

#include "common/ui/SettledBoxes.h"
#include "stockparams/ui/StockScreenParts.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/TypedTexts.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/PlanningPermissions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The keys named in this hint are served by previewKey, so the two have to change together.
const QString kKeyHint = QStringLiteral("Sigla da Procedência. F2 - Consulta Procedências. F3 - Consulta Procedências com "
                                        "Permissão para geração de OP");
// An allowed procedência is changed with "&Alterar"; including it again would only
// meet the table's key.
const QString kAlreadyAllowed = QStringLiteral("Permissão da Procedência já cadastrada, verifique e corrija");
}  // namespace

frmGemQXPro::frmGemQXPro() : Screen(QStringLiteral("frmGemQXPro"))
{
    setEscapeCloses(false);
    // A fixed frame without a control box: "&Fim" closes it.
    setControlBox(false);
    setUpLayout();
    OnPlainHint(grdconsulta, kListGridHint);

    OnGotFocus(txtCodigo, [this] { keyGotFocus(); });
    OnFocusHint(txtDescricao, QStringLiteral("Observação da permissão da Procedência"));
    txtCodigo->installEventFilter(this);
    txtDescricao->installEventFilter(this);
    OnEnter(txtCodigo, [this] { checkKey(); });
    OnEnter(txtDescricao, [this] { descriptionEnter(); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXPro::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmGemQXPro::gridDoubleClicked);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navigate(false); });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { save(Write::Include); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { save(Write::Alter); });
    connect(cmdExcluir, &QPushButton::clicked, this, &frmGemQXPro::remove);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXPro::clearScreen);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Procedências com Permissão para geração de OP"), CaptionCompany::ShortName);
    unit_ = GetSystemUnit();
    DisableEditButtons(this);
}

bool frmGemQXPro::eventFilter(QObject* watched, QEvent* e)
{
    // Both boxes clear the hint line when they lose the focus. The event still goes on to the base
    // class.
    if (e->type() == QEvent::FocusOut) {
        if (watched == txtCodigo) {
            FieldLostFocus(txtCodigo);
            lblComentario->clear();
        } else if (watched == txtDescricao) {
            // Quotes are replaced only when the user really leaves the box. When the focus goes
            // with the window, the text stays as typed.
            if (!FocusFollowsWindow(e))
                txtDescricao->setText(QuotesToSpaces(txtDescricao->text()));
            lblComentario->clear();
        }
    }
    return Screen::eventFilter(watched, e);
}

bool frmGemQXPro::previewKey(QWidget* control, QKeyEvent* k)
{
    // Both choosers answer only in the code box. F2 offers the procedências in general, F3 those
    // already allowed in this company and unit; the unit is read when the key is pressed.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtCodigo},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), ProcedenciaChooserSql()); }},
         {Qt::Key_F3, {txtCodigo}, [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Procedência"),
                              AllowedProcedenciaChooserSql(CompanyCode, unit_));
          }}}});
}

// Returning to the code means another one may be typed, so the edit buttons go off until checkKey
// has accepted it. The list is read again at the same time and so shows the last write.
void frmGemQXPro::keyGotFocus()
{
    DisableEditButtons(this);
    fillGrid();
    MarkKeyLabel(lblCodigo, false);
    FieldGotFocus(txtCodigo, kKeyHint);
}

bool frmGemQXPro::checkKey()
{
    // The flag and the description belong to the previous code and are reset before the first
    // test, so a refused code shows no foreign description.
    keyFailed_ = false;
    lblDescProcedencia->clear();
    if (txtCodigo->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Código de Procedência inválido, verifique e corrija"), Mb::Exclamation);
        keyFailed_ = true;
        txtCodigo->setFocus();
        return false;
    }
    const QString key = ProcedenciaKey(txtCodigo->text());
    // The box gets the key form back, so what the user sees is the value the reads below use.
    SetSettledText(txtCodigo, key);
    try {
        // A code has to exist as a procedência before its permission matters. One that exists
        // without a permission is valid and can be included.
        const std::optional<QString> description = ReadProcedenciaDescription(SessionDatabase(), key);
        if (!description) {
            MsgBox(QStringLiteral("Código de Procedência não cadastrado, verifique e corrija"), Mb::Exclamation);
            keyFailed_ = true;
            txtCodigo->setFocus();
            return false;
        }
        lblDescProcedencia->setText(*description);
        const std::optional<ProcedenciaPermission> permission =
            ReadProcedenciaPermission(SessionDatabase(), CompanyCode, unit_, key);
        const bool allowed = permission.has_value();
        // In a repeated check the observation box holds the text about to be saved, so the stored
        // one must not replace it.
        if (allowed && !validating())
            showRecord(*permission);
        EnableEditButtonsFor(this, allowed);
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    MarkKeyLabel(lblCodigo, true);
    // A repeated check leaves the focus alone, since save and navigate place it themselves or keep
    // it where it is.
    if (!validating())
        txtDescricao->setFocus();
    return true;
}

void frmGemQXPro::showRecord(const ProcedenciaPermission& permission)
{
    SetSettledText(txtCodigo, permission.key);
    SetSettledText(txtDescricao, permission.observation);
}

// Enter moves on to the button that fits the state: include for a new permission, alter for an
// existing one, and the end button when both are disabled.
void frmGemQXPro::descriptionEnter() { FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim}); }

bool frmGemQXPro::validateInput()
{
    // The observation is put into its stored form first. The check leaves that text untouched, so
    // it is what save reads afterwards.
    SetSettledText(txtDescricao, ProcedenciaObservation(txtDescricao->text()));
    replay([&] { checkKey(); });
    return !keyFailed_;
}

void frmGemQXPro::navigate(bool previous)
{
    // The search starts from the code in the box, even if it was typed and never checked.
    QString key = ProcedenciaKey(txtCodigo->text());
    SetSettledText(txtCodigo, key);
    try {
        // Two attempts are enough: the first looks beyond the current key, the second from the
        // opposite end. Going forward from the last permission, the first finds nothing, the key
        // becomes a blank, and the second finds the first permission. With an empty table the loop
        // ends after the second.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (const auto near = ReadNeighbourProcedencia(SessionDatabase(), CompanyCode, unit_, key, previous)) {
                showRecord(*near);
                break;
            }
            // Past either end the search starts again from the other end.
            key = previous ? QStringLiteral("Z") : QStringLiteral(" ");
            SetSettledText(txtCodigo, key);
        }
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    DisableEditButtons(this);
    // The neighbour brings only code and observation. The check adds the description of the
    // procedência and sets the buttons for the record now shown.
    replay([&] { checkKey(); });
}

void frmGemQXPro::save(Write kind)
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    // The length test comes first and stops the rest when it fails, so a text that is too long is
    // neither reformatted nor checked against the database.
    if (!TypedTextsFit({{txtDescricao, QStringLiteral("Observação")}}) || !validateInput()) {
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // The check has just set the buttons, so a disabled include button means that the permission
    // exists. The focus goes to the observation, the part that can still be altered.
    if (kind == Write::Include && !cmdIncluir->isEnabled()) {
        MsgBox(kAlreadyAllowed, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("S"));
        txtDescricao->setFocus();
        return;
    }
    DisableEditButtons(this);
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        // The key is derived again from the box and not kept from the check, which leaves the text
        // in the box as the one source of the code.
        const QString key = ProcedenciaKey(txtCodigo->text());
        const QString observation = txtDescricao->text();
        try {
            // The first argument after the database chooses between insert and update; the rest is
            // the same for both buttons.
            WriteProcedenciaPermission(SessionDatabase(), kind == Write::Include, CompanyCode, unit_, UserId, key,
                                       observation, DbDialect);
        } catch (const AppError& e) {
            // Another user allowed the procedência since the check.
            if (!ShowWriteRefusal(e, kind == Write::Include ? kAlreadyAllowed : kIncludedMeanwhileMessage)) {
                EndAfterError(e);
                return;
            }
        }
    }
    QCoreApplication::processEvents();
    // This is reached after a write and after a refusal that was reported. In both cases the code
    // box reloads the list and asks for a new check.
    txtCodigo->setFocus();
    EnableNavButtons(this, QStringLiteral("S"));
}

// Removes the permission of the code in the box without checking it again; a row that cannot be
// deleted is reported by the handler below.
void frmGemQXPro::remove()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            DeleteProcedenciaPermission(SessionDatabase(), CompanyCode, unit_, ProcedenciaKey(txtCodigo->text()));
        } catch (const AppError& e) {
            // A lock, or a permission another user removed since it was shown.
            if (e.isDeleteRefused()) {
                MsgBox(QStringLiteral("Permissão da Procedência não pode ser excluída, há registros associados."),
                       Mb::Exclamation);
            } else if (!ShowWriteRefusal(e)) {
                EndAfterError(e);
                return;
            }
        }
    }
    EnableNavButtons(this, QStringLiteral("S"));
    txtCodigo->setFocus();
}

// Empties the key and its texts without touching the database. The focus that follows on the code
// box reloads the list.
void frmGemQXPro::clearScreen()
{
    {
        BusyPointer busy;
        DisableEditButtons(this);
        MarkKeyLabel(lblCodigo, false);
        txtCodigo->clear();
        lblDescProcedencia->clear();
        txtDescricao->clear();
    }
    txtCodigo->setFocus();
}

void frmGemQXPro::fillGrid()
{
    // No turn of the message loop here: the list is read while the key box takes the
    // focus, and a key event waiting in the queue (a chooser's Enter) must reach the
    // box only after that.
    BusyPointer busy;
    // The user's column has no title.
    FillListGrid(
        this,
        [this](const ListRowSink& sink) { return ReadProcedenciaList(SessionDatabase(), CompanyCode, unit_, sink); }, 6,
        {{QStringLiteral("Procedência"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Descrição"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Observação"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Ult. Atualização"), GridData::AlignCenterCenter, GridData::AlignCenterCenter,
          QStringLiteral("99/99/9999")},
         {QString(), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()}},
        1);
}

void frmGemQXPro::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    // The date column sorts by column 5, which has no title, because its displayed text would not
    // sort by time: 01/01/2024 would come before 02/01/2023.
    if (col == 0 || col == 1 || col == 2 || col == 4)
        SortListGrid(grdconsulta, col, false, sortToggle_);
    else if (col == 3)
        SortListGrid(grdconsulta, 5, true, sortToggle_);
}

void frmGemQXPro::gridDoubleClicked(int row, int)
{
    // The title row and rows without a code hold nothing to take over.
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    // The cells fill the boxes at once, and the check then reads the database again. If the
    // permission has been altered since the list was read, the stored observation replaces the one
    // from the row; if it has been removed, the row's text stays and can be included anew.
    SetSettledText(txtCodigo, grdconsulta->textMatrix(row, 0));
    lblDescProcedencia->setText(grdconsulta->textMatrix(row, 1));
    SetSettledText(txtDescricao, grdconsulta->textMatrix(row, 2));
    checkKey();
}
