// Contractual-date change requests of company 01, unit MATRIZ: the list of every
// request for ranges of buyers and orders, and the signed-in buyer's open requests for
// a date range, with the order detail lines, the sorts and the reports.
//
// Requests: buyer 01 has an open one (order 100, made 02/05 10:00) and a concluded one
// (order 200, made 03/05, concluded 06/05); buyer 02 an open one (order 300, 04/05);
// buyer 03 a concluded one (order 400, made 01/05, concluded 02/05). ANA is buyer 01.
#include "purchasing/ChangeRequests.h"
#include "purchasing/ui/ChangeRequestClosingLink.h"
#include "purchasing/ui/frmCeiQxBxs.h"
#include "purchasing/ui/frmCeiQxLoc.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"

#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks the rules without opening a window. The dialect is fixed first because the conditions at
// the end are compared as Oracle text, and OpenChangeRequestsWhere is given DbDialect to build
// them.
TEST(ChangeRequestRules, BoxesDatesAndReportFilters)
{
    DbDialect = QStringLiteral("ORACLE");
    // A buyer code is filled with blanks on the right to two characters and cut there, and a quote
    // turns into a blank. So "'12" becomes " 12" and then " 1", while an order number is filled
    // with zeros on the left to ten digits.
    EXPECT_EQ(PaddedBuyer(QStringLiteral("1")), QStringLiteral("1 "));
    EXPECT_EQ(PaddedBuyer(QString()), QStringLiteral("  "));
    EXPECT_EQ(PaddedBuyer(QStringLiteral("'12")), QStringLiteral(" 1"));
    EXPECT_EQ(PaddedOrder(QStringLiteral("123")), QStringLiteral("0000000123"));

    // The boxes hold ddmmyyyy. The report drops a leading zero from the day but keeps it in the
    // month: "01122024" prints as 1/12/2024, and "10012025" keeps its two-digit day.
    const std::pair<const char*, const char*> dates[] = {
        {"01122024", "1/12/2024"}, {"31052024", "31/05/2024"}, {"10012025", "10/01/2025"}};
    for (const auto& [box, printed] : dates)
        EXPECT_EQ(ReportDate(QString::fromLatin1(box)), QString::fromLatin1(printed)) << box;
    // The four shapes of the filter text: both dates, a first date alone, a last date alone and
    // none. The colon follows ATÉ when there is a last date alone, but not when both dates are
    // given.
    EXPECT_EQ(ReportDateFilter(QStringLiteral("01052024"), QStringLiteral("31052024")),
              QStringLiteral(" DE: 1/05/2024 ATÉ 31/05/2024"));
    EXPECT_EQ(ReportDateFilter(QStringLiteral("01052024"), QString()), QStringLiteral(" DE: 1/05/2024"));
    EXPECT_EQ(ReportDateFilter(QString(), QStringLiteral("31052024")), QStringLiteral(" ATÉ: 31/05/2024"));
    EXPECT_EQ(ReportDateFilter(QString(), QString()), QStringLiteral(" : TODAS"));

    // A missing moment still needs a key that sorts, so it gets 01/01/1980 at midnight. That puts
    // requests without a conclusion before those concluded later than that day.
    EXPECT_EQ(RequestDateTimeKey(QDateTime()), QStringLiteral("19800101000000"));
    EXPECT_EQ(RequestDateTimeShown(QDateTime(QDate(2024, 5, 31), QTime(23, 59, 0))),
              QStringLiteral("31/05/2024 23:59:00"));
    // Every field zero-filled to its width, appended after what the buffer holds.
    struct Stamp {
        QDate date;
        QTime time;
        const char* shown;
        const char* key;
    };
    // The year 987 shows that the year too is filled to four digits. An invalid date shows nothing
    // yet still gives the 1980 key, and its time of 12:00 is ignored in both texts.
    const Stamp stamps[] = {
        {QDate(2024, 1, 2), QTime(3, 4, 5), "02/01/2024 03:04:05", "20240102030405"},
        {QDate(2023, 12, 31), QTime(23, 59, 59), "31/12/2023 23:59:59", "20231231235959"},
        {QDate(987, 6, 5), QTime(0, 0, 0), "05/06/0987 00:00:00", "09870605000000"},
        {QDate(), QTime(12, 0, 0), "", "19800101000000"},
        // Milliseconds never round the second up; a time that is no time counts as
        // midnight, never as the -1 its parts give.
        {QDate(2024, 1, 2), QTime(3, 4, 5, 999), "02/01/2024 03:04:05", "20240102030405"},
        {QDate(2024, 1, 2), QTime(25, 0, 0), "02/01/2024 00:00:00", "20240102000000"},
        {QDate(2024, 1, 2), QTime(0, 0, 0, 0), "02/01/2024 00:00:00", "20240102000000"},
    };
    for (const Stamp& st : stamps) {
        // Both buffers start with an "x", so a function that replaced the text instead of
        // appending to it would fail here, even for the invalid date that adds nothing to the
        // shown text.
        QString shown = QStringLiteral("x");
        QString key = QStringLiteral("x");
        AppendRequestDateTimeShown(shown, st.date, st.time);
        AppendRequestDateTimeKey(key, st.date, st.time);
        EXPECT_EQ(shown, u'x' + QString::fromLatin1(st.shown)) << st.key;
        EXPECT_EQ(key, u'x' + QString::fromLatin1(st.key)) << st.key;
    }
    // Eight digits are laid out as a date, while a shorter text is appended as it stands:
    // "20240531" adds 31/05/2024, then "2024" adds itself unchanged.
    QString contractual = QStringLiteral("x");
    AppendRequestDateShown(contractual, u"20240531");
    AppendRequestDateShown(contractual, u"2024");
    EXPECT_EQ(contractual, QStringLiteral("x31/05/20242024"));

    // The request date counts whole days, up to before the midnight after the last.
    OpenRequestFilters f;
    f.first = QStringLiteral("01052024");
    f.last = QStringLiteral("31052024");
    f.buyer = QStringLiteral("01");
    // DATASOLICITA carries a time of day, so the upper bound is the day after the last one with a
    // strict "less than". A last date of 31/05 becomes < 01/06, and a request made at 23:59 on the
    // 31st still counts.
    const QString where = OpenChangeRequestsWhere(QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, DbDialect);
    EXPECT_TRUE(where.contains(QStringLiteral("REGALTOC.DATASOLICITA >= TO_DATE('01052024','DDMMYYYY')")))
        << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("REGALTOC.DATASOLICITA < TO_DATE('01062024','DDMMYYYY')")));
    // With byContract the same two boxes filter DATACONTANT, which is compared as yyyymmdd text
    // without a time. Both ends can then be inclusive, and the last day is not moved forward.
    f.byContract = true;
    const QString contract = OpenChangeRequestsWhere(QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, DbDialect);
    EXPECT_TRUE(contract.contains(QStringLiteral("REGALTOC.DATACONTANT >= '20240501'")));
    EXPECT_TRUE(contract.contains(QStringLiteral("REGALTOC.DATACONTANT <= '20240531'")));
}

