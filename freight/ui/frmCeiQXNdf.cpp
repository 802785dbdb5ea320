/*
 * Queries freight expenses by the ranges typed, shows them in a grid in detail or summed, and lets
 * the result be printed, exported or followed to an observation or an attachment. A query runs
 * from consultar through ValidateInput, which settles the boxes and mode_, to FillGrid, which lays
 * out the titles and takes the rows from FillNdfRows. FillGrid also records shownMode_, titleRows_
 * and lastTotals_. The report and the double click go by shownMode_, because the user may have
 * picked another option since the fill. Both tell the kind of a row by which of its cells are
 * blank, so a change to the columns filled affects them too.
 */
#include "freight/ui/frmCeiQXNdf.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightDocuments.h"
#include "freight/FreightExpenseQueries.h"
#include "freight/FreightReportFilters.h"
#include "freight/ui/FreightExpenseQueryParts.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {
const QString kMenuItem = QStringLiteral("mnuCeiQXNdf");
const QString kTitle = QStringLiteral("Despesas de Frete de NRM por CT-e - ");
// Fifty Zs stand as the opening upper bound of the expense type range, so that it takes in the
// names that sort before them. The constructor and limpar both put it in the box.
const QString kLastType = QString(50, u'Z');
const QString kInvalidDateFormat = QStringLiteral("Data inválida, formato incorreto");
const QString kDetailedGridHint = QStringLiteral(
    "Consultando Despesas de Frete conforme parâmetros solicitados. Selecione a NRM para consultar a observação do "
    "CT-e. Selecione o CT-e para consultar o anexo (xml). F2-Copia seleção");
const QString kSummaryGridHint =
    QStringLiteral("Consultando Despesas de Frete conforme parâmetros solicitados. F2-Copia seleção");

// Pairs a widget's object name with its hint. The constructor finds the widget by that name, so
// the two spellings must agree.
struct FieldHint {
    const char* name;
    const char* hint;
};

// The mode indexes the table unchecked, so it must be 0 to 6, and the suffixes must stand in the
// order of the option buttons. Mode 0 gives "DESPESAS DE FRETE - DETALHADO".
QString ModeTitle(int mode)
{
    static const char* const kSuffixes[] = {
        " - DETALHADO",
        " - AGRUPADO POR NRM",
        " - AGRUPADO POR TRANSPORTADORA",
        " - AGRUPADO POR NATUREZA DE OPERAÇÃO",
        " - AGRUPADO POR DATA DE EMISSÃO DA NRM (MÊS/ANO)",
        " - AGRUPADO POR DATA DE EMISSÃO DA CT-e (MÊS/ANO)",
        " - AGRUPADO POR GRUPO DE TRANSPORTADORAS",
    };
    return QStringLiteral("DESPESAS DE FRETE") + QString::fromUtf8(kSuffixes[mode]);
}

// The numbers are print columns and have to agree with those in printRow. "VALOR FRETE" starts at
// 145 and is 11 characters long, so it ends at 155, where the amounts printed from 142 in a width
// of 14 also end.
QStringList ColumnTitles(int mode)
{
    const ReportField count{130, QStringLiteral("N° DE CT-e")};
    const ReportField freight{145, QStringLiteral("VALOR FRETE")};
    const ReportField place{1, QStringLiteral("EM UNIDADE")};
    QStringList titles;
    switch (mode) {
    case NdfMode::Detailed:
        titles << FreightReportLine({place, {13, QStringLiteral("NRM")}, {24, QStringLiteral("EMISSÃO")},
                             {35, QStringLiteral("FORNECEDOR")}})
               << FreightReportLine({{13, QStringLiteral("CT-e")}, {22, QStringLiteral("EMISSÃO CT-e")},
                             {35, QStringLiteral("TRANSPORTADORA")}, {91, QStringLiteral("NAT. OPERAÇÃO")}, freight});
        break;
    case NdfMode::Note:
        titles << FreightReportLine({place, {13, QStringLiteral("NRM")}, {24, QStringLiteral("EMISSÃO")},
                             {35, QStringLiteral("FORNECEDOR")}, count, freight});
        break;
    case NdfMode::Carrier:
    case NdfMode::CarrierGroup:
        // The two carrier groupings fill the same columns; only the caption over the code differs.
        titles << FreightReportLine({place, {13, mode == NdfMode::Carrier ? QStringLiteral("CNPJ") : QStringLiteral("GRUPO CNPJ")},
                             {33, QStringLiteral("TRANSPORTADORA")}, count, freight});
        break;
    case NdfMode::Nature:
        titles << FreightReportLine({place, {13, QStringLiteral("NATUREZA DE OPERAÇÃO")}, count, freight});
        break;
    case NdfMode::NoteMonth:
        titles << FreightReportLine({place, {13, QStringLiteral("EMISSÃO NRM")}, count, freight});
        break;
    case NdfMode::CteMonth:
        titles << FreightReportLine({place, {13, QStringLiteral("EMISSÃO CT-e")}, count, freight});
        break;
    }
    // Expense rows can follow in any mode, so their caption line closes the titles of each: three
    // lines in the detailed list, two in the summaries.
    titles << FreightReportLine({{91, QStringLiteral("DESPESA")}, {151, QStringLiteral("VALOR")}});
    return titles;
}

