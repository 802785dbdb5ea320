/*
 * Lists the active connections that fall within a range of users and a range of applications, and
 * lets the user print or export the list. A query checks the four boxes, probes for rows, fills
 * the grid and then sets the two totals. The grid is the shared state: printing and export work
 * from the rows it holds, so their buttons are enabled only after a query that loaded some.
 * Clearing hides the grid and puts the widest range back.
 */
#include "admin/ui/frmConTabCon.h"

#include "admin/ConnectionQuery.h"
#include "common/ui/CallerHold.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/FilterFocus.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// The key handling, the report and the export hold all pass this same name, so they refer to one
// menu item.
const QString kMenuItem = QStringLiteral("mnuConTabCon");
// Default upper end of both ranges, as long as the boxes allow (fifteen characters), so a query
// can run without the user typing an end.
const QString kHighest = QString(15, u'Z');
}  // namespace

// setUpLayout comes first because everything after it uses the widget pointers it assigns. The
// grid, print and export start disabled, as there are no rows yet.
frmConTabCon::frmConTabCon() : Screen(QStringLiteral("frmConTabCon"))
{
    setUpLayout();
    setEscapeCloses(false);
    txtMatriculaFinal->setText(kHighest);
    txtFuncaoFinal->setText(kHighest);

    new FilterFocus(txtMatriculaInicial, cmdConsultar, this,
                    QStringLiteral("Informe a Sigla do Usuário inicial. F2 - Consulta Matrículas conectadas"));
    new FilterFocus(txtMatriculaFinal, cmdConsultar, this,
                    QStringLiteral("Informe a Sigla do Usuário final. F2 - Consulta Matrículas conectadas"));
    new FilterFocus(txtFuncaoInicial, cmdConsultar, this,
                    QStringLiteral("Informe o aplicativo inicial. F2 - Consulta Aplicativos em uso"));
    new FilterFocus(txtFuncaoFinal, cmdConsultar, this,
                    QStringLiteral("Informe o aplicativo final. F2 - Consulta Aplicativos em uso"));
    OnEnter(txtMatriculaInicial, [this] { txtMatriculaFinal->setFocus(); });
    OnEnter(txtMatriculaFinal, [this] { txtFuncaoInicial->setFocus(); });
    OnEnter(txtFuncaoInicial, [this] { txtFuncaoFinal->setFocus(); });
    // The query button is disabled while a query runs, so the end button is named as the second
    // choice for the focus.
    OnEnter(txtFuncaoFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    connect(cmdConsultar, &QPushButton::clicked, this, &frmConTabCon::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmConTabCon::imprimir);
    connect(cmdGeraArq, &QPushButton::clicked, this, &frmConTabCon::geraArq);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmConTabCon::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Consulta Conexões Ativas"), CaptionCompany::ShortName);
    grdconsulta->setVisible(false);
    grdconsulta->setEnabled(false);
    cmdImprimir->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    txtMatriculaInicial->setFocus();
}

// Listed in the order of the screen: both users, then both applications.
QList<QLineEdit*> frmConTabCon::filters() const
{
    return {txtMatriculaInicial, txtMatriculaFinal, txtFuncaoInicial, txtFuncaoFinal};
}

// F2 depends on the control it is pressed in: the user boxes open the list of connected users, the
// application boxes that of applications in use. The chooser writes its code to the field with the
// focus, so the callbacks ignore the widget they are given.
bool frmConTabCon::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtMatriculaInicial, txtMatriculaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Matrícula conectada"), ConnectedUserChooserSql());
          }},
         {Qt::Key_F2, {txtFuncaoInicial, txtFuncaoFinal}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione um Aplicativo em uso"), ApplicationInUseChooserSql());
          }}}});
}

// Quotes are blanked in the boxes themselves before settledRange reads them, so the check sees the
// same text the later query will use. The callback turns the field named by the check into its
// box.
bool frmConTabCon::validateInput()
{
    for (QLineEdit* b : filters())
        BlankQuotesIn(b);
    return ShowNotice(CheckConnectionRange(settledRange()), [this](ConnectionRangeField field) -> QWidget* {
        switch (field) {
        case ConnectionRangeField::UserFrom: return txtMatriculaInicial;
        case ConnectionRangeField::UserTo: return txtMatriculaFinal;
        case ConnectionRangeField::ApplicationFrom: return txtFuncaoInicial;
        case ConnectionRangeField::ApplicationTo: return txtFuncaoFinal;
        }
        return nullptr;
    });
}