// The details a list looks its rows up in: each key finds its own detail among
// thousands that differ only in their last characters, a key never finds another that
// starts or ends like it, and a key read twice keeps its first detail.
TEST(ChangeRequestRules, TheDetailLookupFindsEachKeyAndKeepsItsFirstDetail)
{
    RequestDetails details;
    // A lookup before anything has been added must answer null rather than fail.
    EXPECT_EQ(details.find(u"N|0000000001|01|01"), nullptr);
    const auto detail = [](const QString& item) {
        RequestOrderDetail d;
        d.item = item;
        return d;
    };
    QStringList keys;
    // 2500 orders with two instalments each give 5000 keys that share long beginnings and endings,
    // enough to make the lookup grow while it must keep apart keys that are nearly alike.
    for (int order = 1; order <= 2500; ++order)
        for (const char* instalment : {"01", "02"})
            keys << RequestDetailKey(QStringLiteral("N"), QStringLiteral("%1").arg(order, 10, 10, QLatin1Char('0')),
                                     QStringLiteral("01"), QString::fromLatin1(instalment));
    // The awkward keys: an empty one, one that is the beginning of another ("N|1|01|0" of
    // "N|1|01|01"), and one with accented letters. They bring the total to 5004.
    keys << QString() << QStringLiteral("N|1|01|0") << QStringLiteral("N|1|01|01") << QStringLiteral("Ç|ÁÉ|01|01");
    for (const QString& key : keys)
        details.add(key, detail(QStringLiteral("for ") + key));
    // The first key is added again with another detail. The size must stay at the number of
    // distinct keys, and the loop below must still find the text of the first addition.
    details.add(keys.first(), detail(QStringLiteral("read again")));
    EXPECT_EQ(details.size(), keys.size());
    for (const QString& key : keys) {
        const RequestOrderDetail* found = details.find(key);
        ASSERT_NE(found, nullptr) << key.toStdString();
        EXPECT_EQ(found->item, QStringLiteral("for ") + key);
    }
    // Near misses that must not be found: an instalment and an order just past those added, a key
    // cut short, a key one character too long, and one that differs only in letter case.
    for (const char* absent : {"N|0000000001|01|03", "N|0000002501|01|01", "N|1|01|", "N|1|01|011", "n|1|01|01"})
        EXPECT_EQ(details.find(QString::fromLatin1(absent)), nullptr) << absent;
}

