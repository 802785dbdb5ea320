// The one text-literal builder, and the statements of the engines that once quoted text
// without doubling its apostrophes (safe then only because every caller cleaned first).
#include "admin/CompanyAccess.h"
#include "admin/ConnectionQuery.h"
#include "admin/FolderParameters.h"
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "freight/FreightByCte.h"
#include "stockparams/PlanningPermissions.h"
#include "stockparams/StockAnalysis.h"
#include "virtualstock/GroupStock.h"
#include "virtualstock/ProjectedStock.h"
#include "virtualstock/SalesFamilyStock.h"

#include <QDate>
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
        {"company access: writer", CompanyAccessInsertSql(QStringLiteral("01"), QStringLiteral("ANA"), date),
         QStringLiteral("'O''BRIEN        '")},
        {"company access: typed company", CompanySql(QStringLiteral("0'")), QStringLiteral("'0 '")},
        {"connections: typed user", ConnectionListSql(connections), QStringLiteral("'A B            '")},
        {"folders: typed folder", PrintFolderInsertSql(QStringLiteral("/tmp/O'Brien"), QStringLiteral("ORACLE")),
         QStringLiteral("'/tmp/O Brien")},
        {"authorisations: company", AuthorisationDeleteAllSql(QStringLiteral("ANA")), QStringLiteral("'0'''")},
        {"authorisations: copy target", CopyTargetSql(copy, QStringLiteral("O'BRIEN")).join(u' '),
         QStringLiteral("'O''BRIEN'")},
        {"function catalogue: typed code", FunctionRowSql(QStringLiteral("AB'C")), QStringLiteral("'AB C    '")},
        {"freight by CT-e: company range", NdfMainSql(NdfMode::Detailed, ndf), QStringLiteral("'0'''")},
        {"freight by CT-e: permission user", NdfMainSql(NdfMode::Carrier, ndf), QStringLiteral("'O''BRIEN        '")},
        {"planning permissions: company",
         StatusSaveStatements(QStringLiteral("01"), QStringLiteral("PED"), QStringLiteral("F1"), {QStringLiteral("A")},
                              date, true)
             .join(u' '),
         QStringLiteral("CODIGOEMP = '0'''")},
        {"planning permissions: list scope", StatusListSql(QStringLiteral("U'")), QStringLiteral("'U'''")},
        {"stock analysis: unit", StockAnalysisSql(QStringLiteral("U'"), stock, QDate(2026, 12, 13)),
         QStringLiteral("'U'''")},
        {"group stock: user", GroupStockSql(group, QStringLiteral("O'BRIEN"), QStringLiteral("ORACLE")),
         QStringLiteral("'O''BRIEN'")},
        {"projected stock: unit", MaterialFamilyProjectedStockSql(QStringLiteral("U'"), material, QStringLiteral("ORACLE")),
         QStringLiteral("'U'''")},
        {"sales family stock: unit", SalesFamilyProjectedStockSql(QStringLiteral("U'"), sales, QStringLiteral("ORACLE")),
         QStringLiteral("'U'''")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.engine);
        EXPECT_TRUE(c.sql.contains(c.literal)) << c.sql.toStdString();
        EXPECT_TRUE(LiteralsClosed(c.sql)) << c.sql.toStdString();
    }
}
