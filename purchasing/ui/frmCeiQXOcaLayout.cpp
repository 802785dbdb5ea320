// The layout of "Consulta OCs em Atraso": its widgets, where they stand, their captions
// and the tab order. What the screen does with them is in frmCeiQXOca.cpp.
#include "purchasing/ui/frmCeiQXOca.h"

#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the query screen in one pass: grid, buttons and hint line come from shared helpers, while
// the filter boxes are made in a loop over the kFields table. The named members are then pointed
// at those boxes, so they must be assigned before the filter grid reads them. The same local
// array, with the detail checkbox, the grid and the buttons, finally gives the tab order.
void frmCeiQXOca::setUpLayout()
{
    grdconsulta = MakeStockQueryGrid(
        this, QStringLiteral(
                  "Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação. F2-Copia seleção"));
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);

    // Indexed by the enumerators used below, so entry i of kFields must describe the box that
    // enumerator i names. A mismatch would still compile and give a member another field's width
    // and starting text.
    QLineEdit* boxes[BoxCount];
    for (int i = 0; i < BoxCount; ++i) {
        const Field& f = kFields[i];
        auto* box = new QLineEdit(QString::fromUtf8(f.start), this);
        box->setObjectName(QString::fromUtf16(f.name));
        // QLineEdit cuts text longer than the new limit, so a starting value wider than the field
        // would be shortened here.
        box->setMaxLength(f.width);
        // The box is drawn at least two characters wide. A field of width 1 is sized for "WW" but
        // still accepts one character.
        FitWidthTo(box, QString(std::max(f.width, 2), u'W'));
        boxes[i] = box;
    }
    txtTipoOCInicial = boxes[TipoOCInicial];
    txtTipoOCFinal = boxes[TipoOCFinal];
    txtTipoEmpresaInicial = boxes[TipoEmpresaInicial];
    txtTipoEmpresaFinal = boxes[TipoEmpresaFinal];
    txtCodigoEmpresaInicial = boxes[CodigoEmpresaInicial];
    txtCodigoEmpresaFinal = boxes[CodigoEmpresaFinal];
    txtAplicacaoInicial = boxes[AplicacaoInicial];
    txtAplicacaoFinal = boxes[AplicacaoFinal];
    txtCompradorInicial = boxes[CompradorInicial];
    txtCompradorFinal = boxes[CompradorFinal];
    txtProdutoInicial = boxes[ProdutoInicial];
    txtProdutoFinal = boxes[ProdutoFinal];
    txtDiasLimiteMin = boxes[DiasLimiteMin];
    txtDiasLimiteMax = boxes[DiasLimiteMax];

    lblTipoOC = new QLabel(QStringLiteral("Tipo OC"), this);
    lblTipo = new QLabel(QStringLiteral("Tipo"), this);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), this);
    lblAplicacao = new QLabel(QStringLiteral("Aplicação"), this);
    lblComprador = new QLabel(QStringLiteral("Comprador"), this);
    lblProduto = new QLabel(QStringLiteral("Código do Item"), this);
    lblDias = new QLabel(QStringLiteral("Nro. de Dias de atraso"), this);
    lblMinimo = new QLabel(QStringLiteral("Mínimo"), this);
    lblMaximo = new QLabel(QStringLiteral("Máximo"), this);
    chkDetalhe = new QCheckBox(QStringLiteral("Detalhado por Fornecedor"), this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    MChaveRel = HiddenBox(this, "MChaveRel");
    NChaveRel = HiddenBox(this, "NChaveRel");
    OChaveRel = HiddenBox(this, "OChaveRel");
    PChaveRel = HiddenBox(this, "PChaveRel");
    QChaveRel = HiddenBox(this, "QChaveRel");
    SChaveRel = HiddenBox(this, "SChaveRel");
    TChaveRel = HiddenBox(this, "TChaveRel");

    auto* filters = new QGridLayout;
    struct Pair {
        QLabel* label;
        QLineEdit* from;
        QLineEdit* to;
    };
    // Position in this list is the grid column: the six pairs take columns 0 to 5, with the
    // caption in row 0 and the two ends of the range below it.
    const Pair pairs[] = {{lblTipoOC, txtTipoOCInicial, txtTipoOCFinal},
                          {lblTipo, txtTipoEmpresaInicial, txtTipoEmpresaFinal},
                          {lblEmpresa, txtCodigoEmpresaInicial, txtCodigoEmpresaFinal},
                          {lblAplicacao, txtAplicacaoInicial, txtAplicacaoFinal},
                          {lblComprador, txtCompradorInicial, txtCompradorFinal},
                          {lblProduto, txtProdutoInicial, txtProdutoFinal}};
    int column = 0;
    for (const Pair& p : pairs) {
        filters->addWidget(p.label, 0, column, Qt::AlignBottom);
        filters->addWidget(p.from, 1, column);
        filters->addWidget(p.to, 2, column);
        ++column;
    }
    // The loop leaves column at 6, so this caption spans columns 6 and 7, with the minimum and
    // maximum captions in 6, their boxes in 7 and the checkbox in 8.
    filters->addWidget(lblDias, 0, column, 1, 2, Qt::AlignBottom);
    filters->addWidget(lblMinimo, 1, column);
    filters->addWidget(txtDiasLimiteMin, 1, column + 1);
    filters->addWidget(lblMaximo, 2, column);
    filters->addWidget(txtDiasLimiteMax, 2, column + 1);
    filters->addWidget(chkDetalhe, 1, column + 2, 2, 1);
    // Column 9 holds no widget and takes the spare width, which keeps the filters together on the
    // left.
    filters->setColumnStretch(column + 3, 1);

    LayOutQueryScreen(this, filters, grdconsulta, buttons.inOrder(), lblComentario);

    QList<QWidget*> chain;
    // Tab order follows the kFields order, not the grid positions, so reordering the pairs above
    // does not change it.
    for (QLineEdit* b : boxes)
        chain << b;
    SetTabChain(chain + QList<QWidget*>{chkDetalhe, grdconsulta} + buttons.inOrder());
}
