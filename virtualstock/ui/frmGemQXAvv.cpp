/*
 * Lets the user narrow projected stock by code ranges, expected dates and balance sign, then
 * shows, prints or exports the resulting grid. The constructor builds the widgets first and then
 * ties keys, focus and buttons to the methods. A query passes through validateInput, which
 * rewrites the boxes into their query form, and then through currentFilters, which reads those
 * same boxes again for the database read. The date checks run in two ways: on Enter they also move
 * the focus, and under replay they skip that move. The enabled state of cmdConsultar is shared,
 * since the date hints and the last Enter step depend on it.
 */
#include "virtualstock/ui/frmGemQXAvv.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Looks at the clip text and not the masked text, so the mask's own separators do not make an
// empty date box count as filled.
bool Blank(const MaskEdBox* box) { return box->clipText().trimmed().isEmpty(); }

// A date box as the report shows it, "DD/MM/YYYY" from its digits as they stand.
QString PrintedDate(const MaskEdBox* box)
{
    const QString digits = box->clipText();
    // Eight digits such as 05032024 print as 05/03/2024. Any other length, for instance a year
    // still typed with two digits, cannot be cut at these positions and prints as the box shows
    // it.
    if (digits.size() == 8)
        return digits.left(2) + u'/' + digits.mid(2, 2) + u'/' + digits.mid(4);
    return box->maskedText();
}
}  // namespace

frmGemQXAvv::frmGemQXAvv() : Screen(QStringLiteral("frmGemQXAvv"))
{
    BusyPointer busy;
    setEscapeCloses(false);
    // Has to come before all the wiring below: the widget members have no initial value until this
    // call assigns them.
    setUpLayout();
    for (QWidget* box : {static_cast<QWidget*>(txtInicial), static_cast<QWidget*>(txtFinal)})
        box->installEventFilter(this);
    // The rule is run from the tick boxes here and again, under replay, as the last step of
    // validateInput.
    WireBalanceSignBoxes(this, chkOpcao, [this] { balanceRule(); });

    // The code boxes take their text as typed; Enter moves on (not while the checks
    // replay, where only the dates are checked).
    const auto moveTo = [this](QWidget* next) {
        // The target is captured by value because the returned handler outlives this call of
        // moveTo.
        return [this, next] {
            if (!validating())
                next->setFocus();
        };
    };
    OnEnter(txtPedidoInicial, moveTo(txtPedidoFinal));
    OnEnter(txtPedidoFinal, moveTo(txtFamiliaInicial));
    OnEnter(txtFamiliaInicial, moveTo(txtFamiliaFinal));
    OnEnter(txtFamiliaFinal, moveTo(txtProdutoInicial));
    OnEnter(txtProdutoInicial, moveTo(txtProdutoFinal));
    OnEnter(txtProdutoFinal, moveTo(txtInicial));
    // The two date boxes run their check in place of a plain move; when it accepts the date, the
    // check itself sends the focus on.
    OnEnter(txtInicial, [this] { checkInicial(); });
    OnEnter(txtFinal, [this] { checkFinal(); });
    OnEnter(txtAplicacaoInicial, moveTo(txtAplicacaoFinal));
    // The end of the Enter chain. With cmdConsultar disabled the focus stays in the box.
    OnEnter(txtAplicacaoFinal, [this] {
        if (!validating() && cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
    });

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // The row alone identifies what is handed on; the column that was clicked is ignored.
    connect(grdconsulta, &FlexGrid::doubleClicked, this,
            [this](int row, int) { HandOffProjectedStockRow(this, row, QStringLiteral("frmGemQXAnv")); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Analise de Estoque Virtual - Produtos com PV"), CaptionCompany::First15OfName);
    // Read once and kept: the choosers and the stock query all use this value, and limpar does not
    // touch it.
    unit_ = GetSystemUnit();
}

bool frmGemQXAvv::eventFilter(QObject* watched, QEvent* e)
{
    // The date boxes look like fields only while a query may be asked for; leaving one
    // gives a two-digit year its century.
    for (MaskEdBox* box : {txtInicial, txtFinal}) {
        // Events of other watched objects fall through the loop to the two calls below it.
        if (watched != box)
            continue;
        if (e->type() == QEvent::FocusIn && cmdConsultar->isEnabled()) {
            FieldGotFocus(box, box == txtInicial ? QStringLiteral("Informe a data inicial. F2 - Consulta Calendário.")
                                                 : QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
        } else if (e->type() == QEvent::FocusOut) {
            if (cmdConsultar->isEnabled())
                FieldLostFocus(box);
            // Done whether or not a query may be asked for, unlike the look of the field above. A
            // date left as 050324 grows to the eight digits that PrintedDate splits and checkFinal
            // parses.
            if (!FocusFollowsWindow(e))
                box->setText(ExpandYearDdmmyy(box->clipText()));
        }
    }
    SignBoxFocusClearsHint(chkOpcao, watched, e, lblComentario);
    // The base class has the last word on whether the event is consumed; nothing above swallows
    // it, so the boxes still get their own focus handling.
    return Screen::eventFilter(watched, e);
}

bool frmGemQXAvv::previewKey(QWidget* control, QKeyEvent* k)
{
    // Each entry ties F2 to a pair of boxes, so both ends of a range open the same chooser. A new
    // range box needs its entry here as well as its place in the Enter chain.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtPedidoInicial, txtPedidoFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione um Pedido de Vendas"), SalesOrderChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Vendas"),
                              SalesFamilyChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtProdutoInicial, txtProdutoFinal},
          [](QWidget* box) {
              OpenItemLookup({.emEstqV = true});
              // Puts the focus back on the box that asked for the lookup, whichever end of the
              // item range it was.
              box->setFocus();
          }},
         {Qt::Key_F2, {txtAplicacaoInicial, txtAplicacaoFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Aplicação"),
                              SalesApplicationChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtInicial, txtFinal}, [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }}}});
}

