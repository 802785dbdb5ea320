/*
 * Reads the supplier, order and instalment behind a late delivery, changes the instalment's
 * expected date, lists a supplier's late instalments and queues a mail about the delay. The three
 * parts of the detail are read independently, so one can be absent while the others are filled.
 * For a date change, CheckNewExpectedDate judges the typed text and writes nothing, while
 * ChangeExpectedDate writes without judging the date, so the check has to come first. Dates are
 * stored as "YYYYMMDD" text, and a closing date of "00000000" marks an order or instalment that is
 * still open.
 */
#include "purchasing/LateInstalmentDetail.h"

#include "common/CodeLookups.h"
#include "common/DbNumbers.h"
#include "common/Decimal.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "mail/OutgoingMail.h"
#include "purchasing/LateInstalments.h"
#include "purchasing/OrderKeyWhere.h"

// The kNewDate texts are the refusals of CheckNewExpectedDate, which gives one at a time: the
// first that applies.
const QString kNewDateInvalid = QStringLiteral("Data inválida. Corrija e tente novamente.");
const QString kNewDateSameAsExpected = QStringLiteral("Data igual a prevista atual. Corrija e tente novamente.");
const QString kNewDateNotAfterToday = QStringLiteral("Data deverá ser maior a hoje. Corrija e tente novamente.");
const QString kNewDateNotAfterIssue =
    QStringLiteral("Data deverá ser maior a emissão da Ordem de Compra. Corrija e tente novamente.");
const QString kNewDateNotWorkingDay = QStringLiteral("Data improdutiva. Corrija e tente novamente.");
const QString kOrderOrInstalmentMissing =
    QStringLiteral("OC ou parcela não cadastradas. Solicitação só permitira encerramento");
const QString kOrderClosed = QStringLiteral("OC encerrada. Solicitação só permitira encerramento");
const QString kInstalmentClosed = QStringLiteral("Parcela encerrada. Solicitação só permitira encerramento");
const QString kNoticeNoAddresses =
    QStringLiteral("Usuário e Fornecedor não possuem email cadastrado, verifique e corrija");
const QString kNoticeNoUserAddress = QStringLiteral("Usuário não possui email cadastrado, verifique e corrija");
const QString kNoticeNoSupplierAddress = QStringLiteral("Fornecedor não possui email cadastrado, verifique e corrija");

bool IsStoredDate(const QString& yyyymmdd) { return ParseDate(yyyymmdd, QStringLiteral("YYYYMMDD")).isValid(); }

QString StoredDateShown(const QString& yyyymmdd)
{
    // "20240315" is shown as "15/03/2024". A text that does not parse becomes the zero mask
    // instead of being cut, which is where this differs from CutDate.
    if (!IsStoredDate(yyyymmdd))
        return QStringLiteral("00/00/0000");
    return yyyymmdd.mid(6, 2) + u'/' + yyyymmdd.mid(4, 2) + u'/' + yyyymmdd.left(4);
}

QString SupplierAddressLine(const SupplierAddress& a)
{
    // The postal code is filled to eight digits before it is split, so "1310100" becomes
    // "01310100" and then "01310-100". Without the zeros the left and right cuts would overlap.
    const QString cep = PadLeftZeros(a.postalCode.trimmed(), 8);
    const QChar blank = u' ';
    // A single blank joins the parts whether or not they hold text, so an empty complement leaves
    // two blanks in a row. State and country go in untrimmed, unlike the other parts.
    return a.street.trimmed() + blank + PadLeftZeros(a.number.trimmed(), 5) + blank + a.complement.trimmed() +
           blank + a.district.trimmed() + blank + a.city.trimmed() + blank + cep.left(5) + u'-' + cep.right(3) +
           blank + a.state + blank + a.country;
}

QString PurchasingAddressesSql(const QString& type, const QString& code)
{
    // LIKE takes every identifier that begins with ORDEM-COMPRA, so a supplier can have several
    // addresses. Sorting by identifier keeps them in a steady order when they are joined.
    return QStringLiteral("SELECT * FROM SUPAMAIL  WHERE SUPAMAIL.AMAIL_TIPO   = ") + SqlQuoted(type) +
           QStringLiteral("  AND  SUPAMAIL.AMAIL_CODIGO = ") + SqlQuoted(code) +
           QStringLiteral("  AND  SUPAMAIL.AMAIL_IDENTIFICA LIKE 'ORDEM-COMPRA%'"
                          " ORDER BY SUPAMAIL.AMAIL_IDENTIFICA");
}

