/*
 * Turns the four database settings into a scrambled text file and back. Writing checks that each
 * value can be stored, scrambles it, builds the bytes and replaces the file in one step. Reading
 * decodes the bytes, splits them into lines and unscrambles what follows the first "=", and
 * loading copies the values found into the session values. Both directions go through one
 * substitution routine, so a file reads back correctly only with the alphabets it was written
 * with.
 */
#include "app/ConnectionFile.h"

#include "common/Cp1252.h"
#include "common/SessionValues.h"
#include "platform/Settings.h"

#include <QFile>
#include <QSaveFile>

// These texts are written as keys and compared exactly on reading, accents and case included, so
// changing one makes existing files lose that value.
const QString kKeyDialect = QStringLiteral("Servidor de Dados SQL");
const QString kKeyConnectString = QStringLiteral("String de Conexão");
const QString kKeyDecimal = QStringLiteral("Separador Decimal");
const QString kKeyRoutines = QStringLiteral("Rotinas Específicas");
const QString kInvalidConnectionFile = QStringLiteral("Arquivo inválido");

namespace {
QString baseAlphabet()
{
    // Codes 32 to 126 in order, so a character's position is its code minus 32: the blank is 0 and
    // "A" is 33.
    QString s;
    for (int c = 32; c <= 126; ++c)
        s.append(QChar(c));
    return s;
}

// An arrangement of the 95 printable characters with the blank first: position i of
// the other 94 takes the character (i * step + shift) mod 94 of the base order.
QString arrangement(int step, int shift)
{
    // The step must share no factor with 94 (2 x 47), or some characters would repeat and others
    // be missing; 7 and 13 both qualify. With step 7 and shift 11, i = 0 gives code 33 + 11 = 44,
    // a comma.
    QString s(1, u' ');
    for (int i = 0; i < 94; ++i)
        s.append(QChar(33 + (i * step + shift) % 94));
    return s;
}

// With equal lengths, finding each base character exactly once leaves no room for a foreign one,
// so the substitution can be undone. The blank must stay first because ScrambleConfigValue drops
// trailing blanks and pads with new ones: a blank has to stand for itself in both directions.
bool isArrangement(const QString& s, const QString& base)
{
    if (s.size() != base.size() || s.at(0) != u' ')
        return false;
    for (QChar c : base)
        if (s.count(c) != 1)
            return false;
    return true;
}

QString substitution(const QString& key, const QString& fallback, const QString& base)
{
    // A configured alphabet that fails the test is passed over without a message, and the built-in
    // one is used.
    const QString v = Settings::value(key, fallback);
    return isArrangement(v, base) ? v : fallback;
}
}  // namespace

// Both modes count p, the position in the base order, so unscrambling changes alphabet at the same
// characters as scrambling did. With the built-in alphabets "AAA" becomes "PPN": position 33 gives
// P twice, its second use changes the alphabet, and the third A gives N.
QString ScrambleConfigValue(const QString& text, int length, int mode)
{
    const QString base = baseAlphabet();
    const QString alphabets[2] = {
        substitution(QStringLiteral("Security/ConfigAlphabet1"), arrangement(7, 11), base),
        substitution(QStringLiteral("Security/ConfigAlphabet2"), arrangement(13, 5), base)};
    int counters[95] = {0};
    int current = 0;
    int last = int(text.size()) - 1;
    while (last >= 0 && text.at(last) == u' ')
        --last;
    QString out;
    for (int i = 0; i <= last; ++i) {
        const QChar c = text.at(i);
        int p;
        if (mode == 1) {
            p = int(base.indexOf(c));
            // A character outside the 95, such as an accented letter, is copied and not counted,
            // in the other mode too, which keeps the two in step.
            if (p < 0) {
                out.append(c);
                continue;
            }
            out.append(alphabets[current].at(p));
        } else {
            p = int(alphabets[current].indexOf(c));
            if (p < 0) {
                out.append(c);
                continue;
            }
            out.append(base.at(p));
        }
        // Each position has its own counter, which survives a change of alphabet: in "ABAB" the
        // second A switches to the second alphabet and the second B switches back.
        if (++counters[p] == 2) {
            counters[p] = 0;
            current = 1 - current;
        }
    }
    if (out.size() > length)
        out.truncate(length);
    return out.leftJustified(length, u' ');
}

