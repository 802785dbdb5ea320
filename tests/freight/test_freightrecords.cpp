// The freight records and the two look-ups of the CT-e reading: the company and unit
// of a taker's CNPJ and the receiving note of a key, in both modes, on the fixture
// group; the dates of the freight documents against date-time bounds; the widths.
#include "CteFixture.h"

#include "freight/FreightRecords.h"
#include "tests/support/ServerNeutral.h"

// The tests' own scope: the import's names are read unqualified here and nowhere else.
namespace freightrecords_tests {
using namespace cte;

// The empty subclass gives these tests a suite name of their own and takes all of its set-up from
// Fixture.
class FreightLookups : public Fixture {};

TEST_F(FreightLookups, TheTakersCnpjGivesItsCompanyAndUnit)
{
    // A row with found false expects an empty company and unit, not the values the record held
    // before the call.
    const struct {
        const char* cnpj;
        bool found;
        const char* company;
        const char* unit;
    } cases[] = {
        {"12345678000195", true, "01", "MATRIZ  "},
        {"12345678000276", true, "01", "FILIAL  "},
        {"99888777000166", true, "02", "MATRIZ  "},
        {"55666777000188", false, "", ""},
        // Only a CNPJ's form reaches the query.
        {"1234567800019", false, "", ""},
        {"' OR ''='", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cnpj);
        ImportedCte cte;
        // The company starts at a wrong value, so the refused rows prove that the look-up clears
        // it: for 55666777000188 the 99 must be gone afterwards, or a failed look-up would pass
        // for company 99.
        cte.company = QStringLiteral("99");
        Notice notice;
        EXPECT_EQ(FindTakerCompanyUnit(SessionDatabase(), QString::fromUtf8(c.cnpj), cte, notice), c.found);
        EXPECT_EQ(cte.company, QString::fromUtf8(c.company));
        EXPECT_EQ(cte.unit, QString::fromUtf8(c.unit));
        EXPECT_TRUE(notice.isEmpty());
    }
}

TEST_F(FreightLookups, OneCnpjOnTwoUnitsGivesTheFirstUnitInOrder)
{
    // The update gives a second partner row the number 012345678000195, the 15-character stored
    // form of the first test's 12345678000195, so one CNPJ now names two units.
    db.exec(QStringLiteral("UPDATE SUPAEMPR SET AEMPR_CGC = '012345678000195' WHERE AEMPR_CODIGO = '90011'"));
    ImportedCte cte;
    Notice notice;
    EXPECT_TRUE(FindTakerCompanyUnit(SessionDatabase(), kTakerCnpj, cte, notice));
    EXPECT_EQ(cte.company, u"01");
    // FILIAL sorts before MATRIZ, so the result is fixed by the order of the units and not by the
    // order in which the rows were stored.
    EXPECT_EQ(cte.unit, u"FILIAL  ");
}

TEST_F(FreightLookups, ADatabaseErrorShowsTheErrorBoxAndCountsAsNotFound)
{
    // Each dropped table breaks one of the three calls below: SUPAEMPR the taker's look-up,
    // ADMANRMC the note in Nrm mode and InfoDadosNRMCTE the note in Complemento mode.
    for (const char* table : {"SUPAEMPR", "ADMANRMC", "InfoDadosNRMCTE"})
        ServerNeutral::DropTable(db, QString::fromLatin1(table));
    ImportedCte cte;
    Notice notice;
    EXPECT_FALSE(FindTakerCompanyUnit(SessionDatabase(), kTakerCnpj, cte, notice));
    EXPECT_TRUE(cte.company.isEmpty());
    CteKeyEntry entry{kNfe1, QString(), Decimal()};
    EXPECT_FALSE(FindReceivingNote(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), entry,
                                   ReceivingNoteMode::Nrm, notice));
    EXPECT_FALSE(FindReceivingNote(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), entry,
                                   ReceivingNoteMode::Complemento, notice));
    EXPECT_TRUE(entry.receivingNote.isEmpty());
    // The one notice is passed to all three calls, and each failure adds its box to those already
    // there, hence three. A call that cleared the notice first would leave one.
    ASSERT_EQ(notice.boxes.size(), 3);
    for (const BoxMessage& box : notice.boxes)
        EXPECT_TRUE(box.text.startsWith(u"Error #  ")) << box.text.toStdString();
    EXPECT_FALSE(notice.closeMainWindow);
}

