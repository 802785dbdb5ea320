// The layout of "Despesas de Frete de CT-e por NRM": its widgets, where they stand,
// their captions and the tab order. What the screen does with them is in
// frmCeiQXNdfC.cpp.
#include "freight/ui/frmCeiQXNdfC.h"

#include "common/ui/ScreenParts.h"
#include "freight/ui/FreightExpenseQueryParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Names the two double-click actions of gridDoubleClicked, so the text has to change with them.
const QString kGridHint = QStringLiteral(
    "Consultando Despesas de Frete conforme parâmetros solicitados. Selecione a NRM para consultar o anexo do CT-e. "
    "Selecione o CT-e para consultar a observação. F2-Copia seleção");
}  // namespace

// Makes the widgets first, then arranges them, then chains the tab order. The later steps copy the
// member pointers, so a widget has to be assigned before the step that uses it.
void frmCeiQXNdfC::setUpLayout()
{
    // Has to run before the list of ranges below, which reads the company, unit and note labels
    // and boxes that are not assigned elsewhere in this method.
    MakeFreightPlaceBoxes(this);
    txtInicial = FreightDateBox(this, QStringLiteral("txtInicial"),
                                QStringLiteral("Informe a data de Emissão da NRM inicial. F2 - Consulta Calendário."));
    txtFinal = FreightDateBox(this, QStringLiteral("txtFinal"),
                              QStringLiteral("Informe a data de Emissão da NRM final. F2 - Consulta Calendário."));
    lblDataInicial = NamedLabel(this, u"lblDataInicial", QStringLiteral("Emissão NRM"));
    txtEmissaoInicial = FreightDateBox(
        this, QStringLiteral("txtEmissaoInicial"),
        QStringLiteral("Informe a data de Emissão do CT-e inicial. F2 - Consulta Calendário."));
    txtEmissaoFinal = FreightDateBox(this, QStringLiteral("txtEmissaoFinal"),
                                     QStringLiteral("Informe a data de Emissão do CT-e final. F2 - Consulta Calendário."));
    Label4 = NamedLabel(this, u"Label4", QStringLiteral("Emissão CTE"));
    // The 44 matches the run of Z that the constructor and limpar put into the final box. The last
    // argument is the text the box keeps room for, here one digit longer than a key.
    txtChaveCTEInicial = FreightRangeBox(this, QStringLiteral("txtChaveCTEInicial"), 44, QString(), QString(45, u'9'));
    txtChaveCTEFinal = FreightRangeBox(this, QStringLiteral("txtChaveCTEFinal"), 44, QString(), QString(45, u'9'));
    Label7 = NamedLabel(this, u"Label7", QStringLiteral("Chave CTE"));
    // Room is kept for 26 letters although the bound is 50 long, so the full text need not be
    // visible at once.
    txtTipoDespesaInicial = FreightRangeBox(this, QStringLiteral("txtTipoDespesaInicial"), 50, QString(),
                                            QString(26, u'X'));
    txtTipoDespesaFinal = FreightRangeBox(this, QStringLiteral("txtTipoDespesaFinal"), 50, QString(),
                                          QString(26, u'X'));
    Label1 = NamedLabel(this, u"Label1", QStringLiteral("Despesa"));

    // Only built here; it is placed on the page by LayOutFreightQueryPage further down.
    QHBoxLayout* totals = MakeFreightTotals(this);

    grdconsulta = ResultGrid(this);
    OnPlainHint(grdconsulta, kGridHint);

    MakeFreightCommands(this);

    // The ranges side by side, each a caption over its initial and final box.
    // The short ranges in one row, the key and expense-type ranges, long, under them.
    auto* ranges = new QGridLayout;
    // Holds copies of the pointers as they are now, in the order the ranges appear on screen.
    const QList<std::tuple<QLabel*, QWidget*, QWidget*>> pairs = {
        {lblEmpresa, txtEmpresaInicial, txtEmpresaFinal}, {lblUnidade, txtUnidadeInicial, txtUnidadeFinal},
        {lblNotaFiscal, txtNFFInicial, txtNFFFinal},      {lblDataInicial, txtInicial, txtFinal},
        {Label4, txtEmissaoInicial, txtEmissaoFinal}};
    AddFreightRanges(ranges, pairs);
    auto* longRanges = new QGridLayout;
    AddFreightRanges(longRanges, {{Label7, txtChaveCTEInicial, txtChaveCTEFinal},
                                  {Label1, txtTipoDespesaInicial, txtTipoDespesaFinal}});
    // The two grids are passed in the order they stand on the page, short ranges above long ones.
    LayOutFreightQueryPage(this, {ranges, longRanges}, totals);

    // The filter boxes follow the same order as the Enter chain in the constructor; the grid and
    // the buttons come after them.
    SetTabChain({txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal, txtNFFInicial, txtNFFFinal,
                 txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal, txtChaveCTEInicial, txtChaveCTEFinal,
                 txtTipoDespesaInicial, txtTipoDespesaFinal, grdconsulta, cmdGeraArq, cmdImprimir, cmdConsultar,
                 cmdLimpar, cmdFim});
}
