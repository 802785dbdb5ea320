#pragma once
// The checks of the production-order generation screen: whether the item may get
// orders at all (cost row, active status, procedência allowed, a structure for its
// released revision, that revision effective, stock parameters), the application the
// orders are charged to, the need date against the item's cycle and the production
// calendar, the quantity against the item's lots, and another user's pending run.
#include "common/Decimal.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>

#include <optional>

extern const QString kItemNotGeneratableMessage;  // the seven lines of an item that may not get orders
extern const QString kProductInUseMessage;        // "Produto em uso na geração de OP por outro usuário"
// The user's own pending run that another copy of the program holds: one the user's
// copy left when it was killed (held until its session is given up) or one running on
// another workstation. Not another user's.
extern const QString kProductInOwnRunMessage;

// What the item check reads of an item that passes it.
struct GenerationItem {
    QString unitOfMeasure;
    QString procedence;
    Decimal economicLot;
    Decimal maximumLot;
    Decimal orderMultiple;
    int cycle = 0;  // whole days, halves to the even number
    QString releasedRevision;
};
// The item (blank-padded to 16) when it may get orders in the company and unit;
// nothing when it may not; its numbers read in the database's decimal separator. Read
// errors reach the caller.
std::optional<GenerationItem> CheckItemForGeneration(DbConnection& db, const QString& decimalSeparator,
                                                     const QString& company, const QString& unit, const QString& item);

// The application's description when it is open and allows production orders in the
// company and unit (`code` blank-padded to 15).
std::optional<QString> ApplicationForOrders(DbConnection& db, const QString& company, const QString& unit,
                                            const QString& code);

// The need date typed into a "##/##/####" box (its digits). Passed: an empty notice
// and the date as "YYYYMMDD" and "DDMMYYYY". The item's start, back-scheduled from the
// date by its cycle, must come after `today` ("YYYYMMDD"), and the date itself must
// be a production working day.
struct NeedDateCheck {
    Notice notice;
    QString yyyymmdd;
    QString ddmmyyyy;
    bool passed() const { return notice.isEmpty(); }
};
NeedDateCheck CheckNeedDate(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                            const QString& typedDigits, const QString& today);

// The inputs of a generation, as a refusal names them.
enum class GenerationField { Item, Application, NeedDate, Quantity };

// The quantity as typed, against the item's lots: the number read (as the database's
// decimal separator reads it), with an empty notice when it passes. Refused, the notice
// has the exclamation icon; an unreadable quantity (kInvalidQuantity) is about the
// Quantity, whose box takes the focus back; the lot rules name no field.
Outcome<Decimal> CheckGenerationQuantity(const QString& typed, const GenerationItem& item,
                                         const QString& decimalSeparator);
// The quantity as the field shows it once it loses the focus: the number read, in the
// database's form ("" reads as 0).
QString QuantityFieldText(const QString& typed, const QString& decimalSeparator);
// A quantity as that field shows it: "," before the decimals it has, none when whole.
QString PlainQuantityText(const Decimal& value);

// Who holds the item in the company and unit: a user other than `user`, with a pending
// run of a copy of the program that is still alive; or `user`, whose own pending run
// another live copy holds (a killed copy stays alive until its session is given up).
// A reading that tells the user before the run starts; what decides is the run's own
// claim of the item (PrepareGenerationRun), which a run claimed meanwhile refuses.
enum class ProductHold { Free, OtherUser, OwnOtherRun };
ProductHold ProductHeldBy(DbConnection& db, const QString& company, const QString& unit, const QString& product,
                          const QString& user);
// Whether either holds it.
bool IsProductInUseByOtherUser(DbConnection& db, const QString& company, const QString& unit, const QString& product,
                               const QString& user);
// The refusal for the holder, one box; an empty notice when free.
Notice ProductInUseNotice(ProductHold hold);