// Gives the tests below a signed-in ANA and four requests in a fresh set of rows. Only orders 100
// and 200 get order, item and instalment rows, so requests 300 and 400 appear in the lists without
// detail lines.
class Requests : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // Any existing ANA row goes first, so that hers carries buyer code 01. Supplier 00015 has
        // a CGC and no CPF, while 00016 has a CGC of zeros and a CPF, which covers both forms of
        // the supplier text. The open quantities are 10 - 4 = 6 for order 100 and 8 - 2 = 6 for
        // order 200.
        db.exec(QStringLiteral(
            "DELETE FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA';"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_CMPR)"
            " VALUES ('ANA', 'Ana Paula Souza', 'ANA', '01');"
            "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) VALUES ('CMPR', '01', 'CARLA'), ('CMPR', '02', 'JORGE'),"
            " ('CMPR', '03', 'LUCIANA'), ('PLNJ', '01', 'PAULO'), ('PLNJ', '02', 'MARIANA');"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CGC, AEMPR_CPF) VALUES"
            " ('F', '00015', 'AÇOS F15', '061234567000100', ''), ('F', '00016', 'JOSE', '000000000000000',"
            " '12345678901');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('01.001.0001', 'PARAFUSO SEXTAVADO');"
            "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,"
            " AOCCD_COMPRADOR) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', 'F', '00015', '01'),"
            " ('01', 'MATRIZ  ', 'N', '0000000200', 'F', '00016', '01');"
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM)"
            " VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01.001.0001'),"
            " ('01', 'MATRIZ  ', 'N', '0000000200', '01', '01.001.0001');"
            "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC,"
            " AOCPC_PARCELA, AOCPC_QNT_ENC, AOCPC_QNT_ACEITA) VALUES"
            " ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01', 10, 4),"
            " ('01', 'MATRIZ  ', 'N', '0000000200', '01', '01', 8, 2);"));
        request("01", "0000000100", "20240501", "01", "02052024 100000", nullptr, "");
        request("01", "0000000200", "20240531", "02", "03052024 090000", "06052024 090000", "Prazo aceito");
        request("02", "0000000300", "20240415", "01", "04052024 080000", nullptr, "");
        request("03", "0000000400", "20240410", "02", "01052024 070000", "02052024 070000", "");
    }
    void TearDown() override
    {
        // The closing handlers that tests register capture their local variables by reference.
        // Those are gone by now, so the handler is cleared before the rest is taken down.
        RegisterChangeRequestClosing({});
        releaseOutputs();
        SignedInFixture::TearDown();
    }
    void request(const char* buyer, const char* order, const char* previous, const char* planner,
                 const char* requested, const char* concluded, const char* observation)
    {
        const QString done = concluded ? QStringLiteral("TO_DATE('%1', 'DDMMYYYY HH24MISS')").arg(QLatin1String(concluded))
                                       : QStringLiteral("NULL");
        // There is no column list, so the values must follow the order of the table's columns. The
        // requested moment fills two places, the second 0.01 of a day later, which is 14 minutes
        // and 24 seconds. All eight texts go in through one arg call, so a percent sign inside one
        // of them is not taken for a placeholder.
        db.exec(QStringLiteral("INSERT INTO REGALTOC VALUES ('01', 'MATRIZ  ', 'N', '%1', '01', '01', '%2', '20240620',"
                               " '%3', '%4', '%5', TO_DATE('%6', 'DDMMYYYY HH24MISS'), 'PEDRO',"
                               " TO_DATE('%6', 'DDMMYYYY HH24MISS') + 0.01, 'CARLOS', %7, '%8')")
                    .arg(QLatin1String(order), QLatin1String(previous), QLatin1String(planner),
                         QLatin1String(buyer), QString::fromUtf8(observation), QLatin1String(requested), done,
                         QLatin1String(concluded ? "ANA" : "")));
    }
    // Reads one column from top to bottom with the padding trimmed. The default start skips a
    // single title row; a list with the detail option has two, so those callers pass 2.
    static QStringList column(const FlexGrid& g, int c, int from = 1)
    {
        QStringList cells;
        for (int r = from; r < g.rows(); ++r)
            cells << g.textMatrix(r, c).trimmed();
        return cells;
    }
    // Passes one fixed moment rather than the current time. The tests call it before each click on
    // cmdImprimir, again for a second report.
    void answerPrinter() { answerPrinterAt(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }
    static QStringList allLines()
    {
        QStringList lines;
        for (const auto& p : PrintSeam::pages())
            lines += p.lines;
        return lines;
    }
};

