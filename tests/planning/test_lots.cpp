// Quality lots of new production orders: the unit's mask checked, the next lot of an
// item drawn past the lots already registered, and the mask language itself.
#include "planning/QualityLots.h"

#include "PlanningFixture.h"
#include "tests/support/ServerNeutral.h"

#include <functional>

namespace {

// The item code is padded to 16 characters because it is also the front part of a lock key, item
// then lot; the tests that take that lock themselves build the same key from it.
const QString kItem = QStringLiteral("PECA-A").leftJustified(16, u' ');
const QString kLotUnit = QStringLiteral("MATRIZ  ");

// Answers a wait for a lock without any delay. Unless a test replaces onWait it gives up at the
// first request, and waits tells how often it was asked.
class NeverWait : public LockWait {
public:
    // True asks for another try at the lock, false gives up. The argument is the count of requests
    // so far, 1 at the first one, since the counter is raised before the call.
    std::function<bool(int)> onWait = [](int) { return false; };
    int waits = 0;
    bool waitAgain(const QString&, const QString&, const LockHolder&) override { return onWait(++waits); }
};

// Fixture for lot generation against the test database: two units with different lot parameters, a
// fixed day, and helpers that register lots, load the mask and draw the next number.
class Lots : public PlanningFixture {
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        // Quality control on (character 19 "S"); MATRIZ numbers lots per item by the
        // month's mask, FILIAL gives orders no lot.
        db.exec(QStringLiteral(
            "INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) "
            "VALUES ('PDRA', 'PARAM-SIS', 'DOVRA   MATRIZ    S');"
            "INSERT INTO GRLAPCGQ VALUES ('01', 'MATRIZ', 'S', 'N', 'MMMAA-NNNN     '),"
            " ('01', 'FILIAL', 'N', 'N', 'MMMAA-NNNN     ')"));
        // Fixes the day that fills the mask, so MMMAA becomes MAR26 whatever the real date is. A
        // test that needs another month calls this again before it generates.
        serverToday(QDate(2026, 3, 10));
    }

    // Registers an existing lot of the item: type "F" through the order-lot table, any
    // other type through the ERP's other lots.
    void lot(const QString& item, const QString& number, const QString& type = QStringLiteral("F"))
    {
        // Both branches pad the number to 15 characters, the width of the mask. The type "F" rows
        // carry no order number, so a query by AMDLC_NUM_OP finds generated lots and not these.
        if (type == u"F")
            db.exec(QStringLiteral("INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP) "
                                   "VALUES ('01', 'MATRIZ', '%1', '%2')")
                        .arg(item, number.leftJustified(15, u' ')));
        else
            db.exec(QStringLiteral("INSERT INTO CGQALOTE VALUES ('01', 'MATRIZ', '%1', '%2', '%3')")
                        .arg(item, number.leftJustified(15, u' '), type));
    }

    // Reads the mask from the database at each call, so a test that changes GRLAPCGQ has to do it
    // first. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
    // value.
    LotSettings loaded()
    {
        const LotMaskCheck check = LoadLotMask(SessionDatabase(), CompanyCode, kLotUnit);
        EXPECT_EQ(check.result, kLotsOn);
        return check.settings;
    }

    // Generates one lot with a wait that gives up at once and returns it padded to the mask's
    // width, or empty when the order gets none. Each call registers its lot, so calling it twice
    // moves the sequence on.
    QString next(const LotSettings& settings, const QString& order = QStringLiteral("0000000051"),
                 const QString& item = kItem)
    {
        NeverWait wait;
        const Outcome<QString> got = GenerateNextLot(SessionDatabase(), settings, CompanyCode, kLotUnit, UserId,
                                                     DbDialect, DbDecimalSeparator, item, order,
                                                     kLockProgramProductionOrders, wait);
        // A box here fails the test, so the tests that expect one, or that need to wait, call
        // GenerateNextLot themselves.
        EXPECT_TRUE(got.notice.isEmpty());
        return got.value;
    }

    // Counts the lock rows of all users and programs, as text. "0" after a generation shows that
    // the candidate's lock was let go.
    QString lockRows() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")); }
};

