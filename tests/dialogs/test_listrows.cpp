// The rows the shared dialogs show, read by the engine from the statement a caller hands
// them: the code chooser's codes and names, the item log's lines and the lot's
// movements, each with the texts the dialog writes into its grid.
#include "common/SessionValues.h"
#include "dialogs/ListRows.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// The statements select literals, so no table has to be filled. Columns are matched by name
// without regard to case, and the rows arrive in the statement's own order: Z9 is selected first,
// but ORDER BY 1 hands over Z8 before it.
TEST(ListRows, TheCodeChooserFindsItsColumnsByNameAndShowsANullNameAsABlank)
{
    TestDb db;
    struct Choice {
        QString code, name;
        bool noName;
    };
    // A null name and an empty one differ: null becomes a single blank with noName set, while ''
    // stays empty with noName clear. Trailing blanks in codes and names are kept, as in "M2  ".
    const struct {
        const char* sql;
        std::vector<Choice> rows;
    } cases[] = {
        {"SELECT 'A1' AS Codigo, 'Aço' AS Nome", {{"A1", "Aço", false}}},
        // The caller's case and order of the columns, and a column more, do not matter.
        {"SELECT 'x' AS EXTRA, 'Madeira ' AS NOME, 'M2  ' AS CODIGO", {{"M2  ", "Madeira ", false}}},
        {"SELECT 'P3' AS codigo, CAST(NULL AS VARCHAR(10)) AS nome", {{"P3", " ", true}}},
        {"SELECT 'Z9' AS Codigo, '' AS Nome UNION ALL SELECT 'Z8', 'Zinco' ORDER BY 1",
         {{"Z8", "Zinco", false}, {"Z9", "", false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The row's texts last while it is handed over: kept, they are copied.
        std::vector<Choice> got;
        // The result tells whether at least one row was handed over. The callback's toString()
        // calls make the copies that outlive the row.
        const bool any = ReadCodeChoices(SessionDatabase(), QString::fromUtf8(c.sql), [&](const CodeChoiceRow& row) {
            got.push_back({row.code.toString(), row.name.toString(), row.noName});
        });
        EXPECT_TRUE(any);
        // Stops here on a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.rows.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].code, c.rows[i].code);
            EXPECT_EQ(got[i].name, c.rows[i].name);
            EXPECT_EQ(got[i].noName, c.rows[i].noName);
        }
    }
    // Without rows the callback must not run at all, so it does nothing but report a failure, and
    // the result is false.
    EXPECT_FALSE(ReadCodeChoices(SessionDatabase(), QStringLiteral("SELECT 'A' AS Codigo, 'B' AS Nome WHERE 1 = 0"),
                                 [](const CodeChoiceRow&) { ADD_FAILURE(); }));
}

TEST(ListRows, TheItemLogShowsItsStoredDatesAndTimesNewestFirst)
{
    TestDb db;
    // The rows go in through db and are read back through SessionDatabase(), so both must reach
    // the same data. They are not inserted newest first, and the fifth belongs to another item,
    // which leaves four to be shown.
    db.exec(QStringLiteral(
        "INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA, ALOGI_HORA, "
        "ALOGI_OPERACAO, ALOGI_COD_ITEM) VALUES "
        "('01', 'MATRIZ  ', 'PLANEJADOR     ', '20240310', '0930000000', 'A', '01.001.0001     '), "
        "('01', 'MATRIZ  ', 'ADMIN          ', '20240310', '1415000000', 'I', '01.001.0001     '), "
        "('01', 'MATRIZ  ', 'ADMIN          ', '20231231', '2359', 'E', '01.001.0001     '), "
        "('01', 'MATRIZ  ', 'ADMIN          ', '2023', '', 'A', '01.001.0001     '), "
        "('01', 'MATRIZ  ', 'ANA            ', '20250101', '0000000000', 'A', '02.001.0001     ')"));
    const QString sql =
        QStringLiteral("SELECT DISTINCT ALOGI_DATA, ALOGI_HORA, ALOGI_Operacao, ALOGI_Matricula FROM LOGALOGI "
                       "WHERE ALOGI_EMPRESA = '01' AND ALOGI_UNIDADE = 'MATRIZ  ' AND ALOGI_COD_ITEM  = "
                       "'01.001.0001     '");
    // The order is appended by column position, so the caller's statement must select the date
    // first and the time second and bring no ORDER BY of its own. Stored dates are year, month,
    // day, so descending text order is newest first.
    EXPECT_EQ(ItemLogOrderedSql(sql), sql + QStringLiteral(" ORDER BY 1 DESC, 2 DESC "));
    // The shown texts are cut from fixed positions: 20240310 gives 10, 03 and 2024, and 1415000000
    // gives 14, 15 and 00, with the last four digits not shown. For "2023" the day and month are
    // missing but the slashes stay. It also sorts below "20231231", being the start of it.
    const struct {
        const char *date, *time, *dateShown, *timeShown, *operation, *user;
    } expected[] = {
        {"20240310", "1415000000", "10/03/2024", "14:15:00", "I", "ADMIN"},
        {"20240310", "0930000000", "10/03/2024", "09:30:00", "A", "PLANEJADOR"},
        // A stored value shorter than its form shows the pieces it has.
        {"20231231", "2359", "31/12/2023", "23:59:", "E", "ADMIN"},
        {"2023", "", "//2023", "::", "A", "ADMIN"},
    };
    std::vector<ItemLogRow> got;
    // The statement is passed without an ORDER BY, yet the newest row is expected first: the
    // reader has to add the order itself.
    EXPECT_TRUE(ReadItemLog(SessionDatabase(), sql, [&](const ItemLogRow& row) { got.push_back(row); }));
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].date);
        EXPECT_EQ(got[i].date, QString::fromUtf8(expected[i].date));
        // The server may pad the stored time to its column; the shown time is what counts.
        EXPECT_EQ(got[i].time.trimmed(), QString::fromUtf8(expected[i].time));
        EXPECT_EQ(got[i].dateShown, QString::fromUtf8(expected[i].dateShown));
        EXPECT_EQ(got[i].timeShown, QString::fromUtf8(expected[i].timeShown));
        EXPECT_EQ(got[i].operation, QString::fromUtf8(expected[i].operation));
        // The name is stored padded to 15 characters and is expected here without the padding.
        EXPECT_EQ(got[i].user, QString::fromUtf8(expected[i].user));
    }
}

