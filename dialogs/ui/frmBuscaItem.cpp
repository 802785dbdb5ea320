/*
 * Lists items by text filters and by whether related records exist, and returns the chosen item's
 * code to the calling screen. The button, and after a complete search the check boxes too, go
 * through query() to the base class's runQuery, which calls takeSearch and then readRows. search_
 * and searchUnit_ carry the criteria between those two, while requery_ decides whether a check box
 * starts a search by itself.
 */
#include "dialogs/ui/frmBuscaItem.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/Screen.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ListRows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The name of the caller's box that receives the chosen code; empty when no box does.
QString ItemBoxName(ItemTarget target)
{
    switch (target) {
    // With no target the name is empty, and choose then closes the dialog without writing a code.
    case ItemTarget::None: return {};
    case ItemTarget::ParameterFrom: return QStringLiteral("txtParamInicial");
    case ItemTarget::ParameterTo: return QStringLiteral("txtParamFinal");
    case ItemTarget::ProductFrom: return QStringLiteral("txtProdutoInicial");
    case ItemTarget::ProductTo: return QStringLiteral("txtProdutoFinal");
    case ItemTarget::Product: return QStringLiteral("txtProduto");
    case ItemTarget::ItemFrom: return QStringLiteral("txtCodigoItemInicial");
    case ItemTarget::ItemTo: return QStringLiteral("txtCodigoItemFinal");
    case ItemTarget::Item: return QStringLiteral("txtCódigoItem");
    }
    return {};
}
}  // namespace

frmBuscaItem::frmBuscaItem()
    : LookupDialog(QStringLiteral("frmBuscaItem"), QStringLiteral("Consulta para Selecionar Código de Item"), true),
      chkRC(this, QStringLiteral("chkRC"), 0, {QStringLiteral("Com RC"), QStringLiteral("Sem RC")}),
      chkOC(this, QStringLiteral("chkOC"), 0, {QStringLiteral("Com OC"), QStringLiteral("Sem OC")}),
      chkNRM(this, QStringLiteral("chkNRM"), 0, {QStringLiteral("Com NRM"), QStringLiteral("Sem NRM")}),
      chkOP(this, QStringLiteral("chkOP"), 0, {QStringLiteral("Com OP"), QStringLiteral("Sem OP")}),
      chkPV(this, QStringLiteral("chkPV"), 0,
            {QStringLiteral("Com Pedido de Vendas"), QStringLiteral("Sem Pedido de Vendas")}),
      chkEstruturaEng(this, QStringLiteral("chkEstruturaEng"), 0,
                      {QStringLiteral("Em Estrut. de Eng."), QStringLiteral("Sem Estrut. de Eng.")}),
      chkFOEng(this, QStringLiteral("chkFOEng"), 0, {QStringLiteral("Em FO de Eng."), QStringLiteral("Sem FO de Eng.")}),
      chkEstqV(this, QStringLiteral("chkEstqV"), 0,
               {QStringLiteral("Em Estq. Virtual"), QStringLiteral("Sem Estq. Virtual")})
{
    BusyPointer busy;
    // Creates the text boxes, so it has to precede the Enter chain and the tab order below.
    setUpLayout();

    OnFocusHint(grdconsulta, QStringLiteral("Consultando Itens. Para escolher clique duas vezes, para ordenar "
                                            "selecione a coluna. F2-Copia seleção "));
    // All sixteen boxes get the same two handlers, so a mouse click and Enter behave alike.
    for (const CheckBoxArray* pair : {&chkRC, &chkOC, &chkNRM, &chkOP, &chkPV, &chkEstruturaEng, &chkFOEng, &chkEstqV}) {
        for (int member = 0; member <= 1; ++member) {
            QCheckBox* box = (*pair)(member);
            // Qt emits clicked for user action but not for setChecked, so the ticks OpenItemLookup
            // presets cannot start a query.
            connect(box, &QCheckBox::clicked, this, [this] {
                // Tested when the click comes, not when it is wired: until a search has read all
                // its rows, ticking only changes the next search.
                if (requery_)
                    query();
            });
            OnEnter(box, [this] {
                if (requery_)
                    query();
            });
        }
    }

    // Enter leads through the five text boxes to the button and passes over the check boxes, where
    // it may query instead.
    EnterMovesTo(txtCommodity, txtCodigoItem);
    EnterMovesTo(txtCodigoItem, txtDescricao);
    EnterMovesTo(txtDescricao, txtProcedencia);
    EnterMovesTo(txtProcedencia, txtStatus);
    EnterMovesTo(txtStatus, cmdConsultar);
    connect(cmdConsultar, &QPushButton::clicked, this, &frmBuscaItem::query);
    completeSetup({txtCommodity, txtCodigoItem, txtDescricao, txtProcedencia, txtStatus, chkRC(0), chkRC(1),
                      chkOC(0), chkOC(1), chkNRM(0), chkNRM(1), chkOP(0), chkOP(1), chkPV(0), chkPV(1),
                      chkEstruturaEng(0), chkEstruturaEng(1), chkFOEng(0), chkFOEng(1), chkEstqV(0), chkEstqV(1),
                      cmdConsultar, cmdFim, grdconsulta});
    txtCommodity->setFocus();
}

