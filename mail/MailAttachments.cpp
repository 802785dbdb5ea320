/*
 * Reads the configured mail folder and prepares, checks and opens attachment paths. Problems come
 * back to the caller as messages in a Notice or Outcome. An attachment to be opened has its quotes
 * stripped, is checked as a readable file, then as a program, and only then reaches the desktop's
 * opener.
 */
#include "mail/MailAttachments.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "platform/DbSession.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QUrl>

const QString kMailFolderParametersMissing =
    QStringLiteral("Verifique os parâmetros de anexos de Email. Corrija e tente novamente.");
const QString kMailFolderInvalid = QStringLiteral("Diretório de anexo inválido. Verifique e corrija");
const QString kAttachmentInvalidLocation =
    QStringLiteral("Anexo do email se encontra em local inválido, verifique e corrija.");
const QString kAttachmentUnreadable =
    QStringLiteral("Arquivo anexo não encontrado ou sem permissão de leitura, verifique e corrija");
const QString kAttachmentIsProgram = QStringLiteral("Anexo do email é um programa e não será aberto.");
const QString kAttachmentIsDatabase =
    QStringLiteral("Arquivo anexo é o banco de dados em uso e não pode ser enviado, verifique e corrija");

Outcome<QString> GetMailFolder(DbConnection& db, const QString& mode)
{
    Outcome<QString> out;
    try {
        DbReader r = db.read(QStringLiteral("SELECT * FROM PARAMQXIMPEMAIL "));
        if (r.eof()) {
            out.notice << BoxMessage{kMailFolderParametersMissing, Mb::Exclamation};
            return out;
        }
        // Only "1" selects LocalEmail; any other mode, an empty one included, reads LocalAnexo of
        // the first row.
        const QString stored = r.text(mode == u"1" ? u"LocalEmail" : u"LocalAnexo");
        out.value = UndoubleBackslashes(stored).trimmed();
    } catch (const AppError& e) {
        // A missing current record counts as no folder: the value is empty and there is no notice,
        // so callers must check the value too.
        if (e.number() != ErrNo::NoCurrentRecord)
            out.notice << ErrorMessage(e);
        out.value.clear();
    }
    return out;
}

QString QuotedAttachmentPath(const QString& path) { return u'"' + path.trimmed() + u'"'; }

QString AttachmentFilePath(const QString& text)
{
    QString t = text.trimmed();
    // At most one quote goes from each end, each tested separately. A lone quote is removed here
    // and leaves an empty text.
    if (t.startsWith(u'"'))
        t.remove(0, 1);
    if (t.endsWith(u'"'))
        t.chop(1);
    // Blanks inside the quotes appear only once these are gone: `" a.txt "` ends as `a.txt`.
    return t.trimmed();
}

bool IsReadableRegularFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // exists() follows links, so a link leading nowhere stops here.
    if (!info.exists())
        return false;
    // A link counts for what it leads to.
    const QFileInfo target(info.canonicalFilePath());
    return target.exists() && target.isFile() && target.isReadable();
}

Notice OpenMailAttachment(const QString& storedPath)
{
    Notice notice;
    const QString path = AttachmentFilePath(storedPath);
    // No path means nothing to open, and the notice stays empty.
    if (path.isEmpty())
        return notice;
    if (!IsReadableRegularFile(path)) {
        notice << BoxMessage{kAttachmentInvalidLocation, Mb::OkOnly};
        return notice;
    }
    // Another user may have named the file: it is handed to the desktop's opener as a
    // document, never started itself.
    const QFileInfo target(QFileInfo(path).canonicalFilePath());
    // The link's target is judged, not its own name: report.pdf leading to run.desktop is refused.
    if (target.isExecutable() || target.suffix().compare(u"desktop", Qt::CaseInsensitive) == 0) {
        notice << BoxMessage{kAttachmentIsProgram, Mb::Exclamation};
        return notice;
    }
    // Full encoding keeps special characters part of the path: `a#b.txt` is passed as `a%23b.txt`,
    // not cut at a fragment.
    if (!Shell::openDocument(QUrl::fromLocalFile(target.absoluteFilePath()).toString(QUrl::FullyEncoded))) {
        const AppError error = RuntimeError(ErrNo::FileNotFound, QStringLiteral("Shell"));
        notice << ErrorMessage(error, QStringLiteral("Erro na Instalação do Aplicativo"));
    }
    return notice;
}
