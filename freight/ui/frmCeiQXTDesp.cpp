/*
 * Maintains the freight expense types, each a code, a description and an inactive flag, beside a
 * list of the stored ones. Work starts in the code box: gaining focus turns the edit buttons off
 * and reloads the list, and Enter looks the code up, shows a stored type and sets the buttons by
 * whether it exists. Including and changing replay that check before they write, while deleting
 * uses the code alone. A finished write puts the focus back in the code box, which refreshes the
 * list. Database errors are caught in the handlers that read or write a type, where refusals are
 * told apart from errors that end the operation.
 */
#include "freight/ui/frmCeiQXTDesp.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "common/ui/TypedTexts.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightRecords.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kCodeHint = QStringLiteral("Informe o Código da Despesa, F2 - Consulta Despesas ");
}  // namespace

frmCeiQXTDesp::frmCeiQXTDesp() : Screen(QStringLiteral("frmCeiQXTDesp"))
{
    // Must come first: every hint, handler and connection below takes a pointer to a widget made
    // here.
    setUpLayout();
    setEscapeCloses(false);

    OnFocusHint(txtCodigo, kCodeHint);
    OnGotFocus(txtCodigo, [this] { codeGotFocus(); });
    OnFocusHint(txtDescricao, QStringLiteral("Descrição da Despesa."));
    OnFocusHint(chkInativa, QStringLiteral("Selecione para bloquear lançamentos para esta Despesa."));
    OnEnter(txtCodigo, [this] { checkCode(); });
    // The first enabled button gets the focus, so the result of the code check decides where Enter
    // leads: to including, to changing, or to closing when both are off.
    OnEnter(txtDescricao, [this] { FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim}); });
    OnEnter(chkInativa, [this] { FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim}); });
    txtDescricao->installEventFilter(this);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmCeiQXTDesp::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmCeiQXTDesp::gridDoubleClicked);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navigate(false); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmCeiQXTDesp::incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmCeiQXTDesp::alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmCeiQXTDesp::excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmCeiQXTDesp::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Tipos de Despesas de frete"), CaptionCompany::ShortName);
    // Nothing may be written until a code has been checked.
    DisableEditButtons(this);
}

// Replaces quotes in the description by spaces when the box loses focus, except for the focus
// changes that FocusFollowsWindow picks out. The event is still handed on to the base class, so
// normal focus handling goes on.
bool frmCeiQXTDesp::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtDescricao && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
        txtDescricao->setText(QuotesToSpaces(txtDescricao->text()));
    return Screen::eventFilter(watched, e);
}

bool frmCeiQXTDesp::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtCodigo}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Despesa de frete"), ExpenseTypeChooserSql());
          }}}});
}

// Runs each time the code box gains focus. The code may now be changed, so the earlier check no
// longer counts: the buttons go off and the label loses its mark until checkCode passes again.
// finishWrite relies on this handler to refresh the list.
void frmCeiQXTDesp::codeGotFocus()
{
    DisableEditButtons(this);
    LoadGridDespesas();
    MarkKeyLabel(lblCodigo, false);
}

