// The readings of a connect string (see ConnectString.h): the driver manager's pairs,
// the writer's pairs that find its passwords, and the embedded driver's own.
#include "platform/ConnectString.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool isKey(const QString& key, QLatin1String name) { return key.compare(name, Qt::CaseInsensitive) == 0; }

// The "}" that closes a braced value whose text starts at `from`: the first one that a
// second "}" does not double; -1 when none does.
qsizetype closingBrace(const QString& s, qsizetype from)
{
    for (qsizetype k = from; k < s.size(); ++k) {
        if (s.at(k) != u'}')
            continue;
        if (k + 1 < s.size() && s.at(k + 1) == u'}') {
            ++k;
            continue;
        }
        return k;
    }
    return -1;
}

// Where a secret of the connect string is: from the first character of the value (its
// opening brace included) to the ";" that ends it, or the end.
struct Span {
    qsizetype from;
    qsizetype to;
};

// The options a client library takes inside one braced value (PostgreSQL's "pqopt",
// "key=value" separated by blanks, a value in apostrophes holding blanks): the values
// of those that name a secret.
void addSecretOptions(const QString& s, qsizetype from, qsizetype to, QList<Span>& secrets)
{
    static const QRegularExpression option(
        QStringLiteral("(?:^|[\\s;])([\\w.-]+)\\s*=\\s*('(?:[^'\\\\]|\\\\.)*(?:'|$)|[^\\s;]+)"));
    const QString text = s.mid(from, to - from);
    for (auto m = option.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        if (NamesASecret(found.captured(1)))
            secrets.append({from + found.capturedStart(2), from + found.capturedEnd(2)});
    }
}

// The pairs as their writer meant them (see ConnectString.h), and where the values that
// are secrets lie in the string.
QList<Span> secretSpans(const QString& s)
{
    QList<Span> secrets;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (isBlank(s.at(i)) || s.at(i) == u';'))
            ++i;
        if (i >= n)
            break;
        qsizetype j = i;
        while (j < n && s.at(j) != u'=' && s.at(j) != u';')
            ++j;
        if (j >= n || s.at(j) == u';') {
            // A word without a value.
            i = j + 1;
            continue;
        }
        const QString key = s.mid(i, j - i).trimmed();
        const bool secret = NamesASecret(key);
        const bool name = isKey(key, QLatin1String("Driver")) || isKey(key, QLatin1String("DSN")) ||
                          isKey(key, QLatin1String("FileDSN"));
        const qsizetype valueFrom = j + 1;
        qsizetype open = valueFrom;
        while (open < n && isBlank(s.at(open)))
            ++open;
        qsizetype end;
        if (open < n && s.at(open) == u'{') {
            const qsizetype close = closingBrace(s, open + 1);
            const qsizetype semicolon = s.indexOf(u';', open + 1);
            if (name && semicolon >= 0 && (close < 0 || semicolon < close)) {
                // A name holds no ";": its brace was left open there.
                end = semicolon;
            } else if (close < 0) {
                // Left open: a password runs to the end, anything else to its ";".
                end = secret || semicolon < 0 ? n : semicolon;
            } else {
                const qsizetype after = s.indexOf(u';', close + 1);
                end = after < 0 ? n : after;
                if (!secret && !name)
                    addSecretOptions(s, open + 1, close, secrets);
            }
        } else {
            const qsizetype semicolon = s.indexOf(u';', valueFrom);
            end = semicolon < 0 ? n : semicolon;
        }
        if (secret && end > valueFrom)
            secrets.append({valueFrom, end});
        i = end + 1;
    }
    return secrets;
}

// One piece of what the driver manager repeats of a value: a character of it, or the
// whole of a secret (in the manager's reading) that is to be hidden.
struct EchoPiece {
    QString echoed;
    bool secret = false;
};

// A value of `pair` as the driver manager repeats it, in pieces.
QList<EchoPiece> echoPieces(const QString& s, const ManagerPair& pair, const QList<Span>& secrets)
{
    QList<EchoPiece> pieces;
    qsizetype k = pair.from;
    while (k < pair.to) {
        const auto inside = std::find_if(secrets.begin(), secrets.end(),
                                         [k](const Span& span) { return span.from <= k && k < span.to; });
        const qsizetype stop = inside == secrets.end() ? k + 1 : qMin(inside->to, pair.to);
        EchoPiece piece{QString(), inside != secrets.end()};
        for (; k < stop; ++k) {
            piece.echoed += s.at(k);
            // The manager reads "}}" inside braces as one "}".
            if (pair.braced && s.at(k) == u'}' && k + 1 < pair.to && s.at(k + 1) == u'}')
                ++k;
        }
        pieces.append(piece);
    }
    return pieces;
}

// The first `length` characters of the repeated value, each secret in them hidden.
QString hiddenEcho(const QList<EchoPiece>& pieces, qsizetype length)
{
    QString hidden;
    for (const EchoPiece& piece : pieces) {
        if (length <= 0)
            break;
        hidden += piece.secret ? QStringLiteral("****") : piece.echoed.left(length);
        length -= piece.echoed.size();
    }
    return hidden;
}

}  // namespace

