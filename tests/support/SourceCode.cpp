/*
 * Blanks the parts of C++ text that are not code, and walks the source tree handing file texts to
 * a callback. Blanking overwrites characters and never removes any, so an offset found in the
 * blanked text is the same place in the original and LineAt gives the same line for both.
 * ScanProgramSources hands over the text as read: a callback that wants only code calls CodeOnly
 * itself.
 */
#include "tests/support/SourceCode.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Whether the apostrophe at `i` separates digits (1'000) rather than opening a character
// literal (which a prefix u, U, L or u8 may stand before).
bool DigitSeparator(const QString& code, qsizetype i)
{
    qsizetype b = i;
    while (b > 0 && (code[b - 1].isLetterOrNumber() || code[b - 1] == u'_'))
        --b;
    // In 0xFF'FF the word before the apostrophe is 0xFF, so it separates digits; in u8'a' it is
    // the prefix u8, and in ('a') it is empty, so a literal opens.
    const QStringView word = QStringView(code).sliced(b, i - b);
    return !word.isEmpty() && word != u"u" && word != u"U" && word != u"L" && word != u"u8";
}
}  // namespace

QString CodeOnly(const QString& text)
{
    QString code = text;
    for (qsizetype i = 0; i < code.size();) {
        const QChar c = code[i];
        if (c == u'/' && i + 1 < code.size() && (code[i + 1] == u'/' || code[i + 1] == u'*')) {
            const bool line = code[i + 1] == u'/';
            const qsizetype end = line ? code.indexOf(u'\n', i) : code.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? code.size() : line ? end : end + 2;
            for (qsizetype k = i; k < stop; ++k)
                if (code[k] != u'\n')
                    code[k] = u' ';
            i = stop;
        } else if (c == u'"' || (c == u'\'' && !DigitSeparator(code, i))) {
            if (c == u'"' && i > 0 && code[i - 1] == u'R') {  // a raw string: R"delim( ... )delim"
                const qsizetype open = code.indexOf(u'(', i);
                // For R"x(a)x" this is )x", so a quote or a parenthesis inside the text does not
                // end it.
                const QString close = u')' + code.mid(i + 1, open - i - 1) + u'"';
                const qsizetype end = code.indexOf(close, open);
                const qsizetype stop = end < 0 ? code.size() : end + close.size();
                for (qsizetype k = i + 1; k < stop - 1; ++k)
                    if (code[k] != u'\n')
                        code[k] = u' ';
                i = stop;
                continue;
            }
            qsizetype k = i + 1;
            for (; k < code.size() && code[k] != c; ++k) {
                // An escape is blanked as a pair, so the quote in \" does not close the literal.
                if (code[k] == u'\\' && k + 1 < code.size())
                    code[k++] = u' ';
                code[k] = u' ';
            }
            i = k + 1;
        } else {
            ++i;
        }
    }
    return code;
}

int LineAt(const QString& text, qsizetype at) { return int(QStringView(text).first(at).count(u'\n')) + 1; }

int ScanProgramSources(const std::function<bool(const QString& path)>& wanted,
                       const std::function<void(const QString& path, const QString& text)>& scan)
{
    const QDir root(TestPaths::sourceDir());
    int files = 0;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        const QString top = path.section(u'/', 0, 0);
        if (top == u"tests" || top == u"bench" || top.startsWith(u'.') || top.startsWith(QStringLiteral("build")) ||
            !wanted(path))
            continue;
        QFile file(it.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        scan(path, QString::fromUtf8(file.readAll()));
        ++files;
    }
    return files;
}