// The sequence runs on over the month change: the highest February number, 0041, gives 0042 under
// the March prefix and not 0001.
TEST_F(Lots, TheMonthsFirstLotFollowsTheLastOneOfTheItem)
{
    // The higher number goes in first, so picking the row inserted last would lead to 0010 and
    // fail.
    lot(QStringLiteral("PECA-A"), QStringLiteral("FEV26-0041"));
    lot(QStringLiteral("PECA-A"), QStringLiteral("FEV26-0009"));
    // Another item's lots and lots of another pattern do not count.
    lot(QStringLiteral("PECA-B"), QStringLiteral("FEV26-0077"));
    // Its dash is the second character while the pattern _____-____ wants it sixth, so 9999 must
    // not enter the sequence.
    lot(QStringLiteral("PECA-A"), QStringLiteral("X-9999"));

    const QString got = next(loaded());
    EXPECT_EQ(got, QStringLiteral("MAR26-0042     "));
    // The generated row is compared whole: dates not known yet are eight zeros, quantities are 0,
    // and the registering user and day are filled in while the analysis fields stay blank or zero.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral(
                  "SELECT AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP, AMDLC_NUM_OP, AMDLC_DATA_VAL, "
                  "AMDLC_DATA_FAB, AMDLC_DATA_ENT, AMDLC_QTD_FABR, AMDLC_QTD_INSP, AMDLC_QTD_APROV, AMDLC_QTD_REJEI, "
                  "AMDLC_MATR_CAD, AMDLC_DATA_CAD, AMDLC_MATR_ANA, AMDLC_DATA_ANA, AMDLC_HORA_ANA FROM CGQAMDLC "
                  "WHERE AMDLC_NUM_OP = '0000000051'")),
              QStringLiteral("01|MATRIZ  |PECA-A          |MAR26-0042     |0000000051|00000000|00000000|00000000|"
                             "0|0|0|0|ERP            |20260310|               |00000000|0000000000"));
    // The view shows the new lot at once, so the next order gets the next one.
    EXPECT_EQ(next(loaded(), QStringLiteral("0000000052")), QStringLiteral("MAR26-0043     "));
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
}

TEST_F(Lots, AfterAMonthChangeTheSequenceIsReadFromItsOwnCharacters)
{
    // Replaces the March day of the set-up before the mask is filled, so the candidate's prefix is
    // ABR26.
    serverToday(QDate(2026, 4, 10));
    // As text "MAR26-0042" is the highest lot, but 43 is the highest number.
    lot(QStringLiteral("PECA-A"), QStringLiteral("MAR26-0042"));
    // The digits are read at the mask's NNNN, characters 7 to 10, whatever month stands before
    // them: 0042 and 0043 give 0044.
    lot(QStringLiteral("PECA-A"), QStringLiteral("ABR26-0043"));
    EXPECT_EQ(next(loaded()), QStringLiteral("ABR26-0044     "));
}

// A number has to be free among the item's other kinds of lots too: 0041 leads to MAR26-0042,
// which a type "R" lot holds, so the order gets 0043.
TEST_F(Lots, ACandidateThatExistsIsSteppedPast)
{
    lot(QStringLiteral("PECA-A"), QStringLiteral("FEV26-0041"));
    // A lot of another kind already carries the candidate's number.
    lot(QStringLiteral("PECA-A"), QStringLiteral("MAR26-0042"), QStringLiteral("R"));
    EXPECT_EQ(next(loaded()), QStringLiteral("MAR26-0043     "));
}

