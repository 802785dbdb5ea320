// The layout of "Desembolso em Ordens de Compra": the supplier range (type and code)
// between the emission dates and the currency, above the frame's grid, buttons and
// hint line.
#include "inventory/ui/frmGemQxDOc.h"

#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* FilterBox(QWidget* screen, const QString& name, int width, const QString& start)
{
    auto* box = new QLineEdit(start, screen);
    box->setObjectName(name);
    box->setMaxLength(width);
    FitWidthTo(box, QString(width, u'W'));
    return box;
}

}  // namespace

void frmGemQxDOc::setUpLayout()
{
    lblTipo = new QLabel(QStringLiteral("Tipo"), this);
    lblEmpresa = new QLabel(QStringLiteral("Empresa"), this);
    txtTipoEmpresaInicial = FilterBox(this, QStringLiteral("txtTipoEmpresaInicial"), 1, kFirstType);
    txtCodigoEmpresaInicial = FilterBox(this, QStringLiteral("txtCódigoEmpresaInicial"), 5, kFirstCode);
    txtTipoEmpresaFinal = FilterBox(this, QStringLiteral("txtTipoEmpresaFinal"), 1, kLastType);
    txtCodigoEmpresaFinal = FilterBox(this, QStringLiteral("txtCódigoEmpresaFinal"), 5, kLastCode);

    auto* filters = new QGridLayout;
    filters->addWidget(lblTipo, 0, 2);
    filters->addWidget(txtTipoEmpresaInicial, 1, 2);
    filters->addWidget(txtTipoEmpresaFinal, 2, 2);
    filters->addWidget(lblEmpresa, 0, 3);
    filters->addWidget(txtCodigoEmpresaInicial, 1, 3);
    filters->addWidget(txtCodigoEmpresaFinal, 2, 3);
    placeFrame(filters, 4, {txtTipoEmpresaInicial, txtCodigoEmpresaInicial, txtTipoEmpresaFinal, txtCodigoEmpresaFinal},
               QSize(1000, 600));
}