QString JoinAddresses(const QStringList& addresses)
{
    QString list;
    // Each address that is not blank brings its own semicolon, and the last one is cut off below.
    // "a", "" and "b" build "a;b;" and end as "a;b"; a list of blanks stays empty and nothing is
    // cut.
    for (const QString& a : addresses)
        if (!a.trimmed().isEmpty())
            list += WithoutTrailingBlanks(a) + u';';
    if (list.trimmed().size() > 1)
        list.chop(1);
    return list;
}

QString SupplierLateInstalmentsSql(const QString& dialect, const QString& company, const QString& unit,
                                   const QString& today, const QString& supplierType, const QString& supplierCode,
                                   qint64 daysMin, qint64 daysMax)
{
    // One expression serves as the shown column and as both bounds of the band, so a row is
    // filtered by the same number of days it displays.
    const QString days = DaysLateExpression(dialect, today);
    QString sql;
    sql.reserve(2500);
    sql += QStringLiteral(
        "SELECT SUPAOCCD.AOCCD_TIPO_OC AS TIPOOC, SUPAOCCD.AOCCD_OC AS OC, SUPAOCIT.AOCIT_ITEM AS COD_ITEM,"
        " ENGAITCD.AITCD_DESCRICAO AS DESCITEM, SUPAOCIT.AOCIT_UM AS UNIDMED, SUPAOCPC.AOCPC_PARCELA AS PARCELA,"
        " SUPAOCPC.AOCPC_DATA_CONT AS CONTRATUAL, SUPAOCPC.AOCPC_DATA_PREV AS PREVISTA, ");
    sql += days;
    sql += QStringLiteral(
        " AS ATRASO, SUPAOCPC.AOCPC_QNT_ENC AS QTDENC, SUPAOCPC.AOCPC_QNT_ACEITA AS QTDACEITA,"
        " SUPAOCPC.AOCPC_DATA_NEC AS NECESSIDADE,"
        " SUPAOCCD.AOCCD_COMPRADOR AS COMPRADOR, VIEWQXDETMATR.NOMEABREV AS DESCCOMPRADOR,"
        " SUPAOCIT.AOCIT_LINHA_OC AS LINHAOC"
        " FROM SUPAOCCD, SUPAOCIT, SUPAOCPC, ENGAITCD, VIEWQXDETMATR ");
    sql += QStringLiteral(" WHERE SUPAOCCD.AOCCD_EMPRESA = ") + SqlQuoted(company);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_UNIDADE = ") + SqlQuoted(unit);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_TIPO_FORN  = ") + SqlQuoted(supplierType);
    sql += QStringLiteral(" AND SUPAOCCD.AOCCD_FORN       = ") + SqlQuoted(supplierCode);
    // The TIPO condition keeps an equal code of another type from matching the buyer. These are
    // inner joins, so an order whose buyer is not in the view, or a line whose item is not in
    // ENGAITCD, does not appear.
    sql += QStringLiteral(" AND VIEWQXDETMATR.TIPO        = 'CMPR'"
                          " AND SUPAOCCD.AOCCD_COMPRADOR  = VIEWQXDETMATR.CODIGO"
                          " AND SUPAOCIT.AOCIT_EMPRESA = SUPAOCCD.AOCCD_EMPRESA"
                          " AND SUPAOCIT.AOCIT_UNIDADE = SUPAOCCD.AOCCD_UNIDADE"
                          " AND SUPAOCIT.AOCIT_TIPO_OC = SUPAOCCD.AOCCD_TIPO_OC"
                          " AND SUPAOCIT.AOCIT_OC      = SUPAOCCD.AOCCD_OC"
                          " AND SUPAOCIT.AOCIT_ITEM       = ENGAITCD.AITCD_COD_ITEM"
                          " AND SUPAOCPC.AOCPC_EMPRESA = SUPAOCIT.AOCIT_EMPRESA"
                          " AND SUPAOCPC.AOCPC_UNIDADE = SUPAOCIT.AOCIT_UNIDADE"
                          " AND SUPAOCPC.AOCPC_TIPO_OC = SUPAOCIT.AOCIT_TIPO_OC"
                          " AND SUPAOCPC.AOCPC_OC      = SUPAOCIT.AOCIT_OC"
                          " AND SUPAOCPC.AOCPC_LINHA_OC = SUPAOCIT.AOCIT_LINHA_OC AND");
    // The literal above ends in AND and this condition completes it. Removing the call alone would
    // leave two ANDs in a row and break the statement.
    sql += OpenInstalmentCondition();
    // The band is the one the caller's query ran with: integers, written as digits.
    sql += QStringLiteral(" AND ") + days + QStringLiteral(" >= ") + QString::number(daysMin);
    sql += QStringLiteral(" AND ") + days + QStringLiteral(" <= ") + QString::number(daysMax);
    // The numbers are select-list positions: 9 is ATRASO, so the most overdue come first, then
    // order type, order, item and instalment. A column added before any of them changes the sort.
    sql += QStringLiteral(" ORDER BY 9 DESC, 1, 2, 3, 6 ");
    return sql;
}

