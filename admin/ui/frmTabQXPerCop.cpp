/*
 * Copies one user's function authorisations to a range of users. OpenAuthorisationCopy fills in
 * the origin, the two bound boxes give the range, and copy() hands both to CopyAuthorisations in
 * one request. Quotes are blanked when a bound box loses the focus and again before the order of
 * the bounds is checked, so the request is built from settled text. The buttons disabled for the
 * run come back after a refused range or a finished copy.
 */
#include "admin/ui/frmTabQXPerCop.h"

#include "admin/AdminUsers.h"
#include "admin/FunctionAuthorisations.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
const QString kInitialHint = QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas");
const QString kFinalHint = QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas");
// Fifteen Zs fill the box to its limit: the highest code of capital letters it can hold, so an
// untouched final bound does not cut the range short.
const QString kLastUser = QString(15, u'Z');
}  // namespace

frmTabQXPerCop::frmTabQXPerCop() : Screen(QStringLiteral("frmTabQXPerCop"))
{
    // Must come first: the widget pointers have no value until the layout has made the widgets.
    setUpLayout();
    setEscapeCloses(false);
    txtMatriculaFinal->setText(kLastUser);

    OnGotFocus(txtMatriculaInicial, [this] { FieldGotFocus(txtMatriculaInicial, kInitialHint); });
    OnGotFocus(txtMatriculaFinal, [this] { FieldGotFocus(txtMatriculaFinal, kFinalHint); });
    for (QLineEdit* bound : {txtMatriculaInicial, txtMatriculaFinal})
        bound->installEventFilter(this);
    OnEnter(txtMatriculaInicial, [this] { txtMatriculaFinal->setFocus(); });
    OnEnter(txtMatriculaFinal, [this] { FocusFirstEnabled({cmdIncluir, cmdFim}); });
    connect(cmdIncluir, &QPushButton::clicked, this, &frmTabQXPerCop::copy);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabQXPerCop::clearScreen);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });
    setWindowTitle(QStringLiteral("Copiar Autorizações"));
}

bool frmTabQXPerCop::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (watched == txtMatriculaInicial || watched == txtMatriculaFinal)) {
        auto* bound = static_cast<QLineEdit*>(watched);
        const QString cleared = QuotesToSpaces(bound->text());
        // A focus that leaves with the window comes back to unfinished typing, so the text is not
        // rewritten then.
        if (cleared != bound->text() && !FocusFollowsWindow(e))
            bound->setText(cleared);
        FieldLostFocus(bound);
    }
    return Screen::eventFilter(watched, e);
}

// F2 counts as handled on the whole screen, also where no chooser opens; other keys are left to
// the control.
bool frmTabQXPerCop::previewKey(QWidget* control, QKeyEvent* k)
{
    if (k->key() != Qt::Key_F2)
        return false;
    if (control == txtMatriculaInicial || control == txtMatriculaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Matrícula"), ActiveUserChooserSql());
    return true;
}

bool frmTabQXPerCop::validateInput()
{
    // The cleaning on focus loss is skipped when the focus left with the window, so both boxes are
    // blanked again before they are compared.
    for (QLineEdit* bound : {txtMatriculaInicial, txtMatriculaFinal})
        BlankQuotesIn(bound);
    // The bounds are compared in the form RangeBoundText gives them, the same form copy() puts in
    // the request, so the range checked is the range copied.
    return RangeBoxesInOrder(this,
                             {{RangeBoundText(txtMatriculaInicial->text()), RangeBoundText(txtMatriculaFinal->text()),
                               kRangeReversed, txtMatriculaFinal}},
                             RangeFocus::BoxOnly);
}

void frmTabQXPerCop::copy()
{
    // A box still being edited has to run its focus-out cleaning before its text is read.
    LetGoOfFocus(this);
    DisableNavButtons(this, QString());
    if (!validateInput()) {
        EnableNavButtons(this, QString());
        cmdFim->setFocus();
        return;
    }
    cmdIncluir->setEnabled(false);
    {
        BusyPointer busy;
        AuthorisationCopy request;
        request.origin = txtCodigo->text();
        request.initial = RangeBoundText(txtMatriculaInicial->text());
        request.final = RangeBoundText(txtMatriculaFinal->text());
        request.replace = chkSubstituir->isChecked();
        request.company = CompanyCode;
        request.writer = UserId;
        try {
            // The date literal is made from the session database too, so it stands inside the try
            // with the copy itself.
            request.dateLiteral = SaveDateLiteral(SessionDatabase(), DbDialect);
            ShowNotice(CopyAuthorisations(SessionDatabase(), request, beforeTarget).notice);
        } catch (const AppError& e) {
            // NoCurrentRecord does not stop the screen: the buttons are enabled again below. Any
            // other AppError goes to EndAfterError, and the method ends with them still disabled.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
    }
    cmdIncluir->setEnabled(true);
    EnableNavButtons(this, QString());
    cmdFim->setFocus();
}

// The origin and its name stay, because the caller sets them only once, when it opens the screen.
void frmTabQXPerCop::clearScreen()
{
    cmdIncluir->setEnabled(false);
    txtMatriculaInicial->clear();
    txtMatriculaFinal->setText(kLastUser);
    chkSubstituir->setChecked(false);
    cmdIncluir->setEnabled(true);
    txtMatriculaInicial->setFocus();
}

frmTabQXPerCop* OpenAuthorisationCopy(Screen* caller, const QString& origin, const QString& name)
{
    // The screen has no parent here and deletes itself on closing, so a caller that keeps the
    // returned pointer needs a guarded one, such as the QPointer in frmTabQXPer.
    auto* copy = new frmTabQXPerCop;
    copy->setAttribute(Qt::WA_DeleteOnClose);
    // The caller waits for the copy, looking as it did, and is back as the copy closes
    // (or is deleted with the main window); closed first, it leaves the copy to finish
    // on its own: the copy takes nothing from it after it opened.
    HoldCallerFor(caller, copy);
    ShowChildWindow(copy);
    copy->txtCodigo->setText(origin);
    copy->txtNome->setText(name);
    PlaceBeside(copy, caller, 200, 300);
    return copy;
}
