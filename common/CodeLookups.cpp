/*
 * Turns the codes of the ERP's tables into names and descriptions, one SELECT per code or one per
 * batch of codes, and also writes the item operation log and finds working days. A single lookup
 * pads its code to the key's width, reads the first column of the first row, and returns an
 * Outcome: a value to show, plus a Notice when the read failed. Database errors are therefore
 * mostly turned into values here and not thrown on; LogItemOperation is an exception, since it
 * works inside its caller's transaction. The batch readers return plain lists in the order of the
 * codes asked for. No state is kept between calls.
 */
#include "common/CodeLookups.h"

#include "common/ErrorText.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SqlLiterals.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <optional>

// Returned by LookupNextWorkingDate in the place of a date, so callers have to compare with it
// before they read the result as YYYYMMDD.
const QString kCheckCalendar = QStringLiteral("VERIFICA CALENDARIO");

namespace {

// Widths of the key columns the lookups compare.
constexpr int kCompanyWidth = 2;
// A code shorter than its width is filled with blanks before it is compared or stored, so a width
// changed here changes the literal in every statement that uses it.
constexpr int kUnitWidth = 8;
constexpr int kItemWidth = 16;
constexpr int kFamilyWidth = 10;
constexpr int kApplicationWidth = 15;
constexpr int kDocumentWidth = 5;
constexpr int kPartnerTypeWidth = 1;
constexpr int kPartnerCodeWidth = 5;
constexpr int kPersonWidth = 15;
constexpr int kPaymentTermWidth = 3;
constexpr int kLocationWidth = 10;
constexpr int kStatusWidth = 2;
constexpr int kDestinationWidth = 4;
constexpr int kUserWidth = 15;
constexpr int kOperationWidth = 1;

// The calendar is searched from the start day through this many days after it.
constexpr int kCalendarDaysAfterStart = 1000;

// Gives the finished SQL literal for a key: with width 8, MATRIZ becomes 'MATRIZ  ', quotes
// included. Texts that are not padded keys go through SqlQuoted alone.
QString Key(const QString& code, int width) { return SqlQuoted(KeyText(code, width)); }

// The first column of the first row; nothing when there is no row or the value is
// NULL. The read is the same whatever the dialect: the session passes every statement
// through to the server as it stands.
std::optional<QString> FirstValue(DbConnection& db, const QString& sql)
{
    // A missing row and a NULL look the same to the caller. Where several rows match, the
    // statement's ORDER BY decides which is first; without one the choice is the server's.
    DbReader r = db.read(sql);
    if (r.eof() || r.isNull(0))
        return std::nullopt;
    return r.text(0);
}

// Separates three cases: a value found is returned as it is, no row or NULL gives `absent` without
// a notice, and a failed read gives `onError` with one. NoCurrentRecord counts as an absent row
// and not as a failure.
Outcome<QString> Lookup(DbConnection& db, const QString& sql, const QString& absent, const QString& onError,
                        const QString& context)
{
    try {
        return {FirstValue(db, sql).value_or(absent)};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {absent};
        return {onError, Notice{{ErrorMessage(e, context)}}};
    }
}

// For callers that show the same text in both cases; only the notice then tells a failed read from
// a missing row.
Outcome<QString> Lookup(DbConnection& db, const QString& sql, const QString& empty, const QString& context)
{
    return Lookup(db, sql, empty, empty, context);
}

QString Blanks(int n) { return QString(n, u' '); }

// The view's name goes into the statement as it stands, without quoting, so it must be a constant,
// as in the two callers below. The code is compared together with company and unit, all three
// padded.
Outcome<QString> DocumentDescription(DbConnection& db, const QString& view, const QString& company, const QString& unit,
                                     const QString& code)
{
    return Lookup(db, QStringLiteral("SELECT DESCRICAO FROM ") + view + QStringLiteral(" WHERE CODIGOEMP = ") +
                      Key(company, kCompanyWidth) + QStringLiteral(" AND CODIGOUNIDADE = ") + Key(unit, kUnitWidth) +
                      QStringLiteral(" AND CODIGO = ") + Key(code, kDocumentWidth) + QStringLiteral(" ORDER BY 1"),
                  QString(), QStringLiteral("Erro obtendo documento: ") + code);
}

// Mode N reads the short name and any other mode the e-mail. A person not found gives 20 blanks
// and not an empty text, so testing the result with isEmpty() does not detect it.
Outcome<QString> PersonInfo(DbConnection& db, const QString& role, const QString& code, const QString& mode,
                            const QString& context)
{
    const QString column = mode == u"N" ? QStringLiteral("NOMEABREV") : QStringLiteral("EMAIL");
    return Lookup(db, QStringLiteral("SELECT ") + column + QStringLiteral(" AS DESCINFO FROM VIEWDETMATR WHERE TIPO = ") +
                      SqlQuoted(role) + QStringLiteral(" AND CODIGO = ") + Key(code, kPersonWidth),
                  Blanks(20), context + code);
}

// PersonInfo of many codes of one role: see ReadPlannerInfos.
QStringList PersonInfos(DbConnection& db, const QString& role, const QStringList& codes, const QString& mode)
{
    // Keeps the IN list of one statement bounded: 1,200 different codes are read as 500, 500 and
    // 200.
    constexpr qsizetype kCodesPerStatement = 500;
    const QString column = mode == u"N" ? QStringLiteral("NOMEABREV") : QStringLiteral("EMAIL");
    QStringList keys;
    QSet<QString> asked;
    for (const QString& code : codes) {
        // Codes are compared after padding, so "12" and "12 " are asked for once. The result still
        // has an entry for each, because it is built from `codes` at the end.
        const QString key = KeyText(code, kPersonWidth);
        if (!asked.contains(key)) {
            asked.insert(key);
            keys << key;
        }
    }
    // A row answers the code it holds but for trailing blanks, as the key column
    // compares; the first row of a code answers it, as the single lookup's does.
    QHash<QString, QString> found;
    try {
        for (qsizetype from = 0; from < keys.size(); from += kCodesPerStatement) {
            const QString sql = QStringLiteral("SELECT CODIGO, ") + column +
                                QStringLiteral(" AS DESCINFO FROM VIEWDETMATR WHERE TIPO = ") + SqlQuoted(role) +
                                QStringLiteral(" AND CODIGO IN (") + SqlTextList(keys.mid(from, kCodesPerStatement)) +
                                u')';
            for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
                // The server may return the code with or without its padding. Removing trailing
                // blanks here and in the final search makes both forms meet on the same key.
                const QString key = WithoutTrailingBlanks(r.text(0));
                // A NULL column is stored as 20 blanks, the answer PersonInfo gives for it. That
                // keeps it apart from a code with no row, which ends as an empty string.
                if (!found.contains(key))
                    found.insert(key, r.isNull(1) ? Blanks(20) : r.text(1));
            }
        }
    } catch (const AppError&) {
        // Each code is then looked up alone, and says its own error.
        found.clear();
    }
    // The result has one entry per code, in the order given and with duplicates repeated, so
    // callers can match it by index. After a failure in any batch every entry is empty, including
    // those of batches already read.
    QStringList infos;
    infos.reserve(codes.size());
    for (const QString& code : codes) {
        const auto it = found.constFind(WithoutTrailingBlanks(KeyText(code, kPersonWidth)));
        infos << (it == found.cend() ? QString() : *it);
    }
    return infos;
}

}  // namespace