TEST(ListRows, ALotsMovementsComeWithTheirQuantitiesShownAndAsSortKeys)
{
    TestDb db;
    // Both texts have three decimals after a comma, but only the shown one groups thousands:
    // 1234567.125 is shown as 1.234.567,125 and has the key 1234567,125. Halves round away from
    // zero, so -0.0005 becomes -0,001.
    const struct {
        const char* quantity;
        const char* shown;
        const char* key;
    } cases[] = {
        {"250", "250,000", "250,000"},
        {"-120", "-120,000", "-120,000"},
        {"15.5", "15,500", "15,500"},
        {"1234567.125", "1.234.567,125", "1234567,125"},
        {"-0.0005", "-0,001", "-0,001"},
        {"0", "0,000", "0,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        // The quantity is put in without quotes, so the engine returns a number and not a text.
        const QString sql = QStringLiteral("SELECT '10/01/2024 09:15:00' AS DATAMOV, '20240110091500' AS DATAMOVO, "
                                           "'NRM  ' AS DOCUMENTO, '0000004512' AS NUMERO, %1 AS QTDE")
                                .arg(QLatin1String(c.quantity));
        // The texts as read last while the row is handed over: kept, they are copied.
        struct Kept {
            QString moment, momentKey, document, number;
            Decimal quantity;
            QString quantityShown, quantityKey;
        };
        std::vector<Kept> got;
        EXPECT_TRUE(ReadLotMovements(SessionDatabase(), sql, DbDecimalSeparator, [&](const LotMovementRow& row) {
            got.push_back({row.moment.toString(), row.momentKey.toString(), row.document.toString(),
                           row.number.toString(), row.quantity, row.quantityShown, row.quantityKey});
        }));
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].moment, QStringLiteral("10/01/2024 09:15:00"));
        EXPECT_EQ(got[0].momentKey, QStringLiteral("20240110091500"));
        // The document code keeps its trailing blanks, unlike the user name in the item log.
        EXPECT_EQ(got[0].document, QStringLiteral("NRM  "));
        EXPECT_EQ(got[0].number, QStringLiteral("0000004512"));
        // Only the texts are rounded. For -0.0005 the quantity itself must still equal the
        // unrounded value, although it is shown as -0,001.
        EXPECT_EQ(got[0].quantity, *Decimal::fromCText(QString::fromUtf8(c.quantity)));
        EXPECT_EQ(got[0].quantityShown, QString::fromUtf8(c.shown));
        EXPECT_EQ(got[0].quantityKey, QString::fromUtf8(c.key));
    }
}

TEST(ListRows, TheViewersTextIsTheFirstColumnOfTheFirstRow)
{
    TestDb db;
    // Further columns and rows are ignored, and "first" follows the statement's order, so 'A' wins
    // over 'B'. No row and a null value both give an empty text; a caller cannot tell them apart.
    const struct {
        const char* sql;
        const char* text;
    } cases[] = {
        {"SELECT 'Primeira linha' AS OBSERVACAO, 'outra' AS MAIS", "Primeira linha"},
        {"SELECT 'B' AS T UNION ALL SELECT 'A' ORDER BY 1", "A"},
        {"SELECT 'nada' AS T WHERE 1 = 0", ""},
        {"SELECT CAST(NULL AS VARCHAR(10)) AS T", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ReadFirstText(SessionDatabase(), QString::fromUtf8(c.sql)), QString::fromUtf8(c.text));
    }
}

}  // namespace
