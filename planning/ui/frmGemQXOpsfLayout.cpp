// The layout of "Ordem de Produção": the item, the order and its start date, the orders
// grid, the buttons and the hint line.
#include "planning/ui/frmGemQXOpsf.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Must run before anything else in the constructor touches a widget: the pointers have no initial
// value in the class, and the signal wiring, grid setup and button states all use them. Each
// widget has this screen as its parent and goes with it.
void frmGemQXOpsf::setUpLayout()
{
    txtProduto = new QLineEdit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setMaxLength(16);
    txtProduto->setReadOnly(true);
    txtProduto->setFocusPolicy(Qt::NoFocus);
    // One character more than the 16 the box accepts, which leaves some room at the edge.
    FitWidthTo(txtProduto, QString(17, u'W'));
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescricaoProduto->setFrameShape(QFrame::Panel);
    lblDescricaoProduto->setFrameShadow(QFrame::Sunken);
    txtOP = new QLineEdit(this);
    txtOP->setObjectName(QStringLiteral("txtOP"));
    txtOP->setMaxLength(15);
    // Sized for eleven digits although 15 characters are accepted; a longer number scrolls inside
    // the box.
    FitWidthTo(txtOP, QStringLiteral("99999999999"));
    txtDataInicio = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataInicio->setObjectName(QStringLiteral("txtDataInicio"));
    // The sample has one digit more than the mask, so a full date is not cramped.
    FitWidthTo(txtDataInicio, QStringLiteral("99/99/99999"));
    grdconsulta = ResultGrid(this);
    cmdGeraOP = CommandButton(this, u"cmdGeraOP", QStringLiteral("&Gera OP"));
    cmdExcluir =
        CommandButton(this, u"cmdExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir Ordem de Produção."));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar data de início da Ordem de Produção."));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    ChaveTela = new QLineEdit(this);
    ChaveTela->setObjectName(QStringLiteral("ChaveTela"));
    // Left out of the layouts below on purpose: it only carries the caller's name, which
    // MakeScreen() writes into it.
    ChaveTela->setVisible(false);
    lblComentario = PlainHintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Código do Item"), this), 0, 0);
    fields->addWidget(txtProduto, 1, 0);
    fields->addWidget(lblDescricaoProduto, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Ordem de Produção"), this), 2, 0);
    fields->addWidget(txtOP, 3, 0);
    fields->addWidget(new QLabel(QStringLiteral("Data de Início"), this), 2, 1);
    fields->addWidget(txtDataInicio, 3, 1);
    // The last column takes the spare width, so the description, which spans columns 1 to 3, grows
    // while the order and date boxes do not.
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdGeraOP, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The only row with a stretch factor, so extra height goes to the list of orders.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(760, 460);
    GrowToFitOnActivation(this);

    // The item box is missing because it refuses the focus; the grid comes last, after the
    // buttons.
    SetTabChain({txtOP, txtDataInicio, cmdGeraOP, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, grdconsulta});
}
