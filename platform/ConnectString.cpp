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

// What the connect string's readers take of it: where its secrets are, and the words
// the client library may name that hold some of them.
struct Secrets {
    QList<Span> spans;
    // The words, as the client library quotes them in its words, that hold a secret.
    QStringList quoted;
};

// One of a client library's options ("key=value" separated by blanks, a value in
// apostrophes holding blanks): its key and its value.
const QRegularExpression& clientOption()
{
    static const QRegularExpression option(
        QStringLiteral("(?:^|[\\s;])([\\w.-]+)\\s*=\\s*('(?:[^'\\\\]|\\\\.)*(?:'|$)|[^\\s;]+)"));
    return option;
}

// A value as one of its readers receives it: each character with where it stands in the
// connect string.
struct Reading {
    QString text;
    QList<qsizetype> at;
    void add(QChar c, qsizetype position)
    {
        text += c;
        at.append(position);
    }
    // The span of the connect string that the characters [from, to) stand on.
    Span span(qsizetype from, qsizetype to) const { return {at.at(from), at.at(to - 1) + 1}; }
};

// The readings of the value of one pair (from `valueFrom`, its writer's reading ending at
// `end`), as each reader may receive it: as written (a value without braces, and one
// whose brace the driver cannot close, which it hands on braces and all); in braces, up
// to the first "}" that no second "}" doubles, or to the writer's end when none does
// (the driver manager's and the writer's reading); and in braces up to a "}" that a ";"
// or the end of the string follows, another lone "}" a character of the value
// (PostgreSQL's driver's reading). In braces each "}}" is one "}".
QList<Reading> valueReadings(const QString& s, qsizetype valueFrom, qsizetype end)
{
    QList<Reading> readings;
    Reading written;
    for (qsizetype k = valueFrom; k < end; ++k)
        written.add(s.at(k), k);
    readings.append(written);
    qsizetype open = valueFrom;
    while (open < s.size() && isBlank(s.at(open)))
        ++open;
    if (open >= s.size() || s.at(open) != u'{')
        return readings;
    Reading manager;
    for (qsizetype k = open + 1; k < end; ++k) {
        if (s.at(k) == u'}') {
            if (k + 1 >= s.size() || s.at(k + 1) != u'}')
                break;
            ++k;
        }
        manager.add(s.at(k), k);
    }
    readings.append(manager);
    // The driver takes a "}}" that ends the string as the value's close too.
    Reading driver;
    bool closed = false;
    qsizetype k = open + 1;
    while (k < s.size()) {
        if (s.at(k) == u'}') {
            if (k + 1 == s.size() || s.at(k + 1) == u';') {
                closed = true;
                break;
            }
            if (s.at(k + 1) == u'}') {
                driver.add(u'}', k);
                k += 2;
                closed = k == s.size();
                continue;
            }
        }
        driver.add(s.at(k), k);
        ++k;
    }
    if (closed && driver.text != manager.text)
        readings.append(driver);
    return readings;
}

// The options a client library takes in one value (PostgreSQL's "pqopt": "key=value"
// separated by blanks, a value in apostrophes holding blanks) as their writer meant them:
// where the values of those that name a secret are. A key starts the text or follows a
// blank or a ";" (a writer may part options with one). A secret's value without
// apostrophes runs, as its writer meant it, over the blanks up to the next "key=" (or
// the end): libpq's parser ends it at the first blank and reads the next word as a key,
// but the words after that are still the password.
QList<Span> secretOptions(const Reading& reading)
{
    static const QRegularExpression key(QStringLiteral("(?:^|(?<=[\\s;]))([\\w.-]+)\\s*=\\s*"));
    // (\x27: the apostrophe.)
    static const QRegularExpression value(QStringLiteral("\\x27(?:[^\\x27\\\\]|\\\\.)*(?:\\x27|$)|\\S+"));
    static const QRegularExpression tailWords(QStringLiteral("(?:\\s+(?![\\w.-]+\\s*=)\\S+)+"));
    QList<Span> spans;
    const QString& text = reading.text;
    for (auto m = key.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch found = m.next();
        if (!NamesASecret(found.captured(1)))
            continue;
        const QRegularExpressionMatch v = value.match(text, found.capturedEnd(0), QRegularExpression::NormalMatch,
                                                     QRegularExpression::AnchorAtOffsetMatchOption);
        if (!v.hasMatch() || v.capturedLength(0) == 0)
            continue;
        qsizetype to = v.capturedEnd(0);
        if (!v.captured(0).startsWith(u'\'')) {
            const QRegularExpressionMatch tail = tailWords.match(text, to, QRegularExpression::NormalMatch,
                                                                 QRegularExpression::AnchorAtOffsetMatchOption);
            if (tail.hasMatch())
                to = tail.capturedEnd(0);
        }
        spans.append(reading.span(v.capturedStart(0), to));
    }
    return spans;
}

bool overlaps(const Span& a, const QList<Span>& spans)
{
    return std::any_of(spans.begin(), spans.end(), [&a](const Span& b) { return a.from < b.to && b.from < a.to; });
}

