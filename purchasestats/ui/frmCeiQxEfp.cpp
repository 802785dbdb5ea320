/*
 * Shows purchases per supplier, family or item over a span of months in one grid, with the grand
 * total in a second grid that scrolls sideways with it. A query runs from consultar() through
 * validateInput() to fill(), which reads the rows, writes each one through writeRow() and ends in
 * buildTotals(); finishGrids() then reveals both grids. The fill also keeps the summary, the
 * monthly choice and the filters it ran with, and imprimir() prints from these and from the grids'
 * text, not from the boxes. Row kinds are kept in step with the grid's rows so that supplier
 * totals can be told apart.
 */
#include "purchasestats/ui/frmCeiQxEfp.h"

#include "common/CodeRanges.h"
#include "common/Currency.h"
#include "common/CodeLookups.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/Currency.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"
#include "inventory/Disbursement.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPage.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace {
// Quantities and values share this pattern, which shows no decimals.
const QString kNumber = QStringLiteral("##,###,##0");

// Leaving the field: its focus colours off.
class LostFocus : public QObject {
public:
    using QObject::QObject;
    // Only watches: the box still has to handle the event itself.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            FieldLostFocus(static_cast<QWidget*>(watched));
        // False lets the event go on to the box; true would swallow it and the box would never
        // learn that it lost the focus.
        return false;
    }
};

// A record's line or lines in "Mensal": `lead` in 43 columns, then each cell
// right-aligned in 14; a line goes out once it passes 154 characters and the next
// starts with 43 blanks; a rest that is not blank goes out last.
QStringList SpreadCells(const QString& lead, const QStringList& cells)
{
    QStringList lines;
    QString line = PadRight(lead, 43);
    for (const QString& cell : cells) {
        line += RightAlign(cell, 14);
        // Eight cells fill a line: 43 + 8 * 14 = 155, which is past 154, while seven give 141. The
        // ninth cell opens the next line, under the first.
        if (line.size() > 154) {
            lines << line;
            line = QString(43, u' ');
        }
    }
    // After exactly eight cells the rest is only the 43 blanks, and this test keeps an empty line
    // from being printed.
    if (!line.trimmed().isEmpty())
        lines << line;
    return lines;
}
}  // namespace

