/*
 * Searches the menu functions by description, shows the rows found in a four-column grid, and
 * prints or acts on those rows. The constructor puts the names of the tables in two hidden boxes,
 * and both the search and the F2 chooser read them from there. A search first probes for rows and
 * rebuilds the grid only when there are some. From then on the grid is the source for the printed
 * list and for the double click, and an underline in column 0 is what tells both that a row is a
 * heading. While a search runs, the disabled cmdConsultar is also the sign by which the focus
 * filters know that the screen is busy.
 */
#include "admin/ui/frmGridConFun.h"

#include "admin/FunctionSearch.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
constexpr int kDescriptionWidth = 5750;
constexpr int kModuleWidth = 2750;

// The tables each application of the group keeps its authorisations and menu in;
// this program reads its own row.
FunctionSearchTables TablesOf(const QString& application)
{
    struct Row {
        const char* application;
        const char* authorisations;
        const char* menu;
    };
    static const Row rows[] = {{"ERP/QX", "AUTORIZAMATQX", "ERPQXMENUSEL"}};
    // The name is compared without its outer blanks but with its case, so " ERP/QX " matches and
    // "erp/qx" does not.
    for (const Row& r : rows)
        if (application.trimmed() == QLatin1String(r.application))
            return {QString::fromLatin1(r.authorisations), QString::fromLatin1(r.menu)};
    // A program that is not in the list gets two empty names.
    return {};
}

// A control that gets the focus while a search or a print runs hands it to the screen.
class BusyFocus : public QObject {
public:
    BusyFocus(QWidget* control, QPushButton* query, QWidget* screen, std::function<void()> gotFocus,
              std::function<void()> lostFocus)
        : QObject(control), query_(query), screen_(screen), got_(std::move(gotFocus)), lost_(std::move(lostFocus))
    {
        // The watched control is also the parent of this object, so the filter lives as long as
        // the control and the caller need not keep the pointer.
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // consultar disables the query button before it reads, so a disabled button means
            // busy: the focus goes to the screen and got_ does not run.
            if (!query_->isEnabled())
                screen_->setFocus();
            else if (got_)
                got_();
        } else if (e->type() == QEvent::FocusOut && lost_ && !FocusFollowsWindow(e)) {
            lost_();
        }
        // False lets the event go on to the control, which still does its own focus handling.
        return false;
    }

private:
    QPushButton* query_;
    QWidget* screen_;
    std::function<void()> got_, lost_;
};
}  // namespace

frmGridConFun::frmGridConFun() : Screen(QStringLiteral("frmGridConFun"))
{
    setUpLayout();
    setEscapeCloses(false);
    chkTodos->setChecked(true);

    new BusyFocus(
        txtFuncaoInicial, cmdConsultar, this,
        [this] {
            FieldGotFocus(txtFuncaoInicial, QStringLiteral("Informe a descrição da função que deseja consultar. Use % "
                                                           "ou _ para definir filtros. F2 - Consulta Funções"));
        },
        [this] {
            // The box itself is rewritten, so the user sees the text that will be searched.
            // consultar repeats the step and so does not depend on this handler having run.
            txtFuncaoInicial->setText(QuotesToSpaces(txtFuncaoInicial->text()));
            FieldLostFocus(txtFuncaoInicial);
        });
    new BusyFocus(
        chkTodos, cmdConsultar, this,
        [this] {
            FieldGotFocus(chkTodos,
                          QStringLiteral("Selecione caso deseje consultar os menus independente da pesquisa."));
        },
        [this] { FieldLostFocus(chkTodos); });
    OnEnter(txtFuncaoInicial, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    // Enter on the box acts as a click that leaves its tick as it is.
    OnEnter(chkTodos, [this] { todosChosen(); });
    connect(chkTodos, &QCheckBox::clicked, this, &frmGridConFun::todosChosen);
    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridConFun::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmGridConFun::imprimir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGridConFun::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { openRowMenu(row); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    // The whole company name, not its first characters.
    setWindowTitle(QStringLiteral("Consulta Funções - ") + UserId.trimmed() + QStringLiteral(" (") +
                   CompanyName.trimmed() + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    const FunctionSearchTables tables = TablesOf(kProgramCode);
    // These names replace the placeholder texts that setUpLayout gave the two hidden boxes.
    txtArqMatr->setText(tables.authorisations);
    txtArqMenu->setText(tables.menu);
    // With no result yet there is nothing to show or print; limpar returns the screen to this same
    // state.
    grdconsulta->setVisible(false);
    grdconsulta->setEnabled(false);
    cmdImprimir->setEnabled(false);
    txtFuncaoInicial->setFocus();
}

bool frmGridConFun::previewKey(QWidget* control, QKeyEvent* k)
{
    // This screen has no help document: F1 opens nothing.
    return HandleChooserKeys(control, k, {.grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtFuncaoInicial}, [this](QWidget*) {
              // The SQL is built at each F2 from the hidden boxes, so the chooser reads the same
              // tables as the search.
              OpenCodeChooser(QStringLiteral("Selecione uma Função"),
                              SearchChooserSql({txtArqMatr->text(), txtArqMenu->text()}));
          }}}});
}

