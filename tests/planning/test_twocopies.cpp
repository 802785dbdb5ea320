// Two copies of the program, each signed in with its own connection and session, reach
// for the same thing: one copy reads its check, the other acts in the gap before the
// first one's write (a seam between the two steps), then both go on. What is stored and
// what each user is told must not depend on where the gap fell.
#include "GenerationFixture.h"
#include "TwoCopiesFixture.h"

#include "common/ErrorText.h"
#include "planning/GenerationChecks.h"
#include "planning/OrderDeletion.h"
#include "planning/OrderStartChanges.h"
#include "planning/SalesOrderDates.h"
#include "tests/support/QtPrint.h"

#include <memory>

namespace {

const QString kPlantUnit = QStringLiteral("MATRIZ  ");
const QString kRunItem = QStringLiteral("A").leftJustified(16, u' ');

QStringList BoxTexts(const Notice& n)
{
    QStringList out;
    for (const BoxMessage& b : n.boxes)
        out << b.text;
    return out;
}

class TwoCopies : public Generation {
protected:
    void SetUp() override
    {
        Generation::SetUp();
        plant();
        ana = std::make_unique<ProgramCopy>(db, "ANA");
        bruno = std::make_unique<ProgramCopy>(db, "BRUNO");
    }
    void TearDown() override
    {
        DbSessionSeam::beforeStep({});
        ana.reset();
        bruno.reset();
        SessionToken.clear();
        Generation::TearDown();
    }

    // A generation of item A, exploded, as the copy runs it.
    std::unique_ptr<GenerationRun> run(ProgramCopy& c)
    {
        GenerationRequest r = request(true);
        r.user = c.user();
        return c.act([&] {
            auto out = std::make_unique<GenerationRun>(c.db(), r, wait);
            GenerateProductionOrders(*out);
            return out;
        });
    }
    // The item check of the generation screen, as the copy reads it.
    ProductHold check(ProgramCopy& c)
    {
        return c.act([&] { return ProductHeldBy(c.db(), CompanyCode, kPlantUnit, kRunItem, c.user()); });
    }

    // Per user, the orders in their runs: "user: origin order item, ..." by number.
    QString runs()
    {
        return db.rows(QStringLiteral("SELECT TRIM(CODIGOMATRICULA), OPORIGEM, OP, TRIM(CODIGOITEM) FROM GERAOPMPS "
                                      "WHERE OP <> '          ' ORDER BY OP"),
                       QStringLiteral(" "))
            .join(QStringLiteral(", "));
    }
    // What should never be there: orders without their run row or their allocations,
    // run rows without their order, rows still pending, marks of runs in progress.
    QString strays()
    {
        QStringList out;
        const std::pair<const char*, const char*> checks[] = {
            {"orders outside a run", "SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP <> '0000000050' AND NOT EXISTS "
                                     "(SELECT * FROM GERAOPMPS WHERE OP = AOPSF_NUM_OP AND DATAATUAL <> '00000000')"},
            {"allocations without an order", "SELECT COUNT(*) FROM ADMAALOC WHERE NOT EXISTS (SELECT * FROM CPRAOPSF "
                                             "WHERE AOPSF_NUM_OP = AALOC_NUM_OP)"},
            {"run rows without an order", "SELECT COUNT(*) FROM GERAOPMPS WHERE OP <> '          ' AND NOT EXISTS "
                                          "(SELECT * FROM CPRAOPSF WHERE AOPSF_NUM_OP = GERAOPMPS.OP)"},
            {"pending rows", "SELECT COUNT(*) FROM GERAOPMPS WHERE DATAATUAL = '00000000'"},
            {"runs in progress", "SELECT COUNT(*) FROM GERAOPSESSAO"},
            {"lock rows", "SELECT COUNT(*) FROM GRLALOCK"},
        };
        for (const auto& [what, sql] : checks)
            if (const QString n = db.scalar(QString::fromLatin1(sql)); n != u"0")
                out << QString::fromLatin1(what) + u' ' + n;
        return out.join(QStringLiteral(", "));
    }
    QString allocationsOf(const QString& user)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADMAALOC, CPRAOPSF WHERE AOPSF_NUM_OP = AALOC_NUM_OP "
                                        "AND AOPSF_MATR_EMISSAO = '%1'")
                             .arg(user));
    }

    std::unique_ptr<ProgramCopy> ana, bruno;
};

