/*
 * Shows projected stock across the companies of a group, by sales or materials family, up to a
 * limit date, and prints or exports it. consultar and imprimir both begin with validateInput,
 * which puts the boxes into the form that currentFilters hands to the query. read collects the
 * rows in work_ and GroupFill turns them into grid lines; the report is then printed from the
 * grid, not from work_. The family type option runs through all of it: it selects the chooser, the
 * filter, the box label and the report titles.
 */
#include "virtualstock/ui/frmGemQXEeg.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/FocusReturn.h"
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
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"
#include "virtualstock/GroupStockLines.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {
// The lines of the work grid (GroupStockLines.h) appended and fitted: headings and
// totals in bold.
class GroupFill {
public:
    // The reference to the grid's data is held for the life of the object, which read creates as a
    // temporary for a single fill.
    explicit GroupFill(Screen* screen) : fitter_(1, screen), data_(fitter_.grid()->editData()) {}

    // The walk decides the order and kind of the lines; this class decides how each kind looks in
    // the grid.
    void run(const std::vector<GroupStockRow>& work)
    {
        WalkGroupStockLines(work, [this](const GroupStockLine& line) { write(line); });
    }

private:
    void write(const GroupStockLine& line)
    {
        // The row is added before the kind is looked at, so a Spacer needs no writing of its own:
        // it stays an empty row.
        const int n = data_.addRow();
        switch (line.kind) {
        case GroupLineKind::Spacer:
            break;
        case GroupLineKind::FamilyHeading:
            label(n, line, 0, FlexGrid::AlignLeftCenter);
            label(n, line, 2, FlexGrid::AlignLeftCenter);
            break;
        case GroupLineKind::Company: {
            // One alignment for each text column before the figures. kGroupFirstValueColumn may
            // not grow past 4 without another entry, or the loop would read beyond the array.
            const int alignments[4] = {FlexGrid::AlignLeftCenter, FlexGrid::AlignCenterCenter,
                                       FlexGrid::AlignLeftCenter, FlexGrid::AlignLeftCenter};
            for (int c = 0; c < kGroupFirstValueColumn; ++c)
                WriteProjectedCell(fitter_, data_, n, c, alignments[c], line.cells[c]);
            // The negative mark can be set in the last column alone, the one titled "Saldo Final";
            // the other figures are passed false.
            for (int c = kGroupFirstValueColumn; c < kGroupLineColumns; ++c)
                WriteProjectedCell(fitter_, data_, n, c, FlexGrid::AlignRightCenter, line.cells[c], false,
                                   c == kGroupLineColumns - 1 && line.negativeBalance);
            break;
        }
        case GroupLineKind::ItemTotal:
            label(n, line, 0, FlexGrid::AlignLeftCenter);
            label(n, line, 1, FlexGrid::AlignCenterCenter);
            sums(n, line);
            break;
        case GroupLineKind::FamilyTotal:
            label(n, line, 0, FlexGrid::AlignLeftCenter);
            label(n, line, 1, FlexGrid::AlignLeftCenter);
            label(n, line, 2, FlexGrid::AlignLeftCenter);
            sums(n, line);
            break;
        }
    }
    // Writes the plain text but hands over a second, longer text for the fitting, so the spare
    // room widens the column without adding blanks to the cell.
    void label(int n, const GroupStockLine& line, int col, int alignment)
    {
        const QString& text = line.cells[col];
        WriteProjectedCell(fitter_, data_, n, col, alignment, text, true, false, QString(text + kLabelRoom));
    }
    // Does for the figures of a total what label does for its texts, over the value columns and
    // aligned to the right.
    void sums(int n, const GroupStockLine& line)
    {
        for (int c = kGroupFirstValueColumn; c < kGroupLineColumns; ++c) {
            const QString& text = line.cells[c];
            WriteProjectedCell(fitter_, data_, n, c, FlexGrid::AlignRightCenter, text, true, false,
                               QString(text + kTotalRoom));
        }
    }

    // Headings and totals are fitted with room to spare, so that bold text is not cut.
    static inline const QString kLabelRoom = QStringLiteral("      ");
    // A total of 1.234,00 is fitted as if it were 1.234,00999, which leaves room for three more
    // digits.
    static inline const QString kTotalRoom = QStringLiteral("999");

    // Must stay declared before data_: members are initialised in the order of declaration, and
    // data_ is bound through this fitter's grid.
    GridFitter fitter_;
    GridData& data_;
};

