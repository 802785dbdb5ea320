// Application locks between two users on two real connections, and the next document
// numbers drawn from the sequences.
#include "planning/AppLocks.h"
#include "app/ProgramRows.h"
#include "common/SessionRegistry.h"
#include "planning/ui/LockWaitBox.h"

#include "PlanningFixture.h"
#include "tests/support/RefusedWrites.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

const QString kBeto = QStringLiteral("BETO").leftJustified(15, u' ');

// A wait that runs a step of the story at each poll instead of sleeping.
class ScriptedWait : public LockWait {
public:
    std::function<bool(int)> onWait;  // given the poll's number, from 1; false gives up
    int waits = 0;
    bool over = false;
    LockHolder lastHolder;

    bool waitAgain(const QString&, const QString&, const LockHolder& holder) override
    {
        lastHolder = holder;
        return onWait(++waits);
    }
    void waitOver() override { over = true; }
};

class Locks : public PlanningFixture {
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        other = OpenOwnConnection();
    }
    void TearDown() override
    {
        other.reset();
        PlanningFixture::TearDown();
    }

    // The lock rows as "table|key|user|program" lines, keys and names trimmed, with the
    // lengths of the stored key and program.
    QString lockRows()
    {
        // The lengths as the cells are read: the server's CHAR gives its whole width,
        // as the file gives what was written.
        QStringList out;
        for (DbReader r = SessionDatabase().read(QStringLiteral(
                 "SELECT ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA FROM GRLALOCK ORDER BY 1"));
             !r.eof(); r.moveNext())
            out << QStringList{r.text(0), r.text(1).trimmed(), r.text(2).trimmed(), r.text(3).trimmed(),
                               QString::number(r.text(1).size()), QString::number(r.text(3).size())}
                       .join(u'|');
        return out.join(u';');
    }

    std::unique_ptr<DbConnection> other;
};

TEST_F(Locks, AnotherUsersRowMakesTheNumberingWaitUntilItIsDeleted)
{
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, kBeto, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramProductionOrders));
    ScriptedWait wait;
    wait.onWait = [&](int poll) {
        // The row is still there at every poll until Beto finishes.
        EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|OPS|BETO|ERPQXGMOP|80|40"));
        if (poll == 3)
            ReleaseLocksOfProgram(*other, kBeto, kLockProgramProductionOrders);
        return true;
    };
    EXPECT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                kLockProgramProductionOrders, wait));
    EXPECT_EQ(wait.waits, 3);
    EXPECT_TRUE(wait.over);
    EXPECT_EQ(wait.lastHolder.user.trimmed(), QStringLiteral("BETO"));
    EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|OPS|ANA|ERPQXGMOP|80|40"));

    ReleaseLocksOfProgram(SessionDatabase(), UserId, kLockProgramProductionOrders);
    EXPECT_EQ(lockRows(), QString());
}

TEST_F(Locks, CancellingTheWaitChangesNothing)
{
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, kBeto, QStringLiteral("GRLASEQS"), QStringLiteral("RCS"),
                                 kLockProgramRequisitions));
    ScriptedWait wait;
    wait.onWait = [](int poll) { return poll < 2; };
    EXPECT_FALSE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("RCS"),
                                 kLockProgramRequisitions, wait));
    EXPECT_EQ(wait.waits, 2);
    EXPECT_FALSE(wait.over);
    EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|RCS|BETO|ERPQXGMRC|80|40"));
}

TEST_F(Locks, TheUsersOwnRowOfAnotherProgramIsWaitedFor)
{
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramRequisitions));
    ScriptedWait wait;
    wait.onWait = [](int) { return false; };
    EXPECT_FALSE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramProductionOrders, wait));
    EXPECT_EQ(wait.waits, 1);
}

