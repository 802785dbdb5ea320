// The one text-literal builder; the statements of the engines that once quoted text without
// doubling its apostrophes; and a scan of the tree for literals still built by hand.
#include "admin/CompanyAccess.h"
#include "admin/ConnectionQuery.h"
#include "admin/FolderParameters.h"
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "admin/Notifications.h"
#include "app/Credentials.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ApplicationSearch.h"
#include "dialogs/ItemSearch.h"
#include "freight/FreightByCte.h"
#include "mail/SentMailHistory.h"
#include "materialstats/StatsCommon.h"
#include "purchasestats/PurchaseOrderSummary.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockParameters.h"
#include "tests/support/TestPaths.h"
#include "virtualstock/GroupStock.h"
#include "virtualstock/ProjectedStock.h"
#include "virtualstock/SalesFamilyStock.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// True when every literal the statement opens is closed again: the text ends outside
// any string, so the engine reads exactly the statement that was built.
bool LiteralsClosed(const QString& sql) { return sqlite3_complete((sql + u';').toUtf8().constData()) != 0; }

// The session values some statements take; put back when the case ends.
class SessionValuesGuard {
public:
    SessionValuesGuard(const QString& company, const QString& user)
        : company_(CompanyCode), user_(UserId)
    {
        CompanyCode = company;
        UserId = user;
    }
    ~SessionValuesGuard()
    {
        CompanyCode = company_;
        UserId = user_;
    }

private:
    QString company_, user_;
};
}  // namespace

TEST(SqlQuoted, QuotesAnyTextWithItsApostrophesDoubled)
{
    const struct {
        const char* value;
        const char* literal;
    } cases[] = {
        {"", "''"},
        {"0001", "'0001'"},
        {"  A  ", "'  A  '"},
        {"D'AGUA", "'D''AGUA'"},
        {"'", "''''"},
        {"O''NEIL", "'O''''NEIL'"},        // already doubled: doubled again, the text is kept as given
        {"AÇÃO'S", "'AÇÃO''S'"},
        {"C:\\Q'X\\", "'C:\\Q''X\\'"},     // backslashes are the dialect's business, not the builder's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString literal = SqlQuoted(QString::fromUtf8(c.value));
        EXPECT_EQ(literal, QString::fromUtf8(c.literal));
        EXPECT_TRUE(LiteralsClosed(QStringLiteral("SELECT ") + literal));
    }
}

