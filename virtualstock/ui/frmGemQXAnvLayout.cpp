// The layout of "Analise de Estoque Virtual": the ranges and the limit date beside the
// balance frames, the grid, the buttons, the hint line and the hand-off boxes.
#include "virtualstock/ui/frmGemQXAnv.h"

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

// Boxes, frames, grid and buttons are created first because the filter table and the tab chain
// further down copy their pointers; a widget created after those would be placed or chained
// through an unset pointer.
void frmGemQXAnv::setUpLayout()
{
    // The number is the width of the code, and the text after it is the start value. Lower ends
    // start empty and upper ends filled with Z, so an untouched pair spans the whole range of
    // letter and digit codes.
    txtFamiliaInicial = RangeCodeBox(this, u"txtFamiliaInicial", 10, QString(),
                                     QStringLiteral("Informe o Código da Família de Materiais inicial. F2 - Consulta "
                                                    "Famílias de Materiais."));
    txtFamiliaFinal =
        RangeCodeBox(this, u"txtFamiliaFinal", 10, QStringLiteral("ZZZZZZZZZZ"),
                     QStringLiteral("Informe o Código da Família de Materiais final. F2 - Consulta Famílias "
                                    "de Materiais."));
    txtProdutoInicial =
        RangeCodeBox(this, u"txtProdutoInicial", 16, QString(),
                     QStringLiteral("Informe o Código de Item inicial. F2 - Consulta Itens detalhados."));
    txtProdutoFinal = RangeCodeBox(this, u"txtProdutoFinal", 16, QStringLiteral("ZZZZZZZZZZZZZZZZ"),
                                   QStringLiteral("Informe o Código de Item final. F2 - Consulta Itens detalhados."));
    txtPlanejadorInicial =
        RangeCodeBox(this, u"txtPlanejadorInicial", 2, QString(),
                     QStringLiteral("Informe o código do Planejador inicial, F2- Consulta códigos de "
                                    "Planejadores."));
    txtPlanejadorFinal = RangeCodeBox(this, u"txtPlanejadorFinal", 2, QStringLiteral("ZZ"),
                                      QStringLiteral("Informe o código do Planejador final, F2- Consulta códigos de "
                                                     "Planejadores."));
    txtProcedenciaInicial =
        RangeCodeBox(this, u"txtProcedenciaInicial", 1, QString(),
                     QStringLiteral("Informe o código de Procedência inicial, F2- Consulta códigos de "
                                    "Procedência."));
    txtProcedenciaFinal = RangeCodeBox(this, u"txtProcedenciaFinal", 1, QStringLiteral("Z"),
                                       QStringLiteral("Informe o código de Procedência final, F2- Consulta códigos de "
                                                      "Procedência."));
    // Lead times are numbers, so their open range is 0 to 9999, the same values the checks put
    // into an emptied box.
    txtLeadTimeInicial = RangeCodeBox(this, u"txtLeadTimeInicial", 4, QStringLiteral("0"),
                                      QStringLiteral("Informe o número de dias inicial"));
    txtLeadTimeFinal = RangeCodeBox(this, u"txtLeadTimeFinal", 4, QStringLiteral("9999"),
                                    QStringLiteral("Informe o número de dias final"));
    // The mask supplies the slashes; clipText gives the digits without them, which is the form the
    // date check and the filters work with.
    txtEntregaFinal = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtEntregaFinal->setObjectName(QStringLiteral("txtEntregaFinal"));
    FitWidthTo(txtEntregaFinal, QStringLiteral("00/00/0000"));

    fraSaldo = MakeBalanceSignBoxes(this, QStringLiteral("Saldo Final"), chkOpcao);

    fraSelecao = new QGroupBox(QStringLiteral("Seleção por Saldo no período"), this);
    auto* options = new QVBoxLayout(fraSelecao);
    // The index is at once the slot in optOpcao, the suffix of the object name and the value
    // option() casts to BalanceOption. Renumbering an entry would change what the query selects,
    // not just the layout.
    const struct {
        int index;
        const char16_t* caption;
    } optionCaptions[] = {{0, u"Sem restrição"},
                          {2, u"Maior que Estoque Máximo"},
                          {3, u"Menor que Estoque Mínimo"},
                          {4, u"Ponto de Ressuprimento"}};
    // Set explicitly, since the array has no initialiser and the slot would otherwise hold an
    // indeterminate pointer.
    optOpcao[1] = nullptr;
    for (const auto& o : optionCaptions) {
        // The four buttons share fraSelecao as parent, and Qt makes sibling radio buttons
        // exclusive, so ticking one unticks the others without a button group.
        QRadioButton* option = new QRadioButton(QString::fromUtf16(o.caption), fraSelecao);
        option->setObjectName(QStringLiteral("optOpção_%1").arg(o.index));
        optOpcao[o.index] = option;
        options->addWidget(option);
    }

    grdconsulta = MakeStockQueryGrid(this, kProjectedStockGridHint);
    // The set is kept as a whole for LayOutStockQuery below, and its pointers are also copied to
    // the members that the constructor connects.
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);
    chaves = MakeHandOffBoxes(this);

    // Each filter takes one grid column: label in row 0, lower end in row 1, upper end in row 2.
    auto* filters = new QGridLayout;
    const struct {
        const char16_t* label;
        QWidget* first;
        QWidget* second;
    } columns[] = {
        {u"Família de Materiais", txtFamiliaInicial, txtFamiliaFinal},
        {u"Código do Item", txtProdutoInicial, txtProdutoFinal},
        {u"Planejador", txtPlanejadorInicial, txtPlanejadorFinal},
        {u"Procedência", txtProcedenciaInicial, txtProcedenciaFinal},
        {u"Lead-Time", txtLeadTimeInicial, txtLeadTimeFinal},
        {u"Data Limite", txtEntregaFinal, nullptr},
    };
    int column = 0;
    for (const auto& c : columns) {
        auto* label = new QLabel(QString::fromUtf16(c.label), this);
        filters->addWidget(label, 0, column);
        filters->addWidget(c.first, 1, column);
        // The limit date has no second box, so its row 2 stays empty.
        if (c.second)
            filters->addWidget(c.second, 2, column);
        ++column;
    }
    // After six filters column is 6, so the sign frame goes to 6, the option frame to 7 and the
    // stretch to 8. Both frames span the three rows. A filter added to the table moves them along
    // by itself.
    filters->addWidget(fraSaldo, 0, column, 3, 1);
    filters->addWidget(fraSelecao, 0, column + 1, 3, 1);
    // The empty last column takes up spare width, which keeps the boxes together at the left when
    // the window grows.
    filters->setColumnStretch(column + 2, 1);
    LayOutStockQuery(this, filters, grdconsulta, buttons, lblComentario);
    resize(980, 600);
    GrowToFitOnActivation(this);

    // The same sequence as the Enter order in the constructor; change both lists together or Tab
    // and Enter will part ways.
    const QList<QWidget*> fields = {txtFamiliaInicial,    txtFamiliaFinal,     txtProdutoInicial,
                                    txtProdutoFinal,      txtPlanejadorInicial, txtPlanejadorFinal,
                                    txtProcedenciaInicial, txtProcedenciaFinal, txtLeadTimeInicial,
                                    txtLeadTimeFinal,     txtEntregaFinal};
    // Slot 1 is left out because it is null. Option 0 comes after 4 in the chain although it
    // stands first in the frame.
    SetTabChain(fields + QList<QWidget*>{chkOpcao[0], chkOpcao[1], optOpcao[2], optOpcao[3], optOpcao[4], optOpcao[0],
                                         cmdConsultar, cmdLimpar, cmdFim, cmdImprimir, cmdGeraArq, grdconsulta});
}
