// The layout of "Analise de Estoque Virtual Global - Por Família de Vendas/Materiais": the
// family kind beside the ranges and the limit date, the balance frame, the grid, the
// buttons and the hint line.
#include "virtualstock/ui/frmGemQXEeg.h"

#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"
#include "virtualstock/ui/ProjectedStockGrid.h"
#include "virtualstock/ui/VirtualStockScreens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Works in three steps: create the widgets, place them, then chain the tab order. The order
// matters because the layout and the tab chain read the pointer members, which the class declares
// without an initial value.
void frmGemQXEeg::setUpLayout()
{
    fraFamilia = new QGroupBox(QStringLiteral("Família"), this);
    auto* types = new QVBoxLayout(fraFamilia);
    const QString typeCaptions[] = {QStringLiteral("de Vendas"), QStringLiteral("de Materiais")};
    // The index is the family kind: 0 for sales, 1 for materials. The caption, the object name
    // (OptTipoFamilia_0, OptTipoFamilia_1) and the array slot all follow it, so the captions must
    // stay in this order.
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = new QRadioButton(typeCaptions[i], fraFamilia);
        option->setObjectName(QStringLiteral("OptTipoFamilia_%1").arg(i));
        OptTipoFamilia[i] = option;
        types->addWidget(option);
    }
    lblFamilia = new QLabel(QStringLiteral("Família de Vendas"), this);
    lblFamilia->setObjectName(QStringLiteral("lblFamilia"));
    txtFamiliaInicial = RangeCodeBox(this, u"txtFamiliaInicial", 10, QString(),
                                     QStringLiteral("Informe o Código da Família inicial. F2 - Consulta Famílias."));
    // Ten Z's match the ten given for the box, so the starting range runs from blank to
    // ZZZZZZZZZZ. The procedência pair does the same with one character, from blank to Z.
    txtFamiliaFinal = RangeCodeBox(this, u"txtFamiliaFinal", 10, kFamilyEnd,
                                   QStringLiteral("Informe o Código da Família final. F2 - Consulta Famílias."));
    txtProcedenciaInicial =
        RangeCodeBox(this, u"txtProcedenciaInicial", 1, QString(),
                     QStringLiteral("Informe o código de Procedência Inicial, F2- Consulta códigos de "
                                    "Procedência."));
    txtProcedenciaFinal = RangeCodeBox(this, u"txtProcedenciaFinal", 1, QStringLiteral("Z"),
                                       QStringLiteral("Informe o código de Procedência Final, F2- Consulta códigos de "
                                                      "Procedência."));
    txtEntregaFinal = new MaskEdBox(QString(), this);
    txtEntregaFinal->setObjectName(QStringLiteral("txtEntregaFinal"));
    // The sample has eleven characters, one more than a date written DD/MM/YYYY, which leaves some
    // room beside the text.
    FitWidthTo(txtEntregaFinal, QStringLiteral("00/00/00000"));

    // Both chkOpcao slots come from this call; the tab chain below reads them, so it has to run
    // first.
    fraSaldo = MakeBalanceSignBoxes(this, QStringLiteral("Seleção por Saldo Final"), chkOpcao);

    grdconsulta = MakeStockQueryGrid(this, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia "
                                                          "seleção"));
    // The members give the rest of the class access to the buttons, while the struct itself goes
    // on to LayOutStockQuery.
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);

    auto* filters = new QGridLayout;
    // Both frames span the three rows taken by a range: caption, first value, last value.
    filters->addWidget(fraFamilia, 0, 0, 3, 1);
    filters->addWidget(lblFamilia, 0, 1);
    filters->addWidget(txtFamiliaInicial, 1, 1);
    filters->addWidget(txtFamiliaFinal, 2, 1);
    filters->addWidget(new QLabel(QStringLiteral("Procedência"), this), 0, 2);
    filters->addWidget(txtProcedenciaInicial, 1, 2);
    filters->addWidget(txtProcedenciaFinal, 2, 2);
    filters->addWidget(new QLabel(QStringLiteral("Data Limite"), this), 0, 3);
    filters->addWidget(txtEntregaFinal, 1, 3);
    filters->addWidget(fraSaldo, 0, 4, 3, 1);
    // Column 5 holds no widget. It takes the spare width, so the filters stay together on the left
    // when the window widens.
    filters->setColumnStretch(5, 1);
    LayOutStockQuery(this, filters, grdconsulta, buttons, lblComentario);
    resize(980, 600);
    GrowToFitOnActivation(this);

    // The keyboard order differs from the order of creation: filters first, then query, clear and
    // close, with print, file and grid last.
    SetTabChain({OptTipoFamilia[0], OptTipoFamilia[1], txtFamiliaInicial, txtFamiliaFinal, txtProcedenciaInicial,
                 txtProcedenciaFinal, txtEntregaFinal, chkOpcao[0], chkOpcao[1], cmdConsultar, cmdLimpar, cmdFim,
                 cmdImprimir, cmdGeraArq, grdconsulta});
}
