// The layout of "Encerrar solicitações de alteração de data contratual em OCs": its
// widgets, where they stand, their captions and the tab order. What the screen does with
// them is in frmCeiQxBxs.cpp.
#include "purchasing/ui/frmCeiQxBxs.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasing/ui/ChangeRequestParts.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the grid and buttons first and the filters after them, then joins them in
// LayOutQueryScreen. The tab chain comes last because it needs every widget to exist.
void frmCeiQxBxs::setUpLayout()
{
    grdconsulta = ResultGrid(this);
    // The set is kept after its pointers are copied to the members, since its inOrder() list both
    // places the buttons and ends the tab chain; the two orders cannot drift apart.
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);

    auto* frame = new QGroupBox(QStringLiteral("Data"), this);
    // Both radio buttons have the group box as parent, which is what makes Qt treat them as
    // exclusive. Neither is checked here.
    optData[0] = new QRadioButton(QStringLiteral("Solicitação"), frame);
    optData[0]->setObjectName(QStringLiteral("optData0"));
    optData[1] = new QRadioButton(QStringLiteral("Contratual (OC)"), frame);
    optData[1]->setObjectName(QStringLiteral("optData1"));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(optData[0]);
    frameLayout->addWidget(optData[1]);
    lblDataInicial = NamedLabel(this, u"lblDataInicial");
    // Starts with the caption of optData[0]; the label stands above the two date boxes and names
    // the date they filter.
    lblDataInicial->setText(QStringLiteral("Solicitação"));
    txtInicial = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    for (MaskEdBox* b : {txtInicial, txtFinal})
        FitWidthTo(b, QStringLiteral("99/99/99999"));
    // The width is the limit in characters and also sizes the box, but never below three wide
    // letters: a planner box (2) is measured with "WWW", an order box (10) with ten.
    const auto box = [this](const char* name, int width) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(width);
        FitWidthTo(b, QString(std::max(width, 3), u'W'));
        return b;
    };
    txtOcInicial = box("txtOcInicial", 10);
    txtOcFinal = box("txtOcFinal", 10);
    txtPlanejadorInicial = box("txtPlanejadorInicial", 2);
    txtPlanejadorFinal = box("txtPlanejadorFinal", 2);
    chkDetalhe = new QCheckBox(QStringLiteral("Detalhe da Ordem de Compra"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));
    // These boxes are given no place in the grid below and no stop in the tab chain.
    PChaveRel = HiddenBox(this, "PChaveRel");
    SChaveRel = HiddenBox(this, "SChaveRel");
    TChaveRel = HiddenBox(this, "TChaveRel");
    QChaveRel = HiddenBox(this, "QChaveRel");
    RChaveRel = HiddenBox(this, "RChaveRel");
    UChaveRel = HiddenBox(this, "UChaveRel");
    VChaveRel = HiddenBox(this, "VChaveRel");

    auto* filters = new QGridLayout;
    // The option frame spans all three rows. Beside it, row 0 holds the captions, row 1 the start
    // of each range and row 2 its end.
    filters->addWidget(frame, 0, 0, 3, 1);
    filters->addWidget(lblDataInicial, 0, 1, Qt::AlignBottom);
    filters->addWidget(txtInicial, 1, 1);
    filters->addWidget(txtFinal, 2, 1);
    filters->addWidget(new QLabel(QStringLiteral("Nº OC"), this), 0, 2, Qt::AlignBottom);
    filters->addWidget(txtOcInicial, 1, 2);
    filters->addWidget(txtOcFinal, 2, 2);
    filters->addWidget(new QLabel(QStringLiteral("Planejador"), this), 0, 3, Qt::AlignBottom);
    filters->addWidget(txtPlanejadorInicial, 1, 3);
    filters->addWidget(txtPlanejadorFinal, 2, 3);
    // Spans the two box rows, so the check box is centred against the ranges and not level with
    // one end.
    filters->addWidget(chkDetalhe, 1, 4, 2, 1);
    // Column 5 holds nothing and takes the spare width, so the filters stay packed at the left
    // when the screen widens.
    filters->setColumnStretch(5, 1);
    LayOutQueryScreen(this, filters, grdconsulta, buttons.inOrder(), lblComentario);
    // The chain runs through each range from start to end, then the detail box, the grid and the
    // buttons.
    SetTabChain(QList<QWidget*>{optData[0], optData[1], txtInicial, txtFinal, txtOcInicial, txtOcFinal,
                                txtPlanejadorInicial, txtPlanejadorFinal, chkDetalhe, grdconsulta} +
                buttons.inOrder());
}
