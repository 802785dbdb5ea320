// The layout of "Tempo de \"vida\" em uma Localização": the family kind beside the
// ranges and the entry dates, the grids, the buttons and the hint line.
#include "materialstats/ui/frmGemQXResLlc.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the whole screen in one pass: first the widgets, then the nested layouts that place them,
// and last the tab order. The sequence matters, because the layouts and the tab chain read member
// pointers that the earlier steps fill, partly through shared helpers. The widgets created
// directly here belong to the screen or to the family frame, so Qt deletes them along with it. No
// signal is connected in this method.
void frmGemQXResLlc::setUpLayout()
{
    fraFamilia = new QGroupBox(QStringLiteral("Família"), this);
    fraFamilia->setObjectName(QStringLiteral("fraFamilia"));
    {
        auto* layout = new QVBoxLayout(fraFamilia);
        auto* group = new QButtonGroup(fraFamilia);
        const QString captions[] = {QStringLiteral("de Vendas"), QStringLiteral("de Materiais")};
        // The index is array position, object name suffix and button id at once, so 0 means sales
        // and 1 materials; the captions must keep that order.
        for (int i = 0; i < 2; ++i) {
            OptTipoFamilia[i] = new QRadioButton(captions[i], fraFamilia);
            OptTipoFamilia[i]->setObjectName(QStringLiteral("OptTipoFamilia_%1").arg(i));
            group->addButton(OptTipoFamilia[i], i);
            layout->addWidget(OptTipoFamilia[i]);
        }
        OptTipoFamilia[0]->setChecked(true);
    }
    lblFamilia = new QLabel(this);
    lblFamilia->setObjectName(QStringLiteral("lblFamilia"));
    // The last value, ten Zs, fills a box of width 10 exactly, so kFamilyWidth and kFamilyLast
    // have to change together.
    txtFamiliaInicial = StatsRangeBox(this, u"txtFamiliaInicial", kFamilyWidth, QString(),
                                      QStringLiteral("Informe o Código da Família inicial. F2 - Consulta Famílias."));
    txtFamiliaFinal = StatsRangeBox(this, u"txtFamiliaFinal", kFamilyWidth, kFamilyLast,
                                    QStringLiteral("Informe o Código da Família final. F2 - Consulta Famílias."));
    lblCodigoItem = new QLabel(QStringLiteral("Código do Item"), this);
    MakeRangeBoxes(this, StatsRange::Item, txtProdutoInicial, txtProdutoFinal);
    lblProcedencia = new QLabel(QStringLiteral("Procedência"), this);
    MakeRangeBoxes(this, StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal);
    lblLocalizacao = new QLabel(QStringLiteral("Localização"), this);
    MakeRangeBoxes(this, StatsRange::Location, txtLocalizacaoInicial, txtLocalizacaoFinal);
    lblDataInicial = new QLabel(QStringLiteral("Dt. de Entrada"), this);
    lblDataInicial->setObjectName(QStringLiteral("lblDataInicial"));
    txtInicial = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    // The sample is one digit longer than a full date, 11 characters against the mask's 10.
    KeepRoomForValue(txtInicial, QStringLiteral("00/00/00000"));
    txtFinal = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    KeepRoomForValue(txtFinal, QStringLiteral("00/00/00000"));

    grdconsulta = HiddenResultGrid(this);
    grdconsultaT = HiddenTotalsGrid(this);

    // The button row and the hint line below use pointers that no other statement here fills, so
    // this call must precede them.
    MakeStatsCommands(this);

    auto* ranges = new QGridLayout;
    ranges->addWidget(fraFamilia, 0, 0, 3, 1);
    ranges->addWidget(lblFamilia, 0, 1);
    ranges->addWidget(txtFamiliaInicial, 1, 1);
    ranges->addWidget(txtFamiliaFinal, 2, 1);
    ranges->addWidget(lblCodigoItem, 0, 2);
    ranges->addWidget(txtProdutoInicial, 1, 2);
    ranges->addWidget(txtProdutoFinal, 2, 2);
    ranges->addWidget(lblProcedencia, 0, 3);
    ranges->addWidget(txtProcedenciaInicial, 1, 3);
    ranges->addWidget(txtProcedenciaFinal, 2, 3);
    ranges->addWidget(lblLocalizacao, 0, 4);
    ranges->addWidget(txtLocalizacaoInicial, 1, 4);
    ranges->addWidget(txtLocalizacaoFinal, 2, 4);
    ranges->addWidget(lblDataInicial, 0, 5);
    ranges->addWidget(txtInicial, 1, 5);
    ranges->addWidget(txtFinal, 2, 5);
    // Column 6 holds no widget; it takes the spare width, which keeps the ranges packed to the
    // left.
    ranges->setColumnStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    // The two inner layouts were made without a parent; adding them here hands them to the
    // screen's layout, which then owns them.
    layout->addLayout(ranges);
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(grdconsultaT);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 600);

    // The tab order departs from the order on screen: from the dates it goes straight to
    // cmdConsultar, although cmdGeraArq and cmdImprimir stand to its left.
    SetTabChain({OptTipoFamilia[0], OptTipoFamilia[1], txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial,
                 txtProdutoFinal, txtProcedenciaInicial, txtProcedenciaFinal, txtLocalizacaoInicial,
                 txtLocalizacaoFinal, txtInicial, txtFinal, cmdConsultar, cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq,
                 grdconsulta, grdconsultaT});
}