Outcome<QDate> CheckNewExpectedDate(const QString& typed, const QString& expected, const QString& issue,
                                    const QDate& today, const std::function<bool(const QDate&)>& workingDay)
{
    const QString digits = ExpandYearDdmmyy(typed.trimmed());
    // Only a text of exactly eight characters after the year is expanded reaches the parser; other
    // lengths are refused as invalid.
    const QDate date = digits.size() == 8 ? ParseDate(digits, QStringLiteral("DDMMYYYY")) : QDate();
    if (!date.isValid())
        return {QDate(), Notice() << BoxMessage{kNewDateInvalid, Mb::Exclamation}};
    const QDate current = ParseDate(expected, QStringLiteral("YYYYMMDD"));
    const QDate issued = ParseDate(issue, QStringLiteral("YYYYMMDD"));
    QString message;
    // The order decides which message is given. For a late instalment the current date usually
    // lies in the past: with today 10/06 and 01/06 expected, typing 01/06 answers "same as
    // expected" and not "must be after today". Today and the issue date are themselves refused,
    // and a missing issue date skips its comparison. The working-day test runs last, so the
    // callback is called only for a date that passed the others.
    if (current.isValid() && date == current)
        message = kNewDateSameAsExpected;
    else if (date <= today)
        message = kNewDateNotAfterToday;
    else if (issued.isValid() && date <= issued)
        message = kNewDateNotAfterIssue;
    else if (!workingDay(date))
        message = kNewDateNotWorkingDay;
    if (message.isEmpty())
        return date;
    // The refused date goes back together with its message, so a valid date in the result does not
    // mean acceptance; the caller has to look at the notice.
    return {date, Notice() << BoxMessage{message, Mb::Exclamation}};
}

QString NextRevision(const QString& revision)
{
    // Only the leading digits count: "07" gives "08", "3B" gives "04", and an empty text or "A1"
    // gives "01".
    const QString t = revision.trimmed();
    int digits = 0;
    while (digits < t.size() && t[digits].isDigit())
        ++digits;
    // Fifteen digits always fit in a qint64, so a longer run cannot overflow the conversion.
    const qint64 next = (digits ? t.left(std::min(digits, 15)).toLongLong() : 0) + 1;
    // Two characters are kept, so the number wraps: "99" becomes 100, then "00100", and ends as
    // "00".
    return (QStringLiteral("00") + QString::number(next)).right(2);
}

