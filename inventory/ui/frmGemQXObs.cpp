/*
 * Queries items without movement and shows them in one of two forms: a plain, sortable list, or a
 * where-used list in which each item is followed by its uses and a blank row. The consultar method
 * passes validateInput and fill to the frame's runQuery, and fill notes the chosen form in
 * whereUsedShown_. Sorting, printing and the export follow that flag, not the check box, so they
 * match the rows on show. Checks run through replay count as validating, and in that state they
 * neither move the focus on nor start a query.
 */
#include "inventory/ui/frmGemQXObs.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kPlainHint = QStringLiteral(
    "Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação. F2-Copia seleção");
// Leaves out the invitation to sort, because gridClicked ignores the titles in this form.
const QString kWhereUsedHint = QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção");
const QString kDocumentsHint = QStringLiteral("Selecione a opção a consultar para o consumo reservado");
const QString kDetailHint = QStringLiteral("Selecione a opção a consultar para onde é consumido o item");
// Family and item cells of an item row in where-used mode are bold and get this room.
const QString kBoldRoom = QStringLiteral("     ");

// Holds for title, item and where-used rows alike, as they share the columns: the used quantity
// and the project unit of a use stand under stock and days and are measured right-aligned too.
int ItemAlignment(int col)
{
    switch (col) {
    case ObsoleteCol::Stock:
    case ObsoleteCol::Days:
    case ObsoleteCol::Forecast:
    case ObsoleteCol::Past:
    case ObsoleteCol::Value: return FlexGrid::AlignRightCenter;
    case ObsoleteCol::LastMovement: return FlexGrid::AlignCenterCenter;
    default: return FlexGrid::AlignLeftCenter;
    }
}

// An option box shows its hint like a field, but while "&Consultar" is off (a query or
// a print runs) the box does not keep the focus: the screen takes it, without a hint.
class OptionBoxFocus : public QObject {
public:
    OptionBoxFocus(QCheckBox* box, Screen* screen, QPushButton* consultar, QString hint)
        : QObject(box), box_(box), screen_(screen), consultar_(consultar), hint_(std::move(hint))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            if (consultar_->isEnabled())
                FieldGotFocus(box_, hint_);
            else
                screen_->setFocus();
        } else if (e->type() == QEvent::FocusOut) {
            FieldLostFocus(box_);
        }
        // The event is only observed; the box still has to handle it itself.
        return false;
    }

private:
    QCheckBox* box_;
    Screen* screen_;
    QPushButton* consultar_;
    QString hint_;
};

// A text that is no day count is printed as typed. The width of 7 is that of the mask, so "45"
// gets five blanks before it.
QString DaysText(const QString& typed)
{
    const std::optional<Decimal> days = WholeDayCount(typed);
    return RightAlign(days ? FormatNumber(*days, QStringLiteral("###,###")) : typed, 7);
}
}  // namespace

frmGemQXObs::frmGemQXObs()
    : InventoryQueryScreen(QStringLiteral("frmGemQXObs"), QStringLiteral("mnuGemQXObs"), kPlainHint)
{
    // Must come first, since the filters and connections below need the boxes it creates.
    setUpLayout();

    txtDiasLimiteMin->installEventFilter(this);
    txtDiasLimiteMax->installEventFilter(this);
    for (QCheckBox* box : chkOpcao) {
        box->installEventFilter(new OptionBoxFocus(box, this, cmdConsultar, kDocumentsHint));
        // Only the user's clicks run the rule; the screen's own changes ("&Limpar") do not.
        connect(box, &QCheckBox::clicked, this, [this] { optionsRule(); });
        // click() toggles the box and emits clicked, so Enter takes the same path as the mouse,
        // including the rule above.
        OnEnter(box, [box] { box->click(); });
    }
    chkDetalhe->installEventFilter(new OptionBoxFocus(chkDetalhe, this, cmdConsultar, kDetailHint));
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { detailClicked(); });
    OnEnter(chkDetalhe, [this] { chkDetalhe->click(); });
    finishSetUp(QStringLiteral("Material com Obsolescência"));

    // Enter in the code boxes only moves the focus on.
    OnEnter(txtProdutoFinal, [this] { txtDiasLimiteMin->setFocus(); });
    // On success checkDays itself moves the focus on; on refusal it keeps it in the box.
    OnEnter(txtDiasLimiteMin, [this] { checkDays(txtDiasLimiteMin); });
    OnEnter(txtDiasLimiteMax, [this] { checkDays(txtDiasLimiteMax); });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXObs::gridClicked);
}

