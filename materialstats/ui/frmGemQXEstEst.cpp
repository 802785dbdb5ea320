/*
 * Ranks the material movements of the session's company and unit over a chosen period, by family,
 * item, application, document or location, and shows, prints, exports and graphs the ranking.
 * consultar checks the options and boxes, reads the totals, and hands them to fillResult for the
 * rows and to showResult for widths, order and display. The totals come first because an empty
 * answer ends the query and the cells of a group are worked out with them. shown_ keeps the query
 * behind the grids, and sorting, report and graph follow it rather than the current options.
 * GroupingIndex and MovementLabel mirror the options and must change with them.
 */
#include "materialstats/ui/frmGemQXEstEst.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmGEMQXGraf.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "materialstats/StatsCommon.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kMenuItem = QStringLiteral("mnuGemQXEstEst");
const QString kTitle = QStringLiteral("ABC Movimentação de Materiais");
const QString kNoInformation = QStringLiteral("Não existe informação para os parâmetros informados.");

// Indexed by the position of the period option. periodOption casts the same position to
// RankingPeriodOption, so the hints, the buttons and the enumeration must keep one order.
const char* const kPeriodHints[6] = {" no Ano Atual.",          " no Mês Atual.",          " nos últimos 12 meses.",
                                     " nos últimos 6 meses.",   " nos últimos 3 meses.",   " no Mês anterior."};
// In the order of optResumo. GroupingIndex is cast to RankingGrouping and that value indexes the
// report and graph captions below, so a new grouping needs an entry at the same place in each
// table.
const char* const kGroupingHints[5] = {" resumido por Família de Materiais.", " resumido por Código de Item.",
                                       " resumido por Aplicação.", " resumido por Documento.",
                                       " resumido por Localização."};
const char* const kMeasureHints[4] = {"Ocupação em peso (kg)", "Ocupação em volume (m3)", "Ocupação em área (m2)",
                                      "Ocupação em unidade de medida"};
// The report's grouping, measure and the graph's caption by grouping.
const char* const kReportGroupings[5] = {"FAMÍLIA DE MATERIAIS", "CÓDIGO DE ITEM", "APLICAÇÃO", "DOCUMENTO",
                                         "LOCALIZAÇÃO"};
const char* const kReportMeasures[4] = {" EM KG", " EM M3", " EM M2", " EM U/M"};
const char* const kGraphGroupings[5] = {" por Família de Materiais", " por Código de Item", " por Aplicação",
                                        " por Documento", " por Localização"};

// Printed from column 94, after the first title padded to 93, which is where printRow puts the
// unit. Moving a column there means moving its title here.
const QString kSummaryTitles = QStringLiteral("U/M   Nº DE REG. MOV. NO PERÍODO MÉDIA NO PERÍODO PARTICIPAÇÃO");
const QString kDetailedTitles =
    QStringLiteral("                       U/M   SAÍDAS NO PERÍODO MÉDIA NO PERÍODO PARTICIPAÇÃO ENTRADAS NO PERÍODO "
                   "MÉDIA NO PERÍODO PARTICIPAÇÃO  Nº DE REG. SALDO NO PERÍODO");

