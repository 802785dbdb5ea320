/*
 * Queries approval limits, approved amounts and available balances by department, user and month,
 * and shows them in a grid that can be printed or exported. Consulting validates the boxes,
 * gathers the filters, and appends the rows read under two title rows; printing then works from
 * the grid's text, without a new query. The period checks record their result in two error flags,
 * which validateInput reads after running both. The unit read in the constructor serves both the
 * period chooser and the query.
 */
#include "purchasing/ui/frmCeiQXApd.h"

#include "common/ui/ErrorBox.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/FilterFocus.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ApprovalLimits.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace {
const QString kMenuItem = QStringLiteral("mnuCeiQXApd");
// Default upper bounds, as long as the 15 and 8 characters settledCodes asks for. The constructor
// sets them and limpar puts them back, so both must use the same constants.
const QString kLastUser = QString(15, u'Z');
const QString kLastDepartment = QString(8, u'Z');
// Column 0 is the department, 1 the user, 2 the period, 3 to 5 and 6 to 8 the amounts, and 9 the
// name. The titles, the fill and imprimir all rely on this order.
constexpr int kColumns = 10;

bool IsAmountColumn(int col) { return col >= 3 && col <= 8; }
}  // namespace

frmCeiQXApd::frmCeiQXApd() : Screen(QStringLiteral("frmCeiQXApd"))
{
    setUpLayout();
    setEscapeCloses(false);
    txtMatriculaFinal->setText(kLastUser);
    txtOrgaoFinal->setText(kLastDepartment);

    new FilterFocus(txtMatriculaInicial, cmdConsultar, this,
                    QStringLiteral("Informe a Matrícula inicial. F2 - Consulta Matrículas"), true);
    new FilterFocus(txtMatriculaFinal, cmdConsultar, this,
                    QStringLiteral("Informe a Matrícula final. F2 - Consulta Matrículas"), true);
    new FilterFocus(txtOrgaoInicial, cmdConsultar, this, QStringLiteral("Informe o Orgão inicial. F2 - Consulta Orgão"),
                    true);
    new FilterFocus(txtOrgaoFinal, cmdConsultar, this, QStringLiteral("Informe o Orgão final. F2 - Consulta Orgão"),
                    true);
    OnFocusHint(txtInicial, QStringLiteral("Informe mês/ano inicial a consultar. F2 - Consulta períodos."));
    OnFocusHint(txtFinal, QStringLiteral("Informe o mês/ano final a consultar. F2 - Consulta períodos."));
    OnEnter(txtMatriculaInicial, [this] { txtMatriculaFinal->setFocus(); });
    OnEnter(txtMatriculaFinal, [this] { txtOrgaoInicial->setFocus(); });
    OnEnter(txtOrgaoInicial, [this] { txtOrgaoFinal->setFocus(); });
    OnEnter(txtOrgaoFinal, [this] { txtInicial->setFocus(); });
    OnEnter(txtInicial, [this] { checkPeriod(txtInicial); });
    OnEnter(txtFinal, [this] { checkPeriod(txtFinal); });
    connect(cmdConsultar, &QPushButton::clicked, this, &frmCeiQXApd::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmCeiQXApd::imprimir);
    connect(cmdGeraArq, &QPushButton::clicked, this, &frmCeiQXApd::geraArq);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmCeiQXApd::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    {
        // The block limits the busy pointer to this part of the set-up.
        BusyPointer busy;
        cmdImprimir->setEnabled(false);
        cmdGeraArq->setEnabled(false);
        setSessionCaption(QStringLiteral("Aprovação da RC/OC"), CaptionCompany::First15OfName);
        unit_ = GetSystemUnit();
    }
    grdconsulta->setVisible(false);
    grdconsulta->setEnabled(false);
    txtMatriculaInicial->setFocus();
}

bool frmCeiQXApd::previewKey(QWidget* control, QKeyEvent* k)
{
    // The cast to MaskEdBox holds because that choice lists just the two period boxes; a plain
    // line edit added to its list would break it.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtInicial, txtFinal}, [this](QWidget* box) { choosePeriod(static_cast<MaskEdBox*>(box)); }},
         {Qt::Key_F2, {txtMatriculaInicial, txtMatriculaFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Matrícula"), ApprovalUserChooserSql()); }},
         {Qt::Key_F2, {txtOrgaoInicial, txtOrgaoFinal}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione um Orgão"), ApprovalDepartmentChooserSql(CompanyCode));
          }}}});
}

