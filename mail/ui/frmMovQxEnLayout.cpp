// The layout of "Envio de E-mails" for a handed recipient: its widgets, where they
// stand, their captions and the tab order. What the screen does with them is in
// frmMovQxEn.cpp.
#include "mail/ui/frmMovQxEn.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSentCaption = QStringLiteral("E N V I A D O S");
}  // namespace

void frmMovQxEn::setUpLayout()
{
    lblPara = new QLabel(QStringLiteral("Para"), this);
    lblPara->setObjectName(QStringLiteral("lblPara"));
    // The opener's list arrives whole: the send refuses one longer than its column.
    txtPara = new QLineEdit(this);
    txtPara->setObjectName(QStringLiteral("txtPara"));
    txtPara->setReadOnly(true);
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
    txtMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The history below takes the height the window has to spare.
    txtMensagem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtMensagem->setFixedHeight(QFontMetrics(font()).lineSpacing() * 6 + 12);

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

    lblEnviados = new QLabel(this);
    lblEnviados->setObjectName(QStringLiteral("lblEnviados"));
    lblEnviados->setAccessibleName(kSentCaption);
    lblEnviados->setText(QString(kSentCaption).replace(u' ', u'\n'));
    lblEnviados->setAlignment(Qt::AlignCenter);
    QFont stacked(QStringLiteral("Courier New"), 9);
    stacked.setBold(true);
    lblEnviados->setFont(stacked);
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, QStringLiteral("E-mail enviados, selecione a coluna para ordenação."));

    cmdVerNovas = CommandButton(this, u"cmdVerNovas", QStringLiteral("&Ver Novas Mensagens"));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Enviar"), QStringLiteral("Envia o e-mail"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"), kEndHint);
    // No default button: Enter in a box is the box's own.
    for (QPushButton* b : {cmdCC, cmdCCo, cmdVerNovas, cmdAlterar, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
    xUsuario = new QLineEdit(this);
    xUsuario->setObjectName(QStringLiteral("xUsuario"));
    xParamTela = new QLineEdit(this);
    xParamTela->setObjectName(QStringLiteral("xParamTela"));
    for (QLineEdit* hidden : {xUsuario, xParamTela}) {
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }
    lblComentario = PlainHintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(lblPara, 0, 0);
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
    auto* history = new QHBoxLayout;
    history->addWidget(lblEnviados);
    history->addWidget(grdconsulta, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdVerNovas);
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(history, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(900, 680);
    GrowToFitOnActivation(this);

    const QList<QWidget*> order = {txtAssunto, txtMensagem, txtAnexo, txtAnexo1, chkComCopia,
                                   cmdVerNovas, cmdAlterar,  cmdLimpar, cmdFim,    cmdCC,
                                   txtCC,       cmdCCo,      txtCCo,    txtPara};
    SetTabChain(order);
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));
    // The history grid takes the focus by a click, after everything else by Tab.
    SetTabChain({txtPara, grdconsulta});
}