QList<ManagerPair> ManagerPairs(const QString& s)
{
    QList<ManagerPair> pairs;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && (isBlank(s.at(i)) || s.at(i) == u';'))
            ++i;
        const qsizetype keyFrom = i;
        while (i < n && s.at(i) != u'=')
            ++i;
        // The manager stops at a key without "=".
        if (i >= n)
            break;
        ManagerPair pair;
        pair.key = s.mid(keyFrom, i - keyFrom);
        ++i;
        if (i < n && s.at(i) == u'{') {
            pair.braced = true;
            pair.from = ++i;
            while (i < n && (s.at(i) != u'}' || (i + 1 < n && s.at(i + 1) == u'}'))) {
                pair.value += s.at(i);
                i += s.at(i) == u'}' ? 2 : 1;
            }
            pair.to = qMin(i, n);
            pair.unclosed = i >= n;
            if (i < n)
                ++i;
        } else {
            pair.from = i;
            while (i < n && s.at(i) != u';')
                ++i;
            pair.to = i;
            pair.value = s.mid(pair.from, pair.to - pair.from);
        }
        pairs.append(pair);
    }
    return pairs;
}

const ManagerPair* ManagerDriverPair(const QList<ManagerPair>& pairs, bool* dataSource)
{
    bool dataSourceFirst = false;
    bool driverFirst = false;
    const ManagerPair* driver = nullptr;
    const ManagerPair* source = nullptr;
    for (const ManagerPair& pair : pairs) {
        if (isKey(pair.key, QLatin1String("DSN"))) {
            if (driverFirst)
                continue;
            dataSourceFirst = true;
            source = &pair;
        } else if (isKey(pair.key, QLatin1String("Driver")) || isKey(pair.key, QLatin1String("FileDSN"))) {
            if (dataSourceFirst)
                continue;
            driverFirst = true;
            if (isKey(pair.key, QLatin1String("Driver")))
                driver = &pair;
        }
    }
    if (dataSource)
        *dataSource = !driver && source;
    return driver ? driver : source;
}

QString ConnectStringDriverName(const QString& connectString, bool* dataSource)
{
    const QList<ManagerPair> pairs = ManagerPairs(connectString);
    const ManagerPair* pair = ManagerDriverPair(pairs, dataSource);
    return pair ? pair->value.section(u';', 0, 0).trimmed() : QString();
}

bool IsMisreadConnectString(const QString& connectString)
{
    for (const ManagerPair& pair : ManagerPairs(connectString)) {
        if (pair.unclosed)
            return true;
        const bool named = isKey(pair.key, QLatin1String("Driver")) || isKey(pair.key, QLatin1String("DSN"));
        if (named && (pair.value.contains(u';') || pair.value.contains(u'{')))
            return true;
    }
    return false;
}

bool NamesASecret(QStringView key)
{
    return key.contains(QLatin1String("pwd"), Qt::CaseInsensitive) ||
           key.contains(QLatin1String("pass"), Qt::CaseInsensitive);
}

QString WithoutSecrets(const QString& text, const QString& connectString)
{
    const QList<Span> secrets = secretSpans(connectString);
    if (secrets.isEmpty())
        return text;
    QString hidden = text;
    for (const ManagerPair& pair : ManagerPairs(connectString)) {
        if (!isKey(pair.key, QLatin1String("Driver")) && !isKey(pair.key, QLatin1String("DSN")) &&
            !isKey(pair.key, QLatin1String("FileDSN")))
            continue;
        const QList<EchoPiece> pieces = echoPieces(connectString, pair, secrets);
        if (std::none_of(pieces.begin(), pieces.end(), [](const EchoPiece& piece) { return piece.secret; }))
            continue;
        QString echoed;
        for (const EchoPiece& piece : pieces)
            echoed += piece.echoed;
        if (hidden.contains(echoed)) {
            hidden.replace(echoed, hiddenEcho(pieces, echoed.size()));
            continue;
        }
        // Words cut short (a driver's message has a limit) end inside the value.
        for (qsizetype length = echoed.size() - 1; length > 0; --length) {
            if (hidden.endsWith(QStringView(echoed).left(length))) {
                hidden = hidden.left(hidden.size() - length) + hiddenEcho(pieces, length);
                break;
            }
        }
    }
    return hidden;
}

QString WithoutCreatingFiles(const QString& connectString, bool embedded)
{
    return embedded ? QStringLiteral("NoCreat=1;") + connectString : connectString;
}

QString EmbeddedDriverValue(const QString& s, QLatin1String key)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && s.at(i) == u';')
            ++i;
        const qsizetype start = i;
        const qsizetype equals = s.indexOf(u'=', start);
        if (equals < 0)
            return QString();
        if (equals - start == key.size() && QStringView(s).mid(start, key.size()).compare(key, Qt::CaseInsensitive) == 0) {
            const qsizetype end = s.indexOf(u';', equals + 1);
            return s.mid(equals + 1, (end < 0 ? n : end) - equals - 1);
        }
        i = equals;
        while (i < n && s.at(i) != u';')
            ++i;
    }
    return QString();
}