bool frmGemQXObs::eventFilter(QObject* watched, QEvent* e)
{
    // A day count left behind is kept as a whole number of days, without its sign;
    // a text that is no number stays as typed, for the checks to refuse.
    if (e->type() == QEvent::FocusOut && !FocusFollowsWindow(e) &&
        (watched == txtDiasLimiteMin || watched == txtDiasLimiteMax)) {
        // The cast holds because watched has just been compared with the two line edits.
        auto* box = static_cast<QLineEdit*>(watched);
        if (!box->text().trimmed().isEmpty()) {
            if (const std::optional<Decimal> days = WholeDayCount(box->text()))
                box->setText(days->toText());
        }
    }
    // The base class sees every event, also the ones handled above, so its own work on leaving a
    // box is not lost.
    return InventoryQueryScreen::eventFilter(watched, e);
}

// Accepts 1 up to and including kMaxObsoleteDays: "0" is refused, "1" passes, and a blank box has
// its own message. Despite their names the two boxes are not the ends of one range: the first is
// the minimum of idle days, the second the number of days of consumption, so they are not compared
// with each other.
bool frmGemQXObs::checkDays(QLineEdit* box)
{
    bool& failed = box == txtDiasLimiteMin ? minimumFailed_ : consumptionFailed_;
    QString refusal;
    if (box->text().trimmed().isEmpty()) {
        refusal = QStringLiteral("Número de dias inválido, verifique e corrija");
    } else {
        const std::optional<Decimal> days = Decimal::fromWorkstationText(box->text());
        if (!days || *days < Decimal(1) || *days > Decimal(kMaxObsoleteDays))
            refusal = QStringLiteral("Número de dias inválido. Corrija e tente novamente.");
    }
    failed = !refusal.isEmpty();
    if (failed) {
        MsgBox(refusal, Mb::Exclamation);
        box->setFocus();
        return false;
    }
    // Only Enter moves the focus on. During the check before a query, or a reset, it must stay
    // where it is.
    if (!validating()) {
        if (box == txtDiasLimiteMin)
            txtDiasLimiteMax->setFocus();
        else if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
        else
            cmdFim->setFocus();
    }
    return true;
}

// Index 0 is the firm and index 1 the planned consumption; at least one must be on. A click that
// passes repeats the query if printing is enabled. The validating test is essential: the query
// itself runs this rule, which would otherwise start the query again.
bool frmGemQXObs::optionsRule()
{
    optionsFailed_ = !chkOpcao[0]->isChecked() && !chkOpcao[1]->isChecked();
    if (optionsFailed_) {
        MsgBox(QStringLiteral("Pelo menos uma opção deverá ser escolhida"), Mb::Exclamation);
        chkOpcao[0]->setFocus();
        return false;
    }
    if (!validating() && cmdImprimir->isEnabled())
        consultar();
    return true;
}

// Either state of this box is valid, so there is nothing to refuse. The query is repeated because
// the two forms have different rows and titles, and only fill switches between them.
void frmGemQXObs::detailClicked()
{
    if (!validating() && cmdImprimir->isEnabled())
        consultar();
}

bool frmGemQXObs::validateInput()
{
    if (!checkCodeRanges())
        return false;
    // Stops at the first refusal, so the user gets one message and the focus lands in the box it
    // speaks of.
    const bool passed = replay([&] { return checkDays(txtDiasLimiteMin) && checkDays(txtDiasLimiteMax) && optionsRule(); });
    return passed;
}

