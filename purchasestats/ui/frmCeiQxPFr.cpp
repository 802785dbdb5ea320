/*
 * Rates suppliers on their receipts and shows the result in a grid that can be printed. A query
 * checks the supplier codes and dates, reads the options and filters, fills the grid through a
 * pair of callbacks and then settles the column widths. The date checks serve both the Enter key
 * and the query, and move the focus only outside a validation. Filling the grid also records the
 * options and filters used, and printing relies on that record and on the grid's data, not on the
 * controls. Printed rows are told apart by which of their cells are filled, so filling and
 * printing must agree on the columns.
 */
#include "purchasestats/ui/frmCeiQxPFr.h"

#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kInitialSupplierHint =
    QStringLiteral("Informe o Código do Fornecedor inicial. F2 - Consulta Fornecedores");
const QString kFinalSupplierHint = QStringLiteral("Informe o Código do Fornecedor Final. F2 - Consulta Fornecedores");
// The last column of the print: the result is printed from column 139 in a width of 17, so it ends
// at 139 + 17 - 1 = 155, as do the titles above it.
constexpr int kReportWidth = 155;

// A title line of the report: each text at its column of a line of 155 characters.
QString TitleLine(std::initializer_list<ReportField> fields)
{
    // Columns count from 1 and string positions from 0, hence the minus one. Each text replaces as
    // many blanks as it has characters, which keeps the line's length as long as the text ends by
    // column 155: "MÉDIA ENTREGA(%)" has 16 characters and at column 140 just fits.
    QString line(kReportWidth, u' ');
    for (const ReportField& f : fields)
        line.replace(f.column - 1, f.text.size(), f.text);
    return line;
}

// The two value columns hold quantities under Quality, set to the right, and dates under Delay,
// set in the centre. Titles and cells are both fitted with this, so they line up.
int CellAlignment(int col, PerformanceModel model)
{
    switch (col) {
    case PerformanceCol::Value1:
    case PerformanceCol::Value2:
        return model == PerformanceModel::Quality ? FlexGrid::AlignRightCenter : FlexGrid::AlignCenterCenter;
    case PerformanceCol::Result: return FlexGrid::AlignRightCenter;
    default: return FlexGrid::AlignLeftCenter;
    }
}
}  // namespace

frmCeiQxPFr::frmCeiQxPFr()
    : PurchaseStatsScreen(QStringLiteral("frmCeiQxPFr"), QStringLiteral("mnuCeiQXPFr"),
                          QStringLiteral("Consultando informações conforme parâmetros informados. F2-Copia seleção"),
                          false)
{
    // The layout has to come first after this, since it creates the controls that the rest of the
    // constructor wires.
    BusyPointer busy;
    setUpLayout();

    txtCodigoEmpresaInicial->installEventFilter(this);
    txtCodigoEmpresaFinal->installEventFilter(this);
    OnFocusHint(txtInicial, QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."));
    OnFocusHint(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
    txtInicial->installEventFilter(this);
    txtFinal->installEventFilter(this);

    for (QRadioButton* option : optRel) {
        connect(option, &QRadioButton::clicked, this, [this] { optionClicked(false); });
        // Enter goes through click(), so it emits clicked and takes the same path as the mouse.
        OnEnter(option, [option] { option->click(); });
    }
    // setChecked does not emit clicked, so choosing the starting model does not run optionClicked.
    optRel[0]->setChecked(true);
    for (QCheckBox* box : {chkDetalheP, chkDetalhe}) {
        connect(box, &QCheckBox::clicked, this, [this] { optionClicked(true); });
        OnEnter(box, [box] { box->click(); });
    }
    finishSetUp(QStringLiteral("Performance do Fornecedor"));

    // Enter leads from the initial code to the final code, the initial date and the final date.
    // The date steps run the checks, which pass the focus on only when the date is accepted.
    OnEnter(txtCodigoEmpresaInicial, [this] { txtCodigoEmpresaFinal->setFocus(); });
    OnEnter(txtCodigoEmpresaFinal, [this] { txtInicial->setFocus(); });
    OnEnter(txtInicial, [this] { checkInitialDate(); });
    OnEnter(txtFinal, [this] { checkFinalDate(); });
}

// Adds to the handling of the code and date boxes without consuming an event: everything still
// goes on to the base class.
bool frmCeiQxPFr::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtCodigoEmpresaInicial || watched == txtCodigoEmpresaFinal) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (e->type() == QEvent::FocusIn) {
            // While a query or a print runs the codes stay as they are.
            if (!cmdConsultar->isEnabled())
                setFocus();
            else
                FieldGotFocus(box, box == txtCodigoEmpresaInicial ? kInitialSupplierHint : kFinalSupplierHint);
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(box);
        }
    } else if ((watched == txtInicial || watched == txtFinal) && e->type() == QEvent::FocusOut &&
               !FocusFollowsWindow(e)) {
        // Leaving a date box only rewrites its text. Whether the date exists is decided later, in
        // readDate, when Enter or a query runs the check.
        auto* box = static_cast<MaskEdBox*>(watched);
        box->setText(ExpandYearDdmmyy(box->clipText()));
    }
    return PurchaseStatsScreen::eventFilter(watched, e);
}

