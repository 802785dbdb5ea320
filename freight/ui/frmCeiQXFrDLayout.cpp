// The layout of "Despesas de Frete": its widgets, where they stand, their captions and
// the tab order. What the screen does with them is in frmCeiQXFrD.cpp.
#include "freight/ui/frmCeiQXFrD.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "freight/FreightRecords.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/LimitedTextBox.h"
#include "platform/ui/MaskEdBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The two numbers are independent: maxLength caps the characters the box accepts, widthChars only
// sets how much room it asks for on screen. The key box, for one, accepts 44 characters but asks
// room for 36, so a longer value scrolls inside it.
QLineEdit* Box(QWidget* parent, const QString& name, int maxLength, int widthChars)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    // The room is measured on a run of W, a wide letter, so an ordinary value of widthChars
    // characters fits in a proportional font.
    KeepRoomForValue(box, QString(widthChars, u'W'));
    return box;
}

// Makes a framed label for text the screen fills in, as against a caption, which names a box.
QLabel* ValueLabel(QWidget* parent, const QString& name, int widthChars)
{
    QLabel* label = NamedLabel(parent, name);
    label->setFrameShape(QFrame::StyledPanel);
    // This is a minimum, not a fixed width, so a layout may still widen the label. It is measured
    // with the label's font at this moment; a font set later would not change it.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(widthChars, u'X')));
    return label;
}
}  // namespace

