// Two users, one record, on the embedded file and on the server: each write that relies
// on a check another user can overturn, with that other user acting in the gap between
// the check and the write (through a second copy of the program on its own connection).
// What is stored afterwards and what each user is told; a user refused goes on and tries
// again, as after the box.
#include "admin/CompanyAccess.h"
#include "admin/FolderParameters.h"
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "common/ErrorText.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightDocuments.h"
#include "stockparams/PlanningPermissions.h"
#include "tests/support/CaseNames.h"
#include "tests/support/SecondCopy.h"
#include "tests/support/ServerNeutral.h"

#include "RecordScreensFixture.h"

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace {

class TwoUsers : public RecordScreens {
public:
    QTemporaryDir folders;
    TestDb& database() { return db; }

protected:
    void SetUp() override
    {
        RecordScreens::SetUp();
        ASSERT_TRUE(folders.isValid());
    }
};

const FreightDocumentKey kDocument{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                   QStringLiteral("MANUAL-0001")};

struct TwoWrites {
    const char* name;
    // The record as the check finds it, beside the fixture's (none: "").
    const char* before;
    // The step of this user's write before which the other acts: "BEGIN" for the gap
    // between a screen's check and its write, a statement for the gap inside the write.
    const char* gap;
    std::function<QString(TwoUsers&)> write;
    std::function<QString(TwoUsers&, SecondCopy&)> other;
    // What this user and the other are told ("" for a write that went through), the
    // other again when it was refused, and the rows `stored` reads afterwards.
    QString told, otherTold, otherAgain;
    const char* stored;
    const char* rows;
};

const std::vector<TwoWrites>& TwoWriteCases()
{
    const QString locked = kLockMessage;
    const QString changed = kChangedMeanwhileMessage;
    static const std::vector<TwoWrites> cases = {
        // A change of a row the other user removed since its check writes nothing.
        {"an authorisation changed after its withdrawal", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 WriteAuthorisation(SessionDatabase(), false, QStringLiteral("01"), QStringLiteral("ANA"),
                                    QStringLiteral("311"), QStringLiteral("Nova"), QStringLiteral("ANA"), DbDialect);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 DeleteAuthorisation(c, QStringLiteral("01"), QStringLiteral("ANA"), QStringLiteral("311"));
             });
         },
         changed, "", "",
         "SELECT TRIM(FUNCAO) FROM AUTORIZAMATQX WHERE MATRICULA = 'ANA' ORDER BY FUNCAO", "312"},
        {"a company access changed after its withdrawal", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 WriteCompanyAccess(SessionDatabase(), false, QStringLiteral("02"), QStringLiteral("ANA"),
                                    QStringLiteral("ANA"), DbDialect);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt(
                 [](DbConnection& c) { DeleteCompanyAccess(c, QStringLiteral("02"), QStringLiteral("ANA")); });
         },
         changed, "", "", "SELECT CODIGOEMP FROM PERMISSAQX WHERE MATRICULA = 'ANA' ORDER BY 1", "01"},
        {"a catalogued function changed after its deletion", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 UpdateFunction(SessionDatabase(), QStringLiteral("212"), QStringLiteral("Nova"),
                                QStringLiteral("frmGemQXPro"), QStringLiteral("Estoque"));
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) { return DeleteFunction(c, QStringLiteral("212")); });
         },
         changed, "", "", "SELECT COUNT(*) FROM ERPQXMENUSEL WHERE FUNCAO = '212'", "0"},
        {"a procedência's permission changed after its deletion", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 WriteProcedenciaPermission(SessionDatabase(), false, QStringLiteral("01"), QStringLiteral("MATRIZ  "),
                                            QStringLiteral("ANA"), QStringLiteral("F"), QStringLiteral("Nova"),
                                            DbDialect);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 DeleteProcedenciaPermission(c, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("F"));
             });
         },
         changed, "", "", "SELECT COUNT(*) FROM PROCGERAOP", "0"},
        // The catalogue's row is taken by the deletion before it counts the function's
        // authorisations: an authorisation written in between waits, and is then of a
        // code the catalogue no longer has, which the catalogue allows.
        {"a function deleted while another user authorises it", "", "DELETE FROM ERPQXMENUSEL",
         [](TwoUsers&) { return Told([] { return DeleteFunction(SessionDatabase(), QStringLiteral("212")); }); },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("ANA"), QStringLiteral("212"),
                                    QString(), QStringLiteral("PAULO"), DbDialect);
             });
         },
         "", locked, "",
         "SELECT (SELECT COUNT(*) FROM ERPQXMENUSEL WHERE FUNCAO = '212') || '|' || TRIM(FUNCAO) FROM AUTORIZAMATQX "
         "WHERE MATRICULA = 'ANA' ORDER BY FUNCAO",
         "0|212,0|311,0|312"},
        // An include of a function's statuses when the other user gave it statuses since
        // the check: the other user's stay, none are added to them.
        {"a planning function's statuses included by both", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 SaveStatusFunction(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "),
                                    QStringLiteral("ANA"), QStringLiteral("PED"), QStringLiteral("CONSP"),
                                    {QStringLiteral(" "), QStringLiteral("L")}, DbDialect, false);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 SaveStatusFunction(c, QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("PAULO"),
                                    QStringLiteral("PED"), QStringLiteral("CONSP"), {QStringLiteral("S")}, DbDialect,
                                    false);
             });
         },
         changed, "", "",
         "SELECT STATUS || '|' || TRIM(CODIGOMATRICULA) FROM PermStatusQX WHERE FUNCAO = 'CONSP' ORDER BY STATUS",
         "S|PAULO"},
        // The folder parameters are one row: the second include is told the first's.
        {"the print folder included by both", "", "BEGIN",
         [](TwoUsers& t) {
             return Told([&] {
                 WriteFolderParameters(SessionDatabase(), FolderTable::Print, true, {t.folders.path()}, DbDialect);
             });
         },
         [](TwoUsers& t, SecondCopy& o) {
             return o.attempt([&](DbConnection& c) {
                 WriteFolderParameters(c, FolderTable::Print, true, {t.folders.path()}, DbDialect);
             });
         },
         kIncludedMeanwhileMessage, "", "", "SELECT COUNT(*) FROM PARAMQXIMP", "1"},
        {"the print folder changed after its deletion", "INSERT INTO PARAMQXIMP (LOCALANEXO) VALUES ('/tmp')", "BEGIN",
         [](TwoUsers& t) {
             return Told([&] {
                 WriteFolderParameters(SessionDatabase(), FolderTable::Print, false, {t.folders.path()}, DbDialect);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) { DeleteFolderParameters(c, FolderTable::Print); });
         },
         changed, "", "", "SELECT COUNT(*) FROM PARAMQXIMP", "0"},
        // One name, one expense type: the name's check is read again under its claim.
        {"one expense type name given by both", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 return InsertExpenseType(SessionDatabase(), {QStringLiteral("02"), QStringLiteral("PEDAGIO"), false},
                                          QDate(2024, 5, 10), QStringLiteral("ANA"), DbDialect);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 return InsertExpenseType(c, {QStringLiteral("03"), QStringLiteral("PEDAGIO"), false},
                                          QDate(2024, 5, 10), QStringLiteral("PAULO"), DbDialect);
             });
         },
         kTypeNameInUse, "", "", "SELECT Codigo || '|' || TRIM(Nome) FROM DespesasQX ORDER BY Codigo",
         "01|FRETE PESO,03|PEDAGIO"},
        {"an expense type changed after its deletion", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 return UpdateExpenseType(SessionDatabase(), {QStringLiteral("01"), QStringLiteral("FRETE VALOR"), false},
                                          QDate(2024, 5, 10), QStringLiteral("ANA"), DbDialect);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) { return DeleteExpenseType(c, QStringLiteral("01")); });
         },
         changed, "", "", "SELECT COUNT(*) FROM DespesasQX", "0"},
        // The type's deletion counts the lines of its name under the type's lock, which
        // a line's write takes too: a line written in between waits, and then finds the
        // type gone.
        {"an expense type deleted while another user writes a line of it", "", "DELETE FROM DespesasQX",
         [](TwoUsers&) { return Told([] { return DeleteExpenseType(SessionDatabase(), QStringLiteral("01")); }); },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 InsertDocumentLine(c, kDocument, QStringLiteral("FRETE PESO"), QStringLiteral("10,00"),
                                    DbDecimalSeparator);
             });
         },
         "", locked, changed,
         "SELECT (SELECT COUNT(*) FROM DespesasQX) || '|' || TRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE "
         "ORDER BY TIPO_DESPESA",
         "0|PEDAGIO"},
        // One line of a type per document: the lines have no key, the check is read again
        // under the document's lock.
        {"one document line written by both", "", "INSERT INTO InfoDadosDespNRMCTE",
         [](TwoUsers&) {
             return Told([] {
                 InsertDocumentLine(SessionDatabase(), kDocument, QStringLiteral("FRETE PESO"), QStringLiteral("10,00"),
                                    DbDecimalSeparator);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt([](DbConnection& c) {
                 InsertDocumentLine(c, kDocument, QStringLiteral("FRETE PESO"), QStringLiteral("12,00"),
                                    DbDecimalSeparator);
             });
         },
         "", locked, kIncludedMeanwhileMessage,
         "SELECT TRIM(TIPO_DESPESA), VALOR_DESPESA FROM InfoDadosDespNRMCTE ORDER BY TIPO_DESPESA",
         "FRETE PESO|10,PEDAGIO|30"},
        {"a document line changed after its deletion", "", "BEGIN",
         [](TwoUsers&) {
             return Told([] {
                 UpdateDocumentLine(SessionDatabase(), kDocument, QStringLiteral("PEDAGIO"), QStringLiteral("45,00"),
                                    DbDecimalSeparator);
             });
         },
         [](TwoUsers&, SecondCopy& o) {
             return o.attempt(
                 [](DbConnection& c) { DeleteDocumentLine(c, kDocument, QStringLiteral("PEDAGIO")); });
         },
         changed, "", "", "SELECT COUNT(*) FROM InfoDadosDespNRMCTE", "0"},
    };
    return cases;
}