// Pads on the right and never cuts: "12" at width 5 becomes "12" and three blanks, while a code
// longer than the width stays whole and so does not match a key of that width. Quotes are replaced
// before the padding, so the width applies to the final text.
QString KeyText(const QString& code, int width) { return QuotesToSpaces(code).leftJustified(width, u' '); }

// The unit is characters 9 to 16 of the parameter's short description. The dialect decides only
// the name of the substring function.
Outcome<QString> LookupSystemUnit(DbConnection& db, const QString& dialect)
{
    const bool longName = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    const QString sql = QStringLiteral("SELECT ") + (longName ? QStringLiteral("SUBSTRING") : QStringLiteral("SUBSTR")) +
                        QStringLiteral("(GRLATABS.ATABS_DESC_ABREV, 9, 8) AS UNIDADE FROM GRLATABS"
                                       " WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'PARAM-SIS      '");
    try {
        DbReader r = db.read(sql);
        // A missing parameter row is reported to the user, unlike in the other lookups, where a
        // missing row is silent. NoCurrentRecord below still returns an empty unit without a
        // message.
        if (r.eof())
            return {QString(), Notice{{BoxMessage{QStringLiteral("Verifique parâmetro de Unidade no aplicativo DOVRA"),
                                                  Mb::OkOnly}}}};
        // Padded to the full 8 characters, so the result has the form of a unit key even if the
        // server drops trailing blanks.
        return {PadRight(r.text(0), kUnitWidth)};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {QString()};
        return {QString(), Notice{{ErrorMessage(e, QStringLiteral("Erro obtendo unidade padrão no aplicativo DOVRA"))}}};
    }
}

