// Two users at their screens, each a copy of the program: BRUNO's generation screen runs
// item BOMBA's exploded run (BOMBA, EIXO, ANEL) while ANA, at screens of her own, presses
// "&Gera OP" for the same item or deletes the run from the orders screen. The screens of
// both live in this one test program and share its connection; each acts under its own
// user and session, and ANA acts in the gap between two steps of BRUNO's press (or BRUNO,
// through a connection of his own, in the gap of hers).
#include "GenerationFixture.h"
#include "OrderScreensFixture.h"
#include "TwoCopiesFixture.h"

#include "planning/GenerationChecks.h"
#include "planning/OrderDeletion.h"
#include "tests/support/QtPrint.h"

#include <QSet>

#include <memory>

namespace {

class TwoCopyScreens : public OrderScreens {
protected:
    void SetUp() override
    {
        OrderScreens::SetUp();
        item("EIXO", "F", 1);
        item("ANEL", "F", 1);
        db.exec(QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                               "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL) VALUES ('BOMBA', '01', 'EIXO', '01', "
                               "'0020', 1), ('EIXO', '01', 'ANEL', '01', '0010', 2), ('ANEL', '01', 'PECA', '01', "
                               "'0010', 1)"));
        ana = std::make_unique<ProgramCopy>(db, "ANA");
        bruno = std::make_unique<ProgramCopy>(db, "BRUNO");
    }
    void TearDown() override
    {
        DbSessionSeam::beforeStep({});
        deleteOwned();
        ana.reset();
        bruno.reset();
        SessionToken.clear();
        OrderScreens::TearDown();
    }

    // A new orders screen of BOMBA, opened as the copy's user.
    frmGemQXOpsf* ordersScreen(ProgramCopy& who)
    {
        return who.act([&] {
            QSet<frmGemQXOpsf*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<frmGemQXOpsf*>(w); s && s->isVisible())
                    before << s;
            openOrders();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<frmGemQXOpsf*>(w); s && s->isVisible() && !before.contains(s))
                    return activeOwned(s);
            return static_cast<frmGemQXOpsf*>(nullptr);
        });
    }
    // The generation screen of BOMBA opened from a new orders screen as the copy's user,
    // its entries typed for an exploded run of 20 needed on 30/03.
    frmGemQXOpExp* generationScreen(ProgramCopy& who)
    {
        frmGemQXOpsf* orders = ordersScreen(who);
        EXPECT_TRUE(orders);
        if (!orders)
            return nullptr;
        return who.act([&] {
            click(orders->cmdGeraOP);
            auto* g = qobject_cast<frmGemQXOpExp*>(orders->generationScreen());
            EXPECT_TRUE(g);
            if (!g)
                return g;
            activeOwned(g);
            typeAndEnter(g->txtAplicacao, QStringLiteral("PROD-SERIE"));
            typeAndEnter(g->txtDataInicio, QStringLiteral("30032026"));
            typeAndEnter(g->txtQuantidade, QStringLiteral("20"));
            click(g->chkOPExplodida);
            EXPECT_TRUE(g->chkOPExplodida->isChecked());
            EXPECT_TRUE(g->cmdGeraOP->isEnabled());
            return g;
        });
    }

    // "order item" of each order a user has, by number.
    QString ordersOf(const char* user)
    {
        return db.rows(QStringLiteral("SELECT AOPSF_NUM_OP, TRIM(AOPSF_COD_ITEM) FROM CPRAOPSF WHERE "
                                      "AOPSF_MATR_EMISSAO = '%1' ORDER BY AOPSF_NUM_OP")
                           .arg(QLatin1String(user)),
                       QStringLiteral(" "))
            .join(QStringLiteral(", "));
    }
    // Rows still pending, marks of runs in progress and lock rows: none once every press
    // is over.
    QString leftOver()
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE DATAATUAL = '00000000'")) + u' ' +
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERAOPSESSAO")) + u' ' +
               db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK"));
    }
    static QStringList firstColumn(const FlexGrid& grid)
    {
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.textMatrix(r, 0);
        return out;
    }

    std::unique_ptr<ProgramCopy> ana, bruno;
    NoWait wait;
};

