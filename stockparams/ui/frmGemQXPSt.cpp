/*
 * Maintains, for each planning function, the set of sales order statuses it takes into account.
 * Focus on the function box disables both write buttons and reloads the list; checkFunction then
 * looks the function up and enables either the include or the alter button. Saving repeats that
 * check before it writes, and afterwards returns the focus to the box, which starts the cycle
 * again. The function, document and unit fields hold the key of the next write, so the check or
 * showRecord must set them first.
 */
#include "stockparams/ui/frmGemQXPSt.h"

#include "stockparams/ui/StockScreenParts.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/PlanningPermissions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A function that has rows by the time "&Incluir" writes is changed with "&Alterar",
// never added to.
const QString kFunctionHasRows = QStringLiteral("Permissão para status da função já cadastrada, verifique e corrija");
}  // namespace

frmGemQXPSt::frmGemQXPSt() : Screen(QStringLiteral("frmGemQXPSt"))
{
    setEscapeCloses(false);
    setUpLayout();
    OnPlainHint(grdconsulta, kListGridHint);

    OnGotFocus(txtFuncao, [this] { functionGotFocus(); });
    OnEnter(txtFuncao, [this] { checkFunction(); });
    txtFuncao->installEventFilter(this);
    txtFuncao->lineEdit()->installEventFilter(this);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXPSt::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmGemQXPSt::gridDoubleClicked);
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { navigate(true); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { navigate(false); });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { save(false); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { save(true); });
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXPSt::clearScreen);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Permissão para Status de Pedidos"), CaptionCompany::ShortName);
    unit_ = GetSystemUnit();
    setEditButtons(false, false);
}

// The filter sits on the combo box and on its inner edit. Mouse events arrive at the edit, while
// focus events arrive at the combo box, which is the edit's focus proxy. Both go on to the base
// class and are not swallowed.
bool frmGemQXPSt::eventFilter(QObject* watched, QEvent* e)
{
    // A double click in the function's box checks it as Enter does.
    if (watched == txtFuncao->lineEdit() && e->type() == QEvent::MouseButtonDblClick) {
        checkFunction();
    } else if (watched == txtFuncao && e->type() == QEvent::FocusOut) {
        FieldLostFocus(txtFuncao);
        lblComentario->clear();
    }
    return Screen::eventFilter(watched, e);
}

void frmGemQXPSt::setEditButtons(bool include, bool alter)
{
    cmdIncluir->setEnabled(include);
    cmdAlterar->setEnabled(alter);
}

bool frmGemQXPSt::previewKey(QWidget* control, QKeyEvent* k)
{
    // The functions are a fixed list: no box of this screen has a chooser.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}});
}

// Entering the box withdraws the right to write until the function has been checked again.
// Reloading the list here also makes it show what a save has just stored.
void frmGemQXPSt::functionGotFocus()
{
    setEditButtons(false, false);
    fillGrid();
    MarkKeyLabel(lblFuncao, false);
    FieldGotFocus(txtFuncao, QStringLiteral("Selecione a função do aplicativo."));
    txtFuncao->lineEdit()->selectAll();
}

