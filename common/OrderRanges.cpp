#include "common/OrderRanges.h"

const QString kOrderTypeRangeRefused = QStringLiteral("Tipo de Ordem de Compra inicial deverá ser menor que o final");
const QString kSupplierTypeRangeRefused =
    QStringLiteral("O Tipo de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kSupplierCodeRangeRefused =
    QStringLiteral("O Código de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kOrderApplicationRangeRefused =
    QStringLiteral("Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kBuyerRangeRefused = QStringLiteral("Código de Comprador inicial deverá ser menor que o final");

Notice CheckOrderQueryRanges(const OrderQueryRanges& r)
{
    if (r.orderTypeTo < r.orderTypeFrom)
        return RefusalAt(kOrderTypeRangeRefused, QStringLiteral("txtTipoOCInicial"));
    if (r.supplierTypeFrom > r.supplierTypeTo)
        return RefusalAt(kSupplierTypeRangeRefused, QStringLiteral("txtTipoEmpresaFinal"));
    if (r.supplierCodeFrom > r.supplierCodeTo)
        return RefusalAt(kSupplierCodeRangeRefused, QStringLiteral("txtCódigoEmpresaFinal"));
    if (r.applicationFrom > r.applicationTo)
        return RefusalAt(kOrderApplicationRangeRefused, QStringLiteral("txtAplicaçãoFinal"));
    if (r.buyerTo < r.buyerFrom)
        return RefusalAt(kBuyerRangeRefused, QStringLiteral("txtCompradorInicial"));
    return {};
}
