// Reading CT-e blocks: the fixture CT-e and its variants, each rejected one with its
// one reason line, the accepted ones with the record they give; a file of two blocks;
// hand-written blocks after the published layouts; and malformed files, which are
// refused with a message before any block is read.
#include "CteFixture.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QRegularExpression>

// The tests' own scope: the import's names are read unqualified here and nowhere else.
namespace cteblock_tests {
using namespace cte;

namespace {

// One row of the rejection table. `changes` is applied by Changed to a fresh fixture CT-e, and
// `line` is then compared as a whole list of one string, so a block that gives a second reason, or
// none, fails its case. The edits run in order, each on the result of the one before, so a later
// edit can also hit text that an earlier one put in.
struct Rejection {
    const char* name;
    QList<std::pair<QString, QString>> changes;  // replaced in the fixture CT-e, in order
    QString line;
};

// Takes the XML by value, so the caller's fixture stays as it was. An edit replaces every
// occurrence of its text, not just the first; that is why callers put enough of the surrounding
// tags into `from`, such as the opening of the addressee block before its CNPJ, when a tag or
// value occurs in several blocks.
QString Changed(QString xml, const QList<std::pair<QString, QString>>& changes)
{
    for (const auto& [from, to] : changes) {
        // An edit that finds nothing would leave the fixture unchanged, and the case would then
        // test the ordinary CT-e under another name. The check has to be an EXPECT: the ASSERT
        // macros return without a value and do not compile in a function that returns a QString.
        EXPECT_TRUE(xml.contains(from)) << from.toStdString();
        xml.replace(from, to);
    }
    return xml;
}

// Used as the text to cut out of the fixture, with the CT-e key put in for %1, so it must match
// the fixture's own protocol character for character. If the two drift apart, the check in Changed
// fails in the cases that remove the protocol.
const QString kProtocol = QStringLiteral(
    "<protCTe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chCTe>%1</chCTe><dhRecbto>2024-01-15T10:20:30-03:00"
    "</dhRecbto><nProt>143240000000001</nProt><cStat>100</cStat></infProt></protCTe>");

}  // namespace

class CteBlockReading : public Fixture {};

TEST_F(CteBlockReading, TheFixtureCteIsAcceptedWithEveryValueOfItsRecord)
{
    const BlockRead r = ReadFirstBlock(FixtureCte().toUtf8());
    // Stops here if the block was rejected and prints the reasons. Going on would only add a
    // failure for field after field of a record that was not completed.
    ASSERT_TRUE(r.accepted) << r.lines.join(u'\n').toStdString();
    EXPECT_TRUE(r.lines.isEmpty());
    EXPECT_TRUE(r.notice.isEmpty());
    const ImportedCte& c = r.cte;
    EXPECT_EQ(c.takerCode, u"3");
    EXPECT_EQ(c.cteKey, kCteKey);
    EXPECT_EQ(c.takerCnpj, kTakerCnpj);
    EXPECT_EQ(c.company, u"01");
    // The unit keeps its trailing blanks in the record and goes into the document row in that
    // form, while the rejection lines show it trimmed, as in 01\MATRIZ\.
    EXPECT_EQ(c.unit, u"MATRIZ  ");
    EXPECT_EQ(c.complement, u"N");
    EXPECT_EQ(c.natureOfOperation, u"PRESTACAO DE SERVICO");
    EXPECT_EQ(c.cteNumber, u"123");
    EXPECT_EQ(c.observation, u"ENTREGA AGENDADA");
    EXPECT_EQ(c.carrierCnpj, u"98765432000110");
    // An emitter gives either a CNPJ or a CPF, and the one that is absent is filled with zeros at
    // its full width: eleven for the CPF here, fourteen for the CNPJ in the case of an emitter
    // with a CPF.
    EXPECT_EQ(c.carrierCpf, u"00000000000");
    EXPECT_EQ(c.carrierName, u"TRANSPORTES RAPIDO LTDA");
    // The protocol's 2024-01-15T10:20:30-03:00 is reduced to day/month/year; the time of day and
    // the offset are dropped. CteStorage later finds the stored date at midnight.
    EXPECT_EQ(c.receiptDate, u"15/01/2024");
    EXPECT_EQ(Money(c.freightValue), u"100.00");
    EXPECT_EQ(Money(c.amountToReceive), u"90.00");
    // The size is asserted before the elements are read, because indexing a QList past its end is
    // undefined and would bring down the whole test program instead of failing one test.
    ASSERT_EQ(c.keys.size(), 2);
    EXPECT_EQ(c.keys[0].key, kNfe1);
    EXPECT_EQ(c.keys[0].receivingNote, u"0000001001");
    EXPECT_EQ(Money(c.keys[0].weight), u"300.00");
    EXPECT_EQ(c.keys[1].key, kNfe2);
    EXPECT_EQ(c.keys[1].receivingNote, u"0000001002");
    EXPECT_EQ(Money(c.keys[1].weight), u"100.00");
    ASSERT_EQ(c.components.size(), 2);
    EXPECT_EQ(c.components[0].name, u"FRETE PESO");
    EXPECT_EQ(Money(c.components[0].value), u"80.00");
    EXPECT_EQ(c.components[1].name, u"PEDAGIO");
    EXPECT_EQ(Money(c.components[1].value), u"20.00");
    // This is the note of the first key, not the first note that was found. The two agree here;
    // the accepted case with three keys has a note on its second key only, and there the result is
    // empty.
    EXPECT_EQ(c.firstReceivingNote(), u"0000001001");
}

TEST_F(CteBlockReading, EachRejectedVariantWritesItsOneReasonLine)
{
    // With taker code 3 the taker is the addressee, so editing the CNPJ inside the dest block
    // changes the CNPJ that is looked up. The opening tag belongs to the text because the emitter
    // and the sender have CNPJ tags of their own.
    const QString dest = QStringLiteral("<dest><CNPJ>") + kTakerCnpj + QStringLiteral("</CNPJ>");
    // A CNPJ of the wrong form is not echoed in its reason line. Fourteen blanks, the width of a
    // CNPJ, stand in its place, followed by the usual blank and dot.
    const QString blanks14(14, u' ');
    // The table also pins the order of the checks: the case without a protocol names taker 1 as
    // well, yet expects the protocol's line, so the protocol is tested before the taker. Amounts
    // may have nine integer digits. In the case of the components' sum each component passes that
    // limit alone, but without a freight value they are added: 999999999.00 + 20.00 =
    // 1000000019.00, ten digits, so the values block is refused and not the components.
    const QList<Rejection> cases = {
        {"taker 1, the shipper pays",
         {{QStringLiteral("<toma>3</toma>"), QStringLiteral("<toma>1</toma>")}},
         QStringLiteral("Erro: Formato Inválido - Tipo de Conhecimento de frete: 1 .")},
        {"taker named in toma4",
         {{QStringLiteral("<toma3><toma>3</toma></toma3>"),
           QStringLiteral("<toma4><toma>4</toma><CNPJ>12345678000195</CNPJ></toma4>")}},
         QStringLiteral("Erro: Formato Inválido - Tipo de Conhecimento de frete:  .")},
        {"no authorisation protocol",
         {{kProtocol.arg(kCteKey), QString()}, {QStringLiteral("<toma>3</toma>"), QStringLiteral("<toma>1</toma>")}},
         QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada .")},
        {"CT-e key of 43 digits",
         {{QStringLiteral("<chCTe>") + kCteKey, QStringLiteral("<chCTe>") + kCteKey.left(43)}},
         QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada .")},
        {"taker 0 without a sender block",
         {{QStringLiteral("<toma>3</toma>"), QStringLiteral("<toma>0</toma>")},
          {QStringLiteral("<rem><CNPJ>11222333000144</CNPJ><xNome>FORNECEDOR SA</xNome></rem>"), QString()}},
         QStringLiteral("Erro: Formato Inválido - Não possui bloco de CNPJ de Remetente .")},
        {"addressee with a CPF",
         {{dest, QStringLiteral("<dest><CPF>12345678909</CPF>")}},
         QStringLiteral("Erro: Formato Inválido - Não possui bloco de CNPJ de Destinatario .")},
        {"unknown taker CNPJ",
         {{dest, QStringLiteral("<dest><CNPJ>55666777000188</CNPJ>")}},
         QStringLiteral("CNPJ para Empresa\\Unidade inválida: 55666777000188  .")},
        {"taker CNPJ holding an apostrophe",
         {{dest, QStringLiteral("<dest><CNPJ>' OR ''='</CNPJ>")}},
         QStringLiteral("CNPJ do destinatario inválido ") + blanks14 + QStringLiteral(" .")},
        {"taker CNPJ of 15 digits",
         {{dest, QStringLiteral("<dest><CNPJ>0") + kTakerCnpj + QStringLiteral("</CNPJ>")}},
         QStringLiteral("CNPJ do destinatario inválido ") + blanks14 + QStringLiteral(" .")},
        {"no key with a receiving note",
         {{kNfe1, kUnknownNfeA}, {kNfe2, kUnknownNfeB}},
         QStringLiteral("Erro:Nota fiscal do CT-e não existe para a Empresa\\Unidade\\Chave NRM: 01\\MATRIZ\\") +
             kUnknownNfeA + QStringLiteral("  .")},
        {"first NF-e key of 43 digits",
         {{kNfe1, kNfe1.left(43)}},
         QStringLiteral("Erro:Chave da NRM da CT-e não foi informada .")},
        {"documents without an NF-e",
         {{QStringLiteral("<infNFe><chave>") + kNfe1 + QStringLiteral("</chave></infNFe><infNFe><chave>") + kNfe2 +
               QStringLiteral("</chave></infNFe>"),
           QStringLiteral("<infNF><nDoc>123</nDoc></infNF>")}},
         QStringLiteral("Erro: Formato Inválido - Não possui bloco de informações da NRM do CT-e .")},
        {"no associated documents",
         {{QStringLiteral("<infDoc>"), QStringLiteral("<infOutros>")}, {QStringLiteral("</infDoc>"), QStringLiteral("</infOutros>")}},
         QStringLiteral("Erro: Formato Inválido - Não possui bloco de documento associado .")},
        {"receipt date 2024-02-30",
         {{QStringLiteral("2024-01-15T10:20:30"), QStringLiteral("2024-02-30T10:20:30")}},
         QStringLiteral("Erro:Data de Recebimento do CT-e inválida 2024-02-30T10:20:30-03:00  .")},
        {"no receipt date",
         {{QStringLiteral("<dhRecbto>2024-01-15T10:20:30-03:00</dhRecbto>"), QString()}},
         QStringLiteral("Erro:Bloco de Data de Recebimento do CT-e inválido .")},
        {"no emitter",
         {{QStringLiteral("<emit>"), QStringLiteral("<emitente>")}, {QStringLiteral("</emit>"), QStringLiteral("</emitente>")}},
         QStringLiteral("Erro: Formato Inválido - Não possui bloco de Emitente .")},
        {"emitter CNPJ of 13 digits and no CPF",
         {{QStringLiteral("<CNPJ>98765432000110</CNPJ>"), QStringLiteral("<CNPJ>9876543200011</CNPJ>")}},
         QStringLiteral("Erro:Formato Inválido - Não possui bloco de CNPJ/CPF de Emitente .")},
        {"no values block",
         {{QStringLiteral("<vPrest>"), QStringLiteral("<valores>")}, {QStringLiteral("</vPrest>"), QStringLiteral("</valores>")}},
         QStringLiteral("Erro:Bloco de valores da prestação de serviço inválido .")},
        {"no components",
         {{QStringLiteral("<Comp><xNome>FRETE PESO</xNome><vComp>80.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome>"
                          "<vComp>20.00</vComp></Comp>"),
           QString()}},
         QStringLiteral("Erro:Bloco de Informações de despesas de frete inválido .")},
        {"freight of 10 integer digits",
         {{QStringLiteral("<vTPrest>100.00"), QStringLiteral("<vTPrest>1000000000.00")}},
         QStringLiteral("Erro:Bloco de valores da prestação de serviço inválido .")},
        {"amount to receive of 10 integer digits",
         {{QStringLiteral("<vRec>90.00"), QStringLiteral("<vRec>1234567890")}},
         QStringLiteral("Erro:Bloco de valores da prestação de serviço inválido .")},
        {"component of 10 integer digits",
         {{QStringLiteral("<vComp>20.00"), QStringLiteral("<vComp>9999999999.99")}},
         QStringLiteral("Erro:Bloco de Informações de despesas de frete inválido .")},
        // The layout's amounts are never negative; a share of one could not be stored.
        {"negative freight", {{QStringLiteral("<vTPrest>100.00"), QStringLiteral("<vTPrest>-100.00")}},
         QStringLiteral("Erro:Bloco de valores da prestação de serviço inválido .")},
        {"negative amount to receive", {{QStringLiteral("<vRec>90.00"), QStringLiteral("<vRec>-0.01")}},
         QStringLiteral("Erro:Bloco de valores da prestação de serviço inválido .")},
        {"negative component", {{QStringLiteral("<vComp>20.00"), QStringLiteral("<vComp>-20.00")}},
         QStringLiteral("Erro:Bloco de Informações de despesas de frete inválido .")},
        {"components summing to 10 integer digits without a freight value",
         {{QStringLiteral("<vTPrest>100.00</vTPrest>"), QString()},
          {QStringLiteral("<vComp>80.00"), QStringLiteral("<vComp>999999999.00")}},
         QStringLiteral("Erro:Bloco de valores da prestação de serviço inválido .")},
        {"complementary CT-e of a CT-e never imported",
         {{QStringLiteral("<infCTeNorm>"), QStringLiteral("<infCteComp><chCTe>") + kCteKey.left(43) + u'9' +
                                                 QStringLiteral("</chCTe></infCteComp><x>")},
          {QStringLiteral("</infCTeNorm>"), QStringLiteral("</x>")},
          {QStringLiteral("<infDoc>"), QStringLiteral("<y>")},
          {QStringLiteral("</infDoc>"), QStringLiteral("</y>")}},
         QStringLiteral("Erro:CT-e da CT-e Complementar não existe para a Empresa\\Unidade\\Chave CT-e: 01\\MATRIZ\\") +
             kCteKey.left(43) + QStringLiteral("9  .")},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a new fixture for each case, so the edits of one case do not carry over to
        // the next.
        const BlockRead r = ReadFirstBlock(Changed(FixtureCte(), c.changes).toUtf8());
        EXPECT_FALSE(r.accepted);
        // Compares the whole list, not just its first element, so the reading must stop at the
        // first reason it meets.
        EXPECT_EQ(r.lines, QStringList{c.line});
    }
    // Reading a block must not store anything. The count is taken once after the loop, so a row
    // written by any of the cases would show here.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosNRMCTE")), u"0");
}

TEST_F(CteBlockReading, AnApostropheInTheTakerCnpjNeverReachesTheQuery)
{
    // Read as it came, the CNPJ would have made the condition true for every partner
    // and booked the freight to the first company and unit.
    const BlockRead r = ReadFirstBlock(
        Changed(FixtureCte(), {{kTakerCnpj + QStringLiteral("</CNPJ>"), QStringLiteral("' OR ''='</CNPJ>")}})
            .toUtf8());
    EXPECT_FALSE(r.accepted);
    // Company and unit come from the look-up of the taker's CNPJ. Finding both empty shows that no
    // partner row was taken for this value.
    EXPECT_TRUE(r.cte.company.isEmpty());
    EXPECT_TRUE(r.cte.unit.isEmpty());
    // A statement refused by the database would leave an error box in the notice. An empty notice
    // shows that the quotes did not break a query either.
    EXPECT_TRUE(r.notice.isEmpty());
}

TEST_F(CteBlockReading, AcceptedVariantsAndWhatEachChanges)
{
    // One accepted variant. The check is a function because what a change affects differs from
    // case to case; it runs inside the loop's trace, so a failure in it still prints the name of
    // its case.
    struct Accepted {
        const char* name;
        QList<std::pair<QString, QString>> changes;
        std::function<void(const ImportedCte&)> check;
    };
    const QList<Accepted> cases = {
        {"no vTPrest: the freight is the sum of the components",
         {{QStringLiteral("<vTPrest>100.00</vTPrest>"), QString()},
          {QStringLiteral("<vComp>80.00"), QStringLiteral("<vComp>85.50")}},
         [](const ImportedCte& c) {
             // 85.50 + 20.00 = 105.50. The component is changed from 80.00 so that the sum differs
             // from the freight value that was removed. The amount to receive still has its own
             // tag and stays at 90.00.
             EXPECT_EQ(Money(c.freightValue), u"105.50");
             EXPECT_EQ(Money(c.amountToReceive), u"90.00");
         }},
        {"no vRec: the amount to receive is the freight",
         {{QStringLiteral("<vRec>90.00</vRec>"), QString()}},
         [](const ImportedCte& c) {
             // The fallback is the freight, so the result is 100.00 and not the 90.00 that was
             // removed.
             EXPECT_EQ(Money(c.freightValue), u"100.00");
             EXPECT_EQ(Money(c.amountToReceive), u"100.00");
         }},
        {"neither: both are the sum of the components",
         {{QStringLiteral("<vTPrest>100.00</vTPrest><vRec>90.00</vRec>"), QString()}},
         [](const ImportedCte& c) {
             // The two fallbacks work in a chain: the freight becomes 80.00 + 20.00 = 100.00, and
             // the amount to receive then takes that freight.
             EXPECT_EQ(Money(c.freightValue), u"100.00");
             EXPECT_EQ(Money(c.amountToReceive), u"100.00");
         }},
        {"a freight value that is not a number counts as missing",
         {{QStringLiteral("<vTPrest>100.00"), QStringLiteral("<vTPrest>100,00")}},
         [](const ImportedCte& c) { EXPECT_EQ(Money(c.freightValue), u"100.00"); }},
        {"amounts of 9 integer digits",
         {{QStringLiteral("<vTPrest>100.00"), QStringLiteral("<vTPrest>999999999.99")}},
         [](const ImportedCte& c) { EXPECT_EQ(Money(c.freightValue), u"999999999.99"); }},
        {"emitter by CPF: the zero CNPJ",
         {{QStringLiteral("<CNPJ>98765432000110</CNPJ>"), QStringLiteral("<CPF>12345678909</CPF>")}},
         [](const ImportedCte& c) {
             EXPECT_EQ(c.carrierCnpj, u"00000000000000");
             EXPECT_EQ(c.carrierCpf, u"12345678909");
         }},
        {"a component name with an apostrophe, upper-cased",
         {{QStringLiteral("<xNome>PEDAGIO</xNome>"), QStringLiteral("<xNome>frete d'agua</xNome>")}},
         [](const ImportedCte& c) {
             // An ASSERT inside a lambda leaves the lambda alone, so the loop still goes on with
             // the next case.
             ASSERT_EQ(c.components.size(), 2);
             EXPECT_EQ(c.components[1].name, u"FRETE D AGUA");
         }},
        {"apostrophes in the number, nature and observation become blanks",
         {{QStringLiteral("<nCT>123"), QStringLiteral("<nCT>12'3")},
          {QStringLiteral("<natOp>PRESTACAO"), QStringLiteral("<natOp>D'AGUA")},
          {QStringLiteral("<xObs>ENTREGA"), QStringLiteral("<xObs>N&apos;ENTREGA")}},
         [](const ImportedCte& c) {
             // The observation has its apostrophe written as a character reference and the number
             // has a plain one, and both end as a blank. The blank must therefore be put in after
             // the references are decoded, or the first form would bring an apostrophe into the
             // record.
             EXPECT_EQ(c.cteNumber, u"12 3");
             EXPECT_EQ(c.natureOfOperation, u"D AGUA DE SERVICO");
             EXPECT_EQ(c.observation, u"N ENTREGA AGENDADA");
         }},
        {"three keys, only the second with a note",
         {{kNfe1, kUnknownNfeA},
          {QStringLiteral("</infNFe></infDoc>"),
           QStringLiteral("</infNFe><infNFe><chave>") + kUnknownNfeB + QStringLiteral("</chave></infNFe></infDoc>")}},
         [](const ImportedCte& c) {
             // A key without a note stays in the list with an empty note, so positions still match
             // the order in the XML. One key with a note is enough for the block to be accepted.
             ASSERT_EQ(c.keys.size(), 3);
             EXPECT_EQ(c.keys[0].key, kUnknownNfeA);
             EXPECT_TRUE(c.keys[0].receivingNote.isEmpty());
             EXPECT_EQ(c.keys[1].receivingNote, u"0000001002");
             EXPECT_TRUE(c.keys[2].receivingNote.isEmpty());
             EXPECT_TRUE(c.firstReceivingNote().isEmpty());
         }},
        {"a later blank or malformed key is passed over without a line",
         {{QStringLiteral("</infNFe></infDoc>"),
           QStringLiteral("</infNFe><infNFe><chave> </chave></infNFe><infNFe><chave>123</chave></infNFe></infDoc>")}},
         [](const ImportedCte& c) {
             // The two keys of the fixture plus the two added ones. A blank key is kept at the
             // full width of 44 blanks, and 123 is kept as an entry without a note. This leniency
             // holds for later keys: the rejected case with 43 digits shows that a malformed first
             // key refuses the block.
             ASSERT_EQ(c.keys.size(), 4);
             EXPECT_EQ(c.keys[2].key, QString(44, u' '));
             EXPECT_TRUE(c.keys[2].receivingNote.isEmpty());
             EXPECT_TRUE(c.keys[3].receivingNote.isEmpty());
         }},
        {"no observation",
         {{QStringLiteral("<compl><xObs>ENTREGA AGENDADA</xObs></compl>"), QString()}},
         [](const ImportedCte& c) { EXPECT_TRUE(c.observation.isEmpty()); }},
        {"the emitter's name is read from the emitter only",
         {{QStringLiteral("<xNome>TRANSPORTES RAPIDO LTDA</xNome>"), QString()}},
         [](const ImportedCte& c) { EXPECT_TRUE(c.carrierName.isEmpty()); }},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        const BlockRead r = ReadFirstBlock(Changed(FixtureCte(), c.changes).toUtf8());
        EXPECT_TRUE(r.accepted) << r.lines.join(u'\n').toStdString();
        EXPECT_TRUE(r.lines.isEmpty());
        c.check(r.cte);
    }
}

TEST_F(CteBlockReading, ABlockWithMoreThan99KeysAndComponentsKeepsThemAll)
{
    QString keys, components;
    for (int i = 0; i < 120; ++i) {
        // Builds distinct keys of the full 44 characters: the first 34 of a key without a note,
        // then ten digits that run from 1000000000 to 1000000119. Counting from a ten-digit number
        // keeps the length the same for each i.
        keys += QStringLiteral("<infNFe><chave>%1</chave></infNFe>").arg(kUnknownNfeA.left(34) + QString::number(1000000000 + i));
        components += QStringLiteral("<Comp><xNome>C%1</xNome><vComp>1.00</vComp></Comp>").arg(i);
    }
    // The added keys and components go in just before the closing tags of their lists, so the
    // fixture's own two stay first. The freight value is removed so that the total has to be
    // summed over the whole list, and a component lost on the way would change it.
    const BlockRead r = ReadFirstBlock(
        Changed(FixtureCte(), {{QStringLiteral("</infNFe></infDoc>"), QStringLiteral("</infNFe>") + keys + QStringLiteral("</infDoc>")},
                               {QStringLiteral("<vTPrest>100.00</vTPrest>"), QString()},
                               {QStringLiteral("</Comp></vPrest>"), QStringLiteral("</Comp>") + components + QStringLiteral("</vPrest>")}})
            .toUtf8());
    ASSERT_TRUE(r.accepted) << r.lines.join(u'\n').toStdString();
    // The fixture's 2 and the 120 added ones.
    EXPECT_EQ(r.cte.keys.size(), 122);
    EXPECT_EQ(r.cte.components.size(), 122);
    EXPECT_EQ(r.cte.components.last().name, u"C119");
    // 80.00 + 20.00 + 120 × 1.00 = 220.00.
    EXPECT_EQ(Money(r.cte.freightValue), u"220.00");
}

TEST_F(CteBlockReading, ABlockWithoutItsEndGetsTheLineOfAMissingProtocol)
{
    // The text is well-formed XML, so it passes the check of the file, but the empty-element form
    // of infCte has no closing tag for the block search to find.
    const auto content = CteFileContent::fromBytes(QByteArray("<a><infCte/></a>")).value;
    ASSERT_TRUE(content);
    const CteBlock block = FindCteBlock(*content);
    // The offset of the block's opening bracket, just after the three characters of the a tag. The
    // start is set although the block is not valid, so validity has to be asked with isValid and
    // not judged from the start.
    EXPECT_EQ(block.start, 3);
    EXPECT_FALSE(block.isValid());
    // ReadBlock can be given a block that is not valid: it answers with a reason line, as it does
    // for a complete block whose protocol is absent.
    const BlockRead r = ReadBlock(*content, block);
    EXPECT_FALSE(r.accepted);
    EXPECT_EQ(r.lines,
              QStringList{QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada .")});
}

TEST_F(CteBlockReading, AMissingNumberOrComponentValueShowsTheErrorBoxAndTheReadingGoesOn)
{
    const BlockRead r = ReadFirstBlock(Changed(FixtureCte(), {{QStringLiteral("<nCT>123</nCT>"), QString()},
                                                               {QStringLiteral("<vComp>20.00"), QStringLiteral("<vComp>vinte")}})
                                           .toUtf8());
    // Neither value is a reason to reject. Each failure leaves an error box and an empty or zero
    // value, and the rest of the block is read as usual.
    EXPECT_TRUE(r.accepted);
    EXPECT_TRUE(r.cte.cteNumber.isEmpty());
    ASSERT_EQ(r.cte.components.size(), 2);
    // A value that is not a number becomes zero, and the component keeps its place in the list
    // instead of being dropped.
    EXPECT_EQ(Money(r.cte.components[1].value), u"0.00");
    // One box per failure, in the order in which they were met: the number first, then the
    // component.
    ASSERT_EQ(r.notice.boxes.size(), 2);
    EXPECT_TRUE(r.notice.boxes[0].text.startsWith(u"Error #  5\r"));
    EXPECT_TRUE(r.notice.boxes[1].text.startsWith(u"Error #  13\r"));
    EXPECT_FALSE(r.notice.closeMainWindow);
}

TEST_F(CteBlockReading, AComplementaryCteTakesTheNoteOfTheImportedCteItComplements)
{
    // The original was imported for two notes and also entered by hand for a third.
    db.exec(QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) VALUES "
                           "('01', 'MATRIZ  ', '0000001002', 'N', '%1'), ('01', 'MATRIZ  ', '0000001001', 'N', '%1'), "
                           "('01', 'MATRIZ  ', '0000000500', 'S', '%1')")
                .arg(kNfe2));
    // Turns the fixture into a complementary CT-e. kNfe2 serves here as the key of the CT-e it
    // complements, the same key the three rows above carry. The infDoc tags are renamed so that
    // the block has no documents of its own, and the note can come only from the stored rows.
    const QString xml = Changed(FixtureCte(), {{QStringLiteral("<infCTeNorm>"), QStringLiteral("<infCteComp><chCTe>") +
                                                                                   kNfe2 + QStringLiteral("</chCTe></infCteComp><x>")},
                                               {QStringLiteral("</infCTeNorm>"), QStringLiteral("</x>")},
                                               {QStringLiteral("<infDoc>"), QStringLiteral("<y>")},
                                               {QStringLiteral("</infDoc>"), QStringLiteral("</y>")}});
    const BlockRead r = ReadFirstBlock(xml.toUtf8());
    ASSERT_TRUE(r.accepted) << r.lines.join(u'\n').toStdString();
    EXPECT_EQ(r.cte.complement, u"S");
    ASSERT_EQ(r.cte.keys.size(), 1);
    EXPECT_EQ(r.cte.keys[0].key, kNfe2);
    // Of the three stored rows, the one with the lowest note is manual and is passed over. Of the
    // two imported ones 0000001001 is taken, although it was inserted second, so the choice does
    // not follow the order of insertion.
    EXPECT_EQ(r.cte.keys[0].receivingNote, u"0000001001");
    // The complemented CT-e supplies a note but no weight. With a single note the weight does not
    // matter: the apportionment gives that note the whole values.
    EXPECT_EQ(Money(r.cte.keys[0].weight), u"0.00");
    // The CT-e's own key still comes from its protocol.
    EXPECT_EQ(r.cte.cteKey, kCteKey);
}

TEST_F(CteBlockReading, EachBlockOfAFileTakesItsOwnKeyDateAndObservation)
{
    const QString secondKey = kCteKey.left(40) + QStringLiteral("9999");
    // Taking what follows the first ?> drops the XML declaration, which may stand only at the very
    // start of a document and could not appear inside the lote element. The first block also loses
    // its observation, so a search that ran past its end would pick up the second block's text.
    const QString first = Changed(FixtureCte(), {{QStringLiteral("<compl><xObs>ENTREGA AGENDADA</xObs></compl>"), QString()}})
                              .section(QStringLiteral("?>"), 1);
    const QString second =
        Changed(FixtureCte(), {{QStringLiteral("<chCTe>") + kCteKey, QStringLiteral("<chCTe>") + secondKey},
                               {QStringLiteral("2024-01-15T10:20:30"), QStringLiteral("2024-01-20T08:00:00")},
                               {QStringLiteral("ENTREGA AGENDADA"), QStringLiteral("SEGUNDA ENTREGA")}})
            .section(QStringLiteral("?>"), 1);
    const QByteArray file =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><lote>") + first + second + QStringLiteral("</lote>"))
            .toUtf8();
    const auto decoded = CteFileContent::fromBytes(file);
    // A reference into `decoded`, which must therefore outlive it. The result is kept whole,
    // unlike in the tests that take just its value, because its notice is printed if the file was
    // refused.
    const auto& content = decoded.value;
    ASSERT_TRUE(content) << decoded.notice.message().toStdString();

    const CteBlock b1 = FindCteBlock(*content);
    // Blocks are walked by starting the next search at the end of the one before. After the last
    // block the same call gives a block that is not valid, which ends the walk.
    const CteBlock b2 = FindCteBlock(*content, b1.end);
    ASSERT_TRUE(b1.isValid());
    ASSERT_TRUE(b2.isValid());
    EXPECT_FALSE(FindCteBlock(*content, b2.end).isValid());

    const BlockRead r1 = ReadBlock(*content, b1);
    const BlockRead r2 = ReadBlock(*content, b2);
    ASSERT_TRUE(r1.accepted);
    ASSERT_TRUE(r2.accepted);
    EXPECT_EQ(r1.cte.cteKey, kCteKey);
    EXPECT_EQ(r1.cte.receiptDate, u"15/01/2024");
    // Stays empty although the second block of the same text has an observation: the search is
    // limited to the block's own part.
    EXPECT_TRUE(r1.cte.observation.isEmpty());
    EXPECT_EQ(r2.cte.cteKey, secondKey);
    EXPECT_EQ(r2.cte.receiptDate, u"20/01/2024");
    EXPECT_EQ(r2.cte.observation, u"SEGUNDA ENTREGA");
}

TEST_F(CteBlockReading, AFileOfTwoDocumentsWrittenOneAfterTheOtherGivesBothBlocks)
{
    const QString secondKey = kCteKey.left(40) + QStringLiteral("8888");
    // Two complete documents, each with its own declaration, divided by a line break. As a whole
    // this is not one XML document, yet it is accepted and both of its blocks are found.
    const QString file = FixtureCte() + u'\n' +
                         Changed(FixtureCte(), {{QStringLiteral("<chCTe>") + kCteKey, QStringLiteral("<chCTe>") + secondKey}});
    const auto decoded = CteFileContent::fromBytes(file.toUtf8());
    const auto& content = decoded.value;
    ASSERT_TRUE(content) << decoded.notice.message().toStdString();
    const CteBlock b1 = FindCteBlock(*content);
    const CteBlock b2 = FindCteBlock(*content, b1.end);
    EXPECT_EQ(ReadBlock(*content, b1).cte.cteKey, kCteKey);
    EXPECT_EQ(ReadBlock(*content, b2).cte.cteKey, secondKey);
}

TEST_F(CteBlockReading, ABlockWithoutItsOwnProtocolDoesNotTakeTheNextBlocksKey)
{
    // Without its protocol, the first block is followed in the text by a complete one. A search
    // for the confirmed key that did not stop at the block's end would take the second CT-e's key
    // and accept the first under it.
    const QString first =
        Changed(FixtureCte(), {{kProtocol.arg(kCteKey), QString()}}).section(QStringLiteral("?>"), 1);
    const QString second = FixtureCte().section(QStringLiteral("?>"), 1);
    const auto content =
        CteFileContent::fromBytes((QStringLiteral("<lote>") + first + second + QStringLiteral("</lote>")).toUtf8())
            .value;
    ASSERT_TRUE(content);
    const CteBlock b1 = FindCteBlock(*content);
    const BlockRead r1 = ReadBlock(*content, b1);
    EXPECT_FALSE(r1.accepted);
    EXPECT_EQ(r1.lines,
              QStringList{QStringLiteral("CT-e não possui bloco de confirmação de emissão, não possui chave confirmada .")});
    // The rejected block does not stop the one after it: the search goes on from its end, and the
    // second block is read as usual.
    EXPECT_TRUE(ReadBlock(*content, FindCteBlock(*content, b1.end)).accepted);
}

TEST_F(CteBlockReading, TheLayout300BlockInItsDeclaredLatin1IsReadWithItsTextsDecoded)
{
    db.exec(QStringLiteral("UPDATE ADMANRMC SET ANRMC_CHAVE_NFE = '%1' WHERE ANRMC_NUM_NRM = '0000001001'").arg(kNfe1));
    // The file's bytes are passed on undecoded, so the encoding named in its declaration decides
    // how they are read. The accented names below come out right only if that was followed.
    const BlockRead r = ReadFirstBlock(SourceFile(QStringLiteral("layout300-latin1.xml")));
    ASSERT_TRUE(r.accepted) << r.lines.join(u'\n').toStdString();
    const ImportedCte& c = r.cte;
    EXPECT_EQ(c.takerCode, u"0");
    EXPECT_EQ(c.takerCnpj, kTakerCnpj);
    EXPECT_EQ(c.cteKey, u"43240387654321000108570010000045121000045128");
    EXPECT_EQ(c.natureOfOperation, u"PRESTAÇÃO DE SERVIÇO DE TRANSPORTE");
    EXPECT_EQ(c.cteNumber, u"4512");
    // In XML text such a tag has to be written escaped or in a CDATA section. It appears in the
    // decoded observation but must not be taken for the start of a block while the text is
    // searched.
    EXPECT_EQ(c.observation, u"Coleta em São Leopoldo & entrega em Caxias; o texto <infCte> não é tag");
    EXPECT_EQ(c.carrierCnpj, u"87654321000108");
    EXPECT_EQ(c.carrierName, u"TRANSPORTES SÃO JOÃO & FILHOS LTDA");
    EXPECT_EQ(c.receiptDate, u"04/03/2024");
    EXPECT_EQ(Money(c.freightValue), u"250.00");
    EXPECT_EQ(Money(c.amountToReceive), u"250.00");
    ASSERT_EQ(c.keys.size(), 1);
    EXPECT_EQ(c.keys[0].receivingNote, u"0000001001");
    ASSERT_EQ(c.components.size(), 2);
    EXPECT_EQ(c.components[1].name, u"PEDÁGIO");
    EXPECT_EQ(Money(c.components[1].value), u"50.00");
}

TEST_F(CteBlockReading, TheLayout400BlockIsReadWithItsUtf8TextsAndReferencesDecoded)
{
    const BlockRead r = ReadFirstBlock(SourceFile(QStringLiteral("layout400.xml")));
    ASSERT_TRUE(r.accepted) << r.lines.join(u'\n').toStdString();
    const ImportedCte& c = r.cte;
    EXPECT_EQ(c.takerCode, u"3");
    EXPECT_EQ(c.cteKey, u"43240387654321000108570010000045131000045133");
    EXPECT_EQ(c.natureOfOperation, u"PRESTAÇÃO DE SERVIÇO");
    // The dash in this text does not exist in Latin-1, so the value can be right only if the bytes
    // were read as UTF-8.
    EXPECT_EQ(c.observation, u"Frete CIF – mercadoria frágil; cliente \"Horizonte\"");
    EXPECT_EQ(c.carrierCnpj, u"00000000000000");
    EXPECT_EQ(c.carrierCpf, u"12345678909");
    // The carrier's name keeps its lower case, unlike the component names, which are turned to
    // upper case.
    EXPECT_EQ(c.carrierName, u"José Conceição d Ávila");
    EXPECT_EQ(c.receiptDate, u"05/03/2024");
    EXPECT_EQ(Money(c.freightValue), u"1234.56");
    EXPECT_EQ(Money(c.amountToReceive), u"1200.00");
    ASSERT_EQ(c.keys.size(), 2);
    EXPECT_EQ(c.keys[0].receivingNote, u"0000001001");
    EXPECT_EQ(c.keys[1].receivingNote, u"0000001002");
    ASSERT_EQ(c.components.size(), 2);
    EXPECT_EQ(c.components[0].name, u"FRETE D AGUA");
    EXPECT_EQ(c.components[1].name, u"SEGURO & GRIS");
    EXPECT_EQ(Money(c.components[1].value), u"234.56");
}

TEST_F(CteBlockReading, ALayout200BlockNamesItsTakerInToma03AndGetsTheTakerLine)
{
    const BlockRead r = ReadFirstBlock(SourceFile(QStringLiteral("layout200.xml")));
    EXPECT_FALSE(r.accepted);
    // The code is blank in the line, which leaves two blanks before the dot, as in the rejected
    // case that names its taker in toma4.
    EXPECT_EQ(r.lines, QStringList{QStringLiteral("Erro: Formato Inválido - Tipo de Conhecimento de frete:  .")});
}

TEST(CteFileContentReading, EachMalformedFileIsRefusedWithItsMessage)
{
    // File names with the start of their message. The names must stand in alphabetical order,
    // because the list is compared with the sorted folder further down. The messages stop before
    // the figures that are not pinned, such as the column.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("bare-ampersand.xml"), QStringLiteral("XML inválido na linha 16, coluna ")},
        {QStringLiteral("closing-tag-missing.xml"), QStringLiteral("XML inválido na linha ")},
        {QStringLiteral("doctype-entities.xml"),
         QStringLiteral("XML com declaração de tipo de documento (DTD) não é aceito")},
        {QStringLiteral("documents-of-two-encodings.xml"), QStringLiteral("XML inválido na linha ")},
        {QStringLiteral("latin1-bytes-declared-utf8.xml"),
         QStringLiteral("Arquivo não está na codificação declarada: UTF-8")},
        {QStringLiteral("text-between-documents.xml"), QStringLiteral("XML inválido na linha ")},
        {QStringLiteral("truncated.xml"), QStringLiteral("XML inválido na linha ")},
        {QStringLiteral("undefined-entity.xml"), QStringLiteral("XML inválido na linha 16, coluna ")},
        {QStringLiteral("unknown-encoding.xml"),
         QStringLiteral("Arquivo não está na codificação declarada: X-QX-NENHUMA")},
    };
    // Every file of the folder has its case.
    const QStringList files = QDir(TestPaths::sourceDir() + QStringLiteral("/tests/freight/cte/malformed"))
                                  .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    QStringList named;
    for (const auto& c : cases)
        named << c.first;
    // Compared as joined text, so a failure prints both lists. A file added to the folder without
    // a case fails here, and so does a case whose file is gone.
    EXPECT_EQ(files.join(u' ').toStdString(), named.join(u' ').toStdString());

    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name.toStdString());
        const auto decoded = CteFileContent::fromBytes(SourceFile(QStringLiteral("malformed/") + name));
        EXPECT_FALSE(decoded.value);
        // The messages are read from the notice, so there must be exactly one box. A wrong count
        // ends the test at that file.
        ASSERT_EQ(decoded.notice.boxes.size(), 1);
        const QString error = decoded.notice.message();
        EXPECT_TRUE(error.startsWith(message)) << error.toStdString();
    }
}

