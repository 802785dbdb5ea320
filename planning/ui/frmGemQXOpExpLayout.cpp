// The layout of "Gera Ordem de Produção": the item, application, date and quantity, the
// item's lot values, the orders grid, the buttons and the hint line.
#include "planning/ui/frmGemQXOpExp.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sunken, right-aligned box for a value the user cannot edit. `longest` is a sample text that only
// sets the width; the label starts without it, and the parent owns it.
QLabel* ValueLabel(QWidget* parent, const char16_t* name, const QString& longest)
{
    QLabel* l = NamedLabel(parent, name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitWidthTo(l, longest);
    return l;
}

}  // namespace

// Gives each widget pointer of the class its value, so nothing may use them earlier. The widgets
// are children of the screen and are freed with it.
void frmGemQXOpExp::setUpLayout()
{
    txtProduto = new QLineEdit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    // The same 16 characters CheckItemForGeneration pads the code to; with a smaller limit the
    // padding would be cut off. The box is read-only, so the code is set by the program and not
    // typed.
    txtProduto->setMaxLength(16);
    txtProduto->setReadOnly(true);
    // One character wider than the limit, so a full code of wide letters still leaves room for the
    // frame.
    FitWidthTo(txtProduto, QString(17, u'W'));
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescricaoProduto->setFrameShape(QFrame::Panel);
    lblDescricaoProduto->setFrameShadow(QFrame::Sunken);
    txtAplicacao = new QLineEdit(this);
    txtAplicacao->setObjectName(QStringLiteral("txtAplicação"));
    // Matches the 15 characters typedApplication pads or cuts to, so nothing the user can type is
    // lost there.
    txtAplicacao->setMaxLength(15);
    FitWidthTo(txtAplicacao, QString(16, u'W'));
    lblNomeAplicacao = NamedLabel(this, u"lblNomeAplicação");
    lblNomeAplicacao->setFrameShape(QFrame::Panel);
    lblNomeAplicacao->setFrameShadow(QFrame::Sunken);
    // The mask has eight digit places. Six typed digits are also accepted, and the constructor's
    // handler completes their year.
    txtDataInicio = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataInicio->setObjectName(QStringLiteral("txtDataInicio"));
    FitWidthTo(txtDataInicio, QStringLiteral("99/99/99999"));
    // The "0" matters: the item check reads it as no quantity and puts the economic lot in its
    // place.
    txtQuantidade = new QLineEdit(QStringLiteral("0"), this);
    txtQuantidade->setObjectName(QStringLiteral("txtQuantidade"));
    txtQuantidade->setMaxLength(15);
    txtQuantidade->setAlignment(Qt::AlignRight);
    FitWidthTo(txtQuantidade, QStringLiteral("999.999.999,9999"));
    chkOPExplodida = new QCheckBox(QStringLiteral("Gera OP Explodida"), this);
    chkOPExplodida->setObjectName(QStringLiteral("chkOPExplodida"));
    // Width sample for the three lot values, with three decimals as in the pattern they are
    // formatted with.
    const QString longLot = QStringLiteral("99.999.999,999");
    lblLoteEconomico = ValueLabel(this, u"lblLoteEconomico", longLot);
    lblLoteMaximo = ValueLabel(this, u"lblLoteMaximo", longLot);
    lblPedidoMultiplo = ValueLabel(this, u"lblPedidoMultiplo", longLot);
    lblUnidMedida = ValueLabel(this, u"lblUnidMedida", QStringLiteral("WWWW"));
    lblProcedencia = ValueLabel(this, u"lblProcedencia", QStringLiteral("WW"));
    lblLeadTime = ValueLabel(this, u"lblLeadTime", QStringLiteral("99999"));
    cmdGeraOP =
        CommandButton(this, u"cmdGeraOP", QStringLiteral("&Gera OP"), QStringLiteral("Gera Ordem de Produção para o Item."));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    grdconsulta = ResultGrid(this);
    lblComentario = PlainHintLine(this);

    // Captions sit on even rows and their fields on the odd rows below. The description and the
    // application name span columns 1 to 5.
    auto* item = new QGridLayout;
    item->addWidget(new QLabel(QStringLiteral("Código do Item"), this), 0, 0);
    item->addWidget(txtProduto, 1, 0);
    item->addWidget(lblDescricaoProduto, 1, 1, 1, 5);
    item->addWidget(new QLabel(QStringLiteral("Aplicação"), this), 2, 0);
    item->addWidget(txtAplicacao, 3, 0);
    item->addWidget(lblNomeAplicacao, 3, 1, 1, 5);
    item->addWidget(new QLabel(QStringLiteral("Data de Necessidade"), this), 4, 0);
    item->addWidget(txtDataInicio, 5, 0);
    item->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 4, 1);
    item->addWidget(txtQuantidade, 5, 1);
    item->addWidget(chkOPExplodida, 5, 2, 1, 2);
    // Column 5 takes the spare width, so a wider window lengthens the two names while the entry
    // boxes keep their size.
    item->setColumnStretch(5, 1);
    auto* lots = new QGridLayout;
    // The order here is the order on screen. The captions are UTF-8 bytes because of their
    // accents, hence fromUtf8 in the loop.
    const std::pair<const char*, QLabel*> captions[] = {{"Lote Econômico", lblLoteEconomico},
                                                        {"Lote Máximo", lblLoteMaximo},
                                                        {"Pedidos Múltiplos", lblPedidoMultiplo},
                                                        {"U/M", lblUnidMedida},
                                                        {"Proc.", lblProcedencia},
                                                        {"Lead Time", lblLeadTime}};
    int column = 0;
    for (const auto& [caption, label] : captions) {
        lots->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, column);
        lots->addWidget(label, 1, column);
        ++column;
    }
    // After the loop `column` is 6, one past the last value. That empty column takes the spare
    // width and keeps the six values together at the left.
    lots->setColumnStretch(column, 1);
    auto* buttons = new QHBoxLayout;
    // The stretch comes before the buttons and pushes them to the right edge.
    buttons->addStretch();
    for (QPushButton* b : {cmdGeraOP, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(item);
    layout->addLayout(lots);
    // The grid alone has a stretch factor, so extra height goes to the order rows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(820, 500);
    GrowToFitOnActivation(this);

    // Tab goes through the entries and the buttons first; the read-only item code and the grid
    // come last, so they don't interrupt the typing.
    SetTabChain({txtAplicacao, txtDataInicio, txtQuantidade, chkOPExplodida, cmdGeraOP, cmdLimpar, cmdFim,
                 txtProduto, grdconsulta});
}