ExpectedDateChange ChangeExpectedDate(DbConnection& db, const InstalmentKey& k, const QDate& newDate,
                                      const QString& user, const QDateTime& now)
{
    ExpectedDateChange change;
    try {
        // The commit is reached only when each of the two updates has changed exactly one row.
        // Every earlier return leaves the transaction uncommitted.
        DbTransaction t(db);
        QString revision;
        {
            // The reader lives in its own block so that it is gone before the updates run on the
            // same connection.
            DbReader r = db.read(
                QStringLiteral("SELECT AOCCD_REVISAO as Revisao, AOCCD_DATA_FECHA as DataOC,"
                               " AOCPC_DATA_FECH as DataParc, AOCCD_TIPO_FORN as TipoForn, AOCCD_FORN as CodigoForn"
                               " FROM SUPAOCCD, SUPAOCPC") +
                OrderHeaderWhere(k) + QStringLiteral(" AND AOCPC_EMPRESA = AOCCD_EMPRESA AND AOCPC_UNIDADE = AOCCD_UNIDADE"
                                                " AND AOCPC_TIPO_OC = AOCCD_TIPO_OC AND AOCPC_OC = AOCCD_OC"
                                                " AND AOCPC_LINHA_OC = ") +
                SqlQuoted(k.line) + QStringLiteral(" AND AOCPC_PARCELA = ") + SqlQuoted(k.instalment));
            if (r.eof()) {
                change.result = ExpectedDateChange::Missing;
                return change;
            }
            // These two tests exist to give the caller an exact reason. They do not protect the
            // write, because the order can be closed after this read; the updates repeat the
            // conditions for that.
            if (r.text(u"DataOC") != u"00000000") {
                change.result = ExpectedDateChange::OrderClosed;
                return change;
            }
            if (r.text(u"DataParc") != u"00000000") {
                change.result = ExpectedDateChange::InstalmentClosed;
                return change;
            }
            revision = r.text(u"Revisao");
            change.supplierType = r.text(u"TipoForn");
            change.supplierCode = r.text(u"CodigoForn");
        }
        // The new revision and the supplier are filled in before the outcome is known, so they
        // mean a stored change only when the result is Changed.
        change.revision = NextRevision(revision);
        // The closing-date condition makes the count 0 if the instalment was closed since the read
        // above.
        const long long instalments =
            t.execute(QStringLiteral("UPDATE SUPAOCPC SET AOCPC_DATA_PREV = ") +
                      SqlQuoted(FormatDate(newDate, QStringLiteral("YYYYMMDD"))) + OrderInstalmentWhere(k) +
                      QStringLiteral(" AND AOCPC_DATA_FECH = '00000000'"));
        // The header is touched only after the instalment update hit one row. Its WHERE asks for
        // the revision read earlier: if two sessions both read "07" and the first stores "08", the
        // second matches no row and ends as Locked. The same statement resets AOCCD_DATA_AUTO to
        // zeros and AOCCD_AUTORIZADOR to blanks, so a revised order does not keep the values of
        // its previous revision.
        const long long headers = instalments != 1 ? 0
                                  : t.execute(QStringLiteral("UPDATE SUPAOCCD SET AOCCD_REVISAO  = ") +
                                              SqlQuoted(change.revision) + QStringLiteral(", AOCCD_REVISOR = ") +
                                              SqlQuoted(PadRight(user, 15)) + QStringLiteral(", AOCCD_DATA_REV = ") +
                                              SqlQuoted(FormatDate(now, QStringLiteral("YYYYMMDD"))) +
                                              QStringLiteral(", AOCCD_DATA_AUTO = '00000000', AOCCD_AUTORIZADOR = ") +
                                              SqlQuoted(QString(15, u' ')) + OrderHeaderWhere(k) +
                                              QStringLiteral(" AND AOCCD_REVISAO = ") + SqlQuoted(revision) +
                                              QStringLiteral(" AND AOCCD_DATA_FECHA = '00000000'"));
        // Returning here skips the commit, so the expected date written above is not committed
        // without its header revision.
        if (headers != 1) {
            change.result = ExpectedDateChange::Locked;
            return change;
        }
        t.commit();
        change.result = ExpectedDateChange::Changed;
    } catch (const AppError& e) {
        // A lock raised by the database gives the same result as a row count that did not match.
        // Other errors go on to the caller.
        if (!e.isLock())
            throw;
        change.result = ExpectedDateChange::Locked;
    }
    return change;
}

QString LateNoticeSubject(const LateNoticeRow& row)
{
    return QStringLiteral("ORDEM DE COMPRA NRO.: ") + row.order + QStringLiteral(" EM ATRASO");
}

