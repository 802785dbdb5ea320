#include "freight/CteImport.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"
#include "platform/DbSession.h"

#include <QDir>
#include <QFile>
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

// a ÷ b in whole units, halves away from zero; b > 0.
long long DivideRounded(__int128 a, __int128 b)
{
    const bool negative = a < 0;
    const __int128 magnitude = negative ? -a : a;
    const __int128 q = (2 * magnitude + b) / (2 * b);
    return static_cast<long long>(negative ? -q : q);
}

// The value in units of 1/10,000 (the weights' precision).
__int128 TenThousandths(const Decimal& value)
{
    return (value.rounded(4) * Decimal(10000)).integerPart().toText().toLongLong();
}

// The attachment as the column holds it; on SYBASEANY its backslashes are doubled.
QString StoredPath(const QString& path)
{
    return DbDialect == u"SYBASEANY" ? DoubleBackslashes(path) : path;
}

QString Quoted(const QString& text) { return u'\'' + SqlText(text) + u'\''; }

QString Amount(long long cents) { return DbNumber13Dec2(FormatNumber(Decimal::fromCText(CentsText(cents)).value_or(Decimal()), QStringLiteral("0.00"))); }
}  // namespace

long long ToCents(const Decimal& value)
{
    return (value.rounded(2) * Decimal(100)).integerPart().toText().toLongLong();
}

QString CentsText(long long cents)
{
    const bool negative = cents < 0;
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(cents) : cents;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QList<int> ValidComponents(const ImportedCte& cte)
{
    QList<int> valid;
    for (int i = 0; i < cte.components.size(); ++i)
        if (!cte.components[i].name.trimmed().isEmpty() && !cte.components[i].value.isZero())
            valid << i;
    return valid;
}

QList<CteNoteShare> ApportionCte(const ImportedCte& cte)
{
    QList<int> withNote;
    __int128 totalWeight = 0;
    for (int i = 0; i < cte.keys.size(); ++i) {
        if (!cte.keys[i].receivingNote.isEmpty())
            withNote << i;
        if (cte.keys[i].weight > Decimal(0))
            totalWeight += TenThousandths(cte.keys[i].weight);
    }
    const QList<int> valid = ValidComponents(cte);
    QList<long long> componentValues;
    long long componentTotal = 0;
    for (int c : valid) {
        componentValues << ToCents(cte.components[c].value);
        componentTotal += componentValues.last();
    }
    const long long freight = ToCents(cte.freightValue);
    const long long toReceive = ToCents(cte.amountToReceive);
    const int n = int(withNote.size());

    QList<CteNoteShare> shares;
    long long sumFreight = 0;
    long long sumToReceive = 0;
    for (int c = 1; c <= n; ++c) {
        const int entry = withNote[c - 1];
        CteNoteShare share;
        share.entry = entry;
        if (n <= 1) {
            share.freightCents = freight;
            share.toReceiveCents = toReceive;
            share.componentCents = componentValues;
            shares << share;
            continue;
        }
        if (c < n) {
            const __int128 weight = cte.keys[entry].weight > Decimal(0) ? TenThousandths(cte.keys[entry].weight) : 0;
            if (weight > 0 && totalWeight > 0) {
                share.freightCents = DivideRounded(__int128(freight) * weight, totalWeight);
                share.toReceiveCents = DivideRounded(__int128(toReceive) * weight, totalWeight);
            }
        } else {
            share.freightCents = std::max(0LL, freight - sumFreight);
            share.toReceiveCents = std::max(0LL, toReceive - sumToReceive);
        }
        sumFreight += share.freightCents;
        sumToReceive += share.toReceiveCents;

        // The note's components follow its freight share; the last one takes what the
        // note's share of the components' total leaves.
        const bool shareless = share.freightCents <= 0 || freight <= 0;
        const long long noteTotal =
            shareless ? 0 : DivideRounded(__int128(componentTotal) * share.freightCents, freight);
        long long sumComponents = 0;
        for (int k = 0; k < componentValues.size(); ++k) {
            long long part = 0;
            if (!shareless) {
                if (k + 1 < componentValues.size())
                    part = DivideRounded(__int128(componentValues[k]) * share.freightCents, freight);
                else
                    part = std::max(0LL, noteTotal - sumComponents);
            }
            sumComponents += part;
            share.componentCents << part;
        }
        shares << share;
    }
    return shares;
}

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
        // A dialect without a date-time literal keeps the import's day, as a manual save does.
        QString imported = SqlDateTimeLiteral(importTime.toString(QStringLiteral("ddMMyyyyHHmmss")));
        if (imported.isEmpty())
            imported = SqlDateLiteral(importTime.toString(QStringLiteral("ddMMyyyy")));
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

        DbTransaction transaction(db);
        for (const CteNoteShare& share : shares) {
            const QString note = cte.keys[share.entry].receivingNote;
            const QString noteValue = Quoted(note);
            {
                DbReader r = db.read(QStringLiteral("SELECT * FROM InfoDadosNRMCTE WHERE EMPRESA = ") + company +
                                     QStringLiteral(" AND UNIDADE = ") + unit + QStringLiteral(" AND NUM_NRM = ") +
                                     noteValue + QStringLiteral(" AND CHAVE_CTE = ") + key +
                                     QStringLiteral(" AND MANUAL = 'N' "));
                if (!r.eof()) {
                    addLogLine(kAlreadyImported + note + QStringLiteral(" CT-e: ") + cteKey);
                    continue;
                }
            }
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
            written = true;
        }
        if (written)
            transaction.commit();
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
