/*
 * Builds a cross table of purchase order counts, with a column for each order type, supplier,
 * application or buyer, and prints it. consultar checks the boxes, then fillGrid reads the column
 * keys first and the rows second, placing each row's counts by the position of their key. imprimir
 * takes titles and counts from the grid but the filter texts from the boxes. The date checks serve
 * both the Enter key and the query: under replay they validate without moving the focus on
 * success.
 */
#include "purchasestats/ui/frmCeiQXEtt.h"

#include "common/CodeLookups.h"
#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kMenuItem = QStringLiteral("mnuCeiQXEtt");
const QString kNoInformation = QStringLiteral("Não existe informação para os parâmetros informados.");
// These widths shape the wrapped titles, the wrapped records and the "QTD." line alike, which
// keeps them aligned. A full "QTD." line takes 29 + 6 * 21 = 155 characters.
constexpr int kTitleWidth = 29;
constexpr int kCellWidth = 21;
constexpr int kQuantityLabels = 6;

// The text boxes' hints, in the order of their starts.
const char* const kTextHints[frmCeiQXEtt::kTextFieldCount] = {
    "Informe o Tipo de Ordem de Compra inicial. F2 - Consulta Tipos de Ordem de Compra.",
    "Informe o Tipo de Ordem de Compra Final. F2 - Consulta Tipos de Ordem de Compra.",
    "Informe o tipo de Empresa Inicial",
    "Informe o Código do Cliente inicial. F2 - Consulta Clientes",
    "Informe o tipo de Empresa Final",
    "Informe o Código do Cliente Final. F2 - Consulta Clientes",
    "Informe o Código da Aplicação inicial. F2 - Consulta Aplicações.",
    "Informe o código da Aplicação Final. F2 - Consulta Aplicações.",
    "Informe o código do Comprador inicial. F2 - Consulta Compradores.",
    "Informe o código do Comprador Final. F2 - Consulta Compradores.",
};

// This table and the two below are indexed by the position of the option button, which key() casts
// to SummaryKey. A change to the order of the enumerators or the buttons must be made in all of
// them.
const char* const kKeyHints[] = {"Total em Ordens de Compra por Tipo.", "Total em Ordens de Compra por Fornecedor.",
                                 "Total em Ordens de Compra por Aplicaçao", "Total em Ordens de Compra por Comprador"};
const char* const kFirstTitles[] = {"Nº DE REGISTROS x TIPO OC", "Nº DE REGISTROS x FORNECEDOR",
                                    "Nº DE REGISTROS x APLICAÇÃO", "Nº DE REGISTROS x COMPRADOR"};
const char* const kReportWords[] = {"TIPO DE ORDEM DE COMPRA ", "FORNECEDOR ", "APLICAÇÃO ", "COMPRADOR "};

}  // namespace

