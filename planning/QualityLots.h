#pragma once
// Quality lot numbers of new production orders. When the ERP's quality control is on
// (character 19 of the system-parameter row is "S") and the unit's quality parameters
// (GRLAPCGQ) ask for lots, each order the generation creates gets a lot built from the
// unit's mask, registered as a lot of the item (CGQAMDLC) and written into the order.
//
// Mask language (every other character is copied unchanged; a lot has 15 characters):
//   run of N  the sequence, zero-filled to the run's length (the first run only)
//   MMM       the month as "JAN" ... "DEZ"        MM    the month as two digits
//   AAAA      the year                            AA    its last two digits
//   &&OP      the order number, zero-filled from there through column 15
#include "planning/AppLocks.h"
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QDate>
#include <QString>

extern const QString kLotsOff;  // "LIVRE"
extern const QString kLotsOn;   // "QUAL"

// What LoadLotMask found: the mask (empty until one is accepted) and whether every
// item of the unit shares one lot sequence (any value but "N").
struct LotSettings {
    QString lotMask;
    QString singleLotPerExplosion = QStringLiteral("N");
};

struct LotMaskCheck {
    // kLotsOff, kLotsOn, or a message for the user after which no order may be generated.
    QString result;
    LotSettings settings;
    // The error box of a read error.
    Notice notice;
};

// Reads and checks the quality parameters of `company` and `unit`.
LotMaskCheck LoadLotMask(DbConnection& db, const QString& company, const QString& unit);

// The lot of a new order of `item`, registered under `user`'s lock on the item and lot,
// or "" when the order gets none (the wait for the lock given up, or a read or write
// error, whose box is in the notice; a lost connection is raised). The next number is the highest among the
// matching lots' own sequence characters plus one; a candidate that already exists is
// stepped past, and is checked again once its lock is held. The lot's row and the
// order's AOPSF_LOTE are written in one transaction, so the order and its lot never part.
// `dialect` names the server's substring function; the order number reads in the
// database's decimal separator.
Outcome<QString> GenerateNextLot(DbConnection& db, const LotSettings& settings, const QString& company,
                                 const QString& unit, const QString& user, const QString& dialect,
                                 const QString& decimalSeparator, const QString& item, const QString& order,
                                 const QString& program, LockWait& wait);

// The LIKE pattern of a mask: every mask element becomes "_", "&&OP" from its place
// through column 15; every other character stays.
QString LotMaskToPattern(const QString& mask);
// The same pattern for a LIKE ... ESCAPE '!' condition: the mask's own "_", "%" and "!"
// are escaped, so that only the mask elements match any character.
QString LotMaskLikePattern(const QString& mask);
extern const QString kLotLikeEscape;  // "!"

// Where the first run of N of the mask starts (1-based, 0 when there is none) and how
// long it is.
struct NumberRun {
    int position = 0;
    int length = 0;
};
NumberRun FirstNumberRun(const QString& mask);

// The mask filled for one order: the sequence into the first run of N, the date's
// month and year, the order number (read in the database's decimal separator) from
// "&&OP" on. Never longer than the mask.
QString BuildLotNumber(const QString& mask, long long sequence, NumberRun run, const QString& order,
                       const QDate& date, const QString& decimalSeparator);

// "JAN" to "DEZ"; "" for an invalid date.
QString MonthAbbrevPt(const QDate& date);
