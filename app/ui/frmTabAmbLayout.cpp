// The layout of "Parâmetros para Telas": its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in frmTabAmb.cpp.
#include "app/ui/frmTabAmb.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

void frmTabAmb::setUpLayout()
{
    chkAmbTelas = new QCheckBox(QStringLiteral("Organiza telas automaticamente"), this);
    chkAmbTelas->setObjectName(QStringLiteral("chkAmbTelas"));
    cmdAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    cmdAlterar->setObjectName(QStringLiteral("cmdAlterar"));
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAlterar);
    buttons->addWidget(cmdFim);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chkAmbTelas);
    layout->addLayout(buttons);
}