// Another user's row refuses this user's insert and is gone again before it can be
// read (the other session took the numbering and released it between the two steps):
// the record is free, and the waiting lock takes it; the refusing lock reports it in
// use, without an error. Staged with a trigger that refuses the first insert of each
// lock as that row would, counting in a sequence, which no rollback undoes. The
// embedded file undoes every change of a refused statement, so nothing there could
// count the refusals: this runs on the server, where two planners also meet the race
// for real (ConcurrentNumbers).
TEST_F(Locks, ARowThatRefusedTheInsertAndIsGoneAgainLeavesTheRecordFree)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file cannot count a refused insert: a refused statement leaves no trace there";
    db.exec(QStringLiteral(
        "CREATE SEQUENCE refusals;"
        "CREATE FUNCTION refuse_first() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "IF pg_catalog.nextval('refusals') IN (1, 3) THEN RAISE unique_violation USING MESSAGE = "
        "'duplicate key value violates unique constraint'; END IF; RETURN NEW; END $$;"
        "CREATE TRIGGER refuse_first BEFORE INSERT ON GRLALOCK FOR EACH ROW EXECUTE FUNCTION refuse_first()"));
    const auto rows = [this] {
        QStringList out;
        for (DbReader r = SessionDatabase().read(QStringLiteral(
                 "SELECT ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA FROM GRLALOCK ORDER BY 1"));
             !r.eof(); r.moveNext())
            out << r.text(0).trimmed() + u'|' + r.text(1).trimmed() + u'|' + r.text(2).trimmed();
        return out;
    };
    ScriptedWait wait;
    wait.onWait = [](int) {
        ADD_FAILURE() << "nobody holds the record";
        return false;
    };
    EXPECT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                kLockProgramProductionOrders, wait));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("GRLASEQS|OPS|ANA")});

    EXPECT_FALSE(TakeRefusingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("CPRAOPSF"), QStringLiteral("0000000051"),
                                  kLockProgramProductionOrders));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("GRLASEQS|OPS|ANA")});
}

// The refusing lock's insert refused: another session's row, stored between the lock's
// read and its insert, means the record is in use; a check, a column without NULL, a
// missing reference, a trigger or the database's own lock is no sign of another
// session, and reaches the caller as the error it is.
TEST_F(Locks, OnlyAnotherSessionsRowMakesTheRefusingLockReportTheRecordInUse)
{
    for (const WriteRefusal refusal : kEveryRefusal) {
        SCOPED_TRACE(RefusalName(refusal));
        std::optional<bool> taken;
        std::optional<AppError> error;
        {
            StagedRefusal staged(db, refusal, QStringLiteral("INSERT"), QStringLiteral("GRLALOCK"),
                                 QStringLiteral("INSERT INTO GRLALOCK VALUES ('CPRAOPSF', '0000000051', 'BETO', "
                                                "'ERPQXGMOP')"));
            try {
                taken = TakeRefusingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("CPRAOPSF"),
                                         QStringLiteral("0000000051"), kLockProgramProductionOrders);
            } catch (const AppError& e) {
                error = e;
            }
        }
        if (refusal == WriteRefusal::DuplicateKey) {
            EXPECT_EQ(taken, std::optional<bool>(false));
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(ALOCK_MATRICULA) FROM GRLALOCK")), QStringLiteral("BETO"));
        } else {
            ASSERT_TRUE(error.has_value()) << "taken: " << taken.value_or(true);
            EXPECT_EQ(error->isLock(), refusal == WriteRefusal::Lock);
            EXPECT_EQ(lockRows(), QString());
        }
        EXPECT_FALSE(SessionDatabase().inTransaction());
        db.exec(QStringLiteral("DELETE FROM GRLALOCK"));
    }
}

TEST_F(Locks, TheUsersLeftoverRowPassesTheWaitingLockAndIsRefusedByTheRefusingOne)
{
    // A row left by this user's own run that ended abnormally.
    db.exec(QStringLiteral("INSERT INTO GRLALOCK VALUES ('GRLASEQS', 'OPS', 'ANA', 'ERPQXGMOP'),"
                           " ('CPRAOPSF', '0000000051', 'ANA', 'ERPQXGMOP')"));
    ScriptedWait wait;
    wait.onWait = [](int) {
        ADD_FAILURE() << "the user's own row must not be waited for";
        return false;
    };
    EXPECT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                kLockProgramProductionOrders, wait));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK WHERE ALOCK_ARQUIVO = 'GRLASEQS'")),
              QStringLiteral("1"));

    const Outcome<bool> refused = TakeOrderDeletionLocks(SessionDatabase(), DbDialect, UserId, QStringLiteral("0000000051"),
                                                         QStringLiteral("PECA-A"));
    EXPECT_FALSE(refused.value);
    ASSERT_EQ(refused.notice.boxes.size(), 1);
    EXPECT_EQ(refused.notice.boxes[0].text, QStringLiteral("Ordem de Produção em uso, tente mais tarde"));

    ReleaseLocksOfProgram(SessionDatabase(), UserId, kLockProgramProductionOrders);
    EXPECT_EQ(lockRows(), QString());
}

