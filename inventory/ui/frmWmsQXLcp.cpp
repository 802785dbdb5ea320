/*
 * Shows how much weight, volume or area the stock took up over seven monthly columns, summed by
 * location, family, item or a location paired with one of the others, with a second grid for the
 * grand totals. consultar checks the ranges, and fill reads the rows, writes them through writeRow
 * and builds the totals; finishGrids then shows both grids. rowKinds_ runs parallel to the rows of
 * the main grid, and shownSummary_ and shownMeasure_ remember what the result was built with.
 * Sorting and printing rely on these, so they have to be kept in step with the grid.
 */
#include "inventory/ui/frmWmsQXLcp.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPage.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
const QString kMenuItem = QStringLiteral("mnuWmsQXLcp");
const QString kNoData = QStringLiteral("Não existe informação para os parâmetros informados.");

// The texts of one kind of summary. The source text is UTF-8 and has to go through
// QString::fromUtf8 because of its accents.
struct Summary {
    const char* keyTitle;
    const char* key2Title;
    const char* reportSuffix;
    const char* hintSuffix;
};
// Indexed directly by summaryIndex_ and shownSummary_, so the entries have to stay in the order of
// the optResumo buttons. An empty second title belongs to a summary with a single key.
const Summary kSummaries[] = {
    {"Localização", "", " - RESUMO POR : LOCALIZAÇÃO", " resumida por Localização."},
    {"Família", "", " - RESUMO POR : FAMÍLIA", " resumida por Família."},
    {"Código do Item", "", " - RESUMO POR : CÓDIGO DE ITEM", " resumida por Código de Item."},
    {"Localização", "Família", " - RESUMO POR : LOCALIZAÇÃO/FAMÍLIA",
     " resumida por Localização/Família."},
    {"Localização", "Código do Item", " - RESUMO POR : LOCALIZAÇÃO/CÓDIGO DE ITEM",
     " resumida por Localização/Código de Item."},
};
struct Measure {
    const char* totalsTitle;
    const char* reportTitle;
    const char* grandTotal;
    const char* hint;
};
// Indexed by measureIndex() and shownMeasure_, in the order of the optQuantidade buttons. A new
// measure needs its entry at the same position as its button.
const Measure kMeasures[] = {
    {"Total (kg)", "OCUPAÇÃO EM PESO (kg) NOS ULTIMOS 6 MESES", "TOTAL GERAL (kg)",
     "Ocupação em peso (kg) nos ultimos 6 meses"},
    {"Total (m3)", "OCUPAÇÃO EM VOLUME (m3) NOS ULTIMOS 6 MESES", "TOTAL GERAL (m3)",
     "Ocupação em volume (m3) nos ultimos 6 meses"},
    {"Total (m2)", "OCUPAÇÃO EM ÁREA (m2) NOS ULTIMOS 6 MESES", "TOTAL GERAL (m2)",
     "Ocupação em área (m2) nos ultimos 6 meses"},
};

// The quantities, from Month up to the column before Description, stand on the right; keys and
// description stand on the left.
int CellAlignment(int col)
{
    return col >= OccupancyCol::Month && col < OccupancyCol::Description ? FlexGrid::AlignRightCenter
                                                                          : FlexGrid::AlignLeftCenter;
}

}  // namespace

