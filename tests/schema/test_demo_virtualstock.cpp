// The demo's projected stock against the documents the item detail screens list: for an
// item with such documents, each movement column of the analysis adds up, date by date,
// to what the screen that lists its documents shows.
#include "common/SessionValues.h"
#include "planning/ProductionOrders.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/QxDemo.h"
#include "virtualstock/ItemDetails.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using DaySums = QMap<QString, double>;

const QString kCompany = QStringLiteral("01");
const QString kUnit = QStringLiteral("MATRIZ  ");

// The amounts of a listing by date, with the sign they take in the projected stock;
// rows that list nothing open add nothing.
DaySums ListedByDate(DbConnection& db, const QString& sql, QStringView quantity, QStringView date,
                     QStringView otherDate, double sign)
{
    DaySums sums;
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
        QString day = r.text(date);
        if (!otherDate.isEmpty() && (day.isEmpty() || day == u"00000000"))
            day = r.text(otherDate);
        if (r.number(quantity) != 0)
            sums[day] += sign * r.number(quantity);
    }
    return sums;
}

// One movement column of the analysis's rows of the item (the balance view), by date,
// leaving out dates where it is zero.
DaySums AnalysisByDate(DbConnection& db, const QString& item, const char* column)
{
    DaySums sums;
    for (DbReader r = db.read(QStringLiteral("SELECT DATA, %1 AS Q FROM VIEWQXESTQVITS WHERE CODIGOEMP = '01' AND "
                                             "CODIGOUNIDADE = 'MATRIZ  ' AND COD_ITEM = '%2' ORDER BY DATA")
                                  .arg(QString::fromLatin1(column), DetailItemKey(item)));
         !r.eof(); r.moveNext())
        if (r.number(u"Q") != 0)
            sums[r.text(u"DATA")] = r.number(u"Q");
    return sums;
}

void ExpectSameSums(const DaySums& listed, const DaySums& shown, const char* column)
{
    SCOPED_TRACE(column);
    EXPECT_EQ(listed.keys(), shown.keys());
    for (auto it = listed.begin(); it != listed.end(); ++it)
        EXPECT_NEAR(shown.value(it.key()), it.value(), 1e-6) << it.key().toStdString();
}

class DemoVirtualStock : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        database_ = dir_->filePath(QStringLiteral("qxdemo.db"));
        generated_ = CopyRunDemo(database_, dir_->filePath(QStringLiteral("DEMO.INI")));
    }
    static void TearDownTestSuite()
    {
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(generated_);
        db.open(DemoConnectString(database_));
        CompanyCode = kCompany;
    }

    DbConnection db;

private:
    static inline QTemporaryDir* dir_ = nullptr;
    static inline QString database_;
    static inline bool generated_ = false;
};

TEST_F(DemoVirtualStock, EachColumnOfAnItemWithDocumentsAddsUpToItsDetailScreen)
{
    // Items each with some of the four kinds of documents: allocations, purchase and
    // sales instalments of a stock-parameter item; a product's production orders; a
    // product with orders and allocations; a part allocated only by planning's orders.
    const char* const items[] = {"01.001.0001", "01.001.0004", "BOMBA-CENT-100", "MOTOR-SUB-110", "PARAF-M8"};
    for (const char* code : items) {
        const QString item = QString::fromLatin1(code);
        SCOPED_TRACE(code);
        const DaySums allocations = ListedByDate(db, ItemAllocationsSql(kCompany, kUnit, item), u"SALDO", u"DATA_INI",
                                                 {}, -1);
        const DaySums orders = ListedByDate(db, ChangeableOrdersSql(kCompany, kUnit, DetailItemKey(item)),
                                            u"QTD_FABRICAR", u"DATA_NEC", u"DATA_INI", 1);
        const DaySums purchases =
            ListedByDate(db, PurchaseOrderDeliveriesSql(kCompany, kUnit, item), u"SALDO", u"DATA_PREV", {}, 1);
        const DaySums sales =
            ListedByDate(db, SalesOrderDeliveriesSql(kCompany, kUnit, item), u"SALDO", u"DATA_PREV", {}, -1);
        EXPECT_FALSE(allocations.isEmpty() && orders.isEmpty() && purchases.isEmpty() && sales.isEmpty());
        ExpectSameSums(allocations, AnalysisByDate(db, item, "RESERVA_OP"), "RESERVA_OP");
        ExpectSameSums(orders, AnalysisByDate(db, item, "PROD_PREV"), "PROD_PREV");
        ExpectSameSums(purchases, AnalysisByDate(db, item, "COMPRAS"), "COMPRAS");
        ExpectSameSums(sales, AnalysisByDate(db, item, "VENDAS"), "VENDAS");
        // No listed document is a receipt.
        EXPECT_TRUE(AnalysisByDate(db, item, "RECEBIMENTO").isEmpty());
    }
}

