#pragma once
// A result row's cells written over the texts of the row before, their buffers kept: the
// fills of the long result grids lay every row out in the same cells.
#include "common/Decimal.h"
#include "common/Format.h"

#include <QString>
#include <QStringView>

inline void AssignText(QString& to, QStringView from) { OverwriteText(to, from); }

// "YYYYMMDD" as "DD/MM/YYYY"; a stored value shorter than 8 as it stands.
inline void AssignStoredDate(QString& to, QStringView stored)
{
    to.resize(0);
    if (stored.size() < 8)
        to.append(stored);
    else
        to.append(stored.mid(6, 2)).append(u'/').append(stored.mid(4, 2)).append(u'/').append(stored.left(4));
}

inline void AssignNumber(QString& to, const Decimal& value, const QString& pattern)
{
    to.resize(0);
    AppendFormattedNumber(to, value, pattern);
}
