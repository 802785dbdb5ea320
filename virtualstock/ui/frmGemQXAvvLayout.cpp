// The layout of "Analise de Estoque Virtual - Produtos com PV": the ranges beside the
// balance frame, the grid, the buttons, the hint line and the hand-off boxes.
#include "virtualstock/ui/frmGemQXAvv.h"

#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"
#include "virtualstock/ui/ProjectedStockGrid.h"
#include "virtualstock/ui/VirtualStockScreens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Assigns every widget pointer the constructor wires afterwards. The order inside matters too: the
// column table, the shared layout call and the tab chain all copy pointers, so the widgets must
// exist before them.
void frmGemQXAvv::setUpLayout()
{
    // The widths given to the code boxes (10, 10, 16 and 15) are the ones currentFilters pads to,
    // and each upper end is a run of Zs of that full width. Change a width in all of these places
    // together.
    txtPedidoInicial =
        RangeCodeBox(this, u"txtPedidoInicial", 10, QString(),
                     QStringLiteral("Informe o número do Pedido de Vendas inicial. F2 - Consulta Pedidos."));
    txtPedidoFinal = RangeCodeBox(this, u"txtPedidoFinal", 10, kOrderEnd,
                                  QStringLiteral("Informe o número do Pedido de Vendas final. F2 - Consulta Pedidos."));
    txtFamiliaInicial =
        RangeCodeBox(this, u"txtFamiliaInicial", 10, QString(),
                     QStringLiteral("Informe o Código da Família de Vendas inicial. F2 - Consulta Famílias "
                                    "de Vendas."));
    txtFamiliaFinal =
        RangeCodeBox(this, u"txtFamiliaFinal", 10, kFamilyEnd,
                     QStringLiteral("Informe o Código da Família de Vendas final. F2 - Consulta Famílias de "
                                    "Vendas."));
    txtProdutoInicial = RangeCodeBox(this, u"txtProdutoInicial", 16, QString(),
                                     QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens."));
    txtProdutoFinal = RangeCodeBox(this, u"txtProdutoFinal", 16, kItemEnd,
                                   QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens."));
    txtInicial = DateBox(this, QStringLiteral("txtInicial"));
    txtFinal = DateBox(this, QStringLiteral("txtFinal"));
    // The object name keeps its accents while the member has none, so a lookup by object name must
    // use the accented form.
    txtAplicacaoInicial =
        RangeCodeBox(this, u"txtAplicaçãoInicial", 15, QString(),
                     QStringLiteral("Informe o Código da Aplicação inicial. F2 - Consulta Aplicações."));
    txtAplicacaoFinal = RangeCodeBox(this, u"txtAplicaçãoFinal", 15, kApplicationEnd,
                                     QStringLiteral("Informe o código da Aplicação Final. F2 - Consulta Aplicações."));

    // Returns the frame and also fills chkOpcao, which the tab chain below needs.
    fraSaldo = MakeBalanceSignBoxes(this, QStringLiteral("Seleção por Saldo Final"), chkOpcao);

    grdconsulta = MakeStockQueryGrid(this, kProjectedStockGridHint);
    // Kept as a whole besides being copied to the members, because LayOutStockQuery takes the full
    // set.
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);
    chaves = MakeHandOffBoxes(this);

    auto* filters = new QGridLayout;
    // The order of the entries is the order of the columns from left to right.
    const struct {
        const char16_t* name;
        const char16_t* label;
        QWidget* first;
        QWidget* second;
    } columns[] = {
        {u"lblPedido", u"Pedido de Vendas", txtPedidoInicial, txtPedidoFinal},
        {u"Label1", u"Família de Vendas", txtFamiliaInicial, txtFamiliaFinal},
        {u"lblCommodityCode", u"Código do Item", txtProdutoInicial, txtProdutoFinal},
        {u"lblDataInicial", u"Data Prevista", txtInicial, txtFinal},
        {u"Label2", u"Aplicação", txtAplicacaoInicial, txtAplicacaoFinal},
    };
    int column = 0;
    for (const auto& c : columns) {
        auto* label = new QLabel(QString::fromUtf16(c.label), this);
        label->setObjectName(QString::fromUtf16(c.name));
        // Row 0 holds the heading, row 1 the start of the range and row 2 its end.
        filters->addWidget(label, 0, column);
        filters->addWidget(c.first, 1, column);
        filters->addWidget(c.second, 2, column);
        ++column;
    }
    // After the five ranges column is 5: the frame stands there across all three rows, and the
    // empty column 6 takes the spare width, which keeps the filters together on the left.
    filters->addWidget(fraSaldo, 0, column, 3, 1);
    filters->setColumnStretch(column + 1, 1);
    LayOutStockQuery(this, filters, grdconsulta, buttons, lblComentario);
    resize(980, 600);
    GrowToFitOnActivation(this);

    // Follows the same path through the boxes as the Enter chain, then goes on to the tick boxes,
    // buttons and grid. A box added to one should be added to the other.
    SetTabChain({txtPedidoInicial, txtPedidoFinal, txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial,
                 txtProdutoFinal, txtInicial, txtFinal, txtAplicacaoInicial, txtAplicacaoFinal, chkOpcao[0],
                 chkOpcao[1], cmdConsultar, cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq, grdconsulta});
}