TEST_F(Requests, TheListShowsEveryRequestNewestFirstAndSortsOpenOnesFirst)
{
    auto* s = open<frmCeiQxLoc>();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Solicitações de alteração de data contratual em OCs - ANA")));
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // Newest first by request moment: 04/05, 03/05, 02/05 and 01/05, which mixes the buyers and
    // puts concluded requests between open ones.
    EXPECT_EQ(column(g, 5), Texts({"0000000300", "0000000200", "0000000100", "0000000400"}));
    EXPECT_EQ(column(g, 1), Texts({"JORGE", "CARLA", "CARLA", "LUCIANA"}));
    EXPECT_EQ(column(g, 2).first(), QStringLiteral("04/05/2024 08:00:00"));
    EXPECT_EQ(column(g, 14), Texts({"", "06/05/2024 09:00:00", "", "02/05/2024 07:00:00"}));
    // Column 21 carries the sort key of the conclusion moment. Request 300 is still open, so its
    // shown cell is blank while its key is the 1980 one.
    EXPECT_EQ(column(g, 21).first(), QStringLiteral("19800101000000"));
    EXPECT_EQ(column(g, 11), Texts({"PAULO", "MARIANA", "PAULO", "MARIANA"}));
    EXPECT_EQ(g.fixedCols(), 2);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());

    // "Conclusão" ascending: the open requests first.
    emit s->grdconsulta->clicked(0, 14);
    EXPECT_EQ(column(g, 5), Texts({"0000000300", "0000000100", "0000000400", "0000000200"}));

    // The buyer chooser offers the buyers with open requests only.
    QStringList codes;
    // Runs the chooser's statement directly. Buyer 03 is left out because the only request under
    // that code is concluded.
    for (DbReader r = SessionDatabase().read(ChangeRequestBuyerChooserSql(QStringLiteral("01"),
                                                                             QStringLiteral("MATRIZ  ")));
         !r.eof(); r.moveNext())
        codes << r.text(0);
    EXPECT_EQ(codes, Texts({"01", "02"}));

    // Typed codes are padded: buyer "1" is "1 ", which no request has.
    s->txtCompradorInicial->setText(QStringLiteral("03"));
    s->txtCompradorFinal->setText(QStringLiteral("01"));
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(),
              Texts({"Código de Comprador inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    s->txtCompradorInicial->setText(QStringLiteral("01"));
    // The typed 150 is filled to ten digits in the box itself, which makes the text comparison
    // with stored order numbers work. Of buyer 01's orders 100 and 200, only the first is not
    // above 0000000150.
    s->txtOcFinal->setText(QStringLiteral("150"));
    click(s->cmdConsultar);
    EXPECT_EQ(s->txtOcFinal->text(), QStringLiteral("0000000150"));
    EXPECT_EQ(column(g, 5), Texts({"0000000100"}));
}

TEST_F(Requests, TheDetailOptionAddsTheSupplierAndItemAndStopsTheSort)
{
    auto* s = open<frmCeiQxLoc>();
    click(s->chkDetalhe);
    click(s->cmdConsultar);
    const FlexGrid& g = *s->grdconsulta;
    // The detail option adds a second title row for the headings of the detail lines, so data
    // starts at row 2 throughout this test.
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.textMatrix(1, 11), QStringLiteral("Forn./Item"));
    // Each request with an order behind it is followed by a supplier line and an item line, whose
    // order cells are blank. The rows are 2 for 300, 3 to 5 for 200, 6 to 8 for 100 and 9 for 400;
    // the cells checked below use those numbers.
    EXPECT_EQ(column(g, 5, 2), Texts({"0000000300", "0000000200", "", "", "0000000100", "", "", "0000000400"}));
    // The concluded request's item line has no quantity; the open one's has.
    EXPECT_EQ(column(g, 11, 2), Texts({"PAULO", "MARIANA", "F-00016", "01.001.0001", "PAULO", "F-00015",
                                       "01.001.0001", "MARIANA"}));
    // The CGC of this supplier is all zeros, so the CPF is printed instead, with a dash before its
    // last two digits. The other supplier's fifteen-digit CGC loses its leading zero before it is
    // punctuated.
    EXPECT_EQ(g.textMatrix(4, 16), QStringLiteral("JOSE CPF: 123456789-01"));
    EXPECT_EQ(g.textMatrix(5, 12), QString());
    EXPECT_EQ(g.textMatrix(7, 16), QStringLiteral("AÇOS F15 CNPJ: 61.234.567/0001-00"));
    // The open quantity is the ordered 10 less the accepted 4, with three decimals and a decimal
    // comma. Order 200 also has 6 left, but its request is concluded and its cell in row 5 stays
    // empty.
    EXPECT_EQ(g.textMatrix(8, 12), QStringLiteral("6,000"));
    // A sort by order would separate detail lines from their request. The first row must still be
    // 300, where an ascending sort would not leave it.
    emit s->grdconsulta->clicked(0, 5);
    EXPECT_EQ(column(g, 5, 2).first(), QStringLiteral("0000000300"));

    // The report: the filters the rows were read with, the detail lines in their columns.
    s->txtCompradorFinal->setText(QStringLiteral("05"));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("SOLICITAÇÕES DE ALTERAÇÃO DE DATA CONTRATUAL EM ORDENS DE COMPRA")));
    EXPECT_EQ(at(lines[4], 1, 24), QStringLiteral("COMPRADOR  DE:    ATÉ ZZ"));
    EXPECT_EQ(at(lines[4], 36, 44), QStringLiteral("NÚMERO DA OC DE: 0000000000 ATÉ 9999999999"));
    EXPECT_EQ(at(lines[8], 25, 20), QStringLiteral("FORN./CÓDIGO DO ITEM"));
    // In a QStringList the expression has to match the whole line, so it ends at the quantity.
    // Asking for 6,000 picks the item line of order 100, since that of order 200 has no quantity.
    const qsizetype item = lines.indexOf(QRegularExpression(QStringLiteral("^ {24}01\\.001\\.0001 +PARAFUSO.* 6,000")));
    ASSERT_GT(item, 8) << lines.join(u'\n').toStdString();
    ExpectLayout(lines, {{item, 42, "PARAFUSO SEXTAVADO"},
                         {item, 98, "            6,000"}});
    // The first record of CARLA is her newest request, order 200, which is the concluded one. Its
    // conclusion moment is expected on the next line and its observation on the one after that.
    const qsizetype concluded = lines.indexOf(QRegularExpression(QStringLiteral("^01 CARLA .*")));
    ASSERT_GT(concluded, 8);
    ExpectLayout(lines, {{concluded + 1, 61, "06/05/2024 09:00:00"},
                         {concluded + 2, 25, "Prazo aceito"}});
}