// The four orders of item A's run, as "origin order item" from `first` on.
QString WholeRun(const char* user, int first)
{
    const char* const items[] = {"A", "B", "D", "C"};
    QStringList out;
    const QString origin = QStringLiteral("%1").arg(first, 10, 10, QLatin1Char('0'));
    for (int i = 0; i < 4; ++i)
        out << QString::fromLatin1(user) + u' ' + origin + u' ' +
                   QStringLiteral("%1").arg(first + i, 10, 10, QLatin1Char('0')) + u' ' + QString::fromLatin1(items[i]);
    return out.join(QStringLiteral(", "));
}

TEST_F(TwoCopies, OneItemHasOneRunWhereverTheOtherCopyComesIn)
{
    const QString inUse = kProductInUseMessage;
    const struct Case {
        const char* name;
        // Where ANA's press is when BRUNO comes in, and what BRUNO's copy does there.
        enum { BetweenCheckAndRun, InsideBrunosRun } where;
        std::function<bool(const QString&)> gap;  // in BRUNO's run, for InsideBrunosRun
        bool brunoFallsSilent;
        QStringList anaTold, brunoTold;
        QString runs;
    } cases[] = {
        // BRUNO presses between ANA's check (the item free) and her run: her claim is
        // refused by the key although her check passed.
        {"Bruno's run between Ana's check and her run", Case::BetweenCheckAndRun, {}, false, {inUse}, {},
         WholeRun("BRUNO", 51)},
        // ANA presses while BRUNO's run is writing: refused whether her press meets his
        // claim only, or his run between two orders.
        {"Ana's press right after Bruno's claim", Case::InsideBrunosRun,
         CommitOf(QStringLiteral("INSERT INTO GERAOPSESSAO")), false, {inUse}, {}, WholeRun("BRUNO", 51)},
        {"Ana's press between two of Bruno's orders", Case::InsideBrunosRun, AfterOrder(2), false, {inUse}, {},
         WholeRun("BRUNO", 51)},
        // A copy that went silent for longer than the others wait is given up: ANA's run
        // takes the item, and BRUNO's copy, coming back, writes nothing more and is told;
        // the order it made before stays whole in its run.
        {"Bruno's copy silent since his first order", Case::InsideBrunosRun, AfterOrder(1), true, {},
         {kRunTakenOverMessage}, QStringLiteral("BRUNO 0000000051 0000000051 A, ") + WholeRun("ANA", 52)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GenerationRun> anaRun, brunoRun;
        if (c.where == Case::BetweenCheckAndRun) {
            ASSERT_EQ(check(*ana), ProductHold::Free);
            StepGap gap(Step(QStringLiteral("SELECT APROC_CODIGO FROM GRLAPROC")), [&] {
                // Bruno's claim only: his run goes on once Ana's press is over.
                GenerationRequest r = request(true);
                r.user = bruno->user();
                brunoRun = std::make_unique<GenerationRun>(bruno->db(), r, wait);
                ASSERT_TRUE(bruno->act([&] { return PrepareGenerationRun(*brunoRun); }));
            });
            anaRun = run(*ana);
            ASSERT_TRUE(gap.fell());
            // Bruno's run goes on to its end where his press left it.
            bruno->act([&] {
                brunoRun->typeXProcedences = {QStringLiteral("X")};
                ExplodeStructure(*brunoRun);
                CreateProductionOrders(*brunoRun);
                CleanUpGenerationRun(*brunoRun);
            });
        } else {
            StepGap gap(c.gap, [&] {
                if (c.brunoFallsSilent)
                    bruno->fallSilent();
                EXPECT_EQ(check(*ana), c.brunoFallsSilent ? ProductHold::Free : ProductHold::OtherUser);
                anaRun = run(*ana);
            });
            brunoRun = run(*bruno);
            ASSERT_TRUE(gap.fell());
        }
        EXPECT_EQ(BoxTexts(anaRun->notice), c.anaTold);
        EXPECT_EQ(BoxTexts(brunoRun->notice), c.brunoTold);
        EXPECT_EQ(runs(), c.runs);
        EXPECT_EQ(strays(), QString());
        // Every order is whole: the root's three allocations and one each below.
        EXPECT_EQ(allocationsOf(QStringLiteral("ANA")), anaRun->ordersCreated.isEmpty() ? u"0" : u"6");
        EXPECT_EQ(allocationsOf(QStringLiteral("BRUNO")), brunoRun->ordersCreated.size() == 4 ? u"6" : u"3");

        db.exec(QStringLiteral("DELETE FROM CPRAOPSF WHERE AOPSF_NUM_OP <> '0000000050'; DELETE FROM ADMAALOC;"
                               "DELETE FROM CPRAOPRQ; DELETE FROM GERAOPMPS; DELETE FROM GERAOPSESSAO;"
                               "UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = 41; UPDATE SESSAOQX SET ATUALIZADO = '%1'")
                    .arg(kNow));
    }
}

TEST_F(TwoCopies, TheSameUsersOtherCopyHoldsTheItemAsAnotherUserWould)
{
    ProgramCopy elsewhere(db, "ANA");
    std::unique_ptr<GenerationRun> here;
    StepGap gap(AfterOrder(1), [&] { here = run(*ana); });
    const auto there = run(elsewhere);
    ASSERT_TRUE(gap.fell());
    EXPECT_EQ(BoxTexts(here->notice), QStringList{kProductInOwnRunMessage});
    EXPECT_TRUE(there->notice.isEmpty()) << there->notice.message().toStdString();
    EXPECT_EQ(runs(), WholeRun("ANA", 51));
    EXPECT_EQ(strays(), QString());
}

TEST_F(TwoCopies, ARunIsNeverDeletedWhileItIsGeneratedAndAGivenUpRunWritesNoMore)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> gap;  // in BRUNO's run
        bool brunoFallsSilent;
        bool wholeRun;  // ANA deletes the run ("Sim"), else the origin alone ("Não")
        QStringList anaTold, brunoTold;
        QString runs;
        QString logged;
    } cases[] = {
        // The run in progress: neither the run nor its origin goes, and the run ends
        // whole.
        {"the run, between two orders", AfterOrder(2), false, true, {kRunInGenerationMessage}, {},
         WholeRun("BRUNO", 51), QString()},
        {"its origin alone, between two orders", AfterOrder(2), false, false, {kRunInGenerationMessage}, {},
         WholeRun("BRUNO", 51), QString()},
        {"the run, after its first order", AfterOrder(1), false, true, {kRunInGenerationMessage}, {},
         WholeRun("BRUNO", 51), QString()},
        // BRUNO's copy went silent: its run is given up to the deletion, which deletes
        // what there is; the copy, coming back, writes nothing more into the run.
        {"the run of a copy silent since two orders", AfterOrder(2), true, true, {}, {kRunTakenOverMessage},
         QString(), QStringLiteral("0000000051 0000000052")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Notice anaTold;
        StepGap gap(c.gap, [&] {
            if (c.brunoFallsSilent)
                bruno->fallSilent();
            const auto tell = [&](const BoxMessage& box) { anaTold << box; };
            ana->act([&] {
                const QString origin = QStringLiteral("0000000051");
                if (c.wholeRun)
                    DeleteProductionOrderRun(ana->db(), DbDialect, origin, CompanyCode, kPlantUnit, ana->user(), tell);
                else
                    DeleteProductionOrder(ana->db(), DbDialect, origin, kRunItem, CompanyCode, kPlantUnit, ana->user(), tell);
            });
        });
        const auto brunoRun = run(*bruno);
        ASSERT_TRUE(gap.fell());
        EXPECT_EQ(BoxTexts(anaTold), c.anaTold);
        EXPECT_EQ(BoxTexts(brunoRun->notice), c.brunoTold);
        EXPECT_EQ(runs(), c.runs);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT OP FROM LOGEXCOPMPS ORDER BY OP")).join(u' '), c.logged);
        EXPECT_EQ(strays(), QString());

        db.exec(QStringLiteral("DELETE FROM CPRAOPSF WHERE AOPSF_NUM_OP <> '0000000050'; DELETE FROM ADMAALOC;"
                               "DELETE FROM CPRAOPRQ; DELETE FROM GERAOPMPS; DELETE FROM GERAOPSESSAO;"
                               "DELETE FROM LOGEXCOPMPS; UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = 41;"
                               "UPDATE SESSAOQX SET ATUALIZADO = '%1'")
                    .arg(kNow));
    }
}