frmWmsQXLcp::frmWmsQXLcp() : Screen(QStringLiteral("frmWmsQXLcp"))
{
    BusyPointer busy;
    setEscapeCloses(false);
    setUpLayout();

    // The location boxes refuse the focus while a query or a print runs.
    txtLocalInicial->installEventFilter(this);
    txtLocalFinal->installEventFilter(this);

    for (int i = 0; i < OccupancySummary::Count; ++i)
        connect(optResumo[i], &QRadioButton::clicked, this, [this, i] {
            // The index has to be set before optionClicked, which may start a query at once, and
            // that query reads the index through filters().
            summaryIndex_ = i;
            optionClicked();
        });
    for (int i = 0; i < OccupancyMeasure::Count; ++i)
        connect(optQuantidade[i], &QRadioButton::clicked, this, [this] { optionClicked(); });
    // setChecked does not emit clicked, so choosing the defaults starts no query. It does not
    // write summaryIndex_ either, which has to begin with the same choice.
    optResumo[OccupancySummary::Item]->setChecked(true);
    optQuantidade[OccupancyMeasure::Weight]->setChecked(true);
    for (QRadioButton* option : std::initializer_list<QRadioButton*>{optResumo[0], optResumo[1], optResumo[2],
                                                                      optResumo[3], optResumo[4], optQuantidade[0],
                                                                      optQuantidade[1], optQuantidade[2]}) {
        // The event filter gives the button its hint on focus, and Enter acts as a click, so the
        // keyboard runs the same handlers as the mouse.
        option->installEventFilter(this);
        OnEnter(option, [option] { option->click(); });
    }

    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. Selecione o campo para "
                                            "ordenação para os resumos simples. F2-Copia seleção"));
    grdconsultaT->setEnabled(false);
    grdconsultaT->setVisible(false);

    const QList<QWidget*> order{txtLocalInicial,       txtLocalFinal,       txtGLocalInicial, txtGLocalFinal,
                                txtFamiliaInicial,     txtFamiliaFinal,     txtProcedenciaInicial,
                                txtProcedenciaFinal};
    // Links each box to the next one; the last has no successor and is wired separately below.
    // `next` is copied into the handler because the list ends with the constructor.
    for (int i = 0; i + 1 < order.size(); ++i)
        OnEnter(order[i], [next = order[i + 1]] { next->setFocus(); });
    // A disabled button cannot take the focus, so while the query button is off Enter leaves the
    // focus where it is.
    OnEnter(txtProcedenciaFinal, [this] {
        if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
    });

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::clicked, this, &frmWmsQXLcp::gridClicked);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) {
        return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta, grdconsultaT},
                                              .chooseOther = [this](QWidget* box) { return chooseCode(box); }});
    });
    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Ocupação nos ultimos 6 meses por Localização/Família"),
                      CaptionCompany::First15OfName);
    // Read once; the choosers, the query and the location names all work with this copy.
    unit_ = GetSystemUnit();
}

// The width limits the typed length and also sizes the box, measured with that many capital W so
// that wide letters fit. The name comes as UTF-16, so it can carry accents.
QLineEdit* frmWmsQXLcp::codeBox(const char16_t* name, int width, const QString& start, const QString& hint)
{
    auto* box = new QLineEdit(start, this);
    box->setObjectName(QString::fromUtf16(name));
    box->setMaxLength(width);
    FitWidthTo(box, QString(width, u'W'));
    OnFocusHint(box, hint);
    return box;
}

bool frmWmsQXLcp::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // A disabled query button is the sign that work is under way. The focus moves to the
        // screen itself, and returning true keeps the event from reaching the box.
        if ((watched == txtLocalInicial || watched == txtLocalFinal) && !cmdConsultar->isEnabled()) {
            setFocus();
            return true;
        }
        if (auto* option = qobject_cast<QRadioButton*>(watched))
            lblComentario->setText(optionHint(option));
    } else if (e->type() == QEvent::FocusOut && qobject_cast<QRadioButton*>(watched)) {
        lblComentario->clear();
    }
    return Screen::eventFilter(watched, e);
}

// Reads the measure from the buttons each time, so no stored index can differ from what is
// checked. With no button checked it falls back to weight, which keeps the result usable as an
// index into kMeasures.
int frmWmsQXLcp::measureIndex() const
{
    for (int i = 0; i < OccupancyMeasure::Count; ++i)
        if (optQuantidade[i]->isChecked())
            return i;
    return OccupancyMeasure::Weight;
}

// The first part names the checked measure, whichever button has the focus; a summary button adds
// its own ending. With weight checked and the focus on family the hint is "Ocupação em peso (kg)
// nos ultimos 6 meses resumida por Família."
QString frmWmsQXLcp::optionHint(QWidget* option) const
{
    QString hint = QString::fromUtf8(kMeasures[measureIndex()].hint);
    for (int i = 0; i < OccupancySummary::Count; ++i)
        if (option == optResumo[i])
            hint += QString::fromUtf8(kSummaries[i].hintSuffix);
    return hint;
}

