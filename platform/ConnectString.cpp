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
// opening brace included) to the ";" that ends it, or the end. A password among a client
// library's options written without apostrophes and holding a blank is read by the
// library as its first word only, and each later word, up to the next option, as a key:
// the library's words about that key ("missing "=" after "cdsecret"") quote it, so those
// words are kept beside the span.
struct Span {
    qsizetype from;
    qsizetype to;
    QStringList keysRead = {};
};

// One of a client library's options ("key=value" separated by blanks, a value in
// apostrophes holding blanks): its key and its value.
const QRegularExpression& clientOption()
{
    static const QRegularExpression option(
        QStringLiteral("(?:^|[\\s;])([\\w.-]+)\\s*=\\s*('(?:[^'\\\\]|\\\\.)*(?:'|$)|[^\\s;]+)"));
    return option;
}

// The options a client library takes inside one braced value (PostgreSQL's "pqopt",
// "key=value" separated by blanks, a value in apostrophes holding blanks): the values
// of those that name a secret. A secret's value without apostrophes runs, as its writer
// meant it, over the blanks up to the next "key=" (or the end): libpq's conninfo parser
// ends it at the first blank, but the words after that are still the password.
void addSecretOptions(const QString& s, qsizetype from, qsizetype to, QList<Span>& secrets)
{
    const QRegularExpression& option = clientOption();
    static const QRegularExpression tailWords(QStringLiteral("(?:\\s+(?![\\w.-]+\\s*=)[^\\s;]+)+"));
    const QString text = s.mid(from, to - from);
    for (auto m = option.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        if (!NamesASecret(found.captured(1)))
            continue;
        Span span{from + found.capturedStart(2), from + found.capturedEnd(2)};
        if (!found.captured(2).startsWith(u'\'')) {
            const QRegularExpressionMatch tail =
                tailWords.match(text, found.capturedEnd(2), QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption);
            if (tail.hasMatch()) {
                span.to = from + tail.capturedEnd(0);
                span.keysRead = tail.captured(0).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            }
        }
        secrets.append(span);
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

// `text` with each of `words` hidden where it stands alone between quotation marks, as
// libpq quotes a key it cannot read in every language of its catalogues ("cd",
// »cd«, «cd», « cd »). Nowhere else: the same letters inside another word, or a word
// outside quotation marks, are the message's own.
QString withoutQuotedWords(QString text, const QStringList& words)
{
    static const char16_t* const marks[][2] = {{u"\"", u"\""},         {u"\u00bb", u"\u00ab"},
                                               {u"\u00ab", u"\u00bb"},   {u"\u00ab ", u" \u00bb"},
                                               {u"\u201c", u"\u201d"}, {u"\u201e", u"\u201c"}};
    for (const QString& word : words)
        for (const auto& mark : marks) {
            const QString open = QString::fromUtf16(mark[0]);
            const QString close = QString::fromUtf16(mark[1]);
            text.replace(open + word + close, open + QStringLiteral("****") + close);
        }
    return text;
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
    // The client library's words about the later words of a password it read as keys.
    for (const Span& secret : secrets)
        hidden = withoutQuotedWords(hidden, secret.keysRead);
    return hidden;
}

QString WithNetworkTimeouts(const QString& connectString)
{
    static const struct {
        QLatin1String key;
        int value;
        bool keepalive;
    } options[] = {
        {QLatin1String("connect_timeout"), kLoginTimeoutSeconds, false},
        {QLatin1String("keepalives"), 1, true},
        {QLatin1String("keepalives_idle"), kKeepaliveIdleSeconds, true},
        {QLatin1String("keepalives_interval"), kKeepaliveIntervalSeconds, true},
        {QLatin1String("keepalives_count"), kKeepaliveCount, true},
        {QLatin1String("tcp_user_timeout"), kUserTimeoutMilliseconds, false},
    };
    if (IsMisreadConnectString(connectString))
        return connectString;
    const QList<ManagerPair> pairs = ManagerPairs(connectString);
    bool dataSource = false;
    ManagerDriverPair(pairs, &dataSource);
    if (dataSource)
        return connectString;
    const ManagerPair* own = nullptr;
    bool ownKeepalive = false;
    for (const ManagerPair& pair : pairs) {
        const QString key = pair.key.trimmed();
        if (isKey(key, QLatin1String("pqopt")))
            own = &pair;
        else if (isKey(key, QLatin1String("KeepaliveTime")) || isKey(key, QLatin1String("KeepaliveInterval")))
            ownKeepalive = true;
    }
    QStringList set;
    if (own)
        for (auto m = clientOption().globalMatch(own->value); m.hasNext();)
            set.append(m.next().captured(1));
    QStringList added;
    for (const auto& option : options)
        if (!set.contains(option.key, Qt::CaseInsensitive) && !(option.keepalive && ownKeepalive))
            added.append(option.key + u'=' + QString::number(option.value));
    if (added.isEmpty())
        return connectString;
    const QString ours = added.join(u' ');
    if (own)
        return connectString.left(own->from) + ours + u' ' + connectString.mid(own->from);
    QString sent = connectString;
    if (!sent.trimmed().isEmpty() && !sent.trimmed().endsWith(u';'))
        sent += u';';
    return sent + QStringLiteral("pqopt={") + ours + u'}';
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