QString LateNoticeBody(const LateNoticeRow& row)
{
    const QChar lf = u'\n';
    // The quantities arrive as display text and are turned back into numbers. A text that cannot
    // be read counts as zero, so the notice is still produced.
    const Decimal ordered = Decimal::fromWorkstationText(row.ordered).value_or(Decimal());
    const Decimal accepted = Decimal::fromWorkstationText(row.accepted).value_or(Decimal());
    QString body;
    body += lf;
    body += QStringLiteral("Informamos o atraso na entrega da ordem de compra: ") + lf + lf;
    body += QStringLiteral("Tipo/Nº da OC/Linha/Parcela: ") + row.orderType + u'/' + row.order + u'/' + row.line +
            u'/' + row.instalment + u' ' + lf;
    body += QStringLiteral("Data: ") + row.contractual + QStringLiteral(". Dias atraso: ") +
            RightAlign(row.daysLate, 10) + lf;
    body += QStringLiteral("Item: ") + WithoutTrailingBlanks(row.item) + u'-' + WithoutTrailingBlanks(row.description) +
            lf;
    // The quantity reported is what has not been accepted yet: 100 ordered and 40 accepted gives
    // 60.000, set to the right in 17 characters.
    body += QStringLiteral("Qtde: ") + RightAlign(FormatNumber(ordered - accepted, QStringLiteral("###,###,##0.000")), 17) +
            u' ';
    return body;
}

