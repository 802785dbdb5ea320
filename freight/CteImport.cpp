#include "freight/CteImport.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"
#include "platform/DbSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

namespace {
const QString kAlreadyImported = QStringLiteral("CT-e para NRM já foi importado: ");
const QString kFileError = QStringLiteral("Erro no arquivo: ");
const QString kInvalidFormat = QStringLiteral(" Formato Inválido ");
const QString kPathTooLong = QStringLiteral(" Tamanho do caminho do anexo excede o permitido ");
const QString kFileTooLarge = QStringLiteral(" Tamanho do arquivo excede o permitido para um CT-e (10 MB) ");
const QString kDatabaseFile = QStringLiteral(" É o banco de dados em uso e não foi lido ");
const QString kProcessing = QStringLiteral("Processando arquivo: ");
const QString kNoCte = QStringLiteral("Erro: Formato Inválido - Não possui informações de CT-e ");
const QString kStored = QStringLiteral("Conhecimento de frete para a NRM: ");
const QString kStoredEnd = QStringLiteral(" incluído com sucesso");
const QString kNotWritten = QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: ");
const QString kRejected = QStringLiteral("Erro: Conhecimento de frete para a NRM: ");
const QString kNotConsidered = QStringLiteral(" não será considerado ");
const QString kFileDone = QStringLiteral("Arquivo processado com sucesso: ");
const QString kRunStopped = QStringLiteral("Conexão com o Banco de Dados perdida, processamento interrompido no arquivo: ");
const QString kRunStoppedEnd = QStringLiteral(" (este arquivo e os seguintes não foram importados) ");

// The attachment as the column holds it; on SYBASEANY its backslashes are doubled.
QString StoredPath(const QString& path, const QString& dialect)
{
    return dialect == u"SYBASEANY" ? DoubleBackslashes(path) : path;
}

QString Amount(long long cents, const QString& decimalSeparator)
{
    return DbNumber13Dec2(CentsText(cents), decimalSeparator);
}

// Writes the CT-e's documents and lines inside the transaction open on `db`: the notes
// written, in entry order; none (nothing written, a line for each note) when every
// note was imported before. A database error is raised.
QStringList WriteCte(DbConnection& db, const CteImportSession& session, const ImportedCte& cte, const QString& path,
              const QDateTime& importTime, const AddLogLineFn& addLogLine, CteLookAhead* lookAhead = nullptr)
{
    const QList<CteNoteShare> shares = ApportionCte(cte);
    const QList<int> valid = ValidComponents(cte);
    const QString cteKey = PadOrCut(cte.cteKey, FreightWidth::CteKey);
    // The values every row of the CT-e shares.
    const QString company = SqlQuoted(cte.company);
    const QString unit = SqlQuoted(cte.unit);
    const QString key = SqlQuoted(cteKey);
    const QString carrierTaxNumber =
        cte.carrierCnpj.trimmed().rightJustified(FreightWidth::CarrierTaxNumber, u'0', true);
    const QString receipt = SqlDateLiteral(QString(cte.receiptDate).remove(u'/'), session.dialect);
    // A dialect without a date-time literal keeps the import's day, as a manual save does.
    QString imported = SqlDateTimeLiteral(importTime.toString(QStringLiteral("ddMMyyyyHHmmss")), session.dialect);
    if (imported.isEmpty())
        imported = SqlDateLiteral(importTime.toString(QStringLiteral("ddMMyyyy")), session.dialect);
    const QString documentTail =
        QStringLiteral(", 'N', ") + key + QStringLiteral(", ") +
        SqlQuoted(PadOrCut(cte.cteNumber, FreightWidth::CteNumber)) + QStringLiteral(", ") +
        SqlQuoted(carrierTaxNumber) +
        QStringLiteral(", ") + SqlQuoted(PadOrCut(QuotesToSpaces(cte.carrierName), FreightWidth::CarrierName)) +
        QStringLiteral(", ") +
        SqlQuoted(PadOrCut(QuotesToSpaces(cte.natureOfOperation), FreightWidth::NatureOfOperation)) +
        QStringLiteral(", ");
    const QString documentEnd =
        QStringLiteral(", ") + receipt + QStringLiteral(", ") + SqlQuoted(session.user) + QStringLiteral(", ") + imported +
        QStringLiteral(", ") + SqlQuoted(PadOrCut(QuotesToSpaces(cte.observation), FreightWidth::Observation)) +
        QStringLiteral(", ") + SqlQuoted(PadOrCut(StoredPath(path, session.dialect), FreightWidth::Attachment)) + QStringLiteral(")");

    const QString cteCondition = QStringLiteral(" WHERE EMPRESA = ") + company + QStringLiteral(" AND UNIDADE = ") +
                                 unit + QStringLiteral(" AND CHAVE_CTE = ") + key +
                                 QStringLiteral(" AND MANUAL = 'N'");

    // The notes of this CT-e imported before, read once (or with the batch's): each as
    // compared, and as held.
    QHash<QString, QString> importedBefore;
    if (const std::optional<QStringList> ahead =
            lookAhead ? lookAhead->importedNotes(db, cte.company, cte.unit, cteKey) : std::nullopt) {
        for (const QString& held : *ahead)
            importedBefore.insert(WithoutTrailingBlanks(held), held);
    } else {
        for (DbReader r = db.read(QStringLiteral("SELECT NUM_NRM FROM InfoDadosNRMCTE") + cteCondition); !r.eof();
             r.moveNext())
            importedBefore.insert(WithoutTrailingBlanks(r.text(0)), r.text(0));
    }
    const bool nothingNew = std::all_of(shares.cbegin(), shares.cend(), [&](const CteNoteShare& share) {
        return importedBefore.contains(WithoutTrailingBlanks(cte.keys[share.entry].receivingNote));
    });
    if (nothingNew) {
        for (const CteNoteShare& share : shares)
            addLogLine(kAlreadyImported + cte.keys[share.entry].receivingNote + QStringLiteral(" CT-e: ") + cteKey);
        return {};
    }
    // A note found since the CT-e was imported: the CT-e is written again whole, so
    // that its documents add up to it.
    if (!importedBefore.isEmpty()) {
        QString notes;
        for (const QString& held : std::as_const(importedBefore))
            notes += (notes.isEmpty() ? QString() : QStringLiteral(", ")) + SqlQuoted(held);
        db.execute(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE") + cteCondition +
                   QStringLiteral(" AND NUM_NRM IN (") + notes + u')');
        db.execute(QStringLiteral("DELETE FROM InfoDadosNRMCTE") + cteCondition);
    }
    QStringList written;
    for (const CteNoteShare& share : shares) {
        written << cte.keys[share.entry].receivingNote;
        const QString noteValue = SqlQuoted(cte.keys[share.entry].receivingNote);
        db.execute(
            QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                           "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, "
                           "MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO) VALUES (") +
            company + QStringLiteral(", ") + unit + QStringLiteral(", ") + noteValue + documentTail +
            Amount(share.freightCents, session.decimalSeparator) + QStringLiteral(", ") +
            Amount(share.toReceiveCents, session.decimalSeparator) + documentEnd);
        for (int k = 0; k < valid.size(); ++k) {
            db.execute(
                QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                               "TIPO_DESPESA, VALOR_DESPESA) VALUES (") +
                company + QStringLiteral(", ") + unit + QStringLiteral(", ") + noteValue + QStringLiteral(", 'N', ") +
                key + QStringLiteral(", ") +
                SqlQuoted(PadOrCut(QuotesToSpaces(cte.components[valid[k]].name), FreightWidth::ExpenseType)) +
                QStringLiteral(", ") + Amount(share.componentCents.value(k), session.decimalSeparator) +
                QStringLiteral(")"));
        }
    }
    if (lookAhead)
        lookAhead->cteWritten(cte.company, cte.unit, cteKey, written);
    return written;
}

