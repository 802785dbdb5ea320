// The screens show rows and run nothing: a scan of every screen source (the ui/ folders)
// for a statement run, a reader walked or a transaction opened. The engines do those;
// a screen passes the connection on and shows what comes back.
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Whether the apostrophe at `i` separates digits (1'000) rather than opening a character
// literal (which a prefix u, U, L or u8 may stand before).
bool DigitSeparator(const QString& code, qsizetype i)
{
    qsizetype b = i;
    while (b > 0 && (code[b - 1].isLetterOrNumber() || code[b - 1] == u'_'))
        --b;
    const QStringView word = QStringView(code).sliced(b, i - b);
    return !word.isEmpty() && word != u"u" && word != u"U" && word != u"L" && word != u"u8";
}

// The source as the compiler sees its code: comments and the insides of string and
// character literals blanked (line breaks kept, so line numbers stay).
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

// What a screen source must not do, each with what it is. A call marked `oneArgument`
// counts only with exactly one argument: a result's cell is read by its column alone
// (`textView(3)`, `isNull(at[1])`), where a grid's cell takes a row and a column and a
// box's text none.
struct Forbidden {
    QRegularExpression pattern;
    const char* what;
    bool oneArgument = false;
};
const std::vector<Forbidden>& ForbiddenInScreens()
{
    static const std::vector<Forbidden> list = {
        {QRegularExpression(QStringLiteral(R"((\.|->)\s*(read|execute)\s*\()")), "runs a statement"},
        {QRegularExpression(QStringLiteral(R"(\b(RunWrite|WalkRows|ReadFirstRow)\s*[<(])")), "runs a statement"},
        {QRegularExpression(QStringLiteral(R"(\bDbReader\b|\bmoveNext\s*\()")), "walks a reader"},
        {QRegularExpression(QStringLiteral(R"(\bDbTransaction\b|\b(beginTrans|commitTrans|rollback)\s*\()")),
         "opens a transaction"},
        {QRegularExpression(
             QStringLiteral(R"((\.|->)\s*(text|textView|number|isNull|dateTime|wallClock|col|fieldIndex|fieldName)\s*\()")),
         "reads a result's cells", true},
        {QRegularExpression(QStringLiteral(R"(\bDecimalAt\s*\()")), "reads a result's cells"},
    };
    return list;
}

// The number of arguments of the call whose opening parenthesis ends at `open`: the
// commas outside any inner bracket, plus one when anything stands inside.
int ArgumentCount(const QString& code, qsizetype open)
{
    int depth = 0;
    int commas = 0;
    bool any = false;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth == 0)
                break;
        } else if (depth == 1 && c == u',') {
            ++commas;
        }
        if (depth >= 1 && i > open && !c.isSpace())
            any = true;
    }
    return any ? commas + 1 : 0;
}

QStringList ScreenLayerFindings(const QString& path, const QString& text)
{
    QStringList found;
    const QString code = CodeOnly(text);
    for (const Forbidden& f : ForbiddenInScreens()) {
        auto it = f.pattern.globalMatch(code);
        while (it.hasNext()) {
            const auto m = it.next();
            if (f.oneArgument && ArgumentCount(code, m.capturedEnd() - 1) != 1)
                continue;
            const int line = int(QStringView(code).first(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1:%2: %3 (%4)").arg(path).arg(line).arg(QString::fromUtf8(f.what), m.captured());
        }
    }
    return found;
}
}  // namespace

TEST(ScreenLayer, NoScreenSourceRunsStatementsWalksReadersOrOpensTransactions)
{
    const QDir root(TestPaths::sourceDir());
    QStringList findings;
    int files = 0;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        const QString top = path.section(u'/', 0, 0);
        if (top == u"tests" || top == u"bench" || top.startsWith(u'.') || top.startsWith(QStringLiteral("build")) ||
            !path.contains(QStringLiteral("/ui/")))
            continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        findings << ScreenLayerFindings(path, QString::fromUtf8(file.readAll()));
        ++files;
    }
    EXPECT_GT(files, 100);  // the screens were found
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " found:\n" << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(ScreenLayer, ScanTellsStatementsRunFromTheirNamesInTexts)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {"DbReader r = SessionDatabase().read(ExpenseTypeSql(code));", true},
        {"auto rows = own->read(sql);", true},
        {"SessionDatabase().execute(DeleteSql(code));", true},
        {"t.execute(statement);", true},
        {"RunWrite(InsertSql(type));", true},
        {"WalkRows<Row>(SessionDatabase(), sql, ReadRow, sink);", true},
        {"for (; !r.eof(); r.moveNext())", true},
        {"class DbReader;", true},
        {"DbTransaction t(SessionDatabase());", true},
        {"db.beginTrans();", true},
        {"SessionDatabase().rollback();", true},
        {R"x(if (c == u'"') own->read(sql);)x", true},
        {"const int n = 1'000; db.execute(sql);", true},
        {"ShowNotice(DeleteExpenseType(SessionDatabase(), code));", false},
        {"ReadLateInstalments(*own, filters, [&](const LateInstalmentRow& row) { show(row); });", false},
        {"// the reader's rows: r.moveNext() until eof", false},
        {"/* DbTransaction t(db); */", false},
        {R"x(MsgBox(QStringLiteral("Não foi possível read(x) nem execute(y)"));)x", false},
        {R"x(const char* s = R"(db.read(sql))";)x", false},
        {"const std::optional<ExpenseType> type = ReadExpenseType(SessionDatabase(), code);", false},
        // A result's cells, by position or by name, are the engine's to read.
        {"const QString cgc = record.text(9);", true},
        {"grid->setTextMatrix(row, c, record.textView(c));", true},
        {"const QStringView code = r->textView(at[size_t(c)]);", true},
        {"const bool noName = record.isNull(nameColumn_);", true},
        {"codeColumn_ = record.col(u\"Codigo\");", true},
        {"const Decimal q = DecimalAt(r, 12);", true},
        {"const QString typed = txtCodigo->text();", false},
        {"const QStringView order = grid.text(row, 0);", false},
        {"if (data.text(row, Col::Forecast).trimmed().isEmpty())", false},
        {"grid->setCol(col); const int at = grid->col();", false},
        {"const QString code = grdconsulta->textMatrix(grdconsulta->row(), 0);", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!ScreenLayerFindings(QStringLiteral("case"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}
