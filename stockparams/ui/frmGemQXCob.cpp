/*
 * Lists the items whose past and forecast stock coverage lies within two ranges, each given by an
 * initial and a final bound, and prints the list. The four bound boxes are handled by index
 * through coverageBox, and checkCoverage serves both Enter in a box and the validation before a
 * query. consultar then resets the grid in prepareGrid and has ReadStockCoverage call appendItem
 * for the items. Behind the shown columns the grid keeps further ones, which gridClicked uses as
 * keys to sort the amounts. Printing and the double click read the grid, not the database.
 */
#include "stockparams/ui/frmGemQXCob.h"

#include "common/ui/CodeLookups.h"
#include "common/Format.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WholeInput.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/ui/StockScreenParts.h"
#include "stockparams/ui/frmTabConPi.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kBoundPattern = QStringLiteral("#,###,###,##0");
const QString kLowestBound = QStringLiteral("0");
// Fifteen nines, the largest number that fits the typing limit below. Both bounds are the starting
// texts of the boxes and what limpar puts back.
const QString kHighestBound = QStringLiteral("999999999999999");
constexpr int kBoundTyping = 15;

QLineEdit* BoundBox(QWidget* screen, const char16_t* name, const QString& start, const QString& hint)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(QString::fromUtf16(name));
    box->setAlignment(Qt::AlignRight);
    // At most 15 characters may be typed into a bound, but the bound the screen writes
    // back ("999.999.999.999.999") is longer and must stay whole.
    SetUserTextLimit(box, kBoundTyping);
    FitWidthTo(box, QStringLiteral("-999.999.999.999.999"));
    OnFocusHint(box, hint);
    return box;
}

struct Check {
    QString invalid;
    QString order;
};
const Check kPastCheck = {
    QStringLiteral("Valor para Cobertura no Passado inválido. Corrija e tente novamente."),
    QStringLiteral("Valor para Cobertura no Passado final deverá ser maior ou igual a inicial. "
                   "Corrija e tente novamente."),
};
const Check kForecastCheck = {
    QStringLiteral("Valor para Cobertura Prevista inválido. Corrija e tente novamente."),
    QStringLiteral("Valor para Cobertura Prevista final deverá ser maior ou igual a inicial. "
                   "Corrija e tente novamente."),
};

int ShownAlignment(int col)
{
    switch (col) {
    case CoverageCol::Item:
    case CoverageCol::Description: return FlexGrid::AlignLeftCenter;
    case CoverageCol::UnitOfMeasure:
    case CoverageCol::Origin: return FlexGrid::AlignCenterCenter;
    default: return FlexGrid::AlignRightCenter;
    }
}

const QString kReportTitle1 =
    QStringLiteral("CÓDIGO DE ITEM   PROC. U/M                           CONSUMO ULT. CONSUMO RESERVADO           "
                   "                                  COBERTURA         COBERTURA");
}  // namespace

frmGemQXCob::frmGemQXCob()
    : StockQueryScreen(QStringLiteral("frmGemQXCob"), QStringLiteral("mnuGemQXCob"),
                       QStringLiteral("Selecione a coluna para ordenação. Selecione o item para consultar parâmetros "
                                      "de estoque. F2-Copia seleção"))
{
    BusyPointer busy;
    // A fixed frame without a control box: "&Fim" closes it.
    setControlBox(false);
    lblValorCobP = new QLabel(QStringLiteral("Valor Cob. no Passado"), this);
    txtValorCobPInicial =
        BoundBox(this, u"txtValorCobPInicial", kLowestBound,
                 QStringLiteral("Informe o Valor inicial para Cobertura no Passado para seleção de itens"));
    txtValorCobPFinal =
        BoundBox(this, u"txtValorCobPFinal", kHighestBound,
                 QStringLiteral("Informe o o Valor final para Cobertura no Passado para seleção de itens"));
    lblValorCobA = new QLabel(QStringLiteral("Valor Cob. Prevista"), this);
    txtValorCobAInicial =
        BoundBox(this, u"txtValorCobAInicial", kLowestBound,
                 QStringLiteral("Informe o Valor inicial para Cobertura Prevista para seleção de itens"));
    txtValorCobAFinal = BoundBox(this, u"txtValorCobAFinal", kHighestBound,
                                 QStringLiteral("Informe o Valor final para Cobertura Prevista para seleção de itens"));
    QChaveRel = new QLineEdit(QStringLiteral("QChaveRel"), this);
    QChaveRel->setObjectName(QStringLiteral("QChaveRel"));
    QChaveRel->setVisible(false);

    auto* own = new QGridLayout;
    own->addWidget(lblValorCobP, 0, 2);
    own->addWidget(txtValorCobPInicial, 1, 2);
    own->addWidget(txtValorCobPFinal, 2, 2);
    own->addWidget(lblValorCobA, 0, 3);
    own->addWidget(txtValorCobAInicial, 1, 3);
    own->addWidget(txtValorCobAFinal, 2, 3);
    // The list follows the index order of coverageBox, so the tab order, the Enter order and the
    // validation order agree. The two pairs fill columns 2 and 3, which puts the option frames at
    // 4.
    finishSetUp(own, 4, {txtValorCobPInicial, txtValorCobPFinal, txtValorCobAInicial, txtValorCobAFinal},
                QSize(1000, 600), QStringLiteral("Cobertura de Estoque"));

    for (int i = 0; i < 4; ++i) {
        OnEnter(coverageBox(i), [this, i] { checkCoverage(i); });
        coverageBox(i)->installEventFilter(this);
    }
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXCob::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmGemQXCob::gridDoubleClicked);
}

