/*
 * Converts text to and from single-byte Windows-1252 through one table for 0x80 to 0x9F; the other
 * bytes equal their Unicode values. Encoding and the search for missing characters share byteOf,
 * so the search finds just what encode would replace.
 */
#include "common/Cp1252.h"

namespace {
// 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QString Cp1252::decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        // Where char is signed, 0xE9 would be negative without this cast and widen to U+FFE9
        // instead of U+00E9.
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
            out.append(QChar(kHigh[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

namespace {
// The byte of a character, 0 when the code page lacks it (NUL itself is never written).
char byteOf(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    // The table's zeros cannot match, since 0 has already returned above. U+2019 stands at index
    // 18 and gives 0x92.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    return 0;
}
}  // namespace

QByteArray Cp1252::encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char b = byteOf(c.unicode());
        // byteOf also gives 0 for NUL itself, so the character is checked before "?" is written.
        out.append(b != 0 || c.unicode() == 0 ? b : '?');
    }
    return out;
}

qsizetype Cp1252::firstMissing(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).unicode() != 0 && byteOf(text.at(i).unicode()) == 0)
            return i;
    return -1;
}

QString Cp1252::firstMissingCharacter(const QString& text)
{
    const qsizetype at = firstMissing(text);
    if (at < 0)
        return QString();
    const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    return text.mid(at, pair ? 2 : 1);
}
