#include "mail/OutgoingMail.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SqlLiterals.h"
#include "common/TypedText.h"
#include "mail/MailAttachments.h"

const QString kMailNotSupported =
    QStringLiteral("Envio de e-mail não disponível para este banco de dados. Contacte o Suporte do Aplicativo");
const QString kNoRecipientGeneral =
    QStringLiteral("E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)");
const QString kNoRecipientShort = QStringLiteral("E-mail para envio inválido");
const QString kMailListTooLong = QStringLiteral("Lista de e-mails excede 250 caracteres, verifique e corrija");

const MailField kMailBoxes[7] = {MailField::To,      MailField::Cc,          MailField::Bcc,        MailField::Subject,
                                 MailField::Body,    MailField::Attachment1, MailField::Attachment2};

namespace {

const QString kCcTooLongWithCopy =
    QStringLiteral("Lista de e-mails com cópia excede 250 caracteres com o e-mail do remetente, verifique e corrija");
const QString kPathTooLong = QStringLiteral("Caminho do anexo excede 150 caracteres, verifique e corrija");
const QString kTextTooLong = QStringLiteral("Texto excede o tamanho permitido, verifique e corrija");

bool isPath(MailField f) { return f == MailField::Attachment1 || f == MailField::Attachment2; }
bool isList(MailField f) { return f == MailField::To || f == MailField::Cc || f == MailField::Bcc; }

QString bodyWithLineFeeds(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Line and paragraph separators a rich paste may bring.
    t.replace(QChar(0x2028), u'\n');
    t.replace(QChar(0x2029), u'\n');
    for (QChar& c : t)
        if ((c.unicode() < 32 && c != u'\n') || c.unicode() == 127)
            c = u' ';
    return t;
}

QString withoutControls(const QString& text)
{
    QString t = ControlCharsToSpaces(text);
    for (QChar& c : t)
        if (c.unicode() == 127 || c.unicode() == 0x2028 || c.unicode() == 0x2029 || c.unicode() == 0x85)
            c = u' ';
    return t;
}

QString literal(MailField field, const QString& value, const QString& dialect)
{
    return SqlQuoted(PadRight(StoredMailText(field, value, dialect), MailFieldWidth(field)));
}

bool overflows(MailField field, const QString& value, const QString& dialect)
{
    return WithoutTrailingBlanks(StoredMailText(field, value, dialect)).size() > MailFieldWidth(field);
}

}  // namespace

int MailFieldWidth(MailField field)
{
    switch (field) {
    case MailField::To:
    case MailField::Cc:
    case MailField::Bcc:
        return MailWidth::List;
    case MailField::Subject:
        return MailWidth::Subject;
    case MailField::Body:
        return MailWidth::Body;
    case MailField::Attachment1:
    case MailField::Attachment2:
        return MailWidth::Attachment;
    case MailField::From:
        return MailWidth::From;
    case MailField::FromName:
        return MailWidth::FromName;
    case MailField::ToName:
        return MailWidth::ToName;
    case MailField::Document:
        return MailWidth::Document;
    case MailField::Number:
        return MailWidth::Number;
    }
    return 0;
}

QString CleanMailText(MailField field, const QString& text)
{
    const QString t = QuotesToSpaces(text);
    return field == MailField::Body ? bodyWithLineFeeds(t) : withoutControls(t);
}

QString StoredMailText(MailField field, const QString& text, const QString& dialect)
{
    QString t = field == MailField::Body ? bodyWithLineFeeds(text) : withoutControls(text);
    if (isPath(field) && dialect == u"SYBASEANY")
        t = DoubleBackslashes(t);
    return t;
}

std::optional<MailField> OutgoingMailOverflow(const OutgoingMail& row, const QString& dialect)
{
    const std::pair<MailField, const QString*> columns[] = {
        {MailField::From, &row.from},          {MailField::FromName, &row.fromName},
        {MailField::To, &row.to},              {MailField::ToName, &row.toName},
        {MailField::Bcc, &row.bcc},            {MailField::Cc, &row.cc},
        {MailField::Subject, &row.subject},    {MailField::Body, &row.body},
        {MailField::Attachment1, &row.attachment1}, {MailField::Attachment2, &row.attachment2},
        {MailField::Document, &row.document},  {MailField::Number, &row.number},
    };
    for (const auto& [field, value] : columns)
        if (overflows(field, *value, dialect))
            return field;
    return std::nullopt;
}

