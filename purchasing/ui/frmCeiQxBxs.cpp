/*
 * Lists the open change requests of the signed-in buyer, prints them and hands one at a time to
 * the closing dialog. Focus on a date option identifies the buyer, and a refused user sees the
 * screen close. A query runs ValidateInput, which copies the boxes into queried_, then
 * LoadGridAEncerrar, which fills the grid from it and notes in detailedQuery_ whether detail lines
 * were asked for. Sorting, export and printing go by these members, since the boxes can change
 * after a load. Grid columns are addressed by number, so the loader, openClosing and the printing
 * code have to change together.
 */
#include "purchasing/ui/frmCeiQxBxs.h"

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
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ui/ChangeRequestClosingLink.h"
#include "purchasing/ui/ChangeRequestParts.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// The request's columns and its observation, the detail lines under the planner.
const RequestGridShape& frmCeiQxBxs::gridShape()
{
    // Columns 9, 10 and 12 are the places of the detail lines, and printRow reads a detail line
    // back from the same three. The observation sits at 12, after the shared columns 0 to 11.
    static const RequestGridShape shape({SharedRequestColumns(), {{"Observação", FlexGrid::AlignLeftCenter}}},
                                        {9, 10, 12});
    return shape;
}

frmCeiQxBxs::frmCeiQxBxs() : Screen(QStringLiteral("frmCeiQxBxs"))
{
    BusyPointer busy;
    setUpLayout();
    setEscapeCloses(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    optData[0]->setChecked(true);
    txtOcInicial->setText(QStringLiteral("0000000000"));
    txtOcFinal->setText(QStringLiteral("9999999999"));
    txtPlanejadorFinal->setText(QStringLiteral("ZZ"));

    OnFocusHint(txtInicial, QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."));
    OnFocusHint(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
    OnFocusHint(txtOcInicial, QStringLiteral("Informe o número da Ordem de Compra inicial. F2 - Consulte Ordens de Compra."));
    OnFocusHint(txtOcFinal, QStringLiteral("Informe o número da Ordem de Compra final. F2 - Consulte Ordens de Compra."));
    OnFocusHint(txtPlanejadorInicial,
                QStringLiteral("Informe o código do Planejador Inicial, F2- Consulta códigos de Planejadores."));
    OnFocusHint(txtPlanejadorFinal,
                QStringLiteral("Informe o código do Planejador Final, F2- Consulta códigos de Planejadores."));
    // The buyer is checked whenever a date option gets the focus: the first time when
    // the screen opens, again after "&Limpar".
    const char* const optionHints[2] = {"Informação será selecionada pela data de Solicitação",
                                        "Informação será selecionada pela data de Contratual da OC"};
    for (int i = 0; i < 2; ++i) {
        // LoadSignedInBuyer returns true for a refusal, so the hint is written only for an
        // accepted buyer. closing_ is tested first because the focus can come back while a refused
        // screen is still waiting to close.
        OnGotFocus(optData[i], [this, hint = QString::fromUtf8(optionHints[i])] {
            if (closing_ || LoadSignedInBuyer())
                return;
            lblComentario->setText(hint);
        });
        // The clicked signal comes from the user and not from setChecked, so the constructor and
        // limpar can select an option without starting a query.
        connect(optData[i], &QRadioButton::clicked, this, [this, i] { optionChosen(i); });
        OnEnter(optData[i], [this, i] { optionChosen(i); });
    }
    dates_ = std::make_unique<DateRangeChecks>(this, txtInicial, txtFinal, txtOcInicial,
                                               [](QWidget* box, const QString& message) {
                                                   MsgBox(message, Mb::Exclamation);
                                                   box->setFocus();
                                               });
    OnEnter(txtOcInicial, [this] { txtOcFinal->setFocus(); });
    OnEnter(txtOcFinal, [this] { txtPlanejadorInicial->setFocus(); });
    OnEnter(txtPlanejadorInicial, [this] { txtPlanejadorFinal->setFocus(); });
    OnEnter(txtPlanejadorFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    OnEnter(chkDetalhe, [this] { detailClicked(); });
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { detailClicked(); });
    OnGotFocus(grdconsulta, [this] {
        lblComentario->setText(
            chkDetalhe->isChecked()
                ? QStringLiteral("Consultando solicitações conforme parâmetros informados, selecione a linha com a "
                                 "informação da OC para finalizar a solicitação. F2-Copia seleção")
                : QStringLiteral("Consultando solicitações conforme parâmetros informados, selecione o campo para "
                                 "ordenação, selecione a linha para finalizar a solicitação. F2-Copia seleção"));
    });
    OnPlainHint(grdconsulta, QString());

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { OpenGridExport(this, detailedQuery_ ? 3 : 2); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        // Detail lines belong to the request row above them and sorting would part them, so a
        // click on the heading, row 0, sorts only a list loaded without details.
        if (row == 0 && !detailedQuery_)
            SortRequestGrid(grdconsulta, col, gridShape(), sortFlag_);
    });
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { openClosing(row); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Encerrar solicitações de alteração de data contratual em OCs"),
                      CaptionCompany::First15OfName);
    // The buyer check, the query and the two code choosers all use unit_, so it has to be set
    // before the screen first gets the focus.
    unit_ = GetSystemUnit();
}

void frmCeiQxBxs::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // The option "Solicitação" opens with the focus, which checks the buyer.
    QTimer::singleShot(0, this, [this] {
        if (!closing_ && !optData[0]->hasFocus())
            optData[0]->setFocus();
    });
}

// Returns true when the screen must not be used: the user is not a registered buyer, the buyer has
// no requests in the unit, or the read failed. A missing current record is the one error number
// that does not end the screen.
bool frmCeiQxBxs::LoadSignedInBuyer()
{
    buyer_.clear();
    const auto refuse = [this](const char* message) {
        // Set before the message: when the box closes, the focus can return to the option, whose
        // handler would otherwise run this check again and show a second message.
        closing_ = true;
        MsgBox(QString::fromUtf8(message), Mb::OkOnly);
        // Closed from the event loop: the focus handler that got here is still running.
        QTimer::singleShot(0, this, &QWidget::close);
        return true;
    };
    try {
        DbConnection& db = SessionDatabase();
        const std::optional<QString> buyer = ReadSignedInBuyer(db, UserId);
        if (!buyer)
            return refuse("Esta opção só é permitida a compradores previamente cadastrados.");
        buyer_ = *buyer;
        if (!BuyerHasRequests(db, CompanyCode, unit_, buyer_))
            return refuse("Comprador não possui solicitações cadastradas.");
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            closing_ = true;
            EndAfterError(e);
            return true;
        }
    }
    buyerName_ = GetBuyerInfo(buyer_, QStringLiteral("N"));
    return false;
}