// A whole run of BRUNO's (51 to 54), ended, whose origin ANA deletes alone or whose
// order she moves: another user changes the order after her check.
class CheckedThenChanged : public TwoCopies {
protected:
    void SetUp() override
    {
        TwoCopies::SetUp();
        const auto done = run(*bruno);
        ASSERT_TRUE(done->notice.isEmpty()) << done->notice.message().toStdString();
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_STS_DOCUM) VALUES "
                               "('Z', 'Outro', 'AT')"));
    }
    // What the order and its run hold: "start need" of each order by number.
    QString dates()
    {
        return db.rows(QStringLiteral("SELECT AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF WHERE AOPSF_NUM_OP <> "
                                      "'0000000050' ORDER BY AOPSF_NUM_OP"),
                       QStringLiteral(" "))
            .join(QStringLiteral(", "));
    }
};

// What another user (the ERP) does to order 51 or to its dependant 53.
const struct Overturn {
    const char* name;
    const char* sql;
} kOverturns[] = {
    {"nothing", ""},
    {"labour booked", "INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP) VALUES ('01', 'MATRIZ', "
                      "'0000000051')"},
    {"closed", "UPDATE CPRAOPSF SET AOPSF_DATA_ENC = '20260310' WHERE AOPSF_NUM_OP = '0000000051'"},
    {"printed", "UPDATE CPRAOPSF SET AOPSF_NRO_IMPRESSAO = '01' WHERE AOPSF_NUM_OP = '0000000051'"},
    {"effective", "UPDATE CPRAOPSF SET AOPSF_DATA_EFET = '20260310' WHERE AOPSF_NUM_OP = '0000000051'"},
    // Gone as far as order 51 goes; put back by the fixture's reset.
    {"deleted", "UPDATE CPRAOPSF SET AOPSF_NUM_OP = '0000000099' WHERE AOPSF_NUM_OP = '0000000051'"},
    {"moved to 23/03", "UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260323' WHERE AOPSF_NUM_OP = '0000000051'"},
    {"dependant closed", "UPDATE CPRAOPSF SET AOPSF_DATA_ENC = '20260310' WHERE AOPSF_NUM_OP = '0000000053'"},
};