// Serves both Enter and the replay in ValidateDespesa. During the replay the return value is
// dropped, so a blank code is reported through codeFailed_, which is reset on each run.
bool frmCeiQXTDesp::checkCode()
{
    codeFailed_ = false;
    if (txtCodigo->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Código inválido, não pode estar em branco."), Mb::Exclamation);
        codeFailed_ = true;
        txtCodigo->setFocus();
        return false;
    }
    // The normalised code goes back into the box, so what is shown is the same key that is looked
    // up.
    const QString code = ExpenseTypeCode(txtCodigo->text());
    SetSettledText(txtCodigo, code);
    try {
        const std::optional<ExpenseType> stored = ReadExpenseType(SessionDatabase(), code);
        const bool exists = stored.has_value();
        // While validating, the stored values are not shown, as they would overwrite the
        // description and flag typed for the write. A code not found leaves both fields as they
        // are.
        if (exists && !validating())
            ShowDespesa(*stored);
        EnableEditButtonsFor(this, exists);
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    MarkKeyLabel(lblCodigo, true);
    if (!validating())
        txtDescricao->setFocus();
    return true;
}

void frmCeiQXTDesp::ShowDespesa(const ExpenseType& type)
{
    SetSettledText(txtCodigo, type.code);
    txtDescricao->setText(WithoutTrailingBlanks(type.name));
    chkInativa->setChecked(type.inactive);
}

// Common gate of incluir and alterar. It settles the description, replays the code check, refuses
// a blank description and last asks the database whether the name is free. The replay also sets
// the edit buttons anew, and incluir reads that state afterwards.
bool frmCeiQXTDesp::ValidateDespesa()
{
    SetSettledText(txtDescricao, ExpenseTypeName(txtDescricao->text()));
    replay([&] { checkCode(); });
    if (codeFailed_)
        return false;
    if (txtDescricao->text().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Descrição inválida, não pode estar em branco"), Mb::Exclamation);
        txtDescricao->setFocus();
        return false;
    }
    // The lines of manual documents find their type by its name: one name, one type.
    try {
        // The code goes along with the name because a type being changed may keep the name it
        // already bears.
        if (!ShowNotice(CheckExpenseTypeNameFree(SessionDatabase(), txtDescricao->text(),
                                                 ExpenseTypeCode(txtCodigo->text())),
                        boxOf()))
            return false;
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    return true;
}

ExpenseType frmCeiQXTDesp::typed() const
{
    // The code as the table keys it, padded to its two characters.
    return {ExpenseTypeCode(txtCodigo->text()), txtDescricao->text(), chkInativa->isChecked()};
}

// Gives ShowNotice a way from a field of the type to its box. The function holds the screen's
// pointer, so it must not outlive the screen.
std::function<QWidget*(ExpenseTypeField)> frmCeiQXTDesp::boxOf()
{
    return [this](ExpenseTypeField field) -> QWidget* {
        switch (field) {
        case ExpenseTypeField::Code: return txtCodigo;
        case ExpenseTypeField::Name: return txtDescricao;
        }
        return nullptr;
    };
}

// Setting the focus does more than move the cursor: it sets off codeGotFocus, which reloads the
// list and turns the edit buttons off. Write refusals that were shown to the user also end here.
void frmCeiQXTDesp::finishWrite()
{
    txtCodigo->setFocus();
    EnableNavButtons(this, QStringLiteral("S"));
}

void frmCeiQXTDesp::incluir()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    // The length test stands first, so texts that do not fit stop the write before ValidateDespesa
    // reaches the database.
    if (!TypedTextsFit({{txtCodigo, QStringLiteral("Despesa")}, {txtDescricao, QStringLiteral("Descrição")}}) ||
        !ValidateDespesa()) {
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // The replayed check tells whether the code is still new: another user may have
    // included it meanwhile.
    if (!cmdIncluir->isEnabled()) {
        MsgBox(kIncludedMeanwhileMessage, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // Comes after the test above, which needs the state the replayed check gave cmdIncluir.
    DisableEditButtons(this);
    {
        // The inner block ends the busy pointer before finishWrite, whose list reload makes its
        // own.
        BusyPointer busy;
        try {
            // A name another user gave a type since the check: the box, and the
            // fields keep what was typed.
            if (!ShowNotice(InsertExpenseType(SessionDatabase(), typed(), GetServerNow().date(), UserId, DbDialect),
                            boxOf())) {
                EnableNavButtons(this, QStringLiteral("S"));
                return;
            }
        } catch (const AppError& e) {
            // A code included by another user between the check and the write is
            // refused by the table's key and stays as that user stored it: the box
            // says so and the fields keep what was typed.
            if (!ShowWriteRefusal(e)) {
                EndAfterError(e);
                return;
            }
        }
    }
    finishWrite();
}

void frmCeiQXTDesp::alterar()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    // A type another user deleted since its check is found gone by the change itself,
    // under the type's lock, which says so; the list is then read again.
    if (!TypedTextsFit({{txtDescricao, QStringLiteral("Descrição")}}) || !ValidateDespesa()) {
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            // The row is found by the code in typed(), so the code itself cannot be changed here.
            // The date comes from the server, not from the workstation's clock.
            if (!ShowNotice(UpdateExpenseType(SessionDatabase(), typed(), GetServerNow().date(), UserId, DbDialect),
                            boxOf())) {
                EnableNavButtons(this, QStringLiteral("S"));
                return;
            }
        } catch (const AppError& e) {
            // A type another user deleted since the check is not written again; a lock
            // leaves the fields as typed.
            if (!ShowWriteRefusal(e)) {
                EndAfterError(e);
                return;
            }
        }
    }
    finishWrite();
}

// Needs only the code, so ValidateDespesa is not run and the description and flag play no part.
// The outcomes handled below, refusals included, go on to finishWrite, so the list is read again
// after them.
void frmCeiQXTDesp::excluir()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            ShowNotice(DeleteExpenseType(SessionDatabase(), ExpenseTypeCode(txtCodigo->text())));
        } catch (const AppError& e) {
            // A type another user deleted since it was shown is told as gone, and the
            // list read again shows it no more.
            if (e.isDeleteRefused()) {
                MsgBox(kTypeInUse, Mb::Exclamation);
            } else if (e.isChangedMeanwhile()) {
                ShowWriteRefusal(e);
            } else if (e.isLock()) {
                MsgBox(kLockMessage + u'.', Mb::Exclamation);
            } else if (e.number() != ErrNo::NoCurrentRecord) {
                // A missing current record is left out of this branch: it passes without a message
                // and ends like a completed delete.
                EndAfterError(e);
                return;
            }
        }
    }
    finishWrite();
}