// Gives the position of the checked option, or -1 when none is checked: with only the third of
// five checked it returns 2. N is deduced from the array, so the same code serves groups of two to
// six options.
template <int N>
int CheckedIndex(QRadioButton* const (&options)[N])
{
    for (int i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

}  // namespace

frmGemQXEstEst::frmGemQXEstEst() : Screen(QStringLiteral("frmGemQXEstEst"))
{
    // Override cursors are a stack in Qt, so this one needs the matching restore at the end of the
    // constructor.
    QApplication::setOverrideCursor(*BusyCursor());
    setEscapeCloses(false);
    setUpLayout();
    MovementLabel = QString::fromUtf8(kMovementCaptions[0]);
    // The fourth measure, the unit of measure, is open only while grouping by item; the screen
    // starts with the first grouping, so it starts closed.
    optQuantidade[3]->setEnabled(false);
    cmdGeraArq->setEnabled(false);
    cmdImprimir->setEnabled(false);

    // Hints, the focus colours, and what a click and Enter do.
    for (int i = 0; i < 6; ++i) {
        // The hint is built when the option gets the focus, so it carries the MovementLabel of
        // that moment. The index is captured by value because the loop variable is gone by then.
        OnFocusHintOf(optOpcaoEmp[i], [this, i] { return QStringLiteral("Movimentação para ") + MovementLabel + QString::fromUtf8(kPeriodHints[i]); });
        connect(optOpcaoEmp[i], &QRadioButton::clicked, this, [this] { periodClicked(); });
        OnEnter(optOpcaoEmp[i], [this] { periodClicked(); });
    }
    for (int i = 0; i < 5; ++i) {
        OnFocusHintOf(optResumo[i], [this, i] { return QStringLiteral("Movimentação para ") + MovementLabel + QString::fromUtf8(kGroupingHints[i]); });
        connect(optResumo[i], &QRadioButton::clicked, this, [this, i] { groupingClicked(i); });
        // Enter skips groupingClicked: it leaves the grouping as it is and only queries again or
        // moves on to the family boxes.
        OnEnter(optResumo[i], [this] {
            if (!validating())
                requeryOrFocus(txtFamiliaInicial);
        });
    }
    for (QRadioButton* o : optQuantidade) {
        // The text follows the checked measure, not the option that has the focus.
        OnFocusHintOf(o, [this] { return QString::fromUtf8(kMeasureHints[int(measure())]); });
        connect(o, &QRadioButton::clicked, this, [this] { measureClicked(); });
        OnEnter(o, [this] {
            if (!validating())
                requeryOrFocus(cmdConsultar);
        });
    }
    for (int i = 0; i < 2; ++i) {
        OnFocusHintOf(optMovimento[i], [this] {
            return QStringLiteral("Movimentação para ") + QString::fromUtf8(kMovementCaptions[optMovimento[1]->isChecked() ? 1 : 0]);
        });
        connect(optMovimento[i], &QRadioButton::clicked, this, [this, i] { movementClicked(i); });
        OnEnter(optMovimento[i], [this] {
            if (!validating())
                requeryOrFocus(cmdConsultar);
        });
    }
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] {
        if (!validating())
            requeryOrFocus(cmdConsultar);
    });
    OnEnter(chkDetalhe, [this] {
        if (!validating())
            requeryOrFocus(cmdConsultar);
    });
    OnFocusHint(chkDetalhe, QString());

    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProcedenciaInicial->setFocus(); });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    // Enter walks the four range boxes in order and ends on the query button; while that is
    // disabled the focus stays in the last box.
    OnEnter(txtProcedenciaFinal, [this] {
        if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
    });

    OnPlainHintOf(grdconsulta, [this] {
        return QStringLiteral("Consultando Movimentação para ") + MovementLabel +
               QStringLiteral(" conforme parâmetros solicitados, selecione a coluna para ordenação. F2-Copia seleção");
    });
    OnPlainHint(grdconsultaT, QStringLiteral("F2-Copia seleção"));
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXEstEst::gridClicked);

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdGrafPos, &QPushButton::clicked, this, [this] { grafico(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(kTitle, CaptionCompany::First15OfName);
    GroupingIndex = 0;
    // Read once here; consultar puts this value into each query it builds.
    unit_ = GetSystemUnit();
    QApplication::restoreOverrideCursor();
}

frmGemQXEstEst::~frmGemQXEstEst() = default;

// With no option checked CheckedIndex gives -1, which qMax turns into 0, the first period. The
// cast relies on buttons and enumeration having the same order.
RankingPeriodOption frmGemQXEstEst::periodOption() const
{
    return RankingPeriodOption(qMax(0, CheckedIndex(optOpcaoEmp)));
}

// Falls back to the first measure, as periodOption does for the period, so the result can index
// the measure tables even when nothing is checked.
RankingMeasure frmGemQXEstEst::measure() const { return RankingMeasure(qMax(0, CheckedIndex(optQuantidade))); }

// F2 in either family box opens the family chooser and in either procedência box the procedência
// chooser. The grids are handed over too, for their own keys. The result tells PreviewKeys what
// became of the key.
bool frmGemQXEstEst::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta, grdconsultaT}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), StatsFamilyChooserSql());
          }},
         {Qt::Key_F2, {txtProcedenciaInicial, txtProcedenciaFinal}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StatsProcedenciaChooserSql());
          }}}});
}

