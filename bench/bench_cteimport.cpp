// The CT-e import over a folder of 1,000 files (two NF-e keys and three components
// each) against 200,000 receiving notes: the files only parsed (read, decoded, checked
// as XML); parsed and read block by block with their look-ups, without storing; the
// import as "&Processar" runs it (2,000 documents and 6,000 lines written); and the same
// folder imported again, where every note is found imported before. Rows are files.
//
// The import's base is the parse plus the bare insert of the same rows: the documents
// and lines the import stored, read back and written again by INSERT statements whose
// texts are made before the timing, through the same session, all in one transaction
// (the import writes its files in batches of up to 200 in one transaction, so this is
// the like-for-like base); the same insert with one transaction per file is shown
// beside it. The import and its bases take turns, each from empty freight tables, and
// the best of each is kept, wall clock and CPU. Goals: at least 3,000 files a second
// and at most 3 times the base.
//
// "cteimport-large": one file as large as the import takes (just under its 10 MB limit,
// one CT-e with over a hundred thousand NF-e keys), one just over it and one of 100 MB:
// the time and the peak memory each takes beyond what the program held before.
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "freight/CteImport.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <sqlite3.h>

#include <cstdio>

namespace {
constexpr int kNotes = 200000;
constexpr int kFiles = 1000;
const char* const kTakerCnpj = "12345678000195";

QString NfeKey(int note) { return QStringLiteral("4324031122233300014455001%1").arg(note, 19, 10, QLatin1Char('0')); }
QString CteKey(int file) { return QStringLiteral("4324039876543200011057001%1").arg(file, 19, 10, QLatin1Char('0')); }

QString makeDatabase(int notes = kNotes)
{
    const QString path = Bench::scratchPath(QStringLiteral("cteimport-%1.db").arg(notes));
    Bench::ScratchDatabase db(path, false);
    db.exec(QStringLiteral("INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, TIPOEMPRESA, "
                           "CODIGOEMPRESA) VALUES ('01', 'MATRIZ  ', 'Empresa Um', 'UM', 'O', '90001');"
                           "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_CGC) "
                           "VALUES ('O', '90001', 'Empresa Um', '0%1');")
                           .arg(QString::fromLatin1(kTakerCnpj)));
    sqlite3_stmt* st = db.prepare(
        "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, "
        "ANRMC_VALOR_ITENS, ANRMC_DATA_EMISSAO, ANRMC_FORNECEDOR) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, "
        "'20240301', '00001')");
    for (int n = 1; n <= notes; ++n) {
        const QByteArray note = QByteArray::number(n).rightJustified(10, '0');
        const QByteArray key = NfeKey(n).toLatin1();
        sqlite3_bind_text(st, 1, note.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 100.0 + (n * 37) % 5000);
        db.run(st);
    }
    return db.finish();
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
    QList<CteFileToImport> toImport;
    for (const QString& f : files)
        toImport.push_back({folder + u'/' + f, f.toUpper()});
    for (const CteFileResult result : ImportCteFiles(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, toImport, sinks))
        if (result == CteFileResult::Stored)
            ++stored;
    return stored;
}

QString Text(const DbReader& r, int c) { return SqlQuoted(r.text(c)); }
QString Number(const DbReader& r, int c) { return QString::number(r.number(c), 'f', 2); }

// The stored documents and lines as the INSERT statements that write them again, one
// list per file (per attachment), in file order.
std::vector<QStringList> insertsPerFile()
{
    QMap<QString, QStringList> byFile;
    for (DbReader r = SessionDatabase().read(QStringLiteral(
             "SELECT EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, NOMETRANSP, NAT_OPER, "
             "VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO "
             "FROM InfoDadosNRMCTE ORDER BY ANEXO, NUM_NRM"));
         !r.eof(); r.moveNext()) {
        QString values;
        for (int c = 0; c < 9; ++c)
            values += Text(r, c) + QStringLiteral(", ");
        values += Number(r, 9) + QStringLiteral(", ") + Number(r, 10) + QStringLiteral(", ") +
                  SqlDateLiteral(r.dateTime(11).toString(QStringLiteral("ddMMyyyy")), DbDialect) + QStringLiteral(", ") +
                  Text(r, 12) + QStringLiteral(", ") +
                  SqlDateTimeLiteral(r.dateTime(13).toString(QStringLiteral("ddMMyyyyHHmmss")), DbDialect) +
                  QStringLiteral(", ") + Text(r, 14) + QStringLiteral(", ") + Text(r, 15);
        QStringList& statements = byFile[r.text(15)];
        statements << QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                                     "NUM_CTE, CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, "
                                     "DATA_RECEBTO, MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO) VALUES (") +
                          values + u')';
        for (DbReader l = SessionDatabase().read(
                 QStringLiteral("SELECT EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, VALOR_DESPESA FROM "
                                "InfoDadosDespNRMCTE WHERE NUM_NRM = ") +
                 Text(r, 2) + QStringLiteral(" AND CHAVE_CTE = ") + Text(r, 4));
             !l.eof(); l.moveNext()) {
            QString line;
            for (int c = 0; c < 6; ++c)
                line += Text(l, c) + QStringLiteral(", ");
            statements << QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, "
                                         "CHAVE_CTE, TIPO_DESPESA, VALOR_DESPESA) VALUES (") +
                              line + Number(l, 6) + u')';
        }
    }
    return std::vector<QStringList>(byFile.cbegin(), byFile.cend());
}

