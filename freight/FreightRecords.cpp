/*
 * Fits text to a column width and tests for plain digits.
 */
#include "freight/FreightRecords.h"

QString PadOrCut(const QString& text, int width)
{
    qsizetype units = 0;
    int characters = 0;
    while (units < text.size() && characters < width) {
        // A surrogate pair advances two units but one character; a lone surrogate counts as one
        // character.
        units += (text[units].isHighSurrogate() && units + 1 < text.size() && text[units + 1].isLowSurrogate()) ? 2 : 1;
        ++characters;
    }
    return text.left(units) + QString(width - characters, u' ');
}

bool IsDigits(const QString& text, int count)
{
    if (text.size() != count)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}
