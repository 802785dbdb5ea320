#pragma once
// How an imported CT-e is shared among its receiving notes, in whole cents.
//
// Each receiving note of the CT-e (a note named by two NF-e keys counts once, with both
// weights) has a weight, the value of its items; a note's proportion is its weight over
// the sum of the weights (a note without a positive weight gets nothing; when no note
// has one, the last note takes everything, and a single note always takes everything).
//
// The CT-e's freight (V), amount to receive (A) and valid components (a name and a
// value other than 0) are split in those proportions so that every sum holds exactly:
//   - the notes' freight shares add up to V, their amounts to receive to A;
//   - each component's lines over the notes add up to the component;
//   - each note's lines add up to the note's share of the components' total, and so to
//     its freight share when the components add up to V (to its amount to receive when
//     they add up to A);
//   - every share is the exact share rounded down or up to the cent, never negative; a
//     note of weight 0 gets 0 everywhere.
// A single value is split by largest remainders (a tie goes to the later note). The
// components form a table, notes by components, whose row and column totals must both
// hold: the cells are rounded down, and the cents left over in each column are handed
// to the cells of largest remainders (a tie to the later note, then to the later
// component) as far as each note's share of the total allows; a column that cannot be
// completed so moves cents along a chain of other cells of its notes, which keeps every
// other total. Such a table can always be rounded.
#include "freight/CteBlockReader.h"

#include <QList>
#include <QString>

// One note's share of the CT-e, in cents.
struct CteNoteShare {
    int entry = -1;                   // the note's first entry in ImportedCte::keys
    long long freightCents = 0;       // F
    long long toReceiveCents = 0;     // R
    QList<long long> componentCents;  // one per valid component, in order
};

// The components that get a line: a name not blank once trimmed and a value other than 0.
QList<int> ValidComponents(const ImportedCte& cte);

// The share of each receiving note of the CT-e, in the order of the notes' first entries.
// Amounts are taken to the cent (halves away from zero); they are never negative (the
// reading refuses a negative amount), and one that is counts as 0.
QList<CteNoteShare> ApportionCte(const ImportedCte& cte);

// Money in whole cents, halves away from zero.
long long ToCents(const Decimal& value);
// "75.00" for 7500.
QString CentsText(long long cents);
