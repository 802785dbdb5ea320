// Writes that rely on what other rows hold, against a second writer, proved the way a
// database's own isolation tests prove theirs: two connections, named steps, and each
// order of them that matters run on its own, on the embedded file and on the server.
//   between  the other writer commits between this user's check and write (in the gap
//            before the step the case names);
//   held     the other writer has made its change and holds those rows when this
//            user's write begins; on the server it commits while that write waits for
//            them (seen in the server's own view of the session, no sleep), so the
//            write goes on under what the other committed; the embedded file has one
//            lock for all of it, which this user's write meets once its short wait ends,
//            and the other commits after;
//   after    this user's write first, the other's after it.
// For each: what this user and the other are told, and what is stored.
#include "admin/FunctionAuthorisations.h"
#include "admin/FunctionCatalog.h"
#include "common/ErrorText.h"
#include "common/SessionValues.h"
#include "freight/ExpenseTypes.h"
#include "freight/FreightDocuments.h"
#include "purchasing/SupplierContactNotes.h"
#include "stockparams/PlanningPermissions.h"
#include "tests/support/LockWaits.h"
#include "tests/support/SecondCopy.h"
#include "tests/support/ServerNeutral.h"

#include "RecordScreensFixture.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

enum class Order { Between, Held, After };

const char* OrderName(Order order)
{
    switch (order) {
    case Order::Between:
        return "between";
    case Order::Held:
        return "held";
    case Order::After:
        return "after";
    }
    return "";
}

// What one order ends with.
struct Ending {
    QString told;       // this user
    QString otherTold;  // the other writer ("" when its write went through)
    const char* rows;   // what the case's `stored` reads
};

struct WriteInOrder {
    const char* name;
    const char* before;  // rows beside the fixture's
    const char* gap;     // the step of this user's write before which the other commits (between)
    std::function<QString()> write;                // this user's write, on the session
    std::function<QString(DbConnection&)> other;   // the other's write, through the program (between, after)
    const char* held;    // the same write of the other's as statements, held open (held)
    const char* stored;
    // Each order's ending; where the two databases end differently, the file's first.
    Ending between, betweenOnServer, held_, heldOnServer, after;
};

QString NoteTold(NoteWrite w)
{
    switch (w) {
    case NoteWrite::Written:
        return {};
    case NoteWrite::StateChanged:
        return QStringLiteral("(changed meanwhile)");
    case NoteWrite::Locked:
        return kLockMessage;
    case NoteWrite::Included:
        return kIncludedMeanwhileMessage;
    case NoteWrite::Refused:
        return QStringLiteral("(refused: lines left)");
    }
    return {};
}

const ContactNoteKey& StoredNote()
{
    static const ContactNoteKey key =
        NoteKey(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("F"), QStringLiteral("00015"),
                QStringLiteral("10052024"), QStringLiteral("093000"));
    return key;
}

// A copy of ANA's authorisations to BRUNO and DIEGO: the message it ended with, the
// targets copied and the one it stopped at.
QString CopyToBrunoAndDiego(bool replace)
{
    AuthorisationCopy copy{QStringLiteral("ANA"),
                           RangeBoundText(QStringLiteral("BRUNO")),
                           RangeBoundText(QStringLiteral("DIEGO")),
                           replace,
                           SaveDateLiteral(SessionDatabase(), DbDialect),
                           QStringLiteral("01"),
                           UserId};
    const Outcome<AuthorisationCopyDone> done = CopyAuthorisations(SessionDatabase(), copy);
    return done.notice.message() + QStringLiteral(" [%1 %2]").arg(done.value.targets).arg(done.value.stoppedTarget.trimmed());
}

QString GiveBruno312(DbConnection& c)
{
    return Told([&] {
        WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("BRUNO"), QStringLiteral("312"),
                           QStringLiteral("do outro"), QStringLiteral("PAULO"), DbDialect);
    });
}