// The values are positional and must stay in the order user from, user to, application from,
// application to.
ConnectionRange frmConTabCon::settledRange() const
{
    return {ConnectionFilter(txtMatriculaInicial->text()), ConnectionFilter(txtMatriculaFinal->text()),
            ConnectionFilter(txtFuncaoInicial->text()), ConnectionFilter(txtFuncaoFinal->text())};
}

// Navigation is disabled first and given back either when the input is refused or at the very end.
// The steps between depend on their order: check, probe, reset the grid, fill it, fit the name
// column, show it, and only then enable print and export.
void frmConTabCon::consultar()
{
    DisableNavButtons(this, QString());
    if (!validateInput()) {
        EnableNavButtons(this, QString());
        return;
    }
    // Read once after the check, so the probe and the list work on the same bounds.
    const ConnectionRange range = settledRange();
    lblTotalConexao->clear();
    lblTotalUsuario->clear();
    DisableQueryButtons(this);
    FlexGrid* grid = grdconsulta;
    // The probe comes before the grid is reset and titled below; when it fails, none of that is
    // done.
    if (!ProbeQueryRows(this, grid, cmdConsultar, [&] { return AnyConnectionInRange(SessionDatabase(), range); },
                        kNoConnections, txtMatriculaInicial))
        return;
    ConnectionRows rows;
    bool any = false;
    {
        BusyPointer busy;
        // Cutting the grid down to its title row drops the rows of the previous query before new
        // ones are added.
        grid->setRows(1);
        grid->setCols(5);
        ClearFormGridColWidths(1, this, 5);
        // The name's column has no title, and its width comes from the names.
        WriteGridTitles(this, grid,
                        {{QStringLiteral("Matrícula"), QString(), QStringLiteral("Aplicativo"),
                          QStringLiteral("IP de Conexão"), QStringLiteral("Data")}},
                        [](int, int c) { return c == 4 ? GridData::AlignCenterCenter : GridData::AlignLeftCenter; });
        const QueryFill fill = FillQueryRows([&] {
            // The fitter starts empty and is passed by reference to FillGridRows; the row callback
            // touches it only after nextRow has been called.
            std::unique_ptr<GridFitter> fitter;
            any = FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
                return ReadConnectionList(SessionDatabase(), range, rows, [&](const QStringList& cells) {
                    const int n = nextRow();
                    GridData& data = fitter->grid()->editData();
                    for (int c = 0; c < 5; ++c) {
                        // An empty cell has no width to measure, but it is still written below.
                        if (!cells[c].isEmpty())
                            fitter->fit(n, c, c == 4 ? GridData::AlignCenterCenter : GridData::AlignLeftCenter,
                                        cells[c]);
                        data.setTextMatrix(n, c, cells[c]);
                    }
                });
            });
            // With no rows, the message takes the first data row while any stays false, so it can
            // be neither printed nor exported.
            if (!any) {
                FitFormGridCell(1, this, 1, 0, GridData::AlignLeftCenter, kNoMovement);
                grid->setTextMatrix(1, 0, kNoMovement);
            }
        });
        if (fill == QueryFill::Ended)
            return;
        // The assignment to any happens only if FillGridRows returns normally. A grid that filled
        // up still holds rows worth printing, so the flag is set here.
        if (fill == QueryFill::GridFull)
            any = true;
        // This needs the final widths of all five columns, so it must follow the fill.
        fitNameColumn();
        // Row 1 exists only when there is something below the title. The grid is enabled and shown
        // before it gets the focus, because Qt gives none to a disabled widget.
        if (grid->rows() > 1) {
            grid->setFixedRows(1);
            grid->setRow(1);
            grid->setCol(0);
            grid->setEnabled(true);
            grid->setVisible(true);
            grid->setFocus();
        }
        lblTotalConexao->setText(ConnectionCount(rows.connections()));
        lblTotalUsuario->setText(ConnectionCount(rows.users()));
    }
    cmdImprimir->setEnabled(any);
    cmdGeraArq->setEnabled(any);
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QString());
}

