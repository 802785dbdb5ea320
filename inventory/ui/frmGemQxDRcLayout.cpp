// The layout of "Desembolso em Requisição de Compras": the frame's dates, currency and
// detail box alone above its grid, buttons and hint line.
#include "inventory/ui/frmGemQxDRc.h"

#include <QGridLayout>

void frmGemQxDRc::setUpLayout()
{
    auto* filters = new QGridLayout;
    placeFrame(filters, 2, {}, QSize(1000, 600));
}