const char* const kTargets = "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
                             " ('BRUNO', 'Bruno Costa', 'S'), ('DIEGO', 'Diego Reis', 'S')";
const char* const kBruno312Held = "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) "
                                  "VALUES ('01', 'BRUNO', '312', 'do outro', 'PAULO')";
const char* const kTargetRows = "SELECT RTRIM(MATRICULA), RTRIM(FUNCAO), COALESCE(RTRIM(DESCRICAO), '') "
                                "FROM AUTORIZAMATQX WHERE MATRICULA <> 'ANA' ORDER BY 1, 2";

// The fixture's manual freight document (one line, PEDAGIO), and a line of its type
// FRETE PESO another user adds to it: through the program, and as the statements the
// program sends for it, its document's and type's rows taken first.
const FreightDocumentKey kManualDocument{QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("0000001001"),
                                         QStringLiteral("MANUAL-0001")};

QString AddFretePesoLine(DbConnection& c)
{
    return Told([&] {
        InsertDocumentLine(c, kManualDocument, QStringLiteral("FRETE PESO"), QStringLiteral("10,00"), DbDecimalSeparator);
    });
}

const char* const kFretePesoLineHeld =
    "UPDATE InfoDadosNRMCTE SET NUM_CTE = NUM_CTE WHERE EMPRESA = '01' AND NUM_NRM = '0000001001' AND MANUAL = 'S';"
    "UPDATE DespesasQX SET Nome = Nome WHERE Nome = 'FRETE PESO';"
    "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, VALOR_DESPESA) "
    " VALUES ('01', 'MATRIZ  ', '0000001001', 'S', 'MANUAL-0001', 'FRETE PESO', 10)";