TEST_F(FreightLookups, AKeyGivesTheReceivingNoteOfItsUnitInBothModes)
{
    // A second note of the first key in MATRIZ, numbered after the first.
    db.exec(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, "
                           "ANRMC_VALOR_ITENS) VALUES ('01', 'MATRIZ  ', '0000001003', '%1', 999.00);"
                           "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) VALUES "
                           "('01', 'MATRIZ  ', '0000001002', 'N', '%2'), ('01', 'MATRIZ  ', '0000001001', 'N', '%2'), "
                           "('01', 'MATRIZ  ', '0000000100', 'S', '%3')")
                .arg(kNfe1, kCteKey, kUnknownNfeA));
    // Notes 1001 and 1003 of MATRIZ both carry kNfe1, and the lower number wins with its own
    // 300.00, not the 999.00 of 1003. In Complemento mode 1002 is inserted before 1001 and 1001
    // still wins, so the number decides there too. That mode gives no weight, hence 0.00 even
    // where a note is found.
    const struct {
        const char* unit;
        QString key;
        ReceivingNoteMode mode;
        const char* note;
        const char* weight;
    } cases[] = {
        {"MATRIZ  ", kNfe1, ReceivingNoteMode::Nrm, "0000001001", "300.00"},
        {"MATRIZ  ", kNfe2, ReceivingNoteMode::Nrm, "0000001002", "100.00"},
        {"FILIAL  ", kNfe1, ReceivingNoteMode::Nrm, "0000005001", "50.00"},
        {"FILIAL  ", kNfe2, ReceivingNoteMode::Nrm, "", "0.00"},
        {"MATRIZ  ", kNfe1.left(43), ReceivingNoteMode::Nrm, "", "0.00"},
        {"MATRIZ  ", QString(44, u' '), ReceivingNoteMode::Nrm, "", "0.00"},
        {"MATRIZ  ", kCteKey, ReceivingNoteMode::Complemento, "0000001001", "0.00"},
        // Only documents imported count.
        {"MATRIZ  ", kUnknownNfeA, ReceivingNoteMode::Complemento, "", "0.00"},
        {"FILIAL  ", kCteKey, ReceivingNoteMode::Complemento, "", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " " + c.unit);
        // The entry starts with an old note and a weight of 7, so a key without a note must come
        // back emptied, with 0.00, and not merely untouched.
        CteKeyEntry entry{c.key, QStringLiteral("stale"), Decimal(7)};
        Notice notice;
        // The expected result follows from the expected note: an empty note text means that the
        // call must return false.
        EXPECT_EQ(FindReceivingNote(SessionDatabase(), QStringLiteral("01"), QString::fromUtf8(c.unit), entry, c.mode,
                                    notice),
                  *c.note != '\0');
        EXPECT_EQ(entry.receivingNote, QString::fromUtf8(c.note));
        EXPECT_EQ(Money(entry.weight), QString::fromUtf8(c.weight));
        EXPECT_TRUE(notice.isEmpty());
    }
}

TEST_F(FreightLookups, ThousandsOfKeysFindTheirNotesInGroupsOfOneStatement)
{
    // 1,200 keys, the known ones at the start, in the third group and repeated at the
    // end; the rest unknown or not of a key's form.
    QList<CteKeyEntry> entries;
    // Each made-up key is 34 characters of a real form and a ten-digit number, 1000000000 to
    // 1000001199, so it keeps the 44 characters of a key and does reach the query.
    for (int i = 0; i < 1200; ++i)
        entries << CteKeyEntry{kUnknownNfeA.left(34) + QString::number(1000000000 + i), QStringLiteral("stale"),
                               Decimal(7)};
    entries[0].key = kNfe1;
    entries[1100].key = kNfe2;
    // This malformed entry sits right after a known key: it must be passed over without shifting
    // the results of its neighbours.
    entries[1101].key = QStringLiteral("' OR ''='");
    // The same key as entry 0, far from it: the note has to be written to every entry that holds
    // the key, not just to the first one.
    entries[1199].key = kNfe1;
    Notice notice;
    FindReceivingNotes(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), entries, notice);
    EXPECT_TRUE(notice.isEmpty());
    // Each hit is noted with its index, so a note given to the wrong entry fails as surely as a
    // missing one. The entries without a note must have lost their starting weight of 7.
    QStringList found;
    for (int i = 0; i < entries.size(); ++i)
        if (!entries[i].receivingNote.isEmpty())
            found << QStringLiteral("%1 %2 %3").arg(i).arg(entries[i].receivingNote, Money(entries[i].weight));
        else
            EXPECT_TRUE(entries[i].weight.isZero()) << i;
    EXPECT_EQ(found, QStringList({QStringLiteral("0 0000001001 300.00"), QStringLiteral("1100 0000001002 100.00"),
                                  QStringLiteral("1199 0000001001 300.00")}));
}