// The same user signed in on a second workstation: the row the first copy holds is no
// leftover of the user's own. The second copy waits for it, and neither its releases nor
// its start's clearing of the user's leftovers take it away; the first copy's release
// does, and the second then takes the record.
TEST_F(Locks, TheSameUsersCopyOnAnotherWorkstationIsWaitedForAndKeepsItsRows)
{
    StartSession(SessionDatabase(), UserId, DbDialect);
    const QString first = SessionToken;
    ScriptedWait never;
    never.onWait = [](int) { return false; };
    ASSERT_TRUE(TakeWaitingLock(*other, DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("RCS"),
                                kLockProgramRequisitions, never));
    // The second copy starts: its start clears the user's leftovers.
    SessionToken.clear();
    StartSession(SessionDatabase(), UserId, DbDialect);
    const QString second = SessionToken;
    ClearProgramLocks(SessionDatabase(), UserId);
    EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|RCS|ANA|ERPQXGMRC|80|40"));
    ScriptedWait wait;
    wait.onWait = [&](int poll) {
        if (poll == 1) {
            // The second copy's own release leaves the first copy's row.
            ReleaseLocksOfProgram(SessionDatabase(), UserId, kLockProgramRequisitions);
            EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|RCS|ANA|ERPQXGMRC|80|40"));
        } else {
            // The first copy releases it.
            SessionToken = first;
            ReleaseLocksOfProgram(*other, UserId, kLockProgramRequisitions);
            SessionToken = second;
        }
        return true;
    };
    EXPECT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("RCS"),
                                kLockProgramRequisitions, wait));
    EXPECT_EQ(wait.waits, 2);
    EXPECT_EQ(wait.lastHolder.user.trimmed(), QStringLiteral("ANA"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SESSAO FROM LOCKSESSAOQX")).trimmed(), second);
    ReleaseLocksOfProgram(SessionDatabase(), UserId, kLockProgramRequisitions);
    EXPECT_EQ(lockRows(), QString());
    SessionToken.clear();
}

TEST_F(Locks, DeletionLocksTakeTheOrderThenTheItemAndReleaseBoth)
{
    // The item's lots are in use by Beto: the order's row taken first is given back.
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, kBeto, QStringLiteral("CGQVSELO"), QStringLiteral("PECA-A"),
                                 kLockProgramProductionOrders));
    const Outcome<bool> refused = TakeOrderDeletionLocks(SessionDatabase(), DbDialect, UserId, QStringLiteral("0000000051"),
                                                         QStringLiteral("PECA-A"));
    EXPECT_FALSE(refused.value);
    ASSERT_EQ(refused.notice.boxes.size(), 1);
    EXPECT_EQ(refused.notice.boxes[0].text, QStringLiteral("Lote do Produto em uso, tente mais tarde"));
    EXPECT_EQ(lockRows(), QStringLiteral("CGQVSELO|PECA-A|BETO|ERPQXGMOP|80|40"));

    ReleaseLocksOfProgram(*other, kBeto, kLockProgramProductionOrders);
    const Outcome<bool> taken = TakeOrderDeletionLocks(SessionDatabase(), DbDialect, UserId, QStringLiteral("0000000051"),
                                                       QStringLiteral("PECA-A"));
    EXPECT_TRUE(taken.value);
    EXPECT_TRUE(taken.notice.isEmpty());
    EXPECT_EQ(lockRows(), QStringLiteral("CGQVSELO|PECA-A|ANA|ERPQXGMOP|80|40;CPRAOPSF|0000000051|ANA|ERPQXGMOP|80|40"));
    // Beto cannot take the order meanwhile.
    EXPECT_FALSE(TakeRefusingLock(*other, DbDialect, kBeto, QStringLiteral("CPRAOPSF"), QStringLiteral("0000000051"),
                                  kLockProgramProductionOrders));

    ReleaseOrderDeletionLocks(SessionDatabase(), UserId, QStringLiteral("0000000051"), QStringLiteral("PECA-A"));
    EXPECT_EQ(lockRows(), QString());
}

TEST_F(Locks, ReleasesKeepToTheirTableAndProgram)
{
    const auto row = [](const char* table, const char* key, const char* user, const char* program) {
        return QStringLiteral("('%1', '%2', '%3', '%4')")
            .arg(QLatin1String(table), QString::fromLatin1(key).leftJustified(80, u' '), QLatin1String(user),
                 QString::fromLatin1(program).leftJustified(40, u' '));
    };
    db.exec(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
                           "VALUES ") +
            QStringList{row("CGQVSELO", "A", "ANA", "ERPQXGMOP"), row("GRLASEQS", "OPS", "ANA", "ERPQXGMOP"),
                        row("GRLASEQS", "RCS", "ANA", "ERPQXGMRC"), row("CGQVSELO", "B", "BETO", "ERPQXGMOP")}
                .join(QStringLiteral(", ")));
    ReleaseLocksOfTable(SessionDatabase(), UserId, QStringLiteral("CGQVSELO"), kLockProgramProductionOrders);
    EXPECT_EQ(lockRows(), QStringLiteral("CGQVSELO|B|BETO|ERPQXGMOP|80|40;GRLASEQS|OPS|ANA|ERPQXGMOP|80|40;"
                                         "GRLASEQS|RCS|ANA|ERPQXGMRC|80|40"));
    ReleaseLocksOfProgram(SessionDatabase(), UserId, kLockProgramRequisitions);
    EXPECT_EQ(lockRows(), QStringLiteral("CGQVSELO|B|BETO|ERPQXGMOP|80|40;GRLASEQS|OPS|ANA|ERPQXGMOP|80|40"));
}

