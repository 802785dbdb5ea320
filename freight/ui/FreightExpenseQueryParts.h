#pragma once
// What the freight-expense query screens (by receiving note, by CT-e and by carrier)
// share: their boxes and date boxes, the ranges' layout, the code boxes' hints, the
// Enter check of a date box and of the final box of a pair, the company, unit and note
// ranges (their boxes, start, stored forms, order and choosers), the summary options,
// the caption with the whole company name, the buttons and their wiring, the run of a
// query, "&Limpar", the totals under the grid, the page's layout, the report's set-up
// and the hand-over of a copy of the grid to the export dialog. The templates work on
// a screen's widget members of the names they list, which the three screens share.
#include "common/Decimal.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

class FlexGrid;
class GridData;
class MaskEdBox;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QRadioButton;
class QObject;
class QWidget;
class Screen;
struct ChooserKey;
struct QueryButtons;

// A range box of `maxLength` characters, wide enough for `widest`, with its start text.
QLineEdit* FreightRangeBox(QWidget* screen, const QString& name, int maxLength, const QString& start,
                           const QString& widest);
// A masked date box "##/##/####" with its hint; leaving it completes a typed "DDMMYY".
MaskEdBox* FreightDateBox(QWidget* screen, const QString& name, const QString& hint);

// Ranges side by side in `grid`, each a caption over its initial and final box, in
// columns from the first; the room left goes after the last.
using FreightRange = std::tuple<QLabel*, QWidget*, QWidget*>;
void AddFreightRanges(QGridLayout* grid, const QList<FreightRange>& ranges);

// Code boxes that show their hints themselves: while a query or a report runs
// ("&Consultar" off) a box getting the focus hands it to the screen instead.
// SetFreightCodeBoxHints installs `screen` as the boxes' event filter; the screen's
// eventFilter passes each event on to FreightCodeBoxFocus.
void SetFreightCodeBoxHints(QObject* screen, const QList<std::pair<QLineEdit*, QString>>& hints);
void FreightCodeBoxFocus(QWidget* screen, const QPushButton* query, QObject* watched, QEvent* event);

// The company, unit and note range boxes every freight-expense query has.
struct FreightPlaceBoxes {
    // Each range's initial and final box.
    QLineEdit *companyFrom = nullptr, *companyTo = nullptr;
    QLineEdit *unitFrom = nullptr, *unitTo = nullptr;
    QLineEdit *noteFrom = nullptr, *noteTo = nullptr;

    // As a query opens and "&Limpar" leaves them: every company ("00" to "99"), unit
    // and note.
    void reset() const;
    // The boxes as a query's check leaves them: apostrophes made blanks, the notes with
    // their leading zeros; the padding of the company and the unit stays out of the boxes.
    void tidy() const;
    // The six codes in the forms they are compared and queried in: company and unit
    // padded or cut to their widths, the note with leading zeros; apostrophes as blanks.
    // In the order company, unit, note, each initial then final.
    QStringList settled() const;
    // Initial not after final, company, unit and note in that order; the first that is
    // not gets its message and the focus on its initial box.
    bool inOrder(QWidget* screen) const;
    // The ranges into a query's filters, which name them alike.
    template <class Filters>
    void copyTo(Filters& f) const
    {
        const QStringList codes = settled();
        f.companyFrom = codes[0];
        f.companyTo = codes[1];
        f.unitFrom = codes[2];
        f.unitTo = codes[3];
        f.noteFrom = codes[4];
        f.noteTo = codes[5];
    }
};
// The screen's txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal,
// txtNFFInicial and txtNFFFinal.
template <class S>
FreightPlaceBoxes FreightPlacesOf(const S* s)
{
    return {s->txtEmpresaInicial, s->txtEmpresaFinal, s->txtUnidadeInicial,
            s->txtUnidadeFinal,   s->txtNFFInicial,   s->txtNFFFinal};
}
// Makes those boxes, each wide enough for its longest code, with their captions
// lblEmpresa "Emp.", lblUnidade "Unidade" and lblNotaFiscal "Nº NRM".
template <class S>
void MakeFreightPlaceBoxes(S* s)
{
    s->txtEmpresaInicial = FreightRangeBox(s, QStringLiteral("txtEmpresaInicial"), 2, QString(), QStringLiteral("WW"));
    s->txtEmpresaFinal = FreightRangeBox(s, QStringLiteral("txtEmpresaFinal"), 2, QString(), QStringLiteral("WW"));
    s->lblEmpresa = NamedLabel(s, u"lblEmpresa", QStringLiteral("Emp."));
    s->txtUnidadeInicial =
        FreightRangeBox(s, QStringLiteral("txtUnidadeInicial"), 8, QString(), QStringLiteral("WWWWWWWW"));
    s->txtUnidadeFinal = FreightRangeBox(s, QStringLiteral("txtUnidadeFinal"), 8, QString(), QStringLiteral("WWWWWWWW"));
    s->lblUnidade = NamedLabel(s, u"lblUnidade", QStringLiteral("Unidade"));
    s->txtNFFInicial = FreightRangeBox(s, QStringLiteral("txtNFFInicial"), 10, QString(), QStringLiteral("99999999999"));
    s->txtNFFFinal = FreightRangeBox(s, QStringLiteral("txtNFFFinal"), 10, QString(), QStringLiteral("99999999999"));
    s->lblNotaFiscal = NamedLabel(s, u"lblNotaFiscal", QStringLiteral("Nº NRM"));
}