// Returns false once the refusal has been reported. Otherwise it writes the checked date back, so
// later readers of the box get the normalised form, and moves on unless validateInput or
// checkFinal is replaying it.
bool frmGemQXAvv::checkInicial()
{
    inicialError_ = false;
    const FilterCheck check = CheckExpectedDate(txtInicial->clipText());
    if (!check.notice.isEmpty()) {
        inicialError_ = true;
        return RefuseField(this, txtInicial, check.notice.message());
    }
    // An accepted check may come back without a value; the box is then left as it stands.
    if (!check.value.isEmpty())
        txtInicial->setText(check.value);
    if (!validating())
        txtFinal->setFocus();
    return true;
}

// Checks the final date by itself first and then against the initial one, which is checked again
// on the way because the user may have changed it since.
bool frmGemQXAvv::checkFinal()
{
    // Taken before the nested replay below, so that the closing focus move depends on how this
    // check was called and not on what that replay leaves behind.
    const bool wasValidating = validating();
    finalError_ = false;
    const FilterCheck check = CheckExpectedDate(txtFinal->clipText());
    if (!check.notice.isEmpty()) {
        finalError_ = true;
        return RefuseField(this, txtFinal, check.notice.message());
    }
    if (!check.value.isEmpty())
        txtFinal->setText(check.value);
    if (!Blank(txtInicial)) {
        // The initial date's own message, when it is wrong, is the one shown.
        if (!replay([this] { return checkInicial(); }))
            return false;
        const QDate from = ParseDate(txtInicial->clipText(), QStringLiteral("DDMMYYYY"));
        const QDate to = ParseDate(txtFinal->clipText(), QStringLiteral("DDMMYYYY"));
        // Compared as dates because the digits start with the day: as text, 31012024 would sort
        // after 01022024 although it is the earlier day. Equal dates pass, and a blank final date
        // is kept out of the comparison, leaving the range open at that end.
        if (!check.value.isEmpty() && to < from) {
            finalError_ = true;
            return RefuseField(this, txtFinal, kExpectedDateOrder);
        }
    }
    if (!wasValidating)
        txtAplicacaoInicial->setFocus();
    return true;
}

// consultar is passed as the follow-on action while validateInput, a step of consultar, also runs
// this rule. Starting a query during that replay would nest one query in another.
bool frmGemQXAvv::balanceRule()
{
    return CheckBalanceSignBoxes(this, chkOpcao, kSalesBalanceNone, [this] { consultar(); });
}