// Covers two generations that race for one number. After the wait the candidate has to be looked
// up again, or both orders would end with MAR26-0042.
TEST_F(Lots, ACandidateRegisteredWhileWaitingForItsLockIsSteppedPast)
{
    lot(QStringLiteral("PECA-A"), QStringLiteral("FEV26-0041"));
    // Another generation holds MAR26-0042 and registers it before letting go.
    auto other = OpenOwnConnection();
    const QString beto = QStringLiteral("BETO").leftJustified(15, u' ');
    // The key is the 16-character item followed by the 15-character lot, as generation builds it;
    // with other padding the two would not collide and no wait would happen. Hence the ASSERT.
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, beto, QStringLiteral("CGQVSELO"), kItem + QStringLiteral("MAR26-0042     "),
                                 kLockProgramProductionOrders));
    NeverWait wait;
    // Runs in the middle of the generation, while it waits for BETO's lock, and so plays the other
    // user's part at exactly that moment.
    wait.onWait = [&](int) {
        other->execute(QStringLiteral("INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, "
                                      "AMDLC_NS_MP, AMDLC_NUM_OP) VALUES ('01', 'MATRIZ', 'PECA-A', "
                                      "'MAR26-0042     ', '0000000050')"));
        // The lot is inserted before the lock is released, so whoever gets the lock next finds the
        // number already registered.
        ReleaseLocksOfProgram(*other, beto, kLockProgramProductionOrders);
        return true;
    };
    const Outcome<QString> got =
        GenerateNextLot(SessionDatabase(), loaded(), CompanyCode, kLotUnit, UserId, DbDialect, DbDecimalSeparator, kItem,
                        QStringLiteral("0000000051"), kLockProgramProductionOrders, wait);
    EXPECT_EQ(got.value, QStringLiteral("MAR26-0043     "));
    // One wait is enough: after the retry finds 0042 taken, the lock of the next candidate, 0043,
    // is free.
    EXPECT_EQ(wait.waits, 1);
    // Each order has its own number: 50 keeps the one it registered during the wait and 51 has the
    // next. The LIKE leaves the February lot out.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(AMDLC_NS_MP), AMDLC_NUM_OP FROM CGQAMDLC WHERE AMDLC_NS_MP LIKE "
                                     "'MAR%' ORDER BY AMDLC_NS_MP"),
                      QStringLiteral("/")),
              (QStringList{QStringLiteral("MAR26-0042/0000000050"), QStringLiteral("MAR26-0043/0000000051")}));
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
}

// The item has no lots here, so its sequence starts at 0001, and that is the number whose lock the
// other user holds.
TEST_F(Lots, GivingUpTheWaitLeavesTheOrderWithoutALot)
{
    auto other = OpenOwnConnection();
    ASSERT_TRUE(TakeRefusingLock(*other, DbDialect, QStringLiteral("BETO").leftJustified(15, u' '), QStringLiteral("CGQVSELO"),
                                 kItem + QStringLiteral("MAR26-0001     "), kLockProgramProductionOrders));
    EXPECT_EQ(next(loaded()), QString());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CGQAMDLC")), QStringLiteral("0"));
    // The row left is BETO's. Giving up must neither remove another user's lock nor leave one of
    // its own.
    EXPECT_EQ(lockRows(), QStringLiteral("1"));
}

TEST_F(Lots, AMasksOwnWildcardsMatchOnlyThemselves)
{
    // The mask is four literal characters, four digits and seven blanks, 15 in all. Taken
    // unescaped in a LIKE, the literals would let foreign lots into the sequence.
    db.exec(QStringLiteral("UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = 'L_%!NNNN       ' WHERE UNIDADE = 'MATRIZ'"));
    // Lots that the mask's "_", "%" and "!" would match as wildcards.
    lot(QStringLiteral("PECA-A"), QStringLiteral("LX%!0099"));
    lot(QStringLiteral("PECA-A"), QStringLiteral("L_XY0098"));
    // The only lot with the literal prefix, so the next is 0008; counting the other two would lead
    // to 0100 or 0099.
    lot(QStringLiteral("PECA-A"), QStringLiteral("L_%!0007"));
    EXPECT_EQ(next(loaded()), QStringLiteral("L_%!0008       "));
}

TEST_F(Lots, OneSequenceForTheWholeUnitChecksTheCandidateAgainstTheItemOnly)
{
    // With 'S' the highest number is taken over the items of the unit: PECA-B's 0120 gives 0121,
    // where PECA-A's own 0007 would give 0008.
    db.exec(QStringLiteral("UPDATE GRLAPCGQ SET LOTE_UNICO_EXPL = 'S' WHERE UNIDADE = 'MATRIZ'"));
    lot(QStringLiteral("PECA-B"), QStringLiteral("MAR26-0120"));
    lot(QStringLiteral("PECA-A"), QStringLiteral("MAR26-0007"));
    EXPECT_EQ(next(loaded()), QStringLiteral("MAR26-0121     "));
}