// The range boxes whose F2 opens a freight chooser: the company and unit ranges, and on
// the screens that have them the CT-e note (`places.noteFrom` not null) and
// expense-type ranges. The note's and the type's choosers are within the company and
// unit ranges as typed.
struct FreightChooserBoxes {
    FreightPlaceBoxes places;
    QLineEdit* typeFrom = nullptr;
    QLineEdit* typeTo = nullptr;
};
// The F2 choices of those boxes, for HandleChooserKeys.
QList<ChooserKey> FreightRangeChoices(const FreightChooserBoxes& boxes);
// The hints of the company and unit range boxes and, where there is one, of the
// expense-type range, for SetFreightCodeBoxHints.
QList<std::pair<QLineEdit*, QString>> FreightCodeBoxHints(const FreightChooserBoxes& boxes);

// The Enter check of a date box: a blank box passes; an invalid date gives its message
// and the focus back to the box. A valid one is written back as "DDMMYYYY". `failed` is
// the box's failure flag.
bool CheckFreightDateBox(Screen* screen, MaskEdBox* box, bool& failed);
// The same for the final box of a pair, then the initial box's check replayed in
// validation mode and the order of the two dates.
bool CheckFreightFinalDateBox(Screen* screen, MaskEdBox* initial, bool& initialFailed, MaskEdBox* final,
                              bool& finalFailed);
// The box Enter moves the focus to from `from`, in the screen's Enter order `order`: the
// next box; after the last, "&Consultar" (`query`) when it is on, else back to `first`.
QWidget* NextFreightBox(const QList<QWidget*>& order, QWidget* from, const QPushButton* query, QWidget* first);
// Enter in each box of `order` moves the focus on as NextFreightBox says; a date box
// moves on only once `checkDate` passes it. While `screen` replays its checks nothing
// moves.
void ChainFreightEnterOrder(Screen* screen, const QList<QWidget*>& order, QPushButton* query, QWidget* first,
                            const std::function<bool(MaskEdBox*)>& checkDate);
// The date boxes' Enter checks replayed in order in validation mode (no box moves the
// focus on), up to the first that refuses: false then.
bool ReplayFreightDateChecks(Screen* screen, std::initializer_list<MaskEdBox*> boxes,
                             const std::function<bool(MaskEdBox*)>& checkDate);
// A date box's "DDMMYYYY" digits, or "" when blank.
QString FreightDateDigits(MaskEdBox* box);

// "<title> - <user> (<whole company name>) - <server date and time>".
QString FreightCaption(const QString& title);

// "&Consultar" (RunQuery in mode "N"): `validate`, then `fill` (true when rows came back,
// which turns "&Imprimir" and "&Gera Arq." on) under the hourglass; `finish` (the grid's
// layout, the totals) after a whole fill, and on a full grid before the capacity
// message, so that the rows read and their totals stand under it; "&Consultar" focused
// at the end.
void RunFreightQuery(Screen* screen, const QueryButtons& buttons, const std::function<bool()>& validate,
                     const std::function<bool()>& fill, const std::function<void()>& finish);

