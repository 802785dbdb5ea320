// The layout of "Consulta Notificações": its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in frmGridCNoti.cpp.
#include "admin/ui/frmGridCNoti.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Creates each widget with the screen as its Qt parent, so the screen deletes them with itself.
// The header gives the widget pointers no initial value, so this has to run before anything else
// uses them.
void frmGridCNoti::setUpLayout()
{
    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));
    cmdConsultar = CommandButton(this, QStringLiteral("cmdConsultar"), QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta conforme os parâmetros informados"));
    cmdImprimir = CommandButton(this, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"));
    cmdLimpar = CommandButton(this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, QStringLiteral("cmdFim"), QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    lblComentario = HintLine(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the grid the spare height when the window grows; the button row and the hint
    // line keep theirs.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    // The tab order starts at cmdConsultar, although cmdImprimir stands to its left on the screen.
    SetTabChain({cmdConsultar, cmdImprimir, cmdLimpar, cmdFim, grdconsulta});
    resize(760, 420);
}