TEST_F(Lots, TheOrderNumberMaskNumbersByOrder)
{
    // Eleven digits of sequence and four columns of order number: sequence 1 and order 51 give
    // 00000000001 and 0051.
    db.exec(QStringLiteral("UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = 'NNNNNNNNNNN&&OP' WHERE UNIDADE = 'MATRIZ'"));
    EXPECT_EQ(next(loaded()), QStringLiteral("000000000010051"));
    // The sequence is read from the first eleven characters alone, so it goes from 1 to 2 although
    // the order part differs too.
    EXPECT_EQ(next(loaded(), QStringLiteral("0000000052")), QStringLiteral("000000000020052"));

    // Without a sequence a lot that exists leaves the order without one.
    db.exec(QStringLiteral("UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = 'OP&&OP         ' WHERE UNIDADE = 'MATRIZ'"));
    // Followed by blanks, the order number takes the rest of the mask: after "OP" there are 13
    // columns, filled as 0000000000060.
    EXPECT_EQ(next(loaded(), QStringLiteral("0000000060")), QStringLiteral("OP0000000000060"));
    // The same order builds the same number again, and there is no sequence to raise, so the
    // search has to end with an empty result instead of trying on.
    EXPECT_EQ(next(loaded(), QStringLiteral("0000000060")), QString());
    EXPECT_EQ(lockRows(), QStringLiteral("0"));
}

TEST_F(Lots, AWriteErrorShowsTheBoxAndGivesNoLot)
{
    const LotSettings settings = loaded();
    // The refusal is limited to inserts into the lot table, so the failure falls on registering
    // the lot and not on the lock taken before it.
    db.refuseWrites(QStringLiteral("INSERT"), QStringLiteral("CGQAMDLC"), QStringLiteral("refused"));
    NeverWait wait;
    const Outcome<QString> got =
        GenerateNextLot(SessionDatabase(), settings, CompanyCode, kLotUnit, UserId, DbDialect, DbDecimalSeparator, kItem,
                        QStringLiteral("0000000051"), kLockProgramProductionOrders, wait);
    EXPECT_EQ(got.value, QString());
    ASSERT_EQ(got.notice.boxes.size(), 1);
    EXPECT_TRUE(got.notice.boxes[0].text.contains(u"Erro tratando lote para Item: PECA-A"));
    // A failed lot does not ask for the main window to be closed.
    EXPECT_FALSE(got.notice.closeMainWindow);
}