// A cell holding only spaces counts as blank. The row kinds in printRow and gridDoubleClicked are
// told apart by this test.
bool Blank(const GridData& data, int row, int col) { return data.text(row, col).trimmed().isEmpty(); }
}  // namespace

// A new field needs a case here. One without a case gets NdfCol::All, which is one past the last
// column of the grid.
int NdfColumn(NdfField field)
{
    switch (field) {
    case NdfField::Company: return NdfCol::Company;
    case NdfField::Unit: return NdfCol::Unit;
    case NdfField::Key: return NdfCol::Key;
    case NdfField::Date: return NdfCol::Date;
    case NdfField::PartnerType: return NdfCol::PartnerType;
    case NdfField::Partner: return NdfCol::Partner;
    case NdfField::Name: return NdfCol::Name;
    case NdfField::Count: return NdfCol::Count;
    case NdfField::Value: return NdfCol::Value;
    case NdfField::CteKey: return NdfCol::CteKey;
    case NdfField::Manual: return NdfCol::Manual;
    }
    return NdfCol::All;
}

// Has to match the rows writeTitles fills: note, CT-e and expense in the detailed list, group and
// expense in a summary. FillGrid sizes the grid by it before the titles are written.
int NdfTitleRows(int mode) { return mode == NdfMode::Detailed ? 3 : 2; }

