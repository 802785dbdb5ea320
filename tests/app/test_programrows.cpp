// The program's own rows beside the ERP's, on the engine without a window: the version
// row, the user's leftover locks, the window arrangement, the function catalogue and a
// function checked against the user's list. The windows' tests keep what they show.
#include "app/ProgramRows.h"

#include "common/MenuTree.h"
#include "common/ServerClock.h"
#include "common/SessionRegistry.h"
#include "platform/AppError.h"
#include "common/SessionValues.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SecondCopy.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

class ProgramRows : public ::testing::Test {
protected:
    TestDb db;
};

TEST_F(ProgramRows, TheVersionRowIsTheCompanysOwnCutToTenAndWrittenOnce)
{
    const struct {
        const char* story;
        QString before;  // a fixture row, if any
        QString company, code, version;
        QStringList after;  // company|code|number
    } cases[] = {
        {"no row: inserted", {}, "01", "ERP/QX", "1.2.3", {"01|ERP/QX|1.2.3"}},
        {"its own row: updated",
         "INSERT INTO DOCNUMERO (CODIGOEMP, CODIGO, NUMERO) VALUES ('01', 'ERP/QX', '0.9')",
         "01", "ERP/QX", "1.2.3", {"01|ERP/QX|1.2.3"}},
        {"another company's row stays",
         "INSERT INTO DOCNUMERO (CODIGOEMP, CODIGO, NUMERO) VALUES ('02', 'ERP/QX', '0.9')",
         "01", "ERP/QX", "1.2.3", {"01|ERP/QX|1.2.3", "02|ERP/QX|0.9"}},
        {"code and version cut to ten", {}, "01", "ERP/QX-LONGCODE", "1.2.3.4.5.6", {"01|ERP/QX-LON|1.2.3.4.5."}},
        {"an apostrophe is stored as typed", {}, "01", "O'QX", "1.0 'b'", {"01|O'QX|1.0 'b'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        db.exec(QStringLiteral("DELETE FROM DOCNUMERO"));
        if (!c.before.isEmpty())
            db.exec(c.before);
        StoreProgramVersion(SessionDatabase(), c.company, c.code, c.version);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT CODIGOEMP, TRIM(CODIGO), TRIM(NUMERO) FROM DOCNUMERO ORDER BY 1, 2")),
                  c.after);
    }
}

TEST_F(ProgramRows, OnlyTheUsersProgramLocksGoFromBothLockTables)
{
    // G4 is held by ANA's copy still running on another workstation (its session alive):
    // a new copy of ANA's leaves it to that copy.
    db.exec(QStringLiteral(
        "INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) VALUES "
        "('ITEM', 'G1', 'ANA', 'ERPQX01'), ('ITEM', 'G2', 'ANA', 'DOVRA'), ('ITEM', 'G3', 'BRUNO', 'ERPQX01'),"
        "('ITEM', 'G4', 'ANA', 'ERPQXGMOP');"
        "INSERT INTO LOCKSESSAOQX (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA, SESSAO) VALUES "
        "('ITEM', 'S1', 'ANA', 'ERPQXOP', 'x'), ('ITEM', 'S2', 'ANA', 'XERPQX', 'x'), ('ITEM', 'S3', 'BRUNO', 'ERPQXOP', 'x'),"
        "('ITEM', 'G4', 'ANA', 'ERPQXGMOP', 'outra-estacao');"
        "INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ATUALIZADO) VALUES ('outra-estacao', 'ANA', '99991231235959')"));
    ClearProgramLocks(SessionDatabase(), QStringLiteral("ANA").leftJustified(15));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(ALOCK_CHAVE_ARQ) FROM GRLALOCK ORDER BY 1")),
              (QStringList{"G2", "G3", "G4"}));
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(ALOCK_CHAVE_ARQ) FROM LOCKSESSAOQX ORDER BY 1")),
              (QStringList{"G4", "S2", "S3"}));
}