TEST_F(FreightLookups, ADocumentReceivedOnARangesFirstDayStaysInsideItsMidnightBound)
{
    // The receipt date is stored without a time and the import date with one, 14:30:05, so both
    // kinds are compared and read back below.
    db.exec(QStringLiteral(
        "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, DATA_RECEBTO, DATA_IMPORTACAO, "
        "VALOR_FRETE) VALUES ('01', 'MATRIZ  ', '0000001001', 'N', '%1', TO_DATE('15012024','DDMMYYYY'), "
        "TO_DATE('20012024 143005','DDMMYYYY HH24MISS'), 75.5)")
                .arg(kCteKey));
    // The lower bound is the very midnight the receipt date stands for, so the row counts only if
    // both are held in comparable forms. A date kept as a shorter text than its bound would sort
    // before it and drop out of its own first day.
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM InfoDadosNRMCTE WHERE DATA_RECEBTO >= TO_DATE('15012024 000000','DDMMYYYY "
                  "HH24MISS') AND DATA_RECEBTO <= TO_DATE('15012024 235959','DDMMYYYY HH24MISS') AND "
                  "DATA_IMPORTACAO >= TO_DATE('20012024 000000','DDMMYYYY HH24MISS')")),
              u"1");
    DbReader r = SessionDatabase().read(
        QStringLiteral("SELECT DATA_RECEBTO, DATA_IMPORTACAO, VALOR_FRETE FROM InfoDadosNRMCTE"));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.dateTime(0), QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    EXPECT_EQ(r.dateTime(1), QDateTime(QDate(2024, 1, 20), QTime(14, 30, 5)));
    EXPECT_EQ(ServerNeutral::Number(r.text(2)), u"75.5");
}

TEST_F(FreightLookups, TheDocumentKeyIsUniqueButLinesMayRepeatATypeName)
{
    const QString doc = QStringLiteral("('01', 'MATRIZ  ', '0000001001', 'N', '%1')").arg(kCteKey);
    db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) VALUES ") + doc);
    // The unit is written here without its two trailing blanks and must still collide with the row
    // above: the key compares MATRIZ and the padded form as equal.
    EXPECT_THROW(db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) "
                                        "VALUES ('01', 'MATRIZ', '0000001001', 'N', '%1')")
                             .arg(kCteKey)),
                 std::runtime_error);
    // The same document entered by hand is another row.
    db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) VALUES "
                           "('01', 'MATRIZ  ', '0000001001', 'S', '%1')")
                .arg(kCteKey));
    // Two lines of one document share the type PEDAGIO. Both must stay, 10 + 5 = 15, so the lines
    // cannot be keyed by their type name.
    db.exec(QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
                           "VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', '0000001001', 'N', '%1', 'PEDAGIO', 10), "
                           "('01', 'MATRIZ  ', '0000001001', 'N', '%1', 'PEDAGIO', 5)")
                .arg(kCteKey));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE")), u"2");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SUM(VALOR_DESPESA) FROM InfoDadosDespNRMCTE")).toDouble(), 15.0);
}

TEST(FreightWidths, TextsArePaddedOrCutByCharacters)
{
    // Ã takes two bytes in UTF-8 but counts as one character, so SÃO gets two blanks to reach 5.
    EXPECT_EQ(PadOrCut(QStringLiteral("SÃO"), 5), u"SÃO  ");
    EXPECT_EQ(PadOrCut(QStringLiteral("TRANSPORTADORA"), 5), u"TRANS");
    EXPECT_EQ(PadOrCut(QString(), 3), u"   ");
    // A character beyond the first plane is one character and is never cut in half.
    const QString truck = QString::fromUtf8("AB\xF0\x9F\x9A\x9A" "C");
    // The text has four characters but five UTF-16 units, since QString holds the truck as a
    // surrogate pair. A cut after three units would keep half of the pair; a cut after three
    // characters keeps it whole.
    EXPECT_EQ(PadOrCut(truck, 3), QString::fromUtf8("AB\xF0\x9F\x9A\x9A"));
    // Four characters padded to 5 gain one blank. Counted in UTF-16 units the text would already
    // be 5 long and gain none.
    EXPECT_EQ(PadOrCut(truck, 5), truck + u' ');
}

}  // namespace freightrecords_tests