// If several rows match, ORDER BY 1 makes the answer the first description in sort order and so
// the same on each call.
Outcome<QString> LookupItemDescription(DbConnection& db, const QString& item)
{
    return Lookup(db, QStringLiteral("SELECT DESCITEM FROM VIEWDETALHEITEM WHERE COD_ITEM = ") + Key(item, kItemWidth) +
                      QStringLiteral(" ORDER BY 1"),
                  QString(), QStringLiteral("Erro obtendo código de item: ") + item);
}

// Here mode A asks for the abbreviated name and anything else gives the full one. Other lookups
// use N or R for the full text, so a mode cannot be carried from one function to another
// unchecked.
Outcome<QString> LookupMaterialFamilyName(DbConnection& db, const QString& family, const QString& mode)
{
    const QString column = mode == u"A" ? QStringLiteral("DESCABREVFAM") : QStringLiteral("DESCFAMILIA");
    return Lookup(db, QStringLiteral("SELECT ") + column + QStringLiteral(" AS DESCRICAO FROM VIEWDETALHEFMAT WHERE FAMILIA = ") +
                      Key(family, kFamilyWidth) + QStringLiteral(" ORDER BY 1"),
                  QString(), QStringLiteral("Erro obtendo commodity code: ") + family);
}

Outcome<QString> LookupSalesFamilyName(DbConnection& db, const QString& family)
{
    return Lookup(db, QStringLiteral("SELECT DESCABREVFAM FROM VIEWDETALHEFVENDAS WHERE FAMILIA = ") + Key(family, kFamilyWidth) +
                      QStringLiteral(" ORDER BY 1"),
                  QString(), QStringLiteral("Erro obtendo família de vendas: ") + family);
}

// Reads the mode as LookupMaterialFamilyName does: A for the abbreviated text, any other value for
// the full one.
Outcome<QString> LookupApplicationDescription(DbConnection& db, const QString& code, const QString& mode)
{
    const QString column = mode == u"A" ? QStringLiteral("AAPLC_ABREVIADA") : QStringLiteral("AAPLC_DESCRICAO");
    return Lookup(db, QStringLiteral("SELECT ") + column + QStringLiteral(" AS DESCRICAO FROM GRLAAPLC WHERE AAPLC_CODIGO = ") +
                      Key(code, kApplicationWidth) + QStringLiteral(" ORDER BY 1"),
                  QString(), QStringLiteral("Erro obtendo aplicação: ") + code);
}

Outcome<QString> LookupProductionDocDescription(DbConnection& db, const QString& company, const QString& unit,
                                                const QString& code)
{
    return DocumentDescription(db, QStringLiteral("VIEWQXDOCPROD"), company, unit, code);
}

Outcome<QString> LookupShippingDocDescription(DbConnection& db, const QString& company, const QString& unit,
                                              const QString& code)
{
    return DocumentDescription(db, QStringLiteral("VIEWQXDocExpd"), company, unit, code);
}

// Mode R reads AEMPR_RAZAO_SOCIAL, any other mode the abbreviated name. The result is trimmed, and
// an empty one may mean no partner, a NULL name or a failed read, since no notice is returned.
QString GetPartnerName(DbConnection& db, const QString& type, const QString& code, const QString& mode)
{
    const QString column = mode == u"R" ? QStringLiteral("AEMPR_RAZAO_SOCIAL") : QStringLiteral("AEMPR_NOME_ABREV");
    try {
        return FirstValue(db, QStringLiteral("SELECT ") + column + QStringLiteral(" AS NOME FROM SUPAEMPR WHERE AEMPR_TIPO = ") +
                          Key(type, kPartnerTypeWidth) + QStringLiteral(" AND AEMPR_CODIGO = ") +
                          Key(code, kPartnerCodeWidth))
            .value_or(QString())
            .trimmed();
    } catch (const AppError&) {
        // Report lines call this once per row; a partner that cannot be read leaves its
        // name blank without stopping the report.
        return QString();
    }
}

