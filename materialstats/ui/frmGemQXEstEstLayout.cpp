// The layout of "ABC Movimentação de Materiais": the four option frames side by side,
// the ranges with the detail box, the grids, the buttons and the hint line.
#include "materialstats/ui/frmGemQXEstEst.h"

#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "platform/ui/FlexGrid.h"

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

#include <array>

namespace {

// The position of a caption is the index of its button in optOpcaoEmp and its id in the button
// group, so reordering the texts changes which period an index means.
const char* const kPeriodCaptions[6] = {"Ano Atual",    "Mês Atual",    "Ult. 12 meses",
                                        "Ult. 6 meses", "Ult. 3 meses", "Mês Anterior"};
const char* const kMeasureCaptions[4] = {"Peso (kg)", "Volume (m3)", "Área (m2)", "Unid. Medida"};

// Fills the caller's array with one radio button per caption and returns the frame around them.
// The array must hold at least count pointers, and count must be at least 1 because the first
// button is checked at the end. Frame, layout, group and buttons are all owned through the screen.
QGroupBox* OptionFrame(QWidget* screen, const QString& caption, QRadioButton** options, const char* const* captions,
                       int count, const QString& name, int columns)
{
    auto* frame = new QGroupBox(caption, screen);
    auto* layout = new QGridLayout(frame);
    // The group makes the buttons exclude one another and gives each its array index as id.
    auto* group = new QButtonGroup(frame);
    // Rounded up, so that an uneven count leaves the last column shorter instead of adding a
    // column. Five options in two columns give (5 + 2 - 1) / 2 = 3: options 0 to 2 go down the
    // first column, 3 and 4 down the second.
    const int perColumn = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        options[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
        options[i]->setObjectName(name + QStringLiteral("_%1").arg(i));
        group->addButton(options[i], i);
        layout->addWidget(options[i], i % perColumn, i / perColumn);
    }
    // Each frame starts with one option chosen, so the code that reads it finds a selection from
    // the start.
    options[0]->setChecked(true);
    return frame;
}

}  // namespace

// Assigns the widget members that the constructor afterwards connects, so it has to run before the
// wiring. The members have no initial value in the class, and using one earlier would read an
// unset pointer.
void frmGemQXEstEst::setUpLayout()
{
    fraPeriodo = OptionFrame(this, QStringLiteral("Período"), optOpcaoEmp, kPeriodCaptions, 6,
                             QStringLiteral("optOpçãoEmp"), 2);
    // The temporary array lives until the end of this statement, which is long enough: OptionFrame
    // turns each caption into a QString and keeps no pointer to the array.
    fraResumo = OptionFrame(this, QStringLiteral("Resumo"), optResumo,
                            std::array<const char*, 5>{"Família de Materiais", "Código de Item", "Aplicação",
                                                       "Documento", "Localização"}
                                .data(),
                            5, QStringLiteral("optResumo"), 2);
    fraQuantidade = OptionFrame(this, QStringLiteral("Medida do Item/Ocupação"), optQuantidade, kMeasureCaptions, 4,
                                QStringLiteral("optQuantidade"), 2);
    // The captions come from the class because the screen's behaviour uses them too. A single
    // column puts "Produção" above "Expedição".
    fraMovimento = OptionFrame(this, QStringLiteral("Movimentação"), optMovimento, kMovementCaptions, 2,
                               QStringLiteral("optMovimento"), 1);

    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    txtFamiliaInicial = StatsRangeBox(this, u"txtFamiliaInicial", kFamilyWidth, QString(),
                                      QStringLiteral("Informe o Código da Família inicial. F2 - Consulta Famílias."));
    // kFamilyLast is ten letters Z, as many as kFamilyWidth allows; a change of one needs a change
    // of the other. The same holds for kOriginLast and kOriginWidth.
    txtFamiliaFinal = StatsRangeBox(this, u"txtFamiliaFinal", kFamilyWidth, kFamilyLast,
                                    QStringLiteral("Informe o Código da Família final. F2 - Consulta Famílias."));
    lblProcedencia = new QLabel(QStringLiteral("Proc."), this);
    txtProcedenciaInicial =
        StatsRangeBox(this, u"txtProcedenciaInicial", kOriginWidth, QString(),
                      QStringLiteral("Informe o código de Procedência Inicial, F2- Consulta códigos de Procedência."));
    txtProcedenciaFinal =
        StatsRangeBox(this, u"txtProcedenciaFinal", kOriginWidth, kOriginLast,
                      QStringLiteral("Informe o código de Procedência final, F2- Consulta códigos de Procedência."));
    chkDetalhe = new QCheckBox(QStringLiteral("Detalhar o ranking por Saídas e Entradas"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    grdconsulta = HiddenResultGrid(this);
    grdconsultaT = HiddenTotalsGrid(this);

    cmdGeraArq = CommandButton(this, u"cmdGeraArq", QStringLiteral("&Gera Arq."));
    cmdImprimir = CommandButton(this, u"cmdImprimir", QStringLiteral("&Imprimir"));
    cmdGrafPos = GraphButton(this);
    cmdConsultar = CommandButton(this, u"cmdConsultar", QStringLiteral("&Consultar"),
                                 QStringLiteral("Iniciar a consulta conforme parâmetros informados"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Fim"), QStringLiteral("Termina o programa"));
    lblComentario = HintLine(this);

    // Layout: the four option frames, the ranges with the detail box, the grids, the
    // buttons and the hint line.
    auto* options = new QHBoxLayout;
    for (QWidget* frame : {fraPeriodo, fraResumo, fraQuantidade, fraMovimento})
        options->addWidget(frame);
    options->addStretch(1);
    auto* ranges = new QGridLayout;
    ranges->addWidget(lblFamilia, 0, 0);
    ranges->addWidget(txtFamiliaInicial, 1, 0);
    ranges->addWidget(txtFamiliaFinal, 2, 0);
    ranges->addWidget(lblProcedencia, 0, 1);
    ranges->addWidget(txtProcedenciaInicial, 1, 1);
    ranges->addWidget(txtProcedenciaFinal, 2, 1);
    ranges->addWidget(chkDetalhe, 2, 2);
    // The empty fourth column takes the spare width, which keeps the boxes together at the left.
    ranges->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : {cmdGeraArq, cmdImprimir, cmdGrafPos, cmdConsultar, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(ranges);
    // Only the result grid has a stretch factor, so extra height goes to it while the totals grid
    // stays directly beneath at its own height.
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(grdconsultaT);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(1000, 600);

    // The tab order is not the visual order: the query, clear and end buttons come before print,
    // export and graph, and the two grids come last. A widget added to the screen has to be placed
    // here as well.
    QList<QWidget*> order;
    for (QRadioButton* o : optOpcaoEmp)
        order << o;
    for (QRadioButton* o : optResumo)
        order << o;
    for (QRadioButton* o : optQuantidade)
        order << o;
    for (QRadioButton* o : optMovimento)
        order << o;
    order << txtFamiliaInicial << txtFamiliaFinal << txtProcedenciaInicial << txtProcedenciaFinal << chkDetalhe
          << cmdConsultar << cmdLimpar << cmdFim << cmdImprimir << cmdGeraArq << cmdGrafPos << grdconsulta
          << grdconsultaT;
    SetTabChain(order);
}
