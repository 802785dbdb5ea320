#pragma once
// A small group for the CT-e reading: company 01 with its units MATRIZ and FILIAL and
// company 02, each unit a partner known by its CNPJ; two receiving notes in 01 MATRIZ
// whose NF-e keys a CT-e names (items worth 300.00 and 100.00), and a note in FILIAL
// with the first key again, which a CT-e booked to MATRIZ must not find.
//
// The fixture CT-e: addressee (taker 3) 12.345.678/0001-95 = 01 MATRIZ, the two NF-e
// keys, freight 100.00, 90.00 to receive, components of 80.00 and 20.00, received on
// 15/01/2024, carrier 98.765.432/0001-10.
#include "common/SessionValues.h"
#include "freight/CteBlockReader.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace cte {
inline const QString kTakerCnpj = QStringLiteral("12345678000195");
inline const QString kNfe1 = QStringLiteral("43240311222333000144550010000045121000045128");
inline const QString kNfe2 = QStringLiteral("43240311222333000144550010000045131000045133");
// Valid keys no receiving note carries.
inline const QString kUnknownNfeA = QStringLiteral("43240311222333000144550010000099991000099990");
inline const QString kUnknownNfeB = QStringLiteral("43240311222333000144550010000099981000099981");
inline const QString kCteKey = QStringLiteral("43240198765432000110570010000001231000001230");

inline QString FixtureCte()
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00"><CTe xmlns="http://www.portalfiscal.inf.br/cte">
<infCte Id="CTe%5" versao="4.00">
<ide><cUF>43</cUF><natOp>PRESTACAO DE SERVICO</natOp><mod>57</mod><nCT>123</nCT><toma3><toma>3</toma></toma3></ide>
<compl><xObs>ENTREGA AGENDADA</xObs></compl>
<emit><CNPJ>98765432000110</CNPJ><IE>0960000000</IE><xNome>TRANSPORTES RAPIDO LTDA</xNome></emit>
<rem><CNPJ>11222333000144</CNPJ><xNome>FORNECEDOR SA</xNome></rem>
<dest><CNPJ>%1</CNPJ><xNome>METALURGICA HORIZONTE</xNome></dest>
<vPrest><vTPrest>100.00</vTPrest><vRec>90.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>80.00</vComp></Comp><Comp><xNome>PEDAGIO</xNome><vComp>20.00</vComp></Comp></vPrest>
<infCTeNorm><infCarga><vCarga>400.00</vCarga></infCarga><infDoc><infNFe><chave>%2</chave></infNFe><infNFe><chave>%3</chave></infNFe></infDoc></infCTeNorm>
</infCte></CTe>
<protCTe versao="4.00"><infProt><tpAmb>2</tpAmb><chCTe>%4</chCTe><dhRecbto>2024-01-15T10:20:30-03:00</dhRecbto><nProt>143240000000001</nProt><cStat>100</cStat></infProt></protCTe>
</cteProc>
)")
        .arg(kTakerCnpj, kNfe1, kNfe2, kCteKey, kCteKey);
}

inline QByteArray SourceFile(const QString& name)
{
    QFile file(TestPaths::sourceDir() + QStringLiteral("/tests/freight/cte/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// What reading one block gave: the answer, the lines written (each with the final "."
// the occurrence list adds), the record and the boxes.
struct BlockRead {
    bool accepted = false;
    QStringList lines;
    ImportedCte cte;
    Notice notice;
};

inline BlockRead ReadBlock(const CteFileContent& content, const CteBlock& block, DbConnection& db = SessionDatabase())
{
    BlockRead r;
    const Outcome<bool> answer = ReadCteBlock(db, content, block, r.cte,
                                              [&r](const QString& text) { r.lines << text + u'.'; });
    r.accepted = answer.value;
    r.notice = answer.notice;
    return r;
}

inline BlockRead ReadFirstBlock(const QByteArray& xml, DbConnection& db = SessionDatabase())
{
    const Outcome<std::optional<CteFileContent>> decoded = CteFileContent::fromBytes(xml);
    const std::optional<CteFileContent>& content = decoded.value;
    if (!content) {
        ADD_FAILURE() << "not read: " << decoded.notice.message().toStdString();
        return BlockRead();
    }
    return ReadBlock(*content, FindCteBlock(*content), db);
}

inline QString Money(const Decimal& d) { return d.rounded(2).toText(); }

// The group, its partners and the receiving notes above, in any test database.
inline void InsertFixtureRows(TestDb& db)
{
    db.exec(QStringLiteral(
        "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, TIPOEMPRESA, CODIGOEMPRESA) VALUES "
        "('01', 'MATRIZ  ', 'Empresa Um', 'UM', 'O', '90001'), ('01', 'FILIAL  ', 'Empresa Um', 'UM', 'O', "
        "'90011'), ('02', 'MATRIZ  ', 'Empresa Dois', 'DOIS', 'O', '90002');"
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC, AEMPR_CPF) VALUES "
        "('O', '90001', 'Empresa Um Matriz', '012345678000195', ''), "
        "('O', '90011', 'Empresa Um Filial', '012345678000276', ''), "
        "('O', '90002', 'Empresa Dois', '099888777000166', ''), "
        "('T', '00007', 'Motorista Autonomo', '000000000000000', '12345678909');"
        "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, ANRMC_VALOR_ITENS, "
        "ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR) VALUES "
        "('01', 'MATRIZ  ', '0000001001', '%1', 300.00, '20240110', 'F', '00001'), "
        "('01', 'MATRIZ  ', '0000001002', '%2', 100.00, '20240111', 'F', '00002'), "
        "('01', 'FILIAL  ', '0000005001', '%1', 50.00, '20240111', 'F', '00002')")
                .arg(kNfe1, kNfe2));
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override { InsertFixtureRows(db); }

    TestDb db;
};
}  // namespace cte