// Both ends of a range open the same chooser. False tells the caller that the control has no
// chooser on this screen.
bool frmWmsQXLcp::chooseCode(QWidget* control)
{
    if (control == txtLocalInicial || control == txtLocalFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Localização"), LocationChooserSql(CompanyCode, unit_));
    else if (control == txtGLocalInicial || control == txtGLocalFinal)
        OpenCodeChooser(QStringLiteral("Selecione um Grupo de Localização"), LocationGroupChooserSql(CompanyCode, unit_));
    else if (control == txtFamiliaInicial || control == txtFamiliaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), MaterialFamilyChooserSql());
    else if (control == txtProcedenciaInicial || control == txtProcedenciaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StockProcedenciaChooserSql());
    else
        return false;
    return true;
}

void frmWmsQXLcp::optionClicked()
{
    if (validating())
        return;
    // An enabled print button stands for a result that can be printed: the changed option then
    // queries again at once. Without one, the focus just moves to the query button.
    if (cmdImprimir->isEnabled())
        consultar();
    else if (cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
}

// Cleans the boxes themselves first and then compares the codes as filters() gives them, so the
// check sees the same values as the query. A refused location names its first box, the other three
// ranges their last.
bool frmWmsQXLcp::validateInput()
{
    for (QLineEdit* box : {txtLocalInicial, txtLocalFinal, txtGLocalInicial, txtGLocalFinal, txtFamiliaInicial,
                           txtFamiliaFinal, txtProcedenciaInicial, txtProcedenciaFinal})
        BlankQuotesIn(box);
    const OccupancyFilters f = filters();
    return RangeBoxesInOrder(
        this, {{f.location.from, f.location.to,
                QStringLiteral("Localização inicial deve ser menor ou igual a final."), txtLocalInicial},
               {f.group.from, f.group.to,
                QStringLiteral("O Código do Grupo de Localização inicial deverá ser menor ou igual a final. "
                               "Verifique e corrija"),
                txtGLocalFinal},
               {f.family.from, f.family.to, kFamilyRangeRefused, txtFamiliaFinal},
               {f.origin.from, f.origin.to, kItemOriginRangeRefused, txtProcedenciaFinal}});
}

// Builds the filters afresh from the boxes on each call, with each code settled to the width of
// its kind. The summary comes from summaryIndex_, the measure from the checked button.
OccupancyFilters frmWmsQXLcp::filters() const
{
    OccupancyFilters f;
    f.location = {SettledText(txtLocalInicial, kLocationWidth), SettledText(txtLocalFinal, kLocationWidth)};
    f.group = {SettledText(txtGLocalInicial, kGroupWidth), SettledText(txtGLocalFinal, kGroupWidth)};
    f.family = {SettledText(txtFamiliaInicial, kFamilyWidth), SettledText(txtFamiliaFinal, kFamilyWidth)};
    f.origin = {SettledText(txtProcedenciaInicial, kOriginWidth), SettledText(txtProcedenciaFinal, kOriginWidth)};
    f.summary = summaryIndex_;
    f.measure = measureIndex();
    return f;
}

void frmWmsQXLcp::writeRow(GridFitter& fitter, const OccupancyRow& row)
{
    GridData& data = grdconsulta->editData();
    const int n = data.addRow();
    // Stored before the early return so that separators get an entry too. The title row has none,
    // so the kind of grid row n is at rowKinds_[n - 1]; fill and printRow count on that.
    rowKinds_.push_back(row.kind);
    if (row.kind == OccupancyRow::Kind::Separator)
        return;
    const bool subtotal = row.kind == OccupancyRow::Kind::Subtotal;
    // Subtotal rows are bold and get room for a wider text: ten blanks after the
    // location, "999" after each quantity.
    const auto put = [&](int c, QStringView text, QStringView room = {}) {
        data.setTextMatrix(n, c, text);
        if (subtotal)
            data.setCellFontBoldAt(n, c, true);
        // The extra room is only measured; the cell already holds the bare text.
        if (room.isEmpty())
            fitter.fit(n, c, CellAlignment(c), text);
        else
            fitter.fit(n, c, CellAlignment(c), QString(text.toString() + room.toString()));
    };
    put(OccupancyCol::Key, row.key, subtotal ? QStringView(u"          ") : QStringView());
    if (!subtotal && IsGroupedSummary(summaryIndex_))
        put(OccupancyCol::Key2, row.key2);
    // The seven quantities, shown and as sort keys, go into one buffer kept from row to row.
    numbers_.resize(0);
    // Two ends per quantity: the shown text, then its key. With shown texts of 8 characters and
    // keys of 6 the ends run 8, 14, 22, 28, so the second quantity is shown from 14 to 22 and its
    // key lies from 22 to 28. A subtotal has no key, so its two ends are equal.
    qsizetype ends[14];
    for (int i = 0; i < 7; ++i) {
        AppendOccupancyQuantity(numbers_, row.sums[size_t(i)]);
        ends[2 * i] = numbers_.size();
        if (!subtotal)
            AppendOccupancyQuantityKey(numbers_, row.sums[size_t(i)]);
        ends[2 * i + 1] = numbers_.size();
    }
    // A second loop, because appending can move the buffer; views are taken only once all the
    // texts are in it.
    for (int i = 0; i < 7; ++i) {
        const qsizetype from = i == 0 ? 0 : ends[2 * i - 1];
        put(OccupancyCol::Month + i, QStringView(numbers_).mid(from, ends[2 * i] - from),
            subtotal ? QStringView(u"999") : QStringView());
        // The key goes KeyOffset columns to the right of its quantity. gridClicked sorts by it,
        // and fill adds it up again when the grid is full.
        if (!subtotal)
            data.setTextMatrix(n, OccupancyCol::Month + i + OccupancyCol::KeyOffset,
                               QStringView(numbers_).mid(ends[2 * i], ends[2 * i + 1] - ends[2 * i]));
    }
    put(OccupancyCol::Description, row.description);
}

// Drops the old rows and, with them, their entries in rowKinds_; clearing one without the other
// would give the new rows the wrong kinds.
void frmWmsQXLcp::prepareGrid(const QDate& today)
{
    FlexGrid* grid = grdconsulta;
    grid->setRows(1);
    grid->setFixedCols(0);
    grid->setCols(OccupancyCol::Count);
    grid->setRow(0);
    grid->setCol(0);
    ClearFormGridColWidths(1, this, OccupancyCol::Count);
    rowKinds_.clear();
    const QStringList months = OccupancyMonthTitles(today);
    QStringList titles(OccupancyCol::Shown);
    titles[OccupancyCol::Key] = QString::fromUtf8(kSummaries[summaryIndex_].keyTitle);
    titles[OccupancyCol::Key2] = QString::fromUtf8(kSummaries[summaryIndex_].key2Title);
    // Needs seven titles from OccupancyMonthTitles, one for each quantity that writeRow puts in
    // the row.
    for (int i = 0; i < 7; ++i)
        titles[OccupancyCol::Month + i] = months[i];
    for (int c = 0; c < OccupancyCol::Shown; ++c) {
        // The description title is written but not measured, so it does not widen its column.
        if (c != OccupancyCol::Description)
            FitFormGridCell(1, this, 0, c, FlexGrid::AlignLeftCenter, titles[c]);
        grid->setTextMatrix(0, c, titles[c]);
    }
}

// Returns false when no row arrived, and in that case neither the totals nor the shown summary and
// measure are touched. `today` is used for the month titles.
bool frmWmsQXLcp::fill(const QDate& today)
{
    FlexGrid* grid = grdconsulta;
    const OccupancyFilters f = filters();
    // The names of the range's locations in one read; one the read did not give (no
    // row, a NULL, a failed read) comes from the single lookup, as before.
    QHash<QString, QString> locationNames;
    try {
        locationNames = ReadOccupancyLocationNames(SessionDatabase(), CompanyCode, unit_, f);
    } catch (const AppError&) {
        locationNames.clear();
    }
    OccupancyNames names;
    names.location = [this, &locationNames](const QString& location) {
        // The lookup drops trailing blanks, so the keys of the hash need that same form; the
        // single lookup gets the code as it was read.
        const auto known = locationNames.constFind(WithoutTrailingBlanks(location));
        return known != locationNames.cend() ? *known : GetLocationDescription(CompanyCode, unit_, location);
    };
    names.family = [](const QString& family) { return GetMaterialFamilyName(family, QStringLiteral("N")); };
    OccupancySums totals;
    totals.fill(Decimal(0));
    bool rows = false;
    bool prepared = false;
    DbConnection& own = KeptOwnConnection(own_);
    // Any error but a full grid goes on to the query's own handler.
    const QueryFill fill = FillQueryRows(
        [&] {
            GridFitter fitter(1, this);
            rows = ReadOccupancy(
                own, CompanyCode, unit_, f, names,
                [&](const OccupancyRow& row) {
                    // The grids change only when there is something to show: a search that
                    // finds nothing leaves the last result as it was.
                    if (!prepared) {
                        prepared = true;
                        prepareGrid(today);
                    }
                    writeRow(fitter, row);
                },
                totals);
        },
        {.whenFull =
             [this] {
                 cmdImprimir->setEnabled(true);
                 cmdGeraArq->setEnabled(true);
             },
         .otherErrors = QueryFillError::PassOn,
         .noCurrentRecordIsError = true});
    if (fill == QueryFill::GridFull) {
        // The rows loaded so far stay, printable; a location cut short has no subtotal
        // row, and the totals are those of the rows kept.
        totals.fill(Decimal(0));
        for (int r = 1; r < grid->rows(); ++r) {
            // Only detail rows count. With details of 10 and 5 and their subtotal of 15, adding
            // every row would give 30 instead of 15. The size test skips a grid row that has no
            // entry in rowKinds_.
            if (size_t(r - 1) >= rowKinds_.size() || rowKinds_[size_t(r - 1)] != OccupancyRow::Kind::Detail)
                continue;
            std::array<QString, 7> keys;
            // The amounts are read back from the hidden key cells, not from the formatted ones.
            for (int i = 0; i < 7; ++i)
                keys[size_t(i)] = grid->textMatrix(r, OccupancyCol::Month + i + OccupancyCol::KeyOffset);
            AddOccupancyKeys(totals, keys);
        }
    }
    if (!prepared)
        return false;
    if (grid->rows() == 1) {
        grid->addRow({kNoMovement});
        FitFormGridCell(1, this, 1, 0, FlexGrid::AlignLeftCenter, kNoMovement);
        // The row with the message gets a kind too, so that rowKinds_ stays as long as the list of
        // rows.
        rowKinds_.push_back(OccupancyRow::Kind::Separator);
    }
    buildTotals(totals);
    // Recorded only once a new result is in the grid. Printing and sorting go by these two,
    // because the options can change while the old result is still there.
    shownSummary_ = f.summary;
    shownMeasure_ = f.measure;
    // When a full grid breaks the read off, `rows` keeps its false; the buttons were already
    // enabled by the whenFull handler.
    if (rows) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    return true;
}

// Copies column widths and month titles from the main grid, so it has to run after the rows are in
// and fitted. The grid gets two rows, titles and totals.
void frmWmsQXLcp::buildTotals(const OccupancySums& totals)
{
    FlexGrid* t = grdconsultaT;
    t->setRows(1);
    t->setFixedCols(0);
    // The two key columns and the seven quantities; the description has no counterpart here.
    t->setCols(9);
    ClearFormGridColWidths(2, this, 9);
    for (int c = 0; c < 9; ++c) {
        t->setColWidth(c, grdconsulta->colWidth(c));
        if (c >= 1)
            t->setCellAlignmentAt(0, c, FlexGrid::AlignRightCenter);
    }
    t->setTextMatrix(0, 0, QString::fromUtf8(kMeasures[measureIndex()].totalsTitle));
    for (int c = OccupancyCol::Month; c < OccupancyCol::Description; ++c)
        t->setTextMatrix(0, c, grdconsulta->textMatrix(0, c));
    t->addRow();
    for (int i = 0; i < 7; ++i) {
        const QString text = OccupancyQuantity(totals[size_t(i)]);
        FitFormGridCell(2, this, 1, OccupancyCol::Month + i, FlexGrid::AlignRightCenter, text);
        t->setTextMatrix(1, OccupancyCol::Month + i, text);
    }
    // A grand total wider than its column widens the column above it too, so that the
    // totals stay under their months.
    LineUpTotalsGrid(grdconsulta, t);
}

void frmWmsQXLcp::finishGrids()
{
    // In a grouped summary the details stand with the subtotal of their location, and a sort would
    // tear them apart. rowKinds_ goes by row position as well, so moved rows would no longer match
    // their kinds.
    sortAllowed_ = !IsGroupedSummary(shownSummary_);
    for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
        // gridClicked takes a click on a title for a sort only when exactly one row is fixed.
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setRow(1);
        g->setCol(0);
        g->setEnabled(true);
        g->setVisible(true);
    }
    grdconsulta->setFocus();
}