TEST_F(Requests, TheDetailReadGivesEveryInstalmentItsOwnQuantityAndItsSupplierLine)
{
    // A second instalment of order 100: the same supplier and item, another quantity.
    db.exec(QStringLiteral(
        "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,"
        " AOCPC_QNT_ENC, AOCPC_QNT_ACEITA) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '02', 5, 0);"
        "INSERT INTO REGALTOC VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '02', '20240501', '20240620', '01',"
        " '01', '', TO_DATE('05052024 100000', 'DDMMYYYY HH24MISS'), 'PEDRO',"
        " TO_DATE('05052024 110000', 'DDMMYYYY HH24MISS'), 'CARLOS', NULL, '')"));
    const QString unit = QStringLiteral("MATRIZ  ");
    // Reads the details without a window, using the same condition as the list with filters left
    // at their defaults. Three are expected: two instalments of order 100 and one of order 200, as
    // the other two requests have no order rows.
    const RequestDetails details = ReadRequestDetails(
        SessionDatabase(),
        RequestDetailsSql(QStringLiteral("01"), unit,
                          ChangeRequestListWhere(QStringLiteral("01"), unit, ChangeRequestFilters())));
    ASSERT_EQ(details.size(), 3);
    struct Expected {
        const char* instalment;
        const char* order;
        const char* line;
        const char* text;
        double open;
    };
    // The instalments of order 100 have 10 - 4 = 6 and 5 - 0 = 5 still open. The concluded order
    // 200 has its 6 here too, so leaving that quantity out is up to the list and not to this read.
    const Expected cases[] = {
        {"01", "0000000100", "F-00015", "AÇOS F15 CNPJ: 61.234.567/0001-00", 6},
        {"02", "0000000100", "F-00015", "AÇOS F15 CNPJ: 61.234.567/0001-00", 5},
        {"01", "0000000200", "F-00016", "JOSE CPF: 123456789-01", 6},
    };
    for (const Expected& e : cases) {
        const RequestOrderDetail* it = details.find(RequestDetailKey(
            QStringLiteral("N"), QString::fromLatin1(e.order), QStringLiteral("01"), QString::fromLatin1(e.instalment)));
        ASSERT_NE(it, nullptr) << e.order << ' ' << e.instalment;
        EXPECT_EQ(it->supplierLine, QString::fromLatin1(e.line));
        // The supplier texts are stored with the detail, and must equal what the two functions
        // build from its other fields.
        EXPECT_EQ(it->supplierLine, DetailSupplierCode(*it));
        EXPECT_EQ(it->supplierText, QString::fromUtf8(e.text));
        EXPECT_EQ(it->supplierText, DetailSupplierText(*it));
        EXPECT_EQ(it->item.trimmed(), QStringLiteral("01.001.0001"));
        EXPECT_EQ(it->description.trimmed(), QStringLiteral("PARAFUSO SEXTAVADO"));
        EXPECT_EQ(it->open, Decimal(e.open)) << e.order << ' ' << e.instalment;
    }
}

TEST_F(Requests, ManyRequestsBreakThePageBeforeARecordThatWouldNotFit)
{
    // Sixty more open requests, orders 1000 to 1059, where odd numbers have an observation.
    // Records thus differ in height, and page ends fall at different places within them. The
    // temporary byte array behind constData lives until the call returns.
    for (int i = 0; i < 60; ++i)
        request("01", QStringLiteral("%1").arg(1000 + i, 10, 10, QLatin1Char('0')).toLatin1().constData(), "20240501",
                "01", "05052024 100000", nullptr, i % 2 ? "observação" : "");
    auto* s = open<frmCeiQxLoc>();
    click(s->cmdConsultar);
    answerPrinter();
    click(s->cmdImprimir);
    // With a single page there would be no break to check, so the test stops here.
    ASSERT_GT(PrintSeam::pages().size(), 1);
    int records = 0;
    for (const auto& page : PrintSeam::pages()) {
        EXPECT_TRUE(page.lines[2].startsWith(QStringLiteral("SOLICITAÇÕES DE ALTERAÇÃO")));
        // Every request keeps its lines on its page: its registration line, and its
        // observation line when it has one.
        for (qsizetype i = 0; i < page.lines.size(); ++i) {
            if (!page.lines[i].startsWith(QStringLiteral("01 CARLA")))
                continue;
            ++records;
            // A request on the last line of a page would have been separated from its registration
            // line, and fails here.
            ASSERT_LT(i + 1, page.lines.size());
            // The day is left out of the comparison because it differs: the orders of CARLA were
            // registered on 02/05, 03/05 and 05/05.
            EXPECT_TRUE(at(page.lines[i + 1], 25, 10).endsWith(QStringLiteral("/05/2024")));
            // Reads the order number back from the printed line to know whether an observation
            // must follow: 1001 has one, 1000 has none. The lower limit keeps out orders 100 and
            // 200 from the set-up.
            if (page.lines[i].mid(62, 10).toInt() % 2 == 1 && page.lines[i].mid(62, 10).toInt() >= 1000) {
                ASSERT_LT(i + 2, page.lines.size());
                EXPECT_EQ(at(page.lines[i + 2], 25, 10), QStringLiteral("observação"));
            }
        }
    }
    // The sixty requests added here and the two of buyer 01 from the set-up. This also shows that
    // no record was lost or printed twice at a page break.
    EXPECT_EQ(records, 62);
}

