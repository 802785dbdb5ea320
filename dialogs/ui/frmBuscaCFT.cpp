/*
 * Lets the user filter business partners, lists them in a grid and sends the chosen one back to
 * the calling screen. The constructor builds the controls first and wires them afterwards. A
 * search then goes through the base class's runQuery, which has takeSearch copy the boxes into
 * search_ before readRows uses it. prepareGrid, readRows, sortFor and choose depend on the same
 * column positions, so a column moved in one has to move in the others.
 */
#include "dialogs/ui/frmBuscaCFT.h"

#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/Screen.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ListRows.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The order has to match the captions given to CheckTipo, because takeSearch picks the letter at
// member - 1: member 3, "Transportadoras", gives T.
const char kTypeCodes[] = "FCTRO";  // of CheckTipo members 1 to 5

// Leaving the code box zero-fills it to the partner code's 5 characters.
class CodeBoxFilter : public QObject {
public:
    // The box is also the filter's parent, so Qt deletes the filter with it and nobody else has to
    // own it.
    explicit CodeBoxFilter(QLineEdit* box) : QObject(box), box_(box) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // A focus loss for which FocusFollowsWindow holds leaves the text as typed.
        if (e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
            box_->setText(PartnerCodeLeft(box_->text()));
        // False passes the event on, so the box still does its own focus handling.
        return false;
    }

private:
    QLineEdit* box_;
};

// The names of the caller's boxes for the chosen partner's code and type; an empty type
// box means the type is not written.
struct PartnerBoxes {
    QString code;
    QString type;
};
PartnerBoxes PartnerBoxesOf(PartnerTarget target)
{
    switch (target) {
    case PartnerTarget::RepresentativeFrom: return {QStringLiteral("txtRepresentanteInicial"), {}};
    case PartnerTarget::RepresentativeTo: return {QStringLiteral("txtRepresentanteFinal"), {}};
    case PartnerTarget::Representative: return {QStringLiteral("txtCódigoRepresentante"), {}};
    case PartnerTarget::RepresentativeCodeFrom: return {QStringLiteral("txtCódigoRepIni"), {}};
    case PartnerTarget::RepresentativeCodeTo: return {QStringLiteral("txtCódigoRepfin"), {}};
    case PartnerTarget::RepresentativeCode: return {QStringLiteral("txtCódigoRep"), {}};
    // The three company targets carry a type box as well; for the six above, choose hands back the
    // code alone.
    case PartnerTarget::CompanyFrom:
        return {QStringLiteral("txtCódigoEmpresaInicial"), QStringLiteral("txtTipoEmpresaInicial")};
    case PartnerTarget::CompanyTo:
        return {QStringLiteral("txtCódigoEmpresaFinal"), QStringLiteral("txtTipoEmpresaFinal")};
    case PartnerTarget::Company: return {QStringLiteral("txtCódigoEmpresa"), QStringLiteral("txtTipoEmpresa")};
    }
    // A target without a case gets two empty names, which sends choose down its code-only branch.
    return {};
}
}  // namespace

frmBuscaCFT::frmBuscaCFT()
    : LookupDialog(QStringLiteral("frmBuscaCFT"),
                   QStringLiteral("Consulta para Selecionar Cliente, Fornecedor, Transportadora ou Representante"), true),
      CheckTipo(this, QStringLiteral("CheckTipo"), 1,
                {QStringLiteral("Fornecedores"), QStringLiteral("Clientes"), QStringLiteral("Transportadoras"),
                 QStringLiteral("Representantes"), QStringLiteral("Outros")}),
      chkStatus(this, QStringLiteral("chkStatus"), 0, {QStringLiteral("Ativas"), QStringLiteral("Inativas")})
{
    BusyPointer busy;
    // Has to come before the wiring: the text box pointers used below are set in here.
    setUpLayout();

    txtCodigo->installEventFilter(new CodeBoxFilter(txtCodigo));
    for (int member = CheckTipo.first(); member <= CheckTipo.last(); ++member)
        OnFocusHint(CheckTipo(member), QStringLiteral("Escolha o tipo de Empresa que deseja consultar"));
    for (int member = 0; member <= 1; ++member) {
        // Both statuses start ticked, so an untouched search asks for active and inactive partners
        // alike.
        chkStatus(member)->setChecked(true);
        OnFocusHint(chkStatus(member), QStringLiteral("Escolha o status de Empresa que deseja consultar"));
    }
    OnFocusHint(grdconsulta, QStringLiteral("Consultando Empresas. Para escolher clique duas vezes, para ordenar "
                                            "selecione a coluna. F2-Copia seleção"));

    // Enter walks the text boxes from code to CPF and ends on the button, where the next Enter can
    // start the search.
    EnterMovesTo(txtCodigo, txtNome);
    EnterMovesTo(txtNome, txtRazao);
    EnterMovesTo(txtRazao, txtCGC);
    EnterMovesTo(txtCGC, txtCPF);
    EnterMovesTo(txtCPF, cmdConsultar);
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { runQuery(kGridFullNarrowSearch); });
    completeSetup({CheckTipo(1), CheckTipo(2), CheckTipo(3), CheckTipo(4), CheckTipo(5), txtCodigo, txtNome,
                      txtRazao, txtCGC, txtCPF, chkStatus(0), chkStatus(1), cmdConsultar, cmdFim, grdconsulta});
    // The base class noted the caller's focused control when it was made, so taking the focus here
    // does not disturb callerField().
    CheckTipo(1)->setFocus();
}