// Runs one query from the check to the result. The buttons are switched off in two steps, so a
// refused range has only the navigation buttons to switch on again.
void frmWmsQXLcp::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    DisableQueryButtons(this, QStringLiteral("N"));
    bool found = false;
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        // Both grids stay hidden during the fill; finishGrids is what shows them again, and it
        // runs only after a result was found.
        for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
            g->setEnabled(false);
            g->setVisible(false);
        }
        try {
            const QDate today = GetServerNow().date();
            // The main statement itself says whether any row counts: a statement of its
            // own asking first would join and group the same rows once more.
            found = fill(today);
            if (found)
                finishGrids();
        } catch (const AppError& e) {
            // A missing record counts as nothing found and leads to the message below. Any other
            // error goes to EndAfterError and leaves at once, without reaching the lines that
            // enable the buttons.
            if (e.number() != ErrNo::NoCurrentRecord) {
                EndAfterError(e);
                return;
            }
        }
    }
    // Has to come before the focus goes to txtLocalInicial, since eventFilter turns the focus away
    // from the location boxes while this button is disabled.
    cmdConsultar->setEnabled(true);
    EnableNavButtons(this, QStringLiteral("N"));
    if (!found) {
        MsgBox(kNoData, Mb::Exclamation);
        txtLocalInicial->setFocus();
        return;
    }
    QCoreApplication::processEvents();
}

