// The layout of "Encerra alterando a data contratual da OC?": its widgets, where they
// stand, their captions and the tab order. What the screen does with them is in
// frmCeiQxBxsAtu.cpp.
#include "purchasing/ui/frmCeiQxBxsAtu.h"

#include "common/ui/ScreenParts.h"
#include "mail/ui/MailBoxes.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Given to "&Sim" alone: "&Não" and "&Email" are made below without a hint text.
const QString kYesHint = QStringLiteral("Confirmar encerramento de solicitação alterando OC.");

// Read-only stops typing but not setText from code, and the length limit cuts text set by code
// too: with a length of 2, "123" would show as "12". A box must therefore be at least as long as
// the value loaded into it.
QLineEdit* lockedBox(QWidget* screen, const char* name, int length)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    box->setReadOnly(true);
    return box;
}

// The screen is the label's parent and deletes it, so callers place the label and keep no pointer.
QLabel* caption(QWidget* screen, const QString& text) { return new QLabel(text, screen); }
}  // namespace

// Creates every widget before placing any, because the grids, the button row and the tab list
// below take the member pointers as they stand.
void frmCeiQxBxsAtu::setUpLayout()
{
    // No close box: "&Voltar" is the way back.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txtTipoOc = lockedBox(this, "txtTipoOc", 1);
    txtOC = lockedBox(this, "txtOC", 15);
    txtLinhaOC = lockedBox(this, "txtLinhaOC", 2);
    txtParcelaOC = lockedBox(this, "txtParcelaOC", 2);
    txtDataCont = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataCont->setObjectName(QStringLiteral("txtDataCont"));
    txtNovaData = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtNovaData->setObjectName(QStringLiteral("txtNovaData"));
    // The width sample has eleven characters against the ten of the mask, so a full date such as
    // 31/12/2024 keeps a digit's room to spare.
    for (MaskEdBox* date : {txtDataCont, txtNovaData})
        FitWidthTo(date, QStringLiteral("99/99/99999"));
    txtPlanejador = lockedBox(this, "txtPlanejador", 2);
    // One sample of three wide letters serves these boxes of one or two characters, so they come
    // out equal in width.
    for (QLineEdit* box : {txtTipoOc, txtLinhaOC, txtParcelaOC, txtPlanejador})
        FitWidthTo(box, QStringLiteral("WWW"));
    FitWidthTo(txtOC, QStringLiteral("99999999999"));
    lblDescPlanejador = NamedLabel(this, u"lblDescPlanejador");
    lblDescPlanejador->setFrameShape(QFrame::Panel);
    lblDescPlanejador->setFrameShadow(QFrame::Sunken);
    // A minimum, not a fixed width: the stretch given to the label in the planner row lets it
    // widen with the dialog.
    lblDescPlanejador->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(22, u'W')));
    txtDescricao = new MailTextBox(kObservationWidth, this);
    // The object name carries the accents that the member's name lacks, so a lookup by name has to
    // use "txtDescrição".
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    txtDescricao->setFont(courier);
    // Measured with the box's own Courier font rather than the screen's, to show six lines of
    // text, with 12 pixels added around them.
    txtDescricao->setMinimumHeight(QFontMetrics(courier).lineSpacing() * 6 + 12);

    cmdEmail = CommandButton(this, u"cmdEmail", QStringLiteral("&Email"));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Sim"), kYesHint);
    cmdExcluir = CommandButton(this, u"cmdExcluir", QStringLiteral("&Não"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    // In a dialog, Qt lets Enter press an auto-default button while the focus is in another field.
    // With that off, Enter typed in "Nova Data" cannot close the request by pressing "&Sim".
    for (QPushButton* b : {cmdEmail, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
    lblComentario = HintLine(this);

    auto* keyRow = new QGridLayout;
    const std::pair<QString, QWidget*> keys[] = {{QStringLiteral("Tipo"), txtTipoOc},
                                                 {QStringLiteral("Ordem de Compra"), txtOC},
                                                 {QStringLiteral("Linha"), txtLinhaOC},
                                                 {QStringLiteral("Parc."), txtParcelaOC}};
    int col = 0;
    // Captions go in row 0 and boxes in row 1. The column advances only once the box is placed,
    // which keeps each pair in one column.
    for (const auto& [text, box] : keys) {
        keyRow->addWidget(caption(this, text), 0, col);
        keyRow->addWidget(box, 1, col++);
    }
    // After the four pairs col is 4, an empty column that takes the spare width and keeps the
    // boxes together on the left.
    keyRow->setColumnStretch(col, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(caption(this, QStringLiteral("Data Contratual")), 0, 0);
    fields->addWidget(txtDataCont, 0, 1, Qt::AlignLeft);
    fields->addWidget(caption(this, QStringLiteral("Nova Data")), 1, 0);
    fields->addWidget(txtNovaData, 1, 1, Qt::AlignLeft);
    fields->addWidget(caption(this, QStringLiteral("Planejador")), 2, 0);
    auto* planner = new QHBoxLayout;
    planner->addWidget(txtPlanejador);
    planner->addWidget(lblDescPlanejador, 1);
    fields->addLayout(planner, 2, 1);
    fields->addWidget(caption(this, QStringLiteral("Observação")), 3, 0, Qt::AlignTop);
    fields->addWidget(txtDescricao, 3, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEmail);
    buttons->addStretch();
    // Added after the stretch, so these four stand at the right edge while "&Email" stays at the
    // left, apart from the buttons that close the request.
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    // The fields alone have a stretch factor, so height gained by enlarging the dialog goes to
    // them and not to the key or button rows.
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(620, 420);
    GrowToFitOnActivation(this);

    // "&Limpar" heads the chain; giving it the focus is also what starts a pending reload. The
    // read-only key boxes come last.
    const QList<QWidget*> order = {cmdLimpar,   cmdFim,    cmdAlterar, cmdExcluir,  cmdEmail,    txtNovaData,
                                   txtDescricao, txtDataCont, txtTipoOc, txtOC, txtLinhaOC, txtParcelaOC,
                                   txtPlanejador};
    SetTabChain(order);
    // Records each widget's place in the chain, from 0 for cmdLimpar to 12 for txtPlanejador.
    // Reordering the list changes both the Tab order and these numbers.
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));
}
