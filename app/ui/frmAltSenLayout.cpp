// The layout of "Alterar Senha": its widgets, where they stand, their captions and the
// tab order. What the screen does with them is in frmAltSen.cpp.
#include "app/ui/frmAltSen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The window is the parent of the widgets and deletes them with itself. No call sets a tab order,
// so it follows the order of creation: previous password, new password, cmdConfirma, cmdFim.
// Moving a block changes that order.
void frmAltSen::setUpLayout()
{
    // CustomizeWindowHint drops the title bar's default buttons and WindowTitleHint brings back
    // the caption alone, so no close button is asked for.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Senha Anterior"), this), 0, 0);
    txtSenhaAnterior = new QLineEdit(this);
    txtSenhaAnterior->setObjectName(QStringLiteral("txtSenhaAnterior"));
    // A ninth typed character is refused, and a longer text set from code is cut to eight.
    txtSenhaAnterior->setMaxLength(8);
    txtSenhaAnterior->setEchoMode(QLineEdit::Password);
    grid->addWidget(txtSenhaAnterior, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Senha Atual"), this), 1, 0);
    txtSenhaAtual = new QLineEdit(this);
    txtSenhaAtual->setObjectName(QStringLiteral("txtSenhaAtual"));
    txtSenhaAtual->setMaxLength(8);
    txtSenhaAtual->setEchoMode(QLineEdit::Password);
    grid->addWidget(txtSenhaAtual, 1, 1);
    cmdConfirma = new QPushButton(QStringLiteral("&Confirma"), this);
    cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    grid->addWidget(cmdConfirma, 2, 0);
    grid->addWidget(cmdFim, 2, 1);
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));
    grid->addWidget(lblComentario, 3, 0, 1, 2);
}