namespace {
// The last argument makes leftJustified cut as well as pad, so the result is exactly `width`
// characters: at width 4, "AB" gains two blanks and "ABCDE" becomes "ABCD".
QString DetailFit(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

// A code and, when registered, "-" and its short name.
QString CodeAndName(DbConnection& db, const QString& code, const QString& sql)
{
    // Only the first column of the first row is used, so `sql` has to select the name first. A
    // code with no row is shown alone, without the dash.
    DbReader c = db.read(sql);
    return code + (c.eof() ? QString() : QString(u'-' + c.text(0)));
}

// A stored "YYYYMMDD" cut into "DD/MM/YYYY" as it stands.
QString CutDate(const QString& stored)
{
    // Nothing is validated here: "00000000" comes out as "00/00/0000", and a text under eight
    // characters is returned whole because it cannot be cut.
    if (stored.size() < 8)
        return stored;
    return stored.mid(6, 2) + u'/' + stored.mid(4, 2) + u'/' + stored.left(4);
}

std::optional<SupplierDetailShown> ReadSupplier(DbConnection& db, const LateInstalmentDetailKey& k, Notice& notice)
{
    const QString& type = k.supplierType;
    const QString& code = k.supplierCode;
    DbReader r = db.read(QStringLiteral("SELECT * FROM SUPAEMPR  WHERE AEMPR_TIPO   = ") + SqlQuoted(type) +
                         QStringLiteral("   AND  AEMPR_CODIGO = ") + SqlQuoted(code));
    // Without a supplier record there is nothing to show, and the addresses and terms are not read
    // either.
    if (r.eof())
        return std::nullopt;
    SupplierDetailShown s;
    s.legalName = r.text(u"AEMPR_RAZAO_SOCIAL");
    s.shortName = r.text(u"AEMPR_NOME_ABREV");
    SupplierAddress a;
    a.street = r.text(u"AEMPR_RUA_AV");
    a.number = r.text(u"AEMPR_NRO");
    a.complement = r.text(u"AEMPR_COMPL");
    a.district = r.text(u"AEMPR_BAIRRO_DIST");
    a.city = r.text(u"AEMPR_CIDADE");
    a.postalCode = r.text(u"AEMPR_CEP");
    a.state = r.text(u"AEMPR_ESTADO");
    a.country = r.text(u"AEMPR_PAIS");
    s.address = SupplierAddressLine(a);
    // Only "F" selects the CPF; every other value, blank included, is formatted as a CNPJ.
    s.taxNumber = r.text(u"AEMPR_CGC_CPF") == u"F" ? FormatCpfPlain(r.text(u"AEMPR_CPF"))
                                                    : FormatCnpj(r.text(u"AEMPR_CGC"));
    s.municipalRegistration = r.text(u"AEMPR_INSC_MUN");
    s.stateRegistration = r.text(u"AEMPR_INSC_EST");
    s.updated = StoredDateShown(r.text(u"AEMPR_DT_ULT_ATUAL"));
    s.registered = StoredDateShown(r.text(u"AEMPR_DT_CADASTRO"));
    // The columns are numbered from 1, so i = 0 reads AEMPR_NOME_CONT1. The fax is read for the
    // first two contacts only, which is why i is tested below.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        s.contacts[i] = r.text(QStringLiteral("AEMPR_NOME_CONT") + n);
        s.phones[i] = r.text(QStringLiteral("AEMPR_FONE_CONT") + n);
        s.telexes[i] = r.text(QStringLiteral("AEMPR_TELEX_CONT") + n);
        if (i < 2)
            s.faxes[i] = r.text(QStringLiteral("AEMPR_FAX_CONT") + n);
    }
    // The status is copied out first because the reader is closed before the lookup runs on the
    // same connection.
    const QString status = r.text(u"AEMPR_STATUS");
    r.close();
    // The lookup takes a code of exactly two characters, while the status is shown as stored. A
    // message from the lookup joins the caller's notice and does not stop the read.
    const Outcome<QString> described =
        LookupCodeDescription(db, QStringLiteral("STEM"), DetailFit(status.left(2), 2), QStringLiteral("N"));
    notice << described.notice;
    s.status = status + QStringLiteral(" - ") + described.value;

    QStringList addresses;
    for (DbReader m = db.read(PurchasingAddressesSql(type, code)); !m.eof(); m.moveNext())
        addresses << m.text(u"AMAIL_E_MAIL_WWW");
    s.addresses = JoinAddresses(addresses);

    // The terms are kept per company and unit, whereas the supplier record above is found by type
    // and code alone. A supplier can therefore exist without terms here, and is then returned with
    // `terms` left unset.
    DbReader t = db.read(QStringLiteral("SELECT * FROM SUPAEMDC  WHERE AEMDC_EMPRESA = ") + SqlQuoted(k.company) +
                         QStringLiteral(" AND AEMDC_UNIDADE = ") + SqlQuoted(k.unit) +
                         QStringLiteral(" AND AEMDC_TIPO = ") + SqlQuoted(type) +
                         QStringLiteral(" AND AEMDC_CODIGO = ") + SqlQuoted(code));
    if (t.eof())
        return s;
    SupplierDetailShown::Terms terms;
    terms.updated = StoredDateShown(t.text(u"AEMDC_DATA_ATU"));
    // All four codes are taken before the reader closes, since each of them feeds a further query
    // below.
    const QString carrierType = t.text(u"AEMDC_TIPO_TRANS");
    const QString carrier = t.text(u"AEMDC_TRANS");
    const QString transport = t.text(u"AEMDC_COND_TRANSP");
    const QString freight = t.text(u"AEMDC_COND_FRETE");
    t.close();
    // The carrier is itself a record of SUPAEMPR, found by its own type and code. The two are
    // shown without a separator: type "1", code "000123" and name "ABC" give "1000123-ABC".
    terms.carrier = CodeAndName(db, carrierType + carrier,
                                QStringLiteral("SELECT AEMPR_NOME_ABREV FROM SUPAEMPR  WHERE AEMPR_TIPO   = ") +
                                    SqlQuoted(carrierType) + QStringLiteral("   AND  AEMPR_CODIGO = ") +
                                    SqlQuoted(carrier));
    terms.transport =
        CodeAndName(db, transport,
                    QStringLiteral("SELECT ACTOC_ABREVIADA FROM GRLACTOC WHERE ACTOC_CODIGO = ") + SqlQuoted(transport));
    terms.delivery = CodeAndName(
        db, freight,
        QStringLiteral("SELECT ABREV_COND_ENTREGA FROM GRLACETR WHERE COND_ENTR_VENDA = ") + SqlQuoted(freight));
    s.terms = terms;
    return s;
}

std::optional<OrderShown> ReadOrder(DbConnection& db, const LateInstalmentDetailKey& k)
{
    DbReader r = db.read(
        QStringLiteral(" SELECT AOCCD_COMPRADOR, AOCCD_DATA_EMISSAO FROM SUPAOCCD  WHERE AOCCD_EMPRESA = ") +
        SqlQuoted(k.company) + QStringLiteral(" AND AOCCD_UNIDADE = ") + SqlQuoted(k.unit) +
        QStringLiteral(" AND AOCCD_TIPO_OC = ") + SqlQuoted(k.orderType) + QStringLiteral(" AND AOCCD_OC = ") +
        SqlQuoted(k.order));
    if (r.eof())
        return std::nullopt;
    OrderShown o;
    const QString issued = r.text(1);
    o.issued = StoredDateShown(issued);
    // The raw date is handed on only when it is a real one, while the shown text falls back to the
    // zero mask.
    if (IsStoredDate(issued))
        o.issueDate = issued;
    o.buyer = r.text(0);
    // The item is padded or cut to 16 characters for the comparison and loses its trailing blanks
    // again for display. An item without a description row shows its code alone.
    const QString item = DetailFit(k.item, 16);
    DbReader i = db.read(QStringLiteral("SELECT AITCD_DESCRICAO AS DESCITEM FROM ENGAITCD WHERE AITCD_COD_ITEM = ") +
                         SqlQuoted(item));
    o.product = i.eof() ? WithoutTrailingBlanks(item)
                        : QString(WithoutTrailingBlanks(item) + u'-' + WithoutTrailingBlanks(i.text(0)));
    return o;
}

std::optional<InstalmentShown> ReadInstalment(DbConnection& db, const LateInstalmentDetailKey& k)
{
    DbReader r = db.read(
        QStringLiteral(" SELECT       AOCPC_DATA_CAD  AS CADASTRO, AOCPC_DATA_NEC AS NECESSIDADE,"
                       " AOCPC_DATA_PREV AS PREVISTA, AOCPC_DATA_CONT AS CONTRATUAL,"
                       " AOCPC_DATA_FECH AS FECHAMENTO, AOCPC_QNT_ORIGINAL AS QTDORIGINAL,"
                       " AOCPC_QNT_ENC AS QTDENC, AOCPC_QNT_REC AS QTDREC, AOCPC_QNT_ACEITA AS QTDACEITA"
                       "  FROM SUPAOCPC  WHERE AOCPC_EMPRESA = ") +
        SqlQuoted(k.company) + QStringLiteral(" AND AOCPC_UNIDADE = ") + SqlQuoted(k.unit) +
        QStringLiteral(" AND AOCPC_TIPO_OC = ") + SqlQuoted(k.orderType) + QStringLiteral(" AND AOCPC_OC = ") +
        SqlQuoted(k.order) + QStringLiteral(" AND AOCPC_LINHA_OC = ") + SqlQuoted(k.line) +
        QStringLiteral(" AND AOCPC_PARCELA = ") + SqlQuoted(k.instalment));
    if (r.eof())
        return std::nullopt;
    InstalmentShown p;
    p.need = StoredDateShown(r.text(u"NECESSIDADE"));
    p.contractual = StoredDateShown(r.text(u"CONTRATUAL"));
    const QString expected = r.text(u"PREVISTA");
    p.expected = StoredDateShown(expected);
    // A real date is kept as stored, in the "YYYYMMDD" form that CheckNewExpectedDate parses.
    // Anything else becomes the zero mask, so this field can hold either of two layouts.
    p.expectedDate = IsStoredDate(expected) ? expected : QStringLiteral("00/00/0000");
    const QString pattern = QStringLiteral("###,###,##0.000");
    // The three quantities become text here with a fixed three decimals; whoever needs to
    // calculate with them has to parse them again, as LateNoticeBody does with its own.
    p.ordered = FormatNumber(DecimalAt(r, u"QTDENC"), pattern);
    p.received = FormatNumber(DecimalAt(r, u"QTDREC"), pattern);
    p.accepted = FormatNumber(DecimalAt(r, u"QTDACEITA"), pattern);
    return p;
}
}  // namespace