TEST_F(Requests, TheBuyerScreenRefusesAUserWithoutABuyerCode)
{
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_CMPR = '' WHERE AMATR_MATRICULA = 'ANA'"));
    // The refused screen may close and delete itself while events run. QPointer turns null in that
    // case, so the check below accepts either a deleted or a hidden screen, and the final delete
    // does nothing on null.
    QPointer<frmCeiQxBxs> s = new frmCeiQxBxs;
    s->show();
    s->activateWindow();
    // Gives the screen time to become active and to refuse the user before the message is checked.
    QTest::qWait(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), Texts({"Esta opção só é permitida a compradores previamente cadastrados."}));
    EXPECT_TRUE(!s || !s->isVisible());
    delete s.data();

    // A buyer with concluded requests only passes and gets a blank row.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_CMPR = '03' WHERE AMATR_MATRICULA = 'ANA'"));
    boxes.clear();
    auto* b = open<frmCeiQxBxs>();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(b->buyer(), QStringLiteral("03"));
    click(b->cmdConsultar);
    // The title row and one blank row. Buyer 03 gets in because a concluded request is enough to
    // be let in, yet the list takes open requests only, so there is nothing to print.
    EXPECT_EQ(b->grdconsulta->rows(), 2);
    EXPECT_TRUE(b->grdconsulta->textMatrix(1, 1).isEmpty());
    EXPECT_FALSE(b->cmdImprimir->isEnabled());
}

TEST_F(Requests, TheBuyerScreenFiltersByWholeDaysAndHandsOnlyRequests)
{
    // Two requests on either side of the end of May: one a minute before midnight on 31/05, the
    // other thirty seconds into 01/06. Their contractual dates, 31/05 and 30/04, test the edges of
    // the other filter.
    request("01", "0000000500", "20240531", "02", "31052024 235900", nullptr, "");
    request("01", "0000000600", "20240430", "01", "01062024 000030", nullptr, "");
    auto* s = open<frmCeiQxBxs>();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(s->buyer(), QStringLiteral("01"));

    // A first date after the last is refused on the last date.
    s->txtInicial->setText(QStringLiteral("10052024"));
    s->txtFinal->setFocus();
    s->txtFinal->setText(QStringLiteral("01052024"));
    // The range is checked when Return leaves the last date, and again by the query button below,
    // so a range that was refused in the box cannot be queried by clicking.
    QTest::keyClick(s->txtFinal, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), Texts({"Data Final deve ser maior ou igual a data inicial"}));
    boxes.clear();
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Data Final deve ser maior ou igual a data inicial"}));

    // Request dates up to 31/05: the request of 31/05 at 23:59 is in, 01/06 is not.
    boxes.clear();
    s->txtInicial->setText(QString());
    s->txtFinal->setText(QStringLiteral("31052024"));
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    // Order 200 lies within the dates but is concluded, so it is missing from this list of open
    // requests.
    EXPECT_EQ(column(*s->grdconsulta, 3), Texts({"0000000500", "0000000100"}));
    // Each planner by name, without the blanks its column may pad it with, in a column as
    // wide as the longest name with a blank on either side.
    const FlexGrid& shown = *s->grdconsulta;
    // These cells are read directly, since column() trims what it returns and would hide any
    // padding.
    EXPECT_EQ(QStringList({shown.textMatrix(1, 9), shown.textMatrix(2, 9)}), Texts({"MARIANA", "PAULO"}));
    EXPECT_GE(shown.colWidth(9), FlexGrid::textWidthTwips(QStringLiteral(" MARIANA "), s->font()));

    // Contractual dates from the first to the last day of May: both edges.
    click(s->optData[1]);
    EXPECT_EQ(s->lblDataInicial->text(), QStringLiteral("Contratual"));
    s->txtInicial->setText(QStringLiteral("01052024"));
    click(s->cmdConsultar);
    // The last date is still 31/05. Order 600 drops out because its contractual date is 30/04, one
    // day before the first; the request dates no longer matter.
    EXPECT_EQ(column(*s->grdconsulta, 3), Texts({"0000000500", "0000000100"}));
    EXPECT_EQ(column(*s->grdconsulta, 6), Texts({"31/05/2024", "01/05/2024"}));

    // The report prints the filters of the query, whatever the boxes say now.
    s->txtInicial->setText(QString());
    s->txtOcFinal->setText(QStringLiteral("0000000001"));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(
        "SOLICITAÇÕES DE ALTERAÇÃO DE DATA CONTRATUAL EM ORDENS DE COMPRA PARA O COMPRADOR 01-CARLA")));
    ExpectLayout(lines, {{4, 1, "CONTRATUAL  DE: 1/05/2024 ATÉ 31/05/2024"},
                         {4, 52, "NÚMERO DA OC DE: 0000000000 ATÉ 9999999999"}});

    // Only a last date: " ATÉ: " and the date.
    s->txtOcFinal->setText(QStringLiteral("9999999999"));
    click(s->optData[0]);
    s->txtFinal->setText(QStringLiteral("31052024"));
    click(s->cmdConsultar);
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_EQ(at(PrintSeam::pages()[0].lines[4], 1, 27), QStringLiteral("SOLICITAÇÃO ATÉ: 31/05/2024"));

    // The double click hands a request, never a detail line.
    QList<ChangeRequestHandOff> handed;
    // Records what is handed over instead of opening a dialog. Returning null gives the buyer
    // screen no window to wait for, so the double clicks can follow one another.
    RegisterChangeRequestClosing([&handed](const ChangeRequestHandOff& h) {
        handed << h;
        return nullptr;
    });
    // The check box alone brings the detail lines in, with no click on cmdConsultar. Row 2 is then
    // order 500, which has no order rows, row 3 is order 100, and rows 4 and 5 are its supplier
    // and item lines.
    click(s->chkDetalhe);
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.textMatrix(4, 9), QStringLiteral("F-00015"));
    DoubleClickCell(*s->grdconsulta, 4, 9);
    DoubleClickCell(*s->grdconsulta, 5, 9);
    // Row 1 is the second title row, which must not hand anything over either.
    DoubleClickCell(*s->grdconsulta, 1, 9);
    EXPECT_TRUE(handed.isEmpty());
    DoubleClickCell(*s->grdconsulta, 3, 3);
    ASSERT_EQ(handed.size(), 1);
    const ChangeRequestHandOff& h = handed.first();
    // The contractual date is handed over in its stored form, 20240501, not as the 01/05/2024
    // shown in the grid.
    EXPECT_EQ(QStringList({h.PChaveRel, h.SChaveRel, h.TChaveRel, h.QChaveRel, h.RChaveRel, h.VChaveRel, h.UChaveRel}),
              Texts({"N", "0000000100", "01", "01", "20240501", "01", "01"}));
}

