#pragma once
// Currencies for the screens that show amounts in a chosen currency: whether a code
// exists, the system's default currency, and an amount converted at the ERP's
// quotations of a date. Rates and results are exact decimals with four places. An
// error the user must see comes back in the notice; screens call the forms in
// common/ui/Currency.h, which show it.
#include "common/Decimal.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>

// The width of a currency code in every table that holds one.
inline constexpr int kCurrencyWidth = 5;

// True when the currency (blank-padded or cut to 5) exists. A read error gives false
// and the error box.
Outcome<bool> ReadCurrencyExists(DbConnection& db, const QString& code);

// The system's default currency from its parameter row (5 characters); 5 blanks when
// the row is missing, or with the error box when it cannot be read. Not the signed-in
// company's currency (CompanyCurrency).
Outcome<QString> ReadDefaultCurrency(DbConnection& db);

// The currencies' chooser: code and description of every currency, by code.
QString CurrencyChooserSql();

// The highest quotation of the currency's latest quotation day on or before the date
// ("YYYYMMDD"), rounded to four places; 1 when there is none. Read through a record
// source of its own on the given connect string. A date that is not a whole number, or
// a read error, gives 1 and the error box.
Outcome<Decimal> ReadExchangeRate(const QString& connectString, const QString& currency, const QString& date);

// The value in the source currency converted into the target currency at the rates of
// the date: value × source rate ÷ target rate, rounded to four places (halves away from
// zero). The value comes back unchanged when the two codes are the same currency, when
// the target rate is not above zero, or when both rates are equal. The notice holds the
// rates' error boxes, in the order of the reads.
Outcome<Decimal> ConvertAmount(const QString& connectString, const QString& target, const QString& source,
                               const Decimal& value, const QString& date);
