/*
 * Lists the function authorisations that fall within ranges of company, user and function, and
 * prints the list from the grid. The six filter boxes are handled as one list whose order matches
 * kFilters index by index. settledRange turns them into the values that the check, the query and
 * the printed filter line share. consultar checks the input, probes for rows and then fills the
 * grid; imprimir reads only that grid and the boxes. In the grid, text in column 0 sets one kind
 * of row apart from the function rows, and an underline in column 2 marks a heading.
 */
#include "admin/ui/frmTabQXConPer.h"

#include "admin/AuthorisationReport.h"
#include "common/ui/ErrorBox.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/FilterFocus.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The titles and the cells of each report row are both written by this count, so all of them have
// to change together.
constexpr int kColumns = 7;
constexpr int kDateColumn = 5;
}  // namespace

frmTabQXConPer::frmTabQXConPer() : Screen(QStringLiteral("frmTabQXConPer"))
{
    setUpLayout();
    setEscapeCloses(false);

    const QList<QLineEdit*> all = filters();
    // The last argument is false for the two company boxes, 0 and 1, and true for the user and
    // function boxes.
    for (int i = 0; i < 6; ++i)
        new FilterFocus(all[i], cmdConsultar, this, QString::fromUtf8(kFilters[i].hint), i >= 2);
    // Enter only moves on: the pairs are checked when the query is asked for.
    for (int i = 0; i < 5; ++i)
        OnEnter(all[i], [next = all[i + 1]] { next->setFocus(); });
    // The last box has no next one: the focus goes to the query button, or to cmdFim while that is
    // disabled.
    OnEnter(txtFuncaoFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    connect(cmdConsultar, &QPushButton::clicked, this, &frmTabQXConPer::consultar);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmTabQXConPer::imprimir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmTabQXConPer::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Consulta Autorizações a Funções"), CaptionCompany::First15OfName);
    grdconsulta->setVisible(false);
    grdconsulta->setEnabled(false);
    cmdImprimir->setEnabled(false);
    txtEmpresaInicial->setFocus();
}

// The order is a contract: kFilters, settledRange and the layout all pick boxes by position, with
// the start of a range at an even index and its end right after it. The pointers are valid only
// once setUpLayout has made the boxes.
QList<QLineEdit*> frmTabQXConPer::filters() const
{
    return {txtEmpresaInicial, txtEmpresaFinal, txtMatriculaInicial, txtMatriculaFinal, txtFuncaoInicial, txtFuncaoFinal};
}

bool frmTabQXConPer::previewKey(QWidget* control, QKeyEvent* k)
{
    // Both ends of a range share one chooser.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtEmpresaInicial, txtEmpresaFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma Empresa"), AuthorisedCompanyChooserSql()); }},
         {Qt::Key_F2, {txtMatriculaInicial, txtMatriculaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Matrícula"), AuthorisedUserRegistrationChooserSql());
          }},
         {Qt::Key_F2, {txtFuncaoInicial, txtFuncaoFinal}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Função"), AuthorisedFunctionCodeChooserSql());
          }}}});
}

bool frmTabQXConPer::validateInput()
{
    // The quotes are blanked in the boxes first, because settledRange reads the boxes again for
    // the check.
    for (QLineEdit* box : filters())
        BlankQuotesIn(box);
    // The check names a field, not a widget; the function passed here turns that field into the
    // box it stands for.
    return ShowNotice(
        CheckAuthorisationRange(settledRange()),
        [this](AuthorisationRangeField field) -> QWidget* {
            switch (field) {
            case AuthorisationRangeField::CompanyFrom: return txtEmpresaInicial;
            case AuthorisationRangeField::CompanyTo: return txtEmpresaFinal;
            case AuthorisationRangeField::UserFrom: return txtMatriculaInicial;
            case AuthorisationRangeField::UserTo: return txtMatriculaFinal;
            case AuthorisationRangeField::FunctionFrom: return txtFuncaoInicial;
            case AuthorisationRangeField::FunctionTo: return txtFuncaoFinal;
            }
            return nullptr;
        });
}

AuthorisationRange frmTabQXConPer::settledRange() const
{
    const QList<QLineEdit*> all = filters();
    QStringList settled;
    for (int i = 0; i < 6; ++i)
        settled << AuthorisationFilterText(all[i]->text(), kFilters[i].width);
    // The struct is filled by position, so this order has to stay that of its members: start and
    // end of company, user and function.
    return {settled[0], settled[1], settled[2], settled[3], settled[4], settled[5]};
}

