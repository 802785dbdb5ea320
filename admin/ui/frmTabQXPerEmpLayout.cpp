// The layout of "Permissão de Acesso a Empresas": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmTabQXPerEmp.cpp.
#include "admin/ui/frmTabQXPerEmp.h"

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
// The frame and the least width keep the box visible and steady while it is empty; without them an
// empty label would shrink and the fields would shift as names come and go.
QLabel* BoxedLabel(QWidget* screen, const QString& name)
{
    QLabel* label = NamedLabel(screen, name);
    label->setFrameShape(QFrame::Box);
    label->setMinimumWidth(320);
    return label;
}
}  // namespace

void frmTabQXPerEmp::setUpLayout()
{
    // The widgets are made as children of the screen, which deletes them with itself; the members
    // are plain pointers and own nothing.
    lblMatricula = new QLabel(QStringLiteral("Matrícula"), this);
    lblMatricula->setObjectName(QStringLiteral("lblMatricula"));
    txtMatricula = new QLineEdit(this);
    txtMatricula->setObjectName(QStringLiteral("txtMatricula"));
    txtMatricula->setMaxLength(15);
    FitWidthTo(txtMatricula, QString(15, u'W'));
    lblNomeUsuario = BoxedLabel(this, QStringLiteral("lblNomeUsuario"));
    lblCodigoEmpresa = new QLabel(QStringLiteral("Empresa"), this);
    // The object name keeps its accent, unlike the member, so a search by name must spell it that
    // way.
    lblCodigoEmpresa->setObjectName(QStringLiteral("lblCódigoEmpresa"));
    txtCodigoEmpresa = new QLineEdit(this);
    txtCodigoEmpresa->setObjectName(QStringLiteral("txtCódigoEmpresa"));
    // One character more than the column keeps, so that checkCompany sees text that is too long
    // and can refuse it. With a limit of 2, typing 012 would silently become 01, a different
    // company.
    txtCodigoEmpresa->setMaxLength(3);
    FitWidthTo(txtCodigoEmpresa, QString(3, u'W'));
    lblDescricao = BoxedLabel(this, QStringLiteral("lblDescrição"));

    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Incluir um novo registro na tabela Permissões"));
    cmdExcluir = CommandButton(this, QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"),
                               QStringLiteral("Excluir um registro da tabela de Permissões"));
    cmdAlterar = CommandButton(this, QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar um registro da tabela de Permissões"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, kListGridHint);
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(lblMatricula, 0, 0);
    fields->addWidget(txtMatricula, 1, 0);
    fields->addWidget(lblNomeUsuario, 1, 1);
    fields->addWidget(lblCodigoEmpresa, 2, 0);
    fields->addWidget(txtCodigoEmpresa, 3, 0, Qt::AlignLeft);
    fields->addWidget(lblDescricao, 3, 1);
    // The spare width goes to the empty column 2, so the fields keep their places when the window
    // is widened.
    fields->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    // Takes the rest of the row and so keeps the buttons together on the left.
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The list is the only part with a stretch factor, so it gets the extra height of a larger
    // window.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblComentario);
    // Follows the order of work: user, company, then the buttons that the company check enables,
    // with the list last.
    SetTabChain({txtMatricula, txtCodigoEmpresa, cmdIncluir, cmdExcluir, cmdAlterar, cmdLimpar, cmdFim, grdconsulta});
    resize(700, 480);
    GrowToFitOnActivation(this);
}
