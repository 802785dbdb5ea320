#pragma once
// The conditions that find one purchase order's header row (AOCCD) and one of its
// instalments (AOCPC), for any key naming the order by company, unit, order type and
// number, and the instalment by line and number.
#include "common/SqlLiterals.h"

#include <QString>

template <class Key>
QString OrderHeaderWhere(const Key& k)
{
    return QStringLiteral(" WHERE AOCCD_EMPRESA = ") + SqlQuoted(k.company) + QStringLiteral(" AND AOCCD_UNIDADE = ") +
           SqlQuoted(k.unit) + QStringLiteral(" AND AOCCD_TIPO_OC = ") + SqlQuoted(k.orderType) +
           QStringLiteral(" AND AOCCD_OC = ") + SqlQuoted(k.order);
}

template <class Key>
QString OrderInstalmentWhere(const Key& k)
{
    return QStringLiteral(" WHERE AOCPC_EMPRESA = ") + SqlQuoted(k.company) + QStringLiteral(" AND AOCPC_UNIDADE = ") +
           SqlQuoted(k.unit) + QStringLiteral(" AND AOCPC_TIPO_OC = ") + SqlQuoted(k.orderType) +
           QStringLiteral(" AND AOCPC_OC = ") + SqlQuoted(k.order) + QStringLiteral(" AND AOCPC_LINHA_OC = ") +
           SqlQuoted(k.line) + QStringLiteral(" AND AOCPC_PARCELA = ") + SqlQuoted(k.instalment);
}