LateInstalmentDetail ReadLateInstalmentDetail(DbConnection& db, const LateInstalmentDetailKey& key)
{
    // None of the reads depends on the result of another, so a missing supplier does not hide the
    // order or the instalment. Only the supplier read can add to the notice.
    LateInstalmentDetail d;
    d.supplier = ReadSupplier(db, key, d.notice);
    d.order = ReadOrder(db, key);
    d.instalment = ReadInstalment(db, key);
    return d;
}

SupplierLateInstalment ReadSupplierLateInstalment(const DbReader& r)
{
    // Positions follow the select list of SupplierLateInstalmentsSql: 8 is the computed ATRASO and
    // 14, the last, is the order line.
    SupplierLateInstalment s;
    s.orderType = r.text(0);
    s.order = r.text(1);
    s.item = r.text(2);
    s.description = r.text(3);
    s.unitOfMeasure = r.text(4);
    s.instalment = r.text(5);
    s.contractual = r.text(6);
    s.expected = r.text(7);
    s.daysLate = DecimalAt(r, 8);
    s.ordered = DecimalAt(r, 9);
    s.accepted = DecimalAt(r, 10);
    s.need = r.text(11);
    s.buyer = r.text(12);
    s.buyerName = r.text(13);
    s.line = r.text(14);
    return s;
}

