// The layout of "Copiar Autorizações": its widgets, where they stand, their captions and
// the tab order. What the screen does with them is in frmTabQXPerCop.cpp.
#include "admin/ui/frmTabQXPerCop.h"

#include "common/ui/ScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Makes a box whose limit and width come from one length: for 15 it is fitted to a row of fifteen
// Ws, a wide letter, so a full code stays visible.
QLineEdit* Box(QWidget* screen, const QString& name, int length)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(name);
    box->setMaxLength(length);
    FitWidthTo(box, QString(length, u'W'));
    return box;
}
}  // namespace

void frmTabQXPerCop::setUpLayout()
{
    auto* lblOrigem = new QLabel(QStringLiteral("Matrícula Origem"), this);
    // The object name carries the accent that the member name lacks; a lookup by object name needs
    // the accented form.
    txtCodigo = Box(this, QStringLiteral("txtCódigo"), 15);
    txtNome = Box(this, QStringLiteral("txtNome"), 50);
    // The origin is the caller's choice, so the user can neither edit nor focus these two boxes.
    // Setting their text from code still works, which is how OpenAuthorisationCopy fills them.
    for (QLineEdit* locked : {txtCodigo, txtNome}) {
        locked->setReadOnly(true);
        locked->setEnabled(false);
    }
    auto* lblDestino = new QLabel(QStringLiteral("Matrícula(s) Destino"), this);
    lblInicial = new QLabel(QStringLiteral("Inicial"), this);
    txtMatriculaInicial = Box(this, QStringLiteral("txtMatriculaInicial"), 15);
    lblFinal = new QLabel(QStringLiteral("Final"), this);
    // The limit must not fall below the length of kLastUser, 15, because a line edit cuts longer
    // text even when code sets it.
    txtMatriculaFinal = Box(this, QStringLiteral("txtMatriculaFinal"), 15);
    chkSubstituir = new QCheckBox(QStringLiteral("Substitui as permissões na(s) Matrícula(s) destino"), this);
    chkSubstituir->setObjectName(QStringLiteral("chkSubstituir"));
    cmdIncluir = CommandButton(this, QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"),
                               QStringLiteral("Copiar permissões de acesso a funções do sistema."));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), kEndHint);
    lblComentario = HintLine(this);

    auto* grid = new QGridLayout;
    grid->addWidget(lblOrigem, 0, 0, 1, 2);
    grid->addWidget(txtCodigo, 1, 0);
    grid->addWidget(txtNome, 1, 1, 1, 2);
    grid->addWidget(lblDestino, 2, 0, 1, 2);
    grid->addWidget(lblInicial, 3, 0);
    grid->addWidget(lblFinal, 3, 1);
    grid->addWidget(txtMatriculaInicial, 4, 0);
    grid->addWidget(txtMatriculaFinal, 4, 1, Qt::AlignLeft);
    grid->addWidget(chkSubstituir, 5, 0, 1, 3);
    // Column 2 holds no box of its own and takes the spare width, so the two bounds stay close
    // together on a wide window.
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdIncluir, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // The inner layouts are made without a parent; adding them here gives them to the screen's
    // layout, which then owns them.
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addWidget(lblComentario);
    // The two origin boxes are left out, since a disabled box cannot take the focus.
    SetTabChain({txtMatriculaInicial, txtMatriculaFinal, chkSubstituir, cmdIncluir, cmdLimpar, cmdFim});
    resize(620, 300);
    GrowToFitOnActivation(this);
}