// The result grid emptied for a new fill: hidden, `titleRows` rows without fixed rows or
// columns, `columns` columns with the form's widths cleared.
void ResetFreightQueryGrid(QWidget* screen, FlexGrid* grid, int titleRows, int columns);

// The grid once filled. With rows below its `titleRows` title rows: the title rows
// fixed, no fixed column, the first column current (and the first data row, when
// `selectFirstRow`), and the `stretched` column takes the room the first `usedColumns`
// columns leave in the grid's width, less a margin; when `mayNarrow` it also gives
// back what they take beyond that width, as long as it keeps some width of its own.
// Then the grid is enabled and shown.
struct FreightGridFinish {
    int titleRows = 1;
    int usedColumns = 0;
    int stretched = 0;
    bool selectFirstRow = true;
    bool mayNarrow = false;
};
void FinishFreightQueryGrid(FlexGrid* grid, const FreightGridFinish& finish);

// "&Gera Arq.": with at least `minimumRows` rows in the screen's grid, the screen and its
// menu item are disabled while the export dialog loads on a copy of the grid taken now,
// so that a new query or the screen's closing does not change what the open dialog
// writes; otherwise "Dados insuficientes para gerar arquivo".
void OpenFreightGridExport(Screen* screen, int minimumRows, const QString& menuItem);

// The reports' lines of 155 columns: each field's text at its column, cut at the edge;
// a field ending at column 155.
QString FreightReportLine(std::initializer_list<ReportField> fields);
ReportField FreightFieldEndingAt155(const QString& text);
// A framed right-aligned total wide enough for "9.999.999.999,99".
QLabel* FreightTotalLabel(QWidget* parent, const QString& name);

// The totals under a freight-expense grid: the number of documents, their freight and
// the freight expenses.
struct FreightTotalLabels {
    QLabel* documents = nullptr;
    QLabel* freight = nullptr;
    QLabel* expense = nullptr;

    void clear() const;
    // "##,###,##0" the documents' whole number, "##,###,##0.00" values.
    void show(const Decimal& documents, const Decimal& freight, const Decimal& expense) const;
    // A blank line, "TOTAL GERAL:" with the documents and freight as shown, the expenses
    // under the freight; the lines used.
    int print(ReportPage& page) const;
};
// The screen's lblTotalCTE, lblTotalFrete and lblTotalDespFrete.
template <class S>
FreightTotalLabels FreightTotalsOf(const S* s)
{
    return {s->lblTotalCTE, s->lblTotalFrete, s->lblTotalDespFrete};
}

// "&Limpar": the query buttons off and the grid hidden, the company, unit and note
// ranges `places` back as a query opens, `resetFilters` puts the screen's other filters
// back, the totals emptied, "&Consultar" on and the focus on `first`.
void ClearFreightQuery(Screen* screen, const FreightTotalLabels& totals, const FreightPlaceBoxes& places,
                       const std::function<void()>& resetFilters, QWidget* first);

// The report of an expense query: `layout` as the screen sets its title, filters,
// column titles and header lines, three lines a record, the message loop let run
// between records and an interruption marked on the page. The grid's rows below its
// `titleRows` title rows go through `printRow` (which returns the lines it used); the
// totals follow as one more record, after the same page test as a row.
void PrintFreightExpenseReport(Screen* screen, ReportLayout layout, const GridData& data, int titleRows,
                               const FreightTotalLabels& totals,
                               const std::function<int(ReportPage& page, const GridData& data, int row)>& printRow);