// Steps to the stored type before or after the code in the box, wrapping round at the ends. For
// example, if "90" is the last code, "next" finds nothing on the first attempt and the second
// starts again from two blanks; "previous" restarts from "ZZ". Two attempts are the limit, so an
// empty table also ends the loop.
void frmCeiQXTDesp::navigate(bool previous)
{
    QString code = ExpenseTypeNavigationCode(txtCodigo->text());
    SetSettledText(txtCodigo, code);
    try {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt == 1) {
                code = previous ? QStringLiteral("ZZ") : QStringLiteral("  ");
                SetSettledText(txtCodigo, code);
            }
            if (const auto neighbour = ReadNeighbourExpenseType(SessionDatabase(), code, previous)) {
                ShowDespesa(*neighbour);
                break;
            }
        }
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    // Done explicitly because setFocus raises no focus event when the box already has the focus. A
    // type reached this way must pass the code check before it can be edited.
    DisableEditButtons(this);
    txtCodigo->setFocus();
}

void frmCeiQXTDesp::limpar()
{
    DisableEditButtons(this);
    txtCodigo->clear();
    txtDescricao->clear();
    chkInativa->setChecked(false);
    txtCodigo->setFocus();
}

void frmCeiQXTDesp::LoadGridDespesas()
{
    BusyPointer busy;
    FillListGrid(
        this, [](const ListRowSink& sink) { return ReadExpenseTypeList(SessionDatabase(), sink); }, 6,
        {{QStringLiteral("Despesa"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Descrição"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Inativa"), GridData::AlignCenterCenter, GridData::AlignCenterCenter, QString()},
         {QStringLiteral("Ult. Alteração"), GridData::AlignCenterCenter, GridData::AlignCenterCenter, QString()},
         {QString(), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QStringLiteral("99/99/9999")}},
        1);
    // Only a list with rows below its title gets the fixed code column.
    if (grdconsulta->rows() > 1)
        grdconsulta->setFixedCols(1);
}

// Sorts on a click in the title row only. Titles 0 to 3 sort their own column as text. Title 4
// sorts by column 5 as numbers, because column 4 has a date picture with the year last: as text,
// 01/02/2024 would come before 31/12/2023. sortToggle_ is shared by all the titles.
void frmCeiQXTDesp::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    if (col >= 0 && col <= 3)
        SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
    else if (col == 4)
        SortListGrid(grdconsulta, 5, TitleSort::Number, sortToggle_);
}

// Copies the row into the fields, then lets checkCode read the type again, so stored values
// replace those of an outdated list. If the type has since been deleted, the copied values stay
// and the code counts as new. The title row and rows without a code are ignored.
void frmCeiQXTDesp::gridDoubleClicked(int row, int)
{
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    txtCodigo->setText(grdconsulta->textMatrix(row, 0));
    txtDescricao->setText(grdconsulta->textMatrix(row, 1));
    chkInativa->setChecked(grdconsulta->textMatrix(row, 2) == u"S");
    if (txtCodigo->isEnabled())
        checkCode();
}