// Runs the checks in a fixed order and stops at the first refusal, so the user gets one message at
// a time. It also changes the boxes: whatever it rewrites is what currentFilters reads afterwards.
bool frmGemQXAvv::validateInput()
{
    txtPedidoInicial->setText(ZeroFilledOrder(txtPedidoInicial->text()));
    txtPedidoFinal->setText(ZeroFilledOrder(txtPedidoFinal->text()));
    // Each box as the query takes it: apostrophes made blanks, blank-padded to its width.
    for (QLineEdit* box :
         {txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal, txtAplicacaoInicial, txtAplicacaoFinal})
        BlankQuotesIn(box);
    // Taken after the boxes are rewritten, so the ranges are compared in the form the query uses.
    // The date checks below may still change the date boxes; this copy is therefore used for the
    // code ranges and not passed to the query.
    const SalesFamilyFilters f = currentFilters();
    // The item's refusal leaves the focus where it is.
    if (!RangeBoxesInOrder(this, {{f.orderFrom, f.orderTo,
                                   QStringLiteral("O número do Pedido inicial deverá ser menor ou igual a final. "
                                                  "Verifique e corrija"),
                                   txtPedidoFinal},
                                  {f.familyFrom, f.familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                                  {f.itemFrom, f.itemTo, kItemRangeRefusedShort, nullptr}}))
        return false;
    // The initial date is checked on its own first, so its message comes before one about the
    // final date, and also when the final date is blank or wrong.
    if (!replay([this] { return checkInicial(); }) || !replay([this] { return checkFinal(); }))
        return false;
    if (!RangeBoxesInOrder(this, {{f.applicationFrom, f.applicationTo, kOrderApplicationRangeRefused,
                                   txtAplicacaoFinal}}))
        return false;
    return replay([this] { return balanceRule(); });
}

// Reads the boxes afresh at each call and checks nothing. Order numbers and dates are taken as
// they stand, so they are in query form only once validateInput has passed; imprimir calls this
// without that step.
SalesFamilyFilters frmGemQXAvv::currentFilters() const
{
    SalesFamilyFilters f;
    f.orderFrom = txtPedidoInicial->text();
    f.orderTo = txtPedidoFinal->text();
    // The codes padded to their widths, as the statements take them.
    f.familyFrom = SettledText(txtFamiliaInicial, 10);
    f.familyTo = SettledText(txtFamiliaFinal, 10);
    f.itemFrom = SettledText(txtProdutoInicial, 16);
    f.itemTo = SettledText(txtProdutoFinal, 16);
    f.expectedFrom = txtInicial->clipText().trimmed();
    f.expectedTo = txtFinal->clipText().trimmed();
    f.applicationFrom = SettledText(txtAplicacaoInicial, 15);
    f.applicationTo = SettledText(txtAplicacaoFinal, 15);
    f.negative = chkOpcao[0]->isChecked();
    f.positive = chkOpcao[1]->isChecked();
    return f;
}

void frmGemQXAvv::consultar()
{
    RunStockQuery(
        this, [this] { return validateInput(); },
        [this] {
            PrepareProjectedStockGrid(this);
            // The filters are read inside this step, after validation, and so carry the expanded
            // dates and zero-filled orders. Lines go to the grid through the sink as they are
            // read, and the read's result is passed back as the step's outcome.
            return FillProjectedStockGrid(this, [this](const ProjectedLineSink& line) {
                return ReadSalesFamilyProjectedStock(SessionDatabase(), CompanyCode, unit_, currentFilters(),
                                                     DbDialect, line);
            });
        },
        [this] { CompleteProjectedStockGrid(this); });
}

void frmGemQXAvv::imprimir()
{
    // The header shows the boxes as they stand: nothing is checked before printing. The
    // codes print padded to their widths, as the query takes them.
    const auto range = [](const QLineEdit* from, const QLineEdit* to) {
        return from->text() + QStringLiteral(" ATÉ ") + to->text();
    };
    const auto codes = [](const QString& from, const QString& to) { return from + QStringLiteral(" ATÉ ") + to; };
    const SalesFamilyFilters f = currentFilters();
    QString dates;
    // Four cases: both dates give " DE: 01/03/2024 ATÉ 31/03/2024", one alone gives just its half,
    // and none gives " : TODAS".
    if (!Blank(txtInicial) && !Blank(txtFinal))
        dates = QStringLiteral(" DE: ") + PrintedDate(txtInicial) + QStringLiteral(" ATÉ ") + PrintedDate(txtFinal);
    else if (!Blank(txtInicial))
        dates = QStringLiteral(" DE: ") + PrintedDate(txtInicial);
    else if (!Blank(txtFinal))
        dates = QStringLiteral(" ATÉ: ") + PrintedDate(txtFinal);
    else
        dates = QStringLiteral(" : TODAS");
    const QString balance = BalanceSelectionFilter(chkOpcao);

    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("ANALISE DE ESTOQUE VIRTUAL - PRODUTOS COM PV");
    layout.headerLines = 12;
    // The first number of each pair is the print column. "DATA PREVISTA" takes columns 1 to 13, so
    // the dates start at 14 and bring their own leading blank.
    layout.filterLines = {
        {{1, QStringLiteral("PEDIDO DE VENDAS DE: ") + range(txtPedidoInicial, txtPedidoFinal)},
         {53, QStringLiteral("FAMÍLIA DE VENDAS DE: ") + codes(f.familyFrom, f.familyTo)},
         {106, QStringLiteral("PRODUTO DE: ") + codes(f.itemFrom, f.itemTo)}},
        {{1, QStringLiteral("DATA PREVISTA")},
         {14, dates},
         {53, QStringLiteral("APLICAÇÃO DE: ") + codes(f.applicationFrom, f.applicationTo)},
         {106, balance}},
    };
    PrintProjectedStock(this, layout, QStringLiteral("FAMÍLIA DE VENDAS/DESCRIÇÃO"));
}

// Clears the lower ends and puts the upper ends back to their last values, so that the code ranges
// again span everything from blank to all Zs. The old result is hidden, not emptied.
void frmGemQXAvv::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtPedidoInicial->clear();
    txtPedidoFinal->setText(kOrderEnd);
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(kFamilyEnd);
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(kItemEnd);
    txtAplicacaoInicial->clear();
    txtAplicacaoFinal->setText(kApplicationEnd);
    txtInicial->clear();
    txtFinal->clear();
    TickBalanceSignBoxes(this, chkOpcao);
    // Must follow DisableQueryButtons, so that cmdConsultar ends up enabled whatever that call did
    // to it; the Enter step from the last box and the look of the date boxes rely on this.
    cmdConsultar->setEnabled(true);
    txtPedidoInicial->setFocus();
}

void frmGemQXAvv::geraArq() { OpenGridExport(this); }
