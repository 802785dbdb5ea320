// The code lookups, the default unit, the item operation log and the working-day
// calendar on a fixture database through the real driver.
#include "common/ui/CodeLookups.h"
#include "common/ui/ProgramEnd.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "platform/Clock.h"
#include "platform/DbSession.h"
#include "tests/support/Boxes.h"
#include "tests/support/FixtureCalendar.h"
#include "tests/support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Rows shared by four of the tests below, so a changed value moves expected results in several
// places. The blanks are deliberate: 'PAR-001' is stored padded to 16 characters and 'ANA' to 15,
// yet both are looked up unpadded. The planner name carries four trailing blanks and the payment
// term two, which must come back untouched, while the partner names have blanks on both sides that
// must be removed. The statements run as one script, so the semicolon between two of them has to
// stay.
const QString kLookupRows = QStringLiteral(
    "INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES ('PAR-001         ', 'Parafuso sextavado M8');"
    "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES ('F01', 'Fixadores metálicos', 'FIXADORES');"
    "INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES ('V01', 'Bombas centrífugas', 'BOMBAS');"
    "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES ('PLNJ', 'P1', 'Ana Planejamento    ', 'ana@qx.com.br');"
    "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES ('CMPR', 'C1', 'Beto Compras', 'beto@qx.com.br');"
    "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA) VALUES ('APL01', 'Manutenção predial', 'MANUT');"
    "INSERT INTO GRLAPZPG (APZPG_PRAZO_PAG, APZPG_DESCRICAO, APZPG_DESC_ABREV) VALUES ('030', '30 dias da nota  ', '30 DD');"
    "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO)"
    " VALUES ('01', 'MATRIZ  ', 'A-01-01', 'Almoxarifado central');"
    "INSERT INTO VIEWQXDOCPROD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES ('01', 'MATRIZ', 'REQ', 'Requisição');"
    "INSERT INTO VIEWQXDocExpd (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES ('01', 'MATRIZ', 'NFS', 'Nota de saída');"
    "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV)"
    " VALUES ('F', '00012', '  Aços Brasil Ltda  ', ' ACOSBR ');"
    "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_DESCRICAO, ASTEM_ABREVIADA, ASTEM_INATIVO) VALUES"
    " ('01', 'Ativo', 'ATV', 'N'), ('02', 'Inativo', 'INAT', 'S'), ('03', 'Minúscula', 'MIN', 's'), ('04', 'Branco', 'BRC', ' ');"
    "INSERT INTO GRLADEST (ADEST_CODIGO, ADEST_DESCRICAO, ADEST_ABREVIADA) VALUES ('D1', 'Destino um', 'DEST1');"
    "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ANA            ', 'Ana Souza')");

// Several lookups answer an absent code or a read error with a run of blanks of fixed width, 20 or
// 80, and not with an empty string. QString comparison tells the two apart, so the exact width is
// part of what is checked.
QString Blanks(int n) { return QString(n, u' '); }

// One row of the lookup table. The call is kept as a function and run inside the loop, so a
// mismatch is reported together with its label.
struct LookupCase {
    const char* what;
    std::function<QString()> call;
    QString expected;
};