frmCeiQXNdf::frmCeiQXNdf() : Screen(QStringLiteral("frmCeiQXNdf"))
{
    BusyPointer busy;
    // Comes before the rest because everything below uses the widgets it makes.
    setUpLayout();
    setEscapeCloses(false);

    // The ranges open whole.
    FreightPlacesOf(this).reset();
    txtTipoDespesaFinal->setText(kLastType);
    // setText leaves the cursor at the end; moving it back shows the start of the long text.
    txtTipoDespesaFinal->setCursorPosition(0);

    ChainFreightSummaryOptions(this,
                               {optResumo[0], optResumo[1], optResumo[2], optResumo[3], optResumo[4], optResumo[5],
                                optResumo[6]},
                               {QStringLiteral("Despesas de Frete detalhadas por NRM/CT-e."),
                                QStringLiteral("Despesas de Frete resumidas por NRM."),
                                QStringLiteral("Despesas de Frete resumidas por Transportadora."),
                                QStringLiteral("Despesas de Frete resumidas por Natureza da Operação."),
                                QStringLiteral("Despesas de Frete resumidas Data de Emissão da NRM."),
                                QStringLiteral("Despesas de Frete resumidas Data de Emissão do CT-e."),
                                QStringLiteral("Despesas de Frete resumidas por Transportadora.")},
                               [this](int index) { optionClicked(index); });
    // Matches the initial value of mode_, the detailed list.
    optResumo[0]->setChecked(true);

    grdconsulta->installEventFilter(this);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmCeiQXNdf::gridDoubleClicked);

    // Hints: the boxes that step aside during a query show theirs in eventFilter.
    const FieldHint hints[] = {
        {"txtNFFInicial", "Informe o Nº da NRM Inicial. F2 - Consulta NRM com informação de frete"},
        {"txtNFFFinal", "Informe o Nº da NRM Final. F2 - Consulta NRM com informação de frete"},
        {"txtInicial", "Informe a data de Emissão da NRM inicial. F2 - Consulta Calendário."},
        {"txtFinal", "Informe a data de Emissão da NRM final. F2 - Consulta Calendário."},
        {"txtEmissaoInicial", "Informe a data de Emissão do CT-e inicial. F2 - Consulta Calendário."},
        {"txtEmissaoFinal", "Informe a data de Emissão do CT-e final. F2 - Consulta Calendário."},
    };
    // The lookup goes by object name, so the names must already have been set by setUpLayout.
    for (const FieldHint& h : hints)
        OnFocusHint(findChild<QWidget*>(QString::fromUtf8(h.name)), QString::fromUtf8(h.hint));
    SetFreightCodeBoxHints(this,
                           FreightCodeBoxHints({FreightPlacesOf(this), txtTipoDespesaInicial, txtTipoDespesaFinal}));
    // eventFilter expands the year when one of these boxes loses the focus.
    for (MaskEdBox* box : {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal})
        box->installEventFilter(this);

    // Enter: the range boxes move on; the date boxes check first.
    for (QLineEdit* box : {txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal, txtNFFInicial,
                           txtNFFFinal, txtTipoDespesaInicial, txtTipoDespesaFinal})
        OnEnter(box, [this, box] { moveOn(box); });
    // No separate move is needed here: checkDate goes on to the next box itself once the date
    // passes, and stays when it is refused.
    for (MaskEdBox* box : {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal})
        OnEnter(box, [this, box] { checkDate(box); });

    StartFreightQueryCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    // The server's time is read once, as the screen is made, so the caption tells when it was
    // opened.
    setWindowTitle(kTitle + UserId.trimmed() + QStringLiteral(" (") + CompanyName + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

frmCeiQXNdf::~frmCeiQXNdf() = default;

// Nothing is held back here: after its own work the filter leaves the answer to
// Screen::eventFilter, so the widgets still get their events.
bool frmCeiQXNdf::eventFilter(QObject* watched, QEvent* e)
{
    // While a query or a report runs the code ranges stay as they are.
    FreightCodeBoxFocus(this, cmdConsultar, watched, e);
    if (watched == grdconsulta) {
        // The hint follows the mode of the rows on show and not the option picked, because a
        // double click opens something only in a detailed result.
        if (e->type() == QEvent::FocusIn)
            lblComentario->setText(shownMode_ == NdfMode::Detailed ? kDetailedGridHint : kSummaryGridHint);
        else if (e->type() == QEvent::FocusOut)
            lblComentario->clear();
    } else if (auto* date = qobject_cast<MaskEdBox*>(watched);
               date && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e)) {
        // Only fills out the year. Whether the date exists, and whether the range is in order, is
        // left to checkDate.
        date->setText(ExpandYearDdmmyy(date->clipText()));
    }
    return Screen::eventFilter(watched, e);
}

// Puts together the keys that open a chooser: those of the code ranges come from
// FreightRangeChoices, and F2 on the four date boxes is added here. The grid is handed over as
// well, for the copying of a selection.
bool frmCeiQXNdf::previewKey(QWidget* control, QKeyEvent* k)
{
    QList<ChooserKey> choices =
        FreightRangeChoices({FreightPlacesOf(this), txtTipoDespesaInicial, txtTipoDespesaFinal});
    // The cast to MaskEdBox holds because this entry lists date boxes only; a box of another type
    // needs an entry of its own. The focus is put back on the box after the calendar.
    choices.append({Qt::Key_F2, {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal}, [](QWidget* box) {
                        OpenCalendar(static_cast<MaskEdBox*>(box));
                        box->setFocus();
                    }});
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices = choices});
}

// The order runs through company, unit, note, note date, CT-e date and expense type, each from its
// initial to its final box. A new range box has to be added here and also given its Enter handler
// in the constructor.
QWidget* frmCeiQXNdf::nextInEnterOrder(QWidget* field) const
{
    const QList<QWidget*> order = {txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal,
                                   txtNFFInicial,     txtNFFFinal,     txtInicial,        txtFinal,
                                   txtEmissaoInicial, txtEmissaoFinal, txtTipoDespesaInicial, txtTipoDespesaFinal};
    return NextFreightBox(order, field, cmdConsultar, txtEmpresaInicial);
}