void frmCeiQxBxs::optionChosen(int index)
{
    lblDataInicial->setText(index == 0 ? QStringLiteral("Solicitação") : QStringLiteral("Contratual"));
    RequeryOrFocus(this, cmdImprimir, [this] { consultar(); }, txtInicial);
}

bool frmCeiQxBxs::checkInitialDate() { return dates_->checkInitial(); }

bool frmCeiQxBxs::checkFinalDate() { return dates_->checkFinal(); }

// Normalises the boxes, checks them and copies them to queried_. That copy is made at the very
// end, so a refused entry leaves the filters of the earlier query in place for imprimir.
bool frmCeiQxBxs::ValidateInput()
{
    // The orders are filled with zeros in their boxes; the planners go to the query
    // padded with blanks, their boxes keeping what was typed.
    txtOcInicial->setText(PaddedOrder(txtOcInicial->text()));
    txtOcFinal->setText(PaddedOrder(txtOcFinal->text()));
    BlankQuotesIn(txtPlanejadorInicial);
    BlankQuotesIn(txtPlanejadorFinal);
    const QString plannerFrom = PaddedBuyer(txtPlanejadorInicial->text());
    const QString plannerTo = PaddedBuyer(txtPlanejadorFinal->text());
    // The || stops at the first failure: a refused initial date leaves the final date unchecked,
    // so the user corrects one box at a time.
    if (!replay([this] { return checkInitialDate(); }) ||
        !replay([this] { return checkFinalDate(); }))
        return false;
    if (!RangeBoxesInOrder(this,
                           {{txtOcInicial->text(), txtOcFinal->text(), kPurchaseOrderRangeRefused, txtOcInicial},
                            {plannerFrom, plannerTo, kPlannerRangeRefused, txtPlanejadorInicial}},
                           RangeFocus::BoxOnly))
        return false;
    OpenRequestFilters f;
    f.byContract = optData[1]->isChecked();
    f.first = DateRangeChecks::digits(txtInicial);
    f.last = DateRangeChecks::digits(txtFinal);
    f.orderFrom = txtOcInicial->text();
    f.orderTo = txtOcFinal->text();
    f.plannerFrom = plannerFrom;
    f.plannerTo = plannerTo;
    f.buyer = buyer_;
    queried_ = f;
    return true;
}