// Runs each lookup with codes that exist and codes that do not. An absent code is an ordinary
// answer here: it gives the lookup's own empty value and must not raise a message box.
TEST(CodeLookups, FoundAbsentAndEveryModeWithoutABox)
{
    TestDb db;
    db.exec(kLookupRows);
    ScriptedBoxes boxes;
    // The value for an absent code differs by lookup and must not be unified. Item, families,
    // application, documents and partner give an empty string; planner, buyer and the short
    // payment term give 20 blanks; the full payment term, location and user give 80; the status
    // and destination tables give a single blank. Modes are case-sensitive: family 'F01' with "A"
    // gives FIXADORES, but with "a" the full name. The code holding apostrophes must be compared
    // as plain text, so it finds nothing instead of matching every item.
    const QList<LookupCase> cases = {
        {"item", [] { return GetItemDescription(QStringLiteral("PAR-001")); }, QStringLiteral("Parafuso sextavado M8")},
        {"item absent", [] { return GetItemDescription(QStringLiteral("PAR-002")); }, QString()},
        {"item with an apostrophe", [] { return GetItemDescription(QStringLiteral("X' OR '1'='1")); }, QString()},
        {"family short", [] { return GetMaterialFamilyName(QStringLiteral("F01"), QStringLiteral("A")); },
         QStringLiteral("FIXADORES")},
        {"family full", [] { return GetMaterialFamilyName(QStringLiteral("F01"), QStringLiteral("a")); },
         QStringLiteral("Fixadores metálicos")},
        {"family absent", [] { return GetMaterialFamilyName(QStringLiteral("F02"), QStringLiteral("A")); }, QString()},
        {"sales family", [] { return GetSalesFamilyName(QStringLiteral("V01")); }, QStringLiteral("BOMBAS")},
        {"sales family absent", [] { return GetSalesFamilyName(QStringLiteral("F01")); }, QString()},
        {"application short", [] { return GetApplicationDescription(QStringLiteral("APL01"), QStringLiteral("A")); },
         QStringLiteral("MANUT")},
        {"application full", [] { return GetApplicationDescription(QStringLiteral("APL01"), QStringLiteral("N")); },
         QStringLiteral("Manutenção predial")},
        {"application absent", [] { return GetApplicationDescription(QStringLiteral("APL02"), QStringLiteral("A")); },
         QString()},
        {"production document",
         [] { return GetProductionDocDescription(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("REQ")); },
         QStringLiteral("Requisição")},
        {"production document of another unit",
         [] { return GetProductionDocDescription(QStringLiteral("01"), QStringLiteral("FILIAL"), QStringLiteral("REQ")); },
         QString()},
        {"shipping document",
         [] { return GetShippingDocDescription(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("NFS")); },
         QStringLiteral("Nota de saída")},
        {"production code asked as shipping",
         [] { return GetShippingDocDescription(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("REQ")); },
         QString()},
        {"partner legal name trimmed",
         [] { return GetPartnerName(QStringLiteral("F"), QStringLiteral("00012"), QStringLiteral("R")); },
         QStringLiteral("Aços Brasil Ltda")},
        {"partner short name trimmed",
         [] { return GetPartnerName(QStringLiteral("F"), QStringLiteral("00012"), QStringLiteral("A")); },
         QStringLiteral("ACOSBR")},
        {"partner of another type",
         [] { return GetPartnerName(QStringLiteral("C"), QStringLiteral("00012"), QStringLiteral("R")); }, QString()},
        {"planner name as read", [] { return GetPlannerInfo(QStringLiteral("P1"), QStringLiteral("N")); },
         QStringLiteral("Ana Planejamento    ")},
        {"planner e-mail", [] { return GetPlannerInfo(QStringLiteral("P1"), QStringLiteral("E")); },
         QStringLiteral("ana@qx.com.br")},
        {"a buyer is no planner", [] { return GetPlannerInfo(QStringLiteral("C1"), QStringLiteral("N")); }, Blanks(20)},
        {"buyer", [] { return GetBuyerInfo(QStringLiteral("C1"), QStringLiteral("N")); }, QStringLiteral("Beto Compras")},
        {"a planner is no buyer", [] { return GetBuyerInfo(QStringLiteral("P1"), QStringLiteral("E")); }, Blanks(20)},
        {"payment term full as read", [] { return GetPaymentTermDescription(QStringLiteral("030"), QStringLiteral("N")); },
         QStringLiteral("30 dias da nota  ")},
        {"payment term short", [] { return GetPaymentTermDescription(QStringLiteral("030"), QStringLiteral("A")); },
         QStringLiteral("30 DD")},
        {"payment term absent full", [] { return GetPaymentTermDescription(QStringLiteral("060"), QStringLiteral("N")); },
         Blanks(80)},
        {"payment term absent short", [] { return GetPaymentTermDescription(QStringLiteral("060"), QStringLiteral("A")); },
         Blanks(20)},
        {"location",
         [] { return GetLocationDescription(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("A-01-01")); },
         QStringLiteral("Almoxarifado central")},
        {"location of another company",
         [] { return GetLocationDescription(QStringLiteral("02"), QStringLiteral("MATRIZ"), QStringLiteral("A-01-01")); },
         Blanks(80)},
        {"status full", [] { return GetCodeDescription(QStringLiteral("STEM"), QStringLiteral("01"), QStringLiteral("N")); },
         QStringLiteral("Ativo")},
        {"status short", [] { return GetCodeDescription(QStringLiteral("STEM"), QStringLiteral("02"), QStringLiteral("A")); },
         QStringLiteral("INAT")},
        {"status absent", [] { return GetCodeDescription(QStringLiteral("STEM"), QStringLiteral("99"), QStringLiteral("N")); },
         QStringLiteral(" ")},
        {"destination short", [] { return GetCodeDescription(QStringLiteral("DEST"), QStringLiteral("D1"), QStringLiteral("A")); },
         QStringLiteral("DEST1")},
        {"destination full", [] { return GetCodeDescription(QStringLiteral("DEST"), QStringLiteral("D1"), QStringLiteral("N")); },
         QStringLiteral("Destino um")},
        {"destination absent", [] { return GetCodeDescription(QStringLiteral("DEST"), QStringLiteral("01"), QStringLiteral("A")); },
         QStringLiteral(" ")},
        {"user", [] { return GetUserFullName(QStringLiteral("ANA")); }, QStringLiteral("Ana Souza")},
        {"user absent", [] { return GetUserFullName(QStringLiteral("BETO")); }, Blanks(80)},
    };
    for (const LookupCase& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
    // The box texts are joined into the failure message, so an unexpected box shows what it said.
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join(u'|'));
}

