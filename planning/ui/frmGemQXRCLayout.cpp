// The layout of "Cadastro de Requisição de Compras": the requisition's fields, the item
// with its lot values, the instalments grid, the buttons and the hint line.
#include "planning/ui/frmGemQXRC.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by cmdAlterar and cmdIncluir, so an edit here changes the hint of both buttons.
const QString kSaveHint =
    QStringLiteral("Alterar data de necessidade e/ou quantidade requisitada de Requisição de Compras.");

}  // namespace

// Creates the widgets first, then the layouts that place them, then the tab order, since each
// stage uses the pointers set by the one before. The header gives these pointers no initial value,
// so nothing may touch a control until this has run. It is meant to run once: a second call would
// create a second set of children, and Qt refuses a second layout on the same widget.
void frmGemQXRC::setUpLayout()
{
    txtRC = new QLineEdit(this);
    txtRC->setObjectName(QStringLiteral("txtRC"));
    txtRC->setMaxLength(10);
    KeepRoomForValue(txtRC, QStringLiteral("0000000000"));
    txtParcela = new QLineEdit(this);
    txtParcela->setObjectName(QStringLiteral("txtParcela"));
    txtParcela->setMaxLength(2);
    // The sample has three digits where the field takes two, leaving a character to spare.
    KeepRoomForValue(txtParcela, QStringLiteral("000"));
    txtDataInicio = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataInicio->setObjectName(QStringLiteral("txtDataInicio"));
    KeepRoomForValue(txtDataInicio, QStringLiteral("00/00/00000"));
    txtQuantidade = new QLineEdit(QStringLiteral("0"), this);
    txtQuantidade->setObjectName(QStringLiteral("txtQuantidade"));
    txtQuantidade->setMaxLength(13);
    txtQuantidade->setAlignment(Qt::AlignRight);
    // Eight digits, the comma and four decimals make 13 characters, the same as the maximum length
    // above.
    KeepRoomForValue(txtQuantidade, QStringLiteral("99999999,9999"));
    txtProduto = new QLineEdit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    // Read-only stops typing, not setText from code; the field can still take the focus and have
    // its text copied.
    txtProduto->setReadOnly(true);
    txtProduto->setMaxLength(16);
    KeepRoomForValue(txtProduto, QString(17, u'W'));
    // The name passed here keeps the accents that the member's name drops, so the two spellings
    // differ.
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblLoteEconomico = NamedLabel(this, u"lblLoteEconomico");
    lblLoteMaximo = NamedLabel(this, u"lblLoteMaximo");
    lblPedidoMultiplo = NamedLabel(this, u"lblPedidoMultiplo");
    lblPrazoEntrega = NamedLabel(this, u"lblPrazoEntrega");
    lblUMItem = NamedLabel(this, u"lblUMItem");
    for (QLabel* value : {lblLoteEconomico, lblLoteMaximo, lblPedidoMultiplo, lblPrazoEntrega, lblUMItem}) {
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        // Room for 14 characters plus 8 pixels, measured in the screen's font at this moment; a
        // later font change does not widen the boxes.
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("99.999.999,999")) + 8);
    }
    // setAlignment replaces the whole alignment, so the vertical centring has to be given again
    // with the right alignment. The unit label is left out because it holds text.
    lblLoteEconomico->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLoteMaximo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPedidoMultiplo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPrazoEntrega->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdconsulta = ResultGrid(this);
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"), kSaveHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdIncluir = CommandButton(this, u"cmdIncluir", QStringLiteral("&Incluir"), kSaveHint);
    ChaveTela = new QLineEdit(this);
    ChaveTela->setObjectName(QStringLiteral("ChaveTela"));
    // It is a child of the screen but sits in no layout; without this it would appear in the top
    // left corner when the screen is shown.
    ChaveTela->setVisible(false);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(NamedLabel(this, u"lblOP", QStringLiteral("Requisição de Compra")), 0, 0);
    fields->addWidget(txtRC, 1, 0);
    fields->addWidget(NamedLabel(this, u"Label2", QStringLiteral("Parcela")), 0, 1);
    fields->addWidget(txtParcela, 1, 1);
    fields->addWidget(NamedLabel(this, u"Label1", QStringLiteral("Data Necessidade")), 0, 2);
    fields->addWidget(txtDataInicio, 1, 2);
    fields->addWidget(NamedLabel(this, u"lblQuantidade", QStringLiteral("Quantidade Requisitada")), 0, 3);
    fields->addWidget(txtQuantidade, 1, 3);
    // Column 4 is empty and takes the spare width, so the four fields stay together at the left.
    fields->setColumnStretch(4, 1);
    auto* itemRow = new QGridLayout;
    itemRow->addWidget(NamedLabel(this, u"lblRecurso", QStringLiteral("Código de Item")), 0, 0);
    itemRow->addWidget(txtProduto, 1, 0);
    // Spans columns 1 to 4, from beside the item code to the end of the U/M box.
    itemRow->addWidget(lblDescricaoProduto, 1, 1, 1, 4);
    itemRow->addWidget(NamedLabel(this, u"Label6", QStringLiteral("Lote Econômico")), 2, 0);
    itemRow->addWidget(NamedLabel(this, u"Label7", QStringLiteral("Lote Máximo")), 2, 1);
    itemRow->addWidget(NamedLabel(this, u"Label8", QStringLiteral("Pedidos Múltiplos")), 2, 2);
    itemRow->addWidget(NamedLabel(this, u"Label3", QStringLiteral("Prazo Entrega")), 2, 3);
    itemRow->addWidget(NamedLabel(this, u"Label5", QStringLiteral("U/M")), 2, 4);
    itemRow->addWidget(lblLoteEconomico, 3, 0);
    itemRow->addWidget(lblLoteMaximo, 3, 1);
    itemRow->addWidget(lblPedidoMultiplo, 3, 2);
    itemRow->addWidget(lblPrazoEntrega, 3, 3);
    itemRow->addWidget(lblUMItem, 3, 4);
    itemRow->setColumnStretch(5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdIncluir, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(itemRow);
    // The only stretch in this column, so extra height goes to the grid.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(900, 560);

    const QList<QWidget*> order = {txtRC,      txtParcela, txtDataInicio, txtQuantidade, txtProduto,
                                   cmdAlterar, cmdFim,     cmdLimpar,     cmdIncluir,    grdconsulta};
    // Paired with the list above by position: order[5], cmdAlterar, gets 14 and order[9], the
    // grid, gets 29. The loop runs to the size of the list, so a control added there needs a
    // number here too, or the read goes past the array.
    const int tabIndex[] = {0, 1, 2, 3, 4, 14, 15, 16, 17, 29};
    for (int i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", tabIndex[i]);
    // Gets its number apart because, being hidden, it is not in the list passed to SetTabChain.
    ChaveTela->setProperty("tabIndex", 28);
    SetTabChain(order);
}