TEST(CteFileContentReading, AnEscapedTagInATextIsNotABlock)
{
    // The document is well formed and is accepted. The search for blocks runs over text whose
    // references are still undecoded; had they been decoded first, the observation would hold what
    // looks like a complete block.
    const auto content =
        CteFileContent::fromBytes(QByteArray("<a><xObs>veja &lt;infCte Id=\"x\"&gt; e &lt;/infCte&gt;</xObs></a>"))
            .value;
    ASSERT_TRUE(content);
    EXPECT_FALSE(FindCteBlock(*content).isValid());
}

TEST(CteFileContentReading, ValuesAreDecodedAfterTheyAreTaken)
{
    // Raw text with its decoded form, or no value where the text is not valid XML content: a bare
    // ampersand, an entity other than the five XML predefines, and a stray closing tag. The
    // numeric references are one decimal and one hexadecimal, 199 for Ç and e3 for ã. A CR LF pair
    // becomes a single line feed, as XML requires.
    const QList<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("SÃO JOÃO"), QStringLiteral("SÃO JOÃO")},
        {QStringLiteral("A &amp; B &lt;C&gt; &quot;D&quot; &apos;E&apos;"), QStringLiteral("A & B <C> \"D\" 'E'")},
        {QStringLiteral("&#199;&#xe3;o"), QStringLiteral("Ção")},
        {QStringLiteral("<![CDATA[a < b & c]]>"), QStringLiteral("a < b & c")},
        {QStringLiteral("linha 1\r\nlinha 2"), QStringLiteral("linha 1\nlinha 2")},
        {QStringLiteral("A & B"), std::nullopt},
        {QStringLiteral("&nbsp;"), std::nullopt},
        {QStringLiteral("a</x>b"), std::nullopt},
    };
    for (const auto& [raw, decoded] : cases) {
        SCOPED_TRACE(raw.toStdString());
        EXPECT_EQ(DecodeXmlText(raw), decoded);
    }
}

}  // namespace cteblock_tests