// Returns true when a chooser was opened for the control and false when this screen has none for
// it. The supplier list is asked for the signed-in company and the current unit.
bool frmCeiQxPFr::choose(QWidget* control)
{
    if (control == txtInicial || control == txtFinal) {
        OpenCalendar(static_cast<MaskEdBox*>(control));
        return true;
    }
    if (control == txtCodigoEmpresaInicial || control == txtCodigoEmpresaFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Fornecedor"), PerformanceSupplierChooserSql(CompanyCode, unit()));
        return true;
    }
    return false;
}

// Reads one date and writes it back as eight digits, day first. Callers deal with an empty box
// beforehand, because an empty date means no limit and is no error. On failure the message is
// shown, the focus returns to the box and the caller's flag is set.
bool frmCeiQxPFr::readDate(MaskEdBox* box, bool* failed)
{
    const QString typed = box->clipText().trimmed();
    // Laid out as "00/00/0000": fewer digits are zeros on the left.
    const QDate date = ParseDate(PadLeftZeros(ExpandYearDdmmyy(typed), 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid()) {
        MsgBox(QStringLiteral("Data inválida, formato incorreto."), Mb::Exclamation);
        box->setFocus();
        *failed = true;
        return false;
    }
    // The rewritten text is what checkFinalDate parses and fillGrid cuts up by position, so both
    // depend on these eight digits.
    box->setText(FormatDate(date, QStringLiteral("DDMMYYYY")));
    *failed = false;
    return true;
}

// An empty date is accepted and leaves the start of the range open. The focus moves on only when
// validating() is false, so a check made for a query does not drag it through the boxes.
bool frmCeiQxPFr::checkInitialDate()
{
    if (txtInicial->clipText().trimmed().isEmpty())
        initialFailed_ = false;
    else if (!readDate(txtInicial, &initialFailed_))
        return false;
    if (!validating())
        txtFinal->setFocus();
    return true;
}

// Accepts an empty date as an open end without looking at the initial date; otherwise the date
// must be valid and not before the initial one.
bool frmCeiQxPFr::checkFinalDate()
{
    const auto moveOn = [this] {
        if (!validating())
            FocusFirstEnabled({cmdConsultar, cmdFim});
    };
    if (txtFinal->clipText().trimmed().isEmpty()) {
        finalFailed_ = false;
        moveOn();
        return true;
    }
    if (!readDate(txtFinal, &finalFailed_))
        return false;
    // The initial date may have been edited without Enter, so it is checked again before the
    // comparison. Running it through replay keeps its success from sending the focus back to
    // txtFinal.
    if (!replay([this] { return checkInitialDate(); }))
        return false;
    const QString from = txtInicial->clipText().trimmed();
    if (!from.isEmpty()) {
        const QDate first = ParseDate(from, QStringLiteral("DDMMYYYY"));
        const QDate last = ParseDate(txtFinal->clipText(), QStringLiteral("DDMMYYYY"));
        // Equal dates pass, giving a range of one day: 10/03/2024 to 10/03/2024 is accepted,
        // 10/03/2024 to 09/03/2024 is refused.
        if (last < first) {
            MsgBox(QStringLiteral("Data Final deve ser maior ou igual a data inicial"), Mb::Exclamation);
            txtFinal->setFocus();
            // readDate has just cleared this flag because the date itself is valid, so the refused
            // order has to set it again.
            finalFailed_ = true;
            return false;
        }
    }
    moveOn();
    return true;
}

bool frmCeiQxPFr::validateInput()
{
    // Pads each code to five characters by putting "00000" in front and keeping the last five:
    // "42" becomes "0000042" and then "00042". An empty box becomes "00000". With equal lengths,
    // digit codes compare as text in the same order as by number.
    for (QLineEdit* box : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        box->setText((kFirstSupplier + QuotesToSpaces(box->text())).right(5));
    if (!RangeBoxesInOrder(this,
                           {{txtCodigoEmpresaInicial->text(), txtCodigoEmpresaFinal->text(), kSupplierCodeRangeRefused,
                             txtCodigoEmpresaFinal}},
                           RangeFocus::BoxOnly))
        return false;
    // The initial date goes first, and a failure there stops the second check, so the user gets
    // one message at a time.
    return replay([this] { return checkInitialDate(); }) && replay([this] { return checkFinalDate(); });
}

PerformanceOptions frmCeiQxPFr::chosenOptions() const
{
    PerformanceOptions o;
    // Only the second button gives Delay; any other state counts as Quality, so the model always
    // has a value.
    o.model = optRel[1]->isChecked() ? PerformanceModel::Delay : PerformanceModel::Quality;
    o.lineRows = chkDetalhe->isChecked();
    // The line rows come under their item's row.
    o.itemRows = o.lineRows || chkDetalheP->isChecked();
    return o;
}

// Shared by the model buttons and the detail boxes. Just the detail boxes name a field for
// requeryOrFocus; the model buttons pass null.
void frmCeiQxPFr::optionClicked(bool checkBox) { requeryOrFocus(checkBox ? txtCodigoEmpresaInicial : nullptr); }

// Rebuilds the grid from the current controls, which validateInput must have brought into shape
// first. The grid is hidden and cut down to its title row, then grows by a row for each call of
// the sink. The return value is that of the reading.
bool frmCeiQxPFr::fillGrid()
{
    const PerformanceOptions options = chosenOptions();
    PerformanceFilters filters;
    filters.supplierFrom = txtCodigoEmpresaInicial->text();
    filters.supplierTo = txtCodigoEmpresaFinal->text();
    // Turns the box's day-first digits into year, month, day: "10032024" gives "2024" + "03" +
    // "10" = "20240310". An empty date stays empty and so sets no limit on that side.
    const auto stored = [](MaskEdBox* box) {
        const QString d = box->clipText().trimmed();
        return d.isEmpty() ? QString() : d.mid(4, 4) + d.mid(2, 2) + d.left(2);
    };
    filters.arrivalFrom = stored(txtInicial);
    filters.arrivalTo = stored(txtFinal);

    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(PerformanceCol::Count);
    ClearFormGridColWidths(1, this, PerformanceCol::Count);
    const bool quality = options.model == PerformanceModel::Quality;
    // A title left empty marks a column the chosen options do not use; the loop below then skips
    // fitting it.
    QString titles[PerformanceCol::Count];
    titles[PerformanceCol::Supplier] = QStringLiteral("Forn.");
    if (options.itemRows)
        titles[PerformanceCol::Item] = QStringLiteral("Código do Item");
    if (options.lineRows) {
        titles[PerformanceCol::Nrm] = QStringLiteral("NRM");
        titles[PerformanceCol::Line] = QStringLiteral("Linha");
        titles[PerformanceCol::Value1] = quality ? QStringLiteral("Qtd. Recebida") : QStringLiteral("Dt. Contratual");
        titles[PerformanceCol::Value2] = quality ? QStringLiteral("Qtd. Aceita") : QStringLiteral("Dt. Entrega");
        titles[PerformanceCol::Result] = quality ? QStringLiteral("Entrega(%)") : QStringLiteral("Atraso(dd)");
    } else {
        titles[PerformanceCol::Result] = quality ? QStringLiteral("Média Entrega(%)") : QStringLiteral("Média Atraso(dd)");
    }
    titles[PerformanceCol::Description] = QStringLiteral("Descrição");

    GridFitter fitter(1, this);
    for (int c = 0; c < PerformanceCol::Count; ++c) {
        if (!titles[c].isEmpty())
            fitter.fit(0, c, CellAlignment(c, options.model), titles[c]);
        grid->setTextMatrix(0, c, titles[c]);
    }
    // Recorded after the old rows are gone and before the new ones are read, so even if the
    // reading returns false, options and filters belong to the same query as the grid.
    shownOptions_ = options;
    shownFilters_ = filters;

    // The callbacks hold references to locals of this method, the fitter among them, so the sink
    // must not be kept beyond the call below.
    PerformanceSink sink;
    sink.addRow = [&](PerformanceRowKind, const PerformanceCells& cells) {
        grid->addRow();
        const int row = grid->rows() - 1;
        for (int c = 0; c < PerformanceCol::Count; ++c) {
            // Cells without text are left untouched. printRow depends on this, as it recognises a
            // row by its first filled cell.
            if (cells[size_t(c)].isEmpty())
                continue;
            fitter.fit(row, c, CellAlignment(c, options.model), cells[size_t(c)]);
            grid->setTextMatrix(row, c, cells[size_t(c)]);
        }
        // The index lets the reader come back to this row through setResult and fill in its figure
        // after further rows have been added.
        return row;
    };
    sink.setResult = [&](int row, const QString& result) {
        fitter.fit(row, PerformanceCol::Result, FlexGrid::AlignRightCenter, result);
        grid->setTextMatrix(row, PerformanceCol::Result, result);
    };
    return ReadSupplierPerformance(SessionDatabase(), DbDecimalSeparator,
                                   SupplierPerformanceSql(CompanyCode, unit(), filters, options.model), options, sink);
}

// Widens the description column to use up the spare width. It must run after the cells are fitted
// and needs a row under the titles, since it selects row 1.
void frmCeiQxPFr::settleGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedCols(0);
    grid->setRow(1);
    grid->setCol(0);
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    int used = 0;
    for (int c = 0; c < PerformanceCol::Count; ++c)
        used += grid->colWidth(c);
    // With room for 9000, other columns of 5000 and a description of 1500, 6500 is in use and the
    // description grows to 4000. When the columns already fill the room, their widths stay. The
    // inner sum stops at Description, so it counts the columns before it.
    if (used < room) {
        int others = 0;
        for (int c = 0; c < PerformanceCol::Description; ++c)
            others += grid->colWidth(c);
        grid->setColWidth(PerformanceCol::Description, room - others);
    }
}

// Hands over the three steps in their order: validation, filling, settling.
void frmCeiQxPFr::consultar()
{
    RunStockQuery(this, [this] { return validateInput(); }, [this] { return fillGrid(); },
                  [this] { settleGrid(); });
}

// Prints one grid row and returns the number of lines used, 0 when there was nothing to print. The
// first filled cell decides the kind: a supplier code makes a supplier row, otherwise an item code
// an item row, and what remains is a receipt line if those were asked for. The tests must keep
// this order.
int frmCeiQxPFr::printRow(ReportPage& page, const GridData& data, int row) const
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    if (!cell(PerformanceCol::Supplier).trimmed().isEmpty()) {
        page.printAt(1, cell(PerformanceCol::Supplier));
        page.printAt(7, cell(PerformanceCol::Description));
    } else if (!cell(PerformanceCol::Item).trimmed().isEmpty()) {
        page.printAt(7, cell(PerformanceCol::Item));
        page.printAt(24, cell(PerformanceCol::Description));
    } else if (shownOptions_.lineRows) {
        page.printAt(80, cell(PerformanceCol::Nrm));
        page.printAt(91, cell(PerformanceCol::Line));
        if (shownOptions_.model == PerformanceModel::Quality) {
            // Fifteen characters from column 97 end at 111 and from column 113 at 127, which is
            // where the titles "QTD. RECEBIDA" and "QTD. ACEITA" end.
            page.printAt(97, RightAlign(cell(PerformanceCol::Value1), 15));
            page.printAt(113, RightAlign(cell(PerformanceCol::Value2), 15));
        } else {
            page.printAt(99, cell(PerformanceCol::Value1));
            page.printAt(114, cell(PerformanceCol::Value2));
        }
    } else {
        return 0;
    }
    page.printAt(139, RightAlign(cell(PerformanceCol::Result), 17));
    page.endLine();
    return 1;
}