// Picking 2024/03 leaves 202403 in the box, which is rearranged to 032024, the month-first order
// the period check works on.
void frmCeiQXApd::choosePeriod(MaskEdBox* box)
{
    // The chooser writes "YYYY/MM" into the mask, which leaves YYYYMM in the box; a
    // cancelled chooser writes nothing, and the box keeps its MMYYYY as it was. The
    // Enter the chooser hands the box is queued, so it checks the rearranged period.
    if (OpenCodeChooser(QStringLiteral("Selecione um Período"),
                        ApprovalPeriodChooserSql(CompanyCode, unit_, DbDialect)))
        box->setText(ChosenApprovalPeriod(box->clipText()));
    box->setFocus();
}

bool frmCeiQXApd::checkPeriod(MaskEdBox* box)
{
    const bool last = box == txtFinal;
    // Each box has its own flag, and the reference binds to the one being checked. The nested
    // check of the first period further down therefore changes the first flag and leaves this one
    // alone.
    bool& error = last ? lastPeriodError_ : firstPeriodError_;
    const auto refuse = [&](MaskEdBox* field, const QString& message) {
        error = true;
        MsgBox(message, Mb::Exclamation);
        field->setFocus();
        return false;
    };
    const Outcome<QString> check = CheckApprovalPeriod(box->clipText(), last);
    // The flag is raised before the message is shown, and stays up until this box is checked again
    // without a notice.
    if (!check.notice.isEmpty()) {
        error = true;
        return ShowNotice(check.notice, [this](ApprovalField field) { return boxOf(field); });
    }
    error = false;
    // The checked value goes back into the box, so later readers such as consultar and imprimir
    // get it from there.
    box->setText(check.value);
    // An open last period has no end to compare, so the first period is neither checked again nor
    // compared here.
    if (last && check.value != kApprovalOpenPeriod) {
        // Replaying keeps the nested check from moving the focus to the last box. If it fails, it
        // has already reported the fault itself.
        const bool firstHolds = replay([&] { return checkPeriod(txtInicial); });
        if (!firstHolds)
            return false;
        // The first box is read after its recheck, which has rewritten it in the checked form.
        if (ApprovalPeriodsReversed(txtInicial->clipText(), check.value))
            return refuse(box, kLastPeriodBeforeFirst);
    }
    // The focus moves on when Enter started the check, not when validateInput or the last period's
    // check replays it.
    if (!validating()) {
        if (last)
            FocusFirstEnabled({cmdConsultar, cmdFim});
        else
            txtFinal->setFocus();
    }
    return true;
}

QWidget* frmCeiQXApd::boxOf(ApprovalField field) const
{
    // With no default case, a compiler can point out an added field that has no box here; null
    // answers a value outside the list.
    switch (field) {
    case ApprovalField::UserFrom: return txtMatriculaInicial;
    case ApprovalField::UserTo: return txtMatriculaFinal;
    case ApprovalField::DepartmentFrom: return txtOrgaoInicial;
    case ApprovalField::DepartmentTo: return txtOrgaoFinal;
    case ApprovalField::PeriodFrom: return txtInicial;
    case ApprovalField::PeriodTo: return txtFinal;
    }
    return nullptr;
}

bool frmCeiQXApd::validateInput()
{
    // This works on the boxes themselves, so it must come before settledCodes reads them.
    for (QLineEdit* box : {txtMatriculaInicial, txtMatriculaFinal, txtOrgaoInicial, txtOrgaoFinal})
        BlankQuotesIn(box);
    if (!ShowNotice(CheckApprovalRanges(settledCodes()), [this](ApprovalField field) { return boxOf(field); }))
        return false;
    // The last period's check repeats the first's: it runs only once that one holds,
    // so that a faulty first period is reported once.
    const bool holds = replay([this] { return checkPeriod(txtInicial) && checkPeriod(txtFinal); });
    // The flags are tested as well as the result, so a period that raised a notice stops the query
    // whatever answer the notice gave.
    return holds && !firstPeriodError_ && !lastPeriodError_;
}