// Checks the list form against the single lookup, which serves as the reference: same order, same
// length, and one answer for each pair even when pairs repeat or find nothing.
TEST(CodeLookups, PartnerNamesReadTogetherAnswerEachAsItsOwnLookupDoes)
{
    TestDb db;
    db.exec(kLookupRows);
    // More suppliers than one statement takes, a carrier sharing a supplier's code and
    // a legal name left NULL by a view on the server.
    QStringList suppliers;
    // The first arg fills %1 with the number padded to four digits, the second fills both places
    // of %2 with the plain number. For i = 7 this gives code 10007, legal name 'Fornecedor 7 Ltda
    // ' with a trailing blank to be trimmed, and short name FORN7.
    for (int i = 1; i <= 620; ++i)
        suppliers << QStringLiteral("('F', '1%1', 'Fornecedor %2 Ltda ', 'FORN%2')").arg(i, 4, 10, QLatin1Char('0')).arg(i);
    // The carrier has code 00012, the same as the supplier in the shared rows, and differs only in
    // its type 'T'. A list lookup that matched answers by code alone would mix the two names up.
    db.exec(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV) "
                           "VALUES ") +
            suppliers.join(QStringLiteral(", ")) +
            QStringLiteral(";INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV)"
                           " VALUES ('T', '00012', 'Transportes Rápidos SA', 'RAPIDOS');"));
    // Asks for 620, 617 and so on down to 2, which makes 207 suppliers in falling order. Answers
    // handed back in table order, and not in the order asked, would therefore fail the comparison.
    QList<std::pair<QString, QString>> partners;
    for (int i = 620; i >= 1; i -= 3)
        partners.append({QStringLiteral("F"), QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0'))});
    // Nine special pairs close the list: a supplier and a carrier with the same code, a type that
    // has no row, trailing blanks in the code and then in the type, an absent code, a code with
    // apostrophes, and two pairs already asked before. A check further down counts back nine from
    // the end, so adding or removing a pair here means changing that offset too.
    partners.append({{QStringLiteral("F"), QStringLiteral("00012")},
                     {QStringLiteral("T"), QStringLiteral("00012")},
                     {QStringLiteral("C"), QStringLiteral("00012")},
                     {QStringLiteral("F"), QStringLiteral("00012  ")},
                     {QStringLiteral("F "), QStringLiteral("10001")},
                     {QStringLiteral("F"), QStringLiteral("99999")},
                     {QStringLiteral("F"), QStringLiteral("0' OR '1'='1")},
                     {QStringLiteral("F"), QStringLiteral("10617")},
                     {QStringLiteral("F"), QStringLiteral("00012")}});
    // Both modes are compared, legal name with "R" and short name with "A", since each takes its
    // answer from a different column.
    for (const QString& mode : {QStringLiteral("R"), QStringLiteral("A")}) {
        QStringList oneByOne;
        for (const auto& [type, code] : partners)
            oneByOne << GetPartnerName(type, code, mode);
        EXPECT_EQ(GetPartnerNames(partners, mode), oneByOne) << qPrintable(mode);
    }
    // Literal values as well, because the comparison above would also pass if both forms were
    // wrong in the same way. The four pairs taken are supplier 00012, carrier 00012, type 'C'
    // without a row, and supplier 00012 with two trailing blanks, which still finds its name.
    EXPECT_EQ(GetPartnerNames(partners, QStringLiteral("R")).mid(partners.size() - 9, 4),
              QStringList({QStringLiteral("Aços Brasil Ltda"), QStringLiteral("Transportes Rápidos SA"), QString(),
                           QStringLiteral("Aços Brasil Ltda")}));
    EXPECT_EQ(GetPartnerNames(partners, QStringLiteral("R")).first(), QStringLiteral("Fornecedor 620 Ltda"));
    // An empty list gives an empty list, not one blank entry.
    EXPECT_TRUE(GetPartnerNames({}, QStringLiteral("R")).isEmpty());

    // A table that cannot be read leaves every name blank, without a box.
    db.dropTable(QStringLiteral("SUPAEMPR"));
    ScriptedBoxes boxes;
    // The result keeps one entry for each pair asked even when the read fails, so callers can go
    // on matching answers to pairs by position.
    EXPECT_EQ(GetPartnerNames(partners.mid(0, 3), QStringLiteral("R")), QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(boxes.count(), 0);
}

// The same comparison for planners and buyers, which share one view and are told apart by TIPO.
// Unlike partner names, these lookups do show a box on a read error, and the list form has to
// repeat that code by code.
TEST(CodeLookups, PlannersAndBuyersReadTogetherAnswerEachAsItsOwnLookupDoes)
{
    TestDb db;
    db.exec(kLookupRows);
    // More planners than one statement takes, a buyer sharing a planner's code, a blank
    // name and a code stored with its trailing blanks.
    QStringList planners;
    for (int i = 1; i <= 620; ++i)
        planners << QStringLiteral("('PLNJ', 'P%1', 'PLANEJADOR %2 ', 'p%2@qx.com.br')").arg(i, 3, 10, QLatin1Char('0')).arg(i);
    // P001 is both a planner and a buyer with different names, so a query that forgot TIPO would
    // be noticed. PN exists but has an empty name and e-mail, which must be distinguished from a
    // code without a row. PB is stored padded to 15 characters and asked for unpadded.
    db.exec(QStringLiteral("INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES ") +
            planners.join(QStringLiteral(", ")) +
            QStringLiteral(", ('CMPR', 'P001', 'Comprador P001', 'c@qx.com.br'), ('PLNJ', 'PN', '', ''),"
                           " ('PLNJ', 'PB             ', 'Com brancos', 'b@qx.com.br')"));
    QStringList codes;
    for (int i = 620; i >= 1; --i)
        codes << QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
    // Ten more codes bring the list to 630. They cover trailing blanks, repeats, an existing code
    // with an empty name, a buyer's code, an unknown code, apostrophes and an empty code. The
    // checks below address them by their distance from the end, so their number and order matter.
    codes << QStringLiteral("P1") << QStringLiteral("P1  ") << QStringLiteral("P001") << QStringLiteral("PN")
          << QStringLiteral("PB") << QStringLiteral("C1") << QStringLiteral("ZZ") << QStringLiteral("P' OR '1'='1")
          << QString() << QStringLiteral("P620");
    ScriptedBoxes boxes;
    for (const QString& mode : {QStringLiteral("N"), QStringLiteral("E")}) {
        QStringList planner, buyer;
        // The same codes are asked as planners and as buyers. Most find no buyer, so the second
        // list mainly checks that the blanks for absent codes agree between the two forms.
        for (const QString& code : codes) {
            planner << GetPlannerInfo(code, mode);
            buyer << GetBuyerInfo(code, mode);
        }
        EXPECT_EQ(GetPlannerInfos(codes, mode), planner) << qPrintable(mode);
        EXPECT_EQ(GetBuyerInfos(codes, mode), buyer) << qPrintable(mode);
    }
    // The last ten names are compared without trailing blanks, so this list checks only which name
    // was found. The 20 blanks of an absent code and the empty name of PN both become an empty
    // string here; the comparison with the single lookups above is the one that keeps them apart.
    QStringList tail;
    for (const QString& name : GetPlannerInfos(codes, QStringLiteral("N")).mid(codes.size() - 10))
        tail << WithoutTrailingBlanks(name);
    EXPECT_EQ(tail, QStringList({QStringLiteral("Ana Planejamento"), QStringLiteral("Ana Planejamento"),
                                 QStringLiteral("PLANEJADOR 1"), QString(), QStringLiteral("Com brancos"), QString(),
                                 QString(), QString(), QString(), QStringLiteral("PLANEJADOR 620")}));
    // Eight from the end is P001, the code held by both kinds; asked as a buyer it must give the
    // buyer's name and not PLANEJADOR 1.
    EXPECT_EQ(WithoutTrailingBlanks(GetBuyerInfos(codes, QStringLiteral("N")).at(codes.size() - 8)),
              QStringLiteral("Comprador P001"));
    EXPECT_TRUE(GetPlannerInfos({}, QStringLiteral("N")).isEmpty());
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join(u'|'));

    // One statement for every 500 codes, and one more for each code they leave
    // unanswered: the buyer, the absent code, the apostrophe and the blank code.
    QStringList sent;
    // The handler records the text of the statements sent. It holds a reference to the local list,
    // so it is taken out again right after the one call being counted; leaving it in would also
    // count later statements and outlive the list.
    StatementSeam::install([&](const QString& sql) { sent << sql; });
    GetPlannerInfos(codes, QStringLiteral("N"));
    StatementSeam::install({});
    // 630 codes need two statements of up to 500. Four codes remain without a row, C1, ZZ, the one
    // with apostrophes and the empty one, and each is asked once more. PN is not among them: its
    // row was found, although the name in it is empty.
    EXPECT_EQ(sent.size(), 2 + 4) << qPrintable(sent.join(u'\n'));

    // A view that cannot be read: each code says its error as its own lookup does.
    db.dropTable(QStringLiteral("VIEWDETMATR"));
    // The earlier check left no boxes, but clearing keeps the count below tied to this call alone.
    boxes.clear();
    // On a read error the list still has one entry for each code, 20 blanks as in the single
    // lookup, and the boxes come in the order the codes were asked.
    EXPECT_EQ(GetPlannerInfos({QStringLiteral("P1"), QStringLiteral("P2")}, QStringLiteral("N")),
              QStringList({Blanks(20), Blanks(20)}));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.texts().at(0).contains(QStringLiteral("Erro obtendo planejador: P1"))) << qPrintable(boxes.texts().at(0));
    EXPECT_TRUE(boxes.texts().at(1).contains(QStringLiteral("Erro obtendo planejador: P2"))) << qPrintable(boxes.texts().at(1));
}