// Maps 0 to 3 to past initial, past final, forecast initial and forecast final; the index must lie
// in that range. checkCoverage builds on this layout: below 2 is the past pair, an odd index is a
// final bound, and index - 1 is then its initial one.
QLineEdit* frmGemQXCob::coverageBox(int index) const
{
    QLineEdit* const boxes[] = {txtValorCobPInicial, txtValorCobPFinal, txtValorCobAInicial, txtValorCobAFinal};
    return boxes[index];
}

// Leaving a box only reformats it and refuses nothing, so the user can move about with a
// half-finished range; the checks wait for Enter or for a query.
bool frmGemQXCob::eventFilter(QObject* watched, QEvent* e)
{
    // A bound left behind shows in whole days; a text that is no number stays as typed.
    if (e->type() == QEvent::FocusOut && !FocusFollowsWindow(e)) {
        for (int i = 0; i < 4; ++i)
            if (watched == coverageBox(i))
                coverageBox(i)->setText(FormatNumber(coverageBox(i)->text(), kBoundPattern));
    }
    return Screen::eventFilter(watched, e);
}

// With 30 in box 2 and 20 in box 3, index 3 picks the forecast messages, reads 30 as the initial
// bound and refuses with `order`; equal bounds pass. An initial bound is not compared with its
// final one, so raising it too far shows only when the final box is checked.
bool frmGemQXCob::checkCoverage(int index)
{
    QLineEdit* box = coverageBox(index);
    const Check& check = index < 2 ? kPastCheck : kForecastCheck;
    const bool final = index % 2 == 1;
    const std::optional<Decimal> days = WholeNumber(box->text());
    QString refusal;
    if (!days) {
        refusal = check.invalid;
    } else if (final) {
        // An initial bound that is no number is passed over here; it is refused under its own
        // index, which validateInput checks first.
        const std::optional<Decimal> from = WholeNumber(coverageBox(index - 1)->text());
        if (from && *days < *from)
            refusal = check.order;
    }
    if (!refusal.isEmpty()) {
        MsgBox(refusal, Mb::Exclamation);
        box->setFocus();
        return false;
    }
    // The box now holds the grouped form, 1234567 as 1.234.567, so consultar later reads this text
    // and not the one typed.
    box->setText(FormatNumber(box->text(), kBoundPattern));
    // Enter walks from box 0 to box 3 and on to the query button, or to "&Fim" while that button
    // is disabled. A validation run leaves the focus alone.
    if (!validating()) {
        if (index < 3)
            coverageBox(index + 1)->setFocus();
        else if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
        else
            cmdFim->setFocus();
    }
    return true;
}

bool frmGemQXCob::validateInput()
{
    return validateQuery([this] {
        // Ascending order matters: each initial bound is known to be a number before its final
        // bound is compared with it. The first refusal ends the loop, so the remaining boxes are
        // not checked.
        for (int i = 0; i < 4; ++i)
            if (!replay([this, i] { return checkCoverage(i); }))
                return false;
        return true;
    });
}

void frmGemQXCob::prepareGrid(int days)
{
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setCols(CoverageCol::Count);
    ClearFormGridColWidths(1, this, CoverageCol::Count);
    const QString n = QString::number(days);
    const QString titles[CoverageCol::Shown] = {
        QStringLiteral("Código do Item"),     QStringLiteral("Consumo Ult. ") + n + QStringLiteral(" dias"),
        QStringLiteral("Consumo Reser. ") + n + QStringLiteral(" dias"), QStringLiteral("Disponível"),
        QStringLiteral("Entradas Prev."),     QStringLiteral("Cobertura Passado"),
        QStringLiteral("Cobertura Prev."),    QStringLiteral("Descrição"),
        QStringLiteral("U/M"),                QStringLiteral("Proc."),
    };
    // Columns from Shown up to Count get an empty title and are not fitted, here or in appendItem,
    // because they serve sorting and not reading.
    for (int c = 0; c < CoverageCol::Count; ++c) {
        const QString title = c < CoverageCol::Shown ? titles[c] : QString();
        if (c < CoverageCol::Shown)
            FitFormGridCell(1, this, 0, c, ShownAlignment(c), title);
        grid->setTextMatrix(0, c, title);
    }
}

void frmGemQXCob::appendItem(const CoverageItem& item, const QColor& itemColor)
{
    const QStringList cells = CoverageCells(item);
    grdconsulta->addRow(cells);
    const int n = grdconsulta->rows() - 1;
    for (int c = 0; c < CoverageCol::Shown; ++c)
        FitFormGridCell(1, this, n, c, ShownAlignment(c), cells[c].trimmed());
    grdconsulta->setCellForeColorAt(n, CoverageCol::Item, itemColor);
}