// Fills the four codes alone; consultar adds the company, unit, periods and dialect. The range
// check, the query and the printed heading all use it, so a code is shaped the same way in each.
ApprovalFilters frmCeiQXApd::settledCodes() const
{
    ApprovalFilters codes;
    codes.userFrom = ApprovalFilterText(txtMatriculaInicial->text(), 15);
    codes.userTo = ApprovalFilterText(txtMatriculaFinal->text(), 15);
    codes.departmentFrom = ApprovalFilterText(txtOrgaoInicial->text(), 8);
    codes.departmentTo = ApprovalFilterText(txtOrgaoFinal->text(), 8);
    return codes;
}

void frmCeiQXApd::consultar()
{
    DisableNavButtons(this, QString());
    // A refusal must switch the navigation buttons back on, as they went off before the check. The
    // query buttons are not touched until the input has passed.
    if (!validateInput()) {
        EnableNavButtons(this, QString());
        return;
    }
    ApprovalFilters filters = settledCodes();
    filters.company = CompanyCode;
    filters.unit = unit_;
    filters.periodFrom = txtInicial->clipText();
    filters.periodTo = txtFinal->clipText();
    filters.dialect = DbDialect;
    DisableQueryButtons(this);
    FlexGrid* grid = grdconsulta;
    {
        BusyPointer busy;
        grid->setEnabled(false);
        grid->setVisible(false);
        // An earlier query that brought rows left two of them fixed. They are released before the
        // grid shrinks to its title rows, which also drops the old result.
        grid->setFixedRows(0);
        grid->setRows(2);
        grid->setCols(kColumns);
        ClearFormGridColWidths(1, this, kColumns);
        // The two title rows mirror the two kinds of row below: department, user and name on a
        // heading row, then period and amounts on the rows under it.
        WriteGridTitles(this, grid,
                        {{QStringLiteral("Orgão"), QStringLiteral("Mátricula"), QString(), QString(), QString(),
                          QString(), QString(), QString(), QString(), QStringLiteral("Nome")},
                         {QString(), QString(), QStringLiteral("Período"), QStringLiteral("Limite RC"),
                          QStringLiteral("Limite OC"), QStringLiteral("Aprov. RC"), QStringLiteral("Aprov. OC"),
                          QStringLiteral("Disponível RC"), QStringLiteral("Disponível OC"), QString()}},
                        [](int, int c) { return IsAmountColumn(c) ? GridData::AlignRightTop : GridData::AlignLeftCenter; });
        const QueryFill fill = FillQueryRows([&] {
            GridFitter fitter(1, this);
            GridData& data = grid->editData();
            ReadApprovalLimits(SessionDatabase(), filters, DbDecimalSeparator, [&](const ApprovalRow& row) {
                grid->addRow();
                // The new row is the last one: the first record takes the grid from 2 rows to 3
                // and lands in row 2, just under the titles.
                const int n = grid->rows() - 1;
                for (int c = 0; c < kColumns; ++c) {
                    const QString& text = row.cells[c];
                    // Cells without text stay unset and do not count for the column width.
                    // imprimir tells the kinds of row apart by their empty department and period
                    // cells.
                    if (text.isEmpty())
                        continue;
                    fitter.fit(n, c, IsAmountColumn(c) ? GridData::AlignRightCenter : GridData::AlignLeftCenter, text);
                    data.setTextMatrix(n, c, text);
                }
            });
        });
        // The program is ending, so the grid stays hidden and the buttons stay off. Other outcomes
        // go on to show the rows read.
        if (fill == QueryFill::Ended)
            return;
        // More than 2 rows means at least one record: the titles are fixed and the cursor goes to
        // the first record. With none, the titles show unfixed.
        if (grid->rows() > 2) {
            grid->setFixedRows(2);
            grid->setRow(2);
            grid->setCol(0);
        }
        grid->setEnabled(true);
        grid->setVisible(true);
        grid->setFocus();
    }
    EnableQueryButtons(this);
    EnableNavButtons(this, QString());
}