bool frmGemQXPSt::checkFunction()
{
    // The result of an earlier check is dropped first, so a refusal leaves no old function code
    // behind.
    functionFailed_ = false;
    function_.clear();
    const QString text = txtFuncao->currentText();
    QString refusal;
    if (text.trimmed().isEmpty())
        refusal = QStringLiteral("Função deverá ser informada");
    else if (txtFuncao->findText(text) < 0)
        refusal = QStringLiteral("Função inválida, verifique e corrija");
    if (!refusal.isEmpty()) {
        MsgBox(refusal, Mb::Exclamation);
        txtFuncao->setFocus();
        functionFailed_ = true;
        return false;
    }
    // The text is known to be in the list at this point, so its position gives a valid code.
    function_ = PlanningFunctionCode(txtFuncao->findText(text));
    MarkKeyLabel(lblFuncao, true);
    try {
        const std::optional<StatusFunction> rows = ReadStatusFunction(SessionDatabase(), CompanyCode, unit_, function_);
        if (!rows) {
            document_ = kSalesOrderDocument;
            setEditButtons(true, false);
        } else {
            // During a repeated check the boxes hold what the user is about to save. Showing the
            // stored rows then would overwrite those ticks.
            if (!validating())
                showRecord(*rows);
            setEditButtons(false, true);
        }
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    if (!validating())
        chkStatus[0]->setFocus();
    return true;
}

// The check runs through replay, and the outcome is read from functionFailed_ because the lambda
// drops the return value.
bool frmGemQXPSt::validateInput()
{
    replay([&] { checkFunction(); });
    return !functionFailed_;
}

void frmGemQXPSt::showRecord(const StatusFunction& rows)
{
    document_ = rows.document;
    replay([&] { txtFuncao->setCurrentIndex(PlanningFunctionIndex(rows.function)); });
    function_ = rows.function;
    // The boxes are cleared first, since the rows name only the permitted statuses. With rows for
    // the first and third status, boxes 0 and 2 end up ticked and box 1 does not.
    for (QCheckBox* box : chkStatus)
        box->setChecked(false);
    for (const QString& status : rows.statuses) {
        // A stored status that has no box gives -1 and is passed over.
        const int box = SalesOrderStatuses().indexOf(status);
        if (box >= 0)
            chkStatus[box]->setChecked(true);
    }
}

void frmGemQXPSt::navigate(bool previous)
{
    try {
        // The search starts from function_, the code last shown or checked, and not from the text
        // in the box.
        if (const auto near = ReadNeighbourStatusFunction(SessionDatabase(), CompanyCode, unit_, function_, previous)) {
            showRecord(*near);
        } else {
            // Past either end the search starts again from the other end.
            const QString end = previous ? QStringLiteral("ZZZZZ") : QStringLiteral("     ");
            // Going back, the second search starts from "ZZZZZ", and going forward from five
            // blanks. If it finds nothing either, the screen keeps what it shows.
            if (const auto wrapped = ReadNeighbourStatusFunction(SessionDatabase(), CompanyCode, unit_, end, previous))
                showRecord(*wrapped);
        }
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    // The buttons still describe the function left behind. The repeated check sets them for the
    // one now shown.
    setEditButtons(false, false);
    validateInput();
}

void frmGemQXPSt::save(bool replace)
{
    // The focus is released before the values are read, so that the field being edited has
    // finished its own handling.
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("S"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("S"));
        return;
    }
    // The check just made enables the alter button only when the function has rows, so its state
    // answers whether an include would meet existing ones.
    if (!replace && cmdAlterar->isEnabled()) {
        MsgBox(kFunctionHasRows, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("S"));
        chkStatus[0]->setFocus();
        return;
    }
    setEditButtons(false, false);
    {
        BusyPointer busy;
        QStringList statuses;
        // Box and status share the same position. With boxes 0 and 2 ticked, the list gets entries
        // 0 and 2 in that order; with none ticked it is handed over empty.
        for (int i = 0; i < 3; ++i)
            if (chkStatus[i]->isChecked())
                statuses << SalesOrderStatuses().at(i);
        try {
            SaveStatusFunction(SessionDatabase(), CompanyCode, unit_, UserId, document_, function_, statuses, DbDialect,
                               replace);
        } catch (const AppError& e) {
            // Rows another user stored for the function since the check: its key refuses
            // the insert.
            if (!ShowWriteRefusal(e, replace ? kIncludedMeanwhileMessage : kFunctionHasRows,
                                  replace ? kChangedMeanwhileMessage : kFunctionHasRows)) {
                EndAfterError(e);
                return;
            }
        }
    }
    // A refused write that has been reported ends here as well. The focus on the box then reloads
    // the list, so the user sees the rows as they are now.
    txtFuncao->setFocus();
    EnableNavButtons(this, QStringLiteral("S"));
}

void frmGemQXPSt::clearScreen()
{
    {
        BusyPointer busy;
        setEditButtons(false, false);
        replay([&] {
            txtFuncao->setCurrentIndex(0);
            // The code is set along with the first entry, so that navigating after a clear starts
            // from that function.
            function_ = PlanningFunctionCode(0);
            for (QCheckBox* box : chkStatus)
                box->setChecked(true);
        });
    }
    txtFuncao->setFocus();
}

void frmGemQXPSt::fillGrid()
{
    BusyPointer busy;
    // The status shows one letter; the user's column has no title.
    FillListGrid(
        this, [this](const ListRowSink& sink) { return ReadStatusList(SessionDatabase(), CompanyCode, unit_, sink); },
        6,
        {{QStringLiteral("Função"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()},
         {QStringLiteral("Status"), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QStringLiteral("W")},
         {QStringLiteral("Ult. Atualização"), GridData::AlignCenterCenter, GridData::AlignCenterCenter,
          QStringLiteral("99/99/9999")},
         {QString(), GridData::AlignLeftCenter, GridData::AlignLeftCenter, QString()}},
        0);
}

void frmGemQXPSt::gridClicked(int row, int col)
{
    // Only a click on the title row sorts, and only while the grid has exactly one fixed row.
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    // The date column sorts by column 4 instead of its own text. As text, 01/01/2024 would come
    // before 02/01/2023.
    if (col == 0 || col == 1 || col == 3)
        SortListGrid(grdconsulta, col, false, sortToggle_);
    else if (col == 2)
        SortListGrid(grdconsulta, 4, true, sortToggle_);
}

void frmGemQXPSt::gridDoubleClicked(int row, int)
{
    if (row < 1 || grdconsulta->textMatrix(row, 0).isEmpty())
        return;
    bool isNumber = false;
    // Column 5 holds the position of the function in the box. A cell that is no number would
    // convert to 0 and select the first function, so the flag turns it into -1, no selection.
    const int index = grdconsulta->textMatrix(row, 5).toInt(&isNumber);
    txtFuncao->setCurrentIndex(isNumber ? index : -1);
    // The text is written after the index because selecting an entry replaces it. A function that
    // is not in the list therefore still appears by name, and the check refuses it.
    txtFuncao->setEditText(grdconsulta->textMatrix(row, 0));
    if (txtFuncao->isEnabled())
        checkFunction();
}