// checkDate ends here even when it runs as part of a larger check, such as ValidateInput or the
// check of the other end of a range. The validating() test keeps the focus from wandering then.
void frmCeiQXNdf::moveOn(QWidget* field)
{
    if (!validating())
        nextInEnterOrder(field)->setFocus();
}

// Gives a reference to the member, so checkDate can write through it. Any box that is not one of
// the first three gets the flag of txtEmissaoFinal, so pass only the four date boxes.
bool& frmCeiQXNdf::failedFlag(MaskEdBox* box)
{
    if (box == txtInicial)
        return initialFailed_;
    if (box == txtFinal)
        return finalFailed_;
    if (box == txtEmissaoInicial)
        return emissionInitialFailed_;
    return emissionFinalFailed_;
}

// A blank box passes, which leaves that end of the range open. A date that passes is written back
// as eight digits, the form that the comparison below and filters() read.
bool frmCeiQXNdf::checkDate(MaskEdBox* box)
{
    bool& failed = failedFlag(box);
    failed = false;
    const QString typed = box->clipText().trimmed();
    if (!typed.isEmpty()) {
        const QString expanded = ExpandYearDdmmyy(typed);
        // More than eight characters gives a null date, which is refused below. Shorter text is
        // padded on the left: 1022024 becomes 01022024, read as 1 February 2024.
        const QDate date = expanded.size() > 8 ? QDate()
                                               : ParseDate(PadLeftZeros(expanded, 8), QStringLiteral("DDMMYYYY"));
        if (!date.isValid()) {
            failed = true;
            return RefuseField(this, box, kInvalidDateFormat);
        }
        box->setText(FormatDate(date, QStringLiteral("DDMMYYYY")));
        // Only a final box has a partner, so the order of a range is judged when its final date is
        // checked. For an initial box this stays null and the comparison is skipped.
        MaskEdBox* initial = box == txtFinal ? txtInicial : box == txtEmissaoFinal ? txtEmissaoInicial : nullptr;
        if (initial && !initial->clipText().trimmed().isEmpty()) {
            // The initial date is checked first because its text may still be as typed; passing
            // leaves it in the eight digits that the ParseDate below expects. If it fails, its own
            // refusal stands and the final date is not compared.
            const bool initialPassed = replay([&] { return checkDate(initial); });
            if (!initialPassed)
                return false;
            // Equal dates pass: from 10032024 to 10032024 is a range of one day, while a final
            // date of 09032024 would be refused.
            if (date < ParseDate(initial->clipText(), QStringLiteral("DDMMYYYY"))) {
                failed = true;
                return RefuseField(this, box, QStringLiteral("Data Final deve ser maior ou igual a data inicial"));
            }
        }
    }
    moveOn(box);
    return true;
}

// Stops at the first refusal, so the user meets one message at a time. When it returns true, the
// boxes are in the form filters() reads and mode_ agrees with the option buttons.
bool frmCeiQXNdf::ValidateInput()
{
    // The codes go to the query padded to their widths, the boxes keeping what was
    // typed; the notes are filled with zeros in their boxes.
    for (QLineEdit* box : {txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal,
                           txtTipoDespesaInicial, txtTipoDespesaFinal})
        BlankQuotesIn(box);
    for (QLineEdit* box : {txtNFFInicial, txtNFFFinal})
        box->setText(DocumentNote(box->text()));

    if (!FreightPlacesOf(this).inOrder(this))
        return false;

    // The dates are checked again because the query can be started without Enter having been
    // pressed in the boxes, and only Enter runs checkDate on its own.
    if (!ReplayFreightDateChecks(this, {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal},
                                 [this](MaskEdBox* box) { return checkDate(box); }))
        return false;

    // The two ends are compared as ExpenseTypeName gives them, the same form filters() sends, so
    // the check and the query see the same values.
    if (!RangeBoxesInOrder(
            this, {{ExpenseTypeName(txtTipoDespesaInicial->text()), ExpenseTypeName(txtTipoDespesaFinal->text()),
                    kExpenseTypeRangeRefused,
                    txtTipoDespesaInicial}}))
        return false;

    // The position of the checked button is the mode number. With none checked, the detailed list
    // is chosen and its button set to match.
    bool chosen = false;
    for (int i = 0; i < 7; ++i)
        if (optResumo[i]->isChecked()) {
            chosen = true;
            mode_ = i;
        }
    if (!chosen) {
        optResumo[0]->setChecked(true);
        mode_ = NdfMode::Detailed;
    }
    return true;
}