QStringList SupplierLateInstalmentCells(const SupplierLateInstalment& s)
{
    const QString qty = QStringLiteral("###,###,##0.000");
    const QString qtyKey = QStringLiteral("########0.000");
    // Cells 0 to 13 are the texts laid out for reading. Cells 14 to 19 repeat the dates and
    // numbers in plain form, such as "20240315" beside "15/03/2024", and cell 20 is the order
    // line. The three dates start with the need date, which the statement selects only at position
    // 11, so the cells do not follow the select list.
    return {s.orderType,
            s.order,
            s.item,
            s.description,
            s.unitOfMeasure,
            s.instalment,
            CutDate(s.need),
            CutDate(s.contractual),
            CutDate(s.expected),
            FormatNumber(s.daysLate, QStringLiteral("###,###,##0")),
            FormatNumber(s.ordered, qty),
            FormatNumber(s.accepted, qty),
            s.buyer,
            s.buyerName,
            s.need,
            s.contractual,
            s.expected,
            FormatNumber(s.daysLate, QStringLiteral("########0")),
            FormatNumber(s.ordered, qtyKey),
            FormatNumber(s.accepted, qtyKey),
            s.line};
}

std::optional<NoticeSender> ReadNoticeSender(DbConnection& db, const QString& user)
{
    // The user is padded or cut to 15 characters, the same width ChangeExpectedDate pads it to
    // when storing the reviser.
    DbReader u = db.read(QStringLiteral("SELECT * FROM GRLAMATR WHERE AMATR_MATRICULA = ") +
                         SqlQuoted(DetailFit(user, 15)) + QStringLiteral(" ORDER BY AMATR_MATRICULA "));
    if (u.eof())
        return std::nullopt;
    // A sender found here can still have a blank address; only a missing record gives nullopt.
    return NoticeSender{u.text(u"AMATR_NOME"), u.text(u"AMATR_EMAIL")};
}

bool ReadSupplierLateInstalments(DbConnection& db, const QString& dialect, const QString& company,
                                 const QString& unit, const QString& today, const QString& supplierType,
                                 const QString& supplierCode, qint64 daysMin, qint64 daysMax,
                                 const std::function<void(const QStringList& cells)>& row)
{
    DbReader r = db.read(
        SupplierLateInstalmentsSql(dialect, company, unit, today, supplierType, supplierCode, daysMin, daysMax));
    // With no rows the callback is not called at all, and false tells the caller that the list is
    // empty.
    if (r.eof())
        return false;
    // The reader is still open while `row` runs, and the cells are a temporary list, so the
    // callback has to copy what it keeps.
    for (; !r.eof(); r.moveNext())
        row(SupplierLateInstalmentCells(ReadSupplierLateInstalment(r)));
    return true;
}

void QueueLateNotice(DbConnection& db, const LateNoticeRow& row, const QString& senderAddress,
                     const QString& senderName, const QString& to, const QString& dialect)
{
    OutgoingMail mail;
    mail.from = WithoutTrailingBlanks(senderAddress);
    mail.fromName = WithoutTrailingBlanks(senderName);
    // The recipients go in as given, while the sender's address and name lose their trailing
    // blanks.
    mail.to = to;
    mail.subject = LateNoticeSubject(row);
    mail.body = LateNoticeBody(row);
    // The transaction opens only after the texts are built, so it covers the insert alone. An
    // exception before the commit leaves the mail uncommitted and passes to the caller.
    DbTransaction t(db);
    InsertOutgoingMail(t, mail, dialect);
    t.commit();
}
