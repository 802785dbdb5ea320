// A message several screens show is written once, in the engine they all use, and the
// screens name it: a copy typed again drifts (a comma for a full stop, a capital lost)
// and the screens no longer say the same thing. The scan finds each such text written
// as a literal anywhere else among the program's sources.
#include "tests/support/SourceCode.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct SharedText {
    const char* text;
    const char* source;  // where it is defined
};

const SharedText kSharedTexts[] = {
    // The item screens' refusal of a blank item, from the analyses and the screens they open.
    {"Código de Item inválido. Não pode estar em branco", "virtualstock/ItemDetails.cpp"},
};

// Where `text` stands as a string literal in `source`, outside comments: "path:line" each.
QStringList LiteralsOf(const QString& path, const QString& source, const QString& text)
{
    QStringList found;
    const QString literal = u'"' + text + u'"';
    for (qsizetype at = source.indexOf(literal); at >= 0; at = source.indexOf(literal, at + 1)) {
        const qsizetype lineStart = source.lastIndexOf(u'\n', at) + 1;
        if (QStringView(source).sliced(lineStart, at - lineStart).contains(QStringLiteral("//")))
            continue;
        found << path + u':' + QString::number(LineAt(source, at));
    }
    return found;
}

TEST(SharedTexts, EachIsWrittenOnlyWhereItIsDefined)
{
    for (const SharedText& shared : kSharedTexts) {
        const QString text = QString::fromUtf8(shared.text);
        SCOPED_TRACE(shared.text);
        QStringList found;
        ScanProgramSources([](const QString&) { return true; },
                           [&](const QString& path, const QString& source) { found << LiteralsOf(path, source, text); });
        ASSERT_EQ(found.size(), 1) << found.join(u'\n').toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(shared.source) + u':')) << found.first().toStdString();
    }
}

// The scan itself: a literal counts wherever it stands in code, a comment's mention never.
TEST(SharedTexts, ScanFindsTheLiteralsAndLeavesTheComments)
{
    const QString text = QStringLiteral("Código de Item inválido. Não pode estar em branco");
    const struct {
        const char* source;
        int found;
    } cases[] = {
        {"MsgBox(QStringLiteral(\"Código de Item inválido. Não pode estar em branco\"), Mb::Exclamation);", 1},
        {"const QString kBlank = QStringLiteral(\"Código de Item inválido. Não pode estar em branco\");\n"
         "const QString kAgain = \"Código de Item inválido. Não pode estar em branco\";",
         2},
        {"extern const QString kBlankItemMessage;  // \"Código de Item inválido. Não pode estar em branco\"", 0},
        {"MsgBox(QStringLiteral(\"Código de Item inválido, não pode estar em branco\"), Mb::Exclamation);", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(LiteralsOf(QStringLiteral("case.cpp"), QString::fromUtf8(c.source), text).size(), c.found);
    }
}

}  // namespace
