// The layout of "Gera Arquivo da Consulta": the file name over the accent and delimiter
// choices, the buttons and the hint line, in a fixed frame beside the screen.
#include "dialogs/ui/frmTabExpGrid.h"

#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmTabExpGrid::setUpLayout()
{
    // A fixed frame without a control box: the dialog closes by "&Fim" only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    lblNomeArquivo = new QLabel(QStringLiteral("Nome do Arquivo"), this);
    lblNomeArquivo->setObjectName(QStringLiteral("lblNomeArquivo"));
    txtArqLog = new QLineEdit(this);
    txtArqLog->setObjectName(QStringLiteral("txtArqLog"));
    QPalette grey = txtArqLog->palette();
    grey.setColor(QPalette::Base, ColorFromBgr(0xE0E0E0));
    txtArqLog->setPalette(grey);
    chkSemAcento = new QCheckBox(QStringLiteral("Texto sem acentos"), this);
    chkSemAcento->setObjectName(QStringLiteral("chkSemAcento"));
    chkDelimitar = new QCheckBox(QStringLiteral("Campos delimitados"), this);
    chkDelimitar->setObjectName(QStringLiteral("chkDelimitar"));
    lblDelimitador = new QLabel(QStringLiteral("Delimitador"), this);
    lblDelimitador->setObjectName(QStringLiteral("lblDelimitador"));
    txtDelimitador = new QLineEdit(this);
    txtDelimitador->setObjectName(QStringLiteral("txtDelimitador"));
    txtDelimitador->setMaxLength(1);
    cmdIncluir = new QPushButton(QStringLiteral("&Gera Arquivo"), this);
    cmdIncluir->setObjectName(QStringLiteral("cmdIncluir"));
    cmdLimpar = new QPushButton(QStringLiteral("&Limpar"), this);
    cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
    cmdFim = new QPushButton(QStringLiteral("&Fim"), this);
    cmdFim->setObjectName(QStringLiteral("cmdFim"));
    lblComentario = new QLabel(this);
    lblComentario->setObjectName(QStringLiteral("lblComentário"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblNomeArquivo, 0, 0, 1, 4);
    layout->addWidget(txtArqLog, 1, 0, 1, 4);
    layout->addWidget(chkSemAcento, 2, 0);
    layout->addWidget(chkDelimitar, 2, 1);
    layout->addWidget(lblDelimitador, 2, 2, Qt::AlignRight);
    layout->addWidget(txtDelimitador, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdIncluir);
    buttons->addWidget(cmdLimpar);
    buttons->addWidget(cmdFim);
    layout->addLayout(buttons, 3, 0, 1, 4);
    layout->addWidget(lblComentario, 4, 0, 1, 4);
    txtDelimitador->setFixedWidth(txtDelimitador->fontMetrics().horizontalAdvance(u'W') * 3);
    resize(FlexGrid::twipsToPixels(7200), FlexGrid::twipsToPixels(2600));
    // The longest hint shows whole: the dialog is made wide enough for it at once,
    // rather than growing past the screen's edge when the hint appears.
    KeepRoomForHint(lblComentario, kFileHint);
    OnPlainHint(cmdIncluir, QStringLiteral("Gera Arquivo da Consulta conforme parâmetro informado"));
    OnPlainHint(cmdFim, kEndHint);
    PlaceOnScreen(this, 6, 6);
}