// Writes one row in the plain list. In the where-used list it writes the item row, one row for
// each use and a blank row: an item with three uses takes five rows, one without uses takes two.
void frmGemQXObs::writeItem(GridFitter& fitter, const ObsoleteItem& item)
{
    GridData& data = grdconsulta->editData();
    const QStringList cells = ObsoleteItemCells(item);
    const int n = data.addRow(cells);
    for (int c = 0; c < ObsoleteCol::Shown; ++c) {
        // Item rows do not size the revision column; its width comes from the second title row and
        // the uses, which exist only in the where-used list.
        if (c == ObsoleteCol::Revision)
            continue;
        QStringView text = WithoutTrailingBlanksView(cells[c]);
        // Declared outside the if because text becomes a view into it; it has to live until the
        // fit call below.
        QString room;
        if (whereUsedShown_ && (c == ObsoleteCol::Family || c == ObsoleteCol::Item)) {
            data.setCellFontBoldAt(n, c, true);
            room = text.toString() + kBoldRoom;
            text = room;
        }
        fitter.fit(n, c, ItemAlignment(c), text);
    }
    if (!whereUsedShown_)
        return;
    for (const WhereUsedRow& use : item.uses) {
        const QStringList useCells = WhereUsedCells(use);
        const int u = data.addRow(useCells);
        // A use fills only the columns from item to days. The forecast cell stays blank, and
        // printing relies on that to tell a use from an item.
        for (int c = ObsoleteCol::Item; c <= ObsoleteCol::Days; ++c)
            fitter.fit(u, c, ItemAlignment(c), WithoutTrailingBlanksView(useCells[c]));
    }
    data.addRow();
}

bool frmGemQXObs::fill()
{
    // Taken before anything else, since the hint, the titles and writeItem depend on it. It then
    // stays fixed until the next fill, whatever happens to the check box.
    whereUsedShown_ = chkDetalhe->isChecked();
    setGridHint(whereUsedShown_ ? kWhereUsedHint : kPlainHint);
    prepareGrid(ObsoleteCol::Count);
    const QString titles[ObsoleteCol::Shown] = {
        QStringLiteral("Família"),        QStringLiteral("Código do Item"), QString(),
        QStringLiteral("Descrição"),      QStringLiteral("P"),              QStringLiteral("U/M"),
        QStringLiteral("Qtd. Estoque"),   QStringLiteral("Obsol."),         QStringLiteral("Ult. Mov."),
        QStringLiteral("Cons. Previsto"), QStringLiteral("Consumo"),        QStringLiteral("Valor Estq."),
    };
    for (int c = 0; c < ObsoleteCol::Shown; ++c) {
        if (!titles[c].isEmpty())
            FitFormGridCell(1, this, 0, c, ItemAlignment(c), titles[c]);
        grdconsulta->setTextMatrix(0, c, titles[c]);
    }
    // The second title row must be in the grid before the first item, as row 1. Its texts are
    // indexed by column, so the array needs an entry for each column up to days; family, at index
    // 0, has none to show.
    if (whereUsedShown_) {
        grdconsulta->addRow();
        const QString second[] = {QString(),          QStringLiteral("Código do Item"), QStringLiteral("Rv"),
                                  QStringLiteral("Descrição"), QStringLiteral("P"),     QStringLiteral("U/M"),
                                  QStringLiteral("Qtd. Util."), QStringLiteral("U/M Proj.")};
        for (int c = 1; c <= ObsoleteCol::Days; ++c) {
            FitFormGridCell(1, this, 1, c, ItemAlignment(c), second[c]);
            grdconsulta->setTextMatrix(1, c, second[c]);
        }
    }

    ObsoleteFilters filters;
    filters.family = familyRange();
    filters.item = itemRange();
    // After validateInput both boxes hold a number of at least 1; the fallback of 1 only covers a
    // text that gives no count.
    filters.minimumDays = WholeDayCount(txtDiasLimiteMin->text()).value_or(Decimal(1)).toText().toInt();
    filters.consumptionDays = WholeDayCount(txtDiasLimiteMax->text()).value_or(Decimal(1)).toText().toInt();
    filters.firm = chkOpcao[0]->isChecked();
    filters.planned = chkOpcao[1]->isChecked();
    filters.whereUsed = whereUsedShown_;
    // Worked out once for the whole read, so that all items are measured against the same day even
    // if the query runs past midnight.
    const ObsoleteDates dates = ObsoleteQueryDates(GetServerNow().date(), filters);

    DbConnection& source = DbDialect == u"SQLSERVER" ? KeptOwnConnection(own_) : SessionDatabase();
    ObsoleteRead read;
    {
        // The block ends the fitter's life before an error box can open below.
        GridFitter fitter(1, this);
        // The read gets two connections. Unless the dialect is SQL Server, both are the session's
        // own.
        read = ReadObsoleteMaterial(SessionDatabase(), source, CompanyCode, unit(), filters, dates,
                                    [&](const ObsoleteItem& item) { writeItem(fitter, item); });
    }
    // An error in the consumption values is reported but does not by itself discard the rows; the
    // return value depends on rowsCameBack alone.
    if (read.consumptionError)
        ShowError(*read.consumptionError,
                  QStringLiteral("Erro obtendo valores do consumo. Empresa/Unidade/Item: ") + CompanyCode + u'/' +
                      unit() + u'/');
    return read.rowsCameBack;
}