void frmGemQXCob::consultar()
{
    const auto read = [this] {
        const QDate today = GetServerNow().date();
        const StockQueryFilters f = filters.filters();
        prepareGrid(filters.windowCaption().toInt());
        // Read once, after the grid has been reset, and used for the whole result: item codes take
        // the text colour of the first title cell.
        const QColor itemColor = grdconsulta->cellForeColorAt(0, 0);
        // The bounds are dereferenced without a test, so validateInput must have accepted all four
        // boxes before this runs.
        const CoverageRange past{*WholeNumber(txtValorCobPInicial->text()), *WholeNumber(txtValorCobPFinal->text())};
        const CoverageRange forecast{*WholeNumber(txtValorCobAInicial->text()),
                                     *WholeNumber(txtValorCobAFinal->text())};
        // Also when every item was dropped: the database did return rows.
        return ReadStockCoverage(SessionDatabase(), CompanyCode, unit(), f, today, past, forecast,
                                 [&](const CoverageItem& item) { appendItem(item, itemColor); });
    };
    // The coverage lets the messages that came meanwhile through before the hourglass goes.
    RunStockQuery(this, [this] { return validateInput(); }, read, [] { QCoreApplication::processEvents(); });
}

void frmGemQXCob::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    // Text columns sort on their own cells. An amount sorts as a number on the column KeyOffset
    // further on, since as text 1.000 would come before 20. The range tests depend on the order of
    // CoverageCol, and both branches share sortToggle_.
    if (col == CoverageCol::Item || (col >= CoverageCol::Description && col <= CoverageCol::Origin))
        SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
    else if (col >= CoverageCol::Consumption && col <= CoverageCol::ForecastCoverage)
        SortListGrid(grdconsulta, col + CoverageCol::KeyOffset, TitleSort::Number, sortToggle_);
}

void frmGemQXCob::gridDoubleClicked(int row, int)
{
    if (row < 1 || grdconsulta->textMatrix(row, CoverageCol::Item).trimmed().isEmpty())
        return;
    OpenStockParameterView(this, grdconsulta->textMatrix(row, CoverageCol::Item),
                           grdconsulta->textMatrix(row, CoverageCol::Description));
}

int frmGemQXCob::printRow(ReportPage& page, const GridData& data, int row)
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    page.printAt(1, cell(CoverageCol::Item));
    page.printAt(20, cell(CoverageCol::Origin));
    page.printAt(24, cell(CoverageCol::UnitOfMeasure));
    // Each amount is 17 wide in steps of 18: the first fills 49 to 65, column 66 stays blank and
    // the second starts at 67.
    for (int c = CoverageCol::Consumption; c <= CoverageCol::ForecastCoverage; ++c)
        page.printAt(49 + 18 * (c - CoverageCol::Consumption), RightAlign(cell(c), 17));
    page.endLine();
    page.printAt(17, cell(CoverageCol::Description));
    page.endLine();
    page.endLine();
    return 3;
}

void frmGemQXCob::imprimir()
{
    const QString days = filters.windowCaption();
    const auto range = [](QLineEdit* from, QLineEdit* to) {
        return RightAlign(from->text(), 15) + QStringLiteral(" ATÉ ") + RightAlign(to->text(), 15);
    };
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = QStringLiteral("COBERTURA DE ESTOQUE NA FAIXA DE ") + days + QStringLiteral(" DIAS DE CONSUMO");
    layout.filterLines = {
        {{1, filters.familyRange()}, {69, filters.originRange()}},
        {{1, QStringLiteral("VALOR COB. NO PASSADO DE: ") + range(txtValorCobPInicial, txtValorCobPFinal)},
         {69, QStringLiteral("VALOR COB. PREVISTA DE: ") + range(txtValorCobAInicial, txtValorCobAFinal)}},
    };
    // The titles of this second line end where the amounts of printRow end. With 30 days, 57
    // blanks and the number in three places reach column 60, and " DIAS" ends at 65, the last
    // column of the first amount. The fixed three places keep the later titles from shifting when
    // the window goes from two digits to three.
    layout.columnTitles = {kReportTitle1,
                           QString(57, u' ') + RightAlign(days, 3) + QStringLiteral(" DIAS          ") +
                               RightAlign(days, 3) +
                               QStringLiteral(" DIAS        DISPONÍVEL    ENTRADAS PREV.           PASSADO          "
                                              "PREVISTA")};
    layout.headerLines = 11;
    // The same three lines printRow returns for an item: the amounts, the description and a blank
    // one.
    layout.recordLines = 3;
    PrintReport(this, layout, grdconsulta->data(), &printRow);
}

void frmGemQXCob::limpar()
{
    // The plain constants go back in, so the upper bounds show without grouping until their box is
    // left or checked.
    filters.clearQuery([this] {
        txtValorCobPInicial->setText(kLowestBound);
        txtValorCobPFinal->setText(kHighestBound);
        txtValorCobAInicial->setText(kLowestBound);
        txtValorCobAFinal->setText(kHighestBound);
    });
}
