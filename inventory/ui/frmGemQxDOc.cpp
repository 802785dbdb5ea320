/*
 * Shows the cash needed for open purchase orders as a grid of days with a running total and, in
 * detail mode, a row for each payment under its day, and prints that grid. The constructor adds
 * the supplier range to the frame's filters. checkOwnFields rewrites those boxes into fixed
 * widths, and fillGrid takes their texts as they stand, so the check has to come before the fill.
 * fillGrid hands the filters to ForecastOrders, keeps them in shownFilters_ and writes the days it
 * gets back. settleGrid and imprimir then work on the filled grid, so both have to follow it.
 */
#include "inventory/ui/frmGemQxDOc.h"

#include "common/CodeLookups.h"
#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QLineEdit>

namespace {
const QString kMoney = QStringLiteral("##,###,##0.00");

}  // namespace

frmGemQxDOc::frmGemQxDOc()
    : DisbursementScreen(QStringLiteral("frmGemQxDOc"), QStringLiteral("mnuGemQXDOc"), QStringLiteral("Emissão da OC"),
                         QStringLiteral("Detalhe da Ordem de Compra"), true)
{
    // Comes first because it creates the four supplier boxes that the lines below wire.
    setUpLayout();

    guardWhileBusy(txtTipoEmpresaInicial, QStringLiteral("Informe o tipo de Empresa Inicial"));
    guardWhileBusy(txtCodigoEmpresaInicial,
                   QStringLiteral("Informe o Código do Fornecedor inicial. F2 - Consulta Fornecedores"));
    guardWhileBusy(txtTipoEmpresaFinal, QStringLiteral("Informe o tipo de Empresa Final"));
    guardWhileBusy(txtCodigoEmpresaFinal,
                   QStringLiteral("Informe o Código do Fornecedor Final. F2 - Consulta Fornecedores"));
    // The supplier range is checked before a query only: Enter just moves on.
    OnEnter(txtTipoEmpresaInicial, [this] { txtCodigoEmpresaInicial->setFocus(); });
    OnEnter(txtCodigoEmpresaInicial, [this] { txtTipoEmpresaFinal->setFocus(); });
    OnEnter(txtTipoEmpresaFinal, [this] { txtCodigoEmpresaFinal->setFocus(); });
    OnEnter(txtCodigoEmpresaFinal, [this] { txtMoeda->setFocus(); });

    finishSetUp(QStringLiteral("Desembolso em Ordens de Compra"));
}

// Answers for the two supplier code boxes and returns false for every other control, the type
// boxes included, so that the caller knows nothing was opened here.
bool frmGemQxDOc::chooseOwn(QWidget* control)
{
    if (control != txtCodigoEmpresaInicial && control != txtCodigoEmpresaFinal)
        return false;
    OpenCodeChooser(QStringLiteral("Selecione um Fornecedor"), OrderSupplierChooserSql(CompanyCode, unit()));
    return true;
}

// Uses the same constants as setUpLayout, so a cleared screen and a new one both start with the
// range F-00000 to T-99999.
void frmGemQxDOc::resetOwn()
{
    txtTipoEmpresaInicial->setText(kFirstType);
    txtCodigoEmpresaInicial->setText(kFirstCode);
    txtTipoEmpresaFinal->setText(kLastType);
    txtCodigoEmpresaFinal->setText(kLastCode);
}