frmCeiQXEtt::frmCeiQXEtt()
    : PurchaseStatsScreen(
          QStringLiteral("frmCeiQXEtt"), kMenuItem,
          QStringLiteral("Consultando quantidade de ordens de compra conforme parâmetros solicitados. F2-Copia seleção"),
          true)
{
    BusyPointer busy;
    setUpLayout();

    for (int i = 0; i < 4; ++i) {
        OnFocusHint(OptResumo[i], QString::fromUtf8(kKeyHints[i]));
        connect(OptResumo[i], &QRadioButton::clicked, this, [this] { optionClicked(true); });
        OnEnter(OptResumo[i], [option = OptResumo[i]] { option->click(); });
    }
    // setChecked does not emit clicked, so choosing the default here does not reach optionClicked
    // although the signal is already connected.
    OptResumo[0]->setChecked(true);

    OnFocusHint(txtInicial, QStringLiteral("Informe a data de emissão inicial. F2 - Consulta Calendário."));
    OnFocusHint(txtFinal, QStringLiteral("Informe a data de emissão final. F2 - Consulta Calendário."));
    // The date boxes are watched so that eventFilter can expand a short year when the focus leaves
    // them.
    txtInicial->installEventFilter(this);
    txtFinal->installEventFilter(this);

    // The order must match kTextHints and kTextStarts, which are read with the same index. It
    // differs from the order orderRangeBoxes uses: here each type is followed by its code.
    QLineEdit* const boxes[kTextFieldCount] = {txtTipoOCInicial,       txtTipoOCFinal,        txtTipoEmpresaInicial,
                                               txtCodigoEmpresaInicial, txtTipoEmpresaFinal,   txtCodigoEmpresaFinal,
                                               txtAplicacaoInicial,     txtAplicacaoFinal,     txtCompradorInicial,
                                               txtCompradorFinal};
    for (int i = 0; i < kTextFieldCount; ++i) {
        // The four partner fields keep the focus only while no query or print runs.
        if (i >= 2 && i <= 5)
            boxes[i]->installEventFilter(this);
        else
            OnFocusHint(boxes[i], QString::fromUtf8(kTextHints[i]));
    }

    for (int i = 0; i < 2; ++i) {
        OnFocusHint(OptOrdenacao[i], QStringLiteral("Selecione o tipo de ordenação."));
        connect(OptOrdenacao[i], &QRadioButton::clicked, this, [this] { optionClicked(false); });
        OnEnter(OptOrdenacao[i], [option = OptOrdenacao[i]] { option->click(); });
    }
    OptOrdenacao[0]->setChecked(true);
    finishSetUp(QStringLiteral("Resumo em Ordens de Compra"));

    // The two date boxes are not in the chain below because their checks move the focus
    // themselves, and hold it when the date is refused.
    OnEnter(txtInicial, [this] { checkInitialDate(); });
    OnEnter(txtFinal, [this] { checkFinalDate(); });
    // Enter only moves on: the partner fields type, type, code, code.
    const std::pair<QLineEdit*, QWidget*> chain[] = {
        {txtTipoOCInicial, txtTipoOCFinal},           {txtTipoOCFinal, txtTipoEmpresaInicial},
        {txtTipoEmpresaInicial, txtTipoEmpresaFinal}, {txtTipoEmpresaFinal, txtCodigoEmpresaInicial},
        {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal}, {txtCodigoEmpresaFinal, txtAplicacaoInicial},
        {txtAplicacaoInicial, txtAplicacaoFinal},     {txtAplicacaoFinal, txtCompradorInicial},
        {txtCompradorInicial, txtCompradorFinal},
    };
    for (const auto& [from, to] : chain)
        OnEnter(from, [to] { to->setFocus(); });
    // "&Consultar" is off while a query runs; Enter then leaves the focus where it is.
    OnEnter(txtCompradorFinal, [this] {
        if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
    });
}

bool frmCeiQXEtt::eventFilter(QObject* watched, QEvent* e)
{
    QLineEdit* const partner[] = {txtTipoEmpresaInicial, txtCodigoEmpresaInicial, txtTipoEmpresaFinal,
                                  txtCodigoEmpresaFinal};
    for (int i = 0; i < 4; ++i) {
        if (watched != partner[i])
            continue;
        if (e->type() == QEvent::FocusIn) {
            // A disabled "&Consultar" is the sign of a running query or print, so the focus is
            // passed to the screen. Otherwise the hint is taken from index 2 on, where the partner
            // hints start: partner[1], the initial code, takes kTextHints[3].
            if (!cmdConsultar->isEnabled())
                setFocus();
            else
                FieldGotFocus(partner[i], QString::fromUtf8(kTextHints[2 + i]));
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(partner[i]);
        }
    }
    // A focus loss that merely follows the window is left out, so switching windows does not
    // rewrite a date still being typed.
    if ((watched == txtInicial || watched == txtFinal) && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e)) {
        auto* box = static_cast<MaskEdBox*>(watched);
        box->setText(ExpandYearDdmmyy(box->clipText()));
    }
    // The event is passed on even when handled above, so the base class still sees it.
    return PurchaseStatsScreen::eventFilter(watched, e);
}

