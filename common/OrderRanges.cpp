#include "common/OrderRanges.h"

#include "common/CodeRanges.h"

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
    return CheckCodeRanges({
        {r.orderTypeFrom, r.orderTypeTo, kOrderTypeRangeRefused, QStringLiteral("txtTipoOCInicial")},
        {r.supplierTypeFrom, r.supplierTypeTo, kSupplierTypeRangeRefused, QStringLiteral("txtTipoEmpresaFinal")},
        {r.supplierCodeFrom, r.supplierCodeTo, kSupplierCodeRangeRefused, QStringLiteral("txtCódigoEmpresaFinal")},
        {r.applicationFrom, r.applicationTo, kOrderApplicationRangeRefused, QStringLiteral("txtAplicaçãoFinal")},
        {r.buyerFrom, r.buyerTo, kBuyerRangeRefused, QStringLiteral("txtCompradorInicial")},
    });
}
