/*
 * Holds the refusal words that screens share and the check that compares code ranges pair by pair.
 * The check stops at the first pair it refuses, so the order of the caller's list decides which
 * message and field the user sees.
 */
#include "common/CodeRanges.h"

const QString kFamilyRangeRefused =
    QStringLiteral("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kItemRangeRefused =
    QStringLiteral("O Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kItemRangeRefusedShort =
    QStringLiteral("Código do Item inicial deverá ser menor que o final. Verifique e corrija");
const QString kOriginRangeRefused =
    QStringLiteral("O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija");
const QString kItemOriginRangeRefused =
    QStringLiteral("A Procedência do Item inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kLocationRangeRefused =
    QStringLiteral("O Código da Localização inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kDocumentRangeRefused =
    QStringLiteral("O Código do Documento inicial deverá ser menor ou igual a final. Verifique e corrija");
const QString kPlannerRangeRefused =
    QStringLiteral("O Código do Planejador inicial deverá ser menor que a final. Verifique e corrija");
const QString kPurchaseOrderRangeRefused =
    QStringLiteral("OC inicial deve ser menor ou igual a final. Verifique e corrija");
const QString kExpenseTypeRangeRefused = QStringLiteral("Tipo de Despesa inicial deve ser menor ou igual a final.");

Notice CheckCodeRanges(std::initializer_list<RangePair> ranges)
{
    // The codes are compared as text, not as numbers: "9" to "10" is refused because "9" sorts
    // above "1", while "09" to "10" holds. Numeric codes therefore need both ends settled to the
    // same width with leading zeros.
    for (const RangePair& r : ranges)
        if (r.first > r.last)
            return RefusalAt(r.message, r.field);
    return {};
}
