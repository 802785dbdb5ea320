// The stock-parameter record without a screen: how stored codes read, the update
// statement the editors build, and the write with its log row as one transaction.
#include "stockparams/StockParameters.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "platform/DbSession.h"

#include "test_stockparameters_fixture.h"

namespace {

using StockRecord = StockParametersFixture;

// The row of PAR-002 as the fixture stores it, in the field order of record(): minimum 20, maximum
// 200, reorder point 50, down to planner 02, lead time N and order kind S. Tests that expect a
// refused write compare against it, so it has to change together with the fixture's rows.
const QString kPar002 = QStringLiteral("20|200|50|0|100|300|0|30|2|1|8|02|N|S");
const QString kCompany = QStringLiteral("01");

// Returns a fresh copy, so a test can alter one field without touching the others. Each text
// exercises a different conversion: grouped and ungrouped numbers, missing decimals, a fraction in
// a day count, a planner code shorter than its column.
StockParameterTexts Typed()
{
    StockParameterTexts t;
    t.minimum = QStringLiteral("1.234,5");
    // Fourteen integer digits and three decimals, the widest quantity the statement can hold.
    // Tests that read the maximum back from the database replace it, because not every database
    // keeps all seventeen digits.
    t.maximum = QStringLiteral("99.999.999.999.999,999");
    t.reorderPoint = QStringLiteral("1234,500");
    t.residual = QStringLiteral("99,99");
    t.economicLot = QStringLiteral("0,1");
    t.maximumLot = QStringLiteral("0,000");
    t.orderMultiple = QStringLiteral("0,300");
    // Day counts are stored as four digits without a fraction: "12,7" becomes '0012', while the
    // point in "9.999" is grouping and gives '9999'.
    t.deliveryDays = QStringLiteral("12,7");
    t.cycleDays = QStringLiteral("9.999");
    t.anticipationDays = QStringLiteral("0");
    t.periodicity = 9;
    t.planner = QStringLiteral("2");
    // This flag and the next are opposite here, yet both end up as 'S' in the statement: true for
    // the lead time, false for the order kind.
    t.leadTimeProportional = true;
    t.forApplication = false;
    return t;
}

TEST_F(StockRecord, TheUpdateWritesEveryFieldInItsStoredForm)
{
    // The whole text is compared, spacing included. The unit goes in as given, already padded to
    // eight characters, while the item code is padded by the function: "PAR-002" plus nine blanks
    // makes sixteen.
    EXPECT_EQ(StockUpdateStatement(Typed(), kCompany, QStringLiteral("MATRIZ  "),
                                   QStringLiteral("PAR-002"), DbDecimalSeparator),
              QStringLiteral("UPDATE ADMAPEST SET APEST_ESTQ_MINIMO  = 1234.500,    APEST_ESTQ_MAXIMO  = "
                             "99999999999999.999,    APEST_PONTO_RESSUP = 1234.500,    APEST_IND_RES_ESTQ = 99.99,"
                             "    APEST_LT_ECONOMICO = 0.100,    APEST_LOTE_MAXIMO  = 0.000,    APEST_PED_MULTIPLO = "
                             "0.300,    APEST_PRZ_ENTREGA  = '0012',    APEST_CICLO_FAB    = '9999',    "
                             "APEST_ANTECIPACAO  = '0000',    APEST_PER_PEDIDOS  = '9',     APEST_PLANEJADOR   = "
                             "'2 ',     APEST_TEMPO_LT_ECO = 'S',    APEST_TIPO_APLC    = 'S' WHERE "
                             "ADMAPEST.APEST_EMPRESA  = '01'   AND  ADMAPEST.APEST_UNIDADE  = 'MATRIZ  '   AND  "
                             "ADMAPEST.APEST_COD_ITEM = 'PAR-002         ' "));
    // Typed text reaches the statement without its apostrophes.
    StockParameterTexts quoted = Typed();
    // An apostrophe turns into a blank instead of being dropped or doubled, so the text keeps its
    // length: "'X" becomes ' X', which still fills the two characters of the planner.
    quoted.planner = QStringLiteral("'X");
    const QString sql = StockUpdateStatement(quoted, kCompany, QStringLiteral("MATRIZ  "),
                                             QStringLiteral("A'; DELETE"), DbDecimalSeparator);
    EXPECT_TRUE(sql.contains(QStringLiteral("APEST_PLANEJADOR   = ' X'")));
    // The ten characters of "A ; DELETE" are followed by six blanks, so the replacement comes out
    // at the same sixteen-character key width.
    EXPECT_TRUE(sql.endsWith(QStringLiteral("APEST_COD_ITEM = 'A ; DELETE      ' ")));
}

TEST_F(StockRecord, AWriteChangesTheRecordAndAddsOneLogRowTogether)
{
    StockParameterTexts typed = Typed();
    // A maximum that both databases keep exactly, so that one expected text serves for either.
    typed.maximum = QStringLiteral("5.000,000");
    const QString sql = StockUpdateStatement(typed, kCompany, QStringLiteral("MATRIZ  "),
                                             QStringLiteral("PAR-002"), DbDecimalSeparator);
    EXPECT_EQ(WriteStockParameters(SessionDatabase(), DbDialect, CompanyCode, UserId, sql, QStringLiteral("MATRIZ  "),
                                   QStringLiteral("PAR-002")),
              StockWrite::Written);
    // The columns give numbers back in plain form, so "0,300" reads 0.3 and the day count '0012'
    // reads 12. The planner is not trimmed and shows its padding as "2 ".
    EXPECT_EQ(record(QStringLiteral("PAR-002")),
              QStringLiteral("1234.5|5000|1234.5|99.99|0.1|0|0.3|12|9999|0|9|2 |S|S"));
    // Rows are joined with commas, so this equality also proves that there is exactly one.
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-002"));
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(StockRecord, AQuantityIsCheckedAsItsColumnKeepsItSoThatWhatWasSavedSavesAgain)
{
    // A server's NUMERIC(18,3) column keeps every digit of a quantity; the embedded
    // database gives quantities back to 15 significant digits, so there fourteen integer
    // digits keep one decimal, and the check shows the value that will be kept.
    const int digits = SessionDatabase().numberDigits();
    // The quantity has seventeen significant digits. Kept to fifteen, fourteen go to the integer
    // part and one is left for the decimals, so ,567 rounds to ,6 and is shown as ,600.
    const QString kept = db.onServer() ? QStringLiteral("12.345.678.901.234,567") : QStringLiteral("12.345.678.901.234,600");
    const Outcome<QString> large = CheckQuantity(QuantityField::Maximum, QStringLiteral("12.345.678.901.234,567"), {},
                                                 DbDecimalSeparator, digits);
    ASSERT_TRUE(large.notice.isEmpty());
    EXPECT_EQ(large.value, kept);
    // The widest quantity the literal holds: on the embedded database it would be kept as
    // 100000000000000, beyond the fourteen digits, and is refused when typed.
    const Outcome<QString> widest = CheckQuantity(QuantityField::Maximum, QStringLiteral("99.999.999.999.999,999"), {},
                                                  DbDecimalSeparator, digits);
    EXPECT_EQ(widest.notice.isEmpty(), db.onServer());

    // Writes PAR-002 with the given maximum and returns what the database then holds. A missing
    // record gives -1, which equals none of the expected quantities. The write is checked with
    // EXPECT because ASSERT needs a function returning void.
    const auto saveAndRead = [&](const QString& maximum) {
        StockParameterTexts typed = Typed();
        typed.maximum = maximum;
        EXPECT_EQ(WriteStockParameters(SessionDatabase(), DbDialect, CompanyCode, UserId,
                                       StockUpdateStatement(typed, kCompany, QStringLiteral("MATRIZ  "),
                                                            QStringLiteral("PAR-002"), DbDecimalSeparator),
                                       QStringLiteral("MATRIZ  "), QStringLiteral("PAR-002")),
                  StockWrite::Written);
        const auto stored = ReadFirstStockRecord(SessionDatabase(), StockRecordSelect(kCompany, QStringLiteral("MATRIZ  "),
                                                                                    ItemKey(QStringLiteral("PAR-002"))));
        return stored ? stored->maximum : Decimal(-1);
    };
    // The checked text is saved, not the typed one, as the point is that the value shown by the
    // check is the value stored.
    const Decimal stored = saveAndRead(large.value);
    EXPECT_EQ(stored, *Decimal::fromCText(db.onServer() ? QStringLiteral("12345678901234.567")
                                                        : QStringLiteral("12345678901234.6")));
    // Read back, the value passes its check again unchanged.
    const Outcome<QString> again = CheckQuantity(QuantityField::Maximum, FormatNumber(stored, kQuantityPattern), {},
                                                 DbDecimalSeparator, digits);
    ASSERT_TRUE(again.notice.isEmpty());
    EXPECT_EQ(again.value, large.value);
    // Only the server accepts the widest quantity, so only there is widest.value a text that may
    // be saved.
    if (db.onServer()) {
        EXPECT_EQ(saveAndRead(widest.value), *Decimal::fromCText(QStringLiteral("99999999999999.999")));
    }
}

TEST_F(StockRecord, AFailedLogRowTakesTheChangeBackWithIt)
{
    // Has to come before the write: from here on each INSERT into LOGALOGI is refused.
    breakTheLog();
    const QString sql = StockUpdateStatement(Typed(), kCompany, QStringLiteral("MATRIZ  "),
                                             QStringLiteral("PAR-002"), DbDecimalSeparator);
    // The failure arrives as an exception, not as a StockWrite result, so the two checks on the
    // record and the transaction below show that the rollback also happens on that path.
    EXPECT_THROW(WriteStockParameters(SessionDatabase(), DbDialect, CompanyCode, UserId, sql, QStringLiteral("MATRIZ  "),
                                      QStringLiteral("PAR-002")),
                 AppError);
    EXPECT_EQ(record(QStringLiteral("PAR-002")), kPar002);
    EXPECT_EQ(logRows(), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(StockRecord, ALockOrAMissingRecordWritesNothing)
{
    const QString sql = StockUpdateStatement(Typed(), kCompany, QStringLiteral("MATRIZ  "),
                                             QStringLiteral("PAR-002"), DbDecimalSeparator);
    {
        // The block ends the other user's hold before the second write, which must fail for the
        // missing record and not for a lock.
        OtherUser other(db);
        EXPECT_EQ(WriteStockParameters(SessionDatabase(), DbDialect, CompanyCode, UserId, sql,
                                       QStringLiteral("MATRIZ  "), QStringLiteral("PAR-002")),
                  StockWrite::Locked);
    }
    EXPECT_EQ(record(QStringLiteral("PAR-002")), kPar002);
    EXPECT_FALSE(SessionDatabase().inTransaction());

    // SEM-001 has no record, so the statement is well formed but its WHERE matches no row.
    const QString none = StockUpdateStatement(Typed(), kCompany, QStringLiteral("MATRIZ  "),
                                              QStringLiteral("SEM-001"), DbDecimalSeparator);
    EXPECT_EQ(WriteStockParameters(SessionDatabase(), DbDialect, CompanyCode, UserId, none, QStringLiteral("MATRIZ  "),
                                   QStringLiteral("SEM-001")),
              StockWrite::NotRegistered);
    // Covers both attempts: neither the locked write nor the one without a record may leave a log
    // row.
    EXPECT_EQ(logRows(), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(StockRecord, NullsFromTheServerReadAsZerosAndBlanks)
{
    // Builds a single row without any table: a real item code and NULL under each of the other
    // seventeen column names the record reader looks up.
    QString columns = QStringLiteral("SELECT 'X' AS AITCD_COD_ITEM");
    for (const char* name : {"AITCD_DESCRICAO", "AITDT_PROCEDENCIA", "AITCD_UNID_MEDIDA", "APEST_ESTQ_MINIMO",
                             "APEST_ESTQ_MAXIMO", "APEST_PONTO_RESSUP", "APEST_IND_RES_ESTQ", "APEST_LT_ECONOMICO",
                             "APEST_LOTE_MAXIMO", "APEST_PED_MULTIPLO", "APEST_PRZ_ENTREGA", "APEST_CICLO_FAB",
                             "APEST_ANTECIPACAO", "APEST_PER_PEDIDOS", "APEST_PLANEJADOR", "APEST_TEMPO_LT_ECO",
                             "APEST_TIPO_APLC"})
        columns += QStringLiteral(", NULL AS ") + QString::fromLatin1(name);
    const std::optional<StockParameterRecord> r = ReadFirstStockRecord(SessionDatabase(), columns);
    ASSERT_TRUE(r);
    // Quantities fall to "0,000", the residual to "0,00" with its two decimals, and day counts to
    // "0". The missing periodicity shows one blank, not an empty text, and the row still says
    // ESTOQUE.
    EXPECT_EQ(StockListRow(*r, QString()),
              Texts({"X", "", "", "0,000", "0,000", "0,000", "0,00", "0,000", "0,000", "0,000", "0", "0", "0", "", "",
                     " ", "", "", "ESTOQUE", "", "0,000", "0,000", "0,000", "0,00", "0,000", "0,000", "0,000", "0",
                     "0", "0"}));
}

// The list's cells read straight from its rows are the cells of the record each row
// holds: numbers rounded and grouped, day counts as typed or stored, periodicities in
// and out of the list, NULLs, padded keys, the planner's name left for later.
TEST_F(StockRecord, TheListCellsOfARowAreTheCellsOfItsRecord)
{
    // Several numbers lie halfway between two shown values, such as 12.345 and 99.995 in the
    // two-decimal residual column. The last row gives its numbers as quoted text, and its day
    // counts run to nine and ten digits.
    const char* rows[] = {
        "'PAR-001         ', 'PARAFUSO SEXTAVADO   ', 'C', 'PC ', 1234.5678, 99999999.9995, 0.0005, 12.345, "
        "0.1, 2.675, -3.5, '0015', ' 7', '', '6', '01', 'S', 'E'",
        "'PAR-002', 'ARRUELA', 'F', 'KG', 0, 1000000, 40, 99.995, 12, 24, 12, '12,7', '9.999', 'X', '12', ' 2', "
        "'N', 'S'",
        "'PAR-003', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL",
        "'PAR-004', 'ÇÃO  X  ', 'C', 'PC', '17.25', '3', '0.0', '1', '2', '3', '4', '0000', '123456789', "
        "'1234567890', '9', '03', 'S', 'e'",
    };
    // Same order as the values in each row above, since the two are paired by position.
    const char* aliases[] = {"CodigoItem", "Descricao", "Procedencia", "UnidMedida", "EstoqueMinimo",
                             "EstoqueMaximo", "PontoRessup", "ResEstoque", "LoteMinimo", "LoteMaximo",
                             "PedMultiplo", "PrazoEntrega", "CicloFab", "Antecipa", "Periodicidade",
                             "Planejador", "LeadTime", "GeraOrdens"};
    for (const char* row : rows) {
        // The separator is a comma with a blank, so '12,7' stays whole. A value containing that
        // pair would be split, which the count of eighteen catches.
        const QStringList values = QString::fromUtf8(row).split(QStringLiteral(", "));
        ASSERT_EQ(values.size(), 18) << row;
        QString sql = QStringLiteral("SELECT ");
        for (int i = 0; i < 18; ++i)
            sql += (i ? QStringLiteral(", ") : QString()) + values[i] + QStringLiteral(" AS ") +
                   QString::fromLatin1(aliases[i]);
        DbReader r = SessionDatabase().read(sql);
        ASSERT_FALSE(r.eof());
        // The planner's name is passed empty because the cells do not fill it in either.
        const QStringList expected = StockListRow(StockRecordReader(r, StockColumns::ListAliases).read(r), QString());
        // Read through the cells' texts, and through their doubles as on a database
        // whose numbers are doubles: the same cells.
        for (const bool numbersAreDoubles : {false, true}) {
            // New cells for each mode, so no text formatted in the first can hide a difference in
            // the second.
            StockListCells cells(r, numbersAreDoubles);
            cells.read(r);
            for (int c = 0; c < kStockListColumns; ++c)
                EXPECT_EQ(cells.cell(c).toString(), expected[c])
                    << row << " column " << c << (numbersAreDoubles ? " from doubles" : "");
        }
    }
}

// One reading of many rows formats each value of a column once: every row still gets
// the cells of its own record, when a value repeats in its column, when the same value
// stands in columns of other patterns (2.675 shows "2,68" as a residual), when a null
// follows a zero, and past the thousands of distinct values after which the texts held
// are gathered again.
TEST_F(StockRecord, AReadingOfManyRowsGivesEachRowTheCellsOfItsRecord)
{
    // The minimum takes 4300 distinct values, and the last hundred rows repeat 1.5 to 150. 2.675
    // and 2.68 differ as a reorder point but both show "2,68" as a residual. In the minimum lot,
    // row 3 holds a zero and row 4 a NULL.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4400) "
        "SELECT 'PAR' AS CodigoItem, 'PECA' AS Descricao, 'C' AS Procedencia, 'PC' AS UnidMedida, "
        "(i % 4300) * 1.5 AS EstoqueMinimo, "
        "CASE WHEN i % 3 = 0 THEN NULL WHEN i % 3 = 1 THEN 0 ELSE 1000 END AS EstoqueMaximo, "
        "CASE WHEN i % 2 = 0 THEN 2.675 ELSE 2.68 END AS PontoRessup, "
        "CASE WHEN i % 2 = 0 THEN 2.675 ELSE 2.68 END AS ResEstoque, "
        "CASE WHEN i % 4 = 0 THEN NULL ELSE 0 END AS LoteMinimo, "
        "(i % 5) * 0.25 AS LoteMaximo, -0.5 AS PedMultiplo, "
        "CAST(i % 7 AS VARCHAR(4)) AS PrazoEntrega, CAST(i % 3 AS VARCHAR(4)) AS CicloFab, "
        "CASE WHEN i % 2 = 0 THEN ' 7' ELSE '0007' END AS Antecipa, '6' AS Periodicidade, '01' AS Planejador, "
        "'S' AS LeadTime, 'E' AS GeraOrdens FROM n ORDER BY i");
    for (const bool numbersAreDoubles : {false, true}) {
        // The loop below runs the reader to its end, so each mode needs its own.
        DbReader r = SessionDatabase().read(sql);
        ASSERT_FALSE(r.eof());
        // Created once for all rows, unlike in the test above, so texts held from earlier rows are
        // put to use.
        StockListCells cells(r, numbersAreDoubles);
        const StockRecordReader record(r, StockColumns::ListAliases);
        int rows = 0;
        for (; !r.eof(); r.moveNext(), ++rows) {
            // The cells and the record both read the current row, so both must be done before
            // moveNext.
            cells.read(r);
            const QStringList expected = StockListRow(record.read(r), QString());
            for (int c = 0; c < kStockListColumns; ++c)
                ASSERT_EQ(cells.cell(c).toString(), expected[c])
                    << "row " << rows + 1 << " column " << c << (numbersAreDoubles ? " from doubles" : "");
        }
        // Shows that the comparison really reached the rows past the 4300 distinct values.
        EXPECT_EQ(rows, 4400);
    }
}

TEST(StockPeriodicity, AStoredCodeSelectsItsEntryOnlyFromOneToNine)
{
    // The index and the list name can disagree: "3,7" selects entry 3, its whole part, but the
    // list shows a blank. "12" is out of range for both and is not cut to its first digit.
    const struct {
        const char* stored;
        int index;
        const char* listName;
    } cases[] = {{"1", 1, "Anual"}, {"9", 9, "Diário"}, {"6", 6, "Mensal"}, {"", 0, " "},     {" ", 0, " "},
                 {"0", 0, " "},     {"12", 0, " "},     {"X", 0, " "},      {"3,7", 3, " "}, {"-1", 0, " "}};
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodicityIndex(QString::fromUtf8(c.stored)), c.index) << c.stored;
        EXPECT_EQ(PeriodicityListName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.listName)) << c.stored;
    }
    // The blank entry is nine spaces wide, while the list shows a single space for the same case.
    EXPECT_EQ(PeriodicityEntries().first(), QString(9, u' '));
    // One blank entry and nine periodicities, so a stored code from 1 to 9 is also its position.
    EXPECT_EQ(PeriodicityEntries().size(), 10);
}

}  // namespace