const Overturn& OverturnNamed(const char* name)
{
    return *std::find_if(std::begin(kOverturns), std::end(kOverturns),
                         [&](const Overturn& x) { return std::string(x.name) == name; });
}

TEST_F(CheckedThenChanged, AStartDateChangeWritesOnlyWhatItsCheckStillHolds)
{
    // The run as generated: A 26/03 (need 30/03), B 24/03, D 25/03, C 23/03.
    const QString generated = dates();
    ASSERT_EQ(generated, QStringLiteral("20260326 20260330, 20260324 20260325, 20260325 20260325, 20260323 20260323"));
    // Order 51 moved to 27/03, one day later, and its dependants with it.
    const QString oneDay = QStringLiteral("20260327 20260331, 20260325 20260326, 20260326 20260326, 20260324 20260324");
    const QString fiveLines = kOrderNotChangeableMessage;
    // Where the other copy comes in: once the order's start has been read for the span,
    // or once the dependants have been read for their move.
    const QString readStart = QStringLiteral("SELECT AOPSF_DATA_INI AS DATAANT");
    const QString readDependants =
        QStringLiteral("SELECT AOPSF_NUM_OP AS OP, AOPSF_DATA_INI AS Data, AOPSF_COD_ITEM AS Item FROM CPRAOPSF, "
                       "GERAOPMPS");
    const struct {
        const char* overturn;
        QString gap;
        QStringList itemScreen, allocationScreen;  // what each screen's user is told
        QString after;  // the dates after the change; empty: as generated
    } cases[] = {
        {"nothing", readStart, {}, {}, oneDay},
        {"labour booked", readStart, {fiveLines}, {kStartOrderBookedMessage}, {}},
        {"closed", readStart, {fiveLines}, {kStartOrderClosedMessage}, {}},
        {"deleted", readStart, {fiveLines}, {kStartOrderNotRegisteredMessage}, {}},
        // Moved meanwhile: read again, the span is counted from the start it has now,
        // four days, and the dependants that fall on the weekend take the Friday before.
        {"moved to 23/03", readStart, {}, {},
         QStringLiteral("20260327 20260331, 20260327 20260330, 20260327 20260327, 20260327 20260327")},
        // A dependant closed once read stays where it is; the others move.
        {"dependant closed", readDependants, {}, {},
         QStringLiteral("20260327 20260331, 20260325 20260326, 20260325 20260325, 20260324 20260324")},
    };
    for (const auto& c : cases) {
        for (const bool itemScreen : {true, false}) {
            SCOPED_TRACE(std::string(c.overturn) + (itemScreen ? ", item's screen" : ", allocation's screen"));
            const Overturn& o = OverturnNamed(c.overturn);
            const QString order = QStringLiteral("0000000051");
            // Ana's check passed; Bruno's copy writes before her change is written.
            ASSERT_TRUE(FindChangeableOrder(ana->db(), CompanyCode, kPlantUnit, kRunItem, order));
            ASSERT_TRUE(CheckOrderForStartChange(ana->db(), CompanyCode, kPlantUnit, order).passed());
            StepGap gap(Step(c.gap), [&] {
                if (*o.sql)
                    db.exec(QString::fromLatin1(o.sql));
            });
            const Notice told = ana->act([&] {
                return ChangeOrderStartDate(ana->db(), order, kRunItem, QStringLiteral("20260327"), CompanyCode, kPlantUnit,
                                            itemScreen ? ItemOrderGuard(CompanyCode, kPlantUnit, kRunItem)
                                                       : AllocationOrderGuard(CompanyCode, kPlantUnit, order));
            });
            ASSERT_TRUE(gap.fell());
            EXPECT_EQ(BoxTexts(told), itemScreen ? c.itemScreen : c.allocationScreen);
            // Back where the other copy left it, then to the run as generated.
            db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NUM_OP = '0000000051' WHERE AOPSF_NUM_OP = "
                                   "'0000000099'"));
            EXPECT_EQ(dates(), c.after.isEmpty() ? generated : c.after);
            db.exec(QStringLiteral(
                "DELETE FROM CPRAAPON; UPDATE CPRAOPSF SET AOPSF_DATA_ENC = '00000000';"
                "UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260326', AOPSF_DATA_NEC = '20260330' WHERE AOPSF_NUM_OP = "
                "'0000000051';"
                "UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260324', AOPSF_DATA_NEC = '20260325' WHERE AOPSF_NUM_OP = "
                "'0000000052';"
                "UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260325', AOPSF_DATA_NEC = '20260325' WHERE AOPSF_NUM_OP = "
                "'0000000053';"
                "UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20260323', AOPSF_DATA_NEC = '20260323' WHERE AOPSF_NUM_OP = "
                "'0000000054'"));
        }
    }
    // A printed order may still move on the item's screen, not on the allocation's.
    db.exec(QString::fromLatin1(OverturnNamed("printed").sql));
    EXPECT_EQ(BoxTexts(ChangeOrderStartDate(ana->db(), QStringLiteral("0000000051"), kRunItem, QStringLiteral("20260327"),
                                         CompanyCode, kPlantUnit,
                                         AllocationOrderGuard(CompanyCode, kPlantUnit, QStringLiteral("0000000051")))),
              QStringList{kStartOrderPrintedMessage});
    EXPECT_EQ(dates(), generated);
    EXPECT_TRUE(ChangeOrderStartDate(ana->db(), QStringLiteral("0000000051"), kRunItem, QStringLiteral("20260327"),
                                     CompanyCode, kPlantUnit, ItemOrderGuard(CompanyCode, kPlantUnit, kRunItem))
                    .isEmpty());
    EXPECT_EQ(dates(), oneDay);
}

