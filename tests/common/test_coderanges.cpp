// The code-range check every query screen makes before it reads: the first pair whose
// first code sorts above its last is refused with its own words; and the screen side,
// which shows the refusal and moves the focus as each screen always has.
#include "common/CodeRanges.h"
#include "common/ui/RangeBoxes.h"
#include "tests/support/Boxes.h"
#include "tests/support/SourceCode.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A pair of codes compared by hand: two boxes' texts, two fields named for the two
// ends of a range (`userFrom > userTo`, `txtFamiliaFinal < txtFamiliaInicial`), the two
// ends of a range held apart (`range.first > range.last`), or two texts ordered by a
// comparison's sign (`QString::compare(a, b) > 0`). Dates compared after their reading
// are their screens' own (a date box, its own words), and are not texts nor named so.
QStringList HandWrittenRangeFindings(const QString& path, const QString& text)
{
    static const QRegularExpression rules[] = {
        QRegularExpression(QStringLiteral(R"((\.|->)\s*text\s*\(\s*\)\s*(<=?|>=?)\s*[\w.>-]*(\.|->)\s*text\s*\()")),
        QRegularExpression(QStringLiteral(R"(\b\w*(From|Inicial)\b(\s*(\.|->)\s*text\s*\(\s*\))?\s*(>|<=)\s*)"
                                          R"((\w+(\.|->))*\w*(To|Final)\b)")),
        QRegularExpression(QStringLiteral(R"(\b\w*(To|Final)\b(\s*(\.|->)\s*text\s*\(\s*\))?\s*(<|>=)\s*)"
                                          R"((\w+(\.|->))*\w*(From|Inicial)\b)")),
        QRegularExpression(QStringLiteral(R"((\w+(\.|->))+first\s*(>|<=)\s*(\w+(\.|->))+last\b)")),
        QRegularExpression(QStringLiteral(R"((\w+(\.|->))+last\s*(<|>=)\s*(\w+(\.|->))+first\b)")),
        // The arguments of one call, brackets inside them two deep.
        QRegularExpression(QStringLiteral(R"((\bQ\w*::|(\.|->)\s*)compare\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\))"
                                          R"(\s*(<|>)=?\s*0\b)")),
    };
    QStringList found;
    const QString code = CodeOnly(text);
    for (const QRegularExpression& rule : rules) {
        auto it = rule.globalMatch(code);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            found << QStringLiteral("%1:%2: %3").arg(path).arg(LineAt(code, m.capturedStart())).arg(m.captured());
        }
    }
    return found;
}

