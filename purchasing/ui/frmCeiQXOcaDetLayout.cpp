// The layout of "Dados do Fornecedor/Parcela da OC Detalhado": its widgets, where they
// stand, their captions and the tab order. What the screen does with them is in
// frmCeiQXOcaDet.cpp.
#include "purchasing/ui/frmCeiQXOcaDet.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a box that shows one part of the order's key or the buyer's code. It takes neither typing
// nor focus, which is why these boxes are absent from the tab chain. The maximum length matches
// the width of the key part, so it would also cut a longer text set by code.
QLineEdit* KeyBox(QWidget* parent, const char* name, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setMaxLength(width);
    // At least two digits are measured, so the one-character order type does not end up in a box
    // too narrow to read.
    FitWidthTo(box, QString(std::max(width, 2), u'9'));
    return box;
}

// Makes a label for a value read from the database. The sunken frame sets it apart from the
// captions and keeps an empty one visible; its text can be marked with the mouse and copied, which
// a plain label does not allow.
QLabel* ValueLabel(QWidget* parent, const char* name)
{
    QLabel* l = NamedLabel(parent, QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}
}  // namespace

// Makes the value widgets first and arranges them afterwards, since the layouts and the tab chain
// take the finished pointers. The member pointers have no initial value, so the constructor has to
// call this before it ties any handler to a widget.
void frmCeiQXOcaDet::setUpLayout()
{
    txtOC = KeyBox(this, "txtOC", 10);
    txtTipoOc = KeyBox(this, "txtTipoOc", 1);
    txtLinhaOC = KeyBox(this, "txtLinhaOC", 2);
    txtParcelaOC = KeyBox(this, "txtParcelaOC", 2);
    txtComprador = KeyBox(this, "txtComprador", 2);
    lblDescComprador = ValueLabel(this, "lblDescComprador");
    lblProduto = ValueLabel(this, "lblProduto");
    lblEmissao = ValueLabel(this, "lblEmissao");
    lblNecessidade = ValueLabel(this, "lblNecessidade");
    lblContratual = ValueLabel(this, "lblContratual");
    lblPrevista = ValueLabel(this, "lblPrevista");
    lblQtdEnc = ValueLabel(this, "lblQtdEnc");
    lblQtdRecebida = ValueLabel(this, "lblQtdRecebida");
    lblQtdAceita = ValueLabel(this, "lblQtdAceita");
    // Right-aligned, so that the digits of the quantities end at the same edge of their boxes.
    for (QLabel* q : {lblQtdEnc, lblQtdRecebida, lblQtdAceita})
        q->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTipoEmpresa = ValueLabel(this, "lblTipoEmpresa");
    lblCodigoEmpresa = ValueLabel(this, "lblCodigoEmpresa");
    lblRazaoSocial = ValueLabel(this, "lblRazaoSocial");
    lblNomeAbreviado = ValueLabel(this, "lblNomeAbreviado");
    lblEndereco = ValueLabel(this, "lblEndereco");
    lblCNPJ = ValueLabel(this, "lblCNPJ");
    lblInscricaoEstadual = ValueLabel(this, "lblInscricaoEstadual");
    lblInscricaoMunicipal = ValueLabel(this, "lblInscricaoMunicipal");
    lblStatus = ValueLabel(this, "lblStatus");
    lblDataCadastro = ValueLabel(this, "lblDataCadastro");
    lblDataAtu = ValueLabel(this, "lblDataAtu");
    // Array indexes run from 0 but the object names from 1: lblContato[0] is named "lblContato1".
    // The temporary byte array behind constData() lives until the call ends, and ValueLabel turns
    // it into a string of its own before that.
    for (int i = 0; i < 3; ++i) {
        lblContato[i] = ValueLabel(this, QStringLiteral("lblContato%1").arg(i + 1).toLatin1().constData());
        lblFone[i] = ValueLabel(this, QStringLiteral("lblFone%1").arg(i + 1).toLatin1().constData());
        lblTelex[i] = ValueLabel(this, QStringLiteral("lblTelex%1").arg(i + 1).toLatin1().constData());
    }
    for (int i = 0; i < 2; ++i)
        lblFax[i] = ValueLabel(this, QStringLiteral("lblFax%1").arg(i + 1).toLatin1().constData());
    lblEmailFornecedor = ValueLabel(this, "lblEmailFornecedor");
    // The label holds the supplier's whole address list, so it wraps onto further lines instead of
    // forcing the window wider.
    lblEmailFornecedor->setWordWrap(true);
    lblTransportadora = ValueLabel(this, "lblTransportadora");
    lblCondTransporte = ValueLabel(this, "lblCondTransporte");
    lblCondEntrega = ValueLabel(this, "lblCondEntrega");
    lblDataAtuC = ValueLabel(this, "lblDataAtuC");

    txtNovaData = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtNovaData->setObjectName(QStringLiteral("txtNovaData"));
    FitWidthTo(txtNovaData, QStringLiteral("99/99/99999"));

    grdconsultaT = new FlexGrid(this);
    grdconsultaT->setObjectName(QStringLiteral("grdconsultaT"));
    grdconsultaT->setAccessibleName(QStringLiteral("Parcelas"));
    {
        // LoadGridOCAtraso() hides the grid while it fills it. Keeping its room stops the other
        // panels from spreading and jumping back on each load, and the grid keeps the width that
        // the last column is fitted to while still hidden.
        QSizePolicy keepRoom = grdconsultaT->sizePolicy();
        keepRoom.setRetainSizeWhenHidden(true);
        grdconsultaT->setSizePolicy(keepRoom);
    }

    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("Alterar &Data Prevista"),
                               QStringLiteral("Confirmar encerramento de solicitação alterando OC."));
    cmdEmailForn = CommandButton(this, u"cmdEmailForn", QStringLiteral("&Aviso de atraso por email"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), QStringLiteral("Terminar a execução do programa"));
    // In a dialog Qt lets Enter press an auto-default button. Here Enter in the new-date box has
    // to run the date check, not press one of these.
    for (QPushButton* b : {cmdAlterar, cmdEmailForn, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
    lblComentario = PlainHintLine(this);

    // Titles are converted from UTF-8 so that accents such as those of "Data Emissão" come out
    // right. Each label belongs to the screen and needs no name, as no code looks it up.
    const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    // Captions stand in row 0 and values in row 1. Column 5 has no caption because the buyer's
    // name there belongs with the code in column 4; it takes the spare width, and the product
    // below spans all seven columns.
    auto* order = new QGridLayout;
    order->addWidget(caption("Ordem de Compra"), 0, 0);
    order->addWidget(caption("Tipo"), 0, 1);
    order->addWidget(caption("Linha"), 0, 2);
    order->addWidget(caption("Parc."), 0, 3);
    order->addWidget(caption("Comprador"), 0, 4);
    order->addWidget(caption("Data Emissão"), 0, 6);
    order->addWidget(txtOC, 1, 0);
    order->addWidget(txtTipoOc, 1, 1);
    order->addWidget(txtLinhaOC, 1, 2);
    order->addWidget(txtParcelaOC, 1, 3);
    order->addWidget(txtComprador, 1, 4);
    order->addWidget(lblDescComprador, 1, 5);
    order->addWidget(lblEmissao, 1, 6);
    order->addWidget(lblProduto, 2, 0, 1, 7);
    order->setColumnStretch(5, 1);

    auto* dates = new QGridLayout;
    // The two arrays are read in step, caption i above value i, so an entry added to or moved in
    // one needs the same in the other, and the loop's bound of 7 has to follow their length.
    const char* const dateCaptions[] = {"Necessidade", "Contratual", "Prevista", "Qtd. Encomenda", "Qtd. Recebida",
                                        "Qtd. Aceita", "Nova Data"};
    QWidget* const dateValues[] = {lblNecessidade, lblContratual, lblPrevista, lblQtdEnc, lblQtdRecebida,
                                   lblQtdAceita, txtNovaData};
    for (int i = 0; i < 7; ++i) {
        dates->addWidget(caption(dateCaptions[i]), 0, i);
        dates->addWidget(dateValues[i], 1, i);
    }

    // Six columns are shared by all the supplier's rows. Most captions on the left span columns 0
    // and 1, which the first row uses for the supplier's type and code.
    auto* supplier = new QGridLayout;
    supplier->addWidget(lblTipoEmpresa, 0, 0);
    supplier->addWidget(lblCodigoEmpresa, 0, 1);
    supplier->addWidget(lblRazaoSocial, 0, 2, 1, 3);
    supplier->addWidget(lblNomeAbreviado, 0, 5);
    supplier->addWidget(caption("Endereço"), 1, 0, 1, 2);
    supplier->addWidget(lblEndereco, 1, 2, 1, 4);
    supplier->addWidget(caption("CNPJ/CPF"), 2, 0, 1, 2);
    supplier->addWidget(lblCNPJ, 2, 2);
    supplier->addWidget(caption("Inscrição Estadual"), 2, 3);
    supplier->addWidget(lblInscricaoEstadual, 2, 4);
    supplier->addWidget(caption("Inscrição Municipal"), 3, 3);
    supplier->addWidget(lblInscricaoMunicipal, 3, 4);
    supplier->addWidget(caption("Status"), 3, 0, 1, 2);
    supplier->addWidget(lblStatus, 3, 2);
    supplier->addWidget(caption("Cadastro"), 4, 0, 1, 2);
    supplier->addWidget(lblDataCadastro, 4, 2);
    supplier->addWidget(caption("Ult. Atual. Cad."), 4, 3);
    supplier->addWidget(lblDataAtu, 4, 4);
    supplier->addWidget(caption("Contatos"), 5, 0, 1, 2);
    supplier->addWidget(caption("(Tel., Cel., Fax)"), 5, 3);
    // The contacts take rows 6 to 8: name over three columns, then phone, telex and fax. The third
    // has no fax label, so column 5 of row 8 stays empty. The email row after them is fixed at 9,
    // so a fourth contact would mean moving the rows from there on.
    for (int i = 0; i < 3; ++i) {
        supplier->addWidget(lblContato[i], 6 + i, 0, 1, 3);
        supplier->addWidget(lblFone[i], 6 + i, 3);
        supplier->addWidget(lblTelex[i], 6 + i, 4);
        if (i < 2)
            supplier->addWidget(lblFax[i], 6 + i, 5);
    }
    supplier->addWidget(caption("Email"), 9, 0, 1, 2);
    supplier->addWidget(lblEmailFornecedor, 9, 2, 1, 4);
    supplier->addWidget(caption("Transportadora"), 10, 0, 1, 2);
    supplier->addWidget(lblTransportadora, 10, 2);
    supplier->addWidget(caption("Cond. Transp."), 10, 3);
    supplier->addWidget(lblCondTransporte, 10, 4);
    supplier->addWidget(caption("Cond. Entrega"), 11, 0, 1, 2);
    supplier->addWidget(lblCondEntrega, 11, 2);
    supplier->addWidget(caption("Ult. Atual. Info. Compras"), 11, 3);
    supplier->addWidget(lblDataAtuC, 11, 4);
    // Spare width is shared two to one between columns 2 and 4, the ones holding the longer
    // values.
    supplier->setColumnStretch(2, 2);
    supplier->setColumnStretch(4, 1);
    // Columns 0 and 1 get a minimum width measured in the screen's font, so the type and code keep
    // their room even while their labels are empty.
    supplier->setColumnMinimumWidth(0, QFontMetrics(font()).horizontalAdvance(QStringLiteral("WW")));
    supplier->setColumnMinimumWidth(1, QFontMetrics(font()).horizontalAdvance(QStringLiteral("99999WW")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdEmailForn, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    // Installed on the screen, this layout takes over the nested ones. The grid alone has a
    // stretch, so extra window height goes to the list of instalments.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(order);
    layout->addLayout(dates);
    layout->addLayout(supplier);
    layout->addWidget(grdconsultaT, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1100, 760);
    GrowToFitOnActivation(this);

    // Just the widgets the user works with are listed. "&Limpar" is first in the chain, ahead of
    // the new date and the button that writes it, and the grid is last.
    const QList<QWidget*> tabs = {cmdLimpar, txtNovaData, cmdAlterar, cmdEmailForn, cmdFim, grdconsultaT};
    SetTabChain(tabs);
    // The position is also stored on each widget, from 0 for cmdLimpar to 5 for the grid.
    for (qsizetype i = 0; i < tabs.size(); ++i)
        tabs[i]->setProperty("tabIndex", int(i));
}