TEST_F(CheckedThenChanged, ADeletionDeletesOnlyWhatItsCheckStillHolds)
{
    const struct {
        const char* overturn;
        QStringList told;
        bool deleted;
    } cases[] = {
        {"printed", {kOrderPrintedMessage}, false},
        {"effective", {kOrderEffectiveMessage}, false},
        {"labour booked", {kOrderNotChangeableMessage}, false},
        {"closed", {kOrderNotChangeableMessage}, false},
        {"deleted", {kOrderNotChangeableMessage}, false},
        // Last: what nobody overturned goes.
        {"nothing", {}, true},
    };
    const QString order = QStringLiteral("0000000051");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overturn);
        const Overturn* o = &OverturnNamed(c.overturn);
        // Ana's checks passed (the order's status, its place in the run); Bruno's copy
        // writes once she holds the order's locks.
        const OrderStatus status = ReadOrderStatus(ana->db(), CompanyCode, kPlantUnit, order);
        ASSERT_TRUE(status.found && !status.effective && !status.printed);
        Notice told;
        StepGap gap(Step(QStringLiteral("SELECT OPORIGEM FROM GERAOPMPS")), [&] {
            if (*o->sql)
                db.exec(QString::fromLatin1(o->sql));
        });
        ana->act([&] {
            DeleteProductionOrder(ana->db(), DbDialect, order, kRunItem, CompanyCode, kPlantUnit, ana->user(),
                                  [&](const BoxMessage& box) { told << box; });
        });
        ASSERT_TRUE(gap.fell());
        EXPECT_EQ(BoxTexts(told), c.told);
        db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_NUM_OP = '0000000051' WHERE AOPSF_NUM_OP = '0000000099'"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP = '%1'").arg(order)),
                  c.deleted ? u"0" : u"1");
        // Whole or gone: its allocations and run row with it, one log row only if gone.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADMAALOC WHERE AALOC_NUM_OP = '%1'").arg(order)),
                  c.deleted ? u"0" : u"3");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE OP = '%1'").arg(order)),
                  c.deleted ? u"0" : u"1");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM LOGEXCOPMPS")), c.deleted ? u"1" : u"0");
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), u"0");
        if (c.deleted)
            break;
        db.exec(QStringLiteral("DELETE FROM CPRAAPON; UPDATE CPRAOPSF SET AOPSF_DATA_ENC = '00000000', "
                               "AOPSF_NRO_IMPRESSAO = '00', AOPSF_DATA_EFET = '00000000'"));
    }
}