// The batch form of GetPartnerName, giving the same names by index. The pairs are grouped by type
// because each IN list covers the codes of one type: (C,1), (F,1), (C,1) makes two statements of
// one code each and returns three names.
QStringList GetPartnerNames(DbConnection& db, const QList<std::pair<QString, QString>>& partners, const QString& mode)
{
    constexpr qsizetype kCodesPerStatement = 500;
    const QString column = mode == u"R" ? QStringLiteral("AEMPR_RAZAO_SOCIAL") : QStringLiteral("AEMPR_NOME_ABREV");
    // A row answers the partner whose type and code equal its own but for trailing
    // blanks, as the key columns compare.
    const auto keyOf = [](const QString& type, const QString& code) {
        // The separator keeps type and code apart, so that two different pairs cannot run together
        // into one key.
        return WithoutTrailingBlanks(type) + u'|' + WithoutTrailingBlanks(code);
    };
    QMap<QString, QStringList> codesOfType;  // each literal once
    QSet<QString> asked;
    for (const auto& [type, code] : partners) {
        const QString t = KeyText(type, kPartnerTypeWidth), c = KeyText(code, kPartnerCodeWidth);
        const QString key = keyOf(t, c);
        if (!asked.contains(key)) {
            asked.insert(key);
            codesOfType[t] << c;
        }
    }
    QHash<QString, QString> found;
    for (auto it = codesOfType.cbegin(); it != codesOfType.cend(); ++it) {
        const QStringList& codes = it.value();
        for (qsizetype from = 0; from < codes.size(); from += kCodesPerStatement) {
            const QString sql = QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, ") + column +
                                QStringLiteral(" AS NOME FROM SUPAEMPR WHERE AEMPR_TIPO = ") + SqlQuoted(it.key()) +
                                QStringLiteral(" AND AEMPR_CODIGO IN (") +
                                SqlTextList(codes.mid(from, kCodesPerStatement)) + u')';
            // The try is inside the loop, so a failed batch leaves the names of the other batches
            // in place. PersonInfos does the reverse and drops everything, because its callers are
            // expected to look the codes up again.
            try {
                for (DbReader r = db.read(sql); !r.eof(); r.moveNext()) {
                    const QString key = keyOf(r.text(0), r.text(1));
                    if (!found.contains(key))
                        found.insert(key, r.isNull(2) ? QString() : r.text(2).trimmed());
                }
            } catch (const AppError&) {
                // As one partner's lookup: the names of these stay blank.
            }
        }
    }
    // A pair without an entry in `found` gets an empty name, so the list stays as long as
    // `partners`.
    QStringList names;
    names.reserve(partners.size());
    for (const auto& [type, code] : partners)
        names << found.value(keyOf(KeyText(type, kPartnerTypeWidth), KeyText(code, kPartnerCodeWidth)));
    return names;
}

Outcome<QString> LookupPlannerInfo(DbConnection& db, const QString& planner, const QString& mode)
{
    return PersonInfo(db, QStringLiteral("PLNJ"), planner, mode, QStringLiteral("Erro obtendo planejador: "));
}

Outcome<QString> LookupBuyerInfo(DbConnection& db, const QString& buyer, const QString& mode)
{
    return PersonInfo(db, QStringLiteral("CMPR"), buyer, mode, QStringLiteral("Erro obtendo comprador: "));
}

// An empty entry means the code was not answered here, by a missing row or a failed read;
// LookupPlannerInfo on that code gives the blanks or the error message.
QStringList ReadPlannerInfos(DbConnection& db, const QStringList& planners, const QString& mode)
{
    return PersonInfos(db, QStringLiteral("PLNJ"), planners, mode);
}

QStringList ReadBuyerInfos(DbConnection& db, const QStringList& buyers, const QString& mode)
{
    return PersonInfos(db, QStringLiteral("CMPR"), buyers, mode);
}

// The blank answer depends on the column chosen: 80 characters for the full description of mode N,
// 20 for the abbreviated one.
Outcome<QString> LookupPaymentTermDescription(DbConnection& db, const QString& term, const QString& mode)
{
    const bool full = mode == u"N";
    return Lookup(db, QStringLiteral("SELECT ") + (full ? QStringLiteral("APZPG_DESCRICAO") : QStringLiteral("APZPG_DESC_ABREV")) +
                      QStringLiteral(" AS Descricao FROM GRLAPZPG WHERE APZPG_PRAZO_PAG = ") +
                      Key(term, kPaymentTermWidth) + QStringLiteral(" ORDER BY APZPG_PRAZO_PAG"),
                  Blanks(full ? 80 : 20), QStringLiteral("Erro obtendo condição de pagamento: ") + term);
}