bool MailTextFits(MailField field, const QString& text, const QString& dialect)
{
    return !overflows(field, text, dialect);
}

bool OutgoingMailSupported(const QString& dialect)
{
    return dialect == u"ORACLE" || dialect == u"SYBASEANY" || dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
}

QString OutgoingMailInsertSql(const OutgoingMail& row, const QDateTime& queuedAt, const QString& dialect)
{
    const QString stamp =
        SqlDateTimeLiteral(FormatDate(queuedAt, QStringLiteral("DDMMYYYYHHMM")) + QStringLiteral("00"), dialect);
    if (stamp.isEmpty())
        return QString();
    const QString sep = QStringLiteral(", ");
    return QStringLiteral("INSERT INTO GRLAEVML (DE, DENOME, PARA, PARANOME, DATAENVIO, COPIAESC, COPIA, ASSUNTO, "
                          "MENSAGEM, ANEXO1, ANEXO2, DOCUMENTO, NUMERO, DATAEFE) VALUES (") +
           literal(MailField::From, row.from, dialect) + sep + literal(MailField::FromName, row.fromName, dialect) + sep +
           literal(MailField::To, row.to, dialect) + sep + literal(MailField::ToName, row.toName, dialect) + sep + stamp + sep +
           literal(MailField::Bcc, row.bcc, dialect) + sep + literal(MailField::Cc, row.cc, dialect) + sep +
           literal(MailField::Subject, row.subject, dialect) + sep + literal(MailField::Body, row.body, dialect) + sep +
           literal(MailField::Attachment1, row.attachment1, dialect) + sep + literal(MailField::Attachment2, row.attachment2, dialect) +
           sep + literal(MailField::Document, row.document, dialect) + sep + literal(MailField::Number, row.number, dialect) + sep +
           QStringLiteral("NULL)");
}

void InsertOutgoingMail(DbTransaction& transaction, const OutgoingMail& row, const QString& dialect)
{
    if (!OutgoingMailSupported(dialect))
        throw AppError(kMailNotSupportedError, kMailNotSupported, QStringLiteral("GRLAEVML"));
    transaction.execute(OutgoingMailInsertSql(row, GetServerNow(transaction.connection(), dialect), dialect));
}

QString& MailTexts::operator[](MailField field)
{
    return const_cast<QString&>(static_cast<const MailTexts&>(*this)[field]);
}

const QString& MailTexts::operator[](MailField field) const
{
    switch (field) {
    case MailField::To:
        return to;
    case MailField::Cc:
        return cc;
    case MailField::Bcc:
        return bcc;
    case MailField::Subject:
        return subject;
    case MailField::Body:
        return body;
    case MailField::Attachment1:
        return attachment1;
    default:
        return attachment2;
    }
}

QString MailBoxName(MailField field)
{
    switch (field) {
    case MailField::To:
        return QStringLiteral("Para");
    case MailField::Cc:
        return QStringLiteral("Cc");
    case MailField::Bcc:
        return QStringLiteral("Cco");
    case MailField::Subject:
        return QStringLiteral("Assunto");
    case MailField::Body:
        return QStringLiteral("Mensagem");
    default:
        return QStringLiteral("Anexo");
    }
}

QString CcWithCopyToSelf(const QString& cc, const QString& senderAddress)
{
    const QString list = cc.trimmed();
    return list.isEmpty() ? senderAddress.trimmed() : list + u';' + senderAddress.trimmed();
}

