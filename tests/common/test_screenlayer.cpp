// The screens show rows and run nothing: a scan of every screen source (the ui/ folders)
// for a statement run, a reader walked or a transaction opened. The engines do those;
// a screen passes the connection on and shows what comes back.
#include "tests/support/SourceCode.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {
// What a screen source must not do, each with what it is.
struct Forbidden {
    QRegularExpression pattern;
    const char* what;
};
const std::vector<Forbidden>& ForbiddenInScreens()
{
    static const std::vector<Forbidden> list = {
        {QRegularExpression(QStringLiteral(R"((\.|->)\s*(read|execute)\s*\()")), "runs a statement"},
        {QRegularExpression(QStringLiteral(R"(\b(RunWrite|WalkRows|ReadFirstRow)\s*[<(])")), "runs a statement"},
        {QRegularExpression(QStringLiteral(R"(\bDbReader\b|\bmoveNext\s*\()")), "walks a reader"},
        {QRegularExpression(QStringLiteral(R"(\bDbTransaction\b|\b(beginTrans|commitTrans|rollback)\s*\()")),
         "opens a transaction"},
    };
    return list;
}

QStringList ScreenLayerFindings(const QString& path, const QString& text)
{
    QStringList found;
    const QString code = CodeOnly(text);
    for (const Forbidden& f : ForbiddenInScreens()) {
        auto it = f.pattern.globalMatch(code);
        while (it.hasNext()) {
            const auto m = it.next();
            const int line = int(QStringView(code).first(m.capturedStart()).count(u'\n')) + 1;
            found << QStringLiteral("%1:%2: %3 (%4)").arg(path).arg(line).arg(QString::fromUtf8(f.what), m.captured());
        }
    }
    return found;
}

// The screens whose reads and writes have not moved into their engines yet. A listed
// source that the scan passes must leave the list.
const QSet<QString>& NotYetMoved()
{
    static const QSet<QString> list = {
        QStringLiteral("common/ui/GridRoutines.cpp"),
        QStringLiteral("common/ui/GridRoutines.h"),
        QStringLiteral("dialogs/ui/ListDialog.cpp"),
        QStringLiteral("dialogs/ui/ListDialog.h"),
        QStringLiteral("dialogs/ui/LookupDialog.cpp"),
        QStringLiteral("dialogs/ui/LookupDialog.h"),
        QStringLiteral("dialogs/ui/frmBuscaCFT.cpp"),
        QStringLiteral("dialogs/ui/frmBuscaCFT.h"),
        QStringLiteral("dialogs/ui/frmBuscaItem.cpp"),
        QStringLiteral("dialogs/ui/frmBuscaItem.h"),
        QStringLiteral("dialogs/ui/frmConsMovLocal.cpp"),
        QStringLiteral("dialogs/ui/frmConsMovLocal.h"),
        QStringLiteral("dialogs/ui/frmConsTextoVar.cpp"),
        QStringLiteral("dialogs/ui/frmGridAll.cpp"),
        QStringLiteral("dialogs/ui/frmGridAll.h"),
        QStringLiteral("dialogs/ui/frmGridAplicacao.cpp"),
        QStringLiteral("dialogs/ui/frmGridAplicacao.h"),
        QStringLiteral("dialogs/ui/frmGridLogItem.cpp"),
        QStringLiteral("dialogs/ui/frmGridLogItem.h"),
    };
    return list;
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
        const QStringList found = ScreenLayerFindings(path, QString::fromUtf8(file.readAll()));
        if (!NotYetMoved().contains(path))
            findings << found;
        else if (found.isEmpty())
            findings << path + QStringLiteral(": passes the scan, leaves the list of screens not yet moved");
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!ScreenLayerFindings(QStringLiteral("case"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}
