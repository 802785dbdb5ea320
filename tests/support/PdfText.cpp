/*
 * Reads the letters of a PDF and their places by searching its bytes, without a PDF library.
 * ReadPdfText cuts the file into numbered objects, takes the page order from the page tree's kids,
 * and for each page gathers the fonts its resources name before a PageReader runs the content
 * stream. That reader turns tokens into operators with their operands, follows the matrices, and
 * notes a glyph for each code shown. Pages then hold loose glyphs; lines() sorts them into lines
 * afresh at each call, and the searches and the paper check work on that result or on the glyphs
 * themselves.
 */
#include "tests/support/PdfText.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTransform>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>

namespace {

// The objects of the file by number: the text between "n 0 obj" and "endobj".
QHash<int, QByteArray> objectsOf(const QByteArray& file)
{
    QHash<int, QByteArray> objects;
    static const QRegularExpression start(QStringLiteral("(\\d+) 0 obj\\b"));
    // Latin-1 makes one QChar of each byte, so an offset matched in the text is also the offset in
    // `file`.
    const QString text = QString::fromLatin1(file);
    auto it = start.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype from = m.capturedEnd();
        const qsizetype to = file.indexOf("endobj", from);
        if (to < 0)
            break;
        // A number met again replaces the earlier object.
        objects.insert(m.captured(1).toInt(), file.mid(from, to - from));
    }
    return objects;
}

