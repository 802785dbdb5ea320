// The layout of "Movimentação de Estoque por Produto": the ranges, the period and the
// detail box, the grid, the buttons and the hint line.
#include "materialstats/ui/frmGemQXMep.h"

#include "common/ui/ScreenParts.h"
#include "materialstats/ui/StatsScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Every widget must exist before the grid layout and the tab chain below use its pointer, so
// creation comes first and placement second.
void frmGemQXMep::setUpLayout()
{
    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    MakeRangeBoxes(this, StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal);
    lblCodigoItem = new QLabel(QStringLiteral("Código do Item"), this);
    MakeRangeBoxes(this, StatsRange::Item, txtProdutoInicial, txtProdutoFinal);
    lblPeriodo = new QLabel(QStringLiteral("Período"), this);
    txtEntregaInicial = new MaskEdBox(QStringLiteral("##/####"), this);
    txtEntregaInicial->setObjectName(QStringLiteral("txtEntregaInicial"));
    // The sample value has one digit more than the mask's six, so the width asked for exceeds a
    // full month and year.
    KeepRoomForValue(txtEntregaInicial, QStringLiteral("00/00000"));
    txtEntregaFinal = new MaskEdBox(QStringLiteral("##/####"), this);
    txtEntregaFinal->setObjectName(QStringLiteral("txtEntregaFinal"));
    KeepRoomForValue(txtEntregaFinal, QStringLiteral("00/00000"));
    lblDocumento = new QLabel(QStringLiteral("Documento"), this);
    MakeRangeBoxes(this, StatsRange::Document, txtDocumentoInicial, txtDocumentoFinal);
    chkDetalhe = new QCheckBox(QStringLiteral("Detalhado por Lote"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    grdconsulta = HiddenResultGrid(this);

    // Must run before the button row is built: the five cmd pointers and lblComentario are read
    // below and assigned nowhere else in this method.
    MakeStatsCommands(this);

    auto* ranges = new QGridLayout;
    ranges->addWidget(lblFamilia, 0, 0);
    ranges->addWidget(txtFamiliaInicial, 1, 0);
    ranges->addWidget(txtFamiliaFinal, 2, 0);
    ranges->addWidget(lblCodigoItem, 0, 1);
    ranges->addWidget(txtProdutoInicial, 1, 1);
    ranges->addWidget(txtProdutoFinal, 2, 1);
    ranges->addWidget(lblPeriodo, 0, 2);
    ranges->addWidget(txtEntregaInicial, 1, 2);
    ranges->addWidget(txtEntregaFinal, 2, 2);
    ranges->addWidget(lblDocumento, 0, 3);
    ranges->addWidget(txtDocumentoInicial, 1, 3);
    ranges->addWidget(txtDocumentoFinal, 2, 3);
    ranges->addWidget(chkDetalhe, 2, 4);
    // Column 5 holds no widget and takes the spare width, so the boxes stay together at the left
    // when the window grows.
    ranges->setColumnStretch(5, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ranges);
    // The stretch of 1 gives the grid the extra height; the ranges, buttons and hint line have
    // none.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 600);

    // The Tab order differs from the button row: it reaches cmdConsultar first and leaves
    // cmdImprimir and cmdGeraArq for the end, just before the grid. A new input widget has to be
    // added here as well as to the layout.
    SetTabChain({txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal, txtEntregaInicial,
                 txtEntregaFinal, txtDocumentoInicial, txtDocumentoFinal, chkDetalhe, cmdConsultar, cmdLimpar, cmdFim,
                 cmdImprimir, cmdGeraArq, grdconsulta});
}
