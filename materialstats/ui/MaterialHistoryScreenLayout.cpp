// The layout of the monthly history screens: the history modes (and, for consumption,
// the documents) beside the ranges and the month, the grid, the buttons and the hint line.
#include "materialstats/ui/MaterialHistoryScreen.h"

#include "common/ui/ScreenParts.h"
#include "materialstats/ui/StatsScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Runs once from the constructor, after kind_ is set. Widgets get the screen or a group box as
// parent, so Qt deletes them with it. Object names are set here for the widgets created directly.
void MaterialHistoryScreen::setUpLayout()
{
    fraHistorico = new QGroupBox(QStringLiteral("Histórico mensal"), this);
    {
        auto* layout = new QVBoxLayout(fraHistorico);
        // The group makes the four buttons exclusive. Their ids equal their indexes in optDias,
        // the same numbers mode() turns into a HistoryMode.
        auto* group = new QButtonGroup(fraHistorico);
        const char* const captions[4] = {"Média Histórica", "Total Histórico", "No Ultimo Ano", "No Ano "};
        for (int i = 0; i < 4; ++i) {
            optDias[i] = new QRadioButton(QString::fromUtf8(captions[i]), fraHistorico);
            optDias[i]->setObjectName(QStringLiteral("optDias_%1").arg(i));
            group->addButton(optDias[i], i);
            layout->addWidget(optDias[i]);
        }
        // One button is checked from the start, so mode() finds a choice before the user makes
        // one.
        optDias[0]->setChecked(true);
    }
    // For the other kinds the frame and both box pointers keep the null of their declarations,
    // which the tests of fraDocumentos rely on.
    if (kind_ == HistoryKind::Consumption) {
        fraDocumentos = new QGroupBox(QStringLiteral("Documentos"), this);
        auto* layout = new QVBoxLayout(fraDocumentos);
        const char* const captions[2] = {"Firmes", "Planejados"};
        for (int i = 0; i < 2; ++i) {
            chkOpcao[i] = new QCheckBox(QString::fromUtf8(captions[i]), fraDocumentos);
            chkOpcao[i]->setObjectName(QStringLiteral("chkOpção_%1").arg(i));
            chkOpcao[i]->setChecked(true);
            layout->addWidget(chkOpcao[i]);
        }
        layout->addStretch(1);
    }

    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    MakeRangeBoxes(this, StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal);
    lblProcedencia = new QLabel(QStringLiteral("Procedência"), this);
    MakeRangeBoxes(this, StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal);
    lblMes = new QLabel(QStringLiteral("Mês"), this);
    txtEntregaInicial = new MaskEdBox(QStringLiteral("##/####"), this);
    txtEntregaInicial->setObjectName(QStringLiteral("txtEntregaInicial"));
    // The sample is one digit longer than the mask, which leaves a little spare width.
    KeepRoomForValue(txtEntregaInicial, QStringLiteral("00/00000"));

    // The grid stays hidden until fill() shows it with a result.
    grdconsulta = HiddenResultGrid(this);

    // Has to come before the button row and the hint line are laid out, since both use members
    // that nothing else in this method assigns.
    MakeStatsCommands(this);

    auto* top = new QHBoxLayout;
    top->addWidget(fraHistorico);
    if (fraDocumentos)
        top->addWidget(fraDocumentos);
    auto* ranges = new QGridLayout;
    ranges->addWidget(lblFamilia, 0, 0);
    ranges->addWidget(txtFamiliaInicial, 1, 0);
    ranges->addWidget(txtFamiliaFinal, 2, 0);
    ranges->addWidget(lblProcedencia, 0, 1);
    ranges->addWidget(txtProcedenciaInicial, 1, 1);
    ranges->addWidget(txtProcedenciaFinal, 2, 1);
    ranges->addWidget(lblMes, 0, 2);
    ranges->addWidget(txtEntregaInicial, 1, 2);
    // The empty row 3 takes the spare height, which keeps the labels and boxes together at the
    // top.
    ranges->setRowStretch(3, 1);
    top->addLayout(ranges);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // The stretch factor gives the grid the extra height when the window grows.
    layout->addWidget(grdconsulta, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 600);

    // The tab order differs from the button row on purpose of use: after the month come query,
    // clear and close, then print and export, and the grid last. The document boxes join the chain
    // only where they exist.
    QList<QWidget*> order;
    for (QRadioButton* o : optDias)
        order << o;
    if (fraDocumentos)
        order << chkOpcao[0] << chkOpcao[1];
    order << txtFamiliaInicial << txtFamiliaFinal << txtProcedenciaInicial << txtProcedenciaFinal
          << txtEntregaInicial << cmdConsultar << cmdLimpar << cmdFim << cmdImprimir << cmdGeraArq << grdconsulta;
    SetTabChain(order);
}