// An index out of range, or a button that is not checked, falls back to the detailed list. Only
// mode_ changes here; shownMode_ follows at the next fill, so the rows still on show keep their
// meaning until then.
void frmCeiQXNdf::optionClicked(int index)
{
    if (index >= 0 && index < 7 && optResumo[index]->isChecked()) {
        mode_ = index;
    } else {
        optResumo[0]->setChecked(true);
        mode_ = NdfMode::Detailed;
    }
    RequeryFreightOrFocus(this);
}

// Reads the boxes as they stand, so it has to follow ValidateInput, which brings dates and notes
// into their final form. An empty date text means that end was left blank.
NdfFilters frmCeiQXNdf::filters() const
{
    NdfFilters f;
    FreightPlacesOf(this).copyTo(f);
    f.noteIssueFrom = txtInicial->clipText().trimmed();
    f.noteIssueTo = txtFinal->clipText().trimmed();
    f.cteFrom = txtEmissaoInicial->clipText().trimmed();
    f.cteTo = txtEmissaoFinal->clipText().trimmed();
    f.typeFrom = ExpenseTypeName(txtTipoDespesaInicial->text());
    f.typeTo = ExpenseTypeName(txtTipoDespesaFinal->text());
    f.user = UserId;
    return f;
}

// The navigation buttons are off for the whole run and come back on the last line, also when the
// input was refused. cmdImprimir and cmdGeraArq are switched on by FillGrid, and only if rows
// came.
void frmCeiQXNdf::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (ValidateInput()) {
        DisableQueryButtons(this, QStringLiteral("N"));
        {
            // The inner block ends the busy pointer as soon as the fill is over, before the focus
            // moves.
            BusyPointer busy;
            // Lets the disabled buttons be painted before the fill, which may keep the program
            // busy for a while.
            QCoreApplication::processEvents();
            FillGrid();
        }
        if (!isVisible())
            return;  // the fill ended the program
        // Enabled before setFocus, as Qt gives no focus to a disabled widget.
        cmdConsultar->setEnabled(true);
        QCoreApplication::processEvents();
        cmdConsultar->setFocus();
    }
    EnableNavButtons(this, QStringLiteral("N"));
}

// The rows used here must stay below titleRows_: up to row 2 in the detailed list, up to row 1 in
// a summary. Columns 4 and 5, the partner's type and code, have no caption; the one in column 6
// names the partner.
void frmCeiQXNdf::writeTitles()
{
    struct Title {
        int row, col, alignment;
        QString text;
    };
    QList<Title> titles = {{0, 0, GridData::AlignLeftCenter, QStringLiteral("Emp")},
                           {0, 1, GridData::AlignLeftCenter, QStringLiteral("Unidade")}};
    switch (mode_) {
    case NdfMode::Detailed:
        titles << Title{0, 2, GridData::AlignLeftCenter, QStringLiteral("Nº NRM")}
               << Title{0, 3, GridData::AlignCenterCenter, QStringLiteral("Emissão")}
               << Title{0, 6, GridData::AlignLeftCenter, QStringLiteral("Fornecedor")}
               << Title{1, 2, GridData::AlignLeftCenter, QStringLiteral("Nº Cte")}
               << Title{1, 3, GridData::AlignCenterCenter, QStringLiteral("Emissão")}
               << Title{1, 6, GridData::AlignLeftCenter, QStringLiteral("Transportadora")}
               << Title{1, 7, GridData::AlignLeftCenter, QStringLiteral("Nat. Operação")}
               << Title{1, 8, GridData::AlignRightTop, QStringLiteral("Valor Frete")}
               << Title{2, 7, GridData::AlignLeftCenter, QStringLiteral("Despesa")}
               << Title{2, 8, GridData::AlignRightTop, QStringLiteral("Valor Despesa")};
        break;
    case NdfMode::Note:
        titles << Title{0, 2, GridData::AlignLeftCenter, QStringLiteral("Nº NRM")}
               << Title{0, 3, GridData::AlignCenterCenter, QStringLiteral("Emissão")}
               << Title{0, 6, GridData::AlignLeftCenter, QStringLiteral("Fornecedor")};
        break;
    case NdfMode::Carrier:
    case NdfMode::CarrierGroup:
        titles << Title{0, 2, GridData::AlignLeftCenter, QStringLiteral("CNPJ")}
               << Title{0, 6, GridData::AlignLeftCenter, QStringLiteral("Transportadora")};
        break;
    case NdfMode::Nature:
        titles << Title{0, 6, GridData::AlignLeftCenter, QStringLiteral("Nat. Operação")};
        break;
    case NdfMode::NoteMonth:
        titles << Title{0, 2, GridData::AlignCenterCenter, QStringLiteral("Emissão NRM")};
        break;
    case NdfMode::CteMonth:
        titles << Title{0, 2, GridData::AlignCenterCenter, QStringLiteral("Emissão CT-e")};
        break;
    }
    // Columns 7 and 8 serve two kinds of row in a summary: count and total on the group's row,
    // expense type and amount on the rows below it.
    if (mode_ != NdfMode::Detailed)
        titles << Title{0, 7, GridData::AlignRightTop, QStringLiteral("N° de CT-e")}
               << Title{0, 8, GridData::AlignRightTop, QStringLiteral("Total Frete")}
               << Title{1, 7, GridData::AlignLeftCenter, QStringLiteral("Despesa")}
               << Title{1, 8, GridData::AlignRightTop, QStringLiteral("Valor Despesa")};
    for (const Title& t : titles) {
        FitFormGridCell(1, this, t.row, t.col, t.alignment, t.text);
        grdconsulta->setTextMatrix(t.row, t.col, t.text);
    }
}

