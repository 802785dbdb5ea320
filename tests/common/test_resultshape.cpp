// Every engine check hands its refusal back in one shape: a Notice (message, icon and
// the box that takes the focus), or an Outcome<T> holding the checked value beside it.
// A refusal returned as a bare text, an optional text, a flag whose message lives
// elsewhere or a text written into a caller's parameter makes each screen guess the
// icon and the focus; a nested name `Outcome` hides the template where it is
// declared. The scan keeps the engine headers so.
#include "tests/support/SourceCode.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// What one header declares against the shape, one line per finding.
QStringList ResultShapeFindings(const QString& path, const QString& source)
{
    static const QRegularExpression comment(QStringLiteral("//[^\\n]*"));
    static const QRegularExpression checkReturningText(QStringLiteral(
        "\\b(QString|std::optional<\\s*QString\\s*>|bool)\\s+((Check|Compare|Validate|Verify)\\w*|\\w*Refusal)\\s*\\("));
    // A write that hands back its refusal as a text (statement builders return theirs).
    static const QRegularExpression writeReturningText(
        QStringLiteral("\\bQString\\s+(Save|Delete|Write|Apply)\\w*(?<!Sql|Literal|Text|Statement)\\s*\\("));
    // A flag and a text side by side, whatever the routine is called: the text is a
    // refusal the screen must dress itself.
    static const QRegularExpression flagAndText(
        QStringLiteral("\\b(std::pair|QPair|std::tuple)\\s*<\\s*bool\\s*,\\s*QString\\s*>\\s*[\\w:]+\\s*\\("));
    static const QRegularExpression refusalMember(QStringLiteral("\\bQString\\s+refusal\\s*[;={]"));
    static const QRegularExpression nestedOutcome(QStringLiteral("\\benum\\s+(class\\s+)?Outcome\\b"));
    // A parameter the routine writes its reason into: a pointer to a text (a pointer to
    // a constant text is an argument, and a member ends in ";"), or a reference to a
    // text named as a reason.
    static const QRegularExpression textOutParameter(QStringLiteral(
        "(?<!const )\\bQString\\s*(\\*\\s*\\w+|&\\s*(error|why|reason|refusal|message)\\w*)\\s*(=\\s*\\w+\\s*)?[,)]"));
    QString text = source;
    text.replace(comment, QString());
    QStringList found;
    const std::pair<const QRegularExpression*, const char*> rules[] = {
        {&checkReturningText, "a check returning its refusal as a text or a flag"},
        {&writeReturningText, "a write returning its refusal as a text"},
        {&flagAndText, "a flag returned beside its refusal's text"},
        {&refusalMember, "a refusal kept as a text member"},
        {&nestedOutcome, "a name Outcome hiding the template"},
        {&textOutParameter, "a reason written into a text parameter"},
    };
    for (const auto& [rule, what] : rules) {
        auto it = rule->globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const int line = int(text.left(m.capturedStart()).count(u'\n')) + 1;
            found << path + u':' + QString::number(line) + QStringLiteral(": ") + QString::fromUtf8(what) +
                         QStringLiteral(": ") + m.captured(0);
        }
    }
    return found;
}

}  // namespace

TEST(ResultShape, NoEngineHeaderHandsARefusalBackOutsideNoticeOrOutcome)
{
    QStringList findings;
    // Screens show what they get and answer with a flag; only the engines' shape counts.
    const int headers = ScanProgramSources(
        [](const QString& path) { return path.endsWith(u".h") && !path.contains(QStringLiteral("/ui/")); },
        [&](const QString& path, const QString& text) { findings << ResultShapeFindings(path, text); });
    EXPECT_GT(headers, 100);  // the tree was found
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(ResultShape, ScanTellsTheOneShapeFromTheOthers)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {"QString CheckCopyRange(CopyRange& range);", true},
        {"std::optional<QString> CheckLineValue(const QString& typed);", true},
        {"std::optional< QString > CheckValue(const QString& typed);", true},
        {"bool CheckQuantity (const QString& typed);", true},
        {"QString NeedDateRefusal(const QString& typed);", true},
        {"QString CompareRangeDates(const QDate& initial, const QDate& final, const QDate& today);", true},
        {"static QString ValidateRange(const CopyRange& range);", true},
        {"std::pair<bool, QString> CheckQuantity(const QString& typed);", true},
        {"std::pair<bool,QString> ReadAndJudge(DbConnection& db);", true},
        {"QPair<bool, QString> SaveChange(DbConnection& db, const Change& change);", true},
        {"static std::pair<bool, QString> Parse(const QByteArray& bytes);", true},
        {"QString SaveInstalmentChange(DbConnection& db, const QString& separator, const InstalmentChange& c);", true},
        {"QString DeleteExpenseType(DbConnection& db, const QString& code);", true},
        {"struct MonthCheck {\n    QString month;\n    QString refusal;\n};", true},
        {"struct R {\n    enum Outcome { Done, Stopped };\n};", true},
        {"enum class Outcome { Done };", true},
        {"bool WriteConnectionFile(const QString& path, QString* error = nullptr);", true},
        {"static std::optional<CteFileContent> fromBytes(QByteArray bytes, QString* error);", true},
        {"bool Parse(const QByteArray& bytes, QString *why, int* line);", true},
        {"bool Load(const QString& path, QString& error);", true},
        {"bool Load(const QString& path, QString &reason = scratch);", true},
        {"Notice WriteConnectionFile(const QString& path, const QString& routines);", false},
        {"static Outcome<std::optional<CteFileContent>> fromBytes(QByteArray bytes);", false},
        {"struct Row {\n    const QString* detailKey = nullptr;\n    QString* scratch;\n};", false},
        {"void Pick(const QString* choices, int count);", false},
        {"void AssignDate(QString& target, QStringView typed);", false},
        {"int MapDriverError(const QString& sqlState, const QString& message);", false},
        {"Notice CheckCopyRange(CopyRange& range);", false},
        {"Outcome<QString> CheckLineValue(const QString& typed);", false},
        {"Notice CompareRangeDates(const QDate& initial, const QDate& final, const QDate& today);", false},
        {"std::pair<QString, QString> SplitKey(const QString& key);", false},
        {"std::pair<bool, int> Parsed(const QString& text);", false},
        {"QString CompanyKey(const QString& typed);", false},
        {"Notice SaveInstalmentChange(DbConnection& db, const QString& separator, const InstalmentChange& c);", false},
        {"QString DeleteExpenseTypeSql(const QString& code);", false},
        {"QString SaveDateLiteral(DbConnection& db, const QString& dialect);", false},
        {"QString StoredMailText(MailField field, const QString& text, const QString& dialect);", false},
        {"Notice NeedDateRefusal(const QString& typed);", false},
        {"QString CarrierCheckSql(const QString& carrier);", false},
        {"bool IsOpenDatabaseFile(const QString& path);", false},
        {"// QString CheckOld(const QString& typed) was the old shape", false},
        {"struct LoginResult {\n    LoginRefusal refusal;\n    Notice notice;\n};", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!ResultShapeFindings(QStringLiteral("case.h"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}
