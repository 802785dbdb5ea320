// Validation mode "V" is entered only through Screen::replay, which gives back the mode
// that was in force. A screen that sets "V" by hand and resets it to empty afterwards
// drops the mode of a replay it runs inside: the outer replay's later checks then move
// the focus and run queries halfway through it. The scan keeps the screens to replay.
#include "tests/support/SourceCode.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Each call of setValidationMode whose argument holds the text "V": "path:line" each.
QStringList ValidationModeSetByHand(const QString& path, const QString& text)
{
    static const QRegularExpression call(QStringLiteral(R"(\bsetValidationMode\s*\()"));
    const QString code = CodeOnly(text);  // the same positions, comments and texts blanked
    QStringList found;
    auto it = call.globalMatch(code);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The argument as written, up to the parenthesis that closes the call.
        int depth = 1;
        qsizetype end = m.capturedEnd();
        for (; end < code.size() && depth > 0; ++end) {
            if (code[end] == u'(')
                ++depth;
            else if (code[end] == u')')
                --depth;
        }
        if (QStringView(text).sliced(m.capturedEnd(), end - m.capturedEnd()).contains(QStringLiteral("\"V\"")))
            found << path + u':' + QString::number(LineAt(code, m.capturedStart()));
    }
    return found;
}

TEST(ValidationMode, NoScreenSourceSetsItByHand)
{
    QStringList findings;
    const int files = ScanProgramSources(
        [](const QString& path) { return path.contains(QStringLiteral("/ui/")) && path != u"common/ui/Screen.h"; },
        [&](const QString& path, const QString& text) { findings << ValidationModeSetByHand(path, text); });
    EXPECT_GT(files, 100);  // the screens were found
    EXPECT_TRUE(findings.isEmpty()) << "validation mode set by hand (use Screen::replay):\n"
                                    << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(ValidationMode, ScanTellsTheModeSetByHandFromReplaysAndResets)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {"setValidationMode(QStringLiteral(\"V\"));\ncheckCode();\nsetValidationMode(QString());", true},
        {"screen_->setValidationMode(QStringLiteral(\"V\"));", true},
        {"screen->setValidationMode( u\"V\"_s );", true},
        {"setValidationMode(QString::fromLatin1(\"V\"));", true},
        {"replay([this] { return checkCode(); });", false},
        {"const QString mode = validationMode();\nsetValidationMode(QString());\ncheckOrder();\nsetValidationMode(mode);",
         false},
        {"// setValidationMode(QStringLiteral(\"V\")) was the old way", false},
        {"MsgBox(QStringLiteral(\"setValidationMode(\\\"V\\\")\"));", false},
        {"if (validationMode() == u\"V\")\n    return;", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!ValidationModeSetByHand(QStringLiteral("case.cpp"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}

}  // namespace
