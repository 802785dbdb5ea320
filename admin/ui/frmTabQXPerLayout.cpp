// The layout of "Cadastro de Autorizações": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmTabQXPer.cpp.
#include "admin/ui/frmTabQXPer.h"

#include "admin/FunctionAuthorisations.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kGridHint =
    QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");
}  // namespace

// Gives the widget members their first values, so the constructor has to call it before it
// connects or reads any of them.
void frmTabQXPer::setUpLayout()
{
    lblAviso = new QLabel(kRedNote, this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    // This is a copy of the label's font; the bold takes effect only when the copy is set back on
    // the label.
    QFont bold = lblAviso->font();
    bold.setBold(true);
    lblAviso->setFont(bold);
    // The sheet sets the colour and nothing else, so the bold font set above stays in force.
    lblAviso->setStyleSheet(QStringLiteral("color: #FF0000"));
    lblMatricula = new QLabel(QStringLiteral("Matrícula"), this);
    lblMatricula->setObjectName(QStringLiteral("lblMatricula"));
    txtMatricula = new QLineEdit(this);
    txtMatricula->setObjectName(QStringLiteral("txtMatricula"));
    // The same 15 characters as the boxes of the copy screen, so a user listed here fits there
    // uncut. The two limits have to change together.
    txtMatricula->setMaxLength(15);
    FitWidthTo(txtMatricula, QString(15, u'W'));
    lblNomeUsuario = NamedLabel(this, QStringLiteral("lblNomeUsuario"));
    lblNomeUsuario->setFrameShape(QFrame::Box);
    // Keeps room for a name while the label is empty, so the row does not jump when a user is
    // found.
    lblNomeUsuario->setMinimumWidth(320);
    lblFuncao = new QLabel(QStringLiteral("Função"), this);
    // Here and in three more object names below the accents are kept although the member names
    // drop them; a lookup by object name must use the accented spelling.
    lblFuncao->setObjectName(QStringLiteral("lblFunção"));
    txtFuncao = new QLineEdit(this);
    txtFuncao->setObjectName(QStringLiteral("txtFunção"));
    txtFuncao->setMaxLength(8);
    FitWidthTo(txtFuncao, QString(8, u'W'));
    // Only a caption on this screen, unlike the label of the same name on the company screen,
    // which shows text that was read. The text that belongs to this caption is typed in
    // txtDescricao.
    lblDescricao = new QLabel(QStringLiteral("Observação"), this);
    lblDescricao->setObjectName(QStringLiteral("lblDescrição"));
    txtDescricao = new QLineEdit(this);
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtDescricao->setMaxLength(30);
    // Thirty Ws are wider than ordinary text of that length, so a full entry shows without
    // scrolling; the width follows the limit set above.
    FitWidthTo(txtDescricao, QString(30, u'W'));

    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir uma nova Autorização no cadastro"));
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir os dados de uma Autorização do cadastro"));
    cmdExcluirTodas = CommandButton(this, QStringLiteral("cmdExcluirTodas"), QStringLiteral("&Excluir Todas"),
                                    QStringLiteral("Excluir todas as Autorizações da matrícula/empresa"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar os dados de uma Autorização no cadastro"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    cmdCopiar = CommandButton(this, QStringLiteral("cmdCopiar"), QStringLiteral("&Copiar Autorizações"));
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, kGridHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(lblMatricula, 0, 0);
    fields->addWidget(txtMatricula, 1, 0);
    // Spans into column 2, which takes the spare width, so the name box grows with the window,
    // while the two left-aligned boxes below keep the width fitted to their limits.
    fields->addWidget(lblNomeUsuario, 1, 1, 1, 2);
    fields->addWidget(lblFuncao, 2, 0);
    fields->addWidget(lblDescricao, 2, 1);
    fields->addWidget(txtFuncao, 3, 0, Qt::AlignLeft);
    fields->addWidget(txtDescricao, 3, 1, Qt::AlignLeft);
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdExcluirTodas, cmdAlterar, cmdLimpar, cmdFim, cmdCopiar})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // The warning stands above the fields, so it is seen before a user is typed.
    layout->addWidget(lblAviso);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The factor of 1 gives the list the height left over; the rows above it keep their natural
    // height.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblComentario);
    // Tab goes through the three fields in the order they are filled in, then the buttons from
    // left to right as they stand in the row, and reaches the list last.
    SetTabChain({txtMatricula, txtFuncao, txtDescricao, cmdIncluir, cmdExcluir, cmdExcluirTodas, cmdAlterar,
                 cmdLimpar, cmdFim, cmdCopiar, grdconsulta});
    // Only a starting size: the call after it lets the window grow where the row of seven buttons
    // or a larger font needs more room.
    resize(820, 520);
    GrowToFitOnActivation(this);
}
