// The layout of an item's detail screen: its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in ItemDetailFrame.cpp.
#include "purchasing/ui/ItemDetailFrame.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void ItemDetailFrame::setUpLayout()
{
    lblRecurso = new QLabel(QStringLiteral("Código de Item"), this);
    lblRecurso->setObjectName(QStringLiteral("lblRecurso"));
    txtProduto = new QLineEdit(this);
    txtProduto->setObjectName(QStringLiteral("txtProduto"));
    txtProduto->setReadOnly(true);
    txtProduto->setMaxLength(16);
    txtProduto->setFocusPolicy(Qt::NoFocus);
    FitWidthTo(txtProduto, QString(16, u'W'));
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescricaoProduto->setFrameShape(QFrame::Panel);
    lblDescricaoProduto->setFrameShadow(QFrame::Sunken);
    ChaveTela = HiddenBox(this, "ChaveTela");
    TChaveRel = HiddenBox(this, "TChaveRel");

    grdconsulta = ResultGrid(this);
    cmdImprimir = CommandButton(this, u"cmdImprimir", QStringLiteral("&Imprimir"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"));
    lblComentario = HintLine(this);

    auto* itemRow = new QHBoxLayout;
    itemRow->addWidget(lblRecurso);
    itemRow->addWidget(txtProduto);
    itemRow->addWidget(lblDescricaoProduto, 1);
    footer_ = new QHBoxLayout;
    footer_->addStretch(1);
    footer_->addWidget(cmdImprimir);
    footer_->addWidget(cmdLimpar);
    footer_->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(itemRow);
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(footer_);
    layout->addWidget(lblComentario);
    // "&Limpar" first: showing the screen gives it the focus, which fills the screen.
    SetTabChain({cmdLimpar, cmdFim, grdconsulta, cmdImprimir});
}
