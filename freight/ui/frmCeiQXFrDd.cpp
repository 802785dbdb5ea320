#include "freight/ui/frmCeiQXFrDd.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SessionLiterals.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightRecords.h"
#include "freight/ui/frmCeiQXFrD.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>

namespace {
const QString kDeleteHint = QStringLiteral("Excluir uma despesa.");
// Where the screen opens in the main window, in twips.
constexpr int kPlaceTwips = 195;
}  // namespace

frmCeiQXFrDd::frmCeiQXFrDd(frmCeiQXFrD* caller) : Screen(QStringLiteral("frmCeiQXFrDd")), caller_(caller)
{
    setUpLayout();
    setEscapeCloses(false);
    setAttribute(Qt::WA_DeleteOnClose);

    OnFocusHint(txtCodigoDesp, QStringLiteral("Informe o código da despesa. F2 - Consulta Tipos de Despesas."));
    OnGotFocus(txtCodigoDesp, [this] { codeGotFocus(); });
    OnFocusHint(txtDespesa, QStringLiteral("Informe o valor da despesa."));
    OnEnter(txtCodigoDesp, [this] { checkCode(); });
    OnEnter(txtDespesa, [this] { checkValue(); });
    txtDespesa->installEventFilter(this);
    cmdExcluir->installEventFilter(this);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmCeiQXFrDd::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmCeiQXFrDd::gridDoubleClicked);
    connect(cmdIncluir, &QPushButton::clicked, this, &frmCeiQXFrDd::incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmCeiQXFrDd::alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmCeiQXFrDd::excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmCeiQXFrDd::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &frmCeiQXFrDd::voltar);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    // The design caption: no user, company or time.
    setWindowTitle(QStringLiteral("Despesas de Frete da NRM"));
    txtDespesa->setText(QStringLiteral("0"));
    DisableEditButtons(this);
}

bool frmCeiQXFrDd::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtDespesa && e->type() == QEvent::FocusOut) {
        // Leaving the box, not a message box taking the window's focus for a moment.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (const auto literal = LineValueLiteral(txtDespesa->text(), DbDecimalSeparator))
                txtDespesa->setText(*literal);
        }
    } else if (watched == cmdExcluir && e->type() == QEvent::FocusIn) {
        if (QLabel* hint = ScreenHintLine(cmdExcluir))
            hint->setText(kDeleteHint);
    }
    return Screen::eventFilter(watched, e);
}

void frmCeiQXFrDd::closeEvent(QCloseEvent* e)
{
    // Closing it any other way would leave the document screen disabled; only the end
    // of the program may take it away without "&Voltar".
    if (!leaving_ && !MainWindowClosing() && caller_) {
        e->ignore();
        return;
    }
    Screen::closeEvent(e);
}

bool frmCeiQXFrDd::previewKey(QWidget* control, QKeyEvent* k)
{
    if (k->key() != Qt::Key_F2)
        return false;
    if (control == txtCodigoDesp)
        OpenCodeChooser(QStringLiteral("Selecione um Tipo de Despesa"), ActiveExpenseTypeChooserSql());
    return true;
}

FreightDocumentKey frmCeiQXFrDd::documentKey() const
{
    return {txtEmpresa->text(), txtUnidade->text(), txtNF->text(), txtChaveDoc->text()};
}

void frmCeiQXFrDd::codeGotFocus()
{
    LoadGridComissao();
    MarkKeyLabel(lblCodigoDesp, false);
}