// The number of the object a key refers to ("/Contents 8 0 R"), -1 when none.
int referenceOf(const QByteArray& object, const char* key)
{
    // The key must be followed directly by the reference: a value written in place, or an array
    // such as "[8 0 R]", gives -1.
    const QRegularExpression ref(QRegularExpression::escape(QLatin1String(key)) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    const QRegularExpressionMatch m = ref.match(QString::fromLatin1(object));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The object up to its stream, so that a search for keys does not run into compressed bytes; the
// whole object when it has no stream.
QByteArray dictionaryOf(const QByteArray& object)
{
    const qsizetype s = object.indexOf("stream");
    return s < 0 ? object : object.left(s);
}

// The data of a stream object, inflated when it is compressed.
QByteArray streamOf(const QByteArray& object)
{
    qsizetype from = object.indexOf("stream");
    if (from < 0)
        return {};
    // Steps over the six letters of "stream" and the line end after them, which is not part of the
    // data; inflating would fail on a leading line end.
    from += 6;
    if (object.mid(from, 2) == "\r\n")
        from += 2;
    else if (object.at(from) == '\n')
        from += 1;
    // Searched from the end, because compressed bytes could spell the word by chance. Without the
    // word `to` is -1, and the result is empty.
    qsizetype to = object.lastIndexOf("endstream");
    if (to < from)
        return {};
    QByteArray data = object.mid(from, to - from);
    if (!dictionaryOf(object).contains("/FlateDecode"))
        return data;
    // qUncompress wants the size first; it grows its buffer when the guess is short.
    const quint32 guess = quint32(std::min<qsizetype>(data.size() * 8 + 1024, 64 * 1024 * 1024));
    // The size goes in front as four bytes, highest first: 100 bytes of data give a guess of 1824,
    // or 0x0720, written 00 00 07 20.
    QByteArray framed(4, '\0');
    framed[0] = char((guess >> 24) & 0xFF);
    framed[1] = char((guess >> 16) & 0xFF);
    framed[2] = char((guess >> 8) & 0xFF);
    framed[3] = char(guess & 0xFF);
    framed += data;
    return qUncompress(framed);
}

// Glyph number to letter, from a font's ToUnicode map (bfchar and bfrange entries).
QHash<uint, QChar> unicodeMapOf(const QByteArray& cmap)
{
    QHash<uint, QChar> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // Hands `line` each text line between a `begin` and its `end`, for every such block in turn; a
    // block that is never closed ends the search.
    const auto section = [&](const QString& begin, const QString& end, const std::function<void(const QString&)>& line) {
        qsizetype at = 0;
        while ((at = text.indexOf(begin, at)) >= 0) {
            const qsizetype stop = text.indexOf(end, at);
            if (stop < 0)
                return;
            const QString body = text.mid(at + begin.size(), stop - at - begin.size());
            for (const QString& l : body.split(u'\n'))
                line(l);
            at = stop;
        }
    };
    section(QStringLiteral("beginbfchar"), QStringLiteral("endbfchar"), [&](const QString& l) {
        QStringList codes;
        auto it = hex.globalMatch(l);
        while (it.hasNext())
            codes << it.next().captured(1);
        // An entry stands alone on its line: "<0003> <0041>" maps glyph 3 to "A". Four hex digits
        // are one UTF-16 unit, so of a glyph that stands for several letters the first is kept.
        if (codes.size() == 2)
            map.insert(codes[0].toUInt(nullptr, 16), QChar(char16_t(codes[1].left(4).toUInt(nullptr, 16))));
    });
    section(QStringLiteral("beginbfrange"), QStringLiteral("endbfrange"), [&](const QString& l) {
        QStringList codes;
        auto it = hex.globalMatch(l);
        while (it.hasNext())
            codes << it.next().captured(1);
        if (codes.size() < 3)
            return;
        const uint first = codes[0].toUInt(nullptr, 16);
        const uint last = codes[1].toUInt(nullptr, 16);
        // With brackets each glyph has its own target, from codes[2] on: "<0005> <0007> [<0041>
        // <0058> <0043>]" maps 5 to A, 6 to X and 7 to C. The test on the size stops at a list
        // shorter than its range.
        if (l.contains(u'[')) {
            for (uint g = first; g <= last && int(g - first) + 2 < codes.size(); ++g)
                map.insert(g, QChar(char16_t(codes[int(g - first) + 2].left(4).toUInt(nullptr, 16))));
        } else {
            // Without brackets the targets count up with the glyphs: "<0005> <0007> <0041>" maps
            // 5, 6 and 7 to A, B and C.
            const uint to = codes[2].left(4).toUInt(nullptr, 16);
            for (uint g = first; g <= last; ++g)
                map.insert(g, QChar(char16_t(to + (g - first))));
        }
    });
    return map;
}

// A piece of a content stream. `text` leaves out the marks around it: a name has no slash, a
// string no brackets. `number` stays 0 unless the kind is Number.
struct Token {
    enum Kind { Number, Name, Operator, HexString, LiteralString, ArrayStart, ArrayEnd, Other } kind = Other;
    QByteArray text;
    double number = 0;
};

// The tokens of a content stream; dictionaries (marked content) are skipped whole.
QList<Token> tokensOf(const QByteArray& s)
{
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    const auto isDelimiter = [](char c) {
        return std::isspace(uchar(c)) || c == '/' || c == '[' || c == ']' || c == '<' || c == '>' || c == '(' ||
               c == ')' || c == '%';
    };
    while (i < n) {
        const char c = s.at(i);
        if (std::isspace(uchar(c))) {
            ++i;
        } else if (c == '%') {
            while (i < n && s.at(i) != '\n')
                ++i;
        } else if (c == '[') {
            tokens.append({Token::ArrayStart, "[", 0});
            ++i;
        } else if (c == ']') {
            tokens.append({Token::ArrayEnd, "]", 0});
            ++i;
        } else if (c == '<' && i + 1 < n && s.at(i + 1) == '<') {
            // Dictionaries nest, so the skip ends at the ">>" that brings the depth back to 0. "/P
            // << /MCID 0 >> BDC" leaves the name P and the operator BDC.
            int depth = 0;
            while (i < n) {
                if (s.mid(i, 2) == "<<") {
                    ++depth;
                    i += 2;
                } else if (s.mid(i, 2) == ">>") {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else if (c == '<') {
            const qsizetype end = s.indexOf('>', i);
            tokens.append({Token::HexString, s.mid(i + 1, end - i - 1), 0});
            i = end + 1;
        } else if (c == '(') {
            QByteArray text;
            int depth = 1;
            ++i;
            while (i < n && depth > 0) {
                char ch = s.at(i);
                // The byte after a backslash is taken as it stands, so an escaped parenthesis
                // neither opens nor closes a level.
                if (ch == '\\' && i + 1 < n) {
                    text.append(s.at(i + 1));
                    i += 2;
                    continue;
                }
                if (ch == '(')
                    ++depth;
                else if (ch == ')' && --depth == 0) {
                    ++i;
                    break;
                }
                text.append(ch);
                ++i;
            }
            tokens.append({Token::LiteralString, text, 0});
        } else if (c == '/') {
            qsizetype j = i + 1;
            while (j < n && !isDelimiter(s.at(j)))
                ++j;
            tokens.append({Token::Name, s.mid(i + 1, j - i - 1), 0});
            i = j;
        } else {
            qsizetype j = i;
            while (j < n && !isDelimiter(s.at(j)))
                ++j;
            // A delimiter that no branch above takes, such as a stray ")", becomes a token of one
            // byte; without this step `i` would stand still and the loop would not end.
            if (j == i)
                j = i + 1;
            const QByteArray word = s.mid(i, j - i);
            bool isNumber = false;
            const double value = word.toDouble(&isNumber);
            tokens.append({isNumber ? Token::Number : Token::Operator, word, value});
            i = j;
        }
    }
    return tokens;
}

// A font as the page's resources name it: its glyph-to-letter map and whether its
// strings use two bytes a glyph.
struct Font {
    // Empty for a font without a ToUnicode map; its glyphs then read as "?".
    QHash<uint, QChar> letters;
    bool twoBytes = true;
};

// Runs the operators of one page's content. The matrices, the font and the glyphs gathered carry
// over from one operator to the next, so each page needs a reader of its own.
class PageReader {
public:
    PageReader(const QHash<QByteArray, Font>& fonts, double paperHeight) : fonts_(fonts), paperHeight_(paperHeight)
    {
    }

    QList<PdfGlyph> read(const QByteArray& content)
    {
        const QList<Token> tokens = tokensOf(content);
        QList<Token> operands;
        for (const Token& t : tokens) {
            // Operands come before their operator, so they wait here until it arrives.
            if (t.kind != Token::Operator) {
                operands.append(t);
                continue;
            }
            apply(t.text, operands);
            // Cleared after operators that apply() ignores too: TJ shows every string in the list,
            // and one left over would be drawn again.
            operands.clear();
        }
        return glyphs_;
    }

private:
    static QTransform matrixOf(const QList<Token>& o)
    {
        if (o.size() < 6)
            return {};
        // The last six operands, in the order PDF writes them, which is also the order QTransform
        // takes: the two axes, then the shift. With fewer than six the matrix is the identity.
        const qsizetype k = o.size() - 6;
        return QTransform(o[k].number, o[k + 1].number, o[k + 2].number, o[k + 3].number, o[k + 4].number,
                          o[k + 5].number);
    }

    void apply(const QByteArray& op, const QList<Token>& o)
    {
        if (op == "q") {
            stack_.append(ctm_);
        } else if (op == "Q") {
            // A Q without its q leaves the matrix as it is.
            if (!stack_.isEmpty())
                ctm_ = stack_.takeLast();
        } else if (op == "cm") {
            // The new matrix goes on the left, so it acts on a point first. After a scaling by 2,
            // a shift by (10, 5) puts the origin at (20, 10), not at (10, 5).
            ctm_ = matrixOf(o) * ctm_;
        } else if (op == "BT") {
            tm_ = lineMatrix_ = QTransform();
        } else if (op == "Tf" && o.size() >= 2) {
            // The name has lost its slash in tokensOf, as have the keys that fontsOf makes, so the
            // two match.
            font_ = o[o.size() - 2].text;
            fontSize_ = o.last().number;
        } else if (op == "Tm") {
            tm_ = lineMatrix_ = matrixOf(o);
        } else if ((op == "Td" || op == "TD") && o.size() >= 2) {
            // The move counts from the start of the line, not from where the last glyph ended:
            // show() advances tm_ alone and leaves lineMatrix_ for this step.
            lineMatrix_ = QTransform::fromTranslate(o[o.size() - 2].number, o.last().number) * lineMatrix_;
            tm_ = lineMatrix_;
        } else if (op == "Tj" && !o.isEmpty()) {
            show(o.last());
        } else if (op == "TJ") {
            for (const Token& t : o)
                if (t.kind == Token::HexString || t.kind == Token::LiteralString)
                    show(t);
        }
    }

    // The glyphs of a string, each at the text matrix, which then moves by its advance.
    void show(const Token& s)
    {
        // A font name not in the map gives a default Font: two bytes a glyph and no letters.
        const Font font = fonts_.value(font_);
        QList<uint> codes;
        if (s.kind == Token::HexString) {
            const QByteArray hex = s.text.simplified().replace(' ', "");
            // Two hex digits make a byte. Digits left over at the end that do not fill a code are
            // dropped.
            const int digits = font.twoBytes ? 4 : 2;
            for (qsizetype i = 0; i + digits <= hex.size(); i += digits)
                codes << hex.mid(i, digits).toUInt(nullptr, 16);
        } else {
            // One code a byte here, whatever the font says. Without uchar a byte above 0x7F could
            // turn negative and become a huge code.
            for (char c : s.text)
                codes << uint(uchar(c));
        }
        for (uint code : codes) {
            // Text space first, then the page's matrix, taken anew for each glyph because tm_
            // moves below.
            const QTransform m = tm_ * ctm_;
            const QPointF origin = m.map(QPointF(0, 0));
            // The advance comes from the font size, not from the font's own widths: 6 at size 10.
            // It holds for a fixed pitch of six tenths.
            const double advance = 0.6 * fontSize_;
            const QPointF end = m.map(QPointF(advance, 0));
            // The length of the vertical unit after the matrices, so a rotation does not change
            // it: size 10 under a scaling by 0.5 gives 5.
            const double size = std::hypot(m.m21(), m.m22()) * fontSize_;
            QChar letter = font.letters.value(code, QChar(u'?'));
            if (letter == u'\t' || letter.unicode() == 0)
                letter = u' ';
            // PDF counts heights up from the bottom of the paper, PdfGlyph down from the top: on
            // paper 842 high, 800 becomes 42.
            glyphs_.append({letter, origin.x(), end.x(), paperHeight_ - origin.y(), size});
            // Moves in text space, so the matrices scale the advance as they scale the glyph.
            tm_ = QTransform::fromTranslate(advance, 0) * tm_;
        }
    }

    // A reference: the caller's map must outlive the reader.
    const QHash<QByteArray, Font>& fonts_;
    double paperHeight_;
    QTransform ctm_;
    QList<QTransform> stack_;
    QTransform tm_, lineMatrix_;
    QByteArray font_;
    double fontSize_ = 0;
    QList<PdfGlyph> glyphs_;
};

// The fonts of a resources dictionary: "/Font << /F7 7 0 R ... >>".
QHash<QByteArray, Font> fontsOf(const QHash<int, QByteArray>& objects, const QByteArray& resources)
{
    QHash<QByteArray, Font> fonts;
    const qsizetype at = resources.indexOf("/Font");
    if (at < 0)
        return fonts;
    const qsizetype open = resources.indexOf("<<", at);
    // The first ">>" ends the font list, which therefore has to hold references and no nested
    // dictionary.
    const qsizetype close = resources.indexOf(">>", open);
    if (open < 0 || close < 0)
        return fonts;
    static const QRegularExpression entry(QStringLiteral("/(\\S+)\\s+(\\d+)\\s+0\\s+R"));
    auto it = entry.globalMatch(QString::fromLatin1(resources.mid(open + 2, close - open - 2)));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray object = objects.value(m.captured(2).toInt());
        Font font;
        // A Type0 font is a composite one, whose codes here are two bytes long; the others take
        // one.
        font.twoBytes = object.contains("/Type0");
        const int map = referenceOf(object, "/ToUnicode");
        if (map >= 0)
            font.letters = unicodeMapOf(streamOf(objects.value(map)));
        fonts.insert(m.captured(1).toLatin1(), font);
    }
    return fonts;
}

// The paper's size, moved to start at (0, 0), from the page's own entry; a null rectangle when it
// has none.
QRectF mediaBoxOf(const QByteArray& page)
{
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s*\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(page));
    if (!m.hasMatch())
        return {};
    return QRectF(0, 0, m.captured(3).toDouble() - m.captured(1).toDouble(),
                  m.captured(4).toDouble() - m.captured(2).toDouble());
}

}  // namespace

QList<PdfLine> PdfPage::lines() const
{
    QList<PdfGlyph> sorted = glyphs;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfGlyph& a, const PdfGlyph& b) {
        // Baselines within half a point count as one line, so rounding does not split it; within a
        // line the left edge decides.
        if (std::abs(a.baseline - b.baseline) > 0.5)
            return a.baseline < b.baseline;
        return a.left < b.left;
    });
    QList<PdfLine> out;
    for (const PdfGlyph& g : sorted) {
        if (out.isEmpty() || std::abs(out.last().baseline - g.baseline) > 0.5) {
            PdfLine line;
            line.baseline = g.baseline;
            line.left = g.left;
            out.append(line);
        }
        PdfLine& line = out.last();
        // Each letter at the column its position gives, counted in the pitch of the
        // line's first letter; blanks where nothing was drawn.
        const PdfGlyph& first = line.glyphs.isEmpty() ? g : line.glyphs.first();
        const double pitch = first.right - first.left;
        if (pitch > 0) {
            // With the line's left at 72 and a pitch of 6, a glyph at 90 belongs to column 3;
            // after a single letter two blanks go in first. A glyph whose column is already filled
            // is just appended.
            const qsizetype column = std::lround((g.left - line.left) / pitch);
            if (column > line.text.size())
                line.text += QString(column - line.text.size(), u' ');
        }
        line.text += g.letter;
        // Blanks put into `text` have no glyph, so an index into `text` is not an index into
        // `glyphs`.
        line.glyphs.append(g);
        line.right = std::max(line.right, g.right);
        line.size = std::max(line.size, g.size);
    }
    return out;
}