// Every range of codes, in a screen or an engine, goes through the one check, so a
// screen's words and its focus are all it gives.
TEST(CodeRangeCheck, NoSourceComparesARangeOfCodesByHand)
{
    QStringList findings;
    const int files = ScanProgramSources([](const QString& path) { return path != u"common/CodeRanges.cpp"; },
                                         [&](const QString& path, const QString& text) {
                                             findings << HandWrittenRangeFindings(path, text);
                                         });
    EXPECT_GT(files, 200);  // the tree was found
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(CodeRangeCheck, ScanTellsARangeComparedByHandFromOtherComparisons)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {"if (txtFamiliaInicial->text() > txtFamiliaFinal->text()) {", true},
        {"if (from->text() <= to->text())", true},
        {"if (r.companyFrom > r.companyTo)", true},
        {"if (range.userFrom<=range.userTo)", true},
        {"if (f.departmentTo < f.departmentFrom)", true},
        {"while (txtProdutoFinal->text() >= txtProdutoInicial->text())", true},
        {"if (range.first > range.last)", true},
        {"if (r->first<=r->last)", true},
        {"if (filters.items.last < filters.items.first)", true},
        {"if (QString::compare(txtInicial->text(), txtFinal->text()) > 0)", true},
        {"if (QString::compare(WithoutTrailingBlanks(a), b, Qt::CaseSensitive) >= 0)", true},
        {"return QStringView::compare(last, first) < 0;", true},
        {"if (from.compare(to) > 0) {", true},
        {"if (pair.first > pair.second)", false},
        {"if (QString::compare(a, b, Qt::CaseInsensitive) == 0)", false},
        {"if (target.suffix().compare(u\"desktop\", Qt::CaseInsensitive) != 0)", false},
        {"const int c = a.compare(b);", false},
        {"if (last < first)", false},
        {"if (!check.value.isEmpty() && to < from) {", false},
        {"if (MonthOf(txtEntregaFinal->clipText()) <= MonthOf(txtEntregaInicial->clipText())) {", false},
        {"if (grid->rows() > titleRows_)", false},
        {"if (txtMensagem->text().size() < txtMensagem->limit())", false},
        {"// if (userFrom > userTo) was the old way", false},
        {R"x(MsgBox(QStringLiteral("a.text() > b.text()"));)x", false},
        {"return CheckCodeRanges({{r.userFrom, r.userTo, kUserRangeRefused, QStringLiteral(\"txtMatriculaFinal\")}});",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!HandWrittenRangeFindings(QStringLiteral("case"), QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}

TEST(CodeRangeCheck, TheFirstPairOutOfOrderGivesItsMessageAndItsBox)
{
    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), blank = QStringLiteral("  ");
    const QString first = QStringLiteral("primeiro"), second = QStringLiteral("segundo");
    enum class Ends { OneTo, TwoFrom };
    const NoticeField box1 = Ends::OneTo, box2 = Ends::TwoFrom;
    struct Case {
        const char* name;
        QList<RangePair> pairs;
        QString message;
        NoticeField field;
    };
    const Case cases[] = {
        {"no pair", {}, QString(), {}},
        {"all hold", {{a, b, first, box1}, {blank, b, second, box2}}, QString(), {}},
        {"equal codes hold", {{a, a, first, box1}, {b, b, second, box2}}, QString(), {}},
        {"trailing blanks count", {{QStringLiteral("A "), a, first, box1}}, first, box1},
        {"the first reversed", {{b, a, first, box1}, {a, b, second, box2}}, first, box1},
        {"the second reversed", {{a, b, first, box1}, {b, a, second, box2}}, second, box2},
        {"both reversed: the first", {{b, a, first, box1}, {b, a, second, box2}}, first, box1},
        {"a pair naming no box", {{b, a, first, {}}}, first, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Notice n;
        switch (c.pairs.size()) {
        case 0: n = CheckCodeRanges({}); break;
        case 1: n = CheckCodeRanges({c.pairs[0]}); break;
        default: n = CheckCodeRanges({c.pairs[0], c.pairs[1]}); break;
        }
        EXPECT_EQ(n.message(), c.message);
        EXPECT_EQ(n.field, c.field);
        EXPECT_FALSE(n.closeMainWindow);
        if (!c.message.isEmpty()) {
            ASSERT_EQ(n.boxes.size(), 1);
            EXPECT_EQ(n.boxes.first().style, Mb::Exclamation);
        }
    }
}

// A screen with two range boxes and the box that has the focus when the check runs; with
// the final box disabled, the screens that focus themselves first are told from those
// that focus the box alone.
TEST(CodeRangeCheck, TheScreenShowsTheRefusalAndMovesTheFocusAsItAlwaysHas)
{
    struct Case {
        const char* name;
        bool reversed;
        bool withFocus;
        RangeFocus how;
        bool finalEnabled;
        const char* focused;  // the object name that has the focus after the check
    };
    const Case cases[] = {
        {"the pair holds", false, true, RangeFocus::ScreenThenBox, true, "cmdConsultar"},
        {"screen then box", true, true, RangeFocus::ScreenThenBox, true, "txtFinal"},
        {"box alone", true, true, RangeFocus::BoxOnly, true, "txtFinal"},
        {"no box named", true, false, RangeFocus::ScreenThenBox, true, "cmdConsultar"},
        {"screen then a disabled box", true, true, RangeFocus::ScreenThenBox, false, "tela"},
        {"a disabled box alone", true, true, RangeFocus::BoxOnly, false, "cmdConsultar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedBoxes boxes;
        QWidget screen;
        screen.setObjectName(QStringLiteral("tela"));
        screen.setFocusPolicy(Qt::StrongFocus);
        auto* from = new QLineEdit(c.reversed ? QStringLiteral("C") : QStringLiteral("A"), &screen);
        auto* to = new QLineEdit(QStringLiteral("B"), &screen);
        to->setObjectName(QStringLiteral("txtFinal"));
        to->setEnabled(c.finalEnabled);
        auto* button = new QLineEdit(&screen);
        button->setObjectName(QStringLiteral("cmdConsultar"));
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        button->setFocus();

        const bool held = RangeBoxesInOrder(
            &screen, {{from->text(), to->text(), kFamilyRangeRefused, c.withFocus ? to : nullptr}}, c.how);
        EXPECT_EQ(held, !c.reversed);
        EXPECT_EQ(boxes.texts(), c.reversed ? QStringList{kFamilyRangeRefused} : QStringList());
        if (c.reversed) {
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        }
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(c.focused));
    }
}

TEST(CodeRangeCheck, TheSharedWordsAreTheScreensOwn)
{
    EXPECT_EQ(kFamilyRangeRefused,
              QStringLiteral("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"));
    EXPECT_EQ(kItemRangeRefusedShort,
              QStringLiteral("Código do Item inicial deverá ser menor que o final. Verifique e corrija"));
    EXPECT_EQ(kOriginRangeRefused,
              QStringLiteral("O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija"));
    EXPECT_EQ(kPurchaseOrderRangeRefused, QStringLiteral("OC inicial deve ser menor ou igual a final. Verifique e corrija"));
    EXPECT_EQ(kExpenseTypeRangeRefused, QStringLiteral("Tipo de Despesa inicial deve ser menor ou igual a final."));
}

}  // namespace