// The box of a database error met while storing.
void NoteStoreError(const AppError& e, Notice& notice)
{
    // A CT-e another user imported at the same moment is refused by the documents' key,
    // as every other insert another user stored meanwhile.
    if (const std::optional<BoxMessage> refusal = WriteRefusalMessage(e))
        notice << *refusal;
    else if (e.number() != ErrNo::NoCurrentRecord)
        notice << ErrorMessage(e);
}

// What one file's reading needs: where its lines and boxes go, the clock, the takers
// known, the batch's look-ups read ahead (none when alone), and how an accepted CT-e
// is stored (the notes written, none when nothing was; the boxes of a failure in the
// notice).
struct FileRun {
    DbConnection& db;
    AddLogLineFn log;
    std::function<void(const Notice&)> show;
    std::function<QDateTime()> now;
    std::function<QStringList(const ImportedCte&, const QString& path, const QDateTime&, Notice&)> store;
    CteTakers* takers;
    QString dialect;
    CteLookAhead* lookAhead = nullptr;
};

// A file's bytes, or the line that refuses it unread.
struct FileBytes {
    QByteArray bytes;
    QString refusal;
};

FileBytes ReadFileBytes(const CteFileToImport& toImport, const QString& dialect)
{
    const QString& path = toImport.path;
    const QString& displayName = toImport.displayName;
    // Every row keeps the file's path: one that the column would cut names no file, or
    // another one.
    if (StoredPath(path, dialect).size() > FreightWidth::Attachment)
        return {QByteArray(), kFileError + displayName + kPathTooLong};
    // The database's own files (a link to one named as a CT-e in the folder) are never
    // opened: closing the file again would drop the session's locks on the database.
    if (IsOpenDatabaseFile(path))
        return {QByteArray(), kFileError + displayName + kDatabaseFile};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QByteArray(), kFileError + displayName + u' ' + file.errorString() + u' '};
    if (file.atEnd())
        return {QByteArray(), kFileError + displayName + kInvalidFormat};
    // Never more than the limit is read, whatever size the file claims.
    if (file.size() > kCteFileSizeLimit)
        return {QByteArray(), kFileError + displayName + kFileTooLarge};
    // Read into room for the size the file claims (one byte more, to see it grow),
    // more room taken only while it goes on: a batch holds its files' bytes at once.
    QByteArray bytes(std::min(file.size(), kCteFileSizeLimit) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (qint64 n; (n = file.read(bytes.data() + got, bytes.size() - got)) > 0;) {
        got += qsizetype(n);
        if (got == bytes.size()) {
            if (got > kCteFileSizeLimit)
                break;
            bytes.resize(std::min(qint64(got) * 2, kCteFileSizeLimit + 1));
        }
    }
    bytes.resize(got);
    const bool readWhole = file.error() == QFileDevice::NoError;
    const QString readError = file.errorString();
    file.close();
    if (!readWhole)
        return {QByteArray(), kFileError + displayName + u' ' + readError + u' '};
    if (bytes.size() > kCteFileSizeLimit)
        return {QByteArray(), kFileError + displayName + kFileTooLarge};
    return {std::move(bytes), QString()};
}

