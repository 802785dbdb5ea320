// The layout of "Estatísticas de Recebimentos": the three ranges, the grid, the buttons
// and the hint line.
#include "materialstats/ui/frmGemQXEstRec.h"

#include "common/ui/ScreenParts.h"
#include "materialstats/ui/StatsScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Builds the widgets first and then arranges them, since the layouts and the tab chain need
// pointers that are already set.
void frmGemQXEstRec::setUpLayout()
{
    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    // Sets both members, the first and last box of the range; StatsRange decides what kind of
    // boxes they are.
    MakeRangeBoxes(this, StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal);
    lblCodigoItem = new QLabel(QStringLiteral("Código do Item"), this);
    MakeRangeBoxes(this, StatsRange::Item, txtProdutoInicial, txtProdutoFinal);
    lblProcedencia = new QLabel(QStringLiteral("Procedência"), this);
    MakeRangeBoxes(this, StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal);

    grdconsulta = HiddenResultGrid(this);

    // The command buttons and the hint line get their values here, so this has to precede the
    // button row and the tab chain.
    MakeStatsCommands(this);

    auto* ranges = new QGridLayout;
    ranges->addWidget(lblFamilia, 0, 0);
    ranges->addWidget(txtFamiliaInicial, 1, 0);
    ranges->addWidget(txtFamiliaFinal, 2, 0);
    ranges->addWidget(lblCodigoItem, 0, 1);
    ranges->addWidget(txtProdutoInicial, 1, 1);
    ranges->addWidget(txtProdutoFinal, 2, 1);
    ranges->addWidget(lblProcedencia, 0, 2);
    ranges->addWidget(txtProcedenciaInicial, 1, 2);
    ranges->addWidget(txtProcedenciaFinal, 2, 2);
    // An empty column takes the spare width and keeps the ranges at the left.
    ranges->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ranges);
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 600);

    // Tab reaches query, clear and end before print and export, unlike the order on screen.
    SetTabChain({txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal, txtProcedenciaInicial,
                 txtProcedenciaFinal, cmdConsultar, cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq, grdconsulta});
}