// A copy killed or cut off leaves its session row; a start deletes the rows written
// nothing to for a day by the server's clock, and no other: a running copy's, one just
// ended (whose locks are given up all the same) and one stamped ahead stay.
TEST_F(ProgramRows, AStartDeletesTheRowsOfCopiesEndedLongAgoOnly)
{
    const QDateTime now = GetServerNow(SessionDatabase(), DbDialect);
    const auto stamp = [&](int secondsAgo) {
        return now.addSecs(-secondsAgo).toString(QStringLiteral("yyyyMMddHHmmss"));
    };
    const struct {
        const char* session;
        QString written;
        bool stays;
    } rows[] = {
        {"killed-last-week", stamp(7 * 24 * 3600), false},
        {"cut-off-yesterday", stamp(kSessionForgottenSeconds + 120), false},
        {"running", stamp(kSessionRefreshSeconds), true},
        {"ended-just-now", stamp(kSessionLifetimeSeconds + 60), true},
        {"asleep-since-this-morning", stamp(kSessionForgottenSeconds - 3600), true},
        {"stamped-ahead", QStringLiteral("99991231235959"), true},
    };
    QStringList staying;
    for (const auto& r : rows) {
        db.exec(QStringLiteral("INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ESTACAO, ATUALIZADO) VALUES "
                               "('%1', 'BRUNO', 'estacao 1', '%2')")
                    .arg(QLatin1String(r.session), r.written));
        if (r.stays)
            staying << QLatin1String(r.session);
    }
    StartSession(SessionDatabase(), QStringLiteral("ANA"), DbDialect);
    staying << SessionToken;
    staying.sort();
    QStringList left = db.rows(QStringLiteral("SELECT TRIM(SESSAO) FROM SESSAOQX"));
    left.sort();
    EXPECT_EQ(left, staying);
    EndSession(SessionDatabase());
}

TEST_F(ProgramRows, TheWindowArrangementCascadesUnlessStoredOtherwiseAndAMissingRowIsWritten)
{
    const struct {
        const char* stored;  // nullptr: no row
        bool cascades;
    } cases[] = {{nullptr, true}, {"S", true}, {"N", false}};
    const QString user = QStringLiteral("BRUNO").leftJustified(15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no row");
        db.exec(QStringLiteral("DELETE FROM PARAMQXAMB"));
        if (c.stored)
            db.exec(QStringLiteral("INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('BRUNO', '%1')").arg(c.stored));
        EXPECT_EQ(ReadWindowArrangement(SessionDatabase(), user), c.cascades);
        EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(USUARIO), AMBTELAS FROM PARAMQXAMB")),
                  QStringList{QStringLiteral("BRUNO|") + (c.stored ? c.stored : "S")});
    }
    StoreWindowArrangement(SessionDatabase(), user, false);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = 'BRUNO'")), QStringLiteral("N"));
    StoreWindowArrangement(SessionDatabase(), user, true);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMBTELAS FROM PARAMQXAMB WHERE USUARIO = 'BRUNO'")), QStringLiteral("S"));
}

TEST_F(ProgramRows, TheCatalogueHoldsEveryMenuFunctionInsertedOnceThenRewritten)
{
    const QList<CatalogEntry> entries = MenuCatalogEntries(QStringLiteral("  Módulo QX  "));
    ASSERT_EQ(entries.size(), qsizetype(NumberedMenu().size()));
    const MenuEntry& first = NumberedMenu().front();
    EXPECT_EQ(entries.front().code, FunctionCode(first.code));
    EXPECT_EQ(entries.front().caption, QString::fromUtf16(first.caption).trimmed().leftJustified(80));
    EXPECT_EQ(entries.front().name, QString::fromUtf16(first.name).leftJustified(80));
    EXPECT_EQ(entries.front().module, QStringLiteral("Módulo QX").leftJustified(80));

    EXPECT_TRUE(RegisteredFunctions(SessionDatabase()).isEmpty());
    CatalogEntry entry{FunctionCode(23), QStringLiteral("2.3-. Cobertura de Estoque"), QStringLiteral("mnuGemQXCob"),
                       QStringLiteral("QX")};
    StoreCatalogEntry(SessionDatabase(), entry, false);
    EXPECT_EQ(RegisteredFunctions(SessionDatabase()), QSet<QString>{QStringLiteral("23")});
    entry.caption = QStringLiteral("2.3-. Cobertura d'Estoque");
    StoreCatalogEntry(SessionDatabase(), entry, true);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(FUNCAO), DESCRICAO, NOME, MODULO FROM ERPQXMENUSEL")),
              (QStringList{"23|2.3-. Cobertura d'Estoque|mnuGemQXCob|QX"}));
}