void frmTabQXConPer::consultar()
{
    DisableNavButtons(this, QString());
    // Nothing but the navigation buttons has been disabled yet, so they are all that needs
    // restoring.
    if (!validateInput()) {
        EnableNavButtons(this, QString());
        return;
    }
    // Taken once, so the probe and the report read use the same limits.
    const AuthorisationRange range = settledRange();
    cmdConsultar->setEnabled(false);
    cmdImprimir->setEnabled(false);
    FlexGrid* grid = grdconsulta;
    // The probe is handed the button, the message and the box to go to, so this method restores
    // nothing itself when it answers false.
    if (!ProbeQueryRows(this, grid, cmdConsultar, [&] { return AnyAuthorisationInRange(SessionDatabase(), range); },
                        kNoAuthorisations, txtEmpresaInicial))
        return;
    {
        BusyPointer busy;
        grid->setRows(1);
        grid->setCols(kColumns);
        ClearFormGridColWidths(1, this, kColumns);
        WriteGridTitles(this, grid,
                        {{QStringLiteral("Matr./Empresa"), QStringLiteral("Função"), QStringLiteral("Nome/Descrição"),
                          QStringLiteral("Módulo"), QStringLiteral("Observação"), QStringLiteral("Data Atual."),
                          QStringLiteral("Matr. Atual.")}},
                        [](int, int c) { return c == kDateColumn ? GridData::AlignCenterCenter : GridData::AlignLeftCenter; });
        const QueryFill fill = FillQueryRows([&] {
            // Each row is measured as it comes; the columns widen once, at the end.
            GridFitter fitter(1, this);
            GridData& data = grid->editData();
            ReadAuthorisationReport(SessionDatabase(), range, [&](const AuthorisationReportRow& row) {
                grid->addRow();
                // addRow appends, so the new row is the last: the first record makes two rows with
                // the titles and gets index 1.
                const int n = grid->rows() - 1;
                for (int c = 0; c < kColumns; ++c) {
                    const QStringView text = row.cells[c];
                    // An empty cell is neither measured nor written; it stays blank in the new
                    // row.
                    if (text.isEmpty())
                        continue;
                    fitter.fit(n, c, c == kDateColumn ? GridData::AlignCenterCenter : GridData::AlignLeftCenter, text);
                    data.setTextMatrix(n, c, text);
                }
                if (row.heading)
                    data.setCellFontUnderlineAt(n, 2, true);
            });
        });
        if (fill == QueryFill::Ended)
            return;
        // Only the no-data row: the grid stays hidden, and may still be printed.
        if (grid->rows() > 2) {
            grid->setFixedRows(1);
            grid->setRow(1);
            grid->setCol(0);
            grid->setEnabled(true);
            grid->setVisible(true);
            // The grid is enabled before this, as Qt does not focus a disabled widget.
            grid->setFocus();
        }
    }
    cmdConsultar->setEnabled(true);
    cmdImprimir->setEnabled(true);
    EnableNavButtons(this, QString());
}

void frmTabQXConPer::imprimir()
{
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("RELAÇÃO DE AUTORIZAÇÕES POR MATRÍCULA/EMPRESA");
    const auto pair = [](const QString& label, const QString& from, const QString& to) {
        return label + QStringLiteral(" DE: ") + from + QStringLiteral(" ATÉ ") + to;
    };
    const AuthorisationRange range = settledRange();
    // The columns rely on the padded texts. "EMPRESA DE: 00 ATÉ 99" is 21 characters and ends
    // before column 25; the user pair, with 15 characters for each end, is 49 long and fills
    // columns 25 to 73, before the next at 77.
    layout.filterLines = {{{1, pair(QStringLiteral("EMPRESA"), range.companyFrom, range.companyTo)},
                           {25, pair(QStringLiteral("MATRÍCULA"), range.userFrom, range.userTo)},
                           {77, pair(QStringLiteral("FUNÇÃO"), range.functionFrom, range.functionTo)}}};
    QString first(155, u' ');
    // Takes columns counted from 1, as printAt does, and replaces as many characters as the text
    // has, so the line keeps its length of 155.
    const auto put = [](QString& line, int column, const QString& text) { line.replace(column - 1, text.size(), text); };
    put(first, 1, QStringLiteral("MATR./EMPRESA"));
    put(first, 17, QStringLiteral("FUNÇÃO"));
    put(first, 26, QStringLiteral("DESCRIÇÃO"));
    put(first, 92, QStringLiteral("MÓDULO"));
    put(first, 129, QStringLiteral("DATA ATUAL."));
    put(first, 141, QStringLiteral("MATR. ATUAL."));
    QString second(155, u' ');
    put(second, 26, QStringLiteral("OBSERVAÇÃO"));
    layout.columnTitles = {first, second};
    layout.headerLines = 10;
    // A row with its observation takes two lines: a page takes a row only while two
    // lines remain.
    layout.recordLines = 2;
    PrintReport(this, layout, grdconsulta->data(), [](ReportPage& page, const GridData& data, int row) {
        // A row with text in column 0 is not a function row: it prints that text and the name from
        // column 2, on one line.
        if (!data.textMatrix(row, 0).trimmed().isEmpty()) {
            page.printAt(1, data.textMatrix(row, 0));
            page.printAt(17, data.textMatrix(row, 2));
            page.endLine();
            return 1;
        }
        const QString description = data.textMatrix(row, 2).trimmed();
        const QString mark = data.cellFontUnderlineAt(row, 2) ? QStringLiteral("* ") : QStringLiteral("  ");
        page.printAt(17, data.textMatrix(row, 1));
        // The mark and the description share 65 characters, columns 26 to 90, so at most 63 of the
        // description are printed. The module then fills columns 92 to 128.
        page.printAt(26, (mark + description).leftJustified(65, u' ', true));
        page.printAt(92, data.textMatrix(row, 3).trimmed().leftJustified(37, u' ', true));
        page.printAt(130, data.textMatrix(row, 5));
        page.printAt(141, data.textMatrix(row, 6));
        page.endLine();
        const QString observation = data.textMatrix(row, 4);
        if (observation.trimmed().isEmpty())
            return 1;
        // The observation goes on a second line at column 26, under its title in the second title
        // line.
        page.printAt(26, observation);
        page.endLine();
        // Two lines is the most a row can take and is what recordLines reserves.
        return 2;
    });
}

void frmTabQXConPer::limpar()
{
    cmdImprimir->setEnabled(false);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    const QList<QLineEdit*> all = filters();
    for (int i = 0; i < 6; ++i)
        all[i]->setText(QString::fromUtf8(kFilters[i].value));
    txtEmpresaInicial->setFocus();
}
