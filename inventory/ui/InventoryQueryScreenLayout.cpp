// The layout of the material-query frame: the family and item ranges, the result grid,
// the five query buttons and the hint line, placed around the filters each screen lays
// out beside the ranges.
#include "inventory/ui/InventoryQueryScreen.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Only creates the widgets and keeps their pointers; they get their positions and tab order in
// placeFrame, which therefore has to run later. Both ranges start open, from an empty first box to
// the last code.
void InventoryQueryScreen::setUpFrameLayout()
{
    lblFamilia = new QLabel(QStringLiteral("Família de Materiais"), this);
    txtFamiliaInicial = codeBox(u"txtFamiliaInicial", 10, QString(),
                                QStringLiteral("Informe o Código da Família de Materiais inicial. F2 - Consulta "
                                               "Famílias de Materiais."));
    txtFamiliaFinal = codeBox(u"txtFamiliaFinal", 10, kFamilyLast,
                              QStringLiteral("Informe o Código da Família de Materiais final. F2 - Consulta Famílias "
                                             "de Materiais."));
    lblProduto = new QLabel(QStringLiteral("Código do Item"), this);
    txtProdutoInicial = codeBox(u"txtProdutoInicial", 16, QString(),
                                QStringLiteral("Informe o código do item inicial. F2 - Consulta códigos de Itens."));
    txtProdutoFinal = codeBox(u"txtProdutoFinal", 16, kItemLast,
                              QStringLiteral("Informe o código do item final. F2 - Consulta códigos de Itens."));
    grdconsulta = ResultGrid(this);
    // Disabled as well as hidden, so the grid cannot take the focus while it holds no result.
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);
}

// Width is the code's length in characters and does two jobs: it caps the typing and sizes the box
// for that many of the letter W, so 10 gives room for ten wide capitals. A start text longer than
// width would be cut by setMaxLength.
QLineEdit* InventoryQueryScreen::codeBox(const char16_t* name, int width, const QString& start, const QString& hint)
{
    auto* box = new QLineEdit(start, this);
    box->setObjectName(QString::fromUtf16(name));
    box->setMaxLength(width);
    FitWidthTo(box, QString(width, u'W'));
    OnFocusHint(box, hint);
    return box;
}

// The frame takes columns 0 and 1 of own, so a screen puts its filters from column 2 on.
void InventoryQueryScreen::placeFrame(QGridLayout* own, const QList<QWidget*>& ownTabs, QSize size)
{
    own->addWidget(lblFamilia, 0, 0);
    own->addWidget(txtFamiliaInicial, 1, 0);
    own->addWidget(txtFamiliaFinal, 2, 0);
    own->addWidget(lblProduto, 0, 1);
    own->addWidget(txtProdutoInicial, 1, 1);
    own->addWidget(txtProdutoFinal, 2, 1);
    // The stretch goes to the first free column: with filters in columns 2 and 3, columnCount is 4
    // and the empty column 4 takes the spare width. The screen's filters must already be in own by
    // now.
    own->setColumnStretch(own->columnCount(), 1);
    const StockQueryButtons buttons{cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim};
    LayOutStockQuery(this, own, grdconsulta, buttons, lblComentario);
    resize(size);
    GrowToFitOnActivation(this);

    SetTabChain(QList<QWidget*>{txtFamiliaInicial, txtFamiliaFinal, txtProdutoInicial, txtProdutoFinal} + ownTabs +
                QList<QWidget*>{grdconsulta} + buttons.inOrder());
}
