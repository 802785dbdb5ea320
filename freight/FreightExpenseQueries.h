#pragma once
// What the freight-expense queries by CT-e and by carrier share: the forms their range
// boxes take before they enter a statement, the Enter check of their date boxes, the
// date bounds on a document's date, the date filter of their reports, and the company
// and unit choosers.
#include "platform/Notice.h"

#include <QString>

// A range box as it enters the statement: apostrophes to blanks, blank-padded or cut.
QString RangeBoxText(const QString& typed, int width);
// A box whose range is compared with a name as the database stores it (a city such as
// "SANTA BARBARA D'OESTE"): padded or cut to `width`, its apostrophes kept, for the
// statement quotes the value with its apostrophes doubled. Turning them into blanks
// would leave the name outside its own range.
QString RangeNameText(const QString& typed, int width);
// A receiving-note box: apostrophes to blanks, zero-filled on the left to 10 characters,
// keeping the last 10 ("123" is "0000000123", an empty box ten zeros).
QString RangeNoteText(const QString& typed);

// The Enter check of a date box ("DDMMYYYY" digits, or "DDMMYY" completed by the
// two-digit year rule): a blank box passes, with an empty value; otherwise the date
// must exist, and the value is the date as the box then holds it ("DDMMYYYY"). The
// refusal kQueryDateInvalid has the exclamation icon and names no box (the checked box
// keeps the focus).
Outcome<QString> CheckQueryDate(const QString& digits);
// The ranges the three queries share, each refused on its initial box.
extern const QString kFreightCompanyRangeRefused;  // "Empresa inicial deve ser menor ou igual a final."
extern const QString kFreightUnitRangeRefused;     // "Unidade inicial deve ser menor ou igual a final."
extern const QString kFreightNoteRangeRefused;     // "Número da NRM inicial deve ser menor ou igual a final."
extern const QString kQueryDateInvalid;       // "Data inválida, formato incorreto"
extern const QString kQueryDateFinalBefore;   // "Data Final deve ser maior ou igual a data inicial"
// Whether the final date ("DDMMYYYY") lies before the initial one.
bool QueryDateBefore(const QString& finalDdmmyyyy, const QString& initialDdmmyyyy);

// The condition of a document's date-time column from the start of the initial day
// (`upper` false) or to the end of the final day (`upper` true), with its leading
// " AND ". Dialects without a date-time literal bound the day by its date literal (the
// next day's, exclusive, for the upper bound).
QString DocumentDateBound(const QString& column, const QString& ddmmyyyy, bool upper, const QString& dialect);

// A date box's digits as a report's filter shows them, through the mask as a number:
// "01022024" is "1/02/2024".
QString ReportDateDigits(const QString& ddmmyyyy);
// The date filter of a report in its four forms: both dates, only the initial one, only
// the final one, neither (the label, e.g. "EMISSÃO CTE", then " DE: ", " A PARTIR DE: ",
// " ATÉ: " or ": TODAS ").
QString ReportDateFilter(const QString& label, const QString& initialDdmmyyyy, const QString& finalDdmmyyyy);

// The company and unit choosers (Codigo, Nome) over the group's companies; the typed
// company bounds enter with their apostrophes as blanks.
QString FreightCompanyChooserSql();
QString FreightUnitChooserSql(const QString& initialCompany, const QString& finalCompany);
// The choosers (Codigo, Nome) of the CT-e note, key and expense-type boxes, over the
// companies the user may enter, within the company and unit boxes as typed (apostrophes
// to blanks).
QString CteNoteChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                          const QString& unitTo, const QString& user);
QString CteKeyChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                         const QString& unitTo, const QString& user);
QString CteExpenseTypeChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                                 const QString& unitTo, const QString& user);