// The result is one of the two constants for lots on and off, or the message itself. The mask is
// handed out only when lots are on.
TEST_F(Lots, TheUnitsParametersAreCheckedWithTheirMessages)
{
    // The unit appears in the messages with its padding, hence the two blanks at the end. The
    // message for the missing system parameter comes without this part.
    const QString where = QStringLiteral(" na Empresa/Unidade: 01/MATRIZ  ");
    const struct {
        const char* story;
        const char* fixture;
        QString result;
        const char* mask;
    } cases[] = {
        {"no system-parameter row", "DELETE FROM GRLATABS_DADOS",
         QStringLiteral("Erro obtendo parâmetro de qualidade"), ""},
        {"quality control off", "UPDATE GRLATABS_DADOS SET ATABS_DESC_ABREV = 'DOVRA   MATRIZ    N'", kLotsOff, ""},
        {"no quality parameters for the unit", "DELETE FROM GRLAPCGQ WHERE UNIDADE = 'MATRIZ'",
         QStringLiteral("Erro obtendo parâmetro de qualidade") + where, ""},
        {"lots off in the unit", "UPDATE GRLAPCGQ SET FLAG_GERA_LOTE_OP = 'N'", kLotsOff, ""},
        {"a blank mask", "UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = '               '",
         QStringLiteral("Máscara para lote de OP inválida") + where, ""},
        {"neither sequence nor order", "UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = 'MMMAA-XXXX     '",
         QStringLiteral("Máscara para lote de OP não possui nem sequencial nem número da OP") + where, ""},
        {"the order number before other characters", "UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = '&&OPNN         '",
         QStringLiteral("Máscara para lote de OP possui número da OP em posição inválida") + where, ""},
        {"the order number in the last four columns", "UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = 'NNNNNNNNNNN&&OP'",
         kLotsOn, "NNNNNNNNNNN&&OP"},
        {"the order number followed by blanks", "UPDATE GRLAPCGQ SET MASCARA_LOTE_OP = 'NNNN&&OP       '", kLotsOn,
         "NNNN&&OP       "},
        {"a month mask", "", kLotsOn, "MMMAA-NNNN     "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Puts both parameter tables back before each case, so no case sees the change of the one
        // before. The last case has no change and checks these rows as they are.
        db.exec(QStringLiteral("DELETE FROM GRLATABS_DADOS; DELETE FROM GRLAPCGQ;"
                               "INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) "
                               "VALUES ('PDRA', 'PARAM-SIS', 'DOVRA   MATRIZ    S');"
                               "INSERT INTO GRLAPCGQ VALUES ('01', 'MATRIZ', 'S', 'N', 'MMMAA-NNNN     ')"));
        if (*c.fixture)
            db.exec(QString::fromLatin1(c.fixture));
        const LotMaskCheck check = LoadLotMask(SessionDatabase(), CompanyCode, kLotUnit);
        EXPECT_EQ(check.result, c.result);
        EXPECT_EQ(check.settings.lotMask, QString::fromLatin1(c.mask));
        // Wrong or missing parameters are reported through the result alone; a box is kept for a
        // failing database, as below.
        EXPECT_TRUE(check.notice.isEmpty());
    }

    // Without the table the query itself fails, which has its own text ("verificando" where a
    // missing row says "obtendo") and also a box. It comes last because the cases above need the
    // table.
    db.exec(QStringLiteral("DROP TABLE GRLAPCGQ"));
    const LotMaskCheck broken = LoadLotMask(SessionDatabase(), CompanyCode, kLotUnit);
    EXPECT_EQ(broken.result, QStringLiteral("Erro verificando parâmetro de qualidade") + where);
    ASSERT_EQ(broken.notice.boxes.size(), 1);
    EXPECT_TRUE(broken.notice.boxes[0].text.contains(broken.result));
}

TEST(LotMask, FillsAndPatterns)
{
    const QDate march(2026, 3, 10);
    const struct {
        const char* mask;
        // A sequence longer than its run keeps its last digits: 12345 in NNN gives 345.
        long long sequence;
        const char* order;
        QDate date;
        const char* lot;
        const char* pattern;
    } cases[] = {
        {"MMMAA-NNNN     ", 42, "0000000051", march, "MAR26-0042     ", "_____-____     "},
        {"NNNNNNNNNNN&&OP", 1, "0000000051", march, "000000000010051", "_______________"},
        {"NNNN&&OP       ", 3, "0000000051", march, "000300000000051", "_______________"},
        {"AAAAMM/NNN", 12345, "1", march, "202603/345", "______/___"},
        // A letter "A" that is no element stays, the month's own letters are not re-read.
        {"AMMM-NN", 4, "1", QDate(2026, 4, 1), "AABR-04", "A___-__"},
        {"NN-NN", 7, "1", march, "07-NN", "__-__"},
        {"OP&&OP", 12345678, "12345678", march, "OP0000", "OP____"},
        {"LT_%!NNN", 5, "1", march, "LT_%!005", "LT_%!___"},
    };
    for (const auto& c : cases) {
        const QString mask = QString::fromLatin1(c.mask);
        SCOPED_TRACE(c.mask);
        // The run is located in the mask beforehand and passed in. Only that first run is filled,
        // so NN-NN with 7 gives 07-NN.
        EXPECT_EQ(BuildLotNumber(mask, c.sequence, FirstNumberRun(mask), QString::fromLatin1(c.order), c.date,
                                 DbDecimalSeparator),
                  QString::fromLatin1(c.lot));
        // The pattern has "_" for every element that varies, later runs of N included, so NN-NN
        // gives __-__. Other characters stay as they are and are not escaped here.
        EXPECT_EQ(LotMaskToPattern(mask), QString::fromLatin1(c.pattern));
    }
    // The form meant for LIKE puts "!" before the mask's own "_", "%" and "!", so that these match
    // themselves while the three unescaped "_" stand for the digits.
    EXPECT_EQ(LotMaskLikePattern(QStringLiteral("LT_%!NNN")), QStringLiteral("LT!_!%!!___"));
    // Positions count from 1: in AB-NNN-N the first N is the fourth character. The single N after
    // the second dash is not part of the run.
    EXPECT_EQ(FirstNumberRun(QStringLiteral("AB-NNN-N")).position, 4);
    EXPECT_EQ(FirstNumberRun(QStringLiteral("AB-NNN-N")).length, 3);
    // Length 0 is how a mask without a sequence is told from one that has it.
    EXPECT_EQ(FirstNumberRun(QStringLiteral("&&OP")).length, 0);
}

TEST(LotMask, MonthAbbreviations)
{
    const char* months[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MonthAbbrevPt(QDate(2026, m, 15)), QString::fromLatin1(months[m - 1]));
    // An invalid date gives an empty text, so the month is not used as an index in that case.
    EXPECT_EQ(MonthAbbrevPt(QDate()), QString());
}

}  // namespace
