/*
 * Turns a unit's lot mask into the next free quality lot of a production order and stores it.
 * MaskElements decides what each mask character stands for, and the two pattern functions and
 * BuildLotNumber work from that one classification. LoadLotMask has to accept the mask first;
 * GenerateNextLot then reads the highest stored sequence, builds candidates from it, locks a free
 * one and writes it together with the order. No counter is kept between calls: the sequence is
 * worked out from the stored lots each time.
 */
#include "planning/QualityLots.h"

#include "common/ErrorText.h"
#include "common/ServerClock.h"
#include "common/SqlLiterals.h"

#include <vector>

const QString kLotsOff = QStringLiteral("LIVRE");
const QString kLotsOn = QStringLiteral("QUAL");
const QString kLotLikeEscape = QStringLiteral("!");

namespace {

// Both the width lots are padded and cut to and the last column the order number may fill.
constexpr int kLotWidth = 15;
// Candidates that already exist are stepped past at most this many times.
constexpr int kMaxLotCandidates = 1000;
// Names the table in the application locks. Existing lots are read from it too, while InsertLot
// writes to CGQAMDLC.
const QString kQualityLotTable = QStringLiteral("CGQVSELO");
const QString kOrderToken = QStringLiteral("&&OP");

// Literal doubles as "not yet taken" while MaskElements runs, so each later token may claim only
// characters still marked with it.
enum class Element { Literal, Number, MonthName, Month, Year, ShortYear, Order };

// What each character of a mask stands for. The elements are taken in the order of
// the mask language (N, MMM, MM, AAAA, AA, &&OP), each left to right among the
// characters not yet taken, so "MMM" wins over "MM" and "AAAA" over "AA".
std::vector<Element> MaskElements(const QString& mask)
{
    std::vector<Element> kinds(size_t(mask.size()), Element::Literal);
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == u'N')
            kinds[size_t(i)] = Element::Number;
    }
    const auto take = [&](const QString& token, Element kind) {
        // A match moves on by the whole token, so matches never overlap. "AAAAAA" becomes a Year
        // and then a ShortYear; in "MMMM" the first three are the month name and the last M, too
        // short for "MM", stays a literal.
        for (qsizetype i = 0; i + token.size() <= mask.size();) {
            bool free = QStringView(mask).mid(i, token.size()) == token;
            for (qsizetype j = i; free && j < i + token.size(); ++j)
                free = kinds[size_t(j)] == Element::Literal;
            if (free) {
                for (qsizetype j = i; j < i + token.size(); ++j)
                    kinds[size_t(j)] = kind;
                i += token.size();
            } else {
                ++i;
            }
        }
    };
    take(QStringLiteral("MMM"), Element::MonthName);
    take(QStringLiteral("MM"), Element::Month);
    take(QStringLiteral("AAAA"), Element::Year);
    take(QStringLiteral("AA"), Element::ShortYear);
    // The order number runs from "&&OP" through column 15.
    for (qsizetype at = mask.indexOf(kOrderToken); at >= 0; at = mask.indexOf(kOrderToken, at + 1)) {
        // This overrides what was taken before: an N behind "&&OP" counts as part of the order
        // number. The qMin keeps the index inside `kinds` when the mask has fewer than 15
        // characters.
        for (qsizetype j = at; j < qMin<qsizetype>(kLotWidth, mask.size()); ++j)
            kinds[size_t(j)] = Element::Order;
    }
    return kinds;
}

QString SubstringFunction(const QString& dialect)
{
    return dialect == u"SQLSERVER" || dialect == u"SYBASESRV" ? QStringLiteral("SUBSTRING") : QStringLiteral("SUBSTR");
}