// ---- Option clicks -------------------------------------------------------------

void frmGemQXEstEst::requeryOrFocus(QWidget* focus) { RequeryOrFocus(this, focus); }

// Makes sure a period is checked before anything else, then queries again or moves to the first
// family box. While the screen is validating it stops after the default.
void frmGemQXEstEst::periodClicked()
{
    if (CheckedIndex(optOpcaoEmp) < 0)
        optOpcaoEmp[0]->setChecked(true);
    if (validating())
        return;
    requeryOrFocus(txtFamiliaInicial);
}

// Keeps GroupingIndex and the unit-of-measure option in step with the grouping, then queries again
// or moves to the first family box.
void frmGemQXEstEst::groupingClicked(int index)
{
    // Taken before replay, so that whether to query again depends on the state at the time of the
    // click and not on what replay does to it.
    const bool wasValidating = validating();
    replay([&] {
        // An option that was clicked but is not the checked one gives -1, and the block below then
        // falls back to the first grouping.
        GroupingIndex = CheckedIndex(optResumo) == index ? index : -1;
        if (GroupingIndex < 0 || GroupingIndex > 4) {
            optResumo[0]->setChecked(true);
            GroupingIndex = 0;
        }
        if (GroupingIndex == int(RankingGrouping::Item)) {
            optQuantidade[3]->setEnabled(true);
        } else {
            // The choice moves to the first measure before the option is disabled, or a disabled
            // option would stay checked and still be returned by measure(). Going from item with
            // unit of measure to family therefore ends on weight.
            if (optQuantidade[3]->isChecked())
                optQuantidade[0]->setChecked(true);
            optQuantidade[3]->setEnabled(false);
        }
    });
    if (wasValidating)
        return;
    requeryOrFocus(txtFamiliaInicial);
}

void frmGemQXEstEst::measureClicked()
{
    if (CheckedIndex(optQuantidade) < 0)
        optQuantidade[0]->setChecked(true);
    if (validating())
        return;
    requeryOrFocus(cmdConsultar);
}

// The label is set before the validating check, so hints and later queries get the right movement
// even when no new query follows. An index other than 1 gives the first caption.
void frmGemQXEstEst::movementClicked(int index)
{
    if (CheckedIndex(optMovimento) < 0) {
        optMovimento[0]->setChecked(true);
        index = 0;
    }
    MovementLabel = QString::fromUtf8(kMovementCaptions[index == 1 ? 1 : 0]);
    if (validating())
        return;
    requeryOrFocus(cmdConsultar);
}

// ---- The query ------------------------------------------------------------------

void frmGemQXEstEst::selectDefaultsWhereNone()
{
    // setChecked does not emit clicked, so the click handlers do not run here; GroupingIndex and
    // MovementLabel have to be set by hand beside their options.
    if (CheckedIndex(optOpcaoEmp) < 0)
        optOpcaoEmp[0]->setChecked(true);
    if (CheckedIndex(optResumo) < 0) {
        optResumo[0]->setChecked(true);
        GroupingIndex = 0;
    }
    if (CheckedIndex(optQuantidade) < 0)
        optQuantidade[0]->setChecked(true);
    if (CheckedIndex(optMovimento) < 0) {
        optMovimento[0]->setChecked(true);
        MovementLabel = QString::fromUtf8(kMovementCaptions[0]);
    }
}