// Both lists are built on the first call and kept, so the returned reference stays valid. They
// differ in the first line alone. The width of 155 is where the last figure printed by imprimir
// ends: it starts at column 139 and is 17 wide.
const QStringList& ReportTitles(bool materials)
{
    static const QString kItems = PadRight(
        QStringLiteral("CÓDIGO DE ITEM    DESCRIÇÃO                                               PROCEDÊNCIA"), 155);
    static const QString kValues = PadRight(
        QStringLiteral("                  EMPRESA                      DISPONÍVEL     RECEBIMENTO         COMPRAS  "
                       "PROD. PREVISTA   RESERVA EM OP          VENDAS       SALDO FINAL"),
        155);
    static const QStringList sales = {PadRight(QStringLiteral("FAM. DE VENDAS    DESCRIÇÃO"), 155), kItems, kValues};
    static const QStringList materialsTitles = {PadRight(QStringLiteral("FAM. DE MATERIAIS DESCRIÇÃO"), 155), kItems,
                                                kValues};
    return materials ? materialsTitles : sales;
}
}  // namespace

frmGemQXEeg::frmGemQXEeg() : Screen(QStringLiteral("frmGemQXEeg"))
{
    BusyPointer busy;
    setEscapeCloses(false);
    setUpLayout();

    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = OptTipoFamilia[i];
        OnFocusHint(option, QStringLiteral("Selecione uma opção para consulta."));
        // Only the option the user chose acts, not the one it unticks.
        connect(option, &QRadioButton::clicked, this, [this, i] { familyTypeClicked(i); });
        // Enter is turned into a click, so the keyboard takes the same path through
        // familyTypeClicked as the mouse.
        OnEnter(option, [option] { option->click(); });
    }
    // Setting the option from code does not emit clicked, so the initial choice neither moves the
    // focus nor starts a query.
    OptTipoFamilia[0]->setChecked(true);
    OnFocusHint(txtEntregaFinal, QStringLiteral("Informe a data limite para consulta. F2 - Consulta Calendário."));
    txtEntregaFinal->installEventFilter(this);
    WireBalanceSignBoxes(this, chkOpcao, [this] { balanceRule(); });

    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    // The guard keeps the focus still when this handler runs during a replay of the checks.
    OnEnter(txtFamiliaFinal, [this] {
        if (!validating())
            txtEntregaFinal->setFocus();
    });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    OnEnter(txtProcedenciaFinal, [this] { txtEntregaFinal->setFocus(); });
    // No separate move is wired here: checkEntregaFinal goes on to cmdConsultar itself once the
    // date is accepted.
    OnEnter(txtEntregaFinal, [this] { checkEntregaFinal(); });

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Analise de Estoque Virtual Global - Por Família de Vendas/Materiais"),
                      CaptionCompany::First15OfName);
    // Read for its message only: the group's companies are not limited to a unit.
    GetSystemUnit();
}

bool frmGemQXEeg::eventFilter(QObject* watched, QEvent* e)
{
    // A two-digit year gets its century as the date box is left.
    if (watched == txtEntregaFinal && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
        txtEntregaFinal->setText(ExpandYearDdmmyy(txtEntregaFinal->text()));
    SignBoxFocusClearsHint(chkOpcao, watched, e, lblComentario);
    return Screen::eventFilter(watched, e);
}

bool frmGemQXEeg::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [this](QWidget*) {
              // Read at the moment of the key press, so the same boxes offer the other kind of
              // family as soon as the option changes.
              const bool materials = OptTipoFamilia[1]->isChecked();
              OpenCodeChooser(materials ? QStringLiteral("Selecione uma Família de Materiais")
                                        : QStringLiteral("Selecione uma Família de Vendas"),
                              GroupFamilyChooserSql(materials));
          }},
         {Qt::Key_F2, {txtProcedenciaInicial, txtProcedenciaFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), GroupOriginChooserSql()); }},
         {Qt::Key_F2, {txtEntregaFinal}, [this](QWidget*) {
              // The box has no mask: the calendar is given the date's digits to open on.
              if (txtEntregaFinal->text().trimmed().isEmpty())
                  txtEntregaFinal->setText(FormatDate(GetServerNow().date(), QStringLiteral("DD/MM/YYYY")));
              // The notice is not shown here: a date that fails the check keeps the calendar
              // closed and gives the focus back to the box, and the message is left to
              // checkEntregaFinal.
              const FilterCheck typed = CheckLimitDate(txtEntregaFinal->text());
              if (typed.notice.isEmpty()) {
                  txtEntregaFinal->setText(typed.value);
                  OpenCalendar(txtEntregaFinal);
              }
              txtEntregaFinal->setFocus();
          }}}});
}

