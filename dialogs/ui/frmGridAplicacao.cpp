/*
 * Searches applications by the filters on the dialog and hands the code of the chosen row back to
 * the caller's field. The query button checks the type boxes and starts runQuery of LookupDialog.
 * The filters are copied into search_ and searchUnit_ by takeSearch, and readRows works from those
 * copies rather than from the widgets. Each date is kept twice in the grid, once as shown and once
 * as stored in a hidden column, so that sortFor can order by the stored text.
 */
#include "dialogs/ui/frmGridAplicacao.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/Screen.h"
#include "common/SessionValues.h"
#include "dialogs/ListRows.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kColumns = 18;
constexpr int kShownColumns = 14;
// The four date columns and, eleven places to their right, their stored texts.
constexpr int kFirstDate = 3;
constexpr int kLastDate = 6;
// Column 3 pairs with 14 and column 6 with 17, the last of the 18. Moving a date column or adding
// a shown one means adjusting this offset, the cell list in readRows and the headings together.
constexpr int kRawDateOffset = 11;

// Centres the dates (3 to 6), the status and type (8 and 9) and everything from 12 on; 7, 10 and
// 11 stay left aligned like the first three.
bool IsCentred(int col) { return (col >= kFirstDate && col <= kLastDate) || col == 8 || col == 9 || col >= 12; }
}  // namespace

frmGridAplicacao::frmGridAplicacao()
    : LookupDialog(QStringLiteral("frmGridAplicação"), QStringLiteral("Selecione uma Aplicação"), false),
      CheckTipo(this, QStringLiteral("CheckTipo"), 1,
                {QStringLiteral("Lanc. de Entrada"), QStringLiteral("Lanc. de Saída")}),
      chkSituacao(this, QStringLiteral("chkSituacao"), 0, {QStringLiteral("Abertas"), QStringLiteral("Encerradas")})
{
    BusyPointer busy;
    // Has to come before the wiring below, because it creates the text boxes that the Enter chain
    // and completeSetup use.
    setUpLayout();

    for (int member = 1; member <= 2; ++member)
        OnFocusHint(CheckTipo(member), QStringLiteral("Escolha o tipo de Aplicação que deseja consultar"));
    for (int member = 0; member <= 1; ++member)
        OnFocusHint(chkSituacao(member), QStringLiteral("Escolha a situação da Aplicação que deseja consultar"));
    // Open applications are preselected, while neither type box is ticked here;
    // OpenApplicationLookup ticks one before showing the dialog.
    chkSituacao(0)->setChecked(true);
    OnFocusHint(grdconsulta, QStringLiteral("Consultando Aplicações. Para escolher clique duas vezes, para ordenar "
                                            "selecione a coluna. F2-Copia seleção"));
    lblComentario->setText(QStringLiteral("Para escolher clique duas vezes"));

    EnterMovesTo(txtCodigo, txtNome);
    EnterMovesTo(txtNome, txtStatus);
    EnterMovesTo(txtStatus, txtRazao);
    EnterMovesTo(txtRazao, txtCentroCustos);
    EnterMovesTo(txtCentroCustos, cmdConsultar);
    connect(cmdConsultar, &QPushButton::clicked, this, &frmGridAplicacao::query);
    completeSetup({CheckTipo(1), CheckTipo(2), txtCodigo, txtNome, txtStatus, txtRazao, txtCentroCustos,
                      chkSituacao(0), chkSituacao(1), cmdConsultar, cmdFim, grdconsulta});
    CheckTipo(1)->setFocus();
}

void frmGridAplicacao::query()
{
    // At least one of the two type boxes must be ticked, otherwise the search does not start and
    // the grid is left alone.
    if (!CheckTipo(1)->isChecked() && !CheckTipo(2)->isChecked()) {
        MsgBox(QStringLiteral("Pelo memos uma opção deverá ser selecionada."), Mb::OkOnly | Mb::Exclamation);
        return;
    }
    runQuery(kGridFullPartial);
}

