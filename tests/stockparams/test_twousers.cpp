// "Parâmetros de Estoque" with two planners at work on the server at once: Ana on the
// maintenance screen or the analysis's single-item editor, Bruno saving from another
// workstation. Different records are saved side by side; on the same record the
// second writer meets the lock, keeps what was typed and saves once the first is done.
// The embedded file has one lock for all its rows (a second writer always waits for
// the first), so these run on the server only.
#include "stockparams/ui/frmGemQXItem.h"
#include "stockparams/ui/frmGemQXItemParam.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "stockparams/ui/StockParameterFields.h"
#include "test_stockparameters_fixture.h"

#include <QLineEdit>

namespace {

class TwoPlanners : public StockParametersFixture {
protected:
    void SetUp() override
    {
        StockParametersFixture::SetUp();
        if (!db.onServer())
            GTEST_SKIP() << "the embedded file has one lock for all its rows: two writers never overlap there";
        bruno.open(db.connectString());
    }
    void TearDown() override
    {
        bruno.close();
        StockParametersFixture::TearDown();
    }

    frmGemQXItem* openWithItem(const QString& item)
    {
        frmGemQXItem* s = open<frmGemQXItem>();
        typeAndEnter(s->txtCodigoItem, item);
        return s;
    }

    // Bruno's save of an item's minimum with its log row, left open: his workstation is
    // between the two statements and the commit.
    void brunoBeginsSaving(const QString& item, const char* minimum)
    {
        bruno.beginTrans();
        bruno.execute(QStringLiteral("UPDATE ADMAPEST SET APEST_ESTQ_MINIMO = %1 WHERE APEST_EMPRESA = '01' AND "
                                     "APEST_UNIDADE = 'MATRIZ' AND APEST_COD_ITEM = '%2'")
                          .arg(QLatin1String(minimum), item));
        bruno.execute(QStringLiteral("INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA, "
                                     "ALOGI_HORA, ALOGI_OPERACAO, ALOGI_COD_ITEM) VALUES ('01', 'MATRIZ', 'BRUNO', "
                                     "'20260310', '0930000000', 'A', '%1')")
                          .arg(item));
    }

    // The committed minimum of an item, as anyone reads it.
    Decimal minimum(const QString& item)
    {
        DbReader r = SessionDatabase().read(
            QStringLiteral("SELECT APEST_ESTQ_MINIMO FROM ADMAPEST WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = "
                           "'MATRIZ' AND APEST_COD_ITEM = '%1'")
                .arg(item));
        return r.eof() ? Decimal(-1) : DecimalAt(r, 0);
    }
    // "user item" per log row, in user order.
    QString logRows()
    {
        QStringList rows;
        for (DbReader r = SessionDatabase().read(QStringLiteral(
                 "SELECT ALOGI_MATRICULA, ALOGI_COD_ITEM FROM LOGALOGI ORDER BY ALOGI_MATRICULA, ALOGI_COD_ITEM"));
             !r.eof(); r.moveNext())
            rows << r.text(0).trimmed() + u' ' + r.text(1).trimmed();
        return rows.join(QStringLiteral(", "));
    }

    DbConnection bruno;
};

TEST_F(TwoPlanners, SavingDifferentRecordsAtTheSameMomentBothSucceed)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    typeAndEnter(s->fields->txtEstoqueMinimo, QStringLiteral("20"));
    brunoBeginsSaving(QStringLiteral("PAR-002"), "30");

    // Ana's save goes through while Bruno's is still open on the other record.
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(minimum(QStringLiteral("PAR-001")), Decimal(20));
    EXPECT_EQ(minimum(QStringLiteral("PAR-002")), Decimal(20));  // Bruno's not yet committed
    EXPECT_EQ(logRows(), QStringLiteral("ANA PAR-001"));

    bruno.commitTrans();
    EXPECT_EQ(minimum(QStringLiteral("PAR-001")), Decimal(20));
    EXPECT_EQ(minimum(QStringLiteral("PAR-002")), Decimal(30));
    EXPECT_EQ(logRows(), QStringLiteral("ANA PAR-001, BRUNO PAR-002"));
}

// The single-item editor stays on its item after a save: the change is made again with
// the same click.
TEST_F(TwoPlanners, TheSecondOnTheSameRecordMeetsTheLockKeepsItsFieldsAndSavesOnceTheFirstIsDone)
{
    auto* analysis = showOwned(new CallerScreen(QStringLiteral("frmGemQXAnP")));
    frmGemQXItemParam* s = activeOwned(OpenStockParameterEditor(analysis, QStringLiteral("PAR-001")));
    typeAndEnter(s->fields->txtEstoqueMinimo, QStringLiteral("20"));
    typeAndEnter(s->fields->txtEstoqueMaximo, QStringLiteral("6000"));
    brunoBeginsSaving(QStringLiteral("PAR-001"), "30");

    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList{kLockMessage});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(SessionDatabase().inTransaction());
    // What Ana typed is still there, and nothing of her save was written.
    EXPECT_EQ(s->fields->txtEstoqueMinimo->text(), QStringLiteral("20,000"));
    EXPECT_EQ(s->fields->txtEstoqueMaximo->text(), QStringLiteral("6.000,000"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(minimum(QStringLiteral("PAR-001")), Decimal(10));
    EXPECT_EQ(logRows(), QString());

    bruno.commitTrans();
    EXPECT_EQ(minimum(QStringLiteral("PAR-001")), Decimal(30));
    boxes.clear();
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(minimum(QStringLiteral("PAR-001")), Decimal(20));
    EXPECT_EQ(logRows(), QStringLiteral("ANA PAR-001, BRUNO PAR-001"));
}

}  // namespace