// Empties the totals and the grid, writes the titles, takes in the rows and then shows the grid.
// The result goes straight into the grid's data row by row, so rows taken before an interruption
// are still there afterwards.
void frmCeiQXNdf::FillGrid()
{
    FreightTotalsOf(this).clear();
    lastTotals_ = NdfTotals();
    // Set before the rows come, so the hint, the report and the double click go by the mode of
    // this fill even if the option changes later.
    shownMode_ = mode_;

    FlexGrid* grid = grdconsulta;
    // Hidden and disabled while it is rebuilt, so it neither repaints for each row nor takes
    // clicks on half a result.
    grid->setVisible(false);
    grid->setEnabled(false);
    grid->setRows(1);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->clear();
    grid->setCols(NdfCol::All);
    grid->setRow(0);
    grid->setCol(0);
    // Has to come before writeTitles, which measures the captions for the new widths.
    ClearFormGridColWidths(1, this, NdfCol::All);
    titleRows_ = NdfTitleRows(mode_);
    grid->setRows(titleRows_);
    writeTitles();

    bool rowsCame = false;
    bool ended = false;
    {
        // Held by a pointer so that it can be ended early, when the grid is full or an error is
        // about to be shown. Otherwise it ends with this block, before the grid is finished and
        // shown.
        auto fitter = std::make_unique<GridFitter>(1, this);
        GridData& data = grid->editData();
        NdfSink sink;
        sink.addRow = [&data] { return data.addRow(); };
        // Uses the fitter without a test, so no shown cell may be written once whenFull or
        // beforeError has reset it. The text measured for the width may differ from the text
        // stored.
        sink.cell = [&data, &fitter](int row, NdfField field, int alignment, QStringView text, QStringView fitText) {
            const int col = NdfColumn(field);
            data.setTextMatrix(row, col, text);
            // Columns 9 and 10, the CT-e key and the manual flag, are stored for the double click
            // but hidden, so they need no width.
            if (col < NdfCol::Shown)
                fitter->fit(row, col, alignment, fitText);
        };
        const auto fill = [&] {
            FillNdfRows(SessionDatabase(), mode_, filters(), DbDialect, DbDecimalSeparator, sink, lastTotals_);
            rowsCame = lastTotals_.anyRow;
        };
        // Sets rowsCame itself, since a fill cut short may not reach the line in fill that does
        // so. The rows already taken can then still be printed and exported.
        const auto whenFull = [&] {
            rowsCame = true;
            fitter.reset();
        };
        ended = FillQueryRows(fill, {.whenFull = whenFull, .beforeError = [&fitter] { fitter.reset(); }}) ==
                QueryFill::Ended;
    }
    // The program was ended during the fill, so the widgets are left alone; consultar then finds
    // the screen no longer visible and returns too.
    if (ended)
        return;
    // With no result in the detailed list the grid has its 3 title rows only; the added row makes
    // 4, so the test below lets it be shown.
    if (!rowsCame && grid->rows() == titleRows_)
        grid->addRow();  // one row of empty cells
    if (rowsCame) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    // A full grid that took no row stays hidden.
    if (grid->rows() > titleRows_)
        FinishFreightQueryGrid(grid, {.titleRows = titleRows_,
                                      .usedColumns = NdfCol::Shown,
                                      .stretched = NdfCol::Name,
                                      .selectFirstRow = true,
                                      .mayNarrow = false});
    FreightTotalsOf(this).show(lastTotals_.ctes, lastTotals_.freight, lastTotals_.expenses);
    QCoreApplication::processEvents();
}

