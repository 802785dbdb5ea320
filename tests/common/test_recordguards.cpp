// The record guards the guarded writes are made of (common/RecordGuards.h), on the
// database of the run (the embedded file or the server) and on an embedded database in
// memory: what LockRows takes and counts, its refusal outside a transaction and
// ClaimKey's, and a claim that goes however its work ends.
#include "common/ErrorText.h"
#include "common/RecordGuards.h"
#include "common/SessionValues.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// An embedded database with no file: SQLite's own in memory, through the same driver and
// extension as the file.
std::unique_ptr<DbConnection> OpenInMemory()
{
    auto c = std::make_unique<DbConnection>();
    c->setDialect(DbDialect);
    c->open(Schema::connectString(QStringLiteral(":memory:"), TestPaths::extPath()));
    c->execute(QStringLiteral("CREATE TABLE GRLALOCK (ALOCK_ARQUIVO VARCHAR(8) COLLATE RTRIM NOT NULL, "
                              "ALOCK_CHAVE_ARQ VARCHAR(80) COLLATE RTRIM NOT NULL, ALOCK_MATRICULA VARCHAR(15) "
                              "COLLATE RTRIM NOT NULL, ALOCK_PROGRAMA VARCHAR(40) COLLATE RTRIM NOT NULL, "
                              "PRIMARY KEY (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ))"));
    return c;
}

// Three lock rows of ANA's and BRUNO's, the rows the cases lock.
const QString kThreeRows = QStringLiteral(
    "INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) VALUES "
    "('CPRAOPSF', '0000000051', 'ANA', 'ERPQXOP'), ('CPRAOPSF', '0000000052', 'ANA', 'ERPQXOP'), "
    "('ENGAITCD', 'BOMBA', 'BRUNO', 'ERPQXOP')");

class RecordGuardsTest : public ::testing::Test {
protected:
    TestDb db;
    QString count(const QString& table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table); }
};

// Whatever the database, and an embedded one that has no file to tell it by (the lock
// there is the transaction's own): the rows the condition selects, counted, none when
// none is there.
TEST_F(RecordGuardsTest, LockRowsCountsTheRowsItTakesOnEveryDatabase)
{
    db.exec(kThreeRows);
    std::unique_ptr<DbConnection> memory = OpenInMemory();
    memory->execute(kThreeRows);
    ASSERT_TRUE(memory->isEmbedded());
    ASSERT_TRUE(memory->databaseFile().isEmpty());
    EXPECT_EQ(SessionDatabase().isEmbedded(), !db.onServer());

    const struct {
        const char* where;
        long long rows;
    } cases[] = {
        {" WHERE ALOCK_ARQUIVO = 'CPRAOPSF'", 2},
        {" WHERE ALOCK_ARQUIVO = 'ENGAITCD' AND ALOCK_CHAVE_ARQ = 'BOMBA'", 1},
        {" WHERE ALOCK_ARQUIVO = 'SUPARCCD'", 0},
    };
    for (DbConnection* c : {&SessionDatabase(), memory.get()}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(c == memory.get() ? "in memory" : "the run's database") + ":" + k.where);
            DbTransaction t(*c);
            long long rows = -1;
            EXPECT_NO_THROW(rows = LockRows(t, QStringLiteral("GRLALOCK"), QStringLiteral("ALOCK_MATRICULA"),
                                            QString::fromLatin1(k.where)));
            EXPECT_EQ(rows, k.rows);
            t.commit();
        }
    }
}