// Inactive means exactly 'S' in ASTEM_INATIVO. A lower-case 's', a blank and a status without a
// row all count as active, so an unknown code such as 99 is not reported as inactive.
TEST(CodeLookups, OnlyAnUpperCaseSMarksAnInactiveStatus)
{
    TestDb db;
    db.exec(kLookupRows);
    const QList<std::pair<const char*, bool>> cases = {{"01", false}, {"02", true}, {"03", false}, {"04", false}, {"99", false}};
    for (const auto& [status, inactive] : cases)
        EXPECT_EQ(IsStatusInactive(QString::fromLatin1(status)), inactive) << status;
}

// With the tables gone each lookup fails in the driver. The test fixes three things for each: the
// value handed back, that exactly one box appears, and the Portuguese context naming the code that
// was asked.
TEST(CodeLookups, AReadErrorShowsTheBoxWithItsContextAndGivesTheErrorValue)
{
    TestDb db;
    for (const char* table : {"VIEWDETALHEITEM", "VIEWDETALHEFMAT", "VIEWDETALHEFVENDAS", "VIEWDETMATR", "GRLAAPLC",
                              "GRLAPZPG", "GRLALOCA", "VIEWQXDOCPROD", "VIEWQXDocExpd", "SUPAEMPR", "GRLASTEM", "GRLADEST",
                              "GRLAMATR"})
        db.dropTable(QLatin1String(table));
    ScriptedBoxes boxes;
    // The value is what the caller receives after the box; the context is the part of the box text
    // that identifies the failed lookup.
    struct ErrorCase {
        std::function<QString()> call;
        QString value;
        QString context;
    };
    // The error value need not equal the absent value. GetCodeDescription gives a single blank for
    // an absent code but an empty string after an error, while payment terms, location, planner,
    // buyer and user give the same blanks in both cases. XPTO was not among the dropped tables: a
    // table name the lookup cannot read takes the same path as a failed read.
    const QList<ErrorCase> cases = {
        {[] { return GetItemDescription(QStringLiteral("PAR-001")); }, QString(),
         QStringLiteral("Erro obtendo código de item: PAR-001")},
        {[] { return GetMaterialFamilyName(QStringLiteral("F01"), QStringLiteral("A")); }, QString(),
         QStringLiteral("Erro obtendo commodity code: F01")},
        {[] { return GetSalesFamilyName(QStringLiteral("V01")); }, QString(),
         QStringLiteral("Erro obtendo família de vendas: V01")},
        {[] { return GetApplicationDescription(QStringLiteral("APL01"), QStringLiteral("N")); }, QString(),
         QStringLiteral("Erro obtendo aplicação: APL01")},
        {[] { return GetProductionDocDescription(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("REQ")); },
         QString(), QStringLiteral("Erro obtendo documento: REQ")},
        {[] { return GetShippingDocDescription(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("NFS")); },
         QString(), QStringLiteral("Erro obtendo documento: NFS")},
        {[] { return GetPlannerInfo(QStringLiteral("P1"), QStringLiteral("N")); }, Blanks(20),
         QStringLiteral("Erro obtendo planejador: P1")},
        {[] { return GetBuyerInfo(QStringLiteral("C1"), QStringLiteral("E")); }, Blanks(20),
         QStringLiteral("Erro obtendo comprador: C1")},
        {[] { return GetPaymentTermDescription(QStringLiteral("030"), QStringLiteral("N")); }, Blanks(80),
         QStringLiteral("Erro obtendo condição de pagamento: 030")},
        {[] { return GetPaymentTermDescription(QStringLiteral("030"), QStringLiteral("A")); }, Blanks(20),
         QStringLiteral("Erro obtendo condição de pagamento: 030")},
        {[] { return GetLocationDescription(QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("A-01")); },
         Blanks(80), QStringLiteral("Erro obtendo Empresa/Unidade/Localização: 01/MATRIZ/A-01")},
        {[] { return GetCodeDescription(QStringLiteral("STEM"), QStringLiteral("01"), QStringLiteral("N")); }, QString(),
         QStringLiteral("Erro obtendo informações para tabela: STEM")},
        {[] { return GetCodeDescription(QStringLiteral("DEST"), QStringLiteral("D1"), QStringLiteral("A")); }, QString(),
         QStringLiteral("Erro obtendo informações para tabela: DEST")},
        {[] { return GetCodeDescription(QStringLiteral("XPTO"), QStringLiteral("D1"), QStringLiteral("A")); }, QString(),
         QStringLiteral("Erro obtendo informações para tabela: XPTO")},
        {[] { return GetUserFullName(QStringLiteral("ANA")); }, Blanks(80), QStringLiteral("Erro obtendo nome do usuário")},
    };
    for (const ErrorCase& c : cases) {
        // Cleared for each case, so the count of one belongs to this lookup and not to those
        // before it.
        boxes.clear();
        EXPECT_EQ(c.call(), c.value) << qPrintable(c.context);
        ASSERT_EQ(boxes.count(), 1) << qPrintable(c.context);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  "))) << qPrintable(boxes.last().text);
        // The context sits between two blanks and a blank with a carriage return. Checking these
        // borders as well makes sure the whole context matches and that nothing was added to its
        // end.
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("  ") + c.context + QStringLiteral(" \r"))) << qPrintable(boxes.last().text);
    }

    // The partner lookup is the exception and therefore stands outside the table: after a read
    // error it gives an empty name and shows no box, so its caller cannot tell an error from an
    // absent partner.
    boxes.clear();
    EXPECT_EQ(GetPartnerName(QStringLiteral("F"), QStringLiteral("00012"), QStringLiteral("R")), QString());
    EXPECT_EQ(boxes.count(), 0);
}