// A row of the program's own that a read found missing, stored by another session
// before this one's insert: its key refuses the insert, and the row, being there now,
// is updated or read as if it had been found. Any other refusal is an error, never taken
// for a row stored.
TEST_F(ProgramRows, ARowAnotherSessionStoredMeanwhileIsTakenAsFoundAndOtherRefusalsAreErrors)
{
    const QString bruno = QStringLiteral("BRUNO").leftJustified(15);
    const struct Case {
        const char* write;
        const char* table;
        const char* otherSessionsRow;
        const char* stored;       // what the table holds, read as one text
        const char* storedAfter;  // once the write took the other session's row as found
        std::function<QString()> run;  // the write, and what it answered
        const char* answered;
    } cases[] = {
        {"the version row", "DOCNUMERO",
         "INSERT INTO DOCNUMERO (CODIGOEMP, CODIGO, NUMERO) VALUES ('01', 'ERP/QX', '0.9')",
         "SELECT CODIGOEMP || '|' || TRIM(CODIGO) || '|' || TRIM(NUMERO) FROM DOCNUMERO", "01|ERP/QX|1.2.3",
         [] {
             StoreProgramVersion(SessionDatabase(), QStringLiteral("01"), QStringLiteral("ERP/QX"),
                                 QStringLiteral("1.2.3"));
             return QString();
         },
         ""},
        {"the window arrangement", "PARAMQXAMB", "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('BRUNO', 'N')",
         "SELECT TRIM(USUARIO) || '|' || AMBTELAS FROM PARAMQXAMB", "BRUNO|N",
         [&bruno] {
             return ReadWindowArrangement(SessionDatabase(), bruno) ? QStringLiteral("cascades")
                                                                    : QStringLiteral("in place");
         },
         "in place"},
        {"a catalogue entry", "ERPQXMENUSEL",
         "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('23', 'antiga', 'mnuAntigo', 'QX')",
         "SELECT TRIM(FUNCAO) || '|' || TRIM(DESCRICAO) || '|' || TRIM(NOME) FROM ERPQXMENUSEL",
         "23|2.3-. Cobertura de Estoque|mnuGemQXCob",
         [] {
             StoreCatalogEntry(SessionDatabase(),
                               {FunctionCode(23), QStringLiteral("2.3-. Cobertura de Estoque"),
                                QStringLiteral("mnuGemQXCob"), QStringLiteral("QX")},
                               false);
             return QString();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        const QString table = QString::fromLatin1(c.table);
        for (const WriteRefusal refusal : kEveryRefusal) {
            SCOPED_TRACE(RefusalName(refusal));
            db.exec(QStringLiteral("DELETE FROM ") + table);
            QString answered;
            std::optional<AppError> error;
            {
                StagedRefusal staged(db, refusal, QStringLiteral("INSERT"), table,
                                     QString::fromLatin1(c.otherSessionsRow));
                try {
                    answered = c.run();
                } catch (const AppError& e) {
                    error = e;
                }
            }
            EXPECT_FALSE(SessionDatabase().inTransaction());
            if (refusal == WriteRefusal::DuplicateKey) {
                EXPECT_FALSE(error.has_value()) << error->description().toStdString();
                EXPECT_EQ(answered, QString::fromLatin1(c.answered));
                EXPECT_EQ(db.scalar(QString::fromLatin1(c.stored)), QString::fromUtf8(c.storedAfter));
            } else {
                ASSERT_TRUE(error.has_value());
                EXPECT_EQ(error->isLock(), refusal == WriteRefusal::Lock);
                EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringLiteral("0"));
            }
        }
    }
}

// A row of the program's own that a read found, removed by another session before this
// one's update: the update changes nothing, and the row is inserted as if it had been
// missing.
TEST_F(ProgramRows, ARowAnotherSessionRemovedMeanwhileIsStoredAgain)
{
    const QString bruno = QStringLiteral("BRUNO").leftJustified(15);
    const struct {
        const char* write;
        const char* row;  // the row the read finds
        const char* update;  // the write's update, before which the other session deletes it
        const char* table;
        const char* stored;
        const char* storedAfter;
        std::function<void()> run;
    } cases[] = {
        {"the version row", "INSERT INTO DOCNUMERO (CODIGOEMP, CODIGO, NUMERO) VALUES ('01', 'ERP/QX', '0.9')",
         "UPDATE DOCNUMERO", "DOCNUMERO",
         "SELECT CODIGOEMP || '|' || TRIM(CODIGO) || '|' || TRIM(NUMERO) FROM DOCNUMERO", "01|ERP/QX|1.2.3",
         [] {
             StoreProgramVersion(SessionDatabase(), QStringLiteral("01"), QStringLiteral("ERP/QX"),
                                 QStringLiteral("1.2.3"));
         }},
        {"the window arrangement", "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES ('BRUNO', 'S')",
         "UPDATE PARAMQXAMB", "PARAMQXAMB", "SELECT TRIM(USUARIO) || '|' || AMBTELAS FROM PARAMQXAMB", "BRUNO|N",
         [&bruno] { StoreWindowArrangement(SessionDatabase(), bruno, false); }},
        {"a registered catalogue entry",
         "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('23', 'antiga', 'mnuAntigo', 'QX')",
         "UPDATE ERPQXMENUSEL", "ERPQXMENUSEL",
         "SELECT TRIM(FUNCAO) || '|' || TRIM(DESCRICAO) || '|' || TRIM(NOME) FROM ERPQXMENUSEL",
         "23|2.3-. Cobertura de Estoque|mnuGemQXCob",
         [] {
             StoreCatalogEntry(SessionDatabase(),
                               {FunctionCode(23), QStringLiteral("2.3-. Cobertura de Estoque"),
                                QStringLiteral("mnuGemQXCob"), QStringLiteral("QX")},
                               true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.write);
        const QString table = QString::fromLatin1(c.table);
        db.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(";") + QString::fromLatin1(c.row));
        {
            InTheGap gap(QString::fromLatin1(c.update), [&] { db.exec(QStringLiteral("DELETE FROM ") + table); });
            c.run();
            EXPECT_TRUE(gap.happened());
        }
        EXPECT_EQ(db.scalar(QString::fromLatin1(c.stored)), QString::fromUtf8(c.storedAfter));
        EXPECT_FALSE(SessionDatabase().inTransaction());
    }
}

TEST_F(ProgramRows, AFunctionIsGrantedOnlyByTheUsersRowInTheCompany)
{
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO) VALUES "
                           "('01', 'ANA', '23'), ('02', 'ANA', '31'), ('01', 'BRUNO', '31')"));
    const struct {
        const char* company;
        const char* user;
        const char* code;
        bool granted;
    } cases[] = {
        {"01", "ANA", "23", true},        // the user's own row
        {"01", "ANA            ", "23", true},  // the registration as the session holds it
        {"01", "ANA", "31", false},       // granted to another user
        {"02", "ANA", "23", false},       // granted in another company
        {"02", "ANA", "31", true},
        {"01", "AN'A", "23", false},      // a stray apostrophe finds nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.company << " " << c.user << " " << c.code);
        EXPECT_EQ(FunctionGranted(SessionDatabase(), c.company, c.user, c.code), c.granted);
    }
}

}  // namespace