// In the main window, the buyer's requests back from the closing dialog however it goes
// (its own close, a close of its frame; while another window is the active one): active,
// "Voltar" in QChaveRel, "&Fim" with the focus, the rows and the buttons as they were.
TEST_F(Requests, InTheMainWindowTheBuyersRequestsComeBackFromTheClosingWithFimFocused)
{
    registerCompanyAccess();
    auto* s = openFromMenu<frmCeiQxBxs>(QStringLiteral("mnuCeiQXBxs"));
    ASSERT_NE(s, nullptr);
    MainWindow()->activateWindow();
    // Focus and the active window are checked later, and both depend on the main window really
    // being active, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    click(s->cmdConsultar);
    const QStringList rows = column(*s->grdconsulta, 3);
    ASSERT_FALSE(rows.isEmpty());
    QPointer<Screen> closing;
    // Builds a new dialog for each double click. It deletes itself on closing, and the QPointer
    // outside then turns null, which is how the loop knows that it is gone.
    RegisterChangeRequestClosing([&closing](const ChangeRequestHandOff&) {
        closing = new Screen(QStringLiteral("frmCeiQxBxsAtu"));
        closing->setAttribute(Qt::WA_DeleteOnClose);
        return closing.data();
    });
    const struct {
        CloseWay way;
        bool elsewhere;
    } cases[] = {{CloseWay::ScreenClose, false}, {CloseWay::FrameClose, false}, {CloseWay::FrameClose, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CloseWayName(c.way)) + (c.elsewhere ? " from elsewhere" : ""));
        // Puts the focus on the grid at the start of each pass, so that finding it on cmdFim
        // afterwards is a result of the return and not left over from the pass before.
        s->grdconsulta->setFocus(Qt::TabFocusReason);
        const QStringList buttons = ReturnedScreenOf(s).buttons;
        DoubleClickCell(*s->grdconsulta, 1, 3);
        QCoreApplication::processEvents();
        ASSERT_TRUE(closing);
        // The buyer's screen is disabled while the dialog is open, so no second request can be
        // opened from it.
        EXPECT_FALSE(s->isEnabled());
        QWidget other;
        if (c.elsewhere) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        AskToClose(closing, c.way);
        // While another window is active the return cannot show as active. The main window is
        // brought forward first, and then the state left by the return is read.
        if (c.elsewhere) {
            other.hide();
            MainWindow()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        }
        // Processing events does not reliably carry out a deleteLater, so pending deletions are
        // sent explicitly. Otherwise the dialog could still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(closing);
        EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
        const ReturnedScreen back = ReturnedScreenOf(s);
        EXPECT_TRUE(back.active);
        EXPECT_EQ(back.focus, QStringLiteral("cmdFim"));
        EXPECT_EQ(back.buttons, buttons);
        EXPECT_EQ(column(*s->grdconsulta, 3), rows);
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Requests, AFullGridKeepsTheRequestsReadFinishesTheGridAndSaysSo)
{
    auto* s = open<frmCeiQxLoc>();
    // The title row and two requests.
    s->grdconsulta->setMaxCells(3 * 22);
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, delimite a seleção "
                                    "através dos parâmetros"}));
    EXPECT_EQ(boxes.last().icon(), Mb::OkOnly);
    const FlexGrid& g = *s->grdconsulta;
    // The rows read before the limit are the newest two, complete with buyer and planner names. A
    // partial list can be printed and written to a file like a full one.
    EXPECT_EQ(column(g, 5), Texts({"0000000300", "0000000200"}));
    EXPECT_EQ(column(g, 1), Texts({"JORGE", "CARLA"}));
    EXPECT_EQ(column(g, 11), Texts({"PAULO", "MARIANA"}));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(g.isVisible());
    // The fixed rows and columns and the column widths are the finishing of the grid, which must
    // still happen when the reading stops early.
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 2);
    EXPECT_GT(g.colWidth(1), 0);
    EXPECT_EQ(ends, 0);
}

