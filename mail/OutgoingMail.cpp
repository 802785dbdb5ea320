/*
 * Checks a typed message, prepares its texts and queues it as a row of GRLAEVML; nothing here
 * sends it. CheckMessage comes first: it either refuses, naming the box to correct, or returns the
 * texts cleaned and padded to their columns. QueueOutgoingMail takes those prepared texts, adds
 * the sender's copy if asked and inserts the row in its own transaction. Both the length checks
 * and the INSERT pass texts through StoredMailText, so what is measured is what is written.
 */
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

// CheckMessage walks the boxes in this order, so it decides which box is reported when several are
// wrong.
const MailBox kMailBoxes[7] = {MailBox::To,   MailBox::Cc,          MailBox::Bcc,        MailBox::Subject,
                               MailBox::Body, MailBox::Attachment1, MailBox::Attachment2};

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
    // The pair goes first; replacing lone carriage returns before it would turn each "\r\n" into
    // two line feeds.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Line and paragraph separators a rich paste may bring.
    t.replace(QChar(0x2028), u'\n');
    t.replace(QChar(0x2029), u'\n');
    // Tabs are among the characters that become blanks here; the line feed is the one control
    // character kept.
    for (QChar& c : t)
        if ((c.unicode() < 32 && c != u'\n') || c.unicode() == 127)
            c = u' ';
    return t;
}

QString withoutControls(const QString& text)
{
    QString t = ControlCharsToSpaces(text);
    // These also break or disturb a line but lie outside the range below 32. Each is replaced by
    // one blank, so the length does not change.
    for (QChar& c : t)
        if (c.unicode() == 127 || c.unicode() == 0x2028 || c.unicode() == 0x2029 || c.unicode() == 0x85)
            c = u' ';
    return t;
}

QString literal(MailField field, const QString& value, const QString& dialect)
{
    // Backslashes are doubled before padding, so the literal has the column's width in its stored
    // form. PadRight also cuts, so a text that was not checked with overflows() would lose its end
    // here.
    return SqlQuoted(PadRight(StoredMailText(field, value, dialect), MailFieldWidth(field)));
}

bool overflows(MailField field, const QString& value, const QString& dialect)
{
    // Trailing blanks are mere padding and do not count. Doubled backslashes do: on SYBASEANY a
    // path of 145 characters with 6 backslashes measures 151 and no longer fits in 150.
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
    // Reached by no listed field; a width of 0 would make any text that is not blank overflow.
    return 0;
}

QString CleanMailText(MailField field, const QString& text)
{
    // Apostrophes are replaced here and not in StoredMailText, so typed text has to pass through
    // this method first.
    const QString t = QuotesToSpaces(text);
    return field == MailField::Body ? bodyWithLineFeeds(t) : withoutControls(t);
}

QString StoredMailText(MailField field, const QString& text, const QString& dialect)
{
    QString t = field == MailField::Body ? bodyWithLineFeeds(text) : withoutControls(text);
    // The path must come in with single backslashes. Cleaning a text twice does no harm, but a
    // second doubling would store a wrong path.
    if (isPath(field) && dialect == u"SYBASEANY")
        t = DoubleBackslashes(t);
    return t;
}

std::optional<MailField> OutgoingMailOverflow(const OutgoingMail& row, const QString& dialect)
{
    // The columns stand in the order of the INSERT, and the first one that does not fit is the one
    // returned.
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
    // The stamp is cut to the minute: 14:07:39 is queued as 140700.
    const QString stamp =
        SqlDateTimeLiteral(FormatDate(queuedAt, QStringLiteral("DDMMYYYYHHMM")) + QStringLiteral("00"), dialect);
    // Without a date-time literal there is no valid statement, so the result is empty and the
    // caller must not execute it.
    if (stamp.isEmpty())
        return QString();
    const QString sep = QStringLiteral(", ");
    // The values must follow the column list exactly; note that COPIAESC (bcc) comes before COPIA
    // (cc). The closing NULL for DATAEFE marks the row as pending, which is how the mail query
    // tells it from a delivered one.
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
    // Checked before the statement is built, because on other dialects it could come back empty.
    if (!OutgoingMailSupported(dialect))
        throw AppError(kMailNotSupportedError, kMailNotSupported, QStringLiteral("GRLAEVML"));
    // The time comes from the server through the transaction's own connection, so the rows do not
    // depend on the clock of each workstation.
    transaction.execute(OutgoingMailInsertSql(row, GetServerNow(transaction.connection(), dialect), dialect));
}

MailField MailBoxColumn(MailBox box)
{
    switch (box) {
    case MailBox::To:
        return MailField::To;
    case MailBox::Cc:
        return MailField::Cc;
    case MailBox::Bcc:
        return MailField::Bcc;
    case MailBox::Subject:
        return MailField::Subject;
    case MailBox::Body:
        return MailField::Body;
    case MailBox::Attachment1:
        return MailField::Attachment1;
    case MailBox::Attachment2:
        return MailField::Attachment2;
    }
    return MailField::To;
}

QString& MailTexts::operator[](MailBox box)
{
    // The const overload holds the one switch. Casting const away is valid because this overload
    // runs on a non-const object.
    return const_cast<QString&>(static_cast<const MailTexts&>(*this)[box]);
}

