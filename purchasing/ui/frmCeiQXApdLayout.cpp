// The layout of "Aprovação da RC/OC": its widgets, where they stand, their captions and
// the tab order. What the screen does with them is in frmCeiQXApd.cpp.
#include "purchasing/ui/frmCeiQXApd.h"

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
#include <utility>

// Fills the public widget pointers that the header leaves without a value, so nothing may use them
// before this has run. Only creation, placement and tab order happen here; no signal is connected.
void frmCeiQXApd::setUpLayout()
{
    // Makes a box that accepts at most width characters and hands FitWidthTo a sample of that many
    // capital W's. W is a wide letter, so a full user or department code, 15 or 8 characters,
    // should fit whatever its letters are.
    const auto box = [this](const char* name, int width) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(width);
        FitWidthTo(b, QString(width, u'W'));
        return b;
    };
    txtMatriculaInicial = box("txtMatriculaInicial", 15);
    txtMatriculaFinal = box("txtMatriculaFinal", 15);
    txtOrgaoInicial = box("txtOrgaoInicial", 8);
    txtOrgaoFinal = box("txtOrgaoFinal", 8);
    txtInicial = new MaskEdBox(QStringLiteral("##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    // The sample has eight characters while the mask has seven, which leaves one digit of slack
    // around a full period.
    FitWidthTo(txtInicial, QStringLiteral("99/99999"));
    txtFinal = new MaskEdBox(QStringLiteral("##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    FitWidthTo(txtFinal, QStringLiteral("99/99999"));
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    cmdGeraArq = CommandButton(this, QStringLiteral("cmdGeraArq"), QStringLiteral("&Gera Arq."));
    cmdImprimir = CommandButton(this, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    cmdConsultar = CommandButton(this, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta conforme parâmetros informados"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    lblComentario = HintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Matrícula"), this), 0, 0);
    fields->addWidget(txtMatriculaInicial, 0, 1);
    fields->addWidget(txtMatriculaFinal, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Orgão"), this), 1, 0);
    fields->addWidget(txtOrgaoInicial, 1, 1);
    fields->addWidget(txtOrgaoFinal, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Período"), this), 2, 0);
    fields->addWidget(txtInicial, 2, 1);
    fields->addWidget(txtFinal, 2, 2);
    // Column 3 holds no widget and takes all the spare width, so the boxes stay next to their
    // captions when the window widens.
    fields->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
    buttons->addStretch();
    for (QPushButton* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // Only the grid has a stretch factor, so extra window height goes to the rows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    // Each range goes from its first box to its last, then come the buttons, and the grid is last
    // in the chain.
    SetTabChain({txtMatriculaInicial, txtMatriculaFinal, txtOrgaoInicial, txtOrgaoFinal, txtInicial, txtFinal,
                 cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim, grdconsulta});
    resize(1000, 600);
    GrowToFitOnActivation(this);
}