void frmCeiQxBxs::consultar()
{
    RunRequestQuery(this, cmdConsultar, [this] { return ValidateInput(); }, [this] { LoadGridAEncerrar(); });
}

void frmCeiQxBxs::LoadGridAEncerrar()
{
    const bool detailed = chkDetalhe->isChecked();
    detailedQuery_ = detailed;
    FlexGrid* grid = grdconsulta;
    FillRequestGrid(this, grid, cmdImprimir, cmdGeraArq, gridShape(), detailed, [&](GridFitter& fit) {
        // The details of the whole selection are read once, before the rows, and each row then
        // finds its own by key, which spares a query per row.
        RequestDetails details;
        if (detailed)
            details = ReadOpenChangeRequestDetails(SessionDatabase(), CompanyCode, unit_, queried_, DbDialect);
        // Planner codes are noted row by row and looked up together after the read, so column 9
        // stays empty until plannerNames.put fills it at the end.
        RequestNames plannerNames([](const QStringList& codes) { return GetPlannerInfos(codes, QStringLiteral("N")); });
        DbConnection& own = KeptOwnConnection(own_);
        GridData& data = grid->editData();
        const QString dateTimeMask = QStringLiteral("99/99/9999 99:99:99");
        const QString dateMask = QStringLiteral("99/99/9999");
        DetailLineBuffers detailBuffers;
        // Holds the last row written, so addRow raises it before use. With just the heading in the
        // grid, rows() is 1, row starts at 0 and the first request goes to row 1.
        int row = grid->rows() - 1;
        const auto addRow = [&](const ChangeRequestRow& q) {
            grid->addRow();
            ++row;
            // The text stored and the text measured are separate: dates are measured by a fixed
            // mask, whatever their value, and names without the trailing blanks that would widen
            // the column for nothing.
            const auto put = [&](int c, const QString& text, const QString& width) {
                data.setTextMatrix(row, c, text);
                fit.fit(row, c, gridShape().titles[size_t(c)].align, width);
            };
            put(0, RequestDateTimeShown(q.requested), dateTimeMask);
            put(1, q.requestedBy, WithoutTrailingBlanks(q.requestedBy));
            put(2, q.orderType, q.orderType);
            put(3, q.order, q.order);
            put(4, q.line, q.line);
            put(5, q.instalment, q.instalment);
            put(6, RequestDateShown(q.previousDate), dateMask);
            put(7, RequestDateShown(q.newDate), dateMask);
            put(8, q.planner, q.planner);
            plannerNames.note(row, q.planner);
            put(10, RequestDateTimeShown(q.registered), dateTimeMask);
            put(11, q.registeredBy, WithoutTrailingBlanks(q.registeredBy));
            put(12, q.observation, WithoutTrailingBlanks(q.observation));
            // Columns 13 to 16 keep the four dates in stored or key form beside the readable ones.
            // A date shown as 05/03/2024 in column 6 is 20240305 in column 14, which follows date
            // order even as plain text.
            data.setTextMatrix(row, 13, RequestDateTimeKey(q.requested));
            data.setTextMatrix(row, 14, q.previousDate);
            data.setTextMatrix(row, 15, q.newDate);
            data.setTextMatrix(row, 16, RequestDateTimeKey(q.registered));
            if (detailed) {
                // A request without a match gets no detail lines. The call returns the last row it
                // used: with a request on row 5 and two lines below it, row becomes 7 and the next
                // request goes to row 8.
                if (const RequestOrderDetail* detail =
                        details.find(RequestDetailKey(q.orderType, q.order, q.line, q.instalment)))
                    row = AddRequestDetailLines(grid, fit, row, *detail, gridShape().detail, true, detailBuffers);
            }
        };
        const auto read = [&] { return ReadOpenChangeRequests(own, CompanyCode, unit_, queried_, DbDialect, addRow); };
        return ReadThenPutNames(read, [&] { plannerNames.put(data, fit, 9, gridShape().titles[9].align); });
    });
}