void frmCeiQxPFr::imprimir()
{
    const PerformanceOptions& o = shownOptions_;
    const bool quality = o.model == PerformanceModel::Quality;
    const PerformanceFilters& f = shownFilters_;
    // An empty limit is kept empty instead of being formatted, because the four cases below choose
    // their wording by which ends are set.
    const QString from = f.arrivalFrom.isEmpty() ? QString() : StoredDateShown(f.arrivalFrom);
    const QString to = f.arrivalTo.isEmpty() ? QString() : StoredDateShown(f.arrivalTo);
    QString arrival;
    if (!from.isEmpty() && !to.isEmpty())
        arrival = QStringLiteral("CHEGADA DE: ") + from + QStringLiteral(" ATÉ ") + to;
    else if (!from.isEmpty())
        arrival = QStringLiteral("CHEGADA DE: ") + from;
    else if (!to.isEmpty())
        arrival = QStringLiteral("CHEGADA ATÉ: ") + to;
    else
        arrival = QStringLiteral("CHEGADA : TODAS");

    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = o.lineRows ? QStringLiteral("PERFORMANCE DO FORNECEDOR DETALHADO POR NRM")
                              : QStringLiteral("PERFORMANCE DO FORNECEDOR");
    layout.filterLines = {{{1, QStringLiteral("FORNECEDOR DE: ") + f.supplierFrom + QStringLiteral(" ATÉ ") +
                                   f.supplierTo},
                           {46, arrival}}};
    layout.columnTitles = {TitleLine({{1, QStringLiteral("FORNECEDOR")},
                                      {140, quality ? QStringLiteral("MÉDIA ENTREGA(%)")
                                                    : QStringLiteral("MÉDIA ATRASO(dd)")}})};
    // The line detail is tested first because it also switches the item rows on; the other way
    // round its longer title line would never be chosen.
    if (o.lineRows)
        layout.columnTitles << (quality ? TitleLine({{7, QStringLiteral("CÓDIGO DE ITEM")},
                                                     {80, QStringLiteral("NRM")},
                                                     {91, QStringLiteral("LINHA")},
                                                     {99, QStringLiteral("QTD. RECEBIDA")},
                                                     {117, QStringLiteral("QTD. ACEITA")},
                                                     {146, QStringLiteral("ENTREGA(%)")}})
                                        : TitleLine({{7, QStringLiteral("CÓDIGO DE ITEM")},
                                                     {80, QStringLiteral("NRM")},
                                                     {91, QStringLiteral("LINHA")},
                                                     {97, QStringLiteral("DT. CONTRATUAL")},
                                                     {112, QStringLiteral("DT. ENTREGA")},
                                                     {146, QStringLiteral("ATRASO(dd)")}}));
    else if (o.itemRows)
        layout.columnTitles << TitleLine({{7, QStringLiteral("CÓDIGO DE ITEM")}});
    layout.headerLines = o.lineRows ? 10 : 9;
    layout.recordLines = 2;
    // The rows come from the grid's data, while printRow takes the model and detail from the
    // recorded options, so changing a control after the query does not alter the print.
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& data, int row) { return printRow(page, data, row); });
}

// Puts the filters back to their starting values and hides the result. The recorded options and
// filters are left alone; the next fillGrid replaces them.
void frmCeiQxPFr::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtCodigoEmpresaInicial->setText(kFirstSupplier);
    txtCodigoEmpresaFinal->setText(kLastSupplier);
    txtInicial->clear();
    txtFinal->clear();
    replay([&] {
        optRel[0]->setChecked(true);
        chkDetalheP->setChecked(false);
        chkDetalhe->setChecked(false);
    });
    // Must come before the focus moves: while this button is disabled, eventFilter turns the focus
    // away from the supplier code boxes.
    cmdConsultar->setEnabled(true);
    txtCodigoEmpresaInicial->setFocus();
}