// The totals row under the grid: "Total", then "N° de CT-e", "Frete" and "Despesa de
// Frete" each beside its value, the room left after them.
struct FreightTotalsRow {
    QLabel* caption = nullptr;           // "Label5"
    QLabel* documentsCaption = nullptr;  // "Label6"
    QLabel* freightCaption = nullptr;    // "Label2"
    QLabel* expenseCaption = nullptr;    // "Label3"
    FreightTotalLabels values;           // "lblTotalCTE", "lblTotalFrete", "lblTotalDespFrete"
    QHBoxLayout* layout = nullptr;
};
FreightTotalsRow MakeFreightTotalsRow(QWidget* screen);
// Makes the totals row into the screen's Label5, Label6, Label2, Label3, lblTotalCTE,
// lblTotalFrete and lblTotalDespFrete; its layout.
template <class S>
QHBoxLayout* MakeFreightTotals(S* s)
{
    const FreightTotalsRow row = MakeFreightTotalsRow(s);
    s->Label5 = row.caption;
    s->Label6 = row.documentsCaption;
    s->Label2 = row.freightCaption;
    s->Label3 = row.expenseCaption;
    s->lblTotalCTE = row.values.documents;
    s->lblTotalFrete = row.values.freight;
    s->lblTotalDespFrete = row.values.expense;
    return row.layout;
}

// Makes the screen's buttons cmdGeraArq "&Gera Arq.", cmdImprimir "&Imprimir",
// cmdConsultar "&Consultar", cmdLimpar "&Limpar" and cmdFim "&Fim" with their hints, and
// its hint line lblComentario.
template <class S>
void MakeFreightCommands(S* s)
{
    s->cmdGeraArq = CommandButton(s, QStringLiteral("cmdGeraArq"), QStringLiteral("&Gera Arq."));
    s->cmdImprimir = CommandButton(s, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"),
                                   QStringLiteral("Iniciar a impressão"));
    s->cmdConsultar = CommandButton(s, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                    QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    s->cmdLimpar = CommandButton(s, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    s->cmdFim = CommandButton(s, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    s->lblComentario = HintLine(s);
}

// The page of a query by CT-e or by carrier: `filters` one under another, the totals
// row, the grid taking the height left, the buttons at the right and the hint line;
// 1010 by 640.
void LayOutFreightQueryPage(QWidget* screen, std::initializer_list<QLayout*> filters, QLayout* totals,
                            FlexGrid* grid, std::initializer_list<QPushButton*> buttons, QLabel* hintLine);
template <class S>
void LayOutFreightQueryPage(S* s, std::initializer_list<QLayout*> filters, QLayout* totals)
{
    LayOutFreightQueryPage(s, filters, totals, s->grdconsulta,
                           {s->cmdGeraArq, s->cmdImprimir, s->cmdConsultar, s->cmdLimpar, s->cmdFim}, s->lblComentario);
}

// As a query screen opens: the grid disabled and hidden, "&Imprimir" and "&Gera Arq."
// off; a click on "&Consultar", "&Imprimir", "&Gera Arq." or "&Limpar" runs the screen's
// function of the same name, "&Fim" closes the screen.
template <class S>
void StartFreightQueryCommands(S* s)
{
    s->grdconsulta->setEnabled(false);
    s->grdconsulta->setVisible(false);
    s->cmdGeraArq->setEnabled(false);
    s->cmdImprimir->setEnabled(false);
    QObject::connect(s->cmdConsultar, &QPushButton::clicked, s, [s] { s->consultar(); });
    QObject::connect(s->cmdImprimir, &QPushButton::clicked, s, [s] { s->imprimir(); });
    QObject::connect(s->cmdGeraArq, &QPushButton::clicked, s, [s] { s->geraArq(); });
    QObject::connect(s->cmdLimpar, &QPushButton::clicked, s, [s] { s->limpar(); });
    QObject::connect(s->cmdFim, &QPushButton::clicked, s, &QWidget::close);
}

// The summary options `options`, each with its hint: a click, or Enter (which checks
// it), runs `chosen` with its index.
void ChainFreightSummaryOptions(QObject* screen, std::initializer_list<QRadioButton*> options,
                                const QStringList& hints, const std::function<void(int index)>& chosen);
// After a summary option was chosen, unless the screen replays its checks: a result on
// show ("&Imprimir" on) is queried again in it; otherwise the focus goes to
// "&Consultar" while it is on.
template <class S>
void RequeryFreightOrFocus(S* s)
{
    if (s->validating())
        return;
    if (s->cmdImprimir->isEnabled())
        s->consultar();
    else if (s->cmdConsultar->isEnabled())
        s->cmdConsultar->setFocus();
}