void frmGridAplicacao::takeSearch()
{
    ApplicationSearch& search = search_;
    search.entries = CheckTipo(1)->isChecked();
    search.exits = CheckTipo(2)->isChecked();
    search.code = txtCodigo->text();
    search.shortDescription = txtNome->text();
    search.status = txtStatus->text();
    search.description = txtRazao->text();
    search.costCentre = txtCentroCustos->text();
    search.open = chkSituacao(0)->isChecked();
    search.closed = chkSituacao(1)->isChecked();
    // The unit is fixed along with the filters, whereas CompanyCode is read only when readRows
    // runs.
    searchUnit_ = GetSystemUnit();
}

void frmGridAplicacao::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setCols(kColumns);
    grid->setFormatString(QStringLiteral("<Código|<Descrição|<Centro de Custo|^Cadastro|^Início|^Ult.Atual.|^Encerramento|"
                                         "<Matr. Enc.|^Status|^Tipo|<Código|<Razão Social|^Entrada|^Saída"));
    // The format string names just the 14 shown columns; the stored dates in 14 to 17 are hidden
    // by zero width.
    for (int c = kShownColumns; c < kColumns; ++c)
        grid->setColWidth(c, 0);
}

bool frmGridAplicacao::readRows(DbConnection& source, const std::function<void()>& opened,
                                const std::function<int()>& nextRow)
{
    return ReadApplications(source, search_, CompanyCode, searchUnit_, opened, [&](const ApplicationRow& a) {
        const int row = nextRow();
        using D = ApplicationRow;
        // The position in this list is the grid column, so the order must match the headings and
        // kRawDateOffset. The pointers refer to the row passed in and are used only within this
        // callback.
        const QString* const cells[kColumns] = {
            &a.code, &a.description, &a.costCentre, &a.dates[D::Registered], &a.dates[D::Started],
            &a.dates[D::Updated], &a.dates[D::Closed], &a.closedBy, &a.status, &a.partnerType, &a.partnerCode,
            &a.partnerName, &a.entries, &a.exits, &a.storedDates[D::Registered], &a.storedDates[D::Started],
            &a.storedDates[D::Updated], &a.storedDates[D::Closed]};
        // Only shown columns are fitted; the hidden ones get their text below without touching
        // their zero width.
        for (int c = 0; c < kShownColumns; ++c)
            fitCell(row, c, IsCentred(c) ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter, *cells[c]);
        for (int c = 0; c < kColumns; ++c)
            grdconsulta->setTextMatrix(row, c, *cells[c]);
    });
}

void frmGridAplicacao::finishGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    // Row 1 is the first one below the fixed heading row, and column 0 holds the code.
    grid->setRow(1);
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
    // Comes after enabling and showing, since Qt does not give the focus to a disabled widget.
    grid->setFocus();
}

frmGridAplicacao::SortChoice frmGridAplicacao::sortFor(int col) const
{
    // A click on column 4 sorts by column 15, the stored start date, with the flag set that marks
    // a date sort. Other shown columns sort by their own text, and anything beyond them yields -1.
    if (col >= kFirstDate && col <= kLastDate)
        return {col + kRawDateOffset, true};
    if (col < kShownColumns)
        return {col, false};
    return {-1, false};
}

void frmGridAplicacao::choose()
{
    // The code comes from the current row; an empty one hands nothing back.
    const QString code = grdconsulta->textMatrix(grdconsulta->row(), 0);
    if (!code.isEmpty())
        handBackToField(code);
}

bool OpenApplicationLookup(int checkTipo)
{
    frmGridAplicacao lookup;
    // CheckTipo counts from 1, so checkTipo must be 1 or 2. The other box stays unticked, and the
    // user can still change both before searching.
    lookup.CheckTipo(checkTipo)->setChecked(true);
    return lookup.exec() == QDialog::Accepted;
}
