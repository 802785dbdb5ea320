// The demo database holds what the CT-e import needs: each unit of the group known by
// the CNPJ of its partner, receiving notes with NF-e keys and item values in each unit,
// carriers by CNPJ and by CPF, and the freight expense types.
#include "CteFixture.h"

#include "common/DbNumbers.h"
#include "freight/CteImport.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/QxDemo.h"

#include <QTemporaryDir>

// The tests' own scope: the import's names are read unqualified here and nowhere else.
namespace freightdemo_tests {
using namespace cte;

namespace {
// Returns the first column of the first row as text, or a null QString when the query finds no
// row. The COUNT(*) checks below can compare with "0" because such a query yields a row even when
// nothing matches.
QString Scalar(DbConnection& db, const QString& sql)
{
    DbReader r = db.read(sql);
    return r.eof() ? QString() : r.text(0);
}
}  // namespace

TEST(FreightDemo, ACteNamingADemoUnitAndItsNotesIsAcceptedInThatUnit)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    DbConnection db;
    db.open(DemoConnectString(database));

    // Unit names are padded with blanks to eight characters, six letters and two blanks here. The
    // padded text goes into both queries and is compared with the unit the import reports, so
    // trimming it would break that comparison.
    for (const auto& [company, unit] : {std::pair{"01", "MATRIZ  "}, std::pair{"01", "FILIAL  "}, std::pair{"02", "MATRIZ  "}}) {
        SCOPED_TRACE(std::string(company) + unit);
        // The unit row gives the type and code of its partner, and these two together pick the
        // partner whose CNPJ is read.
        const QString cgc = Scalar(db, QStringLiteral("SELECT AEMPR_CGC FROM VIEWEMPUNIDS, SUPAEMPR WHERE EMPRESA = "
                                                      "'%1' AND UNIDADE = '%2' AND TIPOEMPRESA = AEMPR_TIPO AND "
                                                      "CODIGOEMPRESA = AEMPR_CODIGO")
                                           .arg(QString::fromUtf8(company), QString::fromUtf8(unit)));
        // A missing partner stops here too, since Scalar then gives an empty text of size 0. The
        // 15 characters matter because mid(1) below drops the first and must leave the 14 digits
        // of a CNPJ.
        ASSERT_EQ(cgc.size(), 15);
        QStringList keys;
        // Takes the keys of the two lowest-numbered notes of the unit; the ordering keeps the
        // choice the same from run to run. A unit with fewer than two notes ends the loop early,
        // and the size check after it protects keys[1].
        for (DbReader r = db.read(QStringLiteral("SELECT ANRMC_CHAVE_NFE FROM ADMANRMC WHERE ANRMC_EMPRESA = '%1' AND "
                                                 "ANRMC_UNIDADE = '%2' ORDER BY ANRMC_NUM_NRM")
                                      .arg(QString::fromUtf8(company), QString::fromUtf8(unit)));
             !r.eof() && keys.size() < 2; r.moveNext())
            keys << r.text(0);
        ASSERT_EQ(keys.size(), 2);

        QString xml = FixtureCte();
        // The fixture's taker and both its note keys are swapped for demo values, so the same
        // document is addressed to a different unit on each pass.
        xml.replace(kTakerCnpj, cgc.mid(1)).replace(kNfe1, keys[0]).replace(kNfe2, keys[1]);
        const BlockRead read = ReadFirstBlock(xml.toUtf8(), db);
        // An ASSERT ends the whole test, not just this pass, so later units go unchecked; the
        // SCOPED_TRACE above names the unit that failed.
        ASSERT_TRUE(read.accepted) << read.lines.join(u'\n').toStdString();
        EXPECT_TRUE(read.notice.isEmpty());
        EXPECT_EQ(read.cte.company, QString::fromUtf8(company));
        EXPECT_EQ(read.cte.unit, QString::fromUtf8(unit));
        ASSERT_EQ(read.cte.keys.size(), 2);
        EXPECT_FALSE(read.cte.keys[0].receivingNote.isEmpty());
        EXPECT_FALSE(read.cte.keys[1].receivingNote.isEmpty());
        EXPECT_GT(read.cte.keys[0].weight, Decimal(0));
    }