// Instalment 001 of line 01 of sales order 0000000700 for item A, expected and contracted
// for 05/03/2026, moved to 20/03 alone or by a range from 01/03 to 09/03.
class DeliveryDateCopies : public TwoCopies {
protected:
    void SetUp() override
    {
        TwoCopies::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO) VALUES ('01', 'MATRIZ', '0000000700');"
            "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM) VALUES "
            " ('01', 'MATRIZ', '0000000700', '01', 'A');"
            "INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, "
            " APEPC_DATA_PREV, APEPC_DATA_CONTR, APEPC_QTD_PEDIDA, APEPC_QTD_PAGA, APEPC_STATUS) VALUES "
            " ('01', 'MATRIZ', '0000000700', '01', '001', '20260305', '20260305', 10, 0, 'A');"
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
            " ('01', 'MATRIZ', 'PED', 'ESTQV', 'A');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM) VALUES ('Z', 'AT')"));
    }
    QString expected()
    {
        return db.scalar(QStringLiteral("SELECT APEPC_DATA_PREV FROM VNDAPEPC"));
    }
};

TEST_F(DeliveryDateCopies, ADeliveryDateIsWrittenOnlyWhileItsCheckStillHolds)
{
    const struct {
        const char* name;
        const char* sql;
        bool writtenOne, writtenRange;
    } cases[] = {
        {"nothing", "", true, true},
        {"paid in full", "UPDATE VNDAPEPC SET APEPC_QTD_PAGA = 10", false, false},
        {"cancelled", "UPDATE VNDAPEPC SET APEPC_STATUS = 'C'", false, false},
        {"a status the planners may not move", "UPDATE VNDAPEPC SET APEPC_STATUS = 'B'", false, false},
        {"moved out of the range", "UPDATE VNDAPEPC SET APEPC_DATA_PREV = '20260312'", true, false},
        // The one instalment was checked as the item's; a range takes any line.
        {"its line given to another item", "UPDATE VNDAPEIT SET APEIT_COD_ITEM = 'Z'", false, true},
    };
    for (const auto& c : cases) {
        for (const bool range : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (range ? ", range" : ", one instalment"));
            // The other copy writes once the instalments to move have been read.
            const QString read = range ? QStringLiteral("SELECT APEIT_PEDIDO AS PEDIDO")
                                       : QStringLiteral("SELECT APEIT_COD_ITEM");
            StepGap gap(Step(read), [&] {
                if (*c.sql)
                    db.exec(QString::fromLatin1(c.sql));
            });
            QStringList told;
            int moved = 0;
            if (range) {
                const RangeChange r =
                    ChangeExpectedDatesInRange(ana->db(), CompanyCode, kPlantUnit, {QStringLiteral("0000000700")},
                                               QStringLiteral("20260301"), QStringLiteral("20260309"),
                                               QStringLiteral("20260320"));
                told = BoxTexts(r.notice);
                moved = r.moved;
            } else {
                ASSERT_TRUE(FindChangeableInstalment(ana->db(), CompanyCode, kPlantUnit, QStringLiteral("0000000700"),
                                                     QStringLiteral("A"), QStringLiteral("01"), QStringLiteral("001")));
                const ExpectedDateWrite w =
                    WriteExpectedDate(ana->db(), CompanyCode, kPlantUnit, QStringLiteral("0000000700"), QStringLiteral("01"),
                                      QStringLiteral("001"), QStringLiteral("A"), QStringLiteral("20260320"));
                told = BoxTexts(w.notice);
                moved = w.written ? 1 : 0;
                EXPECT_EQ(w.refused, !c.writtenOne);
            }
            ASSERT_TRUE(gap.fell());
            const bool written = range ? c.writtenRange : c.writtenOne;
            // The one instalment's refusal is its check's; a range passes it over quietly.
            EXPECT_EQ(told, written || range ? QStringList() : QStringList{kInstalmentNotChangeableMessage});
            EXPECT_EQ(moved, written ? 1 : 0);
            EXPECT_EQ(expected(), written ? u"20260320" : *c.sql && std::string(c.name) == "moved out of the range"
                                                                  ? u"20260312"
                                                                  : u"20260305");
            db.exec(QStringLiteral("UPDATE VNDAPEPC SET APEPC_DATA_PREV = '20260305', APEPC_QTD_PAGA = 0, "
                                   "APEPC_STATUS = 'A'; UPDATE VNDAPEIT SET APEIT_COD_ITEM = 'A'"));
        }
    }
}