void frmGridConFun::todosChosen()
{
    // limpar ticks the box inside replay; the handler must do nothing then, or clearing could
    // start a search.
    if (validating())
        return;
    // consultar enables printing only once its list is up, so an enabled cmdImprimir means there
    // is a result to refresh with the new tick. Otherwise the focus just moves on to the query
    // button.
    if (cmdImprimir->isEnabled())
        consultar();
    else
        FocusFirstEnabled({cmdConsultar});
}

// Reads in two passes: a probe that only tells whether rows exist, then the read that fills the
// grid. Both get the same search values, taken from the boxes once at the start.
void frmGridConFun::consultar()
{
    DisableNavButtons(this, QString());
    txtFuncaoInicial->setText(QuotesToSpaces(txtFuncaoInicial->text()));
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    FlexGrid* grid = grdconsulta;
    FunctionSearch search;
    search.tables = {txtArqMatr->text(), txtArqMenu->text()};
    search.company = CompanyCode;
    search.user = UserId;
    search.text = txtFuncaoInicial->text();
    search.withHeadings = chkTodos->isChecked();
    search.dialect = DbDialect;
    bool exists = false;
    {
        // The block ends the life of the busy pointer before the message below can open.
        BusyPointer busy;
        grid->setEnabled(false);
        grid->setVisible(false);
        try {
            exists = ProbeFunctionSearch(SessionDatabase(), search);
        } catch (const AppError& e) {
            // NoCurrentRecord leaves exists false and so counts as an empty result; any other
            // error goes to EndAfterError and stops the search.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
    }
    if (!exists) {
        // The query button must be enabled before the focus goes back to the text box: while it is
        // disabled, BusyFocus would pass that focus on to the screen.
        cmdConsultar->setEnabled(true);
        EnableNavButtons(this, QString());
        MsgBox(QStringLiteral("Não existe informação para os parâmetros informados."), Mb::Exclamation);
        txtFuncaoInicial->setFocus();
        return;
    }
    {
        BusyPointer busy;
        // Drops the rows of the previous search and keeps row 0 for the titles.
        grid->setRows(1);
        grid->setCols(4);
        ClearFormGridColWidths(1, this, 4);
        grid->setTextMatrix(0, 0, QStringLiteral("Descrição"));
        grid->setTextMatrix(0, 1, QStringLiteral("Módulo"));
        try {
            GridData& data = grid->editData();
            int n = 0;
            const bool any = ReadFunctionSearch(SessionDatabase(), search, [&](const FunctionSearchRow& row) {
                grid->addRow();
                // Counted before use because row 0 holds the titles: the first record goes to row
                // 1.
                ++n;
                for (int c = 0; c < 4; ++c) {
                    data.setCellAlignmentAt(n, c, GridData::AlignLeftCenter);
                    data.setTextMatrix(n, c, row.cells[c]);
                }
                if (row.heading)
                    data.setCellFontUnderlineAt(n, 0, true);
            });
            if (!any) {
                // The probe found rows but this read gave none: one line with the no-movement text
                // keeps row 1 present for the selection below.
                grid->addRow();
                data.setTextMatrix(1, 0, kNoMovement);
            }
        } catch (const AppError& e) {
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
        // Fixed widths: the cells never widen these columns.
        grid->setColWidth(0, kDescriptionWidth);
        // Columns 2 and 3 get no width here, yet they are filled: openRowMenu takes the menu name
        // from column 3.
        grid->setColWidth(1, kModuleWidth);
        grid->setFixedRows(1);
        grid->setRow(1);
        grid->setCol(0);
        grid->setEnabled(true);
        grid->setVisible(true);
        // Comes after setEnabled, since Qt does not give the focus to a disabled widget.
        grid->setFocus();
    }
    cmdConsultar->setEnabled(true);
    cmdImprimir->setEnabled(true);
    EnableNavButtons(this, QString());
}

void frmGridConFun::openRowMenu(int row)
{
    // Row 0 is the title row, so only rows from 1 to the last one are acted on.
    if (row < 1 || row >= grdconsulta->rows())
        return;
    try {
        const QString menuName = grdconsulta->textMatrix(row, 3);
        MenuItemState state;
        QAction* item = nullptr;
        const bool heading = grdconsulta->cellFontUnderlineAt(row, 0);
        // Only a heading with a menu name is looked up in the main window. For other rows item
        // stays null and state keeps its defaults.
        if (heading && !menuName.trimmed().isEmpty()) {
            item = FindMainWindowMenuItem(menuName);
            state = {item != nullptr, item && item->isVisible(), item && item->isEnabled()};
        }
        const Outcome<bool> popUp = SearchRowClick(menuName, heading, grdconsulta->textMatrix(row, 1), state);
        ShowNotice(popUp.notice);
        // item is used here without a null test, so SearchRowClick must answer true only when
        // state says the item was found. An item without a submenu pops nothing up.
        if (popUp.value && item->menu())
            item->menu()->popup(QCursor::pos());
    } catch (const AppError& e) {
        // A failure here closes this screen only.
        ShowError(e);
        close();
    }
}

// Prints the rows held by the grid, without a new query.
void frmGridConFun::imprimir()
{
    ReportLayout layout;
    layout.menuItem = QStringLiteral("mnuGridConFun");
    layout.title = QStringLiteral("RELAÇÃO DE FUNÇÕES");
    if (chkTodos->isChecked())
        layout.title += QStringLiteral(" MOSTRANDO MENUS INDEPENDENTE DA PESQUISA");
    layout.filterLines = {{{1, QStringLiteral("DESCRIÇÃO DA FUNÇÃO: ") + txtFuncaoInicial->text()}}};
    QString titles(155, u' ');
    // replace counts from 0 and printAt from 1: index 101 here is column 102, where each row
    // prints its module. Each title replaces as many blanks as it has letters, so the line stays
    // 155 long.
    titles.replace(0, 9, QStringLiteral("DESCRIÇÃO"));
    titles.replace(101, 6, QStringLiteral("MÓDULO"));
    layout.columnTitles = {titles};
    layout.headerLines = 9;
    layout.recordLines = 1;
    PrintReport(this, layout, grdconsulta->data(), [](ReportPage& page, const GridData& data, int row) {
        const QString mark = data.cellFontUnderlineAt(row, 0) ? QStringLiteral("* ") : QStringLiteral("  ");
        // The mark takes 2 of the 100 characters, which leaves 98 for the description; longer text
        // is cut. Column 101 stays blank and the module fills columns 102 to 155.
        page.printAt(1, (mark + data.textMatrix(row, 0).trimmed()).leftJustified(100, u' ', true));
        page.printAt(102, data.textMatrix(row, 1).trimmed().leftJustified(54, u' ', true));
        page.endLine();
        // The number of lines this row took, the same as recordLines.
        return 1;
    });
}

void frmGridConFun::limpar()
{
    cmdImprimir->setEnabled(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    // Ticked in validation mode, so that the tick runs no search.
    replay([&] { chkTodos->setChecked(true); });
    txtFuncaoInicial->clear();
    txtFuncaoInicial->setFocus();
}