// A status that cannot be read is more serious than a description: besides the box, the program is
// asked to end.
TEST(CodeLookups, AStatusThatCannotBeReadEndsTheProgramAfterTheBox)
{
    TestDb db;
    db.exec(QStringLiteral("DROP TABLE GRLASTEM"));
    ScriptedBoxes boxes;
    int ends = 0;
    // The handler only counts, so the call returns and the test can go on to look at the result.
    // It refers to the local counter and has to be removed before that goes out of scope.
    ProgramEndSeam::install([&ends] { ++ends; });
    // When the handler returns, the answer is false, the same as for an active status, although 02
    // is inactive in the shared rows.
    EXPECT_FALSE(IsStatusInactive(QStringLiteral("02")));
    ProgramEndSeam::install({});
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro verificando o status da Empresa")));
    EXPECT_EQ(ends, 1);
}

// The engine forms show nothing and end nothing: the box and the closing of the main
// window come back in the notice for the screen side to act on.
TEST(CodeLookups, TheEngineFormsHandTheBoxBackInTheNotice)
{
    TestDb db;
    // One object is dropped for each case below. GRLATABS is a view, so it needs DROP VIEW; its
    // rows live in GRLATABS_DADOS.
    db.exec(QStringLiteral("DROP TABLE GRLASTEM; DROP TABLE VIEWDETALHEITEM; DROP TABLE LOGALOGI; DROP VIEW GRLATABS"));
    ScriptedBoxes boxes;
    int ends = 0;
    ProgramEndSeam::install([&ends] { ++ends; });
    // An empty context stands for a box without one, and the flag tells whether the notice must
    // also ask for the main window to be closed.
    struct NoticeCase {
        const char* what;
        std::function<Notice()> call;
        QString context;
        bool closesMainWindow;
    };
    // Failed descriptions and a failed unit only inform the user. A failed status check and a
    // failed log write also ask for the main window to be closed, which corresponds to the program
    // end that the screen forms trigger in the other tests.
    const QList<NoticeCase> cases = {
        {"item", [] { return LookupItemDescription(SessionDatabase(), QStringLiteral("PAR-001")).notice; },
         QStringLiteral("Erro obtendo código de item: PAR-001"), false},
        {"system unit", [] { return LookupSystemUnit(SessionDatabase(), DbDialect).notice; },
         QStringLiteral("Erro obtendo unidade padrão no aplicativo DOVRA"), false},
        {"status", [] { return LookupStatusInactive(SessionDatabase(), QStringLiteral("02")).notice; },
         QStringLiteral("Erro verificando o status da Empresa"), true},
        {"item log",
         [] {
             return WriteItemOperationLog(SessionDatabase(), DbDialect, CompanyCode, UserId, QStringLiteral("MATRIZ"),
                                          QStringLiteral("PAR-001"), QStringLiteral("A"));
         },
         QString(), true},
    };
    for (const NoticeCase& c : cases) {
        const Notice notice = c.call();
        // Stops the test if there is not exactly one box, since the lines below read the first
        // entry.
        ASSERT_EQ(notice.boxes.size(), 1) << c.what;
        EXPECT_TRUE(notice.boxes[0].text.startsWith(QStringLiteral("Error #  "))) << c.what;
        // The expected end depends on the case: with a context it is two blanks, the context, a
        // blank and a carriage return; without one the text must stop at the closing parenthesis
        // and carriage return.
        EXPECT_TRUE(notice.boxes[0].text.endsWith(c.context.isEmpty() ? QStringLiteral(")\r")
                                                                       : QStringLiteral("  ") + c.context + QStringLiteral(" \r")))
            << c.what << qPrintable(notice.boxes[0].text);
        EXPECT_EQ(notice.boxes[0].style, Mb::OkOnly) << c.what;
        EXPECT_EQ(notice.closeMainWindow, c.closesMainWindow) << c.what;
    }
    ProgramEndSeam::install({});
    // Neither the box script nor the end handler was reached, which proves that these forms leave
    // both actions to whoever receives the notice.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

// The unit is a fixed slice of the description: in 'DOVRA   MATRIZ  RESTO' the first eight
// characters are skipped and the next eight, 'MATRIZ  ', are returned with their blanks. The
// second row, PARAM-SISX, is there to catch a search by prefix, which could return FILIAL. The
// dialect names vary but the database stays the same, so each of them must lead to a statement
// this database accepts and to the same slice.
TEST(SystemUnit, ReadFromTheParameterRowInEveryDialect)
{
    TestDb db;
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV)"
                           " VALUES ('PDRA', 'PARAM-SIS      ', 'DOVRA   MATRIZ  RESTO'), ('PDRA', 'PARAM-SISX', 'XXXXXXXXFILIAL')"));
    for (const char* dialect : {"ORACLE", "SQLSERVER", "SQLBASE", "SYBASEANY", "SYBASESRV", "ACCESS"}) {
        const Outcome<QString> unit = LookupSystemUnit(SessionDatabase(), QString::fromLatin1(dialect));
        EXPECT_EQ(unit.value, QStringLiteral("MATRIZ  ")) << dialect;
        EXPECT_TRUE(unit.notice.isEmpty()) << dialect;
    }
}