void frmCeiQXApd::imprimir()
{
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("APROVAÇÃO DA RC/OC");
    const ApprovalFilters codes = settledCodes();
    layout.filterLines = {
        {{1, QStringLiteral("MATRÍCULA DE: ") + codes.userFrom + QStringLiteral(" ATÉ ") + codes.userTo},
         {53, QStringLiteral("ORGÃO DE: ") + codes.departmentFrom + QStringLiteral(" ATÉ ") + codes.departmentTo},
         {87, QStringLiteral("PERÍODO DE: ") + PrintedApprovalPeriod(txtInicial->clipText()) + QStringLiteral(" ATÉ ") +
                  PrintedApprovalPeriod(txtFinal->clipText())}}};
    // Starts from 155 blanks and overwrites at 1-based columns. The last title begins at 143 and
    // has 13 characters, so it ends exactly at 155; a longer one would stretch the line.
    const auto line = [](std::initializer_list<std::pair<int, const char*>> words) {
        QString text(155, u' ');
        for (const auto& [column, word] : words) {
            const QString w = QString::fromUtf8(word);
            text.replace(column - 1, w.size(), w);
        }
        return text;
    };
    layout.columnTitles = {line({{1, "ORGÃO"}, {10, "MÁTRICULA"}, {26, "NOME"}}),
                           line({{26, "PERÍODO"},
                                 {45, "LIMITE RC"},
                                 {65, "LIMITE OC"},
                                 {86, "APROV. RC"},
                                 {106, "APROV. OC"},
                                 {123, "DISPONÍVEL RC"},
                                 {143, "DISPONÍVEL OC"}})};
    layout.headerLines = 10;
    // The most lines one grid row takes: a total and the empty line after it. The callback returns
    // how many it used, 1 or 2.
    layout.recordLines = 2;
    const GridData& data = grdconsulta->data();
    // The rows after the two title rows.
    PrintReport(this, layout, data.rows() - 1, [&data](ReportPage& page, int row) {
        const int r = row + 1;
        // A filled department marks a heading row, which prints department, user and name and has
        // no amounts.
        if (!data.textMatrix(r, 0).isEmpty()) {
            page.printAt(1, data.textMatrix(r, 0));
            page.printAt(10, data.textMatrix(r, 1));
            page.printAt(26, data.textMatrix(r, 9));
            page.endLine();
            return 1;
        }
        // The other rows carry amounts. One with a period prints it at 26, under its title; one
        // without takes its label from the name column and prints it at 10.
        const QString period = data.textMatrix(r, 2);
        if (!period.isEmpty())
            page.printAt(26, period);
        else
            page.printAt(10, WithoutTrailingBlanks(data.textMatrix(r, 9)));
        // Start columns of the six amounts, each right-aligned in 17 characters to end under its
        // title. The first runs from 37 to 53, where "LIMITE RC", 9 characters from 45, also ends;
        // the last runs from 139 to 155. A change here needs the same shift in the titles above.
        const int columns[] = {37, 57, 78, 98, 119, 139};
        for (int i = 0; i < 6; ++i)
            page.printAt(columns[i], RightAlign(data.textMatrix(r, 3 + i), 17));
        // The line must be closed before the empty line of a total can follow.
        page.endLine();
        // A total is followed by an empty line.
        if (period.isEmpty() || period == u"TOTAL") {
            page.endLine();
            return 2;
        }
        return 1;
    });
}

void frmCeiQXApd::geraArq() { OpenGridExport(this); }

// Puts back the constructor's defaults and hides the grid. The period error flags need no reset,
// since checkPeriod sets them afresh before validateInput can accept the input.
void frmCeiQXApd::limpar()
{
    DisableQueryButtons(this);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtMatriculaInicial->clear();
    txtMatriculaFinal->setText(kLastUser);
    txtOrgaoInicial->clear();
    txtOrgaoFinal->setText(kLastDepartment);
    txtInicial->clear();
    txtFinal->clear();
    // Consulting is switched on again by itself, because a new query can start from the default
    // filters.
    cmdConsultar->setEnabled(true);
    txtMatriculaInicial->setFocus();
}
