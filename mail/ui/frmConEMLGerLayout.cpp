// The layout of "Consulta e-mails Enviados/Recebidos": its widgets, where they stand,
// their captions and the tab order. What the screen does with them is in
// frmConEMLGer.cpp.
#include "mail/ui/frmConEMLGer.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The two adjacent literals join into one string, so the blank that ends the first piece is what
// separates "outros" from "campos". setUpLayout hands the text to the results grid.
const QString kGridHint = QStringLiteral(
    "Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação, o anexo para consulta ou outros "
    "campos para o corpo da mensagem. F2-Copia seleção");

// The limit counts characters and is enforced by the box itself, so longer text is cut before the
// filters can read it. The screen is the parent and therefore deletes the box.
QLineEdit* textBox(QWidget* screen, const char* name, int length)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    return box;
}

MaskEdBox* maskedBox(QWidget* screen, const char* name, const QString& mask)
{
    auto* box = new MaskEdBox(mask, screen);
    box->setObjectName(QLatin1String(name));
    return box;
}
}  // namespace

// Runs in three steps whose order matters: the widgets are made first, then placed in nested
// layouts, then chained for the Tab key. The layouts and the tab list use the member pointers, so
// a new widget has to be created above them and added to both.
void frmConEMLGer::setUpLayout()
{
    lblRegistro = NamedLabel(this, u"lblRegistro", QStringLiteral("Registro"));
    txtInicial = maskedBox(this, "txtInicial", QStringLiteral("##/##/####"));
    txtFinal = maskedBox(this, "txtFinal", QStringLiteral("##/##/####"));
    lblHora = NamedLabel(this, u"lblHora", QStringLiteral("Hora"));
    txtHoraInicio = maskedBox(this, "txtHoraInicio", QStringLiteral("##:##"));
    txtHoraFinal = maskedBox(this, "txtHoraFinal", QStringLiteral("##:##"));
    // The mask length tells dates from hours: "##/##/####" has 10 characters and gets room for a
    // full date, while "##:##" has exactly 5, fails the test and gets room for an hour.
    for (MaskEdBox* box : {txtInicial, txtFinal, txtHoraInicio, txtHoraFinal})
        KeepRoomForValue(box, box->mask().size() > 5 ? QStringLiteral("00/00/0000") : QStringLiteral("00:00"));
    fraMensagens = new QGroupBox(QStringLiteral("Mensagens"), this);
    fraMensagens->setObjectName(QStringLiteral("fraMensagens"));
    auto* boxes = new QHBoxLayout(fraMensagens);
    const QString captions[2] = {QStringLiteral("Enviadas "), QStringLiteral("Recebidas ")};
    // The index is part of the object name, giving chkConcluido_0 for sent and chkConcluido_1 for
    // received, so swapping the captions would swap the meaning of both boxes.
    for (int i = 0; i < 2; ++i) {
        chkConcluido[i] = new QCheckBox(captions[i], fraMensagens);
        chkConcluido[i]->setObjectName(QStringLiteral("chkConcluido_%1").arg(i));
        boxes->addWidget(chkConcluido[i]);
    }
    lblAssunto = NamedLabel(this, u"lblAssunto", QStringLiteral("Assunto"));
    txtAssunto = textBox(this, "txtAssunto", 55);
    lblMensagem = NamedLabel(this, u"lblMensagem", QStringLiteral("Mensagem"));
    txtMensagem = textBox(this, "txtMensagem", 250);
    // A word or two of the body is what one searches by, not 250 letters.
    txtMensagem->setProperty("widestValue", QStringLiteral("entrega atrasada do pedido"));
    lblDe = NamedLabel(this, u"lblDe", QStringLiteral("De"));
    txtDe = textBox(this, "txtDe", 55);
    lblPara = NamedLabel(this, u"lblPara", QStringLiteral("Para/Cc/Cco"));
    txtPara = textBox(this, "txtPara", 55);
    // The sample goes into a dynamic property only; the box still accepts 55 characters.
    txtPara->setProperty("widestValue", QStringLiteral("fernando.teixeira@horizonte.com.br"));

    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, kGridHint);
    cmdImprimir = CommandButton(this, u"cmdImprimir", QStringLiteral("&Imprimir"));
    cmdConsultar = CommandButton(this, u"cmdConsultar", QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta com os parâmetros informados"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    lblComentario = HintLine(this);

    // Nine columns are shared by three rows. In the first, the dates and hours take columns 0 to 5
    // and the group box spans 6 to 8; in the other two, the left field spans 1 to 5 and the right
    // one 7 and 8.
    auto* fields = new QGridLayout;
    fields->addWidget(lblRegistro, 0, 0);
    fields->addWidget(txtInicial, 0, 1);
    fields->addWidget(txtFinal, 0, 2);
    fields->addWidget(lblHora, 0, 3);
    fields->addWidget(txtHoraInicio, 0, 4);
    fields->addWidget(txtHoraFinal, 0, 5);
    fields->addWidget(fraMensagens, 0, 6, 1, 3);
    fields->addWidget(lblAssunto, 1, 0);
    fields->addWidget(txtAssunto, 1, 1, 1, 5);
    fields->addWidget(lblMensagem, 1, 6);
    fields->addWidget(txtMensagem, 1, 7, 1, 2);
    fields->addWidget(lblDe, 2, 0);
    fields->addWidget(txtDe, 2, 1, 1, 5);
    fields->addWidget(lblPara, 2, 6);
    fields->addWidget(txtPara, 2, 7, 1, 2);
    // Only this column stretches, so extra width goes to the body and recipient boxes and not to
    // the short date and hour boxes.
    fields->setColumnStretch(7, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdImprimir, cmdConsultar, cmdLimpar, cmdFim}) {
        // In a dialog, Qt lets an auto-default button answer Enter pressed in another field; with
        // this off, Enter doesn't start a print or a query that way.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The stretch of 1 gives the extra height to the grid.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 640);
    GrowToFitOnActivation(this);

    // One list feeds both the tab chain and the "tabIndex" numbers, so the two can't drift apart:
    // txtInicial is 0, the grid 10 and cmdFim 14.
    const QList<QWidget*> order = {txtInicial, txtFinal,   txtHoraInicio, txtHoraFinal, chkConcluido[0],
                                   chkConcluido[1], txtAssunto, txtMensagem, txtDe, txtPara,
                                   grdconsulta, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim};
    SetTabChain(order);
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));
}
