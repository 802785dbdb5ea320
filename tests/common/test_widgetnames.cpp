// The engines name no widget: a check says which of its own inputs it refuses in its
// own terms (platform/Notice.h), and the screen maps that to its box, so a renamed box
// is a compile error rather than a focus silently lost. A scan of every engine source
// (each folder's own files, not its ui/ folder) for a string literal that is a widget's
// object name keeps it so, beside the build's guard against screen headers in engines.
#include "tests/support/SourceCode.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// A widget's object name, and nothing but the name: a control prefix, then a capital or
// a digit ("txtNome", "lblCódigo"); a grid or a button may go on in lower case
// ("grdconsulta", "cmdok"). The menu items' names (mnu...) are the keys of the menu
// tree, which is data the main window builds its menus from, and are not searched for.
const QRegularExpression& WidgetObjectName()
{
    static const QRegularExpression name(
        QStringLiteral(R"(^((txt|cbo|chk|opt|msk|lst|lbl|fra|pic|img|dtp|spn|frm)[\p{Lu}0-9_]|(grd|cmd)\w)\w*$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    return name;
}

// The string literals of `text` that are widget names, each with its line. Comments
// are left out; a literal is read between the quotes CodeOnly keeps.
QStringList WidgetNameFindings(const QString& path, const QString& text)
{
    QStringList found;
    const QString code = CodeOnly(text);
    for (qsizetype open = code.indexOf(u'"'); open >= 0;) {
        const qsizetype close = code.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        const QString literal = text.mid(open + 1, close - open - 1);
        if (WidgetObjectName().match(literal).hasMatch())
            found << QStringLiteral("%1:%2: \"%3\"").arg(path).arg(LineAt(code, open)).arg(literal);
        open = code.indexOf(u'"', close + 1);
    }
    return found;
}

bool IsEngineSource(const QString& path) { return !path.split(u'/').contains(QStringLiteral("ui")); }

TEST(WidgetGuard, NoEngineSourceNamesAWidget)
{
    QStringList findings;
    const int files = ScanProgramSources(IsEngineSource, [&](const QString& path, const QString& text) {
        findings << WidgetNameFindings(path, text);
    });
    EXPECT_GT(files, 100);  // the tree was found
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(WidgetGuard, TheScanTellsAWidgetNameFromOtherTexts)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {R"(return RefusalAt(message, QStringLiteral("txtNome"));)", true},
        {R"(n.focus = QStringLiteral("txtCódigoEmpresaFinal");)", true},
        {R"(return {u"cboEmpresa", 2};)", true},
        {R"(const char* box = "cmdConsultar";)", true},
        {R"(if (name == "grdconsulta"))", true},
        {R"(QStringLiteral("cmdok"))", true},
        {R"(QStringLiteral("options") + QStringLiteral("textos"))", false},
        {R"(QStringLiteral("Resumo") + QStringLiteral("lblTitulo"))", true},
        {R"(return RefusalAt(kTypeNameInUse, ExpenseTypeField::Name);)", false},
        {R"(QStringLiteral("txt"))", false},
        {R"(QStringLiteral("Texto do txtNome"))", false},
        {R"(QStringLiteral("SELECT TXTNOME FROM T"))", false},
        {"// the focus goes to \"txtNome\"", false},
        {"/* \"txtNome\" */ int a = 0;", false},
        {R"(FindMenuEntry(QStringLiteral("mnuGemQXPrc"));)", false},
        {R"(QStringLiteral("FRMGEMQX"))", false},
        {R"(QChar c = '"'; QString s = QStringLiteral("chkRC");)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!WidgetNameFindings(QStringLiteral("case"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}

}  // namespace
