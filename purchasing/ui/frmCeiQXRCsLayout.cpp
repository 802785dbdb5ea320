// The layout of "Requisição de Compras em aberto": its widgets, where they stand, their
// captions and the tab order. What the screen does with them is in frmCeiQXRCs.cpp.
#include "purchasing/ui/frmCeiQXRCs.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Creates the screen's widgets, arranges the filters in a grid and hands that, with the results
// grid, buttons and hint line, to the shared query layout. The constructor calls it before
// anything else uses the members, since it is what gives the widget pointers their values. Within
// it, each widget has to exist before the layout and tab order lists that name it.
void frmCeiQXRCs::setUpLayout()
{
    grdconsulta = MakeStockQueryGrid(
        this,
        QStringLiteral(
            "Selecione a linha para consultas detalhadas do item, selecione o campo para ordenação. F2-Copia seleção"));
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);

    txtInicial = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtInicial->setObjectName(QStringLiteral("txtInicial"));
    txtFinal = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    // Sized for eleven characters, one more than a full date such as 99/99/9999 takes.
    for (MaskEdBox* b : {txtInicial, txtFinal})
        FitWidthTo(b, QStringLiteral("99/99/99999"));
    // One number sets both the typing limit and the drawn width. The names are UTF-16 literals
    // because two of them contain accented letters that the member names leave out.
    const auto box = [this](const char16_t* name, int width) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromUtf16(name));
        b->setMaxLength(width);
        FitWidthTo(b, QString(width, u'W'));
        return b;
    };
    // The widths 10 and 15 recur in frmCeiQXRCs.cpp, in the Z's that fill the upper boxes and in
    // the lengths validateInput asks for, so they change together.
    txtFamiliaInicial = box(u"txtFamiliaInicial", 10);
    txtFamiliaFinal = box(u"txtFamiliaFinal", 10);
    txtAplicacaoInicial = box(u"txtAplicaçãoInicial", 15);
    txtAplicacaoFinal = box(u"txtAplicaçãoFinal", 15);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraOpcao"));
    chkOpcao[0] = new QCheckBox(QStringLiteral("A Efetivar"), frame);
    chkOpcao[1] = new QCheckBox(QStringLiteral("Efetivadas"), frame);
    // The object names end in the index, giving chkOpção_0 and chkOpção_1.
    for (int i = 0; i < 2; ++i)
        chkOpcao[i]->setObjectName(QStringLiteral("chkOpção_%1").arg(i));
    chkCotacao = new QCheckBox(QStringLiteral("Com Cotação"), frame);
    chkCotacao->setObjectName(QStringLiteral("chkCotacao"));
    chkAtraso = new QCheckBox(QStringLiteral("Em Atraso"), frame);
    chkAtraso->setObjectName(QStringLiteral("chkAtraso"));
    auto* frameLayout = new QGridLayout(frame);
    // The two options of which one must stay checked stand on the left; the two that may both be
    // off stand on the right.
    frameLayout->addWidget(chkOpcao[0], 0, 0);
    frameLayout->addWidget(chkOpcao[1], 1, 0);
    frameLayout->addWidget(chkCotacao, 0, 1);
    frameLayout->addWidget(chkAtraso, 1, 1);

    // openDrillDown fills the first three with the item, its description and its unit of measure,
    // and clears the other two.
    PChaveRel = HiddenBox(this, "PChaveRel");
    SChaveRel = HiddenBox(this, "SChaveRel");
    TChaveRel = HiddenBox(this, "TChaveRel");
    CChaveRel = HiddenBox(this, "CChaveRel");
    QChaveRel = HiddenBox(this, "QChaveRel");

    auto* filters = new QGridLayout;
    // Each call fills one column, with the caption above the two ends of the range. The captions
    // are owned by the screen and not kept in members, as nothing here changes them later.
    const auto pair = [&](int column, const QString& caption, QWidget* from, QWidget* to) {
        filters->addWidget(new QLabel(caption, this), 0, column, Qt::AlignBottom);
        filters->addWidget(from, 1, column);
        filters->addWidget(to, 2, column);
    };
    pair(0, QStringLiteral("Emissão da RC"), txtInicial, txtFinal);
    pair(1, QStringLiteral("Família de Materiais"), txtFamiliaInicial, txtFamiliaFinal);
    pair(2, QStringLiteral("Aplicação"), txtAplicacaoInicial, txtAplicacaoFinal);
    // The frame spans all three rows, standing beside the captions as well as the boxes. Column 4
    // stays empty and takes the spare width.
    filters->addWidget(frame, 0, 3, 3, 1);
    filters->setColumnStretch(4, 1);
    LayOutQueryScreen(this, filters, grdconsulta, buttons.inOrder(), lblComentario);
    // Follows the screen from left to right through the filters and options, then goes to the
    // results and last to the buttons.
    SetTabChain(QList<QWidget*>{txtInicial, txtFinal, txtFamiliaInicial, txtFamiliaFinal, txtAplicacaoInicial,
                                txtAplicacaoFinal, chkOpcao[0], chkOpcao[1], chkCotacao, chkAtraso, grdconsulta} +
                buttons.inOrder());
}