bool frmCeiQxBxs::previewKey(QWidget* control, QKeyEvent* k)
{
    // The order and planner choosers are limited by company, unit and buyer, as the query is. The
    // cast to MaskEdBox holds because its entry lists just txtInicial and txtFinal, both of that
    // type.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtInicial, txtFinal}, [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }},
         {Qt::Key_F2, {txtOcInicial, txtOcFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Ordem de Compra com solicitação"),
                              OpenRequestOrderChooserSql(CompanyCode, unit_, buyer_));
          }},
         {Qt::Key_F2, {txtPlanejadorInicial, txtPlanejadorFinal}, [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Planejador"),
                              OpenRequestPlannerChooserSql(CompanyCode, unit_, buyer_));
          }}}});
}

// Switching the detail on needs a new read, since detail lines are fetched only when a query runs
// with the box checked.
void frmCeiQxBxs::detailClicked()
{
    RequeryOrFocus(this, cmdImprimir, [this] { consultar(); }, txtInicial);
}

void frmCeiQxBxs::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtInicial->setText(QString());
    txtFinal->setText(QString());
    txtOcInicial->setText(QStringLiteral("0000000000"));
    txtOcFinal->setText(QStringLiteral("9999999999"));
    txtPlanejadorInicial->setText(QString());
    txtPlanejadorFinal->setText(QStringLiteral("ZZ"));
    cmdConsultar->setEnabled(true);
    replay([&] {
        optData[0]->setChecked(true);
        lblDataInicial->setText(QStringLiteral("Solicitação"));
        chkDetalhe->setChecked(false);
    });
    // Done last, because this focus runs LoadSignedInBuyer again, which may refuse the user and
    // close the screen.
    optData[0]->setFocus();
}

void frmCeiQxBxs::openClosing(int row)
{
    const FlexGrid& g = *grdconsulta;
    // Column 1, the requester, is blank on a detail line, so a double click there, on the heading
    // or outside the rows does nothing. The printing code tells detail lines apart in the same
    // way.
    if (row < 1 || row >= g.rows() || g.textMatrix(row, 1).trimmed().isEmpty())
        return;
    if (!IsChangeRequestClosingRegistered())
        return;
    PChaveRel->setText(g.textMatrix(row, 2));
    SChaveRel->setText(g.textMatrix(row, 3));
    TChaveRel->setText(g.textMatrix(row, 4));
    QChaveRel->setText(g.textMatrix(row, 5));
    // Taken from column 14 and not from 6, because the dialog builds its key from the stored date,
    // not from the text shown.
    RChaveRel->setText(g.textMatrix(row, 14));
    VChaveRel->setText(g.textMatrix(row, 8));
    UChaveRel->setText(buyer_);
    ChangeRequestHandOff h;
    h.caller = this;
    h.PChaveRel = PChaveRel->text();
    h.SChaveRel = SChaveRel->text();
    h.TChaveRel = TChaveRel->text();
    h.QChaveRel = QChaveRel->text();
    h.RChaveRel = RChaveRel->text();
    h.VChaveRel = VChaveRel->text();
    h.UChaveRel = UChaveRel->text();
    Screen* dialog = MakeChangeRequestClosing(h);
    if (!dialog)
        return;
    ShowHandOffChild(this, dialog, QChaveRel, cmdFim);
}

