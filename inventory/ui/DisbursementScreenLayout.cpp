// The layout of the cash-out forecast frame: the emission dates, the currency and detail
// boxes, the result grid, the five query buttons and the hint line, placed around the
// filters each screen lays out between the dates and the currency.
#include "inventory/ui/DisbursementScreen.h"

#include "common/Currency.h"
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Creates the widgets as children of the screen but gives them no place; placeFrame does that
// later, once the derived screen has its own filters. The base constructor calls it before it
// wires anything.
void DisbursementScreen::setUpFrameLayout(const QString& emissionCaption, const QString& detailCaption)
{
    lblEmissao = new QLabel(emissionCaption, this);
    txtInicial = DateBox(this, QStringLiteral("txtInicial"));
    txtFinal = DateBox(this, QStringLiteral("txtFinal"));

    lblMoeda = new QLabel(QStringLiteral("Moeda"), this);
    txtMoeda = new QLineEdit(this);
    txtMoeda->setObjectName(QStringLiteral("txtMoeda"));
    txtMoeda->setMaxLength(kCurrencyWidth);
    // Sized for a full code of the widest letter, so no code that fits the length limit is cut off
    // in view.
    FitWidthTo(txtMoeda, QString(kCurrencyWidth, u'W'));

    chkDetalhe = new QCheckBox(detailCaption, this);
    chkDetalhe->setObjectName(QStringLiteral("chkDetalhe"));

    grdconsulta = ResultGrid(this);
    // The grid starts disabled and hidden, the same state limpar returns it to.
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

void DisbursementScreen::placeFrame(QGridLayout* filters, int nextColumn, const QList<QWidget*>& between, QSize size)
{
    // Also steers Enter: checkFinalDate moves to this field, or to the currency when the list is
    // empty, so it agrees with the tab chain below.
    afterDates_ = between.isEmpty() ? nullptr : between.first();
    filters->addWidget(lblEmissao, 0, 0, 1, 2);
    filters->addWidget(txtInicial, 1, 0);
    filters->addWidget(txtFinal, 1, 1);
    // With nextColumn 4 the currency takes column 4 and the detail box column 5, while the empty
    // column 6 takes the spare width and keeps the fields together on the left. The screen's own
    // filters must therefore stay below nextColumn.
    filters->addWidget(lblMoeda, 0, nextColumn);
    filters->addWidget(txtMoeda, 1, nextColumn);
    filters->addWidget(chkDetalhe, 1, nextColumn + 1);
    filters->setColumnStretch(nextColumn + 2, 1);
    // Filled by position, so the order here must follow the members of StockQueryButtons; two
    // buttons swapped would still compile.
    const StockQueryButtons buttons{cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim};
    LayOutStockQuery(this, filters, grdconsulta, buttons, lblComentario);
    resize(size);
    GrowToFitOnActivation(this);

    SetTabChain(QList<QWidget*>{txtInicial, txtFinal} + between + QList<QWidget*>{txtMoeda, chkDetalhe, grdconsulta} +
                buttons.inOrder());
}
