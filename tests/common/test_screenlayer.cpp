// The screens show rows and run nothing: a scan of every screen source (the ui/ folders)
// for a statement run, a reader walked or a transaction opened. The engines do those;
// a screen passes the connection on and shows what comes back.
#include "tests/support/SourceCode.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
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
        {QRegularExpression(QStringLiteral(R"((\.|->)\s*(read|readLong|readPresent|execute)\s*\()")), "runs a statement"},
        {QRegularExpression(QStringLiteral(R"(\b(RunWrite|WalkRows|WalkShortRows|WalkListRows|ReadFirstRow)\s*[<(])")),
         "runs a statement"},
        {QRegularExpression(QStringLiteral(R"(\bWalkReader\s*[<(])")), "walks a reader"},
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
    QStringList findings;
    const int files = ScanProgramSources([](const QString& path) { return path.contains(QStringLiteral("/ui/")); },
                                         [&](const QString& path, const QString& text) {
                                             findings << ScreenLayerFindings(path, text);
                                         });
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
        {"DbReader r = SessionDatabase().readLong(sql);", true},
        {"auto rows = own->readLong (ListSql(filters));", true},
        {"DbReader now = SessionDatabase().readPresent(ClockSql());", true},
        {"WalkShortRows<Row>(SessionDatabase(), sql, ReadRow, sink);", true},
        {"WalkListRows(*own, sql, CellsOf, sink);", true},
        {"WalkReader<Row>(db.read(sql), ReadRow, sink, [] {});", true},
        {"if (!WalkReader<Row>(std::move(reader), ReadRow, sink, opened))", true},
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