const std::vector<WriteInOrder>& WritesInOrder()
{
    const QString locked = kLockMessage;
    const QString included = kIncludedMeanwhileMessage;
    const QString changed = kChangedMeanwhileMessage;
    static const std::vector<WriteInOrder> cases = {
        // A note's deletion deletes its lines, then its header: lines another user's
        // change wrote while the deletion waited are deleted too, never left behind.
        {"a contact note deleted while another user changes its text", "", "BEGIN",
         [] { return NoteTold(DeleteContactNote(SessionDatabase(), StoredNote())); },
         [](DbConnection& c) {
             return NoteTold(ChangeContactNote(c, StoredNote(), QStringLiteral("JOANA"), QStringLiteral("Texto do outro")));
         },
         "UPDATE SUPAEMHC SET AEMHC_NOME_CONT = 'JOANA' WHERE AEMHC_EMPRESA = '01' AND AEMHC_CODIGO = '00015' "
         " AND AEMHC_DATA = '20240510' AND AEMHC_HORA = '0930000000';"
         "DELETE FROM SUPAEMHO WHERE AEMHO_EMPRESA = '01' AND AEMHO_CODIGO = '00015' AND AEMHO_DATA = '20240510' "
         " AND AEMHO_HORA = '0930000000';"
         "INSERT INTO SUPAEMHO VALUES ('01', 'MATRIZ  ', 'F', '00015', '20240510', '0930000000', '01', "
         " 'Texto do outro')",
         "SELECT RTRIM(AEMHC_NOME_CONT) FROM SUPAEMHC UNION ALL SELECT RTRIM(AEMHO_DESCRICAO) FROM SUPAEMHO ORDER BY 1",
         {"", "", ""},
         {"", "", ""},
         {locked, "", "JOANA,Texto do outro"},
         {"", "", ""},
         {"", "(changed meanwhile)", ""}},
        // A replacing copy: a function another user gives a target while the copy writes
        // it stops the copy there, and the later targets are not touched.
        {"a replacing copy meets a function another user gives its first target", kTargets,
         "INSERT INTO AUTORIZAMATQX", [] { return CopyToBrunoAndDiego(true); }, GiveBruno312, kBruno312Held,
         kTargetRows,
         {" [2 ]", locked, "BRUNO|311|,BRUNO|312|,DIEGO|311|,DIEGO|312|"},
         {included + " [0 BRUNO]", "", "BRUNO|312|do outro"},
         {locked + " [0 BRUNO]", "", "BRUNO|312|do outro"},
         {included + " [0 BRUNO]", "", "BRUNO|312|do outro"},
         {" [2 ]", included, "BRUNO|311|,BRUNO|312|,DIEGO|311|,DIEGO|312|"}},
        // An adding copy: a function the target holds before the copy's insert reads it
        // is kept as it is; one given while the insert waits for it stops the copy.
        {"an adding copy meets a function another user gives its first target", kTargets,
         "INSERT INTO AUTORIZAMATQX", [] { return CopyToBrunoAndDiego(false); }, GiveBruno312, kBruno312Held,
         kTargetRows,
         {" [2 ]", locked, "BRUNO|311|,BRUNO|312|,DIEGO|311|,DIEGO|312|"},
         {" [2 ]", "", "BRUNO|311|,BRUNO|312|do outro,DIEGO|311|,DIEGO|312|"},
         {locked + " [0 BRUNO]", "", "BRUNO|312|do outro"},
         {included + " [0 BRUNO]", "", "BRUNO|312|do outro"},
         {" [2 ]", included, "BRUNO|311|,BRUNO|312|,DIEGO|311|,DIEGO|312|"}},
        // A function's deletion counts its authorisations under its catalogue row, which
        // every write of an authorisation takes first.
        {"a function deleted while another user gives it to a user", "", "BEGIN",
         [] { return Told([] { return DeleteFunction(SessionDatabase(), QStringLiteral("212")); }); },
         [](DbConnection& c) {
             return Told([&] {
                 WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("ANA"), QStringLiteral("212"),
                                    QStringLiteral("do outro"), QStringLiteral("PAULO"), DbDialect);
             });
         },
         "UPDATE ERPQXMENUSEL SET MODULO = MODULO WHERE FUNCAO = '212';"
         "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, MATRATUAL) "
         " VALUES ('01', 'ANA', '212', 'do outro', 'PAULO')",
         "SELECT RTRIM(FUNCAO) FROM ERPQXMENUSEL WHERE FUNCAO = '212' UNION ALL "
         "SELECT RTRIM(MATRICULA) FROM AUTORIZAMATQX WHERE FUNCAO = '212' ORDER BY 1",
         {kFunctionInUse, "", "212,ANA"},
         {kFunctionInUse, "", "212,ANA"},
         {locked, "", "212,ANA"},
         {kFunctionInUse, "", "212,ANA"},
         // A code the catalogue lacks may be authorised, as the screen allows.
         {"", "", "ANA"}},
        // An expense type's deletion counts the lines of its name under its row, which
        // every write of a line takes first.
        {"an expense type deleted while another user adds a line of it", "", "BEGIN",
         [] { return Told([] { return DeleteExpenseType(SessionDatabase(), QStringLiteral("01")); }); },
         AddFretePesoLine, kFretePesoLineHeld,
         "SELECT RTRIM(Nome) FROM DespesasQX UNION ALL "
         "SELECT RTRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE ORDER BY 1",
         {kTypeInUse, "", "FRETE PESO,FRETE PESO,PEDAGIO"},
         {kTypeInUse, "", "FRETE PESO,FRETE PESO,PEDAGIO"},
         {locked, "", "FRETE PESO,FRETE PESO,PEDAGIO"},
         {kTypeInUse, "", "FRETE PESO,FRETE PESO,PEDAGIO"},
         {"", changed, "PEDAGIO"}},
        // A document's deletion deletes its lines under its row, which every write of a
        // line takes first: no line is left behind it.
        {"a freight document deleted while another user adds a line to it", "", "BEGIN",
         [] { return Told([] { return DeleteFreightDocument(SessionDatabase(), kManualDocument, false); }); },
         AddFretePesoLine, kFretePesoLineHeld,
         "SELECT RTRIM(NUM_NRM) FROM InfoDadosNRMCTE UNION ALL "
         "SELECT RTRIM(TIPO_DESPESA) FROM InfoDadosDespNRMCTE ORDER BY 1",
         {"", "", ""},
         {"", "", ""},
         {locked + u'.', "", "0000001001,FRETE PESO,PEDAGIO"},
         {"", "", ""},
         {"", changed, ""}},
    };
    return cases;
}