// Compares with the glyphs, not with the line's `text`: a gap where nothing was drawn does not
// match a space, though lineWith finds it.
double PdfLine::leftOf(const QString& text) const
{
    for (qsizetype i = 0; i + text.size() <= glyphs.size(); ++i) {
        bool same = true;
        for (qsizetype k = 0; k < text.size() && same; ++k)
            same = glyphs[i + k].letter == text.at(k);
        if (same)
            return glyphs[i].left;
    }
    return -1;
}

// Searches the text with its blanks filled in, so words set apart by position can be found as they
// look on paper.
PdfLine PdfPage::lineWith(const QString& text) const
{
    for (const PdfLine& line : lines())
        if (line.text.contains(text))
            return line;
    return {};
}

QList<PdfPage> ReadPdfText(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QHash<int, QByteArray> objects = objectsOf(f.readAll());
    // The pages in the order of the page tree's kids.
    QList<int> order;
    // The hash has no order of its own; the order of the pages comes from the /Kids array.
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        if (!it.value().contains("/Type /Pages"))
            continue;
        static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
        const QByteArray d = dictionaryOf(it.value());
        const qsizetype kids = d.indexOf("/Kids");
        if (kids < 0)
            continue;
        // Stops at the closing bracket, so that references after it, such as /Parent, are not
        // taken for pages.
        const qsizetype close = d.indexOf(']', kids);
        auto k = kid.globalMatch(QString::fromLatin1(d.mid(kids, close - kids)));
        while (k.hasNext())
            order << k.next().captured(1).toInt();
    }
    QList<PdfPage> pages;
    for (int number : order) {
        const QByteArray page = objects.value(number);
        PdfPage p;
        p.paper = mediaBoxOf(page);
        // Without a reference the number is -1, which no object has; the resources are then looked
        // for in the page object itself.
        QByteArray resources = objects.value(referenceOf(page, "/Resources"));
        if (resources.isEmpty())
            resources = page;
        const QHash<QByteArray, Font> fonts = fontsOf(objects, resources);
        PageReader reader(fonts, p.paper.height());
        // A page whose /Contents is no single reference gets an empty stream, and so no glyphs,
        // but still counts as a page.
        p.glyphs = reader.read(streamOf(objects.value(referenceOf(page, "/Contents"))));
        pages.append(p);
    }
    return pages;
}

QStringList LettersOffPaper(const QList<PdfPage>& pages)
{
    QStringList off;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PdfPage& page = pages[i];
        for (const PdfGlyph& g : page.glyphs) {
            // The font size stands for the letter's height: at size 12 a baseline of 10 puts the
            // top at -2, off the paper. Drawn blanks are checked like letters.
            const double top = g.baseline - g.size;
            if (g.left >= 0 && g.right <= page.paper.width() && top >= 0 && g.baseline <= page.paper.height())
                continue;
            off << QStringLiteral("page %1: \"%2\" from %3 to %4 at %5 on paper %6 x %7")
                       .arg(i + 1)
                       .arg(g.letter)
                       .arg(g.left, 0, 'f', 1)
                       .arg(g.right, 0, 'f', 1)
                       .arg(g.baseline, 0, 'f', 1)
                       .arg(page.paper.width())
                       .arg(page.paper.height());
        }
    }
    return off;
}