// Fills in missing options, normalises the four boxes and then compares each pair. The family pair
// is checked first, and if it is refused the procedência pair is not looked at, so the user gets
// one message at a time.
bool frmGemQXEstEst::checkBeforeQuery()
{
    selectDefaultsWhereNone();
    const QString familyFrom = NormaliseRangeBox(txtFamiliaInicial, kFamilyWidth);
    const QString familyTo = NormaliseRangeBox(txtFamiliaFinal, kFamilyWidth);
    const QString originFrom = NormaliseRangeBox(txtProcedenciaInicial, kOriginWidth);
    const QString originTo = NormaliseRangeBox(txtProcedenciaFinal, kOriginWidth);
    // The family's refusal focuses the screen before its box; the procedência's, its box alone.
    return RangeBoxesInOrder(this, {{familyFrom, familyTo, kFamilyRangeRefused, txtFamiliaFinal}}) &&
           RangeBoxesInOrder(this, {{originFrom, originTo, kItemOriginRangeRefused, txtProcedenciaFinal}},
                             RangeFocus::BoxOnly);
}

// Runs the whole query. The navigation buttons, the command buttons and the cursor are taken away
// at the start, and each way out has to account for them: the refused range, noInformation, the
// error branch and the normal end.
void frmGemQXEstEst::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!checkBeforeQuery()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdGeraArq, cmdGrafPos})
        b->setEnabled(false);
    QApplication::setOverrideCursor(*BusyCursor());
    // Lets the disabled buttons and the wait cursor show before the database calls hold up the
    // event loop.
    QCoreApplication::processEvents();
    for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
        g->setEnabled(false);
        g->setVisible(false);
    }

    try {
        // Counts the statements of one query: the totals, the groups, and those LoadDescriptions
        // adds through the pointer groupNames passes.
        statements_ = 0;
        RankingQuery q;
        q.company = CompanyCode;
        q.unit = unit_;
        q.shipping = optMovimento[1]->isChecked();
        const RankingPeriodOption option = periodOption();
        // The period is reckoned from the server's date, not the workstation's clock, so screens
        // on different machines agree on the current month.
        q.period = RankingPeriodFor(option, GetServerNow().date());
        PeriodFirstMonth = q.period.firstMonth;
        PeriodLastMonth = q.period.lastMonth;
        MonthCount = q.period.months;
        q.familyFrom = SettledText(txtFamiliaInicial, kFamilyWidth);
        q.familyTo = SettledText(txtFamiliaFinal, kFamilyWidth);
        q.originFrom = SettledText(txtProcedenciaInicial, kOriginWidth);
        q.originTo = SettledText(txtProcedenciaFinal, kOriginWidth);
        q.grouping = RankingGrouping(GroupingIndex);
        q.measure = measure();

        ++statements_;
        const RankingTotals totals = ReadRankingTotals(SessionDatabase(), RankingTotalsSql(q, DbDialect));
        // Without totals the grouped query is not run. shown_ is left untouched, and noInformation
        // does the tidying up that the lines after the try block would have done.
        if (totals.empty()) {
            noInformation();
            return;
        }
        const bool detailed = chkDetalhe->isChecked();
        // Has to be set before fillResult and showResult: fillTotals, rank and the width code read
        // the layout and the query from shown_, not from parameters.
        shown_ = {q, option, detailed, MovementLabel};
        fillResult(q, totals, detailed);
        showResult();
    } catch (const AppError& e) {
        QApplication::restoreOverrideCursor();
        EndAfterError(e);
        // NoCurrentRecord goes on to the normal end of the query; for other errors the method
        // stops here.
        if (e.number() != ErrNo::NoCurrentRecord)
            return;
        // The cursor was already restored above. It is set again so that the restore after the
        // block has one to take off.
        QApplication::setOverrideCursor(*BusyCursor());
    }
    cmdConsultar->setEnabled(true);
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    EnableNavButtons(this, QStringLiteral("N"));
}

// The way out for a period without movement. The grids stay hidden and print, export and graph
// stay disabled, as consultar left them; only the query button and the navigation come back.
void frmGemQXEstEst::noInformation()
{
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
    // Restored before the message box, which would otherwise wait for the user under the busy
    // cursor.
    QApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
    MsgBox(kNoInformation, Mb::Exclamation);
    setFocus();
    optOpcaoEmp[0]->setFocus();
}