void frmGemQXObs::consultar()
{
    QueryFinish finish;
    // Read from the check box because whereUsedShown_ still describes the previous query here;
    // fill sets it later.
    finish.fixedRows = chkDetalhe->isChecked() ? 2 : 1;
    finish.stretchColumn = ObsoleteCol::Description;
    finish.lastShownColumn = ObsoleteCol::Value;
    finish.mayNarrow = true;
    runQuery([this] { return validateInput(); }, [this] { return fill(); }, finish);
}

// The where-used list is not sorted, as that would tear the uses away from the item above them. In
// the plain list, the columns from stock to value, the date of the last movement among them, are
// sorted as numbers on their key columns, KeyOffset further right.
void frmGemQXObs::gridClicked(int row, int col)
{
    if (row != 0 || whereUsedShown_ || grdconsulta->fixedRows() != 1)
        return;
    if (col >= ObsoleteCol::Family && col <= ObsoleteCol::UnitOfMeasure)
        SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
    else if (col >= ObsoleteCol::Stock && col <= ObsoleteCol::Value)
        SortListGrid(grdconsulta, col + ObsoleteCol::KeyOffset, TitleSort::Number, sortToggle_);
}

// Must give the same count that printRow returns for the same row: 2 for an item, 1 for a use or a
// blank row. A filled forecast cell marks the item.
int frmGemQXObs::recordLines(const GridData& data, int row) const
{
    if (!whereUsedShown_ || !data.text(row, ObsoleteCol::Forecast).trimmed().isEmpty())
        return 2;
    return 1;
}

// Tells three kinds of row apart by their cells: a filled forecast is an item, printed on two
// lines; otherwise a filled stock cell is a use, on one line; with neither it is the separator,
// which prints as an empty line.
int frmGemQXObs::printRow(ReportPage& page, const GridData& data, int row) const
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    if (!whereUsedShown_ || !cell(ObsoleteCol::Forecast).trimmed().isEmpty()) {
        page.printAt(1, cell(ObsoleteCol::Family));
        page.printAt(12, cell(ObsoleteCol::Item));
        page.printAt(29, cell(ObsoleteCol::Description));
        page.printAt(85, cell(ObsoleteCol::Origin));
        page.printAt(87, cell(ObsoleteCol::UnitOfMeasure));
        page.printAt(93, RightAlign(cell(ObsoleteCol::Stock), 17));
        page.printAt(111, RightAlign(cell(ObsoleteCol::Days), 7));
        page.printAt(119, cell(ObsoleteCol::LastMovement));
        page.printAt(139, RightAlign(cell(ObsoleteCol::Value), 17));
        page.endLine();
        // Right-aligned in 17 from position 75, the forecast ends at 91, where its title of 16
        // characters from 76 ends too.
        page.printAt(75, RightAlign(cell(ObsoleteCol::Forecast), 17));
        page.printAt(93, RightAlign(cell(ObsoleteCol::Past), 17));
        page.endLine();
        return 2;
    }
    if (!cell(ObsoleteCol::Stock).trimmed().isEmpty()) {
        page.printAt(12, cell(ObsoleteCol::Item));
        page.printAt(29, cell(ObsoleteCol::Revision));
        // The revision pushes the description of a use from 29 to 32, so uses need the title line
        // of their own that imprimir adds.
        page.printAt(32, cell(ObsoleteCol::Description));
        page.printAt(88, cell(ObsoleteCol::Origin));
        page.printAt(90, cell(ObsoleteCol::UnitOfMeasure));
        page.printAt(96, RightAlign(cell(ObsoleteCol::Stock), 17));
        // Holds the project unit in a use, a text, hence no right alignment as in the item's day
        // count.
        page.printAt(114, cell(ObsoleteCol::Days));
    }
    page.endLine();
    return 1;
}