// The numbering's lock held by the same user's copy on another workstation: this copy
// waits for it as for anyone's, and releasing its own rows leaves that copy's.
TEST_F(TwoCopies, TheSameUsersOtherCopyHoldsItsLockRows)
{
    ProgramCopy elsewhere(db, "ANA");
    ASSERT_TRUE(elsewhere.act([&] {
        return TakeWaitingLock(elsewhere.db(), DbDialect, elsewhere.user(), QStringLiteral("GRLASEQS"),
                               QStringLiteral("OPS"), kLockProgramProductionOrders, wait);
    }));
    class Counted : public LockWait {
    public:
        bool waitAgain(const QString&, const QString&, const LockHolder&) override { return ++waits < 2; }
        int waits = 0;
    } waits;
    ana->act([&] {
        EXPECT_FALSE(TakeWaitingLock(ana->db(), DbDialect, ana->user(), QStringLiteral("GRLASEQS"),
                                     QStringLiteral("OPS"), kLockProgramProductionOrders, waits));
        ReleaseLocksOfProgram(ana->db(), ana->user(), kLockProgramProductionOrders);
    });
    EXPECT_EQ(waits.waits, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), u"1");
    // Once that copy is gone, its row is given up and this copy takes the record.
    elsewhere.fallSilent();
    EXPECT_TRUE(ana->act([&] {
        return TakeWaitingLock(ana->db(), DbDialect, ana->user(), QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                               kLockProgramProductionOrders, waits);
    }));
    ana->act([&] { ReleaseLocksOfProgram(ana->db(), ana->user(), kLockProgramProductionOrders); });
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), u"0");
}

}  // namespace