// The checked value is written back whenever there is no notice. Both currentFilters and the
// report title take the box's text as it stands, so they depend on this having run.
bool frmGemQXEeg::checkEntregaFinal()
{
    dateError_ = false;
    const FilterCheck check = CheckLimitDate(txtEntregaFinal->text());
    if (!check.notice.isEmpty()) {
        dateError_ = true;
        return RefuseField(this, txtEntregaFinal, check.notice.message());
    }
    txtEntregaFinal->setText(check.value);
    // During a replay the focus must stay put, since validateInput still has the balance rule to
    // run.
    if (!validating() && cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
    return true;
}

// Gets consultar as the follow-on action, though consultar reaches this same rule through
// validateInput; that inner call goes through replay.
bool frmGemQXEeg::balanceRule()
{
    return CheckBalanceSignBoxes(this, chkOpcao, kGroupBalanceNone, [this] { consultar(); });
}

void frmGemQXEeg::familyTypeClicked(int index)
{
    if (!OptTipoFamilia[index]->isChecked())
        return;
    lblFamilia->setText(index == 1 ? QStringLiteral("Família de Materiais") : QStringLiteral("Família de Vendas"));
    if (validating())
        return;
    // cmdImprimir being enabled is taken as the sign that a result is on show: it is then queried
    // again for the new family type. Otherwise the user is sent to fill in the range.
    if (cmdImprimir->isEnabled())
        consultar();
    else
        txtFamiliaInicial->setFocus();
}

// Puts the bounds into query form, compares the ranges, then replays the date check and the
// balance rule, stopping at the first refusal. imprimir relies on it as much as consultar does.
bool frmGemQXEeg::validateInput()
{
    txtFamiliaInicial->setText(GroupFamilyBound(txtFamiliaInicial->text()));
    txtFamiliaFinal->setText(GroupFamilyBound(txtFamiliaFinal->text()));
    // A blank procedência goes to the query as one blank; its box stays empty.
    SetSettledText(txtProcedenciaInicial, GroupOriginBound(txtProcedenciaInicial->text()));
    SetSettledText(txtProcedenciaFinal, GroupOriginBound(txtProcedenciaFinal->text()));
    // Serves the range comparison alone. Its limit is still the date as typed, because the date
    // check comes later; read therefore builds its own filters.
    const GroupStockFilters f = currentFilters();
    // A wrong family range sends the user to the end of the range, a wrong procedência range to
    // its start.
    if (!RangeBoxesInOrder(this, {{f.familyFrom, f.familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                                  {f.originFrom, f.originTo, kOriginRangeRefused, txtProcedenciaInicial}}))
        return false;
    return replay([this] { return checkEntregaFinal(); }) && replay([this] { return balanceRule(); });
}

GroupStockFilters frmGemQXEeg::currentFilters() const
{
    GroupStockFilters f;
    f.materials = OptTipoFamilia[1]->isChecked();
    f.familyFrom = txtFamiliaInicial->text();
    f.familyTo = txtFamiliaFinal->text();
    // The bound is worked out again instead of trusting the box, because a blank procedência
    // leaves the box empty while the query needs one blank.
    f.originFrom = GroupOriginBound(txtProcedenciaInicial->text());
    f.originTo = GroupOriginBound(txtProcedenciaFinal->text());
    f.limit = txtEntregaFinal->text();
    f.negative = chkOpcao[0]->isChecked();
    f.positive = chkOpcao[1]->isChecked();
    return f;
}

// Rebuilds the grid from nothing and returns false when the database read fails. The grid is
// hidden and disabled first and is still so on return; showing it is not done here.
bool frmGemQXEeg::read()
{
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setFixedCols(0);
    // One row for the titles; GroupFill appends the rest with addRow.
    grid->setRows(1);
    grid->setCols(11);
    grid->clear();
    grid->setCol(0);
    grid->setRow(0);
    ClearFormGridColWidths(1, this, 11);
    struct Title {
        const char16_t* text;
        int alignment;
    };
    // Four text columns and then seven figures. imprimir reads the figures from column 4 onwards,
    // so a change in this order must be carried over to its field table.
    static const Title kTitles[11] = {
        {u"Família/Produto", FlexGrid::AlignLeftCenter}, {u"Empresa", FlexGrid::AlignCenterCenter},
        {u"Descrição", FlexGrid::AlignLeftCenter},       {u"P", FlexGrid::AlignLeftCenter},
        {u"Disponível", FlexGrid::AlignRightTop},        {u"Recebimento", FlexGrid::AlignRightTop},
        {u"Compras", FlexGrid::AlignRightTop},           {u"Prod. Prevista", FlexGrid::AlignRightTop},
        {u"Reserva em Prod.", FlexGrid::AlignRightTop},  {u"Vendas", FlexGrid::AlignRightTop},
        {u"Saldo Final", FlexGrid::AlignRightTop},
    };
    for (int c = 0; c < 11; ++c) {
        const QString title = QString::fromUtf16(kTitles[c].text);
        FitFormGridCell(1, this, 0, c, kTitles[c].alignment, title);
        grid->setTextMatrix(0, c, title);
    }
    // The rows are kept in a member between queries, so those of the former query are dropped
    // before the new read.
    work_.clear();

    // On SQLSERVER the rows come through a connection of the screen's own.
    DbConnection& source = DbDialect == u"SQLSERVER" ? KeptOwnConnection(own_) : SessionDatabase();
    if (!ReadGroupStock(source, currentFilters(), UserId, DbDialect, work_))
        return false;
    // No rows is not a failure: the grid keeps just its titles and the step still reports success.
    if (!work_.empty())
        GroupFill(this).run(work_);
    return true;
}

// Checks, reads and completes, in that order. read can take currentFilters as it is because
// validateInput has already been through the boxes.
void frmGemQXEeg::consultar()
{
    RunStockQuery(
        this, [this] { return validateInput(); }, [this] { return read(); },
        [this] { CompleteProjectedStockGrid(this); });
}

// Checks the boxes before printing, because the title and filter lines are cut from their checked
// text. No query is run: the lines come from the grid's present data.
void frmGemQXEeg::imprimir()
{
    DisableNavButtons(this, QStringLiteral("N"));
    // A refusal undoes the disabling above before leaving, so the screen does not stay with its
    // buttons off.
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        cmdFim->setFocus();
        return;
    }
    const bool materials = OptTipoFamilia[1]->isChecked();
    const QString limit = txtEntregaFinal->text();
    // The check has left at least one box ticked.
    const QString balance = BalanceSelectionFilter(chkOpcao);
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    // The checked limit is eight digits without separators: 05032024 is cut into 05/03/2024.
    layout.title = QStringLiteral("ANALISE DE ESTOQUE VIRTUAL GLOBAL ATÉ ") + limit.left(2) + u'/' + limit.mid(2, 2) +
                   u'/' + limit.mid(4);
    layout.filterLines = {{
        {1, (materials ? QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") : QStringLiteral("FAMÍLIA DE VENDAS    DE: ")) +
                txtFamiliaInicial->text() + QStringLiteral(" ATÉ ") + txtFamiliaFinal->text()},
        {66, QStringLiteral("PROCEDÊNCIA DE: ") + GroupOriginBound(txtProcedenciaInicial->text()) +
                 QStringLiteral(" ATÉ ") + GroupOriginBound(txtProcedenciaFinal->text())},
        {104, balance},
    }};
    layout.columnTitles = ReportTitles(materials);
    layout.headerLines = 11;
    layout.recordLines = 3;
    // Lives outside the row callback and is captured by reference, so each row can be compared
    // with the heading printed before it.
    QString lastHeading;
    PrintReport(this, layout, grdconsulta->data(), [&lastHeading](ReportPage& page, const GridData& data, int row) {
        const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
        int lines = 0;
        // A change in the first column prints a line with the code, description and procedência
        // ahead of the figures. An empty first column counts as a change as well, so the same code
        // after it is printed anew.
        if (cell(0).trimmed() != lastHeading.trimmed()) {
            page.printAt(1, cell(0));
            page.printAt(19, cell(2));
            page.printAt(75, cell(3));
            page.endLine();
            ++lines;
            lastHeading = cell(0);
        }
        page.printAt(19, cell(1));
        // Start column and width of the seven figures in grid columns 4 to 10. One blank separates
        // neighbours: the first fills 41 to 57 and the next starts at 59. The titles in
        // ReportTitles are spaced by hand to match.
        const int fields[7][2] = {{41, 17}, {59, 15}, {75, 15}, {91, 15}, {107, 15}, {123, 15}, {139, 17}};
        for (int i = 0; i < 7; ++i)
            PrintRightAligned(page, fields[i][0], fields[i][1], cell(4 + i));
        page.endLine();
        // Tells the caller how many lines the row took: two when it opened a new heading,
        // otherwise one.
        return ++lines;
    });
}

// Puts the filters back to their widest code ranges and hides the old result. The limit date is
// left blank, so it has to be given again or fetched with F2.
void frmGemQXEeg::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(kFamilyEnd);
    txtProcedenciaInicial->clear();
    txtProcedenciaFinal->setText(QStringLiteral("Z"));
    txtEntregaFinal->clear();
    TickBalanceSignBoxes(this, chkOpcao);  // the family type stays
    // Comes after DisableQueryButtons so that a new query can be asked for. cmdImprimir is not
    // enabled again here, which matters to familyTypeClicked.
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void frmGemQXEeg::geraArq() { OpenGridExport(this); }
