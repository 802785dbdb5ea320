/*
 * Lists contractual-date change requests within a range of buyers and orders, on request with
 * supplier and item lines under each, and prints or exports the result. A query goes from
 * consultar through ValidateInput, which stores the accepted filters in queried_, to FillGrid,
 * which writes the rows and then the buyer and planner names. detailedQuery_ records which form
 * the grid was filled in, and sorting, export and printing follow it. Printing reads the grid's
 * cells back by number, so gridShape, FillGrid, printRow and imprimir must agree on the columns.
 */
#include "purchasing/ui/frmCeiQxLoc.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ui/ChangeRequestParts.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

// The buyer, the request's columns, its conclusion and its observation; the detail
// lines under the planner.
const RequestGridShape& frmCeiQxLoc::gridShape()
{
    // Built once, on the first call. Buyer code and name are columns 0 and 1, and the conclusion,
    // its user and the observation are 14 to 16, so the shared columns have to fill 2 to 13. The
    // closing list names the columns that detail lines use: 11, 12 and 16, the same ones printRow
    // reads.
    static const RequestGridShape shape({{{"", FlexGrid::AlignLeftCenter}, {"Comprador", FlexGrid::AlignLeftCenter}},
                                         SharedRequestColumns(),
                                         {{"Conclusão", FlexGrid::AlignCenterCenter, true},
                                          {"", FlexGrid::AlignLeftCenter},
                                          {"Observação", FlexGrid::AlignLeftCenter}}},
                                        {11, 12, 16});
    return shape;
}

frmCeiQxLoc::frmCeiQxLoc() : Screen(QStringLiteral("frmCeiQxLoc"))
{
    BusyPointer busy;
    setUpLayout();
    setEscapeCloses(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    // With the initial buyer left empty, these defaults open both ranges wide, so a query can run
    // before anything is typed. limpar puts the same values back; change them together.
    txtCompradorFinal->setText(QStringLiteral("ZZ"));
    txtOcInicial->setText(QStringLiteral("0000000000"));
    txtOcFinal->setText(QStringLiteral("9999999999"));
    OnFocusHint(txtCompradorInicial,
                QStringLiteral("Informe o código do Comprador Inicial, F2- Consulta códigos de Compradores."));
    OnFocusHint(txtCompradorFinal,
                QStringLiteral("Informe o código do Comprador Final, F2- Consulta códigos de Compradores."));
    OnFocusHint(txtOcInicial,
                QStringLiteral("Informe o número da Ordem de Compra inicial. F2 - Consulte Ordens de Compra."));
    OnFocusHint(txtOcFinal,
                QStringLiteral("Informe o número da Ordem de Compra final. F2 - Consulte Ordens de Compra."));

    OnEnter(txtCompradorInicial, [this] { txtCompradorFinal->setFocus(); });
    OnEnter(txtCompradorFinal, [this] { txtOcInicial->setFocus(); });
    OnEnter(txtOcInicial, [this] { txtOcFinal->setFocus(); });
    // The last range box leads to the query button, with "cmdFim" as the alternative when the
    // query button is disabled.
    OnEnter(txtOcFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    OnEnter(chkDetalhe, [this] { detailClicked(); });
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { detailClicked(); });
    // The grid's hint names the sort only while the titles sort.
    OnGotFocus(grdconsulta, [this] {
        lblComentario->setText(
            chkDetalhe->isChecked()
                ? QStringLiteral("Consultando solicitações conforme parâmetros informados. F2-Copia seleção")
                : QStringLiteral("Consultando solicitações conforme parâmetros informados, selecione o campo para "
                                 "ordenação. F2-Copia seleção"));
    });
    OnPlainHint(grdconsulta, QString());

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    // Picks the argument from the form the grid was last filled in, not from the check box.
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { OpenGridExport(this, detailedQuery_ ? 3 : 2); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Row 0 is the title row. A detailed grid is not sorted, because its supplier and item lines
    // belong to the request above them and sorting row by row would part them from it.
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0 && !detailedQuery_)
            SortRequestGrid(grdconsulta, col, gridShape(), sortFlag_);
    });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Solicitações de alteração de data contratual em OCs"),
                      CaptionCompany::First15OfName);
    // Read once here; the choosers and both reads in FillGrid use this stored unit.
    unit_ = GetSystemUnit();
}