const QString& MailTexts::operator[](MailBox box) const
{
    switch (box) {
    case MailBox::To:
        return to;
    case MailBox::Cc:
        return cc;
    case MailBox::Bcc:
        return bcc;
    case MailBox::Subject:
        return subject;
    case MailBox::Body:
        return body;
    case MailBox::Attachment1:
        return attachment1;
    case MailBox::Attachment2:
        return attachment2;
    }
    return to;
}

QString MailBoxName(MailBox box)
{
    switch (box) {
    case MailBox::To:
        return QStringLiteral("Para");
    case MailBox::Cc:
        return QStringLiteral("Cc");
    case MailBox::Bcc:
        return QStringLiteral("Cco");
    case MailBox::Subject:
        return QStringLiteral("Assunto");
    case MailBox::Body:
        return QStringLiteral("Mensagem");
    case MailBox::Attachment1:
    case MailBox::Attachment2:
        return QStringLiteral("Anexo");
    }
    return QString();
}

QString CcWithCopyToSelf(const QString& cc, const QString& senderAddress)
{
    // Trimming matters because the list may arrive padded to its column, and the address would
    // then land after the blanks. "a@x" with sender "me@x" gives "a@x;me@x"; an empty list gives
    // "me@x" without a leading ";". An address already in the list is added again.
    const QString list = cc.trimmed();
    return list.isEmpty() ? senderAddress.trimmed() : list + u';' + senderAddress.trimmed();
}

Outcome<MailPreparation> CheckMessage(const MailTexts& typed, const QString& senderAddress, bool copyToSelf,
                                      const QString& dialect, RecipientRule rule)
{
    MailPreparation check;
    // A refusal carries the check as it stands at that moment, so emptied has to be set before the
    // call, and prepared is still unfilled in the refusals that come before the padding step.
    const auto fail = [&check](MailBox box, const QString& text) {
        return Outcome<MailPreparation>(check, RefusalAt(text, box));
    };

    // A character the database cannot hold: refused before anything else.
    for (MailBox b : kMailBoxes)
        if (const Notice refusal = TypedTextRefusal(MailBoxName(b), typed[b]); !refusal.isEmpty())
            return fail(b, refusal.message());

    // A text longer than its column would lose its end without a word (a list cut in
    // the middle may even leave another valid address): refused.
    MailTexts clean;
    for (MailBox b : kMailBoxes) {
        const MailField f = MailBoxColumn(b);
        // Cleaned before it is measured: "a\r\nb" counts as 3 characters, as it will be stored,
        // and not as 4.
        clean[b] = CleanMailText(f, typed[b]);
        if (overflows(f, clean[b], dialect))
            return fail(b, isList(f) ? kMailListTooLong : isPath(f) ? kPathTooLong : kTextTooLong);
    }
    // The list fits by itself but may not with the sender added: 240 characters, a ";" and an
    // address of 20 make 261.
    if (copyToSelf && overflows(MailField::Cc, CcWithCopyToSelf(clean.cc, senderAddress), dialect))
        return fail(MailBox::Cc, kCcTooLongWithCopy);

    // Filled before the checks for blank boxes, so those refusals also return the cleaned texts.
    // The Cc here is without the sender's copy, which QueueOutgoingMail adds.
    for (MailBox b : kMailBoxes)
        check.prepared[b] = PadRight(clean[b], MailFieldWidth(MailBoxColumn(b)));

    // Under this rule a filled Cc or Bcc does not make up for an empty To; otherwise one of the
    // three lists is enough.
    if (rule == RecipientRule::ToList && clean.to.trimmed().isEmpty()) {
        check.emptied = {MailBox::To};
        return fail(MailBox::To, kNoRecipientShort);
    }
    if (clean.to.trimmed().isEmpty() && clean.cc.trimmed().isEmpty() && clean.bcc.trimmed().isEmpty()) {
        check.emptied = {MailBox::To, MailBox::Cc, MailBox::Bcc};
        return fail(MailBox::To, kNoRecipientGeneral);
    }
    if (clean.subject.trimmed().isEmpty()) {
        check.emptied = {MailBox::Subject};
        return fail(MailBox::Subject, QStringLiteral("Assunto inválido."));
    }
    if (clean.body.trimmed().isEmpty()) {
        check.emptied = {MailBox::Body};
        return fail(MailBox::Body, QStringLiteral("Mensagem inválida"));
    }
    // The outside sender reads the files with its own rights: only a file the user
    // could read himself goes with the message, and never the company's database.
    for (MailBox b : {MailBox::Attachment1, MailBox::Attachment2}) {
        // The file is looked up by the path with single backslashes and without its quotes. An
        // empty box means no attachment and passes both tests.
        const QString path = AttachmentFilePath(clean[b]);
        if (!path.isEmpty() && !IsReadableRegularFile(path))
            return fail(b, kAttachmentUnreadable);
        if (!path.isEmpty() && IsOpenDatabaseFile(path))
            return fail(b, kAttachmentIsDatabase);
    }
    return check;
}

MailQueued QueueOutgoingMail(DbConnection& db, const QString& senderAddress, const QString& senderName,
                             const MailTexts& prepared, bool copyToSelf, const QString& dialect)
{
    MailQueued out;
    // Set before anything can fail, so the caller gets the final Cc list with each result.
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
        // The transaction object lives inside the try block, so it is already gone when the
        // handler below builds its notice. Queued is reported only after commit() has returned.
        DbTransaction t(db);
        InsertOutgoingMail(t, row, dialect);
        t.commit();
    } catch (const AppError& e) {
        // A lock and a refused text leave the program running so that the user can try again or
        // correct the message; any other error also asks for the main window to close.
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
