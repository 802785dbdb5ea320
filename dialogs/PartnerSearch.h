#pragma once
// The partner lookup's statement, the sort keys of its CNPJ and CPF columns and the
// caller's boxes its choice goes to, as plain functions that a test can run without
// the dialog.
#include <QString>

// What the user typed (apostrophes and all) and ticked.
struct PartnerSearch {
    // The ticked type codes, in the boxes' order ("FCTRO" for all five); not empty.
    QString types;
    QString code;
    QString shortName;
    QString name;
    QString cnpj;  // the 14 digits; the stored CNPJ has a "0" before them
    QString cpf;
    bool active = true;    // "Ativas"
    bool inactive = true;  // "Inativas"
};

// The partners of the ticked types that pass the search, ordered by type and code;
// the same text for every dialect. A text box of fewer than 2 characters filters
// nothing; the others are LIKE patterns as typed, apostrophes turned into blanks.
// Only one status box ticked keeps the partners whose status is active, or inactive.
QString PartnerSearchSql(const PartnerSearch& search);

// The code box's text once the box is left: the last 5 characters of "00000" and
// the text.
QString PartnerCodeLeft(const QString& text);

// The hidden numeric key of a CNPJ or CPF column: the first `width` characters of
// the stored value, trimmed, zero-padded on the left, read as a number and written
// back as text. A value that does not read as a number sorts as 0.
QString PartnerSortKey(const QString& stored, int width, const QString& decimalSeparator);

// The caller's boxes that receive the chosen partner, in the lookup's terms: a
// representative's code (in a box named for the representative or in a code box of its
// own), or a company's code and type, each alone or as an end of a range. Only a
// company's type is written. The dialog's side knows the boxes' names.
enum class PartnerTarget {
    RepresentativeFrom,
    RepresentativeTo,
    Representative,
    RepresentativeCodeFrom,
    RepresentativeCodeTo,
    RepresentativeCode,
    CompanyFrom,
    CompanyTo,
    Company,
};
// The target by the name of the caller's focused control (case-sensitive words).
PartnerTarget PartnerTargetOf(const QString& focusedName);