void insertAllAtOnce(const std::vector<QStringList>& inserts)
{
    DbTransaction t(SessionDatabase());
    for (const QStringList& file : inserts)
        for (const QString& statement : file)
            t.execute(statement);
    t.commit();
}

void insertAll(const std::vector<QStringList>& inserts)
{
    for (const QStringList& file : inserts) {
        DbTransaction t(SessionDatabase());
        for (const QString& statement : file)
            t.execute(statement);
        t.commit();
    }
}

// The peak of the program's resident memory since the last reset, and the reset.
long long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
long long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
void ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// One CT-e whose NF-e keys fill the file to about `bytes`.
QByteArray LargeCte(qint64 bytes)
{
    QByteArray keys;
    keys.reserve(bytes);
    const QByteArray first = "<infNFe><chave>" + NfeKey(1).toLatin1() + "</chave></infNFe>";
    keys += first;
    for (int k = 0; keys.size() + 1200 < bytes; ++k)
        keys += "<infNFe><chave>4324031122233300014455001" + QByteArray::number(900000000 + k).rightJustified(19, '0') +
                "</chave></infNFe>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cteProc versao=\"4.00\"><CTe><infCte Id=\"CTe1\" "
           "versao=\"4.00\"><ide><natOp>FRETE</natOp><nCT>9</nCT><toma3><toma>3</toma></toma3></ide>"
           "<emit><CNPJ>98765432000110</CNPJ><xNome>TRANSPORTES</xNome></emit><dest><CNPJ>" +
           QByteArray(kTakerCnpj) +
           "</CNPJ></dest><vPrest><vTPrest>10.00</vTPrest><vRec>10.00</vRec><Comp><xNome>FRETE</xNome>"
           "<vComp>10.00</vComp></Comp></vPrest><infCTeNorm><infDoc>" +
           keys +
           "</infDoc></infCTeNorm></infCte></CTe><protCTe><infProt><chCTe>" + CteKey(999999).toLatin1() +
           "</chCTe><dhRecbto>2024-03-05T10:00:00-03:00</dhRecbto></infProt></protCTe></cteProc>\n";
}