// The other writer's statements made in a transaction on a connection of its own, and
// held there until commit().
class HeldWrite {
public:
    HeldWrite(const QString& connect, const QString& statements)
    {
        c_.open(connect);
        c_.beginTrans();
        for (const QString& s : statements.split(u';', Qt::SkipEmptyParts))
            c_.execute(s);
    }
    ~HeldWrite()
    {
        try {
            if (c_.inTransaction())
                c_.rollback();
        } catch (const AppError&) {
        }
        c_.close();
    }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    QString commit()
    {
        return Told([&] { c_.commitTrans(); });
    }

private:
    DbConnection c_;
};

class WriteOrderCase : public RecordScreens,
                         public ::testing::WithParamInterface<std::tuple<size_t, Order>> {};

TEST_P(WriteOrderCase, TellsEachUserWhatHappenedAndStoresOneWriterAfterTheOther)
{
    const WriteInOrder& c = WritesInOrder().at(std::get<0>(GetParam()));
    const Order order = std::get<1>(GetParam());
    if (*c.before)
        db.exec(QString::fromUtf8(c.before));
    QString told;
    QString otherTold = QStringLiteral("(never acted)");
    const Ending* expected = nullptr;
    switch (order) {
    case Order::Between: {
        expected = db.onServer() ? &c.betweenOnServer : &c.between;
        SecondCopy other(db);
        InTheGap gap(QString::fromLatin1(c.gap), [&] { otherTold = c.other(other.connection()); });
        told = c.write();
        EXPECT_TRUE(gap.happened());
        break;
    }
    case Order::Held: {
        expected = db.onServer() ? &c.heldOnServer : &c.held_;
        if (db.onServer()) {
            SessionDatabase().open(WithLongLockWait(db.connectString()));
            const QString pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
            HeldWrite held(db.connectString(), QString::fromUtf8(c.held));
            WhenWaitingForALock committer(db.connectString(), pid, [&] { otherTold = held.commit(); });
            told = c.write();
            EXPECT_TRUE(committer.settled()) << "the write never waited for the other's rows";
        } else {
            HeldWrite held(db.connectString(), QString::fromUtf8(c.held));
            told = c.write();
            otherTold = held.commit();
        }
        break;
    }
    case Order::After: {
        expected = &c.after;
        told = c.write();
        SecondCopy other(db);
        otherTold = c.other(other.connection());
        break;
    }
    }
    EXPECT_EQ(told, expected->told);
    EXPECT_EQ(otherTold, expected->otherTold);
    EXPECT_EQ(ServerNeutral::Joined(QString::fromUtf8(c.stored)), QString::fromUtf8(expected->rows));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
}

std::string WriteOrderName(const ::testing::TestParamInfo<std::tuple<size_t, Order>>& info)
{
    std::string name;
    bool upper = true;
    const std::string full = std::string(WritesInOrder().at(std::get<0>(info.param)).name) + ' ' +
                             OrderName(std::get<1>(info.param));
    for (const char ch : full) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (std::isalnum(u) && u < 128) {
            name += upper ? char(std::toupper(u)) : char(u);
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Writes, WriteOrderCase,
                         ::testing::Combine(::testing::Range<size_t>(0, WritesInOrder().size()),
                                            ::testing::Values(Order::Between, Order::Held, Order::After)),
                         WriteOrderName);

}  // namespace
