#pragma once
// The currency routines as screens call them: each shows the error boxes its engine
// form hands back and gives the value (common/Currency.h describes each).
#include "common/Currency.h"

#include <QString>

bool CurrencyExists(const QString& code);
QString GetDefaultCurrency();
Decimal GetExchangeRate(const QString& currency, const QString& date);
Decimal ConvertCurrency(const QString& target, const QString& source, const Decimal& value, const QString& date);