// Text columns are sorted by what they show, quantities by their hidden keys. All columns share
// one sortToggle_. The second key is not offered, as it is empty in the summaries that can be
// sorted.
void frmWmsQXLcp::gridClicked(int row, int col)
{
    if (row != 0 || !sortAllowed_ || grdconsulta->fixedRows() != 1)
        return;
    if (col == OccupancyCol::Key || col == OccupancyCol::Description)
        SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
    else if (col >= OccupancyCol::Month && col < OccupancyCol::Description)
        SortListGrid(grdconsulta, col + OccupancyCol::KeyOffset, TitleSort::Number, sortToggle_);
}

// Returns the number of lines used, which has to match the endLine calls of each branch. The row
// just past the data stands for the grand totals. newLocation_ carries over from call to call, so
// the rows have to come in order.
int frmWmsQXLcp::printRow(ReportPage& page, const GridData& data, int row)
{
    const bool grouped = IsGroupedSummary(shownSummary_);
    const auto sums = [&](int r, const GridData& source) {
        // Seven fields of 18 characters from column 30: the first ends at 47, and the last runs
        // from 138 to 155. The heading built in imprimir uses the same widths.
        for (int i = 0; i < 7; ++i)
            page.printAt(30 + 18 * i, RightAlign(source.textMatrix(r, OccupancyCol::Month + i).trimmed(), 18));
    };
    if (row == data.rows()) {
        // After the rows: the grand totals.
        page.endLine();
        Printer().setFontBold(true);
        page.printAt(1, QString::fromUtf8(kMeasures[shownMeasure_].grandTotal));
        sums(1, grdconsultaT->data());
        page.endLine();
        Printer().setFontBold(false);
        return 2;
    }
    const auto blank = [&](int c) { return data.text(row, c).trimmed().isEmpty(); };
    // Separator rows have nothing in these cells and take no line; the spacing after a location is
    // printed with its subtotal.
    if (blank(OccupancyCol::Key) && blank(OccupancyCol::Key2) && blank(OccupancyCol::Month))
        return 0;
    const bool subtotal = size_t(row - 1) < rowKinds_.size() &&
                          rowKinds_[size_t(row - 1)] == OccupancyRow::Kind::Subtotal;
    int lines = 0;
    if (subtotal) {
        Printer().setFontBold(true);
        page.printAt(1, QStringLiteral("TOTAL EM ") + data.textMatrix(row, OccupancyCol::Key));
        sums(row, data);
        page.endLine();
        Printer().setFontBold(false);
        page.endLine();
        page.endLine();
        // A subtotal closes its location, so the next detail row prints a heading first.
        newLocation_ = true;
        return 3;
    }
    // The heading costs one line more, so the first record of a location takes three lines and the
    // following ones two.
    if (grouped && newLocation_) {
        const QString location = data.textMatrix(row, OccupancyCol::Key);
        Printer().setFontBold(true);
        page.printAt(1, location + u' ' + GetLocationDescription(CompanyCode, unit_, location));
        page.endLine();
        Printer().setFontBold(false);
        newLocation_ = false;
        lines = 1;
    }
    // In a grouped summary the location already stands in the heading, so the line begins with the
    // second key.
    page.printAt(1, data.textMatrix(row, grouped ? OccupancyCol::Key2 : OccupancyCol::Key));
    sums(row, data);
    page.endLine();
    page.printAt(11, data.textMatrix(row, OccupancyCol::Description));
    page.endLine();
    return lines + 2;
}

