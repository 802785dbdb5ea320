// The layout of "Copiar Parâmetros de Estoque": the origin item, the kind of range and its
// bounds, the buttons, the grid of the items changed and the hint line.
#include "stockparams/ui/frmGemQXItemCop.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/StockParameters.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The pointers in the header have no initial value, so this must run before anything else in the
// constructor touches a widget.
void frmGemQXItemCop::setUpLayout()
{
    txtCodigoItem = ItemCodeBox(this);
    lblDescricao = NamedLabel(this, u"lblDescrição");
    lblDescProcedencia = NamedLabel(this, u"lblDescProcedencia");
    lblDescUnidMedida = NamedLabel(this, u"lblDescUnidMedida");

    // Both radio buttons have the group box as parent, and Qt makes radio buttons with a common
    // parent exclusive: ticking one unticks the other. Neither is ticked here.
    auto* kind = new QGroupBox(QStringLiteral("Copiar por faixa de:"), this);
    optParam[0] = new QRadioButton(QStringLiteral("Códigos de Itens"), kind);
    optParam[1] = new QRadioButton(QStringLiteral("Commodity Codes"), kind);
    auto* kindLayout = new QVBoxLayout(kind);
    for (int i = 0; i < 2; ++i) {
        // The two buttons share one object name, so a search by name cannot tell them apart. The
        // "index" property does, with the same 0 or 1 as the position in optParam.
        optParam[i]->setObjectName(QStringLiteral("optParam"));
        optParam[i]->setProperty("index", i);
        kindLayout->addWidget(optParam[i]);
    }
    lblParam = new QLabel(QStringLiteral("Código de Itens Destino"), this);
    lblParam->setObjectName(QStringLiteral("lblParam"));
    txtParamInicial = new QLineEdit(this);
    txtParamInicial->setObjectName(QStringLiteral("txtParamInicial"));
    // The same length limit holds for both kinds of range. The box is sized for that many W, a
    // wide letter, so a full code stays visible.
    txtParamInicial->setMaxLength(kItemCodeWidth);
    FitWidthTo(txtParamInicial, QString(kItemCodeWidth, u'W'));
    txtParamFinal = new QLineEdit(this);
    txtParamFinal->setObjectName(QStringLiteral("txtParamFinal"));
    txtParamFinal->setMaxLength(kItemCodeWidth);
    FitWidthTo(txtParamFinal, QString(kItemCodeWidth, u'W'));
    // The final bound starts as fifteen Z and the initial one stays empty, so the range is wide
    // until the user narrows it.
    txtParamFinal->setText(QString(15, u'Z'));

    cmdIncluir = CommandButton(this, u"cmdIncluir", QStringLiteral("&Copiar"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"));
    grdconsulta = new FlexGrid(this);
    grdconsulta->setObjectName(QStringLiteral("grdconsulta"));
    grdconsulta->setAccessibleName(QStringLiteral("Resultado da consulta"));
    // This box only carries the caller's marker. It is hidden and belongs to no layout, and its
    // limit of 10 leaves room for the nine characters of "CadItensP".
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->setMaxLength(10);
    txtPChave->setVisible(false);
    lblComentario = PlainHintLine(this);

    auto* origin = new QGridLayout;
    origin->addWidget(new QLabel(QStringLiteral("Código do Item Origem"), this), 0, 0);
    origin->addWidget(txtCodigoItem, 1, 0);
    origin->addWidget(lblDescricao, 1, 1, 1, 3);
    origin->addWidget(new QLabel(QStringLiteral("Procedência"), this), 2, 1);
    origin->addWidget(new QLabel(QStringLiteral("Unid. Medida"), this), 2, 2);
    origin->addWidget(lblDescProcedencia, 3, 1);
    origin->addWidget(lblDescUnidMedida, 3, 2);
    auto* range = new QGridLayout;
    // The group box spans the three rows that hold, to its right, the caption, the headings and
    // the two bounds.
    range->addWidget(kind, 0, 0, 3, 1);
    range->addWidget(lblParam, 0, 1, 1, 2);
    range->addWidget(new QLabel(QStringLiteral("Inicial"), this), 1, 1);
    range->addWidget(new QLabel(QStringLiteral("Final"), this), 1, 2);
    range->addWidget(txtParamInicial, 2, 1);
    range->addWidget(txtParamFinal, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdIncluir, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(origin);
    layout->addLayout(range);
    layout->addLayout(buttons);
    // The stretch of 1 gives the spare height of the window to the grid.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblComentario);
    resize(720, 520);
    GrowToFitOnActivation(this);

    // The origin code is left out of the chain, since the caller writes it.
    SetTabChain({optParam[0], optParam[1], txtParamInicial, txtParamFinal, cmdIncluir, cmdLimpar, cmdFim, grdconsulta});
}
