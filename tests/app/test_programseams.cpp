// Nothing outside the program changes what a user's run of it does: its sources read no
// environment variable but the workstation's own time zone and its settings of the server's client
// library, and the program users run
// carries no way for a test to answer its boxes (the tests start a build of their own
// for that, tests/program/main.cpp).
#include "tests/program/ProgramBoxes.h"
#include "tests/support/SourceCode.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The environment variables the program reads, each with why a user's run may depend on it.
const QStringList& AllowedVariables()
{
    // TZ: the workstation's own time zone, set to the system's where it is missing.
    // PGSERVICE, PGCONNECT_TIMEOUT: the workstation's settings of the server's client
    // library, which the library reads itself; the program only leaves them the say.
    static const QStringList allowed{QStringLiteral("TZ"), QStringLiteral("PGSERVICE"),
                                     QStringLiteral("PGCONNECT_TIMEOUT")};
    return allowed;
}

// Each read of the environment in a source: "path:line: what", for a read of a variable
// not allowed or of one named by no literal.
QStringList EnvironmentReads(const QString& path, const QString& text)
{
    static const QRegularExpression call(QStringLiteral(
        R"(\b(getenv|secure_getenv|qgetenv|qEnvironmentVariable|qEnvironmentVariableIsSet|qEnvironmentVariableIsEmpty|qEnvironmentVariableIntValue)\s*\()"));
    static const QRegularExpression whole(QStringLiteral(R"(\b(QProcessEnvironment|environ|QCommandLineParser)\b)"));
    static const QRegularExpression literal(QStringLiteral(R"(^\s*"([^"]*)\"\s*[,)])"));
    QStringList found;
    const QString code = CodeOnly(text);
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // The literal is blanked in the code; the text holds it at the same place.
        const auto name = literal.match(text.mid(m.capturedEnd(), 200));
        if (!name.hasMatch() || !AllowedVariables().contains(name.captured(1)))
            found << QStringLiteral("%1:%2: %3 %4")
                         .arg(path)
                         .arg(LineAt(code, m.capturedStart()))
                         .arg(m.captured(1), name.hasMatch() ? name.captured(1) : QStringLiteral("(no literal)"));
    }
    for (auto it = whole.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        found << QStringLiteral("%1:%2: %3").arg(path).arg(LineAt(code, m.capturedStart())).arg(m.captured(1));
    }
    return found;
}

TEST(ProgramSeams, TheProgramReadsNoEnvironmentVariableButTheWorkstationsOwn)
{
    QStringList found;
    // (The demo maker, schema/demo, is a program of its own, with its options.)
    const int files = ScanProgramSources([](const QString& path) { return !path.startsWith(QLatin1String("schema/demo/")); },
                                         [&](const QString& path, const QString& text) {
                                             found << EnvironmentReads(path, text);
                                         });
    EXPECT_GT(files, 300);  // the sources were found
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(ProgramSeams, TheScanTellsAReadByTheVariablesName)
{
    const struct {
        const char* source;
        int found;
    } cases[] = {
        {R"(if (qgetenv("TZ").isEmpty()) qputenv("TZ", ":/etc/localtime");)", 0},
        {R"(return qEnvironmentVariable("QX_BOX_LOG");)", 1},
        {R"(const char* v = getenv( "HOME" );)", 1},
        {R"(if (qEnvironmentVariableIsSet("QX_SEAM")) {})", 1},
        {R"(const QByteArray v = qgetenv(name);)", 1},
        {R"(const auto e = QProcessEnvironment::systemEnvironment();)", 1},
        {R"(// qgetenv("QX_BOX_LOG") in a comment)", 0},
        {R"x(const QString t = QStringLiteral("qgetenv(\"X\")");)x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(EnvironmentReads(QStringLiteral("x.cpp"), QString::fromUtf8(c.source)).size(), c.found);
    }
}

// Whether the file holds the text as the compiler stores it: its bytes, or in UTF-16 as a
// QStringLiteral keeps it.
bool Holds(const QByteArray& file, const QString& text)
{
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return file.contains(text.toUtf8()) || file.contains(utf16);
}

TEST(ProgramSeams, TheProgramUsersRunCarriesNoWayToAnswerItsBoxes)
{
    QFile program(TestPaths::programPath());
    ASSERT_TRUE(program.open(QIODevice::ReadOnly)) << TestPaths::programPath().toStdString();
    const QByteArray shipped = program.readAll();
    QFile tests(TestPaths::testProgramPath());
    ASSERT_TRUE(tests.open(QIODevice::ReadOnly)) << TestPaths::testProgramPath().toStdString();
    const QByteArray testBuild = tests.readAll();
    for (const QString& word : {ProgramBoxes::kLogOption, ProgramBoxes::kAnswerOption, QStringLiteral("QX_BOX_LOG")}) {
        SCOPED_TRACE(word.toStdString());
        EXPECT_FALSE(Holds(shipped, word));
    }
    // (The tests' build does: the search finds what is there.)
    EXPECT_TRUE(Holds(testBuild, ProgramBoxes::kLogOption));
    EXPECT_TRUE(Holds(testBuild, ProgramBoxes::kAnswerOption));
}

}  // namespace