// The engine's list without a window: each request's moments and dates shown and as
// keys, whether it is open, and its detail key when asked for.
TEST_F(Requests, TheListsRowsComeWithTheirMomentsLaidOut)
{
    const struct {
        bool withDetailKey;
        // Each request is joined into one text, so a mismatch shows all of its fields at once. The
        // case with detail keys leaves this empty because that pass compares only the keys.
        QStringList rows;  // "order|buyer|requested|its key|concluded|its key|previous|open|detail key"
    } cases[] = {
        {false,
         {"0000000300|02|04/05/2024 08:00:00|20240504080000||19800101000000|15/04/2024|open|-",
          "0000000200|01|03/05/2024 09:00:00|20240503090000|06/05/2024 09:00:00|20240506090000|31/05/2024|done|-",
          "0000000100|01|02/05/2024 10:00:00|20240502100000||19800101000000|01/05/2024|open|-",
          "0000000400|03|01/05/2024 07:00:00|20240501070000|02/05/2024 07:00:00|20240502070000|10/04/2024|done|-"}},
        {true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withDetailKey);
        QStringList rows;
        QStringList keys;
        ReadChangeRequestList(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "),
                              ChangeRequestFilters(), c.withDetailKey, [&](const ChangeRequestListRow& q) {
                                  // The texts are copied out inside the callback, so nothing of
                                  // the row is used after the call. A null detailKey, written as
                                  // "-", means that no key was asked for.
                                  rows << QStringList{q.order.toString(), q.buyer.toString(),
                                                      q.requestedShown.toString(), q.requestedKey.toString(),
                                                      q.concludedShown.toString(), q.concludedKey.toString(),
                                                      q.previousShown.toString(),
                                                      q.open ? QStringLiteral("open") : QStringLiteral("done"),
                                                      q.detailKey ? *q.detailKey : QStringLiteral("-")}
                                              .join(u'|');
                                  if (q.detailKey)
                                      keys << *q.detailKey;
                              });
        if (!c.withDetailKey) {
            EXPECT_EQ(rows, c.rows);
        } else {
            // One key for each request, including 300 and 400, which have no order rows: the key
            // is built from the request itself and does not depend on a detail being found.
            ASSERT_EQ(keys.size(), 4);
            EXPECT_EQ(keys.first(), RequestDetailKey(QStringLiteral("N"), QStringLiteral("0000000300"),
                                                     QStringLiteral("01"), QStringLiteral("01")));
        }
    }
}

// The buyer screen's first reads: the signed-in user's buyer code, and whether that
// buyer has requests in the unit.
TEST_F(Requests, TheSignedInBuyerAndTheirRequestsAreRead)
{
    // BRUNO has a code of blanks, which must count as no buyer at all. CIDA has a real code
    // without requests, and NINGUEM has no row.
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_CMPR) VALUES"
                           " ('BRUNO', 'Bruno', '  '), ('CIDA', 'Cida', '07')"));
    const struct {
        const char* user;
        const char* buyer;  // "" for none
        bool requests;
    } cases[] = {{"ANA", "01", true}, {"BRUNO", "", false}, {"CIDA", "07", false}, {"NINGUEM", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const std::optional<QString> buyer =
            ReadSignedInBuyer(SessionDatabase(), QString::fromUtf8(c.user).leftJustified(15));
        EXPECT_EQ(buyer.value_or(QString()), QString::fromUtf8(c.buyer));
        // Without a buyer code there is nothing to ask about requests, so for BRUNO and NINGUEM
        // the expected value in the table is not used.
        if (buyer) {
            EXPECT_EQ(BuyerHasRequests(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), *buyer),
                      c.requests);
        }
    }
}

}  // namespace
