// The layout of "Envio de E-mails": its widgets, where they stand, their captions and
// the tab order. What the screen does with them is in frmMovEMLEn.cpp.
#include "mail/ui/frmMovEMLEn.h"

#include "common/ui/ScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the compose window from widgets made here and others that come from the base class's
// helpers, then places them and sets the tab order. The helpers run before the lines that use
// txtMensagem and the lower buttons, and cmdPara must exist before messageGrid receives it.
void frmMovEMLEn::setUpLayout()
{
    cmdPara = CommandButton(this, u"cmdPara", QStringLiteral("&Para"));
    createMessageBoxes();
    txtMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    createSendButtons();
    cmdPara->setAutoDefault(false);
    // Never visible, focusable or placed in a layout: it only holds the sender's address, which
    // LoadSender writes.
    xUsuario = new QLineEdit(this);
    xUsuario->setObjectName(QStringLiteral("xUsuario"));
    xUsuario->setFocusPolicy(Qt::NoFocus);
    xUsuario->hide();
    lblComentario = PlainHintLine(this);

    QGridLayout* fields = messageGrid(cmdPara);
    fields->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(760, 560);
    GrowToFitOnActivation(this);

    // The three address buttons come last, as 11 to 13, so Tab goes from the To box straight to
    // Cc.
    const QList<QWidget*> order = {txtPara, txtCC,       txtCCo,     txtAssunto, txtMensagem, txtAnexo, txtAnexo1,
                                   chkComCopia, cmdAlterar, cmdLimpar, cmdFim,     cmdPara,     cmdCC,    cmdCCo};
    SetTabChain(order);
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));
}