// Picks the kind of code to look up and the error text from the grouping, then loads the names of
// all codes together instead of one by one. The map it returns goes from code to name.
QHash<QString, QString> frmGemQXEstEst::groupNames(const RankingQuery& q, const QStringList& codes)
{
    CodeKind kind = CodeKind::MaterialFamily;
    QString context;
    switch (q.grouping) {
    case RankingGrouping::Family: context = QStringLiteral("Erro obtendo commodity code: "); break;
    case RankingGrouping::Item:
        kind = CodeKind::Item;
        context = QStringLiteral("Erro obtendo código de item: ");
        break;
    case RankingGrouping::Application:
        kind = CodeKind::Application;
        context = QStringLiteral("Erro obtendo aplicação: ");
        break;
    case RankingGrouping::Document:
        // Documents of the two movements belong to different code kinds, so the same code may have
        // another name depending on q.shipping.
        kind = q.shipping ? CodeKind::ShippingDocument : CodeKind::ProductionDocument;
        context = QStringLiteral("Erro obtendo documento: ");
        break;
    case RankingGrouping::Location:
        kind = CodeKind::Location;
        context = QStringLiteral("Erro obtendo Empresa/Unidade/Localização: ");
        break;
    }
    try {
        return LoadDescriptions(SessionDatabase(), kind, codes, q.company, q.unit, &statements_);
    } catch (const AppError& e) {
        // As a single lookup does: the error box, then the codes without names.
        if (e.number() != ErrNo::NoCurrentRecord)
            ShowError(e, context);
        // An empty map does not stop the query: names.value() then gives an empty name for each
        // code and the rows are still filled.
        return {};
    }
}

// Builds the title row, reads the groups, looks up their names and adds one row per group, then
// fills the totals grid. The grid is left with at least one row under the titles, which showResult
// counts on when it selects row 1.
void frmGemQXEstEst::fillResult(const RankingQuery& q, const RankingTotals& totals, bool detailed)
{
    const int count = RankingCol::Count(detailed);
    const int shownCols = RankingCol::Shown(detailed);
    FlexGrid* grid = grdconsulta;
    grid->setRows(1);
    grid->setCols(count);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    ClearFormGridColWidths(1, this, count);
    const QStringList titles = RankingTitles(q.grouping, detailed);
    for (int c = 0; c < count; ++c) {
        // Columns from shownCols on hold values that are not displayed, such as the sort keys
        // gridClicked uses; they get a title but no fitted width.
        if (c < shownCols)
            FitFormGridCell(1, this, 0, c, c == 0 ? 1 : c == 1 ? 4 : 6, titles[c]);
        grid->setTextMatrix(0, c, titles[c]);
    }

    std::vector<RankingGroup> groups;
    ++statements_;
    // The groups are collected in full before the names are read, because groupNames needs the
    // complete list of codes.
    ReadRankingGroups(KeptOwnConnection(own_), RankingGroupedSql(q, DbDialect),
                      [&groups](const RankingGroup& g) { groups.push_back(g); });
    QStringList codes;
    codes.reserve(qsizetype(groups.size()));
    for (const RankingGroup& g : groups)
        codes << g.code;
    const QHash<QString, QString> names = groupNames(q, codes);

    // Counts the rows that really went in. If the grid fills up early, shown is smaller than
    // groups.size() and the record total covers just the rows on display.
    size_t shown = 0;
    bool full = false;
    {
        GridData& data = grid->editData();
        // One row more than there are groups, for the title row.
        data.reserve(int(groups.size()) + 1, qint64(groups.size()) * 120);
        GridFitter fitter(1, this);
        full = ReadUntilGridFull([&] {
            for (const RankingGroup& g : groups) {
                // The label and the name lookup both use the code without its trailing blanks, so
                // the keys of the map have to be in that form.
                const QString code = WithoutTrailingBlanks(g.code);
                const QStringList cells =
                    RankingCells(g, RankingLabel(code, names.value(code)), totals, q.period.months, detailed);
                const int r = data.addRow(cells);
                ++shown;
                for (int c = 0; c < shownCols; ++c)
                    fitter.fit(r, c, c == 0 ? 1 : c == 1 ? 4 : 7, cells[c]);
            }
        });
        // Has to follow the last fit(), as the widths gathered over the rows are settled here.
        fitter.finish();
    }
    if (full)
        TellGridFull();
    // Row 0 is the title, so one group gives rows() == 2 and no group gives 1. In the latter case
    // a single text row is added, the totals get no figures, and print, export and graph stay
    // disabled.
    const bool any = grid->rows() > 1;
    if (!any) {
        grid->addRow({kNoMovement});
        FitFormGridCell(1, this, 1, 0, 1, kNoMovement);
    }
    fillTotals(totals, RankingRecordsShown(groups, shown), any);
    if (any) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
        cmdGrafPos->setEnabled(true);
    }
}