// F2 is listed twice, and the box holding the focus decides which chooser opens: orders for the
// two order boxes, buyers for the two buyer boxes.
bool frmCeiQxLoc::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtOcInicial, txtOcFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Ordem de Compra com solicitação"),
                              ChangeRequestOrderChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtCompradorInicial, txtCompradorFinal}, [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione um Comprador"),
                              ChangeRequestBuyerChooserSql(CompanyCode, unit_));
          }}}});
}

bool frmCeiQxLoc::ValidateInput()
{
    // The orders are filled with zeros in their boxes; the buyers go to the query padded
    // with blanks, their boxes keeping what was typed.
    BlankQuotesIn(txtCompradorInicial);
    BlankQuotesIn(txtCompradorFinal);
    // Taken after BlankQuotesIn has run on both boxes, so the padded copies come from the text it
    // left there.
    const QString buyerFrom = PaddedBuyer(txtCompradorInicial->text());
    const QString buyerTo = PaddedBuyer(txtCompradorFinal->text());
    // As text "9" sorts after "10"; filling both ends with zeros makes them compare as numbers
    // would. The filled value goes back into the box, so the user sees what is queried.
    txtOcInicial->setText(PaddedOrder(txtOcInicial->text()));
    txtOcFinal->setText(PaddedOrder(txtOcFinal->text()));
    // Each entry pairs a range with its message and the box to return to. The buyers are compared
    // in their padded form, which is also the form stored for the query.
    if (!RangeBoxesInOrder(
            this,
            {{buyerFrom, buyerTo,
              QStringLiteral("Código de Comprador inicial deverá ser menor ou igual a final. Verifique e corrija"),
              txtCompradorInicial},
             {txtOcInicial->text(), txtOcFinal->text(), kPurchaseOrderRangeRefused, txtOcInicial}},
            RangeFocus::BoxOnly))
        return false;
    // Reached only when both ranges pass. A refused input leaves the previous filters in place,
    // and they still describe the rows in the grid, which imprimir relies on for its heading.
    queried_.buyerFrom = buyerFrom;
    queried_.buyerTo = buyerTo;
    queried_.orderFrom = txtOcInicial->text();
    queried_.orderTo = txtOcFinal->text();
    return true;
}

// RunRequestQuery receives the check and the fill as separate steps, so FillGrid can count on
// queried_ having been set by ValidateInput.
void frmCeiQxLoc::consultar()
{
    RunRequestQuery(this, cmdConsultar, [this] { return ValidateInput(); }, [this] { FillGrid(); });
}