// Acts on detailed results only. A note row, with cells 1, 2 and 6 filled, opens the observation;
// a CT-e row, with cell 1 blank and cells 3, 6, 7 and 8 filled, opens the attachment. An expense
// row has no date in cell 3 and does nothing.
void frmCeiQXNdf::gridDoubleClicked(int row, int)
{
    if (grdconsulta->mouseRow() == 0 || shownMode_ != NdfMode::Detailed)
        return;
    // The grid's current row replaces the one passed in; title rows and rows past the end are then
    // turned away.
    row = grdconsulta->row();
    if (row < titleRows_ || row >= grdconsulta->rows())
        return;
    const GridData& data = grdconsulta->data();
    try {
        if (!Blank(data, row, 1) && !Blank(data, row, 2) && !Blank(data, row, 6)) {
            OpenTextViewer(QStringLiteral("Consulte a Observação do CT-e da NRM"),
                           NdfObservationSql(data.textMatrix(row, 0), data.textMatrix(row, 1), data.textMatrix(row, 2)));
            return;
        }
        if (!Blank(data, row, 1) || Blank(data, row, 3) || Blank(data, row, 6) || Blank(data, row, 7) ||
            Blank(data, row, 8))
            return;
        // A CT-e row does not carry its company, unit and note, so they are taken from the nearest
        // row above with a unit. With a note in row 3, its CT-e in rows 4 and 7 and expenses in 5
        // and 6, a click on row 7 passes 6, 5 and 4 and stops at 3.
        int noteRow = row - 1;
        while (noteRow >= titleRows_ && Blank(data, noteRow, 1))
            --noteRow;
        if (noteRow < titleRows_)
            return;
        const QString path =
            ReadNdfAttachment(SessionDatabase(), data.textMatrix(noteRow, 0), data.textMatrix(noteRow, 1),
                              data.textMatrix(noteRow, 2), data.textMatrix(row, NdfCol::CteKey),
                              data.textMatrix(row, NdfCol::Manual));
        if (path.isEmpty())
            return;
        // A file refused or not opened gets the error box alone.
        Notice notice = OpenFreightAttachment(path);
        notice.boxes.removeIf([](const BoxMessage& b) { return b.text == kAttachmentInInvalidPlace; });
        ShowNotice(notice);
    } catch (const AppError& e) {
        // Finding no record is no error for the user here: the double click simply does nothing.
        if (e.number() != ErrNo::NoCurrentRecord)
            ShowError(e);
    }
}

