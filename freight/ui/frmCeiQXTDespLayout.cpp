// The layout of "Tipos de Despesas de frete": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmCeiQXTDesp.cpp.
#include "freight/ui/frmCeiQXTDesp.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "freight/FreightRecords.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Makes the widgets first, then places them and sets the tab order, filling the public pointers
// that the rest of the screen works through; it has to run before one of them is used. The screen,
// or the frame in the case of the check box, is the Qt parent and owns them. The fields stand in a
// grid above the list, with the buttons and the hint line below it.
void frmCeiQXTDesp::setUpLayout()
{
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCódigo"));
    txtCodigo->setMaxLength(2);
    KeepRoomForValue(txtCodigo, QStringLiteral("WWW"));
    lblCodigo = new QLabel(QStringLiteral("Despesa"), this);
    lblCodigo->setObjectName(QStringLiteral("lblCódigo"));
    lblCodigo->setBuddy(txtCodigo);
    txtDescricao = new QLineEdit(this);
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtDescricao->setMaxLength(FreightWidth::ExpenseType);
    // The sample is a fixed forty letters, apart from the length limit set above, so changing
    // FreightWidth::ExpenseType does not change the room kept here.
    KeepRoomForValue(txtDescricao, QString(40, u'W'));
    lblDescricao = new QLabel(QStringLiteral("Descrição"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescrição"));
    lblDescricao->setBuddy(txtDescricao);
    Frame1 = new QGroupBox(QStringLiteral("Status"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    chkInativa = new QCheckBox(QStringLiteral("Inativa"), Frame1);
    chkInativa->setObjectName(QStringLiteral("chkInativa"));
    auto* frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(chkInativa);

    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, kListGridHint);

    // The letter after "&" is the button's Alt key. "A&nterior" uses N because A belongs to
    // "&Alterar"; a new caption needs a letter not yet taken.
    cmdAnterior = CommandButton(this, QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"), kPreviousHint);
    cmdProximo = CommandButton(this, QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"), kNextHint);
    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir uma nova Despesa de frete no cadastro"));
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir a Despesa de frete"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar os dados da Despesa de frete no cadastro"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(lblCodigo, 0, 0);
    fields->addWidget(txtCodigo, 0, 1, Qt::AlignLeft);
    fields->addWidget(lblDescricao, 1, 0);
    fields->addWidget(txtDescricao, 1, 1);
    // Spans both rows, so the status frame stands beside the two fields.
    fields->addWidget(Frame1, 0, 2, 2, 1);
    // Column 3 holds no widget: it takes up the spare width, which keeps the fields at the left.
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The stretch of 1 gives the list the extra height when the window grows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(760, 460);
    SetTabChain({txtCodigo, txtDescricao, chkInativa, grdconsulta, cmdAnterior, cmdProximo, cmdIncluir, cmdExcluir,
                 cmdAlterar, cmdLimpar, cmdFim});
}
