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

void frmMovEMLEn::setUpLayout()
{
    cmdPara = CommandButton(this, u"cmdPara", QStringLiteral("&Para"));
    txtPara = new QLineEdit(this);
    txtPara->setObjectName(QStringLiteral("txtPara"));
    cmdCC = CommandButton(this, u"cmdCC", QStringLiteral("&Cc"));
    txtCC = new QLineEdit(this);
    txtCC->setObjectName(QStringLiteral("txtCC"));
    cmdCCo = CommandButton(this, u"cmdCCo", QStringLiteral("Cc&o"));
    txtCCo = new QLineEdit(this);
    txtCCo->setObjectName(QStringLiteral("txtCCo"));

    lblAssunto = new QLabel(QStringLiteral("Assunto"), this);
    lblAssunto->setObjectName(QStringLiteral("lblAssunto"));
    txtAssunto = new MailTextBox(MailWidth::Subject, this);
    txtAssunto->setObjectName(QStringLiteral("txtAssunto"));
    txtAssunto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtAssunto->setFixedHeight(QFontMetrics(font()).lineSpacing() * 2 + 12);
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    txtMensagem = new MailTextBox(MailWidth::Body, this);
    txtMensagem->setObjectName(QStringLiteral("txtMensagem"));
    txtMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    lblAnexo = new QLabel(QStringLiteral("Anexo"), this);
    lblAnexo->setObjectName(QStringLiteral("lblAnexo"));
    txtAnexo = new QLineEdit(this);
    txtAnexo->setObjectName(QStringLiteral("txtAnexo"));
    lblAnexo1 = new QLabel(QStringLiteral("Anexo"), this);
    lblAnexo1->setObjectName(QStringLiteral("lblAnexo1"));
    txtAnexo1 = new QLineEdit(this);
    txtAnexo1->setObjectName(QStringLiteral("txtAnexo1"));

    chkComCopia = new QCheckBox(QStringLiteral("Com Copia"), this);
    chkComCopia->setObjectName(QStringLiteral("chkComCopia"));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Enviar"), QStringLiteral("Envia o e-mail"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"), kEndHint);
    // The window has no default button: Enter in a box is the box's own.
    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo, cmdAlterar, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
    xUsuario = new QLineEdit(this);
    xUsuario->setObjectName(QStringLiteral("xUsuario"));
    xUsuario->setFocusPolicy(Qt::NoFocus);
    xUsuario->hide();
    lblComentario = PlainHintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(cmdPara, 0, 0);
    fields->addWidget(txtPara, 0, 1);
    fields->addWidget(cmdCC, 1, 0);
    fields->addWidget(txtCC, 1, 1);
    fields->addWidget(cmdCCo, 2, 0);
    fields->addWidget(txtCCo, 2, 1);
    fields->addWidget(lblAssunto, 3, 0);
    fields->addWidget(txtAssunto, 3, 1);
    fields->addWidget(lblMensagem, 4, 0, Qt::AlignTop);
    fields->addWidget(txtMensagem, 4, 1);
    fields->addWidget(lblAnexo, 5, 0);
    fields->addWidget(txtAnexo, 5, 1);
    fields->addWidget(lblAnexo1, 6, 0);
    fields->addWidget(txtAnexo1, 6, 1);
    fields->addWidget(chkComCopia, 7, 1);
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

    const QList<QWidget*> order = {txtPara, txtCC,       txtCCo,     txtAssunto, txtMensagem, txtAnexo, txtAnexo1,
                                   chkComCopia, cmdAlterar, cmdLimpar, cmdFim,     cmdPara,     cmdCC,    cmdCCo};
    SetTabChain(order);
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));
}
