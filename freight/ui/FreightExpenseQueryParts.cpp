/*
 * Supplies the parts from which the freight-expense query screens are built: range and date boxes,
 * their checks and Enter order, choosers, totals, result grid and printed report. A screen clears
 * its boxes, checks them, fills the grid and totals, and can then print or export.
 * FreightPlaceBoxes and FreightTotalLabels only point to widgets, so the widget texts are the
 * shared state: the report prints the totals that the labels show. The date checks answer with a
 * bool and also set a failure flag that the caller keeps. The query button's enabled state matters
 * as well, since it decides whether code boxes may hold the focus.
 */
#include "freight/ui/FreightExpenseQueryParts.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ActiveWindow.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "freight/FreightExpenseQueries.h"
#include "freight/FreightRecords.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Leaving a date box completes a typed "DDMMYY" at once.
class CompleteYearOnLeave : public QObject {
public:
    // The box is the parent, so it deletes this filter with itself and box_ stays valid for the
    // filter's whole life.
    explicit CompleteYearOnLeave(MaskEdBox* box) : QObject(box), box_(box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
            box_->setText(ExpandYearDdmmyy(box_->clipText()));
        // False lets the event go on to the box, which still has to handle its own loss of focus.
        return false;
    }

private:
    MaskEdBox* box_;
};

}  // namespace

QLineEdit* FreightRangeBox(QWidget* screen, const QString& name, int maxLength, const QString& start,
                           const QString& widest)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(name);
    // QLineEdit cuts the text it already holds to this limit, so `start` must fit within
    // `maxLength`.
    box->setMaxLength(maxLength);
    KeepRoomForValue(box, widest);
    return box;
}

MaskEdBox* FreightDateBox(QWidget* screen, const QString& name, const QString& hint)
{
    auto* box = new MaskEdBox(QStringLiteral("##/##/####"), screen);
    box->setObjectName(name);
    KeepRoomForValue(box, QStringLiteral("99/99/99999"));
    OnFocusHint(box, hint);
    new CompleteYearOnLeave(box);
    return box;
}

QString FreightDateDigits(MaskEdBox* box) { return box->clipText().trimmed(); }

bool ReplayFreightDateChecks(Screen* screen, std::initializer_list<MaskEdBox*> boxes,
                             const std::function<bool(MaskEdBox*)>& checkDate)
{
    return screen->replay([&] {
        // Checked in the order given and ended at the first refusal, so the boxes after it are not
        // checked.
        for (MaskEdBox* box : boxes)
            if (!checkDate(box))
                return false;
        return true;
    });
}

QWidget* NextFreightBox(const QList<QWidget*>& order, QWidget* from, const QPushButton* query, QWidget* first)
{
    const qsizetype at = order.indexOf(from);
    if (at >= 0 && at + 1 < order.size())
        return order[at + 1];
    // Reached from the last box, and also from a widget that is not in `order`. A disabled button
    // cannot take the focus, so the first box gets it instead.
    return query->isEnabled() ? const_cast<QPushButton*>(query) : first;
}

void ChainFreightEnterOrder(Screen* screen, const QList<QWidget*>& order, QPushButton* query, QWidget* first,
                            const std::function<bool(MaskEdBox*)>& checkDate)
{
    for (QWidget* box : order) {
        // Everything is captured by value because Enter is pressed long after this function has
        // returned. While the screen is validating, the focus is left where it is.
        const auto moveOn = [screen, order, query, first, box] {
            if (!screen->validating())
                NextFreightBox(order, box, query, first)->setFocus();
        };
        // A date box moves on only when its check passes; other boxes move on directly.
        if (auto* date = qobject_cast<MaskEdBox*>(box))
            OnEnter(date, [date, checkDate, moveOn] {
                if (checkDate(date))
                    moveOn();
            });
        else
            OnEnter(box, moveOn);
    }
}

bool CheckFreightDateBox(Screen* screen, MaskEdBox* box, bool& failed)
{
    // Cleared on each check, so an earlier failure does not outlive a corrected date.
    failed = false;
    const Outcome<QString> check = CheckQueryDate(box->clipText());
    if (!check.notice.isEmpty()) {
        failed = true;
        return RefuseField(screen, box, check.notice.message());
    }
    // The completed date goes back into the box, so later readers of FreightDateDigits find eight
    // digits. A blank box is left alone.
    if (!check.value.isEmpty())
        box->setText(check.value);
    return true;
}

