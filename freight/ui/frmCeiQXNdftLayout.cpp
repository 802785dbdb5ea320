// The layout of "Despesas de Frete por Transportadora": its widgets, where they stand,
// their captions and the tab order. What the screen does with them is in
// frmCeiQXNdft.cpp.
#include "freight/ui/frmCeiQXNdft.h"

#include "common/ui/ScreenParts.h"
#include "freight/ui/FreightExpenseQueryParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Makes the widgets first and only then arranges them, because the layouts and the tab chain at
// the end copy the pointers held by the members. Those pointers have no initial value in the
// class, so a widget must be made before the first line that reads its member. The company, unit
// and invoice members and the buttons are not assigned here directly; the helper calls that
// receive the screen have to come before their use.
void frmCeiQXNdft::setUpLayout()
{
    txtCodigoEmpresa = new MaskEdBox(QStringLiteral("##############"), this);
    txtCodigoEmpresa->setObjectName(QStringLiteral("txtCódigoEmpresa"));
    KeepRoomForValue(txtCodigoEmpresa, QStringLiteral("999999999999999"));
    lblCodigoEmpresaInicial = NamedLabel(this, u"lblCódigoEmpresaInicial", QStringLiteral("Transportadora"));
    lblNomeEmpresa = NamedLabel(this, QStringLiteral("lblNomeEmpresa"));
    lblNomeEmpresa->setFrameShape(QFrame::StyledPanel);
    // Sets a floor of 48 wide letters, measured in the label's own font. The label is also the
    // only stretching widget in its row, so it takes spare width but never shrinks below this.
    lblNomeEmpresa->setMinimumWidth(lblNomeEmpresa->fontMetrics().horizontalAdvance(QString(48, u'X')));

    fraResumo = new QGroupBox(this);
    fraResumo->setObjectName(QStringLiteral("fraResumo"));
    auto* options = new QHBoxLayout(fraResumo);
    // The position of a caption is the index of its button in optResumo, so a change of order here
    // changes what each index stands for. The loop bound, this list and the array in the class
    // must keep the same length.
    const QString captions[] = {QStringLiteral("NRM"), QStringLiteral("UF"), QStringLiteral("UF/Município"),
                                QStringLiteral("Cond. Transporte")};
    for (int i = 0; i < 4; ++i) {
        // The shared parent fraResumo makes the buttons exclude one another, as Qt does for radio
        // buttons under one parent. None is checked here.
        optResumo[i] = new QRadioButton(captions[i], fraResumo);
        optResumo[i]->setObjectName(QStringLiteral("optResumo_%1").arg(i));
        options->addWidget(optResumo[i]);
    }

    txtInicial = FreightDateBox(this, QStringLiteral("txtInicial"),
                                QStringLiteral("Informe a data de emissão inicial. F2 - Consulta Calendário."));
    txtFinal = FreightDateBox(this, QStringLiteral("txtFinal"),
                              QStringLiteral("Informe a data de emissão final. F2 - Consulta Calendário."));
    lblDataInicial = NamedLabel(this, u"lblDataInicial", QStringLiteral("Emissão CT-e"));
    txtUFInicial = FreightRangeBox(this, QStringLiteral("txtUFInicial"), kStateWidth, QString(), QStringLiteral("WW"));
    txtUFFinal = FreightRangeBox(this, QStringLiteral("txtUFFinal"), kStateWidth, QString(),
                                 QStringLiteral("WW"));
    Label1 = NamedLabel(this, u"Label1", QStringLiteral("UF"));
    // The sample text is shorter than the column: 24 letters against 30 here, and 20 against 80
    // for the transport condition below.
    txtMunicipioInicial = FreightRangeBox(this, QStringLiteral("txtMunicipioInicial"), kCityWidth, QString(),
                                          QString(24, u'X'));
    txtMunicipioFinal = FreightRangeBox(this, QStringLiteral("txtMunicipioFinal"), kCityWidth, QString(),
                                        QString(24, u'X'));
    lblMunicipio = NamedLabel(this, u"lblMunicipio", QStringLiteral("Município"));
    txtRotaInicial = FreightRangeBox(this, QStringLiteral("txtRotaInicial"), kConditionWidth, QString(),
                                     QString(20, u'X'));
    txtRotaFinal = FreightRangeBox(this, QStringLiteral("txtRotaFinal"), kConditionWidth, QString(),
                                   QString(20, u'X'));
    Label4 = NamedLabel(this, u"Label4", QStringLiteral("Cond. Transporte"));
    MakeFreightPlaceBoxes(this);

    QHBoxLayout* totals = MakeFreightTotals(this);

    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta,
                QStringLiteral("Consultando Despesas de Frete conforme parâmetros solicitados. F2-Copia seleção"));

    MakeFreightCommands(this);

    auto* carrier = new QHBoxLayout;
    carrier->addWidget(lblCodigoEmpresaInicial);
    carrier->addWidget(txtCodigoEmpresa);
    carrier->addWidget(lblNomeEmpresa, 1);
    carrier->addSpacing(12);
    carrier->addWidget(fraResumo);
    auto* ranges = new QGridLayout;
    // Each entry is a label, its "from" box and its "to" box. The pointers are copied now, so
    // every box must already exist.
    const QList<std::tuple<QLabel*, QWidget*, QWidget*>> pairs = {
        {lblDataInicial, txtInicial, txtFinal},           {Label1, txtUFInicial, txtUFFinal},
        {lblMunicipio, txtMunicipioInicial, txtMunicipioFinal}, {Label4, txtRotaInicial, txtRotaFinal},
        {lblEmpresa, txtEmpresaInicial, txtEmpresaFinal}, {lblUnidade, txtUnidadeInicial, txtUnidadeFinal},
        {lblNotaFiscal, txtNFFInicial, txtNFFFinal}};
    AddFreightRanges(ranges, pairs);
    LayOutFreightQueryPage(this, {carrier, ranges}, totals);

    // The ranges follow the same order as the pairs above, each "from" box before its "to" box. A
    // new range has to be added in both places.
    SetTabChain({txtCodigoEmpresa, optResumo[0], optResumo[1], optResumo[2], optResumo[3], txtInicial, txtFinal,
                 txtUFInicial, txtUFFinal, txtMunicipioInicial, txtMunicipioFinal, txtRotaInicial, txtRotaFinal,
                 txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal, txtNFFInicial, txtNFFFinal,
                 grdconsulta, cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim});
}