bool frmCeiQXFrDd::checkCode()
{
    codeFailed_ = false;
    lblDescDespesa->clear();
    const auto fail = [this](const QString& message) {
        MsgBox(message, Mb::Exclamation);
        codeFailed_ = true;
        txtCodigoDesp->setFocus();
        return false;
    };
    if (txtCodigoDesp->text().trimmed().isEmpty())
        return fail(QStringLiteral("Código de despesa inválido. Não pode estar em branco."));
    const QString code = ExpenseTypeCode(txtCodigoDesp->text());
    txtCodigoDesp->setText(code);
    bool inactive = false;
    try {
        const std::optional<ExpenseType> type = ReadLineType(SessionDatabase(), code);
        if (!type)
            return fail(QStringLiteral("Código de despesa não cadastrada, verifique e corrija"));
        lblDescDespesa->setText(type->name);
        inactive = type->inactive;
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    if (inactive)
        MsgBox(QStringLiteral("Código de despesa inativa!"), Mb::Exclamation);
    MarkKeyLabel(lblCodigoDesp, true);
    try {
        const std::optional<Decimal> value =
            ReadDocumentLineValue(SessionDatabase(), documentKey(), lblDescDespesa->text(), DbDecimalSeparator);
        const bool exists = value.has_value();
        if (exists && !validating())
            txtDespesa->setText(value->toText(u','));
        EnableEditButtonsFor(this, exists);
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    if (!validating())
        txtDespesa->setFocus();
    return true;
}

bool frmCeiQXFrDd::checkValue()
{
    valueFailed_ = false;
    const Outcome<QString> value = CheckLineValue(txtDespesa->text(), DbDecimalSeparator);
    if (!value.notice.isEmpty()) {
        ShowNotice(value.notice);
        valueFailed_ = true;
        txtDespesa->setFocus();
        return false;
    }
    txtDespesa->setText(value.value);
    if (!validating())
        FocusFirstEnabled({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmCeiQXFrDd::ValidateDespesaDoc()
{
    const bool valid = replay([&] { return checkCode() && checkValue(); });
    return valid;
}

void frmCeiQXFrDd::afterWrite()
{
    txtCodigoDesp->setFocus();
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
}

void frmCeiQXFrDd::writeLine(QPushButton* button, const std::function<void()>& write,
                             const std::function<bool(const AppError&)>& passes)
{
    LetGoOfFocus(this);
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    const bool valid = ValidateDespesaDoc();
    if (!valid || !button->isEnabled()) {
        // The replayed check found a line of the type another user included since its
        // Enter, or none to change any more: either is said, and the list read again
        // shows the lines as they are now.
        if (valid) {
            MsgBox(button == cmdIncluir ? kIncludedMeanwhileMessage : kChangedMeanwhileMessage, Mb::Exclamation);
            LoadGridComissao();
        }
        cmdLimpar->setEnabled(true);
        cmdFim->setEnabled(true);
        return;
    }
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            write();
            LoadGridComissao();
        } catch (const AppError& e) {
            if (!ShowWriteRefusal(e) && !passes(e)) {
                EndAfterError(e);
                return;
            }
        }
    }
    afterWrite();
}

void frmCeiQXFrDd::incluir()
{
    // The replayed check tells whether the document still has no line of the type.
    writeLine(
        cmdIncluir,
        [this] {
            InsertDocumentLine(SessionDatabase(), documentKey(), lblDescDespesa->text(), txtDespesa->text(),
                               DbDecimalSeparator);
        },
        [](const AppError& e) { return e.number() == ErrNo::NoCurrentRecord; });
}

void frmCeiQXFrDd::alterar()
{
    // A line another user deleted after the replayed check is not written again: the
    // write says so (ShowWriteRefusal).
    writeLine(
        cmdAlterar,
        [this] {
            UpdateDocumentLine(SessionDatabase(), documentKey(), lblDescDespesa->text(), txtDespesa->text(),
                               DbDecimalSeparator);
        },
        [](const AppError&) { return false; });
}

void frmCeiQXFrDd::excluir()
{
    LetGoOfFocus(this);
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    DisableEditButtons(this);
    {
        BusyPointer busy;
        try {
            DeleteDocumentLine(SessionDatabase(), documentKey(), lblDescDespesa->text());
            LoadGridComissao();
        } catch (const AppError& e) {
            // A lock, or a line another user deleted since it was shown; the way back to
            // the code reads the list again.
            if (!ShowWriteRefusal(e)) {
                EndAfterError(e);
                return;
            }
        }
    }
    afterWrite();
}

void frmCeiQXFrDd::limpar()
{
    {
        BusyPointer busy;
        DisableEditButtons(this);
        MarkKeyLabel(lblCodigoDesp, false);
        txtCodigoDesp->clear();
        lblDescDespesa->clear();
        txtDespesa->setText(QStringLiteral("0"));
        lblTotalDespesas->setText(FormatNumber(Decimal(0), QStringLiteral("#,##0.00")));
    }
    txtCodigoDesp->setFocus();
}

void frmCeiQXFrDd::voltar()
{
    // The document comes back as the lines close (OpenExpenseLines); a close refused (a
    // box in front) leaves both as they are.
    leaving_ = true;
    if (!close())
        leaving_ = false;
}

Decimal frmCeiQXFrDd::GetTotalDespesas()
{
    try {
        return ReadDocumentLinesTotal(SessionDatabase(), documentKey(), DbDecimalSeparator);
    } catch (const AppError& e) {
        EndAfterError(e);
        return Decimal(0);
    }
}

void frmCeiQXFrDd::LoadGridComissao()
{
    BusyPointer busy;
    // Names repeated over types show once: the list takes each name's lowest code.
    FillListGrid(
        this,
        [this](const ListRowSink& sink) {
            return ReadDocumentLineList(SessionDatabase(), documentKey(), DbDecimalSeparator, sink);
        },
        4,
        {{QStringLiteral("Tipo de Despesa"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Valor"), GridData::AlignRightTop, GridData::AlignRightCenter, QString()}},
        0);
    lblTotalDespesas->setText(FormatNumber(GetTotalDespesas(), QStringLiteral("#,###,##0.00")));
}

void frmCeiQXFrDd::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    if (col == 0)
        SortListGrid(grdconsulta, 0, TitleSort::Text, sortToggle_);
    else if (col == 1)
        SortListGrid(grdconsulta, 3, TitleSort::Number, sortToggle_);
}

void frmCeiQXFrDd::gridDoubleClicked(int row, int)
{
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    txtCodigoDesp->setText(grdconsulta->textMatrix(row, 2));
    txtDespesa->setText(LineValueLiteral(grdconsulta->textMatrix(row, 1), DbDecimalSeparator).value_or(QString()));
    if (txtCodigoDesp->isEnabled()) {
        replay([&] { checkCode(); });
        txtDespesa->setFocus();
    }
}

frmCeiQXFrDd* OpenExpenseLines(frmCeiQXFrD* caller)
{
    auto* lines = new frmCeiQXFrDd(caller);
    // Back from the lines, the document's "&Alterar" gets the focus with the marker
    // that makes it read the lines again.
    HoldCallerFor(caller, lines, frmCeiQXFrD::kMenuItem,
                  {.write = [caller] { caller->txtPChave->setText(QStringLiteral("S")); },
                   .focus = FocusOn(caller->cmdAlterar)});
    lines->txtEmpresa->setText(caller->txtEmpresa->text());
    lines->txtUnidade->setText(caller->txtUnidade->text());
    lines->txtNF->setText(caller->txtNF->text());
    lines->lblDescNFF->setText(caller->lblDescNFF->text());
    // The note's line shows whole beside its number: the screen opens as wide as it
    // needs for it, at its own size otherwise.
    lines->lblDescNFF->setMinimumWidth(std::max(lines->lblDescNFF->minimumWidth(), lines->lblDescNFF->sizeHint().width()));
    lines->txtChaveDoc->setText(caller->txtChaveDoc->text());
    // No close box: "&Voltar" is the only way back to the document.
    const Qt::WindowFlags noCloseBox = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint;
    lines->setWindowFlags(Qt::Window | noCloseBox);
    ShowChildWindow(lines);
    QWidget* frame = ScreenFrame(lines);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        sub->setWindowFlags(Qt::SubWindow | noCloseBox);
        sub->setSystemMenu(nullptr);
        sub->show();
        sub->move(FlexGrid::twipsToPixels(kPlaceTwips), FlexGrid::twipsToPixels(kPlaceTwips));
    }
    // The main window's cascade: the area's own would give every window, the document
    // it returns to included, the size its layout suggests.
    CascadeChildWindows();
    lines->activateWindow();
    lines->txtCodigoDesp->setFocus();
    return lines;
}