TEST_F(DemoVirtualStock, TheDerivedViewsFollowTheProjectedStockOfEveryItem)
{
    // The balance view: per date the day's movements and every earlier date's sum (or
    // none on an item's first date); the group view: the same movements.
    const auto count = [&](const QString& sql) {
        DbReader r = db.read(sql);
        return r.eof() ? -1 : int(r.number(0));
    };
    const QString movements = QStringLiteral(
        "SELECT CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, ROUND(SUM(DISPONIVEL), 6) AS D, "
        "ROUND(SUM(RECEBIMENTO), 6) AS R, ROUND(SUM(COMPRAS), 6) AS C, ROUND(SUM(PROD_PREV), 6) AS P, "
        "ROUND(SUM(RESERVA_OP), 6) AS O, ROUND(SUM(VENDAS), 6) AS V FROM VIEWQXESTQVIRT "
        "GROUP BY CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA");
    const QString rounded = QStringLiteral(
        "SELECT CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, ROUND(DISPONIVEL, 6), ROUND(RECEBIMENTO, 6), "
        "ROUND(COMPRAS, 6), ROUND(PROD_PREV, 6), ROUND(RESERVA_OP, 6), ROUND(VENDAS, 6) FROM %1");
    for (const QString& view : {QStringLiteral("VIEWQXESTQVITS"), QStringLiteral("VIEWQXESTQVITA")}) {
        SCOPED_TRACE(view.toStdString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (") + movements + QStringLiteral(" EXCEPT ") +
                        rounded.arg(view) + QStringLiteral(") d")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (") + rounded.arg(view) + QStringLiteral(" EXCEPT ") +
                        movements + QStringLiteral(") d")),
                  0);
    }
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM VIEWQXESTQVITS s WHERE ABS(COALESCE(s.SALDO_ANTERIOR, 0) - COALESCE((SELECT "
                  "SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS) FROM VIEWQXESTQVIRT v "
                  "WHERE v.CODIGOEMP = s.CODIGOEMP AND v.CODIGOUNIDADE = s.CODIGOUNIDADE AND v.COD_ITEM = s.COD_ITEM "
                  "AND v.DATA < s.DATA), 0)) > 1e-6 AND s.COD_ITEM IN ('01.001.0001     ', 'BOMBA-CENT-100  ', "
                  "'PARAF-M8        ')")),
              0);
    // Every item of the group view has its two families.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM (SELECT DISTINCT CODIGOEMP, CODIGOUNIDADE, COD_ITEM FROM VIEWQXESTQVITA) a "
                  "WHERE (SELECT COUNT(*) FROM VIEWQXITEMFAMILIA f WHERE f.CODIGOEMP = a.CODIGOEMP AND "
                  "f.CODIGOUNIDADE = a.CODIGOUNIDADE AND f.COD_ITEM = a.COD_ITEM) <> 2")),
              0);
    // Keys keep their column widths.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VIEWQXESTQVIRT WHERE length(COD_ITEM) <> 16 OR "
                                   "length(CODIGOUNIDADE) <> 8")),
              0);
}

TEST_F(DemoVirtualStock, AnItemWithoutDocumentsKeepsItsMovements)
{
    // Receipts come from no listed document: an item that has them lists nothing on
    // any of the four screens.
    DbReader r = db.read(QStringLiteral("SELECT MIN(COD_ITEM) AS ITEM FROM VIEWQXESTQVIRT WHERE CODIGOEMP = '01' AND "
                                        "CODIGOUNIDADE = 'MATRIZ  ' AND RECEBIMENTO <> 0"));
    ASSERT_FALSE(r.eof());
    const QString item = r.text(u"ITEM");
    r.close();
    ASSERT_FALSE(item.isEmpty());
    SCOPED_TRACE(item.toStdString());
    for (const QString& sql :
         {ItemAllocationsSql(kCompany, kUnit, item), ChangeableOrdersSql(kCompany, kUnit, item),
          PurchaseOrderDeliveriesSql(kCompany, kUnit, item), SalesOrderDeliveriesSql(kCompany, kUnit, item)})
        EXPECT_TRUE(db.read(sql).eof()) << sql.toStdString();
}

}  // namespace
