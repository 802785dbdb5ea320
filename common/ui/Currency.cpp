/*
 * Gives screens the currency routines by passing each engine outcome through Shown, which shows
 * its boxes before returning the value; two read through SessionDatabase(), the rate and
 * conversion through ConnectString.
 */
#include "common/ui/Currency.h"

#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"

bool CurrencyExists(const QString& code) { return Shown(ReadCurrencyExists(SessionDatabase(), code)); }

QString GetDefaultCurrency() { return Shown(ReadDefaultCurrency(SessionDatabase())); }

Decimal GetExchangeRate(const QString& currency, const QString& date)
{
    return Shown(ReadExchangeRate(ConnectString, currency, date));
}

Decimal ConvertCurrency(const QString& target, const QString& source, const Decimal& value, const QString& date)
{
    return Shown(ConvertAmount(ConnectString, target, source, value, date));
}