bool AllDigits(const QString& text)
{
    // An empty text must not count as a number, or it would be read as sequence 0.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The highest number held in the sequence characters of the lots matching the mask,
// 0 when none holds a number. A lot's highest text is not its highest number: "MAR26-0042"
// sorts after "ABR26-0043", so the sequence characters are compared on their own.
long long HighestLotSequence(DbConnection& db, const LotSettings& settings, const QString& company, const QString& unit,
                             const QString& dialect, const QString& item, NumberRun run)
{
    // SUBSTRING counts from 1, which is why NumberRun holds a 1-based position.
    const QString part = SubstringFunction(dialect) + QStringLiteral("(LOTE_ITEM, ") + QString::number(run.position) +
                         QStringLiteral(", ") + QString::number(run.length) + QStringLiteral(")");
    QString where = QStringLiteral(" FROM CGQVSELO WHERE EMPRESA = ") + SqlQuoted(company) +
                    QStringLiteral(" AND UNIDADE = ") + SqlQuoted(unit);
    // With any other value the highest number is sought over all items of the unit, though
    // LotExists still tests a single item.
    if (settings.singleLotPerExplosion == u"N")
        where += QStringLiteral(" AND CODIGO_ITEM = ") + SqlQuoted(item);
    where += QStringLiteral(" AND TIPO_LOTE_ITEM = 'F' AND LOTE_ITEM LIKE ") +
             SqlQuoted(LotMaskLikePattern(settings.lotMask)) + QStringLiteral(" ESCAPE ") + SqlQuoted(kLotLikeEscape);
    // The bounds for a run of four are "0000" and "9999". They keep most texts that are not
    // numbers out of the MAX, so the single-row query usually settles it.
    const QString zeros(run.length, u'0');
    const QString nines(run.length, u'9');
    {
        // The texts compared have the same length and leading zeros, so their text order is their
        // numeric order: "0043" is above "0042". The block ends this reader before the second
        // query opens its own.
        DbReader r = db.read(QStringLiteral("SELECT MAX(") + part + QStringLiteral(") AS SEQ") + where +
                             QStringLiteral(" AND ") + part + QStringLiteral(" >= ") + SqlQuoted(zeros) +
                             QStringLiteral(" AND ") + part + QStringLiteral(" <= ") + SqlQuoted(nines));
        // A MAX over no rows still returns one row, holding null, so eof alone would not show that
        // there is no lot yet.
        if (r.eof() || r.isNull(0))
            return 0;
        const QString top = r.text(0);
        if (AllDigits(top))
            return top.toLongLong();
    }
    // A digit range also lets "1A23" through: then the numbers are sought in order.
    DbReader r = db.read(QStringLiteral("SELECT ") + part + QStringLiteral(" AS SEQ") + where +
                         QStringLiteral(" ORDER BY 1 DESC"));
    // The order is descending, so the first value made of digits alone is the highest and the loop
    // can stop there.
    for (; !r.eof(); r.moveNext()) {
        const QString value = r.text(0);
        if (AllDigits(value))
            return value.toLongLong();
    }
    return 0;
}

bool LotExists(DbConnection& db, const QString& company, const QString& unit, const QString& item, const QString& lot)
{
    DbReader r = db.read(QStringLiteral("SELECT LOTE_ITEM FROM CGQVSELO WHERE EMPRESA = ") + SqlQuoted(company) +
                         QStringLiteral(" AND UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" AND CODIGO_ITEM = ") +
                         SqlQuoted(item) + QStringLiteral(" AND LOTE_ITEM = ") + SqlQuoted(lot));
    return !r.eof();
}

void InsertLot(DbConnection& db, const QString& company, const QString& unit, const QString& item, const QString& lot,
               const QString& order, const QDate& today)
{
    // One transaction for the lot's row and the order's column: a failure in the second statement
    // must not leave a lot that no order carries.
    DbTransaction t(db);
    // The row starts with zero dates and quantities and a blank AMDLC_MATR_ANA. AMDLC_MATR_CAD
    // gets the fixed text "ERP", not the user running the generation, who appears only in the
    // locks.
    t.execute(QStringLiteral("INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP, "
                             "AMDLC_NUM_OP, AMDLC_DATA_VAL, AMDLC_DATA_FAB, AMDLC_DATA_ENT, AMDLC_QTD_FABR, "
                             "AMDLC_QTD_INSP, AMDLC_QTD_APROV, AMDLC_QTD_REJEI, AMDLC_MATR_CAD, AMDLC_DATA_CAD, "
                             "AMDLC_MATR_ANA, AMDLC_DATA_ANA, AMDLC_HORA_ANA) VALUES (") +
              SqlQuoted(company) + QStringLiteral(", ") + SqlQuoted(unit) + QStringLiteral(", ") + SqlQuoted(item) +
              QStringLiteral(", ") + SqlQuoted(lot) + QStringLiteral(", ") + SqlQuoted(order) +
              QStringLiteral(", '00000000', '00000000', '00000000', 0, 0, 0, 0, ") +
              SqlQuoted(QStringLiteral("ERP").leftJustified(15, u' ')) + QStringLiteral(", ") +
              SqlQuoted(today.toString(QStringLiteral("yyyyMMdd"))) + QStringLiteral(", ") +
              SqlQuoted(QString(15, u' ')) + QStringLiteral(", '00000000', '0000000000')"));
    t.execute(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_LOTE = ") + SqlQuoted(lot) +
              QStringLiteral(" WHERE AOPSF_EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" AND AOPSF_UNIDADE = ") +
              SqlQuoted(unit) + QStringLiteral(" AND AOPSF_NUM_OP = ") + SqlQuoted(order));
    t.commit();
}

}  // namespace

QString MonthAbbrevPt(const QDate& date)
{
    static const char* const months[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                          "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    // An invalid QDate has month 0, which would index the table at -1.
    if (!date.isValid())
        return QString();
    return QString::fromLatin1(months[date.month() - 1]);
}

// The result has one character per mask character, so positions in it are positions in the lot.
// The mask's own "_" and "%" are left as they are, unlike in LotMaskLikePattern.
QString LotMaskToPattern(const QString& mask)
{
    const std::vector<Element> kinds = MaskElements(mask);
    QString pattern = mask;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (kinds[size_t(i)] != Element::Literal)
            pattern[i] = u'_';
    }
    return pattern;
}

QString LotMaskLikePattern(const QString& mask)
{
    const std::vector<Element> kinds = MaskElements(mask);
    QString pattern;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (kinds[size_t(i)] != Element::Literal) {
            pattern += u'_';
        } else {
            // The escape makes the pattern longer than the mask: "A_NN" gives "A!___", where the
            // first underscore matches only itself and the last two match any character.
            if (c == u'_' || c == u'%' || c == kLotLikeEscape[0])
                pattern += kLotLikeEscape;
            pattern += c;
        }
    }
    return pattern;
}

NumberRun FirstNumberRun(const QString& mask)
{
    const qsizetype at = mask.indexOf(u'N');
    if (at < 0)
        return {};
    qsizetype end = at;
    while (end < mask.size() && mask[end] == u'N')
        ++end;
    // "MMMAA-NNNN" gives position 7 and length 4. A length of 0 is what callers test to learn that
    // the mask has no sequence.
    return {int(at) + 1, int(end - at)};
}

QString BuildLotNumber(const QString& mask, long long sequence, NumberRun run, const QString& order,
                       const QDate& date, const QString& decimalSeparator)
{
    // The elements are taken from the mask, never from the lot being filled, so the letters of a
    // month such as "MAR" are not read as mask characters again. With sequence 42 in March 2026,
    // "MMMAA-NNNN" becomes "MAR26-0042".
    const std::vector<Element> kinds = MaskElements(mask);
    QString lot = mask;
    if (run.length > 0) {
        // A sequence wider than the run keeps its last digits: 10000 in "NNNN" gives "0000".
        const QString digits = QString::number(sequence).rightJustified(run.length, u'0').right(run.length);
        lot.replace(run.position - 1, run.length, digits);
    }
    // Replaces exactly as many characters as the value has, which keeps the later positions of the
    // lot in line with the mask.
    const auto fill = [&](qsizetype at, const QString& value) { lot.replace(at, value.size(), value); };
    for (qsizetype i = 0; i < mask.size();) {
        switch (kinds[size_t(i)]) {
        case Element::MonthName:
            // An invalid date gives an empty name; the padding turns it into three blanks so the
            // width holds.
            fill(i, MonthAbbrevPt(date).leftJustified(3, u' ').left(3));
            i += 3;
            break;
        case Element::Month:
            fill(i, date.toString(QStringLiteral("MM")));
            i += 2;
            break;
        case Element::Year:
            fill(i, date.toString(QStringLiteral("yyyy")));
            i += 4;
            break;
        case Element::ShortYear:
            fill(i, date.toString(QStringLiteral("yyyy")).mid(2, 2));
            i += 2;
            break;
        // The sequence is already in place and the order number follows after the loop, so these
        // are only stepped over. A second run of N keeps its letters.
        case Element::Literal:
        case Element::Number:
        case Element::Order:
            ++i;
            break;
        }
    }
    const qsizetype at = mask.indexOf(kOrderToken);
    if (at >= 0 && at < kLotWidth) {
        const int width = kLotWidth - int(at);
        // Going through a number drops the stored leading zeros before the value is fitted to the
        // width. With "&&OP" at index 11 the width is 4, and order 0000123456 leaves "3456".
        const long long number = (long long)ToNumberDb(order.trimmed(), decimalSeparator);
        const QString digits = QString::number(number).rightJustified(width, u'0').right(width);
        lot = lot.left(at) + digits;
    }
    return lot.left(mask.size());
}

LotMaskCheck LoadLotMask(DbConnection& db, const QString& company, const QString& unit)
{
    LotMaskCheck out;
    // The early returns below that set no message therefore mean "no lots", not an error.
    out.result = kLotsOff;
    const QString where = company + QStringLiteral("/") + unit;
    try {
        {
            DbReader r = db.read(QStringLiteral("SELECT ATABS_DESC_ABREV FROM GRLATABS WHERE ATABS_TABELA = 'PDRA' "
                                                "AND ATABS_CODIGO_ALFA = 'PARAM-SIS      '"));
            if (r.eof()) {
                out.result = QStringLiteral("Erro obtendo parâmetro de qualidade");
                return out;
            }
            // A text shorter than 19 characters gives an empty piece here and so counts as
            // switched off.
            if (r.text(0).mid(18, 1) != u"S")
                return out;
        }
        DbReader r = db.read(QStringLiteral("SELECT FLAG_GERA_LOTE_OP, LOTE_UNICO_EXPL, MASCARA_LOTE_OP FROM GRLAPCGQ "
                                            "WHERE EMPRESA = ") +
                             SqlQuoted(company) + QStringLiteral(" AND UNIDADE = ") + SqlQuoted(unit));
        if (r.eof()) {
            out.result = QStringLiteral("Erro obtendo parâmetro de qualidade na Empresa/Unidade: ") + where;
            return out;
        }
        if (r.text(0) != u"S")
            return out;
        out.settings.singleLotPerExplosion = r.text(1);
        const QString mask = r.text(2);
        r.close();
        const qsizetype order = mask.indexOf(kOrderToken);
        // The blank mask is tested first so that it gets its own message. After that, "&&OP" is
        // accepted only with nothing but blanks behind it, since the order number runs through
        // column 15. At index 11 the token itself ends in column 15, so nothing can follow.
        if (mask.trimmed().isEmpty()) {
            out.result = QStringLiteral("Máscara para lote de OP inválida na Empresa/Unidade: ") + where;
        } else if (!mask.contains(u'N') && order < 0) {
            out.result = QStringLiteral("Máscara para lote de OP não possui nem sequencial nem número da OP na "
                                        "Empresa/Unidade: ") +
                         where;
        } else if (order < 0 || order == 11 || mask.mid(order + kOrderToken.size()).trimmed().isEmpty()) {
            out.result = kLotsOn;
            out.settings.lotMask = mask;
        } else {
            out.result = QStringLiteral("Máscara para lote de OP possui número da OP em posição inválida na "
                                        "Empresa/Unidade: ") +
                         where;
        }
        return out;
    } catch (const AppError& e) {
        const QString context = QStringLiteral("Erro verificando parâmetro de qualidade na Empresa/Unidade: ") + where;
        out.result = context;
        // The single-lot flag may already have been read when the error came; resetting returns
        // the defaults with the message.
        out.settings = LotSettings();
        out.notice << ErrorMessage(e, context);
        return out;
    }
}

Outcome<QString> GenerateNextLot(DbConnection& db, const LotSettings& settings, const QString& company,
                                 const QString& unit, const QString& user, const QString& dialect,
                                 const QString& decimalSeparator, const QString& item, const QString& order,
                                 const QString& program, LockWait& wait)
{
    try {
        // The server's date, so that workstations with different clocks build the same month and
        // year.
        const QDate today = GetServerNow(db, dialect).date();
        const NumberRun run = FirstNumberRun(settings.lotMask);
        long long sequence =
            run.length > 0 ? HighestLotSequence(db, settings, company, unit, dialect, item, run) + 1 : 1;
        // The sequence moves with the tries: with 42 as the highest number, 43 is tried first,
        // then 44. When the tries run out the order gets no lot and no notice.
        for (int tries = 0; tries < kMaxLotCandidates; ++tries, ++sequence) {
            const QString lot = BuildLotNumber(settings.lotMask, sequence, run, order, today, decimalSeparator)
                                    .leftJustified(kLotWidth, u' ')
                                    .left(kLotWidth);
            // Without a sequence in the mask there is no other candidate to try.
            if (LotExists(db, company, unit, item, lot)) {
                if (run.length == 0)
                    return {QString()};
                continue;
            }
            // Item and lot both have fixed widths, 16 and 15, so two different pairs cannot run
            // together into the same key.
            const QString key = item.leftJustified(16, u' ') + lot;
            if (!TakeWaitingLock(db, dialect, user, kQualityLotTable, key, program, wait))
                return {QString()};
            // Another generation may have registered the same lot while this one waited.
            if (LotExists(db, company, unit, item, lot)) {
                // The lock on a rejected candidate is given back before the next one is tried, so
                // waiting on another key does not hold this one.
                ReleaseLock(db, user, kQualityLotTable, key, program);
                if (run.length == 0)
                    return {QString()};
                continue;
            }
            InsertLot(db, company, unit, item, lot, order, today);
            // Only after InsertLot has committed: whoever waits for this key checks the lot again
            // once the lock is held and must find the row.
            ReleaseLocksOfTable(db, user, kQualityLotTable, program);
            return {lot};
        }
        return {QString()};
    } catch (const AppError& e) {
        // The missing-record error is no failure here: the order gets no lot and no box is shown.
        if (e.number() == ErrNo::NoCurrentRecord)
            return {QString()};
        // The caller's run stops on a lost connection and says so itself.
        if (e.isConnectionLost())
            throw;
        return {QString(), Notice{{ErrorMessage(e, QStringLiteral("Erro tratando lote para Item: ") + item)}}};
    }
}