Outcome<MailPreparation> CheckMessage(const MailTexts& typed, const QString& senderAddress, bool copyToSelf,
                                      const QString& dialect, RecipientRule rule)
{
    MailPreparation check;
    const auto fail = [&check](MailField focus, const QString& text) {
        check.focus = focus;
        return Outcome<MailPreparation>(check, Refusal(text));
    };

    // A character the database cannot hold: refused before anything else, the boxes as
    // typed.
    for (MailField f : kMailBoxes)
        if (const Notice refusal = TypedTextRefusal(MailBoxName(f), typed[f]); !refusal.isEmpty())
            return fail(f, refusal.message());

    // A text longer than its column would lose its end without a word (a list cut in
    // the middle may even leave another valid address): refused, the boxes as typed.
    MailTexts clean;
    for (MailField f : kMailBoxes) {
        clean[f] = CleanMailText(f, typed[f]);
        if (overflows(f, clean[f], dialect))
            return fail(f, isList(f) ? kMailListTooLong : isPath(f) ? kPathTooLong : kTextTooLong);
    }
    if (copyToSelf && overflows(MailField::Cc, CcWithCopyToSelf(clean.cc, senderAddress), dialect))
        return fail(MailField::Cc, kCcTooLongWithCopy);

    for (MailField f : kMailBoxes)
        check.prepared[f] = PadRight(clean[f], MailFieldWidth(f));
    check.writeBack = true;

    if (rule == RecipientRule::ToList && clean.to.trimmed().isEmpty()) {
        check.emptied = {MailField::To};
        return fail(MailField::To, kNoRecipientShort);
    }
    if (clean.to.trimmed().isEmpty() && clean.cc.trimmed().isEmpty() && clean.bcc.trimmed().isEmpty()) {
        check.emptied = {MailField::To, MailField::Cc, MailField::Bcc};
        return fail(MailField::To, kNoRecipientGeneral);
    }
    if (clean.subject.trimmed().isEmpty()) {
        check.emptied = {MailField::Subject};
        return fail(MailField::Subject, QStringLiteral("Assunto inválido."));
    }
    if (clean.body.trimmed().isEmpty()) {
        check.emptied = {MailField::Body};
        return fail(MailField::Body, QStringLiteral("Mensagem inválida"));
    }
    // The outside sender reads the files with its own rights: only a file the user
    // could read himself goes with the message, and never the company's database.
    for (MailField f : {MailField::Attachment1, MailField::Attachment2}) {
        const QString path = AttachmentFilePath(clean[f]);
        if (!path.isEmpty() && !IsReadableRegularFile(path))
            return fail(f, kAttachmentUnreadable);
        if (!path.isEmpty() && IsOpenDatabaseFile(path))
            return fail(f, kAttachmentIsDatabase);
    }
    return check;
}

MailQueued QueueOutgoingMail(DbConnection& db, const QString& senderAddress, const QString& senderName,
                             const MailTexts& prepared, bool copyToSelf, const QString& dialect)
{
    MailQueued out;
    out.cc = copyToSelf ? CcWithCopyToSelf(prepared.cc, senderAddress) : prepared.cc;
    if (!OutgoingMailSupported(dialect)) {
        out.result = MailQueued::Refused;
        out.notice << BoxMessage{kMailNotSupported, Mb::Exclamation};
        return out;
    }
    OutgoingMail row;
    row.from = senderAddress;
    row.fromName = WithoutTrailingBlanks(senderName);
    row.to = prepared.to;
    row.bcc = prepared.bcc;
    row.cc = out.cc;
    row.subject = prepared.subject;
    row.body = prepared.body;
    row.attachment1 = prepared.attachment1;
    row.attachment2 = prepared.attachment2;
    try {
        DbTransaction t(db);
        InsertOutgoingMail(t, row, dialect);
        t.commit();
    } catch (const AppError& e) {
        if (e.isLock()) {
            out.result = MailQueued::Locked;
            out.notice << LockMessage();
        } else if (e.isTextRefused()) {
            out.result = MailQueued::Refused;
            out.notice << ErrorMessage(e);
        } else {
            out.result = MailQueued::Failed;
            out.notice << ErrorMessage(e);
            out.notice.closeMainWindow = true;
        }
        return out;
    }
    out.result = MailQueued::Queued;
    return out;
}