// A value with an apostrophe handed straight to each engine: the statement stays whole and
// the value arrives either doubled (values read from the database or the session) or as a
// blank (typed text, which the engine cleans itself).
TEST(SqlQuoted, EnginesThatOnceQuotedUndoubledKeepEveryStatementWhole)
{
    const SessionValuesGuard session(QStringLiteral("0'"), QStringLiteral("O'BRIEN        "));
    const QString date = QStringLiteral("'20261213'");

    NdfFilters ndf;
    ndf.companyFrom = QStringLiteral("0'");
    ndf.companyTo = QStringLiteral("99");
    ndf.unitFrom = QStringLiteral("  ");
    ndf.unitTo = QStringLiteral("ZZ");
    ndf.noteFrom = QStringLiteral("0");
    ndf.noteTo = QStringLiteral("9");
    ndf.user = QStringLiteral("O'BRIEN        ");

    ConnectionRange connections{QStringLiteral("A'B"), QStringLiteral("Z"), QStringLiteral(" "), QStringLiteral("Z")};

    AuthorisationCopy copy;
    copy.origin = QStringLiteral("ANA");
    copy.initial = QStringLiteral("A");
    copy.final = QStringLiteral("Z");
    copy.dateLiteral = date;
    copy.company = CompanyCode;
    copy.writer = UserId;

    StockQueryFilters stock;
    stock.familyFrom = QStringLiteral("A'");
    stock.familyTo = QStringLiteral("Z");
    stock.originFrom = QStringLiteral(" ");
    stock.originTo = QStringLiteral("Z");

    GroupStockFilters group;
    group.familyFrom = QStringLiteral("A'");
    group.familyTo = QStringLiteral("Z");
    group.originFrom = QStringLiteral(" ");
    group.originTo = QStringLiteral("Z");
    group.limit = QStringLiteral("31122026");

    MaterialFamilyFilters material;
    material.familyFrom = QStringLiteral("A'");
    material.familyTo = QStringLiteral("Z");
    material.limit = QDate(2026, 12, 31);

    SalesFamilyFilters sales;
    sales.familyFrom = QStringLiteral("A'");
    sales.familyTo = QStringLiteral("Z");

    const struct {
        const char* engine;
        QString sql;
        QString literal;  // the value as it must reach the database
    } cases[] = {
        {"company access: writer", CompanyAccessInsertSql(QStringLiteral("01"), QStringLiteral("ANA"), date, UserId),
         QStringLiteral("'O''BRIEN        '")},
        {"company access: typed company", CompanySql(QStringLiteral("0'")), QStringLiteral("'0 '")},
        {"connections: typed user", ConnectionListSql(connections), QStringLiteral("'A B            '")},
        {"folders: typed folder", PrintFolderInsertSql(QStringLiteral("/tmp/O'Brien"), QStringLiteral("ORACLE")),
         QStringLiteral("'/tmp/O Brien")},
        {"authorisations: company", AuthorisationDeleteAllSql(CompanyCode, QStringLiteral("ANA")), QStringLiteral("'0'''")},
        {"authorisations: copy target", CopyTargetSql(copy, QStringLiteral("O'BRIEN")).join(u' '),
         QStringLiteral("'O''BRIEN'")},
        {"function catalogue: typed code", FunctionRowSql(QStringLiteral("AB'C")), QStringLiteral("'AB C    '")},
        {"freight by CT-e: company range", NdfMainSql(NdfMode::Detailed, ndf, DbDialect), QStringLiteral("'0'''")},
        {"freight by CT-e: permission user", NdfMainSql(NdfMode::Carrier, ndf, DbDialect), QStringLiteral("'O''BRIEN        '")},
        {"planning permissions: company",
         StatusSaveStatements(QStringLiteral("0'"), QStringLiteral("01"), QStringLiteral("O'BRIEN        "),
                              QStringLiteral("PED"), QStringLiteral("F1"), {QStringLiteral("A")}, date, true)
             .join(u' '),
         QStringLiteral("CODIGOEMP = '0'''")},
        {"planning permissions: list scope", StatusListSql(QStringLiteral("01"), QStringLiteral("U'")), QStringLiteral("'U'''")},
        {"stock analysis: unit",
         StockAnalysisSql(QStringLiteral("01"), QStringLiteral("U'"), stock, QDate(2026, 12, 13)),
         QStringLiteral("'U'''")},
        {"group stock: user", GroupStockSql(group, QStringLiteral("O'BRIEN"), QStringLiteral("ORACLE")),
         QStringLiteral("'O''BRIEN'")},
        {"projected stock: unit",
         MaterialFamilyProjectedStockSql(QStringLiteral("01"), QStringLiteral("U'"), material, QStringLiteral("ORACLE")),
         QStringLiteral("'U'''")},
        {"sales family stock: unit",
         SalesFamilyProjectedStockSql(QStringLiteral("01"), QStringLiteral("U'"), sales, QStringLiteral("ORACLE")),
         QStringLiteral("'U'''")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_TRUE(c.sql.contains(c.literal)) << c.sql.toStdString();
        EXPECT_TRUE(LiteralsClosed(c.sql)) << c.sql.toStdString();
    }
}

// The engines that once wrote their literals inline: a value read from the database or
// the session with an apostrophe arrives doubled, and every statement stays whole.
TEST(SqlQuoted, EnginesThatOnceQuotedInlineDoubleWhatTheyRead)
{
    const SessionValuesGuard session(QStringLiteral("0'"), QStringLiteral("O'BRIEN        "));
    const QString company = QStringLiteral("0'"), unit = QStringLiteral("U'");
    const struct {
        const char* engine;
        QString sql;
        QString literal;
    } cases[] = {
        {"notifications: user", UserNotificationsSql(QStringLiteral("O'BRIEN")), QStringLiteral("'O''BRIEN'")},
        {"sign-in: company access", CompanyAccessSelect(company, QStringLiteral("O'BRIEN")),
         QStringLiteral("CODIGOEMP = '0''' ")},
        {"password: registration",
         PasswordUpdateStatement(QStringLiteral("O'BRIEN"), QStringLiteral("ABC"), QDate(2026, 12, 13)),
         QStringLiteral("AMATR_MATRICULA = 'O''BRIEN'")},
        {"item search: unit", ItemSearchSql(ItemSearch{}, company, unit), QStringLiteral("'U'''")},
        {"application search: company", ApplicationSearchSql(ApplicationSearch{}, company, unit),
         QStringLiteral("'0'''")},
        {"sent mail: sender", SentMailHistorySql(QStringLiteral("o'brien@horizonte.com.br"), QStringLiteral("a@b.com"), DbDialect),
         QStringLiteral("'O''BRIEN@HORIZONTE.COM.BR")},
        {"descriptions: scope", DescriptionSql(CodeKind::Location, {QStringLiteral("A'")}, company, unit).join(u' '),
         QStringLiteral("ALOCA_EMPRESA = '0''' AND ALOCA_UNIDADE = 'U'''")},
        {"descriptions: code", DescriptionSql(CodeKind::Item, {QStringLiteral("A'")}, company, unit).join(u' '),
         QStringLiteral("('A''") + QString(14, u' ') + QStringLiteral("')")},
        {"order summary: company", SummaryFilterSql(QStringLiteral("ORACLE"), company, unit, SummaryFilters{}),
         QStringLiteral("EMPRESA  = '0''' ")},
        {"stock parameters: company", ItemLogSql(company, unit, QStringLiteral("I")),
         QStringLiteral("ALOGI_EMPRESA = '0'''")},
        {"stock parameters: neighbour", StockNeighbourSelect(company, unit, QStringLiteral("I'"), true),
         QStringLiteral("AITDT_EMPRESA  = '0''' ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_TRUE(c.sql.contains(c.literal)) << c.sql.toStdString();
        EXPECT_TRUE(LiteralsClosed(c.sql)) << c.sql.toStdString();
    }
}

namespace {
// Where a source text builds a quoted literal by hand: a string literal that opens or
// closes an SQL text at its edge (an odd number of apostrophes, the outer one at the
// start or the end, past at most LIKE wildcards or digits), a "'%1'" placeholder, or an
// apostrophe character added with "+". Balanced SQL inside one literal is never flagged.
class HandQuotingScan {
public:
    explicit HandQuotingScan(const QString& path) : path_(path) {}

    QStringList findings(const QString& text)
    {
        text_ = text;
        for (i_ = 0; i_ < text_.size();) {
            if (at(u"//"))
                skipPast(u"\n");
            else if (at(u"/*"))
                skipPast(u"*/");
            else if (text_[i_] == u'"')
                stringLiteral();
            else if (text_[i_] == u'\'')
                charLiteral();
            else
                ++i_;
        }
        return found_;
    }

private:
    bool at(QStringView s) const { return QStringView(text_).sliced(i_).startsWith(s); }
    void skipPast(QStringView s)
    {
        const qsizetype end = text_.indexOf(s, i_ + 2);
        i_ = end < 0 ? text_.size() : end + s.size();
    }
    int line(qsizetype pos) const { return int(QStringView(text_).first(pos).count(u'\n')) + 1; }
    // The identifier or number that ends right before `pos` ("u", "u8R", "1" ...).
    QString wordBefore(qsizetype pos) const
    {
        qsizetype b = pos;
        while (b > 0 && (text_[b - 1].isLetterOrNumber() || text_[b - 1] == u'_'))
            --b;
        return text_.mid(b, pos - b);
    }
    void flag(qsizetype pos, const QString& what)
    {
        found_ << QStringLiteral("%1:%2: %3").arg(path_).arg(line(pos)).arg(what);
    }

    void stringLiteral()
    {
        const qsizetype start = i_;
        const QString prefix = wordBefore(i_);
        if (prefix.endsWith(u'R')) {  // a raw string: R"delim( ... )delim"
            const qsizetype open = text_.indexOf(u'(', i_);
            const QString close = u')' + text_.mid(i_ + 1, open - i_ - 1) + u'"';
            const qsizetype end = text_.indexOf(close, open);
            check(start, text_.mid(open + 1, end - open - 1));
            i_ = end + close.size();
            return;
        }
        QString body;
        for (++i_; i_ < text_.size() && text_[i_] != u'"'; ++i_) {
            if (text_[i_] == u'\\')
                ++i_;
            body += text_[i_];
        }
        ++i_;
        check(start, body);
    }

    void check(qsizetype pos, const QString& body)
    {
        static const QRegularExpression edge(QStringLiteral("^[%_0-9]*$"));
        static const QRegularExpression placeholder(QStringLiteral("'%\\d+'"));
        const qsizetype first = body.indexOf(u'\''), last = body.lastIndexOf(u'\'');
        const bool open = body.count(u'\'') % 2 == 1 &&
                          (edge.match(body.mid(last + 1)).hasMatch() || edge.match(body.left(first)).hasMatch());
        if (open || placeholder.match(body).hasMatch())
            flag(pos, u'"' + body.left(80) + u'"');
    }

    void charLiteral()
    {
        const QString prefix = wordBefore(i_);
        if (!prefix.isEmpty() && prefix != u"u" && prefix != u"U" && prefix != u"L" && prefix != u"u8") {
            ++i_;  // a digit separator (1'000)
            return;
        }
        const qsizetype start = i_ - prefix.size();
        qsizetype end = i_ + 1;
        while (end < text_.size() && text_[end] != u'\'')
            end += text_[end] == u'\\' ? 2 : 1;
        const QString literal = text_.mid(i_, end + 1 - i_);
        i_ = end + 1;
        if (literal != u"'\\''")
            return;
        // Inside QChar(...) or QLatin1Char(...), look past the call.
        QStringView before = QStringView(text_).first(start).trimmed();
        QStringView after = QStringView(text_).sliced(i_).trimmed();
        for (QStringView call : {u"QLatin1Char(", u"QChar("})
            if (before.endsWith(call)) {
                before = before.chopped(call.size()).trimmed();
                if (after.startsWith(u')'))
                    after = after.sliced(1).trimmed();
            }
        if (before.endsWith(u'+') || before.endsWith(u"+=") || after.startsWith(u'+'))
            flag(start, text_.mid(start, i_ - start) + QStringLiteral(" added to a text"));
    }

    QString path_, text_;
    qsizetype i_ = 0;
    QStringList found_;
};
}  // namespace

// Every quoted text a statement takes comes from SqlQuoted (or the IN list built on it):
// a literal put together by hand is where an apostrophe once slipped through undoubled.
TEST(SqlQuoted, NoSourceOutsideTheBuilderQuotesTextByHand)
{
    const QDir root(TestPaths::sourceDir());
    QStringList findings;
    int files = 0;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.c")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        const QString top = path.section(u'/', 0, 0);
        if (top == u"tests" || top.startsWith(u'.') || top.startsWith(QStringLiteral("build")) ||
            path.startsWith(QStringLiteral("common/SqlLiterals.")))
            continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        findings << HandQuotingScan(path).findings(QString::fromUtf8(file.readAll()));
        ++files;
    }
    EXPECT_GT(files, 100);  // the tree was found
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

// The scan itself: what it flags and what it leaves alone.
TEST(SqlQuoted, HandQuotingScanTellsBuiltLiteralsFromSqlText)
{
    const struct {
        const char* source;
        bool flagged;
    } cases[] = {
        {R"x(QStringLiteral("WHERE A = '") + a + QStringLiteral("' "))x", true},
        {R"x(QStringLiteral(" LIKE '%") + t + QStringLiteral("%' "))x", true},
        {R"x(x + u'\'')x", true},
        {R"x(list += QLatin1Char('\'') + v;)x", true},
        {R"x(QStringLiteral("CODIGO = '%1'").arg(code))x", true},
        {R"x(R"(SELECT * FROM T WHERE A = ')" + a)x", true},
        {R"x(QStringLiteral("WHERE A = ") + SqlQuoted(a) + QStringLiteral(" AND B = 'S' "))x", false},
        {R"x(QStringLiteral("strftime('%Y%m%d', 'now')"))x", false},
        {R"x(QStringLiteral("SANTA BARBARA D'OESTE"))x", false},
        {R"x(text.contains(u'\''))x", false},
        {R"x(QRegularExpression(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']")))x", false},
        {R"x(// a comment with ' + x + ' in it)x", false},
        {R"x(const int n = 1'000'000;)x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(!HandQuotingScan(QStringLiteral("case")).findings(QString::fromUtf8(c.source)).isEmpty(), c.flagged);
    }
}