// Works inside the callback of FillRequestGrid: reads the details if wanted, then the requests one
// by one through addRow, and writes the names last.
void frmCeiQxLoc::FillGrid()
{
    const bool detailed = chkDetalhe->isChecked();
    // Kept for the later clicks on titles, export and print, which must match the rows in the grid
    // even if the check box changes.
    detailedQuery_ = detailed;
    FlexGrid* grid = grdconsulta;
    FillRequestGrid(this, grid, cmdImprimir, cmdGeraArq, gridShape(), detailed, [&](GridFitter& fit) {
        RequestDetails details;
        // All details for the filters are read before the first request, so each row below finds
        // its own in memory instead of running a query of its own. Without detail the collection
        // stays empty and is not searched.
        if (detailed)
            details = ReadChangeRequestListDetails(SessionDatabase(), CompanyCode, unit_, queried_);
        // The codes are noted row by row and looked up as a list, so names are not fetched
        // separately for each request.
        RequestNames plannerNames([](const QStringList& codes) { return GetPlannerInfos(codes, QStringLiteral("N")); });
        RequestNames buyerNames([](const QStringList& codes) { return GetBuyerInfos(codes, QStringLiteral("N")); });
        // The requests are read over own_, while the details above use the session's connection.
        DbConnection& own = KeptOwnConnection(own_);
        GridData& data = grid->editData();
        // Dates are fitted to their input masks, measured once.
        const int dateTimeWidth = fit.widthOf(u"99/99/9999 99:99:99");
        const int dateWidth = fit.widthOf(u"99/99/9999");
        DetailLineBuffers detailBuffers;
        int row = grid->rows() - 1;
        const std::vector<RequestTitle>& titles = gridShape().titles;
        const DetailColumns& detailColumns = gridShape().detail;
        // Called back with each request read. The cell numbers here follow the order of the titles
        // in gridShape; moving a title means moving its number here and in printRow.
        const auto addRow = [&](const ChangeRequestListRow& q) {
            row = data.addRow();
            // Stores one text and fits the column to another, which lets a cell keep its full
            // value while a shorter form sets the width.
            const auto put = [&](int c, QStringView text, QStringView width) {
                data.setTextMatrix(row, c, text);
                fit.fit(row, c, titles[size_t(c)].align, width);
            };
            // For dates, whose width is already known: the text is stored without being measured
            // again for each row.
            const auto putMeasured = [&](int c, QStringView text, int width) {
                data.setTextMatrix(row, c, text);
                fit.fitWidth(row, c, titles[size_t(c)].align, width);
            };
            // The cell keeps its trailing blanks but the column is sized without them: "ABC"
            // followed by three blanks is fitted as "ABC".
            const auto putTrimmed = [&](int c, QStringView text) { put(c, text, WithoutTrailingBlanksView(text)); };
            put(0, q.buyer, q.buyer);
            // Only the code is known at this point; column 1 stays empty until the names are put
            // after the read.
            buyerNames.note(row, q.buyer);
            putMeasured(2, q.requestedShown, dateTimeWidth);
            putTrimmed(3, q.requestedBy);
            put(4, q.orderType, q.orderType);
            put(5, q.order, q.order);
            put(6, q.line, q.line);
            put(7, q.instalment, q.instalment);
            putMeasured(8, q.previousShown, dateWidth);
            putMeasured(9, q.newShown, dateWidth);
            put(10, q.planner, q.planner);
            plannerNames.note(row, q.planner);
            putMeasured(12, q.registeredShown, dateTimeWidth);
            putTrimmed(13, q.registeredBy);
            putMeasured(14, q.concludedShown, dateTimeWidth);
            putTrimmed(15, q.concludedBy);
            putTrimmed(16, q.observation);
            // Columns 17 to 21 lie past the last title and hold the key forms of the dates shown
            // in 2, 8, 9, 12 and 14, in that order. They are stored without fitting, so they widen
            // nothing.
            data.setTextMatrix(row, 17, q.requestedKey);
            data.setTextMatrix(row, 18, q.previousDate);
            data.setTextMatrix(row, 19, q.newDate);
            data.setTextMatrix(row, 20, q.registeredKey);
            data.setTextMatrix(row, 21, q.concludedKey);
            if (detailed) {
                // detailKey is dereferenced only in the detailed form, the same flag that is
                // passed to ReadChangeRequestList. A request with no detail found simply keeps its
                // single row.
                if (const RequestOrderDetail* detail = details.find(*q.detailKey))
                    row = AddRequestDetailLines(grid, fit, row, *detail, detailColumns, q.open, detailBuffers);
            }
        };
        const auto read = [&] { return ReadChangeRequestList(own, CompanyCode, unit_, queried_, detailed, addRow); };
        // The read is handed over as a function so that the names follow it: they can be looked up
        // only when every row has noted its codes. They go to columns 1 and 11, beside their codes
        // in 0 and 10.
        return ReadThenPutNames(read, [&] {
            buyerNames.put(data, fit, 1, titles[1].align);
            plannerNames.put(data, fit, 11, titles[11].align);
        });
    });
}

// Detail lines are added only while FillGrid runs, so a change of the check box needs a new query
// to show. The first buyer box is passed as the place for the focus otherwise.
void frmCeiQxLoc::detailClicked()
{
    RequeryOrFocus(this, cmdImprimir, [this] { consultar(); }, txtCompradorInicial);
}

// Returns the filters to the constructor's values and hides the grid. queried_ and detailedQuery_
// are left alone; the next query overwrites them.
void frmCeiQxLoc::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtCompradorInicial->setText(QString());
    txtCompradorFinal->setText(QStringLiteral("ZZ"));
    txtOcInicial->setText(QStringLiteral("0000000000"));
    txtOcFinal->setText(QStringLiteral("9999999999"));
    cmdConsultar->setEnabled(true);
    replay([&] { chkDetalhe->setChecked(false); });
    txtCompradorInicial->setFocus();
}