class TwoUsersCase : public TwoUsers, public ::testing::WithParamInterface<size_t> {};

TEST_P(TwoUsersCase, AWriteThatReliesOnACheckIsRefusedOrWaitsNeverWritesOverTheOtherUser)
{
    const TwoWrites& c = TwoWriteCases().at(GetParam());
    if (*c.before)
        db.exec(QString::fromUtf8(c.before));
    SecondCopy other(db);
    QString otherTold = QStringLiteral("(never acted)");
    QString told;
    {
        InTheGap gap(QString::fromLatin1(c.gap), [&] { otherTold = c.other(*this, other); });
        told = c.write(*this);
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(otherTold, c.otherTold);
    // The other user goes on: a refused write is made again.
    if (!otherTold.isEmpty()) {
        EXPECT_EQ(c.other(*this, other), c.otherAgain);
    }
    EXPECT_EQ(ServerNeutral::Joined(QString::fromUtf8(c.stored)), QString::fromUtf8(c.rows));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
}

std::string TwoWriteCaseName(const ::testing::TestParamInfo<size_t>& info)
{
    return CaseName(TwoWriteCases().at(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Writes, TwoUsersCase, ::testing::Range<size_t>(0, TwoWriteCases().size()), TwoWriteCaseName);

}  // namespace
