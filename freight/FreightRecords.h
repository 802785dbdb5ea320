#pragma once
// The freight records: the widths and forms of the freight documents
// (InfoDadosNRMCTE), their expense lines (InfoDadosDespNRMCTE) and the expense types
// (DespesasQX), as every writer produces them.
//
// A document row is keyed by company, unit, receiving note, MANUAL ("N" imported,
// "S" entered by hand) and the CT-e key; a CT-e spread over several receiving notes
// is one row per note with that note's share. Lines name their type by its name;
// imported lines carry the carrier's component names, which need not match a type.
// Amounts hold two decimals and at most 10 integer digits; dates are written as the
// dialect's date literal, the import time as its date-time literal.
#include <QString>

namespace FreightWidth {
constexpr int Company = 2;
constexpr int Unit = 8;
constexpr int ReceivingNote = 10;
constexpr int Manual = 1;
constexpr int CteKey = 44;
constexpr int CteNumber = 10;
// "0" and the 14 CNPJ digits, the form of SUPAEMPR.AEMPR_CGC.
constexpr int CarrierTaxNumber = 15;
constexpr int CarrierName = 55;
constexpr int NatureOfOperation = 50;
constexpr int UserRegistration = 15;
constexpr int Observation = 255;
constexpr int Attachment = 150;
constexpr int ExpenseType = 50;
constexpr int ExpenseTypeCode = 2;

// The keys and tax numbers read from a CT-e.
constexpr int AccessKey = 44;
constexpr int Cnpj = 14;
constexpr int Cpf = 11;
}  // namespace FreightWidth

// The MANUAL flag of a document.
inline const QString kImportedDocument = QStringLiteral("N");
inline const QString kManualDocument = QStringLiteral("S");

// The amounts a freight column can hold: fewer than 10 integer digits, so that the
// two-decimal literal never loses one, whatever the rounding.
constexpr long long kFreightAmountLimit = 1000000000LL;

// The text blank-padded or cut to `width` characters; a character outside the Basic
// Multilingual Plane counts as one and is never split.
QString PadOrCut(const QString& text, int width);

// True when the text is exactly `count` ASCII digits.
bool IsDigits(const QString& text, int count);