// Prints one grid row and returns the number of lines used: 1 for a detail line, 2 for a request,
// 3 for a request with an observation. linesOf in imprimir counts by the same scheme before the
// row is printed, so a new line must be added to both.
int frmCeiQxLoc::printRow(ReportPage& page, const GridData& d, int row) const
{
    const auto cell = [&](int c) { return d.textMatrix(row, c); };
    // FillGrid writes the request's date and user in columns 2 and 3, so a row with both blank is
    // taken as a detail line.
    if (cell(3).trimmed().isEmpty() && cell(2).trimmed().isEmpty()) {
        // A detail line: supplier or item.
        page.printAt(25, cell(11));
        page.printAt(42, cell(16));
        // Seventeen places from position 98 end at 114, where the title "QUANTIDADE" also ends:
        // ten letters from 105.
        if (!cell(12).isEmpty())
            page.printAt(98, RightAlign(cell(12), 17));
        page.endLine();
        return 1;
    }
    // Print positions of grid columns 0 to 11, which make up the first line. They go with the
    // first title line in imprimir and must move with it.
    const int at[12] = {1, 4, 25, 45, 61, 63, 74, 77, 83, 100, 112, 115};
    for (int c = 0; c < 12; ++c)
        page.printAt(at[c], cell(c));
    page.endLine();
    // The second line carries registration and conclusion, each a date followed by its user, under
    // the second title line.
    page.printAt(25, cell(12));
    page.printAt(45, cell(13));
    page.printAt(61, cell(14));
    page.printAt(81, cell(15));
    page.endLine();
    // Control characters become spaces first, so a line break cannot split the printed line and
    // trailing ones are dropped as blanks. The cut at 131 makes text starting at position 25 end
    // at 155 at most.
    const QString observation = WithoutTrailingBlanks(ControlCharsToSpaces(cell(16))).left(131);
    if (observation.trimmed().isEmpty())
        return 2;
    page.printAt(25, observation);
    page.endLine();
    return 3;
}

// Prints what the grid holds, in its present order, without querying again.
void frmCeiQxLoc::imprimir()
{
    const ChangeRequestFilters& f = queried_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("SOLICITAÇÕES DE ALTERAÇÃO DE DATA CONTRATUAL EM ORDENS DE COMPRA");
    // The filters the rows were read with, whatever the boxes hold now.
    layout.filterLines = {{{1, QStringLiteral("COMPRADOR  DE: ") + f.buyerFrom + QStringLiteral(" ATÉ ") + f.buyerTo},
                           {36, QStringLiteral("NÚMERO DA OC DE: ") + f.orderFrom + QStringLiteral(" ATÉ ") +
                                    f.orderTo}}};
    // Two title lines, one for each line that printRow gives a request; the observation has no
    // title of its own.
    layout.columnTitles = {TitleLine({{1, "COMPRADOR"},
                                      {25, "SOLICITAÇÃO"},
                                      {45, "MATRÍCULA"},
                                      {58, "OC"},
                                      {61, "T"},
                                      {63, "NÚMERO"},
                                      {74, "LN"},
                                      {77, "PC"},
                                      {80, "CONTR. (ORIGINAL)"},
                                      {98, "CONTR. (NOVA)"},
                                      {112, "PLANEJADOR"}}),
                           TitleLine({{25, "REGISTRO"}, {45, "MATRÍCULA"}, {61, "CONCLUSÃO"}, {81, "MATRÍCULA"}})};
    // Added only when the grid has detail lines; position 25 is where printRow starts their
    // supplier or item text.
    if (detailedQuery_)
        layout.columnTitles << TitleLine({{25, "FORN./CÓDIGO DO ITEM"}, {105, "QUANTIDADE"}});
    const GridData& data = grdconsulta->data();
    // A record breaks the page by the lines it really takes, so a request with its
    // observation never runs past the page's end.
    const auto linesOf = [&data](int r) {
        // The same test printRow uses to tell a detail line; the two have to change together, or
        // page breaks would be worked out from the wrong height.
        if (data.textMatrix(r, 3).trimmed().isEmpty() && data.textMatrix(r, 2).trimmed().isEmpty())
            return 1;
        // Two lines for every request, and a third when the observation is not blank.
        return data.textMatrix(r, 16).trimmed().isEmpty() ? 2 : 3;
    };
    PrintRequestReport(this, layout, data, detailedQuery_, linesOf,
                       [this, &data](ReportPage& page, int r) { return printRow(page, data, r); });
}