    // Carriers by CNPJ and by CPF; a person's CNPJ column holds zeros.
    EXPECT_NE(Scalar(db, QStringLiteral("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND AEMPR_CGC <> "
                                        "'000000000000000' AND AEMPR_CGC <> ''")),
              u"0");
    EXPECT_NE(Scalar(db, QStringLiteral("SELECT COUNT(*) FROM SUPAEMPR WHERE AEMPR_TIPO = 'T' AND AEMPR_CGC = "
                                        "'000000000000000' AND LENGTH(AEMPR_CPF) = 11")),
              u"0");
    // The expense types, one of them no longer chosen.
    EXPECT_NE(Scalar(db, QStringLiteral("SELECT COUNT(*) FROM DespesasQX WHERE Inativa = 'N'")), u"0");
    EXPECT_EQ(Scalar(db, QStringLiteral("SELECT COUNT(*) FROM DespesasQX WHERE Inativa = 'S'")), u"1");
    // Every demo user who signs in may enter a company.
    EXPECT_EQ(Scalar(db, QStringLiteral("SELECT COUNT(*) FROM GRLAMATR WHERE AMATR_STS_ATIVA = 'S' AND "
                                        "AMATR_MATRICULA IN ('ADMIN', 'PLANEJADOR', 'COMPRADOR', 'NOVATO') AND "
                                        "NOT EXISTS (SELECT 1 FROM PERMISSAQX WHERE MATRICULA = AMATR_MATRICULA)")),
              u"0");
}

TEST(FreightDemo, ARunOverTheDemoCteFolderMeetsEveryKindOfLine)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(RunQxDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    DbConnection db;
    db.open(DemoConnectString(database));
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    // Pads the user to 15 characters, "ADMIN" plus ten blanks.
    UserId = QStringLiteral("ADMIN").leftJustified(15, u' ');

    const QString folder =
        Scalar(db, QStringLiteral("SELECT LOCALANEXO FROM PARAMIMPINTQX WHERE CodigoMatricula = 'ADMIN' AND "
                                  "OPCAO = 'MOVRETXML '"))
            .trimmed();
    // The folder lies directly under the system's temporary path, not inside dir, so it is not
    // removed with dir when the test ends.
    ASSERT_EQ(folder, QDir::tempPath() + QStringLiteral("/qxdemo-cte"));
    const QStringList files = CteFilesOfFolder(folder);
    ASSERT_EQ(files.size(), 8);

    QStringList lines;
    QList<Notice> boxes;
    CteImportSinks sinks;
    // The sink adds a full stop to each line, and the expected texts below are matched with it in
    // place. Both lists are captured by reference and must outlive the import calls.
    sinks.addLogLine = [&lines](const QString& t) { lines << t + u'.'; };
    sinks.showNotice = [&boxes](const Notice& n) { boxes << n; };
    sinks.now = [] { return QDateTime::currentDateTime(); };
    // The path keeps the file's own case so that it can be opened, while the upper-cased name is
    // passed separately; the expected lines show names such as VAZIO.XML.
    for (const QString& f : files)
        ImportCteFile(db, {UserId, DbDialect, DbDecimalSeparator}, folder + u'/' + f, f.toUpper(), sinks);
    // Even the files that fail must report through the log alone, without raising a notice.
    EXPECT_TRUE(boxes.isEmpty());
    const QString all = lines.join(u'\n');
    for (const char* expected :
         {"CT-e para NRM já foi importado: 0000001001 CT-e: ", "Erro na gravação do Conhecimento de frete para a NRM: 0000001001",
          "Conhecimento de frete para a NRM: 0000001002 incluído com sucesso.",
          "Conhecimento de frete para a NRM: 0000001001 incluído com sucesso.",
          "Conhecimento de frete para a NRM: 0000005001 incluído com sucesso.",
          "Conhecimento de frete para a NRM: 0000002001 incluído com sucesso.",
          "Arquivo processado com sucesso: CTE-7104-7105-DOIS-BLOCOS.XML.",
          "CT-e não possui bloco de confirmação de emissão, não possui chave confirmada .",
          "Erro: Formato Inválido - Tipo de Conhecimento de frete:  .",
          "Erro: Formato Inválido - Não possui informações de CT-e .",
          "Erro no arquivo: VAZIO.XML Formato Inválido ."}) {
        // Searches the joined log, so neither the order of the lines nor how often each appears is
        // checked.
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    }
    // The three-note CT-e adds up to its freight: the sum compared as an amount, whatever
    // scale the database writes it with ("1000.0" on the file, "1000.00" on a server).
    DbReader freight = db.read(QStringLiteral("SELECT COUNT(*), SUM(VALOR_FRETE) FROM InfoDadosNRMCTE "
                                              "WHERE NUM_CTE = '7102'"));
    ASSERT_FALSE(freight.eof());
    // Without GROUP BY the query returns one row even when nothing matches, so the count is what
    // proves the three notes were stored. Three shares of 333.33 would add up to 999.99 and fail
    // the next check; one must carry the odd cent.
    EXPECT_EQ(freight.text(0), u"3");
    EXPECT_EQ(DecimalAt(freight, 1), Decimal(1000));
}

}  // namespace freightdemo_tests
