/*
 * Closes a request to change the contractual date of a purchase order instalment, with or without
 * applying the change, and queues the mails that tell of it. A key from MakeClosingKey identifies
 * the request throughout. LoadClosingRequest reads what can be shown and decides which answers are
 * open; ReadClosingOrderState with ClosingOrderRefusal tests the order's state on its own;
 * WriteClosing repeats the conditions inside its updates, so a change made in between is noticed.
 * Mails are queued in transactions of their own, apart from the closing.
 */
#include "purchasing/ChangeRequestClosing.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "mail/OutgoingMail.h"
#include "platform/AppError.h"
#include "purchasing/LateInstalmentDetail.h"
#include "purchasing/OrderKeyWhere.h"

const QString kClosingInvalidOrder = QStringLiteral("Ordem de Compra inválida. Não pode estar em branco");
const QString kClosingOrderMissing = QStringLiteral("OC não cadastrada. Verifique e corrija");
const QString kClosingInstalmentMissing = QStringLiteral("Parcela da OC não cadastrada. Verifique e corrija");
const QString kClosingRequestMissing =
    QStringLiteral("Solicitação para OC não cadastrada ou encerrada. Verifique e corrija");
const QString kClosingRequestConcluded = QStringLiteral("Solicitação concluída.");
const QString kClosingOrderClosed = QStringLiteral("OC encerrada. Solicitação só permitira encerramento");
const QString kClosingInstalmentClosed =
    QStringLiteral("Parcela da OC encerrada. Solicitação só permitira encerramento");
const QString kClosingNotSupported = QStringLiteral(
    "Encerramento de solicitação não disponível para este banco de dados. Contacte o Suporte do Aplicativo");
const QString kClosingSupplierWithoutAddress =
    QStringLiteral("Fornecedor não possui email cadastrado, verifique e corrija");

namespace {
// Eight zeros in a closing date mean still open. The tests are for equality, so any other value, a
// blank one included, counts as closed.
const QString kOpen = QStringLiteral("00000000");

// Loading and writing share this condition, so both address the same rows. The previous date
// belongs to the key because the order, line and instalment alone do not tell apart requests made
// from different dates.
QString RequestWhere(const ClosingKey& k)
{
    return QStringLiteral(" WHERE CODIGOEMP = ") + SqlQuoted(k.company) + QStringLiteral(" AND CODIGOUNIDADE = ") +
           SqlQuoted(k.unit) + QStringLiteral(" AND TipoOC = ") + SqlQuoted(k.orderType) +
           QStringLiteral(" AND OC = ") +
           SqlQuoted(k.order) + QStringLiteral(" AND Linha = ") + SqlQuoted(k.line) +
           QStringLiteral(" AND Parcela = ") +
           SqlQuoted(k.instalment) + QStringLiteral(" AND DataContAnt = ") + SqlQuoted(k.previousDate);
}

// Cuts and then pads, so the result has the given width whether the text was too long or too
// short.
QString Fit(const QString& text, int width) { return PadRight(text.left(width), width); }

}  // namespace

// Brings the typed parts to fixed widths of 1, 10, 2 and 2; company, unit and previous date go in
// unchanged. An empty part becomes all blanks, which is why LoadClosingRequest trims before
// testing for empty.
ClosingKey MakeClosingKey(const QString& company, const QString& unit, const QString& orderType,
                          const QString& order, const QString& line, const QString& instalment,
                          const QString& previousDate)
{
    return {company, unit, Fit(orderType, 1), Fit(order, 10), Fit(line, 2), Fit(instalment, 2), previousDate};
}

