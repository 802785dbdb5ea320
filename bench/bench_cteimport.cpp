// The CT-e import over a folder of 1,000 files (two NF-e keys and three components
// each) against 200,000 receiving notes: the files only parsed (read, decoded, checked
// as XML); parsed and read block by block with their look-ups, without storing; the
// import as "&Processar" runs it (2,000 documents and 6,000 lines written); and the same
// folder imported again, where every note is found imported before. Rows are files.
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "freight/CteImport.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>

#include <cstdio>

namespace {
constexpr int kNotes = 200000;
constexpr int kFiles = 1000;
const char* const kTakerCnpj = "12345678000195";

QString NfeKey(int note) { return QStringLiteral("4324031122233300014455001%1").arg(note, 19, 10, QLatin1Char('0')); }
QString CteKey(int file) { return QStringLiteral("4324039876543200011057001%1").arg(file, 19, 10, QLatin1Char('0')); }

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("cteimport.db"));
    Schema::createDatabase(path);
    Schema::Database db = Schema::openDatabase(path);
    sqlite3* h = db.get();
    Schema::exec(h, QStringLiteral("BEGIN;"
                                   "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, TIPOEMPRESA, "
                                   "CODIGOEMPRESA) VALUES ('01', 'MATRIZ  ', 'Empresa Um', 'UM', 'O', '90001');"
                                   "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC) "
                                   "VALUES ('O', '90001', 'Empresa Um', '0%1');")
                           .arg(QString::fromLatin1(kTakerCnpj)));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, "
                       "ANRMC_VALOR_ITENS, ANRMC_DATA_EMISSAO, ANRMC_FORNECEDOR) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, "
                       "'20240301', '00001')",
                       -1, &st, nullptr);
    for (int n = 1; n <= kNotes; ++n) {
        const QByteArray note = QByteArray::number(n).rightJustified(10, '0');
        const QByteArray key = NfeKey(n).toLatin1();
        sqlite3_bind_text(st, 1, note.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 100.0 + (n * 37) % 5000);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    Schema::exec(h, QStringLiteral("COMMIT; ANALYZE;"));
    return path;
}

QString makeFolder()
{
    const QString folder = Bench::scratchPath(QStringLiteral("cte"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (int f = 1; f <= kFiles; ++f) {
        // Notes spread over the whole table.
        const int first = (f * 197) % (kNotes - 1) + 1;
        const QString xml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\">\n"
            "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\">\n <infCte Id=\"CTe%1\" versao=\"4.00\">\n"
            "  <ide><natOp>PRESTAÇÃO DE SERVIÇO</natOp><nCT>%2</nCT><toma3><toma>3</toma></toma3></ide>\n"
            "  <compl><xObs>Carga paletizada</xObs></compl>\n"
            "  <emit><CNPJ>98765432000110</CNPJ><xNome>TRANSPORTES RÁPIDO LTDA</xNome></emit>\n"
            "  <rem><CNPJ>11222333000144</CNPJ></rem>\n  <dest><CNPJ>%3</CNPJ></dest>\n"
            "  <vPrest><vTPrest>1000.00</vTPrest><vRec>950.00</vRec>"
            "<Comp><xNome>FRETE PESO</xNome><vComp>700.00</vComp></Comp>"
            "<Comp><xNome>PEDAGIO</xNome><vComp>200.00</vComp></Comp>"
            "<Comp><xNome>GRIS</xNome><vComp>100.00</vComp></Comp></vPrest>\n"
            "  <infCTeNorm><infDoc><infNFe><chave>%4</chave></infNFe><infNFe><chave>%5</chave></infNFe>"
            "</infDoc></infCTeNorm>\n </infCte>\n</CTe>\n"
            "<protCTe versao=\"4.00\"><infProt><chCTe>%1</chCTe><dhRecbto>2024-03-05T10:00:00-03:00</dhRecbto>"
            "</infProt></protCTe>\n</cteProc>\n")
                                .arg(CteKey(f), QString::number(f), QString::fromLatin1(kTakerCnpj), NfeKey(first),
                                     NfeKey(first + 1));
        QFile out(QStringLiteral("%1/CTe%2.xml").arg(folder).arg(f, 6, 10, QLatin1Char('0')));
        out.open(QIODevice::WriteOnly);
        out.write(xml.toUtf8());
    }
    return folder;
}

long long importFolder(const QString& folder, const QStringList& files)
{
    long long stored = 0;
    CteImportSinks sinks;
    sinks.addLogLine = [](const QString&) {};
    sinks.showNotice = [](const Notice& n) {
        for (const BoxMessage& b : n.boxes)
            std::printf("  box: %s\n", qPrintable(b.text));
    };
    const QDateTime now = QDateTime::currentDateTime();
    sinks.now = [now] { return now; };
    for (const QString& f : files)
        if (ImportCteFile(SessionDatabase(), folder + u'/' + f, f.toUpper(), sinks) == CteFileResult::Stored)
            ++stored;
    return stored;
}

void run()
{
    Bench::openSession(makeDatabase());
    const QString folder = makeFolder();
    const QStringList files = CteFilesOfFolder(folder);

    const double parse = Bench::time([&] {
        for (const QString& f : files) {
            QFile in(folder + u'/' + f);
            in.open(QIODevice::ReadOnly);
            const std::optional<CteFileContent> content = CteFileContent::fromBytes(in.readAll());
            if (!content || !FindCteBlock(*content).isValid())
                std::printf("  not parsed: %s\n", qPrintable(f));
        }
    });
    Bench::report("files parsed (read, decoded, well-formed)", parse, files.size(), 0);

    const double read = Bench::time([&] {
        for (const QString& f : files) {
            QFile in(folder + u'/' + f);
            in.open(QIODevice::ReadOnly);
            const std::optional<CteFileContent> content = CteFileContent::fromBytes(in.readAll());
            ImportedCte cte;
            const Outcome<bool> accepted =
                ReadCteBlock(SessionDatabase(), *content, FindCteBlock(*content), cte, [](const QString&) {});
            if (!accepted.value)
                std::printf("  not accepted: %s\n", qPrintable(f));
        }
    });
    Bench::report("blocks read with their look-ups, not stored (vs parsed)", read, files.size(), parse);

    // Each timing starts from empty freight tables.
    double import = 0;
    long long stored = 0;
    for (int i = 0; i < 3; ++i) {
        SessionDatabase().execute(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE"));
        SessionDatabase().execute(QStringLiteral("DELETE FROM InfoDadosNRMCTE"));
        QElapsedTimer t;
        t.start();
        stored = importFolder(folder, files);
        const double s = t.nsecsElapsed() / 1e9;
        import = i == 0 ? s : std::min(import, s);
    }
    if (stored != kFiles)
        std::printf("  only %lld files stored\n", stored);
    Bench::report("import, 2,000 documents and 6,000 lines (vs parsed)", import, files.size(), parse);
    Bench::report("import (vs blocks read, not stored)", import, files.size(), read);

    const double again = Bench::time([&] {
        if (importFolder(folder, files) != 0)
            std::printf("  a file was stored again\n");
    });
    Bench::report("the same folder imported again (vs parsed)", again, files.size(), parse);
    SessionDatabase().close();
}

Bench::Registrar reg("cteimport", run);
}  // namespace