// Normalises the four boxes in place before comparing them, so the user sees the codes that the
// query will use. The result is false when a range is out of order.
bool frmGemQxDOc::checkOwnFields()
{
    for (QLineEdit* box : {txtTipoEmpresaInicial, txtTipoEmpresaFinal}) {
        const QString type = QuotesToSpaces(box->text());
        // An empty type becomes one blank and a longer one is cut, so the filter gets exactly one
        // character.
        box->setText(type.isEmpty() ? QStringLiteral(" ") : type.left(1));
    }
    // Puts zeros in front and keeps the last five characters: "123" becomes "00000123" and then
    // "00123", and an empty box becomes "00000". With both ends five characters wide, text order
    // agrees with number order for codes made of digits.
    for (QLineEdit* box : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        box->setText((kFirstCode + QuotesToSpaces(box->text())).right(5));
    // Type and code are two separate ranges, not one combined key: F-00500 to T-00100 is refused
    // on the code although F comes before T.
    return RangeBoxesInOrder(this,
                             {{txtTipoEmpresaInicial->text(), txtTipoEmpresaFinal->text(), kSupplierTypeRangeRefused,
                               txtTipoEmpresaFinal},
                              {txtCodigoEmpresaInicial->text(), txtCodigoEmpresaFinal->text(),
                               kSupplierCodeRangeRefused, txtCodigoEmpresaFinal}},
                             RangeFocus::BoxOnly);
}

bool frmGemQxDOc::fillGrid()
{
    const bool detail = shown().detail;
    OrderForecastFilters filters;
    filters.initial = StoredDate(shown().initial);
    filters.final = StoredDate(shown().final);
    filters.typeFrom = txtTipoEmpresaInicial->text();
    filters.codeFrom = txtCodigoEmpresaInicial->text();
    filters.typeTo = txtTipoEmpresaFinal->text();
    filters.codeTo = txtCodigoEmpresaFinal->text();
    filters.currency = shown().currency;
    // imprimir takes the supplier range from this copy, so typing in the boxes after the query
    // does not change the heading of the result on screen.
    shownFilters_ = filters;

    prepareGrid(ScheduleCol::Count);
    FlexGrid* grid = grdconsulta;
    GridFitter fitter(1, this);
    const auto put = [&](int row, int col, int alignment, const QString& text) {
        fitter.fit(row, col, alignment, text);
        grid->setTextMatrix(row, col, text);
    };
    constexpr int left = FlexGrid::AlignLeftCenter, right = FlexGrid::AlignRightCenter;
    put(0, ScheduleCol::Date, left, QStringLiteral("Data Prevista"));
    put(0, ScheduleCol::Total, right, QStringLiteral("Valor Total"));
    put(0, ScheduleCol::Running, right, QStringLiteral("Valor Acumulado"));
    if (detail)
        put(0, ScheduleCol::Detail, left, QStringLiteral("Tipo/OC/Linha/Parc.-Fornecedor-Aplicação"));

    RateCache rates(filters.currency, RateCache::QuotationHistory(SessionDatabase(), ConnectString));
    OrderForecastSources sources;
    // Only the address is passed on, so rates has to live until ForecastOrders has returned.
    sources.rates = &rates;
    // No AppError leaves this callback. A missing condition gives an empty PaymentCondition
    // silently; another error is shown first and then gives the same, so one unreadable condition
    // does not end the whole forecast.
    sources.condition = [](const QString& company, const QString& unit, const QString& condition) {
        try {
            return ReadPaymentCondition(SessionDatabase(), DbDecimalSeparator, company, unit, condition, QStringLiteral("C"));
        } catch (const AppError& e) {
            // The row goes on as one payment at its base date.
            if (e.number() != ErrNo::NoCurrentRecord)
                ShowError(e, QStringLiteral("Erro obtendo condição de pagamento/venda"));
            return PaymentCondition{};
        }
    };
    sources.partnerNames = [](const QList<std::pair<QString, QString>>& partners) {
        return GetPartnerNames(SessionDatabase(), partners, QStringLiteral("R"));
    };
    const QString today = FormatDate(GetServerNow(), QStringLiteral("YYYYMMDD"));
    const OrderForecast forecast =
        ForecastOrders(SessionDatabase(), DbDialect, CompanyCode, unit(), filters, today, sources);
    // Stands before the test for days, so that a notice is also passed on when the forecast is
    // empty.
    ShowNotice(forecast.notice);
    if (forecast.days.empty()) {
        grid->addRow();
        return false;
    }
    // Cells straight into the grid's data, each amount laid out in one buffer reused
    // from cell to cell.
    GridData& data = grid->editData();
    QString text;
    text.reserve(64);
    const auto write = [&](int row, int col, int alignment, QStringView value) {
        data.setTextMatrix(row, col, value);
        fitter.fit(row, col, alignment, value);
    };
    const auto writeAmount = [&](int row, int col, const Decimal& value) {
        // resize(0) empties the buffer but keeps its reserved memory, which clear() would give up.
        // The views passed to write point into this buffer, so each cell has to be finished before
        // the next text is laid out.
        text.resize(0);
        AppendFormattedNumber(text, value, kMoney);
        write(row, col, right, text);
    };
    // An instalment's payments repeat its amount and text: each laid out and measured
    // at its first payment, the amounts kept in one pool.
    struct Laid {
        // A start of -1 marks an instalment not laid out yet; 0 cannot serve as the mark because
        // it is the real start of the first amount in the pool.
        qsizetype amountFrom = -1, amountSize = 0;
        int amountWidth = 0, textWidth = 0;
    };
    // Each payment's `of` is a pointer into this list, so subtracting its first element gives the
    // index into `laid`. The list must not be reallocated while the loop runs.
    const ForecastInstalment* const first = forecast.instalments->list.data();
    std::vector<Laid> laid(forecast.instalments->list.size());
    QString amounts;
    for (const ForecastDay& day : forecast.days) {
        const int row = data.addRow();
        text.resize(0);
        // The day is stored as YYYYMMDD: the day is taken from position 6, the month from position
        // 4 and the year from the first four characters, giving DD/MM/YYYY.
        text.append(QStringView(day.date).mid(6, 2)).append(u'/').append(QStringView(day.date).mid(4, 2));
        text.append(u'/').append(QStringView(day.date).left(4));
        write(row, ScheduleCol::Date, left, text);
        writeAmount(row, ScheduleCol::Total, day.total);
        writeAmount(row, ScheduleCol::Running, day.running);
        if (!detail)
            continue;
        for (const ForecastPayment& p : day.payments) {
            // A payment row leaves the date empty and fills the detail column, which is how
            // printRow tells it from a day row.
            const int r = data.addRow();
            Laid& l = laid[size_t(p.of - first)];
            if (l.amountFrom < 0) {
                // Start and length are kept instead of a view, because a growing pool can move its
                // memory. If the first two amounts take 8 and 6 characters, they start at 0 and 8
                // and the third starts at 14.
                l.amountFrom = amounts.size();
                AppendFormattedNumber(amounts, p.amount(), kMoney);
                l.amountSize = amounts.size() - l.amountFrom;
                l.amountWidth = fitter.widthOf(QStringView(amounts).mid(l.amountFrom, l.amountSize));
                l.textWidth = fitter.widthOf(p.text());
            }
            data.setTextMatrix(r, ScheduleCol::Total, QStringView(amounts).mid(l.amountFrom, l.amountSize));
            fitter.fitWidth(r, ScheduleCol::Total, right, l.amountWidth);
            data.setTextMatrix(r, ScheduleCol::Detail, p.text());
            fitter.fitWidth(r, ScheduleCol::Detail, left, l.textWidth);
        }
    }
    return true;
}

// Fixes the title row and selects the first row under it. The stretched column is the last one
// filled: the detail text when it is shown, otherwise the running total.
void frmGemQxDOc::settleGrid()
{
    grdconsulta->setFixedRows(1);
    grdconsulta->setFixedCols(0);
    grdconsulta->setRow(1);
    grdconsulta->setCol(0);
    if (shown().detail)
        stretchColumn(ScheduleCol::Detail, ScheduleCol::Detail);
    else
        stretchColumn(ScheduleCol::Running, ScheduleCol::Running);
}

// Reads the kind of row from its cells, the detail column first. Each row takes one line, even
// when neither test matches. The amounts are 17 wide and end at columns 137 and 155.
int frmGemQxDOc::printRow(ReportPage& page, const GridData& data, int row) const
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    if (!cell(ScheduleCol::Detail).trimmed().isEmpty()) {
        page.printAt(16, cell(ScheduleCol::Detail));
        page.printAt(121, RightAlign(cell(ScheduleCol::Total), 17));
    } else if (!cell(ScheduleCol::Date).trimmed().isEmpty()) {
        page.printAt(1, cell(ScheduleCol::Date));
        page.printAt(121, RightAlign(cell(ScheduleCol::Total), 17));
        page.printAt(139, RightAlign(cell(ScheduleCol::Running), 17));
    }
    page.endLine();
    return 1;
}

