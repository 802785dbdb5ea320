// The layout of "Estatísticas de Compras": the month range above the frame's grid,
// buttons and hint line.
#include "purchasestats/ui/frmCeiQXEst.h"

#include "platform/ui/MaskEdBox.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/ui/MonthPeriodFields.h"

#include <QGridLayout>

void frmCeiQXEst::setUpLayout()
{
    period = new MonthPeriodFields(this, cmdConsultar, MonthPeriodFields::FinalMonth::Later, kPeriodNotLater);
    auto* filters = new QGridLayout;
    period->placeIn(filters, 0);
    filters->setColumnStretch(2, 1);
    placeFrame(filters, {period->txtEntregaInicial, period->txtEntregaFinal}, QSize(1000, 520));
}