// Prints one grid row and returns the number of lines written: 1 for a detail line or a request
// without observation, 2 when the observation follows on a line of its own.
int frmCeiQxBxs::printRow(ReportPage& page, const GridData& d, int row) const
{
    const auto cell = [&](int c) { return d.textMatrix(row, c); };
    if (cell(1).trimmed().isEmpty()) {
        // A detail line uses the columns for other data, with the quantity in 10. Right-aligned in
        // 17 places from position 94, it ends at 110, under the last letter of QUANTIDADE, which
        // starts at 101.
        page.printAt(21, cell(9));
        page.printAt(38, cell(12));
        if (!cell(10).trimmed().isEmpty())
            page.printAt(94, RightAlign(cell(10), 17));
        page.endLine();
        return 1;
    }
    // Print positions of grid columns 0 to 11, matched to the title positions in imprimir; a
    // column moved here has to be moved there too.
    const int at[12] = {1, 21, 37, 39, 50, 53, 56, 67, 78, 81, 102, 122};
    for (int c = 0; c < 12; ++c)
        page.printAt(at[c], cell(c));
    page.endLine();
    // A line break inside the text would upset the line count, so control characters become
    // spaces. From position 21, 135 characters end at position 155.
    const QString observation = WithoutTrailingBlanks(ControlCharsToSpaces(cell(12))).left(135);
    if (observation.trimmed().isEmpty())
        return 1;
    page.printAt(21, observation);
    page.endLine();
    return 2;
}

void frmCeiQxBxs::imprimir()
{
    const OpenRequestFilters& f = queried_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("SOLICITAÇÕES DE ALTERAÇÃO DE DATA CONTRATUAL EM ORDENS DE COMPRA PARA O COMPRADOR ") +
                   buyer_ + u'-' + WithoutTrailingBlanks(buyerName_);
    // The filters the rows were read with, whatever the boxes hold now.
    layout.filterLines = {{{1, f.byContract ? QStringLiteral("CONTRATUAL ") : QStringLiteral("SOLICITAÇÃO")},
                           {12, ReportDateFilter(f.first, f.last)},
                           {52, QStringLiteral("NÚMERO DA OC DE: ") + f.orderFrom + QStringLiteral(" ATÉ ") + f.orderTo},
                           {104, QStringLiteral("PLANEJADOR DE: ") + f.plannerFrom + QStringLiteral(" ATÉ ") +
                                     f.plannerTo}}};
    layout.columnTitles = {TitleLine({{1, "SOLICITAÇÃO"},
                                      {21, "MATRÍCULA"},
                                      {34, "OC"},
                                      {37, "T"},
                                      {39, "NÚMERO"},
                                      {50, "LN"},
                                      {53, "PC"},
                                      {56, "CONTRATUAL"},
                                      {67, "CONTRATUAL"},
                                      {78, "PLANEJADOR"},
                                      {102, "REGISTRO"},
                                      {122, "MATRÍCULA"}}),
                           TitleLine({{56, "(ORIGINAL)"}, {69, "(NOVA)"}})};
    if (detailedQuery_)
        layout.columnTitles << TitleLine({{21, "FORN./CÓDIGO DO ITEM"}, {101, "QUANTIDADE"}});
    const GridData& data = grdconsulta->data();
    // Tells how many lines a row needs before it is printed, by the marks printRow goes by: a
    // blank column 1 for a detail line, a filled column 12 for the extra observation line. A
    // change to the lines printed there has to be made here as well.
    const auto linesOf = [&data](int r) {
        if (data.textMatrix(r, 1).trimmed().isEmpty())
            return 1;
        return data.textMatrix(r, 12).trimmed().isEmpty() ? 1 : 2;
    };
    PrintRequestReport(this, layout, data, detailedQuery_, linesOf,
                       [this, &data](ReportPage& page, int r) { return printRow(page, data, r); });
}
