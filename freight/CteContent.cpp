/*
 * Turns the raw bytes of a file into checked text and offers the helpers that read values out of
 * it. The encoding is settled first, the whole file is decoded with it, and the text is then run
 * through an XML reader whose tokens are discarded: only its verdict counts. A text the reader
 * refuses gets a second test as several documents joined together. Block search and value decoding
 * come afterwards, working on the accepted text with its markup intact.
 */
#include "freight/CteContent.h"

#include "common/Cp1252.h"

#include <QRegularExpression>
#include <algorithm>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {
// The encoding a byte-order mark or the XML declaration names; UTF-8 when neither does.
QString DeclaredEncoding(const QByteArray& bytes)
{
    // The marks are tested before the declaration, so a mark wins over whatever encoding the
    // declaration names.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16BE");
    if (!bytes.startsWith("<?xml"))
        return QStringLiteral("UTF-8");
    const qsizetype end = bytes.indexOf("?>");
    // Latin-1 maps each byte to one character, so this step cannot fail before the encoding is
    // known. When the declaration is never closed, only the first 200 bytes are searched.
    const QString declaration = QString::fromLatin1(bytes.left(end < 0 ? 200 : end));
    static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
    const QRegularExpressionMatch m = encoding.match(declaration);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("UTF-8");
}

// Gives nothing both for an encoding name Qt does not know and for bytes invalid in it, so the
// caller reports the two cases alike.
std::optional<QString> Decode(const QByteArray& bytes, const QString& encoding)
{
    const QString name = encoding.toLower();
    if (name == u"windows-1252" || name == u"cp1252")
        return Cp1252::decode(bytes);
    QStringDecoder decoder(encoding.toLatin1().constData());
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
}  // namespace

namespace {
// The reader counts lines from 1 but columns from 0.
QString XmlError(const QXmlStreamReader& xml)
{
    return QStringLiteral("XML inválido na linha %1, coluna %2: %3")
        .arg(xml.lineNumber())
        .arg(xml.columnNumber())
        .arg(xml.errorString());
}

// A file of several CT-e documents written one after the other: each must be
// well-formed on its own, with nothing but blanks, comments and processing
// instructions between them, and any declaration of a later one must name the same
// encoding. Checked as the elements of one enclosing element, the declarations blanked.
bool IsDocumentSequence(const QString& text, const QString& encoding)
{
    static const QRegularExpression declaration(QStringLiteral("<\\?xml(\\s[^?]*)?\\?>"));
    static const QRegularExpression encodingName(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    QString check;
    check.reserve(text.size() + 16);
    check += QLatin1String("<qx-documents>");
    qsizetype copied = 0;
    for (auto m = declaration.globalMatch(text); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        const QRegularExpressionMatch named = encodingName.match(d.captured(1));
        if (named.hasMatch() && named.captured(1).compare(encoding, Qt::CaseInsensitive) != 0)
            return false;
        check += QStringView(text).mid(copied, d.capturedStart() - copied);
        // Blanks of equal length replace the declaration, since XML allows one only at the very
        // start and the enclosing element now stands there.
        check += QString(d.capturedLength(), u' ');
        copied = d.capturedEnd();
    }
    check += QStringView(text).mid(copied);
    check += QLatin1String("</qx-documents>");

    QXmlStreamReader xml(check);
    int depth = 0;
    int documents = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Depth 1 is the enclosing element, so each element reaching depth 2 is the root of
            // one document: for roots a and c, with b inside a, the depths go 2, 3, 2 and the
            // count is 2.
            if (++depth == 2)
                ++documents;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Characters:
            if (depth == 1 && !xml.isWhitespace())
                return false;
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::DTD: return false;
        default: break;
        }
    }
    // A lone document that the first check refused stays refused, even if wrapping hid its error,
    // as with blanks before its declaration.
    return !xml.hasError() && documents > 1;
}
}  // namespace

Outcome<std::optional<CteFileContent>> CteFileContent::fromBytes(QByteArray bytes)
{
    const auto fail = [](const QString& reason) -> Outcome<std::optional<CteFileContent>> {
        Notice why;
        why << BoxMessage{reason};
        return {std::nullopt, why};
    };
    const QString encoding = DeclaredEncoding(bytes);
    std::optional<QString> text = Decode(bytes, encoding);
    bytes = QByteArray();
    if (!text)
        return fail(QStringLiteral("Arquivo não está na codificação declarada: ") + encoding);

    // The reader is fed the text a slice at a time, so that it never holds a copy of
    // the whole file beside it.
    constexpr qsizetype kSlice = 64 * 1024;
    QXmlStreamReader xml;
    qsizetype fed = 0;
    const auto feed = [&] {
        // A text of 100000 units goes in as 65536 and then 34464; if the first slice would end on
        // a high surrogate, as 65535 and then 34465.
        qsizetype size = std::min(kSlice, text->size() - fed);
        if (fed + size < text->size() && QChar::isHighSurrogate(text->at(fed + size - 1).unicode()))
            --size;  // a character is never cut in two
        xml.addData(QStringView(*text).mid(fed, size).toString());
        fed += size;
    };
    feed();
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD)
            return fail(QStringLiteral("XML com declaração de tipo de documento (DTD) não é aceito"));
        // Running out of input is the one error the reader recovers from once more data is added.
        // This must come before the atEnd test, which is also true in that state; with everything
        // fed, the error stands.
        if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && fed < text->size()) {
            feed();
            continue;
        }
        if (xml.atEnd())
            break;
    }
    // The costlier second test runs only after a failure, and if it fails too, the message gives
    // the first reader's error and position.
    if (xml.hasError() && !IsDocumentSequence(*text, encoding))
        return fail(XmlError(xml));
    return {CteFileContent(std::move(*text))};
}

CteBlock FindCteBlock(const CteFileContent& content, qsizetype from)
{
    CteBlock block;
    const QString& text = content.text();
    // The tag is sought without its closing bracket because attributes may follow the name.
    block.start = text.indexOf(QLatin1String("<infCte"), from);
    if (block.start < 0)
        return block;
    block.end = text.indexOf(QLatin1String("</infCte>"), block.start);
    return block;
}

std::optional<QString> DecodeXmlText(QStringView raw)
{
    // Text without these characters would come out of the parser unchanged, so it skips the
    // parser. The carriage return is included because parsing turns it into a line feed.
    if (!raw.contains(u'&') && !raw.contains(u'<') && !raw.contains(u'\r'))
        return raw.toString();
    QString wrapped;
    wrapped.reserve(raw.size() + 7);
    wrapped += QLatin1String("<v>");
    wrapped += raw;
    wrapped += QLatin1String("</v>");
    QXmlStreamReader xml(wrapped);
    QString value;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters: value += xml.text(); break;
        case QXmlStreamReader::EntityReference:
        // Predefined entities and character references arrive as Characters; an entity reported
        // here has no known value, so the whole text is refused.
        case QXmlStreamReader::DTD: return std::nullopt;
        default: break;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return value;
}