frmCeiQxEfp::frmCeiQxEfp()
    : PurchaseStatsScreen(QStringLiteral("frmCeiQxEfp"), QStringLiteral("mnuCeiQXEfp"),
                          QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"), true)
{
    BusyPointer busy;
    setUpLayout();

    OnFocusHint(txtCodigoEmpresaInicial,
                QStringLiteral("Informe o Código do Fornecedor inicial. F2 - Consulta Fornecedores."));
    OnFocusHint(txtCodigoEmpresaFinal, QStringLiteral("Informe o Código do Fornecedor final. F2 - Consulta Fornecedores."));
    OnFocusHint(txtFamiliaInicial, QStringLiteral("Informe o Código da Família inicial. F2 - Consulta Famílias."));
    OnFocusHint(txtFamiliaFinal, QStringLiteral("Informe o Código da Família final. F2 - Consulta Famílias."));
    OnFocusHint(txtProdutoInicial, QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens."));
    OnFocusHint(txtProdutoFinal, QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens."));
    // While the query button is disabled the currency box refuses the focus and passes it to the
    // screen. Otherwise an empty box is first given the default currency, so the user starts from
    // a usable code.
    OnGotFocus(txtMoeda, [this] {
        if (!cmdConsultar->isEnabled()) {
            setFocus();
            return;
        }
        if (txtMoeda->text().trimmed().isEmpty())
            SetSettledText(txtMoeda, GetDefaultCurrency());
        FieldGotFocus(txtMoeda, QStringLiteral("Informe o código da moeda para consulta, F2 para Consultar Moedas."));
    });
    // The filter is a child of the box it watches, so Qt deletes it along with the box.
    txtMoeda->installEventFilter(new LostFocus(txtMoeda));
    // The statement is built inside the lambda, so the unit is read when the chooser asks for it
    // and not when the screen is built.
    period->chainTo(txtFamiliaInicial, [this] { return PurchasePeriodChooserSql(CompanyCode, unit(), DbDialect); });

    // Qt emits clicked() for the user's action and not for setChecked(), so the default choices
    // set below do not start a query while the screen is being built.
    for (QRadioButton* option : optResumo) {
        connect(option, &QRadioButton::clicked, this, [this] { optionClicked(); });
        OnEnter(option, [this] { optionClicked(); });
    }
    optResumo[2]->setChecked(true);
    for (QRadioButton* option : optOpcaoEmp) {
        connect(option, &QRadioButton::clicked, this, [this] { optionClicked(); });
        OnEnter(option, [this] { optionClicked(); });
    }
    // Option 0 shows only the totals of the period; option 1, read by monthly(), shows the months
    // as well.
    optOpcaoEmp[0]->setChecked(true);

    // The totals follow the result sideways; they never move it.
    connect(grdconsulta, &FlexGrid::scrolled, this, [this] { grdConsultaT->setLeftCol(grdconsulta->leftCol()); });
    finishSetUp(QStringLiteral("Estatística de Compras no período"));

    // Enter leads through the boxes in a fixed path: suppliers, period, families, items, currency.
    // The step from the period to the first family comes from chainTo() above.
    OnEnter(txtCodigoEmpresaInicial, [this] { txtCodigoEmpresaFinal->setFocus(); });
    OnEnter(txtCodigoEmpresaFinal, [this] { period->txtEntregaInicial->setFocus(); });
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProdutoInicial->setFocus(); });
    OnEnter(txtProdutoInicial, [this] { txtProdutoFinal->setFocus(); });
    OnEnter(txtProdutoFinal, [this] { txtMoeda->setFocus(); });
    // The last Enter of the path checks the currency, and a good one moves the focus on to the
    // query button.
    OnEnter(txtMoeda, [this] { checkCurrency(); });
    SetSettledText(txtMoeda, CompanyCurrency);
}

// Finds the chooser by the control that asked for it. True means the control was dealt with here;
// false leaves it to the caller, as happens for the result grid, which has no branch of its own.
bool frmCeiQxEfp::choose(QWidget* control)
{
    if (control == txtCodigoEmpresaInicial || control == txtCodigoEmpresaFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Fornecedor"), PurchaseSupplierChooserSql(CompanyCode, unit()));
    } else if (period->choosePeriod(control)) {
    } else if (control == txtFamiliaInicial || control == txtFamiliaFinal) {
        OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), PurchaseFamilyChooserSql());
    } else if (control == txtProdutoInicial || control == txtProdutoFinal) {
        // The box takes the focus before the item lookup opens and takes it again once the call
        // returns.
        control->setFocus();
        OpenItemLookup({.comOC = true});
        control->setFocus();
    } else if (control == txtMoeda) {
        OpenCodeChooser(QStringLiteral("Selecione uma Moeda"), CurrencyChooserSql());
    } else if (control == grdConsultaT) {
        CopyGridToClipboard(grdConsultaT);
    } else {
        return false;
    }
    return true;
}