void frmGemQxDOc::imprimir()
{
    const bool detail = shown().detail;
    const OrderForecastFilters& f = shownFilters_;
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = (detail ? QStringLiteral("DESEMBOLSO EM ORDENS DE COMPRA DETALHADO EM ")
                           : QStringLiteral("DESEMBOLSO EM ORDENS DE COMPRA EM ")) +
                   shown().currency;
    layout.filterLines = {{{1, EmissionFilterText(shown().initial, shown().final)},
                           {46, QStringLiteral("FORNECEDOR DE: ") + f.typeFrom + u'-' + f.codeFrom +
                                    QStringLiteral(" ATÉ ") + f.typeTo + u'-' + f.codeTo}}};
    // The titles end where their amounts end: "VALOR TOTAL" has 11 characters and runs from 127 to
    // 137, "VALOR ACUMULADO" has 15 and runs from 141 to 155. Moving a column in printRow means
    // moving its title here.
    layout.columnTitles = {ReportTitleLine({{1, QStringLiteral("DATA PREVISTA")},
                                            {127, QStringLiteral("VALOR TOTAL")},
                                            {141, QStringLiteral("VALOR ACUMULADO")}})};
    if (detail)
        layout.columnTitles << ReportTitleLine({{16, QStringLiteral("TIPO/OC/LINHA/PARC.-FORNECECOR-APLICAÇÃO")}});
    // The detail adds a second title line, hence one header line more.
    layout.headerLines = detail ? 10 : 9;
    layout.recordLines = 2;
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& data, int row) { return printRow(page, data, row); });
}