// A lock or a claim outside a transaction would hold nothing on a server (the lock ends
// with its statement) and tell the caller it held: the calling code's fault, raised as
// one, with nothing written. Its error takes the error box's path,
// never the lock message's, so no one takes it for another user's doing.
TEST_F(RecordGuardsTest, ALockOrClaimOutsideATransactionIsRefusedAsTheCallersFault)
{
    db.exec(kThreeRows);
    DbConnection& c = SessionDatabase();
    const struct {
        const char* name;
        const char* routine;
        std::function<void()> call;
        // The lock rows afterwards: what the caller committed before, and nothing of the
        // work or the claim.
        QStringList stored;
    } cases[] = {
        {"LockRows on a connection with no transaction", "LockRows",
         [&] {
             LockRows(c, QStringLiteral("GRLALOCK"), QStringLiteral("ALOCK_MATRICULA"),
                      QStringLiteral(" WHERE ALOCK_ARQUIVO = 'CPRAOPSF'"));
         },
         {"0000000051", "0000000052", "BOMBA"}},
        {"LockRows in a transaction already committed", "LockRows",
         [&] {
             DbTransaction t(c);
             t.execute(QStringLiteral("DELETE FROM GRLALOCK WHERE ALOCK_ARQUIVO = 'ENGAITCD'"));
             t.commit();
             LockRows(t, QStringLiteral("GRLALOCK"), QStringLiteral("ALOCK_MATRICULA"),
                      QStringLiteral(" WHERE ALOCK_ARQUIVO = 'CPRAOPSF'"));
         },
         {"0000000051", "0000000052"}},
        {"ClaimKey in a transaction already committed", "ClaimKey",
         [&] {
             DbTransaction t(c);
             t.execute(QStringLiteral("DELETE FROM GRLALOCK WHERE ALOCK_ARQUIVO = 'ENGAITCD'"));
             t.commit();
             ClaimKey(t, {QStringLiteral("PERMSTAT"), QStringLiteral("01MATRIZ")}, [&] {
                 t.execute(QStringLiteral("DELETE FROM GRLALOCK"));
             });
         },
         {"0000000051", "0000000052"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        db.exec(QStringLiteral("DELETE FROM GRLALOCK; ") + kThreeRows);
        std::optional<AppError> raised;
        try {
            k.call();
        } catch (const AppError& e) {
            raised = e;
        }
        if (!raised) {
            ADD_FAILURE() << "went on holding nothing";
            continue;
        }
        EXPECT_EQ(raised->number(), ErrNo::InvalidCall);
        EXPECT_EQ(raised->source(), QString::fromLatin1(k.routine));
        EXPECT_FALSE(raised->isLock());
        EXPECT_FALSE(raised->isWriteRefused());
        EXPECT_FALSE(WriteRefusalMessage(*raised).has_value());
        EXPECT_TRUE(ErrorText(*raised).contains(QStringLiteral("Chamada de procedimento ou argumento inválido\r"
                                                                "    (Origem : ") +
                                                 QString::fromLatin1(k.routine) + u')'));
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(db.rows(QStringLiteral("SELECT RTRIM(ALOCK_CHAVE_ARQ) FROM GRLALOCK ORDER BY 1")), k.stored);
    }
}

// The claim's row goes however the work ends, in the transaction it was taken in: a caller
// that goes on after the work's error and commits commits no claim, and the work's own
// error is what comes out, also where the server gave the transaction up on it.
TEST_F(RecordGuardsTest, AClaimGoesWhicheverWayItsWorkEnds)
{
    const ClaimedKey claim{QStringLiteral("PERMSTAT"), QStringLiteral("01MATRIZ  PED  ESTQV")};
    const QString insertSession = QStringLiteral(
        "INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ATUALIZADO) VALUES ('S1', 'ANA', '20260310093000')");
    const struct {
        const char* name;
        std::function<void(DbTransaction&)> work;
        // What the caller meets: nothing, or the work's error.
        std::optional<DbCause> raised;
        // The claims the transaction still holds once the work is over; whether the
        // caller then commits (a failed statement leaves nothing to commit on a server).
        QString claimsAfterWork;
        bool commits;
        QString sessionsStored;
    } cases[] = {
        {"the work goes through", [&](DbTransaction& t) { t.execute(insertSession); }, std::nullopt, "0", true,
         "1"},
        {"the work finds the record changed and throws",
         [&](DbTransaction& t) {
             t.execute(insertSession);
             throw ChangedMeanwhileError();
         },
         DbCause::ChangedMeanwhile, "0", true, "1"},
        {"the work's insert meets a key another session stored",
         [&](DbTransaction& t) {
             t.execute(insertSession);
             t.execute(insertSession);
         },
         DbCause::DuplicateKey, QString(), false, "0"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        db.exec(QStringLiteral("DELETE FROM SESSAOQX; DELETE FROM GRLALOCK"));
        DbConnection& c = SessionDatabase();
        {
            DbTransaction t(c);
            std::optional<AppError> raised;
            try {
                ClaimKey(t, claim, [&] { k.work(t); });
            } catch (const AppError& e) {
                raised = e;
            }
            ASSERT_EQ(raised.has_value(), k.raised.has_value()) << (raised ? raised->description().toStdString() : "");
            if (raised)
                EXPECT_EQ(raised->cause(), *k.raised) << raised->description().toStdString();
            if (!k.claimsAfterWork.isNull()) {
                DbReader r = c.read(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK"));
                EXPECT_EQ(r.text(0), k.claimsAfterWork);
            }
            if (k.commits)
                t.commit();
        }
        EXPECT_FALSE(c.inTransaction());
        EXPECT_EQ(count(QStringLiteral("GRLALOCK")), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("SESSAOQX")), k.sessionsStored);
    }
}

}  // namespace