void frmGemQXObs::imprimir()
{
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = QStringLiteral("MATERIAL COM OBSOLESCÊNCIA ");
    layout.filterLines = {{
        {1, familyFilterText()},
        {49, itemFilterText()},
        {106, QStringLiteral("OBSOLESCÊNCIA: ") + DaysText(txtDiasLimiteMin->text()) + QStringLiteral(" DIAS")},
        {134, QStringLiteral("CONSUMO: ") + DaysText(txtDiasLimiteMax->text()) + QStringLiteral(" DIAS")},
    }};
    layout.columnTitles = {
        TitleLine({{1, QStringLiteral("FAMÍLIA")},
                   {12, QStringLiteral("CÓDIGO DE ITEM")},
                   {29, QStringLiteral("DESCRIÇÃO")},
                   {85, QStringLiteral("P")},
                   {87, QStringLiteral("U/M")},
                   {98, QStringLiteral("QTD. ESTOQUE")},
                   {111, QStringLiteral("OBSOL.")},
                   {119, QStringLiteral("ULT. MOV.")},
                   {143, QStringLiteral("VALOR ESTOQUE")}}),
        TitleLine({{76, QStringLiteral("CONSUMO PREVISTO")}, {103, QStringLiteral("CONSUMO")}}),
    };
    layout.headerLines = 10;
    // The rows printed start below the title rows: the second title row of the
    // where-used list is printed as the third title line.
    const int skip = whereUsedShown_ ? 1 : 0;
    if (whereUsedShown_) {
        layout.columnTitles << TitleLine({{12, QStringLiteral("CÓDIGO DE ITEM")},
                                          {29, QStringLiteral("RV")},
                                          {32, QStringLiteral("DESCRIÇÃO")},
                                          {88, QStringLiteral("P")},
                                          {90, QStringLiteral("U/M")},
                                          {99, QStringLiteral("QTD. UTILIZADA")},
                                          {114, QStringLiteral("U/M PROJ.")}});
        // One more than above, for the third title line.
        layout.headerLines = 11;
    }
    const GridData& data = grdconsulta->data();
    layout.recordLinesOf = [this, &data, skip](int row) { return recordLines(data, row + skip); };
    PrintReport(this, layout, data.rows() - skip,
                [this, &data, skip](ReportPage& page, int row) { return printRow(page, data, row + skip); });
}

// Follows the list on show, as the print does, not the present state of the check box.
void frmGemQXObs::geraArq() { exportGrid(whereUsedShown_ ? 3 : 2); }

void frmGemQXObs::limpar()
{
    // In validation mode, so that the boxes changed here run no query.
    replay([&] {
        clearQuery([this] {
            txtDiasLimiteMin->setText(kDaysStart);
            txtDiasLimiteMax->setText(kDaysStart);
            // With both options on again, the reset state satisfies optionsRule, so a query can
            // follow at once.
            chkOpcao[0]->setChecked(true);
            chkOpcao[1]->setChecked(true);
            chkDetalhe->setChecked(false);
        });
    });
}