// A missing parameter is not remembered: two calls give two boxes. Its message is a plain
// instruction to check the parameter, whereas a failed read gets the error box with its context;
// in both cases the unit comes back empty.
TEST(SystemUnit, AMissingRowIsToldAtEveryCallAndAReadErrorGetsTheBox)
{
    TestDb db;
    ScriptedBoxes boxes;
    EXPECT_EQ(GetSystemUnit(), QString());
    EXPECT_EQ(GetSystemUnit(), QString());
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Verifique parâmetro de Unidade no aplicativo DOVRA"));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);

    boxes.clear();
    db.exec(QStringLiteral("DROP VIEW GRLATABS"));
    EXPECT_EQ(GetSystemUnit(), QString());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro obtendo unidade padrão no aplicativo DOVRA")));
}

// Shared ground for the log tests. A new fixture object is built for each test, so each starts
// with its own database, no boxes and a count of zero program ends.
class ItemLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The short log call takes no company or user, so they are read from these session values
        // and must be set before it runs.
        CompanyCode = QStringLiteral("01");
        UserId = QStringLiteral("ANA");
        // Without a parameter row the server clock is the workstation's.
        Clock::fix(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
        ProgramEndSeam::install([this] { ++ends; });
    }
    void TearDown() override
    {
        // The handler holds the address of this fixture, so it has to go before the object is
        // destroyed. The fixed time is replaced by a null one so that it does not carry over into
        // later tests.
        ProgramEndSeam::install({});
        Clock::fix(QDateTime());
    }
    // Gives the log as text, cells joined by '|' and rows by line breaks, ordered by item. Columns
    // come in table order because of SELECT *, so the expected strings depend on the layout of
    // LOGALOGI. An empty log gives an empty string, which the tests use to show that nothing was
    // written.
    QString logRows()
    {
        QStringList rows;
        DbReader r = SessionDatabase().read(QStringLiteral("SELECT * FROM LOGALOGI ORDER BY ALOGI_COD_ITEM"));
        for (; !r.eof(); r.moveNext()) {
            QStringList cells;
            for (int c = 0; c < r.fieldCount(); ++c)
                cells << r.text(c);
            rows << cells.join(u'|');
        }
        return rows.join(u'\n');
    }

    TestDb db;
    ScriptedBoxes boxes;
    int ends = 0;
};