// Also changes the boxes themselves where the search differs from what was entered, so the screen
// shows what is really searched.
void frmBuscaCFT::takeSearch()
{
    PartnerSearch& search = search_;
    // Builds one letter per ticked box in member order: members 1 and 3 give "FT".
    const auto tickedTypes = [this] {
        QString codes;
        for (int member = CheckTipo.first(); member <= CheckTipo.last(); ++member) {
            if (CheckTipo(member)->isChecked())
                codes += QLatin1Char(kTypeCodes[member - 1]);
        }
        return codes;
    };
    search.types = tickedTypes();
    if (search.types.isEmpty()) {
        // No type ticked asks for every type the dialog offers; the boxes show it.
        for (int member = CheckTipo.first(); member <= CheckTipo.last(); ++member) {
            // A disabled type box stays unticked, so its letter is left out of the search.
            if (CheckTipo(member)->isEnabled())
                CheckTipo(member)->setChecked(true);
        }
        // Read again because the ticks have just changed; with all five boxes enabled this gives
        // "FCTRO".
        search.types = tickedTypes();
    }
    // An all-zero code counts as no code. The box is cleared before it is read below, so
    // search.code ends up empty too.
    if (txtCodigo->text() == u"00000")
        txtCodigo->clear();
    search.code = txtCodigo->text();
    search.shortName = txtNome->text();
    search.name = txtRazao->text();
    search.cnpj = txtCGC->text();
    search.cpf = txtCPF->text();
    search.active = chkStatus(0)->isChecked();
    search.inactive = chkStatus(1)->isChecked();
}

bool frmBuscaCFT::readRows(DbConnection& source, const std::function<void()>& opened,
                           const std::function<int()>& nextRow)
{
    // The callback runs once for each partner and takes its grid row first, so every cell below
    // goes to that row.
    return ReadPartners(source, search_, DbDecimalSeparator, opened, [&](const PartnerRow& p) {
        const int row = nextRow();
        // Same order as the titles in prepareGrid, followed by the two keys without a title that
        // sortFor uses for CNPJ and CPF.
        const QString* const cells[kColumns] = {&p.type,    &p.code,    &p.shortName, &p.name, &p.status,
                                                &p.contact, &p.phone,   &p.mobile,    &p.fax,  &p.cnpj,
                                                &p.cpf,     &p.cnpjKey, &p.cpfKey};
        // Codes and the status are fitted as read, names and numbers trimmed.
        for (int c = 0; c <= 10; ++c) {
            // The loop stops at column 10, so the zero-width key columns are never fitted.
            const bool asRead = c <= 1 || c == 4;
            const QStringView cell = *cells[c];
            fitCell(row, c, c == 4 ? FlexGrid::AlignCenterCenter : FlexGrid::AlignLeftCenter,
                    asRead ? cell : cell.trimmed());
        }
        // The texts are stored as read, blanks included, even where the fitting used a trimmed
        // view; choose therefore trims before it tests for empty.
        for (int c = 0; c < kColumns; ++c)
            grdconsulta->setTextMatrix(row, c, *cells[c]);
    });
}

void frmBuscaCFT::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    // The count includes the two key columns, which the format string below does not name.
    grid->setCols(kColumns);
    grid->setFormatString(QStringLiteral(
        "<Tipo|<Código|<Nome Abreviado|<Razão Social|^Status|<Contato|<Telefone|<Celular|<FAX|<CNPJ|<CPF"));
    // Width 0 keeps the CNPJ and CPF keys out of sight while their texts stay in the grid for
    // sorting.
    grid->setColWidth(11, 0);
    grid->setColWidth(12, 0);
}

// Runs only when the grid holds more than its title row, so row 1 exists.
void frmBuscaCFT::finishGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(1);
    // Type, code and short name stay in view when the grid scrolls sideways.
    grid->setFixedCols(3);
    grid->setRow(1);
    grid->setCol(0);
    // The query hid the grid. It is enabled before it takes the focus, because Qt ignores setFocus
    // on a disabled widget.
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

frmBuscaCFT::SortChoice frmBuscaCFT::sortFor(int col) const
{
    if (col <= 8)
        return {col, false};
    // A click on CNPJ, column 9, sorts by column 11, and one on CPF, column 10, by column 12.
    if (col <= 10)
        return {col + 2, true};  // CNPJ and CPF by their numeric keys
    return {-1, false};
}

void frmBuscaCFT::choose()
{
    FlexGrid* grid = grdconsulta;
    const QString type = grid->textMatrix(grid->row(), 0);
    const QString code = grid->textMatrix(grid->row(), 1);
    // A row without a type or code cannot be chosen; the dialog stays open and nothing is written.
    if (type.trimmed().isEmpty() || code.trimmed().isEmpty())
        return;
    // callerField() turns null if that control has been destroyed; the target is then looked up
    // with an empty name.
    const PartnerBoxes boxes = PartnerBoxesOf(PartnerTargetOf(callerField() ? callerField()->objectName() : QString()));
    if (boxes.type.isEmpty())
        handBack({{boxes.code, code}});
    else
        handBack({{boxes.code, code}, {boxes.type, type}});
}

// Each call builds a fresh dialog, so no filter survives from the last one. A member outside 1 to
// 5 makes the array's at() throw std::out_of_range.
bool OpenPartnerLookup(std::initializer_list<int> checkTipo)
{
    frmBuscaCFT lookup;
    // Ticking only presets the filter, and the user still has to start the search. With {3} and no
    // other change, search.types becomes "T".
    for (int member : checkTipo)
        lookup.CheckTipo(member)->setChecked(true);
    return lookup.exec() == QDialog::Accepted;
}