// Collects messages instead of stopping at the first one: a missing order or instalment is
// reported and the request is still looked up. Three cases end early, an incomplete key, a missing
// request and a concluded one, and stop tells which.
ClosingLoad LoadClosingRequest(DbConnection& db, const ClosingKey& key)
{
    ClosingLoad load;
    // For the messages that also ask for a reload. The two about a closed order or instalment at
    // the end bypass it, because the request can still be closed then.
    const auto warn = [&load](const QString& message) {
        load.messages << message;
        load.reloadPending = true;
    };
    if (key.order.trimmed().isEmpty() || key.line.trimmed().isEmpty() || key.instalment.trimmed().isEmpty()) {
        warn(kClosingInvalidOrder);
        load.stop = ClosingLoad::InvalidKey;
        return load;
    }

    // Stays false unless the order exists and is open, so a closed order skips the instalment and
    // item reads. The braces end each reader's life before the next statement runs.
    bool readInstalment = false;
    {
        DbReader r = db.read(QStringLiteral("SELECT AOCCD_DATA_EMISSAO, AOCCD_TIPO_FORN, AOCCD_FORN, AOCCD_DATA_FECHA"
                                            " FROM SUPAOCCD") +
                             OrderHeaderWhere(key));
        if (r.eof()) {
            warn(kClosingOrderMissing);
        } else {
            load.orderFound = true;
            load.issueDate = r.text(0);
            load.supplierType = r.text(1);
            load.supplierCode = r.text(2);
            load.orderClosing = r.text(3);
            readInstalment = load.orderClosing == kOpen;
        }
    }
    if (load.orderFound) {
        // A supplier that is not found leaves supplierText unset and gives no message.
        DbReader r = db.read(QStringLiteral("SELECT AEMPR_NOME_ABREV FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
                             SqlQuoted(load.supplierType.left(1)) + QStringLiteral(" AND AEMPR_CODIGO = ") +
                             SqlQuoted(load.supplierCode.left(5)));
        if (!r.eof())
            load.supplierText = load.supplierType + load.supplierCode + u'-' + WithoutTrailingBlanks(r.text(0));
    }
    if (readInstalment) {
        bool found = false;
        {
            DbReader r = db.read(
                QStringLiteral("SELECT AOCPC_DATA_FECH, AOCPC_QNT_REC, AOCPC_QNT_ACEITA, AOCPC_QNT_ENC FROM SUPAOCPC") +
                OrderInstalmentWhere(key));
            if (!r.eof()) {
                found = true;
                load.instalmentRead = true;
                load.instalmentClosing = r.text(0);
                load.received = DecimalAt(r, 1).rounded(4);
                load.accepted = DecimalAt(r, 2).rounded(4);
                load.ordered = DecimalAt(r, 3).rounded(4);
            }
        }
        if (!found) {
            warn(kClosingInstalmentMissing);
        } else {
            // The join needs both the order line and its item record. If either is missing, item
            // and description stay unset without a warning.
            DbReader r = db.read(
                QStringLiteral("SELECT AOCIT_ITEM, AITCD_DESCRICAO FROM SUPAOCIT, ENGAITCD WHERE AOCIT_EMPRESA = ") +
                SqlQuoted(key.company) + QStringLiteral(" AND AOCIT_UNIDADE = ") + SqlQuoted(key.unit) +
                QStringLiteral(" AND AOCIT_TIPO_OC = ") + SqlQuoted(key.orderType) +
                QStringLiteral(" AND AOCIT_OC = ") +
                SqlQuoted(key.order) + QStringLiteral(" AND AOCIT_LINHA_OC = ") + SqlQuoted(key.line) +
                QStringLiteral(" AND AOCIT_ITEM = AITCD_COD_ITEM"));
            if (!r.eof()) {
                load.item = WithoutTrailingBlanks(r.text(0));
                load.description = WithoutTrailingBlanks(r.text(1));
            }
        }
    }

    {
        // Several requests can match the key; the sort puts the latest registered first, and that
        // is the one row read.
        DbReader r = db.read(QStringLiteral("SELECT * FROM REGALTOC") + RequestWhere(key) +
                             QStringLiteral(" ORDER BY DataRegistro DESC"));
        if (r.eof()) {
            warn(kClosingRequestMissing);
            load.stop = ClosingLoad::RequestMissing;
            return load;
        }
        load.newDate = r.text(u"DataContAtu");
        load.planner = r.text(u"Planejador");
        load.buyer = r.text(u"Comprador");
        // A NULL conclusion date is what marks a request as open; WriteClosing tests the same
        // column again.
        load.concluded = !r.isNull(u"DataConclusao");
        load.observation = WithoutTrailingBlanks(r.text(u"Observacao"));
    }
    if (load.concluded) {
        warn(kClosingRequestConcluded);
        load.stop = ClosingLoad::Concluded;
        return load;
    }
    // An open request can always be closed without a change, so "no" is enabled in each branch
    // below. "Yes" would change the order and needs both the order and the instalment open.
    load.stop = ClosingLoad::Open;
    load.noEnabled = true;
    // The order is tested first because a closed order means its instalment was not read. One
    // message is given, not two.
    if (load.orderClosing != kOpen) {
        load.messages << kClosingOrderClosed;
        load.focusNo = true;
    } else if (load.instalmentClosing != kOpen) {
        load.messages << kClosingInstalmentClosed;
        load.focusNo = true;
    } else {
        load.yesEnabled = true;
    }
    return load;
}

// The registration is padded to 15 characters for the comparison. No value means no such user.
std::optional<ClosingUser> ReadClosingUser(DbConnection& db, const QString& registration)
{
    DbReader r = db.read(QStringLiteral("SELECT AMATR_NOME, AMATR_EMAIL FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                         SqlQuoted(PadRight(registration, 15)));
    if (r.eof())
        return std::nullopt;
    return ClosingUser{r.text(0), r.text(1)};
}

// Header and instalment are joined in one read, so an empty result means that either may be
// missing. The revision read here is of the kind WriteClosing expects in its update of the header.
std::optional<ClosingOrderState> ReadClosingOrderState(DbConnection& db, const ClosingKey& key)
{
    DbReader r = db.read(QStringLiteral("SELECT AOCCD_REVISAO as Revisao, AOCCD_DATA_FECHA as DataOC,"
                                        " AOCPC_DATA_FECH as DataParc, AOCCD_TIPO_FORN as TipoForn,"
                                        " AOCCD_FORN as CodigoForn FROM SUPAOCCD, SUPAOCPC") +
                         OrderHeaderWhere(key) +
                         QStringLiteral(" AND AOCPC_EMPRESA = AOCCD_EMPRESA AND AOCPC_UNIDADE = AOCCD_UNIDADE"
                                        " AND AOCPC_TIPO_OC = AOCCD_TIPO_OC AND AOCPC_OC = AOCCD_OC"
                                        " AND AOCPC_LINHA_OC = ") +
                         SqlQuoted(key.line) + QStringLiteral(" AND AOCPC_PARCELA = ") + SqlQuoted(key.instalment));
    if (r.eof())
        return std::nullopt;
    return ClosingOrderState{r.text(u"Revisao"), r.text(u"DataOC"), r.text(u"DataParc"), r.text(u"TipoForn"),
                             r.text(u"CodigoForn")};
}

// The missing state goes first, since the other tests read through it. A closed order hides a
// closed instalment, and an empty notice means neither test refused.
Notice ClosingOrderRefusal(const std::optional<ClosingOrderState>& state)
{
    if (!state)
        return Refusal(kOrderOrInstalmentMissing);
    if (state->orderClosing != kOpen)
        return Refusal(kOrderClosed);
    if (state->instalmentClosing != kOpen)
        return Refusal(kInstalmentClosed);
    return {};
}

QString ReadSupplierPurchasingAddresses(DbConnection& db, const QString& type, const QString& code)
{
    QStringList addresses;
    DbReader r = db.read(PurchasingAddressesSql(type, code));
    // The column is looked up once, before the loop, rather than for each record.
    const int column = r.col(u"AMAIL_E_MAIL_WWW");
    for (; !r.eof(); r.moveNext())
        addresses << r.text(column);
    return JoinAddresses(addresses);
}

// Runs the updates in one transaction. Every early return leaves before the commit, so the order
// is not changed without its request being concluded. Locked covers both a database lock and a row
// that no longer meets the conditions; RequestGone is for the request itself.
ClosingResult WriteClosing(DbConnection& db, const QString& dialect, const ClosingWrite& w)
{
    const QString concluded = SqlDateTimeLiteral(FormatDate(w.now, QStringLiteral("DDMMYYYYHHMMSS")), dialect);
    try {
        DbTransaction t(db);
        // Without a change to the order, this part is skipped and just the request is concluded.
        if (w.changeOrder) {
            const QString day = SqlQuoted(FormatDate(w.newDate, QStringLiteral("YYYYMMDD")));
            // The contractual date moves only while nothing of the instalment is received
            // or accepted, as the database holds it now.
            const long long instalments = t.execute(
                QStringLiteral("UPDATE SUPAOCPC SET AOCPC_DATA_PREV = ") + day +
                QStringLiteral(", AOCPC_DATA_CONT = CASE WHEN AOCPC_QNT_REC = 0 AND AOCPC_QNT_ACEITA = 0 THEN ") + day +
                QStringLiteral(" ELSE AOCPC_DATA_CONT END") + OrderInstalmentWhere(w.key) +
                QStringLiteral(" AND AOCPC_DATA_FECH = '00000000'"));
            // The condition on the closing date makes the count 0 if the instalment was closed in
            // the meantime. When it is 1, the forecast date has moved in any case, while an
            // instalment with 5 units received keeps its contractual date.
            if (instalments != 1)
                return ClosingResult::Locked;
            // The old revision is in the condition, so the update finds no row if someone else
            // revised the order first. The new revision also resets the AOCCD_DATA_AUTO and
            // AOCCD_AUTORIZADOR columns to zeros and blanks.
            const long long headers = t.execute(
                QStringLiteral("UPDATE SUPAOCCD SET AOCCD_REVISAO = ") + SqlQuoted(NextRevision(w.revision)) +
                QStringLiteral(", AOCCD_REVISOR = ") + SqlQuoted(PadRight(w.user, 15)) +
                QStringLiteral(", AOCCD_DATA_REV = ") + SqlQuoted(FormatDate(w.now, QStringLiteral("YYYYMMDD"))) +
                QStringLiteral(", AOCCD_DATA_AUTO = '00000000', AOCCD_AUTORIZADOR = ") + SqlQuoted(QString(15, u' ')) +
                OrderHeaderWhere(w.key) + QStringLiteral(" AND AOCCD_REVISAO = ") + SqlQuoted(w.revision) +
                QStringLiteral(" AND AOCCD_DATA_FECHA = '00000000'"));
            if (headers != 1)
                return ClosingResult::Locked;
        }
        // Matches only if the new date is still the one loaded and the request is not yet
        // concluded. More than one row is accepted, as the key can match several requests, and all
        // that match are concluded together.
        const long long requests =
            t.execute(QStringLiteral("UPDATE REGALTOC SET MatriculaCon = ") + SqlQuoted(PadRight(w.user, 15)) +
                      QStringLiteral(", Observacao = ") + SqlQuoted(w.observation) +
                      QStringLiteral(", DataConclusao = ") + concluded + RequestWhere(w.key) +
                      QStringLiteral(" AND DataContAtu = ") + SqlQuoted(w.loadedNewDate) +
                      QStringLiteral(" AND DataConclusao IS NULL"));
        if (requests < 1)
            return ClosingResult::RequestGone;
        t.commit();
    } catch (const AppError& e) {
        // A lock becomes a result the caller can answer; other database errors go on to the caller
        // as exceptions.
        if (!e.isLock())
            throw;
        return ClosingResult::Locked;
    }
    return ClosingResult::Closed;
}

// Builds the body line by line, with the observation last so that the final cut to the body width
// takes from it first. Each filled line ends in a blank before its line feed.
QString ClosingNoticeBody(const ClosingNotice& n)
{
    const QChar lf = u'\n';
    // The notice holds its dates as DDMMYYYY, unlike the year-first dates written to the order:
    // "15032024" shows as "15/03/2024".
    const auto shownDate = [](const QString& ddmmyyyy) {
        return ddmmyyyy.mid(0, 2) + u'/' + ddmmyyyy.mid(2, 2) + u'/' + ddmmyyyy.mid(4, 4);
    };
    QString body;
    body += lf;
    body += QStringLiteral("T/OC/Linha/Parc.: ") + n.orderType + u'/' + n.order + u'/' + n.line + u'/' +
            n.instalment + u' ' + lf;
    body += QStringLiteral("Fornecedor: ") + n.supplierText + u' ' + lf;
    body += QStringLiteral("Item: ") + n.item + u'-' + n.description + u' ' + lf;
    // Without an ordered quantity the label stays and its value is left empty.
    body += QStringLiteral("Quantidade: ") +
            (n.ordered ? FormatNumber(*n.ordered, QStringLiteral("###,###,##0.000")) : QString()) + u' ' + lf;
    body += QStringLiteral("Data anterior: ") + shownDate(n.previousDate) + u' ' + lf;
    body += QStringLiteral("Nova data    : ") + shownDate(n.newDate) + u' ' + lf;
    body += QStringLiteral("Solicitante: ") + WithoutTrailingBlanks(n.user) + u'-' +
            Fit(WithoutTrailingBlanks(n.userName), 20) + u' ' + lf;
    body += lf;
    if (!n.observation.trimmed().isEmpty()) {
        body += QStringLiteral("Observação de alteração de data contratual da OC:") + lf;
        // Control characters become blanks before the text is split, so line breaks typed by the
        // user do not disturb the fixed lines. A text of 120 characters gives lines of 55, 55 and
        // 10, cut without regard to words.
        const QString text = ControlCharsToSpaces(QuotesToSpaces(WithoutTrailingBlanks(n.observation)));
        for (qsizetype at = 0; at < text.size(); at += 55)
            body += text.mid(at, 55) + u' ' + lf;
    }
    return body.left(MailWidth::Body);
}

// The order number always takes ten characters, then the whole subject is cut or padded to its
// column width.
QString ClosingNoticeSubject(const QString& order, bool changed)
{
    return Fit(QStringLiteral("Solicitação de alteração de data contratual em OC ") + Fit(order, 10) +
                   (changed ? QStringLiteral(" efetuada ") : QStringLiteral(" encerrada sem alteração ")),
               MailWidth::Subject);
}

// One usable address of the three is enough. A single character left after trimming does not count
// as an address.
bool ClosingNoticesWanted(const QString& plannerAddress, const QString& buyerAddress, const QString& supplierAddresses)
{
    return plannerAddress.trimmed().size() > 1 || buyerAddress.trimmed().size() > 1 ||
           supplierAddresses.trimmed().size() > 1;
}

// Each recipient gets a transaction of its own, so mails queued before a failure stay queued.
// Problems with one recipient's list are noted and the loop goes on; a database error, apart from
// the one passed over below, ends it and returns the messages gathered so far.
Notice QueueClosingNotices(DbConnection& db, const ClosingUser& user, const QString& subject, const QString& body,
                           const QList<NoticeRecipient>& recipients, const QString& dialect,
                           const NoticeWriter& write)
{
    Notice notice;
    for (const NoticeRecipient& r : recipients) {
        // Blank recipients are passed over without a message, so the caller can hand in its list
        // unfiltered.
        if (r.to.trimmed().isEmpty())
            continue;
        // A list that does not fit its column is refused whole, with a word: cut, it
        // would leave addresses out silently or end in part of one.
        if (!MailTextFits(MailField::To, WithoutTrailingBlanks(r.to), dialect)) {
            notice << BoxMessage{kMailListTooLong, Mb::Exclamation};
            continue;
        }
        OutgoingMail mail;
        mail.from = user.address;
        mail.fromName = user.name;
        // The same trimmed text that was measured above is stored, so trailing blanks do not count
        // against the column.
        mail.to = WithoutTrailingBlanks(r.to);
        mail.toName = r.toName;
        mail.subject = subject;
        mail.body = body;
        try {
            DbTransaction t(db);
            // A given writer takes the place of the standard insert but still runs inside this
            // transaction, and the commit stays here.
            if (write)
                write(t, mail);
            else
                InsertOutgoingMail(t, mail, dialect);
            t.commit();
        } catch (const AppError& e) {
            // This one error number drops the recipient silently and moves on to the next. It must
            // be tested before the branches below, which end the loop.
            if (e.number() == ErrNo::NoCurrentRecord)
                continue;
            // A lock leaves the main window open, while any other error also asks for it to be
            // closed. Both return at once, so the recipients after this one are not tried.
            if (e.isLock()) {
                notice << LockMessage();
            } else {
                notice << ErrorMessage(e);
                notice.closeMainWindow = true;
            }
            return notice;
        }
    }
    return notice;
}