const QStringList kBrunosRun{QStringLiteral("0000000071"), QStringLiteral("0000000072"), QStringLiteral("0000000073")};
const QString kBrunosOrders = QStringLiteral("0000000071 BOMBA, 0000000072 EIXO, 0000000073 ANEL");

TEST_F(TwoCopyScreens, APressWhileAnotherCopysRunWritesGetsTheInUseBoxAndTheScreenGoesOn)
{
    const struct {
        const char* name;
        std::function<bool(const QString&)> gap;
    } cases[] = {
        {"right after Bruno's claim", CommitOf(QStringLiteral("INSERT INTO GERAOPSESSAO"))},
        {"between Bruno's first and second orders", AfterOrder(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmGemQXOpExp* anas = generationScreen(*ana);
        frmGemQXOpExp* brunos = generationScreen(*bruno);
        ASSERT_TRUE(anas && brunos);
        boxes.clear();
        StepGap gap(c.gap, [&] { ana->act([&] { click(anas->cmdGeraOP); }); });
        bruno->act([&] { click(brunos->cmdGeraOP); });
        ASSERT_TRUE(gap.fell());

        EXPECT_EQ(boxes.texts(), QStringList{kProductInUseMessage});
        EXPECT_EQ(ordersOf("ANA"), QString());
        EXPECT_EQ(ordersOf("BRUNO"), kBrunosOrders);
        EXPECT_EQ(leftOver(), QStringLiteral("0 0 0"));
        // Bruno's screen lists his run; Ana's lists nothing and is hers again, ready to
        // press once more.
        EXPECT_EQ(firstColumn(*brunos->grdconsulta), kBrunosRun);
        EXPECT_EQ(firstColumn(*anas->grdconsulta), QStringList{QString()});
        EXPECT_TRUE(anas->cmdGeraOP->isEnabled());
        EXPECT_TRUE(anas->cmdLimpar->isEnabled());
        EXPECT_TRUE(anas->cmdFim->isEnabled());
        EXPECT_EQ(anas->focusWidget(), anas->cmdFim);

        db.exec(QStringLiteral("DELETE FROM CPRAOPSF WHERE AOPSF_MATR_EMISSAO = 'BRUNO'; DELETE FROM ADMAALOC;"
                               "DELETE FROM CPRAOPRQ; DELETE FROM GERAOPMPS;"
                               "UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = 70"));
    }
}

// Ana's in-use check finds the item free; Bruno's copy claims it before her run does:
// the key refuses her run, with the same box, and nothing of hers is written.
TEST_F(TwoCopyScreens, AClaimBetweenTheChecksAndTheRunIsRefusedByTheKey)
{
    frmGemQXOpExp* anas = generationScreen(*ana);
    ASSERT_TRUE(anas);
    GenerationRequest r;
    r.company = CompanyCode;
    r.user = bruno->user();
    r.dialect = DbDialect;
    r.decimalSeparator = DbDecimalSeparator;
    r.unit = QStringLiteral("MATRIZ  ");
    r.product = QStringLiteral("BOMBA").leftJustified(16, u' ');
    r.releasedRevision = QStringLiteral("01");
    r.application = QStringLiteral("PROD-SERIE");
    r.quantity = QStringLiteral("20");
    r.needDate = QStringLiteral("20260330");
    r.explode = true;
    GenerationRun brunos(bruno->db(), r, wait);
    boxes.clear();
    {
        StepGap gap(Step(QStringLiteral(" SELECT * FROM GERAOPMPS ")),
                    [&] { EXPECT_TRUE(bruno->act([&] { return PrepareGenerationRun(brunos); })); });
        ana->act([&] { click(anas->cmdGeraOP); });
        ASSERT_TRUE(gap.fell());
    }
    EXPECT_EQ(boxes.texts(), QStringList{kProductInUseMessage});
    EXPECT_EQ(ordersOf("ANA"), QString());
    EXPECT_EQ(firstColumn(*anas->grdconsulta), QStringList{QString()});
    EXPECT_TRUE(anas->cmdFim->isEnabled());
    EXPECT_EQ(anas->focusWidget(), anas->cmdFim);

    // Bruno's run goes on to its end, whole.
    bruno->act([&] {
        ExplodeStructure(brunos);
        CreateProductionOrders(brunos);
        CleanUpGenerationRun(brunos);
    });
    EXPECT_TRUE(brunos.notice.isEmpty()) << brunos.notice.message().toStdString();
    EXPECT_EQ(ordersOf("BRUNO"), kBrunosOrders);
    EXPECT_EQ(leftOver(), QStringLiteral("0 0 0"));
}

TEST_F(TwoCopyScreens, TheRunIsNeverDeletedWhileItsGenerationWritesAndAGivenUpOneWritesNoMore)
{
    const struct {
        const char* name;
        bool brunoFallsSilent;
        QStringList told;     // Ana's boxes, then Bruno's
        QString brunosOrders;  // what is left of his run
        QString logged;
    } cases[] = {
        // Ana answers "Sim" to deleting the whole run while Bruno's press is between its
        // second and third orders: refused, the run ends whole.
        {"Bruno's copy writing", false, {kDependantsQuestion, kRunInGenerationMessage}, kBrunosOrders, QString()},
        // Bruno's copy fell silent there: the deletion takes the run as it is, and his
        // copy, coming back, writes nothing more and says so.
        {"Bruno's copy silent", true, {kDependantsQuestion, kRunTakenOverMessage}, QString(),
         QStringLiteral("0000000071 0000000072")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmGemQXOpsf* anas = ordersScreen(*ana);
        frmGemQXOpExp* brunos = generationScreen(*bruno);
        ASSERT_TRUE(anas && brunos);
        boxes.clear();
        StepGap gap(AfterOrder(2), [&] {
            if (c.brunoFallsSilent)
                bruno->fallSilent();
            ana->act([&] {
                typeAndEnter(anas->txtOP, QStringLiteral("71"));
                EXPECT_TRUE(anas->cmdExcluir->isEnabled());
                boxes.answer(Mb::Yes);
                click(anas->cmdExcluir);
            });
        });
        bruno->act([&] { click(brunos->cmdGeraOP); });
        ASSERT_TRUE(gap.fell());

        EXPECT_EQ(boxes.texts(), c.told);
        EXPECT_EQ(ordersOf("BRUNO"), c.brunosOrders);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT OP FROM LOGEXCOPMPS ORDER BY OP")).join(u' '), c.logged);
        EXPECT_EQ(leftOver(), QStringLiteral("0 0 0"));
        // Ana's screen goes on: its list as the database has it, the order field hers.
        EXPECT_EQ(firstColumn(*anas->grdconsulta).contains(QStringLiteral("0000000071")), !c.brunoFallsSilent);
        EXPECT_EQ(anas->focusWidget(), anas->txtOP);
        EXPECT_TRUE(anas->cmdLimpar->isEnabled());
        EXPECT_TRUE(anas->cmdFim->isEnabled());

        db.exec(QStringLiteral("DELETE FROM CPRAOPSF WHERE AOPSF_MATR_EMISSAO = 'BRUNO'; DELETE FROM ADMAALOC;"
                               "DELETE FROM CPRAOPRQ; DELETE FROM GERAOPMPS; DELETE FROM LOGEXCOPMPS;"
                               "UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = 70; UPDATE SESSAOQX SET ATUALIZADO = '%1'")
                    .arg(kNow));
    }
}

}  // namespace