// Run alone (`qxbench cteimport-large`), so that the memory the program held before
// is only its start-up's and the peak is the import's.
void largeFiles()
{
    Bench::openSession(makeDatabase(1));
    const QString folder = Bench::scratchPath(QStringLiteral("cte-large"));
    QDir().mkpath(folder);
    CteImportSinks sinks;
    QStringList lines;
    sinks.addLogLine = [&lines](const QString& t) { lines << t; };
    sinks.showNotice = [](const Notice&) {};
    sinks.now = [] { return QDateTime::currentDateTime(); };
    for (const qint64 size : {kCteFileSizeLimit - 64 * 1024, kCteFileSizeLimit + 1024 * 1024, qint64(100) << 20}) {
        const QString path = folder + QStringLiteral("/LARGE.XML");
        {
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(LargeCte(size));
        }
        const qint64 fileBytes = QFileInfo(path).size();
        lines.clear();
        const long long before = ResidentKilobytes();
        ResetPeak();
        CteFileResult result{};
        const double seconds = Bench::Best().take([&] {
            result = ImportCteFile(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, path, QStringLiteral("LARGE.XML"), sinks);
        });
        const double peakMb = (PeakKilobytes() - before) / 1024.0;
        std::printf("  a file of %.1f MB: %s in %.3f s, peak memory %+.1f MB (%.1fx the file); last line: %s\n",
                    fileBytes / 1048576.0, result == CteFileResult::Stored ? "stored" : "not stored", seconds, peakMb,
                    peakMb * 1048576.0 / double(fileBytes), qPrintable(lines.value(lines.size() - 1)));
    }
    QFile::remove(folder + QStringLiteral("/LARGE.XML"));
    SessionDatabase().close();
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
            const std::optional<CteFileContent> content = CteFileContent::fromBytes(in.readAll()).value;
            if (!content || !FindCteBlock(*content).isValid())
                std::printf("  not parsed: %s\n", qPrintable(f));
        }
    });
    Bench::report("files parsed (read, decoded, well-formed)", parse, files.size(), 0);

    const double read = Bench::time([&] {
        for (const QString& f : files) {
            QFile in(folder + u'/' + f);
            in.open(QIODevice::ReadOnly);
            const std::optional<CteFileContent> content = CteFileContent::fromBytes(in.readAll()).value;
            ImportedCte cte;
            const Outcome<bool> accepted =
                ReadCteBlock(SessionDatabase(), *content, FindCteBlock(*content), cte, [](const QString&) {});
            if (!accepted.value)
                std::printf("  not accepted: %s\n", qPrintable(f));
        }
    });
    Bench::report("blocks read with their look-ups, not stored (vs parsed)", read, files.size(), parse);

    // The import and the bare insert of its rows, in turns, each from empty tables.
    const auto emptyTables = [] {
        SessionDatabase().execute(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE"));
        SessionDatabase().execute(QStringLiteral("DELETE FROM InfoDadosNRMCTE"));
    };
    emptyTables();
    long long stored = importFolder(folder, files);
    if (stored != kFiles)
        std::printf("  only %lld files stored\n", stored);
    const std::vector<QStringList> inserts = insertsPerFile();
    Bench::Best import, bare, bareOne;
    for (int round = 0; round < 5; ++round) {
        emptyTables();
        import.take([&] { stored = importFolder(folder, files); });
        emptyTables();
        bare.take([&] { insertAll(inserts); });
        emptyTables();
        bareOne.take([&] { insertAllAtOnce(inserts); });
    }
    if (stored != kFiles)
        std::printf("  only %lld files stored\n", stored);
    Bench::report("bare insert of the same rows, one transaction", bareOne.wall, files.size(), 0);
    Bench::report("the same, a transaction per file", bare.wall, files.size(), 0);
    Bench::report("parse + bare insert (the base)", parse + bareOne.wall, files.size(), 0);
    Bench::report("import, 2,000 documents and 6,000 lines (vs parsed)", import.wall, files.size(), parse);
    Bench::report("import (vs blocks read, not stored)", import.wall, files.size(), read);
    const double ratio = import.wall / (parse + bareOne.wall);
    std::printf("  import: %.0f files/s (goal: at least 3,000) and %.2fx its base (goal: at most 3.00x), "
                "%.2fx parse + the insert with a transaction per file; CPU %.3f s (%.0f files per CPU second) "
                "against %.3f s bare in one transaction; %s\n",
                files.size() / import.wall, ratio, import.wall / (parse + bare.wall), import.cpu,
                files.size() / import.cpu, bareOne.cpu,
                files.size() / import.wall >= 3000 && ratio <= 3.0 ? "holds" : "MISSED");
    Bench::noteGoal("import, files per second", files.size() / import.wall, 3000, true, " files/s");
    Bench::noteGoal("import / parse + bare insert in one transaction", ratio, 3.0, false);

    const double again = Bench::time([&] {
        if (importFolder(folder, files) != 0)
            std::printf("  a file was stored again\n");
    });
    Bench::report("the same folder imported again (vs parsed)", again, files.size(), parse);
    SessionDatabase().close();
}

Bench::Registrar reg("cteimport", run);
Bench::Registrar regLarge("cteimport-large", largeFiles);
}  // namespace