// Gives the name column whatever the other four leave free. With room 10000 and a total of 9000, a
// name column of 3000 grows to 4000; with a total of 11000 it shrinks to 2000. If the excess is as
// large as the column or larger, say 1000 against 800, the width is left alone, since the result
// would be zero or negative.
void frmConTabCon::fitNameColumn()
{
    FlexGrid* grid = grdconsulta;
    // Widths are compared in twips, with 400 of them held back from the grid's full width.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    int total = 0;
    for (int c = 0; c < 5; ++c)
        total += grid->colWidth(c);
    if (total < room)
        grid->setColWidth(1, room - (total - grid->colWidth(1)));
    else if (total > room && grid->colWidth(1) > total - room)
        grid->setColWidth(1, grid->colWidth(1) - (total - room));
}

void frmConTabCon::imprimir()
{
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("RELAÇÃO DE CONEXÕES ATIVAS POR MATRÍCULA");
    const ConnectionRange range = settledRange();
    // At fifteen characters a value, the user filter is 14 + 15 + 5 + 15 = 49 characters long, so
    // it ends before the second filter starts at column 53.
    layout.filterLines = {{{1, QStringLiteral("MATRÍCULA DE: ") + range.userFrom + QStringLiteral(" ATÉ ") + range.userTo},
                           {53, QStringLiteral("APLICATIVO DE: ") + range.applicationFrom + QStringLiteral(" ATÉ ") +
                                    range.applicationTo}}};
    QString titles = QString(155, u' ');
    // Columns count from 1 and string positions from 0. Replacing as many characters as the text
    // has keeps the line at 155: put(17, "NOME") overwrites positions 16 to 19.
    const auto put = [&titles](int column, const QString& text) { titles.replace(column - 1, text.size(), text); };
    put(1, QStringLiteral("MATRÍCULA"));
    put(17, QStringLiteral("NOME"));
    put(98, QStringLiteral("APLICATIVO"));
    put(114, QStringLiteral("IP DA CONEXÃO"));
    put(130, QStringLiteral("DATA ATUAL."));
    layout.columnTitles = {titles};
    layout.headerLines = 9;
    layout.recordLines = 1;
    PrintReport(this, layout, grdconsulta->data(), [](ReportPage& page, const GridData& data, int row) {
        // A row with a blank user cell prints neither user nor name, only its application, address
        // and date.
        if (!data.textMatrix(row, 0).trimmed().isEmpty()) {
            page.printAt(1, data.textMatrix(row, 0));
            page.printAt(17, data.textMatrix(row, 1));
        }
        // These columns must match the ones given to put for the titles.
        page.printAt(98, data.textMatrix(row, 2));
        page.printAt(114, data.textMatrix(row, 3));
        page.printAt(130, data.textMatrix(row, 4));
        page.endLine();
        // One line was ended, which agrees with recordLines.
        return 1;
    });
    txtMatriculaInicial->setFocus();
}

void frmConTabCon::geraArq()
{
    frmTabExpGrid* dialog = OpenGridExport(this, 2, kMenuItem);
    // The screen and its menu item wait for the dialog it opened: an export writes the
    // rows the screen shows when it is asked, and no query may change them meanwhile.
    // The dialog of another screen, found open, is no wait of this one.
    if (dialog && dialog->callerForm() == this)
        HoldCallerFor(this, dialog, kMenuItem);
}

// The old rows stay in the hidden grid until the next query resets it. The query button is enabled
// again after DisableQueryButtons, while print and export wait for a new query.
void frmConTabCon::limpar()
{
    DisableQueryButtons(this);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtMatriculaInicial->clear();
    txtMatriculaFinal->setText(kHighest);
    txtFuncaoInicial->clear();
    txtFuncaoFinal->setText(kHighest);
    lblTotalConexao->clear();
    lblTotalUsuario->clear();
    cmdConsultar->setEnabled(true);
    txtMatriculaInicial->setFocus();
}
