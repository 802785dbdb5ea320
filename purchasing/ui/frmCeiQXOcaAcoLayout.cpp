// The layout of "Acompanhamento da Ordem de Compra": its widgets, where they stand,
// their captions and the tab order. What the screen does with them is in
// frmCeiQXOcaAco.cpp.
#include "purchasing/ui/frmCeiQXOcaAco.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasing/SupplierContactNotes.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

// The member pointers carry no initialisers in the class, so nothing may touch a widget before
// this has run. Captions are plain locals: no other method refers to them, and the screen owns
// them as their parent.
void frmCeiQXOcaAco::setUpLayout()
{
    auto* lblResponsavel = new QLabel(QStringLiteral("Responsável"), this);
    txtResponsavel = new QLineEdit(this);
    txtResponsavel->setObjectName(QStringLiteral("txtResponsavel"));
    txtResponsavel->setMaxLength(15);
    // Read-only and without focus, the registration can be neither typed nor reached by Tab or
    // mouse; code alone fills it.
    txtResponsavel->setReadOnly(true);
    txtResponsavel->setFocusPolicy(Qt::NoFocus);
    FitWidthTo(txtResponsavel, QString(15, u'W'));
    lblNomeResp = NamedLabel(this, u"lblNomeResp");
    auto* lblRegistro = new QLabel(QStringLiteral("Registro"), this);
    // The note's key: set by the opener, "&Limpar" and the list, never typed, so a
    // button always acts on the key its look-up found.
    txtDataIni = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataIni->setObjectName(QStringLiteral("txtDataIni"));
    txtDataIni->setReadOnly(true);
    // Eleven characters are measured for a mask of ten, which leaves one digit of slack at the
    // right edge.
    FitWidthTo(txtDataIni, QStringLiteral("99/99/99999"));
    auto* lblHora = new QLabel(QStringLiteral("Hora"), this);
    txtInicio = new MaskEdBox(QStringLiteral("##:##:##"), this);
    txtInicio->setObjectName(QStringLiteral("txtInicio"));
    txtInicio->setReadOnly(true);
    FitWidthTo(txtInicio, QStringLiteral("99:99:999"));
    auto* lblContato = new QLabel(QStringLiteral("Contato"), this);
    txtContato = new QLineEdit(this);
    txtContato->setObjectName(QStringLiteral("txtContato"));
    txtContato->setMaxLength(55);
    auto* lblAssunto = new QLabel(QStringLiteral("Assunto"), this);
    txtAssunto = new QLineEdit(this);
    txtAssunto->setObjectName(QStringLiteral("txtAssunto"));
    txtAssunto->setMaxLength(55);
    txtAssunto->setReadOnly(true);
    // The cut to 40 decides the width: both boxes are fitted to forty W's although they take 55
    // characters, so a longer text scrolls inside its box.
    for (QLineEdit* box : {txtContato, txtAssunto})
        FitWidthTo(box, QString(56, u'W').left(40));

    txtObservacoes = new QTextEdit(this);
    // The object name carries the tilde that the member's name lacks, so a search by name has to
    // use "txtObservações".
    txtObservacoes->setObjectName(QStringLiteral("txtObservações"));
    QFont courier(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt pick another fixed-pitch font. The
    // column wrap and the width below both count on equal character widths.
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(8.25);
    txtObservacoes->setFont(courier);
    txtObservacoes->setAcceptRichText(false);
    // The text wraps at kNoteLineWidth characters whatever the window's width. WrapAnywhere breaks
    // inside words too, so a full line holds exactly that many characters instead of ending at the
    // last blank.
    txtObservacoes->setLineWrapMode(QTextEdit::FixedColumnWidth);
    txtObservacoes->setLineWrapColumnOrWidth(kNoteLineWidth);
    txtObservacoes->setWordWrapMode(QTextOption::WrapAnywhere);
    txtObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box instead of entering a tab character, which keeps the tab chain unbroken
    // here.
    txtObservacoes->setTabChangesFocus(true);
    // Four characters beyond the line width leave room for the frame and for the scroll bar, which
    // is always shown, so a full line fits without scrolling sideways.
    txtObservacoes->setMinimumWidth(QFontMetrics(courier).horizontalAdvance(QString(kNoteLineWidth + 4, u'W')));

    grdconsultaT = new FlexGrid(this);
    grdconsultaT->setObjectName(QStringLiteral("grdconsultaT"));
    grdconsultaT->setAccessibleName(QStringLiteral("Contatos"));
    grdconsultaT->setCols(kListColumns);
    // One heading row and one blank row, which stand until the list is loaded.
    grdconsultaT->setRows(2);
    grdconsultaT->setFixedRows(1);
    grdconsultaT->setFixedCols(0);

    cmdIncluir = CommandButton(this, u"cmdIncluir", QStringLiteral("&Incluir"), QStringLiteral("Incluir acompanhamento"));
    cmdExcluir = CommandButton(this, u"cmdExcluir", QStringLiteral("&Excluir"), QStringLiteral("Excluir acompanhamento"));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"), QStringLiteral("Alterar acompanhamento"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"));
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), QStringLiteral("Termina o programa"));
    // In a dialog Qt lets Enter press an auto-default button. With that off, Enter in the contact
    // box cannot record or delete a note by accident.
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
    lblComentario = PlainHintLine(this);

    // Both boxes stay out of the layout and out of the tab chain below; they hold text for code,
    // not for the user.
    QChaveRel = HiddenBox(this, "QChaveRel");
    SChaveRel = HiddenBox(this, "SChaveRel");

    auto* fields = new QGridLayout;
    fields->addWidget(lblResponsavel, 0, 0);
    auto* resp = new QHBoxLayout;
    resp->addWidget(txtResponsavel);
    resp->addWidget(lblNomeResp, 1);
    fields->addLayout(resp, 0, 1);
    fields->addWidget(lblRegistro, 1, 0);
    auto* when = new QHBoxLayout;
    when->addWidget(txtDataIni);
    when->addWidget(lblHora);
    when->addWidget(txtInicio);
    when->addStretch();
    fields->addLayout(when, 1, 1);
    fields->addWidget(lblContato, 2, 0);
    fields->addWidget(txtContato, 2, 1);
    fields->addWidget(lblAssunto, 3, 0);
    fields->addWidget(txtAssunto, 3, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(fields);
    top->addWidget(txtObservacoes, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    // Built on the screen itself, this layout becomes the window's own, and adding the nested
    // layouts hands them over to it. The list, with stretch 1, takes the spare height.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdconsultaT, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(900, 520);
    GrowToFitOnActivation(this);

    // The order differs from the places on the screen: "&Limpar" comes first, and the time and
    // date stand last because they are not typed. txtResponsavel is left out as it takes no focus.
    const QList<QWidget*> order = {cmdLimpar,  txtContato, txtAssunto,   txtObservacoes, cmdIncluir, cmdExcluir,
                                   cmdAlterar, cmdFim,     grdconsultaT, txtInicio,      txtDataIni};
    SetTabChain(order);
    // The position is also kept as a property, from 0 for cmdLimpar to 10 for txtDataIni, so it
    // follows the list above when a widget is moved in it.
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));
}
