#include "freight/CteImport.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"
#include "platform/DbSession.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>

namespace {
const QString kAlreadyImported = QStringLiteral("CT-e para NRM já foi importado: ");
const QString kFileError = QStringLiteral("Erro no arquivo: ");
const QString kInvalidFormat = QStringLiteral(" Formato Inválido ");
const QString kPathTooLong = QStringLiteral(" Tamanho do caminho do anexo excede o permitido ");
const QString kProcessing = QStringLiteral("Processando arquivo: ");
const QString kNoCte = QStringLiteral("Erro: Formato Inválido - Não possui informações de CT-e ");
const QString kStored = QStringLiteral("Conhecimento de frete para a NRM: ");
const QString kStoredEnd = QStringLiteral(" incluído com sucesso");
const QString kNotWritten = QStringLiteral("Erro na gravação do Conhecimento de frete para a NRM: ");
const QString kRejected = QStringLiteral("Erro: Conhecimento de frete para a NRM: ");
const QString kNotConsidered = QStringLiteral(" não será considerado ");
const QString kFileDone = QStringLiteral("Arquivo processado com sucesso: ");

// The attachment as the column holds it; on SYBASEANY its backslashes are doubled.
QString StoredPath(const QString& path)
{
    return DbDialect == u"SYBASEANY" ? DoubleBackslashes(path) : path;
}

QString Quoted(const QString& text) { return u'\'' + SqlText(text) + u'\''; }

QString Amount(long long cents) { return DbNumber13Dec2(FormatNumber(Decimal::fromCText(CentsText(cents)).value_or(Decimal()), QStringLiteral("0.00"))); }
}  // namespace

Outcome<bool> StoreImportedCte(DbConnection& db, const ImportedCte& cte, const QString& path,
                               const QDateTime& importTime, const AddLogLineFn& addLogLine)
{
    Notice notice;
    const QList<CteNoteShare> shares = ApportionCte(cte);
    const QList<int> valid = ValidComponents(cte);
    const QString cteKey = PadOrCut(cte.cteKey, FreightWidth::CteKey);
    bool written = false;
    try {
        // The values every row of the CT-e shares.
        const QString company = Quoted(cte.company);
        const QString unit = Quoted(cte.unit);
        const QString key = Quoted(cteKey);
        const QString carrierTaxNumber = cte.carrierCnpj.trimmed().rightJustified(FreightWidth::CarrierTaxNumber, u'0', true);
        const QString receipt = SqlDateLiteral(QString(cte.receiptDate).remove(u'/'));
        const QString imported = SqlDateTimeLiteral(importTime.toString(QStringLiteral("ddMMyyyyHHmmss")));
        const QString documentTail =
            QStringLiteral(", 'N', ") + key + QStringLiteral(", ") +
            Quoted(PadOrCut(cte.cteNumber, FreightWidth::CteNumber)) + QStringLiteral(", ") + Quoted(carrierTaxNumber) +
            QStringLiteral(", ") + Quoted(PadOrCut(QuotesToSpaces(cte.carrierName), FreightWidth::CarrierName)) +
            QStringLiteral(", ") +
            Quoted(PadOrCut(QuotesToSpaces(cte.natureOfOperation), FreightWidth::NatureOfOperation)) +
            QStringLiteral(", ");
        const QString documentEnd =
            QStringLiteral(", ") + receipt + QStringLiteral(", ") + Quoted(UserId) + QStringLiteral(", ") + imported +
            QStringLiteral(", ") + Quoted(PadOrCut(QuotesToSpaces(cte.observation), FreightWidth::Observation)) +
            QStringLiteral(", ") + Quoted(PadOrCut(StoredPath(path), FreightWidth::Attachment)) + QStringLiteral(")");

        const QString cteCondition = QStringLiteral(" WHERE EMPRESA = ") + company + QStringLiteral(" AND UNIDADE = ") +
                                     unit + QStringLiteral(" AND CHAVE_CTE = ") + key +
                                     QStringLiteral(" AND MANUAL = 'N'");

        DbTransaction transaction(db);
        // The notes of this CT-e imported before, read once.
        QSet<QString> importedBefore;
        for (DbReader r = db.read(QStringLiteral("SELECT NUM_NRM FROM InfoDadosNRMCTE") + cteCondition); !r.eof();
             r.moveNext())
            importedBefore.insert(WithoutTrailingBlanks(r.text(0)));
        const bool nothingNew = std::all_of(shares.cbegin(), shares.cend(), [&](const CteNoteShare& share) {
            return importedBefore.contains(WithoutTrailingBlanks(cte.keys[share.entry].receivingNote));
        });
        if (nothingNew) {
            for (const CteNoteShare& share : shares)
                addLogLine(kAlreadyImported + cte.keys[share.entry].receivingNote + QStringLiteral(" CT-e: ") + cteKey);
            return Outcome<bool>(false, notice);
        }
        // A note found since the CT-e was imported: the CT-e is written again whole, so
        // that its documents add up to it.
        if (!importedBefore.isEmpty()) {
            transaction.execute(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE") + cteCondition);
            transaction.execute(QStringLiteral("DELETE FROM InfoDadosNRMCTE") + cteCondition);
        }
        for (const CteNoteShare& share : shares) {
            const QString noteValue = Quoted(cte.keys[share.entry].receivingNote);
            transaction.execute(
                QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                               "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, "
                               "MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO) VALUES (") +
                company + QStringLiteral(", ") + unit + QStringLiteral(", ") + noteValue + documentTail +
                Amount(share.freightCents) + QStringLiteral(", ") + Amount(share.toReceiveCents) + documentEnd);
            for (int k = 0; k < valid.size(); ++k) {
                transaction.execute(
                    QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                                   "TIPO_DESPESA, VALOR_DESPESA) VALUES (") +
                    company + QStringLiteral(", ") + unit + QStringLiteral(", ") + noteValue + QStringLiteral(", 'N', ") +
                    key + QStringLiteral(", ") +
                    Quoted(PadOrCut(QuotesToSpaces(cte.components[valid[k]].name), FreightWidth::ExpenseType)) +
                    QStringLiteral(", ") + Amount(share.componentCents.value(k)) + QStringLiteral(")"));
            }
        }
        transaction.commit();
        written = true;
    } catch (const AppError& e) {
        written = false;
        if (e.isLock())
            notice << LockMessage();
        else if (e.number() != ErrNo::NoCurrentRecord)
            notice << ErrorMessage(e);
    }
    return Outcome<bool>(written, notice);
}

