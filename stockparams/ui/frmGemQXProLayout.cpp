// The layout of "Procedências com Permissão para geração de OP": the code, its description
// and the observation, the grid, the buttons and the hint line.
#include "stockparams/ui/frmGemQXPro.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Creates every widget as a child of the screen, so the screen deletes them and the public
// pointers own nothing. Those pointers have no initial value in the class, so this has to run
// before the constructor or other code touches them.
void frmGemQXPro::setUpLayout()
{
    lblCodigo = new QLabel(QStringLiteral("Procedência"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCódigo"));
    txtCodigo->setMaxLength(1);
    FitWidthTo(txtCodigo, QStringLiteral("W"));
    lblDescProcedencia = new QLabel(this);
    lblDescProcedencia->setObjectName(QStringLiteral("lblDescProcedencia"));
    // The frame and the minimum width keep the description's place visible while the label holds
    // no text.
    lblDescProcedencia->setFrameShape(QFrame::Box);
    lblDescProcedencia->setMinimumWidth(300);
    lblDescricao = new QLabel(QStringLiteral("Observação"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescrição"));
    txtDescricao = new QLineEdit(this);
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtDescricao->setMaxLength(30);
    // Thirty times "W", a very wide letter in proportional fonts. The 30 repeats the length limit
    // set above, so the two change together.
    FitWidthTo(txtDescricao, QString(30, u'W'));

    grdconsulta = ResultGrid(this);

    // The "&" marks each button's Alt key. "Anterior" takes N because "Alterar" uses A; the seven
    // letters N, P, I, E, A, L and F must stay distinct.
    cmdAnterior = CommandButton(this, QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"), kPreviousHint);
    cmdProximo = CommandButton(this, QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"), kNextHint);
    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir permissão para a Procedência"));
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir permissão da Procedência"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar a observação da permissão da Procedência"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(lblCodigo, 0, 0);
    fields->addWidget(txtCodigo, 0, 1);
    fields->addWidget(lblDescProcedencia, 0, 2);
    fields->addWidget(lblDescricao, 1, 0);
    // Spans columns 1 and 2, so the observation runs under both the code and its description.
    fields->addWidget(txtDescricao, 1, 1, 1, 2);
    // Column 3 is empty and takes the spare width, which keeps the fields together at the left.
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The only stretch factor in the column, so extra height goes to the grid.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(680, 420);
    GrowToFitOnActivation(this);
}