TEST_F(Locks, TheWaitBoxNamesTheRecordAndCanBeCancelled)
{
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, kBeto, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramProductionOrders));
    LockWaitBox box;
    QString shown;
    QTimer::singleShot(3 * LockWaitBox::kPollMilliseconds, &box, [&] {
        shown = box.isVisible() ? box.lblMensagem->text() : QStringLiteral("not shown");
        box.cmdCancelar->click();
    });
    EXPECT_FALSE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramProductionOrders, box));
    EXPECT_EQ(shown, QStringLiteral("Aguardando a liberação do registro OPS (GRLASEQS), em uso por BETO no "
                                    "programa ERPQXGMOP."));
    EXPECT_EQ(box.cmdCancelar->text(), QStringLiteral("&Cancelar"));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|OPS|BETO|ERPQXGMOP|80|40"));
}

TEST_F(Locks, TheWaitBoxClosesWhenTheRecordIsFreed)
{
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, kBeto, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramProductionOrders));
    LockWaitBox box;
    QTimer::singleShot(2 * LockWaitBox::kPollMilliseconds, &box,
                       [&] { ReleaseLocksOfProgram(*other, kBeto, kLockProgramProductionOrders); });
    EXPECT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                kLockProgramProductionOrders, box));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(lockRows(), QStringLiteral("GRLASEQS|OPS|ANA|ERPQXGMOP|80|40"));
}

class Numbering : public PlanningFixture {};

TEST_F(Numbering, TheGreaterOfTheSequenceAndTheHighestDocumentComesNext)
{
    const struct {
        const char* story;
        const char* code;
        const char* fixture;
        const char* expected;
        const char* sequenceAfter;
    } cases[] = {
        {"sequence 50, highest order 43", "OPS",
         "INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ', 'OPS', 50);"
         "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM) VALUES "
         "('01', 'MATRIZ', '0000000043', 'A'), ('01', 'MATRIZ', '0000000007', 'A'),"
         // Other units' and companies' orders do not count.
         " ('01', 'FILIAL', '0000000900', 'A'), ('02', 'MATRIZ', '0000000900', 'A')",
         "0000000051", "51"},
        {"sequence 9, highest order 12", "OPS",
         "INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ', 'OPS', 9), ('01', 'MATRIZ', 'RCS', 70);"
         "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM) VALUES "
         "('01', 'MATRIZ', '0000000012', 'A')",
         "0000000013", "13"},
        {"no sequence row, no orders", "OPS", "", "0000000001", ""},
        {"sequence 9, highest requisition 12", "RCS",
         "INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ', 'RCS', 9);"
         "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM) VALUES "
         "('01', 'MATRIZ', '0000000012', 'A')",
         "0000000013", "13"},
        {"no sequence row, highest requisition 12", "RCS",
         "INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM) VALUES "
         "('01', 'MATRIZ', '0000000012', 'A')",
         "0000000013", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        db.exec(QStringLiteral("DELETE FROM GRLASEQS; DELETE FROM CPRAOPSF; DELETE FROM SUPARCCD"));
        if (*c.fixture)
            db.exec(QString::fromLatin1(c.fixture));
        const QString code = QString::fromLatin1(c.code);
        const QString number = NextDocumentNumber(SessionDatabase(), DbDecimalSeparator, code, QStringLiteral("01"),
                                                  QStringLiteral("MATRIZ  "));
        EXPECT_EQ(number, QString::fromLatin1(c.expected));
        AdvanceSequence(SessionDatabase(), DbDecimalSeparator, code, QStringLiteral("01"), QStringLiteral("MATRIZ  "),
                        number);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_CODIGO = '%1'")
                                .arg(code)),
                  QString::fromLatin1(c.sequenceAfter));
        // The other kind's sequence is never moved.
        if (QString::fromLatin1(c.fixture).contains(u"'RCS', 70")) {
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS WHERE ASEQS_CODIGO = 'RCS'")),
                      QStringLiteral("70"));
        }
    }
}

}  // namespace