CteFileResult ImportCteFile(DbConnection& db, const QString& path, const QString& displayName,
                            const CteImportSinks& sinks)
{
    const auto& log = sinks.addLogLine;
    const auto show = [&sinks](const Notice& notice) {
        if (!notice.isEmpty() && sinks.showNotice)
            sinks.showNotice(notice);
    };
    // Every row keeps the file's path: one that the column would cut names no file, or
    // another one.
    if (StoredPath(path).size() > FreightWidth::Attachment) {
        log(kFileError + displayName + kPathTooLong);
        return CteFileResult::Refused;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        log(kFileError + displayName + u' ' + file.errorString() + u' ');
        return CteFileResult::Refused;
    }
    if (file.atEnd()) {
        log(kFileError + displayName + kInvalidFormat);
        return CteFileResult::Refused;
    }
    const QByteArray bytes = file.readAll();
    const bool readWhole = file.error() == QFileDevice::NoError;
    const QString readError = file.errorString();
    file.close();
    if (!readWhole) {
        log(kFileError + displayName + u' ' + readError + u' ');
        return CteFileResult::Refused;
    }
    const QDateTime importTime = sinks.now ? sinks.now() : QDateTime::currentDateTime();
    log(kProcessing + displayName);

    QString error;
    const std::optional<CteFileContent> content = CteFileContent::fromBytes(bytes, &error);
    if (!content) {
        log(kFileError + displayName + QStringLiteral(" Formato Inválido - ") + error + u' ');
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
        const Outcome<bool> read = ReadCteBlock(db, *content, block, cte, log);
        show(read.notice);
        const QString firstNote = cte.firstReceivingNote();
        if (read.value) {
            const Outcome<bool> stored = StoreImportedCte(db, cte, path, importTime, log);
            show(stored.notice);
            lastStored = stored.value;
            if (stored.value)
                log(kStored + firstNote + kStoredEnd);
            else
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