// The order matters: a box is made before the caption that is handed its pointer, and all widgets
// exist before the layouts and the tab chain use them. Moving a caption above its box would pass
// an unset pointer.
void frmCeiQXFrD::setUpLayout()
{
    txtEmpresa = Box(this, QStringLiteral("txtEmpresa"), 8, 3);
    lblEmpresa = NamedLabel(this, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"), txtEmpresa);
    txtUnidade = Box(this, QStringLiteral("txtUnidade"), 8, 8);
    lblUnidade = NamedLabel(this, QStringLiteral("lblUnidade"), QStringLiteral("Unidade"), txtUnidade);
    txtNF = Box(this, QStringLiteral("txtNF"), 10, 10);
    lblNF = NamedLabel(this, QStringLiteral("lblNF"), QStringLiteral("Nº da NRM"), txtNF);
    lblDescNFF = ValueLabel(this, QStringLiteral("lblDescNFF"), 50);
    txtChaveDoc = Box(this, QStringLiteral("txtChaveDoc"), 44, 36);
    lblChaveDoc = NamedLabel(this, QStringLiteral("lblChaveDoc"), QStringLiteral("Chave do Documento"), txtChaveDoc);
    txtNumDoc = Box(this, QStringLiteral("txtNumDoc"), 55, 10);
    txtDataIni = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataIni->setObjectName(QStringLiteral("txtDataIni"));
    // The sample has eleven characters against the ten of the mask, which leaves one digit of
    // slack.
    KeepRoomForValue(txtDataIni, QStringLiteral("99/99/99999"));
    // The object name carries the accent that the member's name drops, so a lookup by object name
    // must use the accented spelling. The same holds for cmdPróximo.
    txtCodigoEmpresa = Box(this, QStringLiteral("txtCódigoEmpresa"), 5, 6);
    lblNomeEmpresa = ValueLabel(this, QStringLiteral("lblNomeEmpresa"), 30);
    lblCNPJCPFTransp = ValueLabel(this, QStringLiteral("lblCNPJCPFTransp"), 16);
    txtValorFrete = Box(this, QStringLiteral("txtValorFrete"), 23, 14);
    txtValorFreteF = Box(this, QStringLiteral("txtValorFreteF"), 23, 14);
    for (QLineEdit* value : {txtValorFrete, txtValorFreteF})
        value->setAlignment(Qt::AlignRight);
    txtNatOper = Box(this, QStringLiteral("txtNatOper"), 50, 40);
    txtObservacao = new LimitedTextBox(FreightWidth::Observation, this);
    txtObservacao->setObjectName(QStringLiteral("txtObservacao"));
    // Without this, Tab would type a tab character into the multi-line box and the tab chain would
    // stop here.
    txtObservacao->setTabChangesFocus(true);
    // Three text lines plus 12 pixels for frame and margins: with a line spacing of 16 the box is
    // 60 pixels high. Being fixed, it leaves the spare height to the lists.
    txtObservacao->setFixedHeight(txtObservacao->fontMetrics().lineSpacing() * 3 + 12);
    txtArqLog = Box(this, QStringLiteral("txtArqLog"), 32767, 30);
    {
        // The palette is copied, changed and set back, so only the background behind the text
        // turns grey and the other colours stay as they were.
        QPalette grey = txtArqLog->palette();
        grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
        txtArqLog->setPalette(grey);
    }
    // This box and txtPChave are in no layout and not in the tab chain; they hold values for the
    // screen's code. Read-only stops typing, while setText still works.
    txtTipoEmpresa = new QLineEdit(this);
    txtTipoEmpresa->setObjectName(QStringLiteral("txtTipoEmpresa"));
    txtTipoEmpresa->setMaxLength(5);
    txtTipoEmpresa->setReadOnly(true);
    txtTipoEmpresa->hide();
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->setMaxLength(10);
    txtPChave->hide();

    grdconsultaT = new FlexGrid(this);
    grdconsultaT->setObjectName(QStringLiteral("grdconsultaT"));
    grdconsultaT->setAccessibleName(QStringLiteral("Despesas do documento"));
    grdconsulta = ResultGrid(this);
    grdconsulta->setAccessibleName(QStringLiteral("Documentos"));
    for (FlexGrid* grid : {grdconsultaT, grdconsulta}) {
        grid->setRows(1);
        grid->setCols(1);
        grid->setColWidth(0, 0);
        QSizePolicy policy = grid->sizePolicy();
        // A hidden list keeps its place; otherwise hiding one would let the other spread over the
        // whole row and the form would jump.
        policy.setRetainSizeWhenHidden(true);
        grid->setSizePolicy(policy);
    }
    // The loop above leaves both lists with one column, so the real counts must be set after it.
    grdconsultaT->setCols(DocumentCol::Count);
    grdconsulta->setCols(kLineColumns);
    // The counts repeat those given to setCols just above; a new column must reach both calls.
    ClearFormGridColWidths(2, this, DocumentCol::Count);
    ClearFormGridColWidths(1, this, kLineColumns);

    // The letter after each ampersand is the button's Alt shortcut and must stay unique among the
    // eight: N here leaves A to cmdAlterar, and C on cmdExcluirImp leaves E to cmdExcluir.
    cmdAnterior = CommandButton(this, QStringLiteral("cmdAnterior"), QStringLiteral("A&nterior"), kPreviousHint);
    cmdProximo = CommandButton(this, QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"), kNextHint);
    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir informações de despesas de frete"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar informações de despesas de frete"));
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir informações de despesas de frete"));
    cmdExcluirImp = CommandButton(this, QStringLiteral("cmdExcluirImp"), QStringLiteral("Excluir &CTE Importado"),
                                  QStringLiteral("Excluir informações de despesas de frete de CTE Importado"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    // The note, the document's key and fields, one short row each, so that no caption
    // runs into a box when the window is narrower than it was made.
    auto* note = new QHBoxLayout;
    note->addWidget(lblEmpresa);
    note->addWidget(txtEmpresa);
    note->addSpacing(12);
    note->addWidget(lblUnidade);
    note->addWidget(txtUnidade);
    note->addSpacing(12);
    note->addWidget(lblNF);
    note->addWidget(txtNF);
    note->addStretch();
    // stretchAfter is the index of the widget that takes the spare width. With -1 no index
    // matches, so a stretch at the end keeps the widgets at their own width on the left. The line
    // is returned without a parent; the grid it is added to takes ownership.
    const auto row = [](std::initializer_list<QWidget*> widgets, int stretchAfter) {
        auto* line = new QHBoxLayout;
        int i = 0;
        for (QWidget* w : widgets) {
            line->addWidget(w, i == stretchAfter ? 1 : 0);
            ++i;
        }
        if (stretchAfter < 0)
            line->addStretch();
        return line;
    };
    auto* fields = new QGridLayout;
    // r is the current grid row. A caption is placed at r and its field at r++, so the caption
    // must be added first: the key takes row 1, the number and date row 2, the carrier row 3.
    int r = 0;
    fields->addWidget(lblDescNFF, r++, 1);
    fields->addWidget(lblChaveDoc, r, 0);
    fields->addLayout(row({txtChaveDoc}, -1), r++, 1);
    fields->addWidget(NamedLabel(this, QStringLiteral("lblNumDoc"), QStringLiteral("Nº Documento"), txtNumDoc), r, 0);
    fields->addLayout(
        row({txtNumDoc, NamedLabel(this, QStringLiteral("lblDataIni"), QStringLiteral("Emissão"), txtDataIni),
             txtDataIni},
            -1),
        r++, 1);
    fields->addWidget(
        NamedLabel(this, QStringLiteral("lblTransportadora"), QStringLiteral("Transportadora"), txtCodigoEmpresa), r,
        0);
    // Index 1 gives the spare width to the carrier's name.
    fields->addLayout(row({txtCodigoEmpresa, lblNomeEmpresa, lblCNPJCPFTransp}, 1), r++, 1);
    fields->addWidget(NamedLabel(this, QStringLiteral("lblValorFrete"), QStringLiteral("Valor Frete"), txtValorFrete),
                      r, 0);
    fields->addLayout(
        row({txtValorFrete,
             NamedLabel(this, QStringLiteral("lblValorFreteF"), QStringLiteral("Valor Frete Faturado"), txtValorFreteF),
             txtValorFreteF},
            -1),
        r++, 1);
    fields->addWidget(
        NamedLabel(this, QStringLiteral("lblNatOper"), QStringLiteral("Natureza da Operação"), txtNatOper), r, 0);
    fields->addLayout(row({txtNatOper}, -1), r++, 1);
    // Aligned to the top so that the caption stands beside the first line of the tall box, not at
    // its middle.
    fields->addWidget(NamedLabel(this, QStringLiteral("lblObservacao"), QStringLiteral("Observacao"), txtObservacao), r,
                      0, Qt::AlignTop);
    fields->addWidget(txtObservacao, r++, 1);
    fields->addWidget(NamedLabel(this, QStringLiteral("lblArqLog"), QStringLiteral("Nome do Arquivo Anexo"), txtArqLog),
                      r, 0);
    // Added without row(), so the box fills the whole stretching column.
    fields->addWidget(txtArqLog, r++, 1);
    fields->setColumnStretch(1, 1);

    auto* lists = new QHBoxLayout;
    lists->addWidget(grdconsultaT, 3);
    lists->addWidget(grdconsulta, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b :
         {cmdAnterior, cmdProximo, cmdIncluir, cmdAlterar, cmdExcluir, cmdExcluirImp, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(note);
    layout->addLayout(fields);
    // Only the lists have a stretch factor, so they take the extra height when the window grows.
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 700);

    // The boxes and lists whose hint shows without the focus colours.
    OnPlainHint(txtArqLog, QStringLiteral("Clique duas vezes para selecionar o Documento a anexar."));
    OnPlainHint(grdconsultaT, QStringLiteral("Selecione para alteração, selecione o anexo para visualização, "
                                             "selecione a coluna para ordenação. F2-Copia seleção"));
    OnPlainHint(grdconsulta, QStringLiteral("Selecione para lançar as despesas, selecione a coluna para ordenação. "
                                            "F2-Copia seleção"));
    // The chain follows the screen from top to bottom; a new input or button has to be inserted
    // here at its place.
    SetTabChain({txtEmpresa, txtUnidade, txtNF, txtChaveDoc, txtNumDoc, txtDataIni, txtCodigoEmpresa, txtValorFrete,
                 txtValorFreteF, txtNatOper, txtObservacao, txtArqLog, grdconsultaT, grdconsulta, cmdAnterior,
                 cmdProximo, cmdIncluir, cmdAlterar, cmdExcluir, cmdExcluirImp, cmdLimpar, cmdFim});
}