// Titles go in row 0 and figures in row 1; without withRow there is only the title row. Layout,
// grouping and months come from shown_, which must already describe this query.
void frmGemQXEstEst::fillTotals(const RankingTotals& totals, const Decimal& records, bool withRow)
{
    const bool detailed = shown_.detailed;
    FlexGrid* t = grdconsultaT;
    const QStringList titles = RankingTotalsTitles(shown_.query.grouping, detailed);
    t->setRows(1);
    t->setCols(int(titles.size()));
    t->setFixedRows(0);
    t->setFixedCols(0);
    ClearFormGridColWidths(2, this, int(titles.size()));
    // The widths start from those of the result grid, so this has to follow the fitting of its
    // columns; the fits below work on the totals' own texts.
    CopyTotalsWidths(grdconsulta, t, RankingTotalsWidthColumns(detailed));
    for (int c = 0; c < titles.size(); ++c) {
        FitFormGridCell(2, this, 0, c, 7, titles[c]);
        t->setTextMatrix(0, c, titles[c]);
    }
    if (!withRow)
        return;
    const QStringList cells = RankingTotalsCells(totals, records, shown_.query.period.months, detailed);
    t->addRow(cells);
    for (int c = 0; c < cells.size(); ++c)
        FitFormGridCell(2, this, 1, c, 7, cells[c]);
}

// Orders the rows by share, largest first. It is used after each query and again before a graph,
// so both start from the same ranking.
void frmGemQXEstEst::rank()
{
    grdconsulta->sort(RankingCol::Share(shown_.detailed), FlexGrid::SortNumericDescending);
    grdconsulta->setCol(0);
}

// Settles the widths of both grids together, ranks the rows and only then makes the grids visible,
// so the user does not see them being rearranged.
void frmGemQXEstEst::showResult()
{
    FitFirstColumn(grdconsulta, RankingCol::Shown(shown_.detailed));
    // The first totals column stands under both the label and the unit: widths of 300 and 50 above
    // give 350 below.
    grdconsultaT->setColWidth(0, grdconsulta->colWidth(0) + grdconsulta->colWidth(1));
    // A total or title wider than its column widens the column above it too: the
    // totals stay under their columns, the first under the first two.
    QList<QList<int>> under;
    // A negative entry stands for that joint first column and becomes the pair 0 and 1; other
    // entries name the one grid column above them.
    for (const int c : RankingTotalsWidthColumns(shown_.detailed))
        under << (c < 0 ? QList<int>{0, 1} : QList<int>{c});
    LineUpTotalsGrid(grdconsulta, grdconsultaT, under);
    rank();
    grdconsulta->setEnabled(true);
    grdconsulta->setVisible(true);
    grdconsulta->setFixedRows(1);
    grdconsulta->setFixedCols(0);
    grdconsulta->setRow(1);
    grdconsulta->setCol(0);
    grdconsultaT->setEnabled(true);
    grdconsultaT->setVisible(true);
    grdconsultaT->setFixedRows(1);
    grdconsultaT->setFixedCols(1);
    grdconsulta->setFocus();
}

// ---- Title clicks, "&Limpar", export, graph -----------------------------------------

void frmGemQXEstEst::gridClicked(int row, int col)
{
    // Only clicks on the title row sort; clicks on data rows end here.
    if (row != 0 || col < 0)
        return;
    const bool detailed = shown_.detailed;
    // Label and unit sort by their shown text. The other columns sort by a companion column
    // KeyOffset further right, as their shown text is formatted for reading.
    if (col <= 1)
        sort_.sort(grdconsulta, col, TitleSort::Generic);
    else if (col < RankingCol::Shown(detailed))
        sort_.sort(grdconsulta, col + RankingCol::KeyOffset(detailed), TitleSort::Number);
}

