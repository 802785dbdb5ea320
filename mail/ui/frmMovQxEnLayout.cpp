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
    createMessageBoxes();
    // The opener's list arrives whole: the send refuses one longer than its column.
    txtPara->setReadOnly(true);
    txtMensagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The history below takes the height the window has to spare.
    txtMensagem->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    txtMensagem->setFixedHeight(QFontMetrics(font()).lineSpacing() * 6 + 12);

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
    createSendButtons();
    cmdVerNovas->setAutoDefault(false);
    xUsuario = new QLineEdit(this);
    xUsuario->setObjectName(QStringLiteral("xUsuario"));
    xParamTela = new QLineEdit(this);
    xParamTela->setObjectName(QStringLiteral("xParamTela"));
    for (QLineEdit* hidden : {xUsuario, xParamTela}) {
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }
    lblComentario = PlainHintLine(this);

    QGridLayout* fields = messageGrid(lblPara);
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