bool frmCeiQXEtt::choose(QWidget* control)
{
    if (control == txtInicial || control == txtFinal) {
        OpenCalendar(static_cast<MaskEdBox*>(control));
    } else if (control == txtTipoOCInicial || control == txtTipoOCFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Tipo de Ordem de Compra"), OrderTypeChooserSql(CompanyCode, unit()));
    } else if (control == txtCodigoEmpresaInicial || control == txtCodigoEmpresaFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Fornecedor"), SummarySupplierChooserSql(CompanyCode, unit()));
    } else if (control == txtAplicacaoInicial || control == txtAplicacaoFinal) {
        OpenCodeChooser(QStringLiteral("Selecione uma Aplicação"), SummaryApplicationChooserSql(CompanyCode, unit()));
    } else if (control == txtCompradorInicial || control == txtCompradorFinal) {
        OpenCodeChooser(QStringLiteral("Selecione um Comprador"), SummaryBuyerChooserSql(CompanyCode, unit()));
    } else {
        // The two company type boxes have no branch above, so F2 in them also ends here.
        return false;
    }
    return true;
}

namespace {
// The field's date, or an invalid date when it does not read; laid out as "00/00/0000".
QDate FieldDate(MaskEdBox* box)
{
    // Padding restores a lost leading zero: if the expanded text is "1022024", it becomes
    // "01022024" and reads as 1 February 2024.
    return ParseDate(PadLeftZeros(ExpandYearDdmmyy(box->clipText().trimmed()), 8), QStringLiteral("DDMMYYYY"));
}
}  // namespace

// An empty date is accepted and leaves that end of the range unset. A valid one is written back as
// eight digits, the form that filters() later cuts by position.
bool frmCeiQXEtt::checkInitialDate()
{
    initialFailed_ = false;
    if (!txtInicial->clipText().trimmed().isEmpty()) {
        const QDate date = FieldDate(txtInicial);
        if (!date.isValid()) {
            MsgBox(QStringLiteral("Data Inválida. Verifique e corrija."), Mb::Exclamation);
            // The focus goes to the screen first so that the box receives a new focus event even
            // if it already had the focus.
            setFocus();
            txtInicial->setFocus();
            initialFailed_ = true;
            return false;
        }
        txtInicial->setText(FormatDate(date, QStringLiteral("DDMMYYYY")));
    }
    if (!validating())
        txtFinal->setFocus();
    return true;
}

bool frmCeiQXEtt::checkFinalDate()
{
    finalFailed_ = false;
    // Read before the nested replay below, so that the decision to move the focus at the end rests
    // on how this check was called, not on the state around the inner one.
    const bool wasValidating = validating();
    if (!txtFinal->clipText().trimmed().isEmpty()) {
        const QDate last = FieldDate(txtFinal);
        if (!last.isValid()) {
            MsgBox(QStringLiteral("Data final inválida. Verifique e corrija."), Mb::Exclamation);
            setFocus();
            txtFinal->setFocus();
            finalFailed_ = true;
            return false;
        }
        txtFinal->setText(FormatDate(last, QStringLiteral("DDMMYYYY")));
        if (!txtInicial->clipText().trimmed().isEmpty()) {
            // The initial date is checked again before the comparison, because it may have been
            // edited since or never confirmed with Enter. If it fails, its own message has been
            // shown and this check stops without a second one.
            if (!replay([this] { return checkInitialDate(); }))
                return false;
            // Equal dates pass, giving a range of one day. An initial 01/03/2024 with a final
            // 29/02/2024 is refused.
            if (last < FieldDate(txtInicial)) {
                MsgBox(QStringLiteral("Data final deverá ser maior ou igual a inicial. Verifique e corrija."),
                       Mb::Exclamation);
                txtFinal->setFocus();
                finalFailed_ = true;
                return false;
            }
        }
    }
    if (!wasValidating)
        txtTipoOCInicial->setFocus();
    return true;
}

