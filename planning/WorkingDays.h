#pragma once
// Working-day scheduling over the ERP's calendar (CPRACALE): the start date of a
// production order from its need date and the item's manufacturing cycle, and the
// need date from a start date and either that cycle (production calendar) or the
// item's delivery lead time (administrative calendar), in days of the company's
// stock-parameter row (ADMAPEST). Plus the test of a procedência of type "X", whose
// items the structure explosion passes through.
//
// Day counts: an order of d working days starting on a working day S ends on the
// d-th working day counted with S as the first, so both routines move n = d − 1
// working days from the first working day they find. Only the whole part of the
// stored count is used; 0 or 1 (or no parameter row) moves nothing and gives the
// date back unchanged, whether it is a working day or not. When the calendar runs
// out before n working days are found, the date is moved n calendar days instead.
// Any failure (a read error, a count out of 16 bits, a date that is not a date)
// gives the date back unchanged, without a message.
#include "platform/DbSession.h"
#include "platform/Notice.h"

#include <QString>

// The start date "YYYYMMDD" of an order of `item` needed on `needDate`, in the
// production calendar. `company`, `unit` and `item` as stored in ADMAPEST.
QString BackScheduleByCycle(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                            const QString& needDate);

// The end date "YYYYMMDD" of work starting on `startDate`: mode "A" counts the
// delivery lead time in the administrative calendar, any other mode the
// manufacturing cycle in the production calendar.
QString ForwardScheduleByLeadTime(DbConnection& db, const QString& mode, const QString& company, const QString& unit,
                                  const QString& item, const QString& startDate);

// Whether GRLAPROC has the procedência with type "X". A read error gives false and
// the error box with "Erro na verificação de procedencia do item: " and the code.
Outcome<bool> IsProcedenceTypeX(DbConnection& db, const QString& procedence);