// A location that is missing or cannot be read comes back as 80 blanks; in the second case the
// notice names company, unit and location.
Outcome<QString> LookupLocationDescription(DbConnection& db, const QString& company, const QString& unit,
                                           const QString& location)
{
    return Lookup(db, QStringLiteral("SELECT ALOCA_DESCRICAO FROM GRLALOCA WHERE ALOCA_EMPRESA = ") + Key(company, kCompanyWidth) +
                      QStringLiteral(" AND ALOCA_UNIDADE = ") + Key(unit, kUnitWidth) +
                      QStringLiteral(" AND ALOCA_LOCALIZACAO = ") + Key(location, kLocationWidth),
                  Blanks(80),
                  QStringLiteral("Erro obtendo Empresa/Unidade/Localização: ") + company + u'/' + unit + u'/' + location);
}

// Unlike the other lookups, this one gives different texts for the two empty cases: one blank when
// the code has no row, and an empty string when the read failed or the table is unknown.
Outcome<QString> LookupCodeDescription(DbConnection& db, const QString& table, const QString& code, const QString& mode)
{
    const QString context = QStringLiteral("Erro obtendo informações para tabela: ") + table;
    const bool full = mode == u"N";
    QString sql;
    // Only these two table names are accepted. Any other returns the item-not-found error as a
    // notice, without a read. A new table needs its own branch with its columns and key width.
    if (table == u"STEM")
        sql = QStringLiteral("SELECT ") + (full ? QStringLiteral("ASTEM_DESCRICAO") : QStringLiteral("ASTEM_ABREVIADA")) +
              QStringLiteral(" AS NOME FROM GRLASTEM WHERE ASTEM_CODIGO = ") + Key(code, kStatusWidth);
    else if (table == u"DEST")
        sql = QStringLiteral("SELECT ") + (full ? QStringLiteral("ADEST_DESCRICAO") : QStringLiteral("ADEST_ABREVIADA")) +
              QStringLiteral(" AS NOME FROM GRLADEST WHERE ADEST_CODIGO = ") + Key(code, kDestinationWidth);
    else
        return {QString(), Notice{{ErrorMessage(RuntimeError(ErrNo::ItemNotFound),
                                                context)}}};
    return Lookup(db, sql, QStringLiteral(" "), QString(), context);
}

Outcome<QString> LookupUserFullName(DbConnection& db, const QString& registration)
{
    return Lookup(db, QStringLiteral("SELECT AMATR_NOME FROM GRLAMATR WHERE AMATR_MATRICULA = ") + Key(registration, kUserWidth),
                  Blanks(80), QStringLiteral("Erro obtendo nome do usuário"));
}

// True only when the column holds exactly S. A status without a row, with NULL, or that could not
// be read counts as not inactive, so a caller that must not go on after an error has to look at
// the notice.
Outcome<bool> LookupStatusInactive(DbConnection& db, const QString& status)
{
    try {
        return {FirstValue(db, QStringLiteral("SELECT ASTEM_INATIVO FROM GRLASTEM WHERE ASTEM_CODIGO = ") +
                           Key(status, kStatusWidth))
                    .value_or(QString()) == u"S"};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {false};
        return {false, Notice{{ErrorMessage(e, QStringLiteral("Erro verificando o status da Empresa"))}, true}};
    }
}

// User comes before unit in the parameters, but the columns take unit before user. All are
// strings, so arguments in the wrong order would compile and be stored in the wrong columns.
QString ItemOperationLogInsert(const QString& company, const QString& user, const QString& unit, const QString& item,
                               const QString& operation, const QDateTime& at)
{
    // One text is cut into the date and the time. 5 January 2030 at 14:07:09 gives
    // 203001051407090000: the first 8 characters are the date 20300105 and the next 10 the time
    // 1407090000, whose last four digits are always zeros.
    const QString stamp = at.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral("0000");
    return QStringLiteral(
               "INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA, ALOGI_HORA,"
               " ALOGI_OPERACAO, ALOGI_COD_ITEM) VALUES (") +
           Key(company, kCompanyWidth) + QStringLiteral(", ") + Key(unit, kUnitWidth) + QStringLiteral(", ") +
           Key(user, kUserWidth) + QStringLiteral(", ") + SqlQuoted(stamp.left(8)) + QStringLiteral(", ") +
           SqlQuoted(stamp.mid(8, 10)) + QStringLiteral(", ") + Key(operation, kOperationWidth) + QStringLiteral(", ") +
           Key(item, kItemWidth) + QStringLiteral(")");
}