// Puts options and boxes back to their starting values and hides the result. No query is run;
// afterwards only the query button of the four is enabled.
void frmGemQXEstEst::limpar()
{
    for (QPushButton* b : {cmdConsultar, cmdImprimir, cmdGeraArq, cmdGrafPos})
        b->setEnabled(false);
    for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
        g->setEnabled(false);
        g->setVisible(false);
    }
    PeriodFirstMonth.clear();
    PeriodLastMonth.clear();
    replay([&] {
        optOpcaoEmp[0]->setChecked(true);
        optResumo[0]->setChecked(true);
        GroupingIndex = 0;
        optQuantidade[0]->setChecked(true);
        optMovimento[0]->setChecked(true);
        MovementLabel = QString::fromUtf8(kMovementCaptions[0]);
        // Setting the first grouping in code does not run groupingClicked, so the unit-of-measure
        // option has to be closed here.
        optQuantidade[3]->setEnabled(false);
        chkDetalhe->setChecked(false);
    });
    txtFamiliaInicial->clear();
    // The upper bounds go back to their last possible value and the lower ones to blank, which
    // leaves both ranges fully open.
    txtFamiliaFinal->setText(kFamilyLast);
    txtProcedenciaInicial->clear();
    txtProcedenciaFinal->setText(kOriginLast);
    cmdConsultar->setEnabled(true);
    optOpcaoEmp[0]->setFocus();
}

void frmGemQXEstEst::geraArq() { OpenGridExport(this, 2, kMenuItem); }

void frmGemQXEstEst::grafico()
{
    // Goes by the layout in the grid, not the check box, which may have been changed since the
    // query.
    if (shown_.detailed) {
        MsgBox(QStringLiteral("Opção detalhada não possui grafico"), Mb::OkOnly);
        return;
    }
    // The title row is taken off first: one group gives 2 - 1 = 1 and is refused, two groups give
    // 2 and are drawn.
    if (grdconsulta->rows() - 1 < 2) {
        MsgBox(kGraphTooFewRows, Mb::OkOnly);
        return;
    }
    // The graph takes the first ten rows as they stand: the ranking again, whatever
    // title the user sorted by.
    rank();
    const int grouping = int(shown_.query.grouping);
    OpenRankingGraph(this, QStringLiteral("ABC Movimentação para ") + shown_.movementLabel + QString::fromUtf8(kGraphGroupings[grouping]),
                     kMenuItem);
}

// ---- The report -------------------------------------------------------------------

int frmGemQXEstEst::printRow(ReportPage& page, const GridData& data, int row) const
{
    // imprimir asks for one row more than the grid has. With 5 groups data.rows() is 6, so rows 1
    // to 5 are groups and row 6 prints the totals.
    if (row >= data.rows())
        return printTotals(page);
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    const QString label = WithoutTrailingBlanks(cell(0));
    // The summary puts a group on one line followed by a blank one. The value returned is the
    // number of lines ended, here and in the detailed form, and agrees with recordLines in
    // imprimir.
    if (!shown_.detailed) {
        page.printAt(1, PadRight(label, 92));
        page.printAt(94, cell(1));
        page.printAt(99, RightAlign(cell(2), 11));
        page.printAt(111, RightAlign(cell(3), 15));
        page.printAt(128, RightAlign(cell(4), 15));
        page.printAt(144, RightAlign(cell(5), 12));
        page.endLine();
        page.endLine();
        return 2;
    }
    // The detailed form has ten columns, too many to share a line with the label, so the label
    // gets its own line and the figures go below it.
    page.printAt(1, label);
    page.endLine();
    page.printAt(24, cell(1));
    page.printAt(32, RightAlign(cell(2), 15));
    page.printAt(49, RightAlign(cell(3), 15));
    page.printAt(65, RightAlign(cell(4), 12));
    page.printAt(82, RightAlign(cell(5), 15));
    page.printAt(99, RightAlign(cell(6), 15));
    page.printAt(114, RightAlign(cell(7), 12));
    page.printAt(128, RightAlign(cell(8), 11));
    page.printAt(141, RightAlign(cell(9), 15));
    page.endLine();
    return 2;
}

