#pragma once
// The check every query screen makes of its code ranges before it reads: each pair of
// boxes holds a first and a last code, settled (apostrophes cleared, padded or cut to
// the column), and the first pair whose first code sorts above its last is refused with
// that pair's own words. Equal codes hold. The screens word their pairs differently
// and have done so for years, so each pair carries its message; the texts several
// screens share are kept here, once.
#include "platform/Notice.h"

#include <QString>
#include <initializer_list>

struct RangePair {
    QString first, last;  // the codes as their boxes hold them once settled
    QString message;      // the words refusing the pair
    NoticeField field;    // the end of the range whose box then takes the focus; none: the focus stays
};

// The first pair, in the order given, whose first code sorts above its last: its
// message with the exclamation icon, about its field. An empty notice when every pair
// holds.
Notice CheckCodeRanges(std::initializer_list<RangePair> ranges);

// The words several screens share.
extern const QString kFamilyRangeRefused;        // "O Código da Família inicial deverá ser menor ou igual a final. ..."
extern const QString kItemRangeRefused;          // "O Código de Item inicial deverá ser menor ou igual a final. ..."
extern const QString kItemRangeRefusedShort;     // "Código do Item inicial deverá ser menor que o final. ..."
extern const QString kOriginRangeRefused;        // "O Código da Procedência inicial deverá ser menor que a final. ..."
extern const QString kItemOriginRangeRefused;    // "A Procedência do Item inicial deverá ser menor ou igual a final. ..."
extern const QString kLocationRangeRefused;      // "O Código da Localização inicial deverá ser menor ou igual a final. ..."
extern const QString kDocumentRangeRefused;      // "O Código do Documento inicial deverá ser menor ou igual a final. ..."
extern const QString kPlannerRangeRefused;       // "O Código do Planejador inicial deverá ser menor que a final. ..."
extern const QString kPurchaseOrderRangeRefused; // "OC inicial deve ser menor ou igual a final. Verifique e corrija"
extern const QString kExpenseTypeRangeRefused;   // "Tipo de Despesa inicial deve ser menor ou igual a final."