void frmBuscaItem::query() { runQuery(kGridFullNarrowSearch); }

void frmBuscaItem::takeSearch()
{
    // Switched off for the length of the search; allRowsRead switches it on again. A search that
    // fails or finds nothing leaves it off, and the check boxes then wait for the button.
    requery_ = false;
    // Member 0 is "with" and member 1 "without", in that order: only "Com OC" ticked gives {true,
    // false} for purchaseOrders.
    const auto pair = [](const CheckBoxArray& boxes) {
        return RecordsChoice{boxes(0)->isChecked(), boxes(1)->isChecked()};
    };
    ItemSearch& search = search_;
    search.commodity = txtCommodity->text();
    search.code = txtCodigoItem->text();
    search.description = txtDescricao->text();
    search.procedencia = txtProcedencia->text();
    search.status = txtStatus->text();
    search.requisitions = pair(chkRC);
    search.purchaseOrders = pair(chkOC);
    search.productionOrders = pair(chkOP);
    search.salesOrders = pair(chkPV);
    search.structures = pair(chkEstruturaEng);
    search.receivingNotes = pair(chkNRM);
    search.routings = pair(chkFOEng);
    search.virtualStock = pair(chkEstqV);
    // Without a unit the query still runs and finds nothing; GetSystemUnit has told why.
    searchUnit_ = GetSystemUnit();
}

bool frmBuscaItem::readRows(DbConnection& source, const std::function<void()>& opened,
                            const std::function<int()>& nextRow)
{
    // The unit is the one takeSearch stored, while CompanyCode is read at this point.
    return ReadItems(source, search_, CompanyCode, searchUnit_, opened, [&](const ItemRow& item) {
        const int row = nextRow();
        const QString* const cells[kColumns] = {&item.code,        &item.description,   &item.commodity,
                                                &item.procedencia, &item.unitOfMeasure, &item.status};
        for (int c = 0; c < kColumns; ++c) {
            // Trailing blanks do not count towards the fit, but the cell keeps the text as read,
            // so choose hands the code back with them.
            fitCell(row, c, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(*cells[c]));
            grdconsulta->setTextMatrix(row, c, *cells[c]);
        }
    });
}

void frmBuscaItem::prepareGrid()
{
    // Six columns in the order of the cells in readRows; choose relies on the code being column 0
    // and finishGrid on the description being column 1.
    grdconsulta->setCols(kColumns);
    grdconsulta->setFormatString(QStringLiteral("<Código Item|<Descrição|<Commodity Code|<Proc.|<U/M|<Status"));
}

// Called only when there is at least one item row, so selecting row 1 is valid. The column widths
// have to be final by now, as the description is sized from them.
void frmBuscaItem::finishGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(1);
    grid->setRow(1);
    grid->setCol(0);
    // The description takes the room the other columns leave, or gives up what they lack.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    // Summed in twips, the unit room was converted to, so the two can be compared.
    int sum = 0;
    for (int c = 0; c < kColumns; ++c)
        sum += grid->colWidth(c);
    const int description = grid->colWidth(1);
    // With room 9000, a sum of 8000 and a description of 3000, the description grows to 9000 -
    // 5000 = 4000. With a sum of 10000 it shrinks by the excess to 2000. If the excess is as large
    // as the description or larger, the widths stay as they are, which keeps the new width above
    // zero.
    if (sum < room)
        grid->setColWidth(1, room - (sum - description));
    else if (sum > room && description > sum - room)
        grid->setColWidth(1, description - (sum - room));
    // Enabled before it takes the focus, since Qt ignores setFocus on a disabled widget.
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

// Every column sorts by its own text, with no separate key columns.
frmBuscaItem::SortChoice frmBuscaItem::sortFor(int col) const { return {col, false}; }

void frmBuscaItem::choose()
{
    const QString code = grdconsulta->textMatrix(grdconsulta->row(), 0);
    // A row with a blank code is no choice; the dialog stays open.
    if (code.trimmed().isEmpty())
        return;
    const QString focused = callerField() ? callerField()->objectName() : QString();
    // The target depends on the calling screen as well as on its focused control. If that screen
    // has been destroyed, caller() is null and the name stays empty.
    const QString box = caller() ? ItemBoxName(ItemTargetOf(caller()->objectName(), focused)) : QString();
    // An empty list writes nothing, yet the dialog still closes and the focused control still gets
    // its Enter.
    if (box.isEmpty())
        handBack({});
    else
        handBack({{box, code}});
}

bool OpenItemLookup(const ItemLookupPresets& presets)
{
    frmBuscaItem lookup;
    // Only the "with" boxes of these three pairs can be preset; they are set before exec, so the
    // user sees them and can untick them before the first search.
    lookup.chkOC(0)->setChecked(presets.comOC);
    lookup.chkNRM(0)->setChecked(presets.comNRM);
    lookup.chkEstqV(0)->setChecked(presets.emEstqV);
    return lookup.exec() == QDialog::Accepted;
}