// Refuses an empty code, then one that is not registered. It runs both on Enter in the box and as
// the last check of validateInput(), and leaves its outcome in currencyFailed_.
bool frmCeiQxEfp::checkCurrency()
{
    // Always returns false, so a failed check can report, mark the failure, put the focus back in
    // the box and leave in a single statement.
    const auto refuse = [this](const QString& message) {
        MsgBox(message, Mb::Exclamation);
        currencyFailed_ = true;
        txtMoeda->setFocus();
        return false;
    };
    if (txtMoeda->text().trimmed().isEmpty())
        return refuse(QStringLiteral("Moeda inválida, não pode estar em branco"));
    // Has to come before the lookup, so that the code looked up holds no apostrophe.
    BlankQuotesIn(txtMoeda);
    if (!CurrencyExists(SettledText(txtMoeda, kCurrencyWidth)))
        return refuse(QStringLiteral("Moeda não cadastrada. Verifique e corrija"));
    currencyFailed_ = false;
    // The focus moves on only when the user checked the box directly; during a query's validation
    // it stays where it is.
    if (!validating() && cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
    return true;
}

bool frmCeiQxEfp::monthly() const { return optOpcaoEmp[1]->isChecked(); }

// The option's index is cast straight to PurchaseSummary, so the order of the optResumo buttons
// must follow the order of that enumeration. Family is the answer when no option is checked.
PurchaseSummary frmCeiQxEfp::chosenSummary() const
{
    for (int i = 0; i < 3; ++i)
        if (optResumo[i]->isChecked())
            return PurchaseSummary(i);
    return PurchaseSummary::Family;
}

// Checks suppliers, period, families, items and currency in that order and stops at the first
// refusal. Supplier codes are rewritten in their boxes to five characters: "42" becomes "0000042"
// and its last five are "00042", and an empty box becomes "00000". With equal lengths, codes made
// of digits compare as text in the same order as the numbers.
bool frmCeiQxEfp::validateInput()
{
    // Typed codes reach the statements cleared of apostrophes, as the supplier codes do.
    for (QLineEdit* box : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        box->setText((QStringLiteral("00000") + QuotesToSpaces(box->text())).right(5));
    // The family and item codes go padded to their widths; the boxes keep what was typed.
    for (QLineEdit* box : {txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal})
        BlankQuotesIn(box);
    if (!RangeBoxesInOrder(this,
                           {{txtCodigoEmpresaInicial->text(), txtCodigoEmpresaFinal->text(),
                             QStringLiteral("O Código do Fornecedor inicial deverá ser menor ou igual a final. "
                                            "Verifique e corrija"),
                             txtCodigoEmpresaFinal}},
                           RangeFocus::BoxOnly))
        return false;
    if (!period->validate())
        return false;
    // The padded forms are compared, the same ones fill() later puts into the filters, so the
    // check and the query agree on what the range is.
    if (!RangeBoxesInOrder(this,
                           {{SettledText(txtFamiliaInicial, kFamilyWidth), SettledText(txtFamiliaFinal, kFamilyWidth),
                             kFamilyRangeRefused, txtFamiliaFinal},
                            {SettledText(txtProdutoInicial, kItemWidth), SettledText(txtProdutoFinal, kItemWidth),
                             QStringLiteral("O Código do produto inicial deverá ser menor ou igual a final. "
                                            "Verifique e corrija"),
                             txtProdutoFinal}},
                           RangeFocus::BoxOnly))
        return false;
    if (!replay([this] { return checkCurrency(); }))
        return false;
    // The query needs a summary, so the starting option is put back if none is checked.
    if (!optResumo[0]->isChecked() && !optResumo[1]->isChecked() && !optResumo[2]->isChecked())
        optResumo[2]->setChecked(true);
    return true;
}

void frmCeiQxEfp::optionClicked() { requeryOrFocus(nullptr); }

// Buttons are switched off before the work and must come back on each way out that keeps the
// screen in use: refused input, no data, and the normal end. A new early return has to restore
// them too.
void frmCeiQxEfp::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    DisableQueryButtons(this, QStringLiteral("N"));
    {
        BusyPointer busy;
        // Lets waiting events run, so the disabled buttons and the busy pointer can show before
        // the long read begins.
        QCoreApplication::processEvents();
        // Both grids stay hidden while their rows, columns and widths change; finishGrids() shows
        // them again.
        for (FlexGrid* g : {grdconsulta, grdConsultaT}) {
            g->setEnabled(false);
            g->setVisible(false);
        }
        try {
            // False means that nothing was bought within the filters. The grids then stay hidden,
            // and the focus goes to the first month for another try.
            if (!fill()) {
                cmdConsultar->setEnabled(true);
                EnableNavButtons(this, QStringLiteral("N"));
                MsgBox(QStringLiteral("Não existe informação para os parâmetros informados."), Mb::Exclamation);
                period->txtEntregaInicial->setFocus();
                return;
            }
            cmdImprimir->setEnabled(true);
            cmdGeraArq->setEnabled(true);
            // Two rows are titles. finishGrids() fixes those two and selects row 2, so a third row
            // has to exist.
            if (grdconsulta->rows() > 2)
                finishGrids();
        } catch (const AppError& e) {
            // A missing current record does not end the program's work: control falls through to
            // the lines that enable the buttons again. Other errors go to EndAfterError() and
            // leave at once.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
    }
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
}

// Asks first whether any purchase exists and returns false before touching the grid if there is
// none. After that it sets the titles, reads the rows and builds the totals, and returns true even
// when the reading brought no row.
bool frmCeiQxEfp::fill()
{
    PurchaseFilters f;
    const QDate first = period->initialMonth(), last = period->finalMonth();
    // Year before month makes text order equal to time order: "202312" comes before "202401".
    f.monthFrom = first.toString(QStringLiteral("yyyyMM"));
    f.monthTo = last.toString(QStringLiteral("yyyyMM"));
    f.supplierFrom = txtCodigoEmpresaInicial->text();
    f.supplierTo = txtCodigoEmpresaFinal->text();
    f.familyFrom = SettledText(txtFamiliaInicial, kFamilyWidth);
    f.familyTo = SettledText(txtFamiliaFinal, kFamilyWidth);
    f.itemFrom = SettledText(txtProdutoInicial, kItemWidth);
    f.itemTo = SettledText(txtProdutoFinal, kItemWidth);
    if (!AnyPurchaseInPeriod(SessionDatabase(), CompanyCode, unit(), UserId, f))
        return false;
    const PurchaseSummary summary = chosenSummary();
    // Kept for nameOf(), finishGrids() and the report, which must describe the result on screen
    // even if the user changes an option or a box afterwards.
    shownSummary_ = summary;
    shownMonthly_ = monthly();
    shownFilters_ = f;
    const QStringList keys = PeriodMonthKeys(first, last);
    months_ = int(keys.size());
    // Code and name, two columns for each month and two for the total: 12 months give 12 * 2 + 4 =
    // 28 columns.
    const int cols = months_ * 2 + 4;

    FlexGrid* grid = grdconsulta;
    grid->setRows(1);
    // The fixed rows and columns of an earlier result are released before the grid is laid out
    // anew; finishGrids() sets them again.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(cols);
    grid->setMergeCells(FlexGrid::MergeNever);
    ClearFormGridColWidths(1, this, cols);
    // The two title rows get entries as well, so that an index into rowKinds_ is the grid's row
    // number. Every row added later has to push its kind.
    rowKinds_.assign(2, PurchaseRowKind::Row);
    {
        GridFitter fitter(1, this);
        // Measures and writes a cell in one step, so the column widths take account of each title.
        const auto put = [&](int row, int col, int alignment, const QString& text) {
            fitter.fit(row, col, alignment, text);
            grid->setTextMatrix(row, col, text);
        };
        grid->addRow();
        put(0, 0, FlexGrid::AlignLeftCenter, QStringLiteral("Código"));
        put(0, 1, FlexGrid::AlignLeftCenter, kSummaryTitles[int(summary)]);
        // The sub-title row keeps room for the widest titles of the first two columns.
        fitter.fit(1, 0, FlexGrid::AlignLeftCenter, QStringLiteral("Código"));
        fitter.fit(1, 1, FlexGrid::AlignLeftCenter, kSummaryTitles[2]);
        grid->setTextMatrix(1, 0, QStringLiteral(" "));
        grid->setTextMatrix(1, 1, QStringLiteral(" "));
        // Runs one step past the last month, and that step is the total. With 12 months, k = 0
        // fills columns 2 and 3, and k = 12 fills the total in columns 26 and 27.
        for (int k = 0; k <= months_; ++k) {
            const QString title = k < months_ ? MonthTitle(first.addMonths(k)) : QStringLiteral("Total");
            // The same title goes into both columns of the pair, which lets finishGrids() merge
            // them into one heading over "Qtde." and "Valor".
            for (int c : {2 + 2 * k, 3 + 2 * k})
                put(0, c, FlexGrid::AlignRightCenter, title);
            put(1, 2 + 2 * k, FlexGrid::AlignRightCenter, QStringLiteral("Qtde."));
            put(1, 3 + 2 * k, FlexGrid::AlignRightCenter, QStringLiteral("Valor"));
        }
    }

    // Must outlive the reading, since the conversion below holds it by reference, and its notice
    // is asked for once the rows are done.
    RateCache rates(SettledText(txtMoeda, kCurrencyWidth), RateCache::QuotationHistory(SessionDatabase(), ConnectString));
    const PurchaseConversion convert = [&rates](const QString& currency, const Decimal& value, const QString& date) {
        return rates.convert(currency, value, date);
    };
    PurchaseTotals totals;
    bool rows = false;
    // Items and families share one key prefix in this cache, so names left from a query with
    // another summary could be taken for the wrong thing.
    names_.clear();
    // Any error but a full grid goes on to the query's own handler.
    const QueryFill fill = FillQueryRows(
        [&] {
            GridFitter fitter(1, this);
            rows = ReadPurchasesPerSupplier(SessionDatabase(),
                                            PurchasesPerSupplierSql(CompanyCode, unit(), UserId, f, summary), summary,
                                            keys, convert, totals,
                                            [this, &fitter](const PurchaseRow& r) { writeRow(r, fitter); });
        },
        {.otherErrors = QueryFillError::PassOn, .noCurrentRecordIsError = true});
    // A full grid: the rows written so far stay; the totals are those gathered up to here.
    if (fill == QueryFill::GridFull)
        rows = true;
    ShowNotice(rates.notice());
    // A purchase was found in the period, yet the reading gave no row: one row with the
    // no-movement text in the name column stands in, which also gives finishGrids() its third row.
    if (!rows) {
        grid->addRow({QString(), kNoMovement});
        rowKinds_.push_back(PurchaseRowKind::Row);
    }
    buildTotals(totals);
    return true;
}

// The kind of row decides what its code means: a supplier total carries a supplier's code in each
// summary, while other rows carry the code of whatever the summary is by.
QString frmCeiQxEfp::nameOf(const PurchaseRow& r)
{
    const bool supplier = r.kind == PurchaseRowKind::SupplierTotal || shownSummary_ == PurchaseSummary::Supplier;
    // Names are read once per code for the run.
    const QString key = (supplier ? u'S' : u'K') + r.code;
    auto it = names_.constFind(key);
    if (it != names_.constEnd())
        return *it;
    QString name;
    if (supplier)
        name = GetPartnerName(QStringLiteral("F"), r.code, QStringLiteral("A"));
    else if (shownSummary_ == PurchaseSummary::Item)
        name = GetItemDescription(r.code);
    else
        name = GetMaterialFamilyName(r.code, QStringLiteral("A"));
    // Stored whatever the lookup returned, so an empty name is not looked up again during the run
    // either.
    names_.insert(key, name);
    return name;
}

// Called once for each row as the query is read. The quantities and values of the row must cover
// all months_ months, as they are indexed without a check.
void frmCeiQxEfp::writeRow(const PurchaseRow& r, GridFitter& fitter)
{
    FlexGrid* grid = grdconsulta;
    GridData& data = grid->editData();
    const bool total = r.kind == PurchaseRowKind::SupplierTotal;
    const int row = data.addRow();
    // Pushed right after the row is added, to keep the index equal to the row number.
    rowKinds_.push_back(r.kind);
    // Cells written straight into the grid's data, each number laid out in one buffer
    // kept from cell to cell.
    QString number, room;
    number.reserve(32);
    room.reserve(64);
    // Writes the text itself but may measure a longer one: the extra room of a total row affects
    // only the column's width.
    const auto write = [&](int c, QStringView value, bool isNumber) {
        data.setTextMatrix(row, c, value);
        const int alignment = isNumber ? FlexGrid::AlignRightCenter : FlexGrid::AlignLeftCenter;
        if (!total) {
            fitter.fit(row, c, alignment, value);
            return;
        }
        // A total row keeps room for its name and for two more digits of its numbers.
        room.resize(0);
        // A total of 500 is measured as "50099" and its name with ten more blanks, which leaves
        // space for the bold type.
        room.append(value);
        if (c == 1)
            room.append(QStringView(u"          "));
        else if (c > 1)
            room.append(QStringView(u"99"));
        fitter.fit(row, c, alignment, room);
        grid->setCellFontBoldAt(row, c, true);
    };
    // Resizing to zero keeps the reserved memory, so a wide grid does not allocate for each
    // number.
    const auto writeNumber = [&](int c, const Decimal& value) {
        number.resize(0);
        AppendFormattedNumber(number, value, kNumber);
        write(c, number, true);
    };
    write(0, r.code, false);
    write(1, nameOf(r), false);
    // Month k takes columns 2 + 2k and 3 + 2k, the layout the titles use: k = 3 goes to columns 8
    // and 9.
    for (int k = 0; k < months_; ++k) {
        writeNumber(2 + 2 * k, r.quantities[size_t(k)]);
        writeNumber(3 + 2 * k, r.values[size_t(k)]);
    }
    writeNumber(2 + 2 * months_, r.totalQuantity);
    writeNumber(3 + 2 * months_, r.totalValue);
}

// Gives the second grid the same columns as the result and three rows: the two title rows copied
// from it and "Total Geral" in row 2, which the report reads by that number. It has to run after
// the result rows are written, because it compares the final widths.
void frmCeiQxEfp::buildTotals(const PurchaseTotals& totals)
{
    FlexGrid* t = grdConsultaT;
    const int cols = grdconsulta->cols();
    t->setRows(1);
    t->setFixedRows(0);
    t->setFixedCols(0);
    t->setCols(cols);
    t->setMergeCells(FlexGrid::MergeNever);
    ClearFormGridColWidths(2, this, cols);
    t->addRow();
    t->addRow();
    GridFitter fitter(2, this);
    for (int c = 2; c < cols; ++c)
        for (int r : {0, 1}) {
            fitter.fit(r, c, FlexGrid::AlignRightCenter, grdconsulta->textMatrix(r, c));
            t->setTextMatrix(r, c, grdconsulta->textMatrix(r, c));
        }
    fitter.fit(2, 1, FlexGrid::AlignLeftCenter, QStringLiteral("Total Geral"));
    t->setTextMatrix(2, 1, QStringLiteral("Total Geral"));
    QStringList numbers;
    // A month beyond the end of the gathered totals shows "0", so the numbers always fill the
    // columns of all months.
    for (int k = 0; k < months_; ++k)
        numbers << (size_t(k) < totals.quantities.size() ? FormatNumber(totals.quantities[size_t(k)], kNumber)
                                                          : QStringLiteral("0"))
                << (size_t(k) < totals.values.size() ? FormatNumber(totals.values[size_t(k)], kNumber)
                                                      : QStringLiteral("0"));
    numbers << FormatNumber(totals.totalQuantity, kNumber) << FormatNumber(totals.totalValue, kNumber);
    for (int i = 0; i < numbers.size(); ++i) {
        fitter.fit(2, 2 + i, FlexGrid::AlignRightCenter, numbers[i]);
        t->setTextMatrix(2, 2 + i, numbers[i]);
    }
    // Finished before the widths are compared below, so that the comparison sees what the fitter
    // measured.
    fitter.finish();
    // The columns of the two grids line up.
    for (int c = 0; c < cols; ++c) {
        // Both grids take the wider of the two: 900 above and 1100 below make 1100 in each. They
        // scroll by column number, so unequal widths would put totals under the wrong month.
        const int width = std::max(grdconsulta->colWidth(c), t->colWidth(c));
        grdconsulta->setColWidth(c, width);
        t->setColWidth(c, width);
    }
}

// Turns the filled grids into the finished view: merging, hidden months, fixed titles, selection,
// and last of all visibility.
void frmCeiQxEfp::finishGrids()
{
    const int cols = grdconsulta->cols();
    for (FlexGrid* g : {grdconsulta, grdConsultaT}) {
        g->setMergeCells(FlexGrid::MergeRestrictAll);
        g->setMergeRow(0, true);
        for (int c = 2; c < cols; ++c)
            g->setMergeCol(c, true);
        // Without the monthly view the month columns stay in the grid with width 0, leaving code,
        // name and the last two columns in sight. The report takes width 0 as the sign of a hidden
        // column.
        if (!shownMonthly_)
            for (int c = 2; c < cols - 2; ++c)
                g->setColWidth(c, 0);
        // Fixed only now, when the rows exist; row 2 is the first one below the titles.
        g->setFixedRows(2);
        g->setFixedCols(1);
        g->setRow(2);
        g->setCol(0);
        g->setEnabled(true);
        g->setVisible(true);
    }
    grdconsulta->setFocus();
}

// Puts the filters back to their widest ranges and hides the result. The query button is enabled
// again at the end, after the disabling at the start.
void frmCeiQxEfp::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    for (FlexGrid* g : {grdconsulta, grdConsultaT}) {
        g->setEnabled(false);
        g->setVisible(false);
    }
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    period->clear();
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(kFamilyLast);
    txtProdutoInicial->clear();
    txtProdutoFinal->setText(kItemLast);
    SetSettledText(txtMoeda, CompanyCurrency);
    // The default options are set inside replay(), as the currency check of validateInput() is
    // run.
    replay([&] {
        optResumo[2]->setChecked(true);
        optOpcaoEmp[0]->setChecked(true);
    });
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

// ---- Report ---------------------------------------------------------------------------

QStringList frmCeiQxEfp::recordLines(const FlexGrid* grid, int row, bool totalsLine) const
{
    const int cols = grid->cols();
    const QString code = grid->textMatrix(row, 0), name = grid->textMatrix(row, 1).trimmed();
    // Both leads come to 127 characters, 16 + 3 + 55 + 53 for a row and the padded name for the
    // total, so the two numbers stand in the same columns on each line, 155 characters in all.
    if (!shownMonthly_) {
        const QString lead = totalsLine ? PadRight(name.toUpper(), 127)
                                        : PadRight(code, 16) + QStringLiteral(" - ") + PadRight(name, 55) +
                                              QString(53, u' ');
        return {lead + RightAlign(grid->textMatrix(row, cols - 2), 14) + RightAlign(grid->textMatrix(row, cols - 1), 14)};
    }
    QStringList cells;
    // Columns hidden by a width of 0 are left out, so the cells on paper match those in sight.
    for (int c = 2; c < cols; ++c)
        if (grid->colWidth(c) > 0)
            cells << grid->textMatrix(row, c);
    // 16 + 3 + 24 makes 43, the lead width of SpreadCells(); a longer name is cut to keep the
    // numbers in line.
    const QString lead = totalsLine ? name.toUpper() : PadRight(code, 16) + QStringLiteral(" - ") + name.left(24);
    return SpreadCells(lead, cells);
}

// Prints the last result from the grids and the filters kept by fill(). The titles are laid out by
// the same widths as recordLines(), so a change to one has to be made in the other.
void frmCeiQxEfp::imprimir()
{
    const int cols = grdconsulta->cols();
    const PurchaseFilters& f = shownFilters_;
    // Turns the filter's year and month around: "202403" gives "03" + "2024", and ReportMonth()
    // receives "032024".
    const auto month = [](const QString& yyyymm) { return ReportMonth(yyyymm.mid(4, 2) + yyyymm.left(4)); };
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = QStringLiteral("ESTATÍSTICA DE COMPRAS NO PERÍODO- RESUMO POR : ") +
                   kSummaryTitles[int(shownSummary_)].toUpper();
    layout.filterLines = {{{1, QStringLiteral("FORNECEDOR DE: ") + f.supplierFrom + QStringLiteral(" ATÉ ") + f.supplierTo},
                           {33, QStringLiteral("PERÍODO DE: ") + month(f.monthFrom) + QStringLiteral(" ATÉ ") +
                                    month(f.monthTo)},
                           {66, QStringLiteral("FAMÍLIA DE: ") + f.familyFrom + QStringLiteral(" ATÉ ") + f.familyTo},
                           {105, QStringLiteral("COD.ITEM DE: ") + f.itemFrom + QStringLiteral(" ATÉ ") + f.itemTo}}};
    const QString firstTitle = grdconsulta->textMatrix(0, 1).toUpper();
    if (!shownMonthly_) {
        layout.columnTitles = {PadRight(firstTitle, 127) + QString(14, u' ') +
                                   RightAlign(grdconsulta->textMatrix(0, cols - 1).toUpper(), 14),
                               QString(127, u' ') + RightAlign(grdconsulta->textMatrix(1, cols - 2).toUpper(), 14) +
                                   RightAlign(grdconsulta->textMatrix(1, cols - 1).toUpper(), 14)};
    } else {
        QStringList pairs, subTitles;
        for (int c = 2; c + 1 < cols; c += 2)
            if (grdconsulta->colWidth(c) > 0)
                pairs << grdconsulta->textMatrix(0, c).toUpper();
        QString line = PadRight(firstTitle, 43);
        for (const QString& p : pairs) {
            // One heading covers a quantity and a value, so it takes 2 * 14 = 28 characters.
            line += RightAlign(p, 28);
            // Four headings give 43 + 4 * 28 = 155, so a title line breaks after four months, just
            // where SpreadCells() breaks after eight cells.
            if (line.size() >= 155) {
                layout.columnTitles << line;
                line = QString(43, u' ');
            }
        }
        if (!line.trimmed().isEmpty())
            layout.columnTitles << line;
        // One sub-title line, printed once: at most eight sub-titles.
        QString sub(43, u' ');
        for (int c = 2; c < cols; ++c) {
            if (grdconsulta->colWidth(c) == 0)
                continue;
            sub += RightAlign(grdconsulta->textMatrix(1, c).toUpper(), 14);
            // The eighth sub-title reaches 155 characters and ends the line.
            if (sub.size() > 154)
                break;
        }
        layout.columnTitles << sub;
    }
    // The column titles vary in number with the months shown, so they are counted on top of the
    // seven fixed lines.
    layout.headerLines = 7 + int(layout.columnTitles.size());
    const int resultRows = grdconsulta->rows();
    const int totalsRecord = resultRows;  // the "Total Geral" line after the result rows
    layout.recordLinesOf = [totalsRecord](int row) { return row == totalsRecord ? 2 : 4; };
    // One record more than the grid has rows, the last being the grand total. The callback prints
    // a record and returns how many lines it used, so each endLine() in it needs its own count.
    PrintReport(this, layout, resultRows + 1, [this, totalsRecord](ReportPage& page, int row) {
        // Tested first because this record number lies past the last row of the result grid and
        // must not be used to read it.
        if (row == totalsRecord) {
            int used = 0;
            if (shownSummary_ == PurchaseSummary::Supplier) {
                page.endLine();
                ++used;
            }
            Printer().setFontBold(true);
            for (const QString& line : recordLines(grdConsultaT, 2, true)) {
                page.printAt(1, line);
                page.endLine();
                ++used;
            }
            Printer().setFontBold(false);
            return used;
        }
        // The two title rows use no lines here, as the layout already prints them as column
        // titles.
        if (row < 2)
            return 0;
        const QString code = grdconsulta->textMatrix(row, 0).trimmed(), name = grdconsulta->textMatrix(row, 1).trimmed(),
                      last = grdconsulta->textMatrix(row, grdconsulta->cols() - 1).trimmed();
        // A row with no code, no name and no final value is passed over without leaving a gap.
        if (code.isEmpty() && name.isEmpty() && last.isEmpty())
            return 0;
        const bool total = size_t(row) < rowKinds_.size() && rowKinds_[size_t(row)] == PurchaseRowKind::SupplierTotal;
        int used = 0;
        // A supplier total prints in bold with a blank line before and after it; both blanks count
        // as used lines.
        if (total) {
            page.endLine();
            ++used;
            Printer().setFontBold(true);
        }
        for (const QString& line : recordLines(grdconsulta, row, false)) {
            page.printAt(1, line);
            page.endLine();
            ++used;
        }
        if (total) {
            // Bold goes off before the next record, which would otherwise print in bold as well.
            Printer().setFontBold(false);
            page.endLine();
            ++used;
        }
        return used;
    });
}
