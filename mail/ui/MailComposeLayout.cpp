// The widgets the two "Envio de E-mails" windows share and where they stand; each
// window's own layout adds what it has besides (the To caption, the history grid).
#include "mail/ui/MailComposeScreen.h"

#include "common/ui/ScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Qt's default Tab order follows the order in which the children are made, so the boxes are
// created from top to bottom as the user fills them in. This has to run before createSendButtons,
// messageGrid and wireCompose, which use these pointers and don't test them for null.
void MailComposeScreen::createMessageBoxes()
{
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
    // Room for two lines of the window's font plus 12 pixels: with a line spacing of 16 that is
    // 44. The scroll bar is off because it would take up width in so low a box.
    txtAssunto->setFixedHeight(QFontMetrics(font()).lineSpacing() * 2 + 12);
    lblMensagem = new QLabel(QStringLiteral("Mensagem"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    txtMensagem = new MailTextBox(MailWidth::Body, this);
    txtMensagem->setObjectName(QStringLiteral("txtMensagem"));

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
}

// Needs createMessageBoxes first: the loop also reaches cmdCC and cmdCCo, which are made there.
void MailComposeScreen::createSendButtons()
{
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Enviar"), QStringLiteral("Envia o e-mail"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"), kEndHint);
    // The window has no default button: Enter in a box is the box's own.
    for (QPushButton* b : {cmdCC, cmdCCo, cmdAlterar, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
}

// Captions and address buttons stand in column 0, boxes in column 1. Rows 0 to 7 are taken, so
// whatever a window adds below starts at row 8. The grid is returned without a parent: the caller
// has to put it into a layout or on a widget, which then owns it.
QGridLayout* MailComposeScreen::messageGrid(QWidget* toCaption) const
{
    auto* fields = new QGridLayout;
    fields->addWidget(toCaption, 0, 0);
    fields->addWidget(txtPara, 0, 1);
    fields->addWidget(cmdCC, 1, 0);
    fields->addWidget(txtCC, 1, 1);
    fields->addWidget(cmdCCo, 2, 0);
    fields->addWidget(txtCCo, 2, 1);
    fields->addWidget(lblAssunto, 3, 0);
    fields->addWidget(txtAssunto, 3, 1);
    // The body box grows taller than its caption, so the caption is held at the top, beside the
    // first line of text.
    fields->addWidget(lblMensagem, 4, 0, Qt::AlignTop);
    fields->addWidget(txtMensagem, 4, 1);
    fields->addWidget(lblAnexo, 5, 0);
    fields->addWidget(txtAnexo, 5, 1);
    fields->addWidget(lblAnexo1, 6, 0);
    fields->addWidget(txtAnexo1, 6, 1);
    fields->addWidget(chkComCopia, 7, 1);
    return fields;
}