// The session user ANA is padded to 15 characters; the unit has 8 and the item 16. The set time
// 07:08:09 is stored as 0708090000, the six digits followed by four zeros. Called without a
// transaction, the log must also finish its own work and leave none open.
TEST_F(ItemLog, OneRowWithTheServerDateAndTimeAndPaddedKeys)
{
    LogItemOperation(QStringLiteral("MATRIZ  "), QStringLiteral("PAR-001         "), QStringLiteral("A"));
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ  |ANA            |20240305|0708090000|A|PAR-001         "));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(ItemLog, OnTheCallersTransactionTheChangeAndItsRowGoTogether)
{
    // The log call receives the caller's transaction and must not commit it. Without a commit,
    // leaving the scope undoes both inserts; with one, both stay. If the log wrote on its own, its
    // row would survive the first round.
    const auto changeAndLog = [](bool commit) {
        DbTransaction t(SessionDatabase());
        t.execute(QStringLiteral("INSERT INTO GRLADEST (ADEST_CODIGO, ADEST_DESCRICAO) VALUES ('D9', 'Novo')"));
        LogItemOperation(t, DbDialect, CompanyCode, UserId, QStringLiteral("MATRIZ"), QStringLiteral("IT'9"),
                         QStringLiteral("A"));
        if (commit)
            t.commit();
    };
    changeAndLog(false);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLADEST")), QStringLiteral("0"));
    EXPECT_EQ(logRows(), QString());

    changeAndLog(true);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLADEST")), QStringLiteral("1"));
    // Unpadded keys are filled up to the column widths. The apostrophe in IT'9 is stored as a
    // blank, so the item reads 'IT 9' followed by blanks up to 16 characters.
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ  |ANA            |20240305|0708090000|A|IT 9            "));
}

// A lock held by someone else is treated as a passing condition: the user gets a plain message
// with an exclamation icon, the row is not written and the program goes on.
TEST_F(ItemLog, ALockedDatabaseShowsTheLockMessageAndWritesNothing)
{
    {
        // Another user holds the tables the log writes (the whole file on the embedded one).
        TestDb::WriteLock other(db);
        // The block ends right after the call to release the lock before the log is read again
        // below.
        LogItemOperation(QStringLiteral("MATRIZ"), QStringLiteral("PAR-001"), QStringLiteral("A"));
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(logRows(), QString());
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// The counterpart of the lock case: an error of another kind shows the general error box and asks
// for the program to end. The transaction must be closed here too.
TEST_F(ItemLog, AnyOtherErrorShowsTheBoxAndEndsTheProgram)
{
    db.exec(QStringLiteral("DROP TABLE LOGALOGI"));
    LogItemOperation(QStringLiteral("MATRIZ"), QStringLiteral("PAR-001"), QStringLiteral("A"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  ")));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// A calendar of `days` days from `first`: weekends off in both calendars, Saturdays
// worked in production, the holidays off in both.
void FillCalendar(TestDb& db, const QString& first, int days, const QStringList& holidays = {})
{
    // The day count includes the first day, hence the minus one: 60 days from 2023-12-01 end on
    // 2024-01-29. In a CalendarDay the production value comes first and the office value second,
    // and '000' marks a day off. Day 7 is Sunday, so production loses only that day, while the
    // office loses days 6 and 7.
    const QDate start = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
    InsertCalendar(db, start, start.addDays(days - 1), [](const QDate& d) {
        return CalendarDay{d.dayOfWeek() == 7 ? "000" : "001", d.dayOfWeek() >= 6 ? "000" : "001"};
    });
    // Holidays are compared with ACALE_DATA as they are written, so they must be given as
    // yyyyMMdd, unlike the first day with its hyphens. A holiday in another form would match no
    // row and leave that day a working day.
    for (const QString& h : holidays)
        db.exec(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_PROD = '000', ACALE_SEQ_ADM = '000' WHERE ACALE_DATA = '%1'").arg(h));
}

TEST(WorkingDays, WeekendsHolidaysAndBothCalendars)
{
    TestDb db;
    // Christmas 2023 and New Year's Day both fall on a Monday, directly after a weekend, so the
    // search has to cross several days off in a row.
    FillCalendar(db, QStringLiteral("2023-12-01"), 60, {QStringLiteral("20231225"), QStringLiteral("20240101")});
    ScriptedBoxes boxes;
    struct Case {
        const char* mode;
        const char* start;
        const char* expected;
    };
    // The answer is the start itself if that is a working day, otherwise the next one. Only an
    // upper-case "A" selects the office calendar: Saturday 30 December gives 2 January with "A"
    // but stays 30 December with "a", because production works that day.
    const Case cases[] = {
        {"A", "20231204", "20231204"},  // a Monday is its own working day
        {"P", "20231204", "20231204"},
        {"A", "20231209", "20231211"},  // Saturday: the office opens on Monday
        {"P", "20231209", "20231209"},  // production works on Saturdays
        {"X", "20231210", "20231211"},  // any other mode is the production calendar
        {"A", "20231222", "20231222"},
        {"A", "20231223", "20231226"},  // weekend, then the Christmas holiday
        {"A", "20231230", "20240102"},  // Saturday 30 December across the new year
        {"P", "20231231", "20240102"},
        {"a", "20231230", "20231230"},  // the mode is compared exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextWorkingDate(QString::fromLatin1(c.mode), QString::fromLatin1(c.start)), QString::fromLatin1(c.expected))
            << c.mode << " " << c.start;
    EXPECT_EQ(boxes.count(), 0);
}

TEST(WorkingDays, TheStartAndTheThousandDaysAfterItAreSearchedAndNoMore)
{
    TestDb db;
    // Builds 1002 days, all of them off in both calendars, so that the few days opened below are
    // the only possible answers.
    InsertCalendar(db, QDate(2024, 1, 1), QDate(2024, 1, 1).addDays(1001),
                   [](const QDate&) { return CalendarDay{"000", "000"}; });
    ScriptedBoxes boxes;
    // 2024-01-01 plus 1000 days is 2026-09-27; plus 1001, 2026-09-28.
    db.exec(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_ADM = '700' WHERE ACALE_DATA = '20260928'"));
    // From 1 January the search reaches 2026-09-27 and misses the open day by one; from 2 January
    // the same day is the thousandth after the start and is found. Production still has '000'
    // there, so it finds nothing. The values 700 and 699 show that a working day is one that
    // differs from '000', not one equal to '001'.
    EXPECT_EQ(NextWorkingDate(QStringLiteral("A"), QStringLiteral("20240101")), QStringLiteral("VERIFICA CALENDARIO"));
    EXPECT_EQ(NextWorkingDate(QStringLiteral("A"), QStringLiteral("20240102")), QStringLiteral("20260928"));
    EXPECT_EQ(NextWorkingDate(QStringLiteral("P"), QStringLiteral("20240102")), QStringLiteral("VERIFICA CALENDARIO"));
    db.exec(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_ADM = '699' WHERE ACALE_DATA = '20260927'"));
    EXPECT_EQ(NextWorkingDate(QStringLiteral("A"), QStringLiteral("20240101")), QStringLiteral("20260927"));
    // Days the calendar lacks are no working days either.
    db.exec(QStringLiteral("DELETE FROM CPRACALE WHERE ACALE_DATA < '20260927'"));
    // Only the last two days are left in the table. The start has no row and neither do the 999
    // days after it, yet the search still passes over them and reaches its last permitted day.
    EXPECT_EQ(NextWorkingDate(QStringLiteral("A"), QStringLiteral("20240101")), QStringLiteral("20260927"));
    EXPECT_EQ(boxes.count(), 0);
}

// The text VERIFICA CALENDARIO is also the answer when the search runs out, which happens without
// a box. The box is therefore what tells a bad start or a failed read from a calendar with no
// working day in reach.
TEST(WorkingDays, AStartThatIsNoDateOrACalendarThatCannotBeReadGetsTheBox)
{
    TestDb db;
    FillCalendar(db, QStringLiteral("2024-02-01"), 40);
    ScriptedBoxes boxes;
    // A day that does not exist, a date one digit short, a date in another notation and an empty
    // text. The calendar covers 1 February to 11 March 2024, so the failure comes from the start
    // itself and not from missing days.
    for (const char* start : {"20240230", "2024021", "15/02/2024", ""}) {
        boxes.clear();
        EXPECT_EQ(NextWorkingDate(QStringLiteral("A"), QString::fromLatin1(start)), QStringLiteral("VERIFICA CALENDARIO"))
            << start;
        ASSERT_EQ(boxes.count(), 1) << start;
        EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro obtendo dia útil"))) << start;
    }
    boxes.clear();
    db.exec(QStringLiteral("DROP TABLE CPRACALE"));
    // The 15th of February 2024 is a valid start and a Thursday, so only the dropped table can
    // cause this box.
    EXPECT_EQ(NextWorkingDate(QStringLiteral("P"), QStringLiteral("20240215")), QStringLiteral("VERIFICA CALENDARIO"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro obtendo dia útil")));
}

// A doubled mark is not kept as one literal ampersand: 'A&&B' becomes 'AB'. A mark at the end of
// the caption goes as well.
TEST(StripAmpersands, EveryMarkGoes)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("&Janela"), QStringLiteral("Janela")},
        {QStringLiteral("Sem marca"), QStringLiteral("Sem marca")},
        {QStringLiteral("A&&B"), QStringLiteral("AB")},
        {QStringLiteral("Incluir/Atualizar &Funções&"), QStringLiteral("Incluir/Atualizar Funções")},
    };
    for (const auto& [caption, stripped] : cases)
        EXPECT_EQ(StripAmpersands(caption), stripped) << qPrintable(caption);
}

}  // namespace