bool CheckFreightFinalDateBox(Screen* screen, MaskEdBox* initial, bool& initialFailed, MaskEdBox* final,
                              bool& finalFailed)
{
    if (!CheckFreightDateBox(screen, final, finalFailed))
        return false;
    const QString last = FreightDateDigits(final);
    // With one end open there is no order to check, and QueryDateBefore needs two dates.
    if (last.isEmpty() || FreightDateDigits(initial).isEmpty())
        return true;
    // The initial box may have changed since its last check, and the comparison needs its
    // eight-digit form. If it fails here, its own flag is set and not the final one's.
    const bool initialPassed = screen->replay([&] { return CheckFreightDateBox(screen, initial, initialFailed); });
    if (!initialPassed)
        return false;
    // The initial date is read again because the check just above may have rewritten it. Final
    // 31012024 with initial 01022024 is refused; the same day in both passes.
    if (QueryDateBefore(last, FreightDateDigits(initial))) {
        // Set by hand, because the final date passed its own check and that left the flag false.
        finalFailed = true;
        MsgBox(kQueryDateFinalBefore, Mb::Exclamation);
        final->setFocus();
        return false;
    }
    return true;
}

QString FreightCaption(const QString& title)
{
    // The time is taken once, when the caption is built.
    return title + QStringLiteral(" - ") + UserId.trimmed() + QStringLiteral(" (") + CompanyName +
           QStringLiteral(") - ") + GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

void RunFreightQuery(Screen* screen, const QueryButtons& buttons, const std::function<bool()>& validate,
                     const std::function<bool()>& fill, const std::function<void()>& finish)
{
    RunQuery(screen, buttons, QStringLiteral("N"), validate, fill,
             {.finish = finish, .finishBeforeFullMessage = true, .focusQuery = true});
}

void OpenFreightGridExport(Screen* screen, int minimumRows, const QString& menuItem)
{
    OpenGridExport(screen, minimumRows, menuItem, true);
}

namespace {
// In characters. The totals agree with it: a 14-character amount starting at column 142 ends at
// column 155.
constexpr int kReportWidth = 155;
}  // namespace

QString FreightReportLine(std::initializer_list<ReportField> fields)
{
    QString line(kReportWidth, u' ');
    for (const ReportField& f : fields) {
        // Columns count from 1 and must lie between 1 and 155.
        const int at = f.column - 1;
        // As many characters are replaced as are put in, so the line keeps its 155 characters and
        // later columns do not shift. Ten characters at column 150 have room for six, and the rest
        // is cut. Where fields overlap, the later one wins.
        line.replace(at, qMin<qsizetype>(f.text.size(), kReportWidth - at), f.text.left(kReportWidth - at));
    }
    return line;
}

// Fourteen characters start at 155 - 14 + 1 = 142. The text must not be longer than the line, or
// the column falls below 1.
ReportField FreightFieldEndingAt155(const QString& text) { return {kReportWidth - int(text.size()) + 1, text}; }

QLabel* FreightTotalLabel(QWidget* parent, const QString& name)
{
    QLabel* label = NamedLabel(parent, name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for a large amount is held from the start, so the row does not shift when the totals
    // are filled in.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999.999,99")) + 12);
    return label;
}

void AddFreightRanges(QGridLayout* grid, const QList<FreightRange>& ranges)
{
    int column = 0;
    for (const auto& [label, from, to] : ranges) {
        grid->addWidget(label, 0, column);
        grid->addWidget(from, 1, column);
        grid->addWidget(to, 2, column);
        ++column;
    }
    // The empty column after the last range takes the spare width, which keeps the boxes together
    // on the left.
    grid->setColumnStretch(column, 1);
}

void SetFreightCodeBoxHints(QObject* screen, const QList<std::pair<QLineEdit*, QString>>& hints)
{
    for (const auto& [box, hint] : hints) {
        // The property is both the hint and the mark by which FreightCodeBoxFocus knows its boxes.
        // The screen's eventFilter has to pass the events on to that function, or the hints are
        // not shown.
        box->setProperty("freightHint", hint);
        box->installEventFilter(screen);
    }
}

void FreightCodeBoxFocus(QWidget* screen, const QPushButton* query, QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Widgets without the mark are ignored, so a screen may pass on the events of everything it
    // watches.
    if (!box || !box->property("freightHint").isValid())
        return;
    if (e->type() == QEvent::FocusIn) {
        // While the query button is disabled, a code box hands the focus to the screen.
        // ClearFreightQuery enables the button again.
        if (!query->isEnabled())
            screen->setFocus();
        else
            FieldGotFocus(box, box->property("freightHint").toString());
    } else if (e->type() == QEvent::FocusOut) {
        FieldLostFocus(box);
    }
}

void FreightPlaceBoxes::reset() const
{
    // The widest ranges. The cleared initial note box counts as ten zeros once RangeNoteText has
    // filled it. All six boxes must exist here, as in tidy and settled, although
    // FreightRangeChoices allows a set without note boxes.
    companyFrom->setText(QStringLiteral("00"));
    companyTo->setText(QStringLiteral("99"));
    unitFrom->clear();
    unitTo->setText(QStringLiteral("ZZZZZZZZ"));
    noteFrom->clear();
    noteTo->setText(QStringLiteral("9999999999"));
}

void FreightPlaceBoxes::tidy() const
{
    // Changes the boxes themselves, whereas settled only returns values. Company and unit are not
    // padded on screen, but the notes do show their leading zeros.
    for (QLineEdit* box : {companyFrom, companyTo, unitFrom, unitTo})
        BlankQuotesIn(box);
    for (QLineEdit* box : {noteFrom, noteTo})
        box->setText(RangeNoteText(box->text()));
}

QStringList FreightPlaceBoxes::settled() const
{
    // inOrder reads this list by position, as initial and final pairs of company, unit and note,
    // so the order must not change.
    return {RangeBoxText(companyFrom->text(), FreightWidth::Company),
            RangeBoxText(companyTo->text(), FreightWidth::Company),
            RangeBoxText(unitFrom->text(), FreightWidth::Unit),
            RangeBoxText(unitTo->text(), FreightWidth::Unit),
            RangeNoteText(noteFrom->text()),
            RangeNoteText(noteTo->text())};
}

void ClearFreightQuery(Screen* screen, const FreightTotalLabels& totals, const FreightPlaceBoxes& places,
                       const std::function<void()>& resetFilters, QWidget* first)
{
    DisableQueryButtons(screen, QStringLiteral("N"));
    // The grid and the query button are found by object name, so a screen has to use exactly these
    // two names.
    auto* grid = RequireChild<FlexGrid>(screen, QStringLiteral("grdconsulta"));
    grid->setEnabled(false);
    grid->setVisible(false);
    places.reset();
    resetFilters();
    totals.clear();
    // Enabled before the focus moves: with the button still disabled, FreightCodeBoxFocus would
    // send the focus from a code box to the screen.
    RequireChild<QPushButton>(screen, QStringLiteral("cmdConsultar"))->setEnabled(true);
    first->setFocus();
}

void PrintFreightExpenseReport(Screen* screen, ReportLayout layout, const GridData& data, int titleRows,
                               const FreightTotalLabels& totals,
                               const std::function<int(ReportPage& page, const GridData& data, int row)>& printRow)
{
    // Matches the three lines that the totals take. The layout is the function's own copy, so the
    // caller's stays as it was.
    layout.recordLines = 3;
    layout.yieldBetweenRecords = true;
    layout.markInterruption = true;
    // One row more than the data, for the totals. With 12 rows of which 2 are titles, rows 0 and 1
    // print nothing, 2 to 11 are records and 12 is the totals.
    PrintReport(screen, layout, data.rows() + 1, [&](ReportPage& page, int row) {
        if (row >= data.rows())
            return totals.print(page);
        if (row < titleRows)
            return 0;
        return printRow(page, data, row);
    });
}

bool FreightPlaceBoxes::inOrder(QWidget* screen) const
{
    // Settled values are compared, not the typed text: notes "9" and "10" would be out of order as
    // typed, but "0000000009" comes before "0000000010".
    const QStringList codes = settled();
    return RangeBoxesInOrder(screen, {{codes[0], codes[1], kFreightCompanyRangeRefused, companyFrom},
                                      {codes[2], codes[3], kFreightUnitRangeRefused, unitFrom},
                                      {codes[4], codes[5], kFreightNoteRangeRefused, noteFrom}});
}

void FreightTotalLabels::clear() const
{
    documents->clear();
    freight->clear();
    expense->clear();
}

void FreightTotalLabels::show(const Decimal& documentCount, const Decimal& freightTotal, const Decimal& expenseTotal) const
{
    documents->setText(FormatNumber(documentCount.integerPart(), QStringLiteral("##,###,##0")));
    freight->setText(FormatNumber(freightTotal, QStringLiteral("##,###,##0.00")));
    expense->setText(FormatNumber(expenseTotal, QStringLiteral("##,###,##0.00")));
}

int FreightTotalLabels::print(ReportPage& page) const
{
    page.endLine();
    page.printAt(91, QStringLiteral("TOTAL GERAL:"));
    // Takes the text of the labels, so the report repeats the screen's totals, and labels that
    // have been cleared print as blanks.
    page.printAt(130, RightAlign(documents->text(), 11));
    page.printAt(142, RightAlign(freight->text(), 14));
    page.endLine();
    page.printAt(142, RightAlign(expense->text(), 14));
    page.endLine();
    // One for each endLine above. Keep it in step with them and with recordLines in
    // PrintFreightExpenseReport.
    return 3;
}

FreightTotalsRow MakeFreightTotalsRow(QWidget* screen)
{
    FreightTotalsRow row;
    row.caption = NamedLabel(screen, u"Label5", QStringLiteral("Total"));
    row.documentsCaption = NamedLabel(screen, u"Label6", QStringLiteral("N° de CT-e"));
    row.freightCaption = NamedLabel(screen, u"Label2", QStringLiteral("Frete"));
    row.expenseCaption = NamedLabel(screen, u"Label3", QStringLiteral("Despesa de Frete"));
    row.values.documents = FreightTotalLabel(screen, QStringLiteral("lblTotalCTE"));
    row.values.freight = FreightTotalLabel(screen, QStringLiteral("lblTotalFrete"));
    row.values.expense = FreightTotalLabel(screen, QStringLiteral("lblTotalDespFrete"));
    // Has no parent yet; it gets one when LayOutFreightQueryPage adds it to the page.
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.caption);
    row.layout->addSpacing(12);
    for (const auto& [caption, value] : {std::pair{row.documentsCaption, row.values.documents},
                                         std::pair{row.freightCaption, row.values.freight},
                                         std::pair{row.expenseCaption, row.values.expense}}) {
        row.layout->addWidget(caption);
        row.layout->addWidget(value);
        row.layout->addSpacing(12);
    }
    row.layout->addStretch();
    return row;
}

void ResetFreightQueryGrid(QWidget* screen, FlexGrid* grid, int titleRows, int columns)
{
    // Hidden until FinishFreightQueryGrid shows it again, so a fill that ends without that call
    // leaves no grid on screen.
    grid->setVisible(false);
    grid->setRows(titleRows);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(columns);
    grid->clear();
    ClearFormGridColWidths(1, screen, columns);
}

void FinishFreightQueryGrid(FlexGrid* grid, const FreightGridFinish& finish)
{
    // With nothing below the titles, no row is fixed or selected and no width changes, but the
    // grid is still shown.
    if (grid->rows() > finish.titleRows) {
        grid->setFixedRows(finish.titleRows);
        if (finish.selectFirstRow)
            grid->setRow(finish.titleRows);
        grid->setFixedCols(0);
        grid->setCol(0);
        // Measured in twips, the unit of the column widths, with 400 kept free.
        const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
        int used = 0;
        for (int c = 0; c < finish.usedColumns; ++c)
            used += grid->colWidth(c);
        // `stretched` must be one of the used columns, because its width is taken out of their
        // sum. With room 10000, used 8000 and own 2000, it grows to 10000 - 6000 = 4000.
        const int own = grid->colWidth(finish.stretched);
        if (used < room)
            grid->setColWidth(finish.stretched, room - (used - own));
        else if (finish.mayNarrow && used > room && own > used - room)
            grid->setColWidth(finish.stretched, own - (used - room));
    }
    grid->setEnabled(true);
    grid->setVisible(true);
}

QList<ChooserKey> FreightRangeChoices(const FreightChooserBoxes& b)
{
    const FreightPlaceBoxes& p = b.places;
    // The handlers keep a copy of the box pointers, since they run after this function has
    // returned. They read the texts when F2 is pressed, so a list follows the ranges typed by
    // then.
    QList<ChooserKey> choices = {
        {Qt::Key_F2, {p.companyFrom, p.companyTo},
         [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione um código de Empresa"), FreightCompanyChooserSql()); }},
        {Qt::Key_F2, {p.unitFrom, p.unitTo}, [p](QWidget*) {
             OpenCodeChooser(QStringLiteral("Selecione uma Unidade"),
                             FreightUnitChooserSql(p.companyFrom->text(), p.companyTo->text()));
         }}};
    // Note boxes are optional, as are the expense-type boxes below. Only the initial box is
    // tested, so the two of a pair must be set or left out together.
    if (p.noteFrom) {
        choices.append({Qt::Key_F2, {p.noteFrom, p.noteTo}, [p](QWidget*) {
                            OpenCodeChooser(QStringLiteral("Selecione um Nº de NRM"),
                                            CteNoteChooserSql(p.companyFrom->text(), p.companyTo->text(),
                                                              p.unitFrom->text(), p.unitTo->text(), UserId));
                        }});
    }
    if (b.typeFrom) {
        choices.append({Qt::Key_F2, {b.typeFrom, b.typeTo}, [p](QWidget*) {
                            OpenCodeChooser(QStringLiteral("Selecione um Tipo de Despesa"),
                                            CteExpenseTypeChooserSql(p.companyFrom->text(), p.companyTo->text(),
                                                                     p.unitFrom->text(), p.unitTo->text(), UserId));
                        }});
    }
    return choices;
}

QList<std::pair<QLineEdit*, QString>> FreightCodeBoxHints(const FreightChooserBoxes& b)
{
    const FreightPlaceBoxes& p = b.places;
    // The note boxes get no hint from here, even when present; a screen that wants one adds its
    // own pair before calling SetFreightCodeBoxHints.
    QList<std::pair<QLineEdit*, QString>> hints = {
        {p.companyFrom, QStringLiteral("Informe o código da Empresa Inicial. F2 - Consulta códigos de Empresas.")},
        {p.companyTo, QStringLiteral("Informe o código da empresa Final. F2 - Consulta códigos de Empresas.")},
        {p.unitFrom, QStringLiteral("Informe o código da Unidade Inicial. F2 - Consulta códigos de Unidades.")},
        {p.unitTo, QStringLiteral("Informe o código da Unidade Final. F2 - Consulta códigos de Unidades.")}};
    if (b.typeFrom) {
        hints.append({{b.typeFrom, QStringLiteral("Informe o Tipo de Despesa inicial. F2 - Consulta Tipos de Despesas.")},
                      {b.typeTo, QStringLiteral("Informe o Tipo de Despesa final. F2 - Consulta Tipos de Despesas.")}});
    }
    return hints;
}

void LayOutFreightQueryPage(QWidget* screen, std::initializer_list<QLayout*> filters, QLayout* totals,
                            FlexGrid* grid, std::initializer_list<QPushButton*> buttons, QLabel* hintLine)
{
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    for (QPushButton* b : buttons)
        buttonRow->addWidget(b);
    // Installs itself on the screen, which must not have a layout yet.
    auto* page = new QVBoxLayout(screen);
    for (QLayout* filter : filters)
        page->addLayout(filter);
    page->addLayout(totals);
    // The only stretch on the page, so the grid takes the spare height.
    page->addWidget(grid, 1);
    page->addLayout(buttonRow);
    page->addWidget(hintLine);
    screen->resize(1010, 640);
}

void ChainFreightSummaryOptions(QObject* screen, std::initializer_list<QRadioButton*> options,
                                const QStringList& hints, const std::function<void(int index)>& chosen)
{
    int index = 0;
    for (QRadioButton* option : options) {
        // value() gives an empty hint when there are fewer hints than options.
        OnFocusHint(option, hints.value(index));
        // clicked is not emitted by setChecked, so the Enter handler below has to call `chosen`
        // itself, and it runs once either way. Both handlers copy `index`, which the loop goes on
        // changing.
        QObject::connect(option, &QRadioButton::clicked, screen, [chosen, index] { chosen(index); });
        OnEnter(option, [option, chosen, index] {
            option->setChecked(true);
            chosen(index);
        });
        ++index;
    }
}