// Totals cells are one place to the left of the grid's, because label and unit share the first:
// cell 1 here is printed where printRow puts cell 2. The shares are left out.
int frmGemQXEstEst::printTotals(ReportPage& page) const
{
    const GridData& t = grdconsultaT->data();
    // With the title row alone there are no figures, so nothing is printed and no lines are
    // counted.
    if (t.rows() < 2)
        return 0;
    const auto cell = [&t](int col) { return t.textMatrix(1, col); };
    if (!shown_.detailed) {
        page.printAt(1, QStringLiteral("TOTAL GERAL"));
        page.printAt(99, RightAlign(cell(1), 11));
        page.printAt(111, RightAlign(cell(2), 15));
        page.printAt(128, RightAlign(cell(3), 15));
        page.endLine();
        return 1;
    }
    // A blank line sets the totals apart, since detailed records end without one; it is counted in
    // the 2 returned.
    page.endLine();
    page.printAt(1, QStringLiteral("TOTAL GERAL"));
    page.printAt(32, RightAlign(cell(1), 15));
    page.printAt(49, RightAlign(cell(2), 15));
    page.printAt(82, RightAlign(cell(4), 15));
    page.printAt(99, RightAlign(cell(5), 15));
    page.printAt(128, RightAlign(cell(7), 11));
    page.printAt(141, RightAlign(cell(8), 15));
    page.endLine();
    return 2;
}

// Prints the rows in the order the grid has now, including a sort by title click, with headings
// built from shown_.
void frmGemQXEstEst::imprimir()
{
    const RankingQuery& q = shown_.query;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("ABC MOVIMENTAÇÃO PARA ") + shown_.movementLabel.toUpper() + QStringLiteral(" POR ") +
                   QString::fromUtf8(kReportGroupings[int(q.grouping)]) + QString::fromUtf8(kReportMeasures[int(q.measure)]) +
                   (shown_.detailed ? QStringLiteral(" - DETALHADO POR ENTRADAS E SAÍDAS") : QString());
    // The filters of the query that filled the grid, not the boxes as they may have been
    // edited since.
    const QString period = shown_.period == RankingPeriodOption::CurrentMonth
                               ? QStringLiteral("NO MÊS ATUAL (") + MonthMaskText(q.period.firstMonth) + u')'
                               : QStringLiteral("DE: ") + MonthMaskText(q.period.firstMonth) + QStringLiteral(" ATÉ ") +
                                     MonthMaskText(q.period.lastMonth);
    layout.filterLines = {{{1, period},
                           {39, QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + q.familyFrom + QStringLiteral(" ATÉ ") +
                                    q.familyTo},
                           {98, QStringLiteral("PROCEDÊNCIA DE: ") + q.originFrom + QStringLiteral(" ATÉ ") +
                                    q.originTo}}};
    // The first title names the grouping, so it is taken from the grid; the rest are fixed texts.
    // The detailed form puts it on a line of its own, as printRow does with the label.
    const QString first = grdconsulta->textMatrix(0, 0).toUpper();
    if (shown_.detailed)
        layout.columnTitles = {first, kDetailedTitles};
    else
        layout.columnTitles = {PadRight(first, 93) + kSummaryTitles};
    layout.headerLines = shown_.detailed ? 9 : 8;
    layout.recordLines = 2;

    // The graph ranks the grid again, which would change the order of the rows while the report
    // reads them.
    cmdGrafPos->setEnabled(false);
    const GridData& data = grdconsulta->data();
    // The totals follow the rows as one more record.
    PrintReport(this, layout, data.rows() + 1, [this, &data](ReportPage& page, int row) {
        return printRow(page, data, row);
    });
    // The graph is available under the same condition as printing, so it takes its state from that
    // button.
    cmdGrafPos->setEnabled(cmdImprimir->isEnabled());
}