Outcome<ConnectionValues> ReadConnectionValues(const QString& path)
{
    const Outcome<ConnectionValues> invalid{ConnectionValues(),
                                            Notice{{BoxMessage{kInvalidConnectionFile, Mb::OkOnly}}}};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return invalid;
    const QByteArray bytes = f.readAll();
    f.close();
    if (bytes.isEmpty())
        return invalid;
    ConnectionValues values;
    // Lines end in CR LF; a lone LF or CR ends one too, and neither is part of a value.
    const QString text = Cp1252::decode(bytes);
    QString line;
    auto take = [&values](const QString& l) {
        // Only the first "=" separates, since a scrambled value can contain more of them. A line
        // without one and an unknown key are ignored; of a repeated key the last line wins.
        const qsizetype eq = l.indexOf(u'=');
        if (eq < 0)
            return;
        const QString key = l.left(eq);
        const QString stored = l.mid(eq + 1);
        const QString plain = ScrambleConfigValue(stored, int(stored.size()), 2);
        if (key == kKeyDialect) {
            values.dialect = plain;
            values.hasDialect = true;
        } else if (key == kKeyConnectString) {
            values.connectString = plain;
            values.hasConnectString = true;
        } else if (key == kKeyDecimal) {
            values.decimalSeparator = plain;
            values.hasDecimal = true;
        } else if (key == kKeyRoutines) {
            values.routines = plain;
            values.hasRoutines = true;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            take(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    // The last line counts even without a line end.
    if (!line.isEmpty())
        take(line);
    // A file that has content but none of the four keys is no failure: the flags are all false and
    // the notice is empty.
    return {values};
}

QByteArray ConnectionFileBytes(const QString& dialect, const QString& connectString, const QString& decimal,
                               const QString& routines)
{
    QString text;
    const std::pair<const QString*, const QString*> lines[] = {
        {&kKeyDialect, &dialect}, {&kKeyConnectString, &connectString}, {&kKeyDecimal, &decimal}, {&kKeyRoutines, &routines}};
    for (const auto& [key, value] : lines)
        text += *key + u'=' + ScrambleConfigValue(*value, int(value->size()), 1) + QStringLiteral("\r\n");
    return Cp1252::encode(text);
}

Outcome<bool> LoadConnectionFile(const QString& path)
{
    const Outcome<ConnectionValues> read = ReadConnectionValues(path);
    if (!read.notice.isEmpty())
        return {false, read.notice};
    const ConnectionValues& v = read.value;
    // A key absent from the file leaves its session value as it was; the flag tells that case from
    // a key stored with an empty value.
    if (v.hasDialect)
        DbDialect = v.dialect;
    if (v.hasConnectString)
        ConnectString = v.connectString;
    if (v.hasDecimal)
        DbDecimalSeparator = v.decimalSeparator;
    if (v.hasRoutines)
        SpecificRoutines = v.routines;
    return {true};
}

Notice ConnectionValueRefusal(const QString& key, const QString& value)
{
    // Testing the plain value is enough: the 95 characters scramble into one another, and any
    // other is stored unchanged.
    const QString character = Cp1252::firstMissingCharacter(value);
    if (character.isEmpty())
        return {};
    return Refusal(QStringLiteral("O caractere \"") + character + QStringLiteral("\" de ") + key +
                       QStringLiteral(" não pode ser gravado no arquivo de configurações, verifique e corrija."),
                   Mb::OkOnly);
}

Notice WriteConnectionFile(const QString& path, const QString& dialect, const QString& connectString,
                           const QString& decimal, const QString& routines)
{
    const auto fail = [](const QString& why) { return Refusal(why, Mb::OkOnly); };
    const std::pair<const QString*, const QString*> values[] = {
        {&kKeyDialect, &dialect}, {&kKeyConnectString, &connectString}, {&kKeyDecimal, &decimal}, {&kKeyRoutines, &routines}};
    // All four values are checked before the file is opened, and the first refusal is the one
    // returned.
    for (const auto& [key, value] : values)
        if (Notice why = ConnectionValueRefusal(*key, *value); !why.isEmpty())
            return why;
    const QByteArray bytes = ConnectionFileBytes(dialect, connectString, decimal, routines);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // The temporary file takes the old file's mode, or the umask's for a new one; it is
    // narrowed before a byte is written, and the rename keeps it.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return fail(file.errorString());
    }
    // A short write skips commit(), and a QSaveFile destroyed without a commit discards its
    // temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(file.errorString());
    return {};
}