CteFileResult ImportFile(const FileRun& run, const CteFileToImport& toImport, FileBytes read)
{
    const QString& path = toImport.path;
    const QString& displayName = toImport.displayName;
    const auto& log = run.log;
    const auto show = [&run](const Notice& notice) {
        if (!notice.isEmpty())
            run.show(notice);
    };
    if (!read.refusal.isEmpty()) {
        log(read.refusal);
        return CteFileResult::Refused;
    }
    QByteArray bytes = std::move(read.bytes);
    const QDateTime importTime = run.now();
    log(kProcessing + displayName);

    const Outcome<std::optional<CteFileContent>> decoded = CteFileContent::fromBytes(std::move(bytes));
    const std::optional<CteFileContent>& content = decoded.value;
    if (!content) {
        log(kFileError + displayName + QStringLiteral(" Formato Inválido - ") + decoded.notice.message() + u' ');
        return CteFileResult::Refused;
    }
    CteBlock block = FindCteBlock(*content);
    if (!block.isValid()) {
        log(kNoCte);
        return CteFileResult::Refused;
    }
    bool lastStored = false;
    while (block.isValid()) {
        ImportedCte cte;
        const Outcome<bool> accepted = ReadCteBlock(run.db, *content, block, cte, log, run.takers, run.lookAhead);
        show(accepted.notice);
        const QString firstNote = cte.firstReceivingNote();
        if (accepted.value) {
            Notice notice;
            const QStringList written = run.store(cte, path, importTime, notice);
            show(notice);
            lastStored = !written.isEmpty();
            // Every note written gets its line: a CT-e written again with a note found
            // since rewrites the notes it had as well.
            for (const QString& note : written)
                log(kStored + note + kStoredEnd);
            if (!lastStored)
                log(kNotWritten + firstNote + kNotConsidered);
        } else {
            lastStored = false;
            log(kRejected + firstNote + kNotConsidered);
        }
        block = FindCteBlock(*content, block.end + 1);
    }
    if (!lastStored)
        return CteFileResult::NotStored;
    log(kFileDone + displayName);
    return CteFileResult::Stored;
}
}  // namespace

Outcome<bool> StoreImportedCte(DbConnection& db, const CteImportSession& session, const ImportedCte& cte,
                               const QString& path, const QDateTime& importTime, const AddLogLineFn& addLogLine,
                               QStringList* notesWritten)
{
    Notice notice;
    QStringList written;
    try {
        DbTransaction transaction(db);
        written = WriteCte(db, session, cte, path, importTime, addLogLine);
        if (!written.isEmpty())
            transaction.commit();
    } catch (const AppError& e) {
        written.clear();
        NoteStoreError(e, notice);
    }
    if (notesWritten)
        *notesWritten = written;
    return Outcome<bool>(!written.isEmpty(), notice);
}