bool frmCeiQXEtt::validateInput()
{
    // The supplier codes are filled with zeros in their boxes; the other codes go to the
    // query padded with blanks, their boxes keeping what was typed.
    orderRangeBoxes().blankQuotes();
    // Each code becomes exactly five characters: "42" turns into "00042", an empty box into
    // "00000", and a longer text keeps its last five.
    for (QLineEdit* box : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        box->setText((QStringLiteral("00000") + box->text()).right(5));

    // Both dates are checked before the code ranges, and the first failure ends the validation, so
    // the user gets one message at a time. The query depends on this step for dates of eight
    // digits.
    if (!replay([this] { return checkInitialDate(); }) || !replay([this] { return checkFinalDate(); }))
        return false;
    const OrderRangeBoxes ranges = orderRangeBoxes();
    const Notice refused = CheckOrderQueryRanges(ranges.texts());
    if (!refused.isEmpty()) {
        ShowNotice(refused);
        setFocus();
        // The notice names a field of the range, which is mapped back to its box so that the focus
        // lands on the value refused.
        FocusBox(NoticeBox(refused, [&ranges](OrderRangeField field) { return ranges.box(field); }));
        return false;
    }
    return true;
}

SummaryKey frmCeiQXEtt::key() const
{
    // The button's index is the enumerator's value. With none checked, the order type is used, the
    // same default the constructor and limpar set.
    for (int i = 0; i < 4; ++i)
        if (OptResumo[i]->isChecked())
            return SummaryKey(i);
    return SummaryKey::OrderType;
}

SummaryFilters frmCeiQXEtt::filters() const
{
    // Turns the box's DDMMYYYY into YYYYMMDD by position: "05032024" becomes "20240305". It needs
    // all eight digits, which the date checks have written; an empty box gives an empty filter.
    const auto stored = [](MaskEdBox* box) {
        const QString d = box->clipText().trimmed();
        return d.isEmpty() ? QString() : d.mid(4, 4) + d.mid(2, 2) + d.left(2);
    };
    SummaryFilters f;
    f.dateFrom = stored(txtInicial);
    f.dateTo = stored(txtFinal);
    const OrderQueryRanges r = orderRangeBoxes().texts();
    f.orderTypeFrom = r.orderTypeFrom;
    f.orderTypeTo = r.orderTypeTo;
    f.partnerTypeFrom = r.supplierTypeFrom;
    f.partnerCodeFrom = r.supplierCodeFrom;
    f.partnerTypeTo = r.supplierTypeTo;
    f.partnerCodeTo = r.supplierCodeTo;
    f.applicationFrom = r.applicationFrom;
    f.applicationTo = r.applicationTo;
    f.buyerFrom = r.buyerFrom;
    f.buyerTo = r.buyerTo;
    return f;
}

OrderRangeBoxes frmCeiQXEtt::orderRangeBoxes() const
{
    // Filled by position, with both types before both codes. Since the members are all line edits,
    // a swapped pair would compile and silently exchange two limits.
    return {txtTipoOCInicial,        txtTipoOCFinal,        txtTipoEmpresaInicial, txtTipoEmpresaFinal,
            txtCodigoEmpresaInicial, txtCodigoEmpresaFinal, txtAplicacaoInicial,   txtAplicacaoFinal,
            txtCompradorInicial,     txtCompradorFinal};
}

// With no rows to query again, a new column key sends the user to the first date, while a new sort
// order leads to "&Consultar".
void frmCeiQXEtt::optionClicked(bool keyOption) { requeryOrFocus(keyOption ? txtInicial : nullptr); }

// Must return one title per key in the order of `keys`, because fillGrid looks titles up by the
// key's index.
QStringList frmCeiQXEtt::keyTitles(const std::vector<QString>& keys) const
{
    QStringList titles;
    titles.reserve(qsizetype(keys.size()));
    if (key() == SummaryKey::Supplier) {
        // Hundreds of suppliers may head columns: their names come in a few reads, not
        // one each, which a server answers a round trip at a time.
        QList<std::pair<QString, QString>> partners;
        partners.reserve(qsizetype(keys.size()));
        // A supplier key is one character of type followed by five of code: "100042" splits into
        // "1" and "00042".
        for (const QString& value : keys)
            partners.append({value.left(1), value.mid(1, 5)});
        for (const QString& name : GetPartnerNames(partners, QStringLiteral("A")))
            titles << SummaryKeyTitle(WithoutTrailingBlanks(name));
        return titles;
    }
    for (const QString& value : keys) {
        switch (key()) {
        case SummaryKey::OrderType: titles << SummaryKeyTitle(value); break;
        case SummaryKey::Application: titles << SummaryKeyTitle(WithoutTrailingBlanks(value)); break;
        case SummaryKey::Buyer:
            titles << SummaryKeyTitle(WithoutTrailingBlanks(GetBuyerInfo(PadRight(value.left(2), 2), QStringLiteral("N"))));
            break;
        // Suppliers have returned above; the case is here only to complete the switch.
        case SummaryKey::Supplier: break;
        }
    }
    return titles;
}

// Two outcomes are reported apart. The result is false when no column key was found, and the grid
// is then left as it was. With keys but no rows, the result is true, `rowsCame` is false and the
// grid shows the kNoMovement line.
bool frmCeiQXEtt::fillGrid(bool* rowsCame)
{
    const SummaryKey k = key();
    // The sort order goes only into the query for the keys. It therefore decides the order of the
    // columns, not that of the rows.
    const SummaryOrder order = OptOrdenacao[1]->isChecked() ? SummaryOrder::FewestOrders : SummaryOrder::MostOrders;
    const SummaryFilters f = filters();
    const std::vector<QString> keys =
        ReadSummaryKeys(SessionDatabase(), SummaryColumnSql(DbDialect, CompanyCode, unit(), f, k, order));
    if (keys.empty())
        return false;
    // One column for the row's title and one for the total: three keys give five columns, with the
    // keys in 1 to 3 and "Total Geral" in 4.
    const int cols = int(keys.size()) + 2;
    FlexGrid* grid = grdconsulta;
    grid->setRows(1);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(cols);
    ClearFormGridColWidths(1, this, cols);
    GridFitter fitter(1, this);
    const QString first = QString::fromUtf8(kFirstTitles[int(k)]);
    fitter.fit(0, 0, FlexGrid::AlignLeftCenter, first);
    grid->setTextMatrix(0, 0, first);
    const QStringList titles = keyTitles(keys);
    for (size_t i = 0; i < keys.size(); ++i) {
        const QString& title = titles[qsizetype(i)];
        fitter.fit(0, int(i) + 1, FlexGrid::AlignRightCenter, title);
        grid->setTextMatrix(0, int(i) + 1, title);
    }
    fitter.fit(0, cols - 1, FlexGrid::AlignRightCenter, QStringLiteral("Total Geral"));
    grid->setTextMatrix(0, cols - 1, QStringLiteral("Total Geral"));

    const QString countPattern = QStringLiteral("##,###,##0");
    const QString padding(20, u' ');
    // The rows are read through the screen's own record source.
    DbConnection& own = KeptOwnConnection(own_);
    *rowsCame = ReadSummaryRows(own, SummaryRowSql(DbDialect, CompanyCode, unit(), f, k), keys, [&](const SummaryRow& r) {
        // Runs once per row read, so rows already added stay on the grid if the filling stops
        // early.
        grid->addRow();
        const int row = grid->rows() - 1;
        // The twenty blanks only take part in the fitting of the column; the cell receives the
        // title without them.
        fitter.fit(row, 0, FlexGrid::AlignLeftCenter, r.title + padding);
        grid->setTextMatrix(row, 0, r.title);
        // The counts come in the order of `keys`, so count i belongs under title i + 1.
        for (size_t i = 0; i < r.counts.size(); ++i) {
            const QString cell = FormatNumber(Decimal(r.counts[i]), countPattern);
            fitter.fit(row, int(i) + 1, FlexGrid::AlignRightCenter, cell);
            grid->setTextMatrix(row, int(i) + 1, cell);
        }
        const QString total = FormatNumber(Decimal(r.total), countPattern);
        fitter.fit(row, cols - 1, FlexGrid::AlignRightCenter, total);
        grid->setTextMatrix(row, cols - 1, total);
    });
    if (!*rowsCame) {
        grid->addRow();
        fitter.fit(1, 0, FlexGrid::AlignLeftCenter, kNoMovement);
        grid->setTextMatrix(1, 0, kNoMovement);
    }
    return true;
}

void frmCeiQXEtt::consultar()
{
    // Navigation is held off from here on. The refused, empty and finished exits each turn it on
    // again, so a new exit must do the same.
    DisableNavButtons(this, QStringLiteral("N"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    DisableQueryButtons(this, QStringLiteral("N"));
    FlexGrid* grid = grdconsulta;
    {
        BusyPointer busy;
        // Lets the disabled buttons and the busy pointer be drawn before the reading blocks the
        // window. Events run here can include clicks, so the buttons are disabled beforehand.
        QCoreApplication::processEvents();
        grid->setEnabled(false);
        grid->setVisible(false);
        bool keys = false, rowsCame = false;
        const auto allowOutput = [this] {
            cmdImprimir->setEnabled(true);
            cmdGeraArq->setEnabled(true);
        };
        const auto read = [&] {
            keys = fillGrid(&rowsCame);
            // Without rows the grid shows only the kNoMovement line, and output stays off. As
            // requeryOrFocus goes by "&Imprimir", a change of option then moves the focus instead
            // of querying.
            if (rowsCame)
                allowOutput();
        };
        // A full grid keeps the rows read so far, and they can be printed and exported.
        const auto full = [&] {
            // A filling cut short never returns its results, so `keys` may still be false. Unless
            // it is set here, the code below would announce that there is no information although
            // rows are on the grid.
            keys = true;
            allowOutput();
        };
        // On this outcome the method leaves at once and touches no widget again.
        if (FillQueryRows(read, full) == QueryFill::Ended)
            return;
        if (!keys) {
            cmdConsultar->setEnabled(true);
            EnableNavButtons(this, QStringLiteral("N"));
            // The wait cursor is lifted while the message is open and set again afterwards, so the
            // stack of override cursors is as BusyPointer left it when its scope closes.
            QApplication::restoreOverrideCursor();
            MsgBox(kNoInformation, Mb::Exclamation);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            txtInicial->setFocus();
            return;
        }
        if (grid->rows() > 1) {
            // fillGrid clears the fixed counts before building, so the title row and title column
            // are fixed only once the cells are in place.
            grid->setFixedRows(1);
            grid->setFixedCols(1);
            grid->setRow(1);
            grid->setCol(0);
            grid->setEnabled(true);
            grid->setVisible(true);
            grid->setFocus();
        }
    }
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
}

// Returns the number of lines printed, which varies with the wrapping. A row whose title and total
// are both blank prints nothing and returns 0.
int frmCeiQXEtt::printRow(ReportPage& page, const GridData& data, int row) const
{
    const int last = data.cols() - 1;
    if (data.textMatrix(row, 0).trimmed().isEmpty() && data.textMatrix(row, last).trimmed().isEmpty())
        return 0;
    QStringList cells;
    for (int c = 1; c < data.cols(); ++c)
        cells << data.textMatrix(row, c);
    const QStringList lines = WrapReportRecord(data.textMatrix(row, 0), cells, kTitleWidth, kCellWidth);
    for (const QString& line : lines) {
        page.printAt(1, line);
        page.endLine();
    }
    return int(lines.size());
}

void frmCeiQXEtt::imprimir()
{
    const auto shown = [](MaskEdBox* box) {
        const QString d = box->clipText().trimmed();
        return d.isEmpty() ? QString() : DigitMask(d, QStringLiteral("##/##/####"));
    };
    const QString from = shown(txtInicial), to = shown(txtFinal);
    QString emission = QStringLiteral("EMISSÃO");
    // Only the ends given are named: an initial 05/03/2024 alone prints "EMISSÃO DE: 05/03/2024",
    // and no date at all prints "EMISSÃO : TODAS".
    if (!from.isEmpty() && !to.isEmpty())
        emission += QStringLiteral(" DE: ") + from + QStringLiteral(" ATÉ ") + to;
    else if (!from.isEmpty())
        emission += QStringLiteral(" DE: ") + from;
    else if (!to.isEmpty())
        emission += QStringLiteral(" ATÉ: ") + to;
    else
        emission += QStringLiteral(" : TODAS");

    const GridData& data = grdconsulta->data();
    QStringList titles;
    // Takes every column, the total included, as printRow does, so the titles and the counts wrap
    // at the same places.
    for (int c = 1; c < data.cols(); ++c)
        titles << data.textMatrix(0, c).trimmed();
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("RESUMO EM ORDENS DE COMPRA POR ") + QString::fromUtf8(kReportWords[int(key())]);
    const OrderQueryRanges r = orderRangeBoxes().texts();
    layout.filterLines = {
        {{1, emission}},
        {{1, QStringLiteral("TIPO DE ORDEM DE COMPRA DE: ") + r.orderTypeFrom + QStringLiteral(" ATÉ ") + r.orderTypeTo},
         {40, QStringLiteral("FORNECEDOR DE: ") + r.supplierTypeFrom + u'-' + r.supplierCodeFrom +
                  QStringLiteral(" ATÉ ") + r.supplierTypeTo + u'-' + r.supplierCodeTo},
         {78, QStringLiteral("APLICAÇÃO DE: ") + r.applicationFrom + QStringLiteral(" ATÉ ") + r.applicationTo},
         {131, QStringLiteral("COMPRADOR DE: ") + r.buyerFrom + QStringLiteral(" ATÉ ") + r.buyerTo}},
    };
    layout.columnTitles =
        WrapReportRecord(data.textMatrix(0, 0).trimmed().toUpper(), titles, kTitleWidth, kCellWidth);
    QString quantities(kTitleWidth, u' ');
    // One label per data column, up to kQuantityLabels. Three keys make four data columns with the
    // total, hence four labels and a line of 29 + 4 * 21 = 113 characters.
    for (int c = 1; c < data.cols() && c <= kQuantityLabels; ++c)
        quantities += RightAlign(QStringLiteral("     QTD."), kCellWidth);
    // Counted before the "QTD." line is appended, so that line is not part of titleLines: two
    // wrapped title lines give headerLines 10, although columnTitles then holds three.
    const int titleLines = int(layout.columnTitles.size());
    layout.columnTitles << quantities;
    layout.headerLines = 8 + titleLines;
    layout.recordLines = 4;
    PrintReport(this, layout, data,
                [this](ReportPage& page, const GridData& d, int row) { return printRow(page, d, row); });
}

void frmCeiQXEtt::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    // The defaults are restored under replay, so that validating() is true and requeryOrFocus
    // would do nothing if it were reached.
    replay([&] {
        OptResumo[0]->setChecked(true);
        OptOrdenacao[0]->setChecked(true);
    });
    txtInicial->clear();
    txtFinal->clear();
    QLineEdit* const boxes[kTextFieldCount] = {txtTipoOCInicial,       txtTipoOCFinal,        txtTipoEmpresaInicial,
                                               txtCodigoEmpresaInicial, txtTipoEmpresaFinal,   txtCodigoEmpresaFinal,
                                               txtAplicacaoInicial,     txtAplicacaoFinal,     txtCompradorInicial,
                                               txtCompradorFinal};
    // Puts each box back to its starting text from kTextStarts rather than emptying it; only the
    // two dates are left blank.
    for (int i = 0; i < kTextFieldCount; ++i)
        boxes[i]->setText(QString::fromUtf8(kTextStarts[i]));
    cmdConsultar->setEnabled(true);
    txtInicial->setFocus();
}