// Neither commits nor catches: the log row belongs to the caller's transaction, and an AppError
// goes up to the caller, who decides about the whole. The time is the server's, read through the
// same connection, and not this machine's.
void LogItemOperation(DbTransaction& transaction, const QString& dialect, const QString& company, const QString& user,
                      const QString& unit, const QString& item, const QString& operation)
{
    transaction.execute(ItemOperationLogInsert(company, user, unit, item, operation,
                                               GetServerNow(transaction.connection(), dialect)));
}

// The log entry as a transaction of its own, for callers that have none open. Errors come back as
// a notice and are not thrown.
Notice WriteItemOperationLog(DbConnection& db, const QString& dialect, const QString& company, const QString& user,
                             const QString& unit, const QString& item, const QString& operation)
{
    try {
        DbTransaction t(db);
        LogItemOperation(t, dialect, company, user, unit, item, operation);
        t.commit();
    } catch (const AppError& e) {
        // Locks are tested first because they get their own message. NoCurrentRecord is passed
        // over, so an empty notice means either that the row was committed or that this error
        // ended the attempt.
        if (e.isLock())
            return Notice{{LockMessage()}};
        if (e.number() != ErrNo::NoCurrentRecord)
            return Notice{{ErrorMessage(e)}, true};
    }
    return {};
}

// The start day itself counts: if it is a working day, it is the answer. Mode A follows the
// ACALE_SEQ_ADM sequence, any other mode ACALE_SEQ_PROD.
Outcome<QString> LookupNextWorkingDate(DbConnection& db, const QString& mode, const QString& start)
{
    const QString sequence = mode == u"A" ? QStringLiteral("ACALE_SEQ_ADM") : QStringLiteral("ACALE_SEQ_PROD");
    try {
        // The start is checked before it is used, because the window's end is computed from it and
        // both go into the statement.
        const QDate first = ParseDate(start, QStringLiteral("YYYYMMDD"));
        if (!first.isValid())
            throw ConversionError(start);
        // The dates are compared as text, which works because YYYYMMDD sorts in date order. Both
        // ends are included, so the window spans 1,001 days.
        const QDate last = first.addDays(kCalendarDaysAfterStart);
        // One read of the whole window instead of a query per day: the days come in
        // date order, so the first real date is the first working day.
        DbReader r = db.read(
            QStringLiteral("SELECT ACALE_DATA FROM CPRACALE WHERE ACALE_DATA >= ") +
            SqlQuoted(FormatDate(first, QStringLiteral("YYYYMMDD"))) + QStringLiteral(" AND ACALE_DATA <= ") +
            SqlQuoted(FormatDate(last, QStringLiteral("YYYYMMDD"))) + QStringLiteral(" AND ") + sequence +
            QStringLiteral(" <> '000' ORDER BY ACALE_DATA"));
        for (; !r.eof(); r.moveNext()) {
            // A row whose text is not a date is skipped and the search goes on with the next one.
            // If none is left, the caller gets kCheckCalendar without a notice.
            const QDate day = ParseDate(r.text(0).trimmed(), QStringLiteral("YYYYMMDD"));
            if (day.isValid() && day >= first && day <= last)
                return {FormatDate(day, QStringLiteral("YYYYMMDD"))};
        }
        return {kCheckCalendar};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {kCheckCalendar};
        return {kCheckCalendar, Notice{{ErrorMessage(e, QStringLiteral("Erro obtendo dia útil"))}}};
    }
}

// Works on a copy, since QString::remove changes the string it is called on. Every ampersand goes,
// doubled ones too: "&Consultar" becomes "Consultar", and "A && B" keeps just its two blanks
// between the letters.
QString StripAmpersands(const QString& text)
{
    QString t = text;
    return t.remove(u'&');
}