QList<CteFileResult> ImportCteFiles(DbConnection& db, const CteImportSession& session,
                                    const QList<CteFileToImport>& files, const CteImportSinks& sinks)
{
    QList<CteFileResult> results(files.size(), CteFileResult::Refused);
    CteTakers takers;
    const auto now = [&sinks] { return sinks.now ? sinks.now() : QDateTime::currentDateTime(); };
    const auto show = [&sinks](const Notice& notice) {
        if (sinks.showNotice)
            sinks.showNotice(notice);
    };
    // A lost connection: the line that says where the run stopped, the error box (once)
    // and the end of the program; the files from `at` on are not imported.
    const auto stopped = [&](qsizetype at, const AppError& error) {
        for (qsizetype i = at; i < results.size(); ++i)
            results[i] = CteFileResult::Stopped;
        sinks.addLogLine(kRunStopped + files[at].displayName + kRunStoppedEnd);
        Notice notice;
        notice << ErrorMessage(error);
        notice.closeMainWindow = true;
        show(notice);
        return results;
    };
    // Each CT-e in a transaction of its own, its lines and boxes as they come.
    const FileRun alone{db, sinks.addLogLine, show, now,
                        [&](const ImportedCte& cte, const QString& path, const QDateTime& time, Notice& notice) {
                            QStringList written;
                            const Outcome<bool> stored =
                                StoreImportedCte(db, session, cte, path, time, sinks.addLogLine, &written);
                            // A lost connection stops the run, which tells it once.
                            db.raiseIfLost();
                            notice << stored.notice;
                            return written;
                        },
                        &takers, session.dialect};

    // The files go in batches, each one transaction, whose lines and boxes are held
    // until it is written. A batch's files are read before it begins (kBatchFiles of
    // them at most, and no more once they hold kReadAheadBytes or the look-ups are
    // full), and the keys they name
    // looked up once for all of them (CteLookAhead); the batch then ends with its files
    // or after kBatchMilliseconds, so that other users' writes never wait long. A
    // database error undoes the batch, whose files then go again one CT-e at a time
    // without the look-ups read ahead, each failure met on its own.
    constexpr qsizetype kBatchFiles = 200;
    constexpr qint64 kBatchMilliseconds = 250;
    constexpr qint64 kReadAheadBytes = 1024 * 1024;
    struct Held {
        QString line;
        Notice boxes;
    };
    CteLookAhead lookAhead;
    qsizetype next = 0;
    // The first file whose writes are not committed.
    qsizetype uncommitted = 0;
    try {
        while (next < files.size()) {
            uncommitted = next;
            const qsizetype first = next;
            std::vector<FileBytes> read;
            lookAhead.clear();
            for (qint64 bytes = 0; first + qsizetype(read.size()) < files.size() &&
                                   qsizetype(read.size()) < kBatchFiles && bytes < kReadAheadBytes &&
                                   !lookAhead.isFull();) {
                read.push_back(ReadFileBytes(files[first + qsizetype(read.size())], session.dialect));
                lookAhead.gather(read.back().bytes);
                bytes += read.back().bytes.size();
            }

            QList<Held> held;
            const AddLogLineFn hold = [&held](const QString& text) { held.push_back({text, Notice()}); };
            const FileRun batched{db,
                                  hold,
                                  [&held](const Notice& notice) { held.push_back({QString(), notice}); },
                                  now,
                                  [&](const ImportedCte& cte, const QString& path, const QDateTime& time, Notice&) {
                                      return WriteCte(db, session, cte, path, time, hold, &lookAhead);
                                  },
                                  &takers,
                                  session.dialect,
                                  &lookAhead};
            qsizetype current = next;
            QElapsedTimer elapsed;
            elapsed.start();
            bool written = false;
            try {
                DbTransaction transaction(db);
                for (; next - first < qsizetype(read.size()) && elapsed.elapsed() < kBatchMilliseconds; ++next) {
                    current = next;
                    results[next] = ImportFile(batched, files[next], std::move(read[size_t(next - first)]));
                }
                transaction.commit();
                written = true;
            } catch (const AppError& e) {
                // Nothing of the batch is kept, and the connection will take nothing more.
                if (e.isConnectionLost())
                    throw;
            }
            read.clear();
            if (written) {
                for (const Held& h : held) {
                    if (h.boxes.isEmpty())
                        sinks.addLogLine(h.line);
                    else
                        show(h.boxes);
                }
                continue;
            }
            const qsizetype end = std::max(next, current + 1);
            for (qsizetype i = first; i < end; ++i) {
                uncommitted = i;
                results[i] = ImportFile(alone, files[i], ReadFileBytes(files[i], session.dialect));
            }
            next = end;
        }
    } catch (const AppError& e) {
        if (!e.isConnectionLost())
            throw;
        return stopped(uncommitted, e);
    }
    return results;
}

CteFileResult ImportCteFile(DbConnection& db, const CteImportSession& session, const QString& path,
                            const QString& displayName, const CteImportSinks& sinks)
{
    return ImportCteFiles(db, session, {CteFileToImport{path, displayName}}, sinks).first();
}

QStringList CteFilesOfFolder(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::NoSort);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& f) { return !f.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive); }),
                files.end());
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return files;
}
