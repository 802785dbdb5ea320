// The layout of "Ocupação nos ultimos 6 meses por Localização/Família": the four ranges
// beside the summary and measure frames, the grids, the buttons and the hint line.
#include "inventory/ui/frmWmsQXLcp.h"

#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The position is the option's index: setUpLayout reads entry i for optResumo[i] up to
// OccupancySummary::Count, so the captions must keep the order of those values and there must be
// one for each. The array takes its length from this list, so a missing caption would be read past
// the end.
const char* const kSummaryCaptions[] = {"Localização", "Família", "Código de Item", "Localização/Família",
                                        "Localização/Código de Item"};
// Tied to OccupancyMeasure in the same way, with the unit of each measure in its caption.
const char* const kMeasureCaptions[] = {"Peso (kg)", "Volume (m3)", "Área (m2)"};

}  // namespace

// Works in the order of need: the widgets come first, then the layouts that place them, then the
// tab chain that lists them. The widgets created here directly have the screen or one of its
// frames as parent, which deletes them. No option is checked here.
void frmWmsQXLcp::setUpLayout()
{
    lblLocal = new QLabel(QStringLiteral("Localização"), this);
    txtLocalInicial = codeBox(u"txtLocalInicial", 10, QString(),
                              QStringLiteral("Informe o código de Localização Inicial, F2- Consulta códigos de "
                                             "Localizações."));
    // The start text must fit the width, here ten Z's in ten characters. The widths repeat
    // kLocationWidth and its companions in the header, so a change of width has to reach the
    // literal, the constant and the Z text together.
    txtLocalFinal = codeBox(u"txtLocalFinal", 10, kLocationLast,
                            QStringLiteral("Informe o código de Localização final, F2- Consulta códigos de "
                                           "Localizações."));
    lblGLocal = new QLabel(QStringLiteral("Grupo de Localização"), this);
    txtGLocalInicial = codeBox(u"txtGLocalInicial", 20, QString(),
                               QStringLiteral("Informe o Código do Grupo de Localização inicial. F2 - Consulta "
                                              "Grupos de Localização."));
    txtGLocalFinal = codeBox(u"txtGLocalFinal", 20, kGroupLast,
                             QStringLiteral("Informe o Código do Grupo de Localização final. F2 - Consulta Grupos "
                                            "de Localização."));
    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    txtFamiliaInicial = codeBox(u"txtFamiliaInicial", 10, QString(),
                                QStringLiteral("Informe o Código da Família inicial. F2 - Consulta Famílias."));
    txtFamiliaFinal = codeBox(u"txtFamiliaFinal", 10, kFamilyLast,
                              QStringLiteral("Informe o Código da Família final. F2 - Consulta Famílias."));
    lblProcedencia = new QLabel(QStringLiteral("Procedência"), this);
    txtProcedenciaInicial = codeBox(u"txtProcedenciaInicial", 1, QString(),
                                    QStringLiteral("Informe o código de Procedência Inicial, F2- Consulta códigos de "
                                                   "Procedência."));
    txtProcedenciaFinal = codeBox(u"txtProcedenciaFinal", 1, kOriginLast,
                                  QStringLiteral("Informe o código de Procedência final, F2- Consulta códigos de "
                                                 "Procedência."));

    fraResumo = new QGroupBox(QStringLiteral("Resumo"), this);
    auto* summaries = new QVBoxLayout(fraResumo);
    // Qt makes radio buttons under the same parent exclude one another. Having the frame as
    // parent, and not the screen, is what lets a summary and a measure be chosen independently.
    for (int i = 0; i < OccupancySummary::Count; ++i) {
        optResumo[i] = new QRadioButton(QString::fromUtf8(kSummaryCaptions[i]), fraResumo);
        // The index is part of the name: i = 3 gives optResumo_3, captioned "Localização/Família".
        optResumo[i]->setObjectName(QStringLiteral("optResumo_%1").arg(i));
        summaries->addWidget(optResumo[i]);
    }
    fraQuantidade = new QGroupBox(QStringLiteral("Medida do Item/Ocupação"), this);
    auto* measures = new QVBoxLayout(fraQuantidade);
    for (int i = 0; i < OccupancyMeasure::Count; ++i) {
        optQuantidade[i] = new QRadioButton(QString::fromUtf8(kMeasureCaptions[i]), fraQuantidade);
        optQuantidade[i]->setObjectName(QStringLiteral("optQuantidade_%1").arg(i));
        measures->addWidget(optQuantidade[i]);
    }

    grdconsulta = ResultGrid(this);
    grdconsultaT = ResultGrid(this);
    grdconsultaT->setObjectName(QStringLiteral("grdconsultaT"));
    // Three text lines plus 16 pixels: a font height of 15 gives 3 * 15 + 16 = 61. The font is
    // measured once, here.
    grdconsultaT->setMaximumHeight(3 * QFontMetrics(font()).height() + 16);
    // The members keep the single buttons, while this local copy stays for inOrder(), which gives
    // the button row and the tab chain the same sequence.
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);

    auto* filtersLayout = new QGridLayout;
    const QList<std::pair<QLabel*, std::pair<QLineEdit*, QLineEdit*>>> pairs = {
        {lblLocal, {txtLocalInicial, txtLocalFinal}},
        {lblGLocal, {txtGLocalInicial, txtGLocalFinal}},
        {lblFamilia, {txtFamiliaInicial, txtFamiliaFinal}},
        {lblProcedencia, {txtProcedenciaInicial, txtProcedenciaFinal}},
    };
    // Each range takes one column, with the label in row 0, the initial code in row 1 and the
    // final code in row 2. Família, at c = 2, fills column 2. The four ranges use columns 0 to 3,
    // so a fifth would land on the summary frame in column 4.
    for (int c = 0; c < pairs.size(); ++c) {
        filtersLayout->addWidget(pairs[c].first, 0, c);
        filtersLayout->addWidget(pairs[c].second.first, 1, c);
        filtersLayout->addWidget(pairs[c].second.second, 2, c);
    }
    filtersLayout->addWidget(fraResumo, 0, 4, 4, 1);
    filtersLayout->addWidget(fraQuantidade, 0, 5, 4, 1);
    // Column 6 holds no widget and takes the spare width, which keeps the ranges and frames
    // together at the left.
    filtersLayout->setColumnStretch(6, 1);
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* b : buttons.inOrder())
        buttonRow->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filtersLayout);
    // The stretch of 1 gives the result grid the spare height when the window grows.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(grdconsultaT);
    layout->addLayout(buttonRow);
    layout->addWidget(lblComentario);
    resize(1000, 640);
    GrowToFitOnActivation(this);

    // Runs down each column, initial then final, before moving on to the next range, as the boxes
    // stand on screen.
    QList<QWidget*> order{txtLocalInicial,       txtLocalFinal,       txtGLocalInicial, txtGLocalFinal,
                          txtFamiliaInicial,     txtFamiliaFinal,     txtProcedenciaInicial,
                          txtProcedenciaFinal};
    for (QRadioButton* o : optResumo)
        order << o;
    for (QRadioButton* o : optQuantidade)
        order << o;
    // Options, grids and buttons follow the ranges, so a new input widget has to be added to this
    // list as well as to a layout.
    SetTabChain(order + QList<QWidget*>{grdconsulta, grdconsultaT} + buttons.inOrder());
}