// Prints one grid row as one report line and returns the 1 line used. The filled cells decide the
// layout: company and unit mark a note or group row, a date with an amount a CT-e row, and an
// expense with an amount but no date an expense row. A row that fits none gives an empty line.
int frmCeiQXNdf::printRow(ReportPage& page, const GridData& data, int row) const
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    const int mode = shownMode_;
    if (!Blank(data, row, 0) && !Blank(data, row, 1)) {
        page.printAt(1, cell(0));
        page.printAt(4, cell(1));
        switch (mode) {
        case NdfMode::Carrier:
        case NdfMode::CarrierGroup:
            page.printAt(13, cell(2));
            page.printAt(33, cell(6));
            break;
        case NdfMode::Nature: page.printAt(13, cell(6)); break;
        case NdfMode::NoteMonth:
        case NdfMode::CteMonth: page.printAt(13, cell(2)); break;
        // Serves the detailed list and the grouping by note, which both open with a note row.
        default:
            page.printAt(13, cell(2));
            page.printAt(24, cell(3));
            page.printAt(35, cell(4) + u'-' + cell(5));
            page.printAt(43, cell(6));
            break;
        }
        // In the detailed list the freight value stands on the CT-e rows, so a note row prints
        // neither count nor amount.
        if (mode != NdfMode::Detailed) {
            page.printAt(130, RightAlign(cell(7), 11));
            page.printAt(142, RightAlign(cell(8), 14));
        }
    } else if (mode == NdfMode::Detailed && !Blank(data, row, 3) && !Blank(data, row, 8)) {
        page.printAt(13, cell(2));
        page.printAt(24, cell(3));
        // Starting at 35 with a width of 55, a shorter carrier text is filled up to column 89,
        // which leaves column 90 free before the nature of operation at 91.
        page.printAt(35, PadRight(cell(4) + u'-' + cell(5) + u' ' + cell(6), 55));
        page.printAt(91, cell(7));
        page.printAt(142, RightAlign(cell(8), 14));
    } else if (Blank(data, row, 3) && !Blank(data, row, 7) && !Blank(data, row, 8)) {
        page.printAt(91, cell(7));
        page.printAt(142, RightAlign(cell(8), 14));
    }
    page.endLine();
    return 1;
}

void frmCeiQXNdf::imprimir()
{
    lblComentario->setText(QStringLiteral("Imprimindo..."));
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = ModeTitle(shownMode_);
    // Settled values in pairs, from and to: 0 and 1 are the company, 2 and 3 the unit, 4 and 5 the
    // note.
    const QStringList places = FreightPlacesOf(this).settled();
    // Both expense type captions are 12 characters long and start at column 112, so the two ends
    // of the range stand one under the other at column 124.
    layout.filterLines = {
        {{1, QStringLiteral("EMPRESA DE: ") + places[0] + QStringLiteral(" ATÉ ") + places[1]},
         {25, QStringLiteral("UNIDADE     DE: ") + places[2] + QStringLiteral(" ATÉ ") + places[3]},
         {68, QStringLiteral("NRM DE: ") + places[4] + QStringLiteral(" ATÉ ") + places[5]},
         {112, QStringLiteral("DESPESA DE: ") + PadRight(txtTipoDespesaInicial->text(), 32)}},
        {{25, FreightDateRangeFilter(QStringLiteral("EMISSÃO NRM"), txtInicial->clipText(), txtFinal->clipText())},
         {68, FreightDateRangeFilter(QStringLiteral("EMISSÃO CTE"), txtEmissaoInicial->clipText(),
                                     txtEmissaoFinal->clipText())},
         {112, QStringLiteral("      ATÉ   ") + PadRight(txtTipoDespesaFinal->text(), 32)}},
    };
    layout.columnTitles = ColumnTitles(shownMode_);
    layout.headerLines = 12;
    // printRow is bound to this screen and called for the grid's rows; titleRows_ tells how many
    // rows at the top are captions, which the report has in its own columnTitles.
    PrintFreightExpenseReport(this, layout, grdconsulta->data(), titleRows_, FreightTotalsOf(this),
                              std::bind_front(&frmCeiQXNdf::printRow, this));
    // The screen may have been closed by the time the printing returns, and then the label is left
    // alone.
    if (isVisible())
        lblComentario->clear();
}

void frmCeiQXNdf::geraArq()
{
    // At least one row under the title rows; the dialog writes the rows as they were
    // when it opened, whatever this screen shows afterwards.
    OpenFreightGridExport(this, titleRows_ + 1, kMenuItem);
}

// Brings the filters back to their opening state, with the dates and the lower expense type empty
// and the upper one at its Zs. shownMode_ and titleRows_ are not touched here; the next FillGrid
// sets them.
void frmCeiQXNdf::limpar()
{
    ClearFreightQuery(
        this, FreightTotalsOf(this), FreightPlacesOf(this),
        [this] {
            for (MaskEdBox* box : {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal})
                box->clear();
            txtTipoDespesaInicial->clear();
            txtTipoDespesaFinal->setText(kLastType);
            txtTipoDespesaFinal->setCursorPosition(0);
            replay([&] { optResumo[0]->setChecked(true); });
            // Set directly, so the mode is right whether or not checking the button led to
            // optionClicked.
            mode_ = NdfMode::Detailed;
        },
        txtEmpresaInicial);
}