void frmWmsQXLcp::imprimir()
{
    const bool grouped = IsGroupedSummary(shownSummary_);
    const auto range = [](const QString& label, const CodeRange& codes) {
        return label + codes.from + QStringLiteral(" ATÉ ") + codes.to;
    };
    const OccupancyFilters f = filters();
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QString::fromUtf8(kMeasures[shownMeasure_].reportTitle) +
                   QString::fromUtf8(kSummaries[shownSummary_].reportSuffix);
    layout.filterLines = {
        {{1, range(QStringLiteral("LOCALIZAÇÃO          DE: "), f.location)},
         {54, range(QStringLiteral("GRUPO DE LOCALIZAÇÃO DE: "), f.group)}},
        {{1, range(QStringLiteral("FAMÍLIA DE MATERIAIS DE: "), f.family)},
         {54, range(QStringLiteral("PROCEDÊNCIA          DE: "), f.origin)}},
    };
    QString key = grdconsulta->textMatrix(0, OccupancyCol::Key).trimmed();
    if (grouped)
        key += u'/' + grdconsulta->textMatrix(0, OccupancyCol::Key2).trimmed();
    // The key takes 29 characters, which starts the first month title at column 30, above the
    // quantities that printRow writes there.
    QString titles = PadRight(key, 29);
    for (int c = OccupancyCol::Month; c < OccupancyCol::Description; ++c)
        titles += RightAlign(grdconsulta->textMatrix(0, c).trimmed(), 18);
    layout.columnTitles = {titles.toUpper()};
    layout.headerLines = 10;
    layout.recordLines = grouped ? 3 : 2;
    const GridData& data = grdconsulta->data();
    const int last = data.rows();
    // Refers to the local layout, which therefore has to live until the print is over. The totals
    // row needs two lines; the other rows reserve the most a record can take, three when grouped
    // because of the location heading or the subtotal's blank lines.
    layout.recordLinesOf = [last, &layout](int row) { return row == last ? 2 : layout.recordLines; };
    // Reset before each print, since the previous one may have ended in the middle of a location
    // and the first row needs its heading.
    newLocation_ = true;
    // One row more than the grid has; printRow turns that last index into the grand totals.
    PrintReport(this, layout, data.rows() + 1, [this, &data](ReportPage& page, int row) {
        return printRow(page, data, row);
    });
}

void frmWmsQXLcp::geraArq() { OpenGridExport(this, 2, kMenuItem); }

// Hides the result and turns sorting off before the filters go back to their full ranges: an empty
// start and the last code of each kind.
void frmWmsQXLcp::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
        g->setEnabled(false);
        g->setVisible(false);
    }
    sortAllowed_ = false;
    txtLocalInicial->clear();
    txtLocalFinal->setText(kLocationLast);
    txtGLocalInicial->clear();
    txtGLocalFinal->setText(kGroupLast);
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(kFamilyLast);
    txtProcedenciaInicial->clear();
    txtProcedenciaFinal->setText(kOriginLast);
    replay([&] {
        optResumo[OccupancySummary::Item]->click();
        optQuantidade[OccupancyMeasure::Weight]->click();
    });
    summaryIndex_ = OccupancySummary::Item;
    // Enabled before the focus moves, for the same reason as in consultar: eventFilter would
    // otherwise send the focus away from the location box.
    cmdConsultar->setEnabled(true);
    txtLocalInicial->setFocus();
}
