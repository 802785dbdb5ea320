// What a statement's text can carry to the database (see platform/DbSession.h): the
// first character the driver manager would not pass on as written, so that the
// connection refuses the statement instead of sending it changed.
#include "platform/DbSession.h"

QString CharacterNotCarried(QStringView sql, bool utf8)
{
    const auto shown = [](char16_t c) {
        return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char16_t c = sql[i].unicode();
        if (c < 0x80 && c != 0)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < sql.size() && sql[i + 1].isLowSurrogate())
            return sql.mid(i, 2).toString();
        if (c == 0 || QChar::isSurrogate(c))
            return shown(c);
        if (!utf8)
            return QString(QChar(c));
    }
    return QString();
}
