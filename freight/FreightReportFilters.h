#pragma once
// What the printed freight-expense queries share in their page headers: a date filter
// in its four forms, the dates printed from the masked boxes' digits as numbers are
// printed through "##/##/####", so a leading zero of the day does not show
// ("05012024" prints 5/01/2024).
#include <QString>

// The filter of a date range under `label` ("EMISSÃO NRM", "EMISSÃO CTE", ...):
//   both dates:        "<label> DE: " first " ATÉ " last
//   only the first:    "<label> A PARTIR DE: " first
//   only the last:     "<label> ATÉ: " last
//   neither:           "<label>: TODAS "
// A date is blank when its digits are blank.
QString FreightDateRangeFilter(const QString& label, const QString& fromDdmmyyyy, const QString& toDdmmyyyy);