// The words libpq may name of an option list as it reads it, that hold some of a
// secret: a key it cannot read (its words quote it: missing "=" after "cd", invalid
// connection option "cd") and a value of an option other than a password (invalid
// sslmode value: "x"), as it quotes them (a value's backslashes taken away). libpq reads
// a key up to a blank (of the C locale's) or "=", then "=", then a value in apostrophes
// or up to a blank, a backslash keeping the character after it in either.
void addNamedWords(const Reading& reading, const QList<Span>& secrets, QStringList& quoted)
{
    const QString& text = reading.text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    while (true) {
        skipBlanks();
        if (i >= n)
            break;
        const qsizetype keyFrom = i;
        while (i < n && !isBlank(text.at(i)) && text.at(i) != u'=')
            ++i;
        const QString key = text.mid(keyFrom, i - keyFrom);
        if (i > keyFrom && overlaps(reading.span(keyFrom, i), secrets) && !quoted.contains(key))
            quoted.append(key);
        skipBlanks();
        // libpq stops at a key without "=": the later words are read as keys here too,
        // which names no word libpq could not.
        if (i >= n || text.at(i) != u'=')
            continue;
        ++i;
        skipBlanks();
        const qsizetype valueFrom = i;
        QString value;
        const bool apostrophes = i < n && text.at(i) == u'\'';
        if (apostrophes)
            ++i;
        while (i < n) {
            const QChar c = text.at(i);
            if (apostrophes ? c == u'\'' : isBlank(c)) {
                if (apostrophes)
                    ++i;
                break;
            }
            if (c == u'\\' && i + 1 < n)
                ++i;
            value += text.at(i++);
        }
        if (!value.isEmpty() && !NamesASecret(key) && overlaps(reading.span(valueFrom, i), secrets) &&
            !quoted.contains(value))
            quoted.append(value);
    }
}

// Spans that overlap made one: the driver manager's words show one secret once.
QList<Span> merged(QList<Span> spans)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    QList<Span> one;
    for (const Span& span : spans) {
        if (!one.isEmpty() && span.from < one.last().to)
            one.last().to = qMax(one.last().to, span.to);
        else
            one.append(span);
    }
    return one;
}

// The pairs as their writer meant them (see ConnectString.h), where the values that are
// secrets lie in the string, and the words of a client library's options that hold one.
// A value that is no secret and names no driver may be a client library's options
// (PostgreSQL's "pqopt", braced or not, its brace closed or not): every reading of it is
// searched for passwords, as its writer meant them, and read as libpq reads it.
Secrets findSecrets(const QString& s)
{
    Secrets secrets;
    QList<Reading> optionReadings;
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
            }
        } else {
            const qsizetype semicolon = s.indexOf(u';', valueFrom);
            end = semicolon < 0 ? n : semicolon;
        }
        if (secret && end > valueFrom)
            secrets.spans.append({valueFrom, end});
        else if (!secret && !name)
            for (const Reading& reading : valueReadings(s, valueFrom, end)) {
                const QList<Span> found = secretOptions(reading);
                if (found.isEmpty())
                    continue;
                secrets.spans.append(found);
                optionReadings.append(reading);
            }
        i = end + 1;
    }
    secrets.spans = merged(secrets.spans);
    for (const Reading& reading : optionReadings)
        addNamedWords(reading, secrets.spans, secrets.quoted);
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
        pair.keyFrom = keyFrom;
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
    const Secrets found = findSecrets(connectString);
    const QList<Span>& secrets = found.spans;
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
    // The client library's words about the words of a password it read as keys, or as
    // another option's value.
    return withoutQuotedWords(hidden, found.quoted);
}

ClientLibraryEnvironment ClientLibraryEnvironment::workstation()
{
    return {qEnvironmentVariableIsSet("PGSERVICE"), qEnvironmentVariableIsSet("PGCONNECT_TIMEOUT")};
}

QString WithNetworkTimeouts(const QString& connectString, const ClientLibraryEnvironment& environment)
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
    if (IsMisreadConnectString(connectString) || environment.namesService)
        return connectString;
    const QList<ManagerPair> pairs = ManagerPairs(connectString);
    bool dataSource = false;
    ManagerDriverPair(pairs, &dataSource);
    if (dataSource)
        return connectString;
    const ManagerPair* own = nullptr;
    bool ownKeepalive = false;
    for (const ManagerPair& pair : pairs) {
        // The driver takes a key as written: with a blank before or after it, it is no
        // key of the driver's, and the driver passes its value over.
        const bool blankBefore = pair.keyFrom > 0 && isBlank(connectString.at(pair.keyFrom - 1));
        if (blankBefore || pair.key != pair.key.trimmed())
            continue;
        if (isKey(pair.key, QLatin1String("pqopt")))
            own = &pair;
        else if (isKey(pair.key, QLatin1String("KeepaliveTime")) || isKey(pair.key, QLatin1String("KeepaliveInterval")))
            ownKeepalive = true;
    }
    QStringList set;
    if (own)
        for (auto m = clientOption().globalMatch(own->value); m.hasNext();)
            set.append(m.next().captured(1));
    // A service's file is the administrator's: the string's values would override it.
    if (set.contains(QLatin1String("service"), Qt::CaseInsensitive))
        return connectString;
    // The client library reads the environment's login time-out only where the string
    // sets none.
    if (environment.setsConnectTimeout)
        set.append(QStringLiteral("connect_timeout"));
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
